// links: hl_core
// The zlib readers on any bytes: a stream that is no zlib stream, or a broken one, raises hl::Exception; any other
// exception, a crash or a hang is a fault.
#include "core/HLException.h"
#include "core/qdFuncsZlib.h"
#include "fuzz/HLFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::Text(data, size));
    std::stringstream in(bytes), out;
    try {
        DecompressStreamToStream(in, out);
    } catch (const Exception&) {
    }
    try {
        (void)DecompressText(bytes, TZTextEncoding::Ansi);
    } catch (const Exception&) {
    }
    try {
        (void)DecompressText(bytes, TZTextEncoding::Utf8);
    } catch (const Exception&) {
    }
    return 0;
}
