#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/field_reader.h"
#include "engine/io/value_bounds.h"
#include "engine/io/value_names.h"
#include "engine/scene/math.h"

namespace eng {

class LoadContext;

// How a value of type T is written in a scene file, one specialisation per type:
//   kName      the kind as the format doc's field tables show it;
//   kExpected  what a message calls it ("missing number");
//   Read       the value under a key that is present, or nothing after reporting a value of the wrong type;
//   InBounds   (kinds that take bounds) false after reporting a value outside them.
// A field of a type with no kind does not compile. Kinds of types that need the engine to be read
// (physics materials, audio clips) are declared beside those types.
template <typename T>
struct SceneKind;

// A kind whose values may be given bounds.
template <typename T>
concept BoundedSceneKind = requires(const FieldReader& fields, const T& value, ValueBounds bounds) {
    { SceneKind<T>::InBounds(fields, std::string_view{}, value, bounds) } -> std::same_as<bool>;
};

namespace scene_kind_detail {

// Runs a FieldReader getter that reports its own problems; nothing when it reported one.
template <typename Get>
auto Checked(const FieldReader& fields, Get get) -> std::optional<decltype(get())> {
    const int errorsBefore = fields.Errors();
    auto value = get();
    if (fields.Errors() != errorsBefore) {
        return std::nullopt;
    }
    return value;
}

template <typename T>
bool AllInBounds(const FieldReader& fields, std::string_view key, const std::vector<T>& values,
                 ValueBounds bounds) {
    return std::all_of(values.begin(), values.end(),
                       [&](T value) { return CheckBounds(fields, key, value, bounds); });
}

}  // namespace scene_kind_detail

template <>
struct SceneKind<bool> {
    static constexpr std::string_view kName = "bool";
    static constexpr std::string_view kExpected = value_names::kBool;
    static std::optional<bool> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalBool(key);
    }
};

template <>
struct SceneKind<int> {
    static constexpr std::string_view kName = "int";
    static constexpr std::string_view kExpected = value_names::kInt;
    static std::optional<int> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalInt(key);
    }
    static bool InBounds(const FieldReader& fields, std::string_view key, int value, ValueBounds bounds) {
        return CheckBounds(fields, key, value, bounds);
    }
};

template <>
struct SceneKind<int64_t> {
    static constexpr std::string_view kName = "64-bit int";
    static constexpr std::string_view kExpected = value_names::kInt64;
    static std::optional<int64_t> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalInt64(key);
    }
};

template <>
struct SceneKind<float> {
    static constexpr std::string_view kName = "float";
    static constexpr std::string_view kExpected = value_names::kFloat;
    static std::optional<float> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalFloat(key);
    }
    static bool InBounds(const FieldReader& fields, std::string_view key, float value, ValueBounds bounds) {
        return CheckBounds(fields, key, value, bounds);
    }
};

// Bounds on a text are on its length in bytes; only the upper one is checked.
template <>
struct SceneKind<std::string> {
    static constexpr std::string_view kName = "string";
    static constexpr std::string_view kExpected = value_names::kString;
    static std::optional<std::string> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalString(key);
    }
    static bool InBounds(const FieldReader& fields, std::string_view key, const std::string& value,
                         ValueBounds bounds) {
        if (value.size() <= bounds.max) {
            return true;
        }
        fields.Report(key, "must be at most " + ShortNumber(bounds.max) + " bytes long, found " +
                               std::to_string(value.size()));
        return false;
    }
};

template <>
struct SceneKind<Color> {
    static constexpr std::string_view kName = "colour";
    static constexpr std::string_view kExpected = value_names::kColor;
    static std::optional<Color> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalColor(key);
    }
};

// Bounds on a vector hold for each of its numbers.
template <>
struct SceneKind<Vec2> {
    static constexpr std::string_view kName = "vector";
    static constexpr std::string_view kExpected = value_names::kVec2;
    static std::optional<Vec2> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalVector2(key);
    }
    static bool InBounds(const FieldReader& fields, std::string_view key, const Vec2& value,
                         ValueBounds bounds) {
        return CheckBounds(fields, key, value.x, bounds) && CheckBounds(fields, key, value.y, bounds);
    }
};

template <>
struct SceneKind<Vec3> {
    static constexpr std::string_view kName = "vector";
    static constexpr std::string_view kExpected = value_names::kVec3;
    static std::optional<Vec3> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        return fields.OptionalVector3(key);
    }
};

// Bounds on a list hold for each of its entries.
template <>
struct SceneKind<std::vector<int>> {
    static constexpr std::string_view kName = "list of ints";
    static constexpr std::string_view kExpected = value_names::kIntList;
    static std::optional<std::vector<int>> Read(const FieldReader& fields, std::string_view key,
                                                LoadContext&) {
        return scene_kind_detail::Checked(fields, [&] { return fields.IntList(key); });
    }
    static bool InBounds(const FieldReader& fields, std::string_view key, const std::vector<int>& value,
                         ValueBounds bounds) {
        return scene_kind_detail::AllInBounds(fields, key, value, bounds);
    }
};

template <>
struct SceneKind<std::vector<float>> {
    static constexpr std::string_view kName = "list of floats";
    static constexpr std::string_view kExpected = value_names::kFloatList;
    static std::optional<std::vector<float>> Read(const FieldReader& fields, std::string_view key,
                                                  LoadContext&) {
        return scene_kind_detail::Checked(fields, [&] { return fields.FloatList(key); });
    }
    static bool InBounds(const FieldReader& fields, std::string_view key, const std::vector<float>& value,
                         ValueBounds bounds) {
        return scene_kind_detail::AllInBounds(fields, key, value, bounds);
    }
};

template <>
struct SceneKind<std::vector<int64_t>> {
    static constexpr std::string_view kName = "list of 64-bit ints";
    static constexpr std::string_view kExpected = value_names::kInt64List;
    static std::optional<std::vector<int64_t>> Read(const FieldReader& fields, std::string_view key,
                                                    LoadContext&) {
        return scene_kind_detail::Checked(fields, [&] { return fields.Int64List(key); });
    }
};

template <>
struct SceneKind<std::vector<bool>> {
    static constexpr std::string_view kName = "list of bools";
    static constexpr std::string_view kExpected = value_names::kBoolList;
    static std::optional<std::vector<bool>> Read(const FieldReader& fields, std::string_view key,
                                                 LoadContext&) {
        return scene_kind_detail::Checked(fields, [&] { return fields.BoolList(key); });
    }
};

template <>
struct SceneKind<std::vector<std::string>> {
    static constexpr std::string_view kName = "list of strings";
    static constexpr std::string_view kExpected = value_names::kStringList;
    static std::optional<std::vector<std::string>> Read(const FieldReader& fields, std::string_view key,
                                                        LoadContext&) {
        return scene_kind_detail::Checked(fields, [&] { return fields.StringList(key); });
    }
};

template <>
struct SceneKind<std::vector<Color>> {
    static constexpr std::string_view kName = "list of colours";
    static constexpr std::string_view kExpected = value_names::kColorList;
    static std::optional<std::vector<Color>> Read(const FieldReader& fields, std::string_view key,
                                                  LoadContext&) {
        return scene_kind_detail::Checked(fields, [&] { return fields.ColorList(key); });
    }
};

// Points of a shape, each [x, y], finite.
template <>
struct SceneKind<std::vector<Vec2>> {
    static constexpr std::string_view kName = "list of points";
    static constexpr std::string_view kExpected = "list of [x, y] points";
    static std::optional<std::vector<Vec2>> Read(const FieldReader& fields, std::string_view key,
                                                 LoadContext&);
};

// Points, each [x, y] (z = 0) or [x, y, z].
template <>
struct SceneKind<std::vector<Vec3>> {
    static constexpr std::string_view kName = "list of points";
    static constexpr std::string_view kExpected = "list of [x, y] points";
    static std::optional<std::vector<Vec3>> Read(const FieldReader& fields, std::string_view key,
                                                 LoadContext&);
};

// A list of exactly N entries (one per tank, say).
template <typename T, size_t N>
struct SceneKind<std::array<T, N>> {
    using List = SceneKind<std::vector<T>>;
    static constexpr std::string_view kName = List::kName;
    static constexpr std::string_view kExpected = List::kExpected;
    static std::optional<std::array<T, N>> Read(const FieldReader& fields, std::string_view key,
                                                LoadContext& context) {
        const std::optional<std::vector<T>> list = List::Read(fields, key, context);
        if (!list) {
            return std::nullopt;
        }
        if (list->size() != N) {
            fields.Report(key, "needs " + std::to_string(N) + " entries");
            return std::nullopt;
        }
        std::array<T, N> values{};
        std::copy(list->begin(), list->end(), values.begin());
        return values;
    }
    static bool InBounds(const FieldReader& fields, std::string_view key, const std::array<T, N>& value,
                         ValueBounds bounds) requires BoundedSceneKind<std::vector<T>> {
        return List::InBounds(fields, key, std::vector<T>(value.begin(), value.end()), bounds);
    }
};

// A value written as one of a few names: `Names` is a constexpr array of {name, value} pairs. An unknown
// name is reported with the names allowed, or, when they are many, as unknown. A kind for an enum is
// `template <> struct SceneKind<E> : NamedSceneKind<E, kNames> {};`.
template <typename T, const auto& Names>
struct NamedSceneKind {
    static constexpr std::string_view kName = "name";
    static constexpr std::string_view kExpected = value_names::kString;
    static std::optional<T> Read(const FieldReader& fields, std::string_view key, LoadContext&) {
        const std::optional<std::string> name = fields.OptionalString(key);
        if (!name) {
            return std::nullopt;
        }
        for (const auto& [known, value] : Names) {
            if (*name == known) {
                return value;
            }
        }
        fields.Report(key, Unknown(*name));
        return std::nullopt;
    }

  private:
    static constexpr size_t kListedAtMost = 4;
    static std::string Unknown(const std::string& name) {
        if (Names.size() > kListedAtMost) {
            return "unknown name \"" + name + "\"";
        }
        std::string allowed;
        for (size_t i = 0; i < Names.size(); ++i) {
            allowed += (i == 0                  ? ""
                        : i + 1 == Names.size() ? " or "
                                                : ", ") +
                       ("\"" + std::string(Names[i].first) + "\"");
        }
        return "must be " + allowed + ", not \"" + name + "\"";
    }
};

}  // namespace eng
