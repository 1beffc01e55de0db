/*
 * Grows the engine's behaviour lists and the per-depth activation lists before they are needed.
 * MakeRoomFor counts what a subtree will wake, Release takes a behaviour out of that count, and
 * List borrows the list of the current nesting depth for one activation.
 */
#include "engine/scene/activation_reserve.h"

#include <algorithm>

#include "engine/scene/behaviour.h"

namespace eng {

ActivationReserve::List::List(ActivationReserve& reserve)
    : reserve_(reserve), components_(reserve.TakeList()) {}

ActivationReserve::List::~List() {
    // Lists are given back by depth alone, so they must be destroyed in the reverse order of their
    // creation.
    --reserve_.depth_;
}

std::vector<Component*>& ActivationReserve::TakeList() {
    if (depth_ == lists_.size()) {
        lists_.emplace_back();
    }
    std::vector<Component*>& list = lists_[depth_++];
    list.clear();
    return list;
}

void ActivationReserve::MakeRoomFor(const Node& subtree, std::vector<Behaviour*>& behaviours,
                                    std::vector<Behaviour*>& pendingStarts) {
    const size_t components = CountToWake(subtree);
    const size_t needed = behaviours.size() + behavioursToWake_;
    if (behaviours.capacity() < needed) {
        // At least doubling keeps many small joins from reallocating each time: with capacity 100
        // and 101 needed, room for 200 is made.
        behaviours.reserve(std::max(needed, 2 * behaviours.capacity()));
    }
    if (pendingStarts.capacity() < behaviours.capacity()) {
        // A behaviour waits for Start at most once, so this list needs no more room than the
        // behaviour list.
        pendingStarts.reserve(behaviours.capacity());
    }

    constexpr size_t kUsualDepths = 4;
    while (lists_.size() < kUsualDepths) {
        lists_.emplace_back();
    }
    // The lists of running activations are being walked; only the free ones may move.
    for (size_t depth = depth_; depth < lists_.size(); ++depth) {
        if (lists_[depth].capacity() < components) {
            lists_[depth].reserve(components);
        }
    }
}

void ActivationReserve::Release(Behaviour& behaviour) {
    if (behaviour.roomCounted_) {
        behaviour.roomCounted_ = false;
        --behavioursToWake_;
    }
}

size_t ActivationReserve::CountToWake(const Node& node) {
    for (const auto& component : node.Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        // The flag keeps a behaviour from being counted twice when its subtree is passed in again.
        if (behaviour && !behaviour->registered_ && !behaviour->roomCounted_) {
            behaviour->roomCounted_ = true;
            ++behavioursToWake_;
        }
    }
    size_t components = node.Components().size();
    for (const auto& child : node.Children()) {
        components += CountToWake(*child);
    }
    return components;
}

}  // namespace eng
