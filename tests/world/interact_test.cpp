// Interactables: their first frame (the registry's list, out of the group, where they stand) and
// button K's caption: a chair's or house entrance's own name, "Use {0}" for anything else, nothing
// for one that must not be offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/drivable.h"
#include "characters/role_fixture.h"
#include "characters/role_interaction.h"
#include "characters/world_objects.h"
#include "engine/core/layers.h"
#include "engine/physics/scene_builders.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "characters/idle_drivable.h"
#include "world/chair.h"

namespace {

using characters_testing::IdleDrivable;
using hw::DrivableKind;

struct Sign : hw::Interact {
  int used = 0;
  void DoInteract(hw::Character&) override { ++used; }
};

// An interactable that is also a seat of the given kind.
struct SeatLike : hw::Interact, IdleDrivable {
  explicit SeatLike(DrivableKind kind = DrivableKind::Chair) : IdleDrivable(kind) {}
};
// Distinct from hw::Chair, which the last test names in full; it only reports the Chair kind, so
// the caption is tested without a real chair's behaviour.
struct Chair : SeatLike {
  Chair() : SeatLike(DrivableKind::Chair) {}
};
struct Entrance : SeatLike {
  Entrance() : SeatLike(DrivableKind::HouseEntrance) {}
};

class InteractTest : public characters_testing::RoleTest {
 protected:
  InteractTest() : saved(hw::RoleInteraction::s_world) {
    hw::RoleInteraction::s_world.setButtonK = [this](std::string_view text, hw::EGrade) { caption = std::string(text); };
    // The parameter hides the member of the same name, hence this-> on the left.
    hw::RoleInteraction::s_world.showButtonK = [this](bool shown) { this->shown = shown; };
    hw::RoleInteraction::s_world.buttonKShown = [this] { return shown; };
    hw::CharacterServices::s_ui.cameraPosition = nullptr;
    hw::CameraView::Invalidate();
  }
  ~InteractTest() override { hw::RoleInteraction::s_world = saved; }
  void SetUp() override {
    // Spawned here and not in the constructor because ASSERT_NE returns from its function, which a
    // constructor does not allow.
    role = SpawnRole({0.f, 0.f, 0.f}, true);
    ASSERT_NE(role, nullptr);
    StepPastVisibilityCheck();
  }
  template <class T>
  T* Ahead(const char* name) {
    // Stands 1.5 m ahead at the role's focus height. Every object made here shares that one spot,
    // so only one may be active during a scan.
    eng::GameObject* o = eng::CreateBox(name, {0.f, role->m_fFocusOffset, 1.5f}, {0.4f, 0.4f, 0.4f}, eng::kIdentity,
                                        eng::Layers::NameToLayer("Prop"));
    auto* t = o->AddComponent<T>();
    t->m_sName = name;
    return t;
  }
  void Look(const hw::Unit& at, bool offersOnly) {
    // Cleared first, so that a caption or button left from an earlier look cannot pass for this
    // one.
    shown = false;
    caption.clear();
    role->m_vLookAtPos = at.transform().position();
    // With offersOnly true the scan just shows the caption; with false it also uses the object.
    role->ScanInteraction(offersOnly);
  }

  hw::RoleInteractionWorld saved;
  hw::Role* role = nullptr;
  std::string caption;
  bool shown = false;
};

TEST_F(InteractTest, OnItsFirstFrameItJoinsTheListOnceLeavesItsGroupAndStoresWhereItStands) {
  eng::GameObject* group = sandbox->engine().CreateObject("Group");
  group->transform().SetPosition({10.f, 0.f, 5.f});
  eng::GameObject* o = sandbox->engine().CreateObject("Well");
  o->transform().SetParent(&group->transform(), false);
  o->transform().SetLocalPosition({1.f, 0.f, 2.f});
  Sign* well = o->AddComponent<Sign>();
  const auto& list = sandbox->match().m_pAllInteractList;
  EXPECT_EQ(std::count(list.begin(), list.end(), eng::Handle<hw::Interact>(well)), 0) << "not before its first frame";
  // Two steps, so that an object joining again on its second frame would be counted twice.
  sandbox->Step();
  sandbox->Step();
  EXPECT_EQ(std::count(list.begin(), list.end(), eng::Handle<hw::Interact>(well)), 1);
  EXPECT_EQ(o->transform().parent(), nullptr);
  // The group's place plus the local one: 10 + 1 = 11 and 5 + 2 = 7.
  EXPECT_EQ(well->m_vLocalPosCache, eng::Vector3(11.f, 0.f, 7.f));
  EXPECT_EQ(well->LocalPosCache(), eng::Vector3(11.f, 0.f, 7.f));
}

TEST_F(InteractTest, ButtonKShowsASeatsOwnNameUseForOthersAndNothingWhenNotOffered) {
  struct Case {
    const char* what;
    hw::Interact* object;
    std::string caption;
  };
  const Case cases[] = {
      {"a chair", Ahead<Chair>("Bench"), "Bench"},
      {"a house entrance", Ahead<Entrance>("Cottage"), "Cottage"},
      {"anything else", Ahead<Sign>("Well"), hw::FormatText(hw::TextTable::Text_UseFormat(), "Well")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The three overlap, so all but the tested one are switched off, and the step below runs
    // before the scan.
    for (const Case& other : cases) other.object->gameObject().SetActive(other.object == c.object);
    sandbox->Step();
    Look(*c.object, true);
    EXPECT_TRUE(shown);
    EXPECT_EQ(caption, c.caption);
  }
  // The cast relies on the third row being the Sign; it is also the one left active by the loop.
  Sign* well = static_cast<Sign*>(cases[2].object);
  Look(*well, false);
  EXPECT_EQ(well->used, 1);
  well->m_bInteractable = false;
  // Look has reset the button, so it must stay hidden, and the use count stays at 1 although this
  // scan may act.
  Look(*well, false);
  EXPECT_FALSE(shown) << "nothing is offered";
  EXPECT_EQ(well->used, 1) << "and nothing is used";
}

TEST_F(InteractTest, AChairItemIsOfferedAsItsChairNotAsABuilding) {
  eng::GameObject* o = eng::CreateBox("Stool", {0.f, role->m_fFocusOffset, 1.5f}, {0.4f, 0.4f, 0.4f}, eng::kIdentity,
                                      eng::Layers::NameToLayer("Prop"));
  auto* chair = o->AddComponent<hw::Chair>();
  // Both components sit on one object, so the scan could pick either; the caption and the seat
  // taken show that the chair wins.
  o->AddComponent<hw::ChairItem>()->m_pChair = chair;
  sandbox->Step();
  Look(*chair, true);
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, hw::TextTable::Text_SitDown());
  Look(*chair, false);
  EXPECT_EQ(role->m_pDrivable.Get(), chair) << "sat down";
}

}  // namespace
