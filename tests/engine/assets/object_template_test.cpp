/*
 * Writes JSON templates into a temporary content folder, loads them through Resources as
 * ObjectTemplate objects and inspects the game objects that Instantiate builds. The Probe
 * component carries the evidence: its public fields show what the loader stored, and the values it
 * notes in OnCreate show what was already set at that moment. Loading needs the probe types in the
 * component registry, so the fixture registers them before any test body runs. The last test feeds
 * in broken files and checks the file, place and problem of the ContentError, or the log line when
 * no error object is passed.
 */
#include "engine/assets/object_template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine_fixture.h"
#include "log_capture.h"
#include "probe_component.h"
#include "temp_dir.h"

namespace {

using assets_test::EKind;
using assets_test::FastProbe;
using assets_test::Probe;
using testing_support::TempDir;

// Each value is chosen to test one conversion: 255 is the top of the eight-bit m_byLevel, and
// m_pKinds mixes the number 1 with the name "Fast", which both mean EKind::Fast. Object references
// are paths from the object that owns the component, so "Barrel/Muzzle" is a grandchild.
// m_pChildProbe names an object too, but its field holds the Probe found there, which here is a
// FastProbe.
constexpr const char* kBullet = R"({
  "name": "Bullet",
  "tag": "Projectile",
  "layer": 9,
  "position": [0, 1, 0],
  "components": [
    { "type": "Probe", "m_bOn": true, "m_iCount": -3, "m_byLevel": 255, "m_fSpeed": 30.5,
      "m_sName": "bolt", "m_vOffset": [1, 2, 3], "m_qTurn": [0, 90, 0], "m_eKind": "Slow",
      "m_pList": [4, 5], "m_pKinds": [1, "Fast"], "m_pMuzzle": "Barrel/Muzzle",
      "m_pChildProbe": "Barrel" }
  ],
  "children": [
    { "name": "Barrel", "components": [ { "type": "FastProbe", "m_fBoost": 2, "m_fSpeed": 1 } ],
      "children": [ { "name": "Muzzle", "position": [0, 0, 0.5] } ] },
    { "name": "Sleeping", "active": false, "components": [ { "type": "Probe" } ] }
  ]
})";

class TemplateTest : public testing_support::EngineTest {
 protected:
  // The probe types have to be registered before a template is loaded, because a component type
  // the registry does not know is a load error.
  TemplateTest() : resources(dir.path()) {
    assets_test::RegisterProbes();
    LoadTestScene();
  }
  // The file goes under templates/ with a .json ending, while the load path leaves both out.
  std::shared_ptr<const eng::ObjectTemplate> Bullet() {
    dir.Write("templates/Projectile/Bullet.json", kBullet);
    return resources.Load<eng::ObjectTemplate>("Projectile/Bullet");
  }
  // Declared before resources because members are built in declaration order and the constructor
  // hands dir.path() to resources. Swapping the two would read a directory object that does not
  // exist yet.
  TempDir dir;
  eng::Resources resources;
};

TEST_F(TemplateTest, AnInstanceCarriesTheFieldValuesOfItsFileAndTheyAreSetBeforeItIsCreated) {
  const auto bullet = Bullet();
  ASSERT_TRUE(bullet);
  EXPECT_EQ(bullet->name(), "Bullet");
  eng::GameObject* o = bullet->Instantiate();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->tag(), "Projectile");
  EXPECT_EQ(o->layer(), 9);
  EXPECT_EQ(o->transform().localPosition(), eng::Vector3(0, 1, 0));
  const Probe* p = o->GetComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->m_bOn);
  EXPECT_EQ(p->m_iCount, -3);
  EXPECT_EQ(p->m_byLevel, 255);
  EXPECT_EQ(p->m_fSpeed, 30.5f);
  EXPECT_EQ(p->m_sName, "bolt");
  EXPECT_EQ(p->m_vOffset, eng::Vector3(1, 2, 3));
  // The rotation is compared by the angle between the two quaternions with a small tolerance,
  // since turning Euler degrees into a quaternion rounds.
  EXPECT_NEAR(eng::Angle(p->m_qTurn, eng::Euler(0, 90, 0)), 0.f, 1e-3f);
  EXPECT_EQ(p->m_eKind, EKind::Slow);
  EXPECT_EQ(p->m_pList, (std::vector<int>{4, 5}));
  EXPECT_EQ(p->m_pKinds, (std::vector<EKind>{EKind::Fast, EKind::Fast}));
  ASSERT_TRUE(p->m_pMuzzle);
  EXPECT_EQ(p->m_pMuzzle->name(), "Muzzle");
  ASSERT_TRUE(p->m_pChildProbe);
  EXPECT_EQ(p->m_pChildProbe->gameObject().name(), "Barrel");
  // Before OnCreate runs, speedAtCreate is -1 and childProbeAtCreate is false. Finding 30.5 and
  // true here proves that both plain fields and references to other objects are filled in before
  // the hook is called.
  EXPECT_EQ(p->speedAtCreate, 30.5f);
  EXPECT_TRUE(p->childProbeAtCreate);
  EXPECT_EQ(p->creates, 1);

  // The handle is typed as Probe, so the cast is what shows that a reference to a base type
  // accepts a derived component.
  const auto* fast = dynamic_cast<const FastProbe*>(p->m_pChildProbe.Get());
  ASSERT_TRUE(fast);
  EXPECT_EQ(fast->m_fBoost, 2.f);
  EXPECT_EQ(fast->m_fSpeed, 1.f);  // inherited field
}

TEST_F(TemplateTest, InstancesAreFreshCopiesAndAnInactivePartCreatesNothingUntilSwitchedOn) {
  const auto bullet = Bullet();
  eng::GameObject* a = bullet->Instantiate();
  eng::GameObject* b = bullet->Instantiate();
  ASSERT_NE(a, b);
  // Changing the first copy must leave the second at the file's -3, which would fail if the
  // instances shared component state.
  a->GetComponent<Probe>()->m_iCount = 99;
  EXPECT_EQ(b->GetComponent<Probe>()->m_iCount, -3);

  // The null check turns a missing child into a failed assertion below instead of a crash on this
  // line.
  eng::GameObject* sleeping = a->transform().Find("Sleeping") ? &a->transform().Find("Sleeping")->gameObject() : nullptr;
  ASSERT_TRUE(sleeping);
  EXPECT_FALSE(sleeping->activeSelf());
  // The component is already there and can be fetched, but its OnCreate waits for the first
  // activation, so the count goes from 0 to 1 only after SetActive.
  EXPECT_EQ(sleeping->GetComponent<Probe>()->creates, 0);
  sleeping->SetActive(true);
  EXPECT_EQ(sleeping->GetComponent<Probe>()->creates, 1);
}

TEST_F(TemplateTest, AnInactiveTemplateBuildsInactiveAndAPoseOrParentPlacesTheCopy) {
  // There is no "name" member, so the template takes the last part of its path, "Spark".
  dir.Write("templates/Fx/Spark.json", R"({"active": false, "position": [1, 0, 0],
                                          "components": [{"type": "Probe"}]})");
  const auto spark = resources.Load<eng::ObjectTemplate>("Fx/Spark");
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->name(), "Spark");
  EXPECT_FALSE(spark->active());

  eng::GameObject* parent = engine.CreateObject("Parent");
  // The parent is moved away from the origin so that local and world placement give different
  // results in the two calls below.
  parent->transform().SetPosition({10, 0, 0});
  eng::GameObject* local = spark->Instantiate(&parent->transform());
  ASSERT_TRUE(local);
  EXPECT_FALSE(local->activeSelf());
  EXPECT_EQ(local->GetComponent<Probe>()->creates, 0);
  EXPECT_EQ(local->transform().parent(), &parent->transform());
  // With only a parent given, the template's position counts as local: 10 from the parent plus 1
  // from the file makes 11.
  EXPECT_EQ(local->transform().position(), eng::Vector3(11, 0, 0));

  // A pose passed in is in world space. It replaces the template's own position and is not shifted
  // by the parent, so the copy sits at x = 0 and not at 10 or 11.
  eng::GameObject* placed = spark->Instantiate({0, 5, 0}, eng::Euler(0, 90, 0), &parent->transform());
  EXPECT_EQ(placed->transform().position(), eng::Vector3(0, 5, 0));
  EXPECT_NEAR(eng::Angle(placed->transform().rotation(), eng::Euler(0, 90, 0)), 0.f, 1e-3f);
  placed->SetActive(true);
  EXPECT_EQ(placed->GetComponent<Probe>()->creates, 1);
}

TEST_F(TemplateTest, TheFieldTableReadsValuesBackForTools) {
  // The template pointer is a temporary that ends with this statement, so the rest of the test
  // works on the instance alone.
  eng::GameObject* o = Bullet()->Instantiate();
  const eng::ComponentClass* cls = eng::ComponentRegistry::Instance().Find("Probe");
  ASSERT_TRUE(cls);
  const Probe& p = *o->GetComponent<Probe>();
  // The getter returns JSON. 30.5 has an exact float form, so comparing it with a double needs no
  // tolerance.
  EXPECT_EQ(cls->FindField("m_fSpeed")->get(p), 30.5);
  EXPECT_EQ(cls->FindField("m_eKind")->get(p), "Slow");
  // A reference reads back as the path from the owning object, the same form the file uses, and
  // not as the bare object name.
  EXPECT_EQ(cls->FindField("m_pMuzzle")->get(p), "Barrel/Muzzle");
  // Enum values read back as names even where the file gave a number: [1, "Fast"] comes out as
  // ["Fast","Fast"].
  EXPECT_EQ(cls->FindField("m_pKinds")->get(p), nlohmann::json::parse(R"(["Fast","Fast"])"));
  EXPECT_EQ(cls->FindField("m_vOffset")->type, eng::FieldType::Vector3);
  EXPECT_TRUE(cls->FindField("m_pList")->list);
}

TEST_F(TemplateTest, ABadTemplateFileNamesItselfThePlaceAndTheProblemAndLoadsNothing) {
  // The expected place is matched as a prefix and the expected problem as a part of the message,
  // so longer wording still passes.
  struct Case {
    const char* text;
    const char* where;
    const char* problem;
  };
  const Case cases[] = {
      {"{\n  \"name\": \"A\",\n  \"components\": [ }\n", "line 3", "parse error"},
      {R"({"components": [{"type": "Nope"}]})", "/components/0/type", "unknown component 'Nope'"},
      {R"({"components": [{"type": "Probe", "m_fNope": 1}]})", "/components/0/m_fNope", "unknown field 'm_fNope'"},
      {R"({"components": [{"type": "Probe", "m_iCount": "3"}]})", "/components/0/m_iCount", "expected a whole number"},
      {R"({"components": [{"type": "Probe", "m_iCount": 1.5}]})", "/components/0/m_iCount", "expected a whole number"},
      {R"({"components": [{"type": "Probe", "m_byLevel": 256}]})", "/components/0/m_byLevel", "out of range"},
      {R"({"components": [{"type": "Probe", "m_eKind": "Medium"}]})", "/components/0/m_eKind", "unknown value name 'Medium'"},
      {R"({"components": [{"type": "Probe", "m_eKind": 7}]})", "/components/0/m_eKind", "no value 7"},
      {R"({"components": [{"type": "Probe", "m_pList": [1, "x"]}]})", "/components/0/m_pList/1", "whole number"},
      {R"({"components": [{"type": "Probe", "m_vOffset": [1, 2]}]})", "/components/0/m_vOffset", "3 numbers"},
      {R"({"components": [{"type": "Probe", "m_pMuzzle": "Nope"}]})", "/components/0/m_pMuzzle", "no child object at 'Nope'"},
      {R"({"survive": true})", "/survive", "unknown member"},
      {R"({"children": [{"nmae": "typo"}]})", "/children/0/nmae", "unknown member"},
      {R"({"layer": 40})", "/layer", "0 to 31"},
      {R"([1, 2])", "/", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same path is rewritten for each row, so a failed load must not be remembered, or later
    // rows would report an earlier problem.
    dir.Write("templates/Bad/Thing.json", c.text);
    eng::ContentError error;
    EXPECT_FALSE(resources.Load("Bad/Thing", &error));
    EXPECT_NE(error.file.find("Bad/Thing.json"), std::string::npos) << error.Text();
    // rfind with start position 0 can only match at the beginning, so this is a prefix test.
    EXPECT_EQ(error.where.rfind(c.where, 0), 0u) << error.Text();
    EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.Text();
  }
  // Without an error to fill, the problem goes to the log.
  testing_support::LogCapture log;
  // The file still holds the last row, [1, 2], which is why the logged place is the root pointer
  // "/".
  EXPECT_FALSE(resources.Load("Bad/Thing"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("Bad/Thing.json: /: expected an object")) << log.lines[0].second;
}

}  // namespace
