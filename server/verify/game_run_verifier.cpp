/*
 * Turns a replay's bytes into a re-simulated result or a refusal. Verify decodes them for the
 * facts, writes the same bytes to a scratch file and lets PlayInChild run the game on it; the
 * child's exit code alone then decides the answer. Failures that say nothing about the replay,
 * such as an unwritable folder, a timeout or a crashed child, are thrown instead of refused. Each
 * call has its own files and child, so calls share only the settings from the constructor.
 */
#include "server/verify/game_run_verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <span>
#include <thread>

#include "engine/core/log.h"
#include "game/replay/replay_codec.h"

extern char** environ;

namespace srv {
namespace {

// The exit codes of `recoil-road --replay` (docs/replay-format.md).
constexpr int kReplayMatched = 0;
constexpr int kReplayBadFile = 2;
constexpr int kReplayDiffers = 5;
constexpr int kReplayOtherVersion = 6;
constexpr int kReplayOtherScene = 7;

// Game time is the sum of the steps' ticks over the tick rate: steps of 90 and 30 ticks at 60 per
// second give 120 / 60 = 2 s. The sum is 64 bits wide so that many 32-bit steps do not wrap, and a
// rate of 0 counts as 1 to avoid dividing by zero.
ReplayFacts FactsOf(const rr::replay::Replay& replay) {
    uint64_t ticks = 0;
    for (uint32_t step : replay.stepTicks) {
        ticks += step;
    }
    return {replay.gameVersion,
            replay.setup.seed,
            static_cast<double>(ticks) / static_cast<double>(std::max<uint32_t>(1, replay.ticksPerSecond)),
            replay.claim.metres,
            replay.setup.hasDailyDay,
            replay.setup.dailyDay};
}

// A file of its own in `folder` holding `bytes`, removed with the object.
class ScratchFile {
  public:
    ScratchFile(const std::string& folder, const std::string& bytes) : path_(folder + "/replay-XXXXXX") {
        // mkstemp creates the file and writes its unique name over the X's in path_ itself.
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            // An empty path tells the destructor that there is nothing to remove; ok_ stays false.
            path_.clear();
            return;
        }
        size_t written = 0;
        // write may take fewer bytes than it was given, so each round goes on from where the last
        // stopped: 10 bytes may go as 6, then 4. An error leaves `written` short, which makes Ok()
        // false.
        while (written < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<size_t>(n);
        }
        close(fd);
        ok_ = written == bytes.size();
    }
    ~ScratchFile() {
        if (!path_.empty()) {
            unlink(path_.c_str());
        }
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    bool Ok() const { return ok_; }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    bool ok_ = false;
};

// The ghost track the game wrote; empty when it wrote none.
std::string ReadGhost(const std::string& path) {
    // A file that cannot be opened leaves the stream failed, so the two iterators are equal at
    // once and the string is empty.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

GameRunVerifier::GameRunVerifier(std::string gameBinary, std::string scratchFolder,
                                 std::chrono::milliseconds timeout)
    : gameBinary_(std::move(gameBinary)), scratchFolder_(std::move(scratchFolder)), timeout_(timeout) {}

Verification GameRunVerifier::Verify(const std::string& bytes) {
    const auto decoded =
        rr::replay::DecodeReplay(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // An unreadable replay is refused here, before any file is written or child started.
    if (auto* error = std::get_if<rr::replay::DecodeError>(&decoded)) {
        return Refusal{"bad_replay", "the replay cannot be read: " + error->message + " at byte " +
                                         std::to_string(error->offset)};
    }
    const ReplayFacts facts = FactsOf(std::get<rr::replay::Replay>(decoded));
    ScratchFile file(scratchFolder_, bytes);
    if (!file.Ok()) {
        throw std::runtime_error("no room for a replay in " + scratchFolder_);
    }
    // A daily run's ghost comes out of its re-simulation, never from the client.
    const std::string ghostPath = file.Path() + ".ghost";
    // Removes the ghost on every way out, the throws below included. When no ghost was written,
    // unlink merely fails and its result is ignored.
    struct RemoveGhost {
        const std::string& path;
        ~RemoveGhost() { unlink(path.c_str()); }
    } removeGhost{ghostPath};
    switch (PlayInChild(file.Path(), facts.dailyRoad ? ghostPath : std::string())) {
        case kReplayMatched:
            // The child reports no distance, only that the replay matched, so the claimed distance
            // is also the one reached.
            return Resimulated{facts, facts.claimedMetres, facts.dailyRoad ? ReadGhost(ghostPath) : ""};
        case kReplayDiffers:
            return Refusal{"changed_result", "the replay's taps do not reach the distance it claims"};
        case kReplayOtherVersion:
            return Refusal{"unknown_version", "this server holds no game version \"" + facts.gameVersion +
                                                  "\" to re-simulate the run with"};
        case kReplayOtherScene:
            return Refusal{"changed_scene",
                           "the replay was made with other scene data than its game version's"};
        case kReplayBadFile:
            return Refusal{"bad_replay", "the game cannot play the replay"};
        // Takes in the -1 of PlayInChild as well as unlisted exit codes: the replay has not been
        // judged, so the player gets no refusal.
        default:
            throw std::runtime_error("the game could not re-simulate a replay");
    }
}

int GameRunVerifier::PlayInChild(const std::string& replayFile, const std::string& ghostFile) const {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child's input is empty and its output is dropped, so nothing it prints mixes with the
    // server's own streams.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The server blocks its stop signals for the thread that waits for them; the child must not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without this flag posix_spawn ignores the mask set above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    std::string flag = "--replay", quiet = "--quiet", ghost = "--ghost";
    // posix_spawn wants mutable char pointers to strings that live until it returns, hence the
    // named locals. The full list reads GAME --replay FILE --quiet --ghost FILE and must end with
    // a null pointer.
    std::vector<char*> args = {const_cast<char*>(gameBinary_.c_str()), flag.data(),
                               const_cast<char*>(replayFile.c_str()), quiet.data()};
    if (!ghostFile.empty()) {
        args.insert(args.end(), {ghost.data(), const_cast<char*>(ghostFile.c_str())});
    }
    args.push_back(nullptr);
    pid_t child = 0;
    // The binary is taken as a path and not searched for in PATH. Errors come back as the return
    // value, not in errno.
    const int spawned = posix_spawn(&child, gameBinary_.c_str(), &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        eng::Log::Error("cannot start " + gameBinary_ + " to re-simulate a replay");
        return -1;
    }
    // A steady clock, so that setting the system time neither shortens nor stretches the limit.
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs; polling every 2 ms lets this
    // thread watch the deadline too.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // Waits for the killed child to be gone, or it would stay behind as a zombie process.
            waitpid(child, &status, 0);
            eng::Log::Warning("a re-simulation took longer than its time and was stopped");
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal has no exit code and counts as -1, like one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace srv
