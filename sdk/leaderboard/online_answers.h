#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The leaderboard server's answers as the game uses them (docs/online-api.md). Each Parse* reads an
// answer's body and gives nothing when it is not the documented shape: a server's word is checked like
// any outside input.

struct AccountAnswer {
    std::string id;
    std::string secret;
    std::string name;
};

struct RunTicket {
    std::string ticket;
    uint64_t roadSeed = 0;
    int64_t issuedMicros = 0;
};

struct BoardRow {
    int64_t rank = 0;
    std::string name;
    int64_t metres = 0;
};

struct BoardPage {
    std::string board;  // "all" or "day:YYYY-MM-DD"
    int64_t offset = 0;
    std::vector<BoardRow> entries;
};

struct OwnStanding {
    std::string board;
    std::optional<BoardRow> entry;  // none: no score on that board yet
    std::vector<BoardRow> neighbours;
};

enum class PostState {
    Verifying,  // stored, the server has not decided yet
    Accepted,   // on the boards
    Refused,    // `refusal` says why (e.g. "no_ticket", "changed_result")
    Failed,     // no answer, or an error answer: nothing is known to be stored
};

struct PostOutcome {
    PostState state = PostState::Failed;
    std::string post;     // the server's id of the post, when it has one
    int64_t metres = 0;   // accepted: the distance on the boards
    std::string refusal;  // refused or failed: the server's code ("" when no answer came)
    std::string message;  // the server's reason, or why no answer came
};

struct NameOutcome {
    bool set = false;
    std::string name;     // set: the name as stored
    std::string problem;  // not set: the server's reason, or why no answer came
};

std::optional<AccountAnswer> ParseAccount(std::string_view body);
// The name of GET /v1/me.
std::optional<std::string> ParseMeName(std::string_view body);
std::optional<RunTicket> ParseTicket(std::string_view body);
std::optional<BoardPage> ParseBoardPage(std::string_view body);
std::optional<OwnStanding> ParseOwnStanding(std::string_view body);
// A post's state from the answer to POST /v1/runs or GET /v1/runs/<post> with its status.
PostOutcome ParsePostAnswer(int status, std::string_view body);
// {"error": CODE, "message": TEXT} of an error answer; code empty when the body is not one.
struct ErrorAnswer {
    std::string code;
    std::string message;
};
ErrorAnswer ParseError(std::string_view body);

}  // namespace sdk
