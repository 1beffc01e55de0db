/*
 * Runs the leaderboard's HTTP calls through the browser's fetch and does base64 with the page's
 * btoa and atob. Send gives each call to the page with a heap object that owns its buffers;
 * Finish, the callback for success and error alike, puts the answer into the shared State and
 * frees that object. The owner collects answers with TakeFinished. State is held by shared
 * pointer, so a fetch may outlive its worker.
 */
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "sdk/leaderboard/http_worker.h"

namespace sdk {

struct HttpWorker::State {
    std::vector<Finished> finished;
    // Counts calls sent and not yet collected, so it drops in TakeFinished rather than when the
    // answer arrives.
    size_t unfinished = 0;
    bool stopped = false;
};

namespace {

// What one fetch keeps alive until the page answers it.
struct InFlight {
    std::shared_ptr<HttpWorker::State> state;
    uint64_t id = 0;
    HttpCall call;
    std::string authorizationHeader;
    std::vector<const char*> headers;
};

void Finish(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    HttpAnswer answer;
    answer.status = fetch->status;
    // Any other HTTP status, an error one too, counts as an answer and keeps its body unless that
    // is too large.
    if (answer.status == 0) {
        answer.failure = "the page's fetch got no answer";
    } else if (fetch->numBytes > static_cast<uint64_t>(HttpWorker::kMaxAnswerBytes)) {
        answer.status = 0;
        answer.failure = "the answer is larger than the client takes";
    } else {
        answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    if (!flight->state->stopped) {
        flight->state->finished.push_back({flight->id, std::move(answer)});
    }
    // The body was copied above because closing frees the fetch's data. The flight goes last, as
    // the request pointed into it.
    emscripten_fetch_close(fetch);
    delete flight;
}

}  // namespace

HttpWorker::HttpWorker() : state_(std::make_shared<State>()) {}

HttpWorker::~HttpWorker() {
    // Fetches under way finish in the page and are dropped.
    state_->stopped = true;
}

void HttpWorker::Send(uint64_t id, HttpCall call) {
    // On the heap, since the fetch ends after Send returns: the header pointers and the body set
    // below point into this object and must stay valid until Finish.
    auto* flight = new InFlight{state_, id, std::move(call), {}, {}};
    flight->headers = {"Accept", "application/json"};
    if (!flight->call.authorization.empty()) {
        flight->headers.insert(flight->headers.end(), {"Authorization", flight->call.authorization.c_str()});
    }
    if (flight->call.method != "GET") {
        flight->headers.insert(flight->headers.end(), {"Content-Type", "application/json"});
    }
    // The list holds name and value pairs, and the null pointer marks its end.
    flight->headers.push_back(nullptr);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call zeroed the attributes, so sparing the last byte keeps the method terminated.
    std::strncpy(attr.requestMethod, flight->call.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(kCallTimeout.count());
    attr.requestHeaders = flight->headers.data();
    if (flight->call.method != "GET") {
        attr.requestData = flight->call.body.data();
        attr.requestDataSize = flight->call.body.size();
    }
    attr.userData = flight;
    attr.onsuccess = Finish;
    attr.onerror = Finish;
    ++state_->unfinished;
    emscripten_fetch(&attr, flight->call.url.c_str());
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() {
    std::vector<Finished> taken = std::move(state_->finished);
    state_->finished.clear();
    state_->unfinished -= taken.size();
    return taken;
}

bool HttpWorker::Busy() const {
    return state_->unfinished > 0;
}

// Four characters for each group of three bytes begun: 4 bytes give ceil(4 / 3) * 4 = 8.
EM_JS(int, rr_base64_length, (int size), { return Math.ceil(size / 3) * 4; });
EM_JS(void, rr_base64, (const uint8_t* bytes, int size, char* out), {
    let text = "";
    for (let i = 0; i < size; i += 0x8000) {
        // Chunks of 0x8000 bytes keep `apply` within the engine's limit on argument count.
        text +=
            String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 0x8000)));
    }
    const encoded = btoa(text);
    for (let i = 0; i < encoded.length; ++i) {
        HEAPU8[out + i] = encoded.charCodeAt(i);
    }
});

// The decoded length, or -1 when `text` is not base64; the bytes go to `out` when it is given.
EM_JS(int, rr_unbase64, (const char* text, int size, uint8_t* out), {
    let decoded;
    try {
        decoded = atob(UTF8ToString(text, size));
    } catch (e) {
        return -1;
    }
    if (out) {
        for (let i = 0; i < decoded.length; ++i) {
            HEAPU8[out + i] = decoded.charCodeAt(i);
        }
    }
    return decoded.length;
});

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    // atob also takes text without its padding and with spaces: the same text as natively, only.
    if (text.size() % 4 != 0 ||
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
            std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    // The first pass measures, the second fills a buffer of that size: "TWE=" gives 2, then two
    // bytes. A misplaced "=" passes the alphabet test above but makes atob throw, hence the -1.
    const int size = rr_unbase64(copy.c_str(), static_cast<int>(copy.size()), nullptr);
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(static_cast<size_t>(size));
    rr_unbase64(copy.c_str(), static_cast<int>(copy.size()), out.data());
    return out;
}

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    // One spare byte beyond the text, dropped after the call; the page writes no terminator.
    std::string out(static_cast<size_t>(rr_base64_length(static_cast<int>(bytes.size()))) + 1, '\0');
    rr_base64(bytes.data(), static_cast<int>(bytes.size()), out.data());
    out.resize(out.size() - 1);
    return out;
}

}  // namespace sdk
