#include "sdk/leaderboard/http_worker.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace sdk {
namespace {

// A loopback port nobody listens on: bound, never listened, so a connection is refused at once.
class ClosedPort {
  public:
    ClosedPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(fd_); }
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// The worker thread's queue: every call comes back once, in the order sent, as no answer with its reason,
// taken on the caller's thread; nothing is left busy.
TEST(HttpWorkerTest, EveryCallComesBackOnceInOrderAndNothingIsLeftBusy) {
    ClosedPort closed;
    HttpWorker worker;
    constexpr uint64_t kCalls = 40;
    for (uint64_t id = 1; id <= kCalls; ++id) {
        worker.Send(id, {"POST", "http://127.0.0.1:" + std::to_string(closed.Port()) + "/v1/runs",
                         "Bearer a.b", "{}"});
    }
    EXPECT_TRUE(worker.Busy());
    std::vector<HttpWorker::Finished> finished;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (finished.size() < kCalls && std::chrono::steady_clock::now() < deadline) {
        for (HttpWorker::Finished& one : worker.TakeFinished()) {
            finished.push_back(std::move(one));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(finished.size(), kCalls);
    for (uint64_t i = 0; i < kCalls; ++i) {
        EXPECT_EQ(finished[i].id, i + 1);
        EXPECT_EQ(finished[i].answer.status, 0);
        EXPECT_FALSE(finished[i].answer.failure.empty());
        EXPECT_TRUE(finished[i].answer.body.empty());
    }
    EXPECT_FALSE(worker.Busy());
    EXPECT_TRUE(worker.TakeFinished().empty());
}

// A worker that goes with calls still waiting drops them and stops its thread.
TEST(HttpWorkerTest, AWorkerGoneWithCallsWaitingStopsItsThread) {
    ClosedPort closed;
    for (int round = 0; round < 20; ++round) {
        HttpWorker worker;
        for (uint64_t id = 1; id <= 5; ++id) {
            worker.Send(id, {"GET", "http://127.0.0.1:" + std::to_string(closed.Port()) + "/", "", ""});
        }
    }
}

TEST(HttpWorkerTest, Base64IsStandardAndPadded) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{0xfb, 0xff, 0xbf}, "+/+/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text);
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
    }
    // A ghost track comes back as it went, and only standard padded text is read.
    std::vector<uint8_t> every(256);
    for (size_t i = 0; i < every.size(); ++i) {
        every[i] = static_cast<uint8_t>(255 - i);
    }
    EXPECT_EQ(DecodeBase64(EncodeBase64(every)), every);
    for (const char* text : {"Zg=", "Zg", "Zg==Zg==", "Z===", "Zm9v\n", "Zm-v", "Zm_v", "Z g="}) {
        EXPECT_FALSE(DecodeBase64(text)) << text;
    }
}

}  // namespace
}  // namespace sdk
