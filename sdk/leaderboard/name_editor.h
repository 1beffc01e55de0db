#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Node;
}

namespace sdk {

// The display-name editor over the board: the name being typed, a line for the server's answer, and a
// keyboard of its own (A–Z, 0–9, space, delete), so that one finger on a phone can type a name as well as
// a mouse can. Save sends the name; Cancel goes back to the board.
struct NameEditorView {
    std::string draft;
    std::string message;  // "", "Saving...", or why the server refused the name
    bool saving = false;  // the keys and Save wait for the server's answer
};

struct NameEditorActions {
    std::function<void(char)> type;
    std::function<void()> erase;
    std::function<void()> save;
    std::function<void()> cancel;
};

// The server's names are at most this long (docs/online-api.md); the editor types no further.
constexpr size_t kMaxNameLength = 16;
// Control names: "NameKey_A" … "NameKey_Z", "NameKey_0" … "NameKey_9", "NameKey_Space", "NameKey_Delete",
// "NameSave", "NameCancel" (a script presses them by name).
constexpr const char* kNameEditorNodeName = "NameEditor";

std::unique_ptr<eng::Node> BuildNameEditor(const NameEditorView& view, NameEditorActions actions);

}  // namespace sdk
