// The settings panel in the play scene as it ships: opened from the menu's settings button, each row flips
// its setting at once and keeps it in the profile, the panel takes every tap while it is up, and the
// settings change what is heard and seen but never the run.
#include "game/ui/settings_panel.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/interpolated.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_services.h"
#include "game/flow/pools_manager.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "game/ui/main_ui.h"
#include "game/ui/pause_overlay.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

using Row = SettingsPanel::Row;

// Opens the panel by its menu button and taps its rows at their real places, so the checks cover
// the way from the pointer to the profile. Expected values are read from MyDataManager, the labels
// and the counted events.
class SettingsPanelTest : public PlayScene {
  public:
    void SetUp() override {
        ProvideGameServices(engine);
        PlayScene::SetUp();
        panel = &engine.Service<SettingsPanel>();
    }
    // RowY() is the row's top edge in design units; the middle of the row is converted because
    // Click() takes screen points.
    eng::Vec2 PointOf(Row row) {
        return UI().DesignToScreen({SettingsPanel::kRowX + SettingsPanel::kRowWidth / 2,
                                    SettingsPanel::RowY(row) + SettingsPanel::kRowHeight / 2});
    }
    using PlayScene::PointOf;
    // Needs the menu on screen, so call it before a run starts. Its ASSERT ends this helper alone,
    // hence ASSERT_NO_FATAL_FAILURE around the calls.
    void OpenPanel() {
        Click(PointOf("btnSettings"));
        ASSERT_TRUE(panel->Open());
    }
    void Escape() {
        engine.GetInput().PressKey(eng::KeyAction::Back);
        // The key goes through the pause overlay even when the panel is up: TakeBackKey() is where
        // Escape is turned into closing the panel or pausing.
        engine.Service<PauseOverlay>().TakeBackKey();
        Frame();
    }
    // Finishes outstanding saves before it looks, so the reason belongs to the latest change. With
    // no save reported it returns an empty string, which fails the caller's comparison instead of
    // reading a missing event.
    std::string LastSaveReason() {
        MyDataManager::instance->FinishSaves();
        const auto saved = Last("saved");
        return saved ? saved->at("reason").get<std::string>() : "";
    }

    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, RowsEndAtTheirEdges) {
    struct Case {
        float x, y;
        Row expected;
    };
    const float left = SettingsPanel::kRowX, right = left + SettingsPanel::kRowWidth;
    const float height = SettingsPanel::kRowHeight;
    const float sound = SettingsPanel::RowY(Row::Sound), music = SettingsPanel::RowY(Row::Music);
    const float close = SettingsPanel::RowY(Row::Close);
    // Edges count as part of the row on all sides, as for the pause overlay's buttons. RowAt() is
    // static and works on design points, so the panel need not be open.
    const Case cases[] = {
        {left, sound, Row::Sound},
        {left - 1, sound, Row::None},
        {right, sound + height, Row::Sound},
        {right + 1, sound + height, Row::None},
        {540, sound - 1, Row::None},
        {540, sound + height + 1, Row::None},  // the gap between two rows
        {540, music - 1, Row::None},
        {540, music, Row::Music},
        {540, SettingsPanel::RowY(Row::Effects), Row::Effects},
        {540, SettingsPanel::RowY(Row::FullScreen) + height, Row::FullScreen},
        {540, SettingsPanel::RowY(Row::ReducedMotion), Row::ReducedMotion},
        {540, close, Row::Close},
        {540, close + height, Row::Close},
        {540, close + height + 1, Row::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsPanel::RowAt({c.x, c.y}), c.expected) << c.x << ", " << c.y;
    }
    EXPECT_EQ(music, sound + 175);
    // Rows stand 175 design units apart, so Close, five steps down, starts 875 below Sound.
    EXPECT_EQ(close, sound + 5 * 175);
}

// Each switch row flips its own setting and no other, keeps it with a checkpoint, and reads as it stands.
TEST_F(SettingsPanelTest, EachRowFlipsItsSettingAndKeepsIt) {
    struct Case {
        Row row;
        // A pointer to member, so one loop can read a different setting of the same profile for
        // each row.
        bool MyDataManager::*field;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {Row::Music, &MyDataManager::bMusic, "Music: on", "Music: off"},
        {Row::Effects, &MyDataManager::bSoundEffects, "Sound effects: on", "Sound effects: off"},
        {Row::FullScreen, &MyDataManager::bFullScreen, "Full screen: on", "Full screen: off"},
        {Row::ReducedMotion, &MyDataManager::bReducedMotion, "Reduced motion: on", "Reduced motion: off"},
    };
    MyDataManager& profile = *MyDataManager::instance;
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    for (const Case& c : cases) {
        // Read from the profile, so the loop works from either starting value. Music starts on:
        // its label reads "Music: on", the tap makes the field false, and the label then reads
        // "Music: off".
        const bool before = profile.*c.field;
        EXPECT_EQ(SettingsPanel::Label(c.row), before ? c.on : c.off);
        Click(PointOf(c.row));
        EXPECT_EQ(profile.*c.field, !before) << c.on;
        EXPECT_EQ(SettingsPanel::Label(c.row), before ? c.off : c.on);
        // Asked after each tap, so every row has to cause its own checkpoint.
        EXPECT_EQ(LastSaveReason(), "settings") << c.on;
        EXPECT_TRUE(profile.bIsAudio) << "the sound switch stays as it was";
        EXPECT_TRUE(panel->Open());
    }
    // Each row was tapped once, so these values also pin the starting ones: music and effects on,
    // full screen and reduced motion off.
    EXPECT_FALSE(profile.bMusic);
    EXPECT_FALSE(profile.bSoundEffects);
    EXPECT_TRUE(profile.bFullScreen);
    EXPECT_TRUE(profile.bReducedMotion);
    // Kept in the store, not only in the fields.
    ASSERT_TRUE(profile.SaveAllData());
    // Loading overwrites the fields from the store. Both values checked next differ from their
    // starting ones, so falling back to those would show.
    profile.LoadAllData();
    EXPECT_FALSE(profile.bMusic);
    EXPECT_TRUE(profile.bReducedMotion);
    EXPECT_EQ(Count("run_start"), 0);
}

TEST_F(SettingsPanelTest, TheSoundRowIsTheMenusSoundSwitch) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    Click(PointOf(Row::Sound));
    // One tap has to reach the flag the game reads, the profile and the menu's icon, or they would
    // disagree once the panel closes.
    EXPECT_FALSE(PlayDatas::B_ISAudio);
    EXPECT_FALSE(MyDataManager::instance->bIsAudio);
    EXPECT_EQ(MainUI::_instance->sprAudioIcon->SpriteName(), "UI_Icon_SoundOff");
    EXPECT_EQ(SettingsPanel::Label(Row::Sound), "Sound: off");
    // The other rows save with the reason "settings"; this one keeps the reason of the menu's own
    // switch.
    EXPECT_EQ(LastSaveReason(), "sound");
    // Music and effects keep their own settings under it.
    EXPECT_TRUE(MyDataManager::instance->bMusic);
    EXPECT_TRUE(MyDataManager::instance->bSoundEffects);
    Click(PointOf(Row::Sound));
    EXPECT_TRUE(PlayDatas::B_ISAudio);
    EXPECT_EQ(MainUI::_instance->sprAudioIcon->SpriteName(), "UI_Icon_SoundOn");
}

// On the picture: while sound is off, a line under the rows says the other two are silenced with it.
TEST_F(SettingsPanelTest, SoundOffSaysSoUnderTheRows) {
    auto& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(540, 960));
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    // Light pixels in the band of rows where the line stands (half the design units at 540 x 960).
    const auto lightUnderTheRows = [&] {
        // A frame is run before the capture so that the picture shows the state after the last
        // tap.
        Frame();
        const eng::Image picture = render.Capture();
        // Close's bottom edge in pixels. The band from 10 to 60 pixels below it covers 20 to 120
        // design units, and the loop also stops at the picture's height so no row outside it is
        // read.
        const int top = static_cast<int>((SettingsPanel::RowY(Row::Close) + SettingsPanel::kRowHeight) / 2);
        int light = 0;
        for (int y = top + 10; y < top + 60 && y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const eng::Color c = picture.At(x, y);
                // The condition adds 1 for a pixel whose three channels all exceed 0.6, and 0
                // otherwise.
                light += c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;
            }
        }
        return light;
    };
    // With sound on the band must hold no light pixel at all, so whatever is counted later comes
    // from the line.
    EXPECT_EQ(lightUnderTheRows(), 0);
    Click(UI().DesignToScreen({SettingsPanel::kRowX + SettingsPanel::kRowWidth / 2,
                               SettingsPanel::RowY(Row::Sound) + SettingsPanel::kRowHeight / 2}));
    ASSERT_FALSE(PlayDatas::B_ISAudio);
    EXPECT_GT(lightUnderTheRows(), 100);
}

TEST_F(SettingsPanelTest, ThePanelTakesEveryTapAndCloseIsNotDoubleClicked) {
    // Found before the panel opens and used for all the ground taps, so the one that starts a run
    // at the end proves the earlier ones were aimed at live ground.
    const auto ground = OpenGround();
    ASSERT_TRUE(ground);
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    Click(*ground);
    Click(PointOf("btnRank"));
    EXPECT_EQ(Count("run_start"), 0);
    EXPECT_EQ(engine.Service<sdk::LeaderboardService>().Showing(), nullptr);
    // Pressed on one row and released on another: neither.
    eng::Input& input = engine.GetInput();
    input.SetPointerPosition(PointOf(Row::Music));
    input.Press();
    input.SetPointerPosition(PointOf(Row::Effects));
    input.Release();
    Frame();
    EXPECT_TRUE(MyDataManager::instance->bMusic);
    EXPECT_TRUE(MyDataManager::instance->bSoundEffects);

    Click(PointOf(Row::Close));
    EXPECT_FALSE(panel->Open());
    // A short wait that stays within the time the closing tap goes on absorbing presses; the wait
    // of kAbsorbSeconds further down outlasts it.
    Run(0.05);
    Click(*ground);
    EXPECT_EQ(Count("run_start"), 0) << "a double click's second press on Close starts no run";
    Run(eng::UISystem::kAbsorbSeconds);
    Click(*ground);
    EXPECT_EQ(Count("run_start"), 1);
}

TEST_F(SettingsPanelTest, EscapeClosesThePanelInsteadOfPausing) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    // One Escape does one thing: the first closes the panel and leaves the game unpaused, the
    // second finds no panel and pauses.
    Escape();
    EXPECT_FALSE(panel->Open());
    EXPECT_FALSE(engine.Service<PauseOverlay>().Open());
    EXPECT_FALSE(engine.Paused());
    Escape();
    EXPECT_TRUE(engine.Service<PauseOverlay>().Open());
}

// The pooled sound of the shot, while it plays.
const eng::AudioSource* PlayingShot() {
    for (const auto& child : PoolsManager::POOL_OBJS->GetNode().Children()) {
        // Pooled objects not in use are passed over by ActiveSelf(). The first active one is
        // returned, or null when no shot sound is active.
        if (child->Name() == "Audio_Shoot" && child->ActiveSelf()) {
            return child->GetComponent<eng::AudioSource>();
        }
    }
    return nullptr;
}

// Muted, not left out: the sounds are spawned and played as before, so the run is the same.
TEST_F(SettingsPanelTest, MusicAndEffectsSwitchedOffPlayOnUnheard) {
    const eng::Node* musicNode = engine.Find("Sounds/Music");
    ASSERT_NE(musicNode, nullptr);
    const auto* music = musicNode->GetComponent<eng::AudioSource>();
    // The music must already be playing, or the later check that it plays on while muted would
    // mean nothing.
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_FALSE(music->Muted());

    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    Click(PointOf(Row::Music));
    Click(PointOf(Row::Effects));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Muted());
    Click(PointOf(Row::Close));
    // Outlasts the absorbing that follows a tap on Close; otherwise the next tap would be
    // swallowed and no shot fired.
    Run(eng::UISystem::kAbsorbSeconds + 0.1);

    Click(*OpenGround());
    ASSERT_EQ(Count("shot"), 1);
    // Looked up straight after the shot, while its pooled sound is still active.
    const eng::AudioSource* shot = PlayingShot();
    ASSERT_NE(shot, nullptr) << "the shot's sound is spawned all the same";
    EXPECT_TRUE(shot->IsPlaying());
    EXPECT_TRUE(shot->Muted());

    // Set on the profile directly, without the panel: the music's mute follows the field by the
    // next frame.
    MyDataManager::instance->bMusic = true;
    MyDataManager::instance->bSoundEffects = true;
    Frame();
    EXPECT_FALSE(music->Muted());
    Run(1);
    Click(*OpenGround());
    ASSERT_EQ(Count("shot"), 2);
    ASSERT_NE(PlayingShot(), nullptr);
    EXPECT_FALSE(PlayingShot()->Muted());
}

// With reduced motion the camera shakes as before where the game reads it, and the picture is drawn from
// its place at rest; without, the picture shakes with it.
TEST_F(SettingsPanelTest, ReducedMotionDrawsTheShotFromTheCamerasPlaceAtRest) {
    eng::Camera* camera = eng::FindMainCamera(engine);
    ASSERT_NE(camera, nullptr);
    // The camera's local position when nothing shakes it: straight behind its parent by
    // kCameraDistance.
    const eng::Vec3 rest(0, 0, -CameraFllowX::kCameraDistance);
    // Counts, over 12 frames, how often the camera's own position is off its rest and how often
    // the drawn one is. Keeping the two apart shows whether the game and the picture see the same
    // shake.
    const auto shakenFrames = [&] {
        int shaken = 0, drawnShaken = 0;
        for (int i = 0; i < 12; ++i) {
            Frame();
            const eng::Node& node = camera->GetNode();
            shaken += node.LocalPosition() != rest;
            const eng::Mat4 drawn = eng::CameraDrawMatrix(*camera, engine.GetTime().interpolation);
            const eng::Mat4 parent = eng::DrawWorldMatrix(*node.Parent(), engine.GetTime().interpolation);
            // The rest position is carried through the parent's drawn matrix, so the camera's
            // travel along with its parent does not count as shaking.
            const eng::Vec3 atRest = eng::Vec3(parent * eng::Vec4(rest, 1));
            // Column 3 of the matrix is its translation. The small tolerance keeps rounding in the
            // matrix products from counting as a shake.
            drawnShaken += glm::distance(eng::Vec3(drawn[3]), atRest) > 1e-4f;
        }
        return std::pair{shaken, drawnShaken};
    };
    MyDataManager::instance->bReducedMotion = true;
    Click(*OpenGround());
    ASSERT_EQ(Count("shot"), 1);
    // Same shot, two views: the node must be off its rest in more than half of the 12 frames,
    // while the drawn camera never leaves it.
    const auto [shakenStill, drawnStill] = shakenFrames();
    EXPECT_GT(shakenStill, 6) << "the camera shakes where the game reads it";
    EXPECT_EQ(drawnStill, 0);

    MyDataManager::instance->bReducedMotion = false;
    // Puts a second between the shots, so the frames counted next belong to the second shot's
    // shake.
    Run(1);
    Click(*OpenGround());
    ASSERT_EQ(Count("shot"), 2);
    const auto [shaken, drawnShaken] = shakenFrames();
    EXPECT_GT(shaken, 6);
    EXPECT_GT(drawnShaken, 6);
}

}  // namespace
}  // namespace rr
