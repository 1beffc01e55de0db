#include "game/audio/audio_loaders.h"

#include "game/audio/audio_manager.h"
#include "game/audio/del_keep_clip.h"

namespace rr {

void RegisterGameAudioLoaders(eng::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager",
                                    [](AudioManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<DelKeepClip>("DelKeepClip",
                                   [](DelKeepClip&, const eng::FieldReader&, eng::LoadContext&) {});
}

}  // namespace rr
