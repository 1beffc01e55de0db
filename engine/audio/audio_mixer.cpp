/*
 * Mixes up to 64 voices into stereo, split into a game side that claims, changes and frees slots
 * and a render side that plays them. Start fills a slot and publishes it as Starting; Process
 * picks it up, keeps position and smoothed gains in render_, and publishes Finished when the voice
 * ends. Only then does Collect drop the clip and raise the generation, which makes old ids stale.
 * A slot therefore stays taken until the next Collect, which Start also runs before it searches.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Largest gain change per frame: a full-scale change takes about 5 ms, short enough to feel immediate and
// long enough that starts of a stop or a volume jump do not click.
constexpr float kGainStep = 1.0f / 256.0f;

// The last step of a fade to 0 lands on exactly 0, because clamp then returns the whole
// difference. RenderInto depends on that when it tests a stopping voice's gains against 0. From
// gain 1 the fade takes 256 frames.
float Approach(float current, float target) {
    return current + std::clamp(target - current, -kGainStep, kGainStep);
}

// Linear interpolation between neighbouring samples; past the end a looping clip continues at its start.
float SampleAt(std::span<const float> samples, double position, bool loop) {
    // The position must be at least 0 and below the sample count, as this index is unchecked.
    // RenderInto wraps or ends a voice before it gets that far.
    const size_t index = static_cast<size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float current = samples[index];
    float next = 0;
    if (index + 1 < samples.size()) {
        next = samples[index + 1];
    } else if (loop) {
        next = samples[0];
    }
    // Position 2.25 gives three quarters of sample 2 and one quarter of sample 3. The last sample
    // of a clip that does not loop blends towards 0.
    return current + (next - current) * fraction;
}

}  // namespace

// Relaxed order is enough: Start publishes these values with its later release store, and an
// update to a playing voice may be seen field by field without harm to the slot's lifetime.
void AudioMixer::Store(Slot& slot, const VoiceParams& params) {
    slot.gainLeft.store(params.gainLeft, std::memory_order_relaxed);
    slot.gainRight.store(params.gainRight, std::memory_order_relaxed);
    slot.pitch.store(params.pitch, std::memory_order_relaxed);
    slot.loop.store(params.loop, std::memory_order_relaxed);
}

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // An empty clip has no sample to read and would make the loop wrap in RenderInto divide by a
    // length of 0.
    if (!clip || clip->Frames() == 0) {
        return {};
    }
    Collect();
    for (int i = 0; i < kVoices; ++i) {
        Owner& owner = owners_[i];
        // The owner's clip marks a slot as taken, not its state, so a Finished slot cannot be
        // reused before its clip is released.
        if (owner.clip) {
            continue;
        }
        Slot& slot = slots_[i];
        Store(slot, params);
        slot.position.store(0, std::memory_order_relaxed);
        // The raw pointer must be read before the move empties `clip`, and all of the slot must be
        // written before Starting is stored, since the render thread may use it right after.
        slot.clip = clip.get();
        owner.clip = std::move(clip);
        slot.state.store(State::Starting, std::memory_order_release);
        return {i, owner.generation};
    }
    return {};
}

// An id for slot 5, generation 2 stops matching once Collect raises that slot to 3. A finished
// voice still counts as live until it is collected, so IsPlaying checks the state as well.
const AudioMixer::Slot* AudioMixer::Live(VoiceId id) const {
    if (!id.Valid() || id.slot >= kVoices || owners_[id.slot].generation != id.generation ||
        !owners_[id.slot].clip) {
        return nullptr;
    }
    return &slots_[id.slot];
}

void AudioMixer::Update(VoiceId id, const VoiceParams& params) {
    if (Live(id)) {
        Store(slots_[id.slot], params);
    }
}

void AudioMixer::Stop(VoiceId id) {
    if (!Live(id)) {
        return;
    }
    Slot& slot = slots_[id.slot];
    // Not yet picked up by the render thread: nothing was heard, so it can end at once.
    State expected = State::Starting;
    if (slot.state.compare_exchange_strong(expected, State::Finished, std::memory_order_acq_rel)) {
        return;
    }
    // Catches a voice that the render thread moved to Playing just before the first exchange. A
    // slot already Stopping or Finished matches neither and stays as it is.
    expected = State::Playing;
    slot.state.compare_exchange_strong(expected, State::Stopping, std::memory_order_acq_rel);
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    const Slot* slot = Live(id);
    if (!slot) {
        return false;
    }
    const State state = slot->state.load(std::memory_order_acquire);
    return state == State::Starting || state == State::Playing;
}

double AudioMixer::Position(VoiceId id) const {
    if (!IsPlaying(id)) {
        return 0;
    }
    // The position counts clip frames, so it is divided by the clip's rate and not the mixer's:
    // frame 24000 of a 48000 Hz clip is 0.5 s.
    return slots_[id.slot].position.load(std::memory_order_relaxed) / owners_[id.slot].clip->SampleRate();
}

void AudioMixer::Collect() {
    for (int i = 0; i < kVoices; ++i) {
        Owner& owner = owners_[i];
        Slot& slot = slots_[i];
        if (owner.clip && slot.state.load(std::memory_order_acquire) == State::Finished) {
            // Finished is the last thing the render thread writes for a voice, so after the
            // acquire load above the clip can be released on this thread.
            slot.clip = nullptr;
            owner.clip.reset();
            ++owner.generation;
            slot.state.store(State::Idle, std::memory_order_relaxed);
        }
    }
}

int AudioMixer::BusySlots() const {
    return static_cast<int>(
        std::count_if(owners_.begin(), owners_.end(), [](const Owner& o) { return o.clip; }));
}

// Clamping comes after the master volume, so two voices summing to 1.6 at master 0.5 give 0.8;
// clamping first would give 0.5. Unlike Process, this needs a real buffer.
void AudioMixer::Render(float* out, int frames) {
    Process(out, frames);
    const float master = masterVolume_.load(std::memory_order_relaxed);
    for (int i = 0; i < frames * kChannels; ++i) {
        out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
    }
}

void AudioMixer::Process(float* out, int frames) {
    if (out) {
        std::fill(out, out + frames * kChannels, 0.0f);
    }
    // The buffer already holds silence. Leaving here freezes positions and fades alike, and paused
    // frames are not counted in framesRendered_.
    if (Paused()) {
        return;
    }
    for (int i = 0; i < kVoices; ++i) {
        Slot& slot = slots_[i];
        State state = slot.state.load(std::memory_order_acquire);
        if (state == State::Idle || state == State::Finished) {
            continue;
        }
        RenderVoice& voice = render_[i];
        if (state == State::Starting) {
            // render_ still holds the values of the slot's previous voice. Taking the gains
            // directly, without a ramp, keeps the clip's attack intact.
            voice.position = 0;
            voice.gainLeft = slot.gainLeft.load(std::memory_order_relaxed);
            voice.gainRight = slot.gainRight.load(std::memory_order_relaxed);
            // The game may have ended the voice meanwhile; then the slot is no longer ours to touch.
            if (!slot.state.compare_exchange_strong(state, State::Playing, std::memory_order_acq_rel)) {
                continue;
            }
            state = State::Playing;
        }
        if (RenderInto(slot, voice, out, frames, state == State::Stopping)) {
            slot.position.store(0, std::memory_order_relaxed);
            slot.state.store(State::Finished, std::memory_order_release);
        } else {
            slot.position.store(voice.position, std::memory_order_relaxed);
        }
    }
    framesRendered_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

bool AudioMixer::RenderInto(Slot& slot, RenderVoice& voice, float* out, int frames, bool stopping) const {
    const AudioClip& clip = *slot.clip;
    // Moving voices on without sound needs only the clip's length, not its samples.
    const std::span<const float> samples = out ? clip.Samples() : std::span<const float>();
    const double length = static_cast<double>(clip.Frames());
    const double pitch = std::max(0.0f, slot.pitch.load(std::memory_order_relaxed));
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mixer moves 0.91875.
    // At pitch 0 the voice stands still and does not reach its end.
    const double step = pitch * clip.SampleRate() / sampleRate_;
    const bool loop = slot.loop.load(std::memory_order_relaxed);
    const float targetLeft = stopping ? 0.0f : slot.gainLeft.load(std::memory_order_relaxed);
    const float targetRight = stopping ? 0.0f : slot.gainRight.load(std::memory_order_relaxed);

    for (int frame = 0; frame < frames; ++frame) {
        // Gains move even without a buffer, so a stopped voice also finishes its fade when only
        // advanced.
        voice.gainLeft = Approach(voice.gainLeft, targetLeft);
        voice.gainRight = Approach(voice.gainRight, targetRight);
        if (out) {
            const float sample = SampleAt(samples, voice.position, loop);
            out[frame * kChannels] += sample * voice.gainLeft;
            out[frame * kChannels + 1] += sample * voice.gainRight;
        }
        voice.position += step;
        if (voice.position >= length) {
            if (!loop) {
                return true;
            }
            // One step can pass a short clip's end more than once: position 250 in a clip of 100
            // frames wraps to 50.
            voice.position = std::fmod(voice.position, length);
        }
        if (stopping && voice.gainLeft == 0 && voice.gainRight == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace eng
