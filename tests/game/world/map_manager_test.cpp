/*
 * Checks how the map is laid at a reset, streamed ahead of the camera, cleaned up behind the rig
 * and decorated. Each kind of piece has a cursor, the place where its next piece goes: a step
 * compares the cursor with the main camera's x plus a distance, lays a batch and moves the cursor
 * on. A repeating timer calls DelOldObjs, which measures from the rig instead and returns old
 * pieces to the pool. The tests separate the two by parking cursors, by setting the game-over
 * flag, which stops streaming, or by calling MapGameOver, which stops the timer. InitAll has to
 * come first in either case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/world/world_test_scene.h"

namespace rr {
namespace {

using testing::kBaseMainX;
using testing::kBaseStep;
using testing::kRoadWidth;
using testing::WorldScene;

// Base and road pieces share lstMapObjs, so the template name is what tells them apart.
int CountNamed(const std::vector<eng::Node*>& list, const std::string& name) {
    int count = 0;
    for (const eng::Node* node : list) {
        count += node->Name() == name ? 1 : 0;
    }
    return count;
}

// A reset lays one batch of base, road and both background layers: 3 + 15 pieces in the shared
// list, base pieces first, and 3 in each layer. Regular markers are left to the first step.
TEST(MapManagerReset, LaysTheFirstStretchAroundTheResting) {
    WorldScene scene;
    scene.map->InitAll();
    const auto& pieces = scene.map->lstMapObjs;
    ASSERT_EQ(pieces.size(), 18u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->Name() == PoolNames::strBaseMap, i < 3) << i;
    }
    EXPECT_EQ(scene.map->lstBGL2Objs.size(), 3u);
    EXPECT_EQ(scene.map->lstBGL3Objs.size(), 3u);
    EXPECT_TRUE(scene.map->lstShowMeters.empty());
    // Road pieces start at -50 and follow each other at a fixed width, so after 15 of them the
    // cursor is 15 widths on.
    EXPECT_FLOAT_EQ(scene.map->vecCreateRoadObjPos.x, -50 + 15 * kRoadWidth);
    // Base pieces chain on their far-end markers, in x and y.
    EXPECT_FLOAT_EQ(pieces[1]->Position().x, -50 + kBaseStep.x);
    EXPECT_FLOAT_EQ(pieces[2]->Position().y, 2 * kBaseStep.y);
    EXPECT_FLOAT_EQ(scene.map->vecCreateBaseRoadPos.x, -50 + 3 * kBaseStep.x);
    EXPECT_FLOAT_EQ(scene.map->vecCreateBaseRoadPos.y, 3 * kBaseStep.y);
    EXPECT_FLOAT_EQ(scene.map->lstBGL2Objs[2]->Position().x, 0);
    EXPECT_FLOAT_EQ(scene.map->lstBGL3Objs[2]->Position().x, 0);
    EXPECT_FALSE(scene.map->bNewStart);
    // The clean-up timer is started by the reset itself.
    EXPECT_TRUE(scene.map->IsInvoking("DelOldObjs"));
}

TEST(MapManagerReset, BestMarkerOnlyForABestOfAtLeastOneMetre) {
    struct Case {
        int64_t best;
        size_t markers;
        float fBestMeters;
        const char* label;
    };
    // Zero and negative bests both count as no best: no marker is laid and fBestMeters stays 0,
    // which also disables the best-record effect.
    for (const Case& c : {Case{0, 0, 0, ""}, Case{-3, 0, 0, ""}, Case{1, 1, 1, "Best.1m"},
                          Case{1234, 1, 1234, "Best.1234m"}}) {
        WorldScene scene(9, c.best);
        scene.map->InitAll();
        ASSERT_EQ(scene.map->lstShowMeters.size(), c.markers) << c.best;
        EXPECT_FLOAT_EQ(scene.map->fBestMeters, c.fBestMeters);
        if (c.markers == 1) {
            const eng::Node& marker = *scene.map->lstShowMeters[0];
            EXPECT_EQ(marker.Name(), PoolNames::BestMeter);
            EXPECT_FLOAT_EQ(marker.Position().x, c.fBestMeters);
            EXPECT_EQ(marker.GetComponent<ShowMeters>()->text->Text(), c.label);
        }
    }
}

// The first run moves the cursors and fills the lists. After MapGameOver and DespawnAll, InitAll
// must begin with emptied lists, or the old pieces would be counted on top of the new 18.
TEST(MapManagerReset, ASecondResetStartsAgainFromTheStartCursors) {
    WorldScene scene;
    scene.map->InitAll();
    scene.PlaceRig(900);
    scene.Seconds(1);
    scene.map->MapGameOver();
    scene.pool->DespawnAll();
    scene.PlaceRig(0);
    scene.map->InitAll();
    EXPECT_EQ(scene.map->lstMapObjs.size(), 18u);
    EXPECT_FLOAT_EQ(scene.map->lstMapObjs[0]->Position().x, -50);
    EXPECT_FLOAT_EQ(scene.map->vecCreateShowMetersPos.x, 500);
    EXPECT_TRUE(scene.map->lstfChangeColorPosX.empty());
}

// Each kind's threshold ahead of the main camera, and what one batch adds to its list.
struct Threshold {
    const char* kind;
    eng::Vec3 MapManager::*cursor;
    std::vector<eng::Node*> MapManager::*list;
    float ahead;
    size_t batch;
};
const Threshold kThresholds[] = {
    {"base", &MapManager::vecCreateBaseRoadPos, &MapManager::lstMapObjs, 150, 3},
    {"road", &MapManager::vecCreateRoadObjPos, &MapManager::lstMapObjs, 150, 15},
    {"layer 2", &MapManager::vecCreateBGL2Pos, &MapManager::lstBGL2Objs, 400, 3},
    {"layer 3", &MapManager::vecCreateBGL3Pos, &MapManager::lstBGL3Objs, 600, 3},
    {"marker", &MapManager::vecCreateShowMetersPos, &MapManager::lstShowMeters, 501, 1},
};

TEST(MapManagerStreaming, ACursorExactlyAtItsThresholdTriggersABatch) {
    for (const Threshold& t : kThresholds) {
        // Steps of a quarter are exact in binary floating point, so the comparison at the
        // threshold is not blurred by rounding.
        for (float beyond : {0.0f, 0.25f}) {
            WorldScene scene;
            scene.map->InitAll();
            scene.map->MapGameOver();  // only the creation tests change the lists
            // Parking comes before the cursor under test is set, since it moves that one away too.
            scene.ParkCursors();
            // The creation tests read the main camera, not the rig: a shake offset counts.
            scene.PlaceRig(100);
            // The camera is at 100.5 while the rig is at 100. For a road piece the cursor is set
            // to 250.5: reached from the camera with 100.5 + 150, but not from the rig with 100 +
            // 150. At 250.75 neither reaches it.
            scene.camera->SetLocalPosition({0.5f, 0, -45});
            (scene.map->*t.cursor).x = 100.5f + t.ahead + beyond;
            const size_t before = (scene.map->*t.list).size();
            scene.Step();
            EXPECT_EQ((scene.map->*t.list).size(), before + (beyond == 0 ? t.batch : 0))
                << t.kind << " cursor " << beyond << " beyond its threshold";
        }
    }
}

// However far a cursor lags, a step lays at most one batch of its kind. With the camera at 5000
// three steps are nowhere near catching up, so the counts grow evenly: 6, 9 and 12 base pieces,
// and 30, 45 and 60 road pieces.
TEST(MapManagerStreaming, ACameraFarAheadGetsOneBatchPerKindPerStep) {
    WorldScene scene;
    scene.map->InitAll();
    scene.map->MapGameOver();  // only the creation tests change the lists
    scene.PlaceRig(5000);
    for (int step = 1; step <= 3; ++step) {
        scene.Step();
        EXPECT_EQ(CountNamed(scene.map->lstMapObjs, PoolNames::strBaseMap), 3 + 3 * step);
        // The named pieces are a subset of the list, so this unsigned subtraction cannot wrap.
        EXPECT_EQ(scene.map->lstMapObjs.size() - CountNamed(scene.map->lstMapObjs, PoolNames::strBaseMap),
                  15u + 15u * step);
        EXPECT_EQ(scene.map->lstBGL2Objs.size(), 3u + 3u * step);
        EXPECT_EQ(scene.map->lstBGL3Objs.size(), 3u + 3u * step);
        EXPECT_EQ(scene.map->lstShowMeters.size(), static_cast<size_t>(step));
    }
}

TEST(MapManagerStreaming, TheRestingCameraIsServedUntilEveryCursorPassesItsThreshold) {
    WorldScene scene;
    scene.map->InitAll();
    scene.Seconds(1);
    // Strictly greater, because a cursor exactly at its threshold would still trigger a batch.
    EXPECT_GT(scene.map->vecCreateBaseRoadPos.x, 150);
    EXPECT_GT(scene.map->vecCreateRoadObjPos.x, 150);
    EXPECT_GT(scene.map->vecCreateBGL2Pos.x, 400);
    EXPECT_GT(scene.map->vecCreateBGL3Pos.x, 600);
    // The marker at 500 is within 501 of the camera at 0 and gets laid; the next at 1000 is not.
    EXPECT_FLOAT_EQ(scene.map->vecCreateShowMetersPos.x, 1000);
    const size_t settled = scene.map->lstMapObjs.size();
    scene.Seconds(1);
    // The clean-up takes nothing either: the leftmost pieces stand at -50, within the distance of
    // 100 from the rig.
    EXPECT_EQ(scene.map->lstMapObjs.size(), settled);
}

TEST(MapManagerStreaming, NothingSpawnsAfterGameOverButTheCleanUpGoesOn) {
    WorldScene scene;
    scene.map->InitAll();
    scene.Seconds(0.5f);
    scene.run.bGameOver = true;
    // These counts are taken before the rig moves, so the checks below can show that the empty
    // lists had something in them.
    const size_t roads = scene.map->lstMapObjs.size();
    const size_t layer2 = scene.map->lstBGL2Objs.size();
    const size_t markers = scene.map->lstShowMeters.size();
    scene.PlaceRig(3000);
    // A colour point far behind the rig would be used up at once during play; after game over it
    // stays queued.
    scene.map->lstfChangeColorPosX = {10};
    scene.Seconds(1);
    EXPECT_EQ(scene.map->lstfChangeColorPosX.size(), 1u);
    // Everything laid so far lies behind the rig beyond its distance: the timer returned it, and nothing
    // new was laid ahead.
    EXPECT_GT(roads, 0u);
    EXPECT_GT(layer2, 0u);
    EXPECT_GT(markers, 0u);
    EXPECT_TRUE(scene.map->lstMapObjs.empty());
    EXPECT_TRUE(scene.map->lstBGL2Objs.empty());
    EXPECT_TRUE(scene.map->lstBGL3Objs.empty());
    EXPECT_TRUE(scene.map->lstShowMeters.empty());
    // Leaving the list is not enough; the pieces must also be back in the pool.
    for (const std::string& name : PoolNames::Maps) {
        EXPECT_EQ(scene.pool->SpawnedCount(name), 0) << name;
    }
    scene.map->MapGameOver();
    EXPECT_FALSE(scene.map->IsInvoking("DelOldObjs"));
}

// Times the repeat by moving the rig away after the first step, so the pieces become removable
// just after any clean-up due at the reset has run.
TEST(MapManagerCleanUp, RunsAtOnceAndThenEveryHalfSecond) {
    WorldScene scene;
    scene.map->InitAll();
    scene.Step();
    scene.run.bGameOver = true;  // no streaming: only the clean-up moves the lists
    const size_t laid = scene.map->lstMapObjs.size();
    ASSERT_GT(laid, 0u);
    // Every piece laid so far is now far behind the rig; the next clean-up returns all of them.
    scene.PlaceRig(5000);
    const float step = scene.engine.GetTime().fixedDeltaTime;
    // Adding 0.5 rounds to the nearest whole step, since the float quotient may fall just under
    // it. With a step of 0.02 s this is 25; the loop then takes 23 steps, which makes 24 with the
    // one before.
    const int halfSecond = static_cast<int>(0.5f / step + 0.5f);
    // One step has passed since the reset; these bring it to half a second less one step.
    for (int i = 1; i < halfSecond - 1; ++i) {
        scene.Step();
    }
    EXPECT_EQ(scene.map->lstMapObjs.size(), laid) << "no clean-up before half a second";
    scene.Step();
    // The second step allows for the timer firing one step later through rounding of the summed
    // time.
    scene.Step();
    EXPECT_TRUE(scene.map->lstMapObjs.empty()) << "a clean-up by half a second and one step";
    EXPECT_TRUE(scene.map->lstBGL2Objs.empty());
}

// A piece put at an offset from the rig, in a list with a given distance, and whether the clean-up keeps it.
struct CleanUpCase {
    const char* what;
    std::vector<eng::Node*> MapManager::*list;
    // Points at the name in PoolNames; the trailing underscore is there because template is a
    // keyword.
    const std::string* template_;
    eng::Vec3 offset;
    bool kept;
};

// A piece goes only if it is left of the rig and also farther away than its list's distance,
// measured in 3D. The limits are 100 for map pieces, 600 for both layers and 300 for markers. An
// offset of -60 on all three axes is 60 * sqrt(3), about 103.9, and goes. For layer 3, (-590, 0,
// 100) is about 598.4 away and stays, while (-595, 0, 100) is about 603.3 away and goes.
TEST(MapManagerCleanUp, KeepsPiecesAtTheRigWithinTheDistanceOrRightOfTheRig) {
    const float d = 100;  // fDelOldMapObjDistance of the scene
    const CleanUpCase cases[] = {
        {"at the rig's x, far below", &MapManager::lstMapObjs, &PoolNames::Maps[0], {0, -500, 0}, true},
        {"left, within the distance", &MapManager::lstMapObjs, &PoolNames::Maps[0], {-d + 1, 0, 0}, true},
        {"left, exactly at the distance", &MapManager::lstMapObjs, &PoolNames::Maps[0], {-d, 0, 0}, true},
        {"left, just beyond the distance",
         &MapManager::lstMapObjs,
         &PoolNames::Maps[0],
         {-d - 0.1f, 0, 0},
         false},
        {"left, beyond the distance in 3D only",
         &MapManager::lstMapObjs,
         &PoolNames::strBaseMap,
         {-60, -60, -60},
         false},
        {"right, however far", &MapManager::lstMapObjs, &PoolNames::Maps[0], {1e5f, 0, 0}, true},
        {"layer 2 within 600", &MapManager::lstBGL2Objs, &PoolNames::strBGL2, {-599, 0, 0}, true},
        {"layer 2 beyond 600", &MapManager::lstBGL2Objs, &PoolNames::strBGL2, {-601, 0, 0}, false},
        {"layer 3 within 600", &MapManager::lstBGL3Objs, &PoolNames::strBGL3, {-590, 0, 100}, true},
        {"layer 3 beyond 600", &MapManager::lstBGL3Objs, &PoolNames::strBGL3, {-595, 0, 100}, false},
        {"marker within 300", &MapManager::lstShowMeters, &PoolNames::ShowMeter, {-300, 0, 0}, true},
        {"marker beyond 300", &MapManager::lstShowMeters, &PoolNames::ShowMeter, {-300.1f, 0, 0}, false},
    };
    for (const CleanUpCase& c : cases) {
        WorldScene scene;
        scene.map->InitAll();
        scene.run.bGameOver = true;  // no streaming: only the clean-up moves the lists
        const eng::Vec3 rig{5000, 3, 0};
        scene.PlaceRig(rig.x, rig.y);
        // The rig is what counts, not the shaken camera.
        scene.camera->SetLocalPosition({-400, 0, -45});
        // The reset's pieces are dropped from the lists and the pool, so the size and transTemp2
        // checks below concern the one piece under test.
        scene.map->lstMapObjs.clear();
        scene.map->lstBGL2Objs.clear();
        scene.map->lstBGL3Objs.clear();
        scene.map->lstShowMeters.clear();
        scene.pool->DespawnAll();
        eng::Node* piece = scene.pool->Spawn(*c.template_, rig + c.offset, eng::Quat(1, 0, 0, 0));
        (scene.map->*c.list).push_back(piece);
        scene.map->DelOldObjs();
        EXPECT_EQ((scene.map->*c.list).size(), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(scene.pool->IsSpawned(*piece), c.kept) << c.what;
        // The clean-up leaves the last piece it removed in transTemp2, so a kept piece must not
        // turn up there.
        EXPECT_EQ(scene.map->transTemp2 == piece, !c.kept) << c.what;
    }
}

// The removed pieces are not simply the front of the list: a base piece and a road piece both
// stand at -50, with the other base pieces between them. The rest must close up without being
// reordered.
TEST(MapManagerCleanUp, RemovedPiecesLeaveTheRestInSpawnOrder) {
    WorldScene scene;
    scene.map->InitAll();
    const std::vector<eng::Node*> before = scene.map->lstMapObjs;
    scene.run.bGameOver = true;
    const float rigX = 85;
    scene.PlaceRig(rigX);
    scene.map->DelOldObjs();
    std::vector<eng::Node*> expected;
    for (eng::Node* piece : before) {
        // With the rig at 85 and a distance of 100, the cut lies at x = -15.
        if (piece->Position().x > rigX - 100) {
            expected.push_back(piece);
        }
    }
    EXPECT_LT(expected.size(), before.size());
    EXPECT_EQ(scene.map->lstMapObjs, expected);
}

// The block is tested once per batch of three, not once per piece, and the count then starts again
// from 0. So nChange 1, 2 and 3 each give one point per batch. For 4 the count is 3 after the
// reset, which is too few, and 6 after the second batch, which gives the first point; 6 is met
// exactly then.
TEST(MapManagerDecorations, ABlockOfBasePiecesQueuesAColourPointAndANewSet) {
    struct Case {
        int nChange;
        size_t pointsAfterReset;
        size_t pointsAfterSecondBatch;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{2, 1, 2}, Case{3, 1, 2}, Case{4, 0, 1}, Case{6, 0, 1}}) {
        WorldScene scene(c.nChange);
        scene.map->InitAll();
        ASSERT_EQ(scene.map->lstfChangeColorPosX.size(), c.pointsAfterReset) << c.nChange;
        if (c.pointsAfterReset == 1) {
            // The last base piece of the batch stands at -50 + 2 steps; its main sprite 2 further right.
            EXPECT_FLOAT_EQ(scene.map->lstfChangeColorPosX[0], -50 + 2 * kBaseStep.x + kBaseMainX + 20);
            EXPECT_EQ(scene.map->nCreateBaseRoadNum, 0);
        } else {
            EXPECT_EQ(scene.map->nCreateBaseRoadNum, 3);
        }
        scene.ParkCursors();
        scene.map->vecCreateBaseRoadPos = {0, 0, 0};
        // From -100 the base threshold still reaches -100 + 150 = 50, so the cursor at 0 gets its
        // batch while no queued point is used up.
        scene.PlaceRig(-100);  // short of every colour point
        scene.Step();
        ASSERT_EQ(scene.map->lstfChangeColorPosX.size(), c.pointsAfterSecondBatch) << c.nChange;
        EXPECT_FLOAT_EQ(scene.map->lstfChangeColorPosX.back(), 2 * kBaseStep.x + kBaseMainX + 20);
    }
}

// With nChange 1 every batch closes a block and may choose another set.
TEST(MapManagerDecorations, OnlyTheChosenSetIsShownOnNewBasePieces) {
    WorldScene scene(1);
    scene.map->InitAll();
    for (int step = 0; step < 5; ++step) {
        // Read before the step, because the batch uses this index and a new one is chosen once it
        // is laid.
        const int shown = scene.map->nMapObjIndex;
        scene.ParkCursors();
        scene.map->vecCreateBaseRoadPos = {0, 0, 0};
        scene.Step();
        // The other cursors are parked, so the last piece created is a base piece.
        eng::Node* newest = scene.map->transTemp;
        ASSERT_NE(newest, nullptr);
        const auto& sets = newest->GetComponent<BaseRoad>()->objMapObj;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(sets[static_cast<size_t>(k)]->ActiveSelf(), k == shown) << step;
        }
    }
}

// The scene's pool is swapped for an empty one from a second engine, so every spawn lacks its
// template. The second of stepping after the reset gives a report per attempt plenty of chances to
// repeat, yet one is expected.
TEST(MapManagerLoad, MissingTemplatesAreReportedOnceAndNothingIsBuilt) {
    eng::LogCapture log;
    WorldScene scene;
    eng::Engine other;
    eng::Node& holder = other.CreateRoot("Pools");
    PoolsManager::POOL_OBJS = &other.Service<eng::PoolRegistry>().Create(PoolNames::POOL, holder);
    scene.map->InitAll();
    scene.Seconds(1);
    EXPECT_TRUE(scene.map->lstMapObjs.empty());
    EXPECT_EQ(log.Count("has no template"), 1);
    EXPECT_TRUE(log.Contains("\"Road1-2\""));
}

}  // namespace
}  // namespace rr
