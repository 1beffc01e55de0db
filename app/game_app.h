#pragma once

#include <chrono>
#include <memory>

#include "app/options.h"
#include "engine/scene/math.h"

namespace eng {
class Engine;
}

namespace rr {

class BenchReport;
class Bot;
class EventPrinter;
class ScriptDriver;
class TankInView;

// The executable's work: profile set-up, the window or the headless target, sound, the play scene, and the
// frame loop with its drivers (script, bot).
class GameApp {
  public:
    GameApp(AppOptions options, std::chrono::steady_clock::time_point processStart);
    ~GameApp();
    // Returns the process exit code.
    int Run();

    eng::Engine& GetEngine() { return *engine_; }

  private:
    bool PrepareProfile();
    // Points the scene directory at the game's data folder; false after one message naming where it looked.
    bool FindData();
    bool OpenOutputs();
    bool LoadPlayScene();
    void RunWindowLoop();
    void RunHeadlessLoop();
    bool HeadlessShouldStop() const;
    eng::Vec2 FreeTapPoint();
    void Finish();
    // One frame: the drivers, then the engine, timed for the bench report.
    void Frame(double seconds);
    // Outside the measured frame: is the tank inside the camera's view (bench only).
    void SampleTankInView();

    AppOptions options_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<EventPrinter> printer_;
    std::unique_ptr<ScriptDriver> script_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<BenchReport> bench_;
    std::unique_ptr<TankInView> tankInView_;
    std::chrono::steady_clock::time_point processStart_;
    bool needsPicture_ = false;
};

}  // namespace rr
