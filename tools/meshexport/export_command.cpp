/*
 * Turns one export request into an outcome: it loads the document, builds only the requested tree,
 * merges its meshes, checks the result and then writes it. Each step runs only when the earlier
 * ones succeeded, and the output folder and file are touched last. While input is read and merged,
 * log sinks are stacked so that a warning becomes a failure message. The merged sprite belongs to
 * the built tree, so the tree has to live until the final message is composed.
 */
#include "tools/meshexport/export_command.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "game/game_loaders.h"
#include "tools/meshexport/hebing_mesh.h"
#include "tools/meshexport/mesh_check.h"

namespace rr {
namespace {

// Holds back the warnings and errors logged while the input is read, so that the first of them becomes the
// command's one message; other lines pass on.
class InputProblems {
  public:
    // The new sink captures this object and keeps the sink it replaced. Instances therefore nest:
    // an inner one takes the warnings for itself, and the outer one never counts them.
    InputProblems()
        : previous_(eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
              if (level >= eng::LogLevel::Warning) {
                  if (first_.empty()) {
                      first_.assign(line);
                  }
                  // Later problems are only counted. With three of them, the summary is the first
                  // line plus "(and 2 more problems)".
                  ++count_;
              } else if (previous_) {
                  previous_(level, line);
              }
          })) {}
    ~InputProblems() { eng::Log::SetSink(std::move(previous_)); }
    // The installed sink holds a pointer to this object, and the destructor restores the previous
    // sink, so a copy would restore it twice.
    InputProblems(const InputProblems&) = delete;
    InputProblems& operator=(const InputProblems&) = delete;

    bool Any() const { return count_ > 0; }
    std::string Summary() const {
        return first_ + (count_ > 1 ? " (and " + std::to_string(count_ - 1) + " more problems)" : "");
    }

  private:
    eng::Log::Sink previous_;
    std::string first_;
    int count_ = 0;
};

// The tree whose root is named `rootName`: a template of that name, else the first scene object that
// builds with that name. Only the problems of that tree count (in `problems`): the other objects are built
// alone, away from what they refer to, and their complaints are no business of this export.
std::unique_ptr<eng::Node> BuildRoot(const eng::SceneLoader& loader,
                                     const std::shared_ptr<const eng::SceneDocument>& document,
                                     const std::string& rootName, std::string& problems) {
    // A template wins over a scene object of the same name, and the scene objects are then not
    // built at all.
    if (const eng::SourcedJson* description = document->Template(rootName)) {
        const InputProblems logged;
        auto root = loader.Instantiate(description->json, description->file, description->path, document);
        problems = logged.Any() ? logged.Summary() : std::string();
        return root;
    }
    for (const eng::SourcedJson& object : document->Objects()) {
        // A fresh collector for each object drops the complaints of those that don't match when
        // the iteration ends.
        const InputProblems logged;
        auto root = loader.Instantiate(object.json, object.file, object.path, document);
        if (root && root->Name() == rootName) {
            problems = logged.Any() ? logged.Summary() : std::string();
            return root;
        }
    }
    // Here `problems` is still untouched, so the caller reports a missing object rather than a
    // load problem.
    return nullptr;
}

ExportOutcome Failure(std::string message) {
    return {false, std::move(message)};
}

}  // namespace

ExportOutcome ExportObject(const ExportRequest& request) {
    if (!std::filesystem::is_regular_file(request.sceneFile)) {
        return Failure("no scene or template file \"" + request.sceneFile + "\"");
    }
    // Declared outside the block below because `target` and `merged` point into this tree and are
    // used after the block has ended.
    std::unique_ptr<eng::Node> root;
    eng::Node* target = nullptr;
    const eng::SpriteRenderer* merged = nullptr;
    {
        // Covers loading, lookup and merging. The block ends before the file is written, so the
        // normal sink is back by then.
        const InputProblems problems;
        auto document =
            std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Load(request.sceneFile));

        eng::ComponentRegistry registry;
        eng::RegisterEngineLoaders(registry);
        RegisterGameLoaders(registry);
        const eng::SceneLoader loader(registry);

        // Compares the files themselves, not the spelling of their paths, so a link or relative
        // path to an input is caught too. An output that doesn't exist yet sets `error` and counts
        // as different.
        for (const std::string& input : document->Files()) {
            std::error_code error;
            if (std::filesystem::equivalent(request.outputFile, input, error)) {
                return Failure("the output \"" + request.outputFile + "\" is the input file \"" + input +
                               "\"; choose another with -o");
            }
        }
        const std::string_view path = request.objectPath;
        const size_t slash = path.find('/');
        // For "Car/Body/Wheel" the root is "Car" and the rest, "Body/Wheel", is looked up below
        // it. Without a slash, `slash` is npos and the whole path is the root name.
        const std::string rootName(path.substr(0, slash));
        // Load problems are reported before anything is built, so they aren't mistaken for a
        // missing object.
        if (problems.Any()) {
            return Failure(problems.Summary());
        }
        std::string treeProblems;
        // An empty root name, as in "/Body", builds nothing and ends as a missing object.
        root = rootName.empty() ? nullptr : BuildRoot(loader, document, rootName, treeProblems);
        if (!treeProblems.empty()) {
            return Failure(treeProblems);
        }
        target = root.get();
        if (target && slash != std::string_view::npos) {
            target = root->Find(path.substr(slash + 1));
        }
        // Merging changes the tree, hiding objects and replacing a mesh, which is fine for a tree
        // built only for this export.
        if (target) {
            merged = &target->AddComponent<HebingMesh>().MergeMeshes();
        }
        if (problems.Any()) {
            return Failure(problems.Summary());
        }
    }
    if (!target) {
        return Failure("no object \"" + request.objectPath + "\" in \"" + request.sceneFile + "\"");
    }
    // Has to come before the folder is created and the file written, so that a bad mesh leaves no
    // trace on disk.
    if (const std::string problem = FindMeshProblem(*merged, request.scale); !problem.empty()) {
        return Failure("\"" + request.objectPath + "\" in \"" + request.sceneFile + "\": " + problem);
    }

    const std::filesystem::path folder = std::filesystem::path(request.outputFile).parent_path();
    std::error_code folderError;
    // A bare file name has an empty parent path and needs no folder.
    if (!folder.empty() && !std::filesystem::is_directory(folder, folderError)) {
        std::filesystem::create_directories(folder, folderError);
        if (folderError) {
            return Failure("cannot create the folder \"" + folder.string() + "\": " + folderError.message());
        }
    }
    try {
        HebingMesh::MeshToFile(*merged, request.outputFile, request.scale);
    } catch (const std::runtime_error& error) {
        return Failure(error.what());
    }
    const eng::Mesh& mesh = merged->GetMesh();
    // The merged mesh has a single sub-mesh with three indices per triangle, so 12 indices are
    // reported as 4 triangles.
    return {true, "wrote \"" + request.outputFile + "\": " + std::to_string(mesh.vertices.size()) +
                      " vertices, " + std::to_string(mesh.subMeshes.front().size() / 3) + " triangles"};
}

}  // namespace rr
