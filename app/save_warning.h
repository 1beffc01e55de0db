#pragma once

namespace eng {
class Engine;
class Node;
class UILabel;
}  // namespace eng

namespace rr {

// The band at the top of the screen that tells the player progress is not being saved: shown by a
// "save_failed" event with its cause, hidden again by the next "saved".
class SaveWarning {
  public:
    static constexpr const char* kNodeName = "SaveWarning";

    explicit SaveWarning(eng::Engine& engine);
    ~SaveWarning();
    SaveWarning(const SaveWarning&) = delete;
    SaveWarning& operator=(const SaveWarning&) = delete;

    bool Showing() const;

  private:
    eng::Node* band_ = nullptr;
    eng::UILabel* cause_ = nullptr;
    int listener_ = -1;
};

}  // namespace rr
