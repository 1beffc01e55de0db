#include "tools/meshexport/export_command.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "game/game_loaders.h"
#include "tools/meshexport/hebing_mesh.h"

namespace rr {
namespace {

// The tree whose root is named `rootName`: a template of that name, else the first scene object that
// builds with that name.
std::unique_ptr<eng::Node> BuildRoot(const eng::SceneLoader& loader,
                                     const std::shared_ptr<const eng::SceneDocument>& document,
                                     const std::string& rootName) {
    if (const eng::SourcedJson* description = document->Template(rootName)) {
        return loader.Instantiate(description->json, description->file, description->path, document);
    }
    for (const eng::SourcedJson& object : document->Objects()) {
        auto root = loader.Instantiate(object.json, object.file, object.path, document);
        if (root && root->Name() == rootName) {
            return root;
        }
    }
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
    auto document = std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Load(request.sceneFile));

    eng::ComponentRegistry registry;
    eng::RegisterEngineLoaders(registry);
    RegisterGameLoaders(registry);
    const eng::SceneLoader loader(registry);

    const std::string_view path = request.objectPath;
    const size_t slash = path.find('/');
    const std::string rootName(path.substr(0, slash));
    std::unique_ptr<eng::Node> root = rootName.empty() ? nullptr : BuildRoot(loader, document, rootName);
    eng::Node* target = root.get();
    if (target && slash != std::string_view::npos) {
        target = root->Find(path.substr(slash + 1));
    }
    if (!target) {
        return Failure("no object \"" + request.objectPath + "\" in \"" + request.sceneFile + "\"");
    }

    const std::filesystem::path folder = std::filesystem::path(request.outputFile).parent_path();
    std::error_code folderError;
    if (!folder.empty() && !std::filesystem::is_directory(folder, folderError)) {
        std::filesystem::create_directories(folder, folderError);
        if (folderError) {
            return Failure("cannot create the folder \"" + folder.string() + "\": " + folderError.message());
        }
    }

    auto& tool = target->AddComponent<HebingMesh>();
    const eng::SpriteRenderer& merged = tool.MergeMeshes();
    try {
        HebingMesh::MeshToFile(merged, request.outputFile, request.scale);
    } catch (const std::runtime_error& error) {
        return Failure(error.what());
    }
    const eng::Mesh& mesh = merged.GetMesh();
    return {true, "wrote \"" + request.outputFile + "\": " + std::to_string(mesh.vertices.size()) +
                      " vertices, " + std::to_string(mesh.subMeshes.front().size() / 3) + " triangles"};
}

}  // namespace rr
