// One fixed step of a world like the game's: 60 static road pieces with one-sided chains of 30 points,
// a dynamic capsule resting on the road and 5 trigger shells flying to and fro across it. Run through
// the engine (Tick with the fixed delta, an empty behaviour on every object) and on bare Box2D, side by
// side, with the heap allocations per step counted by eng::HeapAllocations.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/heap_allocations.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"

namespace {

// Counts calls to the C allocator, which Box2D's default allocator uses. It is initialised at
// compile time, so it is ready for calls made before main, and atomic because more than one thread
// may allocate.
std::atomic<long> mallocCalls{0};

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
// Replaces malloc for the whole program and passes the request to glibc's own entry point; calling
// malloc here would recurse without end. free is left alone, since the blocks still come from
// glibc's heap.
void* malloc(std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

namespace {

constexpr int kPieces = 60;
constexpr int kPointsPerPiece = 30;
constexpr float kPieceWidth = 20;
constexpr int kShells = 5;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 300;
constexpr int kShellTurnSteps = 60;

// The surface of piece `index`, left to right: rolling hills that meet the next piece at height 0.
std::vector<eng::Vec2> Surface(int index) {
    std::vector<eng::Vec2> points;
    for (int i = 0; i < kPointsPerPiece; ++i) {
        // Dividing by 29, not 30, puts the last point at t = 1, so both ends of the sine lie at
        // height 0 and the piece is kPieceWidth long.
        const float t = static_cast<float>(i) / (kPointsPerPiece - 1);
        const float amplitude = 0.5f + 0.1f * static_cast<float>(index % 5);
        points.emplace_back(t * kPieceWidth, amplitude * std::sin(t * 6.2831853f));
    }
    return points;
}

float PieceX(int index) {
    return -50 + kPieceWidth * static_cast<float>(index);
}
// At height 0.3 the shells' path cuts through hills that rise 0.5 to 0.9, which keeps trigger
// contacts beginning and ending.
eng::Vec2 ShellStart(int index) {
    return {-10.0f + 4.0f * static_cast<float>(index), 0.3f};
}
// Forward for steps 0-59, back for 60-119, and so on. 60 steps of 0.02 s at 12 units per second
// are 14.4 units, so a shell is back at its start every 120 steps.
float ShellSpeed(long step) {
    return (step / kShellTurnSteps) % 2 == 0 ? 12.0f : -12.0f;
}

class EmptyBehaviour : public eng::Behaviour {};

// The world through the engine.
struct EngineWorld {
    EngineWorld() {
        for (int i = 0; i < kPieces; ++i) {
            eng::Node& piece = engine.CreateRoot("Road");
            piece.SetTag("Map");
            piece.SetLocalPosition(eng::Vec3(PieceX(i), 0, 0));
            piece.AddComponent<eng::EdgeCollider2D>().SetSurface(Surface(i), eng::Vec2(-1, 0),
                                                                 eng::Vec2(kPieceWidth + 1, 0));
            piece.AddComponent<EmptyBehaviour>();
        }
        eng::Node& tank = engine.CreateRoot("Tank");
        tank.SetLocalPosition(eng::Vec3(-20, 1.5f, 0));
        tankBody = &tank.AddComponent<eng::Rigidbody2D>();
        // A body at rest would fall asleep and drop out of the solver, making later steps cheaper
        // than the ones to be measured.
        tankBody->SetSleepingAllowed(false);
        auto& capsule = tank.AddComponent<eng::CapsuleCollider2D>();
        capsule.SetDirection(eng::CapsuleDirection2D::Horizontal);
        capsule.SetSize({2, 0.8f});
        tank.AddComponent<EmptyBehaviour>();
        for (int i = 0; i < kShells; ++i) {
            eng::Node& shell = engine.CreateRoot("Shell");
            shell.SetLocalPosition(eng::Vec3(ShellStart(i), 0));
            auto& body = shell.AddComponent<eng::Rigidbody2D>();
            body.SetGravityScale(0);
            body.SetSleepingAllowed(false);
            auto& circle = shell.AddComponent<eng::CircleCollider2D>();
            circle.SetRadius(0.2f);
            circle.SetIsTrigger(true);
            shell.AddComponent<EmptyBehaviour>();
            shells.push_back(&body);
        }
        // Tick gets the same value, so that one frame holds one fixed step.
        engine.GetTime().fixedDeltaTime = kStep;
    }
    void Step() {
        SteerShells();
        engine.Tick(kStep);
    }
    // The physics module's step alone, without the rest of the frame.
    void StepPhysicsOnly() {
        SteerShells();
        engine.Service<eng::PhysicsWorld>().Step(kStep);
    }
    // Sets the velocity afresh for each step, so nothing the solver does to it lasts. `steps` goes
    // up only here, so a step method must call this exactly once.
    void SteerShells() {
        const float speed = ShellSpeed(steps++);
        for (eng::Rigidbody2D* shell : shells) {
            shell->SetVelocity({speed, 0});
        }
    }

    eng::Engine engine;
    eng::Rigidbody2D* tankBody = nullptr;
    std::vector<eng::Rigidbody2D*> shells;
    long steps = 0;
};

// The same world on bare Box2D, with a listener that keeps begin and end counts as a game would need.
struct BareWorld {
    struct Listener : b2ContactListener {
        void BeginContact(b2Contact*) override { ++touching; }
        void EndContact(b2Contact*) override { --touching; }
        int touching = 0;
    };

    BareWorld() : world(b2Vec2(0, -9.81f)) {
        world.SetContactListener(&listener);
        for (int i = 0; i < kPieces; ++i) {
            b2BodyDef def;
            def.position.Set(PieceX(i), 0);
            b2Body* body = world.CreateBody(&def);
            const std::vector<eng::Vec2> surface = eng::EdgeCollider2D::GroundChain(Surface(i));
            std::vector<b2Vec2> vertices;
            for (const eng::Vec2& p : surface) {
                vertices.emplace_back(p.x, p.y);
            }
            b2ChainShape chain;
            // The two extra points are Box2D's ghost vertices, one unit past each end, which
            // smooth contact at the joints. The right one comes first, as fits a chain running
            // right to left, the direction whose solid side faces up.
            chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()),
                              b2Vec2(kPieceWidth + 1, 0), b2Vec2(-1, 0));
            b2FixtureDef fixture;
            fixture.shape = &chain;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
        }
        b2BodyDef tankDef;
        tankDef.type = b2_dynamicBody;
        tankDef.position.Set(-20, 1.5f);
        tankDef.allowSleep = false;
        tankDef.angularDamping = 0.05f;
        b2Body* tank = world.CreateBody(&tankDef);
        // This Box2D API has no capsule shape, so the engine's 2 by 0.8 one is put together from
        // two circles and a box: radius 0.8 / 2 = 0.4, centres 2 / 2 - 0.4 = 0.6 either side.
        // CreateFixture copies the shape, so `end` can be moved and used again.
        b2CircleShape end;
        end.m_radius = 0.4f;
        end.m_p.Set(-0.6f, 0);
        tank->CreateFixture(&end, 1);
        end.m_p.Set(0.6f, 0);
        tank->CreateFixture(&end, 1);
        b2PolygonShape middle;
        middle.SetAsBox(0.6f, 0.4f);
        tank->CreateFixture(&middle, 1);
        for (int i = 0; i < kShells; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.gravityScale = 0;
            def.allowSleep = false;
            def.position.Set(ShellStart(i).x, ShellStart(i).y);
            b2Body* shell = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.2f;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            fixture.density = 1;
            shell->CreateFixture(&fixture);
            shells.push_back(shell);
        }
    }
    void Step() {
        const float speed = ShellSpeed(steps++);
        for (b2Body* shell : shells) {
            shell->SetLinearVelocity(b2Vec2(speed, 0));
        }
        // 8 velocity and 3 position iterations; raising either makes the baseline slower and the
        // engine's ratio look better.
        world.Step(kStep, 8, 3);
    }

    b2World world;
    Listener listener;
    std::vector<b2Body*> shells;
    long steps = 0;
};

// The step method is a template argument, so one body serves the three benchmarks and the call
// target is fixed at compile time.
template <typename World, void (World::*StepOnce)()>
void RunSteps(benchmark::State& state) {
    auto world = std::make_unique<World>();
    // 300 steps are 6 s of world time, enough for the tank to drop from 1.5 onto the road and for
    // buffers to grow with use. The counts are read after this, so building the world is not in
    // them.
    for (int i = 0; i < kWarmUpSteps; ++i) {
        (world.get()->*StepOnce)();
    }
    const int64_t newBefore = eng::HeapAllocations();
    const long mallocBefore = mallocCalls.load();
    for (auto _ : state) {
        (world.get()->*StepOnce)();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["new_per_step"] = static_cast<double>(eng::HeapAllocations() - newBefore) / steps;
    state.counters["malloc_per_step"] = static_cast<double>(mallocCalls.load() - mallocBefore) / steps;
}

void BM_PhysicsStep_Engine(benchmark::State& state) {
    RunSteps<EngineWorld, &EngineWorld::Step>(state);
}
void BM_PhysicsStep_WorldOnly(benchmark::State& state) {
    RunSteps<EngineWorld, &EngineWorld::StepPhysicsOnly>(state);
}
void BM_PhysicsStep_BareBox2D(benchmark::State& state) {
    RunSteps<BareWorld, &BareWorld::Step>(state);
}
// The fastest of several repetitions is the one least disturbed by other work on the machine.
double Fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}
// The name "min" is what RatioReporter looks for among the aggregates, so the two must change
// together.
BENCHMARK(BM_PhysicsStep_BareBox2D)->MinTime(0.5)->Repetitions(7)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_PhysicsStep_Engine)->MinTime(0.5)->Repetitions(7)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_PhysicsStep_WorldOnly)->MinTime(0.5)->Repetitions(7)->ComputeStatistics("min", Fastest);

// Prints the console table, then the engine's CPU time per step over bare Box2D's (the fastest
// repetition of each when there are several).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the individual runs are passed over and only the "min" aggregate
            // is kept; a plain run counts when it is the sole one.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (single || fastest) {
                // Keyed by the bare function name, because the full run name also carries settings
                // such as the repetitions. The benchmarks set no unit, so the times are
                // nanoseconds per iteration.
                cpuNanoseconds_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A command-line filter can leave benchmarks out: without the bare run there is nothing to
        // divide by, and a missing engine run is skipped. With 5000 ns bare and 5750 ns for the
        // engine, the ratio is 1.150.
        const auto bare = cpuNanoseconds_.find("BM_PhysicsStep_BareBox2D");
        if (bare == cpuNanoseconds_.end() || bare->second <= 0) {
            return;
        }
        for (const char* name : {"BM_PhysicsStep_Engine", "BM_PhysicsStep_WorldOnly"}) {
            if (const auto run = cpuNanoseconds_.find(name); run != cpuNanoseconds_.end()) {
                std::printf("%s / bare Box2D CPU time per step: %.3f (target <= 1.2)\n", name,
                            run->second / bare->second);
            }
        }
    }

  private:
    std::map<std::string, double> cpuNanoseconds_;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the custom reporter can be passed in; its ratios
// print from Finalize, once the benchmarks have run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
