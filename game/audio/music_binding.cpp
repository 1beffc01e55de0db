/*
 * Turns the shared sound flag into fade calls by polling: Start remembers the flag, and Update
 * calls the music only when the flag differs from that copy.
 */
#include "game/audio/music_binding.h"

#include "game/audio/music.h"
#include "game/data/play_datas.h"

namespace rr {

void MusicBinding::Start() {
    lastAudio_ = PlayDatas::B_ISAudio;
    if (music) {
        music->PlayMusic();
        music->AddVolume();
    }
}

void MusicBinding::Update() {
    if (!music || PlayDatas::B_ISAudio == lastAudio_) {
        return;
    }
    lastAudio_ = PlayDatas::B_ISAudio;
    lastAudio_ ? music->MainUISoundOn() : music->MainUISoundOff();
}

}  // namespace rr
