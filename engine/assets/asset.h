#pragma once
// Anything a resource path can name: object templates, and data assets that later layers define
// (audio clips, weighted tables, ...). A loader asks for a kind by type; a path that holds
// another kind answers none.

#include <string>
#include <string_view>
#include <utility>

namespace eng {

class Asset {
 public:
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // A short name of the kind, for messages and tools ("template", "audio clip").
  virtual std::string_view kind() const = 0;
  // The resource path it was loaded from.
  const std::string& path() const { return path_; }

 protected:
  explicit Asset(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
};

}  // namespace eng
