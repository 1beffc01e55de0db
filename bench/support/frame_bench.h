#pragma once

// What the frame benchmarks share: the camera, the spark effects, the fan meshes and the warmed-up,
// allocation-counted run of frames on the headless software renderer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/heap_allocations.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace bench {

// The main camera 45 m in front of the scene on a rig of its own; returns the rig.
inline eng::Node& AddCameraRig(eng::Engine& engine) {
    eng::Node& rig = engine.CreateRoot("CameraRig");
    eng::Node& cameraNode = rig.CreateChild("Main Camera");
    cameraNode.SetTag("MainCamera");
    cameraNode.SetLocalPosition({0, 0, -45});
    cameraNode.AddComponent<eng::Camera>().SetFieldOfView(30);
    return rig;
}

// Yellow-to-red sparks falling from `position`, emitted fast enough that their pool stays full.
inline eng::ParticleSystem& AddSparks(eng::Engine& engine, eng::Vec3 position, int maxParticles,
                                      float startSize) {
    eng::Node& node = engine.CreateRoot("Effect");
    node.SetLocalPosition(position);
    auto& effect = node.AddComponent<eng::ParticleSystem>();
    effect.SetMaxParticles(maxParticles);
    effect.startLifetime = 1;
    effect.rateOverTime = static_cast<float>(2 * maxParticles);
    effect.startSize = startSize;
    effect.endSizeFactor = 0.2f;
    effect.gravityModifier = 0.5f;
    effect.colorOverLife = {{0, eng::Color{1, 0.9f, 0.2f, 1}}, {1, eng::Color{1, 0.2f, 0, 0}}};
    return effect;
}

// The triangles of a fan from vertex 0 around the ring of vertices 1 to `points`.
inline std::vector<int> FanIndices(int points) {
    std::vector<int> fan;
    for (int i = 0; i < points; ++i) {
        fan.insert(fan.end(), {0, 1 + i, 1 + (i + 1) % points});
    }
    return fan;
}

// Opens the headless software renderer, or marks the benchmark as skipped.
inline bool OpenHeadless(eng::RenderSystem& render, benchmark::State& state, int width, int height) {
    if (render.OpenHeadless(width, height)) {
        return true;
    }
    state.SkipWithError("no software renderer");
    return false;
}

// Runs frames until the pools are full, the glyphs rasterised and the buffers grown.
inline void WarmUp(eng::Engine& engine) {
    for (int i = 0; i < 240; ++i) {
        engine.Tick(1.0 / 60);
    }
}

// Reports the heap allocations per frame since `before`, one frame an iteration.
inline void ReportAllocationsPerFrame(benchmark::State& state, int64_t before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(eng::HeapAllocations() - before) / static_cast<double>(state.iterations());
}

}  // namespace bench
