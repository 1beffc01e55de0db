/*
 * Puts the API behind cpp-httplib. The constructor sets the limits, the optional static files, the
 * logging and the /v1 routes; Bind must then succeed before Serve, which blocks. Each /v1 request
 * is copied by Dispatch into an ApiRequest, passed to LeaderboardApi::Handle on the pool thread
 * that read it, and answered as JSON.
 */
#include "server/http/http_front.h"

#include <chrono>
#include <cstdio>

#include "engine/core/log.h"

namespace srv {
namespace {

// One per pool thread: a request is routed, answered and logged on the same thread, so requests
// served side by side don't overwrite each other's start time.
thread_local std::chrono::steady_clock::time_point requestStart;

}  // namespace

HttpFront::HttpFront(LeaderboardApi& api, const Setup& setup) : api_(api), setup_(setup) {
    const int threads = setup.threads;
    // The server calls this when it starts listening and owns the pool it returns; the thread
    // count is captured by value because the constructor has returned by then.
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server_.set_payload_max_length(ApiLimits::kMaxRequestBytes);
    server_.set_read_timeout(5, 0);
    server_.set_write_timeout(5, 0);
    // An open connection holds a pool thread even between requests, so idle time and requests per
    // connection are both bounded to give the thread back.
    server_.set_keep_alive_timeout(5);
    server_.set_keep_alive_max_count(100);
    if (!setup.webFolder.empty()) {
        server_.set_mount_point("/", setup.webFolder);
        // The browser compiles the game while it downloads only when it comes as application/wasm.
        server_.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        server_.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
        server_.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
    }
    server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        // Unhandled lets the request go on to the files and routes; Handled would end it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Only the method, path, status and time: never a header, a query or a body, which may hold secrets.
    server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart)
                .count();
        // Only the status and time go through this fixed buffer; the path is joined as a string,
        // so a long one is not cut.
        char line[64];
        std::snprintf(line, sizeof line, " %d %.2f ms", response.status, ms);
        eng::Log::Info(request.method + " " + request.path + line);
    });
    // The handlers keep this pointer, so the HttpFront must stay where it is while the server
    // runs.
    auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    };
    server_.Get("/v1/.*", dispatch);
    server_.Post("/v1/.*", dispatch);
    server_.Put("/v1/.*", dispatch);
}

int HttpFront::Bind() {
    // With port 0 the system chooses, and the number it chose is returned; a fixed port returns
    // itself.
    if (setup_.port == 0) {
        return server_.bind_to_any_port(setup_.host);
    }
    return server_.bind_to_port(setup_.host, setup_.port) ? setup_.port : -1;
}

void HttpFront::Serve() {
    server_.listen_after_bind();
}

void HttpFront::Dispatch(const httplib::Request& request, httplib::Response& response) {
    ApiRequest call{request.method, request.path,       {}, request.get_header_value("Authorization"),
                    request.body,   request.remote_addr};
    for (const auto& [name, value] : request.params) {
        call.query.emplace(name, value);
    }
    const ApiResponse answer = api_.Handle(call);
    response.status = answer.status;
    // Zero means no wait was given, and then the header is left out.
    if (answer.retryAfterSeconds > 0) {
        response.set_header("Retry-After", std::to_string(answer.retryAfterSeconds));
    }
    response.set_content(answer.body.dump(), "application/json");
}

}  // namespace srv
