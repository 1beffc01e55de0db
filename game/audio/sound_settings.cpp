/*
 * Describes four sound components to the scene loader: for each, a table ties scene-file keys to
 * members and gives each a short text. The SceneFields functions return spans over static tables,
 * so callers get a view and own nothing. Three of the classes share the texts below, while
 * SoundEFX has its own for volume and pitch because its defaults differ.
 */
#include "game/audio/sound_settings.h"

#include <array>

#include "engine/audio/audio_clip_kind.h"
#include "engine/audio/audio_source.h"
#include "engine/io/scene_fields.h"

namespace rr {
namespace {

using eng::MissingComponent;
using eng::Optional;
using eng::Presence;
using eng::Reference;

constexpr std::string_view kSource = "the source the sound plays on (optional)";
constexpr std::string_view kClips = "the clips (optional)";
// The default is only told here; the value itself is the member's initialiser in the header, so
// the two must be changed together. The same holds for the other texts that name a default.
constexpr std::string_view kVolume = "volume, default 1 (optional)";
constexpr std::string_view kPitch = "pitch, default 1 (optional)";

}  // namespace

std::span<const eng::SceneField<PlayOnWake>> PlayOnWake::SceneFields() {
    // Static storage keeps the table alive behind the returned span.
    static constexpr std::array kFields{
        Reference<&PlayOnWake::audioSource, MissingComponent::kWarning, Presence::kOptional>(
            "audioSource", kSource, "AudioSource"),
        Optional<&PlayOnWake::clips>("clips", kClips),
        Optional<&PlayOnWake::Volume>("Volume", kVolume),
        Optional<&PlayOnWake::Pitch>("Pitch", kPitch),
        Optional<&PlayOnWake::fDelayTime>("fDelayTime", "seconds before it plays, default 0 (optional)"),
        Optional<&PlayOnWake::nPlayIndex>("nPlayIndex", "the track played, default 0 (optional)"),
        Optional<&PlayOnWake::fMaxDistance>("fMaxDistance", "metres where it is gone, default 70 (optional)"),
    };
    return kFields;
}

std::span<const eng::SceneField<UIIndexSound>> UIIndexSound::SceneFields() {
    static constexpr std::array kFields{
        Reference<&UIIndexSound::audioSource, MissingComponent::kWarning, Presence::kOptional>(
            "audioSource", kSource, "AudioSource"),
        Optional<&UIIndexSound::clips>("clips", kClips),
        Optional<&UIIndexSound::Volume>("Volume", kVolume),
        Optional<&UIIndexSound::Pitch>("Pitch", kPitch),
    };
    return kFields;
}

// The same keys as UIIndexSound, but the entries are typed by class and point at its members, so
// the table cannot be shared.
std::span<const eng::SceneField<UISound>> UISound::SceneFields() {
    static constexpr std::array kFields{
        Reference<&UISound::audioSource, MissingComponent::kWarning, Presence::kOptional>(
            "audioSource", kSource, "AudioSource"),
        Optional<&UISound::clips>("clips", kClips),
        Optional<&UISound::Volume>("Volume", kVolume),
        Optional<&UISound::Pitch>("Pitch", kPitch),
    };
    return kFields;
}

// A scene that gives neither Volume nor Pitch leaves both at 0 here, where the other three classes
// have 1, so the shared kVolume and kPitch texts would be wrong.
std::span<const eng::SceneField<SoundEFX>> SoundEFX::SceneFields() {
    static constexpr std::array kFields{
        Reference<&SoundEFX::audioSource, MissingComponent::kWarning, Presence::kOptional>(
            "audioSource", kSource, "AudioSource"),
        Optional<&SoundEFX::clips>("clips", kClips),
        Optional<&SoundEFX::Volume>("Volume", "volume, default 0 (optional)"),
        Optional<&SoundEFX::Pitch>("Pitch", "pitch, default 0 (optional)"),
    };
    return kFields;
}

}  // namespace rr
