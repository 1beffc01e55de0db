#pragma once

#include <memory>
#include <utility>

#include "sdk/ads/handler_slot.h"
#include "sdk/ads/tavex_sdk.h"

namespace sdk::tavex {

// Raises an ad event on the worker thread: `call` gets the ad's handlers, as they are by then.
template <typename Handlers, typename Call>
void RaiseOn(TavexSdk& sdk, const std::shared_ptr<HandlerSlot<Handlers>>& slot, Call call) {
    sdk.Raise([slot, call = std::move(call)] { slot->With(call); });
}

}  // namespace sdk::tavex
