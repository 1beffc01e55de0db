/*
 * Feeds small JSON snippets to the registered render component loaders and checks either the
 * component that comes back or the line that gets logged. Load looks the loader up by type name,
 * wraps the parsed JSON in a FieldReader that carries a file name and a path, and runs the loader
 * against one shared node. Good data is checked through the component's getters and fields. Bad
 * data must give a null component and a single log line that names the file and the offending
 * field.
 */
#include "engine/render/render_loaders.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/load_context.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

class RenderLoadersTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterRenderLoaders(registry_); }

    // The type must be one registered in SetUp, because the loader found is called straight away.
    // The parsed document is kept in json_, so it outlives the call until the next Load replaces
    // it.
    Component* Load(std::string_view type, const char* json) {
        const ComponentLoader* loader = registry_.Find(type);
        EXPECT_NE(loader, nullptr) << type;
        json_ = nlohmann::json::parse(json);
        FieldReader fields(json_, "scene.json", "/objects/0/components/0");
        LoadContext context(&engine_);
        return (*loader)(node_, fields, context);
    }

    ComponentRegistry registry_;
    Engine engine_;
    // Initialised from engine_, so it has to stay declared after it: members are built in
    // declaration order.
    Node& node_ = engine_.CreateRoot("Piece");
    nlohmann::json json_;
};

TEST_F(RenderLoadersTest, SpriteFromAnOutlineIsTriangulated) {
    auto* sprite = dynamic_cast<SpriteRenderer*>(Load("SpriteRenderer", R"({
        "points": [[0, 0], [4, 0], [4, 1], [2, 0.5], [0, 1]],
        "colors": [[1, 0, 0], [1, 0, 0], [0, 1, 0], [0, 1, 0], [0, 0, 1, 0.5]],
        "color": [0.5, 0.5, 0.5], "sortingLayer": "Road", "orderInLayer": 3})"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetMesh().vertices.size(), 5u);
    // A simple polygon of n corners splits into n - 2 triangles: 5 corners give 3 triangles, or 9
    // indices.
    EXPECT_EQ(sprite->GetMesh().subMeshes.at(0).size(), 9u);
    // The fourth number of a colour is its alpha. The grey "color" of the sprite is not multiplied
    // into the vertex colours, so blue is still 1 here.
    EXPECT_EQ(sprite->GetMesh().colors.at(4), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(sprite->SortingLayerName(), "Road");
    EXPECT_EQ(sprite->OrderInLayer(), 3);
}

TEST_F(RenderLoadersTest, BadDataIsOneLineAndNoComponent) {
    struct Case {
        const char* type;
        const char* json;
        const char* logged;
    };
    // The last column is a fragment the log line must contain. The second outline is rejected
    // because its edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5). Several limits are tried
    // just past their end, such as 60.01 for 0..60 and 10001 for 0..10000.
    const Case cases[] = {
        {"SpriteRenderer", R"({"points": [[0, 0], [1, "x"], [1, 1]]})", "/points"},
        {"SpriteRenderer", R"({"points": [[0, 0], [1, 1], [1, 0], [0, 1]]})", "not a simple polygon"},
        {"SpriteRenderer", R"({"vertices": [[0, 0], [1, 0], [1, 1]], "triangles": [0, 1, 5]})", "/triangles"},
        {"SpriteRenderer", R"({"points": [[0, 0], [1, 0], [1, 1]], "colors": [[1, 0, 0]]})", "/colors"},
        {"TextMesh", R"({"text": "12 m", "size": 2, "anchor": "Middle"})", "/anchor"},
        {"Camera", R"({"fieldOfView": "wide"})", "/fieldOfView"},
        {"ParticleSystem", R"({"startLifetime": 1, "simulationSpace": "Screen"})", "/simulationSpace"},
        {"TextMesh", R"({"size": 2, "anchor": "Top"})", "/anchor: unknown name \"Top\""},
        {"ParticleSystem", R"({"startLifetime": 1, "simulationSpace": "Screen"})",
         "/simulationSpace: must be \"World\" or \"Local\", not \"Screen\""},
        {"TextMesh", R"({"size": 2, "text": 5})", "/text: expected string, found number 5"},
        {"TextMesh", R"({})", "/size: missing number"},
        {"TrailRenderer", R"({"time": 1})", "/startWidth: missing number"},
        {"TrailRenderer", R"({"time": 60.01, "startWidth": 1})", "/time: must lie within 0..60, found 60.01"},
        {"ParticleSystem", R"({"startLifetime": 1, "bursts": [{"time": 0, "count": 10001}]})",
         "/bursts/0/count: must lie within 0..10000, found 10001"},
        {"ParticleSystem", R"({"startLifetime": 1, "colorOverLife": [{"time": 0}]})",
         "/colorOverLife/0/color: missing colour"},
        {"ParticleSystem", R"({"startLifetime": 1, "maxParticles": 0})",
         "/maxParticles: must lie within 1..10000, found 0"},
        {"Camera", R"({"fieldOfView": 60, "nearClip": 5, "farClip": 5})",
         "/farClip: clip planes must satisfy"},
        {"LineRenderer", R"({"positions": [[0, 0], [1]]})",
         "/positions: every point must be [x, y] or [x, y, z] numbers"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the line count below covers that case alone.
        LogCapture log;
        EXPECT_EQ(Load(c.type, c.json), nullptr) << c.json;
        EXPECT_EQ(log.Lines().size(), 1u) << c.json;
        EXPECT_TRUE(log.Contains(c.logged) && log.Contains("scene.json")) << c.json;
    }
}

TEST_F(RenderLoadersTest, ParticleSettingsAndCameraAreRead) {
    auto* effect = dynamic_cast<ParticleSystem*>(Load("ParticleSystem", R"({
        "startLifetime": 0.4, "looping": false, "maxParticles": 64,
        "bursts": [{"time": 0, "count": 20}],
        "colorOverLife": [{"time": 0, "color": [1, 1, 0]}, {"time": 1, "color": [1, 0, 0, 0]}],
        "simulationSpace": "Local"})"));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->MaxParticles(), 64);
    EXPECT_FALSE(effect->looping);
    ASSERT_EQ(effect->bursts.size(), 1u);
    EXPECT_EQ(effect->bursts[0].count, 20);
    EXPECT_EQ(effect->simulationSpace, ParticleSystem::Space::Local);
    // Time 1 falls exactly on the last key, so its colour comes back unblended, with the alpha of
    // 0.
    EXPECT_EQ(effect->ColorAt(1), (Color{1, 0, 0, 0}));

    auto* camera = dynamic_cast<Camera*>(Load("Camera", R"({"fieldOfView": 35})"));
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 35);
}

}  // namespace
}  // namespace eng
