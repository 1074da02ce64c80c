#pragma once
// What is wrong with a content file: which file, where in it, and why.

#include <string>

namespace eng {

struct ContentError {
  std::string file;
  std::string where;  // JSON pointer or line; empty when the problem is the whole file's
  std::string problem;
  std::string Text() const { return file + ": " + (where.empty() ? "" : where + ": ") + problem; }
};

}  // namespace eng
