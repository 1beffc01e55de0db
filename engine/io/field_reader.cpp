/*
 * Turns JSON values into typed C++ values and keeps a tally of what was missing or wrong. A getter
 * finds its value through Require, which reports an absent key, or through Lookup, which stays
 * silent, then hands it to Required, Optional or List with one of the converters. The converters
 * log nothing and return nullopt on a mismatch; the helpers turn that into a report with file and
 * JSON path. Nested readers made by Object and ObjectList share one State, so a problem deep in
 * the tree also shows in the count of the reader they came from.
 */
#include "engine/io/field_reader.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/json_text.h"
#include "engine/io/value_names.h"

namespace eng {
namespace {

using nlohmann::json;

std::optional<bool> ToBool(const json& value) {
    if (!value.is_boolean()) {
        return std::nullopt;
    }
    return value.get<bool>();
}

// Accepts JSON integers only; 3.0 is a float to the parser and gives nullopt. Unsigned values are
// tested first because is_number_integer is true for them too, and 9223372036854775808 read as
// int64_t would turn negative instead of being refused.
std::optional<int64_t> ToInt64(const json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    return std::nullopt;
}

// Narrows through ToInt64 so that the range test is made on the wide value: 3000000000 fits
// int64_t but not int, and is refused rather than wrapped.
std::optional<int> ToInt(const json& value) {
    const auto wide = ToInt64(value);
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*wide);
}

// Takes integers as well as floats. The finite test follows the conversion because 1e39 is a valid
// double but beyond float's range, where it becomes infinity.
std::optional<float> ToFloat(const json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const float f = value.get<float>();
    if (!std::isfinite(f)) {
        return std::nullopt;
    }
    return f;
}

std::optional<std::string> ToString(const json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

// All or nothing: a length other than N or a single bad element gives nullopt, so no half-filled
// array gets out.
template <size_t N>
std::optional<std::array<float, N>> ToFloats(const json& value) {
    if (!value.is_array() || value.size() != N) {
        return std::nullopt;
    }
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        const auto f = ToFloat(value[i]);
        if (!f) {
            return std::nullopt;
        }
        out[i] = *f;
    }
    return out;
}

std::optional<Vec2> ToVec2(const json& value) {
    const auto f = ToFloats<2>(value);
    if (!f) {
        return std::nullopt;
    }
    return Vec2((*f)[0], (*f)[1]);
}

std::optional<Vec3> ToVec3(const json& value) {
    const auto f = ToFloats<3>(value);
    if (!f) {
        return std::nullopt;
    }
    return Vec3((*f)[0], (*f)[1], (*f)[2]);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<Color> HexColor(const std::string& text) {
    // Just "#RRGGBB" and "#RRGGBBAA" have these lengths, which also keeps text[i + 1] below in
    // range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 for the six-digit form, which leaves channels[3] untouched.
    float channels[4] = {1, 1, 1, 1};
    // i walks the digit pairs from index 1 while c counts channels: "#FF8000" gives 255/255 = 1,
    // 128/255 = about 0.502, and 0.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ToColor(const json& value) {
    if (value.is_string()) {
        return HexColor(value.get<std::string>());
    }
    // The array length picks the form, as ToFloats accepts exactly one size; three numbers get
    // alpha 1.
    if (const auto rgba = ToFloats<4>(value)) {
        return Color{(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
    }
    if (const auto rgb = ToFloats<3>(value)) {
        return Color{(*rgb)[0], (*rgb)[1], (*rgb)[2], 1};
    }
    return std::nullopt;
}

// Names a found value in a message: its type, and the value itself when it is short.
std::string Describe(const json& value) {
    const std::string type = value.type_name();
    if (value.is_number() || value.is_boolean()) {
        return type + " " + value.dump();
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // The limit counts bytes of the raw text, before dump adds quotes and escapes. Longer
        // strings are named by type alone, to keep the log line short.
        if (text.size() <= 40) {
            return type + " " + value.dump();
        }
    }
    return type;
}

std::string WrongValue(std::string_view expected, const json& value) {
    return "expected " + std::string(expected) + ", found " + Describe(value);
}

using value_names::kBool;
using value_names::kColor;
using value_names::kFloat;
using value_names::kInt;
using value_names::kInt64;
using value_names::kString;
using value_names::kVec2;
using value_names::kVec3;

}  // namespace

// Starts a new tally. The reader keeps a reference to object, so the JSON document must outlive it
// and the readers made from it.
FieldReader::FieldReader(const json& object, std::string file, std::string path, bool quiet)
    : FieldReader(object, std::move(file), std::move(path), std::make_shared<State>(State{0, quiet})) {}

FieldReader::FieldReader(const json& object, std::string file, std::string path, std::shared_ptr<State> state)
    : object_(object), file_(std::move(file)), path_(std::move(path)), state_(std::move(state)) {}

// True for a key that holds null as well, because Lookup tests presence and not type.
bool FieldReader::Has(std::string_view key) const {
    return Lookup(key) != nullptr;
}

// Falls back to the reader's own file when no key map is set or the map lacks the key. The result
// refers to a string inside the map or this reader.
const std::string& FieldReader::FileOf(std::string_view key) const {
    if (keyFiles_) {
        const auto it = keyFiles_->find(key);
        if (it != keyFiles_->end()) {
            return it->second;
        }
    }
    return file_;
}

std::string FieldReader::PathOf(std::string_view key) const {
    return JsonPointerChild(path_, key);
}

// A value that is not an object acts as one without keys. The pointer leads into the document
// itself and holds until that is changed or destroyed.
const json* FieldReader::Lookup(std::string_view key) const {
    if (!object_.is_object()) {
        return nullptr;
    }
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// On nullptr the problem is already logged and counted, so callers return their fallback without
// reporting it a second time.
const json* FieldReader::Require(std::string_view key, std::string_view expected) const {
    const json* value = Lookup(key);
    if (!value) {
        Report(key, "missing " + std::string(expected));
    }
    return value;
}

// Counting comes before the quiet test, so Ok() and Errors() work the same for a quiet reader. The
// count sits behind a shared pointer, which lets const getters change it. An empty path means the
// document's root and is shown as "/".
void FieldReader::ReportAt(const std::string& file, const std::string& path, std::string_view problem) const {
    ++state_->errors;
    if (!state_->quiet) {
        Log::Warning(file + ": " + (path.empty() ? "/" : path) + ": " + std::string(problem));
    }
}

void FieldReader::Report(std::string_view key, std::string_view problem) const {
    ReportAt(FileOf(key), PathOf(key), problem);
}

void FieldReader::ReportObject(std::string_view problem) const {
    ReportAt(file_, path_, problem);
}

namespace {

// Shared shape of the required scalar getters.
template <typename T, typename Convert>
T Required(const FieldReader& reader, const json* value, std::string_view key, std::string_view expected,
           Convert convert, T fallback) {
    if (!value) {
        return fallback;
    }
    if (auto converted = convert(*value)) {
        return *std::move(converted);
    }
    reader.Report(key, WrongValue(expected, *value));
    return fallback;
}

template <typename T, typename Convert>
std::optional<T> Optional(const FieldReader& reader, const json* value, std::string_view key,
                          std::string_view expected, Convert convert) {
    // Absent is no error here, but a key present with null goes on to convert, fails and is
    // reported. Both cases give nullopt; the error count tells them apart.
    if (!value) {
        return std::nullopt;
    }
    auto converted = convert(*value);
    if (!converted) {
        reader.Report(key, WrongValue(expected, *value));
    }
    return converted;
}

}  // namespace

// Require runs first, as an argument, so an absent key is logged before Required sees the null
// pointer. The other getters with a fallback follow the same pattern.
bool FieldReader::Bool(std::string_view key, bool fallback) const {
    return Required(*this, Require(key, kBool), key, kBool, ToBool, fallback);
}

int FieldReader::Int(std::string_view key, int fallback) const {
    return Required(*this, Require(key, kInt), key, kInt, ToInt, fallback);
}

int64_t FieldReader::Int64(std::string_view key, int64_t fallback) const {
    return Required(*this, Require(key, kInt64), key, kInt64, ToInt64, fallback);
}

float FieldReader::Float(std::string_view key, float fallback) const {
    return Required(*this, Require(key, kFloat), key, kFloat, ToFloat, fallback);
}

std::string FieldReader::String(std::string_view key, std::string fallback) const {
    return Required(*this, Require(key, kString), key, kString, ToString, std::move(fallback));
}

Vec2 FieldReader::Vector2(std::string_view key, Vec2 fallback) const {
    return Required(*this, Require(key, kVec2), key, kVec2, ToVec2, fallback);
}

Vec3 FieldReader::Vector3(std::string_view key, Vec3 fallback) const {
    return Required(*this, Require(key, kVec3), key, kVec3, ToVec3, fallback);
}

Color FieldReader::ColorValue(std::string_view key, Color fallback) const {
    return Required(*this, Require(key, kColor), key, kColor, ToColor, fallback);
}

std::optional<float> FieldReader::OptionalFloat(std::string_view key) const {
    return Optional<float>(*this, Lookup(key), key, kFloat, ToFloat);
}

std::optional<int> FieldReader::OptionalInt(std::string_view key) const {
    return Optional<int>(*this, Lookup(key), key, kInt, ToInt);
}

std::optional<int64_t> FieldReader::OptionalInt64(std::string_view key) const {
    return Optional<int64_t>(*this, Lookup(key), key, kInt64, ToInt64);
}

std::optional<bool> FieldReader::OptionalBool(std::string_view key) const {
    return Optional<bool>(*this, Lookup(key), key, kBool, ToBool);
}

std::optional<std::string> FieldReader::OptionalString(std::string_view key) const {
    return Optional<std::string>(*this, Lookup(key), key, kString, ToString);
}

std::optional<Vec2> FieldReader::OptionalVector2(std::string_view key) const {
    return Optional<Vec2>(*this, Lookup(key), key, kVec2, ToVec2);
}

std::optional<Vec3> FieldReader::OptionalVector3(std::string_view key) const {
    return Optional<Vec3>(*this, Lookup(key), key, kVec3, ToVec3);
}

std::optional<Color> FieldReader::OptionalColor(std::string_view key) const {
    return Optional<Color>(*this, Lookup(key), key, kColor, ToColor);
}

// A missing key, a value that is not an array or one bad element gives an empty list and one
// report. A valid empty array gives an empty list too, so a caller that must tell them apart
// compares Errors() before and after.
template <typename T, typename Convert>
std::vector<T> FieldReader::List(std::string_view key, std::string_view listName, std::string_view expected,
                                 Convert convert) const {
    const json* value = Require(key, listName);
    if (!value) {
        return {};
    }
    if (!value->is_array()) {
        Report(key, WrongValue(listName, *value));
        return {};
    }
    std::vector<T> out;
    out.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
        auto item = convert((*value)[i]);
        if (!item) {
            // The report names the element, not just the list: a bad third item under
            // "/objects/0/xs" is logged at "/objects/0/xs/2".
            ReportAt(FileOf(key), JsonPointerChild(PathOf(key), std::to_string(i)),
                     WrongValue(expected, (*value)[i]));
            return {};
        }
        out.push_back(*std::move(item));
    }
    return out;
}

std::vector<float> FieldReader::FloatList(std::string_view key) const {
    return List<float>(key, value_names::kFloatList, kFloat, ToFloat);
}

std::vector<int> FieldReader::IntList(std::string_view key) const {
    return List<int>(key, value_names::kIntList, kInt, ToInt);
}

std::vector<int64_t> FieldReader::Int64List(std::string_view key) const {
    return List<int64_t>(key, value_names::kInt64List, kInt64, ToInt64);
}

std::vector<bool> FieldReader::BoolList(std::string_view key) const {
    return List<bool>(key, value_names::kBoolList, kBool, ToBool);
}

std::vector<std::string> FieldReader::StringList(std::string_view key) const {
    return List<std::string>(key, value_names::kStringList, kString, ToString);
}

std::vector<Color> FieldReader::ColorList(std::string_view key) const {
    return List<Color>(key, value_names::kColorList, kColor, ToColor);
}

std::optional<FieldReader> FieldReader::Object(std::string_view key) const {
    const json* value = Require(key, value_names::kObject);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        Report(key, WrongValue(value_names::kObject, *value));
        return std::nullopt;
    }
    // The nested reader takes the file that supplied this key as its own and gets no key map, so
    // its messages name that file. Passing state_ makes its errors count here too.
    return FieldReader(*value, FileOf(key), PathOf(key), state_);
}

// Refuses the whole list at the first element that is not an object, so indexes in a returned list
// match those in the file.
std::vector<FieldReader> FieldReader::ObjectList(std::string_view key) const {
    const json* value = Require(key, value_names::kObjectList);
    if (!value) {
        return {};
    }
    if (!value->is_array()) {
        Report(key, WrongValue(value_names::kObjectList, *value));
        return {};
    }
    std::vector<FieldReader> out;
    out.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string itemPath = JsonPointerChild(PathOf(key), std::to_string(i));
        if (!(*value)[i].is_object()) {
            ReportAt(FileOf(key), itemPath, WrongValue(value_names::kObject, (*value)[i]));
            return {};
        }
        out.push_back(FieldReader((*value)[i], FileOf(key), itemPath, state_));
    }
    return out;
}

}  // namespace eng
