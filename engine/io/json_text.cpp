/*
 * Parses JSON text under two limits, nesting depth and number of values, and turns failures into
 * messages. ParseJsonText runs the text through PositionedParser, which passes the library's parse
 * events on to a document builder and stops at the first syntax error or crossed limit, noting
 * which it was. ParseJsonText then builds the message from those notes, with PositionOfByte
 * turning a byte offset into line and column. JsonPointerChild stands apart from parsing and
 * extends JSON paths.
 */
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

using nlohmann::json;

// nlohmann's messages carry their own prefix ("[json.exception.parse_error.101] parse error at line 1,
// column 2: "); the position is given in our own format, so only the reason is kept.
std::string ReasonOf(std::string message) {
    if (message.rfind("[json.exception.", 0) == 0) {
        const size_t bracket = message.find("] ");
        message.erase(0, bracket == std::string::npos ? 0 : bracket + 2);
    }
    // An out-of-range message has no "parse error" part, so it loses just the bracketed prefix.
    if (message.rfind("parse error", 0) == 0) {
        const size_t colon = message.find(": ");
        message.erase(0, colon == std::string::npos ? 0 : colon + 2);
    }
    return message;
}

// The library's own document builder, with the position of any failure kept: a syntax error and a number
// too large for a double both end here, the latter as an out-of-range error that carries no position.
class PositionedParser {
  public:
    PositionedParser(json& result, size_t valuesLeft) : builder_(result, false), valuesLeft_(valuesLeft) {}

    // Returning false from a handler ends the parse. Count runs before the builder, so a value
    // over the budget is refused before it is stored.
    bool null() { return Count() && builder_.null(); }
    bool boolean(bool value) { return Count() && builder_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return Count() && builder_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Count() && builder_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return Count() && builder_.number_float(value, text);
    }
    bool string(json::string_t& value) { return Count() && builder_.string(value); }
    bool binary(json::binary_t& value) { return Count() && builder_.binary(value); }
    bool start_object(std::size_t size) { return Count() && Enter() && builder_.start_object(size); }
    // Keys are not charged to the budget; the value that follows is.
    bool key(json::string_t& value) { return builder_.key(value); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t size) { return Count() && Enter() && builder_.start_array(size); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& error) {
        // The error is not passed to the builder: position and reason are kept here for the
        // caller's message.
        failed_ = true;
        position_ = position;
        reason_ = ReasonOf(error.what());
        return false;
    }

    bool Failed() const { return failed_; }
    bool TooDeep() const { return tooDeep_; }
    bool TooMany() const { return tooMany_; }
    size_t ValuesLeft() const { return valuesLeft_; }
    size_t Position() const { return position_; }
    const std::string& Reason() const { return reason_; }

  private:
    // A budget of 3 just fits [1, 2]: the array counts as one value and its numbers as two.
    bool Count() {
        if (valuesLeft_ > 0) {
            --valuesLeft_;
            return true;
        }
        tooMany_ = true;
        return false;
    }
    bool Enter() {
        // Level 256 is accepted and level 257 refused. The end handlers lower depth_ again, so
        // siblings don't add up.
        if (++depth_ <= kMaxJsonNesting) {
            return true;
        }
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    size_t valuesLeft_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool tooMany_ = false;
    bool failed_ = false;
    size_t position_ = 0;
    std::string reason_;
};

// The offset of the bracket that opens level `level` (from 1) of `text`, which is well formed up to it.
size_t OffsetOfLevel(std::string_view text, int level) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Brackets inside strings must not count, and the character after a backslash is
            // skipped so that an escaped quote does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth == level) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

std::optional<json> ParseJsonText(std::string_view text, const std::string& file, std::string& error) {
    // Each call gets a full budget here; the other overload lets several files share one.
    size_t valuesLeft = kMaxSceneValues;
    return ParseJsonText(text, file, error, valuesLeft);
}

std::optional<json> ParseJsonText(std::string_view text, const std::string& file, std::string& error,
                                  size_t& valuesLeft) {
    json result;
    // The parser works on its own copy of the budget. valuesLeft is written back on success alone,
    // so a refused text costs the caller nothing.
    PositionedParser parser(result, valuesLeft);
    json::sax_parse(text.begin(), text.end(), &parser);
    // A stop by Count or Enter does not go through parse_error and leaves Failed() false, so both
    // limits are tested before it.
    if (parser.TooMany()) {
        error = file + ": too large: the scene's files hold more than " + std::to_string(kMaxSceneValues) +
                " values together; this file is not read";
        return std::nullopt;
    }
    if (parser.TooDeep()) {
        const TextPosition at = PositionOfByte(text, OffsetOfLevel(text, kMaxJsonNesting + 1));
        error = file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                ": invalid JSON: arrays and objects nested more than " + std::to_string(kMaxJsonNesting) +
                " deep";
        return std::nullopt;
    }
    if (!parser.Failed()) {
        valuesLeft = parser.ValuesLeft();
        return result;
    }
    // The position counts from 1 and names the character where reading stopped.
    const TextPosition at = PositionOfByte(text, parser.Position() > 0 ? parser.Position() - 1 : 0);
    error = file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
            ": invalid JSON: " + parser.Reason();
    return std::nullopt;
}

std::string JsonPointerChild(std::string_view parent, std::string_view key) {
    std::string path(parent);
    path += '/';
    for (char c : key) {
        // '~' needs escaping too, or a key holding "~1" would read back as '/': "m~1" becomes
        // "m~01".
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
