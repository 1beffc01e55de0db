#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace srv {

// One request as the HTTP front hands it over: no socket, so the fuzzer and the tests can make them.
struct ApiRequest {
    std::string method;  // "GET", "POST", "PUT"
    std::string path;    // "/v1/boards/all", without the query
    std::map<std::string, std::string> query;
    std::string authorization;  // the Authorization header, "" when absent
    std::string body;
    std::string address;  // the client's address, for its rate limit
};

struct ApiResponse {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    int retryAfterSeconds = 0;  // sent as Retry-After when above 0
};

// An error answer: {"error": code, "message": message}.
ApiResponse ErrorResponse(int status, const std::string& code, const std::string& message);

}  // namespace srv
