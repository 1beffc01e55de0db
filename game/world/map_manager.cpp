/*
 * Streams a run's world past the camera out of pooled pieces. InitAll resets the state, checks the
 * pool and lays the first stretch. After that FixedUpdate compares one cursor per kind of piece
 * with the camera and spawns a batch where the cursor has come too close, while a repeating timer
 * returns what lies far behind the rig. pool_ doubles as the on switch: while it is null, neither
 * FixedUpdate nor the clean-up does anything, and InitAll looks the pool up again. Completed
 * blocks of base pieces queue the points where the colours change.
 */
#include "game/world/map_manager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "game/daily/daily_road_session.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/game_bounds.h"
#include "game/ui/play_ui.h"
#include "game/world/base_road.h"
#include "game/world/main_camera.h"
#include "game/world/road_color.h"
#include "game/world/stream_capacity.h"

namespace rr {
namespace {

// FixedUpdate lays at most one batch of a kind per step, so batch times spacing bounds how fast
// that kind's cursor can advance.
constexpr int kBaseBatch = 3;
constexpr int kRoadBatch = 15;
constexpr int kBackgroundBatch = 3;
constexpr int kDecorationSets = 5;

constexpr float kBaseAhead = 150;
constexpr float kRoadAhead = 150;
constexpr float kBGL2Ahead = 400;
constexpr float kBGL3Ahead = 600;
// With markers 500 m apart, the one at x = 500 is spawned once the camera reaches x = -1, the one
// at 1000 once it reaches 499.
constexpr float kMeterAhead = 501;

constexpr float kBackgroundBehind = 600;
constexpr float kMeterBehind = 300;

// Used both for the timer and for the pool sizing in SizeForStreaming: a longer period leaves more
// pieces live between clean-ups.
constexpr float kCleanUpPeriod = 0.5f;
// The base pieces' chain may climb or fall this far from y = 0, metres.
constexpr float kMaxBaseRise = 100000;
// A colour-change point lies this far past the main sprite of the base piece that completed a block.
constexpr float kColorPointPastPiece = 20;

const eng::Quat kIdentity(1, 0, 0, 0);

}  // namespace

MapManager::MapManager() {
    // The timer finds the method by this string, so it must match the one given to InvokeRepeating
    // and CancelInvoke.
    BindMethod("DelOldObjs", [this] { DelOldObjs(); });
}

void MapManager::Awake() {
    current_.Take();
    // Only the hue of each tree colour is kept. The road hue, saturation and value are overwritten
    // on each turn and set afresh from the palette in InitAll.
    for (const eng::Color& color : colorTree) {
        const eng::Hsv hsv = eng::RgbToHsv(color);
        fColorH = hsv.h;
        fS = hsv.s;
        fV = hsv.v;
        lstTreeColor.push_back(fColorH);
    }
}

void MapManager::OnDestroy() {
    current_.Release();
}

bool MapManager::PoolReady() {
    // Fetched anew for each run, which also revives the road after an earlier run cleared pool_.
    pool_ = PoolsManager::POOL_OBJS;
    if (!pool_) {
        eng::Log::Error("MapManager: no pool \"" + PoolNames::POOL + "\" to build the road from");
        return false;
    }
    std::string missing;
    // Gathers the absent names into one quoted, comma-separated list, so a single log line reports
    // them together.
    auto need = [&](const std::string& name) {
        if (!pool_->HasTemplate(name)) {
            missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
        }
    };
    need(PoolNames::strBaseMap);
    for (const std::string& name : PoolNames::Maps) {
        need(name);
    }
    need(PoolNames::strBGL2);
    need(PoolNames::strBGL3);
    need(PoolNames::ShowMeter);
    need(PoolNames::BestMeter);
    if (!missing.empty()) {
        eng::Log::Error("MapManager: the pool \"" + PoolNames::POOL + "\" has no template " + missing +
                        ": the road is not built");
        pool_ = nullptr;
        return false;
    }
    return true;
}

// Looked up on each call, so a daily session that starts or ends is noticed at the next draw.
// Draws share one sequence: adding, dropping or reordering one changes what the later draws of the
// road get.
eng::Random& MapManager::RoadRandom() {
    auto* daily = GetEngine()->FindService<DailyRoadSession>();
    return daily && daily->Active() ? daily->RoadRandom() : GetEngine()->GetRandom();
}

void MapManager::InitAll() {
    eng::Random& random = RoadRandom();
    fBestMeters = 0;
    if (!lstTreeColor.empty()) {
        fTreeColorH =
            lstTreeColor[static_cast<size_t>(random.Range(0, static_cast<int>(lstTreeColor.size())))];
    }
    lstfChangeColorPosX.clear();
    // Colour points wait here only until the camera passes them: a few at a time, never a reallocation.
    lstfChangeColorPosX.reserve(16);
    // Stays true while the first stretch is laid, so its pieces are not faded to a hue; it must be
    // false again before streaming goes on.
    bNewStart = true;
    nCreateBaseRoadNum = 0;
    nMapColorIndex = 0;
    nMapObjIndex = 0;
    const eng::Hsv road = eng::RgbToHsv(colorMap[0]);
    fColorH = road.h;
    fS = road.s;
    fV = road.v;
    // Clearing forgets the pieces without despawning them, and keeps the capacity reserved by
    // SizeForStreaming, which is why sizing once is enough.
    lstMapObjs.clear();
    lstBGL2Objs.clear();
    lstBGL3Objs.clear();
    lstShowMeters.clear();
    // Each cursor is the place of the next piece of its kind, not of the last one laid.
    vecCreateBaseRoadPos = {-50, 0, 0};
    vecCreateRoadObjPos = {-50, 0, 0};
    vecCreateBGL2Pos = {-200, 0, 0};
    vecCreateBGL3Pos = {-300, 0, 0};
    vecCreateShowMetersPos = {500, 0, 0};
    if (PoolReady()) {
        // Sizing comes before the first spawn of the run and is done once per component, not once
        // per run.
        if (!sized_) {
            sized_ = true;
            SizeForStreaming();
        }
        CreateShowBestMeters();
        StartCreateMap();
    }
    // A base piece that cannot be used stops the road before anything else is laid.
    if (pool_) {
        CreateMapObjs();
        CreateBGL2();
        CreateBGL3();
        StartSetMapColors();
        // Cancelled first so that a restart without MapGameOver in between does not leave two
        // timers running.
        CancelInvoke("DelOldObjs");
        InvokeRepeating("DelOldObjs", 0, kCleanUpPeriod);
    }
    bNewStart = false;
}

void MapManager::Stock(const std::string& name, int most, const char* what) {
    if (most <= 0) {
        eng::Log::Warning("MapManager: no bound on the live " + std::string(what) + " (their spacing is " +
                          "not positive or they are beyond " + std::to_string(kMostPiecesStocked) +
                          "): the pool may grow during runs");
        return;
    }
    // Counted before the call below adds instances, since the log line reports what the pool had
    // at first.
    const int had = pool_->InstanceCount(name);
    if (const int made = pool_->Stock(name, most); made > 0) {
        eng::Log::Warning("MapManager: the pool had " + std::to_string(had) + " \"" + name + "\" for up to " +
                          std::to_string(most) + " live at once; made " + std::to_string(made) +
                          " more before play");
    }
}

void MapManager::SizeForStreaming() {
    const float travel = MostTravelBetweenCleanUps(GetEngine()->GetTime(), kCleanUpPeriod);
    const eng::Node* base = pool_->FirstInstance(PoolNames::strBaseMap);
    const BaseRoad* baseRoad = base ? base->GetComponent<BaseRoad>() : nullptr;
    // The template's own step from its origin to transCreatePos. Without a usable template the
    // step is 0, which gives no bound, so Stock only warns.
    const float baseStep = baseRoad && baseRoad->transCreatePos
                               ? baseRoad->transCreatePos->Position().x - base->Position().x
                               : 0.0f;
    const int bases = MostLivePieces({kBaseAhead, kBaseBatch, baseStep, fDelOldMapObjDistance}, travel);
    const int roads = MostLivePieces({kRoadAhead, kRoadBatch, fCreateMapObjX, fDelOldMapObjDistance}, travel);
    const int layers2 =
        MostLivePieces({kBGL2Ahead, kBackgroundBatch, fCreateBGL2X, kBackgroundBehind}, travel);
    const int layers3 =
        MostLivePieces({kBGL3Ahead, kBackgroundBatch, fCreateBGL3X, kBackgroundBehind}, travel);
    const int meters = MostLivePieces({kMeterAhead, 1, kMeterSpacing, kMeterBehind}, travel);

    Stock(PoolNames::strBaseMap, bases, "base pieces");
    // Road pieces are drawn at random: all of those live may be of one kind.
    for (const std::string& name : PoolNames::Maps) {
        // Each kind is stocked to the full count: if 40 road pieces can be live and there were 3
        // kinds, that makes 120 instances.
        Stock(name, roads, "road pieces");
    }
    Stock(PoolNames::strBGL2, layers2, "pieces of background layer 2");
    Stock(PoolNames::strBGL3, layers3, "pieces of background layer 3");
    Stock(PoolNames::ShowMeter, meters, "distance markers");
    lstMapObjs.reserve(static_cast<size_t>(bases + roads));
    lstBGL2Objs.reserve(static_cast<size_t>(layers2));
    lstBGL3Objs.reserve(static_cast<size_t>(layers3));
    lstShowMeters.reserve(static_cast<size_t>(meters + 1));  // and the best-distance marker

    // One fade at a time per sprite: the colour fades of every live piece and the sky at most.
    auto tinted = [this](const std::string& name) {
        const eng::Node* piece = pool_->FirstInstance(name);
        const RoadColor* color = piece ? piece->GetComponent<RoadColor>() : nullptr;
        return color ? color->TintedSprites() : 0;
    };
    // Any live road piece may be of the kind with the most tinted sprites, so the largest count
    // stands for all kinds.
    int roadSprites = 0;
    for (const std::string& name : PoolNames::Maps) {
        roadSprites = std::max(roadSprites, tinted(name));
    }
    // For example, 10 base pieces of 8 sprites, 40 road pieces of 3 and 6 pieces of 1 in each
    // background layer need 80 + 120 + 6 + 6, plus 1 for the sky: 213 fades.
    const int fades = bases * tinted(PoolNames::strBaseMap) + roads * roadSprites +
                      layers2 * tinted(PoolNames::strBGL2) + layers3 * tinted(PoolNames::strBGL3) + 1;
    eng::Tweens& tweens = GetEngine()->Service<eng::Tweens>();
    // Added to the slots already there, so tweens used elsewhere keep their room.
    tweens.Reserve(tweens.SlotCount() + static_cast<size_t>(fades));
}

// Spawning is not stopped here: FixedUpdate goes on until its own game-over check or a null pool_
// ends it.
void MapManager::MapGameOver() {
    CancelInvoke("DelOldObjs");
}

eng::Node* MapManager::Spawn(const std::string& name, const eng::Vec3& position) {
    // Remembers the latest spawn, null included; StartCreateMap reads it after its loop as the
    // last base piece.
    transTemp = pool_->Spawn(name, position, kIdentity);
    return transTemp;
}

// Returns null for a piece without the component, so callers must check. The error is logged for
// the first such piece only, to keep a streamed road from flooding the log.
RoadColor* MapManager::ColorOf(eng::Node& piece) {
    RoadColor* color = piece.GetComponent<RoadColor>();
    if (!color && !missingColorLogged_) {
        missingColorLogged_ = true;
        eng::Log::Error("MapManager: the piece \"" + piece.Name() +
                        "\" has no RoadColor: it keeps its colours");
    }
    return color;
}

void MapManager::StartCreateMap() {
    for (int i = 0; i < kBaseBatch; ++i) {
        ++nCreateBaseRoadNum;
        eng::Node* piece = Spawn(PoolNames::strBaseMap, vecCreateBaseRoadPos);
        BaseRoad* base = piece ? piece->GetComponent<BaseRoad>() : nullptr;
        // ShowMapObj is later given an index from 0 to 4, so fewer than 5 decoration sets are
        // refused here.
        if (!base || !base->transCreatePos || base->objMapObj.size() < kDecorationSets) {
            eng::Log::Error(
                "MapManager: \"" + PoolNames::strBaseMap +
                "\" needs a BaseRoad with transCreatePos and 5 decoration sets: the road is not built");
            if (piece) {
                pool_->Despawn(*piece);
            }
            pool_ = nullptr;
            return;
        }
        const eng::Vec3 next = base->GetNextCreateBaseRoadPos();
        // The step is measured on the spawned piece, after its transform. A step outside the
        // bounds would stall the cursor or tear the chain, so it ends the road.
        const float advance = next.x - piece->Position().x;
        // The height test is written as a negated <= so that a NaN height is refused too; a plain
        // > would let it through.
        if (!GameBounds::kPieceSpacing.Contains(advance) || !(std::abs(next.y) <= kMaxBaseRise)) {
            eng::Log::Error("MapManager: \"" + PoolNames::strBaseMap + "\" moves the next piece on by (" +
                            eng::ShortNumber(advance) + ", " +
                            eng::ShortNumber(next.y - piece->Position().y) + ") m after its transform; x " +
                            eng::DescribeBounds(GameBounds::kPieceSpacing) + ": the road is not built");
            pool_->Despawn(*piece);
            // Switches the streamer off: InitAll skips the rest of the first stretch and
            // FixedUpdate returns at once. Pieces already laid stay in lstMapObjs.
            pool_ = nullptr;
            return;
        }
        vecCreateBaseRoadPos = next;
        base->ShowMapObj(nMapObjIndex);
        RoadColor* color = ColorOf(*piece);
        if (color) {
            // Trees take their hue even on the first stretch, unlike the road hue below, which
            // waits until the run has started.
            color->SetTreeColor(fTreeColorH);
            if (!bNewStart) {
                color->ChangeColor(fColorH);
            }
        }
        lstMapObjs.push_back(piece);
    }
    // Tested once per batch, so the change falls on a batch boundary: with a limit of 10 and
    // batches of 3, it comes after 12 pieces. The new tree hue and decoration set apply from the
    // next batch on.
    if (nCreateBaseRoadNum >= nChangeMapObjCreateNum) {
        eng::Random& random = RoadRandom();
        fTreeColorH =
            lstTreeColor[static_cast<size_t>(random.Range(0, static_cast<int>(lstTreeColor.size())))];
        nCreateBaseRoadNum = 0;
        RoadColor* last = transTemp->GetComponent<RoadColor>();
        const eng::Node& marked = last && last->sprMain ? last->sprMain->GetNode() : *transTemp;
        // A main sprite at x = 340 puts the point at 360. Points are appended as the road grows,
        // so the front one is the next to be reached.
        lstfChangeColorPosX.push_back(marked.Position().x + kColorPointPastPiece);
        nMapObjIndex = random.Range(0, kDecorationSets);
    }
}

template <typename PickName>
void MapManager::SpawnRow(int count, PickName pickName, eng::Vec3& next, float spacing, float hue,
                          std::vector<eng::Node*>& live) {
    for (int i = 0; i < count; ++i) {
        // The kind is picked before the spawn, so a failed spawn still uses up its random draw and
        // later picks stay the same.
        eng::Node* piece = Spawn(pickName(), next);
        // Moves on before the null check: a failed spawn leaves a gap instead of shifting the
        // rest. From -50 with a spacing of 10, a batch of 15 fills -50 to 90 and leaves the cursor
        // at 100.
        next.x += spacing;
        if (!piece) {
            continue;
        }
        if (!bNewStart) {
            if (RoadColor* color = ColorOf(*piece)) {
                color->ChangeColor(hue);
            }
        }
        live.push_back(piece);
    }
}

void MapManager::CreateMapObjs() {
    eng::Random& random = RoadRandom();
    // Each piece is drawn at random from the road kinds.
    const auto drawKind = [&random]() -> const std::string& {
        return PoolNames::Maps[static_cast<size_t>(
            random.Range(0, static_cast<int>(PoolNames::Maps.size())))];
    };
    // Road pieces join the same list as base pieces and so share their clean-up distance.
    SpawnRow(kRoadBatch, drawKind, vecCreateRoadObjPos, fCreateMapObjX, fColorH, lstMapObjs);
}

void MapManager::CreateBGL2() {
    SpawnRow(
        kBackgroundBatch, []() -> const std::string& { return PoolNames::strBGL2; }, vecCreateBGL2Pos,
        fCreateBGL2X, fBG2H, lstBGL2Objs);
}

void MapManager::CreateBGL3() {
    SpawnRow(
        kBackgroundBatch, []() -> const std::string& { return PoolNames::strBGL3; }, vecCreateBGL3Pos,
        fCreateBGL3X, fBG3H, lstBGL3Objs);
}

void MapManager::FixedUpdate() {
    if (!pool_ || (GameRunManager::_instance && GameRunManager::_instance->IsGameOverStopGame())) {
        return;
    }
    const eng::Camera* mainCamera = eng::FindMainCamera(*GetEngine());
    if (!mainCamera) {
        if (!missingCameraLogged_) {
            missingCameraLogged_ = true;
            eng::Log::Error("MapManager: no main camera to build the road ahead of");
        }
        return;
    }
    const eng::Node& camera = mainCamera->GetNode();
    if (vecCreateBaseRoadPos.x <= camera.Position().x + kBaseAhead) {
        StartCreateMap();
        // StartCreateMap clears pool_ when a base piece proves unusable, and the calls below would
        // spawn through it.
        if (!pool_) {
            return;
        }
    }
    if (vecCreateRoadObjPos.x <= camera.Position().x + kRoadAhead) {
        CreateMapObjs();
    }
    if (vecCreateBGL2Pos.x <= camera.Position().x + kBGL2Ahead) {
        CreateBGL2();
    }
    if (vecCreateBGL3Pos.x <= camera.Position().x + kBGL3Ahead) {
        CreateBGL3();
    }
    if (vecCreateShowMetersPos.x <= camera.Position().x + kMeterAhead) {
        CreateShowMeters();
    }
    // Zero means there is no best distance left to pass. Resetting it makes the effect play once
    // per run, and the mark counts as passed even when there is no PlayUI.
    if (fBestMeters > 0 && camera.Position().x > fBestMeters) {
        fBestMeters = 0;
        if (PlayUI::_instance) {
            PlayUI::_instance->PlayFarBestScoreEFX();
        }
    }
    // Measured at the rig, not the camera, so camera shake cannot trigger it early. At most one
    // point is used up per step.
    if (!lstfChangeColorPosX.empty() && RigOf(camera).Position().x >= lstfChangeColorPosX.front()) {
        lstfChangeColorPosX.erase(lstfChangeColorPosX.begin());
        ChangeMapColor();
    }
}

void MapManager::OnOriginShift(const eng::Vec3& by) {
    // Shifts stored positions only, not nodes. With a shift of 1000 in x, a cursor at 1150 becomes
    // 150 and keeps its distance to a camera moved by the same amount.
    for (eng::Vec3* cursor : {&vecCreateBaseRoadPos, &vecCreateRoadObjPos, &vecCreateBGL2Pos,
                              &vecCreateBGL3Pos, &vecCreateShowMetersPos}) {
        *cursor -= by;
    }
    for (float& x : lstfChangeColorPosX) {
        x -= by.x;
    }
    // Zero must stay zero: shifting it by a negative x would turn "no best distance" into a mark
    // ahead.
    if (fBestMeters > 0) {
        fBestMeters -= by.x;
    }
}

// Compacts the list in place and keeps its order; kept never overtakes the reading position, so no
// unread entry is overwritten.
void MapManager::DelOldFrom(std::vector<eng::Node*>& list, float distance) {
    const eng::Camera* camera = eng::FindMainCamera(*GetEngine());
    if (!camera || !pool_) {
        return;
    }
    const eng::Node& rig = RigOf(camera->GetNode());
    size_t kept = 0;
    for (eng::Node* piece : list) {
        const eng::Vec3 rigPosition = rig.Position();
        const eng::Vec3 position = piece->Position();
        // Pieces ahead of the rig stay however far they are. The distance counts height and depth
        // too: at a limit of 600, a piece 599 behind and 100 lower is about 607 away and goes.
        if (position.x < rigPosition.x && glm::distance(position, rigPosition) > distance) {
            transTemp2 = piece;
            pool_->Despawn(*piece);
        } else {
            list[kept++] = piece;
        }
    }
    list.resize(kept);
}

void MapManager::DelOldObjs() {
    DelOldFrom(lstMapObjs, fDelOldMapObjDistance);
    DelOldFrom(lstBGL2Objs, kBackgroundBehind);
    DelOldFrom(lstBGL3Objs, kBackgroundBehind);
    DelOldFrom(lstShowMeters, kMeterBehind);
}

namespace {

void ReadRoadColours(MapManager& map, const eng::FieldReader& fields, eng::LoadContext&) {
    const std::vector<eng::Color> palette = fields.ColorList("colorMap");
    // The size is checked before copying because colorMap is a fixed array that a longer list
    // would overrun. A list of the wrong size leaves it as it was.
    if (fields.Has("colorMap") && palette.size() != map.colorMap.size()) {
        fields.Report("colorMap", "needs exactly 5 colours");
    } else {
        std::copy(palette.begin(), palette.end(), map.colorMap.begin());
    }
}

void ReadTreeColours(MapManager& map, const eng::FieldReader& fields, eng::LoadContext&) {
    map.colorTree = fields.ColorList("colorTree");
    if (fields.Has("colorTree") && map.colorTree.empty()) {
        fields.Report("colorTree", "needs at least 1 colour");
    }
}

}  // namespace

std::span<const eng::SceneField<MapManager>> MapManager::SceneFields() {
    using eng::Required;
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr std::array kFields{
        Required<&MapManager::fCreateMapObjX>("fCreateMapObjX", "spacing of road pieces, metres",
                                              GameBounds::kPieceSpacing),
        Required<&MapManager::fCreateBGL3X>("fCreateBGL3X", "spacing of far background pieces, metres",
                                            GameBounds::kPieceSpacing),
        Required<&MapManager::fCreateBGL2X>("fCreateBGL2X", "spacing of near background pieces, metres",
                                            GameBounds::kPieceSpacing),
        Required<&MapManager::fDelOldMapObjDistance>("fDelOldMapObjDistance",
                                                     "pieces this far behind the tank are removed, metres",
                                                     GameBounds::kCleanUpDistance),
        Required<&MapManager::nChangeMapObjCreateNum>("nChangeMapObjCreateNum",
                                                      "base pieces between changes of decoration",
                                                      GameBounds::kDecorationChange),
        eng::Custom<&ReadRoadColours>("colorMap", "list of 5 colours",
                                      "the road's palette, in turn (optional)"),
        eng::Custom<&ReadTreeColours>("colorTree", "list of colours", "tree colours, at least 1 (optional)"),
    };
    return kFields;
}

}  // namespace rr
