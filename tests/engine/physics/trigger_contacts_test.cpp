/*
 * Checks which trigger callbacks reach which behaviours, in what order and when. Contacts made by
 * a world step turn into callbacks once that step is over; each ContactLog appends a line to one
 * list shared by both sides, and Take hands over the lines gathered since the last call. Exits can
 * also come without a step, when a node is deactivated or destroyed. Most tests therefore build a
 * road and a shell, step, and compare the taken lines, so a Take left out would mix one phase's
 * lines into the next.
 */
#include "engine/physics/trigger_contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/circle_collider2d.h"
#include "physics_test_scene.h"

namespace eng {
namespace {

// Writes "<name> enter|stay|exit <other's tag>" for each trigger callback, noting whether the world was
// still inside its step.
class ContactLog : public Behaviour {
  public:
    // The log keeps references to the list and the world, so both must outlive it.
    ContactLog(std::string name, std::vector<std::string>& lines, PhysicsWorld& world)
        : name_(std::move(name)), lines_(lines), world_(world) {}
    void OnTriggerEnter(Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit(Collider2D& other) override { Note("exit", other); }

    bool sawLockedWorld = false;

  private:
    void Note(const char* what, Collider2D& other) {
        // The flag stays set once a callback has seen Box2D's world locked. Box2D forbids creating
        // or destroying bodies and fixtures in that state, so callbacks have to wait until the
        // step has ended.
        sawLockedWorld = sawLockedWorld || world_.World().IsLocked();
        lines_.push_back(name_ + " " + what + " " + other.Tag());
    }
    std::string name_;
    std::vector<std::string>& lines_;
    PhysicsWorld& world_;
};

class TriggerContactsTest : public ::testing::Test {
  protected:
    // A dynamic shell with a trigger circle, at `x`, held still, tagged "Shell".
    Node& Shell(float x, float y) {
        Node& node = scene.engine.CreateRoot("Shell");
        node.SetTag("Shell");
        node.SetLocalPosition(Vec3(x, y, 0));
        auto& body = node.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        auto& circle = node.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.25f);
        circle.SetIsTrigger(true);
        // Each call points shellLog at the newest shell, so with two shells the first one's log is
        // no longer reachable through it. The pointer is good only while that node lives.
        shellLog = &node.AddComponent<ContactLog>("shell", lines, scene.physics);
        return node;
    }
    Node& Road() {
        Node& road = scene.Ground(0, 10, "Road");
        roadLog = &road.AddComponent<ContactLog>("road", lines, scene.physics);
        return road;
    }
    // The exchange leaves an empty list behind, so each result covers only what happened since the
    // previous call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    // Before the scene: tearing the scene down still ends contacts, which the logs write here.
    std::vector<std::string> lines;
    PhysicsScene scene;
    ContactLog* shellLog = nullptr;
    ContactLog* roadLog = nullptr;
};

TEST_F(TriggerContactsTest, EnterStayAndExitReachBothSidesWithTheOthersTagAfterTheStep) {
    Road();
    // A circle of radius 0.25 centred on the surface overlaps the road from the first step.
    Node& shell = Shell(0, 0);
    scene.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"road enter Shell", "shell enter Map"}));
    scene.Step(2);
    // Two steps give two pairs of stays. The step that brought the enter brought no stay with it,
    // so each side gets one callback per step.
    EXPECT_EQ(Take(), (std::vector<std::string>{"road stay Shell", "shell stay Map", "road stay Shell",
                                                "shell stay Map"}));
    // At height 3 the circle is far clear of the road; the exit must arrive once and the step
    // after it must be silent.
    shell.GetComponent<Rigidbody2D>()->SetPosition({0, 3});
    scene.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"road exit Shell", "shell exit Map"}));
    scene.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(shellLog->sawLockedWorld);
    EXPECT_FALSE(roadLog->sawLockedWorld);
}

TEST_F(TriggerContactsTest, OneEnterForAColliderTouchingSeveralEdgesOfAChain) {
    Node& road = scene.engine.CreateRoot("Road");
    road.SetTag("Map");
    // The inner points lie 0.1 apart, so the circle from -0.25 to 0.25 touches all four segments.
    // Box2D makes a separate contact for each chain segment, and these must be counted together so
    // that only the first reports an enter.
    road.AddComponent<EdgeCollider2D>().SetSurface({{-2, 0}, {-0.1f, 0}, {0, 0}, {0.1f, 0}, {2, 0}});
    roadLog = &road.AddComponent<ContactLog>("road", lines, scene.physics);
    Shell(0, 0);
    scene.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"road enter Shell", "shell enter Map"}));
}

TEST_F(TriggerContactsTest, DeactivatingTheShellsNodeEndsItsContacts) {
    Road();
    Node& shell = Shell(0, 0);
    scene.Step(2);
    Take();
    shell.SetActive(false);
    // No step runs before this, so the exit is delivered by the deactivation itself. The shell's
    // own log is silent because its node is no longer active.
    EXPECT_EQ(Take(), (std::vector<std::string>{"road exit Shell"}));
    scene.Step();
    EXPECT_TRUE(Take().empty());
    shell.SetActive(true);
    scene.Step();
    // Touching again after reactivation is a new contact for both sides, so nothing of the old one
    // may remain.
    EXPECT_EQ(Take(), (std::vector<std::string>{"road enter Shell", "shell enter Map"}));
}

TEST_F(TriggerContactsTest, DestroyingAColliderDeliversItsExitWhileItStillExists) {
    Road();
    Node& shell = Shell(0, 0);
    scene.Step();
    Take();
    // The shell's own behaviours are still in the scene while it is torn down, so they hear it too.
    scene.engine.Destroy(shell);
    EXPECT_EQ(Take(), (std::vector<std::string>{"road exit Shell", "shell exit Map"}));
    scene.Step();
    EXPECT_TRUE(Take().empty());
}

// A shell that hides itself when it hits the road, as pooled shells do.
class DespawnOnHit : public Behaviour {
  public:
    // Switching the node off here ends its contact while the callbacks of the same step are still
    // being delivered, so the delivery must cope with its contacts changing underneath it.
    void OnTriggerEnter(Collider2D& other) override {
        if (other.Tag() == "Map") {
            GetNode().SetActive(false);
        }
    }
};

TEST_F(TriggerContactsTest, ColliderSwitchedOffInsideACallbackIsSafeAndStillExits) {
    Road();
    // The shells stand at -1 and 1, both within the road's span of -5 to 5 and too far apart to
    // touch each other.
    Node& first = Shell(-1, 0);
    first.AddComponent<DespawnOnHit>();
    Node& second = Shell(1, 0);
    second.AddComponent<DespawnOnHit>();
    scene.Step();
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    const auto seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "road enter Shell"), 2);
    // Only the road's lines are counted, as a shell that has switched itself off no longer hears
    // its own exit. Each shell must give exactly one enter and one exit, and later steps must not
    // repeat either.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "road exit Shell"), 2);
    scene.Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerContactsTest, SolidContactsAreNotTriggers) {
    Road();
    // The box rests on the road with its centre at half its height, so there is a real contact,
    // but neither collider is a trigger.
    Node& box = scene.Box({0, 0.5f});
    box.AddComponent<ContactLog>("box", lines, scene.physics);
    scene.Step(10);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerContactsTest, DisabledBehaviourHearsNothing) {
    Road();
    Shell(0, 0);
    // Disabling the behaviour leaves the collider in place, so the road still hears the shell.
    shellLog->SetEnabled(false);
    scene.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"road enter Shell"}));
}

}  // namespace
}  // namespace eng
