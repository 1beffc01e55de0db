/*
 * These tests pin down the hues of the world's colour scheme at three levels: the arithmetic that
 * places the background layers between the road and the sky, the tinting of one piece's sprites,
 * and a whole map that changes its scheme. The map tests build a WorldScene and call InitAll, then
 * move its cursors, colour points or rig by hand and step the scene. Any palette entry a test
 * needs is overwritten before InitAll, because the hues are derived there. Hues are kept as plain
 * numbers that may leave 0..1, so they are folded back into the circle before being compared with
 * a drawn colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/world/scheme_hues.h"
#include "tests/game/world/world_test_scene.h"

namespace rr {
namespace {

using testing::HueOf;
using testing::WorldScene;

// The layers stand at 0.33 and 0.66 of the way, always counted upwards from the lower of the two
// hues. For road 0.5 and shift -0.2 the sky is 0.3, layer 2 is 0.3 + 0.132 = 0.432 and layer 3 is
// 0.366. Mirroring the upward formula would give 0.434 and 0.368, which the tolerance of 1e-6
// tells apart.
TEST(SchemeHues, BackgroundsLieBetweenTheRoadAndTheSky) {
    struct Case {
        float road, shift, sky, layer2, layer3;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0.5f, 0.5f, 0.5f},
        // Above 1 and not clamped here: the sky is clamped by the caller, the layers never.
        {0.9f, 0.25f, 1.15f, 0.9f + 0.25f * 0.33f, 0.9f + 0.25f * 0.66f},
        {0.5f, 0.2f, 0.7f, 0.5f + 0.2f * 0.33f, 0.5f + 0.2f * 0.66f},
        // A shift down measures from the sky: not the mirror image of a shift up.
        {0.5f, -0.2f, 0.3f, 0.3f + 0.2f * 0.66f, 0.3f + 0.2f * 0.33f},
        {0.1f, -0.3f, -0.2f, -0.2f + 0.3f * 0.66f, -0.2f + 0.3f * 0.33f},
    };
    for (const Case& c : cases) {
        const SchemeHues hues = DeriveSchemeHues(c.road, c.shift);
        EXPECT_NEAR(hues.fSkyH, c.sky, 1e-6f) << c.road << " " << c.shift;
        EXPECT_NEAR(hues.fBG2H, c.layer2, 1e-6f) << c.road << " " << c.shift;
        EXPECT_NEAR(hues.fBG3H, c.layer3, 1e-6f) << c.road << " " << c.shift;
    }
}

TEST(SchemeHues, TheSkyIsClampedAndTheLayersWrapRoundTheCircle) {
    // A road hue near the top of the circle: some seed shifts the sky beyond 1.
    bool seenAbove = false;
    // The shift depends on the seed, so seeds are tried until one carries layer 3 past 1. From
    // road 0.9 that takes a shift above 0.1 / 0.66, about 0.152. The sky's range is checked for
    // each seed tried on the way.
    for (uint64_t seed = 1; seed < 40 && !seenAbove; ++seed) {
        WorldScene scene(9, 0, seed);
        scene.map->colorMap[0] = eng::HsvToRgb(0.9f, 0.6f, 0.7f);
        scene.map->InitAll();
        EXPECT_GE(scene.map->fSkyH, 0.0f);
        EXPECT_LE(scene.map->fSkyH, 1.0f);
        // Layer 3 goes only 0.66 of the way to the sky, so once it is above 1 the unclamped sky is
        // too, and the clamp must leave exactly 1.
        if (scene.map->fBG3H > 1.0f) {
            seenAbove = true;
            EXPECT_FLOAT_EQ(scene.map->fSkyH, 1.0f);
            // The layer's hue went past 1 and its colour wrapped round to red-orange, not black.
            const eng::Hsv layer =
                eng::RgbToHsv(scene.map->lstBGL3Objs[0]->GetComponent<RoadColor>()->sprMain->GetColor());
            // A stored hue of 1.05, say, must be drawn as 0.05.
            EXPECT_NEAR(layer.h, scene.map->fBG3H - 1.0f, 1e-3f);
            EXPECT_GT(layer.v, 0.5f);
            EXPECT_NEAR(HueOf(*scene.skySprite), 0.0f, 1e-3f);  // hue 1 is hue 0
        }
    }
    // Without this the test would pass even if no seed had reached the branch above.
    EXPECT_TRUE(seenAbove);
}

// Inside 0..1 the sky keeps the hue it was shifted to: the layers were placed between it and the road.
TEST(SchemeHues, ASkyInsideTheCircleIsNotClamped) {
    for (uint64_t seed = 1; seed < 12; ++seed) {
        WorldScene scene(9, 0, seed);
        scene.map->colorMap[0] = eng::HsvToRgb(0.5f, 0.6f, 0.7f);
        scene.map->InitAll();
        const float road = scene.map->fColorH;
        const float sky = scene.map->fSkyH;
        // A clamped sky would be exactly 0 or 1, so the strict bounds show that the clamp did not
        // act.
        ASSERT_GT(sky, 0.0f) << seed;
        ASSERT_LT(sky, 1.0f) << seed;
        // The difference between sky and road gives back the shift only while the sky is
        // unclamped. Deriving the layers again from it must then give the stored ones, up to
        // rounding.
        const SchemeHues again = DeriveSchemeHues(road, sky - road);
        EXPECT_NEAR(again.fBG2H, scene.map->fBG2H, 1e-5f) << seed;
        EXPECT_NEAR(again.fBG3H, scene.map->fBG3H, 1e-5f) << seed;
        EXPECT_NEAR(HueOf(*scene.skySprite), sky, 1e-3f) << seed;
    }
}

TEST(RoadColorTint, ReplacesTheHueAndKeepsSaturationAndValue) {
    struct Case {
        const char* what;
        eng::Color authored;
    };
    const Case cases[] = {
        {"saturated green", {0.2f, 0.6f, 0.3f, 1}},
        {"half transparent", {0.8f, 0.4f, 0.2f, 0.5f}},
        {"white", {1, 1, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"black", {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        eng::Node node("Piece");
        auto& color = node.AddComponent<RoadColor>();
        auto& sprite = testing::AddSprite(node, "Main", c.authored);
        color.sprMain = &sprite;
        color.SetStartColor(0.6f);
        const eng::Hsv before = eng::RgbToHsv(c.authored);
        const eng::Hsv after = eng::RgbToHsv(sprite.GetColor());
        EXPECT_NEAR(after.s, before.s, 1e-5f) << c.what;
        EXPECT_NEAR(after.v, before.v, 1e-5f) << c.what;
        // Tinting makes the sprite opaque: the half transparent case goes in with alpha 0.5 and
        // comes out with 1.
        EXPECT_FLOAT_EQ(sprite.GetColor().a, 1.0f) << c.what;
        // White, grey and black have saturation 0 and therefore no hue to compare. Their channels
        // must come back unchanged instead.
        if (before.s == 0) {
            EXPECT_NEAR(sprite.GetColor().r, c.authored.r, 1e-6f) << c.what;
            EXPECT_NEAR(sprite.GetColor().g, c.authored.g, 1e-6f) << c.what;
            EXPECT_NEAR(sprite.GetColor().b, c.authored.b, 1e-6f) << c.what;
        } else {
            EXPECT_NEAR(after.h, 0.6f, 1e-5f) << c.what;
        }
    }
}

// The first sprite in sprsOther sets the saturation and value for the whole list. B starts with
// 0.9 and 0.3 and must end with A's 0.5 and 0.8.
TEST(RoadColorTint, OtherSpritesTakeTheFirstOnesSaturationAndValue) {
    eng::Node node("Piece");
    auto& color = node.AddComponent<RoadColor>();
    color.sprsOther = {&testing::AddSprite(node, "A", eng::HsvToRgb(0.1f, 0.5f, 0.8f)),
                       &testing::AddSprite(node, "B", eng::HsvToRgb(0.3f, 0.9f, 0.3f))};
    color.SetStartColor(0.7f);
    for (const eng::SpriteRenderer* sprite : color.sprsOther) {
        const eng::Hsv hsv = eng::RgbToHsv(sprite->GetColor());
        EXPECT_NEAR(hsv.h, 0.7f, 1e-5f);
        EXPECT_NEAR(hsv.s, 0.5f, 1e-5f);
        EXPECT_NEAR(hsv.v, 0.8f, 1e-5f);
    }
}

TEST(RoadColorTint, AnEmptyRoadColorChangesNothing) {
    eng::Node node("Piece");
    auto& color = node.AddComponent<RoadColor>();
    // The sprite sits on the same node but is assigned to no member of the RoadColor. Tinting must
    // go by the assigned sprites, not by what the node carries, and must cope with having none.
    auto& loose = testing::AddSprite(node, "Loose", {0.2f, 0.6f, 0.3f, 1});
    color.SetStartColor(0.6f);
    color.ChangeColor(0.6f);
    color.SetTreeColor(0.6f);
    EXPECT_EQ(loose.GetColor(), (eng::Color{0.2f, 0.6f, 0.3f, 1}));
}

// A base piece with tree groups, where only the shown decoration set is tinted.
class TreeGroups : public ::testing::Test {
  protected:
    void SetUp() override {
        base = &scene.engine.AddRoot(testing::MakeBase());
        color = base->GetComponent<RoadColor>();
        // ShowMapObj counts the sets from 0 and Trees counts the groups from 1, so the shown set 2
        // is group 3, and group 1 stays hidden.
        base->GetComponent<BaseRoad>()->ShowMapObj(2);
    }
    // Returns copies of the colours, so a list taken before a fade can be compared with one taken
    // after it.
    std::vector<eng::Color> Trees(int k) const {
        std::vector<eng::Color> colours;
        for (const eng::SpriteRenderer* sprite : testing::TreeGroup(*color, k)) {
            colours.push_back(sprite->GetColor());
        }
        return colours;
    }
    WorldScene scene;
    eng::Node* base = nullptr;
    RoadColor* color = nullptr;
};

TEST_F(TreeGroups, HiddenGroupsAreNotTouched) {
    const std::vector<eng::Color> hidden = Trees(1);
    color->SetStartColor(0.8f);
    color->SetTreeColor(0.55f);
    // Longer than the 0.3 s fade, so the shown trees have reached their final hue.
    scene.Seconds(0.4f);
    EXPECT_EQ(Trees(1), hidden);
    for (const eng::Color& tree : Trees(3)) {
        EXPECT_NEAR(eng::RgbToHsv(tree).h, 0.55f, 1e-4f);
    }
    // The main sprite took the road hue at once; the tree fade did not touch it.
    EXPECT_NEAR(HueOf(*color->sprMain), 0.8f, 1e-4f);
}

TEST_F(TreeGroups, ChangeColorFadesMainAndOtherSpritesButNotTrees) {
    const std::vector<eng::Color> trees = Trees(3);
    const float startHue = HueOf(*color->sprMain);
    color->ChangeColor(0.9f);
    EXPECT_NEAR(HueOf(*color->sprMain), startHue, 1e-5f);  // a fade, not a jump
    // Half of the 0.3 s fade: the hue must have left its start by now. The next wait brings the
    // total to 0.35 s, past the end.
    scene.Seconds(0.15f);
    EXPECT_GT(std::abs(HueOf(*color->sprMain) - startHue), 1e-3f);
    scene.Seconds(0.2f);
    EXPECT_NEAR(HueOf(*color->sprMain), 0.9f, 1e-4f);
    EXPECT_EQ(Trees(3), trees);
}

TEST(ColourCycling, TheFirstStretchEndsInTheTreeHueAfterTheReset) {
    WorldScene scene;
    scene.map->InitAll();
    const float tree = scene.map->fTreeColorH;
    const float road = scene.map->fColorH;
    // The hues must lie well apart, or the checks before and after the fade could both pass
    // without any change of colour.
    ASSERT_GT(std::abs(tree - road), 0.1f);
    scene.ParkCursors();
    std::vector<RoadColor*> bases;
    for (eng::Node* piece : scene.map->lstMapObjs) {
        if (piece->Name() == PoolNames::strBaseMap) {
            bases.push_back(piece->GetComponent<RoadColor>());
        }
    }
    ASSERT_EQ(bases.size(), 3u);
    // At once the visible trees show the road hue ...
    for (RoadColor* color : bases) {
        for (eng::SpriteRenderer* sprite : testing::ShownTrees(*color)) {
            EXPECT_NEAR(HueOf(*sprite), road, 1e-4f);
        }
    }
    // ... and 0.3 s later the tree hue, like every later base piece.
    scene.Seconds(0.4f);
    for (RoadColor* color : bases) {
        const auto trees = testing::ShownTrees(*color);
        // An empty list would let the loop below pass without checking a tree.
        ASSERT_FALSE(trees.empty());
        for (eng::SpriteRenderer* sprite : trees) {
            EXPECT_NEAR(HueOf(*sprite), tree, 1e-4f);
        }
        EXPECT_NEAR(HueOf(*color->sprMain), road, 1e-4f);
    }
}

TEST(ColourCycling, PiecesSpawnedAfterAChangeFadeToTheNewHues) {
    WorldScene scene;
    scene.map->InitAll();
    // Lets the fades begun by InitAll end before the scheme changes.
    scene.Seconds(0.4f);
    scene.map->ChangeMapColor();
    scene.ParkCursors();
    // Puts the road and second layer cursors back at the origin after parking, so that the next
    // step lays pieces there under the new scheme.
    scene.map->vecCreateRoadObjPos = {0, 0, 0};
    scene.map->vecCreateBGL2Pos = {0, 0, 0};
    scene.Step();
    scene.Seconds(0.4f);
    for (eng::Node* piece : scene.map->lstMapObjs) {
        // Adding 1 before taking the remainder folds a hue below 0 as well: -0.2 becomes 0.8, and
        // 1.2 becomes 0.2.
        EXPECT_NEAR(std::fmod(HueOf(*piece->GetComponent<RoadColor>()->sprMain) + 1, 1.0f),
                    std::fmod(scene.map->fColorH + 1, 1.0f), 1e-3f);
    }
    for (eng::Node* piece : scene.map->lstBGL2Objs) {
        // Subtracting the floor does the same folding: 1.07 becomes 0.07, and -0.2 becomes 0.8.
        const float expected = scene.map->fBG2H - std::floor(scene.map->fBG2H);
        EXPECT_NEAR(HueOf(*piece->GetComponent<RoadColor>()->sprMain), expected, 1e-3f);
    }
    EXPECT_NEAR(HueOf(*scene.skySprite), std::fmod(scene.map->fSkyH, 1.0f), 1e-3f);
    EXPECT_NEAR(eng::RgbToHsv(scene.skySprite->GetColor()).s, 0.4f, 1e-4f);
}

TEST(ColourCycling, TwoPointsReachedInOneStepChangeTheSchemeOncePerStep) {
    WorldScene scene;
    scene.map->InitAll();
    scene.ParkCursors();
    // The rig at 30 is past both 10 and 20, but a step uses up only the first point in the list.
    // The second waits for the next step, and 5000 is out of reach, so the third step removes
    // nothing.
    scene.map->lstfChangeColorPosX = {10, 20, 5000};
    scene.PlaceRig(30);
    scene.Step();
    EXPECT_EQ(scene.map->lstfChangeColorPosX, (std::vector<float>{20, 5000}));
    scene.Step();
    EXPECT_EQ(scene.map->lstfChangeColorPosX, (std::vector<float>{5000}));
    scene.Step();
    EXPECT_EQ(scene.map->lstfChangeColorPosX.size(), 1u);
}

TEST(ColourCycling, AChangeDrawsFromTheFivePaletteEntries) {
    WorldScene scene;
    scene.map->InitAll();
    std::vector<int> drawn(5, 0);
    // If the five entries were equally likely, the chance of missing one in 200 draws would be
    // about 2e-19.
    for (int i = 0; i < 200; ++i) {
        scene.map->ChangeMapColor();
        // The bounds are asserted, not just expected, because the index is used on both drawn and
        // colorMap below.
        ASSERT_GE(scene.map->nMapColorIndex, 0);
        ASSERT_LT(scene.map->nMapColorIndex, 5);
        ++drawn[static_cast<size_t>(scene.map->nMapColorIndex)];
        EXPECT_FLOAT_EQ(scene.map->fColorH,
                        eng::RgbToHsv(scene.map->colorMap[static_cast<size_t>(scene.map->nMapColorIndex)]).h);
    }
    for (int count : drawn) {
        EXPECT_GT(count, 0);
    }
}

}  // namespace
}  // namespace rr
