#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/scene/math.h"

namespace eng {
class Engine;
}

namespace rr {

// What a script reaches beyond the engine; each hook may be empty when that part of the game is absent.
struct ScriptHooks {
    // Clicks the named control; returns why it could not (hidden, not pressable, no such control), or
    // an empty string.
    std::function<std::string(const std::string& name)> press;
    // The screen point (pixels, origin bottom-left) at the middle of the named control, for `click NAME`;
    // returns why there is none (hidden, not pressable, no such control), or an empty string.
    std::function<std::string(const std::string& name, eng::Vec2& point)> controlPoint;
    // A screen point (pixels, origin bottom-left) over no control, for a plain `tap`.
    std::function<eng::Vec2()> freeTapPoint;
    std::function<eng::Vec2()> screenSize;
    std::function<bool(const std::string& path)> screenshot;
    // True when a screenshot is taken from the picture of the frame it was asked in (a window's), rather
    // than from the last one drawn: the commands after it then wait for the next frame, so the picture
    // shows nothing they do.
    std::function<bool()> screenshotFromItsFrame;
    std::function<void(bool on)> adsFill;
    std::function<void(const std::string& outcome)> adsNext;
    std::function<void(bool on)> signIn;
};

// Plays a script against the engine, one step per frame: call Update before each Tick. A `tap` or a
// `click` ends the frame's commands, and so does a window's `screenshot`. While the engine is paused (an
// advert covers the game) game time stands, so `wait` and `until` timeouts stand too, and `press` waits for
// the game to resume; `tap` and `click` go to whatever is on top, the advert's card included.
class ScriptDriver {
  public:
    ScriptDriver(eng::Engine& engine, Script script, ScriptHooks hooks);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    void Update();
    bool Finished() const { return next_ >= script_.commands.size() && !pointerDown_; }
    // A command that could not be carried out and stops the script (an `until` that timed out).
    bool Failed() const { return failed_; }
    bool QuitRequested() const { return quitRequested_; }
    bool HasScreenshots() const;

  private:
    // Runs the next command; false when it has to wait for later frames.
    bool Step(const ScriptCommand& command);
    void Report(const ScriptCommand& command, const std::string& message) const;
    // A command's screen fractions (origin top-left) as pixels from the bottom-left.
    eng::Vec2 ScreenPoint(const ScriptCommand& command) const;

    eng::Engine& engine_;
    Script script_;
    ScriptHooks hooks_;
    size_t next_ = 0;
    bool pointerDown_ = false;
    bool commandStarted_ = false;
    double waitUntil_ = 0;
    // The distinct events the script's `until`s wait for, and those seen since the last match (as indices
    // into it), with room for kSeenRoom before the list grows.
    static constexpr size_t kSeenRoom = 1024;
    std::vector<std::string> awaited_;
    std::vector<size_t> seenEvents_;
    int listener_ = 0;
    bool failed_ = false;
    bool quitRequested_ = false;
};

}  // namespace rr
