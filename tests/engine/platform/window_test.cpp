/*
 * Checks how an output size is fitted with a 9:16 view and how SDL events turn into the engine's
 * pointer events. The pointer tests push made-up mouse and finger events onto SDL's queue, and
 * Poll then lets the window drain it into the engine's input and returns what arrived. SDL counts
 * y down from the top while the engine counts it up from the bottom, so expected positions are
 * written as 960 minus y.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/engine.h"

namespace eng {
namespace {

TEST(LetterboxTest, FitsTheLargestNineBySixteenViewCentred) {
    struct Case {
        int width, height;
        ViewRect expected;
    };
    // At 1000 x 960 the height limits the view: its width is 960 * 9 / 16 = 540, and each side bar
    // is (1000 - 540) / 2 = 230. At 540 x 1200 the width limits it, leaving (1200 - 960) / 2 = 120
    // above and below.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact
        {1000, 960, {230, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // too tall: bars top and bottom
        {1080, 1920, {0, 0, 1080, 1920}},  // high-DPI output of the default window
    };
    for (const Case& c : cases) {
        ViewRect view = Letterbox(c.width, c.height);
        EXPECT_EQ(view.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(view.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(view.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(view.height, c.expected.height) << c.width << "x" << c.height;
    }
}

// The window's pointer events as the engine's input gets them, in a 540 x 960 window.
class WindowPointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowOptions options;
        options.title = "test";
        options.vsync = false;
        window = Window::Open(options);
        if (!window) {
            // Machines without a usable display skip these tests instead of failing them.
            GTEST_SKIP() << "no window can be opened here";
        }
        // Opening a window queues events of its own. They are gathered and dropped so that the
        // tests see just what they push.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from a touch; the default
    // 0 stands for a real mouse.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // SDL gives finger positions as fractions of the window, so (0.5, 0.25) means (270, 240) in
    // 540 x 960.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    std::vector<PointerEvent> Poll() {
        // Ends the previous frame first, so the list holds the events of this poll alone.
        engine.GetInput().EndFrame();
        window->PollEvents(engine, {0, 0, 540, 960});
        const auto events = engine.GetInput().Events();
        return {events.begin(), events.end()};
    }

    Engine engine;
    std::unique_ptr<Window> window;
};

TEST_F(WindowPointerTest, APressAndAReleaseOfOneFrameArriveInOrderEachWhereItHappened) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Mouse(SDL_MOUSEBUTTONUP, 300, 400);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].position, Vec2(100, 960 - 200));
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(events[1].position, Vec2(300, 960 - 400));
}

TEST_F(WindowPointerTest, TouchTakesTheSamePathAndFollowsOnlyTheFirstFinger) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);                    // a second finger: ignored
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch: ignored
    Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    Mouse(SDL_MOUSEBUTTONUP, 270, 720, SDL_TOUCH_MOUSEID);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].position, Vec2(270, 960 - 240));
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(events[1].position, Vec2(270, 960 - 720));
    // Finger 8 was lifted earlier without effect; it is the release of finger 7 that ends the
    // hold.
    EXPECT_FALSE(engine.GetInput().PointerHeld());

    // The next touch may be any finger.
    Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);
    ASSERT_EQ(Poll().size(), 1u);
    EXPECT_TRUE(engine.GetInput().PointerHeld());
}

}  // namespace
}  // namespace eng
