#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace rr {

// An info line joined from parts in a buffer that keeps its room: an adapter logs the same lines again
// with every advert, and once its longest line has been joined, joining one allocates nothing. A part is
// a text, or a value that appends its own text (AppendTo). Use it on one thread only.
class AdLogLine {
  public:
    // Room for the adapters' lines from the start, so that the first long one does not grow it in a run.
    AdLogLine() { text_.reserve(256); }

    template <typename... Parts>
    void Info(const Parts&... parts) {
        text_.clear();
        (Append(parts), ...);
        eng::Log::Info(text_);
    }

  private:
    void Append(std::string_view part) { text_.append(part); }
    template <typename Part>
    requires requires(const Part& part, std::string& text) { part.AppendTo(text); }
    void Append(const Part& part) { part.AppendTo(text_); }

    std::string text_;
};

}  // namespace rr
