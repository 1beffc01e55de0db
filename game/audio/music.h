#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"

namespace eng {
class AudioSource;
}

namespace rr {

// One looping background track on its own audio source, faded in and out.
class Music : public eng::Behaviour {
  public:
    eng::AudioSource* audioSource = nullptr;
    // Kept as spelled: scene-file key, see docs/glossary.md.
    std::vector<std::shared_ptr<const eng::AudioClip>> MUSIC;
    bool bRandomPlay = false;
    bool bPlayAwake = false;
    int nStartPlayIndex = 0;
    float fDelayTime = 0;
    float Volume = 1;
    float Pitch = 1;

    static std::span<const eng::SceneField<Music>> SceneFields();

    void PlayMusic();
    void StopMusic();
    void ReplayMusic();  // named by the game's design; no caller yet
    void MinusVolume();
    void AddVolume();
    void MainUISoundOff();
    void MainUISoundOn();

  private:
    void KillFades();
};

}  // namespace rr
