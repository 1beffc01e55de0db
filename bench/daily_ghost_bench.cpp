// A frame of the shipped play scene on the daily road at 540x960, offscreen render included, with no ghost,
// the player's own best and both ghosts (the leader's too) beside the tank. The difference between the
// three is what the ghosts cost a frame; heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/heap_allocations.h"
#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/daily_road_session.h"
#include "game/data/my_data_manager.h"
#include "game/flow/game_run_manager.h"
#include "game/game_loaders.h"
#include "game/tank/role_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_DailyRoadFrame(benchmark::State& state) {
    // The library calls this function several times, but the loaders are registered once per
    // process.
    static const bool registered = [] {
        eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
        rr::RegisterGameLoaders(eng::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
    const auto folder = std::filesystem::temp_directory_path() / "rr-daily-ghost-bench";
    std::filesystem::create_directories(folder);
    // Set before the scene loads, so the store path already points into the temporary folder. The
    // folder is not emptied, so a profile left there is still present on the next run.
    rr::MyDataManager::storePath = (folder / "profile.db").string();
    eng::Log::Sink quiet = [](eng::LogLevel, std::string_view) {};
    auto previous = eng::Log::SetSink(quiet);
    {
        // The inner block destroys the engine before the log sink is restored, so messages from
        // its teardown stay quiet too.
        eng::Engine engine;
        if (!engine.Service<eng::RenderSystem>().OpenHeadless(540, 960)) {
            state.SkipWithError("no software renderer");
            // This return skips the restore at the end of the function, so the sink is put back
            // here.
            eng::Log::SetSink(previous);
            return;
        }
        engine.Provide<rr::DailyRoadSession>();
        auto& ghosts = engine.Provide<rr::DailyGhosts>();
        eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(
                                                eng::SceneDocument::Load(RR_SOURCE_DIR "/assets/play.json")));
        // One second of game time passes before the daily road starts.
        for (int i = 0; i < 60; ++i) {
            engine.Tick(kFrame);
        }
        rr::GameRunManager::_instance->StartDailyRoad();
        const eng::Vec3 tank = rr::RoleController::_instance->GetNode().Position();
        const rr::DailyGhosts::Kind kinds[] = {rr::DailyGhosts::Kind::OwnBest, rr::DailyGhosts::Kind::Leader};
        // The argument is the number of ghosts and indexes `kinds`, so it must not exceed 2.
        for (int64_t i = 0; i < state.range(0); ++i) {
            rr::GhostTrack track;
            // Each track holds a single sample, placed ahead of the tank: 3 units for the first
            // ghost, 5.5 for the second.
            track.Record({tank.x + 3.0f + 2.5f * static_cast<float>(i), tank.y + 1.0f, 0.1f, 0.995f});
            ghosts.Show(kinds[i], track, 1234);
        }
        // Two more seconds run unmeasured, which keeps the start of the run and its first
        // allocations out of the figures.
        for (int i = 0; i < 120; ++i) {
            engine.Tick(kFrame);
        }
        // Read after the warm-up, so only allocations from the measured frames are divided by
        // their number.
        const int64_t allocationsBefore = eng::HeapAllocations();
        int64_t frames = 0;
        for (auto _ : state) {
            engine.Tick(kFrame);
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(eng::HeapAllocations() - allocationsBefore) / static_cast<double>(frames);
    }
    eng::Log::SetSink(previous);
}
// Each ghost count is run five times and only the aggregates, such as mean and median, are
// reported.
BENCHMARK(BM_DailyRoadFrame)
    ->ArgName("ghosts")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
