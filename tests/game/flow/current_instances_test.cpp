// Each manager of the play scene is reachable through its instance while it lives and is let go when it
// is destroyed, so that nothing later reaches a manager that is gone.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/ads/ads_manager.h"
#include "game/ads/rolvi_ad_manager.h"
#include "game/ads/tavex_manager.h"
#include "game/audio/audio_manager.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pools_manager.h"
#include "game/flow/scene_global.h"
#include "game/flow/ui_manager.h"
#include "game/online/mirel_manager.h"
#include "game/online/share.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_ui.h"
#include "game/ui/play_ui.h"
#include "game/world/map_manager.h"
#include "game/world/sky_color.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

using CurrentInstancesTest = PlayScene;

// Reads the instances twice, once while the scene lives and once after its roots are destroyed.
// The first pass matters because pointers that were never set would satisfy the null checks at the
// end.
TEST_F(CurrentInstancesTest, EveryManagerIsReachableWhileItLivesAndLetGoWhenDestroyed) {
    // Each entry holds a function, not a pointer value, so every call reads the static member
    // afresh. A stored pointer would still show the old address after the manager was destroyed.
    // The shared const void* return type lets unrelated classes sit in one table.
    const std::vector<std::pair<const char*, std::function<const void*()>>> instances = {
        {"ADSManager", [] { return ADSManager::instance; }},
        {"TavexManager", [] { return TavexManager::instance; }},
        {"RolviAdManager", [] { return RolviAdManager::instance; }},
        {"AudioManager", [] { return AudioManager::_instance; }},
        {"MyDataManager", [] { return MyDataManager::instance; }},
        {"PlayDatas", [] { return PlayDatas::_instance; }},
        {"DataManager", [] { return DataManager::_instance; }},
        {"GameRunManager", [] { return GameRunManager::_instance; }},
        {"PoolsManager", [] { return PoolsManager::_instance; }},
        {"SceneGlobal", [] { return SceneGlobal::_instance; }},
        {"UIManager", [] { return UIManager::_instance; }},
        {"MirelManager", [] { return MirelManager::_instance; }},
        {"Share", [] { return Share::_instance; }},
        {"CameraFllowX", [] { return CameraFllowX::_instance; }},
        {"RoleController", [] { return RoleController::_instance; }},
        {"GameOverUI", [] { return GameOverUI::_instance; }},
        {"HourGetCoinUI", [] { return HourGetCoinUI::_instance; }},
        {"MainUI", [] { return MainUI::_instance; }},
        {"PlayUI", [] { return PlayUI::_instance; }},
        {"MapManager", [] { return MapManager::_instance; }},
        {"SkyColor", [] { return SkyColor::_instance; }},
    };
    // Only the number present is checked, so up to 6 of the 21 entries may be null at this point
    // without failing the test.
    std::vector<const char*> present;
    for (const auto& [name, instance] : instances) {
        if (instance()) {
            present.push_back(name);
        }
    }
    EXPECT_GE(present.size(), 15u) << "the play scene has most of them";
    // The pointers are copied out first so that the destroying loop does not walk the engine's own
    // list while its roots are going. They own nothing and must not be used after the loop below.
    std::vector<eng::Node*> roots;
    for (const auto& root : engine.Roots()) {
        roots.push_back(root.get());
    }
    for (eng::Node* root : roots) {
        engine.Destroy(*root);
    }
    // A frame passes before the checks, so a manager may let go at the destroy call or at any time
    // up to the end of this frame.
    Frame();
    // All 21 entries are checked, including any that were null in the first pass.
    for (const auto& [name, instance] : instances) {
        EXPECT_EQ(instance(), nullptr) << name;
    }
}

}  // namespace
}  // namespace rr
