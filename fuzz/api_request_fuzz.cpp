// Feeds the leaderboard server's request handlers arbitrary requests: a method, a path with its query, an
// Authorization header and a body, one per line of the input (the body is the rest). "@AUTH@" in the
// header line stands for a real account's credentials, so that the signed-in handlers are reached too.
// Every answer must be a status the API documents, with a JSON object body.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "server/api/leaderboard_api.h"
#include "server/store/sqlite_board_store.h"

namespace {

// Posted runs are judged without a game: every replay is refused as unreadable.
class RefusingVerifier : public srv::RunVerifier {
  public:
    srv::Verification Verify(const std::string&) override { return srv::Refusal{"bad_replay", "fuzzing"}; }
};

struct Server {
    Server()
        : store([] { return std::make_unique<srv::SqliteBoardStore>(":memory:"); }, 1),
          clock(1799000000000000),
          api({&store, &verifier, &clock, Limits(), 1, 16}) {
        store.With([](srv::BoardStore& s) { static_cast<srv::SqliteBoardStore&>(s).CreateTables(); });
        auto made = api.Handle({"POST", "/v1/accounts", {}, "", "", "fuzz"});
        auth = "Bearer " + made.body["id"].get<std::string>() + "." + made.body["secret"].get<std::string>();
    }
    static srv::ApiLimits Limits() {
        srv::ApiLimits limits;
        limits.addressPerSecond = limits.accountPerSecond = limits.newAccountsPerSecond = 0;
        return limits;
    }
    srv::StorePool store;
    RefusingVerifier verifier;
    srv::SettableUtcClock clock;
    srv::LeaderboardApi api;
    std::string auth;
};

std::string Line(std::string_view& rest) {
    const size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetMinimumLevel(eng::LogLevel::Error), true);
    (void)quiet;
    static Server server;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    srv::ApiRequest request;
    request.method = Line(rest);
    std::string target = Line(rest);
    const size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) {
        std::string_view query = std::string_view(target).substr(question + 1);
        while (!query.empty()) {
            const size_t amp = query.find('&');
            std::string_view pair = query.substr(0, amp);
            const size_t equals = pair.find('=');
            request.query.emplace(std::string(pair.substr(0, equals)),
                                  equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
            query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        }
    }
    request.authorization = Line(rest);
    if (request.authorization == "@AUTH@") {
        request.authorization = server.auth;
    }
    request.body = std::string(rest);
    request.address = "fuzz";
    server.clock.Advance(1000);
    const srv::ApiResponse answer = server.api.Handle(request);
    static const std::set<int> documented = {200, 201, 202, 400, 401, 404, 405, 409, 422, 429, 503};
    if (!documented.contains(answer.status) || !answer.body.is_object()) {
        std::abort();
    }
    return 0;
}
