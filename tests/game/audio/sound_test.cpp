/*
 * Checks pooled sound effects and the background music on an engine stepped by hand. An effect is
 * spawned from the pool by AudioManager and goes back by itself when its clip or a given time is
 * over. The music is one looping source whose volume is faded in and out, and a fade-out that
 * completes stops it. MusicBinding starts those fades whenever the sound switch changes. The
 * switch is a static shared by all tests, so the fixture turns it on each time.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/audio/del_keep_clip.h"
#include "game/audio/music.h"
#include "game/audio/music_binding.h"
#include "game/data/play_datas.h"
#include "game/flow/pools_manager.h"

namespace rr {
namespace {

// The clip has 1000 samples a second, so 2.5 s becomes 2500 samples. Tests rely on this length to
// know when a sound must end.
std::shared_ptr<const eng::AudioClip> ClipOf(float seconds) {
    return std::make_shared<eng::AudioClip>("test", 1000,
                                            std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Service<eng::AudioSystem>().StartOffline();
        eng::Node& play = engine.CreateRoot("Play");
        pool = &engine.Service<eng::PoolRegistry>().Create("objs", play);
        // Each instance needs both components: the source holds the 2.5 s clip, and DelKeepClip
        // sends the node back to the pool when the clip is over.
        pool->AddTemplate(
            "Audio_Coin",
            [] {
                auto node = std::make_unique<eng::Node>("Audio_Coin");
                node->AddComponent<eng::AudioSource>().SetClip(ClipOf(2.5f));
                node->AddComponent<DelKeepClip>();
                return node;
            },
            1);
        play.AddComponent<PoolsManager>().InitPool();
        manager = &play.AddComponent<AudioManager>();
        // Other tests leave this static off, and then no sound would be spawned at all.
        PlayDatas::B_ISAudio = true;
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame. 0.29 * 100 comes out just below 29 in floating
        // point, and plain truncation would run only 28 frames.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            engine.Tick(0.01);
        }
    }
    eng::Engine engine;
    eng::SpawnPool* pool = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(SoundTest, SoundSwitchedOffSpawnsNothing) {
    PlayDatas::B_ISAudio = false;
    manager->Spawn2DAudio("Audio_Coin");
    EXPECT_EQ(pool->SpawnedCount("Audio_Coin"), 0);
}

// 249 frames reach 2.49 s, just short of the 2.5 s clip, and two more reach 2.51 s. The sound must
// still be out at the first check and back at the second.
TEST_F(SoundTest, SoundIsBackInThePoolWhenItsClipHasPlayed) {
    manager->Spawn2DAudio("Audio_Coin");
    EXPECT_EQ(pool->SpawnedCount("Audio_Coin"), 1);
    RunSeconds(2.49);
    EXPECT_EQ(pool->SpawnedCount("Audio_Coin"), 1);
    RunSeconds(0.02);
    EXPECT_EQ(pool->SpawnedCount("Audio_Coin"), 0);
}

TEST_F(SoundTest, A3DSoundStandsWhereItWasPlayedAndA2DSoundAtTheOrigin) {
    // The pool's one instance of the sound, while it plays.
    const auto playing = [this]() -> const eng::Node* {
        for (const auto& child : pool->GetNode().Children()) {
            if (child->Name() == "Audio_Coin" && child->ActiveSelf()) {
                return child.get();
            }
        }
        return nullptr;
    };
    manager->Spawn3DAudio("Audio_Coin", {5, 1, -2});
    ASSERT_NE(playing(), nullptr);
    EXPECT_EQ(playing()->Position(), eng::Vec3(5, 1, -2));
    // 3 s outlasts the clip, so the instance is back in the pool and can be handed out again. The
    // 2D sound must then set its own position and not keep the one left by the 3D sound.
    RunSeconds(3);
    ASSERT_EQ(playing(), nullptr);
    manager->Spawn2DAudio("Audio_Coin");
    ASSERT_NE(playing(), nullptr);
    EXPECT_EQ(playing()->Position(), eng::Vec3(0, 0, 0));
}

// The first sound lasts as long as its clip, 2.5 s, and the second is given 0.5 s. After 0.6 s
// exactly one is left, so each instance keeps its own time.
TEST_F(SoundTest, OverlappingSoundsEachTakeTheirOwnInstance) {
    manager->Spawn3DAudio("Audio_Coin", {5, 1, 0});
    manager->Spawn2DAudioSetDelTime("Audio_Coin", 0.5f);
    EXPECT_EQ(pool->SpawnedCount("Audio_Coin"), 2);
    RunSeconds(0.6);
    EXPECT_EQ(pool->SpawnedCount("Audio_Coin"), 1);
}

class MusicTest : public SoundTest {
  protected:
    // The base SetUp creates the engine's audio and pool first. The music gets one 4 s track and a
    // full volume of 0.8, the value that the fades are measured against.
    void SetUp() override {
        SoundTest::SetUp();
        eng::Node& node = engine.CreateRoot("Music");
        source = &node.AddComponent<eng::AudioSource>();
        music = &node.AddComponent<Music>();
        music->audioSource = source;
        music->MUSIC = {ClipOf(4)};
        music->Volume = 0.8f;
    }
    eng::AudioSource* source = nullptr;
    Music* music = nullptr;
};

// Interrupts a fade-out halfway. A fade-out ends by stopping the source, so the new fade-in must
// also cancel that stop.
TEST_F(MusicTest, FadeOutInterruptedBySoundOnNeverStopsTheMusic) {
    music->PlayMusic();
    music->AddVolume();
    RunSeconds(0.6);
    EXPECT_NEAR(source->Volume(), 0.8f, 1e-4);
    music->MinusVolume();
    RunSeconds(0.5);
    music->MainUISoundOn();
    // The broken-off fade-out would have ended half a second into this run. Running on for 1.5 s
    // shows that no late stop arrives and that the volume returns to 0.8.
    RunSeconds(1.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Volume(), 0.8f, 1e-4);
}

TEST_F(MusicTest, FadeOutStopsTheMusicWhenItCompletes) {
    music->PlayMusic();
    music->MainUISoundOff();
    RunSeconds(1.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->Clip()) << "a stopped source keeps its clip";
}

// There is a track in the list, but with the switch off it must not even be assigned to the
// source.
TEST_F(MusicTest, SoundOnWithoutAClipAndSwitchOffChoosesNoTrack) {
    PlayDatas::B_ISAudio = false;
    music->MainUISoundOn();
    EXPECT_FALSE(source->Clip());
    EXPECT_FALSE(source->IsPlaying());
}

// A random choice from an empty list has no valid index, so playing must return without touching
// the source.
TEST_F(MusicTest, RandomPlayWithNoTracksChangesNothing) {
    music->MUSIC.clear();
    music->bRandomPlay = true;
    music->PlayMusic();
    EXPECT_FALSE(source->Clip());
}

class MusicBindingTest : public MusicTest {
  protected:
    // Binding is left to each test and not done in SetUp, so that a test can set the switch before
    // the binding first reads it.
    void Bind() {
        MusicBinding& binding = music->GetNode().AddComponent<MusicBinding>();
        binding.music = music;
    }
};

TEST_F(MusicBindingTest, MusicFadesInAtStartAndFollowsTheSoundSwitch) {
    Bind();
    RunSeconds(0.01);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    // Together with the first frame this makes 0.5 s, the length of the fade-in. The check allows
    // 1 % of the full volume.
    RunSeconds(0.49);
    EXPECT_NEAR(source->Volume(), 0.8f, 0.01f * 0.8f) << "faded in over half a second";

    // Only the static changes and nothing is called, so the binding has to notice it by itself in
    // a frame.
    PlayDatas::B_ISAudio = false;
    // 0.95 s falls inside the one-second fade-out and the next 0.1 s goes past its end, so the
    // stop must come at the end and not when the switch changes.
    RunSeconds(0.95);
    EXPECT_TRUE(source->IsPlaying()) << "the fade-out lasts a second";
    EXPECT_GT(source->Volume(), 0);
    RunSeconds(0.1);
    EXPECT_FALSE(source->IsPlaying()) << "stopped once faded out";

    PlayDatas::B_ISAudio = true;
    RunSeconds(0.01);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.5);
    EXPECT_NEAR(source->Volume(), 0.8f, 0.01f * 0.8f);
}

// With the switch off the binding starts without choosing a clip. Switching on must therefore do
// the whole start: pick the track, play it and fade it in.
TEST_F(MusicBindingTest, SoundOffAtStartPlaysNothingUntilSwitchedOn) {
    PlayDatas::B_ISAudio = false;
    Bind();
    RunSeconds(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->Clip());
    PlayDatas::B_ISAudio = true;
    RunSeconds(0.6);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), music->MUSIC[0]);
    EXPECT_NEAR(source->Volume(), 0.8f, 0.01f * 0.8f);
}

}  // namespace
}  // namespace rr
