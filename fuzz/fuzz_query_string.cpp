// links: hl_server
// The query string and form body reader of the HTTP transport ("a=1&b=2", URL-decoded, "+" as a blank): no input
// crashes it; every name it keeps is not empty, there are no more names than pairs, a second run over the same
// text changes nothing (the first value of a name stays), and each pair, written again with every byte escaped,
// reads back as itself. URL decoding never makes a text longer.
#include "fuzz/HLFuzzCheck.h"
#include "server/HLHTTPServer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace hl;

namespace {

// Every byte as %XX.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    HL_FUZZ_CHECK(HLURLDecode(text, true).size() <= text.size());
    HL_FUZZ_CHECK(HLURLDecode(text, false).size() <= text.size());
    HL_FUZZ_CHECK(HLURLDecode(Escaped(text), false) == text);

    THLHTTPParams params;
    HLParseURLParams(text, params);
    const std::size_t pairs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '&')) + 1;
    HL_FUZZ_CHECK(params.size() <= pairs);
    THLHTTPParams again = params;
    HLParseURLParams(text, again);
    HL_FUZZ_CHECK(again == params);
    for (const auto& [name, value] : params) {
        HL_FUZZ_CHECK(!name.empty());
        THLHTTPParams one;
        HLParseURLParams(Escaped(name) + "=" + Escaped(value), one);
        HL_FUZZ_CHECK(one.size() == 1 && one.begin()->first == name && one.begin()->second == value);
    }
    return 0;
}
