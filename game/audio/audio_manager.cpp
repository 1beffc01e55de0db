/*
 * Each public method spawns and starts a sound through SpawnAndPlay, then passes it to HandBack
 * with the seconds until its return. A null from SpawnAndPlay ends the call, as there is nothing
 * to give back.
 */
#include "game/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/pool/spawn_pool.h"
#include "game/audio/del_keep_clip.h"
#include "game/data/play_datas.h"
#include "game/data/player_settings.h"
#include "game/flow/pools_manager.h"

namespace rr {
namespace {

// Without a source or a clip the length is 0, so the sound is handed back with no delay.
float ClipSeconds(const eng::AudioSource* source) {
    return source && source->Clip() ? source->Clip()->Length() : 0.0f;
}

// Call this only after a successful SpawnAndPlay: the fallback uses POOL_OBJS untested, relying on
// the check made there.
void HandBack(eng::Node& sound, float seconds) {
    if (auto* keep = sound.GetComponent<DelKeepClip>()) {
        keep->SetDelTime(seconds);
    } else {
        eng::Log::Warning("sound " + sound.Name() + " has no DelKeepClip: returned to the pool after " +
                          std::to_string(seconds) + " s");
        PoolsManager::POOL_OBJS->Despawn(sound, seconds);
    }
}

}  // namespace

eng::Node* AudioManager::SpawnAndPlay(const std::string& strPoolname, const eng::Vec3& position) {
    // With B_ISAudio off nothing is spawned, whereas SoundEffectsOn only decides the muting below.
    if (!PlayDatas::B_ISAudio || !PoolsManager::POOL_OBJS) {
        return nullptr;
    }
    eng::Node* sound = PoolsManager::POOL_OBJS->Spawn(strPoolname, position, eng::Quat(1, 0, 0, 0));
    if (!sound) {
        return nullptr;
    }
    if (auto* source = sound->GetComponent<eng::AudioSource>()) {
        // Spawned and played all the same, so the run does not change with the setting.
        source->SetMuted(!SoundEffectsOn());
        source->Play();
    }
    return sound;
}

void AudioManager::Spawn2DAudio(const std::string& strPoolname) {
    if (eng::Node* sound = SpawnAndPlay(strPoolname, eng::Vec3(0))) {
        HandBack(*sound, ClipSeconds(sound->GetComponent<eng::AudioSource>()));
    }
}

// fDelTime replaces the clip's length: with 5, a 2-second clip is handed back after 5 seconds.
void AudioManager::Spawn2DAudioSetDelTime(const std::string& strPoolname, float fDelTime) {
    if (eng::Node* sound = SpawnAndPlay(strPoolname, eng::Vec3(0))) {
        HandBack(*sound, fDelTime);
    }
}

void AudioManager::Spawn3DAudio(const std::string& strPoolname, const eng::Vec3& vecPostion) {
    if (eng::Node* sound = SpawnAndPlay(strPoolname, vecPostion)) {
        HandBack(*sound, ClipSeconds(sound->GetComponent<eng::AudioSource>()));
    }
}

}  // namespace rr
