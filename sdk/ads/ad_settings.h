#pragma once

#include <string>
#include <vector>

namespace sdk {

// How the local ad networks behave: the play scene's ad settings fill this, tests and scripts change it.
// Times are seconds of the ad networks' clock (which runs on while the game is paused); rates are chances
// in 0..1.
struct AdSettings {
    double initSeconds = 0.5;
    double loadSeconds = 1.0;
    float fillRate = 0.9f;
    float showFailRate = 0.02f;
    // Length of a full-screen advert's countdown.
    double advertSeconds = 5.0;
    // From this moment a rewarded advert can be skipped and an interstitial closed early.
    double skipAfterSeconds = 2.0;
    // Headless runs: an advert closes itself when its countdown ends. A player in a window closes it.
    bool endsBySelf = true;
    // Network B's initialisation reports failure (a blocked or broken network).
    bool rolviInitFails = false;
    // Unit ids that network A knows; any other id fails to load as an unknown unit.
    std::vector<std::string> tavexUnitIds = {"tavex-test/banner", "tavex-test/interstitial",
                                             "tavex-test/rewarded", "tavex-test/app-open",
                                             "tavex-test/rewarded-interstitial"};
    // Placement ids that network B knows for the game.
    std::vector<std::string> rolviPlacementIds = {"Android_Banner", "Android_Interstitial",
                                                  "Android_Rewarded"};
};

}  // namespace sdk
