#include <chrono>
#include <cstdio>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    rr::ParsedOptions parsed = rr::ParseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.code == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.code;
    }
    rr::GameApp app(std::move(*parsed.options), processStart);
    return app.Run();
}
