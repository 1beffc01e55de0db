#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace rr {

// The daily road on the leaderboard server, when the game plays on one and the player is signed in: a
// daily ticket when the road is laid, the day's leader run beside the tank as a ghost, the collected run
// posted with its replay, and the day's rank the server gives it, shown on the menu until the next run
// starts. An engine service. Without a server, or offline, it does nothing: the road needs none.
//
// What the server answers never reaches the game's events (they are part of every replay, and a
// re-simulation has no server): it goes to the log ("daily road: ...") and to the screen only.
class DailyBoardLink {
  public:
    explicit DailyBoardLink(eng::Engine& engine);
    ~DailyBoardLink();
    DailyBoardLink(const DailyBoardLink&) = delete;
    DailyBoardLink& operator=(const DailyBoardLink&) = delete;

    // The road of `day` is laid: asks for its ticket and its leader.
    void Laid(int64_t day);
    // The daily run just collected went `metres`; `replay` is its session's replay.
    void Collected(int64_t metres, const std::vector<uint8_t>& replay);
    // A run starts: the last rank leaves the menu.
    void RunStarted() { rankText_.clear(); }

    // The day's rank of the last daily run posted, as shown ("TODAY'S RANK #3 - 57 m"); empty when none
    // is shown.
    const std::string& RankText() const { return rankText_; }

  private:
    void DrawRank();

    eng::Engine& engine_;
    // Answers may come after the service is gone: they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string ticket_;
    int64_t day_ = 0;
    std::string rankText_;
    int drawer_ = -1;
};

}  // namespace rr
