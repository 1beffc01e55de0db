#pragma once

#include <string>

#include "engine/render/image.h"

namespace eng {

class RenderTarget;

// The last frame's pixels of `target`'s whole output (empty when nothing is open or they cannot be read).
Image CaptureFrame(const RenderTarget& target);

// Screenshots as PNG files: an offscreen surface's at once, a window's from its next frame, before it is
// shown.
class Screenshots {
  public:
    // False after one log line when nothing is open or the file cannot be written.
    bool Request(const RenderTarget& target, const std::string& path);
    // Writes the screenshot a window waits for; called with the window's finished picture.
    void WritePending(const RenderTarget& target);
    // Whether the last screenshot asked for is in its file (a window's, once its frame was drawn).
    bool LastWritten() const { return lastWritten_; }
    // How many screenshots asked for could not be written.
    int Failures() const { return failures_; }

  private:
    void Count(bool written);

    std::string pending_;
    bool lastWritten_ = false;
    int failures_ = 0;
};

}  // namespace eng
