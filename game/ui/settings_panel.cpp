/*
 * Draws a shaded panel of setting rows and turns presses on them into changes. The constructor
 * registers one callback that takes input before the update and one that draws; both return at
 * once while open_ is false. A pointer position goes through RowAt to Activate, which writes the
 * profile or asks the menu to toggle the sound. The panel keeps no copy of the settings: Draw
 * reads them through SwitchOn, so a change shows the next time it draws.
 */
#include "game/ui/settings_panel.h"

#include <utility>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/pool_names.h"
#include "game/ui/main_ui.h"
#include "game/ui/ui_sound.h"

namespace rr {
namespace {

constexpr eng::Color kShade{0.03f, 0.04f, 0.08f, 0.88f};
constexpr eng::Color kOn{0.18f, 0.64f, 0.60f, 1};
constexpr eng::Color kOff{0.33f, 0.36f, 0.42f, 1};
constexpr eng::Color kClose{0.95f, 0.55f, 0.16f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kMuted{0.80f, 0.82f, 0.88f, 1};

// Centred on its anchor point, so Draw can pass the middle of a row's frame as the text position.
eng::TextStyle Style(float size, eng::Color color, eng::FontWeight weight) {
    eng::TextStyle style;
    style.size = size;
    style.color = color;
    style.anchor = eng::TextAnchor::MiddleCenter;
    style.weight = weight;
    return style;
}

// The profile field a switch row flips; null for the sound switch (the menu's own) and Close.
bool MyDataManager::*FieldOf(SettingsPanel::Row row) {
    switch (row) {
        case SettingsPanel::Row::Music:
            return &MyDataManager::bMusic;
        case SettingsPanel::Row::Effects:
            return &MyDataManager::bSoundEffects;
        case SettingsPanel::Row::FullScreen:
            return &MyDataManager::bFullScreen;
        case SettingsPanel::Row::ReducedMotion:
            return &MyDataManager::bReducedMotion;
        default:
            return nullptr;
    }
}

// Sound is read from PlayDatas, the other switches from the profile. With no profile they read as
// off, and so do Close and None, which have no field.
bool SwitchOn(SettingsPanel::Row row) {
    if (row == SettingsPanel::Row::Sound) {
        return PlayDatas::B_ISAudio;
    }
    bool MyDataManager::*field = FieldOf(row);
    return field && MyDataManager::instance && MyDataManager::instance->*field;
}

}  // namespace

SettingsPanel::SettingsPanel(eng::Engine& engine)
    : engine_(engine), render_(engine.Service<eng::RenderSystem>()) {
    inputHook_ = engine_.AddHook(
        eng::FramePhase::BeforeUpdate, [this] { TakeInput(); }, eng::HookRuns::Always);
    drawer_ = render_.AddDesignDrawer(kDrawOrder, [this] { Draw(); });
}

// Both callbacks captured `this`, so they must be gone before the object is.
SettingsPanel::~SettingsPanel() {
    render_.RemoveDesignDrawer(drawer_);
    engine_.RemoveHook(inputHook_);
}

// Forgetting pressed_ keeps a press from before the panel opened from activating a row on release.
void SettingsPanel::Show() {
    open_ = true;
    pressed_ = Row::None;
}

void SettingsPanel::Hide() {
    open_ = false;
    pressed_ = Row::None;
}

// Row's values count from None = 0, hence the minus one: Sound (1) starts at 640, Music (2) at
// 815, Close (6) at 1515. Reordering the enum moves the rows.
float SettingsPanel::RowY(Row row) {
    return kFirstRowY + kRowStep * static_cast<float>(static_cast<int>(row) - 1);
}

// Edges count as inside. Rows are 140 high but 175 apart, so the 35 units between two of them give
// None.
SettingsPanel::Row SettingsPanel::RowAt(const eng::Vec2& design) {
    if (design.x < kRowX || design.x > kRowX + kRowWidth) {
        return Row::None;
    }
    for (Row row : kRows) {
        const float top = RowY(row);
        if (design.y >= top && design.y <= top + kRowHeight) {
            return row;
        }
    }
    return Row::None;
}

std::string SettingsPanel::Label(Row row) {
    const char* name = "";
    switch (row) {
        case Row::Sound:
            name = "Sound";
            break;
        case Row::Music:
            name = "Music";
            break;
        case Row::Effects:
            name = "Sound effects";
            break;
        case Row::FullScreen:
            name = "Full screen";
            break;
        case Row::ReducedMotion:
            name = "Reduced motion";
            break;
        case Row::Close:
            return "Close";
        case Row::None:
            return "";
    }
    return std::string(name) + (SwitchOn(row) ? ": on" : ": off");
}

void SettingsPanel::TakeInput() {
    if (!open_) {
        return;
    }
    eng::Input& input = engine_.GetInput();
    // A press belongs to the row it went down on; its release there activates it.
    for (const eng::PointerEvent& event : input.Events()) {
        const eng::UISystem* ui = engine_.FindService<eng::UISystem>();
        const Row at =
            RowAt(ui ? ui->ScreenToDesign(event.position) : render_.ScreenToDesign(event.position));
        if (event.kind == eng::PointerEvent::Kind::Down) {
            // A press outside the rows stores None, so its release activates nothing.
            pressed_ = at;
        } else if (pressed_ != Row::None && std::exchange(pressed_, Row::None) == at) {
            // The exchange has emptied pressed_ whether or not the rows matched: going down on
            // Music and up on Close does nothing, and one press activates at most one row.
            Activate(at);
        }
    }
    // Reached also when Close hid the panel in the loop above, so the input of that frame is still
    // claimed.
    input.ClaimAll();
}

void SettingsPanel::Activate(Row row) {
    if (row == Row::Close) {
        Hide();
        PlayUISound(PoolNames::Audio_UI_Click);
        // A double click on Close must not start a run with its second press.
        if (eng::UISystem* ui = engine_.FindService<eng::UISystem>()) {
            ui->AbsorbPresses();
        }
        return;
    }
    if (row == Row::Sound) {
        // The menu owns this switch, so the profile write, checkpoint and click below are skipped
        // for it.
        if (MainUI::_instance) {
            MainUI::_instance->ToggleSound();
        }
        return;
    }
    MyDataManager* profile = MyDataManager::instance;
    bool MyDataManager::*field = FieldOf(row);
    if (!profile || !field) {
        return;
    }
    // Flipped before Checkpoint, so the call finds the new value in the profile.
    profile->*field = !(profile->*field);
    profile->Checkpoint("settings");
    PlayUISound(PoolNames::Audio_UI_Click);
}

void SettingsPanel::Draw() {
    if (!open_) {
        return;
    }
    const float w = eng::RenderSystem::kDesignWidth;
    const float h = eng::RenderSystem::kDesignHeight;
    // Beyond the portrait picture too: a wide window is shaded edge to edge.
    render_.DrawDesignRect({-2 * w, -h}, {5 * w, 3 * h}, kShade);
    render_.DrawDesignText("Settings", {w / 2, 500}, Style(110, kWhite, eng::FontWeight::Bold));
    for (Row row : kRows) {
        const float top = RowY(row);
        // Close is tested first because it has no on or off state; SwitchOn would give it the off
        // colour.
        const eng::Color color = row == Row::Close ? kClose : SwitchOn(row) ? kOn : kOff;
        render_.DrawDesignRect({kRowX, top}, {kRowWidth, kRowHeight}, color);
        render_.DrawDesignText(Label(row), {w / 2, top + kRowHeight / 2},
                               Style(56, kWhite, eng::FontWeight::Bold));
    }
    if (!PlayDatas::B_ISAudio) {
        render_.DrawDesignText("Sound off silences music and effects",
                               {w / 2, RowY(Row::Close) + kRowHeight + 70},
                               Style(34, kMuted, eng::FontWeight::Regular));
    }
}

}  // namespace rr
