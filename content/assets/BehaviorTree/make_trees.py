#!/usr/bin/env python3
"""Writes the fighting characters' behaviour trees beside this script. Run it after changing a
branch below; the files it writes are committed, and the engine reads only those.

Every tree is one selector over branches tried in order, each a sequence that starts with its
conditions, then one focus task and one move task (the calculators they install keep steering
after the branch ends), then the buttons:
- the attack branches first, each aborting lower branches when its condition changes (a melee
  blow draws its direction first); a soldier's first take the melee weapon for a rival close by
  or the gun for one farther off, and strike with a melee weapon in hand, and its last, with no
  rival about, throws out of a full backpack;
- then following the leader, going to the nearest rival or neutral flag, and wandering back near
  the spawn point.
Squad commands steer around them: a squad told to stop attacking stands still or follows its
leader before anything else, and once no rival is near, a commanded squad takes its formation
place, stands still or follows as commanded before the road. The bits are set only by a command,
so trees of squads nobody commands run as before.
Tasks that never set their result (they report inactive) sit under ReturnSuccess so that the
sequence around them carries on.

The magic trees put one branch in front of their base tree (behind the stop-attacking ones): with
a rival in band (30 m, or as far as the tree's weapon branches stand and attack from), the magics the character may hold are tried in a random order, each drawn with
equal weight among those not yet tried; the check fails while the role does not hold that magic,
while it cools down, and whenever the role could not cast it. Auras start when granted and get no
task.
"""

import itertools
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

# Every magic a custom battle may hand a team, in its list order; the auras are left out.
MAGICS = [
    "HealCircle", "StunKnife", "EchoStomp", "DashMove", "FlashBack", "EnergyShield", "Earthshatter", "Jet",
    "Barrage", "ShieldingField", "SummonZombie", "CeleritySpell", "PoisonedDagger", "Pounce", "AssaultBuff",
    "PushBomb", "AbsorbBomb", "HealSelf", "RopeBolt", "SkillLandmine", "Stealth", "SilenceSpell",
    "SelfExplosion", "Propulsion", "ShieldBolt", "SupportTeleportation", "PinBall", "Nothingness", "Portal",
    "ElectronicGuard", "Flight", "TimeBomb", "SkillFlashbang", "SlideShovel", "Clone", "SkillMortar", "Taunt",
    "DogMagic", "IceWall", "MeteoriteFall", "Meditate", "DecelerationArea", "ThunderRolling", "TrackHeal",
    "StealCoin", "KnockDownStone", "SwordEnergyWave",
]

STAND = {"Dir": [0, 0, 0], "MinRandomDurationTime": 0.0, "MaxRandomDurationTime": 0.0}
FOCUS_RIVAL = {"m_bMate": False, "m_fMinRandomDurationTime": 0.0, "m_fMaxRandomDurationTime": 0.0}


def task(name, params=None, children=None, abort=None):
    node = {"task": name}
    if abort:
        node["abort"] = abort
    if params:
        node["params"] = params
    if children:
        node["children"] = children
    return node


def branch(*children, abort=None):
    return task("Sequence", children=list(children), abort=abort)


def attack(*children):
    return branch(*children, abort="LowerPriority")


def inactive(node):
    return task("ReturnSuccess", children=[node])


def rival_within(less, greater=0.0):
    return task("IsDistanceFromNearestCharacter", {"DistanceGreater": greater, "DistanceLess": less, "Mate": False})


def face_rival():
    return task("FocusToNearestCharacter", FOCUS_RIVAL)


def stand():
    return task("MoveToDir", STAND)


def chase(less):
    return attack(rival_within(less), face_rival(), task("MoveToNearestCharacter", {"Mate": False}))


# ---- attack branches by weapon --------------------------------------------------------------


def gun_branches(band=35.0, chase_band=90.0):
    return [
        attack(task("IsMagAmmoUseUp"), face_rival(), stand(), task("TouchDownC"),
               inactive(task("WaitByAILevel", {"m_fWaitTime": 1.0}))),
        *shooting(band, chase_band),
    ]


def holding(kind):
    return task("IsActiveItemRootType", {"m_eRootItemType": kind})


def switch_branches(near=3.0, far=6.0, chase_band=90.0):
    # A rival next to the character calls for the melee weapon, one farther off for the gun; it
    # stands facing the rival while it draws. Between the two bands the item in hand stays, so a
    # rival at the edge of one does not make it switch back and forth.
    def switch_to(kind, band):
        return attack(band, task("Inverter", children=[holding(kind)]), face_rival(), stand(),
                      task("SwitchItem", {"m_eRootItemType": kind}))

    return [
        switch_to("Melee", rival_within(near)),
        switch_to("Primary", rival_within(chase_band, far)),
        attack(holding("Melee"), rival_within(near), face_rival(), task("MoveToNearestCharacter", {"Mate": False}),
               *swing()),
    ]


def discard_branch():
    # With no rival about, a full backpack is sorted standing: out goes what the character will
    # not use, at most once per pause.
    look_ahead = task("FocusToMoveDir", {"m_fMinRandomDurationTime": 0.0, "m_fMaxRandomDurationTime": 0.0})
    return attack(task("IsBackPackSpaceCount", {"m_iGreater": 0, "m_iLess": 0}), look_ahead, stand(),
                  task("BackPackDestroy"))


def soldier_branches():
    return switch_branches() + gun_branches() + [discard_branch()]


def staff_and_gun_branches(band=35.0, chase_band=90.0):
    # A staff counts as used up until the mana is full again, which no reload hastens: the
    # character keeps closing in meanwhile rather than standing in the rival's fire.
    return [
        attack(task("IsMagAmmoUseUp"), face_rival(), task("MoveToNearestCharacter", {"Mate": False}),
               task("TouchDownC")),
        *shooting(band, chase_band),
    ]


def rival_in_view():
    return task("IsNearestInView", {"m_bMate": False})


def shooting(band, chase_band):
    # A gun fires only along a free line: behind a wall or a hill the character closes in instead.
    return [
        attack(rival_within(band), rival_in_view(), face_rival(), stand(),
               task("PressedA", {"MinRandomDurationTime": 0.3, "MaxRandomDurationTime": 0.8})),
        chase(chase_band),
    ]


def swing():
    # Each blow picks its direction; a weapon without that direction keeps its last one.
    return [task("AttackDirectionRandom", {"Min": 0, "Max": 3}), task("TouchDownUpA")]


def block_branch():
    # With a shield in hand the character raises it while the rival next to it swings.
    return attack(task("IsHaveActiveShield"), rival_within(3.0), task("IsNearestChargeStateDamage", {"m_bMate": False}),
                  face_rival(), stand(),
                  task("PressedB", {"MinRandomDurationTime": 0.2, "MaxRandomDurationTime": 0.4}))


def melee_branches(chase_band=90.0):
    return [
        block_branch(),
        attack(task("IsNearestInAttackRange", {"Mate": False, "m_fSqrOffset": 0.0}), face_rival(),
               task("MoveToNearestCharacter", {"Mate": False}), *swing()),
        chase(chase_band),
    ]


def bow_branches(band=20.0, chase_band=90.0):
    # A full draw takes about a second; arrows fall short of rivals much beyond 20 m.
    return [
        attack(rival_within(band), face_rival(), stand(),
               task("PressedA", {"MinRandomDurationTime": 1.0, "MaxRandomDurationTime": 1.5})),
        chase(chase_band),
    ]


# ---- the road when no rival is near ---------------------------------------------------------


def road_branches():
    return command_branches() + [
        attack(task("IsHaveLeader"), task("IsDistanceFromLeader", {"DistanceGreater": 8.0, "DistanceLess": 1000.0}),
               task("FocusToMoveDir"), task("MoveToLeader")),
        branch(task("IsDistanceFromFlag", {"DistanceGreater": 0.0, "DistanceLess": 100000.0, "Mate": False}),
               task("FocusToMoveDir"), task("MoveToFlagPos", {"Mate": False}),
               inactive(task("WaitByAILevel", {"m_fWaitTime": 1.0}))),
        branch(task("FocusToMoveDir"), task("MoveToGenerator"),
               inactive(task("WaitByAILevel", {"m_fWaitTime": 2.0}))),
    ]


# ---- squad commands -------------------------------------------------------------------------


def hold_still(*conditions):
    return attack(*conditions, task("FocusToMoveDir"), stand(), inactive(task("WaitByAILevel", {"m_fWaitTime": 0.5})))


def stop_assault_branches():
    # Told to stop attacking: no attack branch runs; the squad stands or keeps by its leader.
    return [
        hold_still(task("IsCommandStopAssault"), task("IsCommandStand")),
        attack(task("IsCommandStopAssault"), task("IsHaveLeader"), task("FocusToMoveDir"), task("MoveToLeader"),
               inactive(task("WaitByAILevel", {"m_fWaitTime": 0.5}))),
    ]


def command_branches():
    # With no rival near: the formation place behind the commanding leader (the leader itself
    # fails these moves and goes on down the road), standing still, or following.
    formations = [attack(task(cond), task("FocusToMoveDir"), task(move))
                  for cond, move in (("IsCommandSquare", "MoveToLeaderSquare"), ("IsCommandLine", "MoveToLeaderLine"),
                                     ("IsCommandVFormation", "MoveToLeaderVFormation"))]
    return formations + [
        hold_still(task("IsCommandStand")),
        attack(task("IsCommandFollowMe"), task("IsHaveLeader"),
               task("IsDistanceFromLeader", {"DistanceGreater": 4.0, "DistanceLess": 1000.0}),
               task("FocusToMoveDir"), task("MoveToLeader")),
    ]


def clone_branches():
    # A clone fights with whatever its mother holds, attacks whenever she does, and otherwise
    # keeps at her side.
    return [
        attack(task("IsMagAmmoUseUp"), face_rival(), stand(), task("TouchDownC")),
        attack(task("IsNearestInAttackRange", {"Mate": False, "m_fSqrOffset": 0.0}), face_rival(),
               task("MoveToNearestCharacter", {"Mate": False}), *swing()),
        attack(task("IsCloneMotherPressA"), face_rival(), stand(),
               task("PressedA", {"MinRandomDurationTime": 0.3, "MaxRandomDurationTime": 0.8})),
        attack(rival_within(30.0), face_rival(), stand(),
               task("PressedA", {"MinRandomDurationTime": 0.5, "MaxRandomDurationTime": 1.2})),
        chase(60.0),
        branch(inactive(task("FocusSameCloneMother")), inactive(task("MoveSameCloneMother")),
               inactive(task("WaitByAILevel", {"m_fWaitTime": 0.5}))),
    ]


def standing_band(node):
    # The band a branch attacks from while standing still, or 0 for one that closes in.
    steps = node.get("children", [])
    bands = [s["params"]["DistanceLess"] for s in steps if s["task"] == "IsDistanceFromNearestCharacter"]
    stands = any(s["task"] == "MoveToDir" for s in steps)
    return bands[0] if bands and stands else 0.0


def magic_branch(attacks, least=30.0):
    # The band reaches at least as far as the weapon branches below stand and attack from: a
    # gunner that stops to shoot beyond it would never come near enough to cast at all.
    band = max([least] + [standing_band(b) for b in attacks])
    casts = [task("TouchDownWithCheckMagic", {"m_sSkillGroup": m}) for m in MAGICS]
    weights = {"m_pProbabilityList": [1] * len(casts)}
    return branch(rival_within(band), face_rival(), stand(), task("RandomPrioritySelector", weights, children=casts))


def with_magic(attacks):
    return stop_assault_branches() + [magic_branch(attacks)] + attacks + road_branches()


def tree(branches):
    root = task("Selector", children=branches)
    ids = itertools.count(1)

    def number(node):
        # Ids in file order, so that a load error names a node one can find.
        out = {"task": node["task"], "id": next(ids)}
        out.update({k: v for k, v in node.items() if k not in ("task", "children")})
        if "children" in node:
            out["children"] = [number(c) for c in node["children"]]
        return out

    return {"kind": "BehaviorTree", "format": 1, "restartWhenComplete": True, "variables": [], "root": number(root)}


BASES = {
    "Soldier": soldier_branches,
    "Knight": melee_branches,
    "Swordman": melee_branches,
    "Archer": bow_branches,
    "SmartZombie": melee_branches,
    "AnimalDrivable": melee_branches,
}
# Trees of one file only, with the magic branch where the character may hold magics.
OWN = {
    "HarlowinGolemRockRune": lambda: with_magic(melee_branches()),
    "AlienEngineer": lambda: with_magic(staff_and_gun_branches()),
    "Clone": clone_branches,
}
WITH_MAGIC = ["Knight", "Swordman", "Archer", "Soldier", "SmartZombie"]


def node_text(node, indent):
    # A leaf on one line; a parent's children one to a line beneath it.
    head = {k: v for k, v in node.items() if k != "children"}
    if "children" not in node:
        return indent + json.dumps(head)
    inner = ",\n".join(node_text(c, indent + "  ") for c in node["children"])
    return f'{indent}{json.dumps(head)[:-1]}, "children": [\n{inner}\n{indent}]}}'


def write(name, data):
    top = {k: v for k, v in data.items() if k != "root"}
    lines = [f"  {json.dumps(k)}: {json.dumps(v)}," for k, v in top.items()]
    text = "{\n" + "\n".join(lines) + '\n  "root":\n' + node_text(data["root"], "  ") + "\n}\n"
    assert json.loads(text) == data
    (HERE / f"{name}.json").write_text(text)


def main():
    for name, attacks in BASES.items():
        write(name, tree(stop_assault_branches() + attacks() + road_branches()))
    for name in WITH_MAGIC:
        write("Magic" + name, tree(with_magic(BASES[name]())))
    for name, make in OWN.items():
        write(name, tree(make()))


if __name__ == "__main__":
    main()
