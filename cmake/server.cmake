# The leaderboard server (server/): above the game, whose code it re-simulates posted runs with.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
rr_library(serverlib server game CLI11::CLI11 PkgConfig::HTTPLIB PkgConfig::PQXX PkgConfig::LIBCRYPTO)
add_executable(recoil-road-server server/main.cpp ${RR_COUNTING_ALLOCATOR})
target_link_libraries(recoil-road-server PRIVATE serverlib)
