#include "engine/io/json_text.h"

#include <algorithm>

namespace eng {

TextPosition PositionOfByte(std::string_view text, size_t offset) {
    TextPosition position;
    const size_t end = std::min(offset, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

namespace {

// nlohmann's message carries its own prefix ("[json.exception.parse_error.101] parse error at line 1,
// column 2: "); the position is given in our own format, so only the reason is kept.
std::string ReasonOf(const nlohmann::json::parse_error& error) {
    std::string message = error.what();
    const size_t colon = message.find(": ");
    if (colon != std::string::npos && message.find("parse error") < colon) {
        message.erase(0, colon + 2);
    }
    return message;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file,
                                            std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts from 1 and names the character where reading stopped.
        const TextPosition at = PositionOfByte(text, e.byte > 0 ? e.byte - 1 : 0);
        error = file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                ": invalid JSON: " + ReasonOf(e);
        return std::nullopt;
    }
}

std::string JsonPointerChild(std::string_view parent, std::string_view key) {
    std::string path(parent);
    path += '/';
    for (char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
    return path;
}

}  // namespace eng
