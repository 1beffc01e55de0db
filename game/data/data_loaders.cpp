/*
 * Registers MyDataManager as a component without scene fields and PlayDatas as one with them.
 */
#include "game/data/data_loaders.h"

#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"

namespace rr {

void RegisterDataLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterWithoutFields<MyDataManager>("MyDataManager");
    registry.RegisterFields<PlayDatas>("PlayDatas");
}

}  // namespace rr
