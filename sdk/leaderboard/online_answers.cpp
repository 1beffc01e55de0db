/*
 * Turns the JSON bodies of the leaderboard server into the structs the game uses. The small
 * helpers fetch one field and check its type, and the Parse functions combine them, so a missing
 * or mistyped required field voids the whole answer instead of leaving a half-filled struct.
 * ParsePostAnswer also weighs the HTTP status and always returns an outcome, with Failed for what
 * it cannot read. Nothing is kept between calls.
 */
#include "sdk/leaderboard/online_answers.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

using nlohmann::json;

// Parses without exceptions: malformed text gives a discarded value, which is not an object, so
// the callers' is_object check covers it too.
json Parse(std::string_view body) {
    return json::parse(body.begin(), body.end(), nullptr, false);
}

// A missing key and a value of another type look the same to the caller. An empty string counts as
// present, so callers that cannot use one test for it.
std::optional<std::string> Text(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

// Takes only numbers written as integers: 12 passes, while 12.0 and "12" give nothing.
std::optional<int64_t> Whole(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<int64_t>();
}

std::optional<BoardRow> Row(const json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto rank = Whole(value, "rank");
    const auto name = Text(value, "name");
    const auto metres = Whole(value, "metres");
    if (!rank || !name || !metres) {
        return std::nullopt;
    }
    return BoardRow{*rank, *name, *metres};
}

// One bad row voids the list, so a board is never shown with silent holes. An empty array is a
// valid, empty list and differs from nothing.
std::optional<std::vector<BoardRow>> Rows(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) {
        return std::nullopt;
    }
    std::vector<BoardRow> rows;
    for (const json& value : *it) {
        auto row = Row(value);
        if (!row) {
            return std::nullopt;
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}

// The state stays at its default, PostState::Failed; ParsePostAnswer raises it to Refused where
// the status calls for that.
PostOutcome Failed(std::string code, std::string message) {
    PostOutcome outcome;
    outcome.refusal = std::move(code);
    outcome.message = std::move(message);
    return outcome;
}

}  // namespace

std::optional<AccountAnswer> ParseAccount(std::string_view body) {
    const json answer = Parse(body);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    auto id = Text(answer, "id");
    auto secret = Text(answer, "secret");
    if (!id || !secret || id->empty() || secret->empty()) {
        return std::nullopt;
    }
    // The name is optional, unlike the id and the secret: an account without one gets an empty
    // name.
    return AccountAnswer{std::move(*id), std::move(*secret), Text(answer, "name").value_or("")};
}

std::optional<std::string> ParseMeName(std::string_view body) {
    const json answer = Parse(body);
    return answer.is_object() ? Text(answer, "name") : std::nullopt;
}

std::optional<RunTicket> ParseTicket(std::string_view body) {
    const json answer = Parse(body);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    auto ticket = Text(answer, "ticket");
    const auto seedText = Text(answer, "roadSeed");
    const auto issued = Whole(answer, "issued");
    if (!ticket || ticket->empty() || !seedText || !issued) {
        return std::nullopt;
    }
    // The seed arrives as decimal text and must be used up to its last character. "42" gives 42;
    // "12x" stops early, "-1" and an empty text have no digits to read, and 18446744073709551616
    // is one past the largest uint64_t, so all four void the ticket.
    uint64_t seed = 0;
    const char* end = seedText->data() + seedText->size();
    const auto [stop, error] = std::from_chars(seedText->data(), end, seed);
    if (error != std::errc() || stop != end || seedText->empty()) {
        return std::nullopt;
    }
    return RunTicket{std::move(*ticket), seed, *issued};
}

std::optional<BoardPage> ParseBoardPage(std::string_view body) {
    const json answer = Parse(body);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    auto board = Text(answer, "board");
    const auto offset = Whole(answer, "offset");
    auto rows = Rows(answer, "entries");
    if (!board || !offset || !rows) {
        return std::nullopt;
    }
    return BoardPage{std::move(*board), *offset, std::move(*rows)};
}

std::optional<OwnStanding> ParseOwnStanding(std::string_view body) {
    const json answer = Parse(body);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    auto board = Text(answer, "board");
    auto neighbours = Rows(answer, "neighbours");
    // The key must be there even without a score: null means no entry yet, while a missing key or
    // a malformed row voids the answer.
    const auto entry = answer.find("entry");
    if (!board || !neighbours || entry == answer.end()) {
        return std::nullopt;
    }
    OwnStanding standing{std::move(*board), std::nullopt, std::move(*neighbours)};
    if (!entry->is_null()) {
        standing.entry = Row(*entry);
        if (!standing.entry) {
            return std::nullopt;
        }
    }
    return standing;
}

PostOutcome ParsePostAnswer(int status, std::string_view body) {
    // Status 0 stands for a request that got no answer, so the body is not looked at.
    if (status == 0) {
        return Failed("", "no answer");
    }
    const json answer = Parse(body);
    if (status != 200 && status != 202) {
        const ErrorAnswer error = ParseError(body);
        PostOutcome outcome = Failed(error.code, error.message);
        // The server's word that the run itself is refused for good (documented 4xx codes).
        if (status == 409 || status == 422 || (status == 400 && !error.code.empty())) {
            outcome.state = PostState::Refused;
        }
        return outcome;
    }
    if (!answer.is_object()) {
        return Failed("", "the server's answer is not the documented shape");
    }
    const auto post = Text(answer, "post");
    const auto state = Text(answer, "status");
    if (!post || !state) {
        return Failed("", "the server's answer is not the documented shape");
    }
    PostOutcome outcome;
    outcome.post = *post;
    // The body's word decides here, not whether the status was 200 or 202. Accepted needs its
    // metres, refused stands even without a code or message, and an unknown word is Failed.
    if (*state == "verifying") {
        outcome.state = PostState::Verifying;
    } else if (*state == "accepted") {
        const auto metres = Whole(answer, "metres");
        if (!metres) {
            return Failed("", "the server's answer is not the documented shape");
        }
        outcome.state = PostState::Accepted;
        outcome.metres = *metres;
    } else if (*state == "refused") {
        outcome.state = PostState::Refused;
        outcome.refusal = Text(answer, "refusal").value_or("");
        outcome.message = Text(answer, "message").value_or("");
    } else {
        return Failed("", "the server's answer is not the documented shape");
    }
    return outcome;
}

// A message without a code is dropped, so an empty code tells ParsePostAnswer that the body was no
// error answer.
ErrorAnswer ParseError(std::string_view body) {
    const json answer = Parse(body);
    if (!answer.is_object()) {
        return {};
    }
    const auto code = Text(answer, "error");
    if (!code) {
        return {};
    }
    return {*code, Text(answer, "message").value_or("")};
}

}  // namespace sdk
