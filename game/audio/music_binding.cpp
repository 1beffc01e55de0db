#include "game/audio/music_binding.h"

#include <array>

#include "engine/io/scene_fields.h"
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

std::span<const eng::SceneField<MusicBinding>> MusicBinding::SceneFields() {
    static constexpr std::array kFields{
        eng::Reference<&MusicBinding::music, eng::MissingComponent::kSilent>("music", "the music it drives",
                                                                             "Music"),
    };
    return kFields;
}

}  // namespace rr
