/*
 * Registers the component with the audio system when enabled, along with its node's current
 * position, and withdraws it when disabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"

namespace eng {

void AudioListener::OnEnable() {
    AudioSystem& system = GetEngine()->Service<AudioSystem>();
    system.SetListener(this);
    system.SetListenerPosition(GetNode().Position());
}

void AudioListener::OnDisable() {
    // The engine may be absent here, and FindService may give null, so both are checked before
    // use.
    AudioSystem* system = GetEngine() ? GetEngine()->FindService<AudioSystem>() : nullptr;
    // If A and then B were enabled, B is the listener, and disabling A must not clear it.
    if (system && system->Listener() == this) {
        system->SetListener(nullptr);
    }
}

}  // namespace eng
