#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "game/flow/current_instance.h"

namespace rr {

// The game's two share operations. Neither sends anything yet: the link share returns at once and the
// screenshot share waits for the end of the frame, where a capture would be taken, and ends.
class Share : public eng::Behaviour {
  public:
    static inline Share* _instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ShareURL() {}
    void ShareScreehshot();
    // True from ShareScreehshot until its sequence has ended.
    bool IsCapturing() const { return capturing_; }

  private:
    eng::Routine CaptureScreenshot();

    bool capturing_ = false;
    CurrentInstance<Share> current_{_instance, *this};
};

}  // namespace rr
