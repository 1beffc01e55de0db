#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/replay.h"

namespace eng {
class Engine;
}

namespace rr {
struct EventField;
}

namespace rr::replay {

// What the recording process tells about itself.
struct RecorderSettings {
    std::string gameVersion;
    uint64_t sceneHash = 0;
    uint32_t ticksPerSecond = 60;
    int32_t viewWidth = 540;
    int32_t viewHeight = 960;
    bool signedIn = true;
};

// Records the session from the play scene's world build: each frame's step and the pointer presses,
// releases and focus changes that came before it, and the events the game emits (as a hash). At every
// run_over the replay up to that frame is encoded and given to the profile as the last run's.
//
// All room is made in Start: nothing is allocated while frames are recorded. A session longer than
// kMaxSessionFrames frames (or with more than kMaxSessionInputs inputs) stops recording with one log line;
// its later runs keep no replay.
//
// Events reach it through GameEvents' one observer: one started recorder per process records at a time
// (the last one started; a re-simulation starts its own).
class ReplayRecorder {
  public:
    static constexpr uint32_t kMaxSessionFrames = 1u << 18;  // 73 minutes at 60 frames a second
    static constexpr uint32_t kMaxSessionInputs = 1u << 14;

    explicit ReplayRecorder(eng::Engine& engine);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Makes the room; the recording begins at the next world build.
    void Start(const RecorderSettings& settings);
    bool Recording() const { return recording_; }

    // Before each engine frame: its step, in ticks of the settings' ticksPerSecond.
    void BeginFrame(uint32_t ticks);
    // A control was clicked by its name (not through the pointer) before this frame's step.
    void NoteControl(std::string_view name);
    // The play scene has built its world (its managers are set up): frame 0 is the frame under way.
    void WorldBuilt();

    // The replay of the last run_over seen (empty before one); the claim is the recorder's own figures.
    const std::vector<uint8_t>& LastReplay() const { return lastReplay_; }
    const Replay& Session() const { return session_; }
    // How many run_overs the session has seen.
    uint32_t RunsOver() const { return runsOver_; }

  private:
    static void Observe(void* self, std::string_view name, std::span<const EventField> fields);
    void OnEvent(std::string_view name, std::span<const EventField> fields);
    void NoteFocus();
    void Append(const FrameInput& input);
    void Stop(const std::string& why);

    eng::Engine& engine_;
    RecorderSettings settings_;
    bool started_ = false;
    bool recording_ = false;
    // The frame under way, kept from BeginFrame until the world build says whether it is frame 0.
    StartTime frameStart_;
    uint32_t frameTicks_ = 0;
    std::vector<FrameInput> pending_;  // this frame's inputs until they join the session
    bool focusPaused_ = false;
    uint64_t eventHash_ = 0;
    uint32_t runsOver_ = 0;
    Replay session_;
    std::vector<uint8_t> lastReplay_;
    int pauseHook_ = -1;
};

}  // namespace rr::replay
