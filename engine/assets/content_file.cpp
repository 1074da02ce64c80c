#include "engine/assets/content_file.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

bool ReadContentFile(const std::filesystem::path& file, nlohmann::json& out, ContentError& err) {
  err.file = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err.where.clear();  // the whole file: no place inside it to name
    err.problem = std::filesystem::exists(file) ? "cannot be read" : "does not exist";
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann reports a byte offset; people want the line.
    std::size_t line = 1;
    for (std::size_t i = 0; i < e.byte && i < text.size(); ++i) line += text[i] == '\n';
    err.where = "line " + std::to_string(line);
    err.problem = e.what();
    return false;
  }
  return true;
}

}  // namespace eng
