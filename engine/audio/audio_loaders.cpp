#include "engine/audio/audio_loaders.h"

#include "engine/audio/audio_bounds.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/io/value_bounds.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// An optional number that must lie in [min, max]; out of range is reported (and the source skipped).
float ReadInRange(const FieldReader& fields, std::string_view key, float fallback, float min, float max) {
    const float value = fields.OptionalFloat(key).value_or(fallback);
    if (value < min || value > max) {
        fields.Report(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        return fallback;
    }
    return value;
}

void FillAudioSource(AudioSource& source, const FieldReader& fields, LoadContext& context) {
    if (auto name = fields.OptionalString("clip")) {
        const AudioClipLibrary& clips =
            context.GetEngine() ? context.GetEngine()->Service<AudioSystem>().Clips() : synth::GameClips();
        if (auto clip = clips.Find(*name)) {
            source.SetClip(std::move(clip));
        } else {
            fields.Report("clip", "unknown clip '" + *name + "'");
        }
    }
    source.SetVolume(ReadInRange(fields, "volume", 1, 0, 1));
    source.SetPitch(ReadInRange(fields, "pitch", 1, 0, 3));
    source.SetSpatialBlend(ReadInRange(fields, "spatialBlend", 0, 0, 1));
    source.SetLoop(fields.OptionalBool("loop").value_or(false));
    source.SetPlayOnAwake(fields.OptionalBool("playOnAwake").value_or(false));
    const float minDistance =
        OptionalBoundedFloat(fields, "minDistance", AudioBounds::kDistance).value_or(source.MinDistance());
    const float maxDistance =
        OptionalBoundedFloat(fields, "maxDistance", AudioBounds::kDistance).value_or(source.MaxDistance());
    if (minDistance <= 0 || maxDistance <= minDistance) {
        fields.Report("maxDistance", "distances must satisfy 0 < minDistance < maxDistance");
        return;
    }
    source.SetDistances(minDistance, maxDistance);
}

}  // namespace

void RegisterAudioLoaders(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource", FillAudioSource);
    registry.Register<AudioListener>("AudioListener",
                                     [](AudioListener&, const FieldReader&, LoadContext&) {});
}

}  // namespace eng
