// links: hl_core
// The RTF reader on any text: RtfToPlainText ends on every input without raising, crashing or hanging.
#include "core/qdFuncsRtf.h"
#include "fuzz/HLFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    (void)RtfToPlainText(text);
    (void)RtfToPlainText("{\\rtf1 " + text + "}");
    return 0;
}
