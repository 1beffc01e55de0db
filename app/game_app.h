#pragma once

#include <memory>

#include "app/options.h"
#include "engine/scene/math.h"

namespace eng {
class Engine;
}

namespace rr {

class EventPrinter;
class ScriptDriver;

// The executable's work: profile set-up, the window or the headless target, sound, the play scene, and the
// frame loop with its drivers (script, bot).
class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    // Returns the process exit code.
    int Run();

    eng::Engine& GetEngine() { return *engine_; }

  private:
    bool PrepareProfile();
    bool OpenOutputs();
    bool LoadPlayScene();
    void RunWindowLoop();
    void RunHeadlessLoop();
    bool HeadlessShouldStop() const;
    eng::Vec2 FreeTapPoint();
    void Finish();

    AppOptions options_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<EventPrinter> printer_;
    std::unique_ptr<ScriptDriver> script_;
    bool needsPicture_ = false;
};

}  // namespace rr
