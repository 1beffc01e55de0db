// The game in a real window on a virtual X display (Xvfb), with real clicks and keys (xdotool): what only
// a window shows. Skipped where Xvfb or xdotool is missing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "app/support/game_process.h"
#include "engine/render/image.h"
#include "support/temp_dir.h"

namespace {

// An X server of its own on the first free display of :120..:129, for as long as the object lives. Tests
// run side by side: a display's number is held with a lock until its server has gone, so no test takes a
// number whose server is still shutting down.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        for (int number = 120; number <= 129 && name_.empty(); ++number) {
            Start(number);
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (lock_ >= 0) {
            close(lock_);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":12x", or empty when no display could be started.
    const std::string& Name() const { return name_; }

  private:
    void Start(int number) {
        const std::string lockPath = "/tmp/recoil-road-test-display-" + std::to_string(number) + ".lock";
        const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
            if (lock >= 0) {
                close(lock);
            }
            return;
        }
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            close(lock);
            return;
        }
        const std::string display = ":" + std::to_string(number);
        const pid_t pid = fork();
        if (pid == 0) {
            // Xvfb writes the display's number to fd 3 once it takes connections.
            dup2(ready[1], 3);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-displayfd", "3", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char answer[16] = {};
        const bool answered = pid > 0 && poll(&wait, 1, 10000) == 1 && read(ready[0], answer, 15) > 0;
        close(ready[0]);
        // Ready by its word, and taking a client's connection (bounded: 10 s).
        const std::string probe = "xdpyinfo -display " + display + " >/dev/null 2>&1";
        bool connects = false;
        for (int attempt = 0; answered && !connects && attempt < 100; ++attempt) {
            connects = std::system(probe.c_str()) == 0;
            if (!connects) {
                usleep(100000);
            }
        }
        if (connects && std::atoi(answer) == number) {
            pid_ = pid;
            name_ = display;
            lock_ = lock;
            return;
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        close(lock);
    }

    pid_t pid_ = -1;
    int lock_ = -1;
    std::string name_;
};

bool HasXdotool() {
    return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

class RealWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (display.Name().empty() || !HasXdotool()) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
    }
    void TearDown() override {
        if (driver.joinable()) {
            driver.join();
        }
    }
    // Runs `commands` (xdotool and the like) on the display, on a thread of its own (the game goes on
    // meanwhile); bounded, so a window that never shows cannot hang the test.
    void Drive(const std::string& commands) {
        if (!driver.joinable()) {
            driver = std::thread([this, commands] {
                const std::string line =
                    "DISPLAY=" + display.Name() + " timeout 30 " + commands + " >/dev/null 2>&1";
                driverResult = std::system(line.c_str());
            });
        }
    }
    test::GameLaunch Windowed(const std::vector<std::string>& args) {
        test::GameLaunch launch;
        launch.workDir = dir.Path();
        launch.environment = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.Name()}};
        launch.args = {"--events", "--size", "540x960", "--profile", profile.string()};
        launch.args.insert(launch.args.end(), args.begin(), args.end());
        launch.timeout = std::chrono::seconds(60);
        return launch;
    }

    VirtualDisplay display;
    test::TempDir dir;
    std::filesystem::path profile = dir.Path() / "profile.db";
    std::thread driver;
    int driverResult = -1;
};

// A desktop player's habit: a double click (60 ms apart) on the leaderboard's shade, which closes the
// board at a tap. The first click closes it; the second lands on the menu's open ground and must start no
// run. Escape then pauses (its save is the mark in the events), Escape resumes, and one deliberate click
// starts the run: the only run_start, after the mark.
TEST_F(RealWindowTest, ADoubleClickThatClosesTheLeaderboardStartsNoRun) {
    test::GameLaunch launch = Windowed({});
    // The score is posted twice, half a second apart, once the play scene is up: the board opens at the
    // first, and the clicks begin at the second.
    launch.script = "until score_posted 30\npress btnRank\n";
    int posts = 0;
    launch.killAfter = [&](const nlohmann::json& event) -> std::optional<std::chrono::microseconds> {
        if (event["event"] == "score_posted" && ++posts == 2) {
            // Open ground of the menu in a 540 x 960 window, under the board's shade.
            Drive(
                "xdotool search --sync --onlyvisible --name '^Recoil Road$' windowfocus --sync %1 "
                "mousemove --window %1 270 450 click --repeat 2 --delay 60 1 sleep 0.6 key Escape sleep 0.3 "
                "key Escape sleep 0.6 click 1");
        }
        if (event["event"] == "run_start") {
            return std::chrono::milliseconds(200);
        }
        return std::nullopt;
    };
    const test::GameResult run = test::RunGame(launch);
    if (driver.joinable()) {
        driver.join();
    }
    EXPECT_EQ(driverResult, 0) << run.Describe();
    ASSERT_EQ(run.Events("run_start").size(), 1u) << run.Describe();
    const auto at = [&](auto matches) {
        return std::find_if(run.events.begin(), run.events.end(), matches) - run.events.begin();
    };
    const auto pauseMark =
        at([](const nlohmann::json& e) { return e["event"] == "saved" && e["reason"] == "pause"; });
    const auto start = at([](const nlohmann::json& e) { return e["event"] == "run_start"; });
    EXPECT_LT(pauseMark, start) << "the run started before the pause: with the double click's second press\n"
                                << run.Describe();
}

float MeanBrightness(const eng::Image& picture) {
    double sum = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        sum += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2];
    }
    return static_cast<float>(sum / (3.0 * 255.0 * static_cast<double>(picture.rgba.size() / 4)));
}

// A window writes a screenshot from the frame it was asked in: the click that follows in the script is
// not in it (the settings' shade darkens the picture only in the next one).
TEST_F(RealWindowTest, AScreenshotShowsItsOwnFrameNotTheClickAfterIt) {
    test::GameLaunch launch = Windowed({});
    const auto before = dir.Path() / "before.png", after = dir.Path() / "after.png";
    launch.script = "until score_posted 30\nwait 0.5\nscreenshot " + before.string() +
                    "\nclick btnSettings\nwait 0.3\nscreenshot " + after.string() + "\nwait 0.1\nquit\n";
    const test::GameResult run = test::RunGame(launch);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    const auto menu = eng::ReadPng(before.string());
    const auto shaded = eng::ReadPng(after.string());
    ASSERT_TRUE(menu && shaded) << run.Describe();
    EXPECT_GT(MeanBrightness(*menu), 2 * MeanBrightness(*shaded))
        << MeanBrightness(*menu) << " " << MeanBrightness(*shaded);
}

// Watching a replay in a real window: space pauses it where it is, Escape stops it there; the verdict
// says by which frame, and nothing was checked.
TEST_F(RealWindowTest, AWatchedReplayPausesAndStopsAtItsKeys) {
    test::GameLaunch record = Windowed({});
    record.args = {"--headless", "--seed", "7", "--autoplay", "1", "--profile", profile.string()};
    ASSERT_EQ(test::RunGame(record).exitCode, 0);
    test::GameLaunch dump = Windowed({});
    dump.args = {"--profile", profile.string(), "--dump-replay", "last"};
    const test::GameResult dumped = test::RunGame(dump);
    const std::filesystem::path file = dir.Path() / "run.rrpl";
    {
        std::ofstream out(file, std::ios::binary);
        out << dumped.out;
    }
    test::GameLaunch watch = Windowed({});
    watch.args = {"--watch", file.string(), "--size", "270x480", "--quiet"};
    Drive(
        "xdotool search --sync --onlyvisible --name '^Recoil Road: ' windowfocus --sync %1 key space "
        "sleep 1 key Escape");
    const test::GameResult watched = test::RunGame(watch);
    if (driver.joinable()) {
        driver.join();
    }
    EXPECT_EQ(driverResult, 0) << watched.Describe();
    ASSERT_TRUE(watched.exited && watched.exitCode == 0) << watched.Describe();
    // 442 frames in all: paused within the first of its 7 seconds, it never reached the end.
    EXPECT_EQ(watched.ErrLines("was stopped by frame").size(), 1u) << watched.Describe();
    EXPECT_EQ(watched.ErrLines("of 442").size(), 1u) << watched.Describe();
    EXPECT_TRUE(watched.ErrLines("reproduced").empty()) << watched.Describe();
}

struct QuitAnswer {
    const char* name;
    const char* key;  // pressed in the message box
    int exitCode;
    bool stored;  // the purchase is in the profile afterwards
};

void PrintTo(const QuitAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class FailedSaveAtQuitTest : public RealWindowTest, public ::testing::WithParamInterface<QuitAnswer> {};

// The profile is held by another program while the player buys an upgrade and quits: before the window
// goes, a message box says the save failed. The hold starts once the menu is up, and the player's Escape
// (a pause, whose save fails) tells the script it has: then the purchase and the quit. For Retry the holder
// lets go before the answer: Retry saves the purchase and the game ends well. For Quit anyway it holds on
// until the game has gone (so no retry of the store's own can land first): exit code 4 and the purchase
// lost, as before.
TEST_P(FailedSaveAtQuitTest, TheWindowAsksBeforeItGoes) {
    test::GameLaunch launch = Windowed({"--set", "lCoins=100"});
    launch.script =
        "until score_posted 30\nuntil save_failed 30\nkey escape\npress btnBulletUpgrade\nwait 0.5\nquit\n";
    sqlite3* holder = nullptr;
    ASSERT_NO_FATAL_FAILURE(test::DumpProfile(profile));
    ASSERT_EQ(sqlite3_open(profile.c_str(), &holder), SQLITE_OK);
    bool held = false;
    launch.killAfter = [&](const nlohmann::json& event) -> std::optional<std::chrono::microseconds> {
        if (!held && event["event"] == "score_posted") {
            held = sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const std::string pause = "DISPLAY=" + display.Name() +
                                      " timeout 30 xdotool search --sync --onlyvisible --name '^Recoil Road$' "
                                      "windowfocus --sync %1 key Escape >/dev/null 2>&1";
            EXPECT_EQ(std::system(pause.c_str()), 0);
        }
        if (held && event["event"] == "save_failed" && event["reason"] == "quit") {
            if (GetParam().stored) {
                sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            // xdotool's search does not see the box SDL draws itself; xwininfo lists it by its title.
            Drive(
                "sh -c 'for i in $(seq 300); do box=$(xwininfo -root -tree | awk \"/\\\"Recoil Road: "
                "progress not saved\\\"/{print \\$1}\"); [ -n \"$box\" ] && exec xdotool windowfocus --sync "
                "$box key " +
                std::string(GetParam().key) + "; sleep 0.1; done; exit 1'");
        }
        return std::nullopt;
    };
    const test::GameResult run = test::RunGame(launch);
    sqlite3_close(holder);
    ASSERT_TRUE(held);
    if (driver.joinable()) {
        driver.join();
    }
    EXPECT_EQ(driverResult, 0) << run.Describe();
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.Describe();
    ASSERT_FALSE(run.Events("save_failed").empty()) << run.Describe();
    const nlohmann::json fields = test::DumpProfile(profile);
    EXPECT_EQ(fields["nBulletLevel"], GetParam().stored ? 1 : 0) << run.Describe();
    EXPECT_EQ(fields["lCoins"], GetParam().stored ? 50 : 100) << run.Describe();
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedSaveAtQuitTest,
                         ::testing::Values(QuitAnswer{"Retry", "Return", 0, true},
                                           QuitAnswer{"QuitAnyway", "Escape", 4, false}),
                         [](const ::testing::TestParamInfo<QuitAnswer>& info) { return info.param.name; });

}  // namespace
