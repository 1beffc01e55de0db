#pragma once

#include <string>

#include "engine/scene/math.h"

namespace eng {
class Engine;
class RenderSystem;
}  // namespace eng

namespace rr {

// The settings panel, opened from the menu's settings button: the sound switch (the menu's own, which
// silences everything), and under it the music and the sound effects apart, full screen, and reduced motion
// (no camera shakes in the picture). Each row flips its setting at once and keeps it in the profile; Close,
// Escape or the back key close the panel.
//
// While it is up the panel takes every press. An engine service, provided after the pause overlay and
// before the advert card, so its input hook runs between theirs.
class SettingsPanel {
  public:
    // Over the UI, under the pause overlay.
    static constexpr int kDrawOrder = 19000;
    // The rows' frames in design units (origin top-left), one below the other.
    static constexpr float kRowX = 190, kRowWidth = 700, kRowHeight = 140;
    static constexpr float kFirstRowY = 640, kRowStep = 175;

    enum class Row { None, Sound, Music, Effects, FullScreen, ReducedMotion, Close };
    static constexpr Row kRows[] = {Row::Sound,      Row::Music,         Row::Effects,
                                    Row::FullScreen, Row::ReducedMotion, Row::Close};

    explicit SettingsPanel(eng::Engine& engine);
    ~SettingsPanel();
    SettingsPanel(const SettingsPanel&) = delete;
    SettingsPanel& operator=(const SettingsPanel&) = delete;

    bool Open() const { return open_; }
    void Show();
    void Hide();
    // The row at a design point, or None.
    static Row RowAt(const eng::Vec2& design);
    // Where a row's frame starts (design units, top-left).
    static float RowY(Row row);
    // A row's text as it reads now, e.g. "Music: on".
    static std::string Label(Row row);

  private:
    void TakeInput();
    void Activate(Row row);
    void Draw();

    eng::Engine& engine_;
    eng::RenderSystem& render_;
    int inputHook_ = -1;
    int drawer_ = -1;
    bool open_ = false;
    Row pressed_ = Row::None;
};

}  // namespace rr
