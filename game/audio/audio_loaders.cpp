/*
 * Connects the audio component names used in scene data to their C++ types and fills in their
 * fields. Music takes its clips and playback settings from its fields, and MusicBinding takes a
 * link to a Music component, while AudioManager and DelKeepClip have nothing to read. Links to
 * other nodes go through the load context.
 */
#include "game/audio/audio_loaders.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "game/audio/audio_manager.h"
#include "game/audio/del_keep_clip.h"
#include "game/audio/music.h"
#include "game/audio/music_binding.h"

namespace rr {
namespace {

void FillMusic(Music& music, const eng::FieldReader& fields, eng::LoadContext& context) {
    context.ResolveNode(fields, "audioSource", [&music](eng::Node* node) {
        // A missing node, or one without an AudioSource, leaves the pointer null, which Music's
        // playback methods check for.
        music.audioSource = node ? node->GetComponent<eng::AudioSource>() : nullptr;
    });
    for (const std::string& name : fields.StringList("MUSIC")) {
        if (auto clip = eng::synth::GameClips().Find(name)) {
            music.MUSIC.push_back(std::move(clip));
        } else {
            // An unknown name is reported and skipped, so later clips move up. With {a, x, b} and
            // x unknown, b ends at index 1, and nStartPlayIndex counts in that shortened list.
            fields.Report("MUSIC", "unknown clip '" + name + "'");
        }
    }
    music.bRandomPlay = fields.OptionalBool("bRandomPlay").value_or(false);
    music.bPlayAwake = fields.OptionalBool("bPlayAwake").value_or(false);
    music.nStartPlayIndex = fields.OptionalInt("nStartPlayIndex").value_or(0);
    music.fDelayTime = fields.OptionalFloat("fDelayTime").value_or(0);
    // Absent fields give full volume and normal pitch, whereas the delay and start index above
    // fall back to 0.
    music.Volume = fields.OptionalFloat("Volume").value_or(1);
    music.Pitch = fields.OptionalFloat("Pitch").value_or(1);
}

}  // namespace

void RegisterGameAudioLoaders(eng::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager",
                                    [](AudioManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<DelKeepClip>("DelKeepClip",
                                   [](DelKeepClip&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<Music>("Music", FillMusic);
    registry.Register<MusicBinding>(
        "MusicBinding", [](MusicBinding& binding, const eng::FieldReader& fields, eng::LoadContext& context) {
            context.ResolveNode(fields, "music", [&binding](eng::Node* node) {
                binding.music = node ? node->GetComponent<Music>() : nullptr;
            });
        });
}

}  // namespace rr
