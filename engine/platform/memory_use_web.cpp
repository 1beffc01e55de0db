/*
 * Converts the heap's current size from bytes to megabytes, dividing by 1024 twice.
 */
#include <emscripten/heap.h>

#include "engine/platform/memory_use.h"

namespace eng {

PeakMemory MeasurePeakMemory() {
    return {static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0),
            "WebAssembly heap (its peak)"};
}

}  // namespace eng
