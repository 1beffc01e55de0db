/*
 * Returns the version text fixed at compile time by RR_GAME_VERSION.
 */
#include "game/replay/game_version.h"

namespace rr::replay {

const char* ThisGameVersion() {
    return RR_GAME_VERSION;
}

}  // namespace rr::replay
