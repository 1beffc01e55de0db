/*
 * Connects the profile manager and the run values to the component registry, so that a scene can
 * configure them. The per-tank tables pass through one template that checks a list's length and
 * entries before it writes, and reports faults against the field's key. The unlock distances get a
 * further check of their own.
 */
#include "game/data/data_loaders.h"

#include "engine/io/value_bounds.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/game_bounds.h"

namespace rr {
namespace {

// Reads a per-tank table: exactly one entry per tank, each within `bounds`.
template <typename T, typename List>
void ReadTankTable(const eng::FieldReader& fields, const char* key, const List& values,
                   std::array<T, kTankCount>& out, eng::ValueBounds bounds = GameBounds::kTankBonus) {
    // A list of any other length leaves `out` as it was, and the copy below can index all the
    // tanks.
    if (values.size() != kTankCount) {
        // A list of the wrong kind has been reported by the reader already.
        if (fields.Has(key) && fields.Json()[key].is_array() && values.size() == fields.Json()[key].size()) {
            fields.Report(key, "needs " + std::to_string(kTankCount) + " entries, one per tank");
        }
        return;
    }
    // Every entry is checked before the first is copied, so one out-of-bounds value leaves the
    // whole table untouched instead of half filled.
    for (const auto value : values) {
        if (!eng::CheckBounds(fields, key, value, bounds)) {
            return;
        }
    }
    for (int i = 0; i < kTankCount; ++i) {
        out[i] = static_cast<T>(values[i]);
    }
}

}  // namespace

void RegisterDataLoaders(eng::ComponentRegistry& registry) {
    // Reads nothing from the scene: the profile's values come from its store.
    registry.Register<MyDataManager>("MyDataManager",
                                     [](MyDataManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<PlayDatas>(
        "PlayDatas", [](PlayDatas& datas, const eng::FieldReader& fields, eng::LoadContext&) {
            ReadTankTable(fields, "nTankAddBullet", fields.IntList("nTankAddBullet"), datas.nTankAddBullet);
            ReadTankTable(fields, "nAddPowerLevel", fields.IntList("nAddPowerLevel"), datas.nAddPowerLevel);
            ReadTankTable(fields, "nMinusWeightLevel", fields.IntList("nMinusWeightLevel"),
                          datas.nMinusWeightLevel);
            ReadTankTable(fields, "nAddMoneyLevel", fields.IntList("nAddMoneyLevel"), datas.nAddMoneyLevel);
            const auto unlock = fields.FloatList("fUnlockTankMeters");
            ReadTankTable(fields, "fUnlockTankMeters", unlock, datas.fUnlockTankMeters,
                          GameBounds::kUnlockMetres);
            // Starts at 1 because tank 0 is unlocked from the start. This runs after the copy, so
            // it reports a bad distance without undoing the table, and stops at the first one.
            for (size_t i = 1; i < unlock.size(); ++i) {
                // Negated so that a NaN, for which every comparison is false, is reported too.
                if (!(unlock[i] > 0)) {
                    fields.Report("fUnlockTankMeters", "entries for tanks 1..6 must be positive");
                    break;
                }
            }
        });
}

}  // namespace rr
