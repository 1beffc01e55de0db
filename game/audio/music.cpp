/*
 * Starts, stops and fades one looping track on an audio source. PlayMusic picks the clip and
 * starts it at volume 0, so nothing is heard until AddVolume raises it; MusicBinding calls the two
 * in that order when the scene starts. Later the sound switch drives MainUISoundOff and
 * MainUISoundOn, which first kill running fades so that an old one does not work against the new
 * one.
 */
#include "game/audio/music.h"

#include <array>

#include "engine/audio/audio_clip_kind.h"
#include "engine/audio/audio_fade.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "game/data/play_datas.h"

namespace rr {

void Music::PlayMusic() {
    // With sound off no clip is chosen here; MainUISoundOn makes up for it by calling PlayMusic
    // when the source has no clip.
    if (!PlayDatas::B_ISAudio || !audioSource) {
        return;
    }
    if (bRandomPlay) {
        if (MUSIC.empty()) {
            return;
        }
        audioSource->SetClip(MUSIC[GetEngine()->GetRandom().Range(0, static_cast<int>(MUSIC.size()))]);
    } else if (nStartPlayIndex >= 0 && nStartPlayIndex < static_cast<int>(MUSIC.size())) {
        audioSource->SetClip(MUSIC[nStartPlayIndex]);
    } else {
        // With three tracks 0 to 2 are accepted; -1 or 3 ends here, as does any index when MUSIC
        // is empty. The source keeps the clip it had, and nothing is started.
        eng::Log::Warning("Music: nStartPlayIndex " + std::to_string(nStartPlayIndex) +
                          " is not a track of MUSIC");
        return;
    }
    audioSource->SetVolume(0);
    audioSource->SetPitch(Pitch);
    audioSource->SetLoop(true);
    audioSource->Play();
}

void Music::StopMusic() {
    if (audioSource) {
        audioSource->Stop();
    }
}

// Starts the clip the source already has and leaves the volume alone, so after a fade-out it needs
// AddVolume to be heard.
void Music::ReplayMusic() {
    if (audioSource) {
        audioSource->Play();
    }
}

void Music::MinusVolume() {
    if (!audioSource) {
        return;
    }
    // The stop waits for the fade's end, one second later; stopping at once would cut the track
    // off.
    eng::DoFade(GetEngine()->Service<eng::Tweens>(), *audioSource, 0, 1.0f).OnComplete([this] {
        StopMusic();
    });
}

void Music::AddVolume() {
    if (audioSource) {
        eng::DoFade(GetEngine()->Service<eng::Tweens>(), *audioSource, Volume, 0.5f);
    }
}

void Music::KillFades() {
    if (audioSource) {
        GetEngine()->Service<eng::Tweens>().Kill(audioSource);
    }
}

void Music::MainUISoundOff() {
    KillFades();
    MinusVolume();
}

void Music::MainUISoundOn() {
    if (!audioSource) {
        return;
    }
    KillFades();
    // A clip already chosen is played again, so bRandomPlay draws no new track when sound comes
    // back on.
    if (audioSource->Clip()) {
        audioSource->Play();
    } else {
        PlayMusic();
    }
    AddVolume();
}

std::span<const eng::SceneField<Music>> Music::SceneFields() {
    using eng::Optional;
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr std::array kFields{
        eng::Reference<&Music::audioSource, eng::MissingComponent::kSilent>(
            "audioSource", "the source the music plays on", "AudioSource"),
        eng::Required<&Music::MUSIC>("MUSIC", "the tracks"),
        Optional<&Music::bRandomPlay>("bRandomPlay", "a random track instead of nStartPlayIndex (optional)"),
        Optional<&Music::bPlayAwake>("bPlayAwake", "read by nothing (optional)"),
        Optional<&Music::nStartPlayIndex>("nStartPlayIndex",
                                          "the track played when not random, default 0 (optional)"),
        Optional<&Music::fDelayTime>("fDelayTime", "read by nothing (optional)"),
        Optional<&Music::Volume>("Volume", "volume the music fades in to, default 1 (optional)"),
        Optional<&Music::Pitch>("Pitch", "pitch the music starts with, default 1 (optional)"),
    };
    return kFields;
}

}  // namespace rr
