// labels: sqlite
// The sync-client list on an SQLite database at the program's level: the statement per column set, filter and
// visibility, the runs beneath each client, the commands that change the rows and the client's delete; through the
// list widget, what Enter and a double click open.
#include "desktop/horasync/qdHLTreeSyncClientsRules.h"

#include "data/HLDBRightNames.h"
#include "desktop/horasync/FormHLDBConnectionConfigRules.h"
#include "desktop/horasync/qdHLTreeSyncClients.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsSystem.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsUserContext.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/dialogs/FormSQLConsole.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// The keys are written with braces and capitals, as they are stored, because the tests also put
// them into SQL text and compare them as strings.
constexpr char kAnna[] = "{A0000000-0000-0000-0000-000000000001}";
constexpr char kBen[] = "{A0000000-0000-0000-0000-000000000002}";
constexpr char kAnnaClient[] = "{C0000000-0000-0000-0000-000000000001}";
constexpr char kBenClient[] = "{C0000000-0000-0000-0000-000000000002}";
constexpr char kRunOk[] = "{D0000000-0000-0000-0000-000000000001}";
constexpr char kRunBad[] = "{D0000000-0000-0000-0000-000000000002}";

// Gives each test a new database with two users who own one sync client each. Anna's client is
// active, with an activation code, two runs and one log line; Ben's is inactive, with no code and
// no runs. Counts over whole tables in the tests rely on exactly these rows, so a row added here
// changes their results.
class SyncClientList : public ::testing::Test {
protected:
    void SetUp() override {
        HLServerStartup();
        std::string database = fDir / "sync.sqlite";
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // database that was not created.
        ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
        fConnection.SetParamsText(HLDBParamsSQLite(database, "", "", "Test", false));
        fConnection.Open();
        AddUser(kAnna, "anna", "Arndt", "Anna", 7, "anna@example.org");
        // Ben's empty e-mail address and Anna's filled one are part of the test data.
        AddUser(kBen, "ben", "Brandt", "Ben", 8, "");
        test::TDataBuilder data(&fConnection);
        data.Row("syncclients", "syncclient_nr")
            .Key(kAnnaClient)
            .Set({{"user_nr", kAnna}, {"isactive", 1}, {"activationcode", "12345"}})
            .Insert();
        data.Row("syncclients", "syncclient_nr").Key(kBenClient).Set({{"user_nr", kBen}, {"isactive", 0}}).Insert();
        // a run whose end lies before its start, and one with errors
        data.Row("syncruns", "syncrun_nr")
            .Key(kRunOk)
            .Set({{"syncclient_nr", kAnnaClient},
                  {"timestart", Variant::FromDateTime(EncodeDateTime(2026, 3, 1, 10, 30, 0))},
                  {"timeend", Variant::FromDateTime(EncodeDateTime(2026, 3, 1, 10, 0, 0))},
                  {"appname", "HL"},
                  {"appversion", "2.1"},
                  {"errors", 0},
                  {"warnings", 0}})
            .Insert();
        // The end is null, which marks a run that has not finished. Having both errors and a
        // warning, it passes the filter for errors as well as the one for errors and warnings.
        data.Row("syncruns", "syncrun_nr")
            .Key(kRunBad)
            .Set({{"syncclient_nr", kAnnaClient},
                  {"timestart", Variant::FromDateTime(EncodeDateTime(2026, 3, 2, 10, 0, 0))},
                  {"timeend", Variant()},
                  {"appname", "HL"},
                  {"appversion", "2.1"},
                  {"errors", 3},
                  {"warnings", 1}})
            .Insert();
        // The log line knows its run but not the client, so deleting by client has to go through
        // the runs to reach it.
        data.Row("synclog", "synclog_nr")
            .Key("{E0000000-0000-0000-0000-000000000001}")
            .Set({{"syncrun_nr", kRunOk}, {"tablename", "users"}})
            .Insert();
    }
    void AddUser(const char* nr, const char* shortcut, const char* last, const char* first, int persnr,
                 const char* email) {
        test::TDataBuilder(&fConnection)
            .User()
            .Key(nr)
            .Shortcut(shortcut)
            .LastName(last)
            .FirstName(first)
            .Set({{"persnr", persnr}, {"email", email}, {"loginmode", 0}})
            .Insert();
    }
    // The user as the login reads him, his own rights group holding exactly the rights given.
    THLUserContext LogIn(const char* user, const std::vector<std::string>& rights) {
        return test::LoginWithOwnRights(fConnection, user, rights);
    }
    void Exec(const std::string& sql) { ASSERT_TRUE(HLDBExecSql(&fConnection, sql, false)) << sql; }
    // Returns the first field of the first row as text. A null field and an empty result both give
    // "<null>", so where the difference matters a test has to show separately that the row exists.
    std::string Value(const std::string& sql) {
        THLDBQueryPtr q = HLDBOpenSql(&fConnection, sql, THLDBParams(), false);
        // Eof is tested first, so no field is read from an empty result.
        return q->Eof() || q->Fields(0).IsNull() ? std::string("<null>") : q->Fields(0).AsString();
    }

    // Declared before the connection and therefore destroyed after it: the database file's folder
    // outlives the connection that uses it.
    test::TempDir fDir{"hlsynccl"};
    THLADConnection fConnection;
};

TEST_F(SyncClientList, TheStatementFollowsTheAvailableColumnsAndFilters) {
    THLSyncClientList list(fConnection);
    // With the default set, e-mail and activation code are the last two columns of the statement;
    // the text up to "from" pins their order too.
    EXPECT_NE(list.BuildSQL().SQL.find(",u.email,sc.activationcode from"), std::string::npos);
    list.ColumnsAvailable = kHLSyncClientsColumnsDefault & ~HLSyncColumnBit(hlcolscEmail);
    EXPECT_EQ(list.BuildSQL().SQL.find("u.email"), std::string::npos);
    // The e-mail bit is still cleared from the step before, so the read that follows runs with
    // both columns missing.
    list.ColumnsAvailable &= ~HLSyncColumnBit(hlcolscActivationCode);
    EXPECT_EQ(list.BuildSQL().SQL.find("activationcode"), std::string::npos);
    ASSERT_TRUE(list.Read());
    ASSERT_EQ(list.Clients().size(), 2u);
    // The database does hold an address for Anna, but a column that was not selected leaves its
    // field empty in the record.
    EXPECT_TRUE(list.Clients()[0].Email.empty());
    // without the e-mail column no mail can be sent
    EXPECT_FALSE(list.CheckEnabled(pmcscSendEmail, list.FindByNr(kAnnaClient), true));

    list.ColumnsAvailable = kHLSyncClientsColumnsDefault;
    list.FilterUsername = "arn'dt"; // a quote cannot end the literal: it is bound
    ASSERT_TRUE(list.Read());
    // Finding nothing is a successful read with an empty list, not a failure.
    EXPECT_TRUE(list.Clients().empty());
    // The filter ignores case and accepts a part of the name. It also looks beyond the login name:
    // "ARND" finds the last name Arndt, while the login name is anna.
    list.FilterUsername = "ARND";
    ASSERT_TRUE(list.Read());
    ASSERT_EQ(list.Clients().size(), 1u);
    EXPECT_EQ(list.Clients()[0].SyncClient_Nr, kAnnaClient);
    EXPECT_TRUE(list.CheckEnabled(pmcscSendEmail, &list.Clients()[0], true));

    // The same list object is used throughout, so the name filter has to be emptied before the
    // restriction to one user is tested on its own.
    list.FilterUsername.clear();
    list.MasterUser_Nr = kBen;
    ASSERT_TRUE(list.Read());
    ASSERT_EQ(list.Clients().size(), 1u);
    EXPECT_FALSE(list.Clients()[0].IsActive);
}

TEST_F(SyncClientList, WithoutTheAllRightOnlyTheUsersOwnClientsShow) {
    // The list keeps a pointer to this context, which is why the context is declared first and
    // outlives the list.
    THLUserContext ben = LogIn(kBen, {});
    THLSyncClientList list(fConnection);
    list.Visibility.User = &ben;
    // The mode asks for everything, but without the right the list falls back to the user's own
    // clients.
    list.Visibility.Mode = hlvmAll;
    ASSERT_TRUE(list.Read());
    ASSERT_EQ(list.Clients().size(), 1u);
    EXPECT_EQ(list.Clients()[0].User_Nr, kBen);
    // The new login is assigned into the object the list already points to, so the next Read sees
    // the added right without another setting.
    ben = LogIn(kBen, {hlrights::SeeSyncClientsOfCompany});
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Clients().size(), 2u);
    // The mode can narrow what the right allows: the right is still held, yet one client is left.
    list.Visibility.Mode = hlvmOwn;
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Clients().size(), 1u);
}

TEST_F(SyncClientList, RunsAreReadBeneathTheirClientByTheFilter) {
    THLSyncClientList list(fConnection);
    list.ShowSyncRuns = true;
    // The later run comes first: kRunBad starts on 2 March, kRunOk on 1 March. The order of the
    // expected keys is part of the check. The last two filters give the same result because no run
    // has warnings without errors.
    struct Case {
        THLSyncRunFilterState filter;
        std::vector<std::string> runs;
    } cases[] = {{hlscfsAll, {kRunBad, kRunOk}},
                 {hlscfsOkOnly, {kRunOk}},
                 {hlscfsErrorsOnly, {kRunBad}},
                 {hlscfsErrorsAndWarningsOnly, {kRunBad}}};
    for (const Case& c : cases) {
        list.FilterState = c.filter;
        ASSERT_TRUE(list.Read());
        // Looked up again after each Read, because reading replaces the records and a pointer from
        // the previous pass must not be used any longer.
        const TSyncClientRec* anna = list.FindByNr(kAnnaClient);
        ASSERT_NE(anna, nullptr);
        std::vector<std::string> runs;
        for (const TSyncClientRec& r : anna->Runs) runs.push_back(r.SyncRun_Nr);
        EXPECT_EQ(runs, c.runs) << c.filter;
        EXPECT_EQ(list.FindByNr(kBenClient)->ChildCount(), 0); // a client without such runs stays, without children
    }
    list.FilterState = hlscfsOkOnly;
    ASSERT_TRUE(list.Read());
    // The row holds 10:30 as start and 10:00 as end. The record must have them exchanged, which
    // gives the duration of 30 minutes and not a negative one.
    const TSyncClientRec& swapped = list.FindByNr(kAnnaClient)->Runs.at(0);
    EXPECT_LT(swapped.TimeStart, swapped.TimeEnd);
    EXPECT_NE(HLSyncRunText(swapped).find("(Dauer: 30 min.)"), std::string::npos) << HLSyncRunText(swapped);
    list.FilterState = hlscfsErrorsOnly;
    ASSERT_TRUE(list.Read());
    const TSyncClientRec& open = list.FindByNr(kAnnaClient)->Runs.at(0);
    EXPECT_NE(HLSyncRunText(open).find("Nicht abgeschlossen"), std::string::npos);
    // The second text names the unfinished state too, and it lists the warnings because there is
    // one.
    EXPECT_EQ(HLSyncRunSecondText(open),
              "HL (v2.1) | Synchronisation läuft noch | Gesendet: 0 | Empfangen: 0 | Warnungen: 1 | Fehler: 3");
    // Grouping takes precedence over the runs: ShowSyncRuns is still on and the filter would still
    // let kRunBad through, yet the client has no children.
    list.GroupByUser = true;
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.FindByNr(kAnnaClient)->ChildCount(), 0);
}

TEST_F(SyncClientList, DeleteMarksTheClientDeletedAndRemovesItsRunsAndLogs) {
    THLSyncClientList list(fConnection);
    ASSERT_TRUE(list.Read());
    // The client's row stays and only gets its mark in storniert, while its runs and their log
    // lines are removed from the tables. The user the client belongs to must remain unmarked.
    ASSERT_TRUE(list.DeleteByNrInDB(kAnnaClient));
    EXPECT_NE(Value("select storniert from syncclients where syncclient_nr = '" + std::string(kAnnaClient) + "'"),
              "<null>");
    EXPECT_EQ(Value("select count(*) from syncruns where syncclient_nr = '" + std::string(kAnnaClient) + "'"), "0");
    // Counted without a condition, since the single log line belongs to one of Anna's runs.
    EXPECT_EQ(Value("select count(*) from synclog"), "0");
    EXPECT_EQ(Value("select storniert from users where user_nr = '" + std::string(kAnna) + "'"), "<null>");
    // The loaded list has dropped the client before any new read; the Read below then shows that
    // the statement leaves marked clients out as well.
    EXPECT_EQ(list.FindByNr(kAnnaClient), nullptr);
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Clients().size(), 1u);
}

TEST_F(SyncClientList, RemovingAllRunsRemovesTheirLogsToo) {
    THLSyncClientList list(fConnection);
    // The list has not been read here: the command works on the database by the client's key and
    // needs no loaded record.
    ASSERT_TRUE(list.RemoveAllSyncRuns(kAnnaClient));
    EXPECT_EQ(Value("select count(*) from syncruns"), "0");
    EXPECT_EQ(Value("select count(*) from synclog"), "0");
}

TEST_F(SyncClientList, ActivationAndCodes) {
    THLSyncClientList list(fConnection);
    ASSERT_TRUE(list.Read());
    // This pointer serves the checks before the first change; after SetActive the record is looked
    // up again.
    const TSyncClientRec* ben = list.FindByNr(kBenClient);
    EXPECT_TRUE(list.CheckEnabled(pmcscActivate, ben, true));
    EXPECT_FALSE(list.CheckEnabled(pmcscDeactivate, ben, true));
    // Ben has no activation code yet, so there is nothing to remove.
    EXPECT_FALSE(list.CheckEnabled(pmcscRemoveActivationcode, ben, true));
    // The change must reach both places: the loaded record, without a new read, and the row in the
    // database.
    ASSERT_TRUE(list.SetActive(kBenClient, true));
    EXPECT_TRUE(list.FindByNr(kBenClient)->IsActive);
    EXPECT_EQ(Value("select isactive from syncclients where syncclient_nr = '" + std::string(kBenClient) + "'"), "1");

    // The returned code has to be the stored one, since a caller passes it on without reading the
    // row again.
    const std::string code = list.GenerateActivationCode(kBenClient);
    ASSERT_EQ(code.size(), 5u);
    EXPECT_EQ(Value("select activationcode from syncclients where syncclient_nr = '" + std::string(kBenClient) + "'"),
              code);
    // The field becomes null and not an empty text, so the client counts as having no code.
    ASSERT_TRUE(list.RemoveActivationCode(kBenClient));
    EXPECT_EQ(Value("select activationcode from syncclients where syncclient_nr = '" + std::string(kBenClient) + "'"),
              "<null>");
    // The digit 0 does not occur in a code. As the codes are random, the check is repeated: 200
    // codes of five digits give 1000 digits in which a zero would have to show up.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomDigitCode(5).find_first_not_of("123456789"), std::string::npos);
}

// Needs no database: the texts come from the record alone. A client without a last synchronisation
// gets a text of its own in place of a date, and the Sync-ID is shown without the braces of the
// key.
TEST(SyncClientCells, TextsOfAClientNode) {
    TSyncClientRec c;
    c.SyncClient_Nr = "{C0000000-0000-0000-0000-000000000001}";
    c.Persnr = 7;
    c.IsActive = false;
    EXPECT_EQ(HLSyncClientCellText(c, hlcolscLastSyncDate), "< Noch nie >");
    EXPECT_EQ(HLSyncClientCellText(c, hlcolscActive), "Nein");
    EXPECT_EQ(HLSyncClientCellText(c, hlcolscPersnr), "7");
    EXPECT_EQ(HLSyncClientCellText(c, hlcolscSyncClient_Nr), "C0000000-0000-0000-0000-000000000001");
    // A run without any times cannot be described by start and duration, so it gets a fixed text.
    TSyncClientRec broken;
    broken.Kind = 2;
    EXPECT_EQ(HLSyncRunText(broken), "ungültiger oder abgebrochener Synchronisationseintrag!");
}

// Creating an activation and opening the user's record are what the placing window installs: until it does, the
// toolbar button and the menu items show disabled, and a click does nothing.
TEST_F(SyncClientList, TheActivationAndTheUsersRecordAreDisabledUntilInstalled) {
    // Qt needs its application object before the first widget is built, so this has to come before
    // the tree.
    test::HLTestApplication();
    auto context = std::make_shared<THLDesktopContext>();
    context->User = THLDesktopUser(LogIn(kAnna, {hlrights::SeeSyncClientsOfCompany, hlrights::NewSyncClient,
                                                 hlrights::EditSyncClient, hlrights::EditUsers}));
    // Refers into the shared context, which is declared before the tree and so outlives the
    // pointer the tree's list keeps.
    THLUserContext& me = context->User.Context();
    TqdHLTreeSyncClients tree(&fConnection);
    tree.Context = context;
    tree.List()->Visibility.User = &me;
    tree.List()->Visibility.Mode = hlvmAll;
    ASSERT_TRUE(tree.Read());
    // Focusing needs the node, so it comes after Read; the commands below act on this client.
    tree.Focus(kAnnaClient);
    TqdHLListCore& core = tree.Core();
    // Finds the item by its caption. A caption that is not in the menu is reported as a failure;
    // without that, the checks for "disabled" would pass on a misspelt caption too.
    const auto menuEnabled = [&core](const std::string& caption) {
        const std::optional<THLMenuItems> items = core.Definition()->ContextMenu(core, 0);
        for (const THLMenuItem& item : items.value_or(THLMenuItems()))
            if (item.Caption == caption) return item.Enabled;
        ADD_FAILURE() << caption << " is not in the menu";
        return false;
    };
    const struct {
        const char* Caption;
        int Command;
    } commands[] = {{"Neue Synchronisation erstellen", pmcscNew},
                    {"Mitarbeiter öffnen", pmcscEditUser},
                    {"Aktivierungsdatei erzeugen", pmcscResendActivationFile}};
    // The user holds the rights for all three commands, so the missing handlers are the one reason
    // left for them to be disabled.
    for (const auto& c : commands) {
        SCOPED_TRACE(c.Caption);
        EXPECT_FALSE(menuEnabled(c.Caption));
        EXPECT_FALSE(tree.ExecutePopupmenuCommand(c.Command));
    }
    EXPECT_FALSE(core.FindCommand(pmcscNew)->Enabled(core));

    std::vector<std::string> activated, opened;
    // Installed after the tree was built and read: menu and toolbar must look for the handler each
    // time they are asked. The handler records the user it is given and returns false.
    tree.Services().CreateActivation = [&](const std::string& userNr) {
        activated.push_back(userNr);
        return false;
    };
    tree.Services().EditUser = [&](const std::string& userNr) {
        opened.push_back(userNr);
        return false;
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.Caption);
        EXPECT_TRUE(menuEnabled(c.Caption));
        tree.ExecutePopupmenuCommand(c.Command);
    }
    EXPECT_TRUE(core.FindCommand(pmcscNew)->Enabled(core));
    // The commands ran in the order of the table. A new synchronisation starts without a user and
    // passes an empty number; creating the activation file passes the user of the focused client.
    EXPECT_EQ(activated, (std::vector<std::string>{"", kAnna}));
    EXPECT_EQ(opened, std::vector<std::string>{kAnna});
}

TEST_F(SyncClientList, EnterOrADoubleClickOpensTheClientsUserOrTheRunsLog) {
    test::HLTestApplication();
    auto context = std::make_shared<THLDesktopContext>();
    context->User = THLDesktopUser(
        LogIn(kAnna, {hlrights::SeeSyncClientsOfCompany, hlrights::EditSyncClient, hlrights::EditUsers}));
    THLUserContext& me = context->User.Context();
    TqdHLTreeSyncClients tree(&fConnection);
    tree.Context = context;
    tree.List()->ShowSyncRuns = true;
    tree.List()->Visibility.User = &me;
    tree.List()->Visibility.Mode = hlvmAll;
    std::vector<std::string> users;
    tree.Services().EditUser = [&](const std::string& userNr) {
        users.push_back(userNr);
        return false;
    };
    // Rights, visibility and ShowSyncRuns are set before this, because they decide what is read.
    ASSERT_TRUE(tree.Read());
    tree.resize(1400, 400); // a run's row spans the columns: its centre lies within the list
    tree.show();
    TqdHLTreeView* view = tree.Tree();
    tree.Focus(kAnnaClient);
    const QModelIndex client = view->currentIndex();
    ASSERT_TRUE(client.isValid());
    // The run's row has a place on the screen only while its client is expanded, and the mouse
    // clicks further down need that place.
    view->expand(client);
    view->setFocus();
    // The key goes to the view's current row, which is the client focused above.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(users, std::vector<std::string>{kAnna});

    // A run: a developer or an administrator sees its log lines in the SQL console, anyone else gets the
    // statement on the clipboard.
    ASSERT_GT(view->model()->rowCount(client), 0);
    // The first child row must be the first run of the record; the check on the focused run after
    // the double click confirms that both agree.
    const QModelIndex run = view->model()->index(0, 0, client);
    const std::string runNr = tree.List()->FindByNr(kAnnaClient)->Runs.at(0).SyncRun_Nr;
    // The blank at the end belongs to the statement and is compared with it.
    const std::string expected = "select * from synclog where syncrun_nr = '" + runNr + "' ";
    // A single click makes the run current first. The wait after it is longer than the
    // double-click interval, so Qt does not join this click with the following double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(run).center());
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    for (const bool developer : {true, false}) {
        SCOPED_TRACE(developer ? "developer" : "user");
        HLDeveloperSwitch = developer;
        // The expected way depends on the account that runs the tests: for an administrator the
        // console opens even with the developer switch off.
        const bool console = developer || IsUserAdmin();
        // Stays in place if no console appears, so the failure message says so.
        std::string shown = "<no console>";
        // Emptied in each pass, so a text left over from before cannot satisfy the clipboard
        // check.
        QApplication::clipboard()->clear();
        // The console is modal and holds up the double click until it is closed. The timer still
        // fires inside the dialog's own event loop: every 10 ms it looks for the window, takes
        // over its text and then rejects it, which lets the test go on.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* window = qobject_cast<TfrmSQLConsole*>(QApplication::activeModalWidget());
            if (!window) return;
            shown = window->ActiveMemo()->toPlainText().toStdString();
            window->reject();
        });
        closer.start(10);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(run).center());
        EXPECT_EQ(tree.Focused()->SyncRun_Nr, runNr);
        if (console) {
            // The console shows the statement with its keywords in capitals, so the parts are
            // searched for and the text is not compared with the expected statement as a whole.
            EXPECT_NE(shown.find("FROM synclog"), std::string::npos) << shown;
            EXPECT_NE(shown.find("WHERE syncrun_nr = '" + runNr + "'"), std::string::npos) << shown;
        } else {
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
        }
    }
    // The switch is global and would otherwise carry over to the tests that run after this one.
    HLDeveloperSwitch = false;
    // The one entry comes from the Enter key on the client.
    EXPECT_EQ(users.size(), 1u) << "a run opens no user";
    // A text that is not a key gives no statement at all, so its quote does not get into the SQL.
    EXPECT_EQ(HLSyncLogSQL("{x' or 1=1 --}"), "");
}

TEST(SyncClientSort, EachColumnSortsByItsRule) {
    TSyncClientRec a, b;
    a.Persnr = 9;
    b.Persnr = 10;
    a.Lastname = "Zahn";
    b.Lastname = "Abel";
    a.Email = "x@example.org";
    b.Email = "x@example.org";
    a.LastSyncDate = EncodeDateTime(2026, 3, 1, 23, 0, 0);
    b.LastSyncDate = EncodeDateTime(2026, 3, 1, 1, 0, 0); // the same day: no whole day between them
    // The comparison of texts is handed in by the caller; plain byte order is enough for these
    // names.
    const auto byText = [](const std::string& x, const std::string& y) { return x.compare(y); };
    struct Case {
        TqdHLTreeSyncClientsColumn column;
        int sign; // of a against b
    };
    const Case cases[] = {
        {hlcolscPersnr, -1}, // 9 before 10, though "9" > "10" as text
        {hlcolscLastname, 1},     {hlcolscFirstname, 0}, {hlcolscEmail, 0},
        {hlcolscLastSyncDate, 0}, {hlcolscActive, 0},    {hlcolscSyncClient_Nr, 0},
    };
    for (const Case& c : cases) {
        // A comparison may return any positive or negative number, so it is reduced to its sign:
        // 25 becomes 1 - 0 = 1, and -3 becomes 0 - 1 = -1.
        const int r = HLCompareSyncClients(a, b, c.column, byText);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.column;
    }
    // Now whole days lie between the two, 27 February against 1 March, and the later date is the
    // greater one.
    b.LastSyncDate = EncodeDate(2026, 2, 27);
    EXPECT_GT(HLCompareSyncClients(a, b, hlcolscLastSyncDate, byText), 0);
    // Both Sync-IDs are empty, so the last synchronisation decides and b, the older one, comes
    // first. In the table above the same column gave 0 because the dates were less than a day
    // apart.
    EXPECT_LT(HLCompareSyncClients(b, a, hlcolscSyncClient_Nr, byText), 0);
}

TEST(SyncClientParams, TheFilterStateAndTheExpandedNodesAreKept) {
    TqdMemIniFile store;
    // An empty store gives the filter that shows all runs.
    EXPECT_EQ(HLReadSyncClientsParams(store).FilterState, hlscfsAll);
    HLWriteSyncClientsParams(store, {hlscfsErrorsOnly, {kAnnaClient, kRunOk}});
    const THLSyncClientsParams read = HLReadSyncClientsParams(store);
    EXPECT_EQ(read.FilterState, hlscfsErrorsOnly);
    EXPECT_EQ(read.Expanded, (std::vector<std::string>{kAnnaClient, kRunOk}));
    const std::string section = std::string("TreeOptions_") + kHLSyncClientsTreeGuid;
    // The state is stored as its number, so the order of the enumeration must stay as it is, or
    // settings already saved would be read as another filter. The default -1 would reveal a
    // missing entry.
    EXPECT_EQ(store.ReadInteger(section, "FilterState", -1), 2);
    // The values just outside the range 0 to 3: either falls back to showing all runs and is not
    // taken over as a state.
    for (const int bad : {-1, 4}) {
        store.WriteUserParam(section, "FilterState", Variant(bad));
        EXPECT_EQ(HLReadSyncClientsParams(store).FilterState, hlscfsAll) << bad;
    }
}

TEST_F(SyncClientList, AClickOnAColumnSortsTheFilterAndTheExpansionAreKept) {
    test::HLTestApplication();
    // 10 and 9 are chosen because they sort differently as numbers and as text: as text "10" would
    // come before "9".
    Exec("update users set persnr = 10 where shortcut = 'anna'");
    Exec("update users set persnr = 9 where shortcut = 'ben'");
    auto context = std::make_shared<THLDesktopContext>();
    context->User = THLDesktopUser(LogIn(kAnna, {hlrights::SeeSyncClientsOfCompany, hlrights::EditSyncClient}));
    THLUserContext& me = context->User.Context();
    TqdMemIniFile store;
    // Prepares a tree the way a window would. The stored parameters are read before the data,
    // because the filter state among them decides which runs are fetched.
    const auto open = [&](TqdHLTreeSyncClients& tree) {
        tree.Context = context;
        tree.Store = &store;
        tree.List()->ShowSyncRuns = true;
        tree.List()->Visibility.User = &me;
        tree.List()->Visibility.Mode = hlvmAll;
        tree.ReadUserparams();
        ASSERT_TRUE(tree.Read());
        tree.show();
    };
    // Reads the last names in column 3 of the top rows, from top to bottom, which shows the order
    // of the clients in the view.
    const auto order = [](TqdHLTreeView* view) {
        std::vector<std::string> names;
        for (int i = 0; i < view->model()->rowCount(); ++i)
            names.push_back(view->model()->index(i, 3).data().toString().toStdString());
        return names;
    };
    // For the current row, the number of its children and whether it is expanded.
    const auto current = [](TqdHLTreeView* view) {
        const QModelIndex index = view->currentIndex();
        return std::make_pair(view->model()->rowCount(index), view->isExpanded(index));
    };
    {
        // This tree lives in a block of its own. After the block, the store is what hands filter
        // and expansion on to the second tree.
        TqdHLTreeSyncClients tree(&fConnection);
        open(tree);
        TqdHLTreeView* view = tree.Tree();
        QHeaderView* header = view->header();
        const auto click = [&](int column) {
            // Aims 10 pixels inside the column's header at half its height, away from the left
            // edge, where a header takes a drag as a change of width.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        click(2); // "Pers.Nr.": 9 before 10
        EXPECT_EQ(order(view), (std::vector<std::string>{"Brandt", "Arndt"}));
        // A second click on the same column reverses the direction, so the name column below
        // starts out descending: Brandt before Arndt.
        click(2);
        EXPECT_EQ(order(view), (std::vector<std::string>{"Arndt", "Brandt"}));
        click(3); // "Nachname": a new sort column keeps the direction
        EXPECT_EQ(order(view), (std::vector<std::string>{"Brandt", "Arndt"}));
        click(3);
        EXPECT_EQ(order(view), (std::vector<std::string>{"Arndt", "Brandt"}));

        tree.Focus(kAnnaClient);
        // With the filter still at its default, both of Anna's runs are there; the drop to one
        // further down is the effect of the command.
        ASSERT_EQ(current(view).first, 2);
        view->expand(view->currentIndex());
        // The command sets the filter and reads the list again, which rebuilds the nodes. Focus
        // and expansion have to be found again by key.
        tree.ExecutePopupmenuCommand(pmcscFilterErrorsOnly);
        ASSERT_TRUE(tree.Focused());
        EXPECT_EQ(tree.Focused()->SyncClient_Nr, kAnnaClient);
        EXPECT_TRUE(current(view).second) << "a re-read keeps the expanded nodes";
        EXPECT_EQ(current(view).first, 1) << "only the run with errors";
    }
    // The filter was chosen through the menu command, and the test itself writes nothing to the
    // store.
    EXPECT_EQ(HLReadSyncClientsParams(store).FilterState, hlscfsErrorsOnly);
    TqdHLTreeSyncClients again(&fConnection);
    open(again);
    EXPECT_EQ(again.List()->FilterState, hlscfsErrorsOnly) << "the stored filter state";
    // The check looks at the current row, so Anna's client has to be focused here; the expansion
    // itself comes from the store.
    again.Focus(kAnnaClient);
    EXPECT_TRUE(current(again.Tree()).second) << "the stored expansion";
    EXPECT_EQ(current(again.Tree()).first, 1);
}

} // namespace
} // namespace hl
