// links: hl_platform_mail
// The .msg files of the mail folders as the store reads them (through the compound-file reader): the input is the
// file. No input crashes or hangs the reader; a file it cannot read is an item with its error, and every text it
// gives is UTF-8.
#include "core/HLRunTime.h"
#include "fuzz/HLFuzzCheck.h"
#include "platform/mail/HLMailStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace hl;
namespace fs = std::filesystem;

namespace {

fs::path gFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFile = fuzz::TempFolder() / "nachricht.msg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(gFile, data, size);
    const THLMailItem item = HLParseMsgFile(gFile.string());
    HL_FUZZ_CHECK(item.Path == gFile.string());
    for (const std::string* text : {&item.Subject, &item.Body, &item.SenderName, &item.SenderEmailAddress, &item.To})
        HL_FUZZ_CHECK(IsValidUtf8(*text));
    return 0;
}
