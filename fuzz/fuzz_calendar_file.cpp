// links: hl_platform_mail
// The iCalendar files of the task folder as the task import reads them: the input is the one .ics file of a folder
// of its own, listed by the task store with the identifier an earlier import kept for each task. No file crashes or
// hangs the reader; a file it cannot read gives one task with its error.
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

fs::path gFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (fs::temp_directory_path() / "hlfuzz-ics-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    gFolder = folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(gFolder / "aufgaben.ics", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const THLTaskStore store(gFolder.string());
    const std::vector<THLStoreTask> tasks = store.Tasks();
    for (const THLStoreTask& task : tasks) {
        HL_FUZZ_CHECK(task.Error.empty() || tasks.size() == 1);
        (void)store.Identifier(task);
    }
    return 0;
}
