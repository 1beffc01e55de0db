#pragma once

#include <span>
#include <string_view>

#include "sdk/ads/ad_event_field.h"

namespace rr {

// Passes an advert network's event on to the game's listeners, without allocating for as many fields as
// the networks' events have. The advert simulator sends them only while someone listens, so the replay
// recorder does not observe them.
void ForwardAdEvent(std::string_view name, std::span<const sdk::AdEventField> adFields);

}  // namespace rr
