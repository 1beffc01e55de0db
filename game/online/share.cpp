#include "game/online/share.h"

namespace rr {

void Share::Awake() {
    _instance = this;
    GetNode().Root().SetKeepOnLoad(true);
}

void Share::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void Share::ShareScreehshot() {
    capturing_ = true;
    StartRoutine(CaptureScreenshot());
}

eng::Routine Share::CaptureScreenshot() {
    co_await eng::WaitEndOfFrame{};
    capturing_ = false;
}

}  // namespace rr
