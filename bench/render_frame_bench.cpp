// One frame of a busy scene drawn with the software renderer at 1080x1920 and 540x960: 60 sprites, 3 particle
// effects of 200 particles, 20 world texts (one changing every frame) and a trail.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/support/frame_bench.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

namespace {

using namespace eng;

// Moves its node round an ellipse with half-axes 6 and 4, computed from the engine's clock rather
// than stepped. At 3 radians a second a lap takes about 2.1 s, so the trail on the same node has
// new ground to cover in each frame.
class Circler : public Behaviour {
  public:
    void Update() override {
        float t = static_cast<float>(GetEngine()->GetTime().time);
        GetNode().SetLocalPosition({6 * std::cos(t * 3), 4 * std::sin(t * 3), 0});
    }
};

class Counter : public Behaviour {
  public:
    // Keeps a reference, not a copy, so the text must live as long as this component goes on
    // updating.
    explicit Counter(TextMesh& text) : text_(text) {}
    void Update() override { text_.SetText(std::to_string(++metres_) + " m"); }

  private:
    TextMesh& text_;
    int metres_ = 0;
};

// Vertices and colours are pushed in pairs and must stay equal in number: one centre plus 8 ring
// points makes 9 of each. FanIndices(8) then refers to vertices 0 to 8, its last triangle closing
// the ring as {0, 8, 1}.
Mesh Hill(Random& random) {
    Mesh mesh;
    const int points = 8;
    mesh.vertices.push_back({0, -1, 0});
    mesh.colors.push_back(HsvToRgb(random.Value(), 0.6f, 0.8f));
    for (int i = 0; i < points; ++i) {
        float a = 6.2831853f * i / points;
        mesh.vertices.push_back({std::cos(a) * 1.5f, std::sin(a) * 1.0f, 0});
        mesh.colors.push_back(HsvToRgb(random.Value(), 0.6f, 0.9f));
    }
    mesh.subMeshes.push_back(bench::FanIndices(points));
    return mesh;
}

// All random values come from the engine's one generator, so adding, removing or reordering a draw
// changes every value drawn after it, and with it the scene being measured.
void BuildScene(Engine& engine) {
    Random& random = engine.GetRandom();
    bench::AddCameraRig(engine);
    for (int i = 0; i < 60; ++i) {
        Node& node = engine.CreateRoot("Sprite");
        node.SetLocalPosition(
            {random.Range(-8.0f, 8.0f), random.Range(-12.0f, 12.0f), random.Range(0.0f, 30.0f)});
        auto& sprite = node.AddComponent<SpriteRenderer>();
        sprite.SetMesh(Hill(random));
        sprite.SetColor(HsvToRgb(random.Value(), 0.3f, 1));
    }
    for (int i = 0; i < 3; ++i) {
        // The effects stand at x = -5, 0 and 5. AddSparks sets a rate of twice the maximum, here
        // 400 a second with a lifetime of 1, so the cap of 200 is what limits each effect.
        bench::AddSparks(engine, {-5.0f + 5.0f * i, -4, 0}, 200, 0.4f);
    }
    for (int i = 0; i < 20; ++i) {
        Node& node = engine.CreateRoot("Text");
        node.SetLocalPosition({random.Range(-7.0f, 7.0f), random.Range(-12.0f, 12.0f), 0});
        auto& text = node.AddComponent<TextMesh>();
        text.SetText(std::to_string(i * 100) + " m");
        text.SetSize(1.2f);
        // Only the first text gets a Counter, which replaces its "0 m"; the other 19 keep "100 m"
        // to "1900 m", so the cost of one changing text is measured beside unchanged ones.
        if (i == 0) {
            node.AddComponent<Counter>(text);
        }
    }
    Node& comet = engine.CreateRoot("Comet");
    comet.AddComponent<Circler>();
    auto& trail = comet.AddComponent<TrailRenderer>();
    trail.SetTime(0.8f);
    trail.SetWidth(0.6f, 0);
}

void BM_RenderBusyFrame(benchmark::State& state) {
    Engine engine;
    auto& render = engine.Service<RenderSystem>();
    // The renderer is opened before the scene is built; on failure OpenHeadless has already marked
    // the run as skipped, so leaving here is enough.
    if (!bench::OpenHeadless(render, state, static_cast<int>(state.range(0)),
                             static_cast<int>(state.range(1)))) {
        return;
    }
    BuildScene(engine);
    bench::WarmUp(engine);
    // Must be read after WarmUp, whose 240 frames (4 s of game time) absorb the one-off
    // allocations that would otherwise be spread over the measured frames.
    const int64_t before = eng::HeapAllocations();
    for (auto _ : state) {
        engine.Tick(1.0 / 60);
    }
    bench::ReportAllocationsPerFrame(state, before);
    // Both counters are read once after the loop, so they are not averages over the run.
    state.counters["geometry_calls"] = render.LastStats().geometryCalls;
    state.counters["triangles"] = render.LastStats().triangles;
}
// Each pair of arguments is width then height, the order in which range(0) and range(1) are read.
BENCHMARK(BM_RenderBusyFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
