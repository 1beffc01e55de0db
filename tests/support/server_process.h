/*
 * Launches the server binary with posix_spawn and holds its process id until it is reaped. The
 * constructor assembles the arguments, then Start blocks until the child prints its listening line
 * on a pipe and reads the port from it, so a constructed object has a server that has announced
 * itself. Signal both delivers a signal and reaps the child, then sets pid_ to -1, which tells the
 * destructor there is nothing left to stop.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// POSIX has the program declare this itself; Start passes it on so that the child inherits the
// test's environment.
extern char** environ;

namespace test {

// A real recoil-road-server started as a child process on a free loopback port; stopped (SIGKILL) with the
// object if still running. Its log (stderr) goes to a file the test can read.
class ServerProcess {
  public:
    ServerProcess(const std::string& db, const std::string& logFile, std::vector<std::string> extra = {})
        : logFile_(logFile) {
        std::vector<std::string> args = {RR_SERVER_BINARY, "--db", db, "--port", "0"};
        // A --game in `extra` replaces the default rather than being added beside it.
        if (std::find(extra.begin(), extra.end(), "--game") == extra.end()) {
            args.insert(args.end(), {"--game", RR_GAME_BINARY});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        Start(args);
    }
    ~ServerProcess() {
        // pid_ is -1 after a reap, and kill(-1, ...) would signal every process this user may
        // signal.
        if (pid_ > 0) {
            Kill();
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // Kills the server at once (kill -9) and reaps it.
    void Kill() { Signal(SIGKILL); }
    // Sends `signal` and waits up to 30 s for the exit; its exit code, or -1 when it did not exit by itself.
    int Signal(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // WNOHANG makes waitpid return 0 while the child still runs, so the loop can look every 5
        // ms and give up at the deadline.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                pid_ = -1;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        // A child ended by a signal has no exit code, so SIGKILL gives -1, while a handled signal
        // followed by exit(0) gives 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const {
        std::ifstream file(logFile_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

  private:
    void Start(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&files, out[0]);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, logFile_.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<char*> argv;
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        // With the parent's write end left open, read would never report end of file if the child
        // died before printing.
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start the server");
        }
        // "recoil-road-server: listening on http://127.0.0.1:PORT", within 30 s.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{out[0], POLLIN, 0};
            // The 100 ms limit brings the loop back to its deadline check while the server is
            // silent.
            if (poll(&ready, 1, 100) > 0) {
                char buffer[256];
                const ssize_t n = read(out[0], buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                line.append(buffer, static_cast<size_t>(n));
            }
        }
        close(out[0]);
        // The last colon is the one before the port, past those after the program's name and
        // "http"; stoi then stops at the newline.
        const size_t colon = line.rfind(':');
        if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
            throw std::runtime_error("the server did not start: " + Log());
        }
        port_ = std::stoi(line.substr(colon + 1));
    }

    std::string logFile_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace test
