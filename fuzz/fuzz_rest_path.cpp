// links: hl_rest_server
// The request path of the REST server and the parameter texts under the three text encodings: the first byte
// picks the encoding, the rest is the URL-decoded path.
#include "core/qdFuncsGUID.h"
#include "fuzz/HLFuzzCheck.h"
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTIdentifiers.h"
#include "rest/server/HLRESTRequest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int encoding = data[0] % 3;
    const std::string_view path = fuzz::Text(data + 1, size - 1);

    THLRESTRequest request;
    HLRESTDecodePath(path, request, encoding);
    const std::size_t first = path.find('/');
    HL_FUZZ_CHECK(request.Object == path.substr(0, first));
    std::string_view id;
    if (first != std::string_view::npos) {
        id = path.substr(first + 1);
        id = id.substr(0, id.find('/'));
    }
    // The identifier in the system's own form (a GUID in any spelling braced, with dashes, upper case), which is
    // its own form again.
    HL_FUZZ_CHECK(request.ID == (id.empty() ? std::string("*") : HLRESTSystemIdentifier(id)));
    HL_FUZZ_CHECK(id.empty() || HLRESTSystemIdentifier(request.ID) == request.ID);

    // Whatever the peer sends decodes to some text, and every text the server encodes decodes to itself:
    // under the own 6-bit encoding this holds for the characters up to U+00FF, so only ASCII is checked there.
    const std::string decoded = DecodeRESTParameters(path, encoding);
    (void)decoded;
    const bool ascii =
        std::all_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (encoding != 1 || ascii)
        HL_FUZZ_CHECK(DecodeRESTParameters(EncodeRESTParameters(path, encoding), encoding) == path);

    std::string bytes;
    if (HLBase64Decode(path, bytes)) {
        HL_FUZZ_CHECK(bytes.size() <= path.size() / 4 * 3);
        std::string again;
        HL_FUZZ_CHECK(HLBase64Decode(HLBase64Encode(bytes), again) && again == bytes);
    }
    return 0;
}
