#pragma once

#include <concepts>
#include <string_view>
#include <variant>

namespace sdk {

// One field of an ad network's automation event: a key and a text or flag. The text is only viewed, and
// read only when there is someone to hand the event to, so an event nobody receives allocates nothing.
struct AdEventField {
    AdEventField(const char* fieldKey, std::string_view text) : key(fieldKey), value(text) {}
    // Only a real bool is a flag: a string literal must not turn into `true`.
    template <std::same_as<bool> Flag>
    AdEventField(const char* fieldKey, Flag flag) : key(fieldKey), value(flag) {}

    const char* key;
    std::variant<std::string_view, bool> value;
};

}  // namespace sdk
