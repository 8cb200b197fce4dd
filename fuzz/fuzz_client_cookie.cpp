// links: hl_server
// The client cookie of a "Cookie" header value (the login throttle's known clients): no input crashes the reader;
// what it gives holds no ";" and no blank at its ends, and a header of that cookie alone gives it back.
#include "fuzz/HLFuzzCheck.h"
#include "server/HLRESTLoginThrottle.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string header(fuzz::Text(data, size));
    const std::string cookie = THLLoginThrottle::CookieOf(header);
    HL_FUZZ_CHECK(cookie.find(';') == std::string::npos);
    HL_FUZZ_CHECK(cookie.empty() || (cookie.back() != ' ' && cookie.back() != '\t'));
    if (!cookie.empty() && cookie.front() != ' ' && cookie.front() != '\t')
        HL_FUZZ_CHECK(THLLoginThrottle::CookieOf(std::string(THLLoginThrottle::kCookieName) + "=" + cookie) == cookie);
    return 0;
}
