/*
 * Forwards the call to the profile singleton, which must already exist.
 */
#include "game/flow/data_manager.h"

#include "game/data/my_data_manager.h"

namespace rr {

void DataManager::InitAllData() {
    MyDataManager::instance->InitAllData();
}

}  // namespace rr
