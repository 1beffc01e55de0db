/*
 * Runs the pause screen through engine callbacks: one takes pointer events before the update, one
 * answers pause changes, one draws. They all depend on open_, which Show and Hide change together
 * with the engine's Player pause, so the two stay in step. TakeBackKey is called from outside
 * these hooks and chooses between closing the overlay, closing a popup and opening the overlay.
 * Presses go from TakeInput through ButtonAt to Activate, and Draw places its buttons with the
 * same ButtonY and Shows, so the frames drawn are the frames that can be pressed.
 */
#include "game/ui/pause_overlay.h"

#include <utility>

#include "engine/platform/frame_loop.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/data/play_datas.h"
#include "game/flow/game_facade.h"
#include "game/ui/main_ui.h"
#include "game/ui/settings_panel.h"

namespace rr {
namespace {

constexpr eng::Color kShade{0.03f, 0.04f, 0.08f, 0.88f};
constexpr eng::Color kButton{0.18f, 0.64f, 0.60f, 1};
constexpr eng::Color kQuitButton{0.55f, 0.20f, 0.18f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kMuted{0.80f, 0.82f, 0.88f, 1};

// The popups Escape closes, top-most first: the control that closes each, and the one whose being
// pressable says the popup is open (the same control unless named).
struct Popup {
    const char* closer;
    const char* openWhile;
};
// The order matters, because ClosePopup stops at the first row whose openWhile control is
// pressable.
constexpr Popup kPopups[] = {
    {"NameCancel", "NameCancel"},
    {"LeaderboardClose", "LeaderboardClose"},
    {"btnHourCollect", "btnHourCollect"},
    {"btnShop", "btnBGbtn"},
};

// The anchor is the text's middle, so every position Draw passes is a centre, not a corner.
eng::TextStyle Style(float size, eng::Color color, eng::FontWeight weight) {
    eng::TextStyle style;
    style.size = size;
    style.color = color;
    style.anchor = eng::TextAnchor::MiddleCenter;
    style.weight = weight;
    return style;
}

}  // namespace

PauseOverlay::PauseOverlay(eng::Engine& engine)
    : engine_(engine), render_(engine.Service<eng::RenderSystem>()) {
    // The overlay pauses the engine itself, so this hook has to run during a pause too; otherwise
    // Resume could never be pressed.
    inputHook_ = engine_.AddHook(
        eng::FramePhase::BeforeUpdate, [this] { TakeInput(); }, eng::HookRuns::Always);
    pauseHook_ = engine_.AddHook(eng::FramePhase::PauseChanged, [this] { ShowWhenFocusLeavesARun(); });
    drawer_ = render_.AddDesignDrawer(kDrawOrder, [this] { Draw(); });
}

PauseOverlay::~PauseOverlay() {
    // The three callbacks capture this, so they must be gone before the object is.
    render_.RemoveDesignDrawer(drawer_);
    engine_.RemoveHook(pauseHook_);
    engine_.RemoveHook(inputHook_);
}

void PauseOverlay::Show() {
    // Set before the pause, so that a PauseChanged callback arising from it finds the overlay
    // already open and does not call Show again.
    open_ = true;
    pressed_ = Button::None;
    engine_.SetPaused(eng::PauseReason::Player, true);
}

void PauseOverlay::Hide() {
    open_ = false;
    pressed_ = Button::None;
    engine_.SetPaused(eng::PauseReason::Player, false);
}

bool PauseOverlay::Shows(Button button) {
    return button != Button::None && (button != Button::Quit || eng::ProgramCanQuit());
}

float PauseOverlay::ButtonY(Button button) {
    // The enum value less one is the row: Resume starts at 820, Sound at 1030, Quit at 1240. None
    // has no row, so don't pass it.
    return kFirstButtonY + kButtonStep * static_cast<float>(static_cast<int>(button) - 1);
}

PauseOverlay::Button PauseOverlay::ButtonAt(const eng::Vec2& design) const {
    if (design.x < kButtonX || design.x > kButtonX + kButtonWidth) {
        return Button::None;
    }
    for (Button button : {Button::Resume, Button::Sound, Button::Quit}) {
        const float top = ButtonY(button);
        // Edges count as inside. Sound covers 1030 to 1180, and the 60 units between two buttons
        // give None, as does Quit's place when it isn't shown.
        if (Shows(button) && design.y >= top && design.y <= top + kButtonHeight) {
            return button;
        }
    }
    return Button::None;
}

std::string_view PauseOverlay::SoundLabel() {
    return PlayDatas::B_ISAudio ? "Sound: on" : "Sound: off";
}

void PauseOverlay::TakeBackKey() {
    eng::Input& input = engine_.GetInput();
    if (!input.TakeKey(eng::KeyAction::Back)) {
        return;
    }
    if (open_) {
        Hide();
        // Taps that came with the key were made on the overlay.
        input.ClaimAll();
    } else if (!ClosePopup()) {
        Show();
    }
}

void PauseOverlay::TakeInput() {
    eng::Input& input = engine_.GetInput();
    // While closed, the events stay unclaimed for the game and its UI.
    if (!open_) {
        return;
    }
    // A press belongs to the button it went down on; its release there activates it.
    for (const eng::PointerEvent& event : input.Events()) {
        const Button at = ButtonAt(ToDesign(event.position));
        if (event.kind == eng::PointerEvent::Kind::Down) {
            pressed_ = at;
        } else if (pressed_ != Button::None && std::exchange(pressed_, Button::None) == at) {
            // The exchange has already cleared pressed_, so a press is used up wherever it ends:
            // down on Resume and up on Sound activates nothing.
            Activate(at);
        }
    }
    // Runs even when Resume has just closed the overlay in the loop, so the release that closed it
    // doesn't reach the controls beneath.
    input.ClaimAll();
}

eng::Vec2 PauseOverlay::ToDesign(const eng::Vec2& screen) const {
    // As the UI maps the pointer, so the overlay's buttons sit where the controls' would.
    const eng::UISystem* ui = engine_.FindService<eng::UISystem>();
    return ui ? ui->ScreenToDesign(screen) : render_.ScreenToDesign(screen);
}

bool PauseOverlay::ClosePopup() {
    // Under an advert nothing of the game's is pressed.
    // Provided after this overlay: looked up when needed.
    eng::UISystem* ui = engine_.FindService<eng::UISystem>();
    if (!ui || engine_.PausedFor(eng::PauseReason::Covered)) {
        // False makes TakeBackKey open the overlay instead.
        return false;
    }
    // The settings panel reports its own state, so it is asked directly and goes ahead of the
    // table.
    if (SettingsPanel* settings = engine_.FindService<SettingsPanel>(); settings && settings->Open()) {
        settings->Hide();
        return true;
    }
    for (const Popup& popup : kPopups) {
        if (ui->IsPressable(popup.openWhile)) {
            return ui->PressIfPressable(popup.closer);
        }
    }
    return false;
}

void PauseOverlay::Activate(Button button) {
    switch (button) {
        case Button::Resume:
            Hide();
            // A double click on Resume must not fire the tank with its second press.
            if (eng::UISystem* ui = engine_.FindService<eng::UISystem>()) {
                ui->AbsorbPresses();
            }
            break;
        case Button::Sound:
            if (MainUI::_instance) {
                // The overlay stays open, and since Draw asks SoundLabel each time, the label
                // follows the switch.
                MainUI::_instance->ToggleSound();
            }
            break;
        case Button::Quit:
            engine_.Quit();
            break;
        case Button::None:
            break;
    }
}

void PauseOverlay::ShowWhenFocusLeavesARun() {
    // Only the loss of focus matters here. When focus returns the Player pause still holds, so the
    // run waits for Resume or Escape.
    if (!open_ && engine_.PausedFor(eng::PauseReason::Focus) && GameFacade(engine_).RunInProgress()) {
        Show();
    }
}

void PauseOverlay::Draw() {
    if (!open_) {
        return;
    }
    // The shade runs from -2w to 3w across and from -h to 2h down, which leaves the design area in
    // its centre.
    const float w = eng::RenderSystem::kDesignWidth;
    const float h = eng::RenderSystem::kDesignHeight;
    // Beyond the portrait picture too: a wide window is shaded edge to edge.
    render_.DrawDesignRect({-2 * w, -h}, {5 * w, 3 * h}, kShade);
    render_.DrawDesignText("Paused", {w / 2, 680}, Style(130, kWhite, eng::FontWeight::Bold));
    for (Button button : {Button::Resume, Button::Sound, Button::Quit}) {
        if (!Shows(button)) {
            continue;
        }
        const float top = ButtonY(button);
        render_.DrawDesignRect({kButtonX, top}, {kButtonWidth, kButtonHeight},
                               button == Button::Quit ? kQuitButton : kButton);
        const std::string_view label = button == Button::Resume  ? "Resume"
                                       : button == Button::Sound ? SoundLabel()
                                                                 : "Quit";
        render_.DrawDesignText(label, {w / 2, top + kButtonHeight / 2},
                               Style(64, kWhite, eng::FontWeight::Bold));
    }
    // Measured from Quit's row whether or not Quit is shown: 1240 + 330 = 1570, below that
    // button's end at 1390.
    render_.DrawDesignText("Escape resumes", {w / 2, ButtonY(Button::Quit) + 330},
                           Style(44, kMuted, eng::FontWeight::Regular));
}

}  // namespace rr
