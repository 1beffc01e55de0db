#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/options.h"
#include "engine/save/file_lock.h"
#include "engine/scene/math.h"

namespace eng {
class Engine;
}

namespace rr {

class BenchReport;
class Bot;
class DistanceCost;
class LongRun;
class EventPrinter;
class GameFacade;
class SaveWarning;
class ScriptDriver;
class TankInView;

// The executable's work: profile set-up, the window or the headless target, sound, the play scene, and the
// frame loop with its drivers (script, bot).
class GameApp {
  public:
    GameApp(AppOptions options, std::chrono::steady_clock::time_point processStart);
    ~GameApp();
    // Returns the process exit code, once the game has stopped; or at once when the frame loop was handed
    // to a browser page (see InFrameLoop).
    int Run();
    // Whether the page's frames still drive the game after Run returned: the app must then stay alive.
    bool InFrameLoop() const { return inFrameLoop_; }

    eng::Engine& GetEngine() { return *engine_; }

  private:
    // Checks and locks the profile for this process; false after one message.
    bool ClaimProfile();
    // Locks the profile file itself (creating it when missing); why it cannot be, or empty.
    std::string LockProfileFile();
    bool PrepareProfile();
    bool OpenLeaderboard();
    // With a server: signs in and plays the session on its ticket's road (offline when none comes).
    void PlayOnline();
    // One message for a problem that stops the game: on stderr, and in a window's message box.
    void ReportFatal(const std::string& message) const;
    // In a window, when the last save failed: the player's choice, true for another try.
    bool AskToRetryTheSave() const;
    // The exit code once the loop has ended, after the message that goes with it.
    int ExitCode();
    // Points the scene directory at the game's data folder; false after one message naming where it looked.
    bool FindData();
    // --replay and --dump-replay; each returns the exit code.
    int PlayReplay();
    int DumpReplay();
    // Writes the ghost track of a reproduced replay to --ghost's file: 0, or the exit code of why not.
    int WriteGhost(const std::vector<uint8_t>& ghost);
    void StartRecording();
    bool OpenOutputs();
    bool LoadPlayScene();
    void RunWindowLoop();
    void RunHeadlessLoop();
    bool HeadlessShouldStop() const;
    // A signal asking the program to stop quits the game as closing it would.
    void QuitOnStopSignal();
    eng::Vec2 FreeTapPoint();
    // The bench report and the last screenshot; returns the exit code.
    int Finish();
    // One frame: the drivers, then the engine, timed for the bench report.
    void Frame(double seconds, uint32_t ticks);
    // Before the frame, the keys: Escape to the game, full screen, and Space or Enter as a tap.
    void TakeKeys();
    // After each frame: the window follows the full-screen setting (stored, or changed in the settings).
    void ApplyStoredFullScreen();
    // Outside the measured frame: is the tank inside the camera's view (bench only).
    void SampleTankInView();

    AppOptions options_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<GameFacade> game_;
    std::unique_ptr<EventPrinter> printer_;
    std::unique_ptr<ScriptDriver> script_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<LongRun> longRun_;
    std::unique_ptr<BenchReport> bench_;
    std::unique_ptr<SaveWarning> saveWarning_;
    eng::FileLock profileLock_;      // on profile.db.lock
    eng::FileLock profileFileLock_;  // on profile.db itself
    std::unique_ptr<TankInView> tankInView_;
    std::unique_ptr<DistanceCost> distanceCost_;  // bench of a long run
    std::chrono::steady_clock::time_point processStart_;
    bool needsPicture_ = false;
    bool inFrameLoop_ = false;
    int exitCode_ = 0;
    uint64_t lastFrame_ = 0;   // performance counter at the last frame's start
    uint64_t frameStart_ = 0;  // and at the start of the frame being paced
    bool unplayable_ = false;  // the play scene, or the splash before it, cannot be played
    // The full-screen setting the window was last given; none before the profile has loaded.
    std::optional<bool> fullScreenApplied_;
    bool awayPictureDrawn_ = false;  // while the window is in the background
    std::string dataFolder_;
};

}  // namespace rr
