#pragma once

#include "server/verify/run_verifier.h"

namespace srv {

// Re-simulates a replay with this build's game code, headless.
class GameRunVerifier : public RunVerifier {
  public:
    Verification Verify(const std::string& replay) override;
};

}  // namespace srv
