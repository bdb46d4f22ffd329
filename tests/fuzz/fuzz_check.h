#pragma once
// What a fuzz target asserts: a broken promise ends the run with a message,
// so that libFuzzer (or the corpus replay) reports the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "utf.h"

inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

using fuzz_bytes = std::vector<std::uint8_t>;

// No lone surrogate: only those change on the way through UTF-8.
inline bool is_well_formed(const std::u16string& text) {
    return utf::utf16_from_utf8(utf::utf8_from_utf16(text)) == text;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
