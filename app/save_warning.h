#pragma once

#include <string>

namespace eng {
class Engine;
class Node;
class UILabel;
}  // namespace eng

namespace rr {

// The band across the screen that tells the player progress is not being saved: shown with the cause
// while the last save failed, hidden once a save lands. It lies under the counters of the menu and the run
// (coins, best, distance, shells, the unlock bar), which stay in sight, and above the menu's shell count. It
// follows the profile's state each frame rather than listening to events, so that events stay free when
// nobody else listens.
class SaveWarning {
  public:
    static constexpr const char* kNodeName = "SaveWarning";
    // Design units from the top of the portrait picture.
    static constexpr float kTop = 335, kHeight = 130;

    explicit SaveWarning(eng::Engine& engine);
    SaveWarning(const SaveWarning&) = delete;
    SaveWarning& operator=(const SaveWarning&) = delete;

    // Cheap when nothing changed: the label is set only when the cause does.
    void Follow(bool lastSaveFailed, const std::string& cause);
    bool Showing() const;

  private:
    eng::Node* band_ = nullptr;
    eng::UILabel* cause_ = nullptr;
    std::string shownCause_;
};

}  // namespace rr
