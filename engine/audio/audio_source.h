#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class AudioSystem;

// Plays a clip on its node. Spatial blend 0 is heard the same everywhere (interface sounds); 1 is heard
// from the listener's position: full volume within the min distance, fading linearly to nothing at the max
// distance, and panned to the side the sound is on. The sound stops when the node is deactivated or
// destroyed; with play-on-awake it starts each time the node is activated.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    // A muted source plays on, unheard: it keeps its time, its end and its volume.
    bool Muted() const { return muted_; }
    void SetMuted(bool muted);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0..3, a factor on speed and frequency
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // 0 (2D) .. 1 (3D)
    float MinDistance() const { return minDistance_; }
    float MaxDistance() const { return maxDistance_; }
    // Bad ranges are corrected: min at least 0.01, max above min.
    void SetDistances(float minDistance, float maxDistance);

    // Starts the clip from its beginning (restarting it when it plays already).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip; 0 when not playing.
    float Time() const;

    // Left and right gains and the rate for a listener at `listener`.
    VoiceParams ParamsFor(const Vec3& listener) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    // Sends the current settings to the voice; false once the voice has ended.
    bool RefreshVoice();
    void ForgetSystem() { system_ = nullptr; }
    void PushParams();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool muted_ = false;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 70;
    AudioSystem* system_ = nullptr;  // set while a voice of ours may be playing
    VoiceId voice_;
};

}  // namespace eng
