#pragma once

#include <cstddef>

namespace mw::test {

// Records the largest single allocation made while it exists, so that a test can show that a
// damaged count or length was refused before memory was reserved for it.
class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    size_t Largest() const;
};

} // namespace mw::test
