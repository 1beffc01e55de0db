/*
 * Exercises the saved player profile from first launch to quit: loading it from an SQLite store,
 * repairing values, saving it, editing it by key, and deriving the run's shells and coin factor
 * from it. A typical test seeds the file through its own SaveStore, launches a manager on it,
 * changes fields, then reads the file back through another store. The store path and the health
 * record are static, so every manager in the process shares them, and the path must be set before
 * a load. Saving has two stages, a commit by Checkpoint and a sync settled by FinishSaves, and the
 * tests that listen to events depend on that difference.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <limits>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "engine/core/log.h"
#include "engine/save/save_store.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/data/profile_fields.h"
#include "game/flow/game_events.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

// The half second gives the stored date-time a fraction, so comparing it after a round trip also
// covers the part below a second.
const eng::LocalDateTime kLaunch = eng::LocalDateTime::FromSeconds(1'800'000'000.5);

class ProfileTest : public ::testing::Test {
  protected:
    // The path is static and outlives a test, so it is pointed at this test's own folder before
    // anything can load.
    void SetUp() override {
        MyDataManager::storePath = (dir.Path() / "profile.db").string();
        // The engine takes ownership of its clock, so it gets a separate one. Both stand at
        // kLaunch, which lets a test predict any value that defaults to the current time.
        engine.SetClock(std::make_unique<eng::FixedClock>(kLaunch));
    }
    // Loads at once by calling InitAllData directly, with no frame run in between. A test must
    // therefore seed the store before calling this.
    MyDataManager& Launch() {
        auto& profile = engine.CreateRoot("Data").AddComponent<MyDataManager>();
        profile.InitAllData();
        return profile;
    }
    // Members are destroyed in reverse order, so the engine goes first and the folder holding the
    // database last.
    test::TempDir dir;
    eng::FixedClock clock{kLaunch};
    eng::Engine engine;
};

TEST_F(ProfileTest, FirstLaunchWritesTheFourteenGameKeysAndTheSettingsWithTheDefaults) {
    Launch();
    eng::SaveStore store(clock);
    ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
    // Fourteen game fields and four settings make eighteen keys. A new profile field changes this
    // number here and in the other tests that count keys.
    EXPECT_EQ(store.Keys().size(), 18u);
    EXPECT_EQ(store.Load<bool>("bIsAudio"), true);
    EXPECT_EQ(store.Load<bool>("bFullScreen"), false);
    EXPECT_EQ(store.Load<bool>("bMusic"), true);
    EXPECT_EQ(store.Load<bool>("bSoundEffects"), true);
    EXPECT_EQ(store.Load<bool>("bReducedMotion"), false);
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 0);
    for (const char* price :
         {"lBulletUpNeedCoin", "lPowerUpNeedCoin", "lWeightUpNeedCoin", "lEarnMoneyUpNeedCoin"}) {
        EXPECT_EQ(store.Load<int64_t>(price), 50) << price;
    }
    // True means unlocked, despite the name: a new profile has only tank 0.
    EXPECT_EQ(store.Load<std::vector<bool>>("bLockTankState"),
              (std::vector<bool>{true, false, false, false, false, false, false}));
    // This default comes from the engine's clock at the load, not from a constant.
    EXPECT_EQ(store.Load<eng::LocalDateTime>("dtLastGetCoinDatatime"), kLaunch);
}

TEST_F(ProfileTest, StoredKeysSurviveAndOnlyMissingOnesGetDefaults) {
    {
        // The inner scope destroys this store before the launch, so the game does not meet a
        // second open connection from the test.
        eng::SaveStore store(clock);
        store.Open(MyDataManager::storePath);
        store.Save<int64_t>("lCoins", 1234);
    }
    const MyDataManager& profile = Launch();
    EXPECT_EQ(profile.lCoins, 1234);
    EXPECT_EQ(profile.lPowerUpNeedCoin, 50);
    eng::SaveStore store(clock);
    store.Open(MyDataManager::storePath);
    // One key was seeded, so the load itself must have written the other seventeen.
    EXPECT_EQ(store.Keys().size(), 18u);
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 1234);
}

// A profile written before the settings existed: the game's fields as they were, the settings at their
// defaults (windowed, music and effects on under the stored sound switch, motion in full), and kept from
// then on.
TEST_F(ProfileTest, AProfileFromBeforeTheSettingsOpensWindowedAndKeepsTheSetting) {
    {
        eng::SaveStore store(clock);
        store.Open(MyDataManager::storePath);
        // False is not the default of the sound switch, so a load that reset the old fields would
        // show up below.
        store.Save<bool>("bIsAudio", false);
        store.Save<int64_t>("lCoins", 77);
    }
    MyDataManager& profile = Launch();
    EXPECT_FALSE(profile.bFullScreen);
    EXPECT_TRUE(profile.bMusic);
    EXPECT_TRUE(profile.bSoundEffects);
    EXPECT_FALSE(profile.bReducedMotion);
    EXPECT_FALSE(profile.bIsAudio);
    EXPECT_EQ(profile.lCoins, 77);
    // Each setting is flipped away from its default; otherwise the values read back could be
    // defaults and prove nothing about the save.
    profile.bFullScreen = true;
    profile.bMusic = false;
    profile.bSoundEffects = false;
    profile.bReducedMotion = true;
    ASSERT_TRUE(profile.SaveAllData());
    eng::SaveStore store(clock);
    store.Open(MyDataManager::storePath);
    EXPECT_EQ(store.Load<bool>("bFullScreen"), true);
    EXPECT_EQ(store.Load<bool>("bMusic"), false);
    EXPECT_EQ(store.Load<bool>("bSoundEffects"), false);
    EXPECT_EQ(store.Load<bool>("bReducedMotion"), true);
    EXPECT_EQ(store.Load<bool>("bIsAudio"), false);
}

TEST_F(ProfileTest, QuitSavesTheProfileAndPauseCheckpointsIt) {
    MyDataManager& profile = Launch();
    profile.lCoins = 777;
    // False is the resume. Memory now holds 777 while the file must still hold the 0 written at
    // the launch.
    profile.OnApplicationPause(false);
    {
        eng::SaveStore store(clock);
        store.Open(MyDataManager::storePath);
        EXPECT_EQ(store.Load<int64_t>("lCoins"), 0) << "resuming writes nothing";
    }
    // Going into the pause must save at once: the value has to be visible to another connection
    // without a call to FinishSaves.
    profile.OnApplicationPause(true);
    {
        eng::SaveStore store(clock);
        store.Open(MyDataManager::storePath);
        EXPECT_EQ(store.Load<int64_t>("lCoins"), 777);
    }
    // A new value tells the save made by the quit apart from the one the pause already made.
    profile.lCoins = 778;
    // The quit goes through the engine rather than the component, so this also covers the engine
    // passing it on.
    engine.Quit();
    eng::SaveStore store(clock);
    store.Open(MyDataManager::storePath);
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 778);
}

// One bad stored value and what the load must make of it: write seeds the store, check inspects
// the loaded profile, and warning is text the log must contain. The members are plain function
// pointers, so the lambdas in the rows cannot capture anything.
struct Damage {
    const char* name;
    void (*write)(eng::SaveStore&);
    void (*check)(const MyDataManager&);
    const char* warning;
};

class ProfileRepair : public ProfileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ProfileRepair, OutOfRangeValuesAreRepairedOnLoadWithALogLine) {
    {
        eng::SaveStore store(clock);
        store.Open(MyDataManager::storePath);
        GetParam().write(store);
    }
    // Capture starts after the seeding, so only lines logged by the launch are counted.
    eng::LogCapture log;
    const MyDataManager& profile = Launch();
    GetParam().check(profile);
    // Exactly one line: repairing one value must not make another field look wrong and be repaired
    // as well.
    EXPECT_EQ(log.Count("repaired"), 1) << GetParam().name;
    EXPECT_TRUE(log.Contains(GetParam().warning)) << (log.Lines().empty() ? "" : log.Lines().back());
}

// Each row seeds a single key and leaves the rest to their defaults. That is why index 3 counts as
// locked although it lies within 0..6: the default list unlocks tank 0 only. Levels and prices are
// not all repaired to 0: a level that is too high drops to the highest, and a negative price
// returns to its starting 50.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileRepair,
    ::testing::Values(
        Damage{"tank index too high", [](eng::SaveStore& s) { s.Save<int32_t>("nChooseTankIndex", 9); },
               [](const MyDataManager& p) { EXPECT_EQ(p.nChooseTankIndex, 0); },
               "profile nChooseTankIndex is outside 0..6: repaired to 0"},
        Damage{"tank index negative", [](eng::SaveStore& s) { s.Save<int32_t>("nChooseTankIndex", -1); },
               [](const MyDataManager& p) { EXPECT_EQ(p.nChooseTankIndex, 0); },
               "profile nChooseTankIndex is outside 0..6: repaired to 0"},
        Damage{"locked tank chosen", [](eng::SaveStore& s) { s.Save<int32_t>("nChooseTankIndex", 3); },
               [](const MyDataManager& p) { EXPECT_EQ(p.nChooseTankIndex, 0); },
               "profile nChooseTankIndex names a locked tank: repaired to 0"},
        Damage{"short tank list",
               [](eng::SaveStore& s) {
                   // Too short by five entries. The two that exist are kept and the rest are
                   // filled in as locked, so the player keeps tank 1.
                   s.Save<std::vector<bool>>("bLockTankState", {true, true});
               },
               [](const MyDataManager& p) {
                   EXPECT_EQ(p.bLockTankState,
                             (std::vector<bool>{true, true, false, false, false, false, false}));
               },
               "profile bLockTankState has 2 entries (entry 0 unlocked): repaired to 7 entries with tank 0 "
               "unlocked"},
        Damage{
            "tank 0 locked",
            [](eng::SaveStore& s) {
                // The length is right but tank 0 is locked, which would leave the default choice
                // unusable, so entry 0 is forced to true.
                s.Save<std::vector<bool>>("bLockTankState", {false, true, false, false, false, false, false});
            },
            [](const MyDataManager& p) { EXPECT_TRUE(p.bLockTankState[0]); },
            "profile bLockTankState has 7 entries (entry 0 locked): repaired to 7 entries with tank 0 "
            "unlocked"},
        Damage{"negative level", [](eng::SaveStore& s) { s.Save<int32_t>("nPowerLevel", -4); },
               [](const MyDataManager& p) { EXPECT_EQ(p.nPowerLevel, 0); },
               "profile nPowerLevel is negative: repaired to 0"},
        // A level past the highest (written by an older game) keeps the highest, not 0.
        Damage{"level past the highest",
               [](eng::SaveStore& s) { s.Save<int32_t>("nBulletLevel", kMaxUpgradeLevel + 1); },
               [](const MyDataManager& p) { EXPECT_EQ(p.nBulletLevel, kMaxUpgradeLevel); },
               "profile nBulletLevel is past the highest level: repaired to 2147482642"},
        Damage{"negative price", [](eng::SaveStore& s) { s.Save<int64_t>("lWeightUpNeedCoin", -10); },
               [](const MyDataManager& p) { EXPECT_EQ(p.lWeightUpNeedCoin, 50); },
               "profile lWeightUpNeedCoin is negative: repaired to 50"},
        Damage{"negative coins", [](eng::SaveStore& s) { s.Save<int64_t>("lCoins", -300); },
               [](const MyDataManager& p) { EXPECT_EQ(p.lCoins, 0); },
               "profile lCoins is negative: repaired to 0"},
        Damage{"negative best", [](eng::SaveStore& s) { s.Save<int64_t>("lBestScore", -1); },
               [](const MyDataManager& p) { EXPECT_EQ(p.lBestScore, 0); },
               "profile lBestScore is negative: repaired to 0"},
        Damage{"date-time past the year 9999",
               [](eng::SaveStore& s) {
                   // One microsecond past the last valid moment. The repair uses the current time,
                   // which the fixed clock makes equal to kLaunch.
                   s.Save("dtLastGetCoinDatatime", eng::LocalDateTime{eng::LocalDateTime::kLatestMicros + 1});
               },
               [](const MyDataManager& p) { EXPECT_EQ(p.dtLastGetCoinDatatime, kLaunch); },
               "profile dtLastGetCoinDatatime is outside the years 0000..9999: repaired to now"}));

TEST_F(ProfileTest, AValueOfAnotherTypeFallsBackToTheDefault) {
    {
        eng::SaveStore store(clock);
        store.Open(MyDataManager::storePath);
        // The key exists but holds a boolean. The load must treat it as having no usable number
        // and give 0, not convert true to 1.
        store.Save<bool>("lCoins", true);
    }
    const MyDataManager& profile = Launch();
    EXPECT_EQ(profile.lCoins, 0);
}

TEST_F(ProfileTest, DamagedStoreIsSetAsideAndTheGameStartsWithDefaults) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the launch opens the file.
    std::ofstream(MyDataManager::storePath)
        << "this is not a database, but it is long enough to look like one";
    const MyDataManager& profile = Launch();
    EXPECT_EQ(profile.lCoins, 0);
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // The comparison adds 1 for each matching name. A total of one shows that the bad file was
        // kept under a new name rather than deleted or set aside twice.
        damaged += entry.path().filename().string().find(".damaged-") != std::string::npos;
    }
    EXPECT_EQ(damaged, 1);
}

TEST_F(ProfileTest, SetFieldTypeChecksItsValue) {
    MyDataManager profile;
    // The result is an optional error text, so false means the value was accepted and true means
    // it was refused.
    EXPECT_FALSE(SetProfileField(profile, "lCoins", "10000"));
    EXPECT_EQ(profile.lCoins, 10000);
    EXPECT_FALSE(SetProfileField(profile, "bLockTankState", "true,true,false,false,false,false,false"));
    EXPECT_TRUE(profile.bLockTankState[1]);
    EXPECT_FALSE(SetProfileField(profile, "dtLastGetCoinDatatime", "2026-12-22T10:00:00"));
    EXPECT_TRUE(SetProfileField(profile, "lCoins", "lots"));
    // A valid number, but above 2147483647, the most a 32-bit field can hold. It has to be
    // refused, not cut down to fit.
    EXPECT_TRUE(SetProfileField(profile, "nPowerLevel", "99999999999"));
    EXPECT_TRUE(SetProfileField(profile, "bIsAudio", "yes"));
    struct Setting {
        const char* key;
        // A pointer to member lets one loop read and write all four settings while addressing them
        // by key as well.
        bool MyDataManager::*field;
    };
    for (const Setting setting :
         {Setting{"bFullScreen", &MyDataManager::bFullScreen}, Setting{"bMusic", &MyDataManager::bMusic},
          Setting{"bSoundEffects", &MyDataManager::bSoundEffects},
          Setting{"bReducedMotion", &MyDataManager::bReducedMotion}}) {
        // Starting from false makes both steps visible: the refused "yes" must leave it false, and
        // the accepted "true" must change it.
        profile.*setting.field = false;
        EXPECT_TRUE(SetProfileField(profile, setting.key, "yes")) << setting.key;
        EXPECT_FALSE(profile.*setting.field) << setting.key;
        EXPECT_FALSE(SetProfileField(profile, setting.key, "true")) << setting.key;
        EXPECT_TRUE(profile.*setting.field) << setting.key;
        EXPECT_EQ(ProfileToJson(profile)[setting.key], true) << setting.key;
    }
    EXPECT_TRUE(SetProfileField(profile, "nope", "1"));
    const auto json = ProfileToJson(profile);
    EXPECT_EQ(json.size(), 18u);
    EXPECT_EQ(json["bFullScreen"], true);
    // The text went in without a fraction and comes out with six digits, so the output has one
    // fixed form.
    EXPECT_EQ(json["dtLastGetCoinDatatime"], "2026-12-22T10:00:00.000000");
}

// Every field takes a value of its type, at the ends of its range, and refuses one just past them or of
// another type, naming the type it expected.
TEST_F(ProfileTest, EveryFieldTakesItsTypeAtItsEndsAndRefusesTheRest) {
    // Each row gives a key, a text it accepts, the JSON that text must read back as, a text it
    // refuses, and a part of the refusal message. The refused numbers show how strict the parsing
    // is: no trailing space, no plus sign, no hexadecimal, no exponent, no fraction.
    const struct {
        const char* key;
        const char* good;
        nlohmann::json stored;
        const char* bad;
        const char* expected;
    } cases[] = {
        {"bIsAudio", "0", false, "yes", "true or false"},
        {"bIsAudio", "true", true, "TRUE", "true or false"},
        {"nChooseTankIndex", "-2147483648", -2147483648LL, "2147483648", "a 32-bit integer"},
        {"nBulletLevel", "2147483647", 2147483647, "1.5", "a 32-bit integer"},
        {"nPowerLevel", "0", 0, "", "a 32-bit integer"},
        {"nWeightLevel", "7", 7, "7 ", "a 32-bit integer"},
        {"nEarnMoneyLevel", "-1", -1, "+1", "a 32-bit integer"},
        {"lCoins", "9223372036854775807", INT64_MAX, "9223372036854775808", "a 64-bit integer"},
        {"lBulletUpNeedCoin", "-9223372036854775808", INT64_MIN, "-9223372036854775809", "a 64-bit integer"},
        {"lPowerUpNeedCoin", "50", 50, "0x32", "a 64-bit integer"},
        {"lWeightUpNeedCoin", "51", 51, "5e1", "a 64-bit integer"},
        {"lEarnMoneyUpNeedCoin", "52", 52, "fifty", "a 64-bit integer"},
        {"lBestScore", "900", 900, "900m", "a 64-bit integer"},
        {"dtLastGetCoinDatatime", "2028-02-29T23:59:59", "2028-02-29T23:59:59.000000", "2027-02-29T00:00:00",
         "ISO 8601"},
        {"bLockTankState", "[true, false,1,0,true,false,true, true]",
         nlohmann::json{true, false, true, false, true, false, true, true}, "true,,false",
         "a list of booleans"},
        {"bLockTankState", "true", nlohmann::json{true}, "true,false,", "a list of booleans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.good + " / " + c.bad);
        MyDataManager profile;
        // Only the type is checked at this point. A level of -1 and tank lists of one or eight
        // entries are accepted here; such values are caught by ProfileRuleBroken or repaired by a
        // load.
        EXPECT_EQ(SetProfileField(profile, c.key, c.good), std::nullopt);
        // The profile is dumped as ordered JSON, so the value is converted to the plain JSON type
        // of the expected one before comparing.
        EXPECT_EQ(nlohmann::json(ProfileToJson(profile)[c.key]), c.stored);
        // Taken after the accepted value, so a refused text that reset the field to its default
        // would also be noticed.
        const nlohmann::json before = ProfileToJson(profile);
        const auto refused = SetProfileField(profile, c.key, c.bad);
        ASSERT_TRUE(refused.has_value());
        EXPECT_NE(refused->find(c.expected), std::string::npos) << *refused;
        EXPECT_EQ(nlohmann::json(ProfileToJson(profile)), before) << "a refused value changes nothing";
    }
}

// Each field, set to a value other than its default, is saved under its key and loaded back; every field
// of the profile has a row here.
TEST_F(ProfileTest, EveryFieldIsSavedUnderItsKeyAndLoadedBack) {
    // The values must obey the profile's rules, or the load would repair them and the comparison
    // would fail: tank 2 can be chosen only because the list below unlocks it. Coins and best
    // score exceed 32 bits, so a narrowed save would be noticed.
    const std::map<std::string, std::string> edits = {
        {"bIsAudio", "false"},
        {"nChooseTankIndex", "2"},
        {"nBulletLevel", "3"},
        {"nPowerLevel", "4"},
        {"nWeightLevel", "5"},
        {"nEarnMoneyLevel", "6"},
        {"lCoins", "7000000000"},
        {"lBulletUpNeedCoin", "51"},
        {"lPowerUpNeedCoin", "52"},
        {"lWeightUpNeedCoin", "53"},
        {"lEarnMoneyUpNeedCoin", "54"},
        {"lBestScore", "8000000000"},
        {"dtLastGetCoinDatatime", "2027-03-04T05:06:07.080900"},
        {"bLockTankState", "true,false,true,false,false,false,true"},
        {"bFullScreen", "true"},
        {"bMusic", "false"},
        {"bSoundEffects", "false"},
        {"bReducedMotion", "true"},
    };
    // Keeps the table's own order, which the last check compares with the order of the dump.
    std::vector<std::string> keys;
    ForEachProfileField([&](const auto& field) {
        keys.emplace_back(field.key);
        return true;
    });
    std::vector<std::string> edited;
    for (const auto& entry : edits) {
        edited.push_back(entry.first);
    }
    // The map yields its keys sorted, so the table's keys are sorted in a copy before the two are
    // compared.
    std::vector<std::string> sortedKeys = keys;
    std::sort(sortedKeys.begin(), sortedKeys.end());
    ASSERT_EQ(sortedKeys, edited) << "every field needs a row";

    nlohmann::ordered_json expected;
    {
        MyDataManager& profile = Launch();
        const nlohmann::ordered_json defaults = ProfileToJson(profile);
        for (const auto& [key, value] : edits) {
            ASSERT_EQ(SetProfileField(profile, key, value), std::nullopt) << key;
        }
        expected = ProfileToJson(profile);
        // Guards the test itself: a row equal to its default would pass even if that field were
        // never saved.
        for (const std::string& key : keys) {
            EXPECT_NE(expected[key], defaults[key]) << key << " must differ from its default";
        }
        ASSERT_TRUE(profile.SaveAllData());
    }
    eng::SaveStore store(clock);
    // Reading two values by literal key shows that they lie in the file under those names, which a
    // save and load sharing the same wrong key would hide.
    ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 7000000000);
    EXPECT_EQ(store.Load<bool>("bFullScreen"), true);
    // A separate manager has nothing but the file to load from, so equality here cannot come from
    // values left in memory.
    MyDataManager reloaded;
    reloaded.InitAllData();
    EXPECT_EQ(ProfileToJson(reloaded), expected);
    std::vector<std::string> dumped;
    for (const auto& item : expected.items()) {
        dumped.push_back(item.key());
    }
    EXPECT_EQ(dumped, keys) << "dumped in the table's order";
}

// A profile made without loading holds the table's defaults, but for the tank list and the date-time,
// which only a reset or a load fill in.
TEST_F(ProfileTest, AFieldsInitializerAgreesWithItsDefault) {
    MyDataManager reset;
    // The time is passed in, so a reset gives the same date-time on each run.
    ResetProfile(reset, kLaunch);
    nlohmann::ordered_json expected = ProfileToJson(reset);
    EXPECT_EQ(expected["dtLastGetCoinDatatime"], kLaunch.ToIso());
    EXPECT_EQ(expected["bLockTankState"], nlohmann::json({true, false, false, false, false, false, false}));
    const MyDataManager fresh;
    nlohmann::ordered_json made = ProfileToJson(fresh);
    // Both sides drop the same two fields, leaving sixteen whose initializer must match the
    // default in the table. Changing one without the other fails here.
    for (const char* filled : {"dtLastGetCoinDatatime", "bLockTankState"}) {
        made.erase(filled);
        expected.erase(filled);
    }
    EXPECT_EQ(made, expected);
}

// The engine tells every behaviour of a scene about a quit or a pause, started or not: a profile that has
// not been loaded yet must not write its defaults over the stored one.
TEST_F(ProfileTest, QuitPauseOrSaveBeforeTheLoadWriteNothing) {
    {
        eng::SaveStore store(clock);
        ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
        store.Save<int64_t>("lCoins", 50000);
        store.Save<int64_t>("lBestScore", 900);
    }
    // Added without InitAllData, unlike in Launch, so the manager exists in the scene but has
    // loaded nothing.
    auto& profile = engine.CreateRoot("Data").AddComponent<MyDataManager>();
    profile.OnApplicationPause(true);
    profile.OnApplicationQuit();
    EXPECT_FALSE(profile.SaveAllData());
    EXPECT_FALSE(profile.Checkpoint("collect"));
    EXPECT_FALSE(MyDataManager::health.lastSaveFailed) << "nothing to save is not a failed save";
    eng::SaveStore store(clock);
    ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
    // Still the two seeded keys: writing out an unloaded profile would have made them eighteen and
    // replaced the coins with 0.
    EXPECT_EQ(store.Keys().size(), 2u);
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 50000);
    EXPECT_EQ(store.Load<int64_t>("lBestScore"), 900);
}

TEST_F(ProfileTest, StoreThatCannotBeOpenedLeavesTheProfileUnloadedAndUnwritten) {
    // A folder takes the place of the database file, so the path exists but can never be opened as
    // a store.
    std::filesystem::create_directories(MyDataManager::storePath);
    MyDataManager& profile = Launch();
    EXPECT_FALSE(profile.Loaded());
    EXPECT_NE(MyDataManager::health.unusable.find("folder"), std::string::npos)
        << MyDataManager::health.unusable;
    EXPECT_FALSE(profile.Checkpoint("collect"));
    // The folder is left where it was, unlike a damaged file, which is moved aside.
    EXPECT_TRUE(std::filesystem::is_directory(MyDataManager::storePath));
}

TEST_F(ProfileTest, SavedIsReportedOnlyAfterTheCommitAndAFailureSaysWhyAndWhere) {
    MyDataManager& profile = Launch();
    std::vector<std::pair<std::string, nlohmann::json>> events;
    // The callback holds a reference to the local list, so it is removed again before that list
    // goes out of scope.
    const int listener = GameEvents::Listen(
        [&](std::string_view name, const nlohmann::json& fields) { events.emplace_back(name, fields); });
    profile.lCoins = 12713;
    ASSERT_TRUE(profile.Checkpoint("collect"));
    EXPECT_TRUE(events.empty()) << "committed, but not yet on the disk";
    // Settles the pending sync; only now may the first "saved" event be sent.
    profile.FinishSaves();
    // Another program holds the write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(MyDataManager::storePath.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, without needing to write anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    profile.lCoins = 20000;
    EXPECT_FALSE(profile.Checkpoint("purchase"));
    EXPECT_TRUE(MyDataManager::health.lastSaveFailed);
    // Frees the lock so that the next checkpoint can commit.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The coins are not set again: the 20000 that failed to save is still in memory and goes out
    // with this checkpoint, whatever its reason.
    ASSERT_TRUE(profile.Checkpoint("tank_chosen"));
    EXPECT_TRUE(MyDataManager::health.lastSaveFailed) << "until the save is on the disk";
    profile.FinishSaves();
    EXPECT_FALSE(MyDataManager::health.lastSaveFailed);
    GameEvents::Unlisten(listener);

    // In order: the first save, the refused purchase and the save that made up for it. The failure
    // is reported by Checkpoint itself, the successes only by FinishSaves.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "saved");
    EXPECT_EQ(events[0].second["coins"], 12713);
    EXPECT_EQ(events[1].first, "save_failed");
    EXPECT_EQ(events[1].second["reason"], "purchase");
    EXPECT_EQ(events[1].second["path"], MyDataManager::storePath);
    EXPECT_NE(events[1].second["error"].get<std::string>().find("locked"), std::string::npos)
        << events[1].second.dump();
    EXPECT_EQ(events[2].first, "saved");
    EXPECT_EQ(events[2].second["coins"], 20000);
}

// The profile's folder is deleted in the middle of a session: a save cannot land where the next start
// looks, so it is reported as failed, with the cause, and not as saved.
TEST_F(ProfileTest, SaveAfterTheFolderWasDeletedIsReportedAsFailed) {
    // A subfolder is used so that it can be deleted while the test's own folder stays. The path
    // has to change before the launch.
    MyDataManager::storePath = (dir.Path() / "data" / "profile.db").string();
    MyDataManager& profile = Launch();
    ASSERT_TRUE(profile.Loaded());
    std::vector<std::pair<std::string, nlohmann::json>> events;
    const int listener = GameEvents::Listen(
        [&](std::string_view name, const nlohmann::json& fields) { events.emplace_back(name, fields); });
    // On POSIX systems an open file outlives its name, so a write could still succeed into a file
    // that no path leads to. Success of the write alone is therefore not enough to report a save.
    std::filesystem::remove_all(dir.Path() / "data");
    profile.lCoins = 300;
    // The failure shows already at this stage, so the event below arrives without FinishSaves.
    EXPECT_FALSE(profile.Checkpoint("collect"));
    GameEvents::Unlisten(listener);
    EXPECT_TRUE(MyDataManager::health.lastSaveFailed);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "save_failed");
    EXPECT_NE(events[0].second["error"].get<std::string>().find("deleted or renamed"), std::string::npos)
        << events[0].second.dump();
}

// Another program holds the profile's write lock while the game loads it: the load is retried for the
// promised three seconds in all (never less; the waits inside it end with them), then the profile is given
// up and left as it is. Released after two seconds, it loads.
TEST_F(ProfileTest, LoadWaitsThreeSecondsInAllForAProfileAnotherProgramIsWriting) {
    {
        // Leaves a complete profile behind, with 777 coins as a mark that a default could not
        // produce.
        MyDataManager first;
        first.InitAllData();
        first.lCoins = 777;
        ASSERT_TRUE(first.SaveAllData());
    }
    using std::chrono::steady_clock;
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "released after 2 s" : "held throughout");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(MyDataManager::storePath.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Measured from just before the load and after the lock is taken, so the whole wait falls
        // within the time taken.
        const auto start = steady_clock::now();
        std::thread holder;
        if (released) {
            // InitAllData blocks the test's thread while it retries, so the lock has to be
            // released from another one.
            holder = std::thread([&] {
                std::this_thread::sleep_until(start + std::chrono::seconds(2));
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            });
        }
        MyDataManager profile;
        profile.InitAllData();
        const auto took = steady_clock::now() - start;
        // The thread uses the other connection, so it must have ended before that connection is
        // closed.
        if (holder.joinable()) {
            holder.join();
        } else {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(other);
        EXPECT_EQ(profile.Loaded(), released) << MyDataManager::health.unusable;
        if (released) {
            EXPECT_EQ(profile.lCoins, 777);
        } else {
            EXPECT_GE(took, std::chrono::seconds(3));
            // The extra second is room for a slow machine; a further full wait started near the
            // end would overrun it.
            EXPECT_LT(took, std::chrono::seconds(4)) << "no wait runs past the three seconds";
            EXPECT_NE(MyDataManager::health.unusable.find("locked"), std::string::npos)
                << MyDataManager::health.unusable;
            // The other program holds it for writing only: it was read, as the menu behind the message
            // shows.
            EXPECT_EQ(MyDataManager::health.unusable.rfind("it was read but could not be written to: ", 0),
                      0u)
                << MyDataManager::health.unusable;
            // Loaded is false, yet the fields hold what was read. Such a profile can be shown but
            // is not to be saved.
            EXPECT_EQ(profile.lCoins, 777);
        }
    }
}

// The save is committed, but its journal cannot be synced to the disk (its name now leads nowhere that
// can be opened): the save is reported as failed with the cause, never as saved.
TEST_F(ProfileTest, ASaveWhoseSyncFailsIsReportedAsFailed) {
    MyDataManager& profile = Launch();
    ASSERT_TRUE(profile.Loaded());
    std::vector<std::pair<std::string, nlohmann::json>> events;
    const int listener = GameEvents::Listen(
        [&](std::string_view name, const nlohmann::json& fields) { events.emplace_back(name, fields); });
    // SQLite keeps its write-ahead log beside the database under this suffix.
    const std::filesystem::path journal = MyDataManager::storePath + "-wal";
    std::filesystem::rename(journal, journal.string() + "-moved");
    // The link points to its own name, so opening it fails with a loop. The connection that is
    // already open still reaches the moved file, which is why the commit below succeeds and only
    // the sync fails.
    std::filesystem::create_symlink(journal.filename(), journal);
    profile.lCoins = 404;
    EXPECT_TRUE(profile.Checkpoint("collect")) << "committed";
    profile.FinishSaves();
    GameEvents::Unlisten(listener);
    EXPECT_TRUE(MyDataManager::health.lastSaveFailed);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "save_failed");
    EXPECT_EQ(events[0].second["reason"], "collect");
    EXPECT_NE(events[0].second["error"].get<std::string>().find("cannot open " + journal.string()),
              std::string::npos)
        << events[0].second.dump();
}

TEST_F(ProfileTest, HandEditsThatBreakTheProfilesRulesAreNamed) {
    // A profile that was never loaded has an empty tank list, which breaks a rule by itself, so a
    // valid list is set first.
    MyDataManager profile;
    profile.bLockTankState = {true, false, false, false, false, false, false};
    EXPECT_FALSE(ProfileRuleBroken(profile));
    // Each edit breaks one rule, and the text beside it must appear in the answer, so the rule
    // named has to be the one broken.
    const std::pair<std::function<void(MyDataManager&)>, const char*> cases[] = {
        {[](MyDataManager& p) { p.nChooseTankIndex = 7; }, "outside 0..6"},
        {[](MyDataManager& p) { p.nChooseTankIndex = -1; }, "outside 0..6"},
        {[](MyDataManager& p) { p.nChooseTankIndex = 1; }, "locked tank"},
        {[](MyDataManager& p) { p.bLockTankState.resize(6); }, "7 entries"},
        {[](MyDataManager& p) { p.bLockTankState[0] = false; }, "7 entries"},
        {[](MyDataManager& p) { p.lCoins = -1; }, "lCoins -1 is negative"},
        {[](MyDataManager& p) { p.nPowerLevel = -1; }, "nPowerLevel -1 is negative"},
        {[](MyDataManager& p) { p.nBulletLevel = kMaxUpgradeLevel + 1; },
         "nBulletLevel 2147482643 is past the highest level 2147482642"},
        {[](MyDataManager& p) { p.nEarnMoneyLevel = std::numeric_limits<int32_t>::max(); },
         "nEarnMoneyLevel 2147483647 is past the highest level"},
        {[](MyDataManager& p) { p.lEarnMoneyUpNeedCoin = -5; }, "lEarnMoneyUpNeedCoin -5 is negative"},
        {[](MyDataManager& p) { p.dtLastGetCoinDatatime.micros = eng::LocalDateTime::kEarliestMicros - 1; },
         "dtLastGetCoinDatatime is outside the years 0000..9999"},
    };
    for (const auto& [edit, expected] : cases) {
        // A fresh copy for each case keeps an earlier edit from being the one reported.
        MyDataManager edited;
        edited.bLockTankState = profile.bLockTankState;
        edit(edited);
        const auto broken = ProfileRuleBroken(edited);
        ASSERT_TRUE(broken) << expected;
        EXPECT_NE(broken->find(expected), std::string::npos) << *broken;
    }
    // The far ends are still allowed: the last tank once it is unlocked, and all four levels at
    // their highest.
    profile.bLockTankState[6] = true;
    profile.nChooseTankIndex = 6;
    profile.nBulletLevel = profile.nPowerLevel = profile.nWeightLevel = profile.nEarnMoneyLevel =
        kMaxUpgradeLevel;
    EXPECT_FALSE(ProfileRuleBroken(profile));
}

// PlayDatas is handed no profile and finds the launched one by itself, so each test calls Launch
// before it computes anything.
class PlayDatasTest : public ProfileTest {
  protected:
    PlayDatas& Datas() {
        auto& datas = engine.CreateRoot("Play").AddComponent<PlayDatas>();
        return datas;
    }
};

TEST_F(PlayDatasTest, NewProfileGivesFiveShellsAndTheTanksCoinBonus) {
    Launch();
    PlayDatas& datas = Datas();
    // One bonus level for each tank. Tank 0 is chosen in a new profile, so its 3 counts and gives
    // 3 * 0.015 = 0.045; the earning level of 0 adds nothing.
    datas.nAddMoneyLevel = {3, 0, 0, 0, 0, 0, 0};
    // Static, so it may still hold a bonus set by another test; cleared, it leaves the five shells
    // alone.
    PlayDatas::N_nBDAddBullet = 0;
    datas.InitAll();
    EXPECT_EQ(PlayDatas::N_nBullet, 5);
    EXPECT_FLOAT_EQ(PlayDatas::F_AddMoney, 3.0f * 0.015f);
}

TEST_F(PlayDatasTest, CoinFactorIsSinglePrecision) {
    MyDataManager& profile = Launch();
    profile.nEarnMoneyLevel = 4;
    profile.nChooseTankIndex = 2;
    PlayDatas& datas = Datas();
    datas.nAddMoneyLevel = {0, 0, 2, 0, 0, 0, 0};
    datas.InitAll();
    // Written in floats to follow the same arithmetic: 0.3 from the earning level plus 0.03 from
    // tank 2 is 0.33. The exact comparison fails if the sum is worked out in double and rounded at
    // the end, should that change the last bit.
    const float expected = 4.0f * 0.075f + 2.0f * 0.015f;
    EXPECT_EQ(PlayDatas::F_AddMoney, expected);
    EXPECT_NEAR(PlayDatas::F_AddMoney, 0.33f, 1e-6);
}

// At the highest level with the largest bonus the shell count is the largest 32-bit number; a level past
// the rules (set in memory, never loaded) saturates there instead of wrapping to a negative count.
TEST_F(PlayDatasTest, TheShellCountNeverWraps) {
    MyDataManager& profile = Launch();
    PlayDatas& datas = Datas();
    // Five base shells, this bonus of 1000 and the highest level of 2147482642 add up to exactly
    // 2147483647. Raising any of the three would pass the 32-bit limit.
    PlayDatas::N_nBDAddBullet = 1000;
    profile.nBulletLevel = kMaxUpgradeLevel;
    datas.SetBullet();
    EXPECT_EQ(PlayDatas::N_nBullet, std::numeric_limits<int32_t>::max());
    profile.nBulletLevel = std::numeric_limits<int32_t>::max();
    datas.SetBullet();
    EXPECT_EQ(PlayDatas::N_nBullet, std::numeric_limits<int32_t>::max());
}

TEST_F(PlayDatasTest, InitAllRestoresShellsAndZeroesTheRun) {
    MyDataManager& profile = Launch();
    profile.nBulletLevel = 2;
    PlayDatas& datas = Datas();
    // The run's figures start at values InitAll must replace. The bonus is an input instead and is
    // kept: 5 shells + 2 levels + 1 bonus = 8.
    PlayDatas::N_nBDAddBullet = 1;
    PlayDatas::L_lMeters = 321;
    PlayDatas::L_lScore = 400;
    PlayDatas::N_nBullet = 0;
    datas.InitAll();
    EXPECT_EQ(PlayDatas::N_nBullet, 8);
    EXPECT_EQ(PlayDatas::L_lMeters, 0);
    EXPECT_EQ(PlayDatas::L_lScore, 0);
    EXPECT_FALSE(PlayDatas::B_IsGetEarnCoin);
}

}  // namespace
}  // namespace rr
