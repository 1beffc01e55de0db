/*
 * Checks how an engine stores services by type, runs the hooks they add and destroys them. Each
 * probe writes its letter to a shared log when its hook runs, and a tilde with the letter when it
 * is destroyed, so one string shows the order of both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/engine.h"

namespace {

// A service that records, in a log the test owns, when its hook runs and when it is destroyed.
template <char Name>
struct Probe {
    // Each instantiation has its own pointer, so the fixture has to set both before a probe is
    // used.
    static inline std::string* log = nullptr;
    explicit Probe(eng::Engine& engine) : engine_(engine) {
        hook_ = engine_.AddHook(eng::FramePhase::AfterUpdate, [] { *log += Name; });
    }
    ~Probe() {
        engine_.RemoveHook(hook_);
        *log += '~';
        *log += Name;
    }
    eng::Engine& engine_;
    int hook_;
};
using ProbeA = Probe<'A'>;
using ProbeB = Probe<'B'>;

struct ServicesTest : ::testing::Test {
    ServicesTest() { ProbeA::log = ProbeB::log = &log; }
    std::string log;
};

TEST_F(ServicesTest, AProvidedServiceIsTheOneFound) {
    eng::Engine engine;
    EXPECT_EQ(engine.FindService<ProbeA>(), nullptr);
    ProbeA& made = engine.Provide<ProbeA>();
    EXPECT_EQ(engine.FindService<ProbeA>(), &made);
    EXPECT_EQ(&engine.Service<ProbeA>(), &made);
    EXPECT_EQ(engine.FindService<ProbeB>(), nullptr);
}

TEST_F(ServicesTest, HooksRunInTheOrderServicesWereProvidedAndTheNewestGoesFirst) {
    {
        eng::Engine engine;
        engine.Provide<ProbeA>();
        engine.Provide<ProbeB>();
        engine.Tick(1.0 / 60);
    }
    {
        eng::Engine engine;
        engine.Provide<ProbeB>();
        engine.Provide<ProbeA>();
        engine.Tick(1.0 / 60);
    }
    // The first engine writes "AB" then "~B~A", the second "BA" then "~A~B".
    EXPECT_EQ(log, "AB~B~ABA~A~B");
}

TEST_F(ServicesTest, ProvidingTwiceStopsNamingTheService) {
    // This style runs the test binary afresh for the child process, instead of going on from a
    // fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            eng::Engine engine;
            engine.Provide<ProbeA>();
            engine.Provide<ProbeA>();
        },
        "engine: the service .*Probe<.*> is provided twice");
}

}  // namespace
