// Writes the generated layout of every map to <scenes dir>/<map>.json (content/scenes/ in the
// repository): run it after changing the generator and commit what it wrote.

#include <fstream>
#include <iostream>

#include "app/map_layouts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_layouts <scenes dir>\n";
    return 2;
  }
  for (const std::string& map : app::LayoutMapNames()) {
    const std::string file = std::string(argv[1]) + "/" + map + ".json";
    std::ofstream out(file);
    out << app::MapLayout(map).dump(2) << "\n";
    if (!out) {
      std::cerr << "gen_layouts: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
