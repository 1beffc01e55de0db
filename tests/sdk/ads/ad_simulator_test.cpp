/*
 * Checks the simulator that stands in for the ad networks: its timed jobs, its draws for whether a
 * load fills, the course of an advert and the events it reports. Time moves only when the engine
 * ticks, so a test queues work or begins an advert, runs some game time and then looks at what
 * happened. The fixture turns events into text, which lets tests compare a whole report in one
 * string. Scripted answers are set against the configured rates to show which of them wins.
 */
#include "sdk/ads/ad_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/engine.h"
#include "support/allocation_counter.h"
#include "tests/sdk/ads/ad_sdk_test.h"

namespace sdk {
namespace {

// Adverts of 3 s that can be skipped after 1 s, with every event written down.
class AdSimulatorTest : public AdSdkTest {
  protected:
    // The base set-up has to run first: this one reads the settings back and changes just the two
    // times, so the base's fill and failure rates stay in force.
    void SetUp() override {
        AdSdkTest::SetUp();
        AdSettings settings = simulator.Settings();
        settings.advertSeconds = 3;
        settings.skipAfterSeconds = 1;
        simulator.Configure(settings);
        // The JSON object keeps its keys in alphabetical order, so the expected strings list the
        // fields that way whatever order they were emitted in.
        simulator.SetEventSink([this](std::string_view name, std::span<const AdEventField> fields) {
            nlohmann::json json = nlohmann::json::object();
            for (const AdEventField& field : fields) {
                // A field's value is a variant; the visit stores whichever type it holds, so a
                // bool is written as false and not as "false".
                std::visit([&](auto value) { json[field.key] = value; }, field.value);
            }
            events.push_back(std::string(name) + " " + json.dump());
        });
    }
    // How the advert ended after `seconds`, if it did.
    std::optional<AdvertEnd> ShowAndWait(double seconds) {
        // Without the reset an earlier advert's outcome would be returned for one that is still
        // running.
        end.reset();
        EXPECT_FALSE(simulator.BeginAdvert("Rolvi", AdFormat::Rewarded, "Android_Rewarded", this,
                                           [this](AdvertEnd e) { end = e; }));
        Run(seconds);
        return end;
    }

    std::vector<std::string> events;
    std::optional<AdvertEnd> end;
};

TEST_F(AdSimulatorTest, JobsRunOnGameTimeInOrderAndCancelByOwner) {
    std::vector<int> ran;
    int other = 0;
    simulator.After(0.5, this, [&] { ran.push_back(2); });
    simulator.After(0.2, this, [&] { ran.push_back(1); });
    simulator.After(0.2, &other, [&] { ran.push_back(3); });
    simulator.After(0.4, &other, [&] { ran.push_back(4); });
    // At 0.3 s both jobs of 0.2 s have run, in the order they were added, while those of 0.4 s and
    // 0.5 s still wait.
    Run(0.3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // Drops only the other owner's job of 0.4 s; the one of 0.5 s belongs to the fixture and still
    // runs, which adds the 2.
    simulator.Cancel(&other);
    Run(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
}

TEST_F(AdSimulatorTest, AJobCancellingAnotherDueInTheSamePumpStopsIt) {
    int other = 0;
    bool ran = false;
    // Both jobs fall due at 0.1 s and this one was added first, so the cancel has to take effect
    // on a job whose turn comes in the same pump.
    simulator.After(0.1, this, [&] { simulator.Cancel(&other); });
    simulator.After(0.1, &other, [&] { ran = true; });
    Run(0.5);
    EXPECT_FALSE(ran);
}

TEST_F(AdSimulatorTest, FillFollowsTheScriptOverTheRate) {
    AdSettings settings = simulator.Settings();
    settings.fillRate = 0;
    simulator.Configure(settings);
    EXPECT_FALSE(simulator.DrawFill("Rolvi", AdFormat::Rewarded, "x"));
    simulator.SetFill(true);
    EXPECT_TRUE(simulator.DrawFill("Rolvi", AdFormat::Rewarded, "x"));
    // The script is set before the rate goes up to 1, so this also shows that a new Configure
    // leaves the script in place.
    simulator.SetFill(false);
    settings.fillRate = 1;
    simulator.Configure(settings);
    EXPECT_FALSE(simulator.DrawFill("Rolvi", AdFormat::Rewarded, "x"));
    EXPECT_EQ(events.back(),
              R"(ad_load {"filled":false,"format":"rewarded","network":"Rolvi","placement":"x"})");
}

TEST_F(AdSimulatorTest, TheSameSeedDrawsTheSameFills) {
    AdSettings settings = simulator.Settings();
    settings.fillRate = 0.5f;
    simulator.Configure(settings);
    auto draws = [&] {
        // Draws come from the engine's random numbers, so seeding again before each run of 32 must
        // repeat the sequence.
        engine.GetRandom().Seed(42);
        std::vector<bool> out;
        for (int i = 0; i < 32; ++i) {
            out.push_back(simulator.DrawFill("Tavex", AdFormat::Interstitial, "x"));
        }
        return out;
    };
    const auto first = draws();
    EXPECT_EQ(draws(), first);
    // Both outcomes must occur, or equal runs would prove nothing: a draw that always filled would
    // pass too.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AdSimulatorTest, HeadlessAdvertsEndByThemselvesOrAsTheScriptSays) {
    EXPECT_FALSE(ShowAndWait(2.5));
    ASSERT_NE(simulator.Showing(), nullptr);
    // The tolerance allows for one frame of 0.1 s either way.
    EXPECT_NEAR(simulator.Showing()->SecondsLeft(), 0.5, 0.11);
    Run(1);
    EXPECT_EQ(simulator.Showing(), nullptr);

    // 1.5 s lies after the skip is offered and before the natural end at 3 s, so only the script
    // can have ended this advert.
    simulator.SetNextShow(NextShow::Skip);
    EXPECT_EQ(ShowAndWait(1.5), AdvertEnd::Skipped);
    simulator.SetNextShow(NextShow::Complete);
    EXPECT_EQ(ShowAndWait(3.5), AdvertEnd::Completed);

    // A scripted failure is the return value of BeginAdvert itself. It leaves no advert showing,
    // so the next call can succeed.
    simulator.SetNextShow(NextShow::Fail);
    EXPECT_EQ(simulator.BeginAdvert("Rolvi", AdFormat::Rewarded, "p", this, nullptr),
              "the advert could not be played");
    // The script's word holds for one show only.
    EXPECT_FALSE(simulator.BeginAdvert("Rolvi", AdFormat::Rewarded, "p", this, nullptr));
}

TEST_F(AdSimulatorTest, InAWindowTheAdvertWaitsForThePlayer) {
    AdSettings settings = simulator.Settings();
    settings.endsBySelf = false;
    simulator.Configure(settings);
    // 10 s is well past the 3 s length, yet with endsBySelf off the advert stays up until it is
    // closed.
    EXPECT_FALSE(ShowAndWait(10));
    ASSERT_NE(simulator.Showing(), nullptr);
    EXPECT_EQ(simulator.BeginAdvert("Tavex", AdFormat::Interstitial, "q", this, nullptr),
              "another advert is already showing");
    // Close is only a request; the advert ends in the following tick, as completed because it had
    // run its full length.
    simulator.Showing()->Close();
    Run(0.1);
    EXPECT_EQ(end, AdvertEnd::Completed);
    EXPECT_EQ(
        events.back(),
        R"(ad_end {"format":"rewarded","network":"Rolvi","outcome":"completed","placement":"Android_Rewarded"})");
}

TEST_F(AdSimulatorTest, ShowsAreReportedAndAFailedOneSaysWhy) {
    EXPECT_FALSE(
        simulator.BeginAdvert("Tavex", AdFormat::Interstitial, "tavex-test/interstitial", this, nullptr));
    EXPECT_EQ(events.back(),
              R"(ad_show {"format":"interstitial","network":"Tavex","placement":"tavex-test/interstitial"})");
    // No time has passed since the first advert began, so it is still up and this one is refused
    // with a reason.
    EXPECT_TRUE(simulator.BeginAdvert("Rolvi", AdFormat::Rewarded, "Android_Rewarded", this, nullptr));
    EXPECT_EQ(
        events.back(),
        R"(ad_show_failed {"format":"rewarded","network":"Rolvi","placement":"Android_Rewarded","reason":"another advert is already showing"})");
}

TEST_F(AdSimulatorTest, WithoutAListeningSinkEventsAllocateNothing) {
    AdSettings settings = simulator.Settings();
    settings.fillRate = 0.5f;  // a real draw, not a certain fill
    simulator.Configure(settings);
    // Longer than any string kept inside its object, so building a field from it would allocate.
    const std::string placement = "tavex-test/a-placement-with-a-long-id";
    int reached = 0;
    // Two ways of having nobody listen: no sink at all, and a sink whose second function answers
    // that it is not listening. Either one replaces the fixture's sink, which is why its events
    // stay empty.
    const std::function<void()> setUps[] = {
        [&] { simulator.SetEventSink(nullptr); },
        [&] {
            simulator.SetEventSink([&](std::string_view, std::span<const AdEventField>) { ++reached; },
                                   [] { return false; });
        },
    };
    for (const auto& setUp : setUps) {
        setUp();
        // Counting starts after the set-up, so what installing a sink allocates is left out, and
        // each way gets a count of its own.
        test::AllocationCounter allocations;
        for (int i = 0; i < 8; ++i) {
            simulator.DrawFill("Tavex", AdFormat::RewardedInterstitial, placement);
            simulator.Emit("ad_end", {{"network", "Tavex"}, {"placement", placement}, {"filled", true}});
        }
        EXPECT_EQ(allocations.Count(), 0);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(reached, 0);
}

TEST_F(AdSimulatorTest, ScriptWordsParse) {
    EXPECT_EQ(ParseNextShow("complete"), NextShow::Complete);
    EXPECT_EQ(ParseNextShow("skip"), NextShow::Skip);
    EXPECT_EQ(ParseNextShow("fail"), NextShow::Fail);
    // Words are matched with their case, and an unknown one gives no value instead of a default.
    EXPECT_EQ(ParseNextShow("Skip"), std::nullopt);
}

}  // namespace
}  // namespace sdk
