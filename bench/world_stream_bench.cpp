// The endless world streamed under a camera rig driven at 50 m/s for 10 km, headless, from the world's
// own scene file: the cost of a fixed step of the world's work (spawning ahead, the clean-up timer, colour
// fades, the static road bodies going in and out of the physics world), the heap allocations per step once
// warmed up (counted by eng::HeapAllocations), and the most pooled pieces live at once.
//
// With --screenshot=PATH the same run is drawn by the headless renderer and one frame is saved as a PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/heap_allocations.h"
#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/flow/flow_loaders.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/world/map_manager.h"
#include "game/world/world_loaders.h"

namespace {}  // namespace

namespace {

constexpr float kSpeed = 50;        // metres per second
constexpr float kDistance = 10000;  // one run
// A preloaded road piece builds its static body the first time it is spawned; by 5 km every instance has
// been out at least once, and so has every fade slot.
constexpr float kWarmUpDistance = 5000;

// The world of the play scene under a bare camera rig, with a best distance to pass.
struct WorldRun {
    WorldRun() {
        eng::Log::SetMinimumLevel(eng::LogLevel::Warning);
        eng::RegisterEngineLoaders(registry);
        rr::RegisterFlowLoaders(registry);
        rr::RegisterWorldLoaders(registry);
        profile.lBestScore = 2500;
        rr::MyDataManager::instance = &profile;
        rr::GameRunManager::_instance = &run;
        rig = &engine.CreateRoot("CameraRig");
        camera = &rig->CreateChild("MainCamera");
        camera->SetTag("MainCamera");
        camera->SetLocalPosition({0, 0, -45});
        camera->AddComponent<eng::Camera>().SetFieldOfView(60);
        const auto document = std::make_shared<const eng::SceneDocument>(
            eng::SceneDocument::Load(std::string(RR_SOURCE_DIR) + "/assets/world.json"));
        eng::SceneLoader(registry).LoadInto(engine, document);
        pool = engine.Service<eng::PoolRegistry>().Get(rr::PoolNames::POOL);
        rr::PoolsManager::POOL_OBJS = pool;
        rr::MapManager::_instance->InitAll();
    }
    ~WorldRun() {
        rr::PoolsManager::POOL_OBJS = nullptr;
        rr::MyDataManager::instance = nullptr;
        rr::GameRunManager::_instance = nullptr;
    }

    // One fixed step with the rig a step further along, bobbing up and down as it follows a flying tank.
    void Step() {
        const float dt = engine.GetTime().fixedDeltaTime;
        x += kSpeed * dt;
        rig->SetPosition({x, 3.0f + 3.0f * std::sin(x * 0.05f), 0});
        engine.Tick(dt);
    }
    int LivePieces() const {
        int live = pool->SpawnedCount(rr::PoolNames::strBaseMap) +
                   pool->SpawnedCount(rr::PoolNames::strBGL2) + pool->SpawnedCount(rr::PoolNames::strBGL3) +
                   pool->SpawnedCount(rr::PoolNames::ShowMeter) +
                   pool->SpawnedCount(rr::PoolNames::BestMeter);
        for (const std::string& name : rr::PoolNames::Maps) {
            live += pool->SpawnedCount(name);
        }
        return live;
    }

    eng::ComponentRegistry registry;
    eng::Engine engine;
    rr::MyDataManager profile;
    rr::GameRunManager run;
    eng::Node* rig = nullptr;
    eng::Node* camera = nullptr;
    eng::SpawnPool* pool = nullptr;
    float x = 0;
};

void BM_WorldStream10km(benchmark::State& state) {
    long countedSteps = 0;
    long countedAllocations = 0;
    int mostLive = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<WorldRun>();
        state.ResumeTiming();
        long warmAllocations = 0;
        while (world->x < kDistance) {
            const bool counted = world->x >= kWarmUpDistance;
            const int64_t before = eng::HeapAllocations();
            const auto start = std::chrono::steady_clock::now();
            world->Step();
            const auto end = std::chrono::steady_clock::now();
            if (counted) {
                warmAllocations += eng::HeapAllocations() - before;
                seconds += std::chrono::duration<double>(end - start).count();
                ++countedSteps;
            }
            mostLive = std::max(mostLive, world->LivePieces());
        }
        countedAllocations += warmAllocations;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = 1e6 * seconds / static_cast<double>(countedSteps);
    state.counters["allocs_per_step"] =
        static_cast<double>(countedAllocations) / static_cast<double>(countedSteps);
    state.counters["most_live_pieces"] = mostLive;
}
BENCHMARK(BM_WorldStream10km)->Unit(benchmark::kMillisecond)->Iterations(3);

// Draws the run at a few hundred metres and saves the frame.
int SaveScreenshot(const std::string& path) {
    WorldRun world;
    auto& render = world.engine.Service<eng::RenderSystem>();
    if (!render.OpenHeadless(540, 960)) {
        return 1;
    }
    render.SetClearColor({0.55f, 0.75f, 0.9f, 1});
    while (world.x < 494) {
        world.Step();
    }
    render.Render();
    return render.SaveScreenshot(path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* flag = "--screenshot=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            return SaveScreenshot(argv[i] + std::strlen(flag));
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
