// The leaderboard server under load, on loopback only, bounded in count and time: a board seeded up to
// 1,000,000 players; the top 10 and a player's rank at each size; verified posts a second with their
// latency for 1 and N server processes; the servers' memory while posts go on. Prints one line a figure.
// Usage: recoil-road-server-load --db FILE|postgresql://… --server BIN --game BIN [--sizes
// 1000,100000,1000000]
//        [--processes 1,4] [--posts 2000] [--post-seconds 60] [--clients 16]
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "board_seed.h"
#include "game/replay/replay_codec.h"
#include "server/core/secrets.h"
#include "server/store/store_pool.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the servers
// inherit this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A plain handle on a child process. Copies refer to the same process and nothing stops it on
// destruction, so StopServer has to be called once for each server started.
struct Server {
    pid_t pid = -1;
    int port = 0;
};

// Spawns a server process and returns once its health endpoint answers 200, so callers can send
// requests at once. Throws when that has not happened within 30 seconds.
Server StartServer(const std::string& binary, const std::string& db, const std::string& game, int port) {
    std::vector<std::string> args = {binary,
                                     "--db",
                                     db,
                                     "--port",
                                     std::to_string(port),
                                     "--game",
                                     game,
                                     "--no-rate-limits",
                                     "--verify-threads",
                                     "4"};
    // These pointers lead into the strings of `args`, which must stay unchanged until posix_spawn
    // has returned. The list ends with a null pointer, as exec-style argument lists must.
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The server's own output is dropped, which keeps it from mixing with the figures printed
    // here.
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Server server;
    server.port = port;
    posix_spawn(&server.pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    httplib::Client probe("127.0.0.1", port);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        if (auto answer = probe.Get("/v1/health"); answer && answer->status == 200) {
            return server;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the server did not start");
}

void StopServer(Server& server) {
    // SIGTERM only asks the process to end. waitpid blocks until it has and reaps it, so a stopped
    // server no longer takes processor time from the next measurement.
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
}

// Reads the resident memory from Linux's /proc. In "VmRSS:    5120 kB" the first 6 characters are
// cut off, and stol skips the blanks and stops at the unit, giving 5120. Returns 0 when the file
// cannot be read or has no such line, as for a process that has ended.
long ResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// A free loopback port to start a server on.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the kernel choose a free one. getsockname
    // then tells which it was, and closing the probe leaves it for the server to bind.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

struct Latencies {
    std::vector<double> ms;
    // Sorts in place and takes the sample at index p * n, held to the last one: of 2000 samples, p
    // 0.5 reads index 1000 and p 1 reads index 1999. As it reorders `ms`, no other thread may be
    // adding samples. Returns 0 without samples.
    double Percentile(double p) {
        if (ms.empty()) {
            return 0;
        }
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))];
    }
};

// The token is the account id, a dot and the secret all seeded players share. `player` must be an
// id that has been seeded, from 1 to the last size.
std::string Auth(int64_t player) {
    return "Bearer " + bench::SeededAccountId(player) + "." + bench::kSeededSecret;
}

// Sends 2000 pairs of requests one after another from a single client, so the figures are
// latencies without competing load. A failed answer throws, so no figures are printed for a run
// with errors. `players` must be above 0, as it is a divisor.
void MeasureQueries(int port, int64_t players) {
    httplib::Client client("127.0.0.1", port);
    // Each request opens its own connection, and the measured times include that.
    client.set_keep_alive(false);
    Latencies top, rank;
    for (int i = 0; i < 2000; ++i) {
        auto start = Clock::now();
        auto answer = client.Get("/v1/boards/all?limit=10");
        top.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!answer || answer->status != 200) {
            throw std::runtime_error("top 10 failed");
        }
        // Jumps about the board instead of asking for neighbouring ids: with 1000 players, i = 1
        // asks for player 730 and i = 2 for player 459.
        const int64_t player = 1 + (static_cast<int64_t>(i) * 104729) % players;
        start = Clock::now();
        answer = client.Get("/v1/boards/all/me", {{"Authorization", Auth(player)}});
        rank.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!answer || answer->status != 200) {
            throw std::runtime_error("own rank failed");
        }
    }
    std::printf(
        "players %lld: top 10 p50 %.3f ms p99 %.3f ms; own rank with 10 neighbours p50 %.3f ms p99 %.3f ms\n",
        static_cast<long long>(players), top.Percentile(0.5), top.Percentile(0.99), rank.Percentile(0.5),
        rank.Percentile(0.99));
}

// Builds the smallest run the load needs: six steps of one tick each, with a claim of six frames
// to match. `salt` goes into the claimed coins, so two posts with the same seed and distance still
// make different claims. The bytes are base64 text because they travel inside JSON.
std::string ReplayFor(uint64_t seed, int64_t metres, int salt) {
    rr::replay::Replay replay;
    replay.gameVersion = "bench";
    replay.setup.seed = seed;
    replay.stepTicks.assign(6, 1);
    replay.claim.frames = 6;
    replay.claim.metres = metres;
    replay.claim.coins = salt;
    const auto bytes = rr::replay::EncodeReplay(replay);
    return srv::EncodeBase64(std::string(bytes.begin(), bytes.end()));
}

// Client threads draw post numbers from a shared counter and take each one through ticket, run and
// verdict, while a sampler thread watches the first server's memory. The figures are printed after
// all of them have been joined, so the plain variables they share can be read without the lock.
void MeasurePosts(std::vector<Server>& servers, int posts, int seconds, int clients, int64_t players) {
    std::atomic<int> next = 0, verified = 0, failed = 0;
    std::mutex mutex;
    Latencies latency;
    long peakKib = 0;
    const long startKib = ResidentKib(servers[0].pid);
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            // Clients are dealt out to the servers in turn: with 16 clients and 4 servers each
            // server gets 4.
            httplib::Client client("127.0.0.1", servers[c % servers.size()].port);
            client.set_keep_alive(false);
            int i;
            // The atomic increment gives each number to one thread only. A thread that runs out of
            // posts has drawn one number past the end, so 16 clients finishing 2000 posts leave
            // `next` at 2016, the value the sampler waits for.
            while ((i = next++) < posts && Clock::now() < deadline) {
                const httplib::Headers auth = {
                    {"Authorization", Auth(1 + (static_cast<int64_t>(i) * 7) % players)}};
                // The clock runs from before the ticket request until the verdict is seen, so one
                // sample covers the whole exchange.
                const auto start = Clock::now();
                auto ticket = client.Post("/v1/tickets", auth, "", "application/json");
                if (!ticket || ticket->status != 201) {
                    ++failed;
                    continue;
                }
                const auto t = nlohmann::json::parse(ticket->body);
                // The distance is given twice, here and in the replay's claim, and the two must be
                // changed together: post 1234 says 334 m in both. The replay also carries the road
                // seed of this very ticket, which arrives as a decimal string.
                const nlohmann::json body = {
                    {"ticket", t["ticket"]},
                    {"metres", 100 + i % 1000},
                    {"replay", ReplayFor(std::stoull(t["roadSeed"].get<std::string>()), 100 + i % 1000, i)}};
                auto posted = client.Post("/v1/runs", auth, body.dump(), "application/json");
                if (!posted || posted->status != 202) {
                    ++failed;
                    continue;
                }
                const std::string post = nlohmann::json::parse(posted->body)["post"];
                std::string status = "verifying";
                // No new posts start after the deadline, but those under way get 30 more seconds
                // for their verdict. One still verifying after that counts as failed.
                while (status == "verifying" && Clock::now() < deadline + std::chrono::seconds(30)) {
                    auto polled = client.Get("/v1/runs/" + post, auth);
                    // An answer without a status gives an empty string, which ends the polling and
                    // counts as failed.
                    status = polled && polled->status == 200
                                 ? nlohmann::json::parse(polled->body).value("status", "")
                                 : "failed";
                    if (status == "verifying") {
                        // The pause limits the polling load on the server. It also means a verdict
                        // can be noticed about 2 ms after it was reached.
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    }
                }
                if (status != "accepted") {
                    ++failed;
                    continue;
                }
                ++verified;
                // The vector is shared by all clients and needs the lock, while the counters are
                // atomic and do not.
                std::lock_guard lock(mutex);
                latency.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    }
    // The only thread that writes `peakKib`, which is read again after the join. It looks every
    // 200 ms, so a shorter peak can be missed.
    std::thread sampler([&] {
        while (next < posts + clients && Clock::now() < deadline) {
            peakKib = std::max(peakKib, ResidentKib(servers[0].pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    for (auto& thread : threads) {
        thread.join();
    }
    // Meets the sampler's end condition whichever way the clients left their loops, so it stops
    // after its current sleep at the latest.
    next = posts + clients;
    sampler.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::printf(
        "%zu server process(es), %d clients: %d verified posts in %.1f s = %.0f/s; ticket+post+verdict "
        "p50 %.2f ms p99 %.2f ms; %d failed; first server RSS %ld KiB at start, %ld KiB peak, %ld KiB "
        "after\n",
        servers.size(), clients, verified.load(), elapsed, verified / elapsed, latency.Percentile(0.5),
        latency.Percentile(0.99), failed.load(), startKib, peakKib, ResidentKib(servers[0].pid));
}

}  // namespace

// Measures queries first, growing the board size by size with a single server, and then posts on
// the full board with each number of servers. Both phases use the same store.
int main(int argc, char** argv) {
    std::string db, serverBinary, game;
    std::vector<int64_t> sizes = {1000, 100000, 1000000};
    std::vector<int> processes = {1, 4};
    int posts = 2000, postSeconds = 60, clients = 16;
    CLI::App app{"recoil-road-server-load: the leaderboard server under load on loopback"};
    app.add_option("--db", db, "an empty store: an SQLite file or a postgresql:// URI")->required();
    app.add_option("--server", serverBinary, "recoil-road-server")->required();
    app.add_option("--game", game, "the game executable the server re-simulates with")->required();
    app.add_option("--sizes", sizes, "board sizes to measure at")->delimiter(',');
    app.add_option("--processes", processes, "server process counts for the post load")->delimiter(',');
    app.add_option("--posts", posts, "posts per process count");
    app.add_option("--post-seconds", postSeconds, "longest time per process count");
    app.add_option("--clients", clients, "client threads posting at once");
    CLI11_PARSE(app, argc, argv);
    // Writing to a connection the server has closed then fails with an error the client can
    // report, instead of ending this process.
    signal(SIGPIPE, SIG_IGN);
    // Line buffering shows each figure as soon as it is printed, even when the output goes to a
    // pipe or a file.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    srv::OpenStorePool(db, 1);  // the tables
    int64_t seeded = 0;
    for (int64_t size : sizes) {
        const auto start = Clock::now();
        // Adds only the players still missing, so the sizes must be given in ascending order:
        // after 1000, a size of 100000 adds players 1001 to 100000.
        bench::SeedPlayers(db, seeded, size);
        std::printf("seeded players %lld..%lld in %.1f s\n", static_cast<long long>(seeded + 1),
                    static_cast<long long>(size),
                    std::chrono::duration<double>(Clock::now() - start).count());
        seeded = size;
        // A new server for each size, started after the seeding, holds nothing in memory from a
        // smaller board.
        Server server = StartServer(serverBinary, db, game, FreePort());
        MeasureQueries(server.port, seeded);
        StopServer(server);
    }
    for (int count : processes) {
        // All servers of a round share the one store and are answering before the first post is
        // sent.
        std::vector<Server> servers;
        for (int i = 0; i < count; ++i) {
            servers.push_back(StartServer(serverBinary, db, game, FreePort()));
        }
        MeasurePosts(servers, posts, postSeconds, clients, seeded);
        for (auto& server : servers) {
            StopServer(server);
        }
    }
    std::fflush(stdout);
    return 0;
}
