#pragma once

namespace eng {
class Engine;
}

namespace rr {

// Provides every service the game runs with, in the order their hooks share a frame phase in:
// BeforeUpdate runs the leaderboard, then the advert card, then the UI (the card takes taps first);
// AfterUpdate the advert clock, then the pools, then the tweens; AfterLateUpdate draws, then mixes sound.
// The app, the benchmarks and the fuzzer start from this one set.
void ProvideGameServices(eng::Engine& engine);

}  // namespace rr
