/*
 * Stores shared, read-only clips in an ordered map, so a caller that has found a clip keeps it
 * alive even after another replaces it under the same name.
 */
#include "engine/audio/audio_clip_library.h"

namespace eng {

// A null clip is ignored, so Find returns nullptr only for a missing name.
void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        std::string name = clip->Name();
        clips_[std::move(name)] = std::move(clip);
    }
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
    // The map's transparent comparator lets the string_view be looked up without building a
    // string.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// Names come out in ascending order, because the map is sorted by key.
std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& entry : clips_) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace eng
