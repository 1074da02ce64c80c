/*
 * Holds typed preferences in memory and keeps them in one JSON file with a section per type. Open
 * reads the file into the entry map, sets and deletes change only the map and mark it dirty, and
 * Save, or the destructor when changes are left, writes the whole map back. Writing goes through a
 * temporary file and a rename, so a save that stops halfway leaves the former file whole. An
 * unusable file is moved aside, and if that fails the store is blocked and refuses to save. A
 * store without a path lives in memory only.
 */
#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/serial/json_record.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// 64 × 2^20 = 67,108,864 bytes; checked before the file is read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Not owned; the destructor of the installed store clears it.
Prefs* g_current = nullptr;

std::string ErrnoText() { return std::strerror(errno); }

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF):
// the JSON writer would replace anything else, and the value would not read back as stored.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    // cp gathers the code point's bits, and min is the smallest one that needs a sequence of this
    // length.
    std::uint32_t cp = 0, min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // A sequence takes extra + 1 bytes: with extra = 2 and two bytes left, 2 <= 2 refuses it,
    // which also keeps the loop below inside the text.
    if (text.size() - i <= extra) return false;  // cut short
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, at least 0x80 and so accepted; the overlong C0
    // 80 gives 0, below 0x80, and is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Why a key and value could not be written so that they read back unchanged; null when they can.
const char* Unwritable(std::string_view key, const Prefs::Value& value) {
  if (!IsUtf8(key)) return "the key is not UTF-8 text";
  // JSON has no notation for infinity or NaN.
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) return "the value is not a finite number";
  if (const std::string* s = std::get_if<std::string>(&value); s && !IsUtf8(*s)) return "the text is not UTF-8";
  return nullptr;
}

// Reads and checks the file. Returns false with a problem text when it is unusable; a missing
// file is an empty store.
bool ReadStore(const fs::path& file, Prefs::Entries& out, bool& exists, std::string& problem) {
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling link counts as existing and then
  // fails at file_size instead of passing for an empty store.
  const fs::file_status status = fs::symlink_status(file, ec);
  exists = fs::exists(status);
  if (!exists) return true;
  if (fs::is_directory(status)) {
    problem = "is a folder, not a file";
    return false;
  }
  const auto size = fs::file_size(file, ec);
  if (ec) {
    problem = "cannot be read: " + ec.message();
    return false;
  }
  if (size > kMaxFileBytes) {
    problem = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream buf;
  // Streaming a buffer that yields no characters also sets the fail bit, so an empty file lands
  // here too; its size tells the two cases apart.
  if (!in || !(buf << in.rdbuf())) {
    if (size == 0) {
      problem = "is empty";
      return false;
    }
    problem = "cannot be read";
    return false;
  }
  Json j;
  try {
    j = Json::parse(buf.str());
  } catch (const Json::exception& e) {
    problem = e.what();
    return false;
  }
  if (!j.is_object()) {
    problem = "/: expected an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& section = it.key();
    if (section != "ints" && section != "floats" && section != "strings") {
      problem = "/" + section + ": unknown member";
      return false;
    }
    if (!it->is_object()) {
      problem = "/" + section + ": expected an object";
      return false;
    }
    for (auto e = it->begin(); e != it->end(); ++e) {
      const std::string where = "/" + section + "/" + e.key();
      const Json& v = e.value();
      Prefs::Value value;
      if (section == "ints") {
        // An unsigned number above the signed 64-bit range would wrap: 18446744073709551615 reads
        // as -1 and would pass the range test, so unsigned values are compared once more as
        // unsigned.
        if (!v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX ||
            (v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX)) {
          problem = where + ": expected a 32-bit integer";
          return false;
        }
        value = v.get<int>();
      } else if (section == "floats") {
        // Whole numbers are accepted as floats too; the range is tested on the double, before
        // narrowing.
        if (!v.is_number() || !FitsFloat(v.get<double>())) {
          problem = where + ": expected a float";
          return false;
        }
        value = static_cast<float>(v.get<double>());
      } else {
        if (!v.is_string()) {
          problem = where + ": expected a string";
          return false;
        }
        value = v.get<std::string>();
      }

      // The three sections share one map, so a key found under both "ints" and "strings" is
      // refused rather than one value silently winning.
      if (!out.emplace(e.key(), std::move(value)).second) {
        problem = where + ": the key is stored twice";
        return false;
      }
    }
  }
  return true;
}

// Gives the file a second name, the first free "<name><tag>-<n>". link() fails rather than
// replace an existing name, so nothing is ever overwritten.
bool LinkToFreeName(const fs::path& file, std::string_view tag, fs::path& linkedTo) {
  // Tries the suffixes 1 to 999. Only a taken name moves on to the next; any other error ends the
  // search with errno left for the caller's message.
  for (int n = 1; n < 1000; ++n) {
    fs::path target = file;
    target += std::string(tag) + "-" + std::to_string(n);
    if (::link(file.c_str(), target.c_str()) == 0) {
      linkedTo = target;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

// Moves an unusable file to the first free "<name>.corrupt-<n>".
bool MoveAside(const fs::path& file, fs::path& movedTo) {
  // The new name is made before the old one is removed, so the contents have a name throughout. A
  // folder cannot be hard-linked and therefore stays where it is.
  if (!LinkToFreeName(file, ".corrupt", movedTo)) return false;
  ::unlink(file.c_str());
  return true;
}

// write() may take only part of the text, so the loop goes on from what was taken; an interrupted
// call is repeated, and a result of 0 counts as failure.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// In the same folder as the store, because rename() cannot move a file between file systems.
fs::path TempPath(const fs::path& file) {
  fs::path tmp = file;
  tmp += ".tmp";
  return tmp;
}

}  // namespace

std::string PrefsValueText(const Prefs::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  // Formatted as the store file writes it, so the text shown matches the text saved.
  if (const float* f = std::get_if<float>(&value)) return Json(serial::ShortestFloat(*f)).dump();
  return std::get<std::string>(value);
}

std::unique_ptr<Prefs> Prefs::InMemory() { return std::unique_ptr<Prefs>(new Prefs()); }

std::unique_ptr<Prefs> Prefs::Open(const fs::path& dataDir) {
  auto p = std::unique_ptr<Prefs>(new Prefs());
  p->file_ = dataDir / kFileName;
  std::error_code ec;
  // A leftover temporary file never reached its rename and may be incomplete, so it is dropped,
  // not read.
  if (fs::remove(TempPath(p->file_), ec))
    Log::Info(TempPath(p->file_).string(), ": removed the temporary file of an interrupted save");
  bool exists = false;
  std::string problem;
  if (ReadStore(p->file_, p->entries_, exists, problem)) return p;
  // The reader may have added entries before it met the problem; a partly read store must not be
  // used.
  p->entries_.clear();
  fs::path movedTo;
  if (MoveAside(p->file_, movedTo)) {
    Log::Warning(p->file_.string(), ": ", problem, "; kept aside as ", movedTo.string(), ", starting empty");
  } else {
    // Said once here; the saves it refuses later add nothing to it.
    p->blocked_ = problem;
    p->failureReported_ = true;
    const bool folder = fs::is_directory(p->file_, ec);
    Log::Error(p->file_.string(), ": ", problem, folder ? "" : "; it could not be moved aside (" + ErrnoText() + ")",
               ", so the store starts empty and will not save over it");
  }
  return p;
}

std::unique_ptr<Prefs> Prefs::Inspect(const fs::path& dataDir, std::string& error) {
  auto p = std::unique_ptr<Prefs>(new Prefs());
  // The path stays in a local and file_ stays empty, so neither Save nor the destructor of the
  // returned store can touch the disk.
  const fs::path file = dataDir / kFileName;
  bool exists = false;
  std::string problem;
  if (!ReadStore(file, p->entries_, exists, problem)) {
    error = file.string() + ": " + problem;
    return nullptr;
  }
  return p;  // no file: an in-memory store, so nothing is ever written by inspecting
}

Prefs::~Prefs() {
  if (g_current == this) g_current = nullptr;
  // A save that failed earlier left dirty_ set, so it is tried once more here; the result has no
  // one left to go to.
  if (dirty_ && !file_.empty()) Save();
}

void Prefs::SetInt(std::string_view key, int value) { SetValue(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { SetValue(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

void Prefs::SetValue(std::string_view key, Value value) {
  if (const char* why = Unwritable(key, value)) {
    Log::Error("preference '", key, "' not stored: ", why, "; the stored value stays");
    return;
  }
  // A key has one value of one type: SetFloat on a key that held an int replaces it, and GetInt
  // then answers its default.
  entries_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

// Getters do not convert: a key stored as the int 5 gives GetFloat its default, while HasKey still
// answers true.
int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const auto it = entries_.find(key);
  const int* v = it == entries_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}
float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = entries_.find(key);
  const float* v = it == entries_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = entries_.find(key);
  const std::string* v = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}
bool Prefs::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Prefs::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  // An absent key leaves dirty_ as it was, so deleting nothing causes no write.
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  entries_.clear();
  dirty_ = true;
}

// Writes even when nothing changed. On failure dirty_ stays set and the reason is kept in
// lastError_, so a later call can try again; a blocked store fails without touching the disk.
bool Prefs::Save() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  std::string problem;
  if (!blocked_.empty()) problem = "not saved, so as not to replace what is there (" + blocked_ + ")";
  else if (!WriteFile(problem)) problem = "not saved, " + problem;
  if (problem.empty()) {
    dirty_ = false;
    lastError_.clear();
    return true;
  }
  // A game saves often; one line tells the player as much as a hundred would.
  if (!failureReported_) {
    failureReported_ = true;
    Log::Error(file_.string(), ": ", problem, " (later failures of this store are not logged)");
  }
  lastError_ = std::move(problem);
  return false;
}

// The copy is a hard link to the file as last saved, without later changes in memory. It keeps
// those contents because WriteFile puts a new file under the store's name and does not write into
// the old one.
bool Prefs::KeepCopy(std::string_view tag, fs::path& copy) const {
  std::error_code ec;
  if (file_.empty() || !fs::is_regular_file(file_, ec)) return false;
  return LinkToFreeName(file_, tag, copy);
}

bool Prefs::WriteFile(std::string& problem) {
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
  for (const auto& [key, value] : entries_) {
    // Sets refuse such values already; the writer holds to it too, so no file it writes is one
    // that the reader would refuse.
    if (const char* why = Unwritable(key, value)) {
      Log::Error(file_.string(), ": preference '", key, "' left out: ", why);
      continue;
    }
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) floats[key] = serial::ShortestFloat(*f);
    else strings[key] = std::get<std::string>(value);
  }
  Json root = Json::object();
  root["ints"] = std::move(ints);
  root["floats"] = std::move(floats);
  root["strings"] = std::move(strings);
  const std::string text = serial::Dump(root);

  const fs::path dir = file_.parent_path();
  std::error_code ec;
  // An error here needs no check of its own: without the folder, opening the temporary file fails
  // and reports it.
  fs::create_directories(dir, ec);
  const fs::path tmp = TempPath(file_);
  auto fail = [&](const char* step) {
    // The text is built before the unlink, which may change errno.
    problem = std::string(step) + " failed: " + ErrnoText();
    ::unlink(tmp.c_str());
    return false;
  };
  if (fs::is_directory(file_, ec)) {
    problem = "it is a folder, not a file";
    return false;
  }
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("creating the temporary file");
  // Synced before the rename; otherwise a crash could leave the store's name on a file whose
  // contents never reached the disk.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // close() may overwrite errno, so the write's error is saved and put back; if only close()
  // failed, its own error is reported.
  const int savedErrno = errno;
  if (::close(fd) != 0 || !written) {
    if (!written) errno = savedErrno;
    return fail("writing the temporary file");
  }
  if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("replacing the store file");
  // The rename is durable only once the folder's entry is.
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    const bool synced = ::fsync(dfd) == 0;
    ::close(dfd);
    // The new file is already in place here, but the failure keeps the store dirty, so a later
    // save repeats the work.
    if (!synced) {
      problem = "saved, but syncing its folder failed: " + ErrnoText();
      return false;
    }
  }
  return true;
}

Prefs& Prefs::Current() {
  if (g_current) return *g_current;
  // One fallback serves all callers until the program ends. Its values are not carried over to a
  // store installed later.
  static Prefs fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("no preference store installed; using one in memory");
  }
  return fallback;
}

// The caller keeps ownership; null brings the fallback back.
void Prefs::SetCurrent(Prefs* prefs) { g_current = prefs; }

}  // namespace eng
