// A ghost's track: recorded without allocating once its room is taken, packed and read back exactly,
// refused when its bytes are anything else, and read between and beyond its poses.
#include "game/daily/ghost_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/allocation_counter.h"

namespace rr {
namespace {

// Records the poses in the order given, so a pose's place in the list is the step at which the
// track is read back to it, counting from 0.
GhostTrack TrackOf(std::initializer_list<GhostPose> poses) {
    GhostTrack track;
    for (const GhostPose& pose : poses) {
        track.Record(pose);
    }
    return track;
}

// Overwrites four bytes in place, lowest first, the order in which a packed track keeps its count.
// Nothing here grows the buffer, so it must already reach `at` + 4.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

TEST(GhostTrack, PacksAndReadsBackEveryBit) {
    const GhostTrack track = TrackOf({{-10.0f, 0.0f, 0.13052619f, 0.99144486f},
                                      {1e30f, -0.0f, -1.0f, 0.0f},
                                      {16'384.25f, -3.5f, 0.0f, -1.0f}});
    const std::vector<uint8_t> bytes = track.Pack();
    // Packed, a track is a four-byte count and then its poses, with nothing after them; the
    // count's low byte comes first.
    ASSERT_EQ(bytes.size(), 4 + 3 * GhostTrack::kPoseBytes);
    EXPECT_EQ(bytes[0], 3);
    const auto back = GhostTrack::Unpack(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Zero and minus zero compare equal, so a lost sign on the second pose's -0.0 would slip
        // past the plain comparison of y.
        EXPECT_EQ(std::signbit((*back)[i].y), std::signbit(track[i].y));
        EXPECT_EQ((*back)[i].x, track[i].x);
        EXPECT_EQ((*back)[i].y, track[i].y);
        EXPECT_EQ((*back)[i].qz, track[i].qz);
        EXPECT_EQ((*back)[i].qw, track[i].qw);
    }
}

TEST(GhostTrack, BytesOfAnyOtherShapeAreRefused) {
    const std::vector<uint8_t> good = TrackOf({{1, 2, 0, 1}, {3, 4, 0, 1}}).Pack();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"nothing", {}},           {"three bytes", {1, 0, 0}},
        {"no pose", {0, 0, 0, 0}}, {"a byte short", {good.begin(), good.end() - 1}},
        {"a byte over", good},
    };
    // This has to come before the next push, while back() is still the copy of the good bytes.
    cases.back().bytes.push_back(0);
    Case nan{"a NaN", good};
    // Skips the count (4), the first pose (16) and one float (4), so the bad number sits in the
    // second pose and a check of the first alone would miss it.
    PutU32(nan.bytes, 4 + 16 + 4, 0x7FC00000u);
    cases.push_back(nan);
    Case infinity{"an infinity", good};
    PutU32(infinity.bytes, 4 + 12, 0x7F800000u);
    cases.push_back(infinity);
    // The length agrees with the count here, which leaves the limit as the only reason to refuse.
    std::vector<uint8_t> tooMany(4 + GhostTrack::kPoseBytes * (GhostTrack::kMaxPoses + 1), 0);
    PutU32(tooMany, 0, static_cast<uint32_t>(GhostTrack::kMaxPoses + 1));
    cases.push_back({"one pose more than a track holds", tooMany});
    for (const Case& c : cases) {
        EXPECT_FALSE(GhostTrack::Unpack(c.bytes)) << c.what;
    }
    // Exactly at the limit the same zero bytes are taken, which also shows that Unpack does not
    // insist on a unit rotation.
    std::vector<uint8_t> full(4 + GhostTrack::kPoseBytes * GhostTrack::kMaxPoses, 0);
    PutU32(full, 0, static_cast<uint32_t>(GhostTrack::kMaxPoses));
    const auto most = GhostTrack::Unpack(full);
    ASSERT_TRUE(most);
    EXPECT_EQ(most->Size(), GhostTrack::kMaxPoses);
    EXPECT_TRUE(GhostTrack::Unpack(good));
}

TEST(GhostTrack, RecordsWithoutAllocatingOnceReservedAndStopsWhenFull) {
    GhostTrack track;
    // Room is taken before the counter exists, so this allocation is not counted.
    track.Reserve();
    test::AllocationCounter allocations;
    // Runs one time more than there is room: the extra pose is dropped and the last one kept is
    // still number kMaxPoses - 1.
    for (size_t i = 0; i <= GhostTrack::kMaxPoses; ++i) {
        track.Record({static_cast<float>(i), 0, 0, 1});
    }
    EXPECT_EQ(allocations.Count(), 0);
    ASSERT_EQ(track.Size(), GhostTrack::kMaxPoses);
    EXPECT_EQ(track[GhostTrack::kMaxPoses - 1].x, static_cast<float>(GhostTrack::kMaxPoses - 1));
    // Clearing empties the track but keeps its room, so the next recording allocates nothing
    // either.
    track.Clear();
    track.Record({1, 1, 0, 1});
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(track.Size(), 1u);
}

TEST(GhostTrack, IsReadBetweenItsPosesAndHeldAtItsEnds) {
    const float s = std::sqrt(0.5f);
    const GhostTrack track = TrackOf({{0, 0, 0, 1}, {4, 8, 0, 1}, {6, 8, s, s}, {6, 9, -s, -s}});
    struct Case {
        double step;
        GhostPose expected;
    };
    const float mid = std::sin(0.3926991f);  // a quarter turn's half, split in two: 22.5 degrees
    // Step 1.5 lies halfway from the second pose to the third: x is (4 + 6) / 2 = 5, and the turn
    // is half of 90 degrees, stored as the sine and cosine of 22.5. Steps before the first pose or
    // after the last give that end pose unchanged.
    const Case cases[] = {
        {-1e9, {0, 0, 0, 1}},
        {-0.001, {0, 0, 0, 1}},
        {0, {0, 0, 0, 1}},
        {0.25, {1, 2, 0, 1}},
        {1.5, {5, 8, mid, std::cos(0.3926991f)}},
        // The last two poses are the same turn written both ways: no spin through the other side.
        {2.5, {6, 8.5f, s, s}},
        {3, {6, 9, -s, -s}},
        {3.001, {6, 9, -s, -s}},
        {1e12, {6, 9, -s, -s}},
    };
    for (const Case& c : cases) {
        const GhostPose pose = track.At(c.step);
        SCOPED_TRACE(c.step);
        EXPECT_FLOAT_EQ(pose.x, c.expected.x);
        EXPECT_FLOAT_EQ(pose.y, c.expected.y);
        EXPECT_NEAR(pose.qz, c.expected.qz, 1e-6);
        EXPECT_NEAR(pose.qw, c.expected.qw, 1e-6);
        EXPECT_NEAR(pose.qz * pose.qz + pose.qw * pose.qw, 1.0f, 1e-6);
    }
    // An empty track still answers, with the unturned rotation.
    EXPECT_EQ(GhostTrack().At(3).qw, 1.0f);
    // Turns less than a quarter apart are not written both ways: read the near way, unflipped.
    const GhostPose near = TrackOf({{0, 0, 0.6f, 0.8f}, {0, 0, 0.9f, -0.43589f}}).At(0.5);
    // The products sum to 0.54 - 0.349 = 0.191, above zero, so neither is negated although qw
    // changes sign. The sum (1.5, 0.36411) has length 1.5436, and dividing by it gives these
    // values.
    EXPECT_NEAR(near.qz, 0.97178f, 1e-5);
    EXPECT_NEAR(near.qw, 0.23589f, 1e-5);
}

}  // namespace
}  // namespace rr
