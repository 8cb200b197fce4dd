// labels: sqlite
// The built-in invoice, quote and reminder layouts with the values that are widest on paper: quantities of four and
// five digits, four decimals and a minus, amounts in the ten millions, rates with three decimals, names of 80
// characters and words longer than their column. Every word of the written PDF lies inside its own cell, and no
// two texts are printed on each other.
#include "model/invoices/HLInvoiceEdit.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "reporting/HLFRInvoicePrint.h"
#include "reporting/HLFRQuotePrint.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"

#include <algorithm>

namespace hl::test::documentprint {

class ExtremeValues : public DocumentPrint {
protected:
    struct TLine {
        const char* Name;
        double Quantity;
        double Price;
        double Discount;
    };
    // Quantities, prices, rates and names at their widest.
    static std::vector<TLine> Lines() {
        return {
            {"Beratung", 100, 999.99, 0},
            {"Pflanzen", 1000, 12345.67, 0},
            {"Kies", 12345, 1.5, 12.5},
            {"Zugabe", 1234.5678, 9999.9999, 100},
            {"Rückgabe", -0.3333, 999999.99, 0},
            {"Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage Nord", 2, 50, 33.333},
            {"Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungen", 1, 10, 7.5},
        };
    }
    THLItemList ItemList(bool quote) const {
        THLItemList list;
        list.IsQuote = quote;
        for (const TLine& l : Lines()) {
            TInvoiceItemRec r = HLNewItemRow("", l.Name, "", 19, l.Quantity, Currency::FromDouble(l.Price), Date(), 19);
            r.itemunit_nr = kHLItemUnitPieceNr;
            r.discountpercentage = l.Discount;
            list.Rows.push_back(r);
        }
        HLRecalcGroupSum(list, {}, true);
        return list;
    }
    // The print's pages through the print dialog, written as the PDF a user gets of them.
    std::string Written(const std::string& name) {
        const std::string pdf = (fs::path(Out()) / (name + ".pdf")).string();
        EXPECT_TRUE(HLRPExportPDF(fOutputs->LastPrinted, pdf));
        return pdf;
    }
    void ExpectEveryWordInItsCell(const std::string& name, const std::vector<std::string>& shown) {
        SCOPED_TRACE(name);
        const std::string pdf = Written(name);
        EXPECT_EQ(WordsOutsideTheirCells(pdf, fOutputs->LastPrinted), std::vector<std::string>{});
        EXPECT_EQ(TextsOutsideTheirBoxes(fOutputs->LastPrinted), std::vector<std::string>{});
        EXPECT_EQ(OverlappingTexts(fOutputs->LastPrinted), std::vector<std::string>{});
        // A value read as one line: a unit that went to a second line still follows its number.
        std::string text = Shell("pdftotext '" + pdf + "' - 2>/dev/null");
        std::replace(text.begin(), text.end(), '\n', ' ');
        for (const std::string& value : shown) EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
        Shell("pdftoppm -r 100 -png '" + pdf + "' '" + (fs::path(Out()) / name).string() + "'");
    }
    static THLInvoicePrintOptions ToTheDialog() {
        THLInvoicePrintOptions o;
        o.preview = false;
        o.templatename = "einfach";
        return o;
    }
};

// The values as a reader must see them: whole, with their signs, and the rates with the decimals they have.
const std::vector<std::string> kShown = {"100,00 Stk.",  "1.000,00 Stk.", "12.345,00 Stk.", "1.234,5678 Stk.",
                                         "-0,3333 Stk.", "12.345,67",     "999.999,99",     "12,5%",
                                         "33,333%",      "100%",          "7,5%",           "19%"};

TEST_P(ExtremeValues, TheInvoiceLayoutsHoldEveryValueInItsCell) {
    THLUserContext user;
    user.UserNr = Id(1);
    for (const int outputType : {hliotPrint, hliotGiroCode}) {
        THLInvoiceEdit e(*C(), user, Sys());
        e.InitNew(kClient, "", kContact);
        e.Record().ordernumber = "PO-1";
        e.Record().hasvat = true;
        e.ChooseOutputType(static_cast<THLInvoiceOutputType>(outputType));
        e.Items.Rows = ItemList(false).Rows;
        ASSERT_TRUE(e.Save()) << testing::PrintToString(fDialogs->Shown);
        ASSERT_TRUE(PrintInvoiceReport(e.Record().invoice_nr, ToTheDialog(), PrintContext()));
        std::vector<std::string> shown = kShown;
        shown.push_back("12.345.670,00"); // 1.000 × 12.345,67
        ExpectEveryWordInItsCell("invoice-" + std::to_string(outputType), shown);
    }
}

TEST_P(ExtremeValues, TheQuoteLayoutHoldsEveryValueInItsCell) {
    THLUserContext user;
    user.UserNr = Id(1);
    THLItemList list = ItemList(true);
    ASSERT_TRUE(HLPostItems(*C(), user, list, kQuote));
    ASSERT_TRUE(PrintQuoteReport(kQuote, ToTheDialog(), PrintContext()));
    ExpectEveryWordInItsCell("quote", kShown);
}

TEST_P(ExtremeValues, TheReminderLayoutHoldsEveryValueInItsCell) {
    Exec("update invoices set total = 12345670, vat = 2345677.30, totalbeforediscount = 12345670, "
         "payment_received = 1234567.89");
    Exec("update invoicereminders set reminderlevel = 3, reminderfee = 12345.67");
    ASSERT_TRUE(PrintInvoiceReminderReport(kReminder, ToTheDialog(), PrintContext()));
    ExpectEveryWordInItsCell("reminder", {"14.691.347,30", "1.234.567,89", "13.456.779,41", "12.345,67"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExtremeValues, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
