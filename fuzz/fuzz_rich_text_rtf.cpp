// links: hl_core Qt6::Gui
// sources: screens/documents/widgets/HLRichTextRTF.cpp
// The stored format of the rich texts (notes, documents, task texts) as the rich editor loads it: any text read into
// a text document, and the document written back. No input crashes or hangs the reader; whatever it took is written
// as RTF that reads back.
#include "fuzz/HLFuzzCheck.h"
#include "screens/documents/widgets/HLRichTextRTF.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // A text document lays out with fonts: an application without a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    QTextDocument document;
    if (!HLRTFToDocument(text, document)) {
        HL_FUZZ_CHECK(!HLIsRTF(text));
        return 0;
    }
    const std::string written = HLDocumentToRTF(document);
    HL_FUZZ_CHECK(HLIsRTF(written));
    QTextDocument again;
    HL_FUZZ_CHECK(HLRTFToDocument(written, again));
    HL_FUZZ_CHECK(again.toPlainText() == document.toPlainText());
    return 0;
}
