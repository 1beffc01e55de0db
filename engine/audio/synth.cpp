/*
 * Builds the library of game clips, giving each its name and length at once and its samples on
 * demand. The library is a function-local static, so it is built on the first call, once, even if
 * threads race for it.
 */
#include "engine/audio/synth.h"

#include "engine/audio/synth_tools.h"

namespace eng::synth {
namespace {

using Make = std::shared_ptr<const AudioClip> (*)();

// `seconds` must match the length the maker gives its own canvas, or the announced frame count and
// the samples would differ. The samples are copied out because the made clip is dropped on return.
std::shared_ptr<const AudioClip> Lazy(std::string name, float seconds, Make make) {
    return std::make_shared<const AudioClip>(std::move(name), kSampleRate, CanvasFrames(seconds), [make] {
        const std::shared_ptr<const AudioClip> made = make();
        const std::span<const float> samples = made->Samples();
        return std::vector<float>(samples.begin(), samples.end());
    });
}

}  // namespace

const AudioClipLibrary& GameClips() {
    static const AudioClipLibrary library = [] {
        AudioClipLibrary clips;
        clips.Add(Lazy("Shoot", kShootSeconds, &Shoot));
        // Make is a plain function pointer, so these lambdas cannot capture anything.
        clips.Add(Lazy("Boom1", kBoom1Seconds, [] { return Explosion(1); }));
        clips.Add(Lazy("Boom2", kBoom2Seconds, [] { return Explosion(2); }));
        clips.Add(Lazy("Boom3", kBoom3Seconds, [] { return Explosion(3); }));
        clips.Add(Lazy("UIClick", kUIClickSeconds, &UIClick));
        clips.Add(Lazy("Upgrade", kUpgradeSeconds, &Upgrade));
        clips.Add(Lazy("Coin", kCoinSeconds, &Coin));
        clips.Add(Lazy("BestRecord", kBestRecordSeconds, &BestRecord));
        clips.Add(Lazy("Unlock", kUnlockSeconds, &Unlock));
        clips.Add(Lazy("Music", kMusicSeconds, &Music));
        return clips;
    }();
    return library;
}

}  // namespace eng::synth
