// The catalogue, rate and day-factor prints with the values that are widest on paper: names of 80 characters, words
// longer than their column, amounts in the millions, a minus, quantities of five digits. With every column of the
// list shown, every word lies inside its own cell, no two texts are printed on each other and no column leaves the
// paper.
#include "screens/prices/HLPricesPrint.h"

#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/prices/HLPricegroupRatesRules.h"
#include "screens/prices/HLPricetableDaysRules.h"
#include "screens/prices/HLTreeCatalogItems.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace hl {
namespace {

const char* const kLongName = "Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage Nord";
// A single word without a blank, so a cell cannot wrap it between words the way it can wrap the
// name above.
const char* const kLongWord = "Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungen";

// The count is one past the last column number: a count of 3 gives the columns 0, 1 and 2.
std::vector<int> AllColumns(int count) {
    std::vector<int> columns;
    for (int c = 0; c < count; ++c) columns.push_back(c);
    return columns;
}

// Prepares the report once and takes the layout faults, the warnings and the plain text from the
// same pages. Each string of shown must occur unbroken in that text. A null report ends this
// helper but not the calling test, which goes on to its next print.
void ExpectEveryWordInItsCell(const std::unique_ptr<THLReport>& report, const std::vector<std::string>& shown,
                              const std::string& name) {
    // Failures below carry the lines of this helper, so the trace is what tells which print they
    // belong to.
    SCOPED_TRACE(name);
    ASSERT_TRUE(report);
    const THLRPPrepared pages = report->Prepare();
    // Compared with an empty list instead of asking whether it is empty, so a failure prints the
    // faults themselves.
    EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
    EXPECT_EQ(pages.Warnings, std::vector<std::string>{}) << "every column fits the paper";
    const std::string text = pages.PlainText();
    for (const std::string& value : shown) EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
    // With HL_PRINT_OUT set to a directory the pages are also written there as PDF. The name
    // becomes the file name, so two prints of the same name would share one file.
    if (const char* out = std::getenv("HL_PRINT_OUT")) HLRPExportPDF(pages, std::string(out) + "/" + name + ".pdf");
}

TEST(PricesPrintWidths, TheCatalogueHoldsItsWidestValues) {
    std::vector<TCatalogItemRec> rows;
    // The expected totals are quantity times price: 12345 × 1234567.89 = 15240740602.05 for the
    // first row, and -2.5 × 12345.67 = -30864.175, printed as -30.864,18 €, for the second.
    // Changing a value here means changing the strings looked for below.
    const struct {
        const char* Name;
        float Quantity;
        double Payable, Accountable;
    } items[] = {
        {kLongName, 12345, 999999.99, 1234567.89}, {kLongWord, -2.5, 12345.67, 98765.43}, {"Kies", 1000, 1.5, 2}};
    int number = 100000;
    for (const auto& i : items) {
        TCatalogItemRec r;
        // The key takes the number before the next line counts it up, so the first row has the key
        // {100000} and the number 100000.
        r.CatalogItem_Nr = "{" + std::to_string(number) + "}";
        r.itemnumber = number++;
        r.nodetext = i.Name;
        r.nodecomment = "Rückfrage beim Bauherrn";
        r.quantity = i.Quantity;
        r.itemunit = "Stk.";
        r.PricePayable = Currency::FromDouble(i.Payable);
        r.PriceAccountable = Currency::FromDouble(i.Accountable);
        r.currency_lcid = 1031;
        r.itemcategoryname = "Gartenbau und Landschaftspflege";
        r.active = true;
        rows.push_back(r);
    }
    // Both switches follow the one loop variable, so the same rows are printed with neither and
    // then with both.
    for (const bool grouped : {false, true})
        ExpectEveryWordInItsCell(
            HLCatalogItemsBuildReport(AllColumns(hlcicCount), HLCatalogItemsPrintDataset(rows), grouped, grouped,
                                      HLFRSettingsOf(SysConfiguration)),
            {"12345,00 Stk.", "-2,50 Stk.", "1.234.567,89 €", "15.240.740.602,05 €", "-30.864,18 €"},
            grouped ? "catalogue-grouped" : "catalogue");
}

TEST(PricesPrintWidths, TheRatesAndDayFactorsHoldTheirWidestValues) {
    std::vector<TPricegroupRateRec> rates;
    for (const char* name : {kLongName, kLongWord}) {
        TPricegroupRateRec r;
        // The first letter makes the key, {G} and {B} here; two names with the same initial would
        // give two rows one key.
        r.pricegrouprate_nr = std::string("{") + name[0] + "}";
        r.pricegroupname = name;
        r.nodecomment = kLongName;
        r.priceperunit = Currency::FromDouble(1234567.89);
        r.priceperday = Currency::FromDouble(-98765.43);
        r.priceperdaythreshold = 12345.5F;
        r.billingunit = 1440;
        r.fulltimestampthreshold = 1440;
        r.currency_lcid = 1031;
        r.creatorname = "Jörg Ähnlich-Großmann von Hohenstein";
        r.date_created = EncodeDate(2026, 12, 31);
        r.active = true;
        rates.push_back(r);
    }
    // The expected prices come from the list's own cell text function. This shows that the print
    // holds the text of the list, not that the text itself is right.
    ExpectEveryWordInItsCell(HLPricegroupRatesBuildReport(AllColumns(hlpgrcCount), HLPricegroupRatesPrintDataset(rates),
                                                          HLFRSettingsOf(SysConfiguration)),
                             {HLPricegroupRateCellText(rates[0], hlpgrcPricePerUnit),
                              HLPricegroupRateCellText(rates[0], hlpgrcPricePerDay),
                              "Jörg Ähnlich-Großmann von Hohenstein"},
                             "rates");
    std::vector<TPricetableDayRec> days;
    TPricetableDayRec d;
    d.Pricetableday_Nr = "{1}";
    d.weekday_start = 1;
    d.weekday_end = 7;
    d.date_fromtime = EncodeTime(0, 0, 0, 0);
    d.date_tilltime = EncodeTime(23, 59, 0, 0);
    d.factor = 12.345F;
    d.active = true;
    days.push_back(d);
    // The last column plus one serves as the count, so the creation date is printed too, although
    // d leaves it unset.
    ExpectEveryWordInItsCell(HLPricetableDaysBuildReport(AllColumns(hlptdcDateCreated + 1),
                                                         HLPricetableDaysPrintDataset(days),
                                                         HLFRSettingsOf(SysConfiguration)),
                             {HLPricetableDayCellText(d, hlptdcFactor)}, "days");
}

} // namespace
} // namespace hl
