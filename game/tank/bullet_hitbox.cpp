/*
 * Looks up the parent's Bullet once in Awake and passes trigger contacts on to it; without one,
 * Awake logs an error and contacts are dropped.
 */
#include "game/tank/bullet_hitbox.h"

#include "engine/core/log.h"
#include "game/tank/bullet.h"

namespace rr {

void BulletHitbox::Awake() {
    eng::Node* parent = GetNode().Parent();
    shell_ = parent ? parent->GetComponent<Bullet>() : nullptr;
    if (!shell_) {
        eng::Log::Error("BulletHitbox on " + GetNode().Path() +
                        ": no Bullet on its parent; hits are ignored");
    }
}

void BulletHitbox::OnTriggerEnter(eng::Collider2D& other) {
    if (shell_) {
        shell_->OnTriggerEnter(other);
    }
}

}  // namespace rr
