#pragma once

#include <cstdio>

namespace eng {
class Engine;
}

namespace rr {

// Prints every game event as one JSON line on a stream, with the game time "t", while it lives.
class EventPrinter {
  public:
    EventPrinter(const eng::Engine& engine, std::FILE* out);
    ~EventPrinter();
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

  private:
    int listener_;
};

}  // namespace rr
