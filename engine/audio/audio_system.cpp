/*
 * Connects the mixer to the engine's frames and to one of three ways of moving it on. In device
 * mode the output pulls from it, in offline mode the caller does through MixOffline, and in silent
 * mode OnFrame advances it by frame time. OnFrame also refreshes the tracked sources and collects
 * finished slots in every mode. Each change of mode goes through Shutdown first, so the old output
 * has stopped pulling before anything else is set up.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/platform/threads.h"
#include "engine/scene/engine.h"

namespace eng {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), clips_(synth::GameClips()), mixer_(kDefaultSampleRate) {
    // Both hooks capture this object, so the destructor removes them, and the engine must still
    // exist then.
    hook_ = engine_.AddHook(FramePhase::AfterLateUpdate, [this] { OnFrame(); });
    // A paused game is silent: what was playing goes on from the same point when it resumes.
    pauseHook_ = engine_.AddHook(FramePhase::PauseChanged, [this] { mixer_.SetPaused(engine_.Paused()); });
    // Only a source holding a voice is tracked, so this is the most the list ever holds.
    tracked_.reserve(AudioMixer::kVoices);
}

AudioSystem::~AudioSystem() {
    Shutdown();
    engine_.RemoveHook(hook_);
    engine_.RemoveHook(pauseHook_);
    // Sources can outlive the system; without this, their next Stop would reach through a dangling
    // pointer.
    for (AudioSource* source : tracked_) {
        source->ForgetSystem();
    }
}

bool AudioSystem::Start(std::unique_ptr<AudioOutput> output) {
    Shutdown();
    if (!output) {
        output = std::make_unique<SdlAudioOutput>();
    }
    std::string error;
    // Shutdown has already set the silent mode, so on failure the voices simply carry on by frame
    // time.
    if (!output->Open(mixer_, error)) {
        Log::Warning("Audio: no output device (" + error + "); running silent");
        return false;
    }
    Log::Info("Audio: " + output->Describe());
    MakePlayingSamples();
    // The future stays valid after its work is done, so a later Start does not launch the pass
    // again. The task owns its list of clip pointers and does not go back to clips_.
    if (!makingSamples_.valid()) {
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (const std::string& name : clips_.Names()) {
            clips.push_back(clips_.Find(name));
        }
        makingSamples_ = std::async(BackgroundLaunch(), [clips = std::move(clips)] {
            for (const auto& clip : clips) {
                clip->Samples();
            }
        });
    }
    output_ = std::move(output);
    mode_ = AudioMode::Device;
    return true;
}

void AudioSystem::MakePlayingSamples() {
    for (AudioSource* source : tracked_) {
        if (source->Clip()) {
            source->Clip()->Samples();
        }
    }
}

void AudioSystem::StartOffline(int sampleRate) {
    Shutdown();
    // The rate may change only while nothing renders, hence after Shutdown.
    mixer_.SetSampleRate(sampleRate);
    mode_ = AudioMode::Offline;
}

void AudioSystem::Shutdown() {
    if (output_) {
        output_->Close();
        output_.reset();
    }
    mode_ = AudioMode::Silent;
    silentBacklog_ = 0;
}

void AudioSystem::MixOffline(std::span<float> out) {
    // A frame is one left and one right value, so 1024 floats hold 512 frames.
    const int frames = static_cast<int>(out.size() / AudioMixer::kChannels);
    if (mode_ != AudioMode::Offline) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    mixer_.Render(out.data(), frames);
}

void AudioSystem::SetMasterVolume(float volume) {
    mixer_.SetMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

void AudioSystem::Track(AudioSource& source) {
    // A source appears at most once, so OnFrame refreshes it once per frame.
    if (std::find(tracked_.begin(), tracked_.end(), &source) == tracked_.end()) {
        tracked_.push_back(&source);
    }
}

void AudioSystem::Untrack(AudioSource& source) {
    std::erase(tracked_, &source);
}

void AudioSystem::ReportNoFreeVoice(const std::string& clipName) {
    if (!reportedNoFreeVoice_) {
        reportedNoFreeVoice_ = true;
        Log::Warning("Audio: all " + std::to_string(AudioMixer::kVoices) + " voices busy, '" + clipName +
                     "' not played (later drops are not logged)");
    }
}

void AudioSystem::OnFrame() {
    // Read before the sources are refreshed, so they use this frame's position. Without a listener
    // the last position, or one set by hand, stays in force.
    if (listener_) {
        listenerPosition_ = listener_->GetNode().Position();
    }
    if (mode_ == AudioMode::Silent) {
        // Whole frames are advanced and the fraction is carried over, so clips end on time. At
        // 48000 Hz a frame of 1/144 s owes 333.33: 333 go now and 0.33 waits. Unscaled time keeps
        // slow motion from stretching sounds.
        silentBacklog_ += static_cast<double>(engine_.GetTime().unscaledDeltaTime) * mixer_.SampleRate();
        const int frames = static_cast<int>(silentBacklog_);
        silentBacklog_ -= frames;
        if (frames > 0) {
            mixer_.Advance(frames);
        }
    }
    // A source whose voice has ended leaves the list; the others follow their node and the listener.
    std::erase_if(tracked_, [](AudioSource* source) { return !source->RefreshVoice(); });
    // Also frees voices that were stopped and that no source tracks any more.
    mixer_.Collect();
}

}  // namespace eng
