#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/component_registry.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"

namespace eng {

class Engine;

// Loads a scene file without stalling the frame: the file and its includes are read and parsed on a worker
// thread, then the scene is built on the main thread a slice per Step, so a loading screen keeps drawing.
class SceneLoadOperation {
  public:
    SceneLoadOperation(Engine& engine, std::string file, SceneBuild::Mode mode = SceneBuild::Mode::Replace,
                       const ComponentRegistry& registry = ComponentRegistry::Global());
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    // Main thread, once per frame: builds up to `nodeBudget` nodes once parsing is over; true when done.
    bool Step(size_t nodeBudget);
    bool Done() const { return build_ && build_->Done(); }
    // 0 while the file is parsed, then the share of the scene built.
    float Progress() const { return build_ ? build_->Progress() : 0.0f; }
    // The parsed document (nullptr while parsing).
    const SceneDocument* Document() const { return document_.get(); }
    const std::vector<Node*>& Roots() const;

  private:
    Engine& engine_;
    SceneBuild::Mode mode_;
    const ComponentRegistry& registry_;
    std::future<SceneDocument> parsing_;
    std::shared_ptr<const SceneDocument> document_;
    std::optional<SceneBuild> build_;
};

}  // namespace eng
