/*
 * Runs the real game as a child process and gathers what it did into a GameResult. RunGame starts
 * the child, which turns into the game in ExecGame, while the parent polls both output pipes,
 * turns stdout lines into events and sends signals on request or at the timeout. Only when both
 * pipes have closed does it collect the exit status. The other launch helpers go through RunGame
 * with their own arguments, so its rules on time and signals hold for them too.
 */
#include "app/support/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace test {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Splits finished lines off `pending` and hands each to `line`.
template <typename LineFn>
void TakeLines(std::string& pending, LineFn&& line) {
    // An unfinished last line stays in the buffer for the next call: "a\nb\nc" hands over "a" and
    // "b" and keeps "c". The views point into the buffer, so they must not outlive the callback.
    size_t start = 0;
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
        line(std::string_view(pending).substr(start, end - start));
        start = end + 1;
    }
    pending.erase(0, start);
}

// Reads what is there; false at end of stream.
bool Drain(int fd, std::string& into) {
    std::array<char, 4096> buffer;
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got > 0) {
        into.append(buffer.data(), static_cast<size_t>(got));
        return true;
    }
    // An interrupted or empty read leaves the stream open for another try. A read of 0 bytes, or
    // another error, ends it.
    return got < 0 && (errno == EINTR || errno == EAGAIN);
}

// Runs in the child after the fork and must not return into the test. Failures leave through
// _exit, so the child neither flushes the buffers copied from the parent nor runs its exit
// handlers; 125, 126 and 127 tell which step failed.
[[noreturn]] void ExecGame(const std::vector<std::string>& argv, const std::filesystem::path& cwd, int outFd,
                           int errFd, std::optional<uint64_t> addressSpaceLimit) {
    if (addressSpaceLimit) {
        const rlimit limit{*addressSpaceLimit, *addressSpaceLimit};
        if (setrlimit(RLIMIT_AS, &limit) != 0) {
            _exit(125);
        }
    }
    const int nullIn = open("/dev/null", O_RDONLY);
    dup2(nullIn, STDIN_FILENO);
    // The copies made by dup2 lose the close-on-exec flag, so they survive execv while the
    // original pipe ends are closed.
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
        _exit(126);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

}  // namespace

std::filesystem::path GameBinary() {
    return RR_GAME_BINARY;
}

std::vector<nlohmann::json> GameResult::Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& event : events) {
        // Looking up a missing key on a const json is not allowed; this relies on RunGame storing
        // only objects that have "event".
        if (event["event"] == name) {
            found.push_back(event);
        }
    }
    return found;
}

std::vector<std::string> GameResult::ErrLines(const std::string& fragment) const {
    std::vector<std::string> found;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(fragment) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

std::string GameResult::Describe() const {
    std::ostringstream text;
    text << (exited ? "exit code " + std::to_string(exitCode) : "signal " + std::to_string(signal))
         << (timedOut ? " (timed out)" : "") << "\n--- stderr ---\n"
         << err.substr(0, 4000) << "\n--- stdout (last 2000 bytes) ---\n"
         << (out.size() > 2000 ? out.substr(out.size() - 2000) : out);
    return text.str();
}

GameResult RunGame(const GameLaunch& launch) {
    std::vector<std::string> argv{GameBinary().string()};
    argv.insert(argv.end(), launch.args.begin(), launch.args.end());
    if (!launch.script.empty()) {
        // Runs that share a workDir overwrite each other's session.script.
        const std::filesystem::path scriptPath = launch.workDir / "session.script";
        std::ofstream(scriptPath) << launch.script;
        argv.push_back("--script");
        argv.push_back(scriptPath.string());
    }

    GameResult result;
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        result.err = "pipe failed";
        return result;
    }
    const SteadyClock::time_point start = SteadyClock::now();
    const pid_t child = fork();
    if (child == 0) {
        ExecGame(argv, launch.cwd, outPipe[1], errPipe[1], launch.addressSpaceLimit);
    }
    // The parent must drop its own write ends, or the pipes would never reach end of stream and
    // the loop below would not finish.
    close(outPipe[1]);
    close(errPipe[1]);

    std::optional<SteadyClock::time_point> killTime;
    if (launch.killAt) {
        killTime = start + *launch.killAt;
    }
    const SteadyClock::time_point deadline = start + launch.timeout;
    bool killed = false;
    // Sends the first signal and no second one. The flags record its cause: a request uses
    // requestSignal, a timeout uses SIGKILL.
    const auto kill = [&](bool onRequest) {
        if (!killed) {
            ::kill(child, onRequest ? launch.requestSignal : SIGKILL);
            killed = true;
            result.killedOnRequest = onRequest;
            result.timedOut = !onRequest;
        }
    };
    // A game asked to stop by a signal it catches still has the timeout to do so.
    bool forced = false;

    std::string pendingOut;
    std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
    // Ends when both streams close, not when the child exits, so output still in the pipes is
    // read. A closed entry has fd -1, which poll ignores.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const SteadyClock::time_point now = SteadyClock::now();
        if (!killed && killTime && now >= *killTime) {
            kill(true);
        }
        if (!killed && now >= deadline) {
            kill(false);
        }
        // A game that outlives the requested signal is killed at the deadline; then
        // killedOnRequest and timedOut are both true.
        if (killed && !forced && launch.requestSignal != SIGKILL && now >= deadline) {
            ::kill(child, SIGKILL);
            forced = true;
            result.timedOut = true;
        }
        // After a signal the five seconds only bound one poll, not the child's life. With a 30 s
        // timeout and a signal sent at 10 s, the next wake is at 15 s.
        SteadyClock::time_point wake = killed ? now + std::chrono::seconds(5) : deadline;
        if (killed && !forced && launch.requestSignal != SIGKILL) {
            wake = std::min(wake, deadline);
        }
        if (!killed && killTime) {
            wake = std::min(wake, *killTime);
        }
        // Rounding up avoids a busy loop: 0.4 ms left becomes 1 ms, where truncation would give 0
        // and return at once.
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        if (poll(fds.data(), fds.size(), static_cast<int>(std::max<int64_t>(0, waitMs))) < 0 &&
            errno != EINTR) {
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            std::string& into = i == 0 ? pendingOut : result.err;
            // Remembers where the new bytes begin, since pendingOut may still hold part of a line
            // already copied. With 10 old bytes and 50 new ones, only those from offset 10 go to
            // result.out.
            const size_t before = into.size();
            if (!Drain(fds[i].fd, into)) {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
            if (i == 0) {
                result.out.append(pendingOut, before, std::string::npos);
            }
        }
        TakeLines(pendingOut, [&](std::string_view line) {
            // With exceptions off, text that is not JSON gives a discarded value, which fails the
            // object test; such lines remain in result.out only.
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object() || !event.contains("event")) {
                return;
            }
            // The callback sees each event until it returns a delay, and none when killAt is set.
            // The delay counts from when the line is read here. It must run before the event is
            // moved away below.
            if (!killed && !killTime && launch.killAfter) {
                if (auto delay = launch.killAfter(event)) {
                    killTime = SteadyClock::now() + *delay;
                }
            }
            result.events.push_back(std::move(event));
        });
    }

    int status = 0;
    // Retried when interrupted, because a status left at 0 would read as a normal exit with code
    // 0.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

GameResult RunWithArgs(std::vector<std::string> args) {
    GameLaunch launch;
    launch.args = std::move(args);
    return RunGame(launch);
}

// Starts the game once more to print the profile and parses the first line of its stdout. A failed
// run and unreadable output both give a null json; pass run to learn which it was.
nlohmann::json DumpProfile(const std::filesystem::path& profile, GameResult* run) {
    GameResult result = RunWithArgs({"--profile", profile.string(), "--dump-profile"});
    nlohmann::json fields;
    if (result.exited && result.exitCode == 0) {
        fields = nlohmann::json::parse(result.out.substr(0, result.out.find('\n')), nullptr, false);
        if (fields.is_discarded()) {
            fields = nullptr;
        }
    }
    if (run) {
        *run = std::move(result);
    }
    return fields;
}

ScriptText& ScriptText::Line(const std::string& line) {
    text_ += line;
    text_ += '\n';
    return *this;
}

// PlayRun(3) writes tap, wait 0.15, tap, wait 0.15, tap, then the until. The first tap is written
// even for a count of 0.
ScriptText& ScriptText::PlayRun(int taps) {
    // A run may end before its last shell (the tank falls behind the view), and `until` sees only events
    // after it starts: the shots come fast so the tank is still moving when the waiting starts.
    Line("tap");
    for (int i = 1; i < taps; ++i) {
        Line("wait 0.15").Line("tap");
    }
    return Line("until run_over 60");
}

}  // namespace test
