/*
 * Turns queued fixture touches into enter, stay and exit calls per pair of colliders. Record only
 * queues; Pump feeds the events in order to Apply, which counts touches and notifies on the first
 * and the last; Deliver pumps, then sends the stays. Callbacks may re-enter, so events and pairs
 * are reached by index, and dead pairs keep their place until depth_ is back at zero and Compact
 * may erase them.
 */
#include "engine/physics/trigger_contacts.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

// Room for the contacts of a busy step without growing.
constexpr size_t kReservedEvents = 256;
constexpr size_t kReservedPairs = 64;

}  // namespace

TriggerContacts::TriggerContacts() {
    events_.reserve(kReservedEvents);
    pairs_.reserve(kReservedPairs);
}

void TriggerContacts::Record(Collider2D* a, Collider2D* b, bool begin, bool trigger) {
    events_.push_back({a, b, begin, trigger});
}

void TriggerContacts::Deliver() {
    ++depth_;
    ++delivery_;
    Pump();
    // Read after Pump, since a nested Deliver may have raised delivery_. A pair entered in
    // delivery 5 is skipped while now is 5 and gets its first stay in delivery 6.
    const uint64_t now = delivery_;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].alive && pairs_[i].enteredAt != now) {
            Notify(i, Kind::Stay);
        }
    }
    --depth_;
    Compact();
}

void TriggerContacts::Pump() {
    ++depth_;
    while (nextEvent_ < events_.size()) {
        // Copied, with the index already advanced: a callback may record events and reallocate the
        // vector, and a nested Pump must go on with the next event.
        const Event event = events_[nextEvent_++];
        Apply(event);
    }
    --depth_;
    Compact();
}

// Blanks entries instead of erasing them, so indices held by running loops stay valid. It sends no
// exit; a caller that wants one pumps first.
void TriggerContacts::Forget(const Collider2D& collider) {
    for (Event& event : events_) {
        if (event.a == &collider || event.b == &collider) {
            event.a = nullptr;
            event.b = nullptr;
        }
    }
    for (Pair& pair : pairs_) {
        if (pair.a == &collider || pair.b == &collider) {
            pair.a = nullptr;
            pair.b = nullptr;
            pair.alive = false;
        }
    }
}

bool TriggerContacts::Touching(const Collider2D& a, const Collider2D& b) const {
    return FindPair(&a, &b) >= 0;
}

void TriggerContacts::Apply(const Event& event) {
    if (!event.a || !event.b) {
        return;
    }
    const int found = FindPair(event.a, event.b);
    if (event.begin) {
        if (found >= 0) {
            // Three touching fixture pairs count 1, 2, 3; only the end that brings the count to 0
            // sends the exit.
            ++pairs_[found].touches;
        } else if (event.trigger) {
            pairs_.push_back({event.a, event.b, 1, delivery_, true});
            Notify(pairs_.size() - 1, Kind::Enter);
        }
        return;
    }
    // An end with no live pair, such as one between solid colliders, is ignored.
    if (found >= 0 && --pairs_[found].touches == 0) {
        // Cleared before the callbacks, so Touching is already false inside OnTriggerExit.
        pairs_[found].alive = false;
        Notify(static_cast<size_t>(found), Kind::Exit);
    }
}

int TriggerContacts::FindPair(const Collider2D* a, const Collider2D* b) const {
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& pair = pairs_[i];
        if (pair.alive && ((pair.a == a && pair.b == b) || (pair.a == b && pair.b == a))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TriggerContacts::Notify(size_t pairIndex, Kind kind) {
    for (int side = 0; side < 2; ++side) {
        for (size_t c = 0;; ++c) {
            // Looked up anew each round because a callback may grow pairs_ and move its elements.
            const Pair& pair = pairs_[pairIndex];
            Collider2D* self = side == 0 ? pair.a : pair.b;
            Collider2D* other = side == 0 ? pair.b : pair.a;
            // An exit runs on a pair already marked dead; enter and stay stop as soon as the pair
            // dies.
            if (!self || !other || (kind != Kind::Exit && !pair.alive)) {
                return;
            }
            const auto& components = self->GetNode().Components();
            if (c >= components.size()) {
                break;
            }
            auto* behaviour = dynamic_cast<Behaviour*>(components[c].get());
            if (!behaviour || !behaviour->IsActiveAndEnabled()) {
                continue;
            }
            switch (kind) {
                case Kind::Enter:
                    behaviour->OnTriggerEnter(*other);
                    break;
                case Kind::Stay:
                    behaviour->OnTriggerStay(*other);
                    break;
                case Kind::Exit:
                    behaviour->OnTriggerExit(*other);
                    break;
            }
        }
    }
}

void TriggerContacts::Compact() {
    // Only the outermost call cleans up: the Pump inside Deliver still sees depth 1 here and
    // leaves the pairs in place.
    if (depth_ > 0) {
        return;
    }
    if (nextEvent_ == events_.size()) {
        events_.clear();
        nextEvent_ = 0;
    }
    std::erase_if(pairs_, [](const Pair& pair) { return !pair.alive; });
}

}  // namespace eng
