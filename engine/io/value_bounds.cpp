/*
 * Reads numeric scene fields, checks them against a closed range and words the message when one
 * falls outside. The Bounded readers hand a present key to the Optional ones, which read the value
 * and pass it to CheckBounds; there a failed check is reported through the FieldReader and ends as
 * an empty optional or the caller's fallback. Callers get the number as read or a substitute, not
 * a clamped one, and the fallback itself is not checked.
 */
#include "engine/io/value_bounds.h"

#include <sstream>
#include <type_traits>

namespace eng {
namespace {

std::string WithDigits(double value, int digits) {
    std::ostringstream text;
    text.precision(digits);
    text << value;
    return text.str();
}

}  // namespace

std::string ShortNumber(double value) {
    // Ten digits show the largest int as 2147483647, where nine would turn it into 2.14748365e+09.
    return WithDigits(value, 10);
}

std::string ShortNumber(float value) {
    return WithDigits(value, 7);
}

namespace {

template <typename T>
bool Check(const FieldReader& fields, std::string_view key, T value, ValueBounds bounds) {
    // A float NaN fails both comparisons in Contains, so it is reported like a value outside.
    if (bounds.Contains(value)) {
        return true;
    }
    if constexpr (std::is_same_v<T, float>) {
        fields.Report(key, DescribeBounds(bounds) + ", found " + ShortNumber(value));
    } else {
        fields.Report(key, DescribeBounds(bounds) + ", found " + std::to_string(value));
    }
    return false;
}

}  // namespace

std::string DescribeBounds(ValueBounds bounds) {
    return "must lie within " + ShortNumber(bounds.min) + ".." + ShortNumber(bounds.max);
}

bool CheckBounds(const FieldReader& fields, std::string_view key, float value, ValueBounds bounds) {
    return Check(fields, key, value, bounds);
}

bool CheckBounds(const FieldReader& fields, std::string_view key, int value, ValueBounds bounds) {
    return Check(fields, key, value, bounds);
}

std::optional<float> OptionalBoundedFloat(const FieldReader& fields, std::string_view key,
                                          ValueBounds bounds) {
    const std::optional<float> value = fields.OptionalFloat(key);
    if (!value || !CheckBounds(fields, key, *value, bounds)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> OptionalBoundedInt(const FieldReader& fields, std::string_view key, ValueBounds bounds) {
    const std::optional<int> value = fields.OptionalInt(key);
    if (!value || !CheckBounds(fields, key, *value, bounds)) {
        return std::nullopt;
    }
    return value;
}

float BoundedFloat(const FieldReader& fields, std::string_view key, ValueBounds bounds, float fallback) {
    // A missing key goes to the plain reader, since the optional one would give nothing without a
    // report.
    if (!fields.Has(key)) {
        return fields.Float(key, fallback);  // reports it missing
    }
    return OptionalBoundedFloat(fields, key, bounds).value_or(fallback);
}

int BoundedInt(const FieldReader& fields, std::string_view key, ValueBounds bounds, int fallback) {
    if (!fields.Has(key)) {
        return fields.Int(key, fallback);
    }
    return OptionalBoundedInt(fields, key, bounds).value_or(fallback);
}

}  // namespace eng
