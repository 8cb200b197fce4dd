// The export options: columns by upper-case name and position, the computed names, the price and minute
// computations of project rows, the column letters and the number-format conversion.
#include "exchange/HLFuncsExport.h"

#include "core/HLException.h"
#include "data/HLFuncsDBCoreMemTable.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The second AddColumn finds the key PROJECTNAME taken, so the map keeps one entry. Its position
// is the count before the replacement, so the only column stands at position 1 and position 0
// stays empty.
TEST(ExportOptions, AddColumnReplacesByUpperCaseNameAndCountsTheReplacedColumn) {
    THLExportOptions o;
    o.AddColumn("Projectname", "first", true, false, 10, hlftString);
    THLExportField& f = o.AddColumn("PROJECTNAME", "second", false, true, 20, hlftInteger, true);
    ASSERT_EQ(o.Columns.size(), 1u);
    EXPECT_EQ(o.Columns.begin()->first, "PROJECTNAME");
    EXPECT_EQ(f.DisplayName, "second");
    EXPECT_EQ(f.ColumnPos, 1);
    EXPECT_FALSE(f.Visible);
    EXPECT_TRUE(f.SumUpInFooter);
    EXPECT_TRUE(f.HideZeroes);
    EXPECT_TRUE(f.HeaderIsWeekDay);
    EXPECT_EQ(f.ColumnWidth, 20);
    EXPECT_TRUE(o.showheader && o.showfooter && o.showalternaterowcolors);
    EXPECT_FALSE(o.exportguids);
}

TEST(ExportOptions, GetColumnByOrder) {
    THLExportOptions o;
    o.AddColumn("b", "B", true, false, 0, hlftAuto);
    o.AddColumn("a", "A", true, false, 0, hlftAuto);
    EXPECT_EQ(o.GetColumnByOrder(7), nullptr);
    EXPECT_EQ(o.GetColumnByOrder(0)->FieldName, "B");
    // The key must be upper case, as operator[] on the map would insert a null pointer for an
    // unknown key such as "b". B moves from 0 to 1, so position 0 is empty and B is hidden behind
    // A in both the lookup and the list.
    o.Columns["B"]->ColumnPos = 1; // two columns at position 1: the first in the map's order
    EXPECT_EQ(o.GetColumnByOrder(1)->FieldName, "A");
    EXPECT_EQ(o.ColumnListByOrder(), std::vector<std::string>({"A"}));
}

// Names are compared without regard to case, and the answer depends on the object too: PRICE is
// computed for projects but not for clients.
TEST(ExportOptions, ComputedNames) {
    struct Case {
        const char* name;
        THLEXExportObject object;
        bool computed;
    } cases[] = {
        {"minutesneeded", hleoProjects, true},
        {"PRICE", hleoProjects, true},
        {"PRICEPERBILLINGUNIT", hleoProjects, true},
        {"BILLINGUNIT", hleoProjects, true},
        {"TOTAL", hleoProjects, false},
        {"total_payable", hleoProjectitems, true},
        {"TOTAL_ACCOUNTABLE", hleoProjectitems, true},
        {"TOTALPRICEINTERN", hleoReporttotals, true},
        {"PRICE", hleoClients, false},
        {"TOTALMINUTESNEEDED", hleoTimes, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsComputedExportField(c.name, c.object), c.computed) << c.name;
}

// The defaults describe 31 minutes at 25.0 per unit of 15. The rows in Cases fill the members by
// position, so the order here must match them.
struct ProjectRow {
    int accountmode = 2, source = 0, unit = 15;
    double price = 25.0;
    std::optional<int> roundmode = 1;
    int minutes = 31, state = 0;
};

class ProjectCalc : public ::testing::Test {
protected:
    // Builds a one-record table and puts the cursor on that record, which the calculations read.
    // Each call replaces fTable, so a reference from an earlier call dangles.
    THLMemTable& Row(const ProjectRow& r) {
        fTable = std::make_unique<THLMemTable>();
        fTable->AddFieldDef("accountmode", TFieldType::ftInteger);
        fTable->AddFieldDef("GetPriceFromP", TFieldType::ftInteger);
        fTable->AddFieldDef("GetPriceFromMP", TFieldType::ftInteger);
        fTable->AddFieldDef("BillingUnitP", TFieldType::ftInteger);
        fTable->AddFieldDef("PricePerBillingUnitP", TFieldType::ftCurrency);
        fTable->AddFieldDef("BillingUnitMP", TFieldType::ftInteger);
        fTable->AddFieldDef("PricePerBillingUnitMP", TFieldType::ftCurrency);
        // An empty roundmode leaves the field out of the table altogether, which differs from a
        // field holding null or 0.
        if (r.roundmode) fTable->AddFieldDef("roundmode", TFieldType::ftInteger);
        fTable->AddFieldDef("minutesneeded", TFieldType::ftInteger);
        fTable->AddFieldDef("timestampstate", TFieldType::ftInteger);
        fTable->CreateDataSet();
        fTable->Append();
        fTable->FieldByName("accountmode").SetAsInteger(r.accountmode);
        fTable->FieldByName("GetPriceFromP").SetAsInteger(r.source);
        fTable->FieldByName("GetPriceFromMP").SetAsInteger(0);
        fTable->FieldByName("BillingUnitP").SetAsInteger(r.unit);
        fTable->FieldByName("PricePerBillingUnitP").SetAsCurrency(Currency::FromDouble(r.price));
        fTable->FieldByName("BillingUnitMP").SetAsInteger(30);
        fTable->FieldByName("PricePerBillingUnitMP").SetAsCurrency(Currency::FromInt(10));
        if (r.roundmode) fTable->FieldByName("roundmode").SetAsInteger(*r.roundmode);
        fTable->FieldByName("minutesneeded").SetAsInteger(r.minutes);
        fTable->FieldByName("timestampstate").SetAsInteger(r.state);
        fTable->Post();
        fTable->First();
        return *fTable;
    }
    std::unique_ptr<THLMemTable> fTable;
};

// Roundmode 1 rounds the minutes up to whole units: 31 becomes 45, three units of 15, for 75.0.
// Roundmode 2 keeps 31 minutes but charges the same three units, and 0 charges 31 / 15 * 25 =
// 51.6667. Negative minutes are not rounded: -20 / 15 * 25 = -33.3333.
TEST_F(ProjectCalc, Cases) {
    // Source 1 takes unit 30 and price 10 from the MP fields. With source 3 or accountmode 1 the
    // unit is 60 and the price 0; source 3 still rounds 31 minutes to 60, while accountmode 1
    // leaves them. A timestampstate of 1 clears only the amount.
    struct Case {
        const char* what;
        ProjectRow row;
        int minutes;
        double amount, unit, price;
    } cases[] = {
        {"round minutes", {}, 45, 75.0, 15, 25.0},
        {"round amount", {2, 0, 15, 25.0, 2, 31, 0}, 31, 75.0, 15, 25.0},
        {"no rounding", {2, 0, 15, 25.0, 0, 31, 0}, 31, 51.6667, 15, 25.0},
        {"not to be billed", {2, 0, 15, 25.0, 1, 31, 1}, 45, 0.0, 15, 25.0},
        {"internal only", {1, 0, 15, 25.0, 1, 31, 0}, 31, 0.0, 60, 0.0},
        {"main project", {2, 1, 15, 25.0, 0, 30, 0}, 30, 10.0, 30, 10.0},
        {"price table", {2, 3, 15, 25.0, 1, 31, 0}, 60, 0.0, 60, 0.0},
        {"negative minutes", {2, 0, 15, 25.0, 1, -20, 0}, -20, -33.3333, 15, 25.0},
        {"no roundmode", {2, 0, 15, 25.0, std::nullopt, 31, 0}, 0, 0.0, 15, 25.0},
    };
    for (const Case& c : cases) {
        THLMemTable& t = Row(c.row);
        EXPECT_EQ(THLExportOptions::CalcMinutesNeeded(t), c.minutes) << c.what;
        EXPECT_EQ(THLExportOptions::CalcPriceExtern(t), Currency::FromDouble(c.amount)) << c.what;
        EXPECT_EQ(THLExportOptions::CalcBillingUnit(t), Currency::FromDouble(c.unit)) << c.what;
        EXPECT_EQ(THLExportOptions::CalcPricePerBillingUnit(t), Currency::FromDouble(c.price)) << c.what;
    }
}

// The index starts at 0 and the letters have no zero digit: 26 names of one letter and 676 of two
// fill 0 to 701, so 702 is AAA.
TEST(ExportExcel, ColumnNames) {
    const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {51, "AZ"},
                                                 {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [index, name] : cases) EXPECT_EQ(ExcelColumnName(index), name) << index;
    EXPECT_EQ(ExcelColumnName(255, true), "IV");
    EXPECT_THROW(ExcelColumnName(256, true), Exception);
}

// Separators are swapped only in number formats; the dots and the comma of a date format stay.
// Quoted text passes unchanged, and the section after a semicolon is converted as well.
TEST(ExportExcel, NumberFormatConversion) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"TT.MM.JJJJ", "dd.MM.yyyy"},
        {"TTTT, TT.MM.JJ hh:mm", "dddd, dd.MM.yy hh:mm"},
        {"#.##0,00", "#,##0.00"},
        {"#.##0,00;[Rot]-#.##0,00", "#,##0.00;[red]-#,##0.00"},
        {"0,00 \"h\"", "0.00 \"h\""},
        {"0,??", "0.??"},
    };
    for (const auto& [german, stored] : cases) EXPECT_EQ(ConvertExcelNumberFormat(german), stored) << german;
}

} // namespace
} // namespace hl
