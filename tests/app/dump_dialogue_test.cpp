// `harlowin dump dialogue` and `scenario bed-sleep`: the graphs as read, in every language; a
// missing graph refused; the rest at a bed in French.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

using testing_support::RunCli;

// The content is checked in all eleven text fields of the first node of each graph, so a language
// lost while reading shows up by field name.
TEST(DumpDialogue, BothGraphsInElevenLanguagesAndTheShownTextOfOne) {
  for (const char* name : {"BedSleep", "Compositor"}) {
    const auto result = RunCli({"dump", "dialogue", name});
    ASSERT_EQ(result.code, kOk) << result.err;
    const auto out = nlohmann::json::parse(result.out);
    const auto& node = out["m_pNodeDataList"][0];
    for (const char* field : {"m_sContent", "m_sContentFr", "m_sContentJa", "m_sContentIt", "m_sContentKo",
                              "m_sContentEs", "m_sContentRu", "m_sContentDe", "m_sContentPt", "m_sContentTr",
                              "m_sContentEn"})
      EXPECT_FALSE(node[field].get<std::string>().empty()) << name << " " << field;
  }
  // With a language given, nodes and links gain a shown text. The node's is compared with the
  // French field of the same output, so the test does not depend on the wording there.
  const auto french = nlohmann::json::parse(RunCli({"dump", "dialogue", "BedSleep", "--lang", "French"}).out);
  EXPECT_EQ(french["m_pNodeDataList"][0]["shown"], french["m_pNodeDataList"][0]["m_sContentFr"]);
  EXPECT_EQ(french["m_pLinkDataList"][1]["shown"], "Se reposer");

  const auto missing = RunCli({"dump", "dialogue", "Nowhere"});
  EXPECT_EQ(missing.code, kBadInput);
  // The message must carry the full resource path and not only the name typed, so that the reader
  // sees where the graph was looked for.
  EXPECT_NE(missing.err.find("Harlowin/Dialogue/Nowhere: no dialogue graph"), std::string::npos) << missing.err;
}

TEST(BedSleepScenario, TheFrenchTalkTheRestASaveAndTheReload) {
  const auto run = RunCli({"scenario", "bed-sleep", "--log", "off", "--lang", "French"});
  EXPECT_EQ(run.code, kOk) << run.out << run.err;
  // Each text is searched for from the start of the output, so the test proves that all of them
  // appear but not in which order.
  for (const char* line : {"talk: ", "Voulez-vous vous reposer ici ?", "[A] Se reposer", "[B] Pas maintenant",
                           "RunDialogueCommand command=BedSleep", "SaveAll", "ReloadWorld",
                           "scenario bed-sleep: ok"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

}  // namespace
}  // namespace app
