#include "reporting/HLFRTemplateUpgrade.h"

#include "reporting/HLRPReport.h"
#include "reporting/HLRPTemplate.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {
namespace {

const char* const kColumns = R"({"pages": [{"name": "Page1", "bands": [
  {"kind": "columnHeader", "name": "ghColumns", "height": 0.6, "objects": [
    {"kind": "memo", "name": "memPriceCol", "width": 2, "height": 0.5, "text": "Preis"},
    {"kind": "memo", "name": "memPriceSumCol", "left": 2, "width": 2, "height": 0.5, "text": "Summe"}]},
  {"kind": "masterData", "name": "ddInvoiceitems", "height": 0.6, "objects": [
    {"kind": "memo", "name": "memPrice", "width": 2, "height": 0.5, "text": "1"},
    {"kind": "memo", "name": "memFillerPrice", "width": 2, "height": 0.5, "text": ""},
    {"kind": "memo", "name": "memPriceSum", "left": 2, "width": 2, "height": 0.5, "text": "2"}]}]}]})";

TEST(HLFRTemplateUpgrade, HiddenColumnsAreRemovedWithHeaderAndFiller) {
    struct Case {
        const char* name;
        std::function<void(THLReport&)> set;
        bool removed;
    };
    const Case cases[] = {
        {"no visibility variable", [](THLReport&) {}, true},
        {"False, any case", [](THLReport& r) { r.SetVariable("memPriceCol_Visible", Variant("False")); }, true},
        {"the expression false", [](THLReport& r) { r.SetVariableExpression("memPriceCol_Visible", "false"); }, true},
        {"0 keeps it", [](THLReport& r) { r.SetVariable("memPriceCol_Visible", Variant("0")); }, false},
        {"true keeps it", [](THLReport& r) { r.SetVariableExpression("memPriceCol_Visible", "true"); }, false},
    };
    for (const Case& c : cases) {
        THLReport report(HLRPLoadTemplate(kColumns));
        c.set(report);
        EXPECT_EQ(RemoveHiddenColumn(report, "Price"), c.removed) << c.name;
        THLRPTemplate& t = report.Template();
        for (const char* memo : {"memPrice", "memPriceCol", "memFillerPrice"})
            EXPECT_EQ(t.FindObject(memo) == nullptr, c.removed) << c.name << ": " << memo;
        // A name that only begins like the column's stays.
        EXPECT_NE(t.FindObject("memPriceSum"), nullptr) << c.name;
        EXPECT_NE(t.FindObject("memPriceSumCol"), nullptr) << c.name;
    }
    // Without the data memo nothing is removed, not even a header of that name.
    THLReport report(HLRPLoadTemplate(kColumns));
    ASSERT_TRUE(RemoveHiddenColumn(report, "Price"));
    EXPECT_FALSE(RemoveHiddenColumn(report, "Price"));
    EXPECT_FALSE(RemoveHiddenColumn(report, "Quantity"));
}

} // namespace
} // namespace hl
