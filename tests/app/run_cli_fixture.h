#pragma once
// Runs the runner in-process with the given arguments and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"

namespace testing_support {

struct CliOutcome {
  int code;
  std::string out;
  std::string err;
};

inline CliOutcome RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "harlowin");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  std::ostringstream out, err;
  const int code = app::Run(static_cast<int>(argv.size()), argv.data(), out, err);
  return {code, out.str(), err.str()};
}

}  // namespace testing_support
