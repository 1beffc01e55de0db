/*
 * Checks loading a scene file while the engine keeps running. The caller polls Step with a node
 * budget: it returns false while the file is being parsed on a worker or nodes remain to be built,
 * and true once the operation is done. Until then the engine's roots stay as they were. A file
 * that cannot be read also ends the operation, with one logged line and no nodes.
 */
#include "engine/io/scene_load_operation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "loader_test_support.h"

namespace eng {
namespace {

TEST(SceneLoadOperationTest, ParsesOnAWorkerThenBuildsInSlicesAndReplacesTheScene) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("scene_load_operation_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"objects": [{"name": "A", "children": [{"name": "A1"}, {"name": "A2"}]},
                                           {"name": "B", "components": [{"type": "Mover", "fSpeed": 3}]}]})";
    const ComponentRegistry registry = testing::MakeTestRegistry();
    Engine engine;
    engine.CreateRoot("Launch");
    LogCapture log;
    {
        SceneLoadOperation operation(engine, file.string(), SceneBuild::Mode::Replace, registry);
        int frames = 0;
        // The time limit turns a load that never finishes into a failed Done() check instead of a
        // hung test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!operation.Step(1) && std::chrono::steady_clock::now() < deadline) {
            // The loading screen keeps running while the scene is read and built.
            engine.Tick(0.02);
            ++frames;
            EXPECT_EQ(engine.Roots().size(), 1u);
            EXPECT_LE(operation.Progress(), 1.0f);
        }
        ASSERT_TRUE(operation.Done());
        // A, A1, A2 and B need four steps with a budget of 1. The last returns true and ends the
        // loop, so at least three pass through the body, plus however many were spent waiting for
        // the worker.
        EXPECT_GE(frames, 3);  // four nodes, one per frame
        ASSERT_NE(operation.Document(), nullptr);
        EXPECT_TRUE(operation.Document()->Ok());
        // In Replace mode the new roots take over during a tick, so one more is needed before
        // "Launch" is gone.
        engine.Tick(0.02);
        ASSERT_EQ(engine.Roots().size(), 2u);
        EXPECT_EQ(engine.Roots()[0]->Name(), "A");
        EXPECT_EQ(operation.Roots()[1], engine.Find("B"));
        EXPECT_NE(engine.Find("B")->GetComponent<testing::Mover>(), nullptr);
    }
    // The inner scope has ended the operation by now, so the file is removed after its last
    // possible use.
    std::filesystem::remove(file);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SceneLoadOperationTest, AMissingFileIsOneLineAndAnEmptyScene) {
    const ComponentRegistry registry = testing::MakeTestRegistry();
    Engine engine;
    LogCapture log;
    SceneLoadOperation operation(engine, "/nonexistent/scene.json", SceneBuild::Mode::Add, registry);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!operation.Step(10) && std::chrono::steady_clock::now() < deadline) {
        // No frame work is done here, so a short sleep keeps the polling from spinning while the
        // worker runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation.Done());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"/nonexistent/scene.json: cannot read: no such file"});
    EXPECT_TRUE(engine.Roots().empty());
}

}  // namespace
}  // namespace eng
