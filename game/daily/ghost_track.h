#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rr {

// Where the tank was after one fixed step of a run: its position, x as world distance along the road
// (WorldOrigin::WorldX), and its turn about the view's axis, as the z and w parts of a unit quaternion (so
// a pose is read back without trigonometry).
struct GhostPose {
    float x = 0;
    float y = 0;
    float qz = 0;
    float qw = 1;
};

// A run's poses, one per fixed step from its first shot, for a ghost to follow. A track records at most
// kMaxPoses; a longer run's ghost stays at its last recorded pose.
class GhostTrack {
  public:
    // Eleven minutes at 50 steps a second, far longer than eight shells can keep a tank moving.
    static constexpr size_t kMaxPoses = size_t{1} << 15;
    static constexpr size_t kPoseBytes = 16;

    // Takes the room for kMaxPoses at once, so that recording a run allocates nothing.
    void Reserve() { poses_.reserve(kMaxPoses); }
    void Clear() { poses_.clear(); }
    // Ignored once the track is full.
    void Record(const GhostPose& pose);
    size_t Size() const { return poses_.size(); }
    bool Empty() const { return poses_.empty(); }
    const GhostPose& operator[](size_t i) const { return poses_[i]; }

    // The pose `step` steps into the run, between two recorded ones where it falls between them, held at
    // the first before it and at the last after it. An empty track gives the default pose.
    GhostPose At(double step) const;

    // Layout: the pose count (4 bytes little-endian), then per pose x, y, qz, qw as IEEE-754 floats
    // (4 bytes little-endian each).
    std::vector<uint8_t> Pack() const;
    // Nothing unless the bytes are exactly such a layout of 1..kMaxPoses finite poses.
    static std::optional<GhostTrack> Unpack(std::span<const uint8_t> bytes);

  private:
    std::vector<GhostPose> poses_;
};

}  // namespace rr
