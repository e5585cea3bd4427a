#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace mw::fuzz {

// A property of the code under test that does not hold: the input is a fault even without a crash, so
// the run stops as a crash would and the fuzzer keeps the input.
inline void Require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Fuzz property does not hold: %s\n", property);
    std::abort();
}

// A number drawn from every byte of the input (FNV-1a), for the choices a target makes beside reading
// it: any change of the input may change the choice, and the same input always makes the same one.
inline uint64_t InputHash(const uint8_t* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

} // namespace mw::fuzz
