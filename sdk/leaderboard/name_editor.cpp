/*
 * Builds the whole name editor as a node tree: a full-screen shade, a panel on it, the draft and
 * message texts, and the keyboard. Everything shown comes from the view passed in, and each press
 * goes out through the actions; the code here keeps no draft and changes nothing after the build,
 * so a new draft or message needs a new tree. While the view is saving, the buttons stay in place
 * but ignore presses.
 */
#include "sdk/leaderboard/name_editor.h"

#include "engine/render/render_system.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_root.h"
#include "sdk/leaderboard/board_widgets.h"

namespace sdk {
namespace {

using namespace board;

// Over the board, under an advert.
constexpr int kEditorDepth = 910;
constexpr float kPanelWidth = 940;
constexpr float kPanelHeight = 1480;
constexpr int kColumns = 6;
// Six keys and five gaps make a row of 6 * 130 + 5 * 14 = 850, which leaves 45 on each side of the
// 940 panel.
constexpr float kKeyWidth = 130;
constexpr float kKeyHeight = 104;
constexpr float kGap = 14;
constexpr float kFirstKeyY = 470;
constexpr eng::Color kKey{0.98f, 0.90f, 0.76f, 1};
constexpr eng::Color kWaiting{0.86f, 0.82f, 0.76f, 1};

// Left edge of a column, measured from the panel's middle: column 0 is at -425 and column 5 at
// 295, so its key ends at 425.
float KeyX(int column) {
    const float rowWidth = kColumns * kKeyWidth + (kColumns - 1) * kGap;
    return -rowWidth / 2 + column * (kKeyWidth + kGap);
}

}  // namespace

std::unique_ptr<eng::Node> BuildNameEditor(const NameEditorView& view, NameEditorActions actions) {
    auto root = std::make_unique<eng::Node>(kNameEditorNodeName);
    root->AddComponent<eng::UIRoot>().SetDepth(kEditorDepth);
    // Catches every tap that misses the keys, so none reaches the game or the board under it.
    auto& shade = AddPlate(*root, "NameShade",
                           {{eng::RenderSystem::kDesignWidth, eng::RenderSystem::kDesignHeight}}, kShade, 0);
    eng::Node& shadeNode = shade.GetNode();
    shadeNode.AddComponent<eng::UIBoxCollider>();
    shadeNode.AddComponent<eng::UIButton>();

    eng::Node& panel = AddPlate(shadeNode, "Panel", {{kPanelWidth, kPanelHeight}}, kPanel, 40).GetNode();
    eng::Node& band =
        AddPlate(panel, "TitleBand", {{kPanelWidth, 170}, {0.5f, 0}, {0.5f, 0}}, kTitleBand, 40).GetNode();
    AddText(band, "Title", {{kPanelWidth, 170}}, "YOUR NAME", 84, kWhite, eng::TextAnchor::MiddleCenter,
            true);
    eng::Node& field =
        AddPlate(panel, "Field", {{kPanelWidth - 120, 130}, {0.5f, 0}, {0.5f, 0}, {0, 220}}, kWhite, 24)
            .GetNode();
    // The underscore stands for the cursor and goes away while saving, when typing has no effect.
    AddText(field, "Draft", {{kPanelWidth - 160, 130}}, view.saving ? view.draft : view.draft + "_", 64, kInk,
            eng::TextAnchor::MiddleCenter, true);
    AddText(panel, "Message", {{kPanelWidth - 60, 80}, {0.5f, 0}, {0.5f, 0}, {0, 370}}, view.message, 38,
            kMuted, eng::TextAnchor::MiddleCenter);

    const eng::Color keyColor = view.saving ? kWaiting : kKey;
    // The press handler holds copies of the saving flag and the action, since it runs after this
    // function has returned and the view may be gone. The helper itself captures by reference and
    // must not outlive the build.
    const auto key = [&](std::string name, std::string caption, const Place& place,
                         std::function<void()> press) {
        AddButton(panel, "NameKey_" + name, place, caption, keyColor,
                  [saving = view.saving, press = std::move(press)] {
                      if (!saving) {
                          press();
                      }
                  });
    };
    // The order here is the order on screen. Z has index 25, so it sits in row 4, column 1, at x
    // -281 and y 470 + 4 * 118 = 942.
    const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (size_t i = 0; i < keys.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const std::string letter(1, keys[i]);
        key(letter, letter,
            {{kKeyWidth, kKeyHeight},
             {0.5f, 0},
             {0, 0},
             {KeyX(column), kFirstKeyY + row * (kKeyHeight + kGap)}},
            [type = actions.type, c = keys[i]] { type(c); });
    }
    // The 6 is the number of rows that 36 characters fill in 6 columns; change it together with
    // the characters or kColumns, or the last row overlaps the keys or leaves a hole.
    const float lastRowY = kFirstKeyY + 6 * (kKeyHeight + kGap);
    // Space covers columns 0 to 3 (562 wide) and Delete columns 4 and 5 (274 wide), so both ends
    // line up with the rows above.
    const float spaceWidth = 4 * kKeyWidth + 3 * kGap;
    key("Space", "SPACE", {{spaceWidth, kKeyHeight}, {0.5f, 0}, {0, 0}, {KeyX(0), lastRowY}},
        [type = actions.type] { type(' '); });
    key("Delete", "DEL", {{2 * kKeyWidth + kGap, kKeyHeight}, {0.5f, 0}, {0, 0}, {KeyX(4), lastRowY}},
        actions.erase);

    const float buttonsY = lastRowY + kKeyHeight + 2 * kGap + 10;
    // Half of the 850 row, 425. Cancel starts at the left edge and Save ends at the right one, so
    // they meet in the middle. Cancel is held back while saving as well.
    const float buttonWidth = 3 * kKeyWidth + 2 * kGap + kGap / 2;
    AddButton(panel, "NameCancel", {{buttonWidth, 120}, {0.5f, 0}, {0, 0}, {KeyX(0), buttonsY}}, "CANCEL",
              kKey, [saving = view.saving, cancel = actions.cancel] {
                  if (!saving) {
                      cancel();
                  }
              });
    AddButton(panel, "NameSave", {{buttonWidth, 120}, {0.5f, 0}, {1, 0}, {-KeyX(0), buttonsY}}, "SAVE",
              view.saving ? kWaiting : kOwnRow, [saving = view.saving, save = actions.save] {
                  if (!saving) {
                      save();
                  }
              });
    return root;
}

}  // namespace sdk
