// links: hl_report_engine
// The report engine's filter of the client and project memos that any token may write: no input crashes it, and
// every "<" it writes opens (or closes) one of the tags it keeps; nothing of a script, a style or a comment is
// left as markup.
#include "fuzz/HLFuzzCheck.h"
#include "reporting/engine/HLRPTextDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace hl;

namespace {

bool KeptTag(std::string_view name) {
    static constexpr std::string_view kKept[] = {"b",      "strong", "i",   "em", "u", "s",
                                                 "strike", "sub",    "sup", "br", "p", "font"};
    for (std::string_view kept : kKept)
        if (name == kept) return true;
    return false;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string markup = HLRPMemoHtml(fuzz::Text(data, size));
    for (std::size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1)) {
        std::size_t i = at + 1;
        if (i < markup.size() && markup[i] == '/') ++i;
        std::string name;
        while (i < markup.size() && ((markup[i] >= 'a' && markup[i] <= 'z') || (markup[i] >= 'A' && markup[i] <= 'Z')))
            name += Lower(markup[i++]);
        HL_FUZZ_CHECK(KeptTag(name));
        // a kept tag other than font has no attributes
        if (name != "font") HL_FUZZ_CHECK(i < markup.size() && (markup[i] == '>' || markup[i] == '/'));
        HL_FUZZ_CHECK(markup.find('>', i) != std::string::npos);
    }
    return 0;
}
