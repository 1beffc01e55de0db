#pragma once

#include <chrono>
#include <string>

#include "server/verify/run_verifier.h"

namespace srv {

// Re-simulates a replay with the game's own code: the replay is decoded here (for its road, game time
// and claim), then played by the game executable, `GAME --replay FILE`, in a child process of its own,
// since one process re-simulates one run at a time. The child is killed when it takes longer than
// `timeout`.
class GameRunVerifier : public RunVerifier {
  public:
    GameRunVerifier(std::string gameBinary, std::string scratchFolder, std::chrono::milliseconds timeout);
    Verification Verify(const std::string& replay) override;

  private:
    // The exit code of the game playing `replayFile` (writing its ghost track to `ghostFile` unless that
    // is empty), or -1 when it had to be stopped or could not start.
    int PlayInChild(const std::string& replayFile, const std::string& ghostFile) const;

    std::string gameBinary_;
    std::string scratchFolder_;
    std::chrono::milliseconds timeout_;
};

}  // namespace srv
