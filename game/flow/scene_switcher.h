#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"

namespace eng {
class Engine;
}

namespace rr {

// Replaces the live scene with a scene of the SceneDirectory, by name; objects kept on load stay. An
// engine service.
//
// LoadScene reads and builds the scene at once and switches at the end of the frame. LoadSceneAsync reads
// the file on a worker thread and builds it a slice of nodes per frame (at the end of the frame), then
// gives what its components can do ahead of their Awake (their pools' preloads) a slice of time per
// frame, so the frame loop and whatever the current scene shows keep running. The finished scene replaces
// the current one at the end of the frame its last slice is built in, or, when there was work to do ahead,
// of the frame after the last of that work.
class SceneSwitcher {
  public:
    // Starts reading a scene file in the background; the document arrives through the future.
    using Reader = std::function<std::future<eng::SceneDocument>(const std::string& file)>;

    static constexpr size_t kDefaultNodeBudget = 200;
    static constexpr std::chrono::microseconds kDefaultPrepareSlice{2500};

    explicit SceneSwitcher(eng::Engine& engine);
    ~SceneSwitcher();
    SceneSwitcher(const SceneSwitcher&) = delete;
    SceneSwitcher& operator=(const SceneSwitcher&) = delete;

    // False, after one log line, for an unknown name or an unreadable file.
    bool LoadScene(std::string_view name);
    // False, after one log line, for an unknown name or while another asynchronous load is running.
    bool LoadSceneAsync(std::string_view name);

    bool Loading() const { return !loadingName_.empty(); }
    const std::string& LoadingName() const { return loadingName_; }
    // 0..1 of the running asynchronous load.
    float Progress() const;
    // Nodes an asynchronous load builds per frame.
    void SetNodeBudget(size_t nodes) { nodeBudget_ = nodes; }
    // Time an asynchronous load spends per frame on the work done ahead of the hand-over (at least one
    // piece of it).
    void SetPrepareSlice(std::chrono::steady_clock::duration slice) { prepareSlice_ = slice; }
    // How asynchronous loads read their file; by default in the background (a thread of its own, or where
    // there are no threads, at the first end of frame). Lets a test decide the frame by which the file has
    // been read.
    void SetReader(Reader reader) { reader_ = std::move(reader); }

  private:
    void StepLoad();

    eng::Engine& engine_;
    void EndLoad();

    Reader reader_;
    std::future<eng::SceneDocument> parsing_;
    std::optional<eng::SceneBuild> build_;
    std::string loadingName_;
    size_t nodeBudget_ = kDefaultNodeBudget;
    std::chrono::steady_clock::duration prepareSlice_ = kDefaultPrepareSlice;
    int hook_ = -1;
};

}  // namespace rr
