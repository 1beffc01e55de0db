/*
 * Lists the scene-file keys of the local ad networks' settings and ties each to a member and a
 * reader. Times and chances go through the forgiving readers of ad_scene_values, while the
 * switches and id lists are plain optional fields.
 */
#include "game/ads/ad_settings_fields.h"

#include <array>

#include "game/ads/ad_scene_values.h"

namespace eng {

std::span<const SceneField<sdk::AdSettings>> SceneFieldsOf<sdk::AdSettings>::Get() {
    using rr::ad_scene_values::ReadRate;
    using rr::ad_scene_values::ReadSeconds;
    using Settings = sdk::AdSettings;
    // Static storage keeps the returned span valid after the call. A bad time such as -2 is logged
    // and leaves the member as it was, while a chance of 1.5 is logged and stored as 1. A new time
    // or chance should use the matching reader.
    static constexpr std::array kFields{
        Custom<&ReadSeconds<&Settings::initSeconds, Settings>>("initSeconds", "float",
                                                               "seconds a network takes to start"),
        Custom<&ReadSeconds<&Settings::loadSeconds, Settings>>("loadSeconds", "float",
                                                               "seconds an advert takes to load"),
        Custom<&ReadRate<&Settings::fillRate, Settings>>("fillRate", "float", "chance a load is filled"),
        Custom<&ReadRate<&Settings::showFailRate, Settings>>("showFailRate", "float", "chance a show fails"),
        Custom<&ReadSeconds<&Settings::advertSeconds, Settings>>("advertSeconds", "float",
                                                                 "length of a full-screen advert"),
        Custom<&ReadSeconds<&Settings::skipAfterSeconds, Settings>>(
            "skipAfterSeconds", "float", "seconds before an advert can be skipped"),
        Optional<&Settings::endsBySelf>("endsBySelf", "an advert closes itself when its countdown ends"),
        Optional<&Settings::rolviInitFails>("rolviInitFails", "network B fails to start"),
        Optional<&Settings::tavexUnitIds>("tavexUnitIds", "unit ids network A knows"),
        Optional<&Settings::rolviPlacementIds>("rolviPlacementIds", "placement ids network B knows"),
    };
    return kFields;
}

}  // namespace eng
