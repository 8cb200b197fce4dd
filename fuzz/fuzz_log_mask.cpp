// links: hl_server
// The masking of log texts from outside (parameter blocks, statements, paths): no input crashes it, and masking
// what it gave once more changes nothing.
#include "fuzz/HLFuzzCheck.h"
#include "server/HLRESTLogMask.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::string masked = HLMaskSecretsInLogText(text);
    HL_FUZZ_CHECK(HLMaskSecretsInLogText(masked) == masked);
    const std::size_t half = text.size() / 2;
    HLMaskSecretsInLogPath(text, text.substr(half));
    return 0;
}
