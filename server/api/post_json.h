#pragma once

#include <string>
#include <variant>

#include "server/api/api_limits.h"
#include "server/api/api_types.h"

namespace srv {

// The body of POST /v1/runs: {"ticket": "<32 hex>" or "", "metres": N, "replay": "<base64>"}.
struct PostBody {
    std::string ticket;  // "" for a run played offline
    int64_t metres = 0;
    std::string replay;  // decoded
    std::string replayBase64;
};

// The body, or the 400 that names what is wrong with it.
std::variant<PostBody, ApiResponse> ParsePostBody(const std::string& text);

}  // namespace srv
