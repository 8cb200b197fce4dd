// links: hl_platform_mail
// The .msg files of the mail folders as the store reads them (through the compound-file reader): the input is the
// file. No input crashes or hangs the reader; a file it cannot read is an item with its error, and every text it
// gives is UTF-8.
#include "core/HLRunTime.h"
#include "fuzz/HLFuzzCheck.h"
#include "platform/mail/HLMailStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace hl;
namespace fs = std::filesystem;

namespace {

fs::path gFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (fs::temp_directory_path() / "hlfuzz-msg-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    gFile = fs::path(folder) / "nachricht.msg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const THLMailItem item = HLParseMsgFile(gFile.string());
    HL_FUZZ_CHECK(item.Path == gFile.string());
    for (const std::string* text : {&item.Subject, &item.Body, &item.SenderName, &item.SenderEmailAddress, &item.To})
        HL_FUZZ_CHECK(IsValidUtf8(*text));
    return 0;
}
