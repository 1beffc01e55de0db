#pragma once

#include <httplib.h>

#include <string>

#include "server/api/leaderboard_api.h"

namespace srv {

// The HTTP/1.1 side of the server (cpp-httplib): every /v1 request goes to the API, files under the web
// folder (when one is given) are served as they are, and one log line is written per request with its
// status and how long it took. Bodies above ApiLimits::kMaxRequestBytes are refused unread (413); a
// client that sends or reads nothing for 5 s loses its connection.
class HttpFront {
  public:
    struct Setup {
        std::string host = "127.0.0.1";
        int port = 8080;  // 0 picks a free one
        int threads = 16;
        std::string webFolder;
    };
    HttpFront(LeaderboardApi& api, const Setup& setup);

    // Binds; the bound port, or -1 when the address cannot be bound.
    int Bind();
    // Serves until Stop; the requests being served are finished first.
    void Serve();
    void Stop() { server_.stop(); }

  private:
    void Dispatch(const httplib::Request& request, httplib::Response& response);

    LeaderboardApi& api_;
    Setup setup_;
    httplib::Server server_;
};

}  // namespace srv
