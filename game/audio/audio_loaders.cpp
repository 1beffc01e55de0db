#include "game/audio/audio_loaders.h"

#include "game/audio/audio_manager.h"
#include "game/audio/del_keep_clip.h"
#include "game/audio/music.h"
#include "game/audio/music_binding.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"

namespace rr {

void RegisterGameAudioLoaders(eng::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager",
                                    [](AudioManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<DelKeepClip>("DelKeepClip",
                                   [](DelKeepClip&, const eng::FieldReader&, eng::LoadContext&) {});
}

}  // namespace rr
