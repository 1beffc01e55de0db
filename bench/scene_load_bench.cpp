// The game's start: the launch scene loading "Play" asynchronously, headless, against the play scene
// loaded at once. Reports the frames the launch scene keeps running for, the longest of those frames (the
// one the finished scene is handed over in: its objects wake and its pool is preloaded) and the whole
// wait, next to the single stall of a load at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/flow/scene_directory.h"
#include "game/flow/scene_switcher.h"
#include "game/game_loaders.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Prepare() {
    static const bool ready = [] {
        eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
        rr::RegisterGameLoaders(eng::ComponentRegistry::Global());
        const auto folder = std::filesystem::temp_directory_path() / "rr-scene-load-bench";
        std::filesystem::create_directories(folder);
        rr::MyDataManager::storePath = (folder / "profile.db").string();
        return true;
    }();
    (void)ready;
}

void BM_LaunchLoadsPlayAsynchronously(benchmark::State& state) {
    Prepare();
    eng::Log::Sink quiet = [](eng::LogLevel, std::string_view) {};
    double longest = 0;
    double total = 0;
    double starts = 0;
    double handOvers = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        eng::Engine engine;
        engine.Service<rr::SceneDirectory>().SetRoot(RR_SOURCE_DIR "/assets");
        auto previous = eng::Log::SetSink(quiet);
        double handOver = 0;
        const auto start = Clock::now();
        engine.Service<rr::SceneSwitcher>().LoadScene(rr::SceneDirectory::kLaunch);
        engine.Tick(1.0 / 60);
        while (!engine.Find("Play")) {
            const auto frameStart = Clock::now();
            engine.Tick(1.0 / 60);
            const double took = Milliseconds(Clock::now() - frameStart);
            longest = std::max(longest, took);
            handOver = took;
            ++frames;
            // A real frame leaves the rest of its 16 ms to the worker reading the file.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        total += Milliseconds(Clock::now() - start);
        handOvers += handOver;
        // The play scene's first frame: its behaviours start (the scene-start sequence).
        const auto firstFrame = Clock::now();
        engine.Tick(1.0 / 60);
        starts += Milliseconds(Clock::now() - firstFrame);
        eng::Log::SetSink(previous);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["frames_while_loading"] = static_cast<double>(frames) / runs;
    state.counters["longest_frame_ms"] = longest;
    state.counters["hand_over_frame_ms"] = handOvers / runs;
    state.counters["wait_ms"] = total / runs;
    state.counters["first_play_frame_ms"] = starts / runs;
}
BENCHMARK(BM_LaunchLoadsPlayAsynchronously)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlayLoadedAtOnce(benchmark::State& state) {
    Prepare();
    eng::Log::Sink quiet = [](eng::LogLevel, std::string_view) {};
    for (auto _ : state) {
        eng::Engine engine;
        engine.Service<rr::SceneDirectory>().SetRoot(RR_SOURCE_DIR "/assets");
        auto previous = eng::Log::SetSink(quiet);
        const auto path = engine.Service<rr::SceneDirectory>().PathOf(rr::SceneDirectory::kPlay);
        auto document = std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Load(*path));
        eng::SceneLoader().LoadInto(engine, document);
        engine.Tick(1.0 / 60);
        eng::Log::SetSink(previous);
    }
}
BENCHMARK(BM_PlayLoadedAtOnce)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
