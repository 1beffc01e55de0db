/*
 * Runs AudioSystem in its different modes: silent when no device opens, never started, and driven
 * by a real SDL output. Without a device, engine ticks move sound time on, so those tests count
 * ticks. With a device, another thread renders at its own pace, so those tests poll the mixer
 * until a condition holds or a long deadline passes, and they are skipped where no SDL audio
 * driver can be opened.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

using audio_test::Peak;
using audio_test::SteadyClip;

// Polls `done` until it holds, false after half a minute. The SDL device's thread mixes in real time, so a
// loaded machine only makes this slower; the bound is there to end a hang, not to time the device.
template <typename Done>
bool WaitForDevice(Done done) {
    // steady_clock does not jump when the system time is changed, so the deadline stays 30 seconds
    // away.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is called afresh on each pass, so a caller may do work in it, as the voice
    // test below does by collecting finished voices.
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// An output whose Open always fails with a known message, which lets a test take the no-device
// path on a machine that does have a sound card.
class NoDevice : public AudioOutput {
  public:
    bool Open(AudioMixer&, std::string& error) override {
        error = "no sound card";
        return false;
    }
    void Close() override {}
    std::string Describe() const override { return "none"; }
};

TEST(AudioSystemTest, WithoutADeviceRunsSilentAfterOneLogLineAndSoundsStillEndOnTime) {
    Engine engine;
    AudioSystem& audio = engine.Service<AudioSystem>();
    LogCapture log;
    EXPECT_FALSE(audio.Start(std::make_unique<NoDevice>()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no sound card"));
    EXPECT_EQ(audio.Mode(), AudioMode::Silent);

    auto& source = engine.CreateRoot("Shot").AddComponent<AudioSource>();
    source.SetClip(SteadyClip(0.25f));
    source.Play();
    // Twelve ticks of 0.02 s make 0.24 s, just inside the 0.25 s clip; the thirteenth brings 0.26
    // s and ends it.
    for (int frame = 0; frame < 12; ++frame) {
        engine.Tick(0.02);
    }
    EXPECT_TRUE(source.IsPlaying()) << "0.24 s of 0.25";
    engine.Tick(0.02);
    EXPECT_FALSE(source.IsPlaying());
    // Still the single line from the failed start: playing and ticking without a device must not
    // log again.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioSystemTest, MixOfflineOutsideOfflineModeGivesSilence) {
    Engine engine;
    AudioSystem& audio = engine.Service<AudioSystem>();
    auto& source = engine.CreateRoot("Source").AddComponent<AudioSource>();
    source.SetClip(SteadyClip(1));
    source.Play();
    // The buffer is filled with ones so that silence has to be written. If MixOffline returned
    // without touching it, the peak would be 1.
    std::vector<float> out(512, 1.0f);
    audio.MixOffline(out);
    EXPECT_EQ(Peak(out), 0.0f);
}

TEST(AudioSystemTest, GameClipsAreInTheLibrary) {
    Engine engine;
    // The library is read without starting audio, so clip lookup must not depend on an open
    // output.
    AudioClipLibrary& clips = engine.Service<AudioSystem>().Clips();
    for (const char* name : {"Shoot", "Boom1", "Boom2", "Boom3", "UIClick", "Upgrade", "Coin", "BestRecord",
                             "Unlock", "Music"}) {
        EXPECT_NE(clips.Find(name), nullptr) << name;
    }
    EXPECT_EQ(clips.Find("Missing"), nullptr);
}

// The real SDL path under the dummy driver the tests run with: the device's thread pulls from the mixer.
TEST(AudioSystemTest, SdlDeviceOpensAndPullsFromTheMixer) {
    Engine engine;
    AudioSystem& audio = engine.Service<AudioSystem>();
    if (!audio.Start(std::make_unique<SdlAudioOutput>())) {
        GTEST_SKIP() << "no SDL audio driver here";
    }
    EXPECT_EQ(audio.Mode(), AudioMode::Device);
    auto& source = engine.CreateRoot("Music").AddComponent<AudioSource>();
    source.SetClip(audio.Clips().Find("Music"));
    // Looping keeps the source alive however long the device takes to render the frames awaited
    // below.
    source.SetLoop(true);
    source.Play();
    // The device may already have rendered frames before this point, so progress is measured from
    // this count and not from zero.
    const uint64_t before = audio.Mixer().FramesRendered();
    EXPECT_TRUE(WaitForDevice([&] { return audio.Mixer().FramesRendered() >= before + 4096; }))
        << audio.Mixer().FramesRendered() - before << " frames rendered";
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.Time(), 0.0f);
    source.Stop();
    audio.Shutdown();
    EXPECT_EQ(audio.Mode(), AudioMode::Silent);
}

// The game thread starts, restarts and stops voices while the device's thread renders them; every voice
// is handed back once the device has faded it out.
TEST(AudioSystemTest, VoicesChangeHandsSafelyWhileTheDeviceMixes) {
    Engine engine;
    AudioSystem& audio = engine.Service<AudioSystem>();
    if (!audio.Start(std::make_unique<SdlAudioOutput>())) {
        GTEST_SKIP() << "no SDL audio driver here";
    }
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto& source = engine.CreateRoot("Source" + std::to_string(i)).AddComponent<AudioSource>();
        // Lengths run from 0.05 s to 0.4 s, so voices can also end by themselves at different
        // moments between the calls below.
        source.SetClip(SteadyClip(0.05f * static_cast<float>(i + 1)));
        sources.push_back(&source);
    }
    for (int round = 0; round < 3000; ++round) {
        AudioSource& source = *sources[static_cast<size_t>(round) % sources.size()];
        // Every third round stops a source and the other two play it. As 3 and 8 share no factor,
        // each source meets both actions: in 24 rounds it gets 16 plays and 8 stops. Play on a
        // source that is still sounding also replaces its voice.
        if (round % 3 == 2) {
            source.Stop();
        } else {
            source.Play();
            source.SetVolume(static_cast<float>(round % 10) / 10.0f);
        }
        // Ticking only every 50 rounds lets replaced and stopped voices pile up between ticks,
        // which puts more load on the handover.
        if (round % 50 == 0) {
            engine.Tick(0.001);
        }
    }
    for (AudioSource* source : sources) {
        source->Stop();
    }
    EXPECT_TRUE(WaitForDevice([&] {
        // No tick runs during this wait, so the condition itself must collect the voices that have
        // faded out; otherwise their slots would stay busy until the deadline.
        audio.Mixer().Collect();
        return audio.Mixer().BusySlots() == 0;
    }));
    EXPECT_EQ(audio.Mixer().BusySlots(), 0);
}

}  // namespace
}  // namespace eng
