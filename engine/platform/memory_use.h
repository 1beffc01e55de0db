#pragma once

namespace eng {

// The most memory the program has held, in megabytes, and what was measured: a process's peak resident
// set on a desktop, the WebAssembly heap in a browser (a heap only grows, so its size is its peak).
struct PeakMemory {
    double megabytes = 0;
    const char* what = "";
};

PeakMemory MeasurePeakMemory();

}  // namespace eng
