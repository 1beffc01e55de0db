/*
 * Turns the command line into a ServerOptions by binding each option to a field, so an option left
 * out keeps the default the struct gives it. The range and path checks run during the parse, so a
 * value that fails one takes the same error path as an unknown option. exitCode is written only
 * when nothing is returned.
 */
#include "server/server_options.h"

#include <CLI/CLI.hpp>

namespace srv {

std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, int& exitCode) {
    ServerOptions options;
    CLI::App app{"recoil-road-server: the Recoil Road leaderboard server (HTTP/1.1, JSON, /v1 paths)"};
    app.add_option("--db", options.db, "board store: an SQLite file, or a postgresql:// URI")
        ->capture_default_str();
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port to listen on (0: any free one)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--threads", options.threads, "request threads")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--verify-threads", options.verifyThreads, "threads that re-simulate posted runs")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--web", options.webFolder, "folder of the browser game's page, served at /")
        ->check(CLI::ExistingDirectory);
    app.add_option("--game", options.gameBinary,
                   "the game executable that re-simulates posted runs (default: recoil-road beside this one)")
        ->check(CLI::ExistingFile);
    // The leading ! makes this a negative flag: giving it stores false in rateLimits.
    app.add_flag("!--no-rate-limits", options.rateLimits,
                 "turn the per-address and per-account rate limits off (load tests from one address)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp derives from ParseError, so it must be caught first, or asking for help
        // would exit with 2.
        exitCode = app.exit(help);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        exitCode = 2;
        return std::nullopt;
    }
    return options;
}

}  // namespace srv
