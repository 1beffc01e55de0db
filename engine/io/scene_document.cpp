/*
 * Turns a scene file and the files it includes into one document, reading them through a
 * replaceable function. Load and Parse each run a short-lived Merger over a fresh document: Load
 * enters at MergeFile, which checks and reads a file, Parse at MergeText, which already has the
 * text. MergeRoot then hands out the sections, and its include step calls MergeFile again, so the
 * whole recursion shares one stack, one set of visited files and one allowance of values. Problems
 * are recorded while the merge goes on with the rest, so the caller gets a document back even when
 * the main file cannot be read.
 */
#include "engine/io/scene_document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/json_text.h"

namespace eng {

namespace {

// A file of exactly 67108864 bytes still passes; the message in ReadFromDisk spells the limit out
// and has to change with it.
constexpr uintmax_t kMaxFileBytes = 64u << 20;
// The main file counts as the first level, so at most 31 includes can be nested below it.
constexpr size_t kMaxIncludeDepth = 32;

std::string ParentFolder(const std::string& file) {
    return std::filesystem::path(file).parent_path().string();
}

// Normalising works on the text alone, so "scenes/main.json" including "../shared/ui.json" gives
// "shared/ui.json". Merger compares files by these strings, and two spellings of one path must
// come out equal for it to notice cycles and repeats. Symbolic links are not resolved.
std::string Joined(const std::string& folder, const std::string& relative) {
    const std::filesystem::path target(relative);
    if (target.is_absolute() || folder.empty()) {
        return target.lexically_normal().string();
    }
    return (std::filesystem::path(folder) / target).lexically_normal().string();
}

}  // namespace

// The overloads taking an error_code keep file system failures from throwing, so they come back as
// a false result with a text in `problem`.
bool SceneDocument::ReadFromDisk(const std::string& path, std::string& contents, std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        problem = std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
        return false;
    }
    // The size is checked before any content is read. On failure file_size returns the largest
    // uintmax_t, which is over the limit too, so `error` is asked first to choose the message.
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) {
        problem = error ? error.message() : "larger than 64 MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    // An empty file sets the fail bit of `buffer`, which is not checked: the result is then true
    // with empty contents.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = std::move(buffer).str();
    return true;
}

// Walks a file and its includes depth first, includes before the including file's own content, so what a
// file says itself wins over what it includes.
class SceneDocument::Merger {
  public:
    Merger(SceneDocument& document, const ReadFile& read) : document_(document), read_(read) {}

    void MergeText(std::string_view text, const std::string& file) {
        // Marked before parsing, so a file with broken JSON is reported once, however many files
        // include it.
        visited_.insert(file);
        stack_.push_back(file);
        document_.files_.push_back(file);
        std::string error;
        if (auto root = ParseJsonText(text, file, error, valuesLeft_)) {
            MergeRoot(*root, file);
        } else {
            Problem(LogLevel::Error, error);
        }
        stack_.pop_back();
    }

    void MergeFile(const std::string& file, const std::string& includer, const std::string& where) {
        const std::string site = includer.empty() ? file : includer + ": " + where;
        // This test has to come before the one on visited_: a file on the stack has also been
        // visited, and a cycle would otherwise be skipped silently. With a including b and b
        // including a, the message ends in "a -> b -> a".
        if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
            std::string cycle;
            for (auto it = std::find(stack_.begin(), stack_.end(), file); it != stack_.end(); ++it) {
                cycle += *it + " -> ";
            }
            Problem(LogLevel::Error, site + ": include cycle " + cycle + file);
            return;
        }
        if (visited_.count(file)) {
            return;  // included twice through different files: its content is merged once
        }
        if (stack_.size() >= kMaxIncludeDepth) {
            Problem(LogLevel::Error, site + ": includes nested more than " +
                                         std::to_string(kMaxIncludeDepth) + " deep; \"" + file +
                                         "\" skipped");
            return;
        }
        std::string text;
        std::string problem;
        // A file that cannot be read never gets into visited_, so each include naming it tries
        // again and reports its own place.
        if (!read_(file, text, problem)) {
            Problem(LogLevel::Error,
                    site + ": cannot read" + (includer.empty() ? ": " : " \"" + file + "\": ") + problem);
            return;
        }
        MergeText(text, file);
    }

  private:
    // Warnings are kept in errors_ as well, so even an unknown key makes Ok() false.
    void Problem(LogLevel level, const std::string& message) {
        Log::Write(level, message);
        document_.errors_.push_back(message);
    }
    void Problem(const std::string& file, const std::string& path, const std::string& problem) {
        Problem(LogLevel::Warning, file + ": " + (path.empty() ? "/" : path) + ": " + problem);
    }

    void MergeRoot(const nlohmann::json& root, const std::string& file) {
        if (!root.is_object()) {
            Problem(file, "", std::string("expected an object, found ") + root.type_name());
            return;
        }
        for (const auto& [key, value] : root.items()) {
            if (key != "include" && key != "values" && key != "templates" && key != "objects") {
                Problem(file, JsonPointerChild("", key),
                        "unknown key (expected include, values, templates, objects)");
            }
        }
        // The order of these steps is fixed here and does not depend on the order of the keys in
        // the file. Includes must stay first, because later writes replace earlier ones.
        if (const auto it = root.find("include"); it != root.end()) {
            MergeIncludes(*it, file);
        }
        if (const auto it = root.find("values"); it != root.end()) {
            MergeValues(*it, file);
        }
        if (const auto it = root.find("templates"); it != root.end()) {
            MergeTemplates(*it, file);
        }
        if (const auto it = root.find("objects"); it != root.end()) {
            MergeObjects(*it, file);
        }
    }

    void MergeIncludes(const nlohmann::json& includes, const std::string& file) {
        if (!includes.is_array()) {
            Problem(file, "/include",
                    std::string("expected a list of file names, found ") + includes.type_name());
            return;
        }
        // List order matters: where two includes set the same value or template, the later one
        // wins.
        for (size_t i = 0; i < includes.size(); ++i) {
            const std::string where = "/include/" + std::to_string(i);
            if (!includes[i].is_string()) {
                Problem(file, where, std::string("expected a file name, found ") + includes[i].type_name());
                continue;
            }
            // Relative names start from the folder of the including file, not from that of the
            // main file.
            MergeFile(Joined(ParentFolder(file), includes[i].get<std::string>()), file, where);
        }
    }

    void MergeValues(const nlohmann::json& values, const std::string& file) {
        if (!values.is_object()) {
            Problem(file, "/values",
                    std::string("expected an object of sections, found ") + values.type_name());
            return;
        }
        for (const auto& [name, section] : values.items()) {
            const std::string path = JsonPointerChild("/values", name);
            if (!section.is_object()) {
                Problem(file, path, std::string("expected an object, found ") + section.type_name());
                continue;
            }
            // An included section {"speed": 3, "lives": 5} under an own {"speed": 4} ends as speed
            // 4 and lives 5. Only the top level of a section merges this way; a nested object is
            // replaced whole. Since `file` and `path` name just the last definer, keyFiles records
            // the source of each key.
            ValueSection& merged = document_.values_[name];
            merged.file = file;
            merged.path = path;
            for (const auto& [key, value] : section.items()) {
                merged.object[key] = value;
                (*merged.keyFiles)[key] = file;
            }
        }
    }

    void MergeTemplates(const nlohmann::json& templates, const std::string& file) {
        if (!templates.is_object()) {
            Problem(file, "/templates",
                    std::string("expected an object of templates by name, found ") + templates.type_name());
            return;
        }
        for (const auto& [name, node] : templates.items()) {
            const std::string path = JsonPointerChild("/templates", name);
            if (!node.is_object()) {
                Problem(file, path, std::string("expected a node object, found ") + node.type_name());
                continue;
            }
            // A template of the same name is replaced as a whole, with no merging of its fields.
            document_.templates_[name] = SourcedJson{file, path, node};
        }
    }

    void MergeObjects(const nlohmann::json& objects, const std::string& file) {
        if (!objects.is_array()) {
            Problem(file, "/objects", std::string("expected a list of nodes, found ") + objects.type_name());
            return;
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            const std::string path = "/objects/" + std::to_string(i);
            if (!objects[i].is_object()) {
                Problem(file, path, std::string("expected a node object, found ") + objects[i].type_name());
                continue;
            }
            // Objects only accumulate and never replace each other, those of includes coming
            // first. The path keeps the index within the source file, so after a malformed entry 0
            // the next one is still "/objects/1".
            document_.objects_.push_back(SourcedJson{file, path, objects[i]});
        }
    }

    SceneDocument& document_;
    const ReadFile& read_;
    // Files being merged right now, outermost first; its size is the nesting depth.
    std::vector<std::string> stack_;
    std::set<std::string> visited_;
    // What is left of the values all the scene's files may hold together.
    size_t valuesLeft_ = kMaxSceneValues;
};

SceneDocument SceneDocument::Load(const std::string& file, const ReadFile& read) {
    SceneDocument document;
    // Normalised like the includes, so that one leading back to the main file is recognised as a
    // cycle.
    document.file_ = std::filesystem::path(file).lexically_normal().string();
    Merger(document, read).MergeFile(document.file_, "", "");
    return document;
}

SceneDocument SceneDocument::Parse(std::string_view text, const std::string& file, const ReadFile& read) {
    SceneDocument document;
    document.file_ = std::filesystem::path(file).lexically_normal().string();
    // The text skips MergeFile, so `file` need not exist; it serves as a name and as the base for
    // relative includes.
    Merger(document, read).MergeText(text, document.file_);
    return document;
}

// The pointer refers into the document's own map, so it must not outlive the document.
const SourcedJson* SceneDocument::Template(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

// Names come out in the sorted order of the map, not in the order of the files.
std::vector<std::string> SceneDocument::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& entry : templates_) {
        names.push_back(entry.first);
    }
    return names;
}

const ValueSection* SceneDocument::Values(std::string_view section) const {
    const auto it = values_.find(section);
    return it == values_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneDocument::ValueSectionNames() const {
    std::vector<std::string> names;
    for (const auto& entry : values_) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace eng
