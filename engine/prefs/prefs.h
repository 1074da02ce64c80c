#pragma once
// The key-value preference store: integers, floats and texts by key (booleans are stored as the
// integers 0 and 1). One JSON file in the player's data folder,
//
//   <data dir>/prefs.json   {"ints":{"Coin":500},"floats":{"SensitivityX":1.5},"strings":{...}}
//
// replaced atomically on save: the text goes to prefs.json.tmp in the same folder, is flushed
// and fsynced, renamed over prefs.json, and the folder is fsynced. A crash at any point leaves
// either the old file or the new one; a stale temporary file is ignored and removed.
//
// A file that cannot be read or parsed is moved aside as prefs.json.corrupt-<n> (the first
// free n, never overwriting anything), the log says so, and the store starts empty. If it
// cannot be moved aside, the store refuses to save rather than overwrite it.
//
// Flush policy: a set changes the store in memory only. The file is written by Save() and, for a
// store with unsaved changes, when the store is destroyed (the host's orderly exit). Writing and
// fsyncing the whole file on every set would put a disk flush into frames that store a progress
// number; a crash between a set and the next save loses that set, never the older file.
//
// Game code reaches the host's store through Prefs::Current(); the runner and tests install one.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  static constexpr const char* kFileName = "prefs.json";

  // A store that lives in memory only (tests); Save does nothing and succeeds.
  static std::unique_ptr<Prefs> InMemory();
  // The store of a data folder (made when missing), repairing as described above.
  static std::unique_ptr<Prefs> Open(const std::filesystem::path& dataDir);
  // Reads a data folder's store without changing anything on disk, for inspection. Null when the
  // file cannot be read or parsed; then `error` names the file and the problem.
  static std::unique_ptr<Prefs> Inspect(const std::filesystem::path& dataDir, std::string& error);

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A set replaces the key's value, whatever its type was. A value the file could not hold as
  // given (a float that is not finite, a key or text that is not UTF-8) is refused with a log
  // line naming the key, and the stored value stays.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void SetValue(std::string_view key, Value value);
  // The stored value when the key holds one of that type, else the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Makes the store durable; false when the file could not be written, and then the old file is
  // still in place. The first failure of a store is logged, later ones only kept in lastError().
  bool Save();
  // Why the last save failed; empty after a good one.
  const std::string& lastError() const { return lastError_; }
  // Gives the store's file as it is on disk a second name, the first free "<file><tag>-<n>"
  // (nothing is overwritten); false when there is no file or the name cannot be made.
  bool KeepCopy(std::string_view tag, std::filesystem::path& copy) const;

  const Entries& entries() const { return entries_; }
  // The store's file; empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }
  bool hasUnsavedChanges() const { return dirty_; }

  // The store game code uses. Without one installed, a process-wide in-memory store (and a
  // warning, once), so that nothing fails.
  static Prefs& Current();
  // Installs the host's store (null removes it); the caller keeps ownership.
  static void SetCurrent(Prefs* prefs);

 private:
  Prefs() = default;
  bool WriteFile(std::string& problem);

  Entries entries_;
  std::filesystem::path file_;
  bool dirty_ = false;
  std::string blocked_;  // why an unreadable file could not be moved aside: never overwrite it
  bool failureReported_ = false;
  std::string lastError_;
};

// The text form of a value, as `harlowin prefs` prints it: numbers as written in the file,
// texts as they are.
std::string PrefsValueText(const Prefs::Value& value);

}  // namespace eng
