/*
 * Tests a spawn pool through the engine's real lifecycle: templates fill it with inactive nodes,
 * Spawn places and activates one, and Despawn puts it back under the pool's node. Probe components
 * write their callbacks into a shared event list, which shows both the order of calls and that a
 * node is reused instead of rebuilt. Delayed despawns are driven by ticking the engine in fixed
 * steps. The last tests cover bad requests, instances destroyed elsewhere, and the registry that
 * finds pools by name.
 */
#include "engine/pool/spawn_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/pooled_instance.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// Records its lifecycle calls, and where its node stood when it was enabled.
class Probe : public Behaviour {
  public:
    // Keeps a reference, so the vector must outlive the probe, including the callbacks sent at
    // engine teardown.
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    void Awake() override { log_.push_back("awake"); }
    void OnEnable() override {
        log_.push_back("enable");
        // Read inside the callback, because a position checked after Spawn returns could not tell
        // placing before activation from placing after it.
        enabledAt = GetNode().Position();
    }
    void OnDisable() override { log_.push_back("disable"); }
    Vec3 enabledAt{0};

  private:
    std::vector<std::string>& log_;
};

// A shell that returns itself to its pool once it has flown far enough.
class SelfDespawning : public Behaviour {
  public:
    // Moves 40 units a frame, so from x = 0 it stands at 40, 80 and then 120, passing 100 in the
    // third update. It despawns in the middle of its own update, so the pool must cope with an
    // instance being deactivated while it runs.
    void Update() override {
        GetNode().SetPosition(GetNode().Position() + Vec3(40, 0, 0));
        if (GetNode().Position().x > 100) {
            SpawnPool* pool = PooledInstance::PoolOf(GetNode());
            // Despawning a node that is not spawned logs a line and fails, so the state is checked
            // first.
            if (pool && pool->IsSpawned(GetNode())) {
                pool->Despawn(GetNode());
            }
        }
    }
};

struct PoolFixture : ::testing::Test {
    // Before the engine: its teardown still disables the probes, which write here.
    std::vector<std::string> events;
    int made = 0;
    // Members are initialised in the order they are declared: the scene needs the engine, and the
    // pool needs both.
    Engine engine;
    Node& scene = engine.CreateRoot("Play");
    SpawnPool& pool = engine.Service<PoolRegistry>().Create("objs", scene);

    SpawnPool::Factory ProbeFactory(std::string name) {
        return [this, name] {
            ++made;
            auto node = std::make_unique<Node>(name);
            node->AddComponent<Probe>(events);
            return node;
        };
    }
    // Quat takes w first, so (1, 0, 0, 0) is the identity: no rotation.
    Node* SpawnAt(std::string_view name, float x) { return pool.Spawn(name, {x, 0, 0}, Quat(1, 0, 0, 0)); }
    // With the default step, ten frames are one second of game time.
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(dt);
        }
    }
};

TEST_F(PoolFixture, PreloadMakesInactiveInstancesUnderThePoolNode) {
    ASSERT_TRUE(pool.AddTemplate("Tank1Bullet", ProbeFactory("Tank1Bullet"), 3));
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.GetNode().ChildCount(), 3u);
    for (const auto& child : pool.GetNode().Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_FALSE(pool.IsSpawned(*child));
    }
    // Inactive instances have not had Awake either, so making them ahead runs no lifecycle code.
    EXPECT_TRUE(events.empty());
}

TEST_F(PoolFixture, SpawnPlacesThenActivatesAndDespawnReturnsTheSameNode) {
    pool.AddTemplate("Tank1Bullet", ProbeFactory("Tank1Bullet"), 2);
    const Quat turned = QuatFromEuler({0, 0, 90});
    Node* shell = pool.Spawn("Tank1Bullet", {3, 4, 0}, turned);
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->ActiveInHierarchy());
    EXPECT_TRUE(pool.IsSpawned(*shell));
    // The probe saw the requested position during OnEnable, so the node was placed before it was
    // activated.
    EXPECT_EQ(shell->GetComponent<Probe>()->enabledAt, Vec3(3, 4, 0));
    EXPECT_NEAR(shell->EulerAngles().z, 90, 1e-3);
    EXPECT_EQ(events, (std::vector<std::string>{"awake", "enable"}));

    EXPECT_TRUE(pool.Despawn(*shell));
    EXPECT_FALSE(shell->ActiveSelf());
    EXPECT_FALSE(pool.IsSpawned(*shell));
    EXPECT_EQ(events.back(), "disable");

    // Two instances are waiting, and the one just returned comes out again. Its events gain an
    // "enable" but no second "awake", so components must reset their per-spawn state in OnEnable.
    EXPECT_EQ(SpawnAt("Tank1Bullet", 8), shell);
    EXPECT_EQ(events, (std::vector<std::string>{"awake", "enable", "disable", "enable"}));
    EXPECT_EQ(made, 2);
}

TEST_F(PoolFixture, SpawnUnderAParentAndDespawnBringsItBack) {
    pool.AddTemplate("Tank1FireEFX", ProbeFactory("Tank1FireEFX"), 1);
    Node& muzzle = scene.CreateChild("Muzzle");
    muzzle.SetPosition({10, 0, 0});
    Node* flash = pool.Spawn("Tank1FireEFX", {12, 1, 0}, Quat(1, 0, 0, 0), &muzzle);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Parent(), &muzzle);
    // The position given to Spawn is in world space even with a parent: 12 less the muzzle's 10
    // leaves a local x of 2.
    EXPECT_NEAR(flash->LocalPosition().x, 2, 1e-5);
    pool.Despawn(*flash);
    // The pool takes the node back from the muzzle, so destroying the muzzle later would not take
    // the instance with it.
    EXPECT_EQ(flash->Parent(), &pool.GetNode());
    EXPECT_EQ(muzzle.ChildCount(), 0u);
}

TEST_F(PoolFixture, DelayedDespawnWaitsForGameTime) {
    pool.AddTemplate("Audio_Shoot", ProbeFactory("Audio_Shoot"), 1);
    Node* sound = SpawnAt("Audio_Shoot", 0);
    pool.Despawn(*sound, 1.0f);
    // Nine steps of 0.1 make 0.9 s, just short of the delay. The 20 frozen frames add nothing, and
    // the one after them completes the second.
    Run(9);
    EXPECT_TRUE(pool.IsSpawned(*sound));
    engine.GetTime().timeScale = 0;  // frozen game time holds the despawn back
    Run(20);
    EXPECT_TRUE(pool.IsSpawned(*sound));
    engine.GetTime().timeScale = 1;
    Run(1);
    EXPECT_FALSE(pool.IsSpawned(*sound));
    EXPECT_FALSE(sound->ActiveSelf());
}

TEST_F(PoolFixture, ASpawnCancelsAPendingDelayedDespawn) {
    pool.AddTemplate("Audio_Coin", ProbeFactory("Audio_Coin"), 1);
    Node* sound = SpawnAt("Audio_Coin", 0);
    pool.Despawn(*sound, 0.5f);
    // Returned at once while the 0.5 s timer is pending. The template has one instance, so the
    // next spawn must give the same node, and a leftover timer would take it away within the 10
    // frames below.
    pool.Despawn(*sound);
    ASSERT_EQ(SpawnAt("Audio_Coin", 0), sound);
    Run(10);
    EXPECT_TRUE(pool.IsSpawned(*sound));
}

TEST_F(PoolFixture, ALaterDelayedDespawnReplacesTheEarlierOne) {
    pool.AddTemplate("Audio_Coin", ProbeFactory("Audio_Coin"), 1);
    Node* sound = SpawnAt("Audio_Coin", 0);
    pool.Despawn(*sound, 0.3f);
    pool.Despawn(*sound, 1.0f);
    // At 0.5 s the first delay of 0.3 s has passed without effect, so it was replaced. The second
    // runs out at 1.0 s.
    Run(5);
    EXPECT_TRUE(pool.IsSpawned(*sound));
    Run(5);
    EXPECT_FALSE(pool.IsSpawned(*sound));
}

TEST_F(PoolFixture, DespawnAllReturnsEverything) {
    pool.AddTemplate("Road1", ProbeFactory("Road1"), 3);
    pool.AddTemplate("BGL2", ProbeFactory("BGL2"), 2);
    std::vector<Node*> spawned;
    for (int i = 0; i < 3; ++i) {
        spawned.push_back(SpawnAt("Road1", static_cast<float>(i)));
    }
    spawned.push_back(SpawnAt("BGL2", 0));
    // Leaves a 5 s timer pending for DespawnAll to cancel. Each run of 60 frames below lasts 6 s,
    // long enough for it to fire if it had survived.
    pool.Despawn(*spawned.back(), 5);
    pool.DespawnAll();
    for (Node* node : spawned) {
        EXPECT_FALSE(pool.IsSpawned(*node));
        EXPECT_FALSE(node->ActiveSelf());
        EXPECT_EQ(node->Parent(), &pool.GetNode());
    }
    EXPECT_EQ(pool.SpawnedCount("Road1"), 0);
    Run(60);  // the cancelled delayed despawn must not fire on a later spawn
    Node* again = SpawnAt("BGL2", 0);
    Run(60);
    EXPECT_TRUE(pool.IsSpawned(*again));
}

TEST_F(PoolFixture, ADryTemplateGrowsByOneAndSaysSo) {
    pool.AddTemplate("Tank1BoomEFX", ProbeFactory("Tank1BoomEFX"), 1);
    LogCapture log;
    Node* first = SpawnAt("Tank1BoomEFX", 0);
    // The one instance is already out, so this spawn makes a second, and the logged line names the
    // new total of 2.
    Node* second = SpawnAt("Tank1BoomEFX", 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("\"Tank1BoomEFX\"") && log.Contains("2 instances")) << log.Lines()[0];
    EXPECT_EQ(pool.InstanceCount("Tank1BoomEFX"), 2);
    // Grown instances stay: cycling through both makes nothing new.
    for (int i = 0; i < 10; ++i) {
        pool.DespawnAll();
        SpawnAt("Tank1BoomEFX", 0);
        SpawnAt("Tank1BoomEFX", 0);
    }
    EXPECT_EQ(made, 2);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PoolFixture, BadRequestsLogOneLineAndChangeNothing) {
    pool.AddTemplate("Road1", ProbeFactory("Road1"), 1);
    // Belongs to no pool and no engine, so the pool must recognise a foreign node without relying
    // on either.
    Node stranger("Stranger");
    struct Case {
        const char* what;
        // Returns whether the request succeeded, so a properly refused one gives false whatever
        // the pool method itself returns.
        std::function<bool()> request;
        const char* logged;
    };
    const Case cases[] = {
        {"unknown name", [&] { return SpawnAt("Road9", 0) != nullptr; }, "no template named \"Road9\""},
        {"foreign node", [&] { return pool.Despawn(stranger); }, "not one of its objects"},
        {"not spawned", [&] { return pool.Despawn(*pool.GetNode().Child(0)); }, "not spawned"},
        {"duplicate template", [&] { return pool.AddTemplate("Road1", ProbeFactory("Road1"), 1); }, "twice"},
        {"empty factory",
         [&] {
             return pool.AddTemplate(
                 "Nothing", [] { return std::unique_ptr<Node>(); }, 2);
         },
         "made no object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, so the count of one line belongs to this request alone.
        LogCapture log;
        EXPECT_FALSE(c.request());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
    }
    EXPECT_FALSE(pool.IsSpawned(stranger));
    // A template whose factory fails is not left half registered.
    EXPECT_FALSE(pool.HasTemplate("Nothing"));
    EXPECT_EQ(pool.InstanceCount("Road1"), 1);
}

TEST_F(PoolFixture, AnInstanceCanReturnItselfFromItsOwnUpdate) {
    pool.AddTemplate(
        "Tank1Bullet",
        [] {
            auto node = std::make_unique<Node>("Tank1Bullet");
            node->AddComponent<SelfDespawning>();
            return node;
        },
        1);
    Node* shell = SpawnAt("Tank1Bullet", 0);
    // After two frames the shell is at x = 80, and the third takes it to 120, where it returns
    // itself.
    Run(2);
    EXPECT_TRUE(pool.IsSpawned(*shell));
    Run(1);
    EXPECT_FALSE(pool.IsSpawned(*shell));
    EXPECT_EQ(SpawnAt("Tank1Bullet", 0), shell);
}

TEST_F(PoolFixture, AnInstanceDestroyedFromOutsideIsForgotten) {
    pool.AddTemplate("Road1", ProbeFactory("Road1"), 2);
    Node& outside = scene.CreateChild("Outside");
    Node* piece = pool.Spawn("Road1", {0, 0, 0}, Quat(1, 0, 0, 0), &outside);
    LogCapture log;
    // Destroys the spawned instance along with its parent, without the pool being asked. The pool
    // drops it from its count, 2 to 1, and logs one line.
    engine.Destroy(outside);
    EXPECT_EQ(log.Count("destroyed outside the pool"), 1);
    EXPECT_EQ(pool.InstanceCount("Road1"), 1);
    // Must not touch the destroyed instance, which was still spawned when it went.
    pool.DespawnAll();
    // Both instances existed side by side from AddTemplate on, so the survivor's address cannot
    // equal the lost one's.
    EXPECT_NE(SpawnAt("Road1", 0), piece);
}

TEST(PoolRegistryTest, PoolsAreFoundByNameAndLeaveWithTheirNode) {
    Engine engine;
    Node& scene = engine.CreateRoot("Play");
    PoolRegistry& registry = engine.Service<PoolRegistry>();
    EXPECT_EQ(registry.Get("objs"), nullptr);
    SpawnPool& pool = registry.Create("objs", scene);
    EXPECT_EQ(registry.Get("objs"), &pool);
    EXPECT_EQ(pool.GetNode().Parent(), &scene);
    EXPECT_EQ(pool.GetNode().Name(), "objs");
    {
        LogCapture log;
        // Creating a pool under a name in use hands back the existing pool and logs a line, so
        // earlier references stay valid.
        EXPECT_EQ(&registry.Create("objs", scene), &pool);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    pool.AddTemplate(
        "Road1", [] { return std::make_unique<Node>("Road1"); }, 2);
    // Leaves one instance spawned and one waiting, so the teardown below meets both states.
    ASSERT_NE(pool.Spawn("Road1", {}, Quat(1, 0, 0, 0)), nullptr);
    // Its instances go with it, quietly: they were not destroyed behind the pool's back.
    LogCapture quiet;
    engine.Destroy(pool.GetNode());
    // The registry forgets the pool when its node is destroyed, so callers should look it up again
    // instead of keeping a pointer across that.
    EXPECT_EQ(registry.Get("objs"), nullptr);
    EXPECT_TRUE(quiet.Lines().empty());
}

}  // namespace
}  // namespace eng
