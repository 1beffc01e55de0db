#pragma once

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace test {

struct Answer {
    int status = 0;  // 0 when no answer came
    nlohmann::json body;
    std::string retryAfter;
};

// A player's side of the API over real HTTP: its account's credentials once made.
class ApiClient {
  public:
    explicit ApiClient(int port) : http_("127.0.0.1", port) {
        http_.set_connection_timeout(5);
        http_.set_read_timeout(30);
    }

    Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& authorization = "") {
        httplib::Headers headers;
        const std::string& auth = authorization.empty() ? authorization_ : authorization;
        if (!auth.empty()) {
            headers.emplace("Authorization", auth);
        }
        httplib::Result result = method == "GET" ? http_.Get(path.c_str(), headers)
                                 : method == "PUT"
                                     ? http_.Put(path.c_str(), headers, body, "application/json")
                                     : http_.Post(path.c_str(), headers, body, "application/json");
        Answer answer;
        if (result) {
            answer.status = result->status;
            answer.body = nlohmann::json::parse(result->body, nullptr, false);
            answer.retryAfter = result->get_header_value("Retry-After");
        }
        return answer;
    }

    // Makes a device account and signs with it from now on.
    nlohmann::json SignUp() {
        Answer made = Call("POST", "/v1/accounts");
        if (made.status == 201) {
            authorization_ =
                "Bearer " + made.body["id"].get<std::string>() + "." + made.body["secret"].get<std::string>();
        }
        return made.body;
    }
    const std::string& Authorization() const { return authorization_; }

    // Asks for the post every 50 ms (or after the Retry-After of a 429) until it is no longer verifying, for
    // up to 60 s; its last answer.
    Answer AwaitVerdict(const std::string& postId, const std::string& authorization = "") {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Answer answer;
        do {
            answer = Call("GET", "/v1/runs/" + postId, "", authorization);
            if (answer.status == 429) {  // asked too often: as long as the server says
                std::this_thread::sleep_for(std::chrono::seconds(std::stoi(answer.retryAfter)));
                continue;
            }
            if (answer.status != 200 || answer.body.value("status", "") != "verifying") {
                return answer;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return answer;
    }

  private:
    httplib::Client http_;
    std::string authorization_;
};

}  // namespace test
