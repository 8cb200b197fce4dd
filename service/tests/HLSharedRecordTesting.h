#pragma once
// What the tests of the shared-memory records share: the expected bytes of the field encodings, written out
// independently of the encoder, and a fixture with in-process shared memory and a fixed clock.
#include "core/HLClock.h"
#include "platform/HLSharedMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace hl::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Le32(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

inline Bytes Le64(double d) {
    std::uint64_t v = 0;
    std::memcpy(&v, &d, 8);
    Bytes b;
    for (int i = 0; i < 8; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    return b;
}

// A string[n] as it must stand in a record.
inline Bytes Short(const std::string& text, std::size_t capacity) {
    Bytes b(capacity + 1, 0);
    b[0] = std::uint8_t(text.size());
    std::memcpy(b.data() + 1, text.data(), text.size());
    return b;
}

// The blocks live in this process and the clock stands still; a derived fixture closes its block afterwards.
class SharedBlockTest : public ::testing::Test {
protected:
    THLFakeSharedMemory fake;
    THLScopedSharedMemory scope{fake};
    ScopedFixedClock clock{Clock::TimePoint(std::chrono::seconds(1766145600))};
};

} // namespace hl::test
