// The character templates built in code: one rig per character asset type, made when its
// resource path is first asked for (a content file at the same path wins).
#include "characters/character_templates.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "characters/animator_empty_callback.h"
#include "characters/character.h"
#include "characters/character_generator.h"
#include "characters/role.h"
#include "characters/event_receiver.h"
#include "characters/kinds.h"
#include "characters/state_receivers.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/anim/animator.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/rig/secondary_motion.h"
#include "foundation/enum_traits.h"

namespace hw {
namespace {

using nlohmann::json;

// A null collider leaves the "components" key out altogether. The caller adds a position
// afterwards where the bone needs one.
json Bone(std::string name, int layer, json collider, json children = json::array()) {
  json bone = {{"name", std::move(name)}, {"layer", layer}, {"children", std::move(children)}};
  if (!collider.is_null()) bone["components"] = json::array({std::move(collider)});
  return bone;
}

json Box(float x, float y, float z) { return {{"type", "BoxCollider"}, {"size", {x, y, z}}}; }

// A limb of three bones on the limb layer; the upper bone's collider covers the whole limb, so
// that hits find every limb zone while the physics keeps few shapes per body.
json Limb(const std::string& a, const std::string& b, const std::string& c, int layer, const json& offset) {
  // Built from the tip up, because each bone takes its children by value. A later change to end or
  // mid would not reach the limb, which is why the offsets below are written through the nested
  // arrays.
  json end = Bone(c, layer, nullptr);
  json mid = Bone(b, layer, nullptr, json::array({end}));
  json top = Bone(a, layer, nullptr, json::array({mid}));
  // The box is 0.8 long and centred 0.4 below the joint, so it spans 0 to -0.8. The lower joints,
  // at -0.3 and -0.6, both lie inside it.
  top["components"] = json::array({{{"type", "BoxCollider"}, {"size", {0.14f, 0.8f, 0.14f}}, {"center", {0.f, -0.4f, 0.f}}}});
  top["position"] = offset;
  top["children"][0]["position"] = {0.f, -0.3f, 0.f};
  top["children"][0]["children"][0]["position"] = {0.f, -0.3f, 0.f};
  return top;
}

std::optional<ECharacterType> AssetTypeOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // Only the last path segment is matched against the type names; "a/b/Horse" is tried as Horse.
  const std::optional<ECharacterType> type = EnumFromName<ECharacterType>(path.substr(slash + 1));
  if (!type) return std::nullopt;
  const std::optional<std::string> own = AssetPathTool::GetCharacterTypePath(*type);
  // The type's own path must equal the whole request, otherwise any folder with a file named like
  // a type would be answered by this factory.
  if (!own || *own != path) return std::nullopt;
  // Only the asset types the table's records use have a template.
  for (const auto& [t, record] : StaticInfo::Instance().m_pCharacterInitialData)
    if (record && record->m_eAssetCharacterType == *type) return type;
  return std::nullopt;
}

// Decides which body parts and references the template gets. BodyClassOf chooses the class on its
// own, so a new animal type needs an entry in both.
bool IsAnimal(ECharacterType type) {
  using C = ECharacterType;
  return type == C::Horse || type == C::GermanShepherd || type == C::Crocodile0 || type == C::Crocodile1;
}

// The body class of a type: the role bodies take the kind their type is, plain bodies stay plain.
const char* BodyClassOf(ECharacterType type) {
  using C = ECharacterType;
  // Any configured class other than "Role" applies to all types alike, and the template then gets
  // no riding parts either.
  if (std::string_view(s_characterBodyClass) != "Role") return s_characterBodyClass;
  switch (type) {
    case C::Horse: return "Horse";
    case C::Crocodile0:
    case C::Crocodile1: return "Crocodile";
    case C::GermanShepherd: return "Dog";
    case C::Zombie: return "Zombie";
    default: return s_characterBodyClass;
  }
}

}  // namespace

nlohmann::json CharacterTemplateJson(ECharacterType assetType) {
  const auto* row = StaticInfo::Instance().m_pCharacterInitialData.Find(assetType);
  // A missing record, a null one or a height of zero or less falls back to 1.6. The main bones
  // scale with this value: at 1.6 the hips sit at 0.88, the spine at 1.12 and the head at 1.68.
  const float height = row && *row && (*row)->m_fHeight > 0.f ? (*row)->m_fHeight : 1.6f;
  const bool animal = IsAnimal(assetType);
  // The template knows no team, so the body and its hit bones take the team A layers whatever the
  // type.
  const int spine = StaticInfo::SpineTeamALayer, limb = StaticInfo::LimbTeamALayer, head = StaticInfo::HeadTeamALayer;

  json headBone = Bone("Head", head, {{"type", "SphereCollider"}, {"radius", 0.12f}},
                       json::array({{{"name", "HeadAim"}, {"position", {0.f, 0.f, 0.3f}}}}));
  headBone["position"] = {0.f, 0.35f * height, 0.f};
  json spineChildren = json::array({headBone});
  // Animals lack arms, backpack, hair and cape but keep the two pairs of leg bones added under the
  // hips below.
  if (!animal) {
    spineChildren.push_back(Limb("LeftUpperArm", "LeftForearm", "LeftHand", limb, {-0.2f, 0.25f * height, 0.f}));
    spineChildren.push_back(Limb("RightUpperArm", "RightForearm", "RightHand", limb, {0.2f, 0.25f * height, 0.f}));
    spineChildren.push_back({{"name", "BackPack0"}, {"position", {0.f, 0.2f, -0.2f}}});
    spineChildren.push_back({{"name", "Hair"}, {"components", json::array({{{"type", "SpringBone"}}})}});
    spineChildren.push_back({{"name", "Cape"}, {"components", json::array({{{"type", "Cloth"}}})}});
  } else {
    spineChildren.push_back({{"name", "Mouth"}, {"position", {0.f, 0.3f * height, 0.4f}}});
    spineChildren.push_back({{"name", "Tail"}, {"position", {0.f, 0.f, -0.5f}}});
  }
  json spineBone = Bone("Spine", spine, Box(0.34f, 0.6f, 0.22f), spineChildren);
  spineBone["position"] = {0.f, 0.15f * height, 0.f};
  // The hips carry no collider of their own; the spine's box and the limbs' boxes cover the body.
  json hips = Bone("Hips", spine, nullptr,
                   json::array({spineBone, Limb("LeftThigh", "LeftCalf", "LeftFoot", limb, {-0.1f, 0.f, 0.f}),
                                Limb("RightThigh", "RightCalf", "RightFoot", limb, {0.1f, 0.f, 0.f})}));
  hips["position"] = {0.f, 0.55f * height, 0.f};

  // The puppet: one muscle per main bone, its hit receiver below the puppet.
  json muscles = json::array(), receivers = json::array(), targets = json::array();
  // Each entry is a bone path from the template's root. The muscles themselves lie flat under the
  // puppet, not nested like the bones.
  for (const char* bone : {"Hips", "Hips/Spine", "Hips/Spine/Head"}) {
    // Takes the text after the last slash: "Hips/Spine/Head" becomes "Muscle_Head", and "Hips",
    // having no slash, becomes "Muscle_Hips".
    const std::string name = std::string("Muscle_") + (std::string(bone).rfind('/') == std::string::npos
                                                            ? std::string(bone)
                                                            : std::string(bone).substr(std::string(bone).rfind('/') + 1));
    // Each muscle is a body of its own on the ragdoll layer, which ignores the hit colliders.
    muscles.push_back({{"name", name}, {"layer", StaticInfo::RagdollLayer},
                       {"components", json::array({{{"type", "MuscleHitReceiver"}},
                                                   {{"type", "Rigidbody"}, {"mass", 10}},
                                                   {{"type", "BoxCollider"}, {"size", {0.2f, 0.2f, 0.2f}}}})}});
    // Receivers and targets are filled in step, so that entry i of one belongs to entry i of the
    // other. Anything added to one list has to be added to the other at the same position.
    receivers.push_back(name);
    targets.push_back(bone);
  }
  // Starts inactive, so the muscle bodies are not simulated until something switches the puppet
  // on.
  json puppet = {{"name", "Puppet"},
                 {"active", false},
                 {"components", json::array({{{"type", "Puppet"}, {"muscleReceivers", receivers}, {"muscleTargets", targets}}})},
                 {"children", muscles}};

  json components = json::array();
  // The references are written as text paths, and nothing here checks them against the tree.
  // Renaming a bone or child means changing its path here, in the muscle list and in the IK setup
  // as well.
  json character = {{"type", BodyClassOf(assetType)},
                    {"m_fFocusOffset", height},
                    {"m_bAnimal", animal},
                    {"m_pModel", ""},
                    {"m_pHip", "Hips"},
                    {"m_pHead", "Hips/Spine/Head"},
                    {"m_pHeadAim", "Hips/Spine/Head/HeadAim"},
                    {"m_pModelLod", "LOD"},
                    {"m_pNavMeshAgent", ""},
                    {"m_pCharacterController", ""},
                    {"m_pCapsuleCollider", ""},
                    {"m_pSkinnedMeshRenderer", "Body"},
                    {"m_pPuppet", "Puppet"},
                    {"m_pEventReceiver", ""},
                    {"m_pBehaviourTree", ""},
                    {"m_pAudioSource", ""},
                    {"m_pFootstepAudioSource", "Footstep"}};
  character["m_pAnimator"] = "";
  // Where items of the backpack's hidden slots hang, out of view but active.
  character["m_pHiddenSlot"] = "HiddenSlot";
  // These paths lead to bones that exist only in the matching branch above, so both conditions
  // must stay the same.
  if (!animal) {
    character["m_pRightHand"] = "Hips/Spine/RightUpperArm/RightForearm/RightHand";
    character["m_pLeftHand"] = "Hips/Spine/LeftUpperArm/LeftForearm/LeftHand";
    character["m_pBackPack0"] = "Hips/Spine/BackPack0";
    character["m_pGrounderIK"] = "";
    character["m_pFullBodyBipedIK"] = "";
    character["m_pAimIK"] = "";
    character["m_pInertia"] = "";
    character["m_pSpringBone"] = "Hips/Spine/Hair";
    character["m_pClothArray"] = json::array({"Hips/Spine/Cape"});
  } else {
    character["m_pMouthSlot"] = "Hips/Spine/Mouth";
    character["m_pTailSlot"] = "Hips/Spine/Tail";
  }
  // A type is rideable when BodyClassOf gives it a special class, which holds for horse, dog and
  // crocodiles. The zombie has a special class too and is excluded by name. The comparison goes
  // through string_view to compare the text, not the pointers.
  const bool mount = std::string_view(BodyClassOf(assetType)) != s_characterBodyClass && assetType != ECharacterType::Zombie;
  if (mount) {
    character["m_pRidePos"] = "RidePos";
    character["m_pSeatGo"] = "Saddle";
  }
  // The object is copied into the array here, so all its fields, the riding ones included, have to
  // be set before this point.
  components.push_back(character);
  components.push_back({{"type", "NavMeshAgent"}});
  // The body stands upright whatever pushes it; it only turns when the character turns it.
  components.push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"mass", 65}, {"constraints", eng::kFreezeRotation}});
  // Centring at half the height puts the capsule's bottom at the node's origin, on the ground.
  // SetCrouch keeps that foot point: at height 1.6 the capsule shrinks to 0.8 with its centre at
  // 0.4.
  components.push_back({{"type", "CapsuleCollider"}, {"radius", 0.4f}, {"height", height}, {"center", {0.f, height / 2.f, 0.f}}});
  // A controller the content lacks leaves the animator without states; nothing fails.
  components.push_back({{"type", "Animator"}, {"controller", animal ? "Animator/Animal" : "Animator/Humanoid"}});
  components.push_back({{"type", "EventReceiver"}, {"m_pCharacter", ""}});
  components.push_back({{"type", "BehaviorTree"}});
  components.push_back({{"type", "AudioSource"}, {"spatialBlend", 1.f}});
  // The solver setup names arm bones, which animals do not have, so they go without all four of
  // these components.
  if (!animal) {
    json full = {{"type", "FullBodyIK"}};
    const char* arm = "Hips/Spine/";
    full["pelvis"] = "Hips";
    full["spine"] = "Hips/Spine";
    full["head"] = "Hips/Spine/Head";
    for (const char* side : {"Left", "Right"}) {
      const std::string s = side;
      // The solver's keys start in lower case while the bone names are capitalised: "leftCalf"
      // points to "Hips/LeftThigh/LeftCalf".
      const std::string lower = s == "Left" ? "left" : "right";
      full[lower + "Thigh"] = "Hips/" + s + "Thigh";
      full[lower + "Calf"] = "Hips/" + s + "Thigh/" + s + "Calf";
      full[lower + "Foot"] = "Hips/" + s + "Thigh/" + s + "Calf/" + s + "Foot";
      full[lower + "UpperArm"] = std::string(arm) + s + "UpperArm";
      full[lower + "Forearm"] = std::string(arm) + s + "UpperArm/" + s + "Forearm";
      full[lower + "Hand"] = std::string(arm) + s + "UpperArm/" + s + "Forearm/" + s + "Hand";
    }
    components.push_back(full);
    components.push_back({{"type", "GrounderIK"}});
    components.push_back({{"type", "AimIK"}});
    components.push_back({{"type", "InertiaSolver"}});
  }
  // The names Body, LOD, Footstep, Puppet and HiddenSlot are the ones the character component
  // refers to above. LOD starts inactive, so the skinned body is what shows at first.
  json children = json::array({hips,
                               {{"name", "Body"}, {"components", json::array({{{"type", "SkinnedMeshRenderer"}}})}},
                               {{"name", "LOD"}, {"active", false}, {"components", json::array({{{"type", "MeshRenderer"}}})}},
                               {{"name", "Footstep"}, {"components", json::array({{{"type", "AudioSource"}}})}},
                               puppet,
                               {{"name", "HiddenSlot"}}});
  // Uses the same flag as the RidePos and Saddle references, so the nodes exist exactly when the
  // component names them. At height 1.6 the saddle lies at 1.12 and the rider's point at 1.28.
  if (mount) {
    // The rider sits on the back; the saddle is what a look ray finds to mount.
    children.push_back({{"name", "RidePos"}, {"position", {0.f, 0.8f * height, 0.f}}});
    children.push_back({{"name", "Saddle"},
                        {"layer", eng::Layers::NameToLayer("Seat")},
                        {"position", {0.f, 0.7f * height, 0.f}},
                        {"components", json::array({{{"type", "BoxCollider"}, {"size", {0.5f, 0.2f, 0.6f}}}})}});
  }
  return {{"name", std::string(EnumName(assetType))},
          {"layer", StaticInfo::WholeBodyALayer},
          {"components", components},
          {"children", children}};
}

void RegisterCharacterTemplates(eng::Resources& resources) {
  // The first function decides whether a path is this factory's, the second builds the asset.
  resources.AddFactory(
      [](std::string_view path) { return AssetTypeOfPath(path).has_value(); },
      [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
        eng::ContentError error;
        // The optional is dereferenced unchecked, which relies on the first function having
        // accepted this very path.
        auto made = eng::ObjectTemplate::FromJson(path, CharacterTemplateJson(*AssetTypeOfPath(path)),
                                                  "character template factory", error);
        // A template that cannot be built is logged with its path and returned as null.
        if (!made) eng::Log::Error("character template '", path, "': ", error.Text());
        return made;
      });
}

// The names registered here are the "type" strings the template JSON uses. A name changed on one
// side only would leave the template asking for a component the registry does not know, so
// registration has to come before characters are made from templates.
void RegisterCharacterComponents() {
  eng::RegisterRigComponents();
  eng::RegisterNavComponents();
  eng::RegisterBehaviorTreeComponents();
  eng::RegisterAnimatorComponents();
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Character>("Character");
  r.Register<Role>("Role");
  RegisterRoleKinds();
  r.Register<EventReceiver>("EventReceiver");
  r.Register<AnimatorEmptyCallback>("AnimatorEmptyCallback");
  RegisterStateReceivers();
  RegisterGeneratorComponents();
}

}  // namespace hw
