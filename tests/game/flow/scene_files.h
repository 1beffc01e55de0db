#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/scene/engine.h"
#include "game/flow/scene_directory.h"
#include "game/flow/scene_flow_loaders.h"
#include "support/temp_dir.h"

namespace rr {

// An engine whose scene names point at files the test writes into a fresh folder; scenes are read with the
// global registry, as the game reads them.
class SceneFiles : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        static const bool registered = [] {
            eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
            RegisterSceneFlowLoaders(eng::ComponentRegistry::Global());
            return true;
        }();
        (void)registered;
        engine.Service<SceneDirectory>().SetRoot(dir.Path().string());
    }

    // Writes `json` as the file of scene `name` ("<name>.json").
    void WriteScene(const std::string& name, const std::string& json) {
        const std::string file = name + ".json";
        std::ofstream(dir.Path() / file) << json;
        engine.Service<SceneDirectory>().Set(name, file);
    }
    // A scene of `count` plain root objects named "<prefix>0", "<prefix>1", ...
    static std::string PlainObjects(const std::string& prefix, int count) {
        std::string json = R"({"objects": [)";
        for (int i = 0; i < count; ++i) {
            json += (i ? "," : "") + std::string(R"({"name": ")") + prefix + std::to_string(i) + R"("})";
        }
        return json + "]}";
    }

    void Frame() { engine.Tick(kFrame); }
    // Ticks until `done` holds, each frame giving the file reading on the worker thread a millisecond, as a
    // real frame would. False after half a minute: a loaded machine only makes the worker slower, so the
    // bound ends a hang rather than timing the read; a test that needs the read done by a given frame holds
    // it with HeldSceneReads.
    template <typename Done>
    bool RunUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    test::TempDir dir;
    eng::LogCapture log;
    eng::Engine engine;
};

}  // namespace rr
