/*
 * Builds node trees from JSON descriptions, either one detached tree or a whole document handed to
 * an engine. Both ways queue descriptions in a NodeBuilder, step it until the trees exist, and
 * only then resolve the references collected in the LoadContext, because a reference may point at
 * a node built later. SceneBuild spreads this over many calls: nodes first, then optional
 * preparation, then the hand-over. LoadInto runs the same build in a single step.
 */
#include "engine/io/scene_loader.h"

#include <limits>

#include "engine/io/prepares_ahead.h"
#include "engine/scene/engine.h"

namespace eng {

SceneLoader::SceneLoader(const ComponentRegistry& registry) : registry_(registry) {}

std::unique_ptr<Node> SceneLoader::Instantiate(const nlohmann::json& description, const std::string& file,
                                               const std::string& path,
                                               std::shared_ptr<const SceneDocument> document,
                                               Engine* engine) const {
    LoadContext context(engine, document, &registry_);
    NodeBuilder builder(registry_, context, document.get(), nodeLimit_);
    builder.Add(description, file, path);
    builder.Step(std::numeric_limits<size_t>::max());
    if (builder.Roots().empty()) {
        return nullptr;
    }
    // Ownership leaves the builder here, but the context must still be alive to resolve the
    // references inside the tree.
    std::unique_ptr<Node> root = std::move(builder.Roots().front());
    context.ResolveAll(*root);
    return root;
}

std::vector<Node*> SceneLoader::LoadInto(Engine& engine,
                                         std::shared_ptr<const SceneDocument> document) const {
    SceneBuild build(engine, std::move(document), SceneBuild::Mode::Add, registry_, nodeLimit_);
    // One step is enough: the budget is unlimited and PrepareAhead was not called, so Step goes
    // straight on to Finish.
    build.Step(std::numeric_limits<size_t>::max());
    return build.Roots();
}

std::vector<Node*> SceneLoader::LoadInto(Engine& engine, const SceneDocument& document) const {
    // Copies the document so that the build can share ownership of it.
    return LoadInto(engine, std::make_shared<const SceneDocument>(document));
}

// `document` is moved from first, so the later initialisers read document_. This relies on
// document_ being declared before context_ and builder_.
SceneBuild::SceneBuild(Engine& engine, std::shared_ptr<const SceneDocument> document, Mode mode,
                       const ComponentRegistry& registry, size_t nodeLimit)
    : engine_(engine),
      document_(std::move(document)),
      mode_(mode),
      context_(&engine, document_, &registry),
      builder_(registry, context_, document_.get(), nodeLimit) {
    for (const SourcedJson& object : document_->Objects()) {
        builder_.Add(object.json, object.file, object.path);
    }
}

bool SceneBuild::Step(size_t nodeBudget) {
    if (done_) {
        return true;
    }
    if (!built_) {
        if (!builder_.Step(nodeBudget)) {
            return false;
        }
        built_ = true;
        if (prepareSlice_) {
            FindPreparations();
        }
        // With work to prepare, the hand-over waits for a later step; with none, this same step
        // finishes the scene.
        if (!preparations_.empty()) {
            return false;
        }
    } else if (nextPreparation_ < preparations_.size()) {
        PrepareSlice();
        // Returned even when the slice used up the last preparation, so Finish gets the next step
        // to itself.
        return false;
    }
    Finish();
    return true;
}

void SceneBuild::FindPreparations() {
    // Only what will wake: components of inactive nodes have no Awake to take the work.
    for (const auto& root : builder_.Roots()) {
        root->GetComponentsInChildren(preparations_);
    }
}

void SceneBuild::PrepareSlice() {
    const auto deadline = std::chrono::steady_clock::now() + *prepareSlice_;
    bool worked = false;
    while (nextPreparation_ < preparations_.size()) {
        // The deadline counts only after one piece of work, so even a slice of zero moves forward
        // on every step.
        if (worked && std::chrono::steady_clock::now() >= deadline) {
            return;
        }
        worked = true;
        // True means this component has more to do and is asked again; false moves on to the next
        // one.
        if (!preparations_[nextPreparation_]->PrepareNext(engine_)) {
            ++nextPreparation_;
        }
    }
}

float SceneBuild::Progress() const {
    if (done_ || builder_.TreesQueued() == 0) {
        return done_ ? 1.0f : 0.0f;
    }
    // The extra 1 keeps the result below 1 until the hand-over: 4 trees started of 4 queued give 4
    // / 5 = 0.8.
    return static_cast<float>(builder_.TreesStarted()) / static_cast<float>(builder_.TreesQueued() + 1);
}

void SceneBuild::Finish() {
    done_ = true;
    auto& built = builder_.Roots();
    for (const auto& root : built) {
        // Raw pointers are taken while the builder still owns the trees; they stay usable after
        // the ownership moves on.
        roots_.push_back(root.get());
    }
    // Resolved over all roots together, so one object can refer to a node in another.
    context_.ResolveAll(roots_);
    if (mode_ == Mode::Add) {
        for (auto& root : built) {
            engine_.AddRoot(std::move(root));
        }
        built.clear();
        return;
    }
    // std::function needs a copyable callable: the trees travel in a shared holder.
    auto trees = std::make_shared<std::vector<std::unique_ptr<Node>>>(std::move(built));
    built.clear();
    // In this mode done_ is already set while the trees wait in the holder, and roots_ points into
    // them until the switch runs.
    engine_.RequestSceneSwitch([trees](Engine& engine) {
        for (auto& root : *trees) {
            engine.AddRoot(std::move(root));
        }
        trees->clear();
    });
}

}  // namespace eng
