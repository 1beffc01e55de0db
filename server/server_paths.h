#pragma once

#include <string>

namespace srv {

// The game executable in the server's own folder.
std::string GameBesideServer();
// A new private folder under $TMPDIR (or /tmp) for the replays being re-simulated; "" when none can be made.
std::string MakeScratchFolder();
void RemoveScratchFolder(const std::string& folder);

}  // namespace srv
