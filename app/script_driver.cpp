/*
 * Plays a script's commands in order against the engine. Update runs the command at next_ through
 * Step and moves on when Step returns true; on false the same command is tried again next frame,
 * with commandStarted_ and waitUntil_ carrying its deadline across. Meanwhile a game event
 * listener fills seenEvents_, which the `until` commands use up. A command that cannot be carried
 * out is reported and skipped, while an `until` that times out stops the script.
 */
#include "app/script_driver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/flow/game_events.h"

namespace rr {

using Kind = ScriptCommand::Kind;

ScriptDriver::ScriptDriver(eng::Engine& engine, Script script, ScriptHooks hooks)
    : engine_(engine), script_(std::move(script)), hooks_(std::move(hooks)) {
    for (const ScriptCommand& command : script_.commands) {
        // Each awaited name is stored once, so its index identifies it. A script waiting for A, B
        // and A again gets awaited_ = {A, B}, and the events B, A are then noted as 1, 0.
        if (command.kind == Kind::Until &&
            std::find(awaited_.begin(), awaited_.end(), command.text) == awaited_.end()) {
            awaited_.push_back(command.text);
        }
    }
    seenEvents_.reserve(kSeenRoom);
    // Only the events an `until` waits for are kept, by their index in awaited_: nothing to allocate.
    listener_ = GameEvents::ListenFields([this](std::string_view name, std::span<const EventField>) {
        if (const auto it = std::find(awaited_.begin(), awaited_.end(), name); it != awaited_.end()) {
            seenEvents_.push_back(static_cast<size_t>(it - awaited_.begin()));
        }
    });
}

ScriptDriver::~ScriptDriver() {
    // The listener holds `this`, so it must be removed before the driver's members are gone.
    GameEvents::Unlisten(listener_);
}

bool ScriptDriver::HasScreenshots() const {
    return std::any_of(script_.commands.begin(), script_.commands.end(),
                       [](const ScriptCommand& c) { return c.kind == Kind::Screenshot; });
}

void ScriptDriver::Report(const ScriptCommand& command, const std::string& message) const {
    eng::Log::Warning("script line " + std::to_string(command.line) + ": " + message);
}

void ScriptDriver::Update() {
    // The release takes a whole Update: the command after a tap runs one frame later still.
    if (pointerDown_) {
        // A tap is one frame down, then up.
        engine_.GetInput().Release();
        pointerDown_ = false;
        return;
    }
    // Commands that need no time run one after another within a single frame.
    while (!failed_ && !quitRequested_ && next_ < script_.commands.size()) {
        const ScriptCommand& command = script_.commands[next_];
        // commandStarted_ is left alone here, so the next Update resumes this command with the
        // deadline it already has.
        if (!Step(command)) {
            return;
        }
        // Without this reset the next timed command would take over the old deadline instead of
        // setting its own.
        commandStarted_ = false;
        ++next_;
        // Input ends the frame's commands, so the engine ticks with it before the next command
        // acts.
        if (command.kind == Kind::Tap || command.kind == Kind::Click || command.kind == Kind::Key) {
            return;
        }
        if (command.kind == Kind::Screenshot && hooks_.screenshotFromItsFrame &&
            hooks_.screenshotFromItsFrame()) {
            return;
        }
    }
}

eng::Vec2 ScriptDriver::ScreenPoint(const ScriptCommand& command) const {
    const eng::Vec2 size = hooks_.screenSize ? hooks_.screenSize() : eng::Vec2(540, 960);
    // x and y must be set together, as the callers test only x. On a 540x960 screen, x 0.25 and y
    // 0.1 give the pixel (135, 864).
    return {*command.x * size.x, (1.0f - *command.y) * size.y};
}

bool ScriptDriver::Step(const ScriptCommand& command) {
    const double now = engine_.GetTime().time;
    switch (command.kind) {
        case Kind::Wait:
            if (!commandStarted_) {
                commandStarted_ = true;
                waitUntil_ = now + command.seconds;
            }
            // The small tolerance ends the wait on the intended frame when summed frame times fall
            // just short of the deadline through rounding.
            return now >= waitUntil_ - 1e-9;
        case Kind::Until: {
            if (!commandStarted_) {
                commandStarted_ = true;
                waitUntil_ = now + command.seconds;
            }
            // Events since the previous `until` count too: a run may end while its taps are still being
            // played. The match and everything before it are used up.
            const auto awaited = static_cast<size_t>(
                std::find(awaited_.begin(), awaited_.end(), command.text) - awaited_.begin());
            // Looked up before the deadline is tested, so an event that arrives by the last frame
            // still counts.
            if (auto match = std::find(seenEvents_.begin(), seenEvents_.end(), awaited);
                match != seenEvents_.end()) {
                // With 1, 0, 1 noted, waiting for index 0 leaves only the last 1. The earlier 1 is
                // dropped and cannot satisfy a later `until`.
                seenEvents_.erase(seenEvents_.begin(), match + 1);
                return true;
            }
            if (now >= waitUntil_) {
                Report(command, "no '" + command.text + "' event within " + std::to_string(command.seconds) +
                                    " s; the script stops");
                // next_ stays on this command, so Finished() remains false after a timeout; a
                // caller's loop has to test Failed() too.
                failed_ = true;
            }
            return false;
        }
        case Kind::Tap: {
            eng::Vec2 point;
            if (command.x) {
                point = ScreenPoint(command);
            } else if (hooks_.freeTapPoint) {
                point = hooks_.freeTapPoint();
            }
            engine_.GetInput().SetPointerPosition(point);
            engine_.GetInput().Press();
            // Makes the next Update release the pointer. Finished() is false until then, so a tap
            // at the end of a script still gets its release.
            pointerDown_ = true;
            return true;
        }
        case Kind::Click: {
            eng::Vec2 point;
            if (command.x) {
                point = ScreenPoint(command);
            } else if (!hooks_.controlPoint) {
                Report(command, "click " + command.text + ": this game has no controls to click");
                // True although nothing was clicked: the script goes on after the report, but the
                // frame's commands end here as for any click.
                return true;
            } else if (const std::string problem = hooks_.controlPoint(command.text, point);
                       !problem.empty()) {
                Report(command, "click " + command.text + ": " + problem);
                return true;
            }
            // Down and up in the same frame, like a quick tap on a touch screen.
            engine_.GetInput().SetPointerPosition(point);
            engine_.GetInput().Press();
            engine_.GetInput().Release();
            return true;
        }
        case Kind::Press:
            // Tested before the hook, so a press during a pause is put off rather than reported as
            // a problem.
            if (engine_.Paused()) {
                return false;
            }
            if (!hooks_.press) {
                Report(command, "press " + command.text + ": this game has no controls to press");
            } else if (const std::string problem = hooks_.press(command.text); !problem.empty()) {
                Report(command, "press " + command.text + ": " + problem);
            }
            return true;
        case Kind::Clock:
            engine_.GetClock().ShiftHours(command.hours);
            return true;
        case Kind::Screenshot:
            // A missing hook and a failed write give the same report, and neither stops the
            // script.
            if (!hooks_.screenshot || !hooks_.screenshot(command.text)) {
                Report(command, "screenshot " + command.text + " could not be written");
            }
            return true;
        case Kind::Quit:
            // Ends the loop in Update, so commands after `quit` are not played.
            quitRequested_ = true;
            engine_.Quit();
            return true;
        case Kind::AdsFill:
            if (hooks_.adsFill) {
                hooks_.adsFill(command.on);
            } else {
                Report(command, "ads fill: no advert networks in this game");
            }
            return true;
        case Kind::AdsNext:
            if (hooks_.adsNext) {
                hooks_.adsNext(command.text);
            } else {
                Report(command, "ads next: no advert networks in this game");
            }
            return true;
        case Kind::Key:
            // The result is dereferenced untested: the text must already name a key action.
            engine_.GetInput().PressKey(*KeyActionNamed(command.text));
            return true;
        case Kind::Background: {
            // The game stands while the window is in the background: the time is the unscaled one.
            const double unscaled = engine_.GetTime().unscaledTime;
            // The pause is set once, on the first call. Started at unscaled time 10 for 3 seconds,
            // it is lifted on the first frame at 13 or later, and the following command runs in
            // that same frame.
            if (!commandStarted_) {
                commandStarted_ = true;
                waitUntil_ = unscaled + command.seconds;
                engine_.SetPaused(eng::PauseReason::Focus, true);
            }
            if (unscaled < waitUntil_ - 1e-9) {
                return false;
            }
            engine_.SetPaused(eng::PauseReason::Focus, false);
            return true;
        }
        case Kind::SignIn:
            if (hooks_.signIn) {
                hooks_.signIn(command.on);
            } else {
                Report(command, "signin: no leaderboard service in this game");
            }
            return true;
    }
    return true;
}

}  // namespace rr
