#pragma once
// Runs the runner in-process with the given arguments and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// A scripted scenario's run as JSON (quiet log); an empty object, and a failure, when it did not
// exit cleanly.
inline nlohmann::json RunScenario(const char* name) {
  const CliOutcome r = RunCli({"scenario", name, "--log", "off", "--json"});
  EXPECT_EQ(r.code, app::kOk) << name << "\n" << r.out << r.err;
  return r.code == app::kOk ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

}  // namespace testing_support
