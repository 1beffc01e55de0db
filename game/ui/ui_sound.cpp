/*
 * Hands the pool name to the audio manager, and plays nothing without one.
 */
#include "game/ui/ui_sound.h"

#include "game/audio/audio_manager.h"

namespace rr {

void PlayUISound(const std::string& strPoolname) {
    if (AudioManager::_instance) {
        AudioManager::_instance->Spawn2DAudio(strPoolname);
    }
}

}  // namespace rr
