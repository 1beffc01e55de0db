#include "game/ui/ui_icons.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "engine/scene/engine.h"
#include "engine/ui/sprite_registry.h"

namespace rr {
namespace {

void CollectIconNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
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
    const nlohmann::json screens = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(screens.is_discarded());
    std::set<std::string> named;
    CollectIconNames(screens, named);
    ASSERT_GE(named.size(), 5u);
    for (const char* name :
         {"UI_Icon_SoundOn", "UI_Icon_SoundOff", "UI_Coin", "UI_Lock", "UI_Check", "UI_Rank", "UI_Shop",
          "UI_Shell", "UI_Power", "UI_Weight", "UI_Money", "UI_Flag", "UI_Tap"}) {
        named.insert(name);
    }

    eng::Engine engine;
    auto& registry = engine.Service<eng::SpriteRegistry>();
    RegisterUiIcons(registry);
    for (const std::string& name : named) {
        const eng::VectorSprite* icon = registry.Find(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_GE(icon->Mesh().vertices.size(), 3u) << name;
        for (const eng::DesignVertex& v : icon->Mesh().vertices) {
            EXPECT_GE(v.position.x, 0) << name;
            EXPECT_LE(v.position.x, 1) << name;
            EXPECT_GE(v.position.y, 0) << name;
            EXPECT_LE(v.position.y, 1) << name;
        }
    }
}

}  // namespace
}  // namespace rr
