/*
 * Shows the simulator's current advert and turns presses on its control into requests. Both
 * callbacks ask the simulator for the overlay each time and do nothing when there is none, so no
 * advert state is kept here. A press only records a request on the overlay; the card goes away
 * later, when the simulator's pump reads that request and ends the advert.
 */
#include "sdk/ads/ad_overlay_view.h"

#include <cmath>
#include <string>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {
namespace {

constexpr eng::Color kShade{0.05f, 0.05f, 0.08f, 0.97f};
constexpr eng::Color kCard{0.96f, 0.96f, 0.98f, 1};
constexpr eng::Color kBand{0.85f, 0.12f, 0.16f, 1};
constexpr eng::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr eng::Color kMuted{0.4f, 0.4f, 0.45f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

eng::TextStyle Style(float size, eng::Color color, eng::FontWeight weight = eng::FontWeight::Regular) {
    eng::TextStyle style;
    style.size = size;
    style.color = color;
    // Text is anchored at its middle, so the positions passed in Draw are centres, not corners.
    style.anchor = eng::TextAnchor::MiddleCenter;
    style.weight = weight;
    return style;
}

}  // namespace

AdOverlayView::AdOverlayView(eng::Engine& engine)
    : engine_(engine),
      render_(engine.Service<eng::RenderSystem>()),
      simulator_(engine.Service<AdSimulator>()) {
    drawer_ = render_.AddDesignDrawer(kDrawOrder, [this] { Draw(); });
    // The card takes the pointer while the game under it is paused, too.
    hook_ = engine_.AddHook(
        eng::FramePhase::BeforeUpdate, [this] { TakePointer(); }, eng::HookRuns::Always);
}

// Both callbacks capture this, so they are unregistered before the object goes away.
AdOverlayView::~AdOverlayView() {
    engine_.RemoveHook(hook_);
    render_.RemoveDesignDrawer(drawer_);
}

// Skippable is asked first, in the same order as TakePointer, so the word on the control matches
// what a press does. A rewarded advert changes from "Skip" to "Close" when its countdown ends.
const char* AdOverlayView::ControlLabel(const AdOverlay& overlay) {
    if (overlay.Skippable()) {
        return "Skip";
    }
    return overlay.Closable() ? "Close" : "";
}

std::string AdOverlayView::CountdownText(const AdOverlay& overlay) {
    const double left = overlay.SecondsLeft();
    if (left <= 0) {
        return {};
    }
    // Rounded up, so 2.1 seconds left reads "3 s" and the text never shows 0 while time remains.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    return (IsRewardedFormat(overlay.Format()) ? "Reward in " : "Closes in ") + seconds + " s";
}

void AdOverlayView::TakePointer() {
    AdOverlay* overlay = simulator_.Showing();
    if (!overlay) {
        return;
    }
    eng::Input& input = engine_.GetInput();
    for (const eng::PointerEvent& event : input.Events()) {
        // A press taken by a layer above the card (the pause overlay) is not the card's.
        if (event.kind != eng::PointerEvent::Kind::Down || event.claimed) {
            continue;
        }
        // The control's frame is in design units, so the screen position is converted before the
        // hit test, whose edges are inclusive.
        const eng::Vec2 at = render_.ScreenToDesign(event.position);
        const bool onControl = at.x >= kControlX && at.x <= kControlX + kControlWidth && at.y >= kControlY &&
                               at.y <= kControlY + kControlHeight;
        if (onControl) {
            if (overlay->Skippable()) {
                overlay->Skip();
            } else {
                // Also reached while neither action is offered; the overlay ignores Close then.
                overlay->Close();
            }
        }
    }
    // The advert covers the game: this frame's presses and releases go no further.
    input.ClaimAll();
}

void AdOverlayView::Draw() {
    const AdOverlay* overlay = simulator_.Showing();
    if (!overlay) {
        return;
    }
    const float w = eng::RenderSystem::kDesignWidth;
    const float h = eng::RenderSystem::kDesignHeight;
    // Later rectangles are painted over earlier ones: shade, card, then band. The card and band
    // start at 40 and are w - 80 wide, which leaves 40 units on both sides.
    render_.DrawDesignRect({0, 0}, {w, h}, kShade);
    render_.DrawDesignRect({40, 300}, {w - 80, 1320}, kCard);
    render_.DrawDesignRect({40, 460}, {w - 80, 200}, kBand);
    render_.DrawDesignText(overlay->Title(), {w / 2, 560}, Style(110, kWhite, eng::FontWeight::Bold));
    subtitle_.assign(overlay->Network()).append(" - ").append(FormatLabel(overlay->Format()));
    render_.DrawDesignText(subtitle_, {w / 2, 820}, Style(64, kInk, eng::FontWeight::Bold));
    render_.DrawDesignText(overlay->Placement(), {w / 2, 920}, Style(44, kMuted));
    render_.DrawDesignText("A local stand-in: no real advert, nothing is sent.", {w / 2, 1020},
                           Style(38, kMuted));
    const std::string countdown = CountdownText(*overlay);
    if (!countdown.empty()) {
        render_.DrawDesignText(countdown, {w / 2, 1300}, Style(80, kInk, eng::FontWeight::Bold));
    }
    const std::string control = ControlLabel(*overlay);
    // With no label the button's rectangle is left out too, so nothing looks pressable before the
    // control works.
    if (!control.empty()) {
        render_.DrawDesignRect({kControlX, kControlY}, {kControlWidth, kControlHeight}, kInk);
        render_.DrawDesignText(control, {kControlX + kControlWidth / 2, kControlY + kControlHeight / 2},
                               Style(52, kWhite, eng::FontWeight::Bold));
    }
}

}  // namespace sdk
