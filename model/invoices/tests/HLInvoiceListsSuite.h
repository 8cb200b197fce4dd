/*
 * Reads the invoice and quote lists from a small fixed data set and compares numbers, groups and
 * sums with values worked out by hand. SetUp fills the database with two clients, a sub-project,
 * four invoices and one reminder; the quote test adds its own quotes. The tests then set a filter,
 * read into a THLDocList and look at its rows, their children and the footer. The suite is
 * parameterised by database kind and runs only where a test file that includes it instantiates it.
 * The present moment is a constant passed to the reader, so the results do not depend on the day
 * of the run.
 */
#pragma once
// The invoice and quote lists: every filter of the queries (search texts bound, quote
// characters included), the date fields with the whole last day, the status filters, grouping, and the
// currency-aware sums of groups and footer.
#include "model/invoices/HLInvoiceLists.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::invoicelists {

using patchlevel::Id;

const std::string kClientA = Id(20);
const std::string kClientB = Id(21);
const std::string kContactA = Id(30);
const std::string kContactB = Id(31);
const std::string kMain = Id(40);
const std::string kSub = Id(41);

Currency M(double v) {
    return Currency::FromDouble(v);
}

// One invoice of the data set. A date of 0 means not set, and a null Project or User1 means that
// the invoice has none. Nr gives the key: invoice 2 is stored as Id(102), which the reminder and
// the look-ups below rely on.
struct TInvoice {
    int Nr;
    const char* Number;
    const char* Name;
    const std::string* Client;
    TDateTime Date;
    double Total;
    TDateTime Due = 0, Paid = 0, Printed = 0, Canceled = 0;
    int Lcid = 1031;
    const char* User1 = nullptr;
    const std::string* Project = nullptr;
};

class InvoiceLists : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside SetUpAtProgramLevel ends only that function, so it has
        // to be asked for here. Without this line the inserts would run against a database that
        // was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [client, contact, name] :
             {std::tuple{kClientA, kContactA, "Alpha"}, std::tuple{kClientB, kContactB, "Beta"}}) {
            TDataBuilder(C()).Client().Key(client).Name(name).Number(1).Insert();
            TDataBuilder(C()).Contact(client).Key(contact).Name("X").Email("x@example.org").Insert();
        }
        // Only the sub-project is inserted here, with kMain as its parent. RE-2 hangs on kMain and
        // RE-3 on kSub, so the two project filters can give different answers.
        TDataBuilder(C()).Project(kClientA).Key(kSub).Name("S").Parent(kMain).Insert();
        const TDateTime jan = EncodeDate(2026, 1, 15);
        const TDateTime feb = EncodeDate(2026, 2, 10);
        // The four rows are chosen to fall on different sides of the filters. RE-1 is paid and
        // printed, RE-2 is unpaid and due on the day of fNow, RE-3 is unprinted, in another
        // currency and due later, and RE-4 is cancelled. Changing a date or a total here changes
        // the expected values of several cases.
        const std::vector<TInvoice> invoices = {
            {1, "RE-1", "Wartung O'Brien", &kClientA, jan, 100, EncodeDate(2026, 1, 29), EncodeDate(2026, 1, 20), jan},
            {2, "RE-2", "Beratung", &kClientA, feb, 200, EncodeDate(2026, 2, 24), 0, feb, 0, 1031, "Nord", &kMain},
            {3, "RE-3", "Schulung", &kClientB, feb, 300, EncodeDate(2026, 3, 30), 0, 0, 0, 2055, " ", &kSub},
            {4, "RE-4", "Storniert", &kClientB, feb, 400, 0, 0, 0, feb},
        };
        for (const TInvoice& i : invoices) {
            // Turns the 0 of an unset date into an empty value, so that no day zero is stored for
            // it.
            const auto day = [](TDateTime value) { return value == 0 ? Variant() : Variant::FromDateTime(value); };
            TDataBuilder(C())
                .Invoice(*i.Client)
                .Key(Id(100 + i.Nr))
                .Number(i.Number)
                .Name(i.Name)
                .Set({{"contact_nr", *i.Client == kClientA ? kContactA : kContactB},
                      {"project_nr", i.Project ? *i.Project : GetSpecialGUID(1)},
                      {"invoicedate", Variant::FromDateTime(i.Date)},
                      {"total", M(i.Total)},
                      {"vat", M(i.Total * 0.19)},
                      {"currency_lcid", i.Lcid},
                      {"date_due", day(i.Due)},
                      {"date_payed", day(i.Paid)},
                      {"date_printed", day(i.Printed)},
                      {"date_canceled", day(i.Canceled)},
                      {"userdefined1", i.User1 ? Variant(i.User1) : Variant::Null()}})
                .Insert();
        }
        // The reminder belongs to RE-2, the one unpaid invoice that is already due. This is why
        // the filter for due invoices without a reminder expects an empty list.
        TDataBuilder(C())
            .Row("invoicereminders", "invoicereminder_nr")
            .Key(Id(900))
            .Set("invoice_nr", Id(102))
            .Insert();
    }
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }
    // Collects the numbers in the order of the list, so comparing the result also checks the
    // sorting. Ungrouped documents stand directly in Rows and grouped ones in the Children of a
    // group row; group rows and the footer add no number of their own.
    std::vector<std::string> Numbers(const THLDocList& list) {
        std::vector<std::string> out;
        for (const THLDocListRec& r : list.Rows) {
            if (r.Nodetype == ntdlDocument) out.push_back(r.number);
            for (const THLDocListRec& c : r.Children) out.push_back(c.number);
        }
        return out;
    }
    // Noon on the day RE-2 falls due. The due filter expects RE-2, so an invoice counts as due on
    // its due date itself and not first on the day after.
    const TDateTime fNow = EncodeDateTime(2026, 2, 24, 12, 0, 0);
};

TEST_P(InvoiceLists, Filters) {
    struct TCase {
        const char* Name;
        std::function<void(THLInvoiceListFilter&)> Set;
        std::vector<std::string> Expected;
    };
    // Each entry changes a filter that otherwise lists everything without a master record. The
    // first one changes nothing and still misses RE-4, so the default state leaves cancelled
    // invoices out.
    const std::vector<TCase> cases = {
        {"all but cancelled", [](auto&) {}, {"RE-1", "RE-2", "RE-3"}},
        {"client",
         [](auto& f) {
             f.MasterClient_Nr = kClientB;
             // With a client given, the list must be read although DisplayDataWithoutMaster is
             // off.
             f.DisplayDataWithoutMaster = false;
         },
         {"RE-3"}},
        {"main project and its sub-projects", [](auto& f) { f.MasterParentProject_Nr = kMain; }, {"RE-2", "RE-3"}},
        {"project", [](auto& f) { f.MasterProject_Nr = kMain; }, {"RE-2"}},
        {"text in subject with a quote", [](auto& f) { f.FilterText = "o'brien"; }, {"RE-1"}},
        {"text equal to a number", [](auto& f) { f.FilterText = "re-3"; }, {"RE-3"}},
        {"number contains", [](auto& f) { f.FilterInvoicenumber = "E-2"; }, {"RE-2"}},
        {"unpaid", [](auto& f) { f.FilterInvoiceState = hlisUnpayed; }, {"RE-2", "RE-3"}},
        {"due", [](auto& f) { f.FilterInvoiceState = hlisDue; }, {"RE-2"}},
        {"paid", [](auto& f) { f.FilterInvoiceState = hlisPayed; }, {"RE-1"}},
        {"unprinted", [](auto& f) { f.FilterInvoiceState = hlisUnprinted; }, {"RE-3"}},
        {"printed", [](auto& f) { f.FilterInvoiceState = hlisPrinted; }, {"RE-1", "RE-2"}},
        {"cancelled only", [](auto& f) { f.FilterInvoiceState = hlisCanceled; }, {"RE-4"}},
        {"with reminder", [](auto& f) { f.FilterInvoiceState = hlisInvoiceReminder; }, {"RE-2"}},
        {"due without reminder", [](auto& f) { f.FilterInvoiceState = hlisWithoutInvoiceReminder; }, {}},
        {"user field",
         [](auto& f) {
             // In this state FilterText is matched against the user field chosen by
             // FilterUserField: "nor" finds the "Nord" of RE-2, without regard to case.
             f.FilterInvoiceState = hlisUserdef;
             f.FilterUserField = 1;
             f.FilterText = "nor";
         },
         {"RE-2"}},
        {"created filters the invoice date, till the whole day",
         [](auto& f) {
             // From and till are the same day and still find both invoices of 10 February. RE-4
             // has that date too but stays out because it is cancelled.
             f.FilterDateFrom = EncodeDate(2026, 2, 10);
             f.FilterDateTill = EncodeDate(2026, 2, 10);
         },
         {"RE-2", "RE-3"}},
        {"due date field",
         [](auto& f) {
             // The limit includes its own day: RE-1 is due on 29 January and RE-2 on 24 February
             // itself, while RE-3 is due on 30 March.
             f.FilterDatefield = hlfdfDue;
             f.FilterDateTill = EncodeDate(2026, 2, 24);
         },
         {"RE-1", "RE-2"}},
        {"paid date field needs a value",
         [](auto& f) {
             // No lower limit is set, yet the unpaid RE-2 and RE-3 must not appear just because
             // their paid date is empty.
             f.FilterDatefield = hlfdfPayed;
             f.FilterDateTill = EncodeDate(2026, 12, 31);
         },
         {"RE-1"}},
    };
    for (const TCase& c : cases) {
        // A new filter for each case, so that no setting is carried over from the one before.
        THLInvoiceListFilter f;
        f.DisplayDataWithoutMaster = true;
        c.Set(f);
        THLDocList list;
        ASSERT_TRUE(HLReadInvoiceList(*C(), f, fNow, list)) << c.Name;
        EXPECT_EQ(Numbers(list), c.Expected) << c.Name;
    }
    THLInvoiceListFilter noMaster;
    THLDocList list;
    // With neither a master record nor DisplayDataWithoutMaster the reader refuses and returns
    // false, instead of listing the whole table.
    EXPECT_FALSE(HLReadInvoiceList(*C(), noMaster, fNow, list));
    EXPECT_TRUE(list.Rows.empty());
}

// The steps share one filter and one list, so a setting stays in force until a later step changes
// it. Their order matters.
TEST_P(InvoiceLists, GroupsAndCurrencyAwareSums) {
    THLInvoiceListFilter f;
    f.DisplayDataWithoutMaster = true;
    f.FilterInvoiceState = hlisAll;
    f.GroupBy = hlgbivClient;
    THLDocList list;
    ASSERT_TRUE(HLReadInvoiceList(*C(), f, fNow, list));
    // Two client groups and the footer; the invoices themselves are children of the groups.
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0].groupbytext, "Alpha");
    EXPECT_EQ(list.Rows[0].totalcount, 2);
    EXPECT_EQ(list.Rows[0].total, M(300));
    EXPECT_EQ(list.Rows[0].duecount, 1) << "RE-2 is due and unpaid";
    EXPECT_TRUE(list.Rows[0].issamecurrency);
    const THLDocListRec* footer = list.Footer();
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->issamecurrency) << "francs after euros";
    // The two euro invoices give 100 + 200 = 300. RE-3, in another currency, and whatever follows
    // it are no longer added.
    EXPECT_EQ(footer->total, M(300)) << "the footer stops adding at the other currency";

    f.FilterInvoiceState = hlisCanceled;
    f.GroupBy = hlgbivNone;
    ASSERT_TRUE(HLReadInvoiceList(*C(), f, fNow, list));
    EXPECT_EQ(list.Footer()->total, M(0)) << "a cancelled invoice counts nowhere";

    f.FilterInvoiceState = hlisAll;
    f.GroupBy = hlgbivMonthPaid;
    ASSERT_TRUE(HLReadInvoiceList(*C(), f, fNow, list));
    std::vector<std::string> groups;
    for (const THLDocListRec& r : list.Rows)
        if (r.Nodetype == ntdlMastergroup) groups.push_back(r.groupbytext);
    std::sort(groups.begin(), groups.end()); // where empty dates sort is the database kind's
    EXPECT_EQ(groups, (std::vector<std::string>{"< Noch nicht bezahlt >", "Bezahlt Januar 2026"}));

    f.GroupBy = hlgbivUserdef1;
    // Index 0 names the first user field, which is stored as userdefined1. The name becomes the
    // prefix of the group text.
    f.UserFieldNames[0] = "Region";
    ASSERT_TRUE(HLReadInvoiceList(*C(), f, fNow, list));
    groups.clear();
    for (const THLDocListRec& r : list.Rows)
        if (r.Nodetype == ntdlMastergroup) groups.push_back(r.groupbytext);
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (std::vector<std::string>{"Region: < ohne Inhalt >", "Region: Nord"}))
        << "an empty and a blank field are one group";
    // The list is still grouped by the user field here, so FindByNr must also find invoices below
    // a group row. The grand total checked next is 100 plus 19 VAT.
    const THLDocListRec* re1 = list.FindByNr(Id(101));
    ASSERT_NE(re1, nullptr);
    EXPECT_EQ(re1->grandtotal, M(119));
    EXPECT_EQ(re1->contactemail, "x@example.org");

    // An invoice stored before it kept its currency shows in its client's.
    Exec("update clients set currency_lcid = 2055 where client_nr = :c", P({{"c", Variant(kClientB)}}));
    // A currency of 0 stands for none stored. RE-3 belongs to the second client, whose currency
    // the statement before has set to 2055.
    Exec("update invoices set currency_lcid = 0 where invoice_nr = :nr", P({{"nr", Variant(Id(103))}}));
    f.GroupBy = hlgbivNone;
    ASSERT_TRUE(HLReadInvoiceList(*C(), f, fNow, list));
    ASSERT_NE(list.FindByNr(Id(103)), nullptr);
    EXPECT_EQ(list.FindByNr(Id(103))->currency_lcid, 2055);
    EXPECT_EQ(list.FindByNr(Id(101))->currency_lcid, 1031) << "a stored currency stays";
}

TEST_P(InvoiceLists, QuoteListFiltersGroupsAndSums) {
    struct TQuote {
        int Nr;
        const char* Number;
        int State;
        double Total;
        int Lcid;
    };
    // The quotes lie on 1 to 4 February, one a day, and carry no VAT. States 0, 1, 4 and 0 and the
    // currencies 1031, 1031, 0 and 2055 make the filters and sums below tell them apart.
    for (const TQuote& q : {TQuote{1, "AN-1", 0, 100, 1031}, TQuote{2, "AN-2", 1, 200, 1031},
                            TQuote{3, "AN-3", 4, 300, 0}, TQuote{4, "AN-4", 0, 50, 2055}}) {
        TDataBuilder(C())
            .Quote(kClientA)
            .Key(Id(200 + q.Nr))
            .Set({{"quotenumber", q.Number},
                  {"quotename", "Angebot"},
                  {"state", q.State},
                  {"total", M(q.Total)},
                  {"vat", 0},
                  {"currency_lcid", q.Lcid},
                  {"quotedate", Variant::FromDateTime(EncodeDate(2026, 2, q.Nr))},
                  {"discountpercentage", 12.5}})
            .Insert();
    }
    THLQuoteListFilter f;
    f.MasterClient_Nr = kClientA;
    THLDocList list;
    ASSERT_TRUE(HLReadQuoteList(*C(), f, list));
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"AN-1", "AN-2", "AN-3", "AN-4"}));
    EXPECT_EQ(list.FindByNr(Id(201))->discount, M(12.5));
    EXPECT_FALSE(list.Footer()->issamecurrency);
    // 100 + 200 + 300 = 600: AN-3 without a currency is added, AN-4 in 2055 ends the sum before
    // its 50.
    EXPECT_EQ(list.Footer()->total, M(600)) << "a currency of 0 does not break the sum";
    f.FilterQuoteState = hlqfsSent;
    ASSERT_TRUE(HLReadQuoteList(*C(), f, list));
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"AN-1", "AN-4"}));
    f.FilterQuoteState = hlqfsProcessing;
    ASSERT_TRUE(HLReadQuoteList(*C(), f, list));
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"AN-3"}));
    f.FilterQuoteState = hlqfsAll;
    f.FilterDatefield = TqdHLTreeQuoteFilterDatefield::hlfdfQuoted;
    f.FilterDateFrom = EncodeDate(2026, 2, 2);
    f.FilterDateTill = EncodeDate(2026, 2, 3);
    ASSERT_TRUE(HLReadQuoteList(*C(), f, list));
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"AN-2", "AN-3"}));
    // A date of 0 switches that limit off, so the next read sees all four quotes again.
    f.FilterDateFrom = f.FilterDateTill = 0;
    f.GroupBy = hlgbqState;
    ASSERT_TRUE(HLReadQuoteList(*C(), f, list));
    ASSERT_GE(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0].groupbytext, "Angeboten");
    EXPECT_EQ(list.Rows[0].duecount, 2);
    EXPECT_FALSE(list.Rows[0].issamecurrency);
    // AN-1 and AN-4 share state 0 but not the currency. Unlike the footer, the group adds both,
    // 100 + 50 = 150, and reports the mix only through issamecurrency.
    EXPECT_EQ(list.Rows[0].total, M(150)) << "a group goes on adding";
    // The quote character and the statement after it must arrive as plain search text. The read
    // succeeds and finds nothing, and the count afterwards shows that the table still has its four
    // rows.
    f.FilterText = "x'); drop table quotes; --";
    ASSERT_TRUE(HLReadQuoteList(*C(), f, list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Count("select count(*) from quotes"), 4);
    EXPECT_EQ(HLFormatListPercent(12.5), "12,5%");
    EXPECT_EQ(HLFormatListPercent(100), "100%");
    EXPECT_EQ(HLFormatListPercent(0), "");
}

} // namespace hl::test::invoicelists
