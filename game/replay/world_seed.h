#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/replay/replay.h"

namespace rr::replay {

// The profile edits (KEY=VALUE, as `--set` takes them) that give a profile the setup's tank, levels,
// coins, prices, best, tank list, sound setting and hourly reward time. A run starts from a setup in a
// process whose generator is seeded with `setup.seed` (`--seed`) and whose profile has these edits: the
// world is built from the seed itself, before anything else draws from the generator.
std::vector<std::pair<std::string, std::string>> SetupAsProfileEdits(const RunSetup& setup);

}  // namespace rr::replay
