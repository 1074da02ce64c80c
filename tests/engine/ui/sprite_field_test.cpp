/*
 * Loads a small component from JSON through an object template and checks how sprite reference
 * fields, single and in a list, are read and written back. The component's Reflect table ties the
 * JSON keys to its members, and the fixture registers the class first so that the template can
 * find it by type name.
 */
#include "engine/ui/sprite_field.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/component_registry.h"
#include "engine_fixture.h"

namespace {

class IconHolder : public eng::Component {
 public:
  eng::ui::SpriteRef m_pIcon;
  std::vector<eng::ui::SpriteRef> m_pIcons;
  static void Reflect(eng::FieldTable& t) {
    t.Add("m_pIcon", &IconHolder::m_pIcon);
    t.Add("m_pIcons", &IconHolder::m_pIcons);
  }
};

class SpriteField : public testing_support::EngineTest {
 protected:
  SpriteField() { eng::ComponentRegistry::Instance().Register<IconHolder>("IconHolder"); }
  // A malformed JSON string throws in parse; error is for content that parses but does not fit.
  std::shared_ptr<const eng::ObjectTemplate> Template(const char* json, eng::ContentError& error) {
    return eng::ObjectTemplate::FromJson("Test/Icons", nlohmann::json::parse(json), "test", error);
  }
};

TEST_F(SpriteField, ContentNamesSpritesAndTheEmptyNameIsNoSprite) {
  eng::ContentError error;
  const auto tmpl =
      Template(R"({"components": [{"type": "IconHolder", "m_pIcon": "Coin", "m_pIcons": ["Horse", ""]}]})", error);
  ASSERT_TRUE(tmpl) << error.Text();
  const IconHolder* holder = tmpl->Instantiate()->GetComponent<IconHolder>();
  ASSERT_TRUE(holder->m_pIcon);
  EXPECT_EQ(holder->m_pIcon->name(), "Coin");
  ASSERT_EQ(holder->m_pIcons.size(), 2u);
  EXPECT_EQ(holder->m_pIcons[0]->name(), "Horse");
  // The empty name keeps its place in the list as a null reference, and get writes it back as an
  // empty string.
  EXPECT_FALSE(holder->m_pIcons[1]);
  const auto* field = eng::ComponentRegistry::Instance().Find("IconHolder")->FindField("m_pIcons");
  EXPECT_EQ(field->get(*holder), nlohmann::json::array({"Horse", ""}));
}

TEST_F(SpriteField, ASpriteThatIsNotANameIsRefusedAtLoad) {
  eng::ContentError error;
  EXPECT_FALSE(Template(R"({"components": [{"type": "IconHolder", "m_pIcon": 3}]})", error));
  EXPECT_NE(error.problem.find("expected a sprite name"), std::string::npos) << error.Text();
}

}  // namespace
