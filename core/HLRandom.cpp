/*
 * Draws bytes from OpenSSL and turns 64-bit draws into integers of a range without favouring any
 * result.
 */
#include "core/HLRandom.h"

#include "core/HLException.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hl {

void HLRandomBytes(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // RAND_bytes takes its length as an int, so a larger buffer is filled in pieces.
        const int chunk = static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
        if (RAND_bytes(bytes, chunk) != 1) throw Exception("No random bytes");
        bytes += chunk;
        size -= static_cast<std::size_t>(chunk);
    }
}

int HLRandomInt(int low, int high) {
    if (high <= low) return low;
    // In 64 bits the full int span gives 4294967296, and neither the subtraction nor the + 1
    // overflows.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Values of the last, incomplete run of `range` are drawn again, so that every result is equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t value = 0;
    do {
        HLRandomBytes(&value, sizeof value);
    } while (value >= limit);
    // For 1 to 6 the range is 6, and a value of 20 gives 1 + 20 % 6 = 3.
    return static_cast<int>(low + static_cast<std::int64_t>(value % range));
}

} // namespace hl
