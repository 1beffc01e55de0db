/*
 * Tells the component registry how to fill four flow behaviours from scene data. Three take no
 * fields; ScenePool copies its pool name and then its template entries one at a time. An entry
 * that cannot be used is dropped on its own, so the rest of the pool still loads.
 */
#include "game/flow/flow_loaders.h"

#include "engine/io/value_bounds.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pools_manager.h"
#include "game/flow/scene_pool.h"
#include "game/game_bounds.h"

namespace rr {

void RegisterFlowLoaders(eng::ComponentRegistry& registry) {
    registry.Register<GameRunManager>("GameRunManager",
                                      [](GameRunManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<DataManager>("DataManager",
                                   [](DataManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<PoolsManager>("PoolsManager",
                                    [](PoolsManager&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<ScenePool>(
        "ScenePool", [](ScenePool& pool, const eng::FieldReader& fields, eng::LoadContext& context) {
            pool.strPool = fields.String("pool");
            for (const eng::FieldReader& entry : fields.ObjectList("templates")) {
                ScenePool::Entry added;
                added.name = entry.String("template");
                // The error count is taken after the name is read, so only an error from "preload"
                // skips the entry below. An absent "preload" gives 1.
                const int errorsBefore = entry.Errors();
                added.preload = eng::OptionalBoundedInt(entry, "preload", GameBounds::kPreload).value_or(1);
                if (entry.Errors() != errorsBefore) {
                    continue;
                }
                added.factory = context.TemplateFactory(entry, "template");
                // Entries without a factory are left out, so each one pushed here has something to
                // build from.
                if (added.factory) {
                    pool.templates.push_back(std::move(added));
                }
            }
        });
}

}  // namespace rr
