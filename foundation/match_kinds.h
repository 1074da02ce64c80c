#pragma once
// The kinds of match and of a map's build mode that the game manager carries from the lobby to
// the match; their names are the table's (data/enums/match_kinds.txt), so they parse and print.

#include "data/enums/match_kinds.h"
