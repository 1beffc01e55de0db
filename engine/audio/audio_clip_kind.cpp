/*
 * Turns the clip names in a scene's fields into shared clips from a single library. Both readers
 * look names up through FindClip, which reports an unknown name against its field, and both return
 * nullopt on such an error, so a caller gets a complete value or none.
 */
#include "engine/audio/audio_clip_kind.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/io/load_context.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

std::shared_ptr<const AudioClip> FindClip(const FieldReader& fields, std::string_view key,
                                          const AudioClipLibrary& clips, const std::string& name) {
    auto clip = clips.Find(name);
    if (!clip) {
        fields.Report(key, "unknown clip '" + name + "'");
    }
    return clip;
}

}  // namespace

const AudioClipLibrary& SceneClips(LoadContext& context) {
    // Either step can come up empty, a context without an engine or an engine without the service,
    // and both lead to synth::GameClips.
    AudioSystem* audio = context.GetEngine() ? context.GetEngine()->FindService<AudioSystem>() : nullptr;
    return audio ? audio->Clips() : synth::GameClips();
}

std::optional<std::shared_ptr<const AudioClip>> SceneKind<std::shared_ptr<const AudioClip>>::Read(
    const FieldReader& fields, std::string_view key, LoadContext& context) {
    const std::optional<std::string> name = fields.OptionalString(key);
    if (!name) {
        return std::nullopt;
    }
    auto clip = FindClip(fields, key, SceneClips(context), *name);
    if (!clip) {
        return std::nullopt;
    }
    return clip;
}

std::optional<std::vector<std::shared_ptr<const AudioClip>>>
SceneKind<std::vector<std::shared_ptr<const AudioClip>>>::Read(const FieldReader& fields,
                                                               std::string_view key, LoadContext& context) {
    // Comparing the error count before and after catches errors from reading the list as well as
    // from the lookups. The loop still goes through every name, so each unknown one is reported,
    // but three names with one unknown give nullopt and not two clips.
    const int errorsBefore = fields.Errors();
    const std::vector<std::string> names = fields.StringList(key);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const std::string& name : names) {
        if (auto clip = FindClip(fields, key, SceneClips(context), name)) {
            clips.push_back(std::move(clip));
        }
    }
    if (fields.Errors() != errorsBefore) {
        return std::nullopt;
    }
    // A list that is empty without any error gives an empty vector, not nullopt.
    return clips;
}

}  // namespace eng
