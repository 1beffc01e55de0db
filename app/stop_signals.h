#pragma once

namespace rr {

// The signals that ask a program to stop (SIGTERM, SIGINT, SIGHUP) are caught, so the game quits as if
// the player had closed it and saves the profile first. A second such signal ends the program at once.
void CatchStopSignals();
bool StopSignalArrived();

}  // namespace rr
