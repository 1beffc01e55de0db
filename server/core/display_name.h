#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace srv {

// A display name is 1 to 16 characters, each an ASCII letter, digit or space, neither starting nor ending
// with a space and with no two spaces in a row. Nothing else is stored: a name that breaks a rule is
// refused with the rule it breaks (never trimmed or altered behind the player's back).
inline constexpr size_t kMaxDisplayNameLength = 16;

// Empty when `name` is acceptable, otherwise the rule it breaks.
std::optional<std::string> DisplayNameProblem(std::string_view name);
// The name every new account has until its player sets one: "Player " and 4 hex digits of its id.
std::string DefaultDisplayName(std::string_view accountId);

}  // namespace srv
