#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

// Clips by name. Adding a clip under a name already taken replaces the old one.
class AudioClipLibrary {
  public:
    void Add(std::shared_ptr<const AudioClip> clip);
    // nullptr when there is no clip of that name.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t Size() const { return clips_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace eng
