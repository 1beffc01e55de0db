#pragma once

#include <string>
#include <string_view>

namespace eng {

// Writes `bytes` as the whole of the file at `path`; returns an empty string, or one line saying what
// could not be done ("cannot write \"out.png\": No space left on device").
//
// A regular file (or a name not yet taken) is written to a new file beside it, flushed to the disk and
// renamed over it, so a failure at any point (a full disk) leaves the previous file as it was and never a
// part of the new one. A link is followed and its target replaced. A device or a FIFO is written in place,
// opened without waiting: a FIFO nobody reads from is refused at once. A folder is refused.
std::string WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace eng
