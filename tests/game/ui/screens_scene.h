/*
 * Builds a complete UI scene in memory for the screen tests and gives them the means to drive and
 * observe it. SetUp creates the managers, sound pool and camera, loads the screens from the asset
 * file, initialises the data, ticks one frame and then picks up the screens through their static
 * instances. Tests advance time with Frame and Run, under a clock that they shift themselves. What
 * happened is read back through Plays, which uses counts kept by SoundSpy, and LastEvent, which
 * searches the recorded game events.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "game/ads/rolvi_ad_manager.h"
#include "game/ads/tavex_manager.h"
#include "game/audio/audio_manager.h"
#include "game/audio/del_keep_clip.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_ui.h"
#include "game/ui/play_ui.h"
#include "game/ui/ui_loaders.h"
#include "sdk/ads/ad_simulator.h"
#include "support/temp_dir.h"

namespace rr {

// Counts the plays of a pooled sound: each spawn enables the sound's object.
class SoundSpy : public eng::Component {
  public:
    // Static, because the pool creates the spies and tests hold no pointer to them. The counts
    // outlive a test, so SetUp clears them.
    static inline std::map<std::string, int> plays;
    void OnEnable() override { ++plays[GetNode().Name()]; }
};

// The four screens as the game's UI file lays them out, over a profile, the run parameters with the
// game's tank tables, a sound pool that counts plays, a main camera and, on request, both ad networks.
class ScreensScene : public ::testing::Test {
  protected:
    // Twenty frames make one second, so times in tests are best given in multiples of 0.05.
    static constexpr double kFrame = 0.05;
    static constexpr eng::LocalDateTime kNow{1'800'000'000'000'000};

    void SetUp() override {
        // Set before InitAllData runs, so that the profile lives in this fixture's temporary
        // directory.
        MyDataManager::storePath = (dir.Path() / "profile.db").string();
        SoundSpy::plays.clear();
        auto clock = std::make_unique<eng::FixedClock>(kNow);
        // The engine takes ownership of the clock in the next step. The raw pointer is kept so
        // that tests can shift the time later.
        clock_ = clock.get();
        engine.SetClock(std::move(clock));
        eng::Node& play = engine.CreateRoot("Play");
        run = &play.AddComponent<GameRunManagerForScreens>();
        profile = &play.AddComponent<MyDataManager>();
        datas = &play.AddComponent<PlayDatas>();
        datas->nTankAddBullet = {0, 1, 1, 2, 2, 3, 4};
        datas->nAddPowerLevel = {0, 2, 4, 6, 9, 12, 16};
        datas->nMinusWeightLevel = {0, 1, 4, 6, 9, 12, 16};
        datas->nAddMoneyLevel = {0, 1, 2, 4, 6, 8, 10};
        // Indexed by tank number: tank 1 opens at 300 m and tank 3 at 1500 m.
        datas->fUnlockTankMeters = {0, 300, 800, 1500, 2500, 4000, 6000};
        eng::SpawnPool& pool = engine.Service<eng::PoolRegistry>().Create(PoolNames::POOL, play);
        // Pointers to the static names, not to copies, so the factories below can capture them and
        // still be called after this loop has ended.
        for (const std::string* name :
             {&PoolNames::Audio_UI_Click, &PoolNames::Audio_UI_Upgrade, &PoolNames::Audio_Coin,
              &PoolNames::Audio_BestRecord, &PoolNames::Audio_Unlock}) {
            pool.AddTemplate(
                *name,
                [name] {
                    auto node = std::make_unique<eng::Node>(*name);
                    // The node carries the sound's name, and the spy counts under the node's name,
                    // so Plays can be asked with the PoolNames constant.
                    node->AddComponent<SoundSpy>();
                    node->AddComponent<DelKeepClip>();
                    return node;
                },
                1);
        }
        play.AddComponent<PoolsManager>().InitPool();
        play.AddComponent<AudioManager>();
        eng::Node& camera = engine.CreateRoot("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<eng::Camera>();
        camera_ = &camera;

        eng::ComponentRegistry registry;
        // The registry must be filled before the load, since loaders are found in it by component
        // name.
        eng::RegisterEngineLoaders(registry);
        RegisterGameUiLoaders(registry);
        auto document = std::make_shared<const eng::SceneDocument>(
            eng::SceneDocument::Load(std::string(RR_SOURCE_DIR) + "/assets/ui.json"));
        eng::SceneLoader(registry).LoadInto(engine, document);

        profile->InitAllData();
        datas->InitAll();
        PlayDatas::B_ISAudio = true;
        // One frame runs before the instances are read. If one of the four is null, the assertion
        // ends SetUp and the test body does not run.
        Frame();
        main = MainUI::_instance;
        hud = PlayUI::_instance;
        over = GameOverUI::_instance;
        hourly = HourGetCoinUI::_instance;
        ASSERT_TRUE(main && hud && over && hourly);
        main->InitAll();
        hud->InitAll();
        // Listening starts last, so events sent during the set-up are not recorded. The name is
        // copied into a string because a view need not outlive the call.
        events_ = GameEvents::Listen([this](std::string_view name, const nlohmann::json& fields) {
            events.push_back({std::string(name), fields});
        });
    }

    // The listener captures this fixture, so it has to be removed before the fixture is destroyed,
    // or a later event would reach a dead object.
    void TearDown() override { GameEvents::Unlisten(events_); }

    // Both ad networks, every load filled with `fillRate`, run until their first loads are done.
    void StartAds(float fillRate) {
        sdk::AdSettings settings;
        settings.initSeconds = 0.5;
        settings.loadSeconds = 1.0;
        settings.fillRate = fillRate;
        // With no random failures when showing, the fill rate alone decides whether a test has an
        // ad to show.
        settings.showFailRate = 0.0f;
        settings.advertSeconds = 3.0;
        settings.skipAfterSeconds = 1.0;
        // The simulator is configured before InitAll starts the networks, so their first loads
        // already use these times and the fill rate.
        engine.Service<sdk::AdSimulator>().Configure(settings);
        eng::Node& root = engine.CreateRoot("Ads");
        ads = &root.AddComponent<ADSManager>();
        root.AddComponent<TavexManager>();
        root.AddComponent<RolviAdManager>();
        ads->androidGameId = "1234567";
        ads->strTavexInterstitialADID = "tavex-test/interstitial";
        ads->strTavexRewardedADID = "tavex-test/rewarded";
        ads->InitAll();
        // 130 frames, well beyond the 0.5 s of initialisation and 1 s of loading set above.
        Run(6.5);
    }

    void Frame() { engine.Tick(kFrame); }
    void Run(double seconds) {
        // Adding a half rounds to the nearest whole frame, so a quotient that comes out as 8.9999
        // still runs 9 frames. Less than half a frame runs none.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frame();
        }
    }
    // Only x varies. The HUD notices the new position in the next frame, not here.
    void SetCameraX(float x) { camera_->SetPosition(eng::Vec3(x, 0, -45)); }
    void ShiftClockHours(double hours) { clock_->ShiftHours(hours); }
    eng::LocalDateTime Now() const { return clock_->Now(); }

    eng::PressResult Press(std::string_view name) { return engine.Service<eng::UISystem>().Press(name); }
    eng::Node& Find(std::string_view path) const {
        eng::Node* node = engine.Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    // A sound that was never played has no entry and counts as 0. The lookup does not add one.
    int Plays(const std::string& sound) const {
        auto it = SoundSpy::plays.find(sound);
        return it == SoundSpy::plays.end() ? 0 : it->second;
    }
    std::optional<nlohmann::json> LastEvent(std::string_view name) const {
        // Searched from the newest event back, so repeated events give the latest fields. An event
        // that never came gives nullopt.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->first == name) {
                return it->second;
            }
        }
        return std::nullopt;
    }

    // The run lifecycle without its start-up sequence, so the screens are driven by the test alone.
    class GameRunManagerForScreens : public GameRunManager {
      public:
        void Start() override {}
    };

    // Members are destroyed in reverse order: the engine with its components goes first, then the
    // log capture, then the directory that holds the profile file.
    test::TempDir dir;
    eng::LogCapture log;
    eng::Engine engine;
    // None of these pointers owns its object; the nodes in the engine do. They are null until
    // SetUp has run, and ads stays null unless StartAds is called.
    GameRunManagerForScreens* run = nullptr;
    MyDataManager* profile = nullptr;
    PlayDatas* datas = nullptr;
    ADSManager* ads = nullptr;
    MainUI* main = nullptr;
    PlayUI* hud = nullptr;
    GameOverUI* over = nullptr;
    HourGetCoinUI* hourly = nullptr;
    std::vector<std::pair<std::string, nlohmann::json>> events;

  private:
    eng::FixedClock* clock_ = nullptr;
    eng::Node* camera_ = nullptr;
    int events_ = -1;
};

}  // namespace rr
