#pragma once
// The decoder of four characters into three bytes over a 64-symbol alphabet, with three decoding tables. The
// first table is that of the program's own base-64 variant (core/qdFuncsScramble.h), the second that of the
// standard alphabet (RFC 4648), the third that of its URL form ("-" and "_" for "+" and "/").
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hl {

using TDecodeTable = std::array<std::uint8_t, 256>;

// The table of alphabet 0, 1 or 2: 255 for every code outside the alphabet, else the symbol's position.
const TDecodeTable& DecodeTable(int alphabet);

// Three bytes for every started group of four characters (a short last group filled with code 0); characters
// outside the alphabet count as 0. Not the inverse of the variant's encoder for lengths that are no multiple of
// three (it gives up to two bytes more): blob values of the XML data files are read with DecodeBytes64.
std::vector<std::uint8_t> DecodeOwnBase64(std::string_view text, const TDecodeTable& table);

} // namespace hl
