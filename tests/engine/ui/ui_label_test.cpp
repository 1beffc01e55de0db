/*
 * Checks labels by the pixels they leave, the heap allocations they cause and the glyphs they
 * prepare. The drawing tests place a label with Add, tick and capture a picture with Frame, then
 * ask Inked whether a box in design units holds anything but the background. The allocation tests
 * start a counter only after a warm-up has grown the buffers, and the preparation tests call
 * PrepareNext without drawing a frame.
 */
#include "engine/ui/ui_label.h"

#include <gtest/gtest.h>

#include <charconv>

#include "support/allocation_counter.h"
#include "tests/engine/ui/ui_draw_scene.h"

namespace eng {
namespace {

// The middle of the design area: 270 by 480 pixels at four units a pixel make 1080 by 1920.
constexpr Vec2 kCentre{540, 960};

class UILabelTest : public UIDrawScene {
  protected:
    // Whether any pixel of the design box differs from the background.
    static bool Inked(const Image& image, const Vec2& min, const Vec2& max) {
        // A step of four units is one pixel of the picture, so a pixel is read once; min is
        // included and max is not.
        for (float y = min.y; y < max.y; y += 4) {
            for (float x = min.x; x < max.x; x += 4) {
                if (!Near(At(image, {x, y}), kBackground, 0.1f)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(UILabelTest, TextIsDrawnWhereItsAlignmentPutsIt) {
    UILabel& label = Add<UILabel>(*root_, "Coins", kCentre, {800, 400});
    label.SetText("8888");
    label.SetFontSize(160);
    label.SetBold(true);
    Image image = Frame();
    EXPECT_TRUE(Inked(image, kCentre - Vec2(100, 50), kCentre + Vec2(100, 50)));
    // The label's box spans 140..940 by 760..1160, and this is its upper left corner, 140..240 by
    // 760..840, which centred text leaves bare.
    EXPECT_FALSE(Inked(image, kCentre - Vec2(400, 200), kCentre + Vec2(-300, -120)));

    label.SetAlignment(TextAnchor::UpperLeft);
    image = Frame();
    EXPECT_TRUE(Inked(image, kCentre - Vec2(400, 200), kCentre + Vec2(-300, -60)));
    EXPECT_FALSE(Inked(image, kCentre + Vec2(100, 0), kCentre + Vec2(400, 200)));

    label.SetText("");
    EXPECT_FALSE(Inked(Frame(), kCentre - Vec2(400, 200), kCentre + Vec2(400, 200)));
}

TEST_F(UILabelTest, ColourAndParentAlphaApplyToTheText) {
    UIRect& group = Add<UIRect>(*root_, "Group", kCentre, {0, 0});
    UILabel& label = Add<UILabel>(group.GetNode(), "Title", {0, 0}, {800, 400});
    label.SetText("MMMM");
    label.SetFontSize(200);
    label.SetBold(true);
    label.SetColor({1, 0, 0, 1});
    Image image = Frame();
    bool red = false;
    // Glyph edges blend with the background, so one pixel near pure red along the middle row is
    // enough.
    for (float x = kCentre.x - 300; x < kCentre.x + 300 && !red; x += 4) {
        red = Near(At(image, {x, kCentre.y}), {1, 0, 0, 1}, 0.1f);
    }
    EXPECT_TRUE(red) << "some fully inked pixel is red";
    group.SetAlpha(0);
    EXPECT_FALSE(Inked(Frame(), kCentre - Vec2(400, 200), kCentre + Vec2(400, 200)));
}

TEST_F(UILabelTest, ScaledLabelShrinksWithItsNode) {
    UILabel& label = Add<UILabel>(*root_, "Best", kCentre, {800, 400});
    label.SetText("NEW BEST");
    label.SetFontSize(120);
    EXPECT_TRUE(Inked(Frame(), kCentre - Vec2(400, 60), kCentre - Vec2(250, -60)));
    label.GetNode().SetLocalScale({0.25f, 0.25f, 1});
    const Image image = Frame();
    // At a quarter the 800 wide box shrinks to 440..640, so the strip 140..290 that held ink
    // before is now outside it.
    EXPECT_FALSE(Inked(image, kCentre - Vec2(400, 60), kCentre - Vec2(250, -60)));
    EXPECT_TRUE(Inked(image, kCentre - Vec2(60, 20), kCentre + Vec2(60, 20)));
}

TEST_F(UILabelTest, LabelChangedEveryFrameStopsAllocating) {
    UILabel& meters = Add<UILabel>(*root_, "Meters", kCentre, {600, 200});
    meters.SetFontSize(100);
    UILabel& still = Add<UILabel>(*root_, "Still", kCentre + Vec2(0, 300), {600, 200});
    still.SetText("Lv.12");
    char digits[16];
    // Writes the digits into a stack buffer and passes a view of them, so the test itself takes
    // nothing from the heap while the counter runs.
    auto show = [&](int value) {
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        meters.SetText(std::string_view(digits, end - digits));
        engine_.Tick(1.0 / 60);
    };
    // Warm-up: every digit drawn once at the longest length the test reaches.
    for (int value = 1000; value < 1020; ++value) {
        show(value);
    }
    // Seven digits, longer than the five of the counted values, which run from 2000 * 7 = 14000 to
    // 2199 * 7 = 15393.
    show(1234567);
    test::AllocationCounter allocations;
    for (int value = 2000; value < 2200; ++value) {
        show(value * 7);
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(meters.Text(), "15393");
}

TEST_F(UILabelTest, ALabelHasRoomForItsReservedGlyphsFromTheStart) {
    UILabel& count = Add<UILabel>(*root_, "Count", kCentre, {1000, 200});
    count.SetFontSize(20);
    count.SetText("8");
    // The atlas, the glyph, and the frame's batch grown by a label longer than any below.
    UILabel& wide = Add<UILabel>(*root_, "Wide", kCentre + Vec2(0, 300), {1000, 200});
    wide.SetFontSize(20);
    wide.SetText(std::string(3 * UILabel::kReservedGlyphs, '8'));
    engine_.Tick(1.0 / 60);
    wide.SetText("");
    // The exact reserve comes first, so it is measured on the room the label began with, before
    // the longer text can grow it.
    for (const size_t glyphs : {UILabel::kReservedGlyphs, UILabel::kReservedGlyphs + 1}) {
        count.SetText("8");
        engine_.Tick(1.0 / 60);
        const std::string longer(glyphs, '8');
        test::AllocationCounter allocations;
        count.SetText(longer);
        engine_.Tick(1.0 / 60);
        EXPECT_EQ(allocations.Count() > 0, glyphs > UILabel::kReservedGlyphs) << glyphs << " glyphs";
    }
}

TEST_F(UILabelTest, PreparedAheadItMakesTheAtlasItWillDrawWithThenOneGlyphAPiece) {
    UIRect& group = Add<UIRect>(*root_, "Group", kCentre, {0, 0});
    group.GetNode().SetLocalScale({2, 2, 1});
    UILabel& label = Add<UILabel>(group.GetNode(), "Title", {0, 0}, {800, 400});
    label.SetFontSize(100);
    FontCache& fonts = render_->Fonts();
    // The size in real pixels: 100 units, doubled by the group, at a quarter pixel a unit, is 50.
    const float drawnPixels = 100 * 2 * render_->DesignScale();
    ASSERT_FALSE(fonts.HasAtlasFor(FontWeight::Regular, drawnPixels));

    // Starts at 1 for the last call, which returns false: 95 printable glyphs and the atlas make
    // 96 pieces, so 95 calls return true.
    int pieces = 1;
    while (label.PrepareNext(engine_)) {
        ++pieces;
    }
    EXPECT_EQ(pieces, 1 + ('~' - ' ' + 1)) << "the atlas, then each printable ASCII glyph";
    EXPECT_TRUE(fonts.HasAtlasFor(FontWeight::Regular, drawnPixels));
    EXPECT_FALSE(fonts.HasAtlasFor(FontWeight::Regular, drawnPixels / 2)) << "the group's scale counts";
    EXPECT_FALSE(label.PrepareNext(engine_));
}

TEST(UILabelPrepareTest, WithoutAPictureThereIsNothingToPrepare) {
    Engine engine;
    Node& root = engine.CreateRoot("UI Root");
    root.AddComponent<UIRoot>();
    UILabel& label = root.CreateChild("Title").AddComponent<UILabel>();
    EXPECT_FALSE(label.PrepareNext(engine));
}

}  // namespace
}  // namespace eng
