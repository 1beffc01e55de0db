#pragma once

#include <cstdint>
#include <type_traits>

namespace eng {

class Behaviour;

// The per-frame steps of a behaviour. The engine skips a behaviour in each step its class does not
// override, so the many behaviours without one cost the frame nothing. Which steps those are is read from
// the class when the behaviour is added to a node (`Node::AddComponent`), so no behaviour has to say so.
using BehaviourSteps = uint8_t;
inline constexpr BehaviourSteps kUpdateStep = 1;
inline constexpr BehaviourSteps kFixedUpdateStep = 2;
inline constexpr BehaviourSteps kLateUpdateStep = 4;

namespace detail {

template <typename Member>
inline constexpr bool kIsBehaviourDefault = std::is_same_v<Member, void (Behaviour::*)()>;

}  // namespace detail

// The steps T leaves to Behaviour's empty defaults: `&T::Update` still names Behaviour's own declaration.
// A declaration in T or in a class between them counts as an override, also one that cannot be named here
// (private or overloaded); so does anything that is not a behaviour at all.
template <typename T>
constexpr BehaviourSteps StepsLeftToDefault() {
    BehaviourSteps steps = 0;
    if constexpr (requires { requires detail::kIsBehaviourDefault<decltype(&T::Update)>; }) {
        steps |= kUpdateStep;
    }
    if constexpr (requires { requires detail::kIsBehaviourDefault<decltype(&T::FixedUpdate)>; }) {
        steps |= kFixedUpdateStep;
    }
    if constexpr (requires { requires detail::kIsBehaviourDefault<decltype(&T::LateUpdate)>; }) {
        steps |= kLateUpdateStep;
    }
    return steps;
}

}  // namespace eng
