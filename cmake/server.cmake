# The leaderboard server (server/): above the game, whose code it re-simulates posted runs with.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
rr_library(serverlib server game CLI11::CLI11 PkgConfig::HTTPLIB PkgConfig::PQXX PkgConfig::LIBCRYPTO)
add_executable(recoil-road-server server/main.cpp ${RR_COUNTING_ALLOCATOR})
target_link_libraries(recoil-road-server PRIVATE serverlib)
if(RR_BUILD_BENCH)
    # The server's load benchmark (scripts/measure-server), a program of its own: it starts servers.
    add_executable(server_load bench/server_load/server_load.cpp bench/server_load/board_seed.cpp)
    set_target_properties(server_load PROPERTIES OUTPUT_NAME recoil-road-server-load)
    target_link_libraries(server_load PRIVATE serverlib)
endif()
