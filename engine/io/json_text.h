#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct TextPosition {
    int line = 1;
    int column = 1;
};

// Line and column (both from 1) of the byte at `offset` in `text`.
TextPosition PositionOfByte(std::string_view text, size_t offset);

// Arrays and objects may nest this deep in a file. Everything that walks a document (copies, merges,
// comparisons, the node builder) recurses through it, so a deeper file is refused while it is parsed, before
// any of them can touch it. Nodes nested 64 deep, with their components' fields, need about 140 levels.
inline constexpr int kMaxJsonNesting = 256;

// Parses `text`; on failure returns nothing and sets `error` to "<file>:<line>:<column>: invalid JSON:
// <why>" (a document nested deeper than kMaxJsonNesting is invalid too).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file,
                                            std::string& error);

// `parent` (a JSON pointer such as "/objects/0") extended by one key or index, escaped as JSON pointers
// require ("a/b" -> "a~1b").
std::string JsonPointerChild(std::string_view parent, std::string_view key);

}  // namespace eng
