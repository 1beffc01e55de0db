#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/io/scene_kind.h"

namespace eng {

// The clips a scene names: the engine's sound system's when it has one, otherwise the game's own.
const AudioClipLibrary& SceneClips(LoadContext& context);

// A clip, written as its name in the clip library ("Boom1").
template <>
struct SceneKind<std::shared_ptr<const AudioClip>> {
    static constexpr std::string_view kName = "clip name";
    static constexpr std::string_view kExpected = value_names::kString;
    static std::optional<std::shared_ptr<const AudioClip>> Read(const FieldReader& fields,
                                                                std::string_view key, LoadContext& context);
};

// Clips, written as a list of their names.
template <>
struct SceneKind<std::vector<std::shared_ptr<const AudioClip>>> {
    static constexpr std::string_view kName = "list of clip names";
    static constexpr std::string_view kExpected = value_names::kStringList;
    static std::optional<std::vector<std::shared_ptr<const AudioClip>>> Read(const FieldReader& fields,
                                                                             std::string_view key,
                                                                             LoadContext& context);
};

}  // namespace eng
