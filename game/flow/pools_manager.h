#pragma once

#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class SpawnPool;
}

namespace rr {

// Finds the one pool "objs" when the play scene starts and keeps it where every other part reaches it.
class PoolsManager : public eng::Behaviour {
  public:
    static inline PoolsManager* _instance = nullptr;
    static inline eng::SpawnPool* POOL_OBJS = nullptr;

    void Awake() override { current_.Take(); }
    void OnDestroy() override;
    void InitPool();

  private:
    CurrentInstance<PoolsManager> current_{_instance, *this};
};

}  // namespace rr
