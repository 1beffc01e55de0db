/*
 * Runs HTTP calls one at a time on a worker thread with libcurl, and converts base64 with OpenSSL.
 * Send queues a call and wakes Work, which hands it to Run and stores the answer until
 * TakeFinished collects it. The queue and the answers are shared under one mutex, which is not
 * held during a transfer. The destructor's stop flag ends both the wait for calls and a transfer
 * under way.
 */
#include <curl/curl.h>
#include <openssl/evp.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "sdk/leaderboard/http_worker.h"

namespace sdk {
namespace {

// What curl's callbacks share for one call. `stopping` must be set before the transfer starts, as
// KeepGoing reads through it unchecked.
struct Transfer {
    HttpAnswer answer;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

// The body may come in several pieces, so the limit is tested on the sum before each append. A
// body of exactly 1,048,576 bytes still passes.
size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.answer.body.size() + bytes > HttpWorker::kMaxAnswerBytes) {
        transfer.tooLarge = true;
        return 0;  // curl stops the transfer
    }
    transfer.answer.body.append(data, bytes);
    return bytes;
}

// Gets one header line at a time, not null-terminated. Header names ignore case, so the name is
// lowered first: "Retry-After: 30" matches on its first 12 characters, and " 30" gives 30.
size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    constexpr std::string_view kRetryAfter = "retry-after:";
    if (line.size() > kRetryAfter.size()) {
        std::string name(line.substr(0, kRetryAfter.size()));
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (name == kRetryAfter) {
            std::string_view value = line.substr(kRetryAfter.size());
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            int seconds = 0;
            // Parsing stops at the line end. A date instead of a number fails to parse and leaves
            // 0.
            if (std::from_chars(value.data(), value.data() + value.size(), seconds).ec == std::errc()) {
                transfer.answer.retryAfterSeconds = seconds;
            }
        }
    }
    // Any other count would make curl abort the transfer.
    return size * count;
}

int KeepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

HttpAnswer Run(const HttpCall& call, const std::atomic<bool>& stopping) {
    Transfer transfer;
    transfer.stopping = &stopping;
    CURL* curl = curl_easy_init();
    if (!curl) {
        transfer.answer.failure = "libcurl cannot start a transfer";
        return transfer.answer;
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: application/json");
    if (!call.authorization.empty()) {
        headers = curl_slist_append(headers, ("Authorization: " + call.authorization).c_str());
    }
    if (call.method != "GET") {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.c_str());
        // curl does not copy the body, so `call` must outlive the transfer. These fields imply
        // POST; the custom request above puts in the call's own method, such as PUT.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(HttpWorker::kConnectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(HttpWorker::kCallTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, TakeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, KeepGoing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // curl leaves progress calls off by default; without this KeepGoing would not run and a stop
    // would wait for the timeout.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // A cut-off transfer may already have a status and part of a body, so both are reset. An HTTP
    // error such as 404 is not a curl failure and goes back with its status and body.
    if (code != CURLE_OK) {
        transfer.answer.status = 0;
        transfer.answer.body.clear();
        transfer.answer.failure = transfer.tooLarge ? "the answer is larger than the client takes"
                                                    : std::string(curl_easy_strerror(code));
        return transfer.answer;
    }
    transfer.answer.status = static_cast<int>(status);
    return transfer.answer;
}

}  // namespace

// `mutex` guards the queue, the answers and the count. `stopping` is atomic because KeepGoing
// reads it without the lock.
struct HttpWorker::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<uint64_t, HttpCall>> calls;
    std::vector<Finished> finished;
    // Calls waiting, running or answered but not yet taken.
    size_t unfinished = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The condition also covers a call or a stop that came before the wait began. A stop
            // is tested first, so waiting calls are dropped.
            wake.wait(lock, [&] { return stopping.load() || !calls.empty(); });
            if (stopping.load()) {
                return;
            }
            auto [id, call] = std::move(calls.front());
            calls.pop_front();
            // Unlocked while the call runs, or Send, TakeFinished and Busy would block for as long
            // as the transfer takes.
            lock.unlock();
            HttpAnswer answer = Run(call, stopping);
            lock.lock();
            finished.push_back({id, std::move(answer)});
        }
    }
};

HttpWorker::HttpWorker() : state_(std::make_shared<State>()) {
    // curl's global setup runs once per process, before the first worker can start a transfer.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    state_->thread = std::thread([state = state_.get()] { state->Work(); });
}

HttpWorker::~HttpWorker() {
    {
        // Set under the lock, so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    state_->thread.join();
}

void HttpWorker::Send(uint64_t id, HttpCall call) {
    {
        std::lock_guard lock(state_->mutex);
        state_->calls.emplace_back(id, std::move(call));
        ++state_->unfinished;
    }
    state_->wake.notify_one();
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() {
    std::lock_guard lock(state_->mutex);
    std::vector<Finished> taken = std::move(state_->finished);
    state_->finished.clear();
    // With three calls sent and two answers taken, one remains and Busy stays true.
    state_->unfinished -= taken.size();
    return taken;
}

bool HttpWorker::Busy() const {
    std::lock_guard lock(state_->mutex);
    return state_->unfinished > 0;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '+' || c == '/';
        // Padding may fill only the last two places, and no letter may follow it.
        if (c == '=' && i + 2 >= text.size()) {
            ++padding;
        } else if (!letter || padding > 0) {
            return std::nullopt;
        }
    }
    std::vector<uint8_t> out(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // The decoder counts padding as zero bytes: "QQ==" gives 3 bytes, less 2 for the padding,
    // which leaves 1.
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    // Four characters for each started group of three bytes, plus one for the null that OpenSSL
    // writes: 4 bytes need 9, and the resize below keeps 8.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace sdk
