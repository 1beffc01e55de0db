#include "app/save_warning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace rr {
namespace {

// A headless picture at a quarter of the design size (1080 x 1920), y down from the top.
class SaveWarningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(render.OpenHeadless(270, 480));
        render.SetClearColor(eng::Color::Black());
    }
    eng::Color Pixel(float designX, float designYFromTop) {
        engine.Tick(0.1);
        return render.Capture().At(static_cast<int>(designX / 4), static_cast<int>(designYFromTop / 4));
    }
    // Which pixels of the rows between two design heights (from the top) are white.
    std::vector<bool> WhiteMask(int fromTop, int toTop) {
        engine.Tick(0.1);
        const eng::Image picture = render.Capture();
        std::vector<bool> mask;
        for (int y = fromTop / 4; y < toTop / 4; ++y) {
            for (int x = 0; x < 270; ++x) {
                const eng::Color c = picture.At(x, y);
                mask.push_back(c.r > 0.8f && c.g > 0.8f && c.b > 0.8f);
            }
        }
        return mask;
    }
    int WhiteIn(int fromTop, int toTop) {
        const std::vector<bool> mask = WhiteMask(fromTop, toTop);
        return static_cast<int>(std::count(mask.begin(), mask.end(), true));
    }
    static bool IsBand(const eng::Color& c) { return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f; }
    static bool IsBlack(const eng::Color& c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; }

    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
};

TEST_F(SaveWarningTest, TheBandCrossesTheScreenUnderTheCountersWithItsWordsWhileSavesFail) {
    SaveWarning warning(engine);
    EXPECT_TRUE(IsBlack(Pixel(540, 400)));
    warning.Follow(true, "database is locked");
    EXPECT_TRUE(warning.Showing());
    // The band runs across the whole width, from 335 to 465 design units down from the top edge.
    for (const float x : {8.0f, 540.0f, 1072.0f}) {
        EXPECT_TRUE(IsBlack(Pixel(x, 328))) << x;
        EXPECT_TRUE(IsBand(Pixel(x, 340))) << x;
        EXPECT_TRUE(IsBand(Pixel(x, 460))) << x;
        EXPECT_TRUE(IsBlack(Pixel(x, 472))) << x;
    }
    // The title, then the cause below it, in white; a new cause is written over the old one.
    EXPECT_GT(WhiteIn(350, 400), 40) << "the title";
    const std::vector<bool> locked = WhiteMask(412, 452);
    EXPECT_GT(std::count(locked.begin(), locked.end(), true), 10) << "the cause";
    warning.Follow(true, "database or disk is full (the disk is full)");
    EXPECT_NE(WhiteMask(412, 452), locked);
    warning.Follow(false, "");
    EXPECT_FALSE(warning.Showing());
    EXPECT_TRUE(IsBlack(Pixel(540, 400)));
}

// The counters of the menu and of the run, as the screens lay them out (centred frames, design units from
// the top), lie wholly above or wholly below the band.
TEST(SaveWarningLayoutTest, TheBandLeavesEveryCounterInSight) {
    std::ifstream file(std::string(RR_SOURCE_DIR) + "/assets/ui.json");
    const nlohmann::json screens = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(screens.is_discarded());
    const auto find = [&](const std::string& screen, const std::string& name) -> const nlohmann::json* {
        for (const auto& root : screens.at("objects")) {
            for (const auto& ui : root.at("children")) {
                if (ui.value("name", "") != screen) {
                    continue;
                }
                for (const auto& child : ui.at("children")) {
                    if (child.value("name", "") == name) {
                        return &child;
                    }
                }
            }
        }
        return nullptr;
    };
    const std::pair<const char*, const char*> counters[] = {
        {"MainUI", "CoinPanel"},       {"MainUI", "BestPanel"},  {"MainUI", "ShellPanel"},
        {"PlayUI", "CoinPanel"},       {"PlayUI", "ShellPanel"}, {"PlayUI", "MetersPanel"},
        {"PlayUI", "objShowPrgunlock"}};
    for (const auto& [screen, name] : counters) {
        const nlohmann::json* counter = find(screen, name);
        ASSERT_NE(counter, nullptr) << screen << "/" << name;
        const float y = counter->at("position")[1];
        float height = 0;
        for (const auto& component : counter->at("components")) {
            if (component.contains("size")) {
                height = component["size"][1];
                break;
            }
        }
        ASSERT_GT(height, 0) << screen << "/" << name;
        const float top = y - height / 2, bottom = y + height / 2;
        EXPECT_TRUE(bottom < SaveWarning::kTop || top > SaveWarning::kTop + SaveWarning::kHeight)
            << screen << "/" << name << " spans " << top << ".." << bottom;
    }
}

}  // namespace
}  // namespace rr
