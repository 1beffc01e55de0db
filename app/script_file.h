#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace rr {

// A script longer than this is refused: no script needs it, and a device file never ends.
constexpr size_t kMaxScriptBytes = 1 << 20;

// A script file's text, or why it cannot be used (`problem`): only a regular file of at most
// kMaxScriptBytes is read, and opening it never waits (a FIFO without a writer is refused at once).
struct ScriptFile {
    std::optional<std::string> text;
    std::string problem;
};

ScriptFile ReadScriptFile(const std::string& path);

}  // namespace rr
