#pragma once

#include <future>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/scene/math.h"

namespace eng {

class AudioListener;
class AudioSource;
class Engine;

enum class AudioMode {
    Silent,   // no output: voices still run and end on time (by frame time), nothing is heard
    Device,   // an output device pulls the mixer on its own thread
    Offline,  // the caller pulls frames with MixOffline (headless runs, tests)
};

// The engine's sound: clips, the mixer, the output and the listener. Silent until started.
class AudioSystem {
  public:
    static constexpr int kDefaultSampleRate = 48000;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens `output` (the SDL device when null). When it cannot be opened, logs one line and stays silent.
    // Once open, the clips' samples are made in the background (a sound played before its clip is made waits
    // for it); running silent, none are made.
    bool Start(std::unique_ptr<AudioOutput> output = nullptr);
    // Mixes only when MixOffline is called, at `sampleRate`; a clip's samples are made when first mixed.
    void StartOffline(int sampleRate = kDefaultSampleRate);
    // Closes the output; silent afterwards.
    void Shutdown();
    // Offline mode: renders interleaved stereo into all of `out` (its size / 2 frames). Other modes render
    // on their own, so `out` is filled with silence.
    void MixOffline(std::span<float> out);

    AudioMode Mode() const { return mode_; }
    int SampleRate() const { return mixer_.SampleRate(); }
    AudioClipLibrary& Clips() { return clips_; }
    AudioMixer& Mixer() { return mixer_; }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return mixer_.MasterVolume(); }

    // Where 3D sources are heard from; follows the enabled AudioListener's node each frame when there is one.
    Vec3 ListenerPosition() const { return listenerPosition_; }
    void SetListenerPosition(const Vec3& position) { listenerPosition_ = position; }

    // Called by the audio components.
    void Track(AudioSource& source);
    void Untrack(AudioSource& source);
    void SetListener(AudioListener* listener) { listener_ = listener; }
    AudioListener* Listener() const { return listener_; }
    // One line the first time a sound finds no free voice.
    void ReportNoFreeVoice(const std::string& clipName);

  private:
    void OnFrame();
    // The samples of the clips playing now, before anything renders them.
    void MakePlayingSamples();

    Engine& engine_;
    AudioClipLibrary clips_;
    AudioMixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::future<void> makingSamples_;
    AudioMode mode_ = AudioMode::Silent;
    Vec3 listenerPosition_{0, 0, 0};
    AudioListener* listener_ = nullptr;
    std::vector<AudioSource*> tracked_;
    double silentBacklog_ = 0;  // frames owed to the mixer while running silent
    bool reportedNoFreeVoice_ = false;
    int hook_ = 0;
    int pauseHook_ = 0;
};

}  // namespace eng
