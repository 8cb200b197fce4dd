#include "exchange/UEncode64.h"

#include "core/qdFuncsScramble.h"

namespace hl {

namespace {

TDecodeTable MakeTable(std::string_view alphabet) {
    TDecodeTable table;
    table.fill(255);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

} // namespace

const TDecodeTable& DecodeTable(int alphabet) {
    static const std::array<TDecodeTable, 3> tables = {
        MakeTable(Base64Alphabet),
        MakeTable("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
        MakeTable("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
    };
    return tables.at(static_cast<std::size_t>(alphabet));
}

std::vector<std::uint8_t> DecodeOwnBase64(std::string_view text, const TDecodeTable& table) {
    std::vector<std::uint8_t> out;
    out.reserve((text.size() + 3) / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        unsigned x[4];
        for (std::size_t k = 0; k < 4; ++k) {
            const unsigned char c = at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0;
            x[k] = table[c] == 255 ? 0u : table[c];
        }
        out.push_back(static_cast<std::uint8_t>((x[0] << 2) | ((x[1] & 0x30) >> 4)));
        out.push_back(static_cast<std::uint8_t>(((x[1] << 4) & 0xFF) | (x[2] >> 2)));
        out.push_back(static_cast<std::uint8_t>(((x[2] & 3) << 6) | (x[3] & 0x3F)));
    }
    return out;
}

} // namespace hl
