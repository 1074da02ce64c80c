// Controller and override-controller files: what they hold, what a bad one reports, and the
// rigs' controllers in content/.
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/string_hash.h"
#include "temp_dir.h"

namespace {

using eng::AnimatorController;
using eng::StringToHash;

// The members are built in the order they are declared, so the directory exists before the
// resources are given its path, and it outlives them on the way down. Swapping the two would read
// the path of an object not yet built.
class ControllerFileTest : public ::testing::Test {
 protected:
  // The animator kinds are registered before any test loads a file, as Load goes by what has been
  // registered with this instance.
  ControllerFileTest() : resources(dir.path()) { eng::RegisterAnimatorAssets(resources); }
  testing_support::TempDir dir;
  eng::Resources resources;
};

// Tests below count on the order in this text. PressA is parameter 0 and the trigger is 1; over
// both layers Base.Idle is state 0, Action.SkillA 1 and Action.Idle 2. The default state of Action
// is its second one, and the events of SkillA are listed with the later one first, so neither
// result can come out right by taking the first entry.
constexpr const char* kSmall = R"({"kind": "animator controller",
  "parameters": [{"name": "PressA", "type": "float", "default": 1}, {"name": "IdleToSkillA", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true}]},
             {"name": "Action", "weight": 0.25, "defaultState": "Idle", "states": [
                {"name": "SkillA", "length": 0.5, "speedParameter": "PressA", "clip": "Slash",
                 "events": [{"time": 0.6, "function": "OnE", "int": 6}, {"time": 0.2, "function": "OnE", "int": 4}]},
                {"name": "Idle", "length": 2, "loop": true}],
              "transitions": [{"from": "Idle", "to": "SkillA", "trigger": "IdleToSkillA"},
                              {"from": "SkillA", "to": "Idle", "exitTime": 1, "duration": 0.2}]}]})";

TEST_F(ControllerFileTest, AControllerFileLoadsItsParametersLayersStatesAndTransitions) {
  dir.Write("assets/Animator/Small.json", kSmall);
  // The asset path leaves out both the assets folder and the file extension.
  const auto c = resources.Load<AnimatorController>("Animator/Small");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind(), "animator controller");
  // FindParameter takes the hash of a name and answers its position in the list, or -1 if there is
  // none.
  EXPECT_EQ(c->FindParameter(StringToHash("IdleToSkillA")), 1);
  EXPECT_EQ(c->FindParameter(StringToHash("Nothing")), -1);
  ASSERT_EQ(c->layers().size(), 2u);
  const eng::AnimatorLayerDef& action = c->layers()[1];
  EXPECT_EQ(action.defaultWeight, 0.25f);
  // This is a position inside the layer, unlike the running index checked below: Idle is 1 within
  // Action but 2 over the whole controller.
  EXPECT_EQ(action.defaultState, 1);
  const eng::AnimatorStateDef& skill = action.states[0];
  EXPECT_EQ(skill.index, 1);  // states are numbered over all layers
  // The full path joins layer and state with a dot, which keeps the two Idle states apart.
  EXPECT_EQ(skill.fullPathHash, StringToHash("Action.SkillA"));
  EXPECT_EQ(skill.clip.name, "Slash");
  ASSERT_EQ(skill.clip.events.size(), 2u);
  EXPECT_EQ(skill.clip.events[0].value, 4);  // sorted by time
  // Stored as the position of PressA in the parameter list, not as its name or hash.
  EXPECT_EQ(skill.speedParameter, 0);
  ASSERT_EQ(action.transitions.size(), 2u);
  EXPECT_EQ(action.transitions[1].duration, 0.2f);
  EXPECT_TRUE(action.transitions[1].hasExitTime);
  // A state keeps positions in its layer's transition list. Idle is where transition 0 starts, so
  // it holds just that one.
  EXPECT_EQ(action.states[1].transitions, std::vector<int>{0});
}

struct BadFile {
  const char* text;
  // The place inside the file: a path of keys and array positions from the root, or a line number
  // when the text can't be parsed and so has no fields to point to.
  const char* where;
  const char* problem;  // a part of the message
};

// Combines the temporary directory and resources of the file fixture with one row of the table
// below, so each bad file is loaded from a directory of its own.
class BadControllerTest : public ControllerFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadControllerTest, IsReportedWithItsFileTheFieldAndTheProblem) {
  dir.Write("assets/Animator/Bad.json", GetParam().text);
  eng::ContentError error;
  // Loaded without naming a type, so a null result comes from the file itself and not from a
  // failed conversion to the type asked for.
  EXPECT_FALSE(resources.Load("Animator/Bad", &error));
  EXPECT_NE(error.file.find("Bad.json"), std::string::npos) << error.Text();
  EXPECT_EQ(error.where, GetParam().where) << error.Text();
  // The place has to match in full, but the message only in part, so its wording can change around
  // the words given.
  EXPECT_NE(error.problem.find(GetParam().problem), std::string::npos) << error.Text();
}

// The rows also fix what is reported first and where. Those with a bad parameter have an empty
// layer list too, yet expect the parameter's message, so parameters are checked before layers. A
// missing field is reported at the path it would have had, as with length, and a name used twice
// at its second use, as with /parameters/1/name.
INSTANTIATE_TEST_SUITE_P(
    ControllerFiles, BadControllerTest,
    ::testing::Values(
        BadFile{"{\"kind\": \"animator controller\",\n \"layers\": [}", "line 2", "parse"},
        BadFile{R"({"kind": "animator controller"})", "/layers", "at least one layer"},
        BadFile{R"({"kind": "animator controller", "parameters": [{"name": "A", "type": "double"}], "layers": []})",
                "/parameters/0/type", "unknown parameter type 'double'"},
        BadFile{R"({"kind": "animator controller", "parameters": [{"name": "A", "type": "bool"},
                  {"name": "A", "type": "float"}], "layers": []})",
                "/parameters/1/name", "comes earlier"},
        BadFile{R"({"kind": "animator controller", "parameters": [{"name": "T", "type": "trigger", "default": true}],
                  "layers": []})",
                "/parameters/0/default", "no default"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
                "/layers/0/states/0/length", "required"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
                  {"name": "Idle", "length": 0}]}]})",
                "/layers/0/states/0/length", "from 0.0001 to 86400"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
                  {"name": "Idle", "length": 1, "speedParameter": "PressA"}]}]})",
                "/layers/0/states/0/speedParameter", "no float parameter 'PressA'"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
                  {"name": "Idle", "length": 1, "events": [{"time": 1.5, "function": "OnE"}]}]}]})",
                "/layers/0/states/0/events/0/time", "from 0 to 1"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
                  {"name": "Idle", "length": 1}, {"name": "Idle", "length": 2}]}]})",
                "/layers/0/states/1/name", "comes earlier"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}],
                  "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}]}]})",
                "/layers/0/transitions/0/to", "no state 'Run'"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}],
                  "transitions": [{"from": "Idle", "to": "Idle", "trigger": "Go"}]}]})",
                "/layers/0/transitions/0/trigger", "no trigger parameter 'Go'"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}],
                  "transitions": [{"from": "any state", "to": "Idle"}]}]})",
                "/layers/0/transitions/0", "needs a trigger, a condition or an exit time"},
        BadFile{R"({"kind": "animator controller", "parameters": [{"name": "Die", "type": "float"}],
                  "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}],
                  "transitions": [{"from": "any state", "to": "Idle", "conditions": [{"parameter": "Die", "equals": true}]}]}]})",
                "/layers/0/transitions/0/conditions/0/parameter", "no bool parameter 'Die'"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
                  {"name": "Idle", "length": 1, "arcs": [{"bone": "Arm", "from": [0, 0, 0]}]}]}]})",
                "/layers/0/states/0/arcs/0/to", "three angles"},
        BadFile{R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
                  {"name": "Idle", "length": 1, "arcs": [{"bone": "Arm", "from": [0, 0, 0], "to": [0, 1, 0],
                   "start": 0.6, "end": 0.4}]}]}]})",
                "/layers/0/states/0/arcs/0/end", "ends before it starts"},
        BadFile{R"({"kind": "animator override controller", "controller": "Animator/Missing"})", "/controller",
                "'Animator/Missing' is no animator controller"}));

// An override is matched by clip name, not by state name: "Slash" reaches SkillA because that
// state plays this clip. The Idle states name no clip in the file, so their clip goes by the name
// of the state, and one entry changes both of them.
TEST_F(ControllerFileTest, AnOverrideReplacesTheLengthsAndEventsOfTheClipsItNames) {
  dir.Write("assets/Animator/Small.json", kSmall);
  dir.Write("assets/Animator/Heavy.json", R"({"kind": "animator override controller", "controller": "Animator/Small",
      "clips": {"Slash": {"length": 1.5, "events": [{"time": 0.5, "function": "OnE", "int": 15}]},
                "Idle": {"length": 3}}})");
  const auto heavy = resources.Load<eng::RuntimeAnimatorController>("Animator/Heavy");
  ASSERT_TRUE(heavy);
  EXPECT_EQ(heavy->kind(), "animator override controller");
  const AnimatorController& base = heavy->base();
  // Compares addresses, not contents: the override refers to the same loaded controller that a
  // direct load answers, not to a second copy.
  EXPECT_EQ(&base, resources.Load<AnimatorController>("Animator/Small").get());
  // The argument is the state's running index over all layers, so 1 is Action.SkillA and 2 below
  // is Action.Idle.
  EXPECT_EQ(heavy->clip(1).length, 1.5f);
  ASSERT_EQ(heavy->clip(1).events.size(), 1u);
  EXPECT_EQ(heavy->clip(1).events[0].value, 15);
  // Both states whose clip is "Idle" take the new length and keep their (no) events.
  EXPECT_EQ(heavy->clip(0).length, 3.f);
  EXPECT_EQ(heavy->clip(2).length, 3.f);
  // The new lengths live in the override. Written into the shared base, they would change every
  // other user of that controller.
  EXPECT_EQ(base.clip(1).length, 0.5f);  // the base is untouched

  // A clip name that no state plays is an error and not silently passed over, so a typo in an
  // override can't leave the old length in force unnoticed.
  dir.Write("assets/Animator/Typo.json", R"({"kind": "animator override controller", "controller": "Animator/Small",
      "clips": {"Slsh": {"length": 1}}})");
  eng::ContentError error;
  EXPECT_FALSE(resources.Load("Animator/Typo", &error));
  EXPECT_EQ(error.where, "/clips/Slsh");
  EXPECT_NE(error.problem.find("no state of 'Animator/Small' plays a clip named 'Slsh'"), std::string::npos);
}

// The rigs' controllers as the game reads them.
class ContentControllerTest : public ::testing::Test {
 protected:
  // Reads the real content folder in place of a temporary one, so these tests fail when the
  // shipped files change, even if the code has not.
  ContentControllerTest() : resources(ContentDir()) { eng::RegisterAnimatorAssets(resources); }
  // The environment variable wins if it is set. The fallback is relative, so without the variable
  // the tests have to be started from the directory that holds content.
  static std::string ContentDir() {
    const char* dir = std::getenv("HARLOWIN_CONTENT");
    return dir ? dir : "content";
  }
  // Answers null both when the file fails to load and when it holds another kind, such as an
  // override controller. The failure is recorded here with the loader's message, but the test goes
  // on, so callers assert the result before using it.
  std::shared_ptr<const AnimatorController> Load(const char* path) {
    eng::ContentError error;
    auto c = std::dynamic_pointer_cast<const AnimatorController>(resources.Load(path, &error));
    EXPECT_TRUE(c) << path << ": " << error.Text();
    return c;
  }
  eng::Resources resources;
};

// Finds a state by its short name within one layer and answers null if it isn't there. The layer
// number must be valid, as it is not checked. The pointer leads into the controller, so it may be
// used only while the controller is alive.
const eng::AnimatorStateDef* FindState(const AnimatorController& c, int layer, const char* name) {
  const eng::AnimatorLayerDef& l = c.layers()[static_cast<std::size_t>(layer)];
  const int s = l.FindState(StringToHash(name));
  return s < 0 ? nullptr : &l.states[static_cast<std::size_t>(s)];
}

// Lists the event values in the order the clip holds them. An event that calls any function but
// OnE becomes -1, so a stray event makes the comparison fail instead of being left out.
std::vector<int> Codes(const eng::AnimatorClip& clip) {
  std::vector<int> codes;
  for (const eng::AnimatorEvent& e : clip.events) codes.push_back(e.function == "OnE" ? e.value : -1);
  return codes;
}

TEST_F(ContentControllerTest, EveryRigsControllerLoadsWithTheSharedParametersAndFourLayers) {
  const auto humanoid = Load("Animator/Humanoid");
  const auto animal = Load("Animator/Animal");
  ASSERT_TRUE(humanoid && animal);
  using Type = eng::AnimatorParameterType;
  // Names and types the game's rigs must offer. The test looks them up by hash and leaves their
  // positions open, so parameters may be added around them.
  const std::pair<const char*, Type> named[] = {
      {"MovementX", Type::Float}, {"MovementY", Type::Float},      {"MovementZ", Type::Float},
      {"HitX", Type::Float},      {"HitZ", Type::Float},           {"HitForce", Type::Float},
      {"PressA", Type::Float},    {"PressB", Type::Float},         {"AttackDirection", Type::Float},
      {"MagicDirection", Type::Float}, {"EmotionIndex", Type::Float}, {"Grounded", Type::Bool},
      {"Ride", Type::Bool},       {"Die", Type::Bool},             {"AnyStateToBeHit", Type::Trigger}};
  for (const auto& [name, type] : named) {
    SCOPED_TRACE(name);
    const int i = humanoid->FindParameter(StringToHash(name));
    // Ends the test on a missing name, because -1 turned into a size_t would index far outside the
    // list below.
    ASSERT_GE(i, 0);
    EXPECT_EQ(humanoid->parameters()[static_cast<std::size_t>(i)].type, type);
  }
  // One transition table serves every character: the rigs list the same parameters in order.
  ASSERT_EQ(animal->parameters().size(), humanoid->parameters().size());
  // The order matters as much as the names: an index found in one rig is only good for the other
  // if both lists run alike. The sizes were asserted equal above, so reading both with one index
  // stays in range.
  for (std::size_t i = 0; i < humanoid->parameters().size(); ++i)
    EXPECT_EQ(animal->parameters()[i].name, humanoid->parameters()[i].name);
  for (const auto& c : {humanoid, animal}) {
    // Asserted before layer 3 is read just below.
    ASSERT_EQ(c->layers().size(), 4u);
    EXPECT_EQ(c->layers()[3].defaultWeight, 0.f);  // full body: raised by the character
    EXPECT_TRUE(c->layers()[0].ikPass);
    for (const eng::AnimatorLayerDef& l : c->layers())
      EXPECT_EQ(l.states[static_cast<std::size_t>(l.defaultState)].name, "Idle");
  }
}

// Walks every layer of both rigs and checks rules on them instead of a fixed list, so states and
// transitions added later are held to the same naming and must have a way out as well.
TEST_F(ContentControllerTest, TriggersAreNamedAfterTheStatesTheyJoinAndOneShotsReturnToIdle) {
  for (const char* path : {"Animator/Humanoid", "Animator/Animal"}) {
    SCOPED_TRACE(path);
    const auto c = Load(path);
    ASSERT_TRUE(c);
    for (const eng::AnimatorLayerDef& l : c->layers()) {
      for (const eng::AnimatorTransition& t : l.transitions) {
        // A negative trigger marks a transition that fires on an exit time or on conditions alone,
        // so there is no name to compare.
        if (t.trigger < 0) continue;
        const std::string& trigger = c->parameters()[static_cast<std::size_t>(t.trigger)].name;
        // A negative source means the transition can start from any state. The name is then put
        // together as for a normal state, which gives "AnyStateToBeHit"; from Idle to SkillA it
        // would be "IdleToSkillA".
        const std::string from = t.from < 0 ? "AnyState" : l.states[static_cast<std::size_t>(t.from)].name;
        EXPECT_EQ(trigger, from + "To" + l.states[static_cast<std::size_t>(t.to)].name) << l.name;
      }
      for (const eng::AnimatorStateDef& s : l.states) {
        // Looping states have no end to return from, and Die is meant to hold.
        if (s.loop || s.name == "Die") continue;
        // Looks for a transition that fires at the end of the clip by itself: exit time exactly 1,
        // no trigger and no conditions. One that also needed a trigger could leave the character
        // stuck in the last pose.
        const bool returns = std::any_of(s.transitions.begin(), s.transitions.end(), [&](int i) {
          const eng::AnimatorTransition& t = l.transitions[static_cast<std::size_t>(i)];
          return t.hasExitTime && t.exitTime == 1.f && t.trigger < 0 && t.conditions.empty();
        });
        EXPECT_TRUE(returns) << l.name << "." << s.name << " has no way back at its end";
      }
    }
    const eng::AnimatorLayerDef& action = c->layers()[2];
    ASSERT_GE(action.FindState(StringToHash("BeHit")), 0);
    // The list holds positions in the layer's transitions. at() throws if the layer has no
    // any-state transition, which fails the test instead of reading past the end. BeHit must come
    // first in that list.
    const eng::AnimatorTransition& hit = action.transitions[static_cast<std::size_t>(action.anyStateTransitions.at(0))];
    EXPECT_EQ(c->parameters()[static_cast<std::size_t>(hit.trigger)].name, "AnyStateToBeHit");
  }
}

// Fixes the agreement between the content files and the code that handles their events: which
// layer a state sits on, which OnE values its clip raises and in what order, and which parameter
// sets its speed.
TEST_F(ContentControllerTest, ActionStatesSitOnTheirLayersPlayAttacksAtPressAAndRaiseTheirCodes) {
  const auto c = Load("Animator/Humanoid");
  ASSERT_TRUE(c);
  // The sequence shared by the attack states below, in order of time. Reordering the events in a
  // file changes this list even if the values stay the same.
  const std::vector<int> attack = {1, 16, 4, 6};
  struct Expect {
    int layer;
    const char* state;
    std::vector<int> codes;
  };
  // An empty list is a check too: the state must exist on that layer and raise no event at all.
  // Values can repeat, as with Switch, which raises 9 twice.
  const Expect table[] = {
      {0, "Roll", {}},       {0, "Emotion", {}},      {0, "Exhausted", {}},  {0, "KnockDoor", {}},
      {0, "Chop", {19}},     {0, "Dig", {18}},        {0, "Gather", {}},     {0, "Die", {}},
      {1, "SkillB", {}},     {1, "BlockRecoil", {}},  {2, "BeHit", {}},      {2, "Switch", {9, 9}},
      {2, "SkillA", attack}, {2, "SkillC", {}},       {2, "PickUp", {11}},   {2, "Throw", {4, 6}},
      {2, "BeBlock", {}},    {3, "SkillD", attack},   {3, "SkillE", attack}, {3, "SkillF", attack},
      {3, "SkillG", attack}, {3, "SkillV", {17}}};
  for (const Expect& e : table) {
    SCOPED_TRACE(e.state);
    // The search covers only the given layer, so a state moved to another one fails here even
    // though the controller still has it.
    const eng::AnimatorStateDef* s = FindState(*c, e.layer, e.state);
    ASSERT_TRUE(s);
    EXPECT_EQ(Codes(s->clip), e.codes);
  }
  const int pressA = c->FindParameter(StringToHash("PressA"));
  // These states and SkillA were all asserted in the loop above, which ends the test on a missing
  // one, so the results can be dereferenced without another check.
  for (const char* name : {"SkillD", "SkillE", "SkillF", "SkillG", "SkillV"})
    EXPECT_EQ(FindState(*c, 3, name)->speedParameter, pressA) << name;
  EXPECT_EQ(FindState(*c, 2, "SkillA")->speedParameter, pressA);

  // Each default model controller has to be an override built on its own rig. The path of the base
  // is compared, so pointing the animal file at the humanoid rig would fail.
  for (const auto& [own, rig] : {std::pair{"Animator/HumanoidDefault", "Animator/Humanoid"},
                                  std::pair{"Animator/AnimalDefault", "Animator/Animal"}}) {
    const auto model = resources.Load<eng::RuntimeAnimatorController>(own);
    ASSERT_TRUE(model) << own;
    EXPECT_EQ(model->base().path(), rig);
  }
  const auto consumable = resources.Load<eng::RuntimeAnimatorController>("Animator/HumanoidConsumable");
  ASSERT_TRUE(consumable);
  // The same loaded object, so a state index taken from the base controller is valid for the
  // override too, which the next check relies on.
  EXPECT_EQ(&consumable->base(), c.get());
  // SkillA keeps its place and transitions but gets other events here: 15 and then 6 in place of
  // the attack sequence. The index comes from the base, while the clip is read from the override.
  EXPECT_EQ(Codes(consumable->clip(FindState(*c, 2, "SkillA")->index)), (std::vector<int>{15, 6}));
}

}  // namespace
