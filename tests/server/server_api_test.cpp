/*
 * Drives a running server through its HTTP interface and checks status codes, JSON bodies and the
 * log. The fixture starts a new process on a fresh store before each test, so accounts, tickets,
 * posts and rate limits do not carry over. A test makes one client per player. Signing up gives
 * that client the credentials its later calls carry, and a run is posted on a ticket fetched
 * first. The whole suite runs once for SQLite and once for PostgreSQL.
 */
#include <gtest/gtest.h>

#include "server/core/secrets.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/store_kind.h"

namespace {

using nlohmann::json;
using test::StoreKind;

// The API over HTTP, each test against its own real server process and empty store of both kinds.
class ServerApiTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // The store must exist before the server starts, as its location is the server's first
    // argument.
    void SetUp() override {
        db_ = test::FreshStore(GetParam(), dir_);
        server_ = std::make_unique<test::ServerProcess>(db_, (dir_.Path() / "server.log").string());
    }
    // Each call gives a client with no account; two of them stand for two players once each has
    // signed up.
    test::ApiClient Client() { return test::ApiClient(server_->Port()); }
    // Takes the raw replay bytes and encodes them here, so cases that need broken base64 or
    // wrongly typed fields build their JSON by hand instead.
    std::string RunBody(const std::string& ticket, int64_t metres, const std::string& replay) {
        return json{{"ticket", ticket}, {"metres", metres}, {"replay", srv::EncodeBase64(replay)}}.dump();
    }

    // Members are destroyed in reverse order, so the server object goes before the folder that
    // holds its log. Keep server_ declared after dir_.
    test::TempDir dir_;
    std::string db_;
    std::unique_ptr<test::ServerProcess> server_;
};

TEST_P(ServerApiTest, ADeviceAccountSignsItsRequestsAndSetsItsName) {
    auto player = Client();
    const json account = player.SignUp();
    EXPECT_EQ(account["id"].get<std::string>().size(), 32u);
    EXPECT_EQ(account["secret"].get<std::string>().size(), 64u);
    auto me = player.Call("GET", "/v1/me");
    EXPECT_EQ(me.status, 200);
    // Until a name is set, the account shows as "Player " and the first four characters of its id.
    EXPECT_EQ(me.body["name"], "Player " + account["id"].get<std::string>().substr(0, 4));

    EXPECT_EQ(player.Call("PUT", "/v1/me/name", R"({"name":"Ann 2"})").status, 200);
    EXPECT_EQ(player.Call("GET", "/v1/me").body["name"], "Ann 2");
    auto refused = player.Call("PUT", "/v1/me/name", R"({"name":"<script>"})");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["error"], "bad_name");
    EXPECT_EQ(player.Call("PUT", "/v1/me/name", R"({"name":17})").status, 400);
    // Neither refused change, the markup nor the number, may have touched the stored name.
    EXPECT_EQ(player.Call("GET", "/v1/me").body["name"], "Ann 2");

    // Another secret for the same id, no header, a made-up account: all 401.
    const std::string forged = "Bearer " + account["id"].get<std::string>() + "." + std::string(64, '0');
    // The fourth argument is sent in place of the client's own credentials, so a signed-up client
    // can be used to try others.
    EXPECT_EQ(player.Call("GET", "/v1/me", "", forged).status, 401);
    EXPECT_EQ(test::ApiClient(server_->Port()).Call("GET", "/v1/me").status, 401);
    EXPECT_EQ(player.Call("GET", "/v1/me", "", "Bearer " + std::string(32, 'a') + "." + std::string(64, 'b'))
                  .status,
              401);
    // The secret is never written to the log.
    EXPECT_EQ(server_->Log().find(account["secret"].get<std::string>()), std::string::npos);
}

TEST_P(ServerApiTest, BoardQueriesKeepToTheirDocumentedBounds) {
    auto reader = Client();
    // Both sides of each bound are tried: limit runs from 1 to 100 and offset up to 100000. "5x"
    // shows that a number must be used up to its last character, and 2027-02-29 that the day must
    // exist, since 2027 is not a leap year.
    const struct {
        const char* path;
        int status;
    } cases[] = {
        {"/v1/boards/all", 200},
        {"/v1/boards/all?limit=1", 200},
        {"/v1/boards/all?limit=100", 200},
        {"/v1/boards/all?limit=0", 400},
        {"/v1/boards/all?limit=101", 400},
        {"/v1/boards/all?offset=100000", 200},
        {"/v1/boards/all?offset=100001", 400},
        {"/v1/boards/all?offset=-1", 400},
        {"/v1/boards/all?limit=5x", 400},
        {"/v1/boards/daily", 200},
        {"/v1/boards/daily?day=2027-01-03", 200},
        {"/v1/boards/daily?day=2027-02-29", 400},
        {"/v1/boards/daily?day=27-01-03", 400},
        {"/v1/boards/weekly", 404},
        {"/v1/health", 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reader.Call("GET", c.path).status, c.status) << c.path;
    }
    EXPECT_EQ(reader.Call("GET", "/v1/boards/daily?day=2027-01-03").body["board"], "day:2027-01-03");
    // The board itself is open to a client without an account, but its "me" view needs to know who
    // is asking.
    EXPECT_EQ(reader.Call("GET", "/v1/boards/all/me").status, 401);
}

TEST_P(ServerApiTest, PostsAreCheckedBeforeAnythingIsStored) {
    auto player = Client();
    player.SignUp();
    auto other = Client();
    other.SignUp();
    const std::string ticket = player.Call("POST", "/v1/tickets").body["ticket"];
    const std::string othersTicket = other.Call("POST", "/v1/tickets").body["ticket"];
    // Malformed posts get 400, while well-formed ones whose ticket cannot be used by this player
    // get 422. The oversized replay still reaches its own check: 65537 bytes become 87384 base64
    // characters, which stays below the 131072-byte limit on the whole body that would answer 413.
    const struct {
        std::string what;
        std::string body;
        int status;
        const char* error;
    } cases[] = {
        {"not JSON", "{", 400, "bad_request"},
        {"an array", "[]", 400, "bad_request"},
        {"no replay", json{{"ticket", ticket}, {"metres", 5}}.dump(), 400, "bad_request"},
        {"negative metres", RunBody(ticket, -1, "r"), 400, "bad_request"},
        {"metres past the limit", RunBody(ticket, 100000001, "r"), 400, "bad_request"},
        {"metres as text", json{{"ticket", ticket}, {"metres", "5"}, {"replay", "cg=="}}.dump(), 400,
         "bad_request"},
        {"replay not base64", json{{"ticket", ticket}, {"metres", 5}, {"replay", "***"}}.dump(), 400,
         "bad_replay"},
        {"replay one byte too large", RunBody(ticket, 5, std::string(65537, 'r')), 400, "replay_too_large"},
        {"played offline", RunBody("", 5, "r"), 422, "no_ticket"},
        {"another's ticket", RunBody(othersTicket, 5, "r"), 422, "unknown_ticket"},
        {"a made-up ticket", RunBody(std::string(32, 'f'), 5, "r"), 422, "unknown_ticket"},
        {"a ticket not hex", RunBody("zz", 5, "r"), 400, "bad_request"},
    };
    for (const auto& c : cases) {
        auto answer = player.Call("POST", "/v1/runs", c.body);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_EQ(answer.body.value("error", ""), c.error) << c.what;
    }
    // A replay of exactly the largest size is read (and then refused as unreadable, not as too large).
    auto largest = player.Call("POST", "/v1/runs", RunBody(ticket, 5, std::string(65536, 'r')));
    // This is the ticket that several refused posts above already named, so a post refused at this
    // stage does not use it up.
    EXPECT_EQ(largest.status, 202);
}

TEST_P(ServerApiTest, TheSameReplayPostedTwiceIsOnePostAndAnUnreadableOneIsRefused) {
    auto player = Client();
    player.SignUp();
    const std::string ticket = player.Call("POST", "/v1/tickets").body["ticket"];
    auto first = player.Call("POST", "/v1/runs", RunBody(ticket, 12, "not a replay"));
    // 202 says only that the post is taken in; that the bytes are no replay comes out later, in
    // the verdict.
    ASSERT_EQ(first.status, 202);
    EXPECT_EQ(first.body["status"], "verifying");
    const std::string post = first.body["post"];
    auto verdict = player.AwaitVerdict(post);
    EXPECT_EQ(verdict.body["status"], "refused");
    EXPECT_EQ(verdict.body["refusal"], "bad_replay");
    auto again = player.Call("POST", "/v1/runs", RunBody(ticket, 12, "not a replay"));
    // 200 instead of 202 marks a post that is already known: the answer carries the first post's
    // id and its finished verdict, and nothing is verified anew.
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body["post"], post);
    EXPECT_EQ(again.body["refusal"], "bad_replay");
    // Another account posting the same bytes gets no view of the first one's post.
    auto other = Client();
    other.SignUp();
    const std::string othersTicket = other.Call("POST", "/v1/tickets").body["ticket"];
    // The second player's ticket is their own, so the conflict comes from the replay bytes. The
    // lookup that follows answers 404, which does not reveal that the post exists.
    EXPECT_EQ(other.Call("POST", "/v1/runs", RunBody(othersTicket, 12, "not a replay")).status, 409);
    EXPECT_EQ(other.Call("GET", "/v1/runs/" + post).status, 404);
    EXPECT_TRUE(player.Call("GET", "/v1/boards/all").body["entries"].empty());
}

TEST_P(ServerApiTest, ABodyAboveTheLimitIsRefusedUnread) {
    auto player = Client();
    player.SignUp();
    // The limit is inclusive. One byte over 128 KiB gives 413, while exactly 128 KiB gets through
    // the size check and fails with 400 because blanks are not JSON.
    EXPECT_EQ(player.Call("POST", "/v1/runs", std::string(128 * 1024 + 1, ' ')).status, 413);
    EXPECT_EQ(player.Call("POST", "/v1/runs", std::string(128 * 1024, ' ')).status, 400);
}

TEST_P(ServerApiTest, OneAddressIsHeldToItsRate) {
    auto reader = Client();
    test::Answer answer;
    int served = 0;
    // The cap of 500 ends the loop if no 429 ever comes; the status check after it then fails
    // instead of the test hanging.
    for (int i = 0; i < 500 && answer.status != 429; ++i) {
        answer = reader.Call("GET", "/v1/boards/all");
        served += answer.status == 200;
    }
    EXPECT_EQ(answer.status, 429);
    // A lower bound, since further requests may be let through while the loop is still running.
    EXPECT_GE(served, 60);  // the burst
    EXPECT_EQ(answer.body["error"], "rate_limited");
    EXPECT_EQ(answer.retryAfter, "1");
}

TEST_P(ServerApiTest, EveryRequestIsLoggedWithItsTimeAndSigtermStopsCleanly) {
    auto reader = Client();
    reader.Call("GET", "/v1/health");
    reader.Call("GET", "/v1/nowhere");
    // The signal comes after both requests because the log read next must hold their lines as well
    // as "stopped".
    EXPECT_EQ(server_->Signal(SIGTERM), 0);
    const std::string log = server_->Log();
    // The blank after the status belongs to the match: it ends the number and shows that another
    // field follows.
    EXPECT_NE(log.find("GET /v1/health 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /v1/nowhere 404 "), std::string::npos) << log;
    EXPECT_NE(log.find(" ms\n"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
}

// The lambda turns the store kind into the test name's suffix. GoogleTest accepts only letters,
// digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Stores, ServerApiTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

}  // namespace
