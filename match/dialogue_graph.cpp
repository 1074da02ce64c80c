/*
 * Reads dialogue and quest graphs from JSON into typed containers and registers both readers with
 * the resources. A reader first refuses unknown top-level members, then walks the links, then the
 * nodes, and last checks that no node id repeats. Each list entry goes through a FieldReader,
 * which checks the fields one by one and notes the names asked for, so that leftovers can be
 * refused. The first problem ends the load: its place and text go into the ContentError and the
 * reader returns null, so no half-read graph gets out.
 */
#include "match/dialogue_graph.h"

#include <limits>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"

namespace hw {

namespace {

using nlohmann::json;

// Reads the members of one object by name. The first problem stops the reading and is kept.
class FieldReader {
 public:
  // Holds the entry and the error by reference, so both must outlive the reader; where is the
  // entry's place, such as "/m_pNodeDataList/3".
  FieldReader(const json& object, std::string where, eng::ContentError& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  // A field left out keeps the value out already has and counts as success, unless an earlier
  // field failed. The other readers below follow the same rule.
  bool Int(const char* name, std::int32_t& out) {
    const json* v = Find(name);
    if (!v) return ok_;
    // Read as 64 bits before narrowing, so 3000000000 is refused instead of wrapping. 1.0 is
    // refused too, as the JSON library holds it as a floating-point number.
    if (!v->is_number_integer() || v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
      return Fail(name, "expected a 32-bit integer");
    out = v->get<std::int32_t>();
    return true;
  }
  bool Bool(const char* name, bool& out) {
    const json* v = Find(name);
    if (!v) return ok_;
    if (!v->is_boolean()) return Fail(name, "expected true or false");
    out = v->get<bool>();
    return true;
  }
  bool Text(const std::string& name, std::string& out) {
    const json* v = Find(name);
    if (!v) return ok_;
    if (!v->is_string()) return Fail(name, "expected a text");
    out = v->get<std::string>();
    return true;
  }
  // Joins the stem with each suffix, so "m_sContent" also asks for "m_sContentFr" and so on, in
  // the order of the text array.
  bool Texts(const char* stem, DialogueTexts& out) {
    for (std::size_t i = 0; i < out.size(); ++i)
      if (!Text(std::string(stem) + std::string(kDialogueLanguageSuffixes[i]), out[i])) return false;
    return true;
  }
  bool TextList(const char* name, std::vector<std::string>& out) {
    const json* v = Find(name);
    if (!v) return ok_;
    if (!v->is_array()) return Fail(name, "expected a list of resource paths");
    for (const json& e : *v) {
      if (!e.is_string()) return Fail(name, "expected a list of resource paths");
      out.push_back(e.get<std::string>());
    }
    return true;
  }
  bool Pos(const char* name, eng::Vector2& out) {
    const json* v = Find(name);
    if (!v) return ok_;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      return Fail(name, "expected a position [x, y]");
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
  }
  // After the members: refuses a member no reader asked for (a misspelt language field would
  // otherwise leave its text empty without a word).
  bool NoOthers() {
    // After a failure the later fields were not asked for, so known_ is incomplete and must not be
    // judged by.
    if (!ok_) return false;
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!known_.contains(it.key())) return Fail(it.key(), "unknown field");
    return true;
  }

 private:
  const json* Find(const std::string& name) {
    // Noted before anything else, so a field that is allowed but left out also counts as known.
    // Null then means either left out or already stopped; callers return ok_ to tell the two
    // apart.
    known_.insert(name);
    if (!ok_) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  bool Fail(const std::string& name, const char* problem) {
    if (ok_) {
      error_.where = where_ + "/" + name;
      error_.problem = problem;
    }
    ok_ = false;
    return false;
  }

  const json& object_;
  std::string where_;
  eng::ContentError& error_;
  std::set<std::string> known_;
  bool ok_ = true;
};

// Walks the list member `name` of the file, handing each entry's reader to `read`.
template <class Entry, class Read>
bool ReadList(const json& file, const char* name, std::vector<Entry>& out, eng::ContentError& e, Read read) {
  auto it = file.find(name);
  // A list left out is an empty one, not a problem.
  if (it == file.end()) return true;
  if (!it->is_array()) {
    e.where = std::string("/") + name;
    e.problem = "expected a list";
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const std::string where = std::string("/") + name + "/" + std::to_string(i);
    const json& entry = (*it)[i];
    if (!entry.is_object()) {
      e.where = where;
      e.problem = "expected an object";
      return false;
    }
    FieldReader r(entry, where, e);
    Entry value;
    // NoOthers comes after read, once all allowed names are noted. A failure leaves earlier
    // entries in out, which the callers drop with the whole graph.
    if (!read(r, value) || !r.NoOthers()) return false;
    out.push_back(std::move(value));
  }
  return true;
}

bool OnlyMembers(const json& file, std::initializer_list<const char*> names, eng::ContentError& e) {
  for (auto it = file.begin(); it != file.end(); ++it) {
    // "kind" is let through, since it tells which reader gets the file.
    if (it.key() == "kind") continue;
    bool known = false;
    for (const char* n : names) known = known || it.key() == n;
    if (!known) {
      e.where = "/" + it.key();
      e.problem = "unknown field";
      return false;
    }
  }
  return true;
}

// The second holder of an id is the one reported: ids 4, 7, 4 name entry 2. Two nodes without an
// id clash as well, both keeping 0. DialogueSolver stops at the first match, so a repeated id
// would hide a node.
template <class Node>
bool UniqueIds(const std::vector<Node>& nodes, const char* list, eng::ContentError& e) {
  std::set<std::int32_t> seen;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!seen.insert(nodes[i].m_iId).second) {
      e.where = std::string("/") + list + "/" + std::to_string(i) + "/m_iId";
      e.problem = "node id " + std::to_string(nodes[i].m_iId) + " is used twice";
      return false;
    }
  }
  return true;
}

std::shared_ptr<const eng::Asset> ReadDialogue(const std::string& path, const json& file, eng::ContentError& e) {
  auto graph = std::make_shared<DialogueContainer>(path);
  if (!OnlyMembers(file, {"m_pLinkDataList", "m_pNodeDataList"}, e)) return nullptr;
  const bool links = ReadList(file, "m_pLinkDataList", graph->m_pLinkDataList, e, [](FieldReader& r, DialogueLinkData& l) {
    return r.Int("m_iBaseNodeId", l.m_iBaseNodeId) && r.Texts("m_sPortName", l.m_sPortName) &&
           r.Int("m_iTargetNodeId", l.m_iTargetNodeId);
  });
  if (!links) return nullptr;
  const bool nodes = ReadList(file, "m_pNodeDataList", graph->m_pNodeDataList, e, [](FieldReader& r, DialogueNodeData& n) {
    return r.Int("m_iId", n.m_iId) && r.Pos("m_vPos", n.m_vPos) && r.Bool("m_bIsMe", n.m_bIsMe) &&
           r.Texts("m_sContent", n.m_sContent) && r.Text("m_sEndAction", n.m_sEndAction);
  });
  if (!nodes || !UniqueIds(graph->m_pNodeDataList, "m_pNodeDataList", e)) return nullptr;
  return graph;
}

// A quest link has one port text instead of one per language, and m_sQuestType stays plain text,
// not checked against the quest types here.
std::shared_ptr<const eng::Asset> ReadQuestGraph(const std::string& path, const json& file, eng::ContentError& e) {
  auto graph = std::make_shared<QuestContainer>(path);
  if (!OnlyMembers(file, {"m_pLinkDataList", "m_pQuestNodeDataList"}, e)) return nullptr;
  const bool links = ReadList(file, "m_pLinkDataList", graph->m_pLinkDataList, e, [](FieldReader& r, QuestLinkData& l) {
    return r.Int("m_iBaseNodeId", l.m_iBaseNodeId) && r.Text("m_sPortName", l.m_sPortName) &&
           r.Int("m_iTargetNodeId", l.m_iTargetNodeId);
  });
  if (!links) return nullptr;
  const bool nodes =
      ReadList(file, "m_pQuestNodeDataList", graph->m_pQuestNodeDataList, e, [](FieldReader& r, QuestNodeData& n) {
        return r.Int("m_iId", n.m_iId) && r.Pos("m_vPos", n.m_vPos) && r.Text("m_sQuestType", n.m_sQuestType) &&
               r.Text("m_sSceneName", n.m_sSceneName) && r.Text("m_sName", n.m_sName) &&
               r.Text("m_sDescription", n.m_sDescription) && r.Text("m_sNameEn", n.m_sNameEn) &&
               r.Text("m_sDescriptionEn", n.m_sDescriptionEn) && r.TextList("m_pTickList", n.m_pTickList) &&
               r.TextList("m_pConditionList", n.m_pConditionList) &&
               r.Bool("m_bHiddenPopMessage", n.m_bHiddenPopMessage) && r.Int("m_iExp", n.m_iExp) &&
               r.Int("m_iCoin", n.m_iCoin) && r.Bool("m_bMain", n.m_bMain);
      });
  if (!nodes || !UniqueIds(graph->m_pQuestNodeDataList, "m_pQuestNodeDataList", e)) return nullptr;
  return graph;
}

}  // namespace

std::string DialogueAssetPath(std::string_view name) { return "Harlowin/Dialogue/" + std::string(name); }

// Each kind must go with the reader that builds its own container class; swapped, a load would
// yield the wrong type.
void RegisterDialogueAssets(eng::Resources& resources) {
  resources.AddAssetKind(std::string(DialogueContainer::kKind), ReadDialogue);
  resources.AddAssetKind(std::string(QuestContainer::kKind), ReadQuestGraph);
}

}  // namespace hw
