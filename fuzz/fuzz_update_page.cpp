// links: hl_exchange
// The check page of the update host as the update check reads it: the page's lines (ending at CR or LF) read into
// the update information, and the version it announces compared with the program's as the check compares them. No
// page crashes or hangs the reader, and a version is never newer than itself.
#include "core/qdFuncsVersion.h"
#include "exchange/HLUpdate.h"
#include "fuzz/HLFuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string page(fuzz::Text(data, size));
    std::replace(page.begin(), page.end(), '\n', '\r');
    std::istringstream lines(page);
    THLUpdateInfo info;
    for (std::string line; std::getline(lines, line, '\r');) (void)HLParseUpdatePageLine(line, info);
    for (const bool build : {false, true}) {
        (void)VersionIsNewer(info.newversion, "1.0.0.1", true, build);
        HL_FUZZ_CHECK(!VersionIsNewer(info.newversion, info.newversion, true, build));
    }
    return 0;
}
