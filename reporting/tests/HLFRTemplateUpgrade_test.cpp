/*
 * The tests build small report templates from JSON, run the invoice template functions on them and
 * check the result through the template's objects or the prepared pages. Two cover
 * RemoveHiddenColumn, which takes a column out of heading and rows and closes the gap. The others
 * cover the upgrade of older invoice layouts: memo names, item-row rules, the position text and
 * the version kept in the page's Tag. Each case loads its own report because the functions change
 * the template in place. Visibility variables, datasets and developer switch have to be set before
 * the call that reads them.
 */
#include "reporting/HLFRTemplateUpgrade.h"

#include "core/qdFuncsErrors.h"
#include "core/qdFuncsText.h"
#include "tests/support/HLTestDialogs.h"

#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/HLRPTemplate.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {
namespace {

// Three memos belong to the column "Price": memPrice with the data, memPriceCol as its heading and
// memFillerPrice, which lies in the same place as memPrice. The two PriceSum memos share the
// beginning of the name and must survive, so a removal by prefix would fail here.
const char* const kColumns = R"({"pages": [{"name": "Page1", "bands": [
  {"kind": "columnHeader", "name": "ghColumns", "height": 0.6, "objects": [
    {"kind": "memo", "name": "memPriceCol", "width": 2, "height": 0.5, "text": "Preis"},
    {"kind": "memo", "name": "memPriceSumCol", "left": 2, "width": 2, "height": 0.5, "text": "Summe"}]},
  {"kind": "masterData", "name": "ddInvoiceitems", "height": 0.6, "objects": [
    {"kind": "memo", "name": "memPrice", "width": 2, "height": 0.5, "text": "1"},
    {"kind": "memo", "name": "memFillerPrice", "width": 2, "height": 0.5, "text": ""},
    {"kind": "memo", "name": "memPriceSum", "left": 2, "width": 2, "height": 0.5, "text": "2"}]}]}]})";

// Only the word false, in whatever case and as a value or an expression, or a missing variable
// lets the column go. The text "0" does not count as false. The return value has to agree with
// what happened to the template, so both are checked against the same flag.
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
    // The first call has to succeed, since no visibility variable is set; the second then meets a
    // template whose memPrice is already gone and reports false. A repeated call is therefore
    // harmless, and so is one for a column the template never had.
    ASSERT_TRUE(RemoveHiddenColumn(report, "Price"));
    EXPECT_FALSE(RemoveHiddenColumn(report, "Price"));
    EXPECT_FALSE(RemoveHiddenColumn(report, "Quantity"));
}

// A column left out leaves no hole: the columns between it and the description move over, and the description
// takes its width, in the heading and in the rows; a band without the column keeps its objects where they are.
const char* const kRow = R"({"pages": [{"name": "Page1", "bands": [
  {"kind": "masterData", "name": "mdHead", "height": 0.6, "objects": [
    {"kind": "memo", "name": "memDueDateLabel", "left": 10, "width": 2, "height": 0.5, "text": "Fällig"}]},
  {"kind": "columnHeader", "name": "ghColumns", "height": 0.6, "objects": [
    {"kind": "memo", "name": "memItemPosCol", "left": 0, "width": 1, "height": 0.5, "text": "Pos."},
    {"kind": "memo", "name": "memItemDateCol", "left": 1, "width": 2, "height": 0.5, "text": "Datum"},
    {"kind": "memo", "name": "memItemtextCol", "left": 3, "width": 5, "height": 0.5, "text": "Text"},
    {"kind": "memo", "name": "memVATPercentageCol", "left": 8, "width": 1, "height": 0.5, "text": "%"},
    {"kind": "memo", "name": "memVATPriceCol", "left": 9, "width": 2, "height": 0.5, "text": "MwSt."},
    {"kind": "memo", "name": "memPriceSumCol", "left": 11, "width": 2, "height": 0.5, "text": "Betrag"}]},
  {"kind": "masterData", "name": "ddInvoiceitems", "height": 0.6, "objects": [
    {"kind": "memo", "name": "memItemPos", "left": 0, "width": 1, "height": 0.5, "text": "1"},
    {"kind": "memo", "name": "memItemDate", "left": 1, "width": 2, "height": 0.5, "text": "d"},
    {"kind": "memo", "name": "memItemtext", "left": 3, "width": 5, "height": 0.5, "text": "t"},
    {"kind": "memo", "name": "memVATPercentage", "left": 8, "width": 1, "height": 0.5, "text": "7"},
    {"kind": "memo", "name": "memVATPrice", "left": 9, "width": 2, "height": 0.5, "text": "0,07"},
    {"kind": "memo", "name": "memPriceSum", "left": 11, "width": 2, "height": 0.5, "text": "1,00"}]}]}]})";

// The freed width goes to the description, and the columns between it and the gap shift by the
// same amount. Heading and rows are measured separately, as they are different memos in different
// bands that must stay aligned.
TEST(HLFRTemplateUpgrade, ALeftOutColumnLeavesNoHole) {
    struct Case {
        const char* Column;
        // left and width in cm after the removal: description, VAT rate, sum, position
        double TextLeft, TextWidth, RateLeft, SumLeft, PosLeft;
    };
    // All three columns are 2 cm wide, so the description always grows from 5 to 7. Without
    // VATPrice (left 9) the rate moves from 8 to 10 and the sum stays at 11. Without ItemDate
    // (left 1) the description moves from 3 to 1 and still ends at 8, so the rate stays. Without
    // PriceSum the rate moves to 10 as well.
    const Case cases[] = {
        {"VATPrice", 3, 7, 10, 11, 0}, // right of the description: the rate moves right
        {"ItemDate", 1, 7, 8, 11, 0},  // left of it: the description moves left
        {"PriceSum", 3, 7, 10, 13, 0}, // the last column: everything between moves over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        THLReport report(HLRPLoadTemplate(kRow));
        report.SetVariable(std::string("mem") + c.Column + "Col_Visible", Variant("false"));
        ASSERT_TRUE(RemoveHiddenColumn(report, c.Column));
        THLRPTemplate& t = report.Template();
        // Positions are stored in the engine's own unit, so dividing by HLRPcm(1) gives
        // centimetres. A missing object yields -1, which matches no expected value because lefts
        // and widths are never negative; the check then fails instead of dereferencing null.
        const auto cm = [&](const char* name, bool width = false) {
            const THLRPObject* o = t.FindObject(name);
            return o ? (width ? o->Width : o->Left) / HLRPcm(1) : -1.0;
        };
        for (const char* suffix : {"", "Col"}) {
            const std::string text = std::string("memItemtext") + suffix,
                              rate = std::string("memVATPercentage") + suffix,
                              sum = std::string("memPriceSum") + suffix, pos = std::string("memItemPos") + suffix;
            EXPECT_NEAR(cm(text.c_str()), c.TextLeft, 0.01) << suffix;
            EXPECT_NEAR(cm(text.c_str(), true), c.TextWidth, 0.01) << suffix;
            EXPECT_NEAR(cm(rate.c_str()), c.RateLeft, 0.01) << suffix;
            // In the PriceSum case the sum memo itself has been removed, so cm would return -1 and
            // the 13 in the table is not compared.
            if (std::string(c.Column) != "PriceSum") {
                EXPECT_NEAR(cm(sum.c_str()), c.SumLeft, 0.01) << suffix;
            }
            EXPECT_NEAR(cm(pos.c_str()), c.PosLeft, 0.01) << suffix;
        }
        // The label stands at 10 cm in a band that holds none of the columns. A shift applied to
        // the whole page instead of to the columns' bands would move it.
        EXPECT_NEAR(cm("memDueDateLabel"), 10, 0.01) << "outside the columns' bands";
    }
}

// An invoice template of the old layout: numbered memos, no rules.
const char* const kOldInvoice = R"({"pages": [{"name": "Page1", "bands": [
  {"kind": "columnHeader", "name": "ghColumns", "height": 0.6, "objects": [
    {"kind": "memo", "name": "Memo15", "width": 2, "height": 0.5, "text": "Datum"},
    {"kind": "memo", "name": "Memo17", "left": 2, "width": 8, "height": 0.5, "text": "Text"}]},
  {"kind": "masterData", "name": "ddInvoiceitems", "dataSet": "sqlInvoiceItems", "height": 0.5, "objects": [
    {"kind": "memo", "name": "Memo23", "width": 1, "height": 0.5, "text": "[ddInvoiceitems.tag]"},
    {"kind": "memo", "name": "Memo24", "left": 1, "width": 8, "height": 0.5,
     "text": "[sqlInvoiceItems.\"invoiceitemname\"]"},
    {"kind": "memo", "name": "Memo28", "left": 9, "width": 2, "height": 0.5, "text": "[sqlInvoiceItems.\"total\"]"},
    {"kind": "line", "name": "LineSeperator", "width": 10, "height": 0}]}]}]})";

// The rows cover the item types the rules tell apart: 2 is a heading, 0 a priced position, 1 a
// separator and 4 a subtotal. itemposnumber is empty throughout, so printed position numbers can
// come only from the band's counter. The dataset's name must equal the band's dataSet, or the rows
// would not reach the band.
THLReport OldInvoice() {
    THLReport report(HLRPLoadTemplate(kOldInvoice));
    auto items = std::make_shared<THLRPDataset>(
        "sqlInvoiceItems", std::vector<std::string>{"itemtype", "invoiceitemname", "total", "itemposnumber"});
    items->AddRow({Variant(2), Variant("Phase 1"), Variant(0), Variant("")});
    items->AddRow({Variant(0), Variant("Beratung"), Variant(100), Variant("")});
    items->AddRow({Variant(1), Variant("Trenner"), Variant(0), Variant("")});
    items->AddRow({Variant(0), Variant("Umsetzung"), Variant(200), Variant("")});
    items->AddRow({Variant(4), Variant("Zwischensumme"), Variant(300), Variant("")});
    report.AddDataset(items);
    return report;
}

TEST(HLFRTemplateUpgrade, AnOldInvoiceGetsTheCurrentNamesAndItemRows) {
    THLReport report = OldInvoice();
    UpgradeInvoiceTemplate(report);
    THLRPTemplate& t = report.Template();
    for (const char* name : {"memItemDateCol", "memItemtextCol", "memItemPos", "memItemtext", "memPriceSum"})
        EXPECT_NE(t.FindObject(name), nullptr) << name;
    // The memo is renamed and not copied: its old name must no longer be found.
    EXPECT_EQ(t.FindObject("Memo24"), nullptr);
    const THLRPObject* header = t.FindObject("memItemDateCol");
    EXPECT_EQ(header->Font.Style & 1, 1);
    EXPECT_EQ(header->Font.Size, 9);
    EXPECT_EQ(header->Fill, std::optional<std::uint32_t>(0xF1F1F1));
    EXPECT_TRUE(t.FindObject("memItemPos")->HideZeros);

    const THLRPPrepared pages = report.Prepare();
    std::string rows;
    int boldHeadings = 0, underlinedSums = 0, separators = 0;
    // The rows string follows the order of the draw items, so it checks the sequence of rows and
    // of cells as well as the texts. substr(3) cuts off "mem": memItemPos with the text 1 adds
    // "ItemPos=1;". The heading adds its text alone, although its record carries a total of 0.
    for (const THLRPDrawItem& item : pages.Pages.at(0).Items) {
        if (item.Name == "memItemPos" || item.Name == "memItemtext" || item.Name == "memPriceSum")
            rows += item.Name.substr(3) + "=" + item.Text + ";";
        if (item.Name == "memItemtext" && item.Text == "Phase 1" && (item.Font.Style & 1)) ++boldHeadings;
        if (item.Name == "memPriceSum" && item.Text == "300" && (item.Font.Style & 4)) ++underlinedSums;
        // The line object belongs to the band that is printed for all five records, so a count of
        // 1 proves that it is suppressed in the other four.
        if (item.Name == "LineSeperator") ++separators;
    }
    // Positions are counted and priced; the separator shows its line only; the subtotal shows its sum.
    EXPECT_EQ(rows, "Itemtext=Phase 1;ItemPos=1;Itemtext=Beratung;PriceSum=100;ItemPos=2;Itemtext=Umsetzung;"
                    "PriceSum=200;Itemtext=Zwischensumme;PriceSum=300;");
    EXPECT_EQ(boldHeadings, 1);
    EXPECT_EQ(underlinedSums, 1);
    EXPECT_EQ(separators, 1);
}

TEST(HLFRTemplateUpgrade, CurrentNamesAndOwnRulesAreKept) {
    THLReport report = OldInvoice();
    // A template that already has the group's test name keeps the group's old names.
    report.Template().FindObject("Memo28")->Name = "memItemtext";
    // A single rule on one memo is enough for the upgrade to treat the rows as customised: it then
    // adds none of its own, and CounterWhen stays empty.
    report.Template().FindObject("Memo24")->Rules.push_back({"true", 0xFF0000, {}, {}, {}, {}});
    UpgradeInvoiceTemplate(report);
    // Memo23 would become memItemPos, a name that is still free here. It keeps its old name all
    // the same, because the memos of a group are renamed together or not at all.
    EXPECT_NE(report.Template().FindObject("Memo23"), nullptr);
    EXPECT_NE(report.Template().FindObject("Memo24"), nullptr);
    EXPECT_EQ(report.Template().FindBand("ddInvoiceitems")->CounterWhen, "") << "its own rules: no item-row rules";
    EXPECT_FALSE(RenameTemplateMemo(report, "Memo23", "memItemtext", 2)) << "the new name is taken";
    EXPECT_FALSE(RenameTemplateMemo(report, "Memo99", "memX", 2));
}

} // namespace
} // namespace hl

namespace hl {
namespace {

// The layout version of "Page1": marked current once, asking only while the developer switch is on, and the
// position memo falls back to the running counter.
TEST(HLFRTemplateUpgrade, TheLayoutVersion) {
    // The upgraded position text: the item's own number if it has one, otherwise the band's
    // running counter converted to text.
    const std::string counter = "[iif(<sqlInvoiceItems.\"itemposnumber\"> <> '', <sqlInvoiceItems.\"itemposnumber\">, "
                                "inttostr(ddInvoiceitems.tag))]";
    struct Case {
        const char* name;
        std::string page;
        int tag;
        std::string posText;
        bool developer;
        int answer;
        bool upgraded;
        int tagAfter;
        std::string posAfter;
    };
    // An upgrade writes 8 into the tag and replaces a position text that does not refer to
    // itemposnumber, even a plain "x". A text that already prints the item's number is kept,
    // whatever its upper and lower case. After a No the tag stays at 3, so the template still
    // counts as outdated. An answer of 0 means that no reply is queued.
    const std::vector<Case> cases = {
        {"version 7", "Page1", 7, "[ddInvoiceitems.tag]", false, 0, true, 8, counter},
        {"version 8 is left alone", "Page1", 8, "[ddInvoiceitems.tag]", false, 0, false, 8, "[ddInvoiceitems.tag]"},
        {"its own number", "Page1", 0, "[<sqlInvoiceItems.\"ItemPosNumber\">]", false, 0, true, 8,
         "[<sqlInvoiceItems.\"ItemPosNumber\">]"},
        {"the developer says no", "Page1", 3, "x", true, HLDialogIdNo, false, 3, "x"},
        {"the developer says yes", "Page1", 3, "x", true, HLDialogIdYes, true, 8, counter},
        {"no Page1", "Seite", 0, "x", false, 0, false, 0, "x"},
    };
    for (const Case& c : cases) {
        // The position texts contain quotation marks, which must be escaped before they are placed
        // inside a JSON string.
        const std::string json = R"({"pages": [{"name": ")" + c.page + R"(", "tag": )" + std::to_string(c.tag) +
                                 R"(, "bands": [{"kind": "masterData", "name": "ddInvoiceitems", "height": 0.5,
          "objects": [{"kind": "memo", "name": "memItemPos", "width": 1, "height": 0.5, "text": ")" +
                                 ReplaceAllCaseSensitive(c.posText, "\"", "\\\"") + R"("}]}]}]})";
        THLReport report(HLRPLoadTemplate(json));
        auto dialogs = std::make_shared<test::TQueuedDialogs>();
        if (c.answer) dialogs->Answers = {c.answer};
        HLSetDialogInteraction(dialogs);
        HLDeveloperSwitch = c.developer;
        EXPECT_EQ(UpgradeInvoiceTemplateVersion(report), c.upgraded) << c.name;
        // The developer switch and the dialog interaction are global. Both are reset before the
        // checks, so that the next case and other tests start from the normal state.
        HLDeveloperSwitch = false;
        HLSetDialogInteraction(nullptr);
        EXPECT_EQ(report.Template().Pages[0].Tag, c.tagAfter) << c.name;
        EXPECT_EQ(report.Template().FindObject("memItemPos")->Text, c.posAfter) << c.name;
        // With the switch off the upgrade runs without a question; with it on exactly one is
        // shown, whichever answer follows.
        EXPECT_EQ(dialogs->Shown.size(), c.developer ? 1u : 0u) << c.name;
        if (c.developer) {
            EXPECT_EQ(dialogs->Shown[0], "Vorlage aktualisieren|Die verwendete Vorlage muss auf die Version 8 "
                                         "aktualisiert werden.\r\n\r\nWollen Sie die Aktualisierung jetzt vornehmen?");
        }
    }
    // The tag is kept when a template is written back.
    THLRPTemplate t;
    // Without the tag in the saved form a template would look outdated again after loading and be
    // upgraded a second time.
    t.Pages.emplace_back();
    t.Pages[0].Tag = 8;
    EXPECT_EQ(HLRPLoadTemplate(HLRPSaveTemplate(t)).Pages[0].Tag, 8);
}

// A version-7 template prints the running counter for positions without a number of their own.
TEST(HLFRTemplateUpgrade, PositionsWithoutTheirOwnNumberAreCounted) {
    THLReport report(HLRPLoadTemplate(R"({"pages": [{"name": "Page1", "tag": 7, "bands": [
      {"kind": "masterData", "name": "ddInvoiceitems", "dataSet": "sqlInvoiceItems", "height": 0.5, "objects": [
        {"kind": "memo", "name": "memItemPos", "width": 1, "height": 0.5, "text": "[ddInvoiceitems.tag]"},
        {"kind": "memo", "name": "memItemtext", "left": 1, "width": 8, "height": 0.5,
         "text": "[sqlInvoiceItems.\"invoiceitemname\"]"}]}]}]})"));
    auto items = std::make_shared<THLRPDataset>(
        "sqlInvoiceItems", std::vector<std::string>{"itemtype", "invoiceitemname", "itemposnumber"});
    items->AddRow({Variant(0), Variant("Beratung"), Variant("")});
    items->AddRow({Variant(0), Variant("Umsetzung"), Variant("7.1")});
    items->AddRow({Variant(0), Variant("Abnahme"), Variant("")});
    report.AddDataset(items);
    UpgradeInvoiceTemplate(report);
    const THLRPPrepared prepared = report.Prepare();
    std::string positions;
    for (const THLRPDrawItem& item : prepared.Pages.at(0).Items)
        if (item.Name == "memItemPos") positions += item.Text + ";";
    // The counter also advances on the record that prints its own number. The third position
    // therefore shows 3 and not 2.
    EXPECT_EQ(positions, "1;7.1;3;");
}

} // namespace
} // namespace hl
