// links: hl_report_engine
// The report templates a user edits, imports or keeps beside the program, as JSON files: any text read as a
// template, written back and read again, and laid out with a small dataset. A text that is no template raises
// EReportTemplate (the place of the fault); anything else the engine refuses raises hl::Exception. No template
// crashes or hangs the engine, and what the reader takes writes as JSON that reads back to the same text.
#include "core/HLException.h"
#include "fuzz/HLFuzzCheck.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPReport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    HLRPEnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    THLRPTemplate report;
    try {
        report = HLRPLoadTemplate(text);
    } catch (const Exception&) {
        return 0; // refused with its error
    }
    const std::string saved = HLRPSaveTemplate(report);
    HL_FUZZ_CHECK(HLRPSaveTemplate(HLRPLoadTemplate(saved)) == saved);
    try {
        THLReport layout(std::move(report));
        auto items = std::make_shared<THLRPDataset>("items", std::vector<std::string>{"a", "b", "name"});
        for (int i = 0; i < 3; ++i)
            items->AddRow({Variant(static_cast<std::int64_t>(i)), Variant(1.5 * i), Variant("Zeile")});
        layout.AddDataset(items);
        (void)layout.Prepare();
    } catch (const Exception&) {
        // the engine refused the template with its error
    }
    return 0;
}
