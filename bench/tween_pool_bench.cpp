// Steady-state cost of tweens and of the object pool, with the heap allocations per frame counted by
// eng::HeapAllocations: replaced allocation functions: tumbles that chain from their completion callbacks,
// rocking and shakes restarted every few frames, and shells, flashes and sounds spawned and returned every
// frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/heap_allocations.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"

namespace {}  // namespace

namespace {

using namespace eng;

// A node that tumbles forever: each tween's completion starts the next, like the tank after landing.
struct Tumbler {
    // Neither pointer is owned; the engine's service and the scene node must outlive the tumbler.
    Tweens* tweens;
    Node* node;
    float angle = 0;
    // The angle goes 0, 180, -180, 180 and so on, so each tween has a new goal. At 0.2 s a tween
    // lasts about 12 frames of 1/60 s.
    void Next() {
        angle = angle > 0 ? -180.0f : 180.0f;
        // The completion callback captures this, so a Tumbler must not move or be destroyed while
        // its tween can still complete.
        tweens->DoLocalRotate(*node, {0, 0, angle}, 0.2f, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .OnComplete([this] { Next(); });
    }
};

void BM_TweenFrame(benchmark::State& state) {
    Engine engine;
    Tweens& tweens = engine.Service<Tweens>();
    Node& root = engine.CreateRoot("Root");
    std::vector<std::unique_ptr<Tumbler>> tumblers;
    for (int i = 0; i < 20; ++i) {
        // Each tumbler has its own heap allocation, so growth of the vector moves only the
        // pointers and the captured this stays valid.
        tumblers.push_back(std::make_unique<Tumbler>(Tumbler{&tweens, &root.CreateChild("Tumbler")}));
        tumblers.back()->Next();
    }
    Node& camera = root.CreateChild("Camera");
    Node& tank = root.CreateChild("Tank");
    float volume = 0;
    long frame = 0;
    // Kills the running tween of each target before starting the next. The rocking loops without
    // end (-1), so without the kill every restart would leave one more tween running on the tank.
    auto restart = [&] {
        tweens.Kill(&camera);
        // The 0.3 s shake spans about 18 frames but restarts come every 10, so it is cut off
        // midway; the camera goes back to its rest position so that offsets do not build up.
        camera.SetLocalPosition({0, 0, -45});
        tweens.DoShakePosition(camera, 0.3f, 0.5f, 20, 90, false, true);
        tweens.Kill(&tank);
        tweens.DoLocalRotate(tank, {0, 0, 35}, 1).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        tweens.Kill(&volume);
        // A plain float has no node, so its address serves as the tween's target and as the key
        // for Kill.
        tweens.To(
            &volume, [&volume] { return volume; }, [&volume](float v) { volume = v; },
            frame % 2 ? 0.0f : 1.0f, 0.5f);
    };
    for (int i = 0; i < 600; ++i) {  // warm up: slots and shake paths grown
        if (i % 10 == 0) {
            restart();
        }
        engine.Tick(1.0 / 60);
    }
    // Taken after 600 frames and 60 restarts, so the count covers only the measured frames.
    const int64_t before = eng::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) {
            restart();
        }
        engine.Tick(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(eng::HeapAllocations() - before) / frames;
    state.counters["slots"] = static_cast<double>(tweens.SlotCount());
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

void BM_PoolFrame(benchmark::State& state) {
    Engine engine;
    Node& scene = engine.CreateRoot("Play");
    SpawnPool& pool = engine.Service<PoolRegistry>().Create("objs", scene);
    for (const char* name : {"Tank1Bullet", "Tank1FireEFX", "Audio_Shoot"}) {
        // The factory captures the name pointer by value; it points to a string literal, so it
        // stays valid after the loop has ended.
        pool.AddTemplate(
            name, [name] { return std::make_unique<Node>(name); }, 8);
    }
    const Quat none(1, 0, 0, 0);
    long frame = 0;
    // One frame of the pool's work, used by both the warm-up and the measured loop so that they
    // follow the same pattern. At 60 frames a second the shell's 0.05 s is about 3 frames and the
    // sound's 0.1 s about 6, so instances from several frames overlap, while the flash is given
    // back without a delay.
    auto play = [&] {
        Node* shell = pool.Spawn("Tank1Bullet", {1, 2, 0}, none);
        Node* flash = pool.Spawn("Tank1FireEFX", {1, 2, 0}, none);
        Node* sound = pool.Spawn("Audio_Shoot", {0, 0, 0}, none);
        pool.Despawn(*shell, 0.05f);
        pool.Despawn(*flash);
        pool.Despawn(*sound, 0.1f);
        // Once every 60 frames everything is returned while recent shells and sounds still have a
        // delayed return pending, so that case is part of the measured cost.
        if (++frame % 60 == 0) {
            pool.DespawnAll();
        }
        engine.Tick(1.0 / 60);
    };
    for (int i = 0; i < 600; ++i) {
        play();
    }
    const int64_t before = eng::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        play();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(eng::HeapAllocations() - before) / frames;
    state.counters["instances"] = pool.InstanceCount("Tank1Bullet");
}
BENCHMARK(BM_PoolFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
