/*
 * Turns a scene name into a file path, reads the document and hands it to the engine, either at
 * once or spread over frames. An asynchronous load moves through three states held in the members:
 * loadingName_ marks it as running, parsing_ holds the read, and build_ holds the scene under
 * construction. StepLoad advances it from the end-of-frame hook, and EndLoad returns to idle.
 */
#include "game/flow/scene_switcher.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/platform/threads.h"
#include "engine/scene/engine.h"
#include "game/flow/scene_directory.h"

namespace rr {

namespace {

std::future<eng::SceneDocument> ReadInTheBackground(const std::string& file) {
    return std::async(eng::BackgroundLaunch(), [file] { return eng::SceneDocument::Load(file); });
}

}  // namespace

SceneSwitcher::SceneSwitcher(eng::Engine& engine) : engine_(engine), reader_(ReadInTheBackground) {
    hook_ = engine_.AddHook(eng::FramePhase::EndOfFrame, [this] { StepLoad(); });
}

SceneSwitcher::~SceneSwitcher() {
    // The hook captures this, so it has to go before the members do. A read still under way is
    // then waited for.
    engine_.RemoveHook(hook_);
    if (parsing_.valid()) {
        parsing_.wait();
    }
}

bool SceneSwitcher::LoadScene(std::string_view name) {
    const auto path = engine_.Service<SceneDirectory>().PathOf(name);
    if (!path) {
        return false;
    }
    // Shared because the switch request runs after this function has returned and still needs the
    // document.
    auto document = std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Load(*path));
    if (document->Objects().empty()) {
        eng::Log::Error("scenes: " + *path + " has no objects; the scene \"" + std::string(name) +
                        "\" is not loaded");
        return false;
    }
    engine_.RequestSceneSwitch(
        [document](eng::Engine& engine) { eng::SceneLoader().LoadInto(engine, document); });
    return true;
}

bool SceneSwitcher::LoadSceneAsync(std::string_view name) {
    if (Loading()) {
        eng::Log::Warning("scenes: \"" + loadingName_ + "\" is still loading; \"" + std::string(name) +
                          "\" is not loaded");
        return false;
    }
    const auto path = engine_.Service<SceneDirectory>().PathOf(name);
    if (!path) {
        return false;
    }
    // From here on Loading() is true, which makes StepLoad act and turns away a second
    // asynchronous request.
    loadingName_ = std::string(name);
    parsing_ = reader_(*path);
    return true;
}

float SceneSwitcher::Progress() const {
    // Stays at 0 while the file is being read, since there is no build to ask yet.
    return build_ ? build_->Progress() : 0.0f;
}

void SceneSwitcher::EndLoad() {
    build_.reset();
    loadingName_.clear();
}

void SceneSwitcher::StepLoad() {
    if (!Loading()) {
        return;
    }
    if (!build_) {
        // Still parsing on its thread; a deferred parse (no threads) runs here, in get().
        if (parsing_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            return;
        }
        // get() empties the future, so this can run just once per load; build_ being set keeps
        // later frames out of this branch.
        auto document = std::make_shared<const eng::SceneDocument>(parsing_.get());
        if (document->Objects().empty()) {
            eng::Log::Error("scenes: the scene \"" + loadingName_ +
                            "\" has no objects; the current scene stays");
            EndLoad();
            return;
        }
        build_.emplace(engine_, std::move(document), eng::SceneBuild::Mode::Replace);
        build_->PrepareAhead(prepareSlice_);
    }
    // Also reached in the frame the document arrives, so building starts without a frame's delay.
    // With a budget of 200, a scene of 450 nodes takes slices of 200, 200 and 50.
    if (build_->Step(nodeBudget_)) {
        EndLoad();
    }
}

}  // namespace rr
