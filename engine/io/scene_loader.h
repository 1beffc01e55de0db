#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/component_registry.h"
#include "engine/io/load_context.h"
#include "engine/io/node_builder.h"
#include "engine/io/scene_document.h"
#include "engine/scene/node.h"

namespace eng {

class Engine;
class PreparesAhead;

// Builds nodes and whole scenes from documents with the component loaders of a registry.
class SceneLoader {
  public:
    explicit SceneLoader(const ComponentRegistry& registry = ComponentRegistry::Global());

    // Caps the nodes one call builds (templates can multiply); beyond it the rest is skipped with one line.
    void SetNodeLimit(size_t limit) { nodeLimit_ = limit; }

    // One tree from a node description, outside any engine, its references resolved inside it (paths
    // from its root). Templates come from `document`; `engine` is handed to the component loaders.
    // nullptr, after one logged line, when the description cannot be built.
    std::unique_ptr<Node> Instantiate(const nlohmann::json& description, const std::string& file,
                                      const std::string& path,
                                      std::shared_ptr<const SceneDocument> document = nullptr,
                                      Engine* engine = nullptr) const;

    // Every object of `document` as a root of `engine`. All of them are built and their references resolved
    // before the first is added, so every behaviour of the scene exists before any starts.
    std::vector<Node*> LoadInto(Engine& engine, std::shared_ptr<const SceneDocument> document) const;
    std::vector<Node*> LoadInto(Engine& engine, const SceneDocument& document) const;

  private:
    const ComponentRegistry& registry_;
    size_t nodeLimit_ = NodeBuilder::kDefaultNodeLimit;
};

// A scene built into an engine a slice at a time, on the main thread: each Step builds a bounded number of
// nodes, then, when asked to, lets the components that prepare ahead do their work a slice at a time. The
// last step resolves the references and hands every root to the engine at once, either added to the live
// scene or replacing it (the engine's scene switch at the end of the frame: objects kept on load stay).
class SceneBuild {
  public:
    enum class Mode { Add, Replace };

    SceneBuild(Engine& engine, std::shared_ptr<const SceneDocument> document, Mode mode = Mode::Add,
               const ComponentRegistry& registry = ComponentRegistry::Global(),
               size_t nodeLimit = NodeBuilder::kDefaultNodeLimit);

    // Once the nodes are built, lets their components that prepare ahead (PreparesAhead) do their work, in
    // steps of about `slice` each (at least one piece per step), before the hand-over, which then comes in a
    // step of its own. Without it their Awake does all of that work in the hand-over.
    void PrepareAhead(std::chrono::steady_clock::duration slice) { prepareSlice_ = slice; }

    // Builds up to `nodeBudget` more nodes, or prepares a slice; true once the scene has been handed to the
    // engine.
    bool Step(size_t nodeBudget);
    bool Done() const { return done_; }
    // Share of the document's objects begun, 0..1.
    float Progress() const;
    // The scene's roots, in file order (in the engine once Done, or after the switch with Mode::Replace).
    const std::vector<Node*>& Roots() const { return roots_; }

  private:
    void FindPreparations();
    void PrepareSlice();
    void Finish();

    Engine& engine_;
    std::shared_ptr<const SceneDocument> document_;
    Mode mode_;
    LoadContext context_;
    NodeBuilder builder_;
    std::optional<std::chrono::steady_clock::duration> prepareSlice_;
    std::vector<PreparesAhead*> preparations_;  // in the order their components would wake
    size_t nextPreparation_ = 0;
    std::vector<Node*> roots_;
    bool built_ = false;
    bool done_ = false;
};

}  // namespace eng
