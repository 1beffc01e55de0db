/*
 * Runs one session of the game, or plays back one replay, and turns the outcome into the process's
 * exit code. Run checks and locks the profile first, then sets up the drivers and the measuring,
 * opens the stores and outputs, starts the recorder and loads the scene. The headless and the
 * window loop differ in how they choose a step, but both go through Frame, which feeds input,
 * records it and then ticks the engine. Finish prints the reports and takes its result from
 * ExitCode, which also deals with a failed last save.
 */
#include "app/game_app.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/bench_report.h"
#include "app/bot.h"
#include "app/distance_cost.h"
#include "app/event_printer.h"
#include "app/long_run.h"
#include "app/online_session.h"
#include "app/replay_viewer.h"
#include "app/save_warning.h"
#include "app/script_driver.h"
#include "app/script_file.h"
#include "app/stop_signals.h"
#include "app/tank_in_view.h"
#include "app/window_identity.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/save/same_file.h"
#include "engine/save/sqlite_store_file.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/flow/ad_event_forwarding.h"
#include "game/flow/game_events.h"
#include "game/flow/game_facade.h"
#include "game/flow/game_services.h"
#include "game/replay/game_version.h"
#include "game/replay/replay_codec.h"
#include "game/replay/replay_recorder.h"
#include "game/replay/resimulate.h"
#include "game/replay/scene_hash.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/leaderboard/leaderboard_service.h"

namespace rr {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// A headless run with nothing to drive it shows ten seconds of the menu.
constexpr int64_t kIdleHeadlessFrames = 600;
// A frame after a stall (a dragged window, a resume) counts at most this long, so nothing jumps.
constexpr double kMaxFrameSeconds = 0.1;
// The pace of a window whose renderer does not wait for the display.
constexpr double kPacedFrameSeconds = 1.0 / 60.0;
// Exit codes besides 0 (see the README).
constexpr int kExitCannotRun = 1;
// What the game was given cannot be used: the profile, the leaderboard store, the data folder, the
// scene or a replay.
constexpr int kExitBadInput = 2;
// Also returned when the bot gives up or a long run falls short.
constexpr int kExitScriptFailed = 3;
constexpr int kExitLastSaveFailed = 4;
constexpr int kExitReplayDiffers = 5;
constexpr int kExitReplayOtherVersion = 6;
constexpr int kExitReplayOtherScene = 7;
constexpr const char* kSaveFailedBoxTitle = "Recoil Road: progress not saved";
constexpr int kExitScreenshotFailed = 8;
// Frame steps of a window are whole microseconds, so that a replay holds them exactly.
constexpr uint32_t kWindowTicksPerSecond = 1'000'000;
// The headless loop records one tick per frame, so this has to describe the same step as
// kHeadlessFrame.
constexpr uint32_t kHeadlessTicksPerSecond = 60;

// A message box does not wrap its text: lines of about `width` characters, broken at spaces.
std::string WrapForBox(std::string_view text, size_t width) {
    // With width 10, "one two three four" becomes "one two" (7 characters; "three" would make 13)
    // and "three four" (exactly 10, which still fits). A word longer than the width is not cut: it
    // gets a line to itself.
    std::string wrapped;
    size_t lineLength = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        start = end + 1;
    }
    return wrapped;
}

// The text closes the reason with a full stop, so reasons come without one. ReportFatal drops the
// program's name from the front when it shows the text in a box.
std::string ProfileUnusable(const std::string& path, const std::string& reason) {
    return "recoil-road: the profile " + path + " cannot be used: " + reason +
           ". It was left as it is; the game does not start without it.";
}

// Why the profile's files and the leaderboard's are not all distinct: two of them reach one file (the
// profile named as the leaderboard, or a link between them), so each store would take the other's file
// for its own. Empty when they are distinct.
std::string SharedGameFile(const std::string& profile, const std::string& leaderboard) {
    // SQLite keeps a journal and its index beside a database under these suffixes, so a profile
    // named like one of the leaderboard's side files clashes just as much as one named like the
    // store.
    const std::pair<std::string, std::string> files[] = {
        {profile, "the profile"},
        {profile + "-wal", "the profile's journal"},
        {profile + "-shm", "the profile's journal index"},
        {profile + ".lock", "the profile's lock file"},
        {leaderboard, "the leaderboard store"},
        {leaderboard + "-wal", "the leaderboard's journal"},
        {leaderboard + "-shm", "the leaderboard's journal index"},
    };
    // The second file starts after the first, so each pair is compared once and no file is
    // compared with itself. The first clash found is the one reported.
    for (auto first = std::begin(files); first != std::end(files); ++first) {
        for (auto second = first + 1; second != std::end(files); ++second) {
            if (eng::SameFile(first->first, second->first)) {
                return first->second + " " + first->first + " and " + second->second + " " + second->first +
                       " are the same file; give the profile a file name of its own";
            }
        }
    }
    return {};
}

// The profile is only ever a file name: relative names are taken from the working folder, never as
// SQLite's ":memory:" or "file:" URIs.
std::string AbsoluteProfilePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Normalising works on the text alone: from /games, "a/../b.db" becomes "/games/b.db" without
    // following links. If the working folder cannot be read, the name is used as it was given.
    return ec ? path : absolute.lexically_normal().string();
}

// Why a script could not press or click a control; empty when it could.
std::string PressProblem(eng::PressResult result) {
    switch (result) {
        case eng::PressResult::Clicked:
            return {};
        case eng::PressResult::NotFound:
            return "no control of that name";
        case eng::PressResult::Hidden:
            return "hidden";
        case eng::PressResult::NotPressable:
            return "not pressable";
    }
    // The switch has no default, so a compiler that checks enum switches can point out a result
    // that was added without a text.
    return {};
}

// Where the game's scenes are looked for; the build tree's note is written by the build (CMakeLists.txt).
eng::DataSearch GameDataSearch(const std::string& chosen) {
    eng::DataSearch search;
    search.chosen = chosen;
    search.chosenBy = "--data";
    search.environmentVariable = "RECOIL_ROAD_DATA";
    search.installFolder = std::filesystem::path("..") / "share" / "games" / "recoil-road";
    search.buildTreeNote = "build-tree-data.txt";
    search.marker = "play.json";
    return search;
}

// The registry is one for the whole process, so the flag is static too: a second GameApp in the
// same process does not register the loaders again.
void RegisterLoadersOnce() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
        GameFacade::RegisterComponents(eng::ComponentRegistry::Global());
    }
}

}  // namespace

// Only names the profile; ClaimProfile checks and locks it later. The seed set here holds unless
// PlayOnline replaces it with the one from a session ticket.
GameApp::GameApp(AppOptions options, std::chrono::steady_clock::time_point processStart)
    : options_(std::move(options)),
      engine_(std::make_unique<eng::Engine>()),
      game_(std::make_unique<GameFacade>(*engine_)),
      processStart_(processStart) {
    engine_->GetRandom().Seed(options_.seed);
    ProvideGameServices(*engine_);
    GameFacade::UseProfileStore(
        AbsoluteProfilePath(options_.profile.empty() ? GameFacade::DefaultProfileStore() : options_.profile));
}

// Users go before what they use. The bot keeps a reference to the engine and the printer's
// listener reads the engine's clock, so both must be gone before the engine is torn down; the
// facade was built on the engine and goes just before it.
GameApp::~GameApp() {
    saveWarning_.reset();
    bot_.reset();
    script_.reset();
    printer_.reset();
    game_.reset();
    engine_.reset();
}

// Writes to stderr in either mode and adds a message box only when there is a player at a screen:
// in a headless run nobody could close it.
void GameApp::ReportFatal(const std::string& message) const {
    std::fprintf(stderr, "%s\n", message.c_str());
    if (!options_.headless) {
        const eng::Window* window = engine_->Service<eng::RenderSystem>().GetWindow();
        constexpr std::string_view kPrefix = "recoil-road: ";
        // The box already has the game's name as its title, so "recoil-road: the profile ..." is
        // shown there as "The profile ...".
        const std::string_view text = std::string_view(message).starts_with(kPrefix)
                                          ? std::string_view(message).substr(kPrefix.size())
                                          : std::string_view(message);
        std::string boxText = WrapForBox(text, 60);
        if (!boxText.empty()) {
            // The cast matters: toupper is undefined for a negative char, which a byte outside
            // ASCII can be.
            boxText[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(boxText[0])));
        }
        // Failures before OpenOutputs come while there is no window yet; the box then has no
        // parent.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Recoil Road", boxText.c_str(),
                                 window ? window->Handle() : nullptr);
    }
}

// Blocks until the player answers. True means that the save should be tried again, false that the
// progress may be lost.
bool GameApp::AskToRetryTheSave() const {
    const std::string text =
        WrapForBox("The last save of your profile failed: " + GameFacade::LastSaveError() +
                       ". Progress since the last save is not stored. Retry the save, or "
                       "quit anyway and lose that progress?",
                   60);
    // The numbers are the ids SDL hands back in `pressed`: Return retries and Escape quits.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Retry"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Quit anyway"},
    };
    const eng::Window* window = engine_->Service<eng::RenderSystem>().GetWindow();
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_WARNING;
    box.window = window ? window->Handle() : nullptr;
    box.title = kSaveFailedBoxTitle;
    box.message = text.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No box can be shown: the player cannot answer, so the game quits as before.
        std::fprintf(stderr, "recoil-road: the message box cannot be shown (%s)\n", SDL_GetError());
        return false;
    }
    // Only the Retry button counts as consent; a box closed without a choice is taken as quitting.
    return pressed == 1;
}

// Each step runs only while `problem` is empty, so the first obstacle is the one the player reads
// and later steps never act on a path already found bad.
bool GameApp::ClaimProfile() {
    const std::string& path = GameFacade::ProfileStore();
    std::string problem = eng::StorePathProblem(path);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // create_directories also returns false when the folder is already there, so only the error
    // code tells a failure from that.
    if (problem.empty() && !std::filesystem::create_directories(folder, ec) && ec) {
        problem = "its folder " + folder.string() + " cannot be made: " + ec.message();
    }
    if (problem.empty()) {
        problem = SharedGameFile(path, GameFacade::LeaderboardStore());
    }
    // One game per profile: the locks are held until the process ends. The one on the profile file itself
    // refuses a second copy that reaches it by another name (a link, `sub/../`).
    if (problem.empty() && !profileLock_.Acquire(path + ".lock", problem)) {
        problem = eng::DescribeStoreFailure(path + ".lock", problem);
    }
    std::error_code missing;
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // existing here, and Run tries the lock again later.
    if (problem.empty() && std::filesystem::exists(path, missing)) {
        problem = LockProfileFile();
    }
    if (!problem.empty()) {
        ReportFatal(ProfileUnusable(path, problem));
        return false;
    }
    return true;
}

std::string GameApp::LockProfileFile() {
    const std::string& path = GameFacade::ProfileStore();
    std::string problem;
    // May be called twice: ClaimProfile locks a profile that already exists, and Run calls again
    // before play. With the lock held the second call does nothing and returns an empty problem.
    if (!profileFileLock_.Held() && !profileFileLock_.Acquire(path, problem)) {
        problem = eng::DescribeStoreFailure(path, problem);
    }
    return problem;
}

// True means that the start may go on, also when there was nothing to edit or dump. Run ends right
// after it when a dump was asked for.
bool GameApp::PrepareProfile() {
    if (options_.sets.empty() && !options_.dumpProfile) {
        return true;
    }
    std::string dump;
    // A null pointer says that no dump is wanted. Only an unusable profile is reported as fatal,
    // with a box; a refused edit gets a line on stderr.
    if (auto problem = GameFacade::EditStoredProfile(options_.sets, options_.dumpProfile ? &dump : nullptr)) {
        if (problem->unusable) {
            ReportFatal(ProfileUnusable(GameFacade::ProfileStore(), problem->text));
        } else {
            std::fprintf(stderr, "recoil-road: %s\n", problem->text.c_str());
        }
        return false;
    }
    if (options_.dumpProfile) {
        std::printf("%s\n", dump.c_str());
    }
    return true;
}

// Needs the leaderboard store open and must come before the first frame, since a ticket's seed
// replaces the one from the options. Without a ticket the session keeps the seed it had.
void GameApp::PlayOnline() {
    auto& board = engine_->Service<sdk::LeaderboardService>();
    board.UseServer(options_.server, OnlineCredentialsPath(GameFacade::ProfileStore()));
    if (const auto roadSeed = TakeSessionTicket(board, kTicketPatience)) {
        engine_->GetRandom().Seed(*roadSeed);
    }
}

// Opens the store during start-up, so that one that cannot be used ends the game with its reason
// before a window appears.
bool GameApp::OpenLeaderboard() {
    auto& board = engine_->Service<sdk::LeaderboardService>();
    board.SetStorePath(GameFacade::LeaderboardStore());
    const eng::SaveOpenResult result = board.OpenStoreNow(GameFacade::StoreOpenPatience());
    if (!result.Usable()) {
        ReportFatal("recoil-road: the leaderboard store " + board.StorePath() + " cannot be used: " +
                    result.reason + ". It was left as it is; the game does not start without it.");
        return false;
    }
    return true;
}

// Relies on needsPicture_, which Run works out first: a headless run opens a renderer only when
// something will be drawn.
bool GameApp::OpenOutputs() {
    auto& render = engine_->Service<eng::RenderSystem>();
    if (!options_.headless) {
        eng::WindowOptions window;
        window.width = options_.width;
        window.height = options_.height;
        window.windowClass = kAppId;
        window.iconFile = WindowIconFile(eng::CurrentPlatformFacts().executableFolder);
        if (!render.OpenWindow(window)) {
            std::fprintf(stderr, "recoil-road: no window could be opened (%s); try --headless\n",
                         SDL_GetError());
            return false;
        }
    } else if (needsPicture_ && !render.OpenHeadless(options_.width, options_.height)) {
        std::fprintf(stderr, "recoil-road: the offscreen renderer could not be opened (%s)\n",
                     SDL_GetError());
        return false;
    }
    // Frame uses it without a check, so it has to exist before either loop starts.
    saveWarning_ = std::make_unique<SaveWarning>(*engine_);
    auto& audio = engine_->Service<eng::AudioSystem>();
    if (options_.headless) {
        audio.StartOffline();
    } else {
        audio.Start();
    }
    return true;
}

bool GameApp::FindData() {
    const eng::DataFolder data =
        eng::FindDataFolder(GameDataSearch(options_.data), eng::CurrentPlatformFacts());
    if (!data.folder) {
        std::fprintf(stderr, "recoil-road: %s\n", data.problem.c_str());
        return false;
    }
    // Kept for the scene hash as well, so StartRecording and PlayReplay depend on this having
    // succeeded.
    dataFolder_ = data.folder->string();
    game_->SetDataFolder(dataFolder_);
    return true;
}

// Each failure here sets unplayable_, from which Run picks the exit code. The components are
// registered before any scene is loaded.
bool GameApp::LoadPlayScene() {
    RegisterLoadersOnce();
    if (!options_.scene.empty()) {
        // The game resolves relative scene names against the data folder, not the working one.
        game_->SetPlayScene(std::filesystem::absolute(options_.scene).string());
    }
    const std::string path = game_->PlayScene();
    // Read once up front: a scene that cannot be played stops here with its problems, each logged once.
    auto document = std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(path));
    if (document->Objects().empty()) {
        std::fprintf(stderr, "recoil-road: the play scene %s has no objects to play with\n", path.c_str());
        unplayable_ = true;
        return false;
    }
    // Having objects is not enough: the facade also looks for what the game itself needs in the
    // scene and says what is wrong.
    if (const std::string problem = GameFacade::PlaySceneProblem(*document); !problem.empty()) {
        std::fprintf(stderr, "recoil-road: %s\n", problem.c_str());
        unplayable_ = true;
        return false;
    }
    if (!options_.headless && document->Ok()) {
        // A player sees the splash while the play scene loads behind it.
        if (!game_->OpenWithSplash()) {
            ReportFatal("recoil-road: the splash scene " + game_->SplashScene() +
                        " is missing or damaged (see above): the game cannot start");
            unplayable_ = true;
            return false;
        }
        return true;
    }
    // Headless runs, and scenes with problems already reported, start in the play scene at once.
    eng::SceneLoader loader;
    // The loader gets the document read above instead of the path, so the checks and the game see
    // the same content.
    loader.LoadInto(*engine_, document);
    return true;
}

eng::Vec2 GameApp::FreeTapPoint() {
    // The middle of the lower screen half is where a player taps; controls there move it aside.
    const auto view = engine_->Service<eng::RenderSystem>().View();
    // Without a renderer the view is empty, as in a headless run that draws nothing; the size from
    // the options then stands in.
    const float width = view.width > 0 ? static_cast<float>(view.width) : static_cast<float>(options_.width);
    const float height =
        view.height > 0 ? static_cast<float>(view.height) : static_cast<float>(options_.height);
    auto& ui = engine_->Service<eng::UISystem>();
    // Tries 30 points, a row at a time. The origin is at the bottom, so on a 1280 by 720 view the
    // first is (640, 252), a little below the middle; the later rows move alternately up and down
    // from there.
    for (float fy : {0.35f, 0.45f, 0.25f, 0.55f, 0.15f, 0.65f}) {
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            const eng::Vec2 screen(fx * width, fy * height);
            // The UI is hit-tested in its own design coordinates, not in pixels, hence the
            // conversion. The first point that meets no control wins.
            if (!ui.Raycast(ui.ScreenToDesign(screen))) {
                return screen;
            }
        }
    }
    // Controls cover all the points tried: the first is given anyway, and the tap then goes to
    // whatever lies there.
    return {0.5f * width, 0.35f * height};
}

// The order sets which limit counts. A quit or an unusable profile ends the run in any case, and a
// frame count given by the user then overrides the drivers. A failed script stops the bot too,
// while a finished one lets the bot play on.
bool GameApp::HeadlessShouldStop() const {
    const int64_t frames = engine_->GetTime().frameCount;
    if (engine_->QuitRequested() || !GameFacade::ProfileUnusable().empty()) {
        return true;
    }
    if (options_.frames > 0) {
        return frames >= options_.frames;
    }
    if (script_ && (script_->Failed() || (script_->Finished() && !bot_))) {
        return true;
    }
    if (bot_) {
        return bot_->Finished();
    }
    if (longRun_) {
        return longRun_->Finished();
    }
    // Reached without a bot or a long run: a script still going keeps the run alive, and with no
    // driver the idle limit applies.
    return !script_ && frames >= kIdleHeadlessFrames;
}

// `seconds` and `ticks` are the same step in two units; the ticks are in the rate that
// StartRecording gave the recorder. The drivers and keys must come before the recorder, and the
// recorder before the tick, or the replay would miss input the engine acted on.
void GameApp::Frame(double seconds, uint32_t ticks) {
    // Read before the drivers run, so a checkpoint made by any part of the frame, not only by the
    // tick, marks it.
    const uint64_t checkpointsBefore = GameFacade::Checkpoints();
    if (bench_) {
        bench_->BeginFrame();
    }
    if (script_) {
        script_->Update();
    }
    if (bot_ || longRun_) {
        // The bot takes the hourly reward whenever it is offered (not through an advert that covers the
        // game), so the menu is free for the next run.
        if (!engine_->Paused()) {
            game_->CollectHourlyReward();
        }
    }
    if (bot_) {
        bot_->Update();
    }
    if (longRun_) {
        longRun_->Update();
    }
    TakeKeys();
    // What the drivers fed is in: the recorder takes the frame as the engine will see it.
    const auto recordStart = BenchReport::Clock::now();
    engine_->Service<replay::ReplayRecorder>().BeginFrame(ticks);
    if (bench_) {
        // This span also lies within the measured frame, so the recording is a share of the
        // frame's cost and not an addition to it.
        bench_->AddRecording(BenchReport::Clock::now() - recordStart);
    }
    engine_->Tick(seconds);
    // After the tick, so a switch made in the settings panel during this frame reaches the window
    // in the same frame.
    ApplyStoredFullScreen();
    saveWarning_->Follow(GameFacade::LastSaveFailed(), GameFacade::LastSaveError());
    if (bench_) {
        if (GameFacade::Checkpoints() != checkpointsBefore) {
            bench_->MarkCheckpoint();
        }
        bench_->EndFrame(engine_->GetTime().deltaTime, engine_->Service<eng::RenderSystem>().HasTarget(),
                         game_->RunInProgress());
        bench_->SampleWorld(*engine_);
        if (distanceCost_ && game_->RunInProgress()) {
            distanceCost_->Add(game_->CameraX(), bench_->LastFrameMillis());
        }
        // tankInView_ is made together with bench_, so it needs no check of its own here.
        SampleTankInView();
    }
}

void GameApp::TakeKeys() {
    game_->TakeBackKey();
    eng::Input& input = engine_->GetInput();
    if (input.TakeKey(eng::KeyAction::FullScreen)) {
        eng::Window* window = engine_->Service<eng::RenderSystem>().GetWindow();
        // With a window its actual state is turned over; without one the stored setting is, and a
        // setting not loaded yet counts as off.
        const bool on = window ? !window->FullScreen() : !game_->FullScreenSetting().value_or(false);
        if (window) {
            window->SetFullScreen(on);
        }
        game_->KeepFullScreenSetting(on);
        // Remembered as applied, so that ApplyStoredFullScreen does not take the new setting for a
        // change still to be made.
        fullScreenApplied_ = game_->FullScreenSetting();
    }
    // A key's tap is a pointer tap where a player taps the world, so the same layers claim it: a popup's
    // shade, the pause overlay, an advert.
    if (input.TakeKey(eng::KeyAction::Tap) && !input.PointerHeld()) {
        // The pointer's place is kept and put back, so that after a key's tap the game still sees
        // the pointer where the player left it. A key is not turned into a tap while the pointer
        // is held, because the release would end that hold.
        const eng::Vec2 pointer = input.PointerPosition();
        input.SetPointerPosition(FreeTapPoint());
        input.Press();
        input.Release();
        input.SetPointerPosition(pointer);
    }
}

void GameApp::ApplyStoredFullScreen() {
    // The stored setting once the profile has loaded, then each change of it (the settings panel's).
    const auto on = game_->FullScreenSetting();
    if (!on || on == fullScreenApplied_) {
        return;
    }
    eng::Window* window = engine_->Service<eng::RenderSystem>().GetWindow();
    // The window is switched only if it differs. Since only a change of the setting gets this far,
    // a window whose mode was altered by other means is not forced back each frame.
    if (window && window->FullScreen() != *on) {
        window->SetFullScreen(*on);
    }
    fullScreenApplied_ = on;
}

void GameApp::SampleTankInView() {
    const eng::Camera* camera = game_->MainCamera();
    // Asks for a run in progress first, because the tank is then dereferenced without a check.
    // Frames without a run or camera are passed on as a gap.
    if (game_->RunInProgress() && camera) {
        tankInView_->RunFrame(TankBodyBox(*game_->Tank()), ViewOnGround(*camera));
    } else {
        tankInView_->OutsideRun();
    }
}

// The loops poll this between frames, so a signal does not cut a frame short; it becomes an
// ordinary quit and goes through Finish like any other.
void GameApp::QuitOnStopSignal() {
    if (StopSignalArrived()) {
        engine_->Quit();
    }
}

void GameApp::RunHeadlessLoop() {
    // A run played for a server is played at the clock's speed: the server counts no more game time than
    // real time since the session's ticket.
    const bool paced = !options_.server.empty();
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    // The signal is looked at before each stop test, the first included, so a signal that came
    // during loading ends the run without a frame.
    for (QuitOnStopSignal(); !HeadlessShouldStop(); QuitOnStopSignal()) {
        if (paced) {
            // Each due time is counted from the start, not from the last frame, so small delays do
            // not add up: frame 90 is due 1.5 s in. After a slow frame the next ones do not sleep
            // until the loop has caught up.
            std::this_thread::sleep_until(start +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(kHeadlessFrame * frames)));
        }
        Frame(kHeadlessFrame, 1);
        ++frames;
    }
    // The loop stops on a finished bot without a quit having been asked for; asking here ends the
    // session the way the window loop does.
    if (bot_ && bot_->Finished()) {
        engine_->Quit();
    }
    if (paced) {
        // Calls to the server may still be under way when the last frame is done, so they get some
        // time before the process ends.
        SettleServerCalls(engine_->Service<sdk::LeaderboardService>(), kSettlePatience);
    }
}

void GameApp::RunWindowLoop() {
    auto& render = engine_->Service<eng::RenderSystem>();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The clock starts here, after loading, so that the first step does not contain the loading
    // time.
    lastFrame_ = SDL_GetPerformanceCounter();
    frameStart_ = lastFrame_;
    // The lambdas hold copies and a pointer to the render service but no reference to a local
    // variable, so they do not depend on this function's stack frame.
    const auto frame = [this, render = &render, frequency] {
        if (bot_ && bot_->Finished()) {
            engine_->Quit();
        }
        QuitOnStopSignal();
        if (engine_->QuitRequested() || !GameFacade::ProfileUnusable().empty()) {
            return eng::FrameNext::Stop;
        }
        render->PumpEvents();
        if (engine_->PausedFor(eng::PauseReason::Focus)) {
            // Nothing moves while the window is in the background; the clock restarts on return. (Under
            // an advert or the pause overlay the frames go on: the card counts down, the overlay answers,
            // the game stands.) One picture is drawn on the way out, so a paused game shows it is paused.
            if (!awayPictureDrawn_) {
                awayPictureDrawn_ = true;
                engine_->Tick(0);
            }
            lastFrame_ = SDL_GetPerformanceCounter();
            return eng::FrameNext::Idle;
        }
        awayPictureDrawn_ = false;
        frameStart_ = SDL_GetPerformanceCounter();
        const double seconds =
            std::min(kMaxFrameSeconds, static_cast<double>(frameStart_ - lastFrame_) / frequency);
        lastFrame_ = frameStart_;
        const auto ticks = static_cast<uint32_t>(std::llround(seconds * kWindowTicksPerSecond));
        // The engine gets the rounded step, the very one that is recorded: 16.6667 ms becomes
        // 16,667 ticks and is played as 0.016667 s. Passing `seconds` would let the replay drift
        // from the run.
        Frame(static_cast<double>(ticks) / kWindowTicksPerSecond, ticks);
        return eng::FrameNext::Frame;
    };
    // Gives the seconds left of this frame's 1/60: after 5 ms of work about 0.0117, after a slow
    // frame a negative number. With vsync the present already waits, so no further wait is asked
    // for.
    const auto pace = [this, render = &render, frequency] {
        if (render->PresentsInVsync()) {
            return 0.0;
        }
        return kPacedFrameSeconds -
               static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency;
    };
    inFrameLoop_ = true;
    // Finish runs in the callback when the loop ends and leaves its result in exitCode_, from
    // where Run returns it.
    eng::RunFrameLoop(frame, pace, [this] {
        inFrameLoop_ = false;
        exitCode_ = Finish();
    });
}

// Called once by either path when the frames are over. The reports are printed before ExitCode,
// which may hold the game at a message box.
int GameApp::Finish() {
    if (bench_) {
        std::fputs(bench_->Format().c_str(), stderr);
        std::fputs(bench_->FormatWorld().c_str(), stderr);
        std::fputs(tankInView_->Format().c_str(), stderr);
        std::fputs(
            bench_->FormatRecording(engine_->Service<replay::ReplayRecorder>().LastReplay().size()).c_str(),
            stderr);
        if (distanceCost_) {
            std::fputs(distanceCost_->Format().c_str(), stderr);
        }
    }
    if (longRun_) {
        std::fprintf(stderr, "recoil-road: the long run %s %.0f m (%.0f km asked)\n",
                     longRun_->FellShort() ? "ended at" : "reached", game_->CameraX(),
                     longRun_->Metres() / 1000);
    }
    if (!options_.screenshot.empty()) {
        auto& render = engine_->Service<eng::RenderSystem>();
        // A window writes its screenshot while drawing the next picture, so ask first, then draw.
        render.SaveScreenshot(options_.screenshot);
        render.Render();
        // Only reported here; the exit code comes from the renderer's own count of failed
        // screenshots, which also covers those a script asked for.
        if (!render.LastScreenshotWritten()) {
            std::fprintf(stderr, "recoil-road: the screenshot %s could not be written\n",
                         options_.screenshot.c_str());
        }
    }
    return ExitCode();
}

// The order is the ranking: the first trouble that applies gives the code. An unusable profile
// comes before a failed save, then the drivers' failures, and a missing screenshot counts only if
// nothing else went wrong.
int GameApp::ExitCode() {
    if (!GameFacade::ProfileUnusable().empty()) {
        ReportFatal(ProfileUnusable(GameFacade::ProfileStore(), GameFacade::ProfileUnusable()));
        return kExitBadInput;
    }
    if (!GameFacade::CannotStart().empty()) {
        return kExitBadInput;
    }
    if (GameFacade::LastSaveFailed() && !options_.headless) {
        // A windowed player hears of it before the window goes, and may try again (the store may have
        // been let go meanwhile).
        while (GameFacade::LastSaveFailed() && AskToRetryTheSave()) {
            // The loop ends when a save succeeds or the player declines. A box that cannot be
            // shown counts as declining, so it cannot go round for ever.
            GameFacade::SaveNow("quit");
        }
    }
    // Progress that is not stored outweighs a script's failure (reported at its line as it happened).
    if (GameFacade::LastSaveFailed()) {
        std::fprintf(stderr,
                     "recoil-road: the last save of the profile %s failed (%s); progress since the last "
                     "\"saved\" is not stored\n",
                     GameFacade::ProfileStore().c_str(), GameFacade::LastSaveError().c_str());
        return kExitLastSaveFailed;
    }
    if ((script_ && script_->Failed()) || (bot_ && bot_->GaveUp()) || (longRun_ && longRun_->FellShort())) {
        return kExitScriptFailed;
    }
    if (engine_->Service<eng::RenderSystem>().ScreenshotFailures() > 0) {
        return kExitScreenshotFailed;
    }
    return 0;
}

// Needs the data folder for the hash and the opened outputs for the view size. The version and
// hash stored here are what PlayReplay compares before it plays anything.
void GameApp::StartRecording() {
    replay::RecorderSettings settings;
    settings.gameVersion = replay::ThisGameVersion();
    settings.sceneHash = replay::SceneDataHash(dataFolder_);
    // Must be the unit of the ticks that Frame receives: 1 per frame at 60 a second, or about
    // 16,667 per frame at a million.
    settings.ticksPerSecond = options_.headless ? kHeadlessTicksPerSecond : kWindowTicksPerSecond;
    const eng::ViewRect view = engine_->Service<eng::RenderSystem>().View();
    settings.viewWidth = view.width;
    settings.viewHeight = view.height;
    settings.signedIn = !options_.signedOut;
    engine_->Service<replay::ReplayRecorder>().Start(settings);
}

// Goes from cheap checks to costly ones: size, reading, decoding, version, scene data, and only
// then the simulation. It uses no profile.
int GameApp::PlayReplay() {
    const bool watching = !options_.watch.empty();
    const std::string& path = watching ? options_.watch : options_.replay;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The error is tested first, as the size means nothing then. The limit comes before the buffer
    // is made, so an oversized file is refused without memory being set aside for it.
    if (ec || size > replay::kMaxReplayBytes) {
        std::fprintf(stderr, "recoil-road: the replay %s cannot be played: %s\n", path.c_str(),
                     ec ? ec.message().c_str() : "it is larger than a replay may be (4 MiB)");
        return kExitBadInput;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // One test for three cases: a file that did not open, one that failed while reading, and one
    // that became shorter since its size was taken.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        std::fprintf(stderr, "recoil-road: the replay %s cannot be read\n", path.c_str());
        return kExitBadInput;
    }
    auto decoded = replay::DecodeReplay(bytes);
    if (const auto* error = std::get_if<replay::DecodeError>(&decoded)) {
        std::fprintf(stderr, "recoil-road: the replay %s cannot be played: %s (at byte %zu)\n", path.c_str(),
                     error->message.c_str(), error->offset);
        return kExitBadInput;
    }
    const replay::Replay& run = std::get<replay::Replay>(decoded);
    // Another build or other scene data would not give the same run: said before any time is spent on it.
    if (run.gameVersion != replay::ThisGameVersion()) {
        std::fprintf(stderr,
                     "recoil-road: the replay %s was made by version %s of the game; this is version %s\n",
                     path.c_str(), run.gameVersion.c_str(), replay::ThisGameVersion());
        return kExitReplayOtherVersion;
    }
    if (run.sceneHash != replay::SceneDataHash(dataFolder_)) {
        std::fprintf(stderr, "recoil-road: the replay %s was made with other scene data than %s holds\n",
                     path.c_str(), dataFolder_.c_str());
        return kExitReplayOtherScene;
    }
    replay::ResimulateOptions resim;
    resim.dataFolder = dataFolder_;
    if (!options_.quiet) {
        // Events go to stdout and the verdict to stderr, so the event lines can be piped or
        // compared on their own.
        resim.eventLine = [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        };
    }
    // Declared outside the branch because the afterFrame hook refers to it and is still called
    // during Resimulate.
    ReplayViewer viewer;
    if (watching) {
        std::string error;
        if (!viewer.Open(options_.width, options_.height, "Recoil Road: " + path, error)) {
            std::fprintf(stderr, "recoil-road: no window could be opened (%s)\n", error.c_str());
            return kExitCannotRun;
        }
        resim.afterFrame = [&viewer](eng::Engine& engine, double seconds) {
            return viewer.AfterFrame(engine, seconds);
        };
        resim.viewWidth = options_.width;
        resim.viewHeight = options_.height;
    }
    const replay::ResimulateResult result = replay::Resimulate(run, resim);
    std::fflush(stdout);
    // Tested before the result is judged: a replay the viewer broke off has only part of its run
    // to compare, and stopping it is no failure.
    if (result.stopped) {
        std::fprintf(stderr, "recoil-road: the replay %s was stopped by frame %u of %zu\n", path.c_str(),
                     result.frames, run.stepTicks.size());
        return 0;
    }
    if (!result.problem.empty()) {
        std::fprintf(stderr, "recoil-road: the replay %s cannot be played: %s\n", path.c_str(),
                     result.problem.c_str());
        return kExitCannotRun;
    }
    if (result.matched) {
        std::fprintf(stderr,
                     "recoil-road: the replay %s reproduced: %lld m, %lld coins, %d shells left, %u frames\n",
                     path.c_str(), static_cast<long long>(result.metres),
                     static_cast<long long>(result.coins), result.shellsLeft, result.frames);
        // A ghost is written only from a run that reproduced its claim.
        return options_.ghostOut.empty() ? 0 : WriteGhost(result.ghost);
    }
    std::string where;
    // Known only in some cases; without it the message just compares the totals.
    if (result.firstDivergingFrame) {
        where = "; its events parted by frame " + std::to_string(*result.firstDivergingFrame);
    }
    std::fprintf(
        stderr,
        "recoil-road: the replay %s did not reproduce: %lld m, %lld coins, %d shells left, %u frames "
        "against the claimed %lld m, %lld coins, %d shells left, %u frames%s\n",
        path.c_str(), static_cast<long long>(result.metres), static_cast<long long>(result.coins),
        result.shellsLeft, result.frames, static_cast<long long>(run.claim.metres),
        static_cast<long long>(run.claim.coins), run.claim.shellsLeft, run.claim.frames, where.c_str());
    return kExitReplayDiffers;
}

int GameApp::WriteGhost(const std::vector<uint8_t>& ghost) {
    const std::string& path = options_.ghostOut;
    if (ghost.empty()) {
        std::fprintf(stderr, "recoil-road: the replay's run was not a daily one: it has no ghost for %s\n",
                     path.c_str());
        return kExitBadInput;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(ghost.data()), static_cast<std::streamsize>(ghost.size()));
    // Closed before the test, so an error in writing out the last buffered bytes is noticed too. A
    // file that could not be opened ends in the same test.
    out.close();
    if (!out) {
        std::fprintf(stderr, "recoil-road: the ghost track cannot be written to %s\n", path.c_str());
        return kExitCannotRun;
    }
    return 0;
}

int GameApp::DumpReplay() {
    GameFacade::ProfileProblem problem;
    // No value means that the profile could not be used, an empty one that it holds no such replay
    // yet; the two are reported differently.
    const auto bytes = GameFacade::StoredReplay(options_.dumpReplay == "best", problem);
    if (!bytes) {
        ReportFatal(ProfileUnusable(GameFacade::ProfileStore(), problem.text));
        return kExitBadInput;
    }
    if (bytes->empty()) {
        std::fprintf(stderr, "recoil-road: the profile %s keeps no replay of its %s run yet\n",
                     GameFacade::ProfileStore().c_str(), options_.dumpReplay.c_str());
        return kExitBadInput;
    }
    std::fwrite(bytes->data(), 1, bytes->size(), stdout);
    // fwrite may leave the bytes in the buffer, so it is the flush that shows whether they could
    // be written out.
    return std::fflush(stdout) == 0 ? 0 : kExitCannotRun;
}

// The order is deliberate: what can fail on bad input comes before what a player would see. The
// profile is claimed first, then data and script are checked, and the window opens only after the
// leaderboard store has been accepted.
int GameApp::Run() {
    // The game's own handlers, not SDL's: every signal that asks it to stop saves the profile first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    CatchStopSignals();
    // Leaves before the profile is claimed, so a replay can be played while another copy of the
    // game holds the lock.
    if (!options_.replay.empty() || !options_.watch.empty()) {
        return FindData() ? PlayReplay() : kExitBadInput;
    }
    if (!ClaimProfile() || !PrepareProfile()) {
        return kExitBadInput;
    }
    if (options_.dumpProfile) {
        return 0;
    }
    if (!options_.dumpReplay.empty()) {
        return DumpReplay();
    }
    if (!FindData()) {
        return 2;
    }
    // A profile that did not exist yet is locked once the game is sure to play (nothing is written before).
    if (const std::string problem = LockProfileFile(); !problem.empty()) {
        ReportFatal(ProfileUnusable(GameFacade::ProfileStore(), problem));
        return kExitBadInput;
    }
    Script script;
    if (!options_.script.empty()) {
        // Read and parsed before any window opens, so a mistake in the script is told at once and
        // not in the middle of a session.
        const ScriptFile file = ReadScriptFile(options_.script);
        if (!file.text) {
            std::fprintf(stderr, "recoil-road: the script %s cannot be used: %s\n", options_.script.c_str(),
                         file.problem.c_str());
            return kExitScriptFailed;
        }
        auto parsed = ParseScript(*file.text);
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            std::fprintf(stderr, "recoil-road: %s: %s\n", options_.script.c_str(), error->message.c_str());
            return kExitScriptFailed;
        }
        script = std::get<Script>(std::move(parsed));
    }
    // A headless run prints its events unless told to be quiet; a window prints them only on
    // request, and quiet wins over both.
    if (!options_.quiet && (options_.headless || options_.events)) {
        printer_ = std::make_unique<EventPrinter>(*engine_, stdout);
    }
    engine_->Service<sdk::LeaderboardService>().SetSignedIn(!options_.signedOut);
    // The advert networks report through the game's events.
    engine_->Service<sdk::AdSimulator>().SetEventSink(ForwardAdEvent,
                                                      [] { return GameEvents::HasListeners(); });
    // The hooks capture this object, which holds the driver that calls them; the destructor drops
    // that driver before the game and engine they reach for.
    ScriptHooks hooks;
    hooks.screenshot = [this](const std::string& path) {
        return engine_->Service<eng::RenderSystem>().SaveScreenshot(path);
    };
    // With a window the file is written while the next picture is drawn, so the script has to know
    // that it is not there yet when the call returns.
    hooks.screenshotFromItsFrame = [this] {
        return engine_->Service<eng::RenderSystem>().GetWindow() != nullptr;
    };
    hooks.press = [this](const std::string& name) { return PressProblem(game_->Press(name)); };
    hooks.controlPoint = [this](const std::string& name, eng::Vec2& point) {
        return PressProblem(game_->Locate(name, point));
    };
    hooks.freeTapPoint = [this]() { return FreeTapPoint(); };
    hooks.adsFill = [this](bool on) { engine_->Service<sdk::AdSimulator>().SetFill(on); };
    hooks.adsNext = [this](const std::string& outcome) {
        // An outcome that does not parse leaves the next advert as it was.
        if (auto next = sdk::ParseNextShow(outcome)) {
            engine_->Service<sdk::AdSimulator>().SetNextShow(*next);
        }
    };
    hooks.signIn = [this](bool on) { engine_->Service<sdk::LeaderboardService>().SetSignedIn(on); };
    hooks.screenSize = [this]() {
        const auto view = engine_->Service<eng::RenderSystem>().View();
        return eng::Vec2(static_cast<float>(view.width), static_cast<float>(view.height));
    };
    if (!options_.script.empty()) {
        script_ = std::make_unique<ScriptDriver>(*engine_, std::move(script), std::move(hooks));
    }
    // Comes after the script driver is made, since it asks the script for screenshots, and before
    // OpenOutputs, which acts on the answer.
    needsPicture_ = !options_.screenshot.empty() || (script_ && script_->HasScreenshots()) || options_.render;
    if (options_.autoplay > 0) {
        Bot::Hooks botHooks;
        botHooks.freeTapPoint = [this]() { return FreeTapPoint(); };
        botHooks.collect = [this]() { return game_->CollectRun(); };
        bot_ = std::make_unique<Bot>(*engine_, options_.seed, options_.autoplay, std::move(botHooks),
                                     options_.tapRate);
    }
    if (options_.longRunKm > 0) {
        longRun_ =
            std::make_unique<LongRun>(*engine_, options_.longRunKm, [this]() { return FreeTapPoint(); });
    }
    if (options_.bench) {
        // Given the process's start, so the start-up figures include everything done before this
        // line.
        bench_ = std::make_unique<BenchReport>(processStart_);
        tankInView_ = std::make_unique<TankInView>();
        if (longRun_) {
            distanceCost_ = std::make_unique<DistanceCost>();
        }
    }
    if (!OpenLeaderboard()) {
        return kExitBadInput;
    }
    if (!options_.server.empty()) {
        PlayOnline();
    }
    if (!OpenOutputs()) {
        return kExitCannotRun;
    }
    // After the outputs, whose view size it stores, and before the scene, so the recorder is ready
    // when the first frame comes.
    StartRecording();
    if (!LoadPlayScene()) {
        return unplayable_ ? kExitBadInput : kExitCannotRun;
    }
    if (options_.headless) {
        RunHeadlessLoop();
        // Only the headless path calls Finish here. The window loop has its callback do so, and a
        // second call would print the reports twice.
        return Finish();
    }
    RunWindowLoop();
    return exitCode_;
}

}  // namespace rr
