#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"
#include "game/daily/ghost_track.h"

namespace eng {
class Engine;
class SpriteRenderer;
}  // namespace eng

namespace rr {

// The ghosts of the daily road: see-through tanks that follow earlier runs of the day beside the player's
// tank, one fixed step of theirs for each of the live run, and the recording of the live run's own poses
// that a later run's ghost follows. An engine service.
//
// A ghost is drawn, never simulated: no node, no body, no sound, nothing drawn from a generator. It only
// reads the tank's pose after each step, so a run plays the same with or without ghosts.
class DailyGhosts {
  public:
    enum class Kind { OwnBest, Leader };
    static constexpr size_t kKinds = 2;

    explicit DailyGhosts(eng::Engine& engine);
    ~DailyGhosts();
    DailyGhosts(const DailyGhosts&) = delete;
    DailyGhosts& operator=(const DailyGhosts&) = delete;

    // A daily road is laid: the live recording starts again and no ghost is shown until one is given.
    void BeginRun();
    // `kind`'s ghost follows `track` on this road, labelled with `metres`, the distance its run reached.
    void Show(Kind kind, GhostTrack track, int64_t metres);
    // The daily road is gone: ghosts hidden, the recording kept for the day's best.
    void EndRun();

    bool Showing(Kind kind) const { return ghosts_[Index(kind)].shown; }
    // The live run's poses so far, from its first shot, x as world distance (WorldOrigin::WorldX).
    const GhostTrack& LiveTrack() const { return live_; }
    // Fixed steps of the live run so far (also those beyond what its track holds).
    int64_t LiveSteps() const { return steps_; }

    // Where `kind`'s ghost is drawn in the current picture: its pose `LiveSteps()` steps into its run,
    // between the last two steps by the frame's interpolation, as the tank is; x in the engine's
    // coordinates (WorldOrigin::LocalX).
    GhostPose DrawnPose(Kind kind) const;
    // The world point at the middle of the bottom of `kind`'s label in the current picture.
    eng::Vec3 LabelPoint(Kind kind) const;

    // The ghost's look: its colour, mixed into the tank's own colours by kTintShare, and its opacity.
    static constexpr eng::Color kOwnBestColor{0.55f, 0.8f, 1.0f, 1.0f};
    static constexpr eng::Color kLeaderColor{1.0f, 0.78f, 0.25f, 1.0f};
    static constexpr float kTintShare = 0.6f;
    static constexpr float kOpacity = 0.45f;
    // Label: line height and its gap above the ghost's pivot, in metres; the box around the player's tank
    // (from its pivot) that a label is lifted above.
    static constexpr float kLabelSize = 0.85f;
    static constexpr float kLabelLift = 2.0f;
    static constexpr float kTankHalfWidth = 3.0f;
    static constexpr float kTankTop = 2.0f;
    static constexpr float kTankBottom = 1.5f;

  private:
    struct Ghost {
        bool shown = false;
        GhostTrack track;
        std::string label;
    };
    static size_t Index(Kind kind) { return static_cast<size_t>(kind); }

    void RecordStep();
    void Draw();
    void DrawBody(size_t index, const GhostPose& pose);
    void DrawLabel(const Ghost& ghost, size_t index, const eng::Vec3& point);
    bool RunLive() const;

    eng::Engine& engine_;
    int recordHook_ = -1;
    int drawHook_ = -1;
    GhostTrack live_;
    int64_t steps_ = 0;
    bool laid_ = false;
    std::array<Ghost, kKinds> ghosts_{};
    std::vector<eng::SpriteRenderer*> parts_;
};

}  // namespace rr
