/*
 * Seeds one small set of invoices, lines, time entries and reminders, then drives the list the way
 * a user would and checks both the tree and the tables. A case starts with fCore.Read(), picks
 * rows with Select(), runs a command through fCommands and compares the nodes, the SQL results and
 * the keys announced in fDeleted. The list core, the binding with its filter and the commands are
 * shared fixture state, so a filter, grouping or login set in a case lasts until that case changes
 * it. Rights live in the database, and a change to them takes effect through a new login.
 */
#pragma once
// The invoice list on a database: the rows of a grouped read with their texts and sums, the deletion of the
// selected invoices with every effect on lines, time entries and reminders (and its rollback), the commands'
// enabled table by rights and row state, and the status and grouping commands reading again.
#include "screens/invoices/HLInvoiceListCommands.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::invoicelist {

using patchlevel::Id;

// Keys follow a numbering by table: clients from 20, contacts from 30, the project 40, invoices
// from 101, lines from 201, time entries from 301, reminders from 401. New rows need a free
// number; 104 is taken by the franc invoice of the payment case.
const std::string kClientA = Id(20), kClientB = Id(21), kUser = Id(1), kProject = Id(40);
const std::string kInvoice1 = Id(101), kInvoice2 = Id(102), kInvoice3 = Id(103);
const std::string kItem1 = Id(201), kItem2 = Id(202), kItem3 = Id(203);

// The expected counts and sums of the cases rest on this data: RE-1 (100, unpaid, two lines) and
// RE-2 (200, paid, no line) belong to Alpha, RE-3 (300, unpaid, one line) to Beta. Adding or
// changing a row here shifts those figures in many cases at once.
class InvoiceListDB : public patchlevel::PatchlevelDatabase {
protected:
    // The order matters: users, clients and contacts come before the invoices that refer to them,
    // the program start before the login, and the login before the commands, which are handed the
    // user context that it fills.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before the connection is used. TearDown still runs afterwards and then
        // resets pointers that are null.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(kUser).FirstName("Anna").Insert();
        TDataBuilder(C()).Client().Key(kClientA).Name("Alpha").Number(1).Insert();
        TDataBuilder(C()).Client().Key(kClientB).Name("Beta").Number(2).Insert();
        // The list shows invoices with their contact.
        TDataBuilder(C()).Contact(kClientA).Key(Id(30)).Name("X").Insert();
        TDataBuilder(C()).Contact(kClientB).Key(Id(31)).Name("Y").Insert();
        TDataBuilder(C()).Project(kClientA).Key(kProject).Name("Wartung").Insert();
        // All three invoices share this date, so a date range takes either all of them or none.
        const TDateTime jan = EncodeDate(2026, 1, 15);
        // Paid is 0 for an unpaid invoice, which the loop below turns into a NULL date_payed and
        // nothing received.
        const struct {
            const std::string* Nr;
            const std::string* Client;
            const char* Number;
            double Total;
            TDateTime Paid;
        } invoices[] = {{&kInvoice1, &kClientA, "RE-1", 100, 0},
                        {&kInvoice2, &kClientA, "RE-2", 200, EncodeDate(2026, 1, 20)},
                        {&kInvoice3, &kClientB, "RE-3", 300, 0}};
        // VAT is 19 percent of the net total, and a paid invoice has received its full gross: RE-2
        // stores 200 net, 38 VAT and 238 received.
        for (const auto& i : invoices) {
            TDataBuilder(C())
                .Invoice(*i.Client)
                .Key(*i.Nr)
                .Number(i.Number)
                .Name(std::string("Betreff ") + i.Number)
                .Set({{"contact_nr", *i.Client == kClientA ? Id(30) : Id(31)},
                      {"invoicedate", Variant::FromDateTime(jan)},
                      {"total", Currency::FromDouble(i.Total)},
                      {"vat", Currency::FromDouble(i.Total * 0.19)},
                      {"currency_lcid", 1031},
                      {"date_payed", i.Paid == 0 ? Variant() : Variant::FromDateTime(i.Paid)},
                      {"payment_received", Currency::FromDouble(i.Paid == 0 ? 0 : i.Total * 1.19)}})
                .Insert();
        }
        // RE-1 gets two lines so that its deletion has to reach more than one, RE-3 gets one that
        // must survive it, and RE-2 has none.
        for (const auto& [item, invoice] :
             {std::pair{kItem1, kInvoice1}, std::pair{kItem2, kInvoice1}, std::pair{kItem3, kInvoice3}})
            TDataBuilder(C()).Row("invoiceitems", "invoiceitem_nr").Key(item).Set("invoice_nr", invoice).Insert();
        // Billed entries of both lines of invoice 1, one set aside (state 1), one of invoice 3.
        const struct {
            int Nr;
            const std::string* Item;
            int State;
        } times[] = {{301, &kItem1, 2}, {302, &kItem2, 2}, {303, &kItem2, 1}, {304, &kItem3, 2}};
        // Entry 303 hangs on the same line as 302 but in state 1, which lets the deletion case
        // tell reopening an entry from merely unlinking it.
        for (const auto& t : times)
            TDataBuilder(C())
                .TimeEntry(kUser, kProject)
                .Key(Id(t.Nr))
                .Set({{"invoiceitem_nr", *t.Item}, {"state", t.State}})
                .Insert();
        // One reminder each for RE-1 and RE-3: the first must go with its invoice, the second
        // shows that others are left alone.
        TDataBuilder(C()).Reminder(kInvoice1).Key(Id(401)).Insert();
        TDataBuilder(C()).Reminder(kInvoice3).Key(Id(402)).Insert();

        // LogIn() takes its context from fStart, so this has to exist first.
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn({hlrights::NewInvoice, hlrights::EditInvoice, hlrights::ViewInvoices, hlrights::DeleteInvoice,
               hlrights::PricesVisible, hlrights::ViewClients});
        // The definition, the context, the clock and the handlers are all in place before
        // Initialize() is called at the end. No rows are read here; each case calls Read() itself.
        fCore.Store = &fStore;
        fCore.Connection = C();
        fCore.ClassName = "TqdHLTreeInvoices";
        fCore.SetTreeGUID("{4C1D0A77-59E1-4B8E-9E5B-2D9C3A6F1B01}");
        fCore.SetDefinition(&fBinding);
        // A fixed moment keeps whatever the binding derives from its clock independent of the day
        // the tests run.
        fBinding.Clock = [] { return EncodeDateTime(2026, 2, 24, 12, 0, 0); };
        fBinding.Filter.DisplayDataWithoutMaster = true;
        // Cases that log in again mostly go on with this same object and expect the new rights to
        // count in CheckEnabled().
        fCommands = std::make_unique<THLInvoiceListCommands>(fCore, fBinding, fUser, *C(), *SysConfiguration);
        // Only deletions are recorded, in the order they are announced; other changes of an item
        // pass through unnoticed.
        fCommands->Services.ItemChanged = [this](THLItemType, THLItemChangedState state, const std::string& nr) {
            if (state == hlicsDelete) fDeleted.push_back(nr);
        };
        fCore.Initialize(0);
    }
    // Tears down in reverse order of creation: the commands work on the connection and the program
    // start was made from it, so both go before the base class ends the database part.
    void TearDown() override {
        fCommands.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // Anna logs in with exactly the rights given to her own group, or with rights taken from it (with every right
    // that grants them); the list's context and its commands act for her.
    void LogIn(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kUser, rights);
        LogInAgain();
    }
    void Withdraw(const std::vector<std::string>& rights) {
        WithdrawRightsByRules(C(), kUser, rights);
        LogInAgain();
    }
    // Must follow the change of rights in the database, as the context is fetched anew from there
    // on. fUser is assigned in place, so the object handed to the commands in SetUp() remains the
    // same one.
    void LogInAgain() {
        fCore.Context = fStart->ContextPtr(kUser);
        fUser = fCore.Context->User.Context();
    }
    std::string Text(const std::string& sql) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
    // Top level only, in display order: invoices when ungrouped, "group:" rows when grouped, and
    // the footer last. Invoices inside a group are not listed.
    std::vector<std::string> TopKeys() const {
        std::vector<std::string> keys;
        for (const auto& node : fCore.Nodes().Root().Children) keys.push_back(node->Key);
        return keys;
    }
    // Takes the last top row to be the footer, so the list must have rows: after a read that finds
    // nothing there is no footer and back() would have no element.
    const THLDocListRec& Footer() const {
        return *THLInvoiceListBinding::RecordOf(*fCore.Nodes().Root().Children.back());
    }
    // Selects the given rows and focuses the first. A key without a node is skipped silently, so a
    // case that depends on the selection should have read the list before. The last argument of
    // SetNodeState() is true for the first key alone.
    void Select(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            if (const THLTreeNode* node = fCore.Nodes().Find(key)) fCore.SetNodeState(*node, true, key == keys.front());
        if (!keys.empty()) fCore.SetFocusedKey(keys.front());
    }

    // Held by pointer, like the commands, because both need the connection, which exists only once
    // SetUp() is under way.
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLInvoiceListBinding fBinding;
    std::unique_ptr<THLInvoiceListCommands> fCommands;
    // Keys of the invoices announced as deleted; stays empty when a deletion fails.
    std::vector<std::string> fDeleted;
};

// Grouping moves the invoices one level down, so the top level holds two groups and the footer
// while the invoices are reached through Children.
TEST_P(InvoiceListDB, GroupedReadGivesGroupsInvoicesAndSums) {
    fBinding.Filter.GroupBy = hlgbivClient;
    ASSERT_TRUE(fCore.Read());
    ASSERT_EQ(TopKeys(), (std::vector<std::string>{"group:Alpha", "group:Beta", "footer"}));
    const THLTreeNode& alpha = *fCore.Nodes().Root().Children[0];
    ASSERT_EQ(alpha.Children.size(), 2u);
    EXPECT_EQ(alpha.Kind, THLInvoiceListBinding::KindClient);
    // A group row shows its name in the date column, with the number of its invoices as static
    // text beside it; the footer puts its caption in the same column.
    EXPECT_EQ(alpha.Value(hlilcInvoicedate), "Alpha");
    EXPECT_EQ(alpha.StaticText(hlilcInvoicedate), "/ 2");
    EXPECT_EQ(alpha.Children[0]->Value(hlilcInvoicenumber), "RE-1");
    EXPECT_EQ(alpha.Children[0]->Value(hlilcInvoicename), "Betreff RE-1");
    // The net sum runs over all groups, 100 + 200 + 300 = 600, while the received sum comes from
    // RE-2 alone, 200 * 1.19 = 238.
    EXPECT_EQ(Footer().total, Currency::FromDouble(600));
    EXPECT_EQ(Footer().payment_received, Currency::FromDouble(238));
    EXPECT_EQ(fCore.Nodes().Root().Children.back()->Value(hlilcInvoicedate), "Gesamt:");
    // Counts invoices, not nodes: the two group rows and the footer are left out.
    EXPECT_EQ(fBinding.Count(fCore), 3);
}

// The upload stamp shows as date and time. A user without the prices right is neither shown nor offered the
// amounts and the discount, no switch shows them and their cells stay blank.
TEST_P(InvoiceListDB, UploadStampShownAmountsOnlyWithThePricesRight) {
    const TDateTime uploaded = EncodeDateTime(2026, 2, 20, 14, 30, 0);
    THLDBParams p;
    p.SetDateTime("at", uploaded);
    p.Add("nr", Variant(kInvoice1));
    // The stamp is written straight to the table, so the list sees it only with the Read() that
    // follows.
    ASSERT_TRUE(HLDBExecSql(C(), "update invoices set date_datev_upload = :at where invoice_nr = :nr", p, true));
    ASSERT_TRUE(fCore.Read());
    ASSERT_TRUE(fCore.Nodes().Find(kInvoice1));
    EXPECT_EQ(fCore.Nodes().Find(kInvoice1)->Value(hlilcDatevUpload), DateTimeToStr(uploaded));
    // A missing stamp shows as one blank, unlike the empty string that a withheld column gives
    // further down.
    EXPECT_EQ(fCore.Nodes().Find(kInvoice2)->Value(hlilcDatevUpload), " ");
    // Shows that the amount cell is filled while the right is held; otherwise the check for empty
    // cells below would prove nothing.
    EXPECT_NE(fCore.Nodes().Find(kInvoice1)->Value(hlilcTotalVAT), "");

    // After the right is withdrawn the commands are built anew and the core is initialised again
    // before reading, so that columns, menu and cells are all checked under the new rights.
    Withdraw({hlrights::PricesVisible});
    fCommands.reset();
    fCommands = std::make_unique<THLInvoiceListCommands>(fCore, fBinding, fUser, *C(), *SysConfiguration);
    fCore.ReInitialize(0);
    ASSERT_TRUE(fCore.Read());
    // The column chooser comes in groups; their captions are gathered into one list to search.
    std::vector<std::string> offered;
    for (const THLMenuItem& group : fCore.BuildViewsMenu())
        for (const THLMenuItem& item : group.Items) offered.push_back(item.Caption);
    for (int c : {hlilcDiscount, hlilcPaymentReceived, hlilcTotal, hlilcVAT, hlilcTotalVAT, hlilcPaymentRemaining}) {
        const std::string caption = fCore.Columns()[static_cast<std::size_t>(c)].Caption;
        SCOPED_TRACE(caption);
        EXPECT_FALSE(fCore.ColumnAllowed(c));
        EXPECT_EQ(std::find(offered.begin(), offered.end(), caption), offered.end());
        // Tries to switch the column on regardless; the request must have no effect on Visible.
        fCore.SetColumnVisible(c, true);
        EXPECT_FALSE(fCore.Columns()[static_cast<std::size_t>(c)].Visible);
        // Covers group-free rows and the footer alike, since a sum would reveal the amounts just
        // as a single cell does.
        for (const THLTreeNode* node : fCore.Nodes().All()) EXPECT_EQ(node->Value(static_cast<std::size_t>(c)), "");
    }
    // The counter-check: a column without amounts stays allowed, so the withdrawal has not closed
    // the whole list.
    EXPECT_TRUE(fCore.ColumnAllowed(hlilcDatevUpload));
}

TEST_P(InvoiceListDB, DeleteReleasesTimeEntriesAndSoftDeletesInOneGo) {
    ASSERT_TRUE(fCore.Read());
    Select({kInvoice1});
    ASSERT_TRUE(fCommands->DeleteSelected(false));
    // Deletion only marks: the row stays in the table with storniert set and the user who did it
    // beside it.
    EXPECT_NE(Text("select storniert from invoices where invoice_nr = '" + kInvoice1 + "'"), "");
    EXPECT_EQ(Text("select storniertvon_nr from invoices where invoice_nr = '" + kInvoice1 + "'"), kUser);
    EXPECT_EQ(Text("select count(*) from invoiceitems where invoice_nr = '" + kInvoice1 + "' and storniert is null"),
              "0");
    // Billed entries open again, the entry set aside keeps its state, and no entry keeps its link.
    const struct {
        // Expected states after deleting RE-1: 301 and 302 go from 2 to 0, 303 stays at 1, and 304
        // stays at 2 because its line belongs to RE-3.
        int Nr;
        const char* State;
    } times[] = {{301, "0"}, {302, "0"}, {303, "1"}, {304, "2"}};
    for (const auto& t : times) {
        EXPECT_EQ(Text("select state from times where times_nr = '" + Id(t.Nr) + "'"), t.State) << t.Nr;
        const std::string link = Text("select invoiceitem_nr from times where times_nr = '" + Id(t.Nr) + "'");
        // A NULL link reads as an empty text, so the link must be empty for the three entries of
        // RE-1 and still there for 304.
        EXPECT_EQ(link.empty(), t.Nr != 304) << t.Nr;
    }
    EXPECT_EQ(Text("select count(*) from reminders where object_nr = '" + kInvoice1 + "' and storniert is null"), "0");
    EXPECT_EQ(Text("select count(*) from reminders where object_nr = '" + kInvoice3 + "' and storniert is null"), "1");
    EXPECT_EQ(Text("select count(*) from invoices where storniert is null"), "2");
    // The row goes, the next one is focused, the sums follow and the deletion is announced.
    EXPECT_EQ(TopKeys(), (std::vector<std::string>{kInvoice2, kInvoice3, "footer"}));
    EXPECT_EQ(fCore.FocusedKey(), kInvoice2);
    // The footer is worked out again without RE-1: 600 - 100 = 500.
    EXPECT_EQ(Footer().total, Currency::FromDouble(500));
    EXPECT_EQ(fDeleted, std::vector<std::string>{kInvoice1});
}

TEST_P(InvoiceListDB, DeletingEveryInvoiceLeavesAnEmptyList) {
    ASSERT_TRUE(fCore.Read());
    Select({kInvoice1, kInvoice2, kInvoice3});
    ASSERT_TRUE(fCommands->DeleteSelected(false));
    // With no invoice left the footer goes too, so the tree has no node at all.
    EXPECT_TRUE(fCore.Nodes().Empty());
    EXPECT_EQ(Text("select count(*) from invoices where storniert is null"), "0");
    EXPECT_EQ(fDeleted.size(), 3u);
}

TEST_P(InvoiceListDB, FailedDeleteRollsEverythingBack) {
    ASSERT_TRUE(fCore.Read());
    // Two invoices are chosen so that the rollback has to cover the whole selection.
    Select({kInvoice1, kInvoice3});
    // The last statement of each invoice fails: nothing of the deletion may stay.
    ASSERT_TRUE(HLDBExecSql(C(), "drop table reminders", false));
    EXPECT_FALSE(fCommands->DeleteSelected(false));
    EXPECT_EQ(Text("select count(*) from invoices where storniert is null"), "3");
    EXPECT_EQ(Text("select count(*) from invoiceitems where storniert is null"), "3");
    // Entries 301, 302 and 304 are the billed ones; 303 is in state 1 and does not count. A
    // reopened or unlinked entry would lower the three.
    EXPECT_EQ(Text("select count(*) from times where state = 2 and invoiceitem_nr is not null"), "3");
    // The tree is untouched as well: three invoices and the footer. Nothing may be announced
    // either, since listeners would drop invoices that still exist.
    EXPECT_EQ(TopKeys().size(), 4u);
    EXPECT_TRUE(fDeleted.empty());
}

TEST_P(InvoiceListDB, EnabledByRightsAndRowState) {
    ASSERT_TRUE(fCore.Read());
    // One row of the table: the focused invoice, the complete set of rights for the case, and
    // whether the command may then run.
    struct TCase {
        const char* Name;
        const std::string* Focus;
        std::vector<std::string> Rights;
        int Command;
        bool Enabled;
    };
    const std::vector<std::string> all = {hlrights::NewInvoice, hlrights::EditInvoice, hlrights::ViewInvoices,
                                          hlrights::DeleteInvoice, hlrights::PricesVisible};
    // Most cases vary one thing against a neighbour, either the right or the paid state. Editing
    // is open to a user who may merely view, whereas a new invoice needs the prices right besides
    // its own.
    const std::vector<TCase> cases = {
        {"new", &kInvoice1, all, pmciNew, true},
        {"new without prices", &kInvoice1, {hlrights::NewInvoice}, pmciNew, false},
        {"edit with show", &kInvoice1, {hlrights::ViewInvoices}, pmciEdit, true},
        {"delete without right", &kInvoice1, {hlrights::EditInvoice}, pmciDelete, false},
        {"delete", &kInvoice1, all, pmciDelete, true},
        {"paid on unpaid", &kInvoice1, all, pmciMarkPayed, true},
        {"paid on paid", &kInvoice2, all, pmciMarkPayed, false},
        {"unpaid on paid", &kInvoice2, all, pmciMarkNotPayed, true},
        {"cancel unpaid", &kInvoice1, all, pmciCancelInvoice, true},
        {"cancel paid", &kInvoice2, all, pmciCancelInvoice, false},
        {"uncancel not cancelled", &kInvoice1, all, pmciUncancelInvoice, false},
        {"note", &kInvoice1, all, pmciChangeComment, true},
        {"note without edit", &kInvoice1, {hlrights::ViewInvoices}, pmciChangeComment, false},
        {"client on an invoice", &kInvoice1, all, pmciEditClient, false},
        {"payment reminder without due date", &kInvoice1, all, pmciSendInvoiceReminder, false},
        {"payment reminder on paid", &kInvoice2, all, pmciSendInvoiceReminder, false},
    };
    // Each login replaces the rights of the case before, and the selection is cleared first so
    // that exactly one row is chosen.
    for (const TCase& c : cases) {
        LogIn(c.Rights);
        fCore.ClearSelection(true);
        Select({*c.Focus});
        EXPECT_EQ(fCommands->CheckEnabled(c.Command), c.Enabled) << c.Name;
    }
    // The last case leaves the delete right granted, so the refusal here is not for want of it.
    fCore.ReadOnly = true;
    EXPECT_FALSE(fCommands->CheckEnabled(pmciDelete));

    // A payment reminder once the invoice is due, for one invoice and with the prices right.
    fCore.ReadOnly = false;
    LogIn(all);
    // Gives every invoice the current day as its due date. The table above expected the command to
    // be off for the same unpaid invoice while it had none.
    THLDBParams due;
    due.SetDateTime("d", Date());
    Exec("update invoices set date_due = :d", due);
    ASSERT_TRUE(fCore.Read());
    Select({kInvoice1});
    EXPECT_TRUE(fCommands->CheckEnabled(pmciSendInvoiceReminder));
    std::string asked;
    // Stands in for the reminder dialog and keeps the key it was called with, which shows that the
    // command passes on the focused invoice.
    fCommands->Services.NewPaymentReminder = [&](const std::string& nr) {
        asked = nr;
        return true;
    };
    fCommands->ExecutePopupmenuCommand(pmciSendInvoiceReminder, std::string());
    EXPECT_EQ(asked, kInvoice1);
    Select({kInvoice1, kInvoice3});
    EXPECT_FALSE(fCommands->CheckEnabled(pmciSendInvoiceReminder)) << "one invoice only";
    // Back to one due invoice, so the missing prices right alone must turn the command off.
    Withdraw({hlrights::PricesVisible});
    Select({kInvoice1});
    EXPECT_FALSE(fCommands->CheckEnabled(pmciSendInvoiceReminder));
}

// Marked paid from the list, an invoice is paid with what it asks: a franc QR bill its gross in what francs can be
// paid in (93.64 + 7.58 = 101.22 asks 101.20), and the row paid so is paid in full, with nothing left.
TEST_P(InvoiceListDB, MarkedPaidWithWhatTheInvoiceAsks) {
    // Added in this case alone, since a fourth invoice would change the sums and keys that the
    // other cases expect.
    const std::string franc = Id(104);
    TDataBuilder(C())
        .Invoice(kClientB)
        .Key(franc)
        .Number("RE-4")
        .Set({{"contact_nr", Id(31)},
              {"invoicedate", Variant::FromDateTime(EncodeDate(2026, 1, 15))},
              {"total", Currency::FromDouble(93.64)},
              {"vat", Currency::FromDouble(7.58)},
              {"currency_lcid", 2055},
              {"invoiceoutputtype", static_cast<int>(hliotSwissInvoice)}})
        .Insert();
    // Preset holds the raw currency value, which counts ten-thousandths: 119.00 is 1190000 and
    // 101.20 is 1012000. RE-1 asks its plain gross, 100 + 19.
    const struct {
        const std::string* Nr;
        const char* Preset;
        const char* Received;
    } cases[] = {{&kInvoice1, "Betrag bezahlt: 1190000 in 1031", "119"},
                 {&franc, "Betrag bezahlt: 1012000 in 2055", "101.2"}};
    // the amount input keeps its preset; the date input answers 20.02.2026
    std::vector<std::string> shown;
    // The amount arrives by reference already preset; leaving it alone and returning true is the
    // user accepting the proposal.
    fCommands->Services.PaymentInputs.Amount = [&](const std::string&, const std::string& prompt, Currency& amount,
                                                   int lcid) {
        shown.push_back(prompt + ": " + std::to_string(amount.Raw()) + " in " + std::to_string(lcid));
        return true;
    };
    fCommands->Services.PaymentInputs.Date = [&](const std::string&, const std::string& prompt, TDateTime& day) {
        shown.push_back(prompt);
        day = EncodeDate(2026, 2, 20);
        return true;
    };
    // The list is read anew for each invoice, so the node and its record reflect what is stored
    // before the command looks at them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Preset);
        ASSERT_TRUE(fCore.Read());
        Select({*c.Nr});
        ASSERT_TRUE(fCommands->CheckEnabled(pmciMarkPayed));
        shown.clear();
        fCommands->ExecutePopupmenuCommand(pmciMarkPayed, std::string());
        // The order counts: first the amount, then the day of payment.
        EXPECT_EQ(shown, (std::vector<std::string>{c.Preset, "Bezahlt am"}));
        THLDBParams p;
        p.Add("i", Variant(*c.Nr));
        EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select payment_received from invoices where invoice_nr = :i", p,
                                        std::string(), Currency(), true),
                  Currency::FromDouble(std::stod(c.Received)));
        EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select date_payed from invoices where invoice_nr = :i", p, std::string(),
                                        TDateTime(0), true),
                  EncodeDate(2026, 2, 20));
        ASSERT_TRUE(fCore.Read());
        const THLTreeNode* node = fCore.Nodes().Find(*c.Nr);
        ASSERT_NE(node, nullptr);
        // For the franc invoice nothing may remain although 101.20 was paid on a gross of 101.22;
        // the 0.02 from rounding must not show as open.
        EXPECT_EQ(THLInvoiceListBinding::RecordOf(*node)->payment_remaining, Currency()) << "nothing left to pay";
    }
}

TEST_P(InvoiceListDB, FilterAndGroupCommandsReadAgain) {
    ASSERT_TRUE(fCore.Read());
    struct TCase {
        int Command;
        std::string Data;
        std::vector<std::string> Top;
    };
    // The steps build on one another. Grouping by client still runs under the unpaid filter, where
    // RE-1 and RE-3 keep both groups alive; showing all statuses then leaves the grouping in
    // place, and the last step removes it.
    const std::vector<TCase> cases = {
        {pmciFilterStatusPayed, "", {kInvoice2, "footer"}},
        {pmciFilterStatusUnpayed, "", {kInvoice1, kInvoice3, "footer"}},
        {pmciGroupByClient, "", {"group:Alpha", "group:Beta", "footer"}},
        {pmciFilterStatusShowAll, "", {"group:Alpha", "group:Beta", "footer"}},
        {pmciGroupByNone, "", {kInvoice1, kInvoice2, kInvoice3, "footer"}},
    };
    for (const TCase& c : cases) {
        fCommands->ExecutePopupmenuCommand(c.Command, c.Data);
        EXPECT_EQ(TopKeys(), c.Top) << c.Command;
    }
    // A typed range: its last day counts whole, a range after the invoice date leaves the list empty.
    TDateTime from = EncodeDate(2026, 1, 15), till = EncodeDate(2026, 1, 15);
    // The stub captures the two dates by reference, so assigning from and till later changes its
    // next answer without installing it again.
    fCommands->Services.InputDateRange = [&](TDateTime& f, TDateTime& t) {
        f = from;
        t = till;
        return true;
    };
    fCommands->ExecutePopupmenuCommand(pmciFilterDateUserdefined);
    // All invoices are dated 15 January, so a range from that day to that day must give the three
    // of them and the footer.
    EXPECT_EQ(TopKeys().size(), 4u);
    EXPECT_TRUE(fBinding.HasFilter());
    from = EncodeDate(2026, 1, 16);
    till = EncodeDate(2026, 1, 31);
    fCommands->ExecutePopupmenuCommand(pmciFilterDateUserdefined);
    EXPECT_TRUE(fCore.Nodes().Empty());
    fCommands->ExecutePopupmenuCommand(pmciFilterDateAll);
    EXPECT_EQ(TopKeys().size(), 4u);
    // The last step of the table removed the grouping, so the button shows its neutral caption
    // until a new grouping is chosen.
    EXPECT_EQ(fCommands->GroupByCaption(), "Gruppierung");
    fCommands->ExecutePopupmenuCommand(pmciGroupByMonthDue);
    EXPECT_EQ(fCommands->GroupByCaption(), "G:Monat fällig");
}

TEST_P(InvoiceListDB, PrintedListWithGroupsNotesAndCurrencies) {
    // RE-1 gets a real note and RE-2 one of blanks only; the printed text is searched for the
    // first.
    ASSERT_TRUE(HLDBExecSql(C(), "update invoices set comment = 'Bitte anrufen' where invoicenumber = 'RE-1'", false));
    ASSERT_TRUE(HLDBExecSql(C(), "update invoices set comment = '   ' where invoicenumber = 'RE-2'", false));
    fBinding.Filter.GroupBy = hlgbivClient;
    ASSERT_TRUE(fCore.Read());
    // The arguments are taken from the list as it stands, so grouping and visible columns have to
    // be set and read before this call.
    THLInvoiceListPrintArgs args = fCommands->PrintArgs();
    EXPECT_EQ(args.GroupBy, hlgbivClient);
    ASSERT_FALSE(args.VisibleColumns.empty());
    EXPECT_EQ(args.VisibleColumns.front(), hlilcInvoicedate);
    std::unique_ptr<THLReport> report = HLInvoiceListBuildReport(
        args, HLInvoiceListPrintDataset(fCommands->PrintInvoices(), args.GroupBy), HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    const THLRPPrepared grouped = report->Prepare();
    std::string text = grouped.PlainText();
    for (const char* expected :
         {"Rechnungen", "RE-1", "RE-3", "Alpha", "Beta", "Bitte anrufen", "Summe:", "Gesamt:", "Betrag (netto)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // each group's and the report's sum is the sum of the amounts printed above it
    for (const std::string field : {"vat", "total", "totalvat"})
        for (const std::string& sum : {"memSum" + field, "memTotal" + field})
            EXPECT_EQ(SumsThatAreNotTheirColumns(grouped, "mem" + field, sum), std::vector<std::string>{}) << sum;
    EXPECT_EQ(text.find("Restbetrag"), std::string::npos) << "the remaining amount is not printed";

    // Invoices of two currencies: no grand total; the groups of one currency keep their sums.
    ASSERT_TRUE(HLDBExecSql(C(), "update invoices set currency_lcid = 2055 where invoicenumber = 'RE-3'", false));
    ASSERT_TRUE(fCore.Read());
    report = HLInvoiceListBuildReport(args, HLInvoiceListPrintDataset(fCommands->PrintInvoices(), args.GroupBy),
                                      HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    text = report->Prepare().PlainText();
    EXPECT_EQ(text.find("Gesamt:"), std::string::npos) << text;
    EXPECT_NE(text.find("Summe:"), std::string::npos) << text;

    // The status text and the file name of a list of one client.
    EXPECT_EQ(HLInvoiceListPrintStatusText(hlisCanceled), "Stornierte");
    // Setting the client in the filter is enough for the arguments to carry its name, which then
    // serves as the file name.
    fBinding.Filter.MasterClient_Nr = kClientA;
    args = fCommands->PrintArgs();
    EXPECT_EQ(args.ClientName, "Alpha");
    EXPECT_EQ(HLInvoiceListPrintFileName(args), "Alpha");
    EXPECT_FALSE(
        HLInvoiceListBuildReport(args, HLInvoiceListPrintDataset({}, args.GroupBy), HLFRSettingsOf(SysConfiguration)))
        << "nothing to print";
}

// The printed list is landscape with its header at first; the client or subject column takes the free width, so
// that the amounts and their totals stay on the paper, each word inside its cell; a list still wider than the paper
// says so and marks its headings; the small font of the options reaches the rows.
TEST_P(InvoiceListDB, ThePrintedListKeepsItsAmountsOnThePaper) {
    // Gives every invoice amounts of seven and eight digits, whose formatted texts put the column
    // widths under strain: 12,345,670.00 + 2,345,677.30 = 14,691,347.30.
    ASSERT_TRUE(HLDBExecSql(C(), "update invoices set total = 12345670, vat = 2345677.30", false));
    ASSERT_TRUE(fCore.Read());
    THLInvoiceListPrintArgs args = fCommands->PrintArgs();
    args.GroupBy = hlgbivNone;
    args.VisibleColumns = {hlilcInvoicedate, hlilcInvoicenumber, hlilcClientname, hlilcInvoicename,
                           hlilcTotal,       hlilcVAT,           hlilcTotalVAT};
    std::unique_ptr<THLReport> report = HLInvoiceListBuildReport(
        args, HLInvoiceListPrintDataset(fCommands->PrintInvoices(), args.GroupBy), HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Template().Pages.at(0).Orientation, 1) << "landscape";
    const THLRPPrepared pages = report->Prepare();
    EXPECT_TRUE(pages.Warnings.empty()) << testing::PrintToString(pages.Warnings);
    // No item may reach into the last centimetre of the page; the half unit allows for rounding of
    // positions.
    for (const THLRPPreparedPage& page : pages.Pages)
        for (const THLRPDrawItem& item : page.Items)
            EXPECT_LE(item.X + item.W, page.Width - HLRPcm(1.0) + 0.5) << item.Name << " " << item.Text;
    TempDir dir("hlinvoicelistprint");
    // The checks on the prepared pages use computed boxes; the exported PDF shows where the words
    // really end up.
    const std::string pdf = (std::filesystem::path(dir.Path()) / "list.pdf").string();
    ASSERT_TRUE(HLRPExportPDF(pages, pdf));
    EXPECT_EQ(WordsOutsideTheirCells(pdf, pages), std::vector<std::string>{});
    EXPECT_EQ(OverlappingTexts(pages), std::vector<std::string>{});
    for (const std::string field : {"vat", "total", "totalvat"})
        EXPECT_EQ(SumsThatAreNotTheirColumns(pages, "mem" + field, "memTotal" + field), std::vector<std::string>{});
    // Needs pdftotext on the machine. Its error output is discarded, so without the tool the text
    // is empty and the searches below fail, printing that empty text.
    const std::string text = Shell("pdftotext '" + pdf + "' - 2>/dev/null");
    // each invoice's net, VAT and gross, and their totals
    for (const char* amount : {"12.345.670,00", "2.345.677,30", "14.691.347,30", "Gesamt:"})
        EXPECT_NE(text.find(amount), std::string::npos) << amount << "\n" << text;
    const std::size_t shown = fCommands->PrintInvoices().size();
    // The invoices carry equal amounts, so the expected total is the gross times their number: 3 *
    // 14,691,347.30 = 44,074,041.90.
    EXPECT_NE(text.find(HLFormatCurrency(1031, 2, true, Currency::FromDouble(14691347.30) * static_cast<int>(shown))),
              std::string::npos)
        << text;

    // Every column the list can print, in portrait with the small font: wider than the paper.
    args.VisibleColumns.clear();
    // Walks the column numbers from the date up to the count, so a column added to the list is
    // taken in without a change here.
    for (int c = hlilcInvoicedate; c < hlilcCount; ++c) args.VisibleColumns.push_back(c);
    // 0 is portrait; the landscape template above reports 1.
    args.Orientation = 0;
    args.FontSize = rpfsSmall;
    report = HLInvoiceListBuildReport(args, HLInvoiceListPrintDataset(fCommands->PrintInvoices(), args.GroupBy),
                                      HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    const THLRPPrepared wide = report->Prepare();
    ASSERT_EQ(wide.Warnings.size(), 1u);
    EXPECT_NE(wide.Warnings[0].find("Die maximale Seitenbreite für die Spaltenanzeige von 21,00cm"), std::string::npos)
        << wide.Warnings[0];
    bool marked = false;
    // One heading beyond the right edge of the page in red is enough; headings that fit are not
    // looked at.
    for (const THLRPDrawItem& item : wide.Pages.at(0).Items)
        if (item.Name.starts_with("memLabel") && item.X + item.W > wide.Pages[0].Width)
            marked = marked || item.Font.Color == 0xFF0000;
    EXPECT_TRUE(marked) << "a heading off the paper is red";
    const THLFRFontSizes small = GetReportFontSizes(report->Template(), rpfsSmall);
    bool rowInSmallFont = false;
    // The cell is found by its text, and its font must be no larger than the data font that the
    // template gives for the small setting.
    for (const THLRPDrawItem& item : wide.Pages.at(0).Items)
        if (item.Text == "RE-1") rowInSmallFont = item.Font.Size <= small.DataFontSize;
    EXPECT_TRUE(rowInSmallFont);
}

TEST_P(InvoiceListDB, DuplicateAndReminderOfTheFocusedInvoice) {
    ASSERT_TRUE(fCore.Read());
    Select({kInvoice1});
    // Viewing alone allows neither command; the second login adds the rights that both need
    // together.
    LogIn({hlrights::ViewInvoices});
    EXPECT_FALSE(fCommands->CheckEnabled(pmciDuplicate));
    EXPECT_FALSE(fCommands->CheckEnabled(pmciReminderAdd));
    LogIn({hlrights::ViewInvoices, hlrights::NewInvoice, hlrights::NewReminder, hlrights::PricesVisible});
    EXPECT_TRUE(fCommands->CheckEnabled(pmciDuplicate));
    EXPECT_TRUE(fCommands->CheckEnabled(pmciReminderAdd));
    Select({kInvoice1, kInvoice3});
    EXPECT_FALSE(fCommands->CheckEnabled(pmciDuplicate)) << "one invoice only";

    fCore.ClearSelection(true);
    Select({kInvoice1});
    // Counts all nodes including the footer, so exactly one more afterwards means that the copy
    // was added to the list.
    const std::size_t before = fCore.Nodes().All().size();
    fCommands->ExecutePopupmenuCommand(pmciDuplicate);
    // The focus moves to the copy, which is how the case learns its key. It must then carry some
    // number other than RE-1.
    const std::string copy = fCore.FocusedKey();
    ASSERT_NE(copy, kInvoice1);
    EXPECT_EQ(fCore.Nodes().All().size(), before + 1);
    THLDBQueryPtr q = HLDBOpenSql(C(), "select invoicenumber from invoices where invoice_nr = :nr",
                                  THLDBParams::Texts({{"nr", copy}}), false);
    ASSERT_TRUE(q && !q->Eof());
    EXPECT_NE(q->Fields(0).AsString(), "RE-1");

    std::string of, text;
    // Records the invoice and the proposed text, which joins number and subject with a dash.
    fCommands->Services.AddReminder = [&](const std::string& nr, const std::string& t) {
        of = nr;
        text = t;
        return true;
    };
    // Duplicating left the focus on the copy, so the original has to be chosen again before the
    // reminder command.
    fCore.ClearSelection(true);
    Select({kInvoice1});
    fCommands->ExecutePopupmenuCommand(pmciReminderAdd);
    EXPECT_EQ(of, kInvoice1);
    EXPECT_EQ(text, "RE-1 - Betreff RE-1");
}

} // namespace hl::test::invoicelist
