#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace srv {

// A device account's credentials: a random id and a random secret, sent as
// "Authorization: Bearer <id>.<secret>". Only the secret's SHA-256 is stored.
struct Credentials {
    std::string accountId;  // 32 hex digits
    std::string secret;     // 64 hex digits
};

Credentials NewCredentials();
// The credentials of a Bearer header, when it has exactly that form.
std::optional<Credentials> ParseAuthorization(std::string_view header);
// True for exactly `digits` lower-case hex digits (account, ticket and post ids).
bool IsHexId(std::string_view text, size_t digits);

}  // namespace srv
