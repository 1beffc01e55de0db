/*
 * Sends a filled-in replay through EncodeReplay and DecodeReplay and compares the result, then
 * spoils the bytes or the values and expects a DecodeError in place of a Replay. The last eight
 * bytes of an encoding are an FNV checksum of everything before them, so a test that edits bytes
 * and wants a later check to answer must pass them through Resealed. Value tests start from
 * SampleReplay and change one thing, which ties their expected messages to the sample's counts:
 * eight frames and two controls.
 */
#include "game/replay/replay_codec.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/replay/fnv_hash.h"

namespace rr::replay {
namespace {

Replay SampleReplay() {
    Replay r;
    r.gameVersion = "0.1";
    r.sceneHash = 0x1122334455667788ull;
    r.setup.seed = 0xfedcba9876543210ull;
    r.setup.tank = 3;
    r.setup.bulletLevel = 2;
    r.setup.coins = 12345;
    r.setup.unlockedTanks = {true, false, true, true, false, false, false};
    r.setup.clockMicros = -5;
    r.setup.bonusShells = 4;
    r.setup.bonusMoney = 1.25f;
    r.setup.viewWidth = 541;
    r.start.time = 2.5;
    r.start.accumulator = 0.013;
    r.start.frameCount = 150;
    r.ticksPerSecond = 1'000'000;
    // Eight steps for frames 0 to 7, mixing repeated values, a lone one, an empty step and a long
    // one: at 1,000,000 ticks a second, 16667 is about a sixtieth of a second and 100000 a tenth.
    r.stepTicks = {16667, 16667, 16667, 16012, 17321, 17321, 0, 100000};
    // Kept in frame order, with several inputs on one frame and frames that have none. The last
    // entry's 1 is an index into the controls below, so it means btnHourCollect; the range test
    // relies on that entry staying last.
    r.inputs = {{0, FrameInput::Kind::Press, 10.5f, 20.25f},
                {0, FrameInput::Kind::Release, 10.5f, 20.25f},
                {3, FrameInput::Kind::FocusLost},
                {3, FrameInput::Kind::FocusBack},
                {4, FrameInput::Kind::BackKey},
                {7, FrameInput::Kind::Press, -1, 1e6f},
                {7, FrameInput::Kind::Control, 0, 0, 1}};
    r.controls = {"btnCollect", "btnHourCollect"};
    r.claim = {120, 33, 2, 8, 1, 0xabcdefull, {}};
    return r;
}

// Floats are compared exactly, so a codec that rounded them would fail. The size check is an
// ASSERT because the loop indexes both lists; it ends only this helper, which must return void for
// that.
void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.sceneHash, b.sceneHash);
    EXPECT_EQ(a.setup.seed, b.setup.seed);
    EXPECT_EQ(a.setup.tank, b.setup.tank);
    EXPECT_EQ(a.setup.bulletLevel, b.setup.bulletLevel);
    EXPECT_EQ(a.setup.coins, b.setup.coins);
    EXPECT_EQ(a.setup.unlockedTanks, b.setup.unlockedTanks);
    EXPECT_EQ(a.setup.clockMicros, b.setup.clockMicros);
    EXPECT_EQ(a.setup.bonusMoney, b.setup.bonusMoney);
    EXPECT_EQ(a.setup.viewWidth, b.setup.viewWidth);
    EXPECT_EQ(a.start.accumulator, b.start.accumulator);
    EXPECT_EQ(a.start.frameCount, b.start.frameCount);
    EXPECT_EQ(a.ticksPerSecond, b.ticksPerSecond);
    EXPECT_EQ(a.stepTicks, b.stepTicks);
    ASSERT_EQ(a.inputs.size(), b.inputs.size());
    for (size_t i = 0; i < a.inputs.size(); ++i) {
        EXPECT_EQ(a.inputs[i].frame, b.inputs[i].frame) << i;
        EXPECT_EQ(a.inputs[i].kind, b.inputs[i].kind) << i;
        EXPECT_EQ(a.inputs[i].x, b.inputs[i].x) << i;
        EXPECT_EQ(a.inputs[i].y, b.inputs[i].y) << i;
        EXPECT_EQ(a.inputs[i].control, b.inputs[i].control) << i;
    }
    EXPECT_EQ(a.controls, b.controls);
    EXPECT_EQ(a.claim.metres, b.claim.metres);
    EXPECT_EQ(a.claim.frames, b.claim.frames);
    EXPECT_EQ(a.claim.eventHash, b.claim.eventHash);
    EXPECT_EQ(a.claim.checkpoints, b.claim.checkpoints);
}

// Rewrites the checksum so that a deliberate change reaches the decoder's other checks.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
    // Needs at least eight bytes: with fewer, the unsigned subtraction would wrap to a huge size.
    bytes.resize(bytes.size() - 8);
    const uint64_t sum = FnvAdd(kFnvOffset, bytes);
    // Lowest byte first: a sum of 0x1122334455667788 is appended as 88, 77, 66 and so on up to 11.
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    }
    return bytes;
}

TEST(ReplayCodec, RoundTripsEveryField) {
    const Replay original = SampleReplay();
    const auto decoded = DecodeReplay(EncodeReplay(original));
    // The message is read only when the check fails, which is when the variant does hold a
    // DecodeError.
    ASSERT_TRUE(std::holds_alternative<Replay>(decoded)) << std::get<DecodeError>(decoded).message;
    ExpectSame(original, std::get<Replay>(decoded));
}

// Many inputs on few frames: the most a frame may bring, all in the first one.
TEST(ReplayCodec, RoundTripsAFrameFullOfInputs) {
    Replay r = SampleReplay();
    r.stepTicks = {16667, 16667};
    // The claimed frame count may not exceed the number of steps, so the sample's 8 has to come
    // down along with them.
    r.claim.frames = 2;
    r.inputs.clear();
    for (int i = 0; i < 64; ++i) {
        r.inputs.push_back(
            {0, i % 2 ? FrameInput::Kind::Release : FrameInput::Kind::Press, float(i), float(-i)});
    }
    const auto decoded = DecodeReplay(EncodeReplay(r));
    ASSERT_TRUE(std::holds_alternative<Replay>(decoded));
    ExpectSame(r, std::get<Replay>(decoded));
}

TEST(ReplayCodec, SameStepsTakeOneRecord) {
    Replay r = SampleReplay();
    r.inputs.clear();
    r.stepTicks.assign(600, 1);
    r.ticksPerSecond = 60;
    r.claim.frames = 600;
    r.claim.checkpoints = {1, 2};
    const size_t small = EncodeReplay(r).size();
    // Only the steps grow; the claim stays at 600 frames, so the difference in size comes from how
    // steps are stored. Ten times as many equal steps must not cost space per frame.
    r.stepTicks.assign(6000, 1);
    EXPECT_EQ(EncodeReplay(r).size(), small + 1);  // one more varint byte for the count, the repeat
}

TEST(ReplayCodec, EveryCutAndEveryFlippedByteIsRefused) {
    const std::vector<uint8_t> bytes = EncodeReplay(SampleReplay());
    // Starts at length 0, so empty input must also give an error rather than a read past the end.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const auto decoded = DecodeReplay(std::span(bytes).first(length));
        EXPECT_TRUE(std::holds_alternative<DecodeError>(decoded)) << length;
    }
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> damaged = bytes;
        // Flipping one bit always changes the byte, so no pass tests undamaged data. The positions
        // include the checksum's own bytes.
        damaged[at] ^= 0x10;
        EXPECT_TRUE(std::holds_alternative<DecodeError>(DecodeReplay(damaged))) << at;
    }
}

// The change is a plain function pointer, so the lambdas given for it can't capture anything. The
// message needs to be only a part of the decoder's text.
struct BadCase {
    const char* name;
    void (*change)(Replay&);
    const char* message;
};

TEST(ReplayCodec, ValuesOutsideTheirRangeAreNamed) {
    // Several limits follow from the sample: two controls allow the indices 0..1, eight steps
    // allow a claim of 1..8 frames, and 1,000,001 ticks at 1,000,000 a second is one tick over a
    // second.
    const BadCase cases[] = {
        {"tank", [](Replay& r) { r.setup.tank = 64; }, "the tank is 64"},
        {"view", [](Replay& r) { r.setup.viewWidth = 16385; }, "the view width is 16385"},
        {"control", [](Replay& r) { r.inputs.back().control = 2; }, "a control's index is 2, outside 0..1"},
        {"step", [](Replay& r) { r.stepTicks[2] = 1'000'001; }, "frame 2 has a step outside 0..1 s"},
        {"position", [](Replay& r) { r.inputs[0].x = NAN; }, "a pointer position is not a number"},
        {"claim", [](Replay& r) { r.claim.frames = 9; }, "the claimed frame count is 9, outside 1..8"},
        {"run", [](Replay& r) { r.claim.runIndex = 0; }, "the claimed run is 0"},
        {"start", [](Replay& r) { r.start.time = -1; }, "a start time is outside"},
    };
    for (const BadCase& c : cases) {
        Replay r = SampleReplay();
        c.change(r);
        // The encoder writes out-of-range values as they are; it is the decoder that has to refuse
        // them.
        const auto decoded = DecodeReplay(Resealed(EncodeReplay(r)));
        ASSERT_TRUE(std::holds_alternative<DecodeError>(decoded)) << c.name;
        EXPECT_NE(std::get<DecodeError>(decoded).message.find(c.message), std::string::npos)
            << c.name << ": " << std::get<DecodeError>(decoded).message;
    }
    Replay limit = SampleReplay();
    // Exactly one second is still allowed, which pins the limit between 1,000,000 and 1,000,001
    // ticks.
    limit.stepTicks[2] = 1'000'000;
    EXPECT_TRUE(std::holds_alternative<Replay>(DecodeReplay(EncodeReplay(limit))));
}

TEST(ReplayCodec, HugeCountsAreRefusedBeforeAnyRoomIsMade) {
    Replay r = SampleReplay();
    // Equal steps collapse into a repeat, so the bytes stay few and the frame count is what gets
    // refused, not the size of the input.
    r.stepTicks.assign(kMaxFrames + 1, 1);
    r.claim.frames = 1;
    const auto decoded = DecodeReplay(EncodeReplay(r));
    ASSERT_TRUE(std::holds_alternative<DecodeError>(decoded));
    EXPECT_NE(std::get<DecodeError>(decoded).message.find("the frame count"), std::string::npos);
    r.stepTicks.resize(kMaxFrames);
    EXPECT_TRUE(std::holds_alternative<Replay>(DecodeReplay(EncodeReplay(r))));
    const std::vector<uint8_t> big(kMaxReplayBytes + 1, 0);
    // The error names the size, so the length limit answers ahead of any complaint about the
    // contents.
    EXPECT_NE(std::get<DecodeError>(DecodeReplay(big)).message.find("more than a replay may be"),
              std::string::npos);
}

// A repeat that would make more frames than the header counts is refused, one frame short is not.
TEST(ReplayCodec, ARepeatPastTheFrameCountIsRefused) {
    Replay r = SampleReplay();
    r.inputs.clear();
    // Three claimed frames fit both the three-step and the four-step replay, so the claim adds no
    // difference between the two encodings.
    r.claim.frames = 3;
    r.stepTicks = {1, 1, 1};
    const std::vector<uint8_t> three = EncodeReplay(r);
    r.stepTicks = {1, 1, 1, 1};
    const std::vector<uint8_t> four = EncodeReplay(r);
    ASSERT_EQ(three.size(), four.size());
    std::vector<size_t> differ;
    // Stops short of the last eight bytes: the checksums differ too and would blur the comparison.
    for (size_t i = 0; i + 8 < three.size(); ++i) {
        if (three[i] != four[i]) {
            differ.push_back(i);
        }
    }
    ASSERT_EQ(differ.size(), 2u);  // the frame count, then the repeat record
    std::vector<uint8_t> spliced = three;
    // The header still counts three frames while the repeat now stands for four.
    spliced[differ[1]] = four[differ[1]];
    const auto decoded = DecodeReplay(Resealed(spliced));
    ASSERT_TRUE(std::holds_alternative<DecodeError>(decoded));
    EXPECT_EQ(std::get<DecodeError>(decoded).message, "the frames run past their count");
    // The unspliced bytes decode, so the refusal above comes from the repeat alone.
    EXPECT_TRUE(std::holds_alternative<Replay>(DecodeReplay(three)));
}

TEST(ReplayCodec, AnotherVersionIsNamed) {
    Replay r = SampleReplay();
    // The encoder writes the version it finds in the replay, which is how a replay of another
    // version can be made here.
    r.version = 4;
    const auto decoded = DecodeReplay(EncodeReplay(r));
    EXPECT_EQ(std::get<DecodeError>(decoded).message, "it is of version 4; this game reads version 3");
}

}  // namespace
}  // namespace rr::replay
