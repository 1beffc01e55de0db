#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rr::replay {

// The layout written by EncodeReplay; DecodeReplay also reads versions 1 (before the daily road, whose
// replays have no day) and 2 (before runs past 16,384 m moved the world's origin: the same layout, a run
// re-simulated with the origin kept still, as it was played) and refuses any other.
inline constexpr uint32_t kFormatVersion = 3;
inline constexpr uint32_t kOldestFormatVersion = 1;
// The first version whose runs were played with the world's origin moving (game/world/world_origin.h).
inline constexpr uint32_t kMovingOriginVersion = 3;

// What a session's world is built from and what the profile held when it was built: enough to build the
// same world again in another process (docs/replay-format.md).
struct RunSetup {
    uint64_t seed = 1;  // the generator is seeded with it where the world is built
    int32_t tank = 0;
    int32_t bulletLevel = 0;
    int32_t powerLevel = 0;
    int32_t weightLevel = 0;
    int32_t earnMoneyLevel = 0;
    int64_t coins = 0;
    int64_t bestScore = 0;
    int64_t bulletUpNeedCoin = 50;
    int64_t powerUpNeedCoin = 50;
    int64_t weightUpNeedCoin = 50;
    int64_t earnMoneyUpNeedCoin = 50;
    std::vector<bool> unlockedTanks;  // the profile's tank list
    bool audio = true;
    int64_t clockMicros = 0;  // the local clock when the world was built (the hourly reward)
    int64_t lastHourlyRewardMicros = 0;
    bool signedIn = true;
    // The bonus values the run used (from the levels and the scene's tables): shells added, coin factor.
    int32_t bonusShells = 0;
    float bonusMoney = 0;
    // The render view in pixels (the view-edge rule depends on its aspect); 0 x 0 when the recording
    // process drew nothing (headless without pictures).
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    // The UTC day of the session's daily runs (days since 1970-01-01), when it had one.
    bool hasDailyDay = false;
    int64_t dailyDay = 0;
};

// The engine's clock where the recording begins (a window build has shown its splash by then).
struct StartTime {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double accumulator = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
};

// Something that reached the engine before one frame's step, in arrival order: a pointer press or release,
// the window losing or getting back its focus, a control clicked by name (the bot's collect, a script's
// press), or the back key (Escape) that the game takes before the frame.
struct FrameInput {
    enum class Kind : uint8_t { Press, Release, FocusLost, FocusBack, Control, BackKey };
    uint32_t frame = 0;  // index of the frame it came before, from the first recorded frame
    Kind kind = Kind::Press;
    float x = 0;  // pointer position, screen pixels, origin bottom-left (Press and Release only)
    float y = 0;
    uint32_t control = 0;  // index into Replay::controls (Control only)
};

// The result the recording process saw.
struct Claim {
    int64_t metres = 0;
    int64_t coins = 0;
    int32_t shellsLeft = 0;
    uint32_t frames = 0;    // frames recorded, the one with the claimed run_over last
    uint32_t runIndex = 1;  // which run_over of the session is claimed (the first is 1)
    uint64_t eventHash = 0;
    // The low 32 bits of the event hash at the start of every kCheckpointFrames-th frame (256, 512, ...),
    // so that a re-simulation can tell by which frame it left the recorded run.
    std::vector<uint32_t> checkpoints;
};

inline constexpr uint32_t kCheckpointFrames = 256;

struct Replay {
    uint32_t version = kFormatVersion;
    std::string gameVersion;
    uint64_t sceneHash = 0;
    RunSetup setup;
    StartTime start;
    // Each frame's step is stepTicks[i] / ticksPerSecond seconds (exactly that double division).
    uint32_t ticksPerSecond = 60;
    std::vector<uint32_t> stepTicks;
    std::vector<FrameInput> inputs;     // ordered by frame, then arrival
    std::vector<std::string> controls;  // names of the controls clicked by name
    Claim claim;
};

}  // namespace rr::replay
