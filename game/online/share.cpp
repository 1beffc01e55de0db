/*
 * Raises capturing_ before the routine starts, because the routine itself lowers it after waiting
 * for the end of the frame.
 */
#include "game/online/share.h"

namespace rr {

void Share::Awake() {
    current_.Take();
    GetNode().Root().SetKeepOnLoad(true);
}

void Share::OnDestroy() {
    current_.Release();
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
