#pragma once

namespace rr {

// Whether a full-screen format whose state is `state` wants a new advert: none is loaded and none is on
// the way. Every other state (never loaded, failed, shown, closed, rewarded) asks for the next one.
template <typename State>
constexpr bool WantsAdvert(State state) {
    return state != State::Loading && state != State::Loaded;
}

}  // namespace rr
