#pragma once
// The checks of the fuzz targets: a broken promise prints what was expected and aborts, which the fuzzer
// reports as a crash together with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define HL_FUZZ_CHECK(condition)                                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace hl::fuzz {

inline std::string_view Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace hl::fuzz
