// links: hl_report_engine
// The report templates' texts: the first byte chooses the expression parser with an evaluation, the memo-text
// splitter or the template reader; the rest is the text. Refusals raise hl::Exception (the expression and
// template errors, conversions); anything else is a fault. A memo text without expressions stays as it was.
#include "core/HLException.h"
#include "fuzz/HLFuzzCheck.h"
#include "reporting/engine/HLRPExpression.h"
#include "reporting/engine/HLRPTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

namespace {

// Every field and variable reads as a short text, so that evaluation runs deep.
class AnyData : public THLRPContext {
public:
    bool FieldValue(std::string_view, std::string_view field, Variant& value) const override {
        value = Variant(std::string(field));
        return true;
    }
    bool VariableValue(std::string_view name, Variant& value) const override {
        value = Variant(static_cast<std::int64_t>(name.size()));
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(fuzz::Text(data + 1, size - 1));
    try {
        switch (data[0] % 3) {
        case 0:
            THLRPExpression::Parse(text).Evaluate(AnyData());
            break;
        case 1: {
            HL_FUZZ_CHECK(THLRPMemoText(text, false).Evaluate(AnyData()) == text);
            THLRPMemoText(text).Evaluate(AnyData(), "%2.2f", 1);
            break;
        }
        default:
            HLRPSaveTemplate(HLRPLoadTemplate(text));
        }
    } catch (const Exception&) {
        // refused: a clear error
    }
    return 0;
}
