#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/io/prepares_ahead.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/pool/pool_preload.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/behaviour.h"

namespace rr {

// Puts templates of the scene into a named pool with their preload counts. The first ScenePool of a pool
// name creates the pool under its own node; later ones add their templates to it. A scene built in slices
// has the preload made ahead, one instance per piece, and Awake only hands it to the pool.
class ScenePool : public eng::Behaviour, public eng::PreparesAhead {
  public:
    struct Entry {
        std::string name;
        eng::SpawnPool::Factory factory;
        int preload = 1;

        void SetTemplate(eng::NamedTemplate found);
        static std::span<const eng::SceneField<Entry>> SceneFields();
    };

    std::string strPool;
    std::vector<Entry> templates;
    static std::span<const eng::SceneField<ScenePool>> SceneFields();

    bool PrepareNext(eng::Engine& engine) override;
    void Awake() override;

  private:
    std::unique_ptr<eng::PoolPreload> madeAhead_;  // one batch per entry
};

}  // namespace rr
