#include "app/event_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scene/engine.h"
#include "game/flow/game_events.h"

namespace rr {
namespace {

// Each event is on the stream as soon as it is emitted (a process reading the game's output sees every
// event of a run while it runs), with the game time rounded to the millisecond.
TEST(EventPrinterTest, EachEventIsWrittenOutAsItHappens) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    {
        eng::Engine engine;
        EventPrinter printer(engine, out);
        for (int frame = 0; frame < 7; ++frame) {
            engine.Tick(1.0 / 60);
        }
        GameEvents::Emit("shot", {{"shells_left", 4}});
        // open_memstream shows what was written only once the stream is flushed.
        EXPECT_EQ(std::string(text, size), "{\"event\":\"shot\",\"t\":0.117,\"shells_left\":4}\n");
    }
    GameEvents::Emit("shot", {{"shells_left", 3}});
    std::fclose(out);
    EXPECT_EQ(std::string(text, size), "{\"event\":\"shot\",\"t\":0.117,\"shells_left\":4}\n")
        << "a printer gone prints nothing";
    std::free(text);
}

}  // namespace
}  // namespace rr
