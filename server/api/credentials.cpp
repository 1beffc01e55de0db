/*
 * Makes and checks device credentials: NewCredentials produces the two parts, and
 * ParseAuthorization takes them back out of a header when both are lower-case hex of the expected
 * lengths.
 */
#include "server/api/credentials.h"

#include "server/core/secrets.h"

namespace srv {

Credentials NewCredentials() {
    return {RandomHex(16), RandomHex(32)};
}

bool IsHexId(std::string_view text, size_t digits) {
    if (text.size() != digits) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::optional<Credentials> ParseAuthorization(std::string_view header) {
    constexpr std::string_view kScheme = "Bearer ";
    if (!header.starts_with(kScheme)) {
        return std::nullopt;
    }
    header.remove_prefix(kScheme.size());
    // The first dot splits the two parts, and a second one would fail the hex test. A valid header
    // is 7 + 32 + 1 + 64 = 104 characters long.
    const size_t dot = header.find('.');
    if (dot == std::string_view::npos || !IsHexId(header.substr(0, dot), 32) ||
        !IsHexId(header.substr(dot + 1), 64)) {
        return std::nullopt;
    }
    return Credentials{std::string(header.substr(0, dot)), std::string(header.substr(dot + 1))};
}

}  // namespace srv
