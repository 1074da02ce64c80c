#pragma once
// Dialogue graphs and quest graphs as data assets: content/assets/Harlowin/Dialogue/<Name>.json
// ("kind": "DialogueContainer") and quest graphs ("kind": "QuestContainer"). The members are read
// by their field names; a field left out keeps its default, a field of the wrong kind, an unknown
// field or a node id used twice refuses the file with its place and the problem.
//
// A dialogue node and a link carry their text once per language: the unsuffixed field is Chinese,
// the others carry the language's suffix.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace eng {
class Resources;
}

namespace hw {

// The suffixes in field order: "" (Chinese), "Fr", "Ja", "It", "Ko", "Es", "Ru", "De", "Pt", "Tr",
// "En".
inline constexpr std::array<std::string_view, 11> kDialogueLanguageSuffixes{"",   "Fr", "Ja", "It", "Ko", "Es",
                                                                            "Ru", "De", "Pt", "Tr", "En"};

// One text per language, indexed like kDialogueLanguageSuffixes.
using DialogueTexts = std::array<std::string, 11>;

struct DialogueNodeData {
  std::int32_t m_iId = 0;
  eng::Vector2 m_vPos{0.f, 0.f};  // where the editor drew it
  bool m_bIsMe = false;           // the player speaks it, else the talk partner
  DialogueTexts m_sContent;       // m_sContent, m_sContentFr, ... m_sContentEn
  std::string m_sEndAction;       // the command run when the node is left; empty for none
};

struct DialogueLinkData {
  std::int32_t m_iBaseNodeId = 0;  // -1: the graph's entry
  DialogueTexts m_sPortName;       // the choice text: m_sPortName, m_sPortNameFr, ... m_sPortNameEn
  std::int32_t m_iTargetNodeId = 0;  // 0 leads nowhere for a talk
};

class DialogueContainer : public eng::Asset {
 public:
  static constexpr std::string_view kKind = "DialogueContainer";
  explicit DialogueContainer(std::string path) : eng::Asset(std::move(path)) {}
  std::string_view kind() const override { return kKind; }

  std::vector<DialogueLinkData> m_pLinkDataList;
  std::vector<DialogueNodeData> m_pNodeDataList;
};

struct QuestLinkData {
  std::int32_t m_iBaseNodeId = 0;
  std::string m_sPortName;
  std::int32_t m_iTargetNodeId = 0;
};

struct QuestNodeData {
  std::int32_t m_iId = 0;
  eng::Vector2 m_vPos{0.f, 0.f};
  std::string m_sQuestType;
  std::string m_sSceneName;
  std::string m_sName;
  std::string m_sDescription;
  std::string m_sNameEn;
  std::string m_sDescriptionEn;
  std::vector<std::string> m_pTickList;       // resource paths of tick assets
  std::vector<std::string> m_pConditionList;  // resource paths of condition assets
  bool m_bHiddenPopMessage = false;
  std::int32_t m_iExp = 0;
  std::int32_t m_iCoin = 0;
  bool m_bMain = false;
};

// Authored beside the dialogue graphs; the quests themselves are built in code, so nothing reads
// it while playing.
class QuestContainer : public eng::Asset {
 public:
  static constexpr std::string_view kKind = "QuestContainer";
  explicit QuestContainer(std::string path) : eng::Asset(std::move(path)) {}
  std::string_view kind() const override { return kKind; }

  std::vector<QuestLinkData> m_pLinkDataList;
  std::vector<QuestNodeData> m_pQuestNodeDataList;
};

// The resource path of a dialogue graph: "Harlowin/Dialogue/<name>".
std::string DialogueAssetPath(std::string_view name);

void RegisterDialogueAssets(eng::Resources& resources);

}  // namespace hw
