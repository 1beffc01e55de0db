// A first launch played through by a script in the real executable: two runs, the hourly reward, a
// purchase, a tank choice, a doubled collect and a quit; then the events and the saved profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <set>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int64_t kStartCoins = 10000;

// Local time now, as the profile writes date-times (ISO 8601, to the second here).
std::string LocalIsoNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string SessionScript() {
    test::ScriptText script;
    // The advert networks load a few seconds after start; the hourly reward and the doubling need them.
    script.Line("ads fill on").Line("until ad_load 20").Line("wait 0.5");
    script.PlayRun().Line("wait 0.5").Line("press btnCollect");
    // An interstitial may follow the plain collect; its card holds the screen for a few seconds.
    script.Line("until hourly_offer 5").Line("press btnHourCollect").Line("wait 6");
    // The doubling is offered by chance; when it is not, the plain collect below takes the coins.
    script.PlayRun().Line("wait 0.5").Line("ads next complete").Line("press btnCollectX2");
    script.Line("wait 0.2").Line("press btnCollect").Line("wait 2");
    script.Line("press btnBulletUpgrade").Line("wait 0.5");
    script.Line("press btnShop").Line("wait 0.5").Line("press btnTank1").Line("wait 0.5");
    return script.Line("quit").Text();
}

bool IsPauseSave(const nlohmann::json& event) {
    return event["event"] == "saved" && event.value("reason", "") == "pause";
}

// The events that tell the session's story, in order; the rest (shots, loads, interstitials) vary, and
// each "saved" comes once its save is on the disk, a frame or more after the event that saved (checked
// on its own).
std::vector<std::string> Story(const test::GameResult& run) {
    static const std::set<std::string> kStory = {"run_start",      "run_over", "collect",    "hourly_offer",
                                                 "hourly_collect", "purchase", "tank_chosen"};
    std::vector<std::string> names;
    for (const nlohmann::json& event : run.events) {
        const std::string name = event["event"];
        if (kStory.contains(name) || (name == "ad_show" && event.value("format", "") == "rewarded")) {
            names.push_back(name);
        }
    }
    return names;
}

bool CollectedDoubled(const test::GameResult& run) {
    const auto collects = run.Events("collect");
    return collects.size() == 2 && collects[0]["doubled"] == false && collects[1]["doubled"] == true;
}

class EndToEndTest : public ::testing::Test {
  protected:
    // Plays the session on a fresh profile for each seed in turn until one offers the doubled collect.
    void PlaySession() {
        startedAt = LocalIsoNow();
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            std::filesystem::remove_all(dir.Path() / "profile");
            test::GameLaunch launch;
            launch.workDir = dir.Path();
            launch.script = SessionScript();
            launch.args = {"--headless",
                           "--seed",
                           std::to_string(seed),
                           "--profile",
                           profile.string(),
                           "--set",
                           "lCoins=" + std::to_string(kStartCoins),
                           "--set",
                           "bLockTankState=true,true,false,false,false,false,false"};
            run = test::RunGame(launch);
            ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
            if (CollectedDoubled(run)) {
                return;
            }
        }
        FAIL() << "no seed in 1..16 offered the doubled collect on the second run\n" << run.Describe();
    }

    test::TempDir dir;
    std::filesystem::path profile = dir.Path() / "profile" / "profile.db";
    std::string startedAt;
    test::GameResult run;
};

TEST_F(EndToEndTest, FirstLaunchThroughTwoRunsAPurchaseATankChoiceAndADoubledCollect) {
    ASSERT_NO_FATAL_FAILURE(PlaySession());

    const std::vector<std::string> expected = {"run_start",      "run_over",  "collect",    "hourly_offer",
                                               "hourly_collect", "run_start", "run_over",   "ad_show",
                                               "collect",        "purchase",  "tank_chosen"};
    EXPECT_EQ(Story(run), expected) << run.Describe();

    double lastTime = 0;
    for (const nlohmann::json& event : run.events) {
        EXPECT_GE(event["t"].get<double>(), lastTime) << event.dump();
        lastTime = event["t"].get<double>();
    }
    for (const nlohmann::json& shot : run.Events("shot")) {
        EXPECT_GE(shot["shells_left"].get<int>(), 0) << shot.dump();
    }
    // Every advert pauses the game, which saves the profile as a pause does. Game time stands until the
    // advert has ended: only the rest of the click that asked for it (the collect) and the networks'
    // own events come in between, and no run starts or ends.
    static const std::set<std::string> kRunEvents = {"run_start", "shot", "run_over", "hourly_offer"};
    for (size_t i = 0; i < run.events.size(); ++i) {
        if (run.events[i]["event"] != "ad_show") {
            continue;
        }
        size_t j = i + 1;
        for (; j < run.events.size() && run.events[j]["event"] != "ad_end"; ++j) {
            EXPECT_EQ(run.events[j]["t"], run.events[i]["t"]) << run.events[j].dump();
            EXPECT_FALSE(kRunEvents.contains(run.events[j]["event"])) << run.events[j].dump();
        }
        ASSERT_LT(j, run.events.size()) << "the advert shown at " << run.events[i].dump() << " never ended";
        EXPECT_EQ(run.events[j]["t"], run.events[i]["t"]) << run.events[j].dump();
    }

    // Walk the story, keeping the coins and the best the game must have, and hold every field to it. Each
    // event that saves (an advert's pause among them) is answered by one "saved" with the figures of that
    // moment, in order, before the next run starts; the quit's comes last.
    int64_t coins = kStartCoins;
    int64_t best = 0;
    int64_t lastRunMetres = 0;
    std::vector<std::string> savedReasons;
    std::deque<nlohmann::json> unreported;
    const auto expectSave = [&](const char* reason) {
        unreported.push_back({{"reason", reason}, {"coins", coins}, {"best", best}});
    };
    for (const nlohmann::json& event : run.events) {
        const std::string name = event["event"];
        if (name == "run_start") {
            EXPECT_TRUE(unreported.empty()) << "saves unreported at " << event.dump();
        } else if (name == "ad_show") {
            expectSave("pause");
        } else if (name == "run_over") {
            lastRunMetres = event["metres"].get<int64_t>();
            EXPECT_GE(lastRunMetres, 0) << event.dump();
            EXPECT_GE(event["coins"].get<int64_t>(), 0) << event.dump();
            EXPECT_EQ(event["shells_left"], 0) << event.dump();
            EXPECT_TRUE(event["x"].is_number()) << event.dump();
        } else if (name == "collect") {
            coins += event["coins"].get<int64_t>();
            best = std::max(best, lastRunMetres);
            expectSave("collect");
        } else if (name == "hourly_collect") {
            coins += event["coins"].get<int64_t>();
            expectSave("hourly");
        } else if (name == "purchase") {
            EXPECT_EQ(event["upgrade"], "bullet");
            EXPECT_EQ(event["price"], 50);
            EXPECT_EQ(event["level"], 1);
            coins -= event["price"].get<int64_t>();
            expectSave("purchase");
        } else if (name == "tank_chosen") {
            EXPECT_EQ(event["tank"], 1);
            expectSave("tank_chosen");
        } else if (name == "saved") {
            if (!IsPauseSave(event)) {
                savedReasons.push_back(event["reason"]);
            }
            if (event["reason"] == "quit") {
                EXPECT_TRUE(unreported.empty()) << "the quit's save is the last";
                unreported.push_back({{"reason", "quit"}, {"coins", coins}, {"best", best}});
            }
            ASSERT_FALSE(unreported.empty()) << "a save nothing asked for: " << event.dump();
            for (const char* field : {"reason", "coins", "best"}) {
                EXPECT_EQ(event[field], unreported.front()[field])
                    << "after " << savedReasons.size() << " saves";
            }
            unreported.pop_front();
        }
    }
    EXPECT_TRUE(unreported.empty());
    EXPECT_EQ(savedReasons,
              (std::vector<std::string>{"collect", "hourly", "collect", "purchase", "tank_chosen", "quit"}));
    const auto hourly = run.Events("hourly_offer");
    const auto hourlyCollect = run.Events("hourly_collect");
    ASSERT_EQ(hourly.size(), 1u);
    ASSERT_EQ(hourlyCollect.size(), 1u);
    EXPECT_EQ(hourly[0]["coins"], hourlyCollect[0]["coins"]);
    const auto collects = run.Events("collect");
    const auto runsOver = run.Events("run_over");
    ASSERT_EQ(runsOver.size(), 2u);
    EXPECT_EQ(collects[0]["coins"], runsOver[0]["coins"]);
    EXPECT_EQ(collects[1]["coins"], 2 * runsOver[1]["coins"].get<int64_t>());

    test::GameResult dump;
    const nlohmann::json saved = test::DumpProfile(profile, &dump);
    ASSERT_TRUE(saved.is_object()) << dump.Describe();
    // The dump keeps the profile's own field order.
    const nlohmann::ordered_json inOrder = nlohmann::ordered_json::parse(dump.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : inOrder.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "bIsAudio", "nChooseTankIndex", "nBulletLevel", "nPowerLevel", "nWeightLevel",
                        "nEarnMoneyLevel", "lCoins", "lBulletUpNeedCoin", "lPowerUpNeedCoin",
                        "lWeightUpNeedCoin", "lEarnMoneyUpNeedCoin", "lBestScore", "dtLastGetCoinDatatime",
                        "bLockTankState", "bFullScreen", "bMusic", "bSoundEffects", "bReducedMotion"}));
    EXPECT_EQ(saved["bIsAudio"], true);
    EXPECT_EQ(saved["nChooseTankIndex"], 1);
    EXPECT_EQ(saved["nBulletLevel"], 1);
    EXPECT_EQ(saved["nPowerLevel"], 0);
    EXPECT_EQ(saved["nWeightLevel"], 0);
    EXPECT_EQ(saved["nEarnMoneyLevel"], 0);
    EXPECT_EQ(saved["lCoins"], coins);
    EXPECT_GT(saved["lBulletUpNeedCoin"].get<int64_t>(), 50);
    EXPECT_EQ(saved["lPowerUpNeedCoin"], 50);
    EXPECT_EQ(saved["lWeightUpNeedCoin"], 50);
    EXPECT_EQ(saved["lEarnMoneyUpNeedCoin"], 50);
    EXPECT_EQ(saved["lBestScore"], best);
    // Collecting the hourly reward restarts its count at that moment, during this session.
    const std::string collectedAt = saved["dtLastGetCoinDatatime"];
    EXPECT_GE(collectedAt.substr(0, 19), startedAt) << collectedAt;
    EXPECT_LE(collectedAt.substr(0, 19), LocalIsoNow()) << collectedAt;
    EXPECT_EQ(saved["bLockTankState"], nlohmann::json::parse("[true,true,false,false,false,false,false]"));
}

}  // namespace
