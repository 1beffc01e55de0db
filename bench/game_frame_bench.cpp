// A frame shaped like the game's at 540x960, logic and software render together: a full-screen sky gradient,
// two parallax layers of large silhouettes (z = 40 and z = 20), 20 road pieces of 30-60 vertices with 60
// trees and rocks, a tank of 15 polygons, two particle effects of about 100 particles, a trail and a HUD of
// 15 labels and 10 panels. Reports the median and 99th percentile frame time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/frame_bench.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace eng;

constexpr float kTau = 6.2831853f;

// Sways the camera rig along the road, so every layer moves on screen at its own parallax speed.
class RigSway : public Behaviour {
  public:
    // The position comes straight from game time, not from adding up steps: x swings 12 units
    // either way in about 15.7 s and y 1.5 units in about 9 s, so the path repeats only after
    // about 63 s.
    void Update() override {
        float t = static_cast<float>(GetEngine()->GetTime().time);
        GetNode().SetLocalPosition({12 * std::sin(t * 0.4f), 1.5f * std::sin(t * 0.7f), 0});
    }
};

// Rocks the tank and drives the muzzle, which carries the trail.
class TankRock : public Behaviour {
  public:
    void Update() override {
        float t = static_cast<float>(GetEngine()->GetTime().time);
        GetNode().SetLocalEulerAngles({0, 0, 8 * std::sin(t * 2)});
    }
};

// Gives its label new text on each Update, so part of the HUD changes in every frame. The number
// counts updates, reaching "60 m" after 60 of them. The label is held by reference and must
// outlive this behaviour.
class DistanceLabel : public Behaviour {
  public:
    explicit DistanceLabel(UILabel& label) : label_(label) {}
    void Update() override {
        ++metres_;
        // A fixed buffer: the label keeps its own storage, so the frame stays free of allocations.
        char text[32];
        std::snprintf(text, sizeof text, "%d m", metres_);
        label_.SetText(text);
    }

  private:
    UILabel& label_;
    int metres_ = 0;
};

// Builds a fan: the average of the outline points goes in as vertex 0 and the outline follows,
// which is why FanIndices gets the outline's size without the centre. The outline must not be
// empty.
Mesh Polygon(std::vector<Vec3> outline, const Color& top, const Color& bottom) {
    Mesh mesh;
    float low = outline.front().y, high = outline.front().y;
    for (const Vec3& p : outline) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    Vec3 centre(0, 0, 0);
    for (const Vec3& p : outline) {
        centre += p / static_cast<float>(outline.size());
    }
    mesh.vertices.push_back(centre);
    mesh.vertices.insert(mesh.vertices.end(), outline.begin(), outline.end());
    for (const Vec3& p : mesh.vertices) {
        // Height picks the colour, from 0 at the lowest outline point to 1 at the highest; the
        // tree trunk's centre at y = 0.5 gets an even mix. A flat outline would divide by zero, so
        // it takes the bottom colour.
        float f = high > low ? (p.y - low) / (high - low) : 0;
        mesh.colors.push_back(Color::Lerp(bottom, top, f));
    }
    mesh.subMeshes.push_back(bench::FanIndices(static_cast<int>(outline.size())));
    return mesh;
}

// Makes a rough ellipse by pulling each point in to 80-100 % of the full radius, so width and
// height are upper limits. One random number is drawn per point, so a change of `points` shifts
// the values drawn afterwards.
Mesh Blob(Random& random, float width, float height, int points, const Color& color) {
    std::vector<Vec3> outline;
    for (int i = 0; i < points; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(points);
        float r = random.Range(0.8f, 1.0f);
        outline.push_back({std::cos(a) * width * 0.5f * r, std::sin(a) * height * 0.5f * r, 0});
    }
    return Polygon(outline, color, color);
}

// The triangles of a strip of `columns` pairs of vertices, each pair a bottom and a top one.
std::vector<int> StripIndices(int columns) {
    std::vector<int> strip;
    for (int i = 1; i < columns; ++i) {
        // Each step adds two triangles of the same winding: for i = 1, a is 0 and they are 0 2 1
        // and 1 2 3. Twelve columns give 11 quads, or 66 indices; a single column gives none.
        const int a = (i - 1) * 2;
        strip.insert(strip.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return strip;
}

// A silhouette of hills: a ridge of `points` along the top, flat along the bottom.
Mesh Ridge(Random& random, float width, float height, int points, const Color& color) {
    Mesh mesh;
    for (int i = 0; i < points; ++i) {
        // Runs from -width/2 to width/2; fewer than two points would divide by zero.
        float x = width * (static_cast<float>(i) / static_cast<float>(points - 1) - 0.5f);
        mesh.vertices.push_back({x, -height * 0.5f, 0});
        // With height 26 and Value() between 0 and 1, the ridge lies between 3.9 and 13, over a
        // base at -13.
        mesh.vertices.push_back({x, height * (0.15f + 0.35f * random.Value()), 0});
        mesh.colors.insert(mesh.colors.end(), {color, color});
    }
    mesh.subMeshes.push_back(StripIndices(points));
    return mesh;
}

// A piece of road: a wavy top edge of `points` vertices over a flat bottom, lighter at the top.
Mesh RoadPiece(float width, int points, float phase) {
    Mesh mesh;
    const Color top{0.45f, 0.8f, 0.35f, 1}, bottom{0.3f, 0.2f, 0.15f, 1};
    for (int i = 0; i < points; ++i) {
        float x = width * static_cast<float>(i) / static_cast<float>(points - 1);
        mesh.vertices.push_back({x, -10, 0});
        mesh.vertices.push_back({x, 0.6f * std::sin(phase + x * 0.9f), 0});
        mesh.colors.insert(mesh.colors.end(), {bottom, top});
    }
    mesh.subMeshes.push_back(StripIndices(points));
    return mesh;
}

SpriteRenderer& AddSprite(Node& node, Mesh mesh, const char* layer, int order = 0) {
    auto& sprite = node.AddComponent<SpriteRenderer>();
    sprite.SetMesh(std::move(mesh));
    sprite.SetSortingLayerName(layer);
    sprite.SetOrderInLayer(order);
    return sprite;
}

void BuildWorld(Engine& engine) {
    Random& random = engine.GetRandom();
    Node& rig = bench::AddCameraRig(engine);
    rig.AddComponent<RigSway>();

    // The sky hangs behind everything and follows the camera, filling the view at any sway.
    Node& sky = rig.CreateChild("Sky");
    sky.SetLocalPosition({0, 0, 80});
    std::vector<Vec3> skyQuad{{-40, -50, 0}, {40, -50, 0}, {40, 50, 0}, {-40, 50, 0}};
    Mesh skyMesh;
    skyMesh.vertices = skyQuad;
    skyMesh.colors = {
        {0.95f, 0.75f, 0.5f, 1}, {0.95f, 0.75f, 0.5f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.3f, 0.5f, 0.9f, 1}};
    skyMesh.subMeshes = {{0, 1, 2, 0, 2, 3}};
    AddSprite(sky, std::move(skyMesh), "Sky");

    const float depths[2] = {40, 20};
    const Color shades[2] = {{0.55f, 0.6f, 0.8f, 1}, {0.35f, 0.45f, 0.6f, 1}};
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 6; ++i) {
            Node& node = engine.CreateRoot("Silhouette");
            // Six ridges 22 wide stand 18 apart, so neighbours overlap by 4 and leave no gap in
            // the row. The nearer layer, at z = 20, also gets the higher order, which puts it over
            // the far one.
            node.SetLocalPosition(
                {-45.0f + 18.0f * static_cast<float>(i), -6.0f + 3.0f * layer, depths[layer]});
            AddSprite(node, Ridge(random, 22, 26, 12, shades[layer]), "Background", layer);
        }
    }

    for (int i = 0; i < 20; ++i) {
        Node& node = engine.CreateRoot("Road");
        // Pieces 4.05 wide are set 4 apart, so no slit opens between them; the row reaches from
        // -40 to just past 40.
        node.SetLocalPosition({-40.0f + 4.0f * static_cast<float>(i), -4, 0});
        // 15 + i % 16 columns come to 30-60 vertices: 15 columns at i = 0, 30 at i = 15, and 15
        // again at i = 16.
        AddSprite(node, RoadPiece(4.05f, 15 + i % 16, static_cast<float>(i)), "Default");
    }
    for (int i = 0; i < 60; ++i) {
        Node& node = engine.CreateRoot(i % 2 ? "Tree" : "Rock");
        float x = random.Range(-40.0f, 40.0f);
        node.SetLocalPosition({x, -3.5f + random.Range(0.0f, 0.5f), random.Range(-0.5f, 0.5f)});
        // Odd items are trees of two sprites, even ones single rocks, 30 of each. Order 1 puts
        // them over the road, which has order 0 in the same layer.
        if (i % 2) {
            Node& crown = node.CreateChild("Crown");
            crown.SetLocalPosition({0, 1.6f, 0});
            AddSprite(crown, Blob(random, 1.6f, 2.2f, 9, {0.2f, 0.55f, 0.25f, 1}), "Default", 1);
            AddSprite(node,
                      Polygon({{-0.15f, 0, 0}, {0.15f, 0, 0}, {0.15f, 1, 0}, {-0.15f, 1, 0}},
                              {0.4f, 0.25f, 0.1f, 1}, {0.3f, 0.2f, 0.1f, 1}),
                      "Default", 1);
        } else {
            AddSprite(node, Blob(random, 1.2f, 0.8f, 8, {0.5f, 0.5f, 0.55f, 1}), "Default", 1);
        }
    }

    Node& tank = engine.CreateRoot("Tank");
    tank.SetLocalPosition({0, -2.5f, -0.5f});
    tank.AddComponent<TankRock>();
    for (int i = 0; i < 15; ++i) {
        Node& part = tank.CreateChild("Part");
        float a = kTau * static_cast<float>(i) / 15;
        part.SetLocalPosition({0.9f * std::cos(a), 0.5f + 0.4f * std::sin(a), 0});
        AddSprite(part, Blob(random, 0.8f, 0.5f, 6, HsvToRgb(0.08f * static_cast<float>(i % 5), 0.6f, 0.7f)),
                  "Front", i);
    }
    Node& muzzle = tank.CreateChild("Muzzle");
    // The muzzle sits 2 units from the tank's origin, so the 8 degree rocking carries it about
    // 0.28 units either way; this motion draws the trail out.
    muzzle.SetLocalPosition({1.6f, 1.2f, 0});
    auto& trail = muzzle.AddComponent<TrailRenderer>();
    trail.SetTime(0.8f);
    trail.SetWidth(0.4f, 0);
    trail.SetSortingLayerName("Front");

    for (int i = 0; i < 2; ++i) {
        bench::AddSparks(engine, {-2.0f + 4.0f * static_cast<float>(i), -2, -0.5f}, 100, 0.35f)
            .SetSortingLayerName("Front");
    }
}

void BuildHud(Engine& engine) {
    engine.Service<UISystem>();
    Node& root = engine.CreateRoot("HUD");
    root.AddComponent<UIRoot>();
    auto place = [&](const char* name, const Vec2& centre) -> Node& {
        Node& node = root.CreateChild(name);
        node.SetLocalPosition(Vec3(centre, 0));
        return node;
    };
    for (int i = 0; i < 10; ++i) {
        // The integer division i / 5 picks the row: panels 0-4 at y = 90, 5-9 at y = 1740. Such
        // values go past the 540x960 image, so they are HUD units, not its pixels.
        Vec2 centre(120.0f + 210.0f * static_cast<float>(i % 5), 90.0f + 1650.0f * static_cast<float>(i / 5));
        auto& panel = place("Panel", centre).AddComponent<UISprite>();
        panel.SetAnchor({0, 0});
        panel.SetSize({180, 110});
        panel.SetCornerRadius(i % 2 ? 24.0f : 0.0f);
        panel.SetColor({0, 0, 0, 0.35f});
    }
    for (int i = 0; i < 15; ++i) {
        Vec2 centre(180.0f + 360.0f * static_cast<float>(i % 3), 260.0f + 90.0f * static_cast<float>(i / 3));
        auto& label = place("Label", centre).AddComponent<UILabel>();
        label.SetAnchor({0, 0});
        label.SetSize({340, 80});
        label.SetFontSize(i == 0 ? 72.0f : 44.0f);
        label.SetBold(i == 0);
        label.SetColor(Color::White());
        label.SetText(i == 0 ? "0 m" : "Coins " + std::to_string(i * 37));
        if (i == 0) {
            label.GetNode().AddComponent<DistanceLabel>(label);
        }
    }
}

// Picks the nearest rank: for 200 values and 0.99, 0.99 * 199 + 0.5 = 197.51 selects index 197. It
// sorts the caller's vector in place, so the order of frames is lost, and needs at least one
// value.
double Percentile(std::vector<double>& values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

void BM_GameFrame(benchmark::State& state) {
    // Google Benchmark may call this function several times to settle the iteration count; each
    // call builds a new engine and scene outside the timed loop.
    Engine engine;
    auto& render = engine.Service<RenderSystem>();
    if (!bench::OpenHeadless(render, state, 540, 960)) {
        return;
    }
    render.SetSortingLayers({"Sky", "Background", "Default", "Front"});
    BuildWorld(engine);
    BuildHud(engine);
    bench::WarmUp(engine);
    std::vector<double> frameMillis;
    // Room for 65536 times is taken before `before` is read, so storing a time does not count as
    // an allocation of the frame.
    frameMillis.reserve(1 << 16);
    int64_t before = eng::HeapAllocations();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0 / 60);
        auto end = std::chrono::steady_clock::now();
        // Once the reserve is full, further times stay out of the percentiles instead of growing
        // the vector. In 3 s that takes frames shorter than about 0.046 ms.
        if (frameMillis.size() < frameMillis.capacity()) {
            frameMillis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    bench::ReportAllocationsPerFrame(state, before);
    state.counters["p50_ms"] = Percentile(frameMillis, 0.5);
    state.counters["p99_ms"] = Percentile(frameMillis, 0.99);
    state.counters["triangles"] = render.LastStats().triangles;
    // To look at the scene: GAME_FRAME_SHOT=frame.png writes the last frame.
    if (const char* shot = std::getenv("GAME_FRAME_SHOT")) {
        render.SaveScreenshot(shot);
    }
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
