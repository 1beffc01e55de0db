/*
 * Places the distance markers: a regular one at the marker cursor whenever FixedUpdate asks, and
 * one at the profile's best distance when InitAll starts a run. Both kinds join lstShowMeters, so
 * the same clean-up returns them.
 */
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/pool/spawn_pool.h"
#include "game/data/my_data_manager.h"
#include "game/flow/pool_names.h"
#include "game/world/map_manager.h"
#include "game/world/show_meters.h"
#include "game/world/world_origin.h"

namespace rr {
namespace {

// Whole metres in plain digits, truncated toward zero.
std::string Metres(double x) {
    return std::to_string(static_cast<int64_t>(x));
}

}  // namespace

void MapManager::CreateShowMeters() {
    eng::Node* marker = pool_->Spawn(PoolNames::ShowMeter, vecCreateShowMetersPos, eng::Quat(1, 0, 0, 0));
    const float x = vecCreateShowMetersPos.x;
    // Advanced even when the spawn failed; otherwise FixedUpdate would retry the same spot on
    // every step.
    vecCreateShowMetersPos.x += kMeterSpacing;
    if (!marker) {
        return;
    }
    if (ShowMeters* meters = marker->GetComponent<ShowMeters>()) {
        // The label's number goes through WorldX, while the line takes the plain x the marker was
        // spawned at.
        meters->SetTextAndLinePos(Metres(WorldX(*GetEngine(), x)) + "m", x);
    }
    lstShowMeters.push_back(marker);
}

void MapManager::CreateShowBestMeters() {
    if (!MyDataManager::instance) {
        eng::Log::Error("MapManager: no profile to read the best distance from: no best marker");
        return;
    }
    if (MyDataManager::instance->lBestScore < 1) {
        return;
    }
    // Set before the spawn, so FixedUpdate still notices the best distance being passed if the
    // marker cannot be made.
    fBestMeters = static_cast<float>(MyDataManager::instance->lBestScore);
    const float x = fBestMeters;
    eng::Node* marker = pool_->Spawn(PoolNames::BestMeter, eng::Vec3(x, 0, 0), eng::Quat(1, 0, 0, 0));
    if (!marker) {
        return;
    }
    if (ShowMeters* meters = marker->GetComponent<ShowMeters>()) {
        meters->SetTextAndLinePos("Best." + Metres(x) + "m", x);
    }
    lstShowMeters.push_back(marker);
}

}  // namespace rr
