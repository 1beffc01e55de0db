/*
 * Falls back, while no MyDataManager instance exists, to the values the profile table starts with:
 * music and effects on, reduced motion off.
 */
#include "game/data/player_settings.h"

#include "game/data/my_data_manager.h"

namespace rr {

bool MusicOn() {
    return !MyDataManager::instance || MyDataManager::instance->bMusic;
}

bool SoundEffectsOn() {
    return !MyDataManager::instance || MyDataManager::instance->bSoundEffects;
}

bool ReducedMotion() {
    return MyDataManager::instance && MyDataManager::instance->bReducedMotion;
}

}  // namespace rr
