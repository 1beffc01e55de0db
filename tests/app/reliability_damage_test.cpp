// Damaged profiles and scene files given to the real executable: it starts (or, without a scene to play,
// exits) with one clear line per problem, keeps the damaged file, and never dies of a signal.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/support/game_process.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/save/save_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file byte for byte, since binary mode keeps line ends and zero bytes as they
// are. A file that cannot be opened gives an empty string rather than an error, so a caller that
// compares contents must also know that the file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary: it is flushed and closed at the end of this statement, so a game
// started on the next line reads the complete new contents. Truncating matters when the new bytes
// are fewer than the old ones; otherwise the old tail would stay behind them.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A short headless stay on the menu: long enough for the play scene to start and the profile to load.
test::GameResult StartGame(const std::vector<std::string>& extra) {
    test::GameLaunch launch;
    launch.args = {"--headless", "--frames", "60", "--quiet"};
    // The caller's arguments come after the fixed ones, so a test only has to name its profile or
    // scene. Because of --quiet this helper does not suit a test that looks at events.
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    launch.timeout = std::chrono::seconds(30);
    return test::RunGame(launch);
}

// Each fragment must be named by exactly one stderr line: reported, and reported once.
void ExpectOneLineEach(const test::GameResult& run, const std::vector<std::string>& fragments) {
    for (const std::string& fragment : fragments) {
        // EXPECT rather than ASSERT, so one absent or repeated line does not hide the result for
        // the other fragments. An empty list checks nothing, which is why rows that expect normal
        // play can leave it empty.
        EXPECT_EQ(run.ErrLines(fragment).size(), 1u) << "lines naming '" << fragment << "'\n"
                                                     << run.Describe();
    }
}

// The files beside `path` that the store set aside.
std::vector<fs::path> SetAsideFiles(const fs::path& path) {
    std::vector<fs::path> found;
    const std::string prefix = path.filename().string() + ".damaged-";
    // The order of a directory listing is unspecified. The caller therefore checks that there is
    // exactly one file before it takes the first.
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        const std::string name = entry.path().filename().string();
        // SQLite names its write-ahead log and shared-memory files after the database plus these
        // suffixes. Without the filter one damaged store could be counted as up to three files.
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Changes the database underneath the store, for values that the store's own typed Save would not
// write. The string may hold several statements separated by semicolons; sqlite3_exec runs them in
// order and stops at the first error.
void Sql(const fs::path& path, const std::string& statement) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it: the failure is
    // recorded and the test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // The message is null when the statements succeeded, and sqlite3_free does nothing with null.
    // When there is one, it has to be freed here, after the failure text above has used it.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Rewrites keys of a healthy profile through the store itself, so only the values are wrong.
void Rewrite(const fs::path& path, const std::function<void(eng::SaveStore&)>& edit) {
    // Declared before the store that is built on it, so it is destroyed after the store. The fixed
    // time keeps the rewriting independent of the machine's clock.
    const eng::FixedClock clock{eng::LocalDateTime{0}};
    eng::SaveStore store(clock);
    ASSERT_TRUE(store.Open(path).Usable());
    edit(store);
    // Closed before returning, because the test next reads the file's bytes and then lets the game
    // open the same profile.
    store.Close();
}

// One row of the profile table. The damage runs on a healthy profile that holds 4321 coins and a
// best score of 987. Empty fieldsAfter means that no particular values are expected, only the
// invariants that the test checks for every row.
struct ProfileDamage {
    const char* name;
    std::function<void(const fs::path& profile)> damage;
    bool setAside;                      // unreadable as a store: moved aside, a fresh profile started
    std::vector<std::string> messages;  // fragments, each in exactly one line of the game's stderr
    nlohmann::json fieldsAfter;         // what the profile shows after the start, key by key
};

std::vector<ProfileDamage> ProfileDamages() {
    // Expected where the store is set aside. The healthy profile had lCoins 4321 and lBestScore
    // 987, so zeros show that a new profile was started and nothing was carried over from the
    // damaged one.
    const nlohmann::json fresh = {{"lCoins", 0}, {"nChooseTankIndex", 0}, {"lBestScore", 0}};
    return {
        {"TruncatedToHalf",
         [](const fs::path& profile) {
             // Read completely before writing, because WriteBytes truncates the same file. Integer
             // division rounds an odd size down.
             const std::string bytes = ReadBytes(profile);
             WriteBytes(profile, bytes.substr(0, bytes.size() / 2));
         },
         true,
         {"set aside as"},
         fresh},
        {"TruncatedInsideTheHeader",
         [](const fs::path& profile) { WriteBytes(profile, ReadBytes(profile).substr(0, 60)); },
         true,
         {"set aside as"},
         fresh},
        {"RandomBytes",
         [](const fs::path& profile) {
             // A fixed seed gives the same 6000 bytes on every run, so a failure can be repeated.
             eng::Random random(20240611);
             std::string bytes(6000, '\0');
             for (char& byte : bytes) {
                 // Keeps only the low eight bits of each 32-bit number, so any byte value can
                 // occur, zero included.
                 byte = static_cast<char>(random.NextU32());
             }
             WriteBytes(profile, bytes);
         },
         true,
         {"set aside as"},
         fresh},
        {"WrongTypesUnderKeys",
         [](const fs::path& profile) {
             // Each key gets a readable value of a type the game does not keep under it, such as a
             // bool for lCoins or a 64-bit number for nPowerLevel. The store itself stays sound,
             // so nothing is set aside: each key is reported and the listed ones fall back to 0
             // or, for bLockTankState, to true followed by six times false.
             Rewrite(profile, [](eng::SaveStore& store) {
                 store.Save("lCoins", true);
                 store.Save("nPowerLevel", int64_t{3});
                 store.Save("bLockTankState", int32_t{1});
                 store.Save("dtLastGetCoinDatatime", std::vector<bool>{true});
             });
         },
         false,
         {"\"lCoins\" holds", "\"nPowerLevel\" holds", "\"bLockTankState\" holds",
          "\"dtLastGetCoinDatatime\" holds"},
         {{"lCoins", 0},
          {"nPowerLevel", 0},
          {"bLockTankState", {true, false, false, false, false, false, false}}}},
        {"DamagedValueOfTheRightType",
         [](const fs::path& profile) {
             // Only the value column changes, so each entry keeps its recorded type while its
             // contents no longer fit: a word and a two-byte blob where numbers belong. This takes
             // a different path from the row with wrong types, hence the word "damaged" in the
             // expected messages.
             Sql(profile,
                 "UPDATE entries SET value = 'many' WHERE key = 'lCoins';"
                 "UPDATE entries SET value = x'00ff' WHERE key = 'lBestScore';");
         },
         false,
         {"\"lCoins\" holds a damaged", "\"lBestScore\" holds a damaged"},
         {{"lCoins", 0}, {"lBestScore", 0}}},
        {"OutOfRangeValues",
         [](const fs::path& profile) {
             // The types are right here and only the values are wrong: index 9 where 0..6 is
             // allowed, a negative level, a negative cost, and a list of three entries that starts
             // with false instead of seven that start with true. What replaces them is judged by
             // the invariants at the end of the test.
             Rewrite(profile, [](eng::SaveStore& store) {
                 store.Save("nChooseTankIndex", int32_t{9});
                 store.Save("nBulletLevel", int32_t{-3});
                 store.Save("lPowerUpNeedCoin", int64_t{-10});
                 store.Save("bLockTankState", std::vector<bool>{false, true, true});
             });
         },
         false,
         {"nChooseTankIndex", "nBulletLevel", "lPowerUpNeedCoin", "bLockTankState"},
         {}},
        {"ChosenTankStillLocked",
         [](const fs::path& profile) {
             // Index 4 lies within 0..6, so a range check alone would let it through. It is wrong
             // only together with bLockTankState, whose fifth entry is still false in this
             // profile.
             Rewrite(profile, [](eng::SaveStore& store) { store.Save("nChooseTankIndex", int32_t{4}); });
         },
         false,
         {"nChooseTankIndex"},
         {}},
    };
}

// GoogleTest finds this overload through the argument's namespace, so it must stay in the same
// namespace as the type. Without it a failing row would be shown as raw bytes.
void PrintTo(const ProfileDamage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedProfileTest : public ::testing::TestWithParam<ProfileDamage> {};

// Runs one row in four steps: the game writes a healthy profile, the row damages it, the game
// starts on it, and a dump shows what the profile holds afterwards. Each row has its own temporary
// folder, so rows cannot disturb each other.
TEST_P(DamagedProfileTest, GameStartsReportsEachProblemOnceAndKeepsTheDamagedFile) {
    const ProfileDamage& damage = GetParam();
    test::TempDir dir;
    const fs::path profile = dir.Path() / "profile.db";
    // A healthy profile with something in it, written by the game itself.
    const test::GameResult setUp = test::RunWithArgs(
        {"--profile", profile.string(), "--set", "lCoins=4321", "--set", "lBestScore=987", "--dump-profile"});
    ASSERT_TRUE(setUp.exited && setUp.exitCode == 0) << setUp.Describe();
    damage.damage(profile);
    // Taken after the damage and before the game touches the file, as the reference for the
    // set-aside copy.
    const std::string damagedBytes = ReadBytes(profile);

    const test::GameResult run = StartGame({"--profile", profile.string()});
    ASSERT_TRUE(run.exited) << "ended by a signal\n" << run.Describe();
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    ExpectOneLineEach(run, damage.messages);

    const std::vector<fs::path> aside = SetAsideFiles(profile);
    // A file set aside must equal the damaged bytes exactly. In the other branch the profile is
    // not compared with them, since the game may write its repairs into that same file.
    if (damage.setAside) {
        ASSERT_EQ(aside.size(), 1u) << run.Describe();
        EXPECT_EQ(ReadBytes(aside[0]), damagedBytes) << "the damaged file must be kept as it was";
    } else {
        EXPECT_TRUE(aside.empty()) << "a readable store is repaired in place, not set aside";
    }

    // Receives the outcome of the dump, so that a dump that is not a JSON object can be explained
    // in the failure text.
    test::GameResult dumpRun;
    const nlohmann::json fields = test::DumpProfile(profile, &dumpRun);
    ASSERT_TRUE(fields.is_object()) << dumpRun.Describe();
    for (const auto& [key, value] : damage.fieldsAfter.items()) {
        EXPECT_EQ(fields[key], value) << key;
    }
    // Whatever the damage, what the game holds keeps its invariants.
    const nlohmann::json& tanks = fields["bLockTankState"];
    // Stops the test here if the shape is wrong, because the next line takes the first entry. A
    // list that was stored too short, such as the three entries in OutOfRangeValues, must have
    // been brought back to seven.
    ASSERT_TRUE(tanks.is_array() && tanks.size() == 7) << fields.dump();
    EXPECT_EQ(tanks[0], true);
    const int chosen = fields["nChooseTankIndex"];
    // The upper limit is the length of bLockTankState: seven entries, so 0..6 are valid and the 9
    // from OutOfRangeValues must be gone.
    ASSERT_TRUE(chosen >= 0 && chosen < 7) << fields.dump();
    for (const char* key :
         {"nBulletLevel", "nPowerLevel", "nWeightLevel", "nEarnMoneyLevel", "lBulletUpNeedCoin",
          "lPowerUpNeedCoin", "lWeightUpNeedCoin", "lEarnMoneyUpNeedCoin"}) {
        // Read as 64-bit so that one check serves both the levels and the costs. It catches a
        // stored -3 or -10 that came through the start unrepaired.
        EXPECT_GE(fields[key].get<int64_t>(), 0) << key;
    }
}

// The row's name becomes part of the test's name, so it must be unique within the table and
// consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedProfileTest, ::testing::ValuesIn(ProfileDamages()),
                         [](const auto& info) { return std::string(info.param.name); });

// How a damaged scene is tried: a short stay on the menu, or the bot playing one run (which a playable
// scene ends with exit code 0 after a run_over event, and an unplayable one with 3 after 120 s of game time).
enum class Trial { Menu, OneRun, TwoRuns };

// One row of the scene table. The damage function receives the file's whole text and changes it in
// place. In these rows exit code 0 goes with a game that still runs, 2 with one that cannot start
// and 3 with a run that never ends. A row that leaves out the trial stays on the menu.
struct SceneDamage {
    const char* name;
    const char* file;  // in the copied assets folder
    std::function<void(std::string& text)> damage;
    int exitCode;
    std::vector<std::string> messages;
    Trial trial = Trial::Menu;
};

// Edits one value of a scene file through its JSON pointer; a null value removes the key (or the entry).
std::function<void(std::string&)> EditValue(const char* pointer, nlohmann::json value) {
    // The pointer is captured as a bare address, so it must outlive the row, as a string literal
    // does. The value is captured as a copy.
    return [pointer, value](std::string& text) {
        // The ordered variant keeps the keys in the file's own order, so the edited value is the
        // only change in content.
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
        const nlohmann::ordered_json::json_pointer where(pointer);
        // Null stands for removal, so this helper cannot write a JSON null into a scene.
        if (value.is_null()) {
            nlohmann::ordered_json& parent = document[where.parent_pointer()];
            if (parent.is_array()) {
                // An array entry is erased by number, so the pointer's last part is converted
                // first: "/objects/1" erases entry 1, and the entries after it move down by one.
                // An object's key is erased by its text instead.
                parent.erase(std::stoul(where.back()));
            } else {
                parent.erase(where.back());
            }
        } else {
            // A key that the object lacks is added rather than reported, so a misspelt pointer
            // shows up only as a row whose expected message never comes.
            document[where] = value;
        }
        // The file is laid out anew with an indent of two, so line numbers no longer match the
        // asset. Rows that use this helper therefore expect JSON pointers in their messages, not
        // lines and columns.
        text = document.dump(2);
    };
}

// The whole file replaced by `text`.
std::function<void(std::string&)> Replace(std::string replacement) {
    return [replacement](std::string& text) { text = replacement; };
}

// Builds the deeply nested scenes, whose expected columns follow from the limit of 256. For
// arrays, 29 characters open three objects, 253 brackets reach depth 256 at column 282, and the
// next one fails at 283. For objects, 17 characters open two, 254 pieces of six characters end at
// column 1541, and the next brace fails at 1542.
std::string Repeated(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Rows that list this text also expect exit code 2.
constexpr const char* kCannotStart = "the game cannot start";
// Rows that list this text also expect exit code 3, and they must let the bot play, since a short
// stay on the menu never reaches the limit.
constexpr const char* kGivesUp = "run 1 did not end within 120 s of game time";

// Where a bound is tested, rows come in pairs when possible: a fade delay of 10.5 is reported
// while a fade duration of 10 plays, and a collider of 1920.5 is reported while 1920 plays. A row
// at its bound has no messages and proves itself by finishing its runs. When a bound changes, both
// its rows and the range quoted in the messages must follow.
std::vector<SceneDamage> SceneDamages() {
    return {
        {"PlaySceneCutShort",
         "play.json",
         [](std::string& text) { text.resize(text.size() / 3); },
         2,
         {"play.json:", "has no objects to play with"}},
        {"IncludedFileCutShort",
         "world.json",
         [](std::string& text) { text.resize(text.size() / 2); },
         0,
         {"world.json:"}},
        {"NotJsonAtAll",
         "audio.json",
         [](std::string& text) { text = "\x01\x02 audio, not JSON"; },
         0,
         {"audio.json:"}},
        {"IncludeOfAMissingFile", "play.json", EditValue("/include/1", "nowhere.json"), 0, {"nowhere.json"}},
        {"MissingValue",
         "world.json",
         EditValue("/objects/0/components/0/fCreateMapObjX", nullptr),
         0,
         {"/objects/0/components/0/fCreateMapObjX"}},
        {"NumberGivenAsListLeavesNoTank",
         "tank.json",
         EditValue("/objects/1/components/4/fTorque", {1}),
         2,
         {"/objects/1/components/4/fTorque", kCannotStart}},
        {"FlagGivenAsNumber",
         "audio.json",
         EditValue("/objects/0/children/0/components/0/loop", 7),
         0,
         {"/objects/0/children/0/components/0/loop"}},
        // One row per cause of a crash or a hang seen in mutated scenes.
        {"NoProfileManager",
         "play.json",
         EditValue("/objects/0/components/2", nullptr),
         2,
         {"no MyDataManager (the player's profile): the game cannot start"}},
        {"NoTank", "tank.json", EditValue("/objects/1", nullptr), 2, {"no RoleController (the tank)"}},
        {"NoPlayObject",
         "play.json",
         EditValue("/objects/0", nullptr),
         2,
         {"play.json has no GameRunManager (its Play object): the game cannot start"}},
        {"PlayObjectWithoutItsRunManager",
         "play.json",
         EditValue("/objects/0/components/0", nullptr),
         2,
         {"has no GameRunManager (its Play object)"}},
        {"RoadBaseWithoutBaseRoad",
         "world.json",
         EditValue("/templates/RoadBase/components/0", nullptr),
         3,
         {"\"RoadBase\" needs a BaseRoad", kGivesUp},
         Trial::OneRun},
        {"RoadBaseWithTooFewDecorations",
         "world.json",
         EditValue("/templates/RoadBase/components/0/objMapObj", {"Decor/Set1"}),
         0,
         {"/templates/RoadBase/components/0/objMapObj: needs at least 5", "the road is not built"}},
        {"RoadBaseThatDoesNotMoveTheNextOn",
         "world.json",
         EditValue("/templates/RoadBase/children/0/position", {0.5, 0, 0}),
         0,
         {"moves the next piece on by (0.5, 0) m after its transform; x must lie within 1..1000"}},
        {"ArraysNestedTooDeep",
         "world.json",
         Replace("{\"templates\": {\"X\": {\"name\": " + Repeated("[", 150000) + Repeated("]", 150000) +
                 "}}}"),
         0,
         {"world.json:1:283: invalid JSON: arrays and objects nested more than 256 deep"}},
        {"ObjectsNestedTooDeep",
         "world.json",
         Replace("{\"values\": {\"X\": " + Repeated("{\"a\": ", 100000) + "1" + Repeated("}", 100000) + "}}"),
         0,
         {"world.json:1:1542: invalid JSON: arrays and objects nested more than 256 deep"}},
        {"TankScaledToNothing",
         "tank.json",
         EditValue("/objects/1/scale", {0, 0, 1}),
         3,
         {"/objects/1/components/1: CapsuleCollider2D on Tank size after its node's transform (0 to 0 m)",
          "/objects/1/components/2: CapsuleCollider2D on Tank size after", kGivesUp},
         Trial::OneRun},
        {"ColliderOf1e38",
         "tank.json",
         EditValue("/objects/1/components/1/size", {1e38, 1e38}),
         0,
         {"/objects/1/components/1: CapsuleCollider2D on Tank reaches beyond 1000000 m"}},
        {"ColliderJustTooLong",
         "tank.json",
         EditValue("/objects/1/components/1/size", {10001, 1.2}),
         0,
         {"/objects/1/components/1: CapsuleCollider2D on Tank size after its node's transform (1.2 to "
          "10001 m) must lie within 0.01..10000"}},
        {"PreloadOfIntMax",
         "world.json",
         EditValue("/objects/0/components/1/templates/0/preload", 2147483647),
         0,
         {"/templates/0/preload: must lie within 0..1000, found 2147483647"}},
        {"TankMassOf1e38",
         "tank.json",
         EditValue("/objects/1/components/0/mass", 1e38),
         2,
         {"/objects/1/components/0/mass: must lie within 0.001..10000, found 1e+38", kCannotStart}},
        {"TankMassAtItsBoundPlays",
         "tank.json",
         EditValue("/objects/1/components/0/mass", 10000),
         0,
         {},
         Trial::OneRun},
        {"RoadSpacingOf1e38",
         "world.json",
         EditValue("/objects/0/components/0/fCreateMapObjX", 1e38),
         3,
         {"/objects/0/components/0/fCreateMapObjX: must lie within 1..1000", kGivesUp},
         Trial::OneRun},
        {"ShakeCountOfIntMax",
         "tank.json",
         EditValue("/objects/2/components/1/nShootSharkNum", 2147483647),
         0,
         {"/objects/2/components/1/nShootSharkNum: must lie within 0..100, found 2147483647"},
         Trial::OneRun},
        // A fade of the game-over panel that never ends kept the game from going back to the menu.
        {"GameOverFadeOf1e10",
         "ui.json",
         EditValue("/objects/0/children/3/children/1/components/1/duration", 1e10),
         0,
         {"/objects/0/children/3/children/1/components/1/duration: must lie within 0..10, found 1e+10"},
         Trial::TwoRuns},
        {"GameOverFadeDelayedPastItsBound",
         "ui.json",
         EditValue("/objects/0/children/3/children/1/components/1/delay", 10.5),
         0,
         {"/objects/0/children/3/children/1/components/1/delay: must lie within 0..10, found 10.5"},
         Trial::TwoRuns},
        {"GameOverFadeAtItsBoundPlays",
         "ui.json",
         EditValue("/objects/0/children/3/children/1/components/1/duration", 10),
         0,
         {},
         Trial::TwoRuns},
        // A button whose collider covers everything takes every tap, and the tank never fires.
        {"ButtonColliderOf1e10",
         "ui.json",
         EditValue("/objects/0/children/0/children/6/components/2/size", {1e10, 1e10}),
         0,
         {"/objects/0/children/0/children/6/components/2/size: must lie within 0..1920, found 1e+10"},
         Trial::OneRun},
        {"ButtonColliderJustPastTheCanvas",
         "ui.json",
         EditValue("/objects/0/children/0/children/6/components/2/size", {240, 1920.5}),
         0,
         {"/objects/0/children/0/children/6/components/2/size: must lie within 0..1920, found 1920.5"},
         Trial::OneRun},
        {"ButtonColliderCentredOffTheCanvas",
         "ui.json",
         EditValue("/objects/0/children/0/children/6/components/2/center", {-1921, 0}),
         0,
         {"/objects/0/children/0/children/6/components/2/center: must lie within -1920..1920, found -1921"},
         Trial::OneRun},
        {"BackdropColliderAsLargeAsTheCanvasPlays",
         "ui.json",
         EditValue("/objects/0/children/0/children/14/components/2/size", {1920, 1920}),
         0,
         {},
         Trial::OneRun},
        {"ShakeCountAtItsBoundPlays",
         "tank.json",
         EditValue("/objects/2/components/1/nShootSharkNum", 100),
         0,
         {},
         Trial::OneRun},
    };
}

// SceneDamage needs its own overload, so that a failing row is shown by its name here too.
void PrintTo(const SceneDamage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedSceneTest : public ::testing::TestWithParam<SceneDamage> {};

// Damages one file in a private copy of the assets, starts the game on that copy, and checks in
// turn that it ended by itself, its exit code, its messages, its finished runs and the untouched
// file.
TEST_P(DamagedSceneTest, GameReportsEachProblemOnceAndLeavesTheFileAsItWas) {
    const SceneDamage& damage = GetParam();
    test::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    // The whole folder is copied because scene files include one another, and so that the damage
    // never reaches the source tree.
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path damaged = assets / damage.file;
    std::string text = ReadBytes(damaged);
    // From here on text holds the damaged contents. The last check compares the file with it, so
    // it must not change again.
    damage.damage(text);
    WriteBytes(damaged, text);

    // The game is given play.json whichever file is damaged; damage in files such as world.json or
    // tank.json is met while that scene loads.
    const std::vector<std::string> files = {"--scene", (assets / "play.json").string(), "--profile",
                                            (dir.Path() / "p.db").string()};
    test::GameResult run;
    if (damage.trial == Trial::Menu) {
        run = StartGame(files);
    } else {
        test::GameLaunch launch;
        // No --quiet here, because the run_over events are counted below. Two runs are asked for
        // where the damage concerns the game-over panel: the second can only begin once the game
        // has left that panel.
        launch.args = {"--headless", "--autoplay", damage.trial == Trial::TwoRuns ? "2" : "1"};
        launch.args.insert(launch.args.end(), files.begin(), files.end());
        // This is real time, while the game gives up on a run after 120 s of game time. Headless
        // play must therefore run at least twice as fast as real time for exit code 3 to arrive
        // before this limit.
        launch.timeout = std::chrono::seconds(60);
        run = test::RunGame(launch);
    }
    // Checked before the exit, so that a hang is reported as a hang and not as a signal.
    ASSERT_FALSE(run.timedOut) << "hung\n" << run.Describe();
    ASSERT_TRUE(run.exited) << "ended by a signal\n" << run.Describe();
    EXPECT_EQ(run.exitCode, damage.exitCode) << run.Describe();
    ExpectOneLineEach(run, damage.messages);
    // Runs are counted only where they are expected to finish: rows on the menu play none, and a
    // row with exit code 3 has a run that did not end.
    if (damage.trial != Trial::Menu && damage.exitCode == 0) {
        EXPECT_EQ(run.Events("run_over").size(), damage.trial == Trial::TwoRuns ? 2u : 1u)
            << "a playable game plays its runs\n"
            << run.Describe();
    }
    // Holds for every row, including those where the game refuses to start: problems are reported,
    // and the scene file is never rewritten or repaired.
    EXPECT_EQ(ReadBytes(damaged), text) << "the damaged scene file must be kept as it was";
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSceneTest, ::testing::ValuesIn(SceneDamages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
