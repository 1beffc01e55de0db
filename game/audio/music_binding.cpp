#include "game/audio/music_binding.h"

#include "engine/audio/audio_source.h"
#include "game/audio/music.h"
#include "game/data/play_datas.h"
#include "game/data/player_settings.h"

namespace rr {

void MusicBinding::Start() {
    lastAudio_ = PlayDatas::B_ISAudio;
    if (music) {
        FollowMusicSetting();
        music->PlayMusic();
        music->AddVolume();
    }
}

void MusicBinding::FollowMusicSetting() {
    // Muted rather than stopped: the track goes on as the sound switch has it, unheard.
    if (music->audioSource) {
        music->audioSource->SetMuted(!MusicOn());
    }
}

void MusicBinding::Update() {
    if (!music) {
        return;
    }
    FollowMusicSetting();
    if (PlayDatas::B_ISAudio == lastAudio_) {
        return;
    }
    lastAudio_ = PlayDatas::B_ISAudio;
    lastAudio_ ? music->MainUISoundOn() : music->MainUISoundOff();
}

}  // namespace rr
