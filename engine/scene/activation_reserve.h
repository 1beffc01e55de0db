#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace eng {

class Behaviour;
class Component;
class Node;

// Room made ahead for the first activation of a subtree that joins the engine inactive (a pooled object),
// so that activating it during play allocates nothing: the engine's behaviour lists get room for every
// behaviour still to wake, and the activation lists room for the subtree's components at the usual
// nesting depths.
class ActivationReserve {
  public:
    // The components one activation walks. An Awake or OnEnable may activate another node, so activations
    // nest; each depth has its own list, kept for the next activation at that depth.
    class List {
      public:
        explicit List(ActivationReserve& reserve);
        ~List();
        List(const List&) = delete;
        List& operator=(const List&) = delete;
        std::vector<Component*>& Components() { return components_; }

      private:
        ActivationReserve& reserve_;
        std::vector<Component*>& components_;
    };

    // `subtree` joined the engine inactive: room in `behaviours` and `pendingStarts` for every behaviour
    // still to wake (this subtree's and those counted before), and in the free activation lists for the
    // subtree's components.
    void MakeRoomFor(const Node& subtree, std::vector<Behaviour*>& behaviours,
                     std::vector<Behaviour*>& pendingStarts);
    // The behaviour woke (it is in the behaviour list now) or is gone: it needs no room any more.
    void Release(Behaviour& behaviour);

  private:
    // Counts the subtree's behaviours still to wake that are not counted yet; returns its component count.
    size_t CountToWake(const Node& node);
    std::vector<Component*>& TakeList();

    // One list per nesting depth; a deque, so the lists of outer activations stay where they are.
    std::deque<std::vector<Component*>> lists_;
    size_t depth_ = 0;
    size_t behavioursToWake_ = 0;
};

}  // namespace eng
