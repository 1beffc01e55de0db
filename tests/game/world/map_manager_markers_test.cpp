/*
 * Checks the distance markers that the map lays along the road and the effect played when the
 * player's best distance is passed. The tests build a small world scene, reset the map with
 * InitAll, place the camera rig and step the engine, then read the marker list or count reported
 * events. Marker creation and the best-record test both depend on the camera's x, so a test has to
 * place the rig before the step it wants to observe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_events.h"
#include "game/ui/play_ui.h"
#include "tests/game/world/world_test_scene.h"

namespace rr {
namespace {

using testing::WorldScene;

// The marker must carry a ShowMeters, since the pointer is dereferenced unchecked.
const ShowMeters& MetersOf(const eng::Node& marker) {
    return *marker.GetComponent<ShowMeters>();
}

TEST(DistanceMarkers, RegularMarkersEveryFiveHundredMetres) {
    WorldScene scene;
    scene.map->InitAll();
    scene.Step();
    ASSERT_EQ(scene.map->lstShowMeters.size(), 1u);
    // The next one waits until the camera is within 501 of it.
    scene.PlaceRig(498.75f);
    scene.Step();
    EXPECT_EQ(scene.map->lstShowMeters.size(), 1u);
    // The marker cursor is at 1000 now. From 498.75 the reach was 999.75, just short of it; from
    // 499 it is exactly 1000, which is enough. At 999 the reach is 1500 and the third marker
    // follows.
    scene.PlaceRig(499);
    scene.Step();
    scene.PlaceRig(999);
    scene.Step();
    ASSERT_EQ(scene.map->lstShowMeters.size(), 3u);
    const char* labels[] = {"500m", "1000m", "1500m"};
    for (size_t i = 0; i < 3; ++i) {
        const eng::Node& marker = *scene.map->lstShowMeters[i];
        const float x = 500.0f * static_cast<float>(i + 1);
        EXPECT_EQ(marker.Name(), PoolNames::ShowMeter);
        EXPECT_FLOAT_EQ(marker.Position().x, x);
        const ShowMeters& meters = MetersOf(marker);
        EXPECT_EQ(meters.text->Text(), labels[i]);
        ASSERT_EQ(meters.line->PositionCount(), 2);
        EXPECT_EQ(meters.line->Position(0), eng::Vec3(x, -100.0f, 0));
        EXPECT_EQ(meters.line->Position(1), eng::Vec3(x, 500.0f, 0));
        // The label keeps its place in the template, above the marker.
        EXPECT_EQ(meters.text->GetNode().Position(), eng::Vec3(x, 4, 0));
    }
}

TEST(DistanceMarkers, LabelsAreWholeMetresTruncated) {
    WorldScene scene;
    scene.map->InitAll();
    scene.ParkCursors();
    // Truncation goes towards zero, so -0.75 gives 0, where rounding down would give -1. Likewise
    // 250.9 gives 250 and not 251.
    scene.map->vecCreateShowMetersPos = {-0.75f, 0, 0};
    scene.Step();
    scene.map->vecCreateShowMetersPos = {250.9f, 0, 0};
    scene.Step();
    ASSERT_EQ(scene.map->lstShowMeters.size(), 2u);
    EXPECT_EQ(MetersOf(*scene.map->lstShowMeters[0]).text->Text(), "0m");
    EXPECT_EQ(MetersOf(*scene.map->lstShowMeters[1]).text->Text(), "250m");
    // The cursor moves on from the untruncated position: 250.9 + 500.
    EXPECT_FLOAT_EQ(scene.map->vecCreateShowMetersPos.x, 750.9f);
}

TEST(DistanceMarkers, ABestOfAThousandStandsBesideTheThousandMarker) {
    WorldScene scene(9, 1000);
    scene.map->InitAll();
    scene.PlaceRig(499);
    // Several steps are needed, because a step lays one regular marker: first 500, then 1000.
    scene.Seconds(0.1f);
    std::vector<std::string> atThousand;
    for (const eng::Node* marker : scene.map->lstShowMeters) {
        if (marker->Position().x == 1000) {
            atThousand.push_back(MetersOf(*marker).text->Text());
        }
    }
    // The best marker comes first since InitAll lays it, before streaming adds the regular one.
    EXPECT_EQ(atThousand, (std::vector<std::string>{"Best.1000m", "1000m"}));
}

// Counts the HUD's best-record effects through the event it reports.
class BestEffect : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayUI::_instance = &hud;
        listener = GameEvents::Listen([this](std::string_view name, const nlohmann::json&) {
            effects += name == "best_passed" ? 1 : 0;
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is destroyed.
        GameEvents::Unlisten(listener);
        PlayUI::_instance = nullptr;
    }
    PlayUI hud;
    int listener = 0;
    int effects = 0;
};

TEST_F(BestEffect, PlaysOnceWhenTheCameraIsStrictlyBeyondTheBest) {
    WorldScene scene(9, 700);
    scene.map->InitAll();
    scene.PlaceRig(699.5f);
    scene.camera->SetLocalPosition({0.5f, 0, -45});  // the camera's x is what counts
    // The camera stands at 699.5 + 0.5 = 700, level with the best but not beyond it.
    scene.Step();
    EXPECT_EQ(effects, 0);
    EXPECT_FLOAT_EQ(scene.map->fBestMeters, 700);
    scene.PlaceRig(699.75f);
    scene.Step();
    EXPECT_EQ(effects, 1);
    // Zeroing the best is what keeps the effect from playing again; the stay at 900 below confirms
    // it.
    EXPECT_FLOAT_EQ(scene.map->fBestMeters, 0);
    scene.PlaceRig(900);
    scene.Seconds(0.5f);
    EXPECT_EQ(effects, 1);
}

TEST_F(BestEffect, NeverPlaysWithoutABestOrAfterGameOver) {
    {
        WorldScene scene(9, 0);
        scene.map->InitAll();
        scene.PlaceRig(5000);
        scene.Seconds(0.2f);
    }
    {
        WorldScene scene(9, 300);
        scene.map->InitAll();
        scene.run.bGameOver = true;
        scene.PlaceRig(5000);
        scene.Seconds(0.2f);
        // The best is still pending, so game over stopped the test itself and not just the effect.
        EXPECT_FLOAT_EQ(scene.map->fBestMeters, 300);
    }
    EXPECT_EQ(effects, 0);
}

TEST_F(BestEffect, PlaysAgainInTheNextRunAfterAReset) {
    WorldScene scene(9, 300);
    scene.map->InitAll();
    scene.PlaceRig(301);
    scene.Step();
    scene.map->MapGameOver();
    scene.pool->DespawnAll();
    scene.PlaceRig(0);
    // The first pass set fBestMeters to 0; InitAll takes the 300 from the profile again, which
    // makes a second effect possible.
    scene.map->InitAll();
    scene.PlaceRig(301);
    scene.Step();
    EXPECT_EQ(effects, 2);
}

}  // namespace
}  // namespace rr
