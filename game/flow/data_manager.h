#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// Has the player profile set its defaults and load the saved values.
class DataManager : public eng::Behaviour {
  public:
    static inline DataManager* _instance = nullptr;

    void Awake() override { _instance = this; }
    void OnDestroy() override {
        if (_instance == this) {
            _instance = nullptr;
        }
    }
    void InitAllData();
};

}  // namespace rr
