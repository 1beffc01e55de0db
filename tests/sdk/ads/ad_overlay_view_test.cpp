/*
 * Runs the advert card in a real engine with a headless renderer and judges it by captured pixels,
 * by how the advert ended and by whether presses got through to the game. Tests on the fixture
 * begin an advert on the simulator, tick the engine in frames of 0.1 s so that time passes for
 * both, and send taps through the engine's input. An advert lasts 3 s and can be skipped after 1
 * s, and the frame counts are chosen around those two moments. The countdown texts are checked
 * apart from this, on overlays advanced by hand.
 */
#include "sdk/ads/ad_overlay_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {
namespace {

// Notes whether a press reached the game's behaviours.
class TapWatcher : public eng::Behaviour {
  public:
    int taps = 0;
    // Adds one for a frame in which the pointer went down, so the count stays at 0 only while the
    // card keeps presses from the game.
    void Update() override { taps += GetEngine()->GetInput().PointerDown() ? 1 : 0; }
};

// A headless picture at a quarter of the design size.
class AdOverlayViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(render.OpenHeadless(270, 480));
        // Black differs from the card's colours, so a black pixel shows that no card was drawn
        // there.
        render.SetClearColor(eng::Color::Black());
        AdSettings settings;
        settings.advertSeconds = 3;
        settings.skipAfterSeconds = 1;
        settings.showFailRate = 0;
        simulator.Configure(settings);
        watcher = &engine.CreateRoot("Game").AddComponent<TapWatcher>();
    }
    void Show(AdFormat format) {
        ASSERT_FALSE(simulator.BeginAdvert("Rolvi", format, "Android_Rewarded", this,
                                           [this](AdvertEnd e) { end = e; }));
    }
    // Press and release both come before the one tick, so the whole tap falls into a single frame.
    // That tick also moves the advert on by 0.1 s, which counts towards the skip time.
    void Tap(const eng::Vec2& design) {
        engine.GetInput().SetPointerPosition(render.DesignToScreen(design));
        engine.GetInput().Press();
        engine.GetInput().Release();
        engine.Tick(0.1);
    }
    // The picture is 270 pixels wide for 1080 design units, hence the 4: {540, 1500} reads pixel
    // (135, 375).
    eng::Color Pixel(const eng::Vec2& design) {
        return render.Capture().At(static_cast<int>(design.x / 4), static_cast<int>(design.y / 4));
    }
    static bool Near(const eng::Color& a, const eng::Color& b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    }

    // The engine must stay declared ahead of the references below, which are initialised from its
    // services in order of declaration.
    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    AdSimulator& simulator = engine.Service<AdSimulator>();
    AdOverlayView& view = engine.Service<AdOverlayView>();
    TapWatcher* watcher = nullptr;
    std::optional<AdvertEnd> end;
};

TEST_F(AdOverlayViewTest, TheCardCoversTheScreenWhileTheAdvertShows) {
    engine.Tick(0.1);
    EXPECT_TRUE(Near(Pixel({540, 1500}), eng::Color::Black()));
    Show(AdFormat::Interstitial);
    engine.Tick(0.1);
    EXPECT_TRUE(Near(Pixel({540, 1500}), {0.96f, 0.96f, 0.98f, 1}));  // the card
    EXPECT_TRUE(Near(Pixel({60, 480}), {0.85f, 0.12f, 0.16f, 1}));    // the title band
    EXPECT_TRUE(Near(Pixel({540, 1800}), {0.05f, 0.05f, 0.08f, 1}));  // the shade around it
    // With the frame above these make 3.6 s, enough for the 3 s advert to run out by itself.
    for (int frame = 0; frame < 35; ++frame) {
        engine.Tick(0.1);
    }
    EXPECT_EQ(end, AdvertEnd::Completed);
    EXPECT_TRUE(Near(Pixel({540, 1500}), eng::Color::Black()));
}

TEST_F(AdOverlayViewTest, TapsSkipThroughTheControlAndNeverReachTheGame) {
    Show(AdFormat::Rewarded);
    const eng::Vec2 control{AdOverlayView::kControlX + 10, AdOverlayView::kControlY + 10};
    Tap(control);  // too early: the control is not offered yet
    Tap({540, 1200});
    EXPECT_FALSE(simulator.Showing()->Requested());
    // The two taps already took 0.2 s, so these ten frames bring the advert to 1.2 s, past the 1 s
    // wait for the skip.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(0.1);
    }
    ASSERT_STREQ(AdOverlayView::ControlLabel(*simulator.Showing()), "Skip");
    Tap(control);
    engine.Tick(0.1);
    EXPECT_EQ(end, AdvertEnd::Skipped);
    EXPECT_EQ(watcher->taps, 0);
    Tap({540, 1200});
    EXPECT_EQ(watcher->taps, 1);  // with the card gone the game has its taps again
}

// The control takes taps on its edges too, and none a pixel outside them (a screen pixel is four
// design units here).
TEST_F(AdOverlayViewTest, TheControlReachesExactlyToItsEdges) {
    constexpr float left = AdOverlayView::kControlX, right = left + AdOverlayView::kControlWidth;
    constexpr float bottom = AdOverlayView::kControlY, top = bottom + AdOverlayView::kControlHeight;
    constexpr float midX = (left + right) / 2, midY = (bottom + top) / 2;
    struct Case {
        eng::Vec2 at;
        bool skips;
    };
    for (const Case c :
         {Case{{left, midY}, true}, Case{{right, midY}, true}, Case{{midX, bottom}, true},
          Case{{midX, top}, true}, Case{{left - 4, midY}, false}, Case{{right + 4, midY}, false},
          Case{{midX, bottom - 4}, false}, Case{{midX, top + 4}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        // Clears the previous case's outcome, or a case that must not skip could still see
        // Skipped.
        end.reset();
        Show(AdFormat::Rewarded);
        for (int frame = 0; frame < 12; ++frame) {
            engine.Tick(0.1);
        }
        ASSERT_TRUE(simulator.Showing()->Skippable());
        Tap(c.at);
        engine.Tick(0.1);
        EXPECT_EQ(end == AdvertEnd::Skipped, c.skips);
        // A case that does not skip has about 1.6 s left here, and 30 frames cover that. The
        // advert must be gone before the next case, as BeginAdvert refuses while another is
        // showing.
        for (int frame = 0; frame < 30 && simulator.Showing(); ++frame) {
            engine.Tick(0.1);
        }
        ASSERT_EQ(simulator.Showing(), nullptr);
    }
    EXPECT_EQ(watcher->taps, 0);
}

TEST_F(AdOverlayViewTest, TheCountdownNamesWhatItLeadsTo) {
    AdOverlay rewarded("Rolvi", AdFormat::Rewarded, "p", 3, 1);
    EXPECT_EQ(AdOverlayView::CountdownText(rewarded), "Reward in 3 s");
    rewarded.Advance(2.2);
    // 0.8 s are left, and the text rounds up: it shows 1 rather than 0 while any time remains.
    EXPECT_EQ(AdOverlayView::CountdownText(rewarded), "Reward in 1 s");
    // At 3.2 s the advert has run its full 3 s, so the countdown goes and the control offers to
    // close.
    rewarded.Advance(1);
    EXPECT_EQ(AdOverlayView::CountdownText(rewarded), "");
    EXPECT_STREQ(AdOverlayView::ControlLabel(rewarded), "Close");
    AdOverlay interstitial("Tavex", AdFormat::Interstitial, "p", 3, 1);
    EXPECT_EQ(AdOverlayView::CountdownText(interstitial), "Closes in 3 s");
    EXPECT_STREQ(AdOverlayView::ControlLabel(interstitial), "");
}

}  // namespace
}  // namespace sdk
