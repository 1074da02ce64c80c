#pragma once
// Reading the JSON files of content/, with errors that name the file and the line.

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/content_error.h"

namespace eng {

// Parses the file; on failure fills `error` (file, line, problem) and returns false.
bool ReadContentFile(const std::filesystem::path& file, nlohmann::json& out, ContentError& error);

}  // namespace eng
