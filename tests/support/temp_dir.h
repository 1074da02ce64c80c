#pragma once
// A fresh folder per test under the system's temporary folder, removed afterwards.

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (making its folders) and returns its path.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const;
  static std::string Read(const std::filesystem::path& file);

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
