/*
 * Holds a node's sound settings and the handle of its current voice in the mixer. Play starts a
 * voice, sets system_ and has the AudioSystem track this source; from then on a changed gain,
 * pitch, loop or distance setting goes out at once through PushParams. The system calls
 * RefreshVoice each frame, so the gains follow movement and an ended voice is let go. Stop drops
 * the handle at once while the mixer fades the sound out by itself.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace eng {
namespace {

// How far a sound fully to one side leans into that ear; the other ear still hears some of it.
constexpr float kPanWidth = 0.7f;

}  // namespace

// The system tracks sources by raw pointer, so this one must leave its list before it is gone.
// After an earlier Stop this does nothing.
AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // The mixer holds its own reference to the old clip, so the fade can run on after clip_ is
    // replaced.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetMuted(bool muted) {
    muted_ = muted;
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushParams();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    minDistance_ = std::max(minDistance, 0.01f);
    // ParamsFor divides by the gap between the two, so they are kept apart: distances 5 and 2
    // become 5 and 5.01.
    maxDistance_ = std::max(maxDistance, minDistance_ + 0.01f);
    PushParams();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource '" + GetNode().Path() + "': cannot play while inactive");
        return;
    }
    if (!clip_) {
        Log::Warning("AudioSource '" + GetNode().Path() + "': no clip to play");
        return;
    }
    // On a restart the old voice fades in its own slot while the new one takes another, so one
    // source can briefly occupy two.
    Stop();
    AudioSystem& system = GetEngine()->Service<AudioSystem>();
    if (system.Mode() == AudioMode::Device) {
        // Here rather than in the device's callback, which must never wait; offline, the caller's mixing
        // makes them, and running silent needs none.
        clip_->Samples();
    }
    voice_ = system.Mixer().Start(clip_, ParamsFor(system.ListenerPosition()));
    if (!voice_.Valid()) {
        system.ReportNoFreeVoice(clip_->Name());
        return;
    }
    // Set only once a voice exists, so a failed Play leaves the source stopped and untracked.
    system_ = &system;
    system.Track(*this);
}

void AudioSource::Stop() {
    if (!system_) {
        return;
    }
    system_->Mixer().Stop(voice_);
    system_->Untrack(*this);
    system_ = nullptr;
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    return system_ && system_->Mixer().IsPlaying(voice_);
}

float AudioSource::Time() const {
    return system_ ? static_cast<float>(system_->Mixer().Position(voice_)) : 0.0f;
}

VoiceParams AudioSource::ParamsFor(const Vec3& listener) const {
    float left = 1;
    float right = 1;
    if (spatialBlend_ > 0) {
        const Vec3 offset = GetNode().Position() - listener;
        const float distance = glm::length(offset);
        // With distances 1 and 70, a sound 35.5 away is attenuated to 0.5. Directly to the right
        // at blend 1 that gives left 0.15 and right 0.5; at blend 0.5, left 0.575 and right 0.75.
        const float attenuation =
            1.0f - std::clamp((distance - minDistance_) / (maxDistance_ - minDistance_), 0.0f, 1.0f);
        // The side is judged along the x axis, since only the listener's position comes in, not
        // its rotation. Near zero distance there is no direction to divide out, so the sound stays
        // centred.
        const float pan = distance > 1e-4f ? kPanWidth * std::clamp(offset.x / distance, -1.0f, 1.0f) : 0.0f;
        const float left3d = attenuation * std::min(1.0f, 1.0f - pan);
        const float right3d = attenuation * std::min(1.0f, 1.0f + pan);
        left += (left3d - left) * spatialBlend_;
        right += (right3d - right) * spatialBlend_;
    }
    const float gain = muted_ ? 0.0f : volume_;
    return {gain * left, gain * right, pitch_, loop_};
}

// Clears the link without calling Stop: AudioSystem::OnFrame calls this while erasing from its
// tracked list, and Untrack would change that same list. Returning false is what removes the
// entry.
bool AudioSource::RefreshVoice() {
    if (!IsPlaying()) {
        system_ = nullptr;
        voice_ = {};
        return false;
    }
    PushParams();
    return true;
}

void AudioSource::PushParams() {
    if (system_) {
        system_->Mixer().Update(voice_, ParamsFor(system_->ListenerPosition()));
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // Fades hold a pointer to this source.
    if (Tweens* tweens = GetEngine() ? GetEngine()->FindService<Tweens>() : nullptr) {
        tweens->Kill(this);
    }
}

}  // namespace eng
