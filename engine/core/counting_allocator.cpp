/*
 * Counts heap allocations by replacing the global new and delete operators. The new operators go
 * through three helpers that raise a process-wide and a per-thread counter before asking the C
 * library for memory. The delete operators leave the counters alone, so these tell how many
 * allocations were asked for, not how many blocks are alive.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/heap_allocations.h"

// The global allocation operators, replaced only to count: every variant alike, over malloc and free, so
// sanitizers see matching pairs. Linked into executables, not into the engine library.
namespace {

// Both counters are initialised by constants, so they are ready even for allocations made while
// other globals are being constructed.
std::atomic<int64_t> processAllocations{0};
thread_local int64_t threadAllocations = 0;

// Must not allocate, or it would call itself through operator new. Relaxed order is enough because
// the counter guards no other data.
void Count() {
    processAllocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
}

void* Allocate(std::size_t size) {
    Count();
    // malloc may return null for size 0, which would be taken for a failure, so at least one byte
    // is requested.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    const std::size_t align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at alignment 32
    // become 64.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded ? rounded : align)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// free also takes blocks from aligned_alloc, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace eng {

int64_t HeapAllocations() {
    return processAllocations.load(std::memory_order_relaxed);
}
int64_t ThreadHeapAllocations() {
    return threadAllocations;
}

}  // namespace eng
