/*
 * Checks where anchors place text and how wide and tall text is measured to be. The fixture opens
 * a headless render system and borrows a font atlas from it. Advances adds up glyph advances and
 * kerning from that atlas, giving an expected width that does not depend on the functions under
 * test. LineWidth is compared with it from various starting offsets, and TextExtent for several
 * line layouts at two sizes.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/font_cache.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// Fractions of the text box measured from its upper left corner: x grows to the right and y grows
// downwards, so the lower anchors have y = 1.
TEST(TextAnchorTest, EveryAnchorPlacesTextByItsName) {
    const struct {
        TextAnchor anchor;
        Vec2 fraction;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, 0}},          {TextAnchor::UpperCenter, {0.5f, 0}},
        {TextAnchor::UpperRight, {1, 0}},         {TextAnchor::MiddleLeft, {0, 0.5f}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}}, {TextAnchor::MiddleRight, {1, 0.5f}},
        {TextAnchor::LowerLeft, {0, 1}},          {TextAnchor::LowerCenter, {0.5f, 1}},
        {TextAnchor::LowerRight, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_EQ(AnchorFraction(c.anchor), c.fraction);
    }
}

// Measures with the font the game draws with, at its own pixel size.
class TextMeasureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RenderSystem& render = engine_.Service<RenderSystem>();
        ASSERT_TRUE(render.OpenHeadless(270, 480));
        atlas_ = render.Fonts().AtlasFor(FontWeight::Regular, 40);
        ASSERT_NE(atlas_, nullptr);
    }

    // The pen's travel over a line: each glyph's advance and the kerning before it.
    int Advances(const std::u32string& line) {
        int pen = 0;
        // Zero stands for no previous glyph, so the first character is looked up with a pair that
        // starts at 0.
        char32_t previous = 0;
        for (char32_t cp : line) {
            pen += atlas_->Kerning(previous, cp) + atlas_->Get(cp).advance;
            previous = cp;
        }
        return pen;
    }

    Engine engine_;
    FontAtlas* atlas_ = nullptr;
};

TEST_F(TextMeasureTest, ALineIsMeasuredFromItsStartToTheNextLineBreak) {
    // Offsets count bytes, not characters. The first line and its break take bytes 0 to 6, so the
    // second starts at 7; 17 is the empty line and 18 the last one, where each accented letter
    // takes two bytes.
    const std::string text = "AVA To\nWide line\n\n\xC3\xA9t\xC3\xA9";
    const struct {
        size_t from;
        std::u32string line;
    } cases[] = {
        {0, U"AVA To"}, {3, U" To"}, {7, U"Wide line"}, {17, U""}, {18, U"\u00e9t\u00e9"}, {text.size(), U""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(LineWidth(text, c.from, *atlas_), Advances(c.line));
    }
    // A view that ends inside a longer text is measured to its own end, not to the text's.
    const std::string longer = "Wide line";
    EXPECT_EQ(LineWidth(std::string_view(longer).substr(0, 4), 0, *atlas_), Advances(U"Wide"));
    EXPECT_EQ(LineWidth(std::string_view(longer).substr(0, 4), 2, *atlas_), Advances(U"de"));
    // Guards against an atlas whose advances are all 0, with which the comparisons above would
    // pass without measuring anything.
    EXPECT_GT(Advances(U"AVA To"), 0);
    EXPECT_NE(atlas_->Kerning(U'A', U'V'), 0) << "the font kerns this pair; the sum above includes it";
}

TEST_F(TextMeasureTest, TheExtentIsTheWidestLineByEveryLineAtTheSizeAsked) {
    const int height = atlas_->LineHeight();
    // The line count is the number of breaks plus one: empty text still has the height of one
    // line, and a break at the end opens another.
    const struct {
        std::string text;
        int widest;  // atlas pixels
        int lines;
    } cases[] = {
        {"", 0, 1},
        {"Wide line", Advances(U"Wide line"), 1},
        {"ab\n", Advances(U"ab"), 2},
        {"\nab", Advances(U"ab"), 2},
        {"ab\nWide line\n\nc", Advances(U"Wide line"), 4},
        {"Wide line\nab", Advances(U"Wide line"), 2},
    };
    // Once at the atlas's own size, where the scale is 1, and once at three times that, where
    // widths and heights must both triple.
    for (const float size : {static_cast<float>(atlas_->PixelSize()), 3.0f * atlas_->PixelSize()}) {
        const float scale = size / static_cast<float>(atlas_->PixelSize());
        for (const auto& c : cases) {
            SCOPED_TRACE("\"" + c.text + "\" at " + std::to_string(size));
            const Vec2 extent = TextExtent(c.text, size, *atlas_);
            EXPECT_FLOAT_EQ(extent.x, static_cast<float>(c.widest) * scale);
            EXPECT_FLOAT_EQ(extent.y, static_cast<float>(c.lines * height) * scale);
        }
    }
}

}  // namespace
}  // namespace eng
