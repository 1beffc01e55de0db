#include "sdk/leaderboard/name_editor.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"

namespace sdk {
namespace {

class NameEditorTest : public ::testing::Test {
  protected:
    void Open(NameEditorView view) {
        ASSERT_TRUE(engine.Service<eng::RenderSystem>().OpenHeadless(540, 960));
        NameEditorActions actions{[this](char c) { typed += c; }, [this] { ++erased; }, [this] { ++saved; },
                                  [this] { ++cancelled; }};
        engine.AddRoot(BuildNameEditor(view, std::move(actions)));
        engine.Tick(0.1);
    }
    // Taps where the control is shown, as a finger would: whatever is on top there gets it.
    eng::Vec2 TapOn(const std::string& control) {
        eng::Vec2 point{};
        EXPECT_EQ(ui.Locate(control, point), eng::PressResult::Clicked) << control;
        engine.GetInput().SetPointerPosition(point);
        engine.GetInput().Press();
        engine.Tick(0.016);
        engine.GetInput().Release();
        engine.Tick(0.016);
        return point;
    }

    eng::Engine engine;
    eng::UISystem& ui = engine.Service<eng::UISystem>();
    std::string typed;
    int erased = 0, saved = 0, cancelled = 0;
};

// Every key, tapped where it is drawn, does its own job; all of them lie inside the panel (470x740 at the
// middle of a 540x960 picture) and no two share a place.
TEST_F(NameEditorTest, EveryKeyTappedWhereItIsShownDoesItsOwnJobInsideThePanel) {
    Open({"ANN", "", false});
    std::set<std::pair<int, int>> places;
    const auto inPanel = [&](const eng::Vec2& p, const std::string& what) {
        EXPECT_GT(p.x, 35) << what;
        EXPECT_LT(p.x, 505) << what;
        EXPECT_GT(p.y, 110) << what;
        EXPECT_LT(p.y, 850) << what;
        EXPECT_TRUE(places.insert({static_cast<int>(p.x), static_cast<int>(p.y)}).second) << what;
    };
    const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char c : keys) {
        inPanel(TapOn(std::string("NameKey_") + c), std::string(1, c));
    }
    inPanel(TapOn("NameKey_Space"), "space");
    EXPECT_EQ(typed, keys + " ");
    inPanel(TapOn("NameKey_Delete"), "delete");
    EXPECT_EQ(erased, 1);
    inPanel(TapOn("NameSave"), "save");
    EXPECT_EQ(saved, 1);
    inPanel(TapOn("NameCancel"), "cancel");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(typed, keys + " ");  // nothing typed by the others
}

TEST_F(NameEditorTest, WhileSavingNoKeyDoesAnything) {
    Open({"ANN", "Saving...", true});
    for (const char* control : {"NameKey_A", "NameKey_Space", "NameKey_Delete", "NameSave", "NameCancel"}) {
        TapOn(control);
    }
    EXPECT_EQ(typed, "");
    EXPECT_EQ(erased + saved + cancelled, 0);
}

}  // namespace
}  // namespace sdk
