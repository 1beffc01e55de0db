/*
 * Plays a recorded run again in a newly built engine and measures it against the claim the replay
 * carries. Resimulate prepares a scratch profile, gives the engine the recorded seed, clock, view
 * size and starting time, loads the play scene, and then ticks through the recorded steps while
 * FeedInput hands over each frame's input. A ReplayRecorder inside that engine records the second
 * run just as the first was recorded, and Compare sets the two side by side. The order of the
 * set-up matters: seed, clock and profile come before the scene is loaded, and the time counters
 * after it. A set-up step that fails returns early with its reason in problem.
 */
#include "game/replay/resimulate.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/daily_road_session.h"
#include "game/flow/ad_event_forwarding.h"
#include "game/flow/event_line.h"
#include "game/flow/game_events.h"
#include "game/flow/game_facade.h"
#include "game/flow/game_services.h"
#include "game/replay/replay_recorder.h"
#include "game/replay/scene_hash.h"
#include "game/replay/world_seed.h"
#include "game/world/world_origin.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/leaderboard/leaderboard_service.h"

namespace rr::replay {
namespace {

// The mutex is made on first use, which C++ guarantees to be thread-safe, and is shared by all
// callers in the process.
std::mutex& OneAtATime() {
    static std::mutex mutex;
    return mutex;
}

void RegisterLoadersOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = eng::ComponentRegistry::Global();
        // A process that has already registered the game's loaders is recognised by GameRunManager
        // being present, so they are not registered a second time.
        if (!registry.Find("GameRunManager")) {
            eng::RegisterEngineLoaders(registry);
            GameFacade::RegisterComponents(registry);
        }
    });
}

// A folder of its own for the scratch profile and leaderboard, removed when the re-simulation ends.
class ScratchFolder {
  public:
    ScratchFolder() {
        // mkdtemp replaces the X's in the buffer itself, so the pattern has to be a writable
        // string. If it fails, path_ stays empty, which Resimulate checks before it goes on.
        std::string pattern = (std::filesystem::temp_directory_path() / "recoil-road-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        // The error code form of remove_all reports a failure instead of throwing, as an exception
        // must not leave a destructor.
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void FeedInput(eng::Engine& engine, const Replay& replay, const FrameInput& input) {
    eng::Input& pointer = engine.GetInput();
    switch (input.kind) {
        case FrameInput::Kind::Press:
            // The position is set before the press, so that the press happens at the recorded
            // place and not where the pointer last was.
            pointer.SetPointerPosition({input.x, input.y});
            pointer.Press();
            break;
        case FrameInput::Kind::Release:
            pointer.SetPointerPosition({input.x, input.y});
            pointer.Release();
            break;
        case FrameInput::Kind::FocusLost:
        case FrameInput::Kind::FocusBack:
            // Both focus events end here: the comparison gives true for FocusLost, which pauses,
            // and false for FocusBack, which lifts that pause reason.
            engine.SetPaused(eng::PauseReason::Focus, input.kind == FrameInput::Kind::FocusLost);
            break;
        case FrameInput::Kind::Control:
            engine.Service<eng::UISystem>().Press(replay.controls[input.control]);
            break;
        case FrameInput::Kind::BackKey:
            pointer.PressKey(eng::KeyAction::Back);
            break;
    }
}

// Reads the values Resimulate has already put into result, so it has to run after they are filled
// in. Checkpoint i stands for the end of frame block i + 1: if the third one (i = 2) is the first
// to differ, the frame reported is 3 * kCheckpointFrames.
void Compare(const Replay& replay, const Replay& again, ResimulateResult& result) {
    const Claim& claim = replay.claim;
    result.matched = result.reachedRunOver && result.sceneMatches && result.metres == claim.metres &&
                     result.coins == claim.coins && result.shellsLeft == claim.shellsLeft &&
                     result.frames == claim.frames && result.eventHash == claim.eventHash;
    const auto& mine = again.claim.checkpoints;
    for (size_t i = 0; i < claim.checkpoints.size(); ++i) {
        // A checkpoint the second run did not get to counts as a difference too.
        if (i >= mine.size() || mine[i] != claim.checkpoints[i]) {
            result.firstDivergingFrame = static_cast<uint32_t>((i + 1) * kCheckpointFrames);
            return;
        }
    }
    if (!result.matched) {
        // The events agreed at every checkpoint: they parted within the frames after the last one.
        result.firstDivergingFrame = static_cast<uint32_t>(claim.checkpoints.size() * kCheckpointFrames);
    }
}

}  // namespace

ResimulateResult Resimulate(const Replay& replay, const ResimulateOptions& options) {
    // Declared first and so released last: the next caller gets in after this one's engine is
    // gone, its profile store is put back and its scratch folder is removed.
    std::lock_guard lock(OneAtATime());
    ResimulateResult result;
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        result.problem =
            "no scratch folder could be made in " + std::filesystem::temp_directory_path().string();
        return result;
    }
    RegisterLoadersOnce();
    // Different scene data does not end the re-simulation; it rules out matched, and the run is
    // still played for its numbers.
    result.sceneMatches = SceneDataHash(options.dataFolder) == replay.sceneHash;
    // The caller's profile store is its own again afterwards.
    struct KeepProfileStore {
        // The path is read when the struct is made, which must stay ahead of the UseProfileStore
        // call below. The destructor puts it back on every way out, the early returns included.
        std::string path = GameFacade::ProfileStore();
        ~KeepProfileStore() { GameFacade::UseProfileStore(path); }
    } keepProfileStore;
    GameFacade::UseProfileStore((scratch.Path() / "profile.db").string());
    if (auto problem = GameFacade::EditStoredProfile(SetupAsProfileEdits(replay.setup), nullptr)) {
        result.problem = "the replay's profile cannot be made: " + problem->text;
        return result;
    }
    auto engine = std::make_unique<eng::Engine>();
    engine->GetRandom().Seed(replay.setup.seed);
    // Code that asks this engine for the time gets the recorded moment, not that of the machine
    // replaying it.
    engine->SetClock(std::make_unique<eng::FixedClock>(eng::LocalDateTime{replay.setup.clockMicros}));
    ProvideGameServices(*engine);
    // A far run's physics differs in its last bits once the origin moves: an older replay is played as
    // it was recorded, with the origin still.
    engine->Service<WorldOrigin>().SetEnabled(replay.version >= kMovingOriginVersion);
    if (replay.setup.hasDailyDay) {
        engine->Service<DailyRoadSession>().FixDay(replay.setup.dailyDay);
    }
    GameFacade game(*engine);
    game.SetDataFolder(options.dataFolder);
    auto& board = engine->Service<sdk::LeaderboardService>();
    board.SetStorePath(GameFacade::LeaderboardStore());
    board.SetSignedIn(replay.setup.signedIn);
    // The store is opened here and not left for later, so a failure ends as a problem before a
    // frame has been played.
    if (!board.OpenStoreNow(GameFacade::StoreOpenPatience()).Usable()) {
        result.problem = "the scratch leaderboard cannot be opened";
        return result;
    }
    engine->Service<sdk::AdSimulator>().SetEventSink(ForwardAdEvent,
                                                     [] { return GameEvents::HasListeners(); });
    // Width and height come from the same source, never mixed. A replay without a view, watched at
    // 1280 by 720, gets a view of that size; if both widths are 0, no view is opened.
    const bool recordedView = replay.setup.viewWidth > 0;
    const int viewWidth = recordedView ? replay.setup.viewWidth : options.viewWidth;
    const int viewHeight = recordedView ? replay.setup.viewHeight : options.viewHeight;
    if (viewWidth > 0 && !engine->Service<eng::RenderSystem>().OpenHeadless(viewWidth, viewHeight)) {
        result.problem = "no offscreen view of the replay's size could be made";
        return result;
    }
    engine->Service<eng::AudioSystem>().StartOffline();

    RecorderSettings settings;
    settings.gameVersion = replay.gameVersion;
    settings.sceneHash = replay.sceneHash;
    settings.ticksPerSecond = replay.ticksPerSecond;
    // These are the replay's own sizes, not the ones chosen above: a view opened just for watching
    // is not recorded as part of the run.
    settings.viewWidth = replay.setup.viewWidth;
    settings.viewHeight = replay.setup.viewHeight;
    settings.signedIn = replay.setup.signedIn;
    auto& recorder = engine->Service<ReplayRecorder>();

    const auto document = std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(game.PlayScene()));
    if (document->Objects().empty()) {
        result.problem = "the play scene " + game.PlayScene() + " has no objects to play with";
        return result;
    }
    eng::SceneLoader loader;
    loader.LoadInto(*engine, document);

    eng::Time& time = engine->GetTime();
    // Set after loading, so that nothing the load did to the counters remains, and before the
    // recorder starts. The backlog belongs to the start as well, since the leftover time decides
    // in which frame the next physics step falls.
    time.time = replay.start.time;
    time.unscaledTime = replay.start.unscaledTime;
    time.fixedTime = replay.start.fixedTime;
    time.frameCount = replay.start.frameCount;
    time.fixedStepCount = replay.start.fixedStepCount;
    engine->SetFixedStepBacklog(replay.start.accumulator);
    recorder.Start(settings);

    int listener = -1;
    std::string line;
    if (options.eventLine) {
        line.reserve(1024);
        listener = GameEvents::ListenFields([&](std::string_view name, std::span<const EventField> fields) {
            if (recorder.Recording()) {
                // The time is rounded to milliseconds: 12.34567 becomes 12346 / 1000 = 12.346.
                FormatEventLine(line, name, std::round(engine->GetTime().time * 1000.0) / 1000.0, fields);
                // The view points into the buffer that the next event overwrites, so a receiver
                // that wants to keep the line must copy it.
                options.eventLine(std::string_view(line).substr(0, line.size() - 1));
            }
        });
    }
    size_t next = 0;
    const double ticksPerSecond = replay.ticksPerSecond;
    for (uint32_t frame = 0; frame < replay.stepTicks.size(); ++frame) {
        // Relies on the inputs being sorted by frame, as next just moves forward. With inputs at
        // frames 0, 0 and 3, two are fed before the first tick, none in frames 1 and 2, and the
        // last in frame 3.
        for (; next < replay.inputs.size() && replay.inputs[next].frame == frame; ++next) {
            FeedInput(*engine, replay, replay.inputs[next]);
        }
        game.TakeBackKey();
        recorder.BeginFrame(replay.stepTicks[frame]);
        // Dividing the recorded ticks by the recorded rate gives the same double on each replay:
        // 16667 ticks at 1000000 a second are 0.016667 seconds.
        const double seconds = static_cast<double>(replay.stepTicks[frame]) / ticksPerSecond;
        engine->Tick(seconds);
        // Runs are counted from 1: for a claim with runIndex 2 the loop plays on past the first
        // run over and stops in the frame that ends the second. That frame does not reach
        // afterFrame, so a finished run cannot be marked as stopped.
        if (recorder.RunsOver() >= replay.claim.runIndex || engine->QuitRequested()) {
            break;
        }
        if (options.afterFrame && !options.afterFrame(*engine, seconds)) {
            result.stopped = true;
            break;
        }
    }
    // The listener holds references to local variables of this function, so it must be gone before
    // they are.
    if (listener >= 0) {
        GameEvents::Unlisten(listener);
    }
    // This refers into the engine's recorder, so whatever is needed from it is copied into result
    // while the engine still exists.
    const Replay& again = recorder.Session();
    result.reachedRunOver = recorder.RunsOver() >= replay.claim.runIndex;
    result.frames =
        result.reachedRunOver ? again.claim.frames : static_cast<uint32_t>(again.stepTicks.size());
    // If the claimed run did not end, these values stay 0 and the frame count is the number of
    // steps played.
    if (result.reachedRunOver) {
        result.metres = again.claim.metres;
        result.coins = again.claim.coins;
        result.shellsLeft = again.claim.shellsLeft;
        result.eventHash = again.claim.eventHash;
    }
    Compare(replay, again, result);
    const auto* daily = engine->FindService<DailyRoadSession>();
    const auto* ghosts = engine->FindService<DailyGhosts>();
    if (result.reachedRunOver && daily && daily->Active() && ghosts && !ghosts->LiveTrack().Empty()) {
        result.ghost = ghosts->LiveTrack().Pack();
    }
    engine.reset();
    return result;
}

}  // namespace rr::replay
