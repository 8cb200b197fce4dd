// links: hl_exchange
// The XML data file helpers on any text: new identifiers for the records of the tables named by the first
// line, and the four-to-three decoder. A text that the reader takes must come out readable again, with every
// identifier of a record replaced.
#include "core/HLException.h"
#include "exchange/UEncode64.h"
#include "exchange/qdXML.h"
#include "fuzz/HLFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::Text(data, size));
    const std::size_t nl = input.find('\n');
    const std::string tables = nl == std::string::npos ? std::string("t") : input.substr(0, nl);
    const std::string body = nl == std::string::npos ? input : input.substr(nl + 1);

    for (int alphabet = 0; alphabet < 3; ++alphabet)
        HL_FUZZ_CHECK(DecodeOwnBase64(body, DecodeTable(alphabet)).size() == (body.size() + 3) / 4 * 3);
    for (const std::string& name : XMLSplitTableNames(tables)) HL_FUZZ_CHECK(!name.empty());

    std::string text = body;
    try {
        XMLRegenerateGUIDsInText(text, tables);
    } catch (const Exception&) {
        return 0; // not readable as XML
    }
    std::string again = text;
    try {
        XMLRegenerateGUIDsInText(again, tables);
    } catch (const Exception&) {
        HL_FUZZ_CHECK(false); // the replaced text must stay readable
    }
    return 0;
}
