/*
 * Checks the Rolvi SDK by the calls its listeners receive, running on the local simulator in place
 * of a network. The recorder turns each callback into a line of text, so a test compares the
 * order, the placement and the error names in one list. Requests to initialise, load or show are
 * answered in later ticks, so tests must run game time before they look: over 0.5 s for the start,
 * over 1 s for a load and over 2 s for a whole advert. A load is only good after initialisation,
 * and a show only after a load.
 */
#include "sdk/ads/rolvi_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"
#include "tests/sdk/ads/ad_sdk_test.h"

namespace sdk::rolvi {
namespace {

// Writes down every call it gets, and on which thread.
class Recorder : public InitializationListener, public LoadListener, public ShowListener {
  public:
    std::vector<std::string> calls;
    // Once set it stays set, so a single call on another thread is enough to show at the end of a
    // test.
    bool offMainThread = false;

    void OnSdkInitComplete() override { Note("init complete"); }
    void OnSdkInitFailed(InitializationError error, const std::string&) override {
        Note(std::string("init failed ") + ErrorName(error));
    }
    void OnPlacementLoaded(const std::string& id) override { Note("loaded " + id); }
    void OnPlacementLoadFailed(const std::string& id, LoadError error, const std::string&) override {
        Note("load failed " + id + " " + ErrorName(error));
    }
    void OnPlacementShowFailed(const std::string& id, ShowError error, const std::string&) override {
        Note("show failed " + id + " " + ErrorName(error));
    }
    void OnPlacementShowStart(const std::string& id) override { Note("start " + id); }
    void OnPlacementShowClick(const std::string& id) override { Note("click " + id); }
    void OnPlacementShowComplete(const std::string& id, ShowCompletionState state) override {
        Note("complete " + id + (state == ShowCompletionState::Completed ? " completed" : " skipped"));
    }

  private:
    void Note(std::string call) {
        offMainThread |= std::this_thread::get_id() != main_;
        calls.push_back(std::move(call));
    }
    // Taken when the recorder is built, so it has to be built on the thread that is to count as
    // the main one.
    std::thread::id main_ = std::this_thread::get_id();
};

class RolviSdkTest : public AdSdkTest {
  protected:
    // 0.6 s covers the 0.5 s start. The recorded calls are then cleared, so tests see only what
    // they cause themselves and not "init complete".
    void Start() {
        sdk.Initialize("1234567", true, &recorder);
        Run(0.6);
        recorder.calls.clear();
    }

    RolviSdk& sdk = engine.Service<RolviSdk>();
    Recorder recorder;
};

TEST_F(RolviSdkTest, InitialisationNeedsANumericGameId) {
    const struct {
        const char* gameId;
        bool fails;
        const char* call;
    } cases[] = {{"1234567", false, "init complete"},
                 {"", false, "init failed INVALID_ARGUMENT"},
                 {"my-game", false, "init failed INVALID_ARGUMENT"},
                 {"1234567", true, "init failed INTERNAL_ERROR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameId);
        // Each case needs its own engine, because the SDK is a service of the engine and keeps its
        // initialised state.
        eng::Engine fresh;
        AdSettings settings;
        settings.rolviInitFails = c.fails;
        fresh.Service<AdSimulator>().Configure(settings);
        Recorder listener;
        fresh.Service<RolviSdk>().Initialize(c.gameId, false, &listener);
        // Even an argument that is plainly wrong is not reported from inside Initialize, only in a
        // later tick.
        EXPECT_TRUE(listener.calls.empty());
        for (int frame = 0; frame < 10; ++frame) {
            fresh.Tick(0.1);
        }
        EXPECT_EQ(listener.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(fresh.Service<RolviSdk>().IsInitialized(), std::string(c.call) == "init complete");
        // The game id is kept as given, also when initialisation fails because of it.
        EXPECT_EQ(fresh.Service<RolviSdk>().GameId(), c.gameId);
        EXPECT_FALSE(fresh.Service<RolviSdk>().IsTestMode());

        // Without a listener the outcome is the same, only nobody is told.
        eng::Engine quiet;
        quiet.Service<AdSimulator>().Configure(settings);
        quiet.Service<RolviSdk>().Initialize(c.gameId, false, nullptr);
        for (int frame = 0; frame < 10; ++frame) {
            quiet.Tick(0.1);
        }
        EXPECT_EQ(quiet.Service<RolviSdk>().IsInitialized(), std::string(c.call) == "init complete");
    }
}

TEST_F(RolviSdkTest, LoadsFailAsARealNetworkWould) {
    // Initialize has not been called yet, so this load of a known placement must fail for that
    // reason alone.
    sdk.Load("Android_Rewarded", &recorder);
    Run(1.1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"load failed Android_Rewarded INITIALIZE_FAILED"});
    Start();
    sdk.Load("", &recorder);
    sdk.Load("Android_Unknown", &recorder);
    // No fill is available either, yet both loads report INVALID_ARGUMENT: a bad placement
    // outranks an empty network. The first expected line has two spaces because the id between
    // them is empty.
    simulator.SetFill(false);
    Run(1.1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"load failed  INVALID_ARGUMENT",
                                                        "load failed Android_Unknown INVALID_ARGUMENT"}));
    recorder.calls.clear();
    sdk.Load("Android_Rewarded", &recorder);
    Run(1.1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"load failed Android_Rewarded NO_FILL"});
}

TEST_F(RolviSdkTest, AShowReportsLaterOnTheMainThreadAndUsesTheLoadUp) {
    Start();
    sdk.Load("Android_Rewarded", &recorder);
    Run(1.1);
    sdk.Show("Android_Rewarded", &recorder);
    EXPECT_EQ(recorder.calls.size(), 1u);  // nothing from inside Show itself
    // The advert lasts 2 s, so this covers its start and its end.
    Run(2.5);
    // The first show used up the load, so a second one without a new load is answered with
    // NOT_READY.
    sdk.Show("Android_Rewarded", &recorder);
    Run(0.2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"loaded Android_Rewarded", "start Android_Rewarded",
                                                        "complete Android_Rewarded completed",
                                                        "show failed Android_Rewarded NOT_READY"}));
    EXPECT_FALSE(recorder.offMainThread);
}

TEST_F(RolviSdkTest, TheScriptDecidesHowTheNextShowGoes) {
    Start();
    const struct {
        NextShow next;
        const char* last;
    } cases[] = {{NextShow::Skip, "complete Android_Rewarded skipped"},
                 {NextShow::Complete, "complete Android_Rewarded completed"},
                 {NextShow::Fail, "show failed Android_Rewarded VIDEO_PLAYER_ERROR"}};
    for (const auto& c : cases) {
        // Each show uses up its load, so every case loads again; the script likewise holds for one
        // show and is set each time.
        sdk.Load("Android_Rewarded", &recorder);
        Run(1.1);
        simulator.SetNextShow(c.next);
        sdk.Show("Android_Rewarded", &recorder);
        Run(2.5);
        EXPECT_EQ(recorder.calls.back(), c.last);
    }
}

TEST_F(RolviSdkTest, AForgottenListenerGetsNoMoreCalls) {
    Start();
    sdk.Load("Android_Rewarded", &recorder);
    // Recorder has several bases, and its LoadListener part does not sit at the start of the
    // object. Forget gets the address of the whole object, while Load was given that part, so
    // comparing the two raw addresses would miss the listener. The last check confirms that they
    // really differ here.
    LoadListener* asLoadListener = &recorder;
    sdk.Forget(static_cast<const void*>(&recorder));
    // Long enough for the 1 s load to have finished, so silence means the listener was dropped and
    // not that the load is still pending.
    Run(1.1);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_NE(static_cast<const void*>(asLoadListener), static_cast<const void*>(&recorder));
}

TEST_F(RolviSdkTest, TheBannerLoadsWithItsCallbacksAndHidesWithoutGoing) {
    Start();
    std::vector<std::string> banner;
    // Both callbacks write to the local list by reference, so the list has to outlive the loads.
    BannerLoadOptions options{[&] { banner.push_back("loaded"); },
                              [&](const std::string& message) { banner.push_back("error " + message); }};
    sdk.LoadBanner("Android_Unknown", options);
    sdk.LoadBanner("Android_Banner", options);
    Run(1.1);
    EXPECT_EQ(banner, (std::vector<std::string>{
                          "error Placement 'Android_Unknown' does not exist for this game.", "loaded"}));
    sdk.ShowBanner("Android_Banner");
    EXPECT_TRUE(sdk.BannerVisible());
    sdk.HideBanner();
    EXPECT_FALSE(sdk.BannerVisible());
    // Shown again without another LoadBanner: hiding keeps the loaded banner.
    sdk.ShowBanner("Android_Banner");
    EXPECT_TRUE(sdk.BannerVisible());
}

}  // namespace
}  // namespace sdk::rolvi
