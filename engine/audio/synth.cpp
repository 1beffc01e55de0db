/*
 * Builds the full clip library once, on the first call, and hands out the same one afterwards. The
 * static local makes concurrent first calls wait for it.
 */
#include "engine/audio/synth.h"

namespace eng::synth {

const AudioClipLibrary& GameClips() {
    static const AudioClipLibrary library = [] {
        AudioClipLibrary clips;
        clips.Add(Shoot());
        for (int variant = 1; variant <= 3; ++variant) {
            clips.Add(Explosion(variant));
        }
        clips.Add(UIClick());
        clips.Add(Upgrade());
        clips.Add(Coin());
        clips.Add(BestRecord());
        clips.Add(Unlock());
        clips.Add(Music());
        return clips;
    }();
    return library;
}

}  // namespace eng::synth
