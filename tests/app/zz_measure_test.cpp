/*
 * Measures how far a bot gets in the game and prints the figures; it has no expectations of its
 * own. The scene path and upgrade level come from MEASURE_SCENE and MEASURE_LEVEL. After the scene
 * is loaded and the level applied, the bot and the engine advance in turn until the bot finishes
 * or the frame limit is reached, and the distances are printed in sorted order.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "app/bot.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pools_manager.h"
#include "engine/pool/spawn_pool.h"
#include "game/game_loaders.h"
#include "game/world/map_manager.h"
#include "game/tank/role_controller.h"
#include "support/temp_dir.h"
namespace rr {
TEST(Measure, Runs) {
    eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
    RegisterGameLoaders(eng::ComponentRegistry::Global());
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);
    const char* scene = std::getenv("MEASURE_SCENE");
    const int level = std::atoi(std::getenv("MEASURE_LEVEL"));
    test::TempDir folder;
    // Set before the scene loads, so the profile belongs to the temporary folder.
    MyDataManager::storePath = (folder.Path() / "profile.db").string();
    eng::Engine engine;
    engine.GetRandom().Seed(1);
    eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(scene)));
    engine.Tick(1.0 / 60);
    auto& p = *MyDataManager::instance;
    p.nBulletLevel = p.nPowerLevel = p.nWeightLevel = p.nEarnMoneyLevel = level;
    // Comes after the levels are changed and before the map is rebuilt.
    PlayDatas::_instance->InitAll();
    // Ends the current map and returns pooled objects before building again; without a MapManager
    // it does nothing.
    auto init = [] { if (MapManager::_instance) { MapManager::_instance->MapGameOver(); PoolsManager::POOL_OBJS->DespawnAll(); MapManager::_instance->InitAll(); } };
    init();
    Bot::Hooks hooks;
    hooks.freeTapPoint = [] { return eng::Vec2(540, 500); };
    hooks.collect = [&] { GameRunManager::_instance->GameOverEnd(); init(); GameRunManager::_instance->GameReady(); return true; };
    Bot bot(engine, 1, 50, hooks);
    // The limit is 60 * 60 * 120 = 432000 frames, two hours of game time at 60 steps a second.
    for (int64_t f = 0; f < 60LL * 60 * 120 && !bot.Finished(); ++f) { bot.Update(); engine.Tick(1.0 / 60); }
    printf("frames %lld runs %zu tank %p over %d\n", (long long)engine.GetTime().frameCount, bot.Runs().size(), (void*)RoleController::_instance, GameRunManager::_instance->bGameOver);
    std::vector<int64_t> m; if (bot.Runs().empty()) return;
    for (auto& r : bot.Runs()) m.push_back(r.metres);
    std::sort(m.begin(), m.end());
    printf("runs %zu shells %d min %lld median %lld max %lld  game-time %.0fs\n", m.size(), bot.Runs().empty()?0:bot.Runs()[0].shots, (long long)m.front(), (long long)(m[m.size()/2-1]+m[m.size()/2])/2, (long long)m.back(), engine.GetTime().time);
    for (auto v : m) printf("%lld ", (long long)v); printf("\n");
}
}
