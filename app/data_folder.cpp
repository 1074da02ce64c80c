/*
 * Opens the preferences store a run works on and makes it the current one, either in the player's
 * folder or in a temporary folder removed at close.
 */
#include "app/data_folder.h"

#include <stdlib.h>

#include <ostream>
#include <string>
#include <system_error>

#include "engine/prefs/prefs.h"

namespace app {

namespace fs = std::filesystem;

bool ContentFolderExists(const CommonOptions& common, std::ostream& err) {
  std::error_code ec;
  if (fs::is_directory(common.contentDir, ec)) return true;
  err << "harlowin: the content folder " << common.contentDir << " does not exist"
      << " (--content or HARLOWIN_CONTENT name it)\n";
  return false;
}

int RunOnPlayersStore(const CommonOptions& common, std::ostream& err, const std::function<int()>& run) {
  auto prefs = eng::Prefs::Open(common.dataDir);
  eng::Prefs::SetCurrent(prefs.get());
  const int result = run();
  // The store is local to this function, so the current pointer is cleared before it goes away.
  eng::Prefs::SetCurrent(nullptr);
  // Bad input skips the save, and so does a store without changes.
  if (result == kBadInput || !prefs->hasUnsavedChanges() || prefs->Save()) return result;
  if (common.logLevel == "off")
    err << "harlowin: the preferences could not be saved to " << prefs->file().string() << ": "
        << prefs->lastError() << "\n";
  // A failed save turns success into a runtime failure but keeps a failure code the run already
  // gave.
  return result == kOk ? kRuntimeFailure : result;
}

RunDataFolder::RunDataFolder() = default;
RunDataFolder::~RunDataFolder() { Close(false); }

bool RunDataFolder::Open(CommonOptions& common, bool given, std::ostream& err) {
  if (given) {
    if (!DataFolderExists(common, err)) return false;
  } else {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "harlowin-run-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (ec || !::mkdtemp(pattern.data())) {
      err << "harlowin: no temporary data folder could be made\n";
      return false;
    }
    temporary_ = pattern;
    common.dataDir = pattern;
  }
  prefs_ = eng::Prefs::Open(common.dataDir);
  eng::Prefs::SetCurrent(prefs_.get());
  return true;
}

// A second call does nothing, so the destructor may follow an explicit close.
void RunDataFolder::Close(bool save) {
  if (!prefs_) return;
  eng::Prefs::SetCurrent(nullptr);
  // A temporary folder is never saved to, as it is deleted just below.
  if (save && temporary_.empty() && prefs_->hasUnsavedChanges()) prefs_->Save();
  prefs_.reset();
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::remove_all(temporary_, ec);
    temporary_.clear();
  }
}

}  // namespace app
