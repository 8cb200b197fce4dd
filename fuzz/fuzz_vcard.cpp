// links: hl_model
// The vCard files of the client import and the address book: any text read as a card, with the client and contact
// names the import gives it. A text that holds no card raises EHLVCardError (the import's error message); any other
// exception, a crash or a hang is a fault, and the same text always reads to the same card.
#include "fuzz/HLFuzzCheck.h"
#include "model/HLFuncsVCard.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    try {
        const THLVCard card = HLParseVCardText(text);
        const std::string client = HLVCardClientName(card), contact = HLVCardContactName(card);
        const THLVCard again = HLParseVCardText(text);
        HL_FUZZ_CHECK(HLVCardClientName(again) == client && HLVCardContactName(again) == contact);
        HL_FUZZ_CHECK(again.Emails == card.Emails && again.Phones == card.Phones && again.UID == card.UID);
    } catch (const EHLVCardError&) {
        // no card: the import says so
    }
    return 0;
}
