#pragma once

#include <optional>
#include <string>

namespace srv {

struct ServerOptions {
    std::string db = "recoil-road-board.db";
    std::string host = "127.0.0.1";
    int port = 8080;
    int threads = 16;
    int verifyThreads = 2;
    std::string webFolder;
    bool rateLimits = true;
    std::string gameBinary;  // "" for the recoil-road beside the server's own executable
};

// The options of `argv`; nothing after printing help (exit 0) or the problem (exit 2) to the console,
// with `exitCode` set.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, int& exitCode);

}  // namespace srv
