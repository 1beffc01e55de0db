#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// Posts the best distance shortly after its scene starts (0.5 s and 1 s in), so that a best reached in an
// earlier session reaches the leaderboard.
class LeaderboardManager : public eng::Behaviour {
  public:
    static constexpr float kFirstPostDelay = 0.5f;
    static constexpr float kSecondPostDelay = 1.0f;

    LeaderboardManager();
    void Start() override;

    void PostData();
};

}  // namespace rr
