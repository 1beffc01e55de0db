#include <chrono>
#include <cstdio>
#include <memory>

#include "app/game_app.h"
#include "app/options.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    rr::ParsedOptions parsed = rr::ParseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.code == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.code;
    }
    if (parsed.options->quiet) {
        eng::Log::SetMinimumLevel(eng::LogLevel::Warning);  // the advert stand-ins' progress lines
    }
    auto app = std::make_unique<rr::GameApp>(std::move(*parsed.options), processStart);
    const int code = app->Run();
    if (app->InFrameLoop()) {
        app.release();  // a browser page's frames go on driving it after main
    }
    return code;
}
