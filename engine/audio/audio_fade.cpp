/*
 * Expresses a volume fade as a general tween that reads and writes through the source's Volume and
 * SetVolume; the callbacks hold a raw pointer, so the source must outlive the tween or have its
 * fades killed first.
 */
#include "engine/audio/audio_fade.h"

#include "engine/audio/audio_source.h"

namespace eng {

Tween& DoFade(Tweens& tweens, AudioSource& source, float endVolume, float duration) {
    AudioSource* target = &source;
    return tweens.To(
        target, [target] { return target->Volume(); }, [target](float volume) { target->SetVolume(volume); },
        endVolume, duration);
}

}  // namespace eng
