// The real executable under faults that are not damage: a quit before the profile is loaded, a store
// held by another program, a read-only file or file system, a full disk, names SQLite would take for
// something else, two copies on one profile, a save that fails in the middle of a session, and every bad
// flag. The profile is never replaced by defaults, nothing healthy is set aside, a "saved" is always in
// the store, and each refusal is one message with exit code 2.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/support/game_process.h"
#include "support/held_database.h"
#include "support/read_only_file.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads the whole file as raw bytes, so a database can be compared byte for byte before and after
// a run. Binary mode keeps the stream from translating line ends. A file that cannot be opened
// reads as an empty string, not as an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Walks the folder with its subfolders and adds one for each entry whose own name holds
// ".damaged-". The parent folders' names do not count, since the search looks at filename() alone.
// A folder that does not exist throws instead of giving 0.
int SetAsideCount(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        count += entry.path().filename().string().find(".damaged-") != std::string::npos;
    }
    return count;
}

// The stderr lines that are not the engine's own progress notes ("[info] ...").
std::vector<std::string> Messages(const test::GameResult& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.ErrLines("")) {
        if (!line.starts_with("[info]")) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values, and
    // a byte above 127 in a path is negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Exactly one message, naming every fragment (in any case: the system's "Read-only file system" counts).
void ExpectOneMessage(const test::GameResult& run, const std::vector<std::string>& fragments) {
    const auto lines = Messages(run);
    // The assertion guards lines[0] below. It returns from this helper alone, so the calling test
    // goes on with its own checks.
    ASSERT_EQ(lines.size(), 1u) << run.Describe();
    for (const std::string& fragment : fragments) {
        EXPECT_NE(Lower(lines[0]).find(Lower(fragment)), std::string::npos)
            << "'" << fragment << "' in: " << lines[0];
    }
}

class FaultTest : public ::testing::Test {
  protected:
    // A profile worth keeping: 50,000 coins, best 900, power 5, three tanks.
    void WriteRichProfile(const fs::path& path) {
        // One process writes the fields and a later dump reads them back, so what the tests
        // compare against has really been through the store. A failed assertion leaves just this
        // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        const test::GameResult setUp =
            test::RunWithArgs({"--profile", path.string(), "--set", "lCoins=50000", "--set", "lBestScore=900",
                               "--set", "nPowerLevel=5", "--set",
                               "bLockTankState=true,true,true,false,false,false,false", "--dump-profile"});
        ASSERT_TRUE(setUp.exited && setUp.exitCode == 0) << setUp.Describe();
        rich = test::DumpProfile(path);
        ASSERT_TRUE(rich.is_object());
    }

    // Plays the given number of runs without a window and returns when the process has ended. The
    // extra flags go last, after --profile.
    test::GameResult Play(const fs::path& path, int runs, std::vector<std::string> extra = {}) {
        test::GameLaunch launch;
        launch.args = {"--headless", "--autoplay", std::to_string(runs), "--profile", path.string()};
        launch.args.insert(launch.args.end(), extra.begin(), extra.end());
        return test::RunGame(launch);
    }

    // The stored coins must be those of the last "saved" the run reported.
    void ExpectLastSaveStored(const test::GameResult& run, const fs::path& path) {
        const auto saves = run.Events("saved");
        // back() on an empty list is undefined, so a run that reported no save has to stop here.
        ASSERT_FALSE(saves.empty()) << run.Describe();
        const nlohmann::json fields = test::DumpProfile(path);
        ASSERT_TRUE(fields.is_object());
        EXPECT_EQ(fields["lCoins"], saves.back()["coins"]);
        EXPECT_EQ(fields["lBestScore"], saves.back()["best"]);
    }

    test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    fs::path profile = dir.Path() / "profile.db";
    // The dump taken by WriteRichProfile; null in tests that do not call it.
    nlohmann::json rich;
};

TEST_F(FaultTest, QuitBeforeThePlaySceneStartsLeavesTheProfileAsItWas) {
    ASSERT_NO_FATAL_FAILURE(WriteRichProfile(profile));
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    launch.script = "quit\n";
    launch.args = {"--headless", "--profile", profile.string()};
    const test::GameResult run = test::RunGame(launch);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    // The rich profile makes a wrong save visible: if values that were never loaded were written,
    // the 50,000 coins would be gone from the dump below.
    EXPECT_TRUE(run.Events("saved").empty()) << "a profile that was never loaded has nothing to save";
    EXPECT_EQ(test::DumpProfile(profile), rich);
}

// Held for a moment longer than SQLite's own wait: the game waits a little more and plays on the real
// profile. Held for good: one message, exit 2, and the file as it was.
TEST_F(FaultTest, StoreHeldByAnotherProgramAtStartIsWaitedForOrRefusedUntouched) {
    ASSERT_NO_FATAL_FAILURE(WriteRichProfile(profile));
    {
        // The inner block ends this holder's life before the second half takes its own lock on the
        // same file.
        test::HeldDatabase holder(profile);
        ASSERT_TRUE(holder.Held());
        // Play blocks this thread until the game ends, so the lock has to be given back from
        // another one, 1.5 seconds after that thread starts.
        std::thread release([&] {
            std::this_thread::sleep_for(1500ms);
            holder.Release();
        });
        const test::GameResult run = Play(profile, 2, {"--quiet"});
        // Joined before any assertion can return: destroying a thread that is still joinable ends
        // the whole test program, and the lambda refers to holder on this stack.
        release.join();
        ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
        const nlohmann::json fields = test::DumpProfile(profile);
        // The two runs may add coins, so 50,000 is a lower bound, while the best and the power
        // must be exactly those of the rich profile. A game started from defaults would fail here.
        EXPECT_GE(fields["lCoins"].get<int64_t>(), 50000) << fields.dump();
        EXPECT_EQ(fields["lBestScore"], 900);
        EXPECT_EQ(fields["nPowerLevel"], 5);
    }
    // Taken after the first half, because its two runs may have changed the profile and rich may
    // no longer describe it. Both are read before the lock is taken.
    const std::string before = ReadBytes(profile);
    const nlohmann::json fieldsBefore = test::DumpProfile(profile);
    test::HeldDatabase holder(profile);
    ASSERT_TRUE(holder.Held());
    const test::GameResult refused = Play(profile, 2);
    // Given back before the dump at the end, which has to open the same store.
    holder.Release();
    ASSERT_TRUE(refused.exited) << refused.Describe();
    EXPECT_EQ(refused.exitCode, 2) << refused.Describe();
    ExpectOneMessage(refused, {profile.string(), "locked", "cannot be used"});
    EXPECT_TRUE(refused.Events("saved").empty());
    // The bytes show that nothing was written, and the dump below shows that the file still opens
    // with the same fields.
    EXPECT_EQ(ReadBytes(profile), before);
    EXPECT_EQ(SetAsideCount(dir.Path()), 0);
    EXPECT_EQ(test::DumpProfile(profile), fieldsBefore);
}

TEST_F(FaultTest, ReadOnlyProfileIsRefusedAtStartInsteadOfReportingSavesThatDidNotLand) {
    ASSERT_NO_FATAL_FAILURE(WriteRichProfile(profile));
    const std::string before = ReadBytes(profile);
    test::ReadOnlyFile readOnly(profile);
    if (!readOnly.Ok()) {
        GTEST_SKIP() << "the profile cannot be made read-only here (root needs CAP_LINUX_IMMUTABLE)";
    }
    // Once as a plain game and once with a --set, which asks for a change to the profile itself.
    // Both must be refused at the start, with no "saved" that the file could not take.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--set", "lCoins=1"}}) {
        const test::GameResult run = Play(profile, 3, extra);
        ASSERT_TRUE(run.exited) << run.Describe();
        EXPECT_EQ(run.exitCode, 2) << run.Describe();
        ExpectOneMessage(run, {profile.string(), "read-only"});
        EXPECT_TRUE(run.Events("saved").empty()) << run.Describe();
    }
    EXPECT_EQ(ReadBytes(profile), before);
}

// ":memory:", "file:...?mode=memory" and "file:a/b.db" are file names in the working folder, kept like
// any other profile.
TEST_F(FaultTest, ProfileNamesSqliteWouldTakeForMemoryOrAUriAreOrdinaryFiles) {
    // SQLite itself opens ":memory:" as a database in memory and can read a name that begins with
    // "file:" as a URI, where "?mode=memory" is an option. The names are relative, so they are
    // resolved in launch.cwd.
    for (const std::string name : {":memory:", "file:x.db?mode=memory", "file:sub/b.db"}) {
        test::GameLaunch launch;
        launch.cwd = dir.Path();
        launch.args = {"--headless", "--autoplay", "1", "--profile", name};
        const test::GameResult run = test::RunGame(launch);
        ASSERT_TRUE(run.exited && run.exitCode == 0) << name << "\n" << run.Describe();
        // The whole name has to be there on disk, with "file:" and the question mark in it. For
        // "file:sub/b.db" that means a folder called "file:sub", which the test does not create.
        ASSERT_TRUE(fs::is_regular_file(dir.Path() / name)) << name;
        // The dump gets the path with the folder in front, so the name no longer begins with
        // "file:" or ":memory:" and the file is read as an ordinary one.
        ExpectLastSaveStored(run, dir.Path() / name);
    }
}

TEST_F(FaultTest, SavesLandWithOneHundredKilobytesFree) {
    test::SmallDisk disk(2 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const fs::path path = disk.Path() / "profile.db";
    // Written while there is still room, so that what has to fit in the last 100 * 1024 = 102,400
    // bytes is the saving done by the game under test.
    ASSERT_NO_FATAL_FAILURE(WriteRichProfile(path));
    ASSERT_TRUE(disk.FillLeaving(100 * 1024));
    const test::GameResult run = Play(path, 12);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_TRUE(run.Events("save_failed").empty()) << run.Describe();
    // Twelve runs give twelve collects, and the quit makes 13. It is a lower bound, so further
    // checkpoints do no harm.
    EXPECT_GE(run.Events("saved").size(), 13u) << "a collect per run and the quit";
    // Goes into the test report as a figure to follow and decides nothing.
    RecordProperty("saves_with_100_kb_free", static_cast<int>(run.Events("saved").size()));
    ExpectLastSaveStored(run, path);
}

// A full disk at the start: the game says so once and stops; the healthy profile and board stay as they
// are, and none of them is taken for damaged.
TEST_F(FaultTest, FullDiskAtStartIsRefusedWithoutSettingAnythingAside) {
    test::SmallDisk disk(2 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const fs::path path = disk.Path() / "profile.db";
    // This game creates both the profile and the board beside it, so both are healthy before the
    // disk is filled.
    const test::GameResult first = Play(path, 1);
    ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
    const fs::path board = disk.Path() / "leaderboard.db";
    ASSERT_TRUE(fs::exists(board));
    const std::string profileBefore = ReadBytes(path);
    const std::string boardBefore = ReadBytes(board);
    ASSERT_TRUE(disk.FillLeaving(0));
    // The second attempt shows that the first refusal left nothing behind that changes how the
    // next start goes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const test::GameResult run = Play(path, 2);
        ASSERT_TRUE(run.exited) << run.Describe();
        EXPECT_EQ(run.exitCode, 2) << run.Describe();
        ExpectOneMessage(run, {disk.Path().string(), "full", "cannot be used"});
    }
    EXPECT_EQ(SetAsideCount(disk.Path()), 0);
    EXPECT_EQ(ReadBytes(path), profileBefore);
    EXPECT_EQ(ReadBytes(board), boardBefore);
    // Room is made again before the store is opened for the dump. The refused games changed
    // nothing, so the last save of the first game must still be the stored one.
    disk.Empty();
    ExpectLastSaveStored(first, path);
}

TEST_F(FaultTest, ReadOnlyFileSystemIsRefusedWithOneMessage) {
    test::SmallDisk disk(1 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const fs::path path = disk.Path() / "profile.db";
    ASSERT_NO_FATAL_FAILURE(WriteRichProfile(path));
    ASSERT_TRUE(disk.SetReadOnly(true));
    // The first path is an existing profile, the second lies in a folder that does not exist, so
    // opening a store and creating one are both tried. The message must name the path that was
    // asked for.
    for (const fs::path& attempt : {path, disk.Path() / "new" / "profile.db"}) {
        const test::GameResult run = Play(attempt, 1);
        ASSERT_TRUE(run.exited) << run.Describe();
        EXPECT_EQ(run.exitCode, 2) << run.Describe();
        ExpectOneMessage(run, {attempt.string(), "read-only"});
    }
    // Made writable again before the dump opens the profile.
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_EQ(test::DumpProfile(path), rich);
}

// The board held by another program: the game refuses to start rather than set a healthy board aside.
TEST_F(FaultTest, LeaderboardHeldByAnotherProgramIsRefusedAndKept) {
    // A first game creates the board, so that there is a healthy one to lock.
    const test::GameResult first = Play(profile, 1, {"--quiet"});
    ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
    const fs::path board = dir.Path() / "leaderboard.db";
    const std::string before = ReadBytes(board);
    // The board alone is locked and the profile is free, so the message has to name the board's
    // path and not the profile's.
    test::HeldDatabase holder(board);
    ASSERT_TRUE(holder.Held());
    const test::GameResult run = Play(profile, 1);
    holder.Release();
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    ExpectOneMessage(run, {board.string(), "locked"});
    EXPECT_EQ(SetAsideCount(dir.Path()), 0);
    EXPECT_EQ(ReadBytes(board), before);
}

// A second copy on the same profile is refused while the first plays; the first keeps its progress, and
// after it is killed (-9) the next game starts: the lock dies with its process.
TEST_F(FaultTest, SecondCopyOnOneProfileIsRefusedAndAKilledCopyLeavesNoLock) {
    std::atomic<bool> firstSaved = false;
    std::atomic<bool> secondDone = false;
    test::GameLaunch launch;
    launch.args = {"--headless", "--autoplay", "1000", "--profile", profile.string()};
    launch.killAfter = [&](const nlohmann::json& event) -> std::optional<std::chrono::microseconds> {
        firstSaved = firstSaved || event["event"] == "saved";
        return secondDone ? std::optional(std::chrono::microseconds(0)) : std::nullopt;
    };
    test::GameResult first;
    std::atomic<bool> firstEnded = false;
    std::thread running([&] {
        first = test::RunGame(launch);
        firstEnded = true;
    });
    // Bounded by the first copy's own end (its run limit at the latest).
    while (!firstSaved && !firstEnded) {
        std::this_thread::sleep_for(10ms);
    }
    if (firstEnded) {
        running.join();
        FAIL() << "the first copy ended before its first save\n" << first.Describe();
    }
    const test::GameResult second = Play(profile, 5);
    secondDone = true;
    running.join();

    ASSERT_TRUE(second.exited) << second.Describe();
    EXPECT_EQ(second.exitCode, 2) << second.Describe();
    ExpectOneMessage(second, {profile.string(), "another copy"});
    EXPECT_TRUE(second.Events("saved").empty());
    ASSERT_TRUE(first.killedOnRequest) << first.Describe();
    const auto firstSaves = first.Events("saved");
    ASSERT_FALSE(firstSaves.empty());

    const test::GameResult next = Play(profile, 1);
    ASSERT_TRUE(next.exited && next.exitCode == 0) << next.Describe();
    const nlohmann::json fields = test::DumpProfile(profile);
    EXPECT_GE(fields["lCoins"].get<int64_t>(), firstSaves.back()["coins"].get<int64_t>());
    EXPECT_EQ(fields["lCoins"], next.Events("saved").back()["coins"]);
}

// The store is taken by another program once a checkpoint has been reported saved: every later
// checkpoint reports save_failed with its cause and path, the game goes on, and it exits 4 because its
// last save failed. The store keeps the last checkpoint that was reported saved.
//
// The bot plays on until the game has reported a failed save (the script waits for one), so the lock
// is in place before the game can end, however late this side gets to take it; saves the game makes
// before that are reported saved.
TEST_F(FaultTest, SavesThatFailMidSessionAreReportedAndTheExitCodeSaysSo) {
    ASSERT_NO_FATAL_FAILURE(WriteRichProfile(profile));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &other), SQLITE_OK);
    // The game may be in the middle of a write when the lock is asked for.
    sqlite3_busy_timeout(other, 30000);
    bool held = false;
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    launch.script = "until save_failed\nquit\n";
    launch.args = {"--headless", "--autoplay", "1000000", "--profile", profile.string()};
    launch.killAfter = [&](const nlohmann::json& event) -> std::optional<std::chrono::microseconds> {
        if (!held && event["event"] == "saved") {
            held = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        return std::nullopt;
    };
    const test::GameResult run = test::RunGame(launch);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(held);
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 4) << run.Describe();
    std::vector<std::string> outcomes;
    for (const nlohmann::json& event : run.events) {
        if (event["event"] == "saved" || event["event"] == "save_failed") {
            outcomes.push_back(event["event"]);
        }
    }
    const auto firstFailure = std::find(outcomes.begin(), outcomes.end(), "save_failed");
    EXPECT_NE(firstFailure, outcomes.begin()) << run.Describe();
    EXPECT_EQ(std::find(firstFailure, outcomes.end(), "saved"), outcomes.end())
        << "no save lands while the store is held\n"
        << run.Describe();
    const auto failures = run.Events("save_failed");
    ASSERT_GE(failures.size(), 2u) << "one in the session and the quit\n" << run.Describe();
    for (const nlohmann::json& failure : failures) {
        EXPECT_EQ(failure["path"], profile.string()) << failure.dump();
        EXPECT_NE(failure["error"].get<std::string>().find("locked"), std::string::npos) << failure.dump();
    }
    EXPECT_NE(failures.front()["reason"], "quit");
    EXPECT_EQ(failures.back()["reason"], "quit");
    EXPECT_EQ(run.ErrLines("the last save of the profile").size(), 1u) << run.Describe();
    ExpectLastSaveStored(run, profile);
}

struct BadStart {
    // Also the last part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> args;  // "{dir}" is replaced by the test's folder
    std::string named;              // what the message must name
};

std::vector<BadStart> BadStarts() {
    const std::string longName(300, 'p');
    return {
        {"SeedMinusOne", {"--seed", "-1"}, "--seed"},
        {"SeedPast64Bits", {"--seed", "18446744073709551616"}, "--seed"},
        {"SeedWithExponent", {"--seed", "1e3"}, "--seed"},
        {"FramesPast64Bits", {"--frames", "99999999999999999999"}, "--frames"},
        {"FramesNegative", {"--frames", "-5"}, "--frames"},
        {"FramesNotWhole", {"--frames", "1.5"}, "--frames"},
        {"FramesEmpty", {"--frames", ""}, "--frames"},
        {"SeedEmpty", {"--seed", ""}, "--seed"},
        {"DataEmpty", {"--data", ""}, "--data"},
        {"SizeEmpty", {"--size", ""}, "--size"},
        {"ScreenshotEmpty", {"--screenshot", ""}, "--screenshot"},
        {"AutoplayEmpty", {"--autoplay", ""}, "--autoplay"},
        {"AutoplayInHexadecimal", {"--autoplay", "0x10"}, "--autoplay"},
        {"AutoplayPastTheCap", {"--autoplay", "1000001"}, "--autoplay"},
        {"AutoplayNegative", {"--autoplay", "-1"}, "--autoplay"},
        {"SetLevelPastTheHighest", {"--set", "nBulletLevel=2147482643"}, "past the highest level 2147482642"},
        {"SetLeapSecond", {"--set", "dtLastGetCoinDatatime=2026-12-31T23:59:60"}, "ISO 8601"},
        {"SetUnknownKey", {"--set", "bogus=1"}, "unknown profile field"},
        {"SetBadValue", {"--set", "lCoins=abc"}, "64-bit integer"},
        {"SetTankOutsideTheRange", {"--set", "nChooseTankIndex=9"}, "outside 0..6"},
        {"SetLockedTank", {"--set", "nChooseTankIndex=3"}, "locked tank"},
        {"SetImpossibleDate", {"--set", "dtLastGetCoinDatatime=2026-02-30T00:00:00"}, "ISO 8601"},
        {"SetShortTankList", {"--set", "bLockTankState=true,false"}, "7 entries"},
        {"SetNegativeCoins", {"--set", "lCoins=-5"}, "negative"},
        {"ProfileIsAFolder", {"--profile", "{dir}/folder"}, "folder"},
        {"ProfileIsALinkToNowhere", {"--profile", "{dir}/link.db"}, "does not exist"},
        {"ProfileNameTooLong", {"--profile", "{dir}/" + longName + ".db"}, "too long"},
        {"ScreenshotIntoAMissingFolder", {"--screenshot", "{dir}/missing/shot.png"}, "does not exist"},
        {"ScriptMissing", {"--script", "{dir}/missing.script"}, "--script"},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadStart. Without it a failure would print the struct as raw bytes.
void PrintTo(const BadStart& start, std::ostream* out) {
    *out << start.name;
}

class BadStartTest : public ::testing::TestWithParam<BadStart> {};

TEST_P(BadStartTest, OneMessageExitTwoAndTheProfileUnchanged) {
    test::TempDir dir;
    const fs::path profile = dir.Path() / "profile.db";
    fs::create_directories(dir.Path() / "folder");
    // The target comes first and the link second. The folder "gone" is never made, so link.db
    // points to nowhere.
    fs::create_symlink(dir.Path() / "gone" / "profile.db", dir.Path() / "link.db");
    // The test has written nothing to this profile, so this is how a fresh one dumps, and it must
    // dump the same after the refusal.
    const nlohmann::json before = test::DumpProfile(profile);
    ASSERT_TRUE(before.is_object());

    std::vector<std::string> args = {"--headless", "--frames", "30"};
    bool namesProfile = false;
    // Taken by value, because the placeholder is replaced in the copy and the shared parameter
    // must stay as it is.
    for (std::string arg : GetParam().args) {
        if (const size_t at = arg.find("{dir}"); at != std::string::npos) {
            // 5 is the length of "{dir}". One placeholder in an argument is replaced, which is as
            // many as the table uses.
            arg.replace(at, 5, dir.Path().string());
        }
        namesProfile = namesProfile || arg == "--profile";
        args.push_back(arg);
    }
    // Cases that bring their own --profile are left alone. The others are pointed at the test's
    // profile, so that the comparison at the end looks at the file the game was given.
    if (!namesProfile) {
        args.insert(args.end(), {"--profile", profile.string()});
    }
    const test::GameResult run = test::RunWithArgs(args);
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    ExpectOneMessage(run, {GetParam().named});
    // The refusal has to come before the game reports its first event.
    EXPECT_TRUE(run.events.empty()) << run.Describe();
    EXPECT_EQ(test::DumpProfile(profile), before);
    EXPECT_FALSE(fs::exists(dir.Path() / "gone")) << "nothing is created through a link to nowhere";
}

// The name function makes a case show up as "SeedMinusOne" instead of by its index, so adding a
// row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Flags, BadStartTest, ::testing::ValuesIn(BadStarts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoodStartTest, ValuesAtTheEdgeOfTheirRangeAreTaken) {
    test::TempDir dir;
    const test::GameResult run =
        test::RunWithArgs({"--headless", "--quiet", "--frames", "5", "--autoplay", "1000000", "--set",
                           "dtLastGetCoinDatatime=2026-12-31T23:59:59", "--set", "nBulletLevel=2147482642",
                           "--profile", (dir.Path() / "p.db").string()});
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
}

// The counterpart of FramesNotWhole: 1.2e2 is 120, a whole number, and is accepted, while 1.5 is
// refused. What counts is the value and not how it is written.
TEST(GoodStartTest, FramesWrittenWithAnExponentAreAWholeCount) {
    test::TempDir dir;
    const test::GameResult run = test::RunWithArgs({"--headless", "--quiet", "--bench", "--frames", "1.2e2",
                                                    "--profile", (dir.Path() / "p.db").string()});
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_EQ(run.ErrLines("frames").empty(), false) << run.Describe();
}

TEST(GoodStartTest, FramesStopsAfterExactlyThatManyFrames) {
    test::TempDir dir;
    for (const char* frames : {"1", "2", "61"}) {
        const test::GameResult run = test::RunWithArgs({"--headless", "--quiet", "--bench", "--frames",
                                                        frames, "--profile", (dir.Path() / "p.db").string()});
        ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
        EXPECT_EQ(run.ErrLines(std::string("bench: frames ") + frames + ",").size(), 1u) << run.Describe();
    }
}

}  // namespace
