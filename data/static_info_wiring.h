#pragma once
// The start-up wiring of the layers above the data: steps that copy masks StaticInfo::Init
// computes into the statics of weapons and projectiles. Each runs once Init has computed the
// masks; a step added after Init runs at once, and one added twice runs once.

namespace hw::StaticInfoWiring {

void Add(void (*wire)());
// Init's call: runs every step added so far.
void RunAll();

}  // namespace hw::StaticInfoWiring
