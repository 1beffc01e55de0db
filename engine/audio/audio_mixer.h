#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace eng {

// What the game sets on a playing voice.
struct VoiceParams {
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1;
    bool loop = false;
};

// A started voice: its slot and the slot's generation at the start, so a handle kept after the slot was
// reused reads as stopped.
struct VoiceId {
    int slot = -1;
    uint32_t generation = 0;
    bool Valid() const { return slot >= 0; }
};

// Sums the playing voices into interleaved stereo floats.
//
// Two threads share it: the game thread starts, changes and stops voices; the render thread (the audio
// device's callback, or the game thread itself when mixing offline or running without a device) renders.
// They meet only in per-slot atomics, so neither waits for the other and rendering never allocates. A slot
// goes Idle -> Starting (game) -> Playing (render) -> Stopping (game, fades out) -> Finished (render) -> Idle
// (game, releasing the clip). The game holds the clip until the render thread has let go of it.
class AudioMixer {
  public:
    static constexpr int kVoices = 64;
    static constexpr int kChannels = 2;

    explicit AudioMixer(int sampleRate) : sampleRate_(sampleRate) {}

    int SampleRate() const { return sampleRate_; }
    // Only while nothing renders (before an output device starts pulling).
    void SetSampleRate(int sampleRate) { sampleRate_ = sampleRate; }

    // Game thread.
    // Starts `clip` from its beginning; the returned id is invalid when every slot is busy.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Update(VoiceId id, const VoiceParams& params);
    // Fades the voice out over a few milliseconds (no click) and frees it.
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    // Seconds into the voice's clip; 0 once it is no longer playing.
    double Position(VoiceId id) const;
    // Frees the slots whose voices have finished, releasing their clips.
    void Collect();
    int BusySlots() const;
    void SetMasterVolume(float volume) { masterVolume_.store(volume, std::memory_order_relaxed); }
    // A paused mixer renders silence and keeps every voice where it is until resumed.
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool Paused() const { return paused_.load(std::memory_order_relaxed); }
    float MasterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }

    // Render thread: overwrites `frames` frames of interleaved stereo at `out`.
    void Render(float* out, int frames);
    // Render thread: moves the voices on by `frames` without producing sound.
    void Advance(int frames) { Process(nullptr, frames); }
    uint64_t FramesRendered() const { return framesRendered_.load(std::memory_order_relaxed); }

  private:
    enum class State : uint32_t { Idle, Starting, Playing, Stopping, Finished };

    struct Slot {
        std::atomic<State> state{State::Idle};
        std::atomic<float> gainLeft{0};
        std::atomic<float> gainRight{0};
        std::atomic<float> pitch{1};
        std::atomic<bool> loop{false};
        std::atomic<double> position{0};  // frames into the clip, published by the render thread
        // Written by the game while the slot is Idle, published by the release store of Starting.
        const AudioClip* clip = nullptr;
    };
    // Render thread only.
    struct RenderVoice {
        double position = 0;
        float gainLeft = 0;
        float gainRight = 0;
    };
    // Game thread only.
    struct Owner {
        std::shared_ptr<const AudioClip> clip;
        uint32_t generation = 0;
    };

    static_assert(std::atomic<State>::is_always_lock_free && std::atomic<float>::is_always_lock_free &&
                  std::atomic<double>::is_always_lock_free);

    void Process(float* out, int frames);
    // Renders one voice into `out` (nullptr: advance only); returns true when the voice has ended.
    bool RenderInto(Slot& slot, RenderVoice& voice, float* out, int frames, bool stopping) const;
    const Slot* Live(VoiceId id) const;
    static void Store(Slot& slot, const VoiceParams& params);

    int sampleRate_;
    std::atomic<float> masterVolume_{1};
    std::atomic<bool> paused_{false};
    std::atomic<uint64_t> framesRendered_{0};
    std::array<Slot, kVoices> slots_;
    std::array<RenderVoice, kVoices> render_;
    std::array<Owner, kVoices> owners_;
};

}  // namespace eng
