/*
 * Drives the Box2D world from the engine's fixed step and keeps the list of bodies to synchronise
 * around it. PhysicsBody adds and removes itself in that list, and contacts heard during a step
 * are only recorded, then delivered at its end.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/engine.h"

namespace eng {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(b2Vec2(0, -9.81f)), recorder_(contacts_) {
    world_.SetContactListener(&recorder_);
    bodies_.reserve(256);
    hook_ = engine_.AddHook(FramePhase::FixedStep, [this] { Step(engine_.GetTime().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captures this, so it must not outlive the world.
    engine_.RemoveHook(hook_);
    world_.SetContactListener(nullptr);
}

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 gravity = world_.GetGravity();
    return {gravity.x, gravity.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_.SetGravity(b2Vec2(gravity.x, gravity.y));
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    velocityIterations_ = velocityIterations;
    positionIterations_ = positionIterations;
}

void PhysicsWorld::Step(float seconds) {
    for (PhysicsBody* body : bodies_) {
        body->FollowNode();
    }
    world_.Step(seconds, velocityIterations_, positionIterations_);
    for (PhysicsBody* body : bodies_) {
        body->MoveNode();
    }
    // Delivered after both loops, so that behaviours see nodes at their stepped places and may
    // create or destroy bodies, which changes bodies_, without upsetting an iteration.
    contacts_.Deliver();
}

void PhysicsWorld::ShiftOrigin(Vec2 by) {
    world_.ShiftOrigin(b2Vec2(by.x, by.y));
    for (PhysicsBody* body : bodies_) {
        body->OriginShifted(by);
    }
}

void PhysicsWorld::ContactRecorder::Record(b2Contact& contact, bool begin) {
    b2Fixture* a = contact.GetFixtureA();
    b2Fixture* b = contact.GetFixtureB();
    // The user data of each fixture must hold its Collider2D pointer, as it is cast back
    // unchecked. One sensor of the two is enough to mark the contact as a trigger.
    contacts_.Record(reinterpret_cast<Collider2D*>(a->GetUserData().pointer),
                     reinterpret_cast<Collider2D*>(b->GetUserData().pointer), begin,
                     a->IsSensor() || b->IsSensor());
}

}  // namespace eng
