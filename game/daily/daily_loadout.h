#pragma once

#include <cstdint>

namespace rr::daily {

// Every player's tank and upgrade levels on the daily road, whatever their own: the first tank, which
// every profile owns, with a few levels of shells, power and weight, so a new player flies farther than
// with their own tank and an upgraded one still has a road worth learning. Coin levels do not matter:
// a daily run earns no coins.
struct Loadout {
    int32_t tank = 0;
    int32_t bulletLevel = 3;
    int32_t powerLevel = 4;
    int32_t weightLevel = 4;
};
inline constexpr Loadout kLoadout{};

}  // namespace rr::daily
