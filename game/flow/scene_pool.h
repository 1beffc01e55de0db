#pragma once

#include <string>
#include <vector>

#include "engine/pool/spawn_pool.h"
#include "engine/scene/behaviour.h"

namespace rr {

// Puts templates of the scene into a named pool with their preload counts. The first ScenePool of a pool
// name creates the pool under its own node; later ones add their templates to it.
class ScenePool : public eng::Behaviour {
  public:
    struct Entry {
        std::string name;
        eng::SpawnPool::Factory factory;
        int preload = 1;
    };

    std::string strPool;
    std::vector<Entry> templates;

    void Awake() override;
};

}  // namespace rr
