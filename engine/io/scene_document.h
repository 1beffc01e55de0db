#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/field_reader.h"

namespace eng {

// A piece of a document with the file it came from and its JSON path there (for messages).
struct SourcedJson {
    std::string file;
    std::string path;
    nlohmann::json json;
};

// One "values" section, merged key by key over every file that defines it.
struct ValueSection {
    std::string file;  // the last file that defined the section
    std::string path;
    nlohmann::json object = nlohmann::json::object();
    std::shared_ptr<FieldReader::KeyFiles> keyFiles = std::make_shared<FieldReader::KeyFiles>();
};

// A scene or template file with its includes merged: objects, templates by name and value sections.
// Reading and parsing touch no engine, so a document can be loaded on a worker thread. Every problem is
// logged in one line when found and kept in Errors(); what is well formed is kept.
class SceneDocument {
  public:
    // Reads the file at `path` into `contents`, or explains in `problem` why it cannot.
    using ReadFile =
        std::function<bool(const std::string& path, std::string& contents, std::string& problem)>;
    // Regular files on disk, up to 64 MiB.
    static bool ReadFromDisk(const std::string& path, std::string& contents, std::string& problem);

    static SceneDocument Load(const std::string& file, const ReadFile& read = ReadFromDisk);
    // `text` stands for the contents of `file`; its includes are read with `read`, relative to `file`.
    static SceneDocument Parse(std::string_view text, const std::string& file,
                               const ReadFile& read = ReadFromDisk);

    const std::string& File() const { return file_; }
    const std::vector<SourcedJson>& Objects() const { return objects_; }
    const SourcedJson* Template(std::string_view name) const;
    std::vector<std::string> TemplateNames() const;
    const ValueSection* Values(std::string_view section) const;
    std::vector<std::string> ValueSectionNames() const;
    // Every file read, the main one first.
    const std::vector<std::string>& Files() const { return files_; }

    const std::vector<std::string>& Errors() const { return errors_; }
    bool Ok() const { return errors_.empty(); }

  private:
    class Merger;

    std::string file_;
    std::vector<SourcedJson> objects_;
    std::map<std::string, SourcedJson, std::less<>> templates_;
    std::map<std::string, ValueSection, std::less<>> values_;
    std::vector<std::string> files_;
    std::vector<std::string> errors_;
};

}  // namespace eng
