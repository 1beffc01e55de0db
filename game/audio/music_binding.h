#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

class Music;

// Binds the music's operations to the play scene's events: the track fades in when the scene starts, and
// follows the sound switch (fading out when sound is switched off, back in when it is switched on); the
// music setting mutes it.
class MusicBinding : public eng::Behaviour {
  public:
    Music* music = nullptr;

    void Start() override;
    void Update() override;

  private:
    void FollowMusicSetting();

    bool lastAudio_ = false;
};

}  // namespace rr
