#pragma once
// The data folder of a run that plays the game for a look inside it: the one --data-dir names
// (it must exist), or a new temporary one that goes with the run, so nothing of the player's is
// read or written unless asked.

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "app/cli.h"

namespace eng {
class Prefs;
}

namespace app {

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
