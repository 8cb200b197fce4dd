// links: hl_server
// The upload route's reader of a multipart body, which any peer that may upload sends: no input crashes it, the
// data it finds is a part of the body (never read beyond it), a body without a blank line is taken whole, and a
// part written the way a client writes it reads back as the data it was made of.
#include "fuzz/HLFuzzCheck.h"
#include "server/HLRESTUpload.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::Text(data, size);
    const std::string_view part = HLRESTMultipartData(body);
    HL_FUZZ_CHECK(part.size() <= body.size());
    HL_FUZZ_CHECK(part.empty() ||
                  (part.data() >= body.data() && part.data() + part.size() <= body.data() + body.size()));
    if (body.find("\r\n\r\n") == std::string_view::npos) HL_FUZZ_CHECK(part == body);

    // the input as the content of one part between a boundary and its closing line
    const std::string boundary = "--hlfuzzboundary";
    const std::string sent = boundary +
                             "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.bin\"\r\n"
                             "Content-Type: application/octet-stream\r\n\r\n" +
                             std::string(body) + "\r\n" + boundary + "--\r\n";
    HL_FUZZ_CHECK(HLRESTMultipartData(sent) == body);
    return 0;
}
