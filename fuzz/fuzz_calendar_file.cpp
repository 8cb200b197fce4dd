// links: hl_platform_mail
// The iCalendar files of the task folder as the task import reads them: the input is the one .ics file of a folder
// of its own, listed by the task store with the identifier an earlier import kept for each task. No file crashes or
// hangs the reader; a file it cannot read gives one task with its error.
#include "fuzz/HLFuzzCheck.h"
#include "platform/mail/HLMailStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace hl;
namespace fs = std::filesystem;

namespace {

fs::path gFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFolder = fuzz::TempFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(gFolder / "aufgaben.ics", data, size);
    const THLTaskStore store(gFolder.string());
    const std::vector<THLStoreTask> tasks = store.Tasks();
    for (const THLStoreTask& task : tasks) {
        HL_FUZZ_CHECK(task.Error.empty() || tasks.size() == 1);
        (void)store.Identifier(task);
    }
    return 0;
}
