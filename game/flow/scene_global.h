#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace rr {

// Values that outlive a scene. The first holder to start is kept across scene loads.
class SceneGlobal : public eng::Behaviour {
  public:
    // The scene the loading scene goes on to; whoever sends the player through it sets this first.
    static inline std::string STR_LOADSCENE;
    static inline SceneGlobal* _instance = nullptr;
    // Kept as spelled: shared name, see docs/glossary.md.
    static inline bool B_ISGAMEED = false;

    void Start() override;
    void OnDestroy() override;

    void LoadLoadScene();

  private:
    CurrentInstance<SceneGlobal> current_{_instance, *this};
};

}  // namespace rr
