/*
 * Runs a load in two stages behind one repeated call: Step polls the parse, then moves the
 * document out and creates the build that this and later calls advance. Whether build_ holds a
 * value is what tells the stages apart.
 */
#include "engine/io/scene_load_operation.h"

#include <chrono>

#include "engine/platform/threads.h"

namespace eng {

SceneLoadOperation::SceneLoadOperation(Engine& engine, std::string file, SceneBuild::Mode mode,
                                       const ComponentRegistry& registry)
    : engine_(engine),
      mode_(mode),
      registry_(registry),
      parsing_(
          std::async(BackgroundLaunch(), [file = std::move(file)] { return SceneDocument::Load(file); })) {}

SceneLoadOperation::~SceneLoadOperation() {
    // Once Step has called get() the future is no longer valid, and waiting on it would be
    // undefined.
    if (parsing_.valid()) {
        parsing_.wait();
    }
}

bool SceneLoadOperation::Step(size_t nodeBudget) {
    if (!build_) {
        // Still parsing on its thread; a deferred parse (no threads) runs here, in get().
        if (parsing_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            return false;
        }
        document_ = std::make_shared<const SceneDocument>(parsing_.get());
        build_.emplace(engine_, document_, mode_, registry_);
    }
    return build_->Step(nodeBudget);
}

const std::vector<Node*>& SceneLoadOperation::Roots() const {
    // Static, so the reference returned before the build exists stays valid.
    static const std::vector<Node*> none;
    return build_ ? build_->Roots() : none;
}

}  // namespace eng
