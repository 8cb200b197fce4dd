// links: hl_server
// The "Authorization: Basic ..." header value of the HTTP transport: no input crashes the reader; a value it
// refuses leaves user name and password empty; one it takes holds "Basic" (in any case) and the Base64 of
// "<user>:<password>", so that writing that form again reads back as the same user name and password, and the
// user name has no colon.
#include "fuzz/HLFuzzCheck.h"
#include "model/HLObjectMapping.h"
#include "server/HLHTTPServer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view value = fuzz::Text(data, size);
    std::string user = "x", password = "y";
    if (!HLDecodeBasicAuthorization(value, user, password)) {
        HL_FUZZ_CHECK(user.empty() && password.empty());
        return 0;
    }
    HL_FUZZ_CHECK(user.find(':') == std::string::npos);
    std::string again, againPassword;
    HL_FUZZ_CHECK(HLDecodeBasicAuthorization("Basic " + HLBase64Encode(user + ":" + password), again, againPassword));
    HL_FUZZ_CHECK(again == user && againPassword == password);
    return 0;
}
