/*
 * Makes the pool's instances for one template of a tank's shots, chosen by number, ahead of the
 * run.
 */
#include "game/tank/shot_stock.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/pool/spawn_pool.h"
#include "game/flow/pool_names.h"

namespace rr {

int StockShotPool(eng::SpawnPool& pool, int tank, int shells, int index) {
    const std::array<const std::string*, kShotPools> names = {
        &PoolNames::strBullet[tank], &PoolNames::strEFXShoot[tank], &PoolNames::strEFXBoom[tank],
        &PoolNames::Audio_Shoot,     &PoolNames::Audio_Boom1,       &PoolNames::Audio_Boom2,
        &PoolNames::Audio_Boom3};
    // Too large a count is capped (500 gives 200) and a negative one becomes 0.
    return pool.Stock(*names[static_cast<size_t>(index)], std::clamp(shells, 0, kMostShellsStocked));
}

}  // namespace rr
