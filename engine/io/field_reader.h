#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"

namespace eng {

// Reads the fields of one JSON object from a scene or template file. Every missing or wrong-typed value
// is logged once, naming the file and the JSON path ("assets/play.json: /objects/3/components/0/fSpeed:
// missing number"), and counted, so the caller can skip the feature the value belongs to.
class FieldReader {
  public:
    // Files that supplied single keys of a merged object (a "values" section spread over includes).
    using KeyFiles = std::map<std::string, std::string, std::less<>>;

    FieldReader(const nlohmann::json& object, std::string file, std::string path, bool quiet = false);

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const nlohmann::json& Json() const { return object_; }
    bool Has(std::string_view key) const;
    // Problems logged by this reader and the readers made from it.
    int Errors() const { return state_->errors; }
    bool Ok() const { return state_->errors == 0; }
    // A quiet reader counts problems without logging them (a template built again after its first use).
    bool Quiet() const { return state_->quiet; }

    // Names the file each key came from, for messages about keys of a merged object.
    void SetKeyFiles(std::shared_ptr<const KeyFiles> keyFiles) { keyFiles_ = std::move(keyFiles); }
    const std::string& FileOf(std::string_view key) const;
    // The JSON path of `key` inside this object ("/objects/0" + "fSpeed" -> "/objects/0/fSpeed").
    std::string PathOf(std::string_view key) const;

    // Required values: log and return the fallback when missing or of the wrong type.
    bool Bool(std::string_view key, bool fallback = false) const;
    int Int(std::string_view key, int fallback = 0) const;
    int64_t Int64(std::string_view key, int64_t fallback = 0) const;
    float Float(std::string_view key, float fallback = 0) const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    Vec2 Vector2(std::string_view key, Vec2 fallback = {}) const;  // [x, y]
    Vec3 Vector3(std::string_view key, Vec3 fallback = {}) const;  // [x, y, z]
    // [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
    Color ColorValue(std::string_view key, Color fallback = Color::White()) const;
    std::vector<float> FloatList(std::string_view key) const;
    std::vector<int> IntList(std::string_view key) const;
    std::vector<int64_t> Int64List(std::string_view key) const;
    std::vector<bool> BoolList(std::string_view key) const;
    std::vector<std::string> StringList(std::string_view key) const;
    std::vector<Color> ColorList(std::string_view key) const;

    // Optional values: absent is fine, a wrong type is logged.
    std::optional<float> OptionalFloat(std::string_view key) const;
    std::optional<int> OptionalInt(std::string_view key) const;
    std::optional<int64_t> OptionalInt64(std::string_view key) const;
    std::optional<bool> OptionalBool(std::string_view key) const;
    std::optional<std::string> OptionalString(std::string_view key) const;
    std::optional<Vec2> OptionalVector2(std::string_view key) const;
    std::optional<Vec3> OptionalVector3(std::string_view key) const;
    std::optional<Color> OptionalColor(std::string_view key) const;

    // A nested object or the i-th element of a nested array, sharing this reader's error count.
    std::optional<FieldReader> Object(std::string_view key) const;
    std::vector<FieldReader> ObjectList(std::string_view key) const;

    // Logs a problem of this object's own making (a value out of range, an unknown name).
    void Report(std::string_view key, std::string_view problem) const;
    // Logs a problem of the object as a whole.
    void ReportObject(std::string_view problem) const;

  private:
    struct State {
        int errors = 0;
        bool quiet = false;
    };
    FieldReader(const nlohmann::json& object, std::string file, std::string path,
                std::shared_ptr<State> state);
    // The value under `key`, or nullptr after logging "missing <expected>".
    const nlohmann::json* Require(std::string_view key, std::string_view expected) const;
    const nlohmann::json* Lookup(std::string_view key) const;
    void ReportAt(const std::string& file, const std::string& path, std::string_view problem) const;
    template <typename T, typename Convert>
    std::vector<T> List(std::string_view key, std::string_view listName, std::string_view expected,
                        Convert convert) const;

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    std::shared_ptr<State> state_;
    std::shared_ptr<const KeyFiles> keyFiles_;
};

}  // namespace eng
