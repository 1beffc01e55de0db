/*
 * Builds the screens' icons from flat polygons, circles and rounded rectangles and registers them
 * by name. RegisterUiIcons adds a sprite for each name and hands it to the function that draws it.
 * Coordinates lie in a unit box with y pointing down. Order matters within an icon: later shapes
 * cover earlier ones, which is how outlines, rims and holes are made.
 */
#include "game/ui/ui_icons.h"

#include <cmath>
#include <vector>

#include "engine/ui/sprite_registry.h"

namespace rr {
namespace {

using eng::Color;
using eng::Vec2;

// The warm flat palette shared with the tanks and the road.
constexpr Color kInk{0.23f, 0.16f, 0.14f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.24f, 1};
constexpr Color kGoldDeep{0.91f, 0.58f, 0.13f, 1};
constexpr Color kOrange{0.95f, 0.55f, 0.16f, 1};
constexpr Color kRed{0.88f, 0.33f, 0.24f, 1};
constexpr Color kTeal{0.18f, 0.64f, 0.60f, 1};
constexpr Color kSteel{0.55f, 0.58f, 0.62f, 1};

// Ten points 36 degrees apart, alternating between the outer and inner radius. The start at -90
// degrees puts the first tip straight up: around (0.5, 0.20) with outer 0.15 it is (0.5, 0.05).
// The outline is concave, so Polygon has to cope with that.
std::vector<Vec2> Star(const Vec2& centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

// A band of thickness `width` from `a` to `b`.
std::vector<Vec2> Bar(const Vec2& a, const Vec2& b, float width) {
    // `side` is the perpendicular, half a width long. From (0.72, 0.5) to (0.96, 0.5) with width
    // 0.16 it is (0, 0.08), giving corners at y 0.58 and 0.42. The ends must differ, as the length
    // is a divisor.
    const Vec2 along = b - a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    const Vec2 side = Vec2(-along.y, along.x) * (0.5f * width / length);
    return {a + side, b + side, b - side, a - side};
}

// Stays left of x = 0.56, leaving the right side for the waves or the cross.
void Speaker(eng::VectorSprite& icon) {
    icon.Polygon(
        {{0.12f, 0.38f}, {0.32f, 0.38f}, {0.56f, 0.16f}, {0.56f, 0.84f}, {0.32f, 0.62f}, {0.12f, 0.62f}},
        kCream);
}

void SoundOn(eng::VectorSprite& icon) {
    Speaker(icon);
    // Each wave is two bars that meet in a tip at half height, the inner at x = 0.72 and the outer
    // at 0.88.
    icon.Polygon(Bar({0.66f, 0.36f}, {0.72f, 0.50f}, 0.07f), kCream);
    icon.Polygon(Bar({0.72f, 0.50f}, {0.66f, 0.64f}, 0.07f), kCream);
    icon.Polygon(Bar({0.78f, 0.24f}, {0.88f, 0.50f}, 0.07f), kCream);
    icon.Polygon(Bar({0.88f, 0.50f}, {0.78f, 0.76f}, 0.07f), kCream);
}

void SoundOff(eng::VectorSprite& icon) {
    Speaker(icon);
    icon.Polygon(Bar({0.66f, 0.36f}, {0.90f, 0.64f}, 0.08f), kRed);
    icon.Polygon(Bar({0.66f, 0.64f}, {0.90f, 0.36f}, 0.08f), kRed);
}

void Coin(eng::VectorSprite& icon) {
    icon.Circle({0.5f, 0.5f}, 0.46f, kGoldDeep);
    // Set 0.03 above the darker disc, so the rim is 0.03 wide at the top and 0.09 at the bottom,
    // like a thick edge.
    icon.Circle({0.5f, 0.47f}, 0.40f, kGold);
    icon.RoundedRect({0.43f, 0.24f}, {0.57f, 0.70f}, 0.05f, kGoldDeep);
}

void Lock(eng::VectorSprite& icon) {
    // The shackle: two posts and a bar over them with rounded shoulders.
    icon.RoundedRect({0.26f, 0.22f}, {0.36f, 0.50f}, 0.0f, kInk);
    icon.RoundedRect({0.64f, 0.22f}, {0.74f, 0.50f}, 0.0f, kInk);
    icon.RoundedRect({0.26f, 0.08f}, {0.74f, 0.20f}, 0.06f, kInk);
    icon.Circle({0.31f, 0.21f}, 0.05f, kInk);
    icon.Circle({0.69f, 0.21f}, 0.05f, kInk);
    // Starts at 0.44 while the posts reach 0.50, so the body hides their ends.
    icon.RoundedRect({0.16f, 0.44f}, {0.84f, 0.92f}, 0.08f, kInk);
    // Inset by 0.05 on all sides, which leaves the ink beneath as an outline.
    icon.RoundedRect({0.21f, 0.49f}, {0.79f, 0.87f}, 0.06f, kGold);
    icon.Circle({0.5f, 0.64f}, 0.07f, kInk);
    icon.RoundedRect({0.47f, 0.64f}, {0.53f, 0.78f}, 0.02f, kInk);
}

void Check(eng::VectorSprite& icon) {
    icon.Circle({0.5f, 0.5f}, 0.46f, kTeal);
    icon.Polygon(
        {{0.24f, 0.52f}, {0.34f, 0.42f}, {0.45f, 0.54f}, {0.68f, 0.28f}, {0.78f, 0.38f}, {0.45f, 0.74f}},
        kCream);
}

void Rank(eng::VectorSprite& icon) {
    icon.RoundedRect({0.08f, 0.52f}, {0.36f, 0.90f}, 0.04f, kCream);
    icon.RoundedRect({0.36f, 0.36f}, {0.64f, 0.90f}, 0.04f, kGold);
    icon.RoundedRect({0.64f, 0.62f}, {0.92f, 0.90f}, 0.04f, kCream);
    // The star's lowest points are near y = 0.32, just clear of the middle block's top at 0.36.
    icon.Polygon(Star({0.5f, 0.20f}, 0.15f, 0.065f), kGold);
}

void Shop(eng::VectorSprite& icon) {
    icon.Polygon({{0.10f, 0.36f}, {0.90f, 0.36f}, {0.80f, 0.90f}, {0.20f, 0.90f}}, kCream);
    // The handles start at 0.38, inside the bag's edge at 0.36, so no gap shows.
    icon.Polygon(Bar({0.32f, 0.38f}, {0.42f, 0.12f}, 0.07f), kCream);
    icon.Polygon(Bar({0.68f, 0.38f}, {0.58f, 0.12f}, 0.07f), kCream);
    icon.Circle({0.5f, 0.62f}, 0.10f, kOrange);
}

void Shell(eng::VectorSprite& icon) {
    icon.Polygon({{0.34f, 0.40f}, {0.40f, 0.20f}, {0.50f, 0.06f}, {0.60f, 0.20f}, {0.66f, 0.40f}}, kOrange);
    // Overlaps the tip by 0.02 and is drawn after it, giving a straight seam.
    icon.RoundedRect({0.34f, 0.38f}, {0.66f, 0.84f}, 0.03f, kGold);
    icon.RoundedRect({0.30f, 0.80f}, {0.70f, 0.94f}, 0.03f, kGoldDeep);
}

void Power(eng::VectorSprite& icon) {
    icon.Polygon(
        {{0.58f, 0.04f}, {0.20f, 0.56f}, {0.46f, 0.56f}, {0.38f, 0.96f}, {0.80f, 0.40f}, {0.54f, 0.40f}},
        kGold);
}

void Weight(eng::VectorSprite& icon) {
    icon.Circle({0.5f, 0.22f}, 0.13f, kSteel);
    // Painted cream rather than cut out, so the ring's centre is opaque.
    icon.Circle({0.5f, 0.22f}, 0.06f, kCream);
    icon.Polygon({{0.24f, 0.34f}, {0.76f, 0.34f}, {0.90f, 0.90f}, {0.10f, 0.90f}}, kSteel);
    icon.Polygon({{0.42f, 0.48f}, {0.58f, 0.48f}, {0.50f, 0.74f}}, kCream);
}

void Money(eng::VectorSprite& icon) {
    // Stacked from the bottom up at y = 0.78, 0.62 and 0.46, each coin covering the upper edge of
    // the one below. The gold ends 0.06 above the darker shape's bottom, which shows as the rim.
    for (int i = 0; i < 3; ++i) {
        const float y = 0.78f - 0.16f * static_cast<float>(i);
        icon.RoundedRect({0.14f, y - 0.10f}, {0.86f, y + 0.10f}, 0.10f, kGoldDeep);
        icon.RoundedRect({0.14f, y - 0.12f}, {0.86f, y + 0.04f}, 0.08f, kGold);
    }
    icon.Polygon(Star({0.5f, 0.20f}, 0.14f, 0.06f), kCream);
}

void Flag(eng::VectorSprite& icon) {
    icon.RoundedRect({0.20f, 0.06f}, {0.27f, 0.96f}, 0.03f, kInk);
    icon.Polygon({{0.27f, 0.08f}, {0.84f, 0.24f}, {0.27f, 0.44f}}, kRed);
}

// A gear: eight teeth round a wheel with a hole of the button's colour.
void Settings(eng::VectorSprite& icon) {
    const Vec2 centre{0.5f, 0.5f};
    // Teeth 45 degrees apart run from radius 0.22 to 0.46. The wheel of radius 0.33 drawn next
    // hides their inner ends, leaving 0.13 standing out.
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 0.7853982f;
        const Vec2 along(std::cos(angle), std::sin(angle));
        icon.Polygon(Bar(centre + along * 0.22f, centre + along * 0.46f, 0.16f), kCream);
    }
    icon.Circle(centre, 0.33f, kCream);
    icon.Circle(centre, 0.14f, kTeal);
}

void Tap(eng::VectorSprite& icon) {
    // With ordinary alpha blending the two discs add up where they overlap: 1 - 0.65 * 0.4 = 0.74,
    // so the glow is stronger near the fingertip.
    icon.Circle({0.5f, 0.34f}, 0.30f, Color{1.0f, 0.96f, 0.86f, 0.35f});
    icon.Circle({0.5f, 0.34f}, 0.18f, Color{1.0f, 0.96f, 0.86f, 0.6f});
    icon.RoundedRect({0.42f, 0.26f}, {0.58f, 0.74f}, 0.08f, kCream);
    icon.RoundedRect({0.34f, 0.56f}, {0.74f, 0.96f}, 0.12f, kCream);
}

}  // namespace

// Each sprite is filled before the next Add, so no reference is held while the registry grows.
void RegisterUiIcons(eng::SpriteRegistry& registry) {
    SoundOn(registry.Add("UI_Icon_SoundOn"));
    SoundOff(registry.Add("UI_Icon_SoundOff"));
    Coin(registry.Add("UI_Coin"));
    Lock(registry.Add("UI_Lock"));
    Check(registry.Add("UI_Check"));
    Rank(registry.Add("UI_Rank"));
    Shop(registry.Add("UI_Shop"));
    Shell(registry.Add("UI_Shell"));
    Power(registry.Add("UI_Power"));
    Weight(registry.Add("UI_Weight"));
    Money(registry.Add("UI_Money"));
    Flag(registry.Add("UI_Flag"));
    Tap(registry.Add("UI_Tap"));
    Settings(registry.Add("UI_Settings"));
}

}  // namespace rr
