#pragma once
// `--config FILE`: the configuration record's text for the run, read before the game boots.

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace app {

void AddConfigOption(CLI::App& cmd, std::string& file);
// Hands the file's text to the configuration object; an empty name hands an empty text. False,
// with the reason on `err`, when the file cannot be read.
bool ApplyConfigOption(const std::string& file, std::ostream& err);
// After the run: the next boot of the process starts from an empty text again.
void ClearConfigOption();

}  // namespace app
