/*
 * Runs the quote list without its window: a list core reads the quotes into a tree of nodes, a
 * binding defines the columns and filters, and a commands object carries out the menu commands on
 * the focused or selected nodes. The tests put the focus on a quote, execute a command and then
 * compare the tree, the tables and the calls that reached the replaced services. Rights are
 * changed through LogIn and Grant, which also renew the user's context. The core and the commands
 * share the connection and the context, so SetUp puts them together in a fixed order.
 */
#pragma once
// The quote list on a database: the rows of a grouped read with their texts and sums, the state commands with their
// effects on the quote's dates and lock (an acceptance asking for the date and offering the order confirmation),
// the enabled table by rights and state, and the deletion of the selected quotes with their lines and reminders in
// one transaction.
#include "screens/invoices/HLQuoteListCommands.h"

#include "data/HLConfigSys.h"
#include "screens/invoices/HLInvoiceExport.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::quotelist {

using patchlevel::Id;

const std::string kClientA = Id(20), kClientB = Id(21), kUser = Id(1);
const std::string kQuote1 = Id(101), kQuote2 = Id(102), kQuote3 = Id(103);

// Three quotes of two clients with different states, a started program and the list put together
// by hand. The list itself is not read in SetUp, so each test can set filters or change rows
// before its first Read.
class QuoteListDB : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // Without this check the inserts would run although the base has skipped or failed.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(kUser).FirstName("Anna").Insert();
        TDataBuilder(C()).Client().Key(kClientA).Name("Alpha").Number(1).Insert();
        TDataBuilder(C()).Client().Key(kClientB).Name("Beta").Number(2).Insert();
        // The totals add up to 600 and the VAT at 19 percent to 114, which gives the 714 that the
        // tests look for in the sums.
        const struct {
            const std::string* Nr;
            const std::string* Client;
            const char* Number;
            double Total;
            int State;
        } quotes[] = {{&kQuote1, &kClientA, "A-1", 100, 0},
                      {&kQuote2, &kClientA, "A-2", 200, 1},
                      {&kQuote3, &kClientB, "A-3", 300, 4}};
        for (const auto& q : quotes)
            TDataBuilder(C())
                .Quote(*q.Client)
                .Key(*q.Nr)
                .Set({{"quotenumber", std::string(q.Number)},
                      {"quotename", std::string("Angebot ") + q.Number},
                      {"quotedate", Variant::FromDateTime(EncodeDate(2026, 1, 15))},
                      {"total", Currency::FromDouble(q.Total)},
                      {"vat", Currency::FromDouble(q.Total * 0.19)},
                      {"currency_lcid", 1031},
                      {"state", q.State}})
                .Insert();
        // Only the first and the third quote get a line. These are the two that the deletion test
        // deletes, so no live line may remain there.
        for (const auto& [item, quote] : {std::pair{Id(201), kQuote1}, std::pair{Id(202), kQuote3}})
            TDataBuilder(C()).Row("quoteitems", "quoteitem_nr").Key(item).Set("quote_nr", quote).Insert();
        TDataBuilder(C()).Reminder(kQuote1).Key(Id(401)).Insert();
        // The program has to run before LogIn, which takes the user's context from it.
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn({hlrights::NewQuote, hlrights::EditQuote, hlrights::ViewQuotes, hlrights::DeleteQuote,
               hlrights::PricesVisible});
        // An ini file in memory keeps the user parameters, so a second list can read within the
        // test what the first one wrote.
        fCore.Store = &fStore;
        fCore.Connection = C();
        fCore.ClassName = "TqdHLTreeQuotes";
        // The user parameters are found by this GUID; a second list with the same store and GUID
        // reads the same values.
        fCore.SetTreeGUID("{6B2E1C88-3F4A-4D5B-8E9C-0A1B2C3D4E5F}");
        // The core gets a pointer to the binding, so a filter changed in fBinding by a test holds
        // for the next Read.
        fCore.SetDefinition(&fBinding);
        fBinding.Filter.DisplayDataWithoutMaster = true;
        // Built once per test. Later logins assign to fUser and to the core's context in place,
        // and the enabled checks of this same object follow them.
        fCommands = std::make_unique<THLQuoteListCommands>(fCore, fBinding, fUser, *C(), *SysConfiguration);
        // Only the deletions are noted, one key for each call. A test that wants the other states
        // puts in its own function.
        fCommands->Services.ItemChanged = [this](THLItemType, THLItemChangedState state, const std::string& nr) {
            if (state == hlicsDelete) fDeleted.push_back(nr);
        };
        // Comes last, when the store, the connection, the context and the definition are set.
        fCore.Initialize(0);
    }
    void TearDown() override {
        // The commands work on the core and the program's data, so they go first, then the
        // program, then the base's database.
        fCommands.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // Anna logs in with exactly the rights given to her own group, or those added; the list's context and its
    // commands act for her.
    void LogIn(const std::vector<std::string>& rights) {
        // Sets the rights as a whole: what is not named is gone afterwards. Grant below adds to
        // the present ones.
        SetOwnRights(C(), kUser, rights);
        LogInAgain();
    }
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), kUser, rights);
        LogInAgain();
    }
    // Fetches a new context after the rights were changed in the database and copies its user part
    // into fUser, so the list and the commands act with the same rights.
    void LogInAgain() {
        fCore.Context = fStart->ContextPtr(kUser);
        fUser = fCore.Context->User.Context();
    }
    std::string Text(const std::string& sql) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
    // The column goes into the statement as it stands, so an expression such as "storniert is
    // null" works as well.
    std::string Quote(const std::string& column, const std::string& nr) {
        return Text("select " + column + " from quotes where quote_nr = '" + nr + "'");
    }
    // The keys directly under the root in their order: group nodes as "group:" with their text,
    // quotes by their own key, and the footer.
    std::vector<std::string> TopKeys() const {
        std::vector<std::string> keys;
        for (const auto& node : fCore.Nodes().Root().Children) keys.push_back(node->Key);
        return keys;
    }
    // Makes the quote the only selected one and the focused one, since some commands go by the
    // focus and others by the selection.
    void Focus(const std::string& key) {
        fCore.ClearSelection(true);
        // A key that is not in the tree leaves the selection empty.
        if (const THLTreeNode* node = fCore.Nodes().Find(key)) fCore.SetNodeState(*node, true, true);
        fCore.SetFocusedKey(key);
    }

    // The members are destroyed from the last to the first, so the commands go before the binding
    // and the core they refer to, and the store outlives the core.
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLQuoteListBinding fBinding;
    std::unique_ptr<THLQuoteListCommands> fCommands;
    std::vector<std::string> fDeleted;
};

// Reads the list grouped by client and checks one node of each kind: group, footer and quote.
TEST_P(QuoteListDB, GroupedReadGivesGroupsQuotesAndSums) {
    fBinding.Filter.GroupBy = hlgbqClient;
    ASSERT_TRUE(fCore.Read());
    ASSERT_EQ(TopKeys(), (std::vector<std::string>{"group:Alpha", "group:Beta", "footer"}));
    const THLTreeNode& alpha = *fCore.Nodes().Root().Children[0];
    ASSERT_EQ(alpha.Children.size(), 2u);
    // A group shows its text in the first column, followed by the count of its quotes as a text of
    // its own: "Alpha" and "/ 2".
    EXPECT_EQ(alpha.Value(hlqlcQuotedate), "Alpha");
    EXPECT_EQ(alpha.StaticText(hlqlcQuotedate), "/ 2");
    // The group's sum is 100 + 200 for the two quotes of Alpha.
    EXPECT_EQ(alpha.Value(hlqlcTotal), "300,00 €");
    const THLTreeNode& footer = *fCore.Nodes().Root().Children.back();
    EXPECT_EQ(footer.Value(hlqlcQuotedate), "Summe:");
    // The footer sums over all groups: 600 net and 114 VAT make 714.
    EXPECT_EQ(footer.Value(hlqlcTotalVAT), "714,00 €");
    const THLTreeNode* quote = fCore.Nodes().Find(kQuote2);
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->Value(hlqlcQuotenumber), "A-2");
    EXPECT_EQ(quote->Value(hlqlcState), "Angenommen");
    EXPECT_EQ(quote->ImageIndex, 190);
    EXPECT_EQ(fBinding.CellStyle(fCore, *quote, hlqlcState)->ImageIndex, 11);
    EXPECT_EQ(fCommands->GroupByCaption(), "G:Kunde");

    // The command sets the filter and reads the list again by itself. Only the third quote is in
    // that state, so the group Alpha disappears with its quotes.
    fCommands->ExecutePopupmenuCommand(pmcqFilterStatusProcessing);
    EXPECT_EQ(TopKeys(), (std::vector<std::string>{"group:Beta", "footer"}));
}

// Walks one quote through its states and checks after each command the stored state, the lock and
// the two dates.
TEST_P(QuoteListDB, StateCommandsSetDatesAndLock) {
    TInstalledDialogs<TQueuedDialogs> installed;
    TQueuedDialogs* dialogs = installed.operator->();
    ASSERT_TRUE(fCore.Read());
    const TDateTime day = EncodeDate(2026, 2, 3);
    std::vector<std::string> asked;
    // Stands in for the date dialog: it notes the texts, gives a fixed day and returns true, as if
    // the user had confirmed.
    fCommands->Services.InputDate = [&](const std::string& caption, const std::string& prompt, TDateTime& date) {
        asked.push_back(caption + "|" + prompt);
        date = day;
        return true;
    };
    // State and Locked are the values stored after the command. For a disabled command they repeat
    // those of the row before.
    struct TCase {
        const char* Name;
        const std::string* Quote;
        int Command;
        bool Enabled;
        const char* State;
        const char* Locked;
        bool Accepted, Declined;
    };
    // The rows build on each other, so their order counts. The first quote goes from 0 to 1, 2, 4,
    // 0 and 3, and the two disabled commands change nothing on the way. It is locked in the states
    // 1, 2 and 3 and open in 0 and 4.
    const TCase cases[] = {
        {"sent quote accepted", &kQuote1, pmcqMarkAccepted, true, "1", "1", true, false},
        {"accepted quote declined", &kQuote1, pmcqMarkDeclined, true, "2", "1", false, true},
        {"declined quote cannot be finished", &kQuote1, pmcqMarkFinished, false, "2", "1", false, true},
        {"back to processing unlocks", &kQuote1, pmcqMarkProcessing, true, "4", "0", false, false},
        {"processing quote cannot be declined", &kQuote1, pmcqMarkDeclined, false, "4", "0", false, false},
        {"sent again", &kQuote1, pmcqMarkSent, true, "0", "0", false, false},
        {"finished", &kQuote1, pmcqMarkFinished, true, "3", "1", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Focus(*c.Quote);
        EXPECT_EQ(fCommands->CheckEnabled(c.Command), c.Enabled);
        // The answer is for the question about the order confirmation, which an acceptance asks.
        dialogs->Answers = {HLDialogIdNo}; // no order confirmation
        // Executed even when the check says disabled, because the command itself must then leave
        // the quote alone.
        fCommands->ExecutePopupmenuCommand(c.Command);
        EXPECT_EQ(Quote("state", *c.Quote), c.State);
        EXPECT_EQ(Quote("isreadonly", *c.Quote), c.Locked);
        // Declining an accepted quote clears the acceptance date, and going back to processing
        // clears the date of the decline.
        EXPECT_EQ(Quote("date_accepted", *c.Quote) != "", c.Accepted);
        EXPECT_EQ(Quote("date_declined", *c.Quote) != "", c.Declined);
    }
    // Two dates were asked in the whole walk; sending, processing and finishing ask for none.
    EXPECT_EQ(asked, (std::vector<std::string>{"Angebot angenommen|Angenommen am", "Angebot abgelehnt|Abgelehnt am"}));
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown[0], "Auftragsbestätigung drucken|Wollen Sie eine Auftragsbestätigung drucken?");
    // A quote number that holds a quote character is bound, never text of the statement.
    EXPECT_TRUE(HLSetQuoteStateInDB(*C(), "x' or '1'='1", 3));
    // As part of the statement, the key's "or" would hold for each row and quote 2 would have
    // state 3. Bound, it matches no row, and the call still returns true.
    EXPECT_EQ(Quote("state", kQuote2), "1");
}

// Checks the same focused quote first with the fixture's rights and then with the right to view
// alone.
TEST_P(QuoteListDB, EnabledByRights) {
    ASSERT_TRUE(fCore.Read());
    Focus(kQuote2);
    struct TCase {
        int Command;
        bool Enabled;
    };
    // The focused quote is already accepted, so it can be finished but not accepted once more.
    const TCase all[] = {{pmcqEdit, true},
                         {pmcqDelete, true},
                         {pmcqPreview, true},
                         {pmcqPrintQuote, true},
                         {pmcqConvertToInvoice, false},
                         {pmcqPrintOrderConfirmation, true},
                         {pmcqMarkAccepted, false},
                         {pmcqMarkFinished, true},
                         {pmcqNew, true}};
    for (const TCase& c : all) EXPECT_EQ(fCommands->CheckEnabled(c.Command), c.Enabled) << c.Command;
    // The rights are replaced and the list is not read again; the next check already goes by the
    // new ones.
    LogIn({hlrights::ViewQuotes});
    for (int command : {pmcqDelete, pmcqPreview, pmcqMarkFinished, pmcqNew})
        EXPECT_FALSE(fCommands->CheckEnabled(command)) << command;
    EXPECT_TRUE(fCommands->CheckEnabled(pmcqEdit)) << "viewing opens the dialog";
}

TEST_P(QuoteListDB, NewFromProjectAndTheTemplateCommand) {
    ASSERT_TRUE(fCore.Read());
    // Builds the menu anew on each call, so it shows the services that are set at that moment.
    const auto captions = [&] {
        std::vector<std::string> out;
        for (const THLMenuItem& i : fCommands->DropDownMenu(pmcqNewOpenPopupmenu)) out.push_back(i.Caption);
        return out;
    };
    EXPECT_EQ(captions(), std::vector<std::string>{"&Neues Angebot"}) << "not offered without the dialog";
    std::vector<std::string> asked;
    // Setting the service is what brings the entry into the menu. It returns an empty key, meaning
    // that no quote was made, as the test only looks at the call.
    fCommands->Services.NewQuoteFromProject = [&](const std::string& client) {
        asked.push_back(client);
        return std::string();
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Neues Angebot", "Neu aus Projekt"}));
    // The entry needs two things: the service makes it visible, and the right to see projects
    // makes it usable.
    EXPECT_FALSE(fCommands->CheckEnabled(pmcqNewFromProject)) << "without the right to see projects";
    Grant({hlrights::ViewProject});
    ASSERT_TRUE(fCommands->CheckEnabled(pmcqNewFromProject));
    fCommands->ExecutePopupmenuCommand(pmcqNewFromProject);
    EXPECT_EQ(asked.size(), 1u);

    // "Vorlage bearb." needs the print-template right and a quote template in the settings.
    EXPECT_FALSE(fCommands->CheckEnabled(pmcqEditTemplate));
    // Grant adds to the present rights, so the right to see projects given above stays.
    Grant({hlrights::EditPrintTemplates});
    EXPECT_TRUE(fCommands->CheckEnabled(pmcqEditTemplate)) << "the database's quote template";
    // The changed setting counts at once for the commands object that already exists.
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.quote_template.clear(); });
    EXPECT_FALSE(fCommands->CheckEnabled(pmcqEditTemplate)) << "no quote template";
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.quote_template = "HL_QUOTE"; });
    EXPECT_TRUE(fCommands->CheckEnabled(pmcqEditTemplate));
}

// Covers the text of the question, a No, a Yes and what the deletion leaves in the tables and in
// the tree.
TEST_P(QuoteListDB, DeletingRemovesQuotesLinesAndReminders) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    ASSERT_TRUE(fCore.Read());
    // A single quote is named by number and subject. With several the count is given and the two
    // texts are not used.
    EXPECT_EQ(HLDeleteQuotesQuestion(1, "A-1", "Angebot A-1"),
              "Wollen Sie das Angebot\r\n\r\n\"A-1 - Angebot A-1\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(HLDeleteQuotesQuestion(3, "", ""), "Wollen Sie die 3 Angebote wirklich löschen?");
    Focus(kQuote1);
    // Adds the third quote to the selection while the first one stays selected, which makes the
    // two quotes of the question.
    fCore.SetNodeState(*fCore.Nodes().Find(kQuote3), true, false);
    dialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(fCommands->DeleteSelected(true));
    // After the No the quote is still live: the condition reads as 1.
    EXPECT_EQ(Quote("storniert is null", kQuote1), "1");
    dialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(fCommands->DeleteSelected(true));
    EXPECT_EQ(dialogs->Shown.back(), "Angebot löschen|Wollen Sie die 2 Angebote wirklich löschen?");
    // Deleted rows stay in the table with a date in storniert, so the live ones are counted. Of
    // the three quotes only the second is left.
    EXPECT_EQ(Text("select count(*) from quotes where storniert is null"), "1");
    // Both lines belong to the deleted quotes, so none may be live any more, and the same holds
    // for the one reminder.
    EXPECT_EQ(Text("select count(*) from quoteitems where storniert is null"), "0");
    EXPECT_EQ(Text("select count(*) from reminders where storniert is null"), "0");
    EXPECT_EQ(Quote("storniertvon_nr", kQuote1), kUser);
    // Each deleted quote is announced on its own, in the order of the list.
    EXPECT_EQ(fDeleted, (std::vector<std::string>{kQuote1, kQuote3}));
    // The tree has lost the two quotes without a Read by the test.
    EXPECT_EQ(TopKeys(), (std::vector<std::string>{kQuote2, "footer"}));
    // An empty selection is refused with false.
    EXPECT_FALSE(HLDeleteQuotesInDB(*C(), {}, kUser));
}

// Builds the printed list from the rows of the read list, with one currency and then with two, and
// checks the prepared text and the layout.
TEST_P(QuoteListDB, PrintedListByStateWithNotesAndCurrencies) {
    ASSERT_TRUE(HLDBExecSql(C(), "update quotes set quotecomment = 'Nachfassen' where quotenumber = 'A-1'", false));
    // A note of nothing but spaces goes through the same print as the real note of the first
    // quote.
    ASSERT_TRUE(HLDBExecSql(C(), "update quotes set quotecomment = '   ' where quotenumber = 'A-2'", false));
    fBinding.Filter.GroupBy = hlgbqState;
    ASSERT_TRUE(fCore.Read());
    THLInvoiceListPrintArgs args = fCommands->PrintArgs();
    EXPECT_EQ(args.Title, "Angebote");
    ASSERT_FALSE(args.VisibleColumns.empty());
    EXPECT_EQ(args.VisibleColumns.front(), hlqlcQuotedate);
    // The three quotes come without the group and footer nodes of the tree.
    const std::vector<THLDocListRec> quotes = fCommands->PrintQuotes();
    ASSERT_EQ(quotes.size(), 3u);
    // The dataset and the arguments have to carry the same grouping, so both take it from
    // args.GroupBy.
    std::unique_ptr<THLReport> report = HLQuoteListBuildReport(
        args, hlqfsAll, HLQuoteListPrintDataset(quotes, args.GroupBy), HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    std::string text = report->Prepare().PlainText();
    // One group per state with its text, the note under its quote, the sums.
    for (const char* expected : {"Angebote", "A-1", "A-3", "Angeboten", "Angenommen", "In Bearbeitung", "Nachfassen",
                                 "Summe:", "Gesamt:", "Betrag (netto)", "714,00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // Landscape, the subject taking the free width: the amounts and their totals stay on the paper.
    THLInvoiceListPrintArgs seven = args;
    // Seven columns with three amounts, enough to show whether the amounts on the right still fit.
    seven.VisibleColumns = {hlqlcQuotedate, hlqlcQuotenumber, hlqlcClientname, hlqlcQuotename,
                            hlqlcTotal,     hlqlcVAT,         hlqlcTotalVAT};
    report = HLQuoteListBuildReport(seven, hlqfsAll, HLQuoteListPrintDataset(quotes, seven.GroupBy),
                                    HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Template().Pages.at(0).Orientation, 1);
    const THLRPPrepared pages = report->Prepare();
    EXPECT_TRUE(pages.Warnings.empty()) << testing::PrintToString(pages.Warnings);
    // The right edge of each item on the first page must lie within the page, with half a unit
    // left for rounding.
    for (const THLRPDrawItem& item : pages.Pages.at(0).Items)
        EXPECT_LE(item.X + item.W, pages.Pages[0].Width + 0.5) << item.Name << " " << item.Text;
    EXPECT_NE(pages.PlainText().find("714,00"), std::string::npos) << pages.PlainText();

    // Two currencies: no grand total.
    ASSERT_TRUE(HLDBExecSql(C(), "update quotes set currency_lcid = 2055 where quotenumber = 'A-3'", false));
    // The print takes its quotes from the list, so the changed currency arrives only after a new
    // Read.
    ASSERT_TRUE(fCore.Read());
    report = HLQuoteListBuildReport(args, hlqfsAll, HLQuoteListPrintDataset(fCommands->PrintQuotes(), args.GroupBy),
                                    HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    text = report->Prepare().PlainText();
    // Amounts in two currencies cannot be added, so the line with the grand total has to be
    // missing.
    EXPECT_EQ(text.find("Gesamt:"), std::string::npos) << text;

    // The state filter's texts; the command reaches the print service with the list's quotes.
    for (const auto& [state, expected] : {std::pair{hlqfsAccepted, "Angenommen"},
                                          {hlqfsFinished, "Abgeschlossene"},
                                          {hlqfsSent, "Offene"},
                                          {hlqfsAll, ""}})
        EXPECT_EQ(HLQuoteListPrintStatusText(state), expected);
    std::size_t printed = 0;
    // The service notes how many quotes it was given, and its result says whether the title is
    // right.
    fCommands->Services.Print = [&](const THLInvoiceListPrintArgs& a, TqdHLTreeQuoteFilterState,
                                    const std::vector<THLDocListRec>& list) {
        printed = list.size();
        return a.Title == "Angebote";
    };
    fCommands->ExecutePopupmenuCommand(pmcqPrint);
    EXPECT_EQ(printed, 3u);
    // An empty dataset gives no report at all, so the caller has to check the pointer before
    // preparing it.
    EXPECT_FALSE(HLQuoteListBuildReport(args, hlqfsAll, HLQuoteListPrintDataset({}, args.GroupBy),
                                        HLFRSettingsOf(SysConfiguration)))
        << "nothing to print";
}

// Exports through the menu commands, first with quotes that the export leaves out and then with
// all three.
TEST_P(QuoteListDB, TheListedQuotesExported) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TempDir folder("hlquoteexport");
    // Takes the place of the file dialog. The proposed name decides the ending, so the CSV and the
    // XML export get files of their own in the temporary folder.
    HLSetExportFileDialog([&](const THLExportFileDialogRequest&, std::string& file) {
        file = folder.Path() + "/angebote" + (file.find(".xml") != std::string::npos ? ".xml" : ".csv");
        return true;
    });
    ASSERT_TRUE(fCore.Read());
    std::vector<std::string> opened;
    fCommands->Services.OpenFile = [&](const std::string& file) { opened.push_back(file); };
    fCommands->ExecutePopupmenuCommand(pmcqExportToCSV);
    ASSERT_EQ(dialogs->Shown.size(), 1u) << "no quote has a project with a main project";
    EXPECT_EQ(dialogs->Shown[0], "Angebotsexport|Es wurden keine Angebote gefunden.");
    TDataBuilder(C()).Project(kClientA).Key(Id(50)).Name("Umbau").Insert();
    // The export wants a main project for each quote's project, so the project is made its own.
    Exec("update projects set parent_project_nr = project_nr");
    // Id(30) is the contact inserted on the next line.
    Exec("update quotes set project_nr = :p, contact_nr = :c", THLDBParams::Texts({{"p", Id(50)}, {"c", Id(30)}}));
    TDataBuilder(C()).Contact(kClientA).Key(Id(30)).Name("Kontakt").Insert();
    for (int command : {pmcqExportToCSV, pmcqExportToXML}) fCommands->ExecutePopupmenuCommand(command);
    // The function refers to the local folder, so it is taken out before that goes out of scope.
    HLSetExportFileDialog(nullptr);
    // The first export found nothing and opened no file, so the two entries are the CSV and then
    // the XML of the loop.
    ASSERT_EQ(opened.size(), 2u);
    const std::string csv = ReadFile(opened[0]);
    EXPECT_EQ(csv.substr(0, 24), "CLIENTNUMBER,CLIENTNAME,") << csv.substr(0, 200);
    for (const char* number : {"A-1", "A-2", "A-3"}) EXPECT_NE(csv.find(number), std::string::npos) << number;
    EXPECT_NE(ReadFile(opened[1]).find("A-3"), std::string::npos);
    EXPECT_EQ(HLQuoteExportSQL({kQuote1}, THLInvoiceExportSettings{}).SQL.find(kQuote1), std::string::npos)
        << "the quotes are bound";
}

// Runs the commands that make something new out of a quote, and then checks that the settings of
// the list survive in the user parameters.
TEST_P(QuoteListDB, DuplicateProjectStructureReminderAndUserParameters) {
    ASSERT_TRUE(fCore.Read());
    // The count before the copy, against which the read after it is compared.
    const std::size_t before = fCore.Nodes().All().size();
    // Each needs its right and one focused quote.
    const struct {
        int Command;
        const char* Right;
    } rights[] = {{pmcqDuplicate, hlrights::NewQuote},
                  {pmcqConvertToProject, hlrights::CreateProject},
                  {pmcqReminderAdd, hlrights::NewReminder}};
    Focus(kQuote1);
    // With the right to view alone each command is disabled, and its own right is enough to enable
    // it. LogIn at the start of each pass takes away the right of the pass before.
    for (const auto& r : rights) {
        LogIn({hlrights::ViewQuotes});
        EXPECT_FALSE(fCommands->CheckEnabled(r.Command)) << r.Command;
        Grant({r.Right});
        EXPECT_TRUE(fCommands->CheckEnabled(r.Command)) << r.Command;
    }
    LogIn({hlrights::NewQuote, hlrights::EditQuote, hlrights::ViewQuotes, hlrights::CreateProject,
           hlrights::NewReminder, hlrights::PricesVisible});

    // The copy: next number, " - Kopie", its line, selected after the read.
    std::vector<std::string> announced;
    // Replaces the fixture's function, so fDeleted is no longer filled in this test.
    fCommands->Services.ItemChanged = [&](THLItemType type, THLItemChangedState state, const std::string& nr) {
        announced.push_back(std::to_string(type) + ":" + std::to_string(state) + ":" + nr);
    };
    fCommands->ExecutePopupmenuCommand(pmcqDuplicate);
    // The command reads the list again and puts the focus on the copy, so its key can be taken
    // from there.
    const std::string copy = fCore.FocusedKey();
    ASSERT_NE(copy, kQuote1);
    EXPECT_EQ(fCore.Nodes().All().size(), before + 1);
    EXPECT_EQ(Quote("quotename", copy), "Angebot A-1 - Kopie");
    EXPECT_NE(Quote("quotenumber", copy), "A-1");
    // The first quote has one line, so the copy has to have one as well.
    EXPECT_EQ(Text("select count(*) from quoteitems where quote_nr = '" + copy + "' and storniert is null"), "1");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], std::to_string(hlitQuote) + ":" + std::to_string(hlicsNew) + ":" + copy);

    // The reminder with the quote's number and subject.
    std::string reminderText, reminderOf;
    // Returning true reports the reminder as made; the test keeps the quote's key and the proposed
    // text.
    fCommands->Services.AddReminder = [&](const std::string& nr, const std::string& text) {
        reminderOf = nr;
        reminderText = text;
        return true;
    };
    // The copy has the focus since the duplication, so it goes back to the original quote.
    Focus(kQuote1);
    fCommands->ExecutePopupmenuCommand(pmcqReminderAdd);
    EXPECT_EQ(reminderOf, kQuote1);
    EXPECT_EQ(reminderText, "A-1 - Angebot A-1");

    // The project structure: made, opened, announced; the quote unchanged.
    std::string opened;
    fCommands->Services.EditProject = [&](const std::string& nr) { opened = nr; };
    // The announcement of the copy is dropped, so that only those of the project are compared.
    announced.clear();
    const std::string state = Quote("state", kQuote1);
    const std::string project = fCommands->ConvertToProject();
    ASSERT_FALSE(project.empty());
    EXPECT_EQ(opened, project);
    EXPECT_EQ(Text("select projectname from projects where project_nr = '" + project + "'"), "Angebot A-1");
    // The order counts: the lists are asked to read again first, and then the new project is
    // updated and selected.
    EXPECT_EQ(announced,
              (std::vector<std::string>{
                  std::to_string(hlitProject) + ":" + std::to_string(hlicsRereadList) + ":" + project,
                  std::to_string(hlitProject) + ":" + std::to_string(hlicsUpdateAndSelect) + ":" + project}));
    EXPECT_EQ(Quote("state", kQuote1), state);

    // Grouping and filters kept in the user parameters and read back by a second list.
    fBinding.Filter.GroupBy = hlgbqState;
    fBinding.Filter.FilterQuoteState = hlqfsSent;
    fCommands->FilterDate = hlfdDateThisYear;
    // Makes the list write its user parameters into fStore, together with what the commands object
    // adds, such as the date filter.
    fCore.UserparamsWriting.Emit();
    TqdHLListCore second;
    second.Store = &fStore;
    // The same GUID as the first list, without which the second one would look for its values in
    // another place.
    second.SetTreeGUID(fCore.TreeGUID());
    THLQuoteListBinding binding;
    // Has to exist before the reading below is announced. The second list is never initialised, so
    // the values arrive through what the commands object connected to the event.
    THLQuoteListCommands commands(second, binding, fUser, *C(), *SysConfiguration);
    second.UserparamsRead.Emit();
    EXPECT_EQ(binding.Filter.GroupBy, hlgbqState);
    EXPECT_EQ(binding.Filter.FilterQuoteState, hlqfsSent);
    EXPECT_EQ(commands.FilterDate, hlfdDateThisYear);
    // The start of the date range is worked out again from the kept choice "this year" and is not
    // left at 0.
    EXPECT_NE(binding.Filter.FilterDateFrom, 0);
}

} // namespace hl::test::quotelist
