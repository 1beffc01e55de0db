/*
 * Registers the online behaviours under their scene names; MirelManager alone also reads fields,
 * the other two are created bare.
 */
#include "game/online/online_loaders.h"

#include "game/online/leaderboard_manager.h"
#include "game/online/mirel_manager.h"
#include "game/online/share.h"

namespace rr {

void RegisterOnlineLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterFields<MirelManager>("MirelManager");
    registry.RegisterWithoutFields<LeaderboardManager>("LeaderboardManager");
    registry.RegisterWithoutFields<Share>("Share");
}

}  // namespace rr
