/*
 * Checks the vector icons that RegisterUiIcons() puts into an engine's sprite registry, without
 * drawing anything on a screen. One test gathers icon names from the screens' JSON, adds those
 * listed in code, and requires a mesh within the unit box for each. The other boils each mesh down
 * to a few sums and compares them with a table. Both make a new engine and must register the icons
 * before they look any up.
 */
#include "game/ui/ui_icons.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "engine/scene/engine.h"
#include "engine/ui/sprite_registry.h"

namespace rr {
namespace {

// Walks the whole tree and adds to the caller's set, so a name used on several screens is kept
// once. Values that are neither object nor array end the walk.
void CollectIconNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // {"sprite": "UI_Coin"} is collected, a sprite without the UI_ prefix is not. The type
            // is checked first because get<std::string>() throws on a value that is no string.
            if (key == "sprite" && value.is_string() && value.get<std::string>().starts_with("UI_")) {
                names.insert(value.get<std::string>());
            }
            CollectIconNames(value, names);
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            CollectIconNames(item, names);
        }
    }
}

// Every icon the screens name, and every one the game draws, has a drawing inside its unit box.
TEST(UiIconsTest, EveryIconTheScreensNameIsDrawnInsideItsBox) {
    std::ifstream file(std::string(RR_SOURCE_DIR) + "/assets/ui.json");
    // With exceptions switched off, a missing or malformed file gives a discarded value, which the
    // next line reports as an ordinary failure.
    const nlohmann::json screens = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(screens.is_discarded());
    std::set<std::string> named;
    CollectIconNames(screens, named);
    // Guards against a walk that finds next to nothing, for instance after the key is renamed,
    // which would leave the names from the screens unchecked.
    ASSERT_GE(named.size(), 5u);
    for (const char* name :
         {"UI_Icon_SoundOn", "UI_Icon_SoundOff", "UI_Coin", "UI_Lock", "UI_Check", "UI_Rank", "UI_Shop",
          "UI_Shell", "UI_Power", "UI_Weight", "UI_Money", "UI_Flag", "UI_Tap", "UI_Settings"}) {
        named.insert(name);
    }

    eng::Engine engine;
    auto& registry = engine.Service<eng::SpriteRegistry>();
    RegisterUiIcons(registry);
    for (const std::string& name : named) {
        const eng::VectorSprite* icon = registry.Find(name);
        ASSERT_NE(icon, nullptr) << name;
        // Fewer than three corners cannot make a triangle, so a registered but empty drawing fails
        // here.
        EXPECT_GE(icon->Mesh().vertices.size(), 3u) << name;
        for (const eng::DesignVertex& v : icon->Mesh().vertices) {
            EXPECT_GE(v.position.x, 0) << name;
            EXPECT_LE(v.position.x, 1) << name;
            EXPECT_GE(v.position.y, 0) << name;
            EXPECT_LE(v.position.y, 1) << name;
        }
    }
}

// The icons' artwork as it ships, one fingerprint per icon (its corners, their summed positions, spread
// and colours): a drawing changed by accident shows here. After changing an icon on purpose, look at the
// menu's screenshot (`scripts/run`) and copy the printed fingerprint.
TEST(UiIconsTest, TheArtworkIsAsItShips) {
    struct Fingerprint {
        const char* name;
        size_t corners;
        float x, y, spread, colour;
    };
    const Fingerprint shipped[] = {
        {"UI_Icon_SoundOn", 22, 14.1600f, 11.0000f, 16.3652f, 209.0000f},
        {"UI_Icon_SoundOff", 14, 8.2400f, 7.0000f, 9.8016f, 107.0800f},
        {"UI_Coin", 135, 67.5000f, 64.9200f, 84.5511f, 912.2815f},
        {"UI_Lock", 305, 152.5000f, 137.3100f, 170.7135f, 1601.3163f},
        {"UI_Check", 55, 27.4400f, 27.3800f, 37.8146f, 412.7401f},
        {"UI_Rank", 121, 60.5000f, 79.7000f, 97.0125f, 1045.1606f},
        {"UI_Shop", 61, 30.5000f, 34.9000f, 37.7450f, 433.9699f},
        {"UI_Shell", 79, 39.5000f, 56.0200f, 65.9317f, 541.0298f},
        {"UI_Power", 6, 2.9600f, 2.9200f, 3.5344f, 43.6800f},
        {"UI_Weight", 105, 52.5000f, 25.7400f, 35.3048f, 895.2103f},
        {"UI_Money", 232, 116.0000f, 135.2000f, 166.3306f, 1620.1417f},
        {"UI_Flag", 40, 10.0750f, 19.6300f, 19.7285f, 202.6700f},
        {"UI_Tap", 172, 87.4800f, 79.9400f, 95.9232f, 1428.2004f},
        {"UI_Settings", 130, 65.0000f, 65.0000f, 75.5328f, 1125.2405f},
    };
    eng::Engine engine;
    auto& registry = engine.Service<eng::SpriteRegistry>();
    RegisterUiIcons(registry);
    for (const Fingerprint& expected : shipped) {
        const eng::VectorSprite* icon = registry.Find(expected.name);
        ASSERT_NE(icon, nullptr) << expected.name;
        Fingerprint actual{expected.name, icon->Mesh().vertices.size(), 0, 0, 0, 0};
        // Sums do not depend on the order of the corners, so a mesh that lists the same corners
        // differently still matches.
        for (const eng::DesignVertex& v : icon->Mesh().vertices) {
            actual.x += v.position.x;
            actual.y += v.position.y;
            // Catches moves that cancel out in the plain sums: corners at x 0.4 and 0.6 moved to
            // 0.3 and 0.7 still add up to 1, but their squares go from 0.52 to 0.58.
            actual.spread += v.position.x * v.position.x + v.position.y * v.position.y;
            // Different weights tell the channels apart: an opaque red corner adds 1 + 4 = 5, an
            // opaque blue one 3 + 4 = 7.
            actual.colour += v.color.r + 2 * v.color.g + 3 * v.color.b + 4 * v.color.a;
        }
        EXPECT_EQ(actual.corners, expected.corners) << expected.name;
        // The table holds four decimals, so the sums are compared within 0.001, while the number
        // of corners must match exactly.
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << expected.name;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << expected.name;
        EXPECT_NEAR(actual.spread, expected.spread, 1e-3f) << expected.name;
        EXPECT_NEAR(actual.colour, expected.colour, 1e-3f) << expected.name;
        // HasFailure() covers the whole test so far, so from the first mismatch on, each icon's
        // row is printed in the table's own format.
        if (::testing::Test::HasFailure()) {
            std::printf("        {\"%s\", %zu, %.4ff, %.4ff, %.4ff, %.4ff},\n", actual.name, actual.corners,
                        actual.x, actual.y, actual.spread, actual.colour);
        }
    }
}

}  // namespace
}  // namespace rr
