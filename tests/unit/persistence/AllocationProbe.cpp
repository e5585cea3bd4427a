/*
 * Records the largest single request made to the program's global operator new while an
 * AllocationProbe exists. The probe's constructor resets the shared atomic record and switches
 * watching on, and its destructor switches it off. Every new and delete goes through malloc and
 * free.
 */
#include "unit/persistence/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};

void* allocate(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        size_t seen = largest.load(std::memory_order_relaxed);
        // Raises the record only for a larger size; a failed exchange reloads seen, so the loop
        // also ends once another thread has recorded something at least as large.
        while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    // A zero-byte request asks malloc for one byte, so a null result means the allocation failed
    // and becomes bad_alloc.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

// The test program's global allocation functions; the array forms and the nothrow forms of the
// library call these.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace mw::test {

AllocationProbe::AllocationProbe() {
    largest.store(0);
    watching.store(true);
}

AllocationProbe::~AllocationProbe() {
    watching.store(false);
}

size_t AllocationProbe::Largest() const {
    return largest.load();
}

} // namespace mw::test
