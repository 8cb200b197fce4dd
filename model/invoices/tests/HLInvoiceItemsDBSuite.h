/*
 * Runs the reading and saving of invoice lines against a real database, once for each database
 * kind with which an including source file instantiates InvoiceItemsDB. The fixture first sets up
 * the users, clients and projects that the lines and time entries refer to. A test then builds a
 * THLItemList in memory, saves it with HLPostItems and checks the outcome with direct SQL or by
 * reading it into a fresh list. Time entries have to exist before the save, because it is the save
 * that binds them. No invoice or quote row is inserted; their keys just group the lines.
 */
#pragma once
// Reading and saving invoice and quote lines: saving twice writes no duplicates, removed
// lines are soft-deleted, the stored placeholders, the time entries of billing-period lines bound at save (asked
// once) and released when their line goes, and a save that cannot bind writes nothing.
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "model/invoices/HLInvoiceItemsDB.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::invoiceitems {

using patchlevel::Id;

// kProject and its child kSubProject belong to kClient, while kOtherProject belongs to a second
// client, Id(21). The binding tests rely on this tree. Lines use keys from Id(100) up, apart from
// these.
const std::string kInvoice = Id(10);
const std::string kQuote = Id(11);
const std::string kClient = Id(20);
const std::string kProject = Id(30);
const std::string kSubProject = Id(31);
const std::string kOtherProject = Id(32);

// This helper and the two below are ordinary functions defined in a header and not inline, so only
// one source file of a linked program can include it.
Currency M(double v) {
    return Currency::FromDouble(v);
}

// A plain line without unit, client or project. The date is the same for each line, so a test that
// filters or groups by date has to move a line itself. An empty number makes it a new line that
// gets its key at the save.
TInvoiceItemRec Line(const std::string& nr, const std::string& text, double price, double quantity, double vat = 19) {
    TInvoiceItemRec r;
    r.invoiceitem_nr = nr;
    r.invoiceitemname = text;
    r.price = M(price);
    r.quantity = quantity;
    r.vatpercentage = vat;
    r.itemdate = EncodeDate(2026, 3, 1);
    return r;
}

// A billing-period line over February 2026 that has a project but no client. The last day is given
// without a time and still counts as a whole: an entry of 28 February, 17:00, is bound, one of 1
// March is not.
TInvoiceItemRec PeriodLine(const std::string& nr, const std::string& project, int minutes) {
    TInvoiceItemRec r = Line(nr, "Zeitraum", 60, 0);
    r.catalogitem_nr = kHLBillingPeriodCatalogitemNr;
    r.daterange_project_nr = project;
    r.daterange_minutesneeded = minutes;
    r.daterange_from = EncodeDate(2026, 2, 1);
    r.daterange_till = EncodeDate(2026, 2, 28);
    return r;
}

// Each test starts from the same master data and adds its own lines and time entries. fSettings is
// shared by saving and reading within a test, so a test may change it between the two.
class InvoiceItemsDB : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure in the call above only leaves that call, so without this check
        // the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Must be one of the users inserted below, since AddTime books its entries on this user.
        fUser.UserNr = Id(1);
        TDataBuilder data(C());
        for (const std::string& user : {Id(1), Id(2)}) data.User().Key(user).Insert();
        for (const std::string& client : {kClient, Id(21)}) data.Client().Key(client).Name("K").Insert();
        // The order matters: clients come before their projects, and kProject before the
        // subproject that names it as parent.
        data.Project(kClient).Key(kProject).Name("P").Parent(GetSpecialGUID(1)).Insert();
        data.Project(kClient).Key(kSubProject).Name("S").Parent(kProject).Insert();
        data.Project(Id(21)).Key(kOtherProject).Name("O").Parent(GetSpecialGUID(1)).Insert();
    }
    // Names are given without the colon that marks them in the SQL text, so "t" fills :t.
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }
    // Start and end are the same moment and the 60 minutes are stored on their own, so a test
    // places an entry in or out of a period with one value. The default state 0 means still to be
    // billed.
    void AddTime(int n, const std::string& project, TDateTime from, int state = 0) {
        TDataBuilder(C())
            .TimeEntry(fUser.UserNr, project)
            .Key(Id(n))
            .Day(from)
            .From(from)
            .Till(from)
            .Minutes(60)
            .Set("state", state)
            .Insert();
    }
    // Reads into a fresh list, so nothing from the saved list can hide a value that was not
    // stored. EXPECT is used because ASSERT cannot be used in a function that returns a value.
    THLItemList Read(bool quote = false) {
        THLItemList list;
        list.IsQuote = quote;
        THLItemReadOptions o;
        o.MasterClient_Nr = kClient;
        EXPECT_TRUE(HLReadItems(*C(), list, quote ? kQuote : kInvoice, o, fSettings));
        return list;
    }
    // Counts lines that are not soft-deleted, over the whole table and not for one invoice.
    int Live(const char* table = "invoiceitems") {
        return Count(std::string("select count(*) from ") + table + " where storniert is null");
    }
    // An entry bound to no line gives an empty text for invoiceitem_nr. The column is part of the
    // SQL text because a parameter can stand only for a value.
    std::string TimeText(const char* column, int n) {
        return Text(std::string("select ") + column + " from times where times_nr = :t", P({{"t", Variant(Id(n))}}));
    }

    THLUserContext fUser;
    THLItemTotalsSettings fSettings;
};

// Both kinds run in the same database, hence the separate keys from 100 and 200. The first save
// gives the third line its key, and the second save has to find all three by key and update them.
// Schrauben cost 9.99 less 3.3 %, which is 9.66, and Dübel 4 x 2.50 = 10, together 19.66. VAT is
// rounded per rate: 19 % of 9.66 is 1.84 and 7 % of 10 is 0.70.
TEST_P(InvoiceItemsDB, SavingTwiceWritesNoDuplicatesAndReadsBack) {
    for (bool quote : {false, true}) {
        SCOPED_TRACE(quote ? "quote" : "invoice");
        const char* table = quote ? "quoteitems" : "invoiceitems";
        THLItemList list;
        list.IsQuote = quote;
        TInvoiceItemRec heading;
        heading.invoiceitem_nr = Id(quote ? 200 : 100);
        heading.itemtype = hliiElementTitle;
        heading.invoiceitemname = "Material";
        list.Rows = {heading, Line(Id(quote ? 201 : 101), "Schrauben", 9.99, 1), Line("", "Dübel", 2.5, 4, 7)};
        list.Rows[1].discountpercentage = 3.3;
        HLRecalcGroupSum(list, fSettings, true);
        ASSERT_TRUE(HLPostItems(*C(), fUser, list, quote ? kQuote : kInvoice));
        EXPECT_FALSE(list.Rows[2].invoiceitem_nr.empty()) << "a new line gets its identifier";
        ASSERT_TRUE(HLPostItems(*C(), fUser, list, quote ? kQuote : kInvoice));
        EXPECT_EQ(Live(table), 3);
        EXPECT_EQ(Text(std::string("select total from ") + table + " where itemtext = 'Schrauben'"), "9,66");
        EXPECT_EQ(Text(std::string("select itemunit_nr from ") + table + " where itemtext = 'Dübel'"),
                  GetSpecialGUID(1));
        if (!quote) {
            EXPECT_EQ(Text("select projectitem_nr from invoiceitems where itemtext = 'Dübel'"),
                      "{00000000-0000-0000-0000-000000000000}");
        }
        const THLItemList read = Read(quote);
        ASSERT_EQ(read.Count(), 3);
        EXPECT_EQ(read.Rows[0].invoiceitemname, "Material");
        // The heading takes no number, so the first priced line is 1 although it is the second
        // row.
        EXPECT_EQ(read.Rows[1].orderpos_display, 1);
        EXPECT_EQ(read.Rows[2].orderpos_display, 2);
        EXPECT_EQ(read.Totals.TotalPrice, M(19.66));
        EXPECT_EQ(read.Totals.TotalVAT, M(1.84 + 0.70));
    }
}

TEST_P(InvoiceItemsDB, RemovedLinesAreSoftDeletedAndNewOnesNeverWritten) {
    THLItemList list;
    list.Rows = {Line(Id(101), "A", 1, 1), Line(Id(102), "B", 2, 1)};
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    list.FindByNr(Id(102))->nodedeleted = true;
    TInvoiceItemRec gone = Line(Id(103), "C", 3, 1);
    gone.nodedeleted = true;
    list.Rows.push_back(gone);
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(Count("select count(*) from invoiceitems where invoiceitem_nr = :n and storniert is not null",
                    P({{"n", Variant(Id(102))}})),
              1);
    EXPECT_EQ(Count("select count(*) from invoiceitems where invoiceitem_nr = :n", P({{"n", Variant(Id(103))}})), 0);
    EXPECT_EQ(list.Count(), 1) << "removed rows leave the list";
    EXPECT_EQ(Read().Count(), 1);
}

// The names differ in case and the prices rise with the stored order, so each sort or filter gives
// a result that tells it apart. The text filter finds a part of the name in either case: "ALP"
// matches alpha.
TEST_P(InvoiceItemsDB, ReadingFiltersAndOrders) {
    THLItemList list;
    list.Rows = {Line(Id(101), "Beta", 1, 1), Line(Id(102), "alpha", 2, 1), Line(Id(103), "Gamma", 3, 1)};
    list.Rows[2].itemdate = EncodeDate(2026, 4, 1);
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    auto texts = [&](const THLItemReadOptions& o) {
        THLItemList read;
        EXPECT_TRUE(HLReadItems(*C(), read, kInvoice, o, fSettings));
        std::vector<std::string> out;
        for (const TInvoiceItemRec& r : read.Rows)
            if (r.Nodetype == ntiiInvoiceItem) out.push_back(r.invoiceitemname);
        return out;
    };
    THLItemReadOptions o;
    EXPECT_EQ(texts(o), (std::vector<std::string>{"Beta", "alpha", "Gamma"})) << "the stored order";
    o.SortColumn = 7;
    o.SortDescending = true;
    EXPECT_EQ(texts(o), (std::vector<std::string>{"Gamma", "alpha", "Beta"})) << "by price";
    // Fresh options for each case, or the sort order from before would carry over into the filter.
    o = THLItemReadOptions();
    o.FilterText = "ALP";
    EXPECT_EQ(texts(o), (std::vector<std::string>{"alpha"}));
    o = THLItemReadOptions();
    o.FilterDateFrom = o.FilterDateTill = EncodeDate(2026, 4, 1);
    EXPECT_EQ(texts(o), (std::vector<std::string>{"Gamma"})) << "the whole day";
    o = THLItemReadOptions();
    // Two lines fall in March and one in April. Year comes before month in the sort text, so that
    // months of different years do not mix.
    o.GroupBy = 3;
    EXPECT_EQ(texts(o), (std::vector<std::string>{"Beta", "alpha", "Gamma"})) << "by month, then the stored order";
    EXPECT_EQ(HLItemsSortOrder(true, o), "{fn YEAR(ii.itemdate)}, {fn MONTH(ii.itemdate)}, ii.orderpos asc");
}

// The key contains letters, so the same line can be written in two ways. If the comparison minded
// case, the second save would take the line for a new one and Live() would not stay at 1; the
// removal at the end has to match in the same way.
TEST_P(InvoiceItemsDB, StoredLinesAreMatchedWithoutRegardToCase) {
    const std::string lower = "{0000000a-0000-0000-0000-00000000000b}";
    THLItemList list;
    list.Rows = {Line(lower, "A", 1, 1)};
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    list.Rows[0].invoiceitem_nr = "{0000000A-0000-0000-0000-00000000000B}";
    list.Rows[0].invoiceitemname = "B";
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(Text("select itemtext from invoiceitems where invoiceitem_nr = :n", P({{"n", Variant(lower)}})), "B");
    list.Rows[0].nodedeleted = true;
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    EXPECT_EQ(Live(), 0);
}

// The line carries 19 %, but the list's ShowVAT decides what is written.
TEST_P(InvoiceItemsDB, WithoutVatTheRatesAreStoredAsZero) {
    THLItemList list;
    list.ShowVAT = false;
    list.Rows = {Line(Id(101), "A", 10, 1, 19)};
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    EXPECT_EQ(Count("select count(*) from invoiceitems where vatpercentage = 0"), 1);
}

TEST_P(InvoiceItemsDB, ReadingShowsDefaultRateAndLeavesOutLinesWithoutUnitRow) {
    THLItemList list;
    list.Rows = {Line(Id(101), "A", 10, 1, -1), Line(Id(102), "B", 10, 1)};
    list.Rows[1].itemunit_nr = Id(999); // no such unit row
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice));
    // Set only after the save, which proves that the default replaces the stored -1 at reading and
    // is not written with the line.
    fSettings.DefaultVat = 16;
    const THLItemList read = Read();
    ASSERT_EQ(read.Count(), 1);
    EXPECT_DOUBLE_EQ(read.Rows[0].vatpercentage, 16);
}

TEST_P(InvoiceItemsDB, BillingLinesBindTheirTimeEntriesAtSaveAskingOnce) {
    AddTime(1, kProject, EncodeDateTime(2026, 2, 3, 9, 0, 0));
    AddTime(2, kSubProject, EncodeDateTime(2026, 2, 28, 17, 0, 0));
    AddTime(3, kProject, EncodeDateTime(2026, 3, 1, 9, 0, 0)); // after the period
    AddTime(4, kProject, EncodeDateTime(2026, 2, 4, 9, 0, 0), hltssDontAccount);
    AddTime(5, kOtherProject, EncodeDateTime(2026, 2, 5, 9, 0, 0));
    AddTime(6, kOtherProject, EncodeDateTime(2026, 2, 6, 9, 0, 0));
    THLItemList list;
    list.Rows = {PeriodLine(Id(101), kProject, 120), PeriodLine(Id(102), kOtherProject, 120)};
    for (TInvoiceItemRec& r : list.Rows) r.client_nr = kClient;
    std::vector<int> asked;
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice, [&](int n) {
        asked.push_back(n);
        return true;
    }));
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), Id(101));
    EXPECT_EQ(TimeText("invoiceitem_nr", 2), Id(101)) << "subprojects count";
    EXPECT_EQ(TimeText("state", 2), "2");
    EXPECT_EQ(TimeText("invoiceitem_nr", 3), "");
    EXPECT_EQ(TimeText("invoiceitem_nr", 4), "");
    EXPECT_EQ(TimeText("invoiceitem_nr", 5), Id(102));
    EXPECT_EQ(TimeText("state", 5), "2") << "the answer holds for the whole save";

    // Removing the saved line releases its entries and puts them back to be billed.
    list.FindByNr(Id(101))->nodedeleted = true;
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice, [](int) { return true; }));
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), "");
    EXPECT_EQ(TimeText("state", 1), "0");
    EXPECT_EQ(TimeText("state", 5), "2") << "the other line keeps its entries";
}

// The answer decides only about the state: with false the entry is bound but stays at 0. That it
// is bound is then enough to keep it from a second invoice, even though its state still looks
// open.
TEST_P(InvoiceItemsDB, AnsweringNoBindsWithoutMarkingAndBoundEntriesAreNotTakenTwice) {
    AddTime(1, kProject, EncodeDateTime(2026, 2, 3, 9, 0, 0));
    THLItemList list;
    list.Rows = {PeriodLine(Id(101), kProject, 60)};
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice, [](int) { return false; }));
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), Id(101));
    EXPECT_EQ(TimeText("state", 1), "0");
    EXPECT_TRUE(list.Rows[0].daterange_saved);

    THLItemList other;
    other.Rows = {PeriodLine(Id(102), kProject, 60)};
    int asked = 0;
    // Counts the call and returns true; with nothing to bind the question must not come up, yet
    // the save itself succeeds.
    ASSERT_TRUE(HLPostItems(*C(), fUser, other, Id(12), [&](int) { return ++asked, true; }));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(other.Rows[0].daterange_saved) << "nothing bound: the next save tries again";
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), Id(101));
}

TEST_P(InvoiceItemsDB, ALineWithoutClientOrProjectStopsTheSaveAndWritesNothing) {
    THLItemList list;
    TInvoiceItemRec period = PeriodLine(Id(102), "", 60);
    list.Rows = {Line(Id(101), "A", 1, 1), period, Line(Id(103), "C", 1, 1)};
    EXPECT_FALSE(HLPostItems(*C(), fUser, list, kInvoice));
    EXPECT_EQ(Live(), 0);
    ASSERT_FALSE(fDialogs->Shown.empty());
    // Only a fragment of the message is compared, so the words around it may change.
    EXPECT_NE(fDialogs->Shown.back().Text.find("kein Kunden oder Projektbezug"), std::string::npos);
    EXPECT_FALSE(list.Rows[1].daterange_saved);
}

// Deletes directly, without a list and a save, and must still free the entry and set its state
// from 2 back to 0. The second call returns false because the line is already gone.
TEST_P(InvoiceItemsDB, DeleteInDBReleasesTimes) {
    AddTime(1, kProject, EncodeDateTime(2026, 2, 3, 9, 0, 0));
    THLItemList list;
    list.Rows = {PeriodLine(Id(101), kProject, 60)};
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice, [](int) { return true; }));
    EXPECT_EQ(TimeText("state", 1), "2");
    EXPECT_TRUE(HLDeleteItemInDB(*C(), false, Id(101)));
    EXPECT_FALSE(HLDeleteItemInDB(*C(), false, Id(101)));
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), "");
    EXPECT_EQ(TimeText("state", 1), "0");
    EXPECT_EQ(Live(), 0);
}

// With daterange_onlyopen off, entry 1 is taken although it counts as billed, because no line
// holds it. The mark not to be billed still excludes entry 2.
TEST_P(InvoiceItemsDB, BillingPeriodOfOneEmployeeAndOfAllStates) {
    AddTime(1, kProject, EncodeDateTime(2026, 2, 3, 9, 0, 0), hltssIsAccounted);
    AddTime(2, kProject, EncodeDateTime(2026, 2, 4, 9, 0, 0), hltssDontAccount);
    AddTime(3, kProject, EncodeDateTime(2026, 2, 5, 9, 0, 0));
    // AddTime always books on fUser, so the third entry is moved to the other employee afterwards.
    Exec("update times set user_nr = :u where times_nr = :t", P({{"u", Variant(Id(2))}, {"t", Variant(Id(3))}}));
    THLItemList list;
    list.Rows = {PeriodLine(Id(101), kProject, 120)};
    list.Rows[0].daterange_onlyopen = false;
    list.Rows[0].daterange_user_nr = fUser.UserNr;
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice, [](int) { return true; }));
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), Id(101)) << "an entry already billed but bound to no line";
    EXPECT_EQ(TimeText("invoiceitem_nr", 2), "") << "not to be billed";
    EXPECT_EQ(TimeText("invoiceitem_nr", 3), "") << "another employee's";
}

// Both sources fill a row in memory only, and an unknown key returns false. Unit name and comment
// row come with the catalogue item, so the caller does not have to look them up.
TEST_P(InvoiceItemsDB, LinesFromTheCatalogueAndFromProjectItems) {
    TDataBuilder(C())
        .CatalogItem()
        .Key(Id(40))
        .Name("Wartung")
        .Set({{"itemnumber", 17},
              {"itemunit_nr", std::string(kHLItemUnitHoursNr)},
              {"itemcategory_nr", GetSpecialGUID(1)},
              {"vatpercentage", 7},
              {"quantity", 2},
              {"price_accountable", 45.5},
              {"comment", "jährlich"}})
        .Insert();
    TInvoiceItemRec row;
    ASSERT_TRUE(HLItemFromCatalog(*C(), Id(40), row));
    EXPECT_EQ(row.invoiceitemname, "Wartung");
    EXPECT_EQ(row.catalogitemnumber, 17);
    EXPECT_EQ(row.price, M(45.5));
    EXPECT_DOUBLE_EQ(row.quantity, 2);
    EXPECT_DOUBLE_EQ(row.vatpercentage, 7);
    EXPECT_EQ(row.itemunitname, "Stunden");
    ASSERT_EQ(row.Children.size(), 1u) << "the comment row";
    EXPECT_FALSE(HLItemFromCatalog(*C(), Id(41), row));

    // A billing-period project item of 0 minutes: price 0, total the item's price; its entries go with the line
    // when the invoice is saved, not before.
    TDataBuilder(C())
        .Row("projectitems", "projectitem_nr")
        .Key(Id(50))
        .Set({{"projectitemname", "Pauschale"},
              {"project_nr", kProject},
              {"catalogitem_nr", std::string(kHLBillingPeriodCatalogitemNr)},
              {"itemunit_nr", std::string(kHLItemUnitHoursNr)},
              {"itemcategory_nr", GetSpecialGUID(1)},
              {"quantity", 1},
              {"price_accountable", 300},
              {"daterange_minutesneeded", 0}})
        .Insert();
    AddTime(1, kProject, EncodeDateTime(2026, 2, 3, 9, 0, 0));
    // Has no condition because entry 1 is the only one in the table; entries added before this
    // point would be attached to the project item too.
    Exec("update times set projectitem_nr = :p", P({{"p", Variant(Id(50))}}));
    ASSERT_TRUE(HLItemFromProjectItem(*C(), Id(50), fSettings, row));
    EXPECT_EQ(row.price, M(0));
    EXPECT_EQ(row.total, M(300));
    EXPECT_EQ(row.daterange_project_nr, kProject);
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), "") << "nothing bound before the save";
    THLItemList list;
    list.Rows = {row};
    ASSERT_TRUE(HLPostItems(*C(), fUser, list, kInvoice, [](int) { return false; }));
    // row is the copy from before the save, so the line must already have got its key when it was
    // made from the project item. The answer false above does not prevent the binding.
    EXPECT_EQ(TimeText("invoiceitem_nr", 1), row.invoiceitem_nr);
    EXPECT_FALSE(HLItemFromProjectItem(*C(), Id(51), fSettings, row));
}

} // namespace hl::test::invoiceitems
