/*
 * Records a run's poses, packs them into bytes and reads them back, and gives the pose at a
 * fractional step for a ghost to follow. Pack and Unpack share one byte layout through PutU32 and
 * GetU32, so a change to either side must be made to both. At reads the poses without changing
 * them.
 */
#include "game/daily/ghost_track.h"

#include <cmath>
#include <cstring>

namespace rr {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Checks no bounds: the caller makes sure that four bytes follow `at`.
uint32_t GetU32(std::span<const uint8_t> in, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened before the shift, since a byte promoted to int could be shifted into the sign
        // bit.
        value |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    }
    return value;
}

// A float's bits and back (std::bit_cast is not in the browser build's library).
uint32_t BitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatOf(uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void GhostTrack::Record(const GhostPose& pose) {
    if (poses_.size() < kMaxPoses) {
        poses_.push_back(pose);
    }
}

GhostPose GhostTrack::At(double step) const {
    if (poses_.empty()) {
        return {};
    }
    const double last = static_cast<double>(poses_.size() - 1);
    // Written as a negation so that a NaN step also ends here and never reaches the integer cast
    // below.
    if (!(step > 0)) {
        return poses_.front();
    }
    if (step >= last) {
        return poses_.back();
    }
    // Here 0 < step < last, so i + 1 is a valid index. Step 2.25 blends poses 2 and 3 with t =
    // 0.25.
    const auto i = static_cast<size_t>(step);
    const auto t = static_cast<float>(step - static_cast<double>(i));
    const GhostPose& a = poses_[i];
    GhostPose b = poses_[i + 1];
    // The shorter way round: q and -q are the same turn.
    if (a.qz * b.qz + a.qw * b.qw < 0) {
        b.qz = -b.qz;
        b.qw = -b.qw;
    }
    GhostPose pose{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.qz, b.qz, t), Lerp(a.qw, b.qw, t)};
    // Blending two unit quaternions straight across gives one shorter than a unit, so it is scaled
    // back; a zero length is left undivided.
    const float length = std::sqrt(pose.qz * pose.qz + pose.qw * pose.qw);
    if (length > 0) {
        pose.qz /= length;
        pose.qw /= length;
    }
    return pose;
}

std::vector<uint8_t> GhostTrack::Pack() const {
    std::vector<uint8_t> bytes;
    // Three poses take 4 + 16 * 3 = 52 bytes.
    bytes.reserve(4 + kPoseBytes * poses_.size());
    PutU32(bytes, static_cast<uint32_t>(poses_.size()));
    for (const GhostPose& pose : poses_) {
        for (float value : {pose.x, pose.y, pose.qz, pose.qw}) {
            PutU32(bytes, BitsOf(value));
        }
    }
    return bytes;
}

std::optional<GhostTrack> GhostTrack::Unpack(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    const size_t count = GetU32(bytes, 0);
    // The count is bounded before it is multiplied, so a huge one cannot wrap the size compared.
    // An empty track's four bytes are refused too.
    if (count == 0 || count > kMaxPoses || bytes.size() != 4 + kPoseBytes * count) {
        return std::nullopt;
    }
    GhostTrack track;
    track.poses_.reserve(count);
    for (size_t at = 4; at < bytes.size(); at += kPoseBytes) {
        float values[4];
        for (size_t k = 0; k < 4; ++k) {
            values[k] = FloatOf(GetU32(bytes, at + 4 * k));
            if (!std::isfinite(values[k])) {
                return std::nullopt;
            }
        }
        track.poses_.push_back({values[0], values[1], values[2], values[3]});
    }
    return track;
}

}  // namespace rr
