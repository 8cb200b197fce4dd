// links: hl_report_engine
// sources: screens/tasks/widgets/HLTodoHtmlImport.cpp
// "Import Html" of the task dialog: the bytes of any file read as an HTML document and taken as text. No input
// crashes or hangs it, and the same file gives the same text twice.
#include "fuzz/HLFuzzCheck.h"
#include "screens/tasks/widgets/HLTodoHtmlImport.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(fuzz::Text(data, size));
    // pictures are looked for in a folder that holds none
    const std::string text = HLTodoHtmlImportText(html, "/nonexistent");
    HL_FUZZ_CHECK(HLTodoHtmlImportText(html, "/nonexistent") == text);
    return 0;
}
