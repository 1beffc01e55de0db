/*
 * Moves the physics world by the offset first, then the objects directly under each pool's node,
 * then the root nodes, telling the components of each root's whole tree along the way. A child's
 * position is relative to its parent, so moving only the top of a tree carries its descendants
 * along.
 */
#include "engine/physics/origin_shift.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/interpolated.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_root.h"

namespace eng {
namespace {

void Move(Node& node, const Vec3& by) {
    node.SetLocalPosition(node.LocalPosition() - by);
    // The previous position moves by the same amount, or the drawn path would run across the whole
    // shift.
    if (auto* interpolated = node.GetComponent<Interpolated>()) {
        interpolated->ShiftPrevious(by);
    }
}

void TellComponents(Node& node, const Vec3& by) {
    for (const auto& component : node.Components()) {
        component->OnOriginShift(by);
    }
    for (const auto& child : node.Children()) {
        TellComponents(*child, by);
    }
}

const Node& RootOf(const Node& node) {
    const Node* root = &node;
    while (root->Parent()) {
        root = root->Parent();
    }
    return *root;
}

}  // namespace

void ShiftOrigin(Engine& engine, const Vec3& by) {
    if (auto* physics = engine.FindService<PhysicsWorld>()) {
        physics->ShiftOrigin(Vec2(by.x, by.y));
    }
    const auto* pools = engine.FindService<PoolRegistry>();
    if (pools) {
        for (const auto& pool : pools->Pools()) {
            for (const auto& object : pool->GetNode().Children()) {
                Move(*object, by);
            }
        }
    }
    // A root above a pool must not move, since its pooled objects already did: with by.x = 100, an
    // object at 130 went to 30, and moving the root too would put it at -70.
    const auto holdsPool = [pools](const Node& root) {
        return pools && std::any_of(pools->Pools().begin(), pools->Pools().end(),
                                    [&root](const auto& pool) { return &RootOf(pool->GetNode()) == &root; });
    };
    for (const auto& root : engine.Roots()) {
        if (!holdsPool(*root) && !root->GetComponent<UIRoot>()) {
            Move(*root, by);
        }
        // Roots left in place are walked too.
        TellComponents(*root, by);
    }
}

}  // namespace eng
