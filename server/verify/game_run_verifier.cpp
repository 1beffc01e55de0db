#include "server/verify/game_run_verifier.h"

namespace srv {

Verification GameRunVerifier::Verify(const std::string&) {
    return Refusal{"unknown_version", "this server holds no game version to re-simulate runs with"};
}

}  // namespace srv
