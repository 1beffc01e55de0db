/*
 * Draws sprites into the headless picture and compares single pixels with the colours expected
 * there. The tests place nodes with Add, change colour, alpha, visibility or shape, then call
 * Frame, which ticks the engine before it captures, so a change shows up in the next picture.
 * Named drawings go through the engine's SpriteRegistry, which the sprites look up by name. The
 * last test also sends pointer input, to see a held button change the colour drawn.
 */
#include "engine/ui/ui_sprite.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "tests/engine/ui/ui_draw_scene.h"

namespace eng {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Vec2 kCentre{540, 960};

class UISpriteTest : public UIDrawScene {};

TEST_F(UISpriteTest, PlainRectangleCoversItsBoxOnly) {
    Add<UISprite>(*root_, "Panel", kCentre, {400, 200}).SetColor(kRed);
    const Image image = Frame();
    EXPECT_TRUE(Near(At(image, kCentre), kRed));
    // The box reaches 200 by 100 units from its centre, so this point is just inside, and the next
    // two lie 20 units outside.
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(190, 90)), kRed));
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(220, 0)), kBackground));
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(0, 120)), kBackground));
}

TEST_F(UISpriteTest, HiddenOrDisabledLeavesTheBackground) {
    UISprite& sprite = Add<UISprite>(*root_, "Panel", kCentre, {400, 200});
    sprite.GetNode().SetActive(false);
    EXPECT_TRUE(Near(At(Frame(), kCentre), kBackground));
    sprite.GetNode().SetActive(true);
    sprite.SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), kCentre), kBackground));
    // The root is switched off before the sprite is switched on again, so the last check depends
    // on the root alone.
    root_->GetComponent<UIRoot>()->SetEnabled(false);
    sprite.SetEnabled(true);
    EXPECT_TRUE(Near(At(Frame(), kCentre), kBackground));
}

TEST_F(UISpriteTest, AlphaMultipliesDownTheTree) {
    UIRect& group = Add<UIRect>(*root_, "Group", kCentre, {0, 0});
    group.SetAlpha(0.5f);
    UISprite& sprite = Add<UISprite>(group.GetNode(), "Face", {0, 0}, {200, 200});
    sprite.SetColor({1, 1, 1, 0.5f});
    // A quarter of white over the background.
    const Color expected{0.25f, 0.25f, 0.25f + 0.75f * kBackground.b, 1};
    // The two halves multiply to 0.25, so blue comes to 0.25 + 0.75 * 0.5 = 0.625.
    EXPECT_TRUE(Near(At(Frame(), kCentre), expected));
    group.SetAlpha(0);
    EXPECT_TRUE(Near(At(Frame(), kCentre), kBackground));
}

TEST_F(UISpriteTest, ChildrenAreDrawnOverParentsAndLaterSiblings) {
    UISprite& back = Add<UISprite>(*root_, "Back", kCentre, {400, 400});
    back.SetColor(kRed);
    Add<UISprite>(back.GetNode(), "Child", {0, 0}, {100, 100}).SetColor(kBlue);
    EXPECT_TRUE(Near(At(Frame(), kCentre), kBlue));
    // The cover is a sibling of Back, yet it hides Back's child too: a whole subtree is drawn
    // before the next sibling.
    Add<UISprite>(*root_, "Cover", kCentre, {200, 200}).SetColor(kWhite);
    EXPECT_TRUE(Near(At(Frame(), kCentre), kWhite));
}

TEST_F(UISpriteTest, RoundedCornersAreCut) {
    UISprite& sprite = Add<UISprite>(*root_, "Pill", kCentre, {400, 200});
    sprite.SetColor(kRed);
    // The radius is half the height, so the ends are half circles around (-100, 0) and (100, 0).
    // The corner point is about 134 from the nearer one and is cut; (-180, 0) is 80 away and
    // stays.
    sprite.SetCornerRadius(100);
    const Image image = Frame();
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(-195, -95)), kBackground));
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(-180, 0)), kRed));
    EXPECT_TRUE(Near(At(image, kCentre), kRed));
}

TEST_F(UISpriteTest, NamedVectorSpriteIsStretchedOverTheBoxAndTinted) {
    auto& sprites = engine_.Service<SpriteRegistry>();
    // Shapes are given in a unit square that is stretched over the box, so (0.75, 0.5) lands 100
    // units right of the centre of a 400 by 200 box.
    sprites.Add("T1")
        .RoundedRect({0, 0}, {0.5f, 1}, 0, kRed)
        .Circle({0.75f, 0.5f}, 0.2f, kWhite)
        .Polygon({{0.6f, 0.9f}, {0.9f, 0.9f}, {0.75f, 1.0f}}, kWhite);
    UISprite& icon = Add<UISprite>(*root_, "Icon", kCentre, {400, 200});
    icon.SetSpriteName("T1");
    Image image = Frame();
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(-100, 0)), kRed));
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(100, 0)), kWhite));
    // An offset of -80 is 0.1 in the unit square, above the circle, which spans 0.3 to 0.7.
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(100, -80)), kBackground)) << "outside the circle";

    icon.SetColor(kBlue);
    image = Frame();
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(100, 0)), kBlue));
    // The tint multiplies channel by channel, and red and blue share none, so the result is black.
    EXPECT_TRUE(Near(At(image, kCentre + Vec2(-100, 0)), Color{0, 0, 0, 1})) << "red tinted blue";

    // Registering the name again replaces the drawing.
    sprites.Add("T1").Circle({0.5f, 0.5f}, 0.5f, kWhite);
    icon.SetColor(kWhite);
    // This point was red in the first drawing. The icon is not given its name again, so it has to
    // pick up the new drawing by itself.
    EXPECT_TRUE(Near(At(Frame(), kCentre + Vec2(-100, 0)), kWhite));
}

TEST_F(UISpriteTest, BadSpriteDataIsReportedNotDrawn) {
    LogCapture log;
    auto& sprites = engine_.Service<SpriteRegistry>();
    // The outline crosses itself at (0.5, 0.5). The name is still registered, but its mesh has no
    // triangles.
    sprites.Add("Bow").Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, kRed);
    EXPECT_EQ(log.Count("sprite \"Bow\""), 1);
    EXPECT_TRUE(sprites.Find("Bow")->Mesh().indices.empty());

    Add<UISprite>(*root_, "Icon", kCentre, {200, 200}).SetSpriteName("T9");
    EXPECT_TRUE(Near(At(Frame(), kCentre), kBackground));
    // The name is still missing in this second frame, yet the message must be logged only once.
    Frame();
    EXPECT_EQ(log.Count("UI Root/Icon: no sprite named \"T9\""), 1);
}

TEST_F(UISpriteTest, HeldButtonIsTinted) {
    UISprite& face = Add<UISprite>(*root_, "Button", kCentre, {300, 150});
    face.GetNode().AddComponent<UIBoxCollider>();
    face.GetNode().AddComponent<UIButton>().SetPressedTint({0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(Near(At(Frame(), kCentre), kWhite));
    engine_.GetInput().SetPointerPosition(ui_->DesignToScreen(kCentre));
    // The press waits for the tick inside Frame, which handles it before drawing, so the tint
    // shows in that same picture.
    engine_.GetInput().Press();
    EXPECT_TRUE(Near(At(Frame(), kCentre), Color{0.5f, 0.5f, 0.5f, 1}));
    engine_.GetInput().Release();
    EXPECT_TRUE(Near(At(Frame(), kCentre), kWhite));
}

}  // namespace
}  // namespace eng
