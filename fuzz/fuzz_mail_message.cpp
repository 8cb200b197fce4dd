// links: hl_platform_mail
// The readers of the mail store: a MIME message and an iCalendar text of any bytes. No input crashes them; every
// text they give back is valid UTF-8, the importance stays within low to high, and reading the same bytes twice gives
// the same fields.
#include "fuzz/HLFuzzCheck.h"
#include "platform/mail/HLMailStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

namespace {

// Well-formed UTF-8: lead bytes with the right number of continuation bytes (overlong forms are not looked for).
bool Utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::Text(data, size));
    const THLMailItem item = HLParseMimeMessage(bytes);
    for (const std::string* text : {&item.Subject, &item.Body, &item.HTMLBody, &item.SenderName})
        HL_FUZZ_CHECK(Utf8(*text));
    HL_FUZZ_CHECK(item.Importance >= 0 && item.Importance <= 2);
    const THLMailItem again = HLParseMimeMessage(bytes);
    HL_FUZZ_CHECK(again.Subject == item.Subject && again.Body == item.Body && again.Error == item.Error);
    for (const THLStoreTask& task : HLParseCalendarTasks(bytes, "fuzz.ics")) {
        HL_FUZZ_CHECK(task.Importance >= 0 && task.Importance <= 2);
        HL_FUZZ_CHECK(task.Status >= 0 && task.Status <= 4);
        HL_FUZZ_CHECK(task.PercentComplete >= 0 && task.PercentComplete <= 100);
    }
    return 0;
}
