// links: hl_core
// Caller numbers as the telephone line hands them over, and the numbers of a contact: no input crashes the
// normalisation, a normalised number is empty or holds a digit and has nothing but digits and "+", the variant
// list has the form "|a|b|", and a contact's search text fits its column and holds no "||".
#include "core/HLCTIPhoneNumbers.h"
#include "fuzz/HLFuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // up to three numbers, one per line
    std::string_view numbers[3];
    std::size_t start = 0;
    for (std::string_view& number : numbers) {
        if (start > text.size()) break;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        number = text.substr(start, end - start);
        start = end + 1;
    }
    const THLCTILocation own{"49", "89"};
    for (std::string_view number : numbers) {
        const std::string n = CTINormalizeNumber(number);
        HL_FUZZ_CHECK(n.empty() || std::any_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }));
        HL_FUZZ_CHECK(std::all_of(n.begin(), n.end(), [](char c) { return c == '+' || (c >= '0' && c <= '9'); }));
        std::string list;
        CTIGetNumberVariants(number, list, own);
        HL_FUZZ_CHECK(list.empty() == n.empty());
        if (!list.empty()) HL_FUZZ_CHECK(list.front() == '|' && list.back() == '|');
        CTINumberToLocal(number, own);
        CTINumberHasOwnCountryCode(number, own);
    }
    const std::string search = BuildCTIPhoneSearchText(numbers[0], numbers[1], numbers[2], own);
    HL_FUZZ_CHECK(search.size() <= HLCTIPhoneSearchTextMax);
    HL_FUZZ_CHECK(search.find("||") == std::string::npos);
    return 0;
}
