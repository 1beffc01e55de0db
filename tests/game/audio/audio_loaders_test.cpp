/*
 * Loads small JSON scenes through the component registry and checks what the audio components hold
 * afterwards. LoadSound wraps the component text of a test in a two-object scene, parses it, loads
 * it into the fixture's engine and hands back the object under test. The tests cover fields left
 * out, fields given, bad values with their log lines, and references by object name or clip name.
 * Components stay owned by the engine, so the pointers the tests compare are borrowed.
 */
#include "game/audio/audio_loaders.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_loaders.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/scene/engine.h"
#include "game/audio/music.h"
#include "game/audio/music_binding.h"
#include "game/audio/sound_settings.h"

namespace rr {
namespace {

class GameAudioLoadersTest : public ::testing::Test {
  protected:
    // The scenes mix the engine's AudioSource with the game's own components, so both sets of
    // loaders go into the one registry before anything is loaded.
    GameAudioLoadersTest() {
        eng::RegisterAudioLoaders(registry);
        RegisterGameAudioLoaders(registry);
    }

    // The objects of a scene file that holds `components` on an object "Sound" beside a source "Source".
    eng::Node* LoadSound(const std::string& components) {
        // The argument is spliced in as it stands, so it must be one or more JSON objects
        // separated by commas. "Sound" is the second object, which is why the expected messages
        // further down start with /objects/1/components/.
        const std::string text = R"({"objects": [
            {"name": "Source", "components": [{"type": "AudioSource"}]},
            {"name": "Sound", "components": [)" +
                                 components + "]}]}";
        const auto document = std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Parse(
            text, "sounds.json", [](const std::string&, std::string&, std::string& problem) {
                // Every include is refused with a reason; the scenes here are complete in
                // themselves.
                problem = "no includes here";
                return false;
            }));
        const std::vector<eng::Node*> roots = eng::SceneLoader(registry).LoadInto(engine, document);
        // Anything but two roots gives null, so callers assert on the result before they use it.
        return roots.size() == 2 ? roots[1] : nullptr;
    }

    eng::ComponentRegistry registry;
    eng::Engine engine;
};

// A scene that carries the four sound-settings components loads them; what is left out keeps its default
// (a distance of 70, volume and pitch 1 except on SoundEFX).
TEST_F(GameAudioLoadersTest, SoundSettingsLoadWithTheirDefaults) {
    eng::Node* sound = LoadSound(
        R"({"type": "PlayOnWake"}, {"type": "UIIndexSound"}, {"type": "UISound"}, {"type": "SoundEFX"})");
    ASSERT_NE(sound, nullptr);
    const auto* wake = sound->GetComponent<PlayOnWake>();
    const auto* index = sound->GetComponent<UIIndexSound>();
    const auto* ui = sound->GetComponent<UISound>();
    const auto* efx = sound->GetComponent<SoundEFX>();
    ASSERT_TRUE(wake && index && ui && efx);
    EXPECT_EQ(wake->fMaxDistance, 70);
    EXPECT_EQ(wake->fDelayTime, 0);
    EXPECT_EQ(wake->nPlayIndex, 0);
    EXPECT_EQ(wake->audioSource, nullptr);
    EXPECT_TRUE(wake->clips.empty());
    // SoundEFX is kept out of this loop because its volume and pitch start at 0, not 1; it is
    // checked on its own below.
    for (const auto& [volume, pitch] :
         {std::pair{wake->Volume, wake->Pitch}, std::pair{index->Volume, index->Pitch},
          std::pair{ui->Volume, ui->Pitch}}) {
        EXPECT_EQ(volume, 1);
        EXPECT_EQ(pitch, 1);
    }
    EXPECT_EQ(efx->Volume, 0);
    EXPECT_EQ(efx->Pitch, 0);
}

// Each number given here differs from its default, for example 40 against a distance of 70, so a
// field the loader skipped would show. The fractions are exact in binary, which makes comparing
// with EXPECT_EQ sound.
TEST_F(GameAudioLoadersTest, SoundSettingsTakeEveryField) {
    eng::Node* sound =
        LoadSound(R"({"type": "PlayOnWake", "audioSource": "Source", "clips": ["Boom1", "Shoot"],
                                     "Volume": 0.5, "Pitch": 1.25, "fDelayTime": 0.75, "nPlayIndex": 1,
                                     "fMaxDistance": 40},
                                    {"type": "SoundEFX", "audioSource": "Source", "clips": ["Coin"], "Volume": 0.25,
                                     "Pitch": 2})");
    ASSERT_NE(sound, nullptr);
    const auto* wake = sound->GetComponent<PlayOnWake>();
    const auto* efx = sound->GetComponent<SoundEFX>();
    ASSERT_TRUE(wake && efx);
    ASSERT_NE(wake->audioSource, nullptr);
    // The text names an object, and the field ends up pointing at the AudioSource on that object.
    EXPECT_EQ(wake->audioSource->GetNode().Name(), "Source");
    ASSERT_EQ(wake->clips.size(), 2u);
    EXPECT_EQ(wake->clips[0]->Name(), "Boom1");
    EXPECT_EQ(wake->clips[1]->Name(), "Shoot");
    EXPECT_EQ(wake->Volume, 0.5f);
    EXPECT_EQ(wake->Pitch, 1.25f);
    EXPECT_EQ(wake->fDelayTime, 0.75f);
    EXPECT_EQ(wake->nPlayIndex, 1);
    EXPECT_EQ(wake->fMaxDistance, 40);
    // Two components that name the same object share one source, not a copy each.
    EXPECT_EQ(efx->audioSource, wake->audioSource);
    ASSERT_EQ(efx->clips.size(), 1u);
    EXPECT_EQ(efx->clips[0]->Name(), "Coin");
    EXPECT_EQ(efx->Volume, 0.25f);
    EXPECT_EQ(efx->Pitch, 2);
}

// A bad value is one line naming the place, and only its component is left out.
TEST_F(GameAudioLoadersTest, ABadSoundSettingIsOneLineAndLeavesOnlyItsComponentOut) {
    // A case pairs one faulty component with the full line expected in the log: file, path to the
    // place, then the problem. A wrong value is reported at its field, and a missing list at the
    // path it would have had.
    const struct Case {
        std::string component;
        std::string line;
    } cases[] = {
        {R"({"type": "UISound", "clips": ["Boom9"]})",
         "sounds.json: /objects/1/components/0/clips: unknown clip 'Boom9'"},
        {R"({"type": "UIIndexSound", "Volume": "loud"})",
         "sounds.json: /objects/1/components/0/Volume: expected number, found string \"loud\""},
        {R"({"type": "PlayOnWake", "nPlayIndex": 1.5})",
         "sounds.json: /objects/1/components/0/nPlayIndex: expected integer, found number 1.5"},
        {R"({"type": "Music", "audioSource": "Source", "MUSIC": ["Music", "Nope"]})",
         "sounds.json: /objects/1/components/0/MUSIC: unknown clip 'Nope'"},
        {R"({"type": "Music", "audioSource": "Source"})",
         "sounds.json: /objects/1/components/0/MUSIC: missing list of strings"},
    };
    // All cases load into the same engine, so objects of earlier cases are still in it; the root
    // count in LoadSound concerns only what its own load returned.
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one from taking in lines of the case
        // before.
        eng::LogCapture log;
        // The good SoundEFX comes after the faulty component, so the fault sits at index 0 and
        // finding SoundEFX proves that loading went on past it.
        eng::Node* sound = LoadSound(c.component + R"(, {"type": "SoundEFX"})");
        ASSERT_NE(sound, nullptr) << c.component;
        // One component left means the faulty one was dropped whole, not kept with defaults in
        // place of the bad field.
        EXPECT_EQ(sound->Components().size(), 1u) << c.component;
        EXPECT_NE(sound->GetComponent<SoundEFX>(), nullptr) << c.component;
        EXPECT_EQ(log.Count(c.line), 1) << c.component;
    }
}

// MusicBinding names "Sound", the very object it sits on, so the reference has to resolve to the
// Music component beside it.
TEST_F(GameAudioLoadersTest, MusicTakesItsTracksAndSettings) {
    eng::Node* sound =
        LoadSound(R"({"type": "Music", "audioSource": "Source", "MUSIC": ["Music"], "bRandomPlay": true,
                                     "bPlayAwake": true, "nStartPlayIndex": 0, "fDelayTime": 2, "Volume": 0.5,
                                     "Pitch": 1.5},
                                    {"type": "MusicBinding", "music": "Sound"})");
    ASSERT_NE(sound, nullptr);
    const auto* music = sound->GetComponent<Music>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->audioSource, nullptr);
    ASSERT_EQ(music->MUSIC.size(), 1u);
    EXPECT_EQ(music->MUSIC[0]->Name(), "Music");
    EXPECT_TRUE(music->bRandomPlay);
    EXPECT_TRUE(music->bPlayAwake);
    EXPECT_EQ(music->fDelayTime, 2);
    EXPECT_EQ(music->Volume, 0.5f);
    EXPECT_EQ(music->Pitch, 1.5f);
    ASSERT_NE(sound->GetComponent<MusicBinding>(), nullptr);
    EXPECT_EQ(sound->GetComponent<MusicBinding>()->music, music);
}

}  // namespace
}  // namespace rr
