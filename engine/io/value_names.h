/*
 * Keeps the wording for kinds of value in one place as compile-time constants, which SceneKind
 * types such as the one for bool take as their kExpected text; being inline, each is one object
 * shared by the files that include it.
 */
#pragma once

#include <string_view>

namespace eng::value_names {

// What scene-file messages call each kind of value ("missing number", "expected boolean, found string").
inline constexpr std::string_view kBool = "boolean";
inline constexpr std::string_view kInt = "integer";
inline constexpr std::string_view kInt64 = "64-bit integer";
inline constexpr std::string_view kFloat = "number";
// NamedSceneKind uses this too, as its values are written as strings.
inline constexpr std::string_view kString = "string";
// The written form serves as the name, giving messages such as "missing [x, y]".
inline constexpr std::string_view kVec2 = "[x, y]";
inline constexpr std::string_view kVec3 = "[x, y, z]";
inline constexpr std::string_view kColor = "colour ([r, g, b], [r, g, b, a] or \"#RRGGBB\")";
inline constexpr std::string_view kFloatList = "list of numbers";
inline constexpr std::string_view kIntList = "list of integers";
inline constexpr std::string_view kInt64List = "list of 64-bit integers";
inline constexpr std::string_view kBoolList = "list of booleans";
inline constexpr std::string_view kStringList = "list of strings";
inline constexpr std::string_view kColorList = "list of colours";
inline constexpr std::string_view kObject = "object";
inline constexpr std::string_view kObjectList = "list of objects";

}  // namespace eng::value_names
