#!/usr/bin/env python3
"""Writes the rigs' animator controllers (Humanoid.json, Animal.json), the models' own override
controllers (HumanoidDefault.json, AnimalDefault.json), the consumable override
(HumanoidConsumable.json) and the melee override (HumanoidMelee.json) beside this script. Run it after changing a table below; the files it
writes are committed, and the engine reads only those.

Conventions the character code relies on:
- states carry the names of the character states; every layer starts in "Idle";
- a trigger named "<From>To<To>" leads from state <From> to state <To> on the layer that has both;
  "AnyStateToBeHit" leads from any state of the action layer to "BeHit";
- one-shot states return to "Idle" at their end (exit time 1); transitions take no time, so a
  state's exit call comes in the frame it ends and never lands in the next action;
- timed events call "OnE" with the action's code: 1 aim start, 4 hit frame, 6 attack end, 9 switch
  step, 11 take, 15 use a consumable, 16 swing, 17 magic, 18 hammer, 19 chop;
- layers: 0 base (locomotion and whole-body actions, with the IK pass), 1 upper body (shield),
  2 action (hits, attacks of ordinary items, switching, reloading, picking up), 3 full body
  (attacks of full-body items and magic; weight 0 until the character raises it).
"""

import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

FLOATS = ["MovementX", "MovementY", "MovementZ", "HitX", "HitZ", "HitForce", "PressA", "PressB",
          "AttackDirection", "MagicDirection", "EmotionIndex", "Jump", "JumpLeg", "LoadSlot", "IKWeight"]
# The attack and shield presses start at 1 (playing); the character's caches start there too.
FLOAT_DEFAULTS = {"PressA": 1, "PressB": 1}
BOOLS = ["Grounded", "Ride", "Die", "Crouch", "Sit", "Lie", "Climb", "Gather"]
BOOL_DEFAULTS = {"Grounded": True}

ATTACK = [(0.1, 1), (0.3, 16), (0.4, 4), (0.9, 6)]


def state(name, length, loop=False, speed_parameter=None, behaviours=(), events=()):
    s = {"name": name, "length": length}
    if loop:
        s["loop"] = True
    if speed_parameter:
        s["speedParameter"] = speed_parameter
    if behaviours:
        s["behaviours"] = list(behaviours)
    if events:
        s["events"] = [{"time": t, "function": "OnE", "int": code} for t, code in events]
    return s


def layer(name, weight, states, triggers=(), back=(), extra=(), ik=False):
    """triggers: (from, to) pairs named "<from>To<to>"; back: one-shot states that return to Idle at
    their end; extra: transitions written out in full."""
    transitions = [{"from": a, "to": b, "trigger": f"{a}To{b}"} for a, b in triggers]
    transitions += list(extra)
    transitions += [{"from": s, "to": "Idle", "exitTime": 1} for s in back]
    out = {"name": name, "weight": weight}
    if ik:
        out["ikPass"] = True
    out.update({"defaultState": "Idle", "states": states, "transitions": transitions})
    return out


def when(parameter, value):
    return [{"parameter": parameter, "equals": value}]


# Whole-body states of the base layer reached by bools, shared by both rigs.
BASE_BY_BOOLS = [
    {"from": "any state", "to": "Die", "conditions": when("Die", True)},
    {"from": "Die", "to": "Idle", "conditions": when("Die", False)},
    {"from": "Idle", "to": "Ride", "conditions": when("Ride", True)},
    {"from": "Ride", "to": "Idle", "conditions": when("Ride", False)},
    {"from": "Idle", "to": "Jump", "conditions": when("Grounded", False)},
    {"from": "Jump", "to": "Idle", "conditions": when("Grounded", True)},
]
HIT = {"from": "any state", "to": "BeHit", "trigger": "AnyStateToBeHit"}


def humanoid():
    base_actions = ["Roll", "Emotion", "Exhausted", "KnockDoor", "Chop", "Dig", "HelpGetUp"]
    base = layer("Base", 1, [
        state("Idle", 1, loop=True),
        state("Jump", 0.8, loop=True),
        state("Ride", 1, loop=True),
        state("Die", 2),
        state("Roll", 0.8, behaviours=["RollSMReceiver"]),
        state("Emotion", 3, behaviours=["EmotionSMReceiver"]),
        state("Exhausted", 3),
        state("KnockDoor", 2),
        state("Chop", 1.2, events=[(0.5, 19)]),
        state("Dig", 1.2, events=[(0.5, 18)]),
        # A timed gather: held while the gather flag is on; the character's clock ends it.
        state("Gather", 1.2, loop=True),
        state("HelpGetUp", 6.5),
        # Played by name (after a fall, a push, a catch); each returns to Idle at its end.
        state("BePush", 0.8),
        state("Catch", 1),
        state("Fallen", 1.5),
        state("GetUpProne", 1.5),
        state("GetUpSupine", 1.5),
    ], triggers=[("Idle", s) for s in base_actions],
        extra=BASE_BY_BOOLS + [{"from": "Idle", "to": "Gather", "conditions": when("Gather", True)},
                               {"from": "Gather", "to": "Idle", "conditions": when("Gather", False)}],
        back=base_actions + ["BePush", "Catch", "Fallen", "GetUpProne", "GetUpSupine"], ik=True)

    upper = layer("UpperBody", 1, [
        state("Idle", 1, loop=True),
        # The shield stays raised while "PressB" is 0 and lowers when it plays on.
        state("SkillB", 0.5, speed_parameter="PressB"),
        state("BlockRecoil", 0.4),
    ], triggers=[("Idle", "SkillB"), ("Idle", "BlockRecoil"), ("SkillB", "BlockRecoil")],
        extra=[{"from": "BlockRecoil", "to": "SkillB", "exitTime": 1}], back=["SkillB"])

    actions = ["Switch", "SkillA", "SkillC", "PickUp", "Throw"]
    action = layer("Action", 1, [
        state("Idle", 1, loop=True, behaviours=["IdleSMReceiver"]),
        state("BeHit", 0.5),
        state("Switch", 0.8, behaviours=["SwitchSMReceiver"], events=[(0.35, 9), (0.7, 9)]),
        state("SkillA", 0.9, speed_parameter="PressA", behaviours=["SkillASMReceiver"], events=ATTACK),
        state("SkillC", 2),
        state("PickUp", 1, events=[(0.5, 11)]),
        state("Throw", 1, speed_parameter="PressA", events=[(0.45, 4), (0.9, 6)]),
        state("BeBlock", 0.5),
    ],
        # "<action>ToIdle" cancels: they also make every action state one the character's table
        # knows, so that a hit reaches BeHit from each of them.
        triggers=[("Idle", s) for s in actions] + [(s, "Idle") for s in actions + ["BeHit"]],
        extra=[HIT], back=actions + ["BeHit", "BeBlock"])

    full = layer("FullBody", 0, [
        state("Idle", 1, loop=True, behaviours=["IdleSMReceiver"]),
        state("SkillD", 1.2, speed_parameter="PressA", behaviours=["SkillDSMReceiver"], events=ATTACK),
        state("SkillE", 1.2, speed_parameter="PressA", behaviours=["SkillESMReceiver"], events=ATTACK),
        state("SkillF", 1.2, speed_parameter="PressA", behaviours=["SkillFSMReceiver"], events=ATTACK),
        state("SkillG", 1.5, speed_parameter="PressA", behaviours=["SkillGSMReceiver"], events=ATTACK),
        state("SkillV", 1, speed_parameter="PressA", behaviours=["SkillVSMReceiver"], events=[(0.5, 17)]),
    ], triggers=[("Idle", "SkillD"), ("SkillD", "SkillE"), ("SkillE", "SkillF"), ("SkillF", "SkillG"),
                 ("Idle", "SkillV")],
        back=["SkillD", "SkillE", "SkillF", "SkillG", "SkillV"])
    return [base, upper, action, full]


def animal():
    base_actions = ["Exhausted", "Emotion"]
    base = layer("Base", 1, [
        state("Idle", 1, loop=True),
        state("Jump", 0.8, loop=True),
        state("Ride", 1, loop=True),
        state("Die", 2),
        state("Exhausted", 3),
        state("Emotion", 2, behaviours=["EmotionSMReceiver"]),
    ], triggers=[("Idle", s) for s in base_actions], extra=BASE_BY_BOOLS, back=base_actions, ik=True)
    upper = layer("UpperBody", 1, [state("Idle", 1, loop=True)])
    actions = ["Switch", "SkillA"]
    action = layer("Action", 1, [
        state("Idle", 1, loop=True, behaviours=["IdleSMReceiver"]),
        state("BeHit", 0.5),
        state("Switch", 0.4, behaviours=["SwitchSMReceiver"], events=[(0.3, 9), (0.6, 9)]),
        state("SkillA", 0.8, speed_parameter="PressA", behaviours=["SkillASMReceiver"], events=ATTACK),
    ], triggers=[("Idle", s) for s in actions] + [(s, "Idle") for s in actions + ["BeHit"]],
        extra=[HIT], back=actions + ["BeHit"])
    full = layer("FullBody", 0, [
        state("Idle", 1, loop=True, behaviours=["IdleSMReceiver"]),
        state("SkillD", 1, speed_parameter="PressA", behaviours=["SkillDSMReceiver"], events=ATTACK),
    ], triggers=[("Idle", "SkillD")], back=["SkillD"])
    return [base, upper, action, full]


def triggers_of(layers):
    names = []
    for l in layers:
        for t in l["transitions"]:
            if "trigger" in t and t["trigger"] not in names:
                names.append(t["trigger"])
    return names


def controller(layers, triggers):
    """The character code builds one transition table for every character from the parameters of
    the first animator it meets, so every rig lists the same parameters in the same order: a rig
    without some state simply has no transition that takes that trigger."""
    missing = [t for t in triggers_of(layers) if t not in triggers]
    assert not missing, f"triggers outside the shared list: {missing}"
    parameters = [{"name": n, "type": "float", "default": FLOAT_DEFAULTS.get(n, 0)} for n in FLOATS]
    parameters += [{"name": n, "type": "bool", "default": BOOL_DEFAULTS.get(n, False)} for n in BOOLS]
    parameters += [{"name": n, "type": "trigger"} for n in triggers]
    return {"kind": "animator controller", "parameters": parameters, "layers": layers}


def consumable_override():
    # A consumable's use: the attack's clip with the use frame instead of the hit. The clip ends
    # less than the shortest refill delay (0.5 s) after the use frame, so the refill's switch
    # finds the layer idle again.
    return {"kind": "animator override controller", "controller": "Animator/Humanoid",
            "clips": {"SkillA": {"length": 0.7, "events": [{"time": 0.3, "function": "OnE", "int": 15},
                                                             {"time": 0.6, "function": "OnE", "int": 6}]}}}


# A blade swung from the right hand: the upper arm turns about the vertical from the right of the
# body across its front to the left, so the blade hanging from the hand sweeps the space ahead
# from before the hit frame (0.4) to the attack's end (0.9).
SWING = [{"bone": "Hips/Spine/RightUpperArm", "from": [0, 60, 0], "to": [0, -60, 0], "start": 0.3, "end": 0.9}]


def melee_override():
    # The humanoids' held melee weapons: the attack's clip with the swing's arc.
    return {"kind": "animator override controller", "controller": "Animator/Humanoid",
            "clips": {"SkillA": {"arcs": SWING}}}


def own_override(rig):
    # A model's own override controller: the one its template names and the character returns to
    # when it holds nothing. It changes no clip.
    return {"kind": "animator override controller", "controller": f"Animator/{rig}", "clips": {}}


def write(name, data):
    (HERE / name).write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    shared = triggers_of(humanoid())
    write("Humanoid.json", controller(humanoid(), shared))
    write("Animal.json", controller(animal(), shared))
    write("HumanoidConsumable.json", consumable_override())
    write("HumanoidMelee.json", melee_override())
    write("HumanoidDefault.json", own_override("Humanoid"))
    write("AnimalDefault.json", own_override("Animal"))
