/*
 * Builds the board keys, whose prefixes keep a day's two boards apart.
 */
#include "server/store/board_store.h"

namespace srv {

std::string AllTimeBoard() {
    return "all";
}
std::string DailyBoard(const std::string& utcDay) {
    return "day:" + utcDay;
}
std::string DailyRoadBoard(const std::string& utcDay) {
    return "road:" + utcDay;
}

}  // namespace srv
