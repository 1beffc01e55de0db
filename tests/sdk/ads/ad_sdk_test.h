#pragma once

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {

// An engine with the local ad networks set for the tests of the SDKs and their simulator: the SDKs are
// ready after 0.5 s, every load fills after 1 s, no show fails by chance and an advert lasts 2 s.
class AdSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdSettings settings;
        settings.initSeconds = 0.5;
        settings.loadSeconds = 1;
        settings.fillRate = 1;
        settings.showFailRate = 0;
        settings.advertSeconds = 2;
        simulator.Configure(settings);
    }
    // Runs `seconds` of game time in frames of 0.1 s.
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame) {
            engine.Tick(0.1);
        }
    }

    eng::Engine engine;
    AdSimulator& simulator = engine.Service<AdSimulator>();
};

}  // namespace sdk
