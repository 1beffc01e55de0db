/*
 * Turns the text of a posted run into a PostBody, or into the 400 answer for the first check that
 * fails, taking ticket, metres and replay in that order. The replay is kept both as the base64
 * text received and as the bytes DecodeBase64 makes of it.
 */
#include "server/api/post_json.h"

#include "server/api/credentials.h"
#include "server/core/secrets.h"

namespace srv {

std::variant<PostBody, ApiResponse> ParsePostBody(const std::string& text) {
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // turns into a 400.
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return ErrorResponse(400, "bad_request", "the body is not a JSON object");
    }
    PostBody post;
    auto ticket = body.find("ticket");
    if (ticket != body.end() && !ticket->is_null()) {
        if (!ticket->is_string() ||
            !(ticket->get<std::string>().empty() || IsHexId(ticket->get<std::string>(), 32))) {
            return ErrorResponse(400, "bad_request",
                                 "ticket is 32 hex digits, or empty for a run played offline");
        }
        post.ticket = ticket->get<std::string>();
    }
    auto metres = body.find("metres");
    // An unsigned number beyond int64_t turns negative in get and fails the lower bound; 5.0 is
    // not an integer here and fails too.
    if (metres == body.end() || !metres->is_number_integer() || metres->get<int64_t>() < 0 ||
        metres->get<int64_t>() > ApiLimits::kMaxClaimedMetres) {
        return ErrorResponse(400, "bad_request", "metres is a whole number 0..100000000");
    }
    post.metres = metres->get<int64_t>();
    auto replay = body.find("replay");
    if (replay == body.end() || !replay->is_string()) {
        return ErrorResponse(400, "bad_request", "replay is the run's replay in base64");
    }
    post.replayBase64 = replay->get<std::string>();
    // Stops oversized text before it is decoded. 65536 bytes take 65536 / 3 * 4 + 4 = 87384
    // characters, but that many without padding decode to 65538 bytes, so the decoded size is
    // tested again below.
    if (post.replayBase64.size() > ApiLimits::kMaxReplayBytes / 3 * 4 + 4) {
        return ErrorResponse(400, "replay_too_large", "a replay is at most 65536 bytes");
    }
    auto decoded = DecodeBase64(post.replayBase64);
    if (!decoded || decoded->empty()) {
        return ErrorResponse(400, "bad_replay", "replay is not base64");
    }
    if (decoded->size() > ApiLimits::kMaxReplayBytes) {
        return ErrorResponse(400, "replay_too_large", "a replay is at most 65536 bytes");
    }
    post.replay = std::move(*decoded);
    return post;
}

}  // namespace srv
