/*
 * Exercises the project items list through fBinding and fCore on rows that the fixture has
 * inserted. A test first changes filters, rights or stored rows, calls Read and compares Rows or
 * ItemNames, or it picks rows with Select and runs an action on them. What an action did is
 * checked in the tree and, by Stored, Count or Text, in the table. A change of the columns needs
 * CreateHeader before the next Read. The print and export tests work on the nodes loaded at that
 * moment, so filters and grouping reach the paper through the tree.
 */
#pragma once
// The project items list on a database at the program's level: the items of a master project or client with their
// filters (status, text bound, category, date, currency, users), whose items a user sees, the grouping by project,
// user, month, client and currency with the category rows, the footer and its totals with mixed units, the invoice
// date of invoiced items; the soft delete of one's own items with the release of their time entries, the marks as
// invoiced and open, the moves to another user (with the assignment check) and category, the copy and the edits in
// place. One test file per kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/prices/HLProjectItemsExport.h"
#include "screens/prices/HLProjectItemsItemChanged.h"
#include "screens/prices/HLProjectItemsSelect.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/HLFuncsExport.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/prices/tests/HLProjectItemsFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace hl::test::prices {

using patchlevel::Id;

// The rows and the helpers come from ProjectItemsFixture. The empty class gives the tests a suite
// name of their own, the one an instantiation has to name.
class ProjectItemsDB : public ProjectItemsFixture {};

TEST_P(ProjectItemsDB, GroupsByProjectAndCategoryWithTheTotals) {
    if (IsSkipped()) GTEST_SKIP();
    // Rows indents by level and puts the number of items behind the caption of a group. Wartung
    // shows 3 for Server, Wartungsanteil and Anfahrt; Kabel lies one level deeper, in the Hardware
    // group of Teil, and is not in that 3, though it is in the 2 of Teil. Anfahrt has no category
    // and so stands directly under its project.
    ASSERT_TRUE(fCore.Read());
    // A group counts the items of its children and grandchildren.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[7] Kunde » Wartung / 3", "  Hardware / 1", "    Server",
                                                "  Service / 1", "    Wartungsanteil", "  [7] Kunde » Teil / 2",
                                                "    Anfahrt", "    Hardware / 1", "      Kabel", "Gesamt:"}))
        << "the subproject nests under its main project; the empty category has no row";
    const THLTreeNode* footer = Footer();
    ASSERT_NE(footer, nullptr);
    // EK 2x100 + 3x5; VK 2x150 + 50% of 200 + 30 (the cable is not billed)
    EXPECT_EQ(fBinding.Totals.TotalPricePayable, Currency::FromInt(215));
    EXPECT_EQ(fBinding.Totals.TotalPriceAccountable, Currency::FromInt(430));
    // Quantities in different units cannot be added, so the footer leaves the sum out and its cell
    // holds a single blank, not an empty text. The Hardware group has one unit and shows its
    // quantity; the name of the unit is kept apart from the number, as the static text of the
    // cell.
    EXPECT_TRUE(fBinding.Totals.DontShowQuantityInFooter) << "pieces, percent and none";
    EXPECT_EQ(footer->Values[hlpicQuantity], " ");
    const THLTreeNode* hardware = fCore.Nodes().Root().Children[0]->Children[0].get();
    EXPECT_EQ(hardware->StaticText(hlpicQuantity), "Stk.");
    EXPECT_NE(hardware->Values[hlpicQuantity], " ") << "one unit: the quantity shows";
    const THLTreeNode* share = fCore.Nodes().Find(Id(42));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->Values[hlpicQuantity], FormatFloat("0.00##%", 50)) << "the percentage unit";
    // 50 percent of a price of 200 gives 100: with the percentage unit the quantity counts a
    // hundredth.
    EXPECT_EQ(share->Values[hlpicTotalAccountable], HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(100)));
    EXPECT_EQ(fCore.Nodes().Find(Id(43))->Values[hlpicTotalAccountable], " ") << "not billed";
}

TEST_P(ProjectItemsDB, OtherGroupingsCaptionTheirRows) {
    if (IsSkipped()) GTEST_SKIP();
    // Category rows carry the same " / " in their captions and would mix with the groups that are
    // picked out below.
    fBinding.GroupByCategory = false;
    const struct {
        TqdHLTreeProjectItemsGroupBy GroupBy;
        std::vector<std::string> Groups;
    } cases[] = {
        {hlgbpiUser, {"< ohne Mitarbeiter > / 1", "Anna Alt / 2", "Bert Berg / 1", "Gesamt:"}},
        {hlgbpiMonth, {"März 2026 / 4", "Gesamt:"}},
        {hlgbpiClient, {"Kunde [7] / 4", "Gesamt:"}},
        {hlgbpiCurrency, {HLGetCurrency(1031) + " / 4", "Gesamt:"}},
        {hlgbpiUserdef1, {"Benutzerdefiniert 1: < ohne Inhalt > / 4", "Gesamt:"}},
        {hlgbpiNone, {"Gesamt:"}},
    };
    for (const auto& c : cases) {
        fBinding.GroupBy = c.GroupBy;
        ASSERT_TRUE(fCore.Read());
        std::vector<std::string> groups;
        for (const std::string& row : Rows())
            if (row.find(" / ") != std::string::npos || row == "Gesamt:") groups.push_back(row);
        // The order of the groups is not tested, so both sides are sorted. The last element is
        // left out of the sorting because the footer has to stay the last row. The end() - 1 needs
        // at least one row, which the footer gives even with hlgbpiNone.
        std::sort(groups.begin(), groups.end() - 1);
        std::vector<std::string> expected = c.Groups;
        std::sort(expected.begin(), expected.end() - 1);
        EXPECT_EQ(groups, expected) << c.GroupBy;
    }
}

TEST_P(ProjectItemsDB, FiltersAndMasters) {
    if (IsSkipped()) GTEST_SKIP();
    using V = std::vector<std::string>;
    // The cases share one binding, so each starts from neutral filters. The from and till dates
    // are not set back: with hlfdDateAll they have no effect, as the user case after the date case
    // shows, which lists Anfahrt although the date range did not.
    const auto reset = [this] {
        fBinding.FilterStatus = hlfspiAll;
        fBinding.FilterText.clear();
        fBinding.FilterItemCategory_Nr.clear();
        fBinding.FilterDate = hlfdDateAll;
        fBinding.FilterUser_Nr.clear();
        fBinding.FilterCurrency = 0;
        fBinding.ShowItemsWithNoUser = true;
        fBinding.MasterProject_Nr = kProject;
        fBinding.MasterClient_Nr.clear();
    };
    // ItemNames gives the names in alphabetical order, not in the order of the tree, where Server
    // comes first. The category filter takes several keys separated by semicolons and passes over
    // a part that is not a key. A user filter keeps the items without a user as long as
    // ShowItemsWithNoUser is set. The text with the quotes would list every item of the project if
    // it became part of the statement.
    const struct {
        const char* Name;
        std::function<void()> Set;
        V Items;
    } cases[] = {
        {"all", [] {}, {"Anfahrt", "Kabel", "Server", "Wartungsanteil"}},
        {"open", [this] { fBinding.FilterStatus = hlfspiOpen; }, {"Anfahrt", "Server", "Wartungsanteil"}},
        {"not billed", [this] { fBinding.FilterStatus = hlfspiNotAccountable; }, {"Kabel"}},
        {"text", [this] { fBinding.FilterText = "war"; }, {"Wartungsanteil"}},
        {"text bound", [this] { fBinding.FilterText = "x' or '1'='1"; }, {}},
        {"category", [this] { fBinding.FilterItemCategory_Nr = kService + ";no-guid"; }, {"Wartungsanteil"}},
        {"date",
         [this] {
             fBinding.FilterDate = hlfdDateUserdefined;
             fBinding.FilterDateFrom = EncodeDate(2026, 3, 10);
             fBinding.FilterDateTill = EncodeDate(2026, 3, 11);
         },
         {"Kabel", "Wartungsanteil"}},
        {"currency", [this] { fBinding.FilterCurrency = 2057; }, {}},
        {"user with nobody's", [this] { fBinding.FilterUser_Nr = kOther; }, {"Anfahrt", "Wartungsanteil"}},
        {"user only",
         [this] {
             fBinding.FilterUser_Nr = kOther;
             fBinding.ShowItemsWithNoUser = false;
         },
         {"Wartungsanteil"}},
        {"master client",
         [this] {
             fBinding.MasterProject_Nr.clear();
             fBinding.MasterClient_Nr = kClient2;
         },
         {"Fremdleistung"}},
    };
    for (const auto& c : cases) {
        reset();
        c.Set();
        fCore.Read();
        EXPECT_EQ(ItemNames(), c.Items) << c.Name;
    }
    reset();
    // With neither a project nor a client there is nothing to list: Read returns false and also
    // clears the tree, so no rows of a former master stay behind.
    fBinding.MasterProject_Nr.clear();
    EXPECT_FALSE(fCore.Read()) << "no master";
    EXPECT_TRUE(fCore.Nodes().Empty());
}

TEST_P(ProjectItemsDB, WhoseItemsAUserSees) {
    if (IsSkipped()) GTEST_SKIP();
    // Without this right the list is limited to Server and Kabel, the user's own items, plus
    // Anfahrt, which belongs to nobody. ShowItemsWithNoUser takes Anfahrt away on top of that. The
    // switch stays off when the right is granted again, so the last list gains Wartungsanteil but
    // not Anfahrt.
    Withdraw({hlrights::SeeProjectItemsOfCompany});
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Anfahrt", "Kabel", "Server"})) << "own items and nobody's";
    fBinding.ShowItemsWithNoUser = false;
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Kabel", "Server"}));
    Grant({hlrights::SeeProjectItemsOfCompany});
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Kabel", "Server", "Wartungsanteil"}));
}

TEST_P(ProjectItemsDB, AnInvoicedItemShowsTheInvoiceDate) {
    if (IsSkipped()) GTEST_SKIP();
    // The test sets no date_accounted on the item itself. Cell and status come from the invoice
    // found through invoiceitems: with that link the item counts as billed and drops out of the
    // open ones.
    THLDBParams p = THLDBParams::Texts({{"i", Id(60)}, {"ii", Id(61)}, {"pi", Id(41)}, {"c", kClient}});
    p.SetDateTime("d", EncodeDate(2026, 4, 2));
    Exec("insert into invoices (invoice_nr, invoicedate, client_nr) values (:i, :d, :c)", p);
    Exec("insert into invoiceitems (invoiceitem_nr, invoice_nr, projectitem_nr) values (:ii, :i, :pi)", p);
    Commit();
    ASSERT_TRUE(fCore.Read());
    const THLTreeNode* server = fCore.Nodes().Find(Id(41));
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->Values[hlpicDateAccounted], DateToStr(EncodeDate(2026, 4, 2)));
    EXPECT_EQ(THLProjectItemsBinding::ItemOf(*server)->invoice_nr, Id(60));
    fBinding.FilterStatus = hlfspiOpen;
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Anfahrt", "Wartungsanteil"})) << "an invoiced item is not open";
}

TEST_P(ProjectItemsDB, DeletesOnlyOnesOwnItemsAndReleasesTheirTimes) {
    if (IsSkipped()) GTEST_SKIP();
    // A time entry of 60 minutes is tied to item 41. The delete has to cut that tie, or the time
    // would stay bound to a deleted item; its state 2 must not change with it.
    THLDBParams t = THLDBParams::Texts({{"t", Id(70)}, {"u", kMe}, {"p", kProject}, {"pi", Id(41)}});
    Exec("insert into times (times_nr, user_nr, project_nr, projectitem_nr, minutesneeded, state) values (:t, :u, :p, "
         ":pi, 60, 2)",
         t);
    Commit();
    ASSERT_TRUE(fCore.Read());
    Select({41, 42});
    // DeleteSelected returns how many items it deleted, not how many were selected. Item 42
    // belongs to kOther and is passed over for lack of the right, while the rest of the selection
    // is still carried out.
    EXPECT_EQ(fBinding.DeleteSelected(fCore), 1) << "the other user's item stays, without a message";
    EXPECT_EQ(Stored("storniert is not null", 41), 1);
    EXPECT_EQ(Stored("storniert is null", 42), 1);
    EXPECT_EQ(Count("select count(*) from times where projectitem_nr is null and state = 2"), 1)
        << "the time entry is free and keeps its state";
    EXPECT_EQ(fCore.Nodes().Find(Id(41)), nullptr);
    EXPECT_NE(fCore.Nodes().Find(Id(42)), nullptr);

    Grant({hlrights::DeleteOtherUsersProjectItems});
    // Item 41 is gone, so these three are what the tree still holds. With the right granted, item
    // 42 goes as well.
    Select({42, 43, 44});
    EXPECT_EQ(fBinding.DeleteSelected(fCore), 3);
    EXPECT_TRUE(fCore.Nodes().Empty()) << "no item left: group rows and footer go too";
}

TEST_P(ProjectItemsDB, MarksInvoicedAndOpen) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    Select({41, 42});
    // MarkSelected returns the number of items it changed. It fills only empty dates, hence the 0
    // of the second call, and so a date set earlier is not overwritten.
    EXPECT_EQ(fBinding.MarkSelected(fCore, true, kDay), 2);
    EXPECT_EQ(Stored("date_accounted is not null", 41) + Stored("date_accounted is not null", 42), 2);
    EXPECT_EQ(fCore.Nodes().Find(Id(41))->Values[hlpicDateAccounted], DateToStr(kDay));
    EXPECT_EQ(fBinding.MarkSelected(fCore, true, kDay), 0) << "items with a date stay";
    Select({41});
    // Taking the mark back stores null and not a zero date, and the cell returns to its single
    // blank.
    EXPECT_EQ(fBinding.MarkSelected(fCore, false, 0), 1);
    EXPECT_EQ(Stored("date_accounted is null", 41), 1);
    EXPECT_EQ(fCore.Nodes().Find(Id(41))->Values[hlpicDateAccounted], " ");
}

TEST_P(ProjectItemsDB, MovesWithTheAssignmentCheck) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialogs = std::make_shared<TScriptedDialogs>(0);
    HLSetDialogInteraction(dialogs);
    ASSERT_TRUE(fCore.Read());
    Select({41, 44});
    EXPECT_TRUE(fBinding.MoveSelectedToUser(fCore, kOther, true).empty()) << "Bert is not assigned to the projects";
    EXPECT_EQ(dialogs->Texts, (std::vector<std::string>{"Ein oder mehrere Mitarbeiter sind nicht dem Zielprojekt "
                                                        "zugeordnet."}))
        << "one message for the move";
    // Assigned to kProject alone, kOther can take item 41; item 44 is in the subproject, which
    // needs an assignment of its own. The result holds the keys of the items that moved. The last
    // argument switches the check: with false no assignment is asked for.
    TDataBuilder(C()).UserProject(kOther, kProject).Key(Id(80)).Insert();
    Commit();
    Select({41, 44});
    EXPECT_EQ(fBinding.MoveSelectedToUser(fCore, kOther, true), (std::vector<std::string>{Id(41)}))
        << "the subproject's item stays";
    EXPECT_EQ(Stored("user_nr = '" + kOther + "'", 41), 1);
    EXPECT_EQ(fBinding.MoveSelectedToUser(fCore, kMe, false).size(), 1u) << "without assignments every item moves";

    Select({41, 43});
    EXPECT_EQ(fBinding.MoveSelectedToCategory(fCore, kService), (std::vector<std::string>{Id(41), Id(43)}));
    EXPECT_EQ(Stored("itemcategory_nr = '" + kService + "'", 43), 1);
    // The row is found by its key again, as the list was read meanwhile and a node pointer from
    // before could not be relied on.
    EXPECT_EQ(fCore.Nodes().Find(Id(43))->Values[hlpicCategory], "Service") << "read again";
}

TEST_P(ProjectItemsDB, CopiesAnItemAndEditsCellsInPlace) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    fBinding.User = &fUser; // the list's user, as its window gives it
    // The date with half a day added is noon of 1 May. Duplicate returns the key of the new item,
    // empty when it fails. The copy takes over the quantity of 2, gets the name given here and has
    // no billing date.
    const std::string copy = fBinding.Duplicate(fCore, Id(41), "Server - Kopie", EncodeDate(2026, 5, 1) + 0.5);
    ASSERT_FALSE(copy.empty());
    THLDBParams c = THLDBParams::Texts({{"nr", copy}});
    // Both columns are read and joined, so kMe twice means that the user is the creator as well as
    // the last editor of the copy.
    EXPECT_EQ(Text("select creator_nr from projectitems where projectitem_nr = :nr", c) +
                  Text("select lastchangeby_nr from projectitems where projectitem_nr = :nr", c),
              kMe + kMe)
        << "the copy is mine";
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and projectitemname = 'Server - "
                    "Kopie' and quantity = 2 and date_accounted is null",
                    c),
              1);

    const THLTreeNode* server = fCore.Nodes().Find(Id(41));
    EXPECT_TRUE(fBinding.CellEditable(fCore, *server, hlpicLocation));
    // The total is worked out from quantity and price, so there is nothing to type into it; the
    // price and the quantity are edited instead.
    EXPECT_FALSE(fBinding.CellEditable(fCore, *server, hlpicTotalAccountable));
    EXPECT_FALSE(fBinding.SetCellText(*server, hlpicDate, "kein Datum"));
    EXPECT_EQ(fBinding.InputMessage, "\"kein Datum\" ist kein gültiges Datum.");
    EXPECT_TRUE(fBinding.SetCellText(*server, hlpicLocation, "Halle 2' --\r\n"));
    EXPECT_EQ(Stored("location = 'Halle 2'' --'", 41), 1) << "trailing breaks dropped, the text bound";
    // Two pieces at 160 instead of 150 add 20 to the 430. The 300 of the copy are not in the sum;
    // the test has not called Read since Duplicate. The node is fetched by its key for the edits
    // from here on, so nothing hangs on a pointer taken before a write.
    EXPECT_TRUE(fBinding.SetCellText(*fCore.Nodes().Find(Id(41)), hlpicPriceAccountable, "160"));
    EXPECT_EQ(fBinding.Totals.TotalPriceAccountable, Currency::FromInt(450)) << "the sums follow the edit";
    EXPECT_TRUE(fBinding.SetCellText(*fCore.Nodes().Find(Id(41)), hlpicCategory, "Service"));
    EXPECT_EQ(Stored("itemcategory_nr = '" + kService + "'", 41), 1);

    // The right is asked for items that belong to another user. An item without a user is not
    // somebody else's and stays editable.
    Withdraw({hlrights::EditOtherUsersProjectItems});
    EXPECT_FALSE(fBinding.CellEditable(fCore, *fCore.Nodes().Find(Id(42)), hlpicName)) << "Bert's item";
    EXPECT_TRUE(fBinding.CellEditable(fCore, *fCore.Nodes().Find(Id(44)), hlpicName)) << "nobody's item";
}

// A billing-period item of 95 minutes typed into as the user's time settings show times: without decimal times its
// hours are a duration and a price keeps the billing period (its hourly price follows); with decimal times a
// number or a typed price makes it a free item of the hours rounded to the user's digits.
TEST_P(ProjectItemsDB, ABillingPeriodIsTypedAsTheUserShowsTimes) {
    if (IsSkipped()) GTEST_SKIP();
    // 95 minutes are 1.5833 hours, which gives 1.58 with two digits and 1.6 with one. Where an
    // edit frees the item, its minutes become 0 and the hours move to the quantity. A duration
    // such as 1:30 is read only while decimal times are off; with them on it is refused and the 95
    // minutes stay. 1.200,50 is taken and 1.20,5 is not, since a thousands period has to stand
    // before three digits.
    const struct {
        int Digits; // 0: decimal times off
        int Column;
        const char* Typed;
        bool Taken, Period;
        int Minutes;
        double Quantity;
    } cases[] = {
        {0, hlpicQuantity, "1:30", true, true, 90, 1},
        {0, hlpicPricePayable, "70", true, true, 95, 1},
        {2, hlpicQuantity, "1:30", false, true, 95, 1},
        {2, hlpicQuantity, "2,5", true, false, 0, 2.5},
        {2, hlpicPricePayable, "70", true, false, 0, 1.58},
        {1, hlpicPricePayable, "70", true, false, 0, 1.6},
        // a text that does not read changes nothing and says why
        {0, hlpicQuantity, "abc", false, true, 95, 1},
        {0, hlpicQuantity, "1;30", false, true, 95, 1},
        {0, hlpicQuantity, "x1:30", false, true, 95, 1},
        {0, hlpicQuantity, "-30", false, true, 95, 1},
        {2, hlpicQuantity, "1,23456", false, true, 95, 1},
        {2, hlpicPricePayable, "1.20,5", false, true, 95, 1},
        {2, hlpicVat, "150", false, true, 95, 1},
        {2, hlpicPricePayable, "1.200,50", true, false, 0, 1.58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Digits << " " << c.Typed);
        // The cases start from the same billing-period item. The update is needed because an
        // accepted edit of the case before may have made it a free item, with another
        // catalogitem_nr, no minutes and another quantity.
        Exec("update projectitems set catalogitem_nr = :p, daterange_minutesneeded = 95, quantity = 1, "
             "daterange_priceperhour_intern = 0 where projectitem_nr = :nr",
             THLDBParams::Texts({{"p", kHLCatalogBillingPeriodItem}, {"nr", Id(41)}}));
        Commit();
        // Written to the stored settings of the user ahead of the read and the edit, so that both
        // work with the digits of this case.
        fStart->WriteUserSettings(kMe, [&](TConfiguration& written) {
            written.TimesDecimal = c.Digits != 0;
            written.TimesDecimalDigits = c.Digits;
        });
        ASSERT_TRUE(fCore.Read());
        const THLTreeNode* node = fCore.Nodes().Find(Id(41));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(fBinding.SetCellText(*node, c.Column, c.Typed), c.Taken) << fBinding.InputMessage;
        // InputMessage has to be empty exactly when the edit is taken: a refusal gives its reason,
        // and an accepted edit leaves no text of an earlier case behind.
        EXPECT_EQ(fBinding.InputMessage.empty(), c.Taken) << fBinding.InputMessage;
        const TProjectItemRec* row = THLProjectItemsBinding::ItemOf(*fCore.Nodes().Find(Id(41)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->catalogitem_nr == kHLCatalogBillingPeriodItem, c.Period);
        EXPECT_EQ(row->daterange_minutesneeded, c.Minutes);
        EXPECT_FLOAT_EQ(row->quantity, static_cast<float>(c.Quantity));
        // as stored
        THLDBParams p = THLDBParams::Texts({{"nr", Id(41)}, {"p", kHLCatalogBillingPeriodItem}});
        p.Add("m", Variant(static_cast<std::int64_t>(c.Minutes)));
        // The table is checked apart from the node, which could change without being written. In
        // SQL a null is not <> to a value, so a freed item must have a catalogitem_nr stored that
        // differs from :p; null would give a count of 0.
        EXPECT_EQ(Count(std::string("select count(*) from projectitems where projectitem_nr = :nr and "
                                    "daterange_minutesneeded = :m and catalogitem_nr ") +
                            (c.Period ? "=" : "<>") + " :p",
                        p),
                  1);
        // The typed 70 is the price of one hour and is stored as it is, without being spread over
        // the 95 minutes.
        if (c.Taken && c.Period && c.Column == hlpicPricePayable) {
            EXPECT_EQ(Stored("daterange_priceperhour_intern = 70", 41), 1);
        }
    }
}

TEST_P(ProjectItemsDB, TheOpenItemsAnInvoiceCanTake) {
    if (IsSkipped()) GTEST_SKIP();
    // 41 invoiced, 42 marked billed; 43 not billed: none of them is open.
    THLDBParams p = THLDBParams::Texts({{"i", Id(60)}, {"ii", Id(61)}, {"pi", Id(41)}, {"c", kClient}});
    // This invoice has no date, so the link in invoiceitems is enough to take item 41 out of the
    // selection.
    Exec("insert into invoices (invoice_nr, client_nr) values (:i, :c)", p);
    Exec("insert into invoiceitems (invoiceitem_nr, invoice_nr, projectitem_nr) values (:ii, :i, :pi)", p);
    Exec("update projectitems set date_accounted = itemdate where projectitem_nr = :n",
         THLDBParams::Texts({{"n", Id(42)}}));
    // An item of kOther on 31 March, the edge that the till filter is tried on below.
    Item({46, "Montage", kProject, kOther, kService, kPieces, 2, 0, 40, 1031, 1, 31, kOther});
    Commit();
    // The binding is declared before the core because the core is given its address: locals are
    // destroyed in reverse order, so the core goes first. Connection, context and definition are
    // in place before Initialize.
    THLProjectItemsSelectBinding binding;
    binding.User = &fUser;
    TqdHLListCore core;
    core.Connection = C();
    core.Context = fCore.Context;
    core.SetDefinition(&binding);
    core.Initialize();
    core.SetVisibilitymode(hlvmAll);
    // Reads anew with the filters of the moment and keeps the order of the list, so the expected
    // names check the sorting as well. ItemNames could not show that.
    const auto listed = [&] {
        core.Read();
        std::vector<std::string> names;
        for (const THLTreeNode* n : core.Nodes().All()) names.push_back(n->Values[hlpiscName]);
        return names;
    };
    // Anfahrt belongs to the subproject, so choosing the main project brings the items below it
    // too.
    binding.Project_Nr = kProject;
    EXPECT_EQ(listed(), (std::vector<std::string>{"Anfahrt", "Montage"})) << "by date";
    // Till is midnight at the start of 31 March, and an item of that day still has to be in it. A
    // till of 0, set further down, means no limit.
    binding.Till = EncodeDate(2026, 3, 31);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Anfahrt", "Montage"})) << "the last day counts all day";
    binding.Till = EncodeDate(2026, 3, 30);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Anfahrt"}));
    binding.Till = 0;
    binding.SearchText = "x' or '1'='1";
    EXPECT_TRUE(listed().empty()) << "the search text is bound";
    binding.SearchText.clear();
    // Here the items without a user go as well, unlike in the main list, where Anfahrt stayed
    // visible without this right.
    Withdraw({hlrights::SeeProjectItemsOfCompany});
    EXPECT_TRUE(listed().empty()) << "only the own items: Bert's and nobody's are not";
    // As soon as something is selected, the text counts the selection instead of the rows found.
    EXPECT_EQ(HLProjectItemsSelectCountText(3, 0), "Gefundene Leistungsposten: 3");
    EXPECT_EQ(HLProjectItemsSelectCountText(3, 2), "Gewählte Leistungsposten: 2");
    TProjectItemRec period;
    // A price of 120 for 90 minutes is 80 an hour (120 / 90 x 60). The price column shows a
    // billing period by the hour, the total column the full 120 for its quantity of 1.
    period.catalogitem_nr = kHLCatalogBillingPeriodItem;
    period.daterange_minutesneeded = 90;
    period.quantity = 1;
    period.accountable = true;
    period.PriceAccountable = Currency::FromInt(120);
    period.currency_lcid = 1031;
    EXPECT_EQ(HLProjectItemsSelectCellText(period, hlpiscPriceAccountable),
              HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(80)));
    EXPECT_EQ(HLProjectItemsSelectCellText(period, hlpiscTotalAccountable),
              HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(120)));
}

TEST_P(ProjectItemsDB, ThePrintedListInItsGroups) {
    if (IsSkipped()) GTEST_SKIP();
    // A column can show only when it is in ColumnsAvailable, and CreateHeader has to run after the
    // change, because HLPricesPrintColumns takes the columns to print from the list.
    fBinding.ColumnsAvailable.insert(hlpicUsername);
    fCore.CreateHeader();
    ASSERT_TRUE(fCore.Read());
    std::unique_ptr<THLReport> report = HLProjectItemsBuildReport(
        HLPricesPrintColumns(fCore), HLProjectItemsPrintDataset(HLProjectItemsDataset(fCore.Nodes()), fBinding.GroupBy),
        true, true, true, THLProjectItemsPrintArgs(), HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Template().Name, "Projectitems");
    test::TempDir dir("hlprojectitemsprint");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "items.pdf", {"Projektleistungen", " "}));
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "items.pdf") + "' - 2>/dev/null");
    // 300,00 is Server with 2 x 150 and 100,00 is half of 200. On paper the items without a
    // category get a caption of their own, where the tree puts Anfahrt straight under its project.
    for (const char* expected :
         {"Projektleistungen", "Leistung", "Gesamt(VK)", "Mitarbeiter", "Wartung", "Hardware", "Service", "Server",
          "Wartungsanteil", "Anna Alt", "300,00", "100,00", "< ohne Kategorie >"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    // No rows, no report: the result is null and has to be tested before Prepare is called on it.
    EXPECT_FALSE(HLProjectItemsBuildReport({hlpicName}, HLProjectItemsPrintDataset({}, hlgbpiNone), false, false, false,
                                           THLProjectItemsPrintArgs(), HLFRSettingsOf(SysConfiguration)));
}

// The sums of the groups and of the report under the total columns, in the items' currency: a percentage counts a
// hundredth of its quantity, an item not to be billed no accountable amount; several currencies add nothing up.
TEST_P(ProjectItemsDB, ThePrintedSumsInOneCurrencyOnly) {
    if (IsSkipped()) GTEST_SKIP();
    // Reads the list again at each call, so the second one sees the changed currency. The columns
    // are fixed whatever the list shows, and an empty text stands for no report.
    const auto print = [this](const std::string& file) {
        fCore.CreateHeader();
        EXPECT_TRUE(fCore.Read());
        std::unique_ptr<THLReport> report = HLProjectItemsBuildReport(
            {hlpicName, hlpicTotalPayable, hlpicTotalAccountable, hlpicProfit},
            HLProjectItemsPrintDataset(HLProjectItemsDataset(fCore.Nodes()), hlgbpiNone), false, false, false,
            THLProjectItemsPrintArgs(), HLFRSettingsOf(SysConfiguration));
        if (!report) return std::string();
        test::TempDir dir("hlprojectitemssums");
        EXPECT_TRUE(HLRPExportPDF(report->Prepare(), dir / file, {"Projektleistungen", " "}));
        return test::Shell("pdftotext -layout '" + (dir / file) + "' - 2>/dev/null");
    };
    fBinding.GroupBy = hlgbpiNone;
    fBinding.GroupByCategory = false;
    const std::string one = print("one.pdf");
    // Accountable: 2 x 150, 50 % of 200, the cable not billed, 30; payable: 2 x 100 and 3 x 5. The profit's total is
    // the sum of the rows' profits (the cable not billed: -15), 430 - 215, not 430 + 30 - 215.
    const std::string money = HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(430));
    // Cuts out the one line of the totals, so that amounts in the item rows cannot satisfy the
    // checks.
    const std::size_t total = one.find("Gesamt:");
    ASSERT_NE(total, std::string::npos) << one;
    const std::string totals = one.substr(total, one.find('\n', total) - total);
    EXPECT_NE(totals.find(FormatFloat("#,##0.00", 430)), std::string::npos) << totals;
    // Payable is 200 + 15 and profit 430 - 215, both 215, hence two finds in the line. The 245
    // would be the profit with the 30 of the unbilled cable counted in.
    EXPECT_EQ(test::Count(totals, FormatFloat("#,##0.00", 215)), 2) << "payable and profit\n" << totals;
    EXPECT_EQ(totals.find(FormatFloat("#,##0.00", 245)), std::string::npos) << totals;
    // One item in another currency is enough: its 30 cannot be added to amounts in 1031, so the
    // line of totals is left out altogether.
    Exec("update projectitems set currency_lcid = 2057 where projectitem_nr = :nr",
         THLDBParams::Texts({{"nr", Id(44)}}));
    Commit();
    const std::string two = print("two.pdf");
    EXPECT_EQ(two.find("Gesamt:"), std::string::npos) << "two currencies\n" << two;
}

// The widest values on paper: a name of 80 characters, a word longer than its column, a comment, quantities of five
// digits with four decimals and a minus, prices in the millions. With the list's columns every word lies in its cell
// and no column leaves the paper unannounced; each total is the sum of the column it stands under.
TEST_P(ProjectItemsDB, ThePrintedListHoldsItsWidestValuesAndItsColumnsSums) {
    if (IsSkipped()) GTEST_SKIP();
    // Item 41 has the long name that can break between words and the largest amounts, item 42 one
    // word without a place to break and a negative percentage. Item 44 stays as the fixture made
    // it, so ordinary values stand beside the extreme ones.
    const struct {
        int N;
        const char* Name;
        double Quantity;
        double Payable, Accountable;
    } rows[] = {
        {41, "Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage Nord", 12345, 999999.99,
         1234567.89},
        {42, "Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungen", -0.3333, 12345.67,
         98765.43},
        {43, "Kabel", 1000, 1.5, 2.25},
    };
    for (const auto& r : rows) {
        THLDBParams p = THLDBParams::Texts({{"nr", Id(r.N)}, {"n", r.Name}, {"c", "Rückfrage beim Bauherrn"}});
        p.Add("q", Variant(r.Quantity));
        p.Add("ek", Variant(Currency::FromDouble(r.Payable)));
        p.Add("vk", Variant(Currency::FromDouble(r.Accountable)));
        Exec("update projectitems set projectitemname = :n, comment = :c, quantity = :q, price_payable = :ek, "
             "price_accountable = :vk where projectitem_nr = :nr",
             p);
    }
    Commit();
    fBinding.GroupBy = hlgbpiNone;
    fBinding.GroupByCategory = false;
    // Three layouts: the columns of the list in landscape (1), then the comment column added, in
    // landscape and in portrait (0), where the same columns have the least room.
    for (const auto& [withComment, orientation] : {std::pair{false, 1}, {true, 1}, {true, 0}}) {
        SCOPED_TRACE(std::string(withComment ? "with the comment" : "the list's columns") + " " +
                     std::to_string(orientation));
        THLProjectItemsPrintArgs print;
        print.Orientation = orientation;
        fCore.CreateHeader();
        ASSERT_TRUE(fCore.Read());
        std::vector<int> columns = HLPricesPrintColumns(fCore);
        // The comment may be among the visible columns already; adding it again would print it
        // twice.
        if (withComment && std::find(columns.begin(), columns.end(), hlpicComment) == columns.end())
            columns.push_back(hlpicComment);
        std::unique_ptr<THLReport> report = HLProjectItemsBuildReport(
            columns, HLProjectItemsPrintDataset(HLProjectItemsDataset(fCore.Nodes()), hlgbpiNone), false, false, false,
            print, HLFRSettingsOf(SysConfiguration));
        ASSERT_TRUE(report);
        const THLRPPrepared pages = report->Prepare();
        EXPECT_EQ(pages.Warnings, std::vector<std::string>{}) << "every column on the paper";
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        // The pairs name the cell of a column and the total that belongs under it. The helper
        // returns the sums that do not match their column, so an empty vector is the pass.
        for (const auto& [column, sum] : {std::pair{"mem_total_payable_text", "memGesamt_sum_payable"},
                                          {"mem_total_accountable_text", "memGesamt_sum_accountable"},
                                          {"mem_total_profit_text", "memGesamt_sum_profit"}})
            EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, column, sum), std::vector<std::string>{}) << column;
        const std::string text = pages.PlainText();
        // Quantities print with the decimals they have, here none or four, and without a thousands
        // separator.
        for (const std::string shown : {"12345 Stk.", "-0,3333 %", "1000 Stk."})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
        if (withComment) {
            EXPECT_NE(text.find("Rückfrage beim Bauherrn"), std::string::npos) << text;
        }
        // With HL_PRINT_OUT set to a folder the PDFs are kept there for looking at, as
        // items-0-1.pdf, items-1-1.pdf and items-1-0.pdf: first the comment flag, then the
        // orientation. Without the variable this step does nothing.
        if (const char* out = std::getenv("HL_PRINT_OUT"))
            HLRPExportPDF(pages, std::string(out) + "/items-" + std::to_string(withComment) + "-" +
                                     std::to_string(orientation) + ".pdf");
    }
}

// The report options offered (numbers of clients only with their module, a page per group only while grouped), the
// choices taken back, and the header and file name of the list's masters and filters in the printed report.
TEST_P(ProjectItemsDB, TheReportOptionsAndTheHeaderOfThePrint) {
    if (IsSkipped()) GTEST_SKIP();
    // The object is filled twice in this test. The second call must overwrite what the first one
    // left, so the caption of an option that is no longer offered has to become empty again, as in
    // slot 0. The two flags tell whether there is a clients module and whether the list is
    // grouped.
    THLReportOptions o;
    HLProjectItemsPresetReportOptions(o, "Vorlage", true, false);
    EXPECT_EQ(o.reportname, "Projectitems");
    EXPECT_EQ(o.templatename, "Vorlage");
    EXPECT_TRUE(o.showheader);
    EXPECT_EQ(o.orientation, 1) << "landscape";
    EXPECT_TRUE(o.canchangefontsize);
    EXPECT_EQ(o.arrOptionalParameter[0], "Kundennummern anzeigen");
    EXPECT_EQ(o.arrOptionalParameter[1], "Projektnummern anzeigen");
    EXPECT_EQ(o.arrOptionalParameter[2], "") << "not grouped";
    EXPECT_EQ(o.arrOptionalParameter[3], "Kunden-/Projektfarben drucken");
    HLProjectItemsPresetReportOptions(o, "", false, true);
    EXPECT_EQ(o.arrOptionalParameter[0], "") << "no clients module";
    EXPECT_EQ(o.arrOptionalParameter[2], "Neue Seite pro Gruppe anfangen");
    o.reporttitle = "Leistungen März";
    // The choices sit in the same slots as their captions: 2 for the new page, 3 for the colours.
    // The preset and HLProjectItemsPrintArgsOf have to agree on that order; changed in one of them
    // alone, a choice would end up at another option.
    o.arrOptionalParameterValue[2] = Variant(true);
    o.arrOptionalParameterValue[3] = Variant(false);
    THLProjectItemsPrintArgs args = HLProjectItemsPrintArgsOf(o, true);
    EXPECT_EQ(args.Title, "Leistungen März");
    EXPECT_TRUE(args.ShowClientNumbers);
    EXPECT_TRUE(args.NewPagePerGroup);
    EXPECT_FALSE(args.PrintColors);

    fBinding.FilterUser_Nr = kOther;
    fBinding.FilterDateFrom = EncodeDate(2026, 3, 1);
    fBinding.FilterDateTill = EncodeDate(2026, 3, 31);
    // Turns the masters and filters of the binding into the names for the header. ClientName
    // carries the number of the client, ClientPlainName does not; the file name below is built
    // with the first, and the paper is searched for the second.
    HLProjectItemsPrintHeader(*C(), fUser, fBinding, args);
    EXPECT_EQ(args.ProjectName, "Wartung");
    EXPECT_EQ(args.ClientPlainName, "Kunde");
    EXPECT_NE(args.ClientName.find("Kunde"), std::string::npos);
    EXPECT_NE(args.ClientName.find('7'), std::string::npos) << "with its number";
    EXPECT_EQ(args.Client_Nr, kClient);
    EXPECT_NE(args.UserName.find("Berg"), std::string::npos) << args.UserName;
    EXPECT_FALSE(args.DateRange.empty());
    const std::string file = HLProjectItemsPrintFileName(args, fBinding.FilterDateFrom, fBinding.FilterDateTill);
    const std::string prefix = args.ClientName + "_Wartung_" + args.UserName + "_";
    ASSERT_EQ(file.rfind(prefix, 0), 0u) << file;
    // The search starts behind the prefix, because the client and user names in it may contain
    // blanks of their own. The range has to follow the last underscore, so the name may not end
    // with one.
    EXPECT_EQ(file.find_first_of(". ", prefix.size()), std::string::npos) << "the range without periods and blanks";
    EXPECT_GT(file.size(), prefix.size());
    EXPECT_NE(file.back(), '_');

    fCore.CreateHeader();
    ASSERT_TRUE(fCore.Read());
    std::unique_ptr<THLReport> report =
        HLProjectItemsBuildReport(HLPricesPrintColumns(fCore),
                                  HLProjectItemsPrintDataset(HLProjectItemsDataset(fCore.Nodes()), hlgbpiProject, args),
                                  true, true, false, args, HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    test::TempDir dir("hlprojectitemsheader");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "items.pdf", {"Projektleistungen", " "}));
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "items.pdf") + "' - 2>/dev/null");
    for (const std::string& expected : {std::string("Leistungen März"), args.ProjectName, args.ClientPlainName})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;

    // Colours printed: the project group's caption takes the project's colour (light grey without), the category
    // groups a square of the category's colour; without colours neither.
    const auto looks = [&](bool colors) {
        // Works on a copy, so args keeps the choice made above. The template is inspected before
        // anything is rendered: the square is an object with a fixed name, the colour of the
        // caption a rule whose FillFrom mentions group_color.
        THLProjectItemsPrintArgs a = args;
        a.PrintColors = colors;
        std::unique_ptr<THLReport> r = HLProjectItemsBuildReport(
            HLPricesPrintColumns(fCore),
            HLProjectItemsPrintDataset(HLProjectItemsDataset(fCore.Nodes()), hlgbpiProject, a), true, true, true, a,
            HLFRSettingsOf(SysConfiguration));
        std::pair<bool, bool> found{false, false}; // the caption's fill, the square
        for (const THLRPBand& band : r->Template().Pages.at(0).Bands)
            for (const THLRPObject& object : band.Objects) {
                found.second = found.second || object.Name == "shapeCategoryGroup";
                for (const THLRPRule& rule : object.Rules)
                    found.first =
                        found.first || (rule.FillFrom && rule.FillFrom->find("group_color") != std::string::npos);
            }
        return found;
    };
    EXPECT_EQ(looks(true), std::make_pair(true, true));
    EXPECT_EQ(looks(false), std::make_pair(false, false));
    // Not grouped by category, the category column has the square in front of each row's category.
    fBinding.ColumnsAvailable.insert(hlpicCategory);
    fCore.CreateHeader();
    ASSERT_TRUE(fCore.Read());
    // args was made with PrintColors false, and the square in the category column is expected all
    // the same.
    std::unique_ptr<THLReport> flat = HLProjectItemsBuildReport(
        {hlpicCategory, hlpicName}, HLProjectItemsPrintDataset(HLProjectItemsDataset(fCore.Nodes()), hlgbpiNone), false,
        false, false, args, HLFRSettingsOf(SysConfiguration));
    bool square = false;
    for (const THLRPBand& band : flat->Template().Pages.at(0).Bands)
        for (const THLRPObject& object : band.Objects) square = square || object.Name == "shapeCategory";
    EXPECT_TRUE(square);
}

// The printed list as the list's print command makes it: the user column only while the list shows several users
// ungrouped by them; the squares of the categories' colours their own size, so the group's caption and the rows'
// texts beside them stay readable.
TEST_P(ProjectItemsDB, ThePrintedColumnsAndColourSquaresAsTheListShowsThem) {
    if (IsSkipped()) GTEST_SKIP();
    for (int column : {hlpicUsername, hlpicCategory}) fBinding.ColumnsAvailable.insert(column);
    // A group by user already names the user in its caption, and under a filter on one user the
    // column would say the same in every row. That leaves the first and the last case with the
    // column.
    const struct {
        TqdHLTreeProjectItemsGroupBy GroupBy;
        bool ByCategory;
        bool OneUser;
        bool UserColumn;
    } cases[] = {
        {hlgbpiProject, true, false, true},
        {hlgbpiUser, false, false, false},
        {hlgbpiNone, false, true, false},
        {hlgbpiNone, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.GroupBy) + (c.OneUser ? " one user" : ""));
        fBinding.GroupBy = c.GroupBy;
        fBinding.GroupByCategory = c.ByCategory;
        fBinding.FilterUser_Nr = c.OneUser ? kMe : std::string();
        fCore.CreateHeader();
        ASSERT_TRUE(fCore.Read());
        THLReportOptions options;
        HLProjectItemsPresetReportOptions(options, "", true, c.GroupBy != hlgbpiNone);
        THLProjectItemsPrintArgs args = HLProjectItemsPrintArgsOf(options, true);
        HLProjectItemsPrintHeader(*C(), fUser, fBinding, args);
        // This call picks the columns from the list itself, unlike HLProjectItemsBuildReport,
        // which is handed them.
        std::unique_ptr<THLReport> report = HLProjectItemsListReport(fCore, fBinding, args);
        ASSERT_TRUE(report);
        const THLRPPrepared pages = report->Prepare();
        test::TempDir dir("hlprojectitemscolumns");
        ASSERT_TRUE(HLRPExportPDF(pages, dir / "items.pdf", {"Projektleistungen", " "}));
        const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "items.pdf") + "' - 2>/dev/null");
        // find tells upper from lower case, so a title Projektleistungen is no hit. The rest of
        // the line holds the headings to the right of the name column, where Mitarbeiter has to
        // stand if it is printed.
        const std::size_t at = pdf.find("Leistung");
        ASSERT_NE(at, std::string::npos) << pdf;
        const std::string headings = pdf.substr(at, pdf.find('\n', at) - at);
        EXPECT_EQ(headings.find("Mitarbeiter") != std::string::npos, c.UserColumn) << headings;
        EXPECT_NE(pdf.find("Hardware"), std::string::npos) << pdf;
        int squares = 0;
        // Counts what is drawn on the pages, not what the template holds. A square is 0.2 cm wide
        // in front of the category of a row and 0.6 cm in front of a group; a deviation of one
        // unit is let through.
        for (const THLRPPreparedPage& page : pages.Pages)
            for (const THLRPDrawItem& item : page.Items)
                if (item.Name == "shapeCategoryGroup" || item.Name == "shapeCategory") {
                    ++squares;
                    EXPECT_NEAR(item.W, HLRPcm(item.Name == "shapeCategory" ? 0.2 : 0.6), 1) << item.Name;
                }
        EXPECT_GT(squares, 0) << "the colour of Hardware";
    }
}

TEST_P(ProjectItemsDB, MergesOnlyItemsThatAgree) {
    if (IsSkipped()) GTEST_SKIP();
    // Three items that agree in project, user, category, unit and price. The integer division n /
    // 10 gives 4 for each, so they start on the same day, the 16th, until the loop below sets
    // their dates.
    for (int n : {47, 48, 49})
        Item({n, "Stunde", kProject, kMe, kHardware, kPieces, 1, 100, 150, 1031, 1, 20 - n / 10, kMe});
    const char* comments[] = {"A", "A", "B"};
    // Item 47 gets the comment A and 20 March, item 48 A and 19 March, item 49 B and 18 March. The
    // last item thus has the earliest date and the only differing comment.
    for (int i = 0; i < 3; ++i)
        Exec("update projectitems set comment = :c, itemdate = :d where projectitem_nr = :n", [&] {
            THLDBParams p = THLDBParams::Texts({{"c", comments[i]}, {"n", Id(47 + i)}});
            p.SetDateTime("d", EncodeDate(2026, 3, 20 - i));
            return p;
        }());
    Commit();
    auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdYes);
    HLSetDialogInteraction(dialogs);
    ASSERT_TRUE(fCore.Read());
    Select({41, 42});
    // MergeRefusal returns the reason as a text, empty when the items may be merged. Items 41 and
    // 42 share the project but not the user, 41 and 43 the user but not the project.
    EXPECT_EQ(fBinding.MergeRefusal(fCore), "Sie können nur Leistungen des selben Mitarbeiters zusammenfassen.");
    Select({41, 43});
    EXPECT_EQ(fBinding.MergeRefusal(fCore), "Sie können nur Leistungen des selben Projekts zusammenfassen.");
    // Items 41 and 47 agree in user and project, so with another unit on 41 the check gets as far
    // as the unit. The scripted Yes does not help: MergeSelected shows the refusal and returns
    // false.
    Exec("update projectitems set itemunit_nr = :u where projectitem_nr = :n",
         THLDBParams::Texts({{"u", kEmpty}, {"n", Id(41)}}));
    Commit();
    ASSERT_TRUE(fCore.Read());
    Select({47, 41});
    EXPECT_FALSE(fBinding.MergeSelected(fCore));
    EXPECT_EQ(dialogs->Texts.back(), "Sie können nur Leistungen mit der selben Einheit zusammenfassen.");
    EXPECT_EQ(Stored("storniert is null", 41), 1) << "nothing changed";

    Select({47, 48, 49});
    EXPECT_EQ(fBinding.MergeRefusal(fCore), "");
    ASSERT_TRUE(fBinding.MergeSelected(fCore));
    EXPECT_NE(dialogs->Texts.back().find("3 gewählten Leistungen zu einer Leistung mit 3,00 Stk."), std::string::npos)
        << dialogs->Texts.back();
    // Item 47 is kept and takes the sum 1 + 1 + 1, the date of item 49 and the comments joined by
    // a line break, with the repeated A once. Items 48 and 49 are marked as deleted.
    THLDBParams target = THLDBParams::Texts({{"nr", Id(47)}, {"c", "A\r\nB"}});
    target.SetDateTime("d", EncodeDate(2026, 3, 18));
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and quantity = 3 and comment = :c "
                    "and itemdate = :d and storniert is null",
                    target),
              1)
        << "the sum, the earliest date, the differing comments";
    EXPECT_EQ(Stored("storniert is not null", 48) + Stored("storniert is not null", 49), 2);
}

TEST_P(ProjectItemsDB, TheUserFieldsTakeTheirCaptions) {
    if (IsSkipped()) GTEST_SKIP();
    // The captions try three rules: an underscore inside is dropped, a leading one hides the
    // column even though it is in ColumnsAvailable, and an empty caption falls back to the
    // numbered default. The fifth field is not made available, so it stays hidden under its
    // default.
    ASSERT_TRUE(HLWriteUserdefFields({"Auftrag_Nr", "_Intern", ""}, "userfields_projectitems", *C()));
    Commit();
    // The captions are read before CreateHeader, so that the columns are built with them.
    fBinding.ReadUserdefCaptions(*C());
    fBinding.ColumnsAvailable.insert({hlpicUserdef1, hlpicUserdef1 + 1, hlpicUserdef1 + 2});
    fCore.CreateHeader();
    const THLTreeColumns& columns = fCore.Columns();
    const struct {
        int Column;
        const char* Caption;
        bool Visible;
    } cases[] = {{hlpicUserdef1, "AuftragNr", true},
                 {hlpicUserdef1 + 1, "Intern", false},
                 {hlpicUserdef1 + 2, "Benutzerdefiniert 3", true},
                 {hlpicUserdef5, "Benutzerdefiniert 5", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(columns[c.Column].Caption, c.Caption) << c.Column;
        EXPECT_EQ(columns[c.Column].Visible, c.Visible) << c.Column;
    }
    fBinding.GroupBy = hlgbpiUserdef1;
    fBinding.GroupByCategory = false;
    EXPECT_EQ(fBinding.GroupByText(), "AuftragNr");
    // The printed columns carry the same captions.
    fBinding.GroupBy = hlgbpiNone;
    ASSERT_TRUE(fCore.Read());
    THLProjectItemsPrintArgs print;
    // The print arguments are filled from the binding before the dataset and the report take them.
    // PlainText gives the headings one below the other, in the order of the column list.
    HLProjectItemsPrintHeader(*C(), fUser, fBinding, print);
    const std::unique_ptr<THLReport> report =
        HLProjectItemsBuildReport({hlpicName, hlpicUserdef1, hlpicUserdef1 + 2},
                                  HLProjectItemsPrintDataset(HLProjectItemsDataset(fCore.Nodes()), hlgbpiNone, print),
                                  false, false, false, print, HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    const std::string text = report->Prepare().PlainText();
    for (const char* heading : {"Leistung\nAuftragNr\nBenutzerdefiniert 3\n"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
}

// The broadcast: a deleted project takes its rows along, a deleted item its row, any other change of an item reads
// the list again with it selected; changes of other kinds are left alone.
TEST_P(ProjectItemsDB, TheItemChangedBroadcast) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    THLProjectItemsItemChangedReceiver receiver(fCore, fBinding);
    THLItemChangedState state = hlicsDelete;
    // The call takes rows out of the tree alone. Nothing was deleted in the table, which is why
    // Anfahrt, Kabel and Server are back once the last call below reads the list. The totals
    // follow at once: 430 less the 30 of Anfahrt; Kabel was not billed.
    receiver.ItemChanged(hlitProject, state, kSub, std::string(), nullptr);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Server", "Wartungsanteil"})) << "the subproject's items went";
    EXPECT_EQ(fBinding.Totals.TotalPriceAccountable, Currency::FromInt(400)) << "2 x 150 + 50 % of 200";
    receiver.ItemChanged(hlitProjectItem, state, Id(41), std::string(), nullptr);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Wartungsanteil"}));
    Exec("update projectitems set projectitemname = 'Wartung neu' where projectitem_nr = :nr",
         THLDBParams::Texts({{"nr", Id(42)}}));
    Commit();
    state = hlicsUpdateAndSelect;
    // The name has changed in the table by now, so the old one still in the list shows that this
    // call read nothing, although the key is that of a listed item.
    receiver.ItemChanged(hlitTodo, state, Id(42), std::string(), nullptr);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Wartungsanteil"})) << "not an item: nothing happens";
    receiver.ItemChanged(hlitProjectItem, state, Id(42), std::string(), nullptr);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Anfahrt", "Kabel", "Server", "Wartung neu"})) << "read again";
    EXPECT_EQ(fCore.FocusedKey(), Id(42));
}

// The workbook: every item row with its totals (the percentage item counts a hundredth), the price columns only with
// "Preise sichtbar", the file written into the folder; nothing without rows.
TEST_P(ProjectItemsDB, TheWorkbookOfTheItems) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    const std::vector<THLProjectItemDatasetRow> rows = HLProjectItemsDataset(fCore.Nodes());
    std::unique_ptr<THLMemTable> table = HLProjectItemsExportDataset(rows);
    // Four items make four records: the group rows and the footer of the tree are not exported.
    EXPECT_EQ(table->RecordCount(), 4);
    // Guards the checks inside the loop, which would be passed over unseen if no record had that
    // name.
    bool share = false;
    for (table->First(); !table->Eof(); table->Next())
        if (table->FieldByName("projectitemname").AsString() == "Wartungsanteil") {
            share = true;
            EXPECT_EQ(table->FieldByName("TOTAL_ACCOUNTABLE").AsCurrency(), Currency::FromInt(100));
            EXPECT_EQ(table->FieldByName("TOTAL").AsCurrency(), Currency::FromInt(100));
        }
    EXPECT_TRUE(share);
    const auto captions = [](bool prices) {
        THLExportOptions options;
        HLProjectItemsExportColumns(options, prices, false, true);
        std::vector<std::string> out;
        for (const auto& [name, c] : options.Columns) out.push_back(c->DisplayName);
        return out;
    };
    const std::vector<std::string> all = captions(true), without = captions(false);
    EXPECT_NE(std::find(all.begin(), all.end(), "Gewinn"), all.end());
    EXPECT_EQ(std::find(without.begin(), without.end(), "Gewinn"), without.end());
    // Without prices five columns go, the profit among them.
    EXPECT_EQ(all.size(), without.size() + 5);
    // QTemporaryDir removes the folder and the workbook in it when the test ends. The path of the
    // written file comes back in file.
    QTemporaryDir folder;
    std::string file;
    ASSERT_TRUE(HLProjectItemsExportToFile(rows, *C(), "{0D7F2C51-6A3E-4B18-9C40-2E5B7A1D3F86}",
                                           folder.path().toStdString(), file, true, false, true));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file))) << file;
    EXPECT_FALSE(HLProjectItemsExportToFile({}, *C(), "{0D7F2C51-6A3E-4B18-9C40-2E5B7A1D3F86}",
                                            folder.path().toStdString(), file, true, false, true));
}

// The currency filter is offered only when items in another currency than the system's exist.
TEST_P(ProjectItemsDB, TheCurrencyFilterOnlyWithOtherCurrencies) {
    if (IsSkipped()) GTEST_SKIP();
    // The second argument is the system currency. The items are in 1031: measured against 1031
    // there is no other currency, measured against 2057 there is.
    EXPECT_FALSE(THLProjectItemsBinding::OtherCurrenciesUsed(*C(), 1031)) << "all items in the system currency";
    EXPECT_TRUE(THLProjectItemsBinding::OtherCurrenciesUsed(*C(), 2057));
}

} // namespace hl::test::prices
