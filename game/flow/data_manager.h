#pragma once

#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace rr {

// Has the player profile set its defaults and load the saved values.
class DataManager : public eng::Behaviour {
  public:
    static inline DataManager* _instance = nullptr;

    void Awake() override { current_.Take(); }
    void OnDestroy() override { current_.Release(); }
    void InitAllData();

  private:
    CurrentInstance<DataManager> current_{_instance, *this};
};

}  // namespace rr
