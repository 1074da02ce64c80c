#pragma once
// The data folder of a run that plays the game for a look inside it: the one --data-dir names
// (it must exist), or a new temporary one that goes with the run, so nothing of the player's is
// read or written unless asked.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/cli.h"

namespace eng {
class Prefs;
}

namespace app {

// Whether the content folder exists as a folder; otherwise says so on `err`, checked before any
// store is opened so that a mistyped folder leaves the data folder as it was.
bool ContentFolderExists(const CommonOptions& common, std::ostream& err);

// Runs a verb that plays on the player's own data folder: its store is current while `run` runs,
// and what the run stored is saved after it. A run refused for its input (exit 2) or one that
// changed nothing writes nothing. A store that cannot be saved fails the run; why is said on
// `err` unless the store's own log line has said it.
int RunOnPlayersStore(const CommonOptions& common, std::ostream& err, const std::function<int()>& run);

class RunDataFolder {
 public:
  RunDataFolder();
  ~RunDataFolder();
  RunDataFolder(const RunDataFolder&) = delete;
  RunDataFolder& operator=(const RunDataFolder&) = delete;

  // Opens the store in the folder (`given`: the one the options name) and makes it current;
  // false after saying why on `err`.
  bool Open(CommonOptions& common, bool given, std::ostream& err);
  // Saves what the run stored into a folder the player named; a temporary one is dropped.
  void Close(bool save);

 private:
  std::filesystem::path temporary_;
  std::unique_ptr<eng::Prefs> prefs_;
};

}  // namespace app
