// Helpers shared by the fuzz harnesses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A harness's own invariant broke: stop here so the fuzzer keeps the input.
inline void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace fuzz
