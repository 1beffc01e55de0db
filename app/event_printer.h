#pragma once

#include <cstdio>
#include <string>

namespace eng {
class Engine;
}

namespace rr {

// Prints every game event as one JSON line on a stream, with the game time "t", while it lives. The line
// is formatted into room made up front, so printing an event allocates nothing.
class EventPrinter {
  public:
    EventPrinter(const eng::Engine& engine, std::FILE* out);
    ~EventPrinter();
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

  private:
    std::string line_;
    int listener_;
};

}  // namespace rr
