#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct HttpCall {
    std::string method;  // "GET", "POST", "PUT"
    std::string url;
    std::string authorization;  // the whole header value, or empty
    std::string body;           // JSON, sent as application/json
};

struct HttpAnswer {
    int status = 0;  // 0: no answer came (refused, unreachable, timed out, cut off)
    std::string body;
    std::string failure;  // why no answer came, for the log; never holds a header or a body
    int retryAfterSeconds = 0;
};

// Sends HTTP calls off the main thread and hands their answers back when asked. On a desktop one worker
// thread runs the calls with libcurl, one at a time, each bounded by kCallTimeout; in a browser the page's
// fetch runs them and answers arrive between frames. Nothing here blocks the caller.
class HttpWorker {
  public:
    static constexpr std::chrono::milliseconds kConnectTimeout{3000};
    static constexpr std::chrono::milliseconds kCallTimeout{10000};
    // An answer above this is cut off and counts as no answer.
    static constexpr size_t kMaxAnswerBytes = 1 << 20;

    struct Finished {
        uint64_t id;
        HttpAnswer answer;
    };

    HttpWorker();
    // Stops a call under way (within a fraction of a second) and drops the calls still waiting.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Send(uint64_t id, HttpCall call);
    // The answers that have come since the last call, in the order they came.
    std::vector<Finished> TakeFinished();
    // Calls sent whose answers have not been taken yet.
    bool Busy() const;

    // Each platform's own (http_worker_native.cpp, http_worker_web.cpp); a page's fetch holds it too.
    struct State;

  private:
    std::shared_ptr<State> state_;
};

// Standard padded base64 of `bytes` (a replay travels so in JSON).
std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// The bytes of standard padded base64 text; nothing for any other text.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace sdk
