/*
 * Converts an advert event's fields to EventField and hands them to the game's listeners. It calls
 * EmitToListeners rather than Emit, which would also tell the observer.
 */
#include "game/flow/ad_event_forwarding.h"

#include <array>
#include <variant>
#include <vector>

#include "game/flow/game_events.h"

namespace rr {

void ForwardAdEvent(std::string_view name, std::span<const sdk::AdEventField> adFields) {
    std::array<EventField, 8> room;
    std::vector<EventField> more;
    // Up to eight fields use the array on the stack; a ninth moves them all to the vector.
    if (adFields.size() > room.size()) {
        more.resize(adFields.size());
    }
    const std::span<EventField> fields =
        more.empty() ? std::span<EventField>(room.data(), adFields.size()) : std::span<EventField>(more);
    for (size_t i = 0; i < adFields.size(); ++i) {
        fields[i] =
            std::visit([&](auto value) { return EventField(adFields[i].key, value); }, adFields[i].value);
    }
    GameEvents::EmitToListeners(name, std::span<const EventField>(fields));
}

}  // namespace rr
