#include "game/tank/shot_stock.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/pool/spawn_pool.h"
#include "game/flow/pool_names.h"

namespace rr {

int StockForShots(eng::SpawnPool& pool, int tank, int shells) {
    if (shells > kMostShellsStocked) {
        eng::Log::Warning("RoleController: " + std::to_string(shells) +
                          " shells a run; the pool is stocked for " + std::to_string(kMostShellsStocked) +
                          " and may grow during runs");
    }
    const int most = std::clamp(shells, 0, kMostShellsStocked);
    int made = 0;
    for (const std::string* name :
         {&PoolNames::strBullet[tank], &PoolNames::strEFXShoot[tank], &PoolNames::strEFXBoom[tank],
          &PoolNames::Audio_Shoot, &PoolNames::Audio_Boom1, &PoolNames::Audio_Boom2,
          &PoolNames::Audio_Boom3}) {
        made += pool.Stock(*name, most);
    }
    return made;
}

}  // namespace rr
