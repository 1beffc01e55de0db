#include "game/flow/event_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace rr {
namespace {

constexpr size_t kSortedRoom = 16;

void AppendText(std::string& line, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    line += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                line += "\\\"";
                break;
            case '\\':
                line += "\\\\";
                break;
            case '\b':
                line += "\\b";
                break;
            case '\f':
                line += "\\f";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            case '\t':
                line += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    line += "\\u00";
                    line += kHex[(c >> 4) & 0xf];
                    line += kHex[c & 0xf];
                } else {
                    line += c;
                }
        }
    }
    line += '"';
}

void AppendNumber(std::string& line, double value) {
    if (!std::isfinite(value)) {
        line += "null";
        return;
    }
    std::array<char, 64> digits{};
    // The shortest digits that read back as the value, as the JSON library's dump writes a double.
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    line.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

void AppendNumber(std::string& line, int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    line.append(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
}

void AppendValue(std::string& line, const EventField::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                line += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                AppendText(line, v);
            } else {
                AppendNumber(line, v);
            }
        },
        value);
}

}  // namespace

void FormatEventLine(std::string& line, std::string_view name, double time,
                     std::span<const EventField> fields) {
    line.clear();
    line += "{\"event\":";
    AppendText(line, name);
    line += ",\"t\":";
    AppendNumber(line, time);
    if (fields.size() > kSortedRoom) {
        nlohmann::json object = nlohmann::json::object();
        for (const EventField& field : fields) {
            std::visit([&](const auto& v) { object[field.key] = v; }, field.value);
        }
        for (const auto& [key, value] : object.items()) {
            line += ',';
            AppendText(line, key);
            line += ':';
            line += value.dump();
        }
        line += "}\n";
        return;
    }
    // A JSON object keeps its keys sorted, and a key given twice keeps its last value: an insertion sort
    // that keeps the order of equal keys, in room on the stack.
    std::array<const EventField*, kSortedRoom> sorted{};
    const size_t count = fields.size();
    for (size_t i = 0; i < count; ++i) {
        size_t at = i;
        while (at > 0 && std::strcmp(sorted[at - 1]->key, fields[i].key) > 0) {
            sorted[at] = sorted[at - 1];
            --at;
        }
        sorted[at] = &fields[i];
    }
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count && std::strcmp(sorted[i]->key, sorted[i + 1]->key) == 0) {
            continue;
        }
        line += ',';
        AppendText(line, sorted[i]->key);
        line += ':';
        AppendValue(line, sorted[i]->value);
    }
    line += "}\n";
}

}  // namespace rr
