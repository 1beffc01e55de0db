#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/field_reader.h"

namespace eng {

// The range a scene value must lie in, both ends included. Every value that reaches the physics, an
// allocation or a loop count is read through one of these, so that a typo such as 1e38 or 2147483647 is
// one message naming the file, the path and the field instead of an abort or a hang. The bounds of each
// field are listed in docs/scene-format.md.
struct ValueBounds {
    double min;
    double max;

    bool Contains(int value) const { return value >= min && value <= max; }
    // Compared at float precision, so that a value written as a bound ("0.01") is inside.
    bool Contains(float value) const {
        return value >= static_cast<float>(min) && value <= static_cast<float>(max);
    }
};

// "must lie within 0.001..10000" for messages.
std::string DescribeBounds(ValueBounds bounds);
// A number as messages show it: 0.01, 1e+38, 2147483647; a float to the digits it holds (1.2, not
// 1.200000048).
std::string ShortNumber(double value);
std::string ShortNumber(float value);

// Required values: a missing, wrong-typed or out-of-bounds value is reported once and `fallback` returned.
float BoundedFloat(const FieldReader& fields, std::string_view key, ValueBounds bounds, float fallback = 0);
int BoundedInt(const FieldReader& fields, std::string_view key, ValueBounds bounds, int fallback = 0);
// Optional values: absent gives nothing; a wrong type or a value out of bounds is reported and gives nothing.
std::optional<float> OptionalBoundedFloat(const FieldReader& fields, std::string_view key,
                                          ValueBounds bounds);
std::optional<int> OptionalBoundedInt(const FieldReader& fields, std::string_view key, ValueBounds bounds);

// Reports `key` when `value` lies outside `bounds`; true when it lies inside.
bool CheckBounds(const FieldReader& fields, std::string_view key, float value, ValueBounds bounds);
bool CheckBounds(const FieldReader& fields, std::string_view key, int value, ValueBounds bounds);

}  // namespace eng
