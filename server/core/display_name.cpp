/*
 * Checks a display name character by character, reporting the first broken rule it meets, and
 * builds the name an account starts with.
 */
#include "server/core/display_name.h"

namespace srv {

std::optional<std::string> DisplayNameProblem(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    if (name.size() > kMaxDisplayNameLength) {
        return "the name is longer than 16 characters";
    }
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != ' ') {
            return "the name may hold only letters A-Z, digits and spaces";
        }
        if (c == ' ' && (i == 0 || i + 1 == name.size())) {
            return "the name may not start or end with a space";
        }
        // A space at index 0 has already returned above, so i - 1 stays in range.
        if (c == ' ' && name[i - 1] == ' ') {
            return "the name may not hold two spaces in a row";
        }
    }
    return std::nullopt;
}

std::string DefaultDisplayName(std::string_view accountId) {
    // An id starting 3fa9 gives "Player 3fa9", 11 characters, which DisplayNameProblem accepts;
    // substr takes an id shorter than 4 whole.
    return "Player " + std::string(accountId.substr(0, 4));
}

}  // namespace srv
