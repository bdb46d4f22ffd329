#pragma once
// What a fuzz target asserts: a broken promise ends the run with a message,
// so that libFuzzer (or the corpus replay) reports the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

using fuzz_bytes = std::vector<std::uint8_t>;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
