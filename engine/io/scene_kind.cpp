/*
 * Turns a JSON list of points into a vector of Vec2 or Vec3. Both readers go through the list in
 * order and stop at the first bad entry, reporting it under the list's key, so a caller gets the
 * whole list or nothing. An empty JSON list is valid and gives an empty vector, which is not the
 * same as nullopt.
 */
#include "engine/io/scene_kind.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::optional<std::vector<Vec2>> SceneKind<std::vector<Vec2>>::Read(const FieldReader& fields,
                                                                    std::string_view key, LoadContext&) {
    const nlohmann::json& list =
        fields.Json().at(std::string(key));  // present: kinds read only what is there
    if (!list.is_array()) {
        fields.Report(key, "must be a list of [x, y] points");
        return std::nullopt;
    }
    std::vector<Vec2> points;
    for (const nlohmann::json& point : list) {
        // The size is tested before point[0] and point[1] are touched, since indexing a const JSON
        // array past its end is undefined.
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            fields.Report(key, "must be a list of [x, y] points");
            return std::nullopt;
        }
        const Vec2 p(point[0].get<float>(), point[1].get<float>());
        // Tested after the conversion: 1e39 fits a JSON double but becomes infinity as a float.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            fields.Report(key, "points must be finite numbers");
            return std::nullopt;
        }
        points.push_back(p);
    }
    return points;
}

std::optional<std::vector<Vec3>> SceneKind<std::vector<Vec3>>::Read(const FieldReader& fields,
                                                                    std::string_view key, LoadContext&) {
    const nlohmann::json& list =
        fields.Json().at(std::string(key));  // present: kinds read only what is there
    if (!list.is_array()) {
        fields.Report(key, "missing list of [x, y] points");
        return std::nullopt;
    }
    std::vector<Vec3> points;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_array() || entry.size() < 2 || entry.size() > 3 ||
            !std::all_of(entry.begin(), entry.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            fields.Report(key, "every point must be [x, y] or [x, y, z] numbers");
            return std::nullopt;
        }
        // A missing z becomes 0, so [3, 4] is stored as (3, 4, 0).
        points.emplace_back(entry[0].get<float>(), entry[1].get<float>(),
                            entry.size() == 3 ? entry[2].get<float>() : 0.0f);
    }
    return points;
}

}  // namespace eng
