/*
 * Registers the UI components under the type names the loader looks up; five bring a list of scene
 * fields, while UIIconSet is registered without one.
 */
#include "game/ui/ui_loaders.h"

#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_ui.h"
#include "game/ui/play_ui.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_icon_set.h"

namespace rr {

void RegisterGameUiLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterFields<MainUI>("MainUI");
    registry.RegisterFields<PlayUI>("PlayUI");
    registry.RegisterFields<GameOverUI>("GameOverUI");
    registry.RegisterFields<HourGetCoinUI>("HourGetCoinUI");
    registry.RegisterFields<UIBurst>("UIBurst");
    registry.RegisterWithoutFields<UIIconSet>("UIIconSet");
}

}  // namespace rr
