#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Collider2D;

// Trigger contacts between colliders. Box2D reports touching per pair of fixtures (a chain has one per
// edge, a capsule three shapes); this counts them per pair of colliders, so a behaviour hears one enter
// when the first fixtures touch and one exit when the last ones part.
//
// Box2D's callbacks only Record; the game hears of contacts from Deliver (after each step) and Pump (at
// once, when a collider or body is taken out of the world, so that its exits arrive while both colliders
// still exist). Both may be re-entered from the callbacks they make.
class TriggerContacts {
  public:
    TriggerContacts();

    // A touch between fixtures of `a` and `b` began or ended; `trigger` when either is a sensor.
    void Record(Collider2D* a, Collider2D* b, bool begin, bool trigger);
    // Delivers the recorded enters and exits, then a stay for every pair that was already touching.
    void Deliver();
    // Delivers the recorded enters and exits.
    void Pump();
    // Drops every mention of a collider that is going away.
    void Forget(const Collider2D& collider);

    bool Touching(const Collider2D& a, const Collider2D& b) const;

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Collider2D* a;
        Collider2D* b;
        bool begin;
        bool trigger;
    };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        int touches;
        uint64_t enteredAt;  // the delivery in which the pair was entered
        bool alive;
    };

    void Apply(const Event& event);
    int FindPair(const Collider2D* a, const Collider2D* b) const;
    // Calls `kind` on every active behaviour of each side's node, telling it the other side; pointers are
    // read again after every call, since a callback may take colliders out.
    void Notify(size_t pairIndex, Kind kind);
    void Compact();

    std::vector<Event> events_;
    size_t nextEvent_ = 0;
    std::vector<Pair> pairs_;
    uint64_t delivery_ = 0;
    int depth_ = 0;
};

}  // namespace eng
