#pragma once

namespace eng {
class SpawnPool;
}

namespace rr {

// Stocking the pool for a run of `shells` shots of tank `tank`, however fast they are fired. Every shot
// spawns one shell, one muzzle flash and one firing sound; every shell spawns at most one explosion and one
// of the three explosion sounds (any of them, drawn at random); the pool is emptied between runs. So a run
// never has more of each live than it has shells, whatever the tap rate and however long each lives.
// Beyond kMostShellsStocked (a level no player can afford) the pool is stocked to that and may grow.
inline constexpr int kMostShellsStocked = 200;
// The templates a run's shots draw from: the shell, the flash, the explosion, the four sounds.
inline constexpr int kShotPools = 7;

// Stocks template `index` (0 to kShotPools - 1) for `shells`; returns the instances made.
int StockShotPool(eng::SpawnPool& pool, int tank, int shells, int index);

}  // namespace rr
