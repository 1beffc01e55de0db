/*
 * Builds the warning band and its two lines of text once, hidden, and afterwards only changes the
 * cause and the visibility. The node tree is handed to the engine, while band_ and cause_ remain
 * plain pointers into it, so the tree has to live as long as Follow and Showing are called.
 */
#include "app/save_warning.h"

#include <memory>
#include <string>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"

namespace rr {
namespace {

// Over every screen and the leaderboard board; it takes no taps.
constexpr int kDepth = 950;
constexpr eng::Color kBand{0.70f, 0.12f, 0.10f, 0.94f};
constexpr eng::Color kWhite{1, 1, 1, 1};

eng::UILabel& AddLine(eng::Node& band, const char* name, float y, float size, bool bold) {
    eng::Node& node = band.CreateChild(name);
    node.SetLocalPosition({0, y, 0});
    auto& label = node.AddComponent<eng::UILabel>();
    // Centred and 60 units narrower than the design, which leaves 30 at each side. The cause line
    // starts at 66 and is 64 high, so it ends at 130, the band's kHeight.
    label.SetSize({eng::RenderSystem::kDesignWidth - 60, 64});
    label.SetAnchor({0.5f, 0});
    label.SetPivot({0.5f, 0});
    label.SetFontSize(size);
    label.SetColor(kWhite);
    label.SetAlignment(eng::TextAnchor::MiddleCenter);
    label.SetBold(bold);
    return label;
}

}  // namespace

SaveWarning::SaveWarning(eng::Engine& engine) {
    auto root = std::make_unique<eng::Node>(kNodeName);
    root->AddComponent<eng::UIRoot>().SetDepth(kDepth);
    eng::Node& bandNode = root->CreateChild("Band");
    auto& plate = bandNode.AddComponent<eng::UISprite>();
    bandNode.SetLocalPosition({0, kTop, 0});
    plate.SetSize({eng::RenderSystem::kDesignWidth, kHeight});
    plate.SetAnchor({0.5f, 0});
    plate.SetPivot({0.5f, 0});
    plate.SetColor(kBand);
    AddLine(bandNode, "Title", 12, 46, true).SetText("Progress is not being saved");
    cause_ = &AddLine(bandNode, "Cause", 66, 32, false);
    // Moving the unique_ptr does not move the node it points to, so cause_, taken before, stays
    // valid.
    band_ = &engine.AddRoot(std::move(root));
    band_->SetKeepOnLoad(true);
    band_->SetActive(false);
}

void SaveWarning::Follow(bool lastSaveFailed, const std::string& cause) {
    // The cause is ignored while saves succeed, and the old text stays in the hidden label. If the
    // same failure returns, the band is shown again without setting the text.
    if (lastSaveFailed && cause != shownCause_) {
        shownCause_ = cause;
        cause_->SetText(cause);
    }
    if (band_->ActiveSelf() != lastSaveFailed) {
        band_->SetActive(lastSaveFailed);
    }
}

bool SaveWarning::Showing() const {
    return band_->ActiveSelf();
}

}  // namespace rr
