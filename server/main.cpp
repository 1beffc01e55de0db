/*
 * Starts the server, waits for it to end and shuts it down. The store, clock and verifier are made
 * first, then the API that uses them, then the HTTP front that calls the API. Serving blocks the
 * main thread, while a second thread waits for a stop signal and ends the serving.
 */
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/core/log.h"
#include "server/api/leaderboard_api.h"
#include "server/http/http_front.h"
#include "server/server_options.h"
#include "server/server_paths.h"
#include "server/verify/game_run_verifier.h"

// Exit codes: 0 stopped by SIGTERM or SIGINT, 1 the store or the address cannot be used, 2 bad flags.
int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = srv::ParseServerOptions(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    // Every thread made from here on leaves SIGTERM and SIGINT to the one that waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the mask of the thread that makes them, so this has to come before anything
    // below that may start one. sigwait also needs the signals blocked, or their default action
    // would end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<srv::StorePool> store;
    try {
        // Sized for both groups of threads together: 16 for requests and 2 for verification make
        // 18.
        store = srv::OpenStorePool(options->db, options->threads + options->verifyThreads);
    } catch (const srv::StoreUnavailable& error) {
        std::fprintf(stderr, "recoil-road-server: %s\n", error.what());
        return 1;
    }
    srv::SystemUtcClock clock;
    const std::string scratch = srv::MakeScratchFolder();
    if (scratch.empty()) {
        std::fprintf(stderr, "recoil-road-server: cannot make a scratch folder for replays\n");
        return 1;
    }
    srv::GameRunVerifier verifier(options->gameBinary.empty() ? srv::GameBesideServer() : options->gameBinary,
                                  scratch, std::chrono::seconds(60));
    srv::ApiLimits limits;
    if (!options->rateLimits) {
        limits.addressPerSecond = limits.accountPerSecond = limits.newAccountsPerSecond = 0;
    }
    // The API keeps pointers to the store, verifier and clock. They are declared before it and so
    // destroyed after it, which matters because its destructor still finishes verifications.
    srv::LeaderboardApi api({store.get(), &verifier, &clock, limits, options->verifyThreads});
    try {
        if (size_t resumed = api.ResumePendingPosts()) {
            eng::Log::Info("verifying " + std::to_string(resumed) + " runs posted before the restart");
        }
    } catch (const srv::StoreUnavailable& error) {
        // An unavailable store is fatal when opened above, but here it only leaves the old posts
        // waiting and the server still starts.
        eng::Log::Warning(std::string("runs posted before the restart wait: ") + error.what());
    }
    srv::HttpFront front(api, {options->host, options->port, options->threads, options->webFolder});
    const int port = front.Bind();
    if (port < 0) {
        std::fprintf(stderr, "recoil-road-server: cannot listen on %s:%d\n", options->host.c_str(),
                     options->port);
        return 1;
    }
    // Prints the port Bind returned, not the option, so that with port 0 the real one is shown.
    std::printf("recoil-road-server: listening on http://%s:%d\n", options->host.c_str(), port);
    // Output to a pipe or file is buffered in full, so without the flush a program waiting for
    // this line might not see it.
    std::fflush(stdout);

    std::atomic<bool> signalled = false;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Set before Stop, so that when Stop makes Serve return, the main thread sees it and sends
        // no second signal.
        signalled = true;
        eng::Log::Info("stopping: finishing the requests in hand");
        front.Stop();
    });
    front.Serve();
    if (!signalled) {
        // The signal is blocked in that thread, so it stays pending until sigwait takes it, even
        // if the thread has not got that far yet.
        pthread_kill(stopper.native_handle(), SIGTERM);  // serving ended on its own: wake the waiter
    }
    // The thread uses front, signalled and stopSignals by reference, so it must end before they go
    // out of scope; destroying a joinable std::thread would also terminate the process.
    stopper.join();
    srv::RemoveScratchFolder(scratch);
    eng::Log::Info("stopped");
    return 0;
}
