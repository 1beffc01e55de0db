/*
 * Registers the online behaviours with the component registry. MirelManager alone reads a field,
 * its board id; the other two have empty fill functions.
 */
#include "game/online/online_loaders.h"

#include "game/online/leaderboard_manager.h"
#include "game/online/mirel_manager.h"
#include "game/online/share.h"

namespace rr {

void RegisterOnlineLoaders(eng::ComponentRegistry& registry) {
    registry.Register<MirelManager>(
        "MirelManager", [](MirelManager& manager, const eng::FieldReader& fields, eng::LoadContext&) {
            manager.strLeaderboardId = fields.String("strLeaderboardId");
            // Has() limits this report to a key that is present but empty, such as
            // "strLeaderboardId": "".
            if (manager.strLeaderboardId.empty() && fields.Has("strLeaderboardId")) {
                fields.Report("strLeaderboardId", "must not be empty");
            }
        });
    registry.Register<LeaderboardManager>(
        "LeaderboardManager", [](LeaderboardManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<Share>("Share", [](Share&, const eng::FieldReader&, eng::LoadContext&) {});
}

}  // namespace rr
