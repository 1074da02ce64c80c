#pragma once
// Runs a program as a child process with standard input from /dev/null and keeps what it
// writes to standard output and error, optionally signalling it once its output shows a text.

#include <csignal>
#include <string>
#include <vector>

namespace testing_support {

struct ChildOutcome {
  int exitCode = -1;  // -1 when it did not exit normally
  int signal = 0;     // the signal that ended it, if one did
  std::string out, err;
};

struct ChildSignal {
  std::string after;  // sent once standard output holds this text; empty: never sent
  int number = SIGINT;
};

// Blocks until the child has ended; its output is read as it comes, so nothing waits on a full
// pipe.
ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& args, const ChildSignal& signal = {});

}  // namespace testing_support
