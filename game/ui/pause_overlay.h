#pragma once

#include <string_view>

#include "engine/scene/math.h"

namespace eng {
class Engine;
class RenderSystem;
}  // namespace eng

namespace rr {

// The pause overlay: Escape (or a phone's back key) opens it over whatever shows, or closes the popup that
// is open instead (the settings panel, the leaderboard, the hourly reward by collecting it, the tank shop);
// Escape again or Resume closes it. It offers the sound switch and, where a program can end itself, Quit,
// which leaves as closing the window does. It opens by itself when the window loses focus during a run, so
// the player comes back to a game that waits.
//
// While it is up the engine is paused for PauseReason::Player (the game stands exactly as a lost focus
// stands it) and the overlay takes every press. An engine service, provided before the advert card so its
// input hook runs first.
class PauseOverlay {
  public:
    // Over the UI and the advert card.
    static constexpr int kDrawOrder = 20000;
    // The buttons' frames in design units (origin top-left), one below the other.
    static constexpr float kButtonX = 240, kButtonWidth = 600, kButtonHeight = 150;
    static constexpr float kFirstButtonY = 820, kButtonStep = 210;

    enum class Button { None, Resume, Sound, Quit };

    explicit PauseOverlay(eng::Engine& engine);
    ~PauseOverlay();
    PauseOverlay(const PauseOverlay&) = delete;
    PauseOverlay& operator=(const PauseOverlay&) = delete;

    // Escape's work, called before the frame (where the window's focus pause comes too), so a frame
    // begins paused or playing and never stops halfway: closes the overlay, or the open popup, or opens
    // the overlay.
    void TakeBackKey();

    bool Open() const { return open_; }
    void Show();
    void Hide();
    // The button at a design point, or None.
    Button ButtonAt(const eng::Vec2& design) const;
    // Where a button's frame starts (design units, top-left); only the buttons shown here.
    static float ButtonY(Button button);
    // The buttons shown: Quit only where the program can end itself.
    static bool Shows(Button button);
    // The switch's label as it reads now: "Sound: on" or "Sound: off".
    static std::string_view SoundLabel();

  private:
    void TakeInput();
    eng::Vec2 ToDesign(const eng::Vec2& screen) const;
    // Closes the top-most open popup; false when none is open.
    bool ClosePopup();
    void Activate(Button button);
    void ShowWhenFocusLeavesARun();
    void Draw();

    eng::Engine& engine_;
    eng::RenderSystem& render_;
    int inputHook_ = -1;
    int pauseHook_ = -1;
    int drawer_ = -1;
    bool open_ = false;
    Button pressed_ = Button::None;
};

}  // namespace rr
