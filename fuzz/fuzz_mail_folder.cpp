// links: hl_platform_mail
// The mail folders of the mail import as the store lists them: the input is both an mbox file and a single .eml file
// in a mail root of its own (an input that does not begin with "From " is no mbox file and is not listed as one).
// Every folder is listed, and every item's original bytes are read as the import saves them. No input crashes or
// hangs the store; the bytes of an item are never more than its file holds, and a second listing gives the same
// items.
#include "fuzz/HLFuzzCheck.h"
#include "platform/mail/HLMailStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace hl;
namespace fs = std::filesystem;

namespace {

fs::path gRoot;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gRoot = fuzz::TempFolder();
    fs::create_directories(gRoot / "Dateien");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(gRoot / "Archiv", data, size);
    fuzz::WriteFile(gRoot / "Dateien" / "nachricht.eml", data, size);
    THLMailStoreSettings settings;
    settings.MailRoots = {gRoot.string()};
    const THLMailStore store(settings);
    for (const THLMailFolder& folder : store.Folders()) {
        const std::vector<THLMailItem> items = store.Items(folder);
        for (const THLMailItem& item : items) {
            std::string bytes;
            if (store.ReadBytes(item, bytes)) HL_FUZZ_CHECK(bytes.size() <= size);
        }
        const std::vector<THLMailItem> again = store.Items(folder);
        HL_FUZZ_CHECK(again.size() == items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            HL_FUZZ_CHECK(again[i].Key == items[i].Key && again[i].Subject == items[i].Subject);
    }
    return 0;
}
