// links: hl_rest_server hl_model
// The desktop REST client's reading of a server's answers: the envelope of every call, and the rows of a
// statement's answer as an in-memory table and as dictionaries under every encoding. No answer crashes them; an
// envelope read from a text reads back as itself once written, and one that is no JSON object changes nothing.
#include "data/HLFuncsDBCoreMemTable.h"
#include "fuzz/HLFuzzCheck.h"
#include "model/HLObjectJSONArrays.h"
#include "rest/server/HLRESTResponse.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

using namespace hl;

namespace {

bool Same(const THLAPIRESTResponse& a, const THLAPIRESTResponse& b) {
    return a.errorcode == b.errorcode && a.errortext == b.errortext && a.statuscode == b.statuscode &&
           a.statustext == b.statustext && a.return_ == b.return_;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    THLAPIRESTResponse response;
    response.errorcode = 7;
    response.errortext = "before";
    const THLAPIRESTResponse before = response;
    if (RestResponseFromJSON(text, response)) {
        THLAPIRESTResponse again;
        HL_FUZZ_CHECK(RestResponseFromJSON(RestResponseToJSON(response), again));
        HL_FUZZ_CHECK(Same(again, response));
    } else {
        HL_FUZZ_CHECK(Same(response, before));
    }
    for (const int encoding : {0, 1, 2}) {
        std::unique_ptr<THLMemTable> table(JSONArrayToDataset(text, nullptr, encoding));
        if (table) HL_FUZZ_CHECK(table->RecordCount() >= 0);
        try {
            JSONArrayToDictionaries(text, "id", encoding);
        } catch (const std::exception&) {
            // two rows of one key: refused as documented
        }
    }
    return 0;
}
