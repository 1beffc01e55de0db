/*
 * Ties each Ease value to the text that stands for it in scene files. The table is a template
 * argument of the SceneKind specialisation, so names and values are fixed at compile time, and
 * being inline it is one and the same object in every source file that includes it.
 */
#pragma once

#include <array>
#include <utility>

#include "engine/io/scene_kind.h"
#include "engine/tween/ease.h"

namespace eng {

// The eases by the names scene files use.
inline constexpr std::array<std::pair<const char*, Ease>, 31> kEaseNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

// Must be declared before anything instantiates SceneKind for Ease. The table's length is written
// out, so an added row needs the 31 raised, while a removed one would leave an entry with a null
// name.
template <>
struct SceneKind<Ease> : NamedSceneKind<Ease, kEaseNames> {};

}  // namespace eng
