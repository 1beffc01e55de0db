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

// The values (numbers, strings, arrays, objects, ...) all the files of one scene may hold together: about 20
// times the game's largest scene, and a bound on the memory a scene's documents take (each value costs a
// few dozen bytes once parsed, however short its text).
inline constexpr size_t kMaxSceneValues = 500000;

// Parses `text`; on failure returns nothing and sets `error` to "<file>:<line>:<column>: invalid JSON:
// <why>" (a document nested deeper than kMaxJsonNesting is invalid too). A text of more than
// `valuesLeft` values is refused too ("<file>: ... more than N values"); the values of a parsed one are
// taken from `valuesLeft`.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file,
                                            std::string& error, size_t& valuesLeft);
// The same with a budget of kMaxSceneValues.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file,
                                            std::string& error);

// `parent` (a JSON pointer such as "/objects/0") extended by one key or index, escaped as JSON pointers
// require ("a/b" -> "a~1b").
std::string JsonPointerChild(std::string_view parent, std::string_view key);

}  // namespace eng
