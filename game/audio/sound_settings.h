#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"

namespace eng {
class AudioSource;
}

namespace rr {

// Sound settings that scene objects carry: a source, clips, volume and pitch (and for PlayOnWake a delay,
// a track and a distance). They have no operations and nothing reads them; they are loaded so that a scene
// carrying them keeps them. Kept as spelled: scene-file names, see docs/glossary.md.
class PlayOnWake : public eng::Component {
  public:
    eng::AudioSource* audioSource = nullptr;
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    float Volume = 1;
    float Pitch = 1;
    float fDelayTime = 0;
    int nPlayIndex = 0;
    float fMaxDistance = 70;

    static std::span<const eng::SceneField<PlayOnWake>> SceneFields();
};

class UIIndexSound : public eng::Component {
  public:
    eng::AudioSource* audioSource = nullptr;
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    float Volume = 1;
    float Pitch = 1;

    static std::span<const eng::SceneField<UIIndexSound>> SceneFields();
};

class UISound : public eng::Component {
  public:
    eng::AudioSource* audioSource = nullptr;
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    float Volume = 1;
    float Pitch = 1;

    static std::span<const eng::SceneField<UISound>> SceneFields();
};

// Its volume and pitch have no default of their own.
class SoundEFX : public eng::Component {
  public:
    eng::AudioSource* audioSource = nullptr;
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    float Volume = 0;
    float Pitch = 0;

    static std::span<const eng::SceneField<SoundEFX>> SceneFields();
};

}  // namespace rr
