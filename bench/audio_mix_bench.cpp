// Cost of making the game's clips at start-up, of mixing one device buffer with many voices, and of the
// per-frame work for playing sources; heap allocations are counted by eng::HeapAllocations
// (mixing must not allocate: it runs on the audio device's thread).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/heap_allocations.h"
#include "engine/scene/engine.h"

namespace {}  // namespace

namespace {

using namespace eng;

constexpr int kBufferFrames = 512;

void BM_SynthesizeAllClips(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(synth::Shoot());
        for (int variant = 1; variant <= 3; ++variant) {
            benchmark::DoNotOptimize(synth::Explosion(variant));
        }
        benchmark::DoNotOptimize(synth::UIClick());
        benchmark::DoNotOptimize(synth::Upgrade());
        benchmark::DoNotOptimize(synth::Coin());
        benchmark::DoNotOptimize(synth::BestRecord());
        benchmark::DoNotOptimize(synth::Unlock());
        benchmark::DoNotOptimize(synth::Music());
    }
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

// Sources spread left and right of the listener, half of them 3D, all looping.
struct BusyScene {
    explicit BusyScene(int voices) : audio(engine.Service<AudioSystem>()) {
        audio.StartOffline();
        const std::vector<std::string> names = audio.Clips().Names();
        for (int i = 0; i < voices; ++i) {
            Node& node = engine.CreateRoot("Sound" + std::to_string(i));
            node.SetPosition({static_cast<float>(i % 21 - 10), 0, 5});
            auto& source = node.AddComponent<AudioSource>();
            source.SetClip(audio.Clips().Find(names[static_cast<size_t>(i) % names.size()]));
            source.SetLoop(true);
            source.SetSpatialBlend(i % 2 ? 1.0f : 0.0f);
            source.SetPitch(0.8f + 0.05f * static_cast<float>(i % 8));
            source.Play();
        }
    }
    Engine engine;
    AudioSystem& audio;
};

void BM_MixDeviceBuffer(benchmark::State& state) {
    BusyScene scene(static_cast<int>(state.range(0)));
    std::vector<float> buffer(kBufferFrames * 2);
    scene.audio.MixOffline(buffer);
    const int64_t before = eng::HeapAllocations();
    for (auto _ : state) {
        scene.audio.MixOffline(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["allocs_per_buffer"] =
        static_cast<double>(eng::HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

// The audio system's per-frame work: following the listener and every playing source.
void BM_FrameWithPlayingSources(benchmark::State& state) {
    BusyScene scene(static_cast<int>(state.range(0)));
    scene.engine.Tick(1.0 / 60.0);
    const int64_t before = eng::HeapAllocations();
    for (auto _ : state) {
        scene.engine.Tick(1.0 / 60.0);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(eng::HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
