/*
 * Drives a ReplayRecorder by hand, without ticking the engine. BeginFrame adds a frame with its
 * step in ticks and takes in the pending input, and WorldBuilt, called after the first BeginFrame,
 * makes that frame number 0 and turns recording on. Emitted game events feed the claim's hash, and
 * a run_over event encodes the session so far, which is read back with DecodeReplay. The last
 * tests fill the session to its frame and input limits and go one past them.
 */
#include "game/replay/replay_recorder.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "game/flow/game_events.h"
#include "game/replay/fnv_hash.h"
#include "game/replay/replay_codec.h"

namespace rr::replay {
namespace {

using Kind = FrameInput::Kind;

class ReplayRecorderTest : public ::testing::Test {
  protected:
    ReplayRecorderTest() {
        RecorderSettings settings;
        settings.gameVersion = "test";
        settings.ticksPerSecond = 60;
        recorder.Start(settings);
    }

    // Declared before the recorder, which is built on it: members are built in this order and
    // destroyed in reverse, so the engine outlives the recorder.
    eng::Engine engine;
    ReplayRecorder recorder{engine};
};

TEST_F(ReplayRecorderTest, TakesTheWorldBuildingFrameAsFrameZeroWithWhatCameBeforeIt) {
    engine.GetInput().SetPointerPosition({3, 4});
    engine.GetInput().Press();
    recorder.BeginFrame(2);
    // Ends the press's own frame, so that BeginFrame(1) does not find the same press a second
    // time.
    engine.GetInput().EndFrame();
    EXPECT_FALSE(recorder.Recording());
    recorder.WorldBuilt();
    ASSERT_TRUE(recorder.Recording());
    engine.SetPaused(eng::PauseReason::Focus, true);
    engine.SetPaused(eng::PauseReason::Covered, true);  // not the player's: the game does it itself
    engine.SetPaused(eng::PauseReason::Focus, false);
    recorder.NoteControl("btnCollect");
    engine.GetInput().Release();
    recorder.BeginFrame(1);
    const Replay& session = recorder.Session();
    EXPECT_EQ(session.stepTicks, (std::vector<uint32_t>{2, 1}));
    ASSERT_EQ(session.inputs.size(), 5u);
    // Focus coming back under a cover changes nothing yet: it is noted when the frame starts.
    const Kind kinds[] = {Kind::Press, Kind::FocusLost, Kind::Control, Kind::FocusBack, Kind::Release};
    // What happens after WorldBuilt belongs to the next frame begun, so the pauses, the control
    // and the release all carry frame 1.
    const uint32_t frames[] = {0, 1, 1, 1, 1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(session.inputs[i].kind, kinds[i]) << i;
        EXPECT_EQ(session.inputs[i].frame, frames[i]) << i;
    }
    EXPECT_EQ(session.inputs[0].x, 3);
    EXPECT_EQ(session.inputs[0].y, 4);
    EXPECT_EQ(session.controls, (std::vector<std::string>{"btnCollect"}));
}

TEST_F(ReplayRecorderTest, EachRunOverGivesTheSessionSoFarWithItsClaim) {
    recorder.BeginFrame(1);
    recorder.WorldBuilt();
    // Frame 0 is already there, so the 299 turns from 1 to 299 make the 300 frames claimed below.
    for (int frame = 1; frame < 300; ++frame) {
        recorder.BeginFrame(1);
    }
    // Both events come after frame 299 has begun, so the hash kept at frame 256 is still its start
    // value, cut to 32 bits, while the final hash has moved on.
    GameEvents::Emit("shot", {{"shells_left", 3}});
    GameEvents::Emit("run_over", {{"metres", 120}, {"coins", 30}, {"shells_left", 2}});
    ASSERT_EQ(recorder.RunsOver(), 1u);
    const auto decoded = DecodeReplay(recorder.LastReplay());
    ASSERT_TRUE(std::holds_alternative<Replay>(decoded));
    const Claim& claim = std::get<Replay>(decoded).claim;
    EXPECT_EQ(claim.metres, 120);
    EXPECT_EQ(claim.coins, 30);
    EXPECT_EQ(claim.shellsLeft, 2);
    EXPECT_EQ(claim.frames, 300u);
    EXPECT_EQ(claim.runIndex, 1u);
    // One checkpoint, at frame 256, before the events of the last frames.
    EXPECT_EQ(claim.checkpoints, (std::vector<uint32_t>{static_cast<uint32_t>(kFnvOffset)}));
    EXPECT_NE(claim.eventHash, kFnvOffset);
}

TEST_F(ReplayRecorderTest, StopsAtItsRoomWithoutGrowing) {
    recorder.BeginFrame(1);
    recorder.WorldBuilt();
    // Taken before the session fills: the same capacity at the end shows that the steps were never
    // moved to a larger block.
    const size_t room = recorder.Session().stepTicks.capacity();
    for (uint32_t frame = 1; frame < ReplayRecorder::kMaxSessionFrames; ++frame) {
        recorder.BeginFrame(1);
    }
    EXPECT_TRUE(recorder.Recording());
    EXPECT_EQ(recorder.Session().stepTicks.size(), ReplayRecorder::kMaxSessionFrames);
    // The frame past the limit ends the recording and is not stored, and a run that ends
    // afterwards gives no replay.
    recorder.BeginFrame(1);
    EXPECT_FALSE(recorder.Recording());
    EXPECT_EQ(recorder.Session().stepTicks.size(), ReplayRecorder::kMaxSessionFrames);
    EXPECT_EQ(recorder.Session().stepTicks.capacity(), room);
    GameEvents::Emit("run_over", {{"metres", 1}});
    EXPECT_EQ(recorder.RunsOver(), 0u);
}

TEST_F(ReplayRecorderTest, HoldsExactlyItsRoomOfInputs) {
    recorder.BeginFrame(1);
    recorder.WorldBuilt();
    // One input a frame makes N inputs take N + 1 frames, and the one past the limit takes
    // another. The frame limit must be at least N + 2, or it would stop the recording first.
    for (uint32_t input = 0; input < ReplayRecorder::kMaxSessionInputs; ++input) {
        recorder.NoteControl("btnCollect");
        recorder.BeginFrame(1);
    }
    EXPECT_TRUE(recorder.Recording());
    EXPECT_EQ(recorder.Session().inputs.size(), ReplayRecorder::kMaxSessionInputs);
    recorder.NoteControl("btnCollect");
    recorder.BeginFrame(1);
    EXPECT_FALSE(recorder.Recording());
    EXPECT_EQ(recorder.Session().inputs.size(), ReplayRecorder::kMaxSessionInputs);
}

}  // namespace
}  // namespace rr::replay
