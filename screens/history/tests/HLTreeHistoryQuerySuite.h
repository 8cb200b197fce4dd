/*
 * Runs the history list, its commands, export, print and edit dialogs against a real database and
 * compares the results with a small fixed set of entries. SetUp fills the tables, starts the
 * program on the connection and logs a user in without rights; a test then logs in again with the
 * rights it needs. Dump checks the query and the tree builder alone, while TList puts the list
 * core and the commands on top of them. Both work with the fixture's fUser, so a new login also
 * changes what a list built earlier may do. Trees are compared as indented text, which shows
 * grouping, order and captions at once.
 */
#pragma once
// The history list's query on a database at the program's level: which entries each filter returns, grouped by day
// and project in the query's order, with the values bound and the escapes rewritten for the kind. One test file
// per kind instantiates the suite.
#include "screens/history/HLHistoryCommands.h"
#include "screens/history/HLHistoryEdit.h"
#include "screens/history/HLHistoryExport.h"
#include "screens/history/HLHistoryPrint.h"
#include "screens/history/HLHistoryRefresh.h"
#include "screens/history/HLNoteEdit.h"
#include "screens/history/HLTreeHistory.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/HLRPRender.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::history {

using patchlevel::Id;

// The tree as text: one line per row, indented by its level, the day rows "D", the project rows "P", the entries
// "E".
inline std::string HistoryTreeDump(const THLTreeNode& parent, int level = 0) {
    std::string dump;
    for (const auto& child : parent.Children) {
        const char kind = child->Kind == nthDate ? 'D' : child->Kind == nthProjekt ? 'P' : 'E';
        dump += std::string(static_cast<std::size_t>(level) * 2, ' ') + kind + " " + child->Value(0) + "\n";
        dump += HistoryTreeDump(*child, level + 1);
    }
    return dump;
}

class HistoryQueryDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kEmpty{HLEmptyGuid};
    // Id turns a small number into a key, so rows can be named by number in the tests: users 1 and
    // 2, client 5, project type 7, projects from 21, entries from 61.
    const std::string kMe = Id(1), kOther = Id(2), kAlpha = Id(5), kType = Id(7);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure in the base set-up only leaves that function, so it has to be
        // asked for here before the tables are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Inserts the record under the empty key only when the count is 0, so a database that
        // already has one does not get a second.
        const auto ensure = [this](const std::string& table, const std::string& key, const std::string& insert) {
            if (Count("select count(*) from " + table + " where " + key + " = :nr", P({{"nr", kEmpty}})) == 0)
                Exec(insert, P({{"nr", kEmpty}}));
        };
        ensure("clients", "client_nr", "insert into clients (client_nr, storniert) values (:nr, :now)");
        ensure("projecttypes", "projecttype_nr", "insert into projecttypes (projecttype_nr) values (:nr)");
        // The one parameter :s fills both shortcut and firstname, so a user is shown as "anna"
        // whichever of the two a text takes.
        for (const auto& [nr, shortcut] : {std::pair{kMe, "anna"}, std::pair{kOther, "bert"}})
            Exec("insert into users (user_nr, shortcut, firstname) values (:nr, :s, :s)",
                 P({{"nr", nr}, {"s", shortcut}}));
        Exec("insert into clients (client_nr, clientname, active) values (:nr, 'Alpha', 1)", P({{"nr", kAlpha}}));
        Exec("insert into projecttypes (projecttype_nr, typename) values (:nr, 'Typ')", P({{"nr", kType}}));
        // A main project is its own parent: 21 and 24 are main projects and 22 lies under 21.
        // Project 24 is archived and has no number, so its caption has no brackets.
        const struct {
            int N, Parent;
            const char *Name, *Number;
            bool Archived;
        } projects[] = {{21, 21, "Bau", "P-21", false}, {22, 21, "Dach", "P-22", false}, {24, 24, "Alt", "", true}};
        for (const auto& p : projects)
            Exec(std::string("insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                             "projectnumber, projecttype_nr, archived) values (:nr, :parent, :client, :name, "
                             ":number, :type, ") +
                     (p.Archived ? ":now" : "null") + ")",
                 P({{"nr", Id(p.N)},
                    {"parent", Id(p.Parent)},
                    {"client", kAlpha},
                    {"name", p.Name},
                    {"number", p.Number},
                    {"type", kType}}));
        // The entries are chosen for their edge cases: 62 in another project lies between 61 and
        // 63, 64 has a blank text, 65 belongs to the other user, 66 to the archived project, and
        // 67 is deleted and must not turn up. The line break in the text and the blanks around the
        // place of 62 show that captions are trimmed.
        const struct {
            int N;
            std::string User;
            int Project;
            TDateTime Date;
            const char *Text, *Location;
            bool Deleted;
        } entries[] = {
            {61, kMe, 21, EncodeDateTime(2026, 3, 2, 9, 0, 0), "Mauern", "", false},
            {62, kMe, 22, EncodeDateTime(2026, 3, 2, 10, 0, 0), "Dach decken\r\n", " Baustelle ", false},
            {63, kMe, 21, EncodeDateTime(2026, 3, 2, 11, 0, 0), "Aufräumen", "", false},
            {64, kMe, 21, EncodeDateTime(2026, 3, 3, 8, 0, 0), " \r\n ", "", false},
            {65, kOther, 21, EncodeDateTime(2026, 3, 2, 12, 0, 0), "Fremd", "", false},
            {66, kMe, 24, EncodeDate(2026, 3, 4), "Archiv", "", false},
            {67, kMe, 21, EncodeDate(2026, 3, 5), "Gelöscht", "", true},
        };
        for (const auto& e : entries) {
            THLDBParams v = P({{"nr", Id(e.N)},
                               {"user", e.User},
                               {"project", Id(e.Project)},
                               {"text", e.Text},
                               {"location", e.Location}});
            // The date is added with its type, because P binds its values as strings.
            v.Add("itemdate", Variant::FromDateTime(e.Date), TFieldType::ftDateTime);
            // Whether the entry is deleted is written into the statement as :now or null, since a
            // string parameter could not carry the null.
            Exec(std::string("insert into history (history_nr, user_nr, project_nr, itemdate, text, location, "
                             "storniert) values (:nr, :user, :project, :itemdate, :text, :location, ") +
                     (e.Deleted ? ":now" : "null") + ")",
                 v);
        }
        // the program starts on the database; I log in
        fStart = std::make_unique<TProgramStart>(*C());
        // No rights at first: what a test sees or may do beyond the user's own entries has to come
        // from its own login.
        LogIn({});
    }
    // The program start was made on the base class's connection and therefore ends before the
    // database is taken down.
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // I log in, my own rights group holding exactly the rights given.
    void LogIn(const std::vector<std::string>& rights) { fUser = LoginWithOwnRights(*C(), kMe, rights); }

    // Meant for keys and texts. A date has to be added to the result separately with its field
    // type.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // Takes the short way from filter to tree without a list core: build the statement, run it,
    // hand the rows to the builder. The rights come from fUser at the time of the call. With a
    // history_nr the statement is narrowed to one entry.
    std::string Dump(const THLHistoryFilter& filter, const THLHistoryTextOptions& options,
                     const std::string& history_nr = std::string()) {
        const THLListSQL sql = HLBuildHistorySQL(filter, fUser, history_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        q.Open();
        THLTreeNodes nodes;
        THLHistoryTreeBuilder builder(nodes, options, fUser);
        // The rows go in exactly as the query returns them. Groups follow that order, so a change
        // in the sorting shows up as other group rows.
        for (; !q.Eof(); q.Next()) builder.AddItem(q);
        return HistoryTreeDump(nodes.Root());
    }

    // A list core with the history definition and its commands over the fixture's database.
    struct TList {
        // Definition, connection, context, store and tree key are all set before Initialize, which
        // comes last so that it finds them in place. A list made with the store and key of an
        // earlier one comes up with that list's filters.
        TList(const THLUserContext& user, THLADConnection* connection, TqdMemIniFile& store, const std::string& guid)
            : Definition(user), Commands(Core, Definition, user, *connection) {
            Core.SetDefinition(&Definition);
            Core.Connection = connection;
            // the list acts as the fixture's user, in the program's context
            auto context = std::make_shared<THLDesktopContext>(HLDesktopContextOfProgram(user, nullptr));
            context->Connections.Main = connection;
            Core.Context = std::move(context);
            Core.Store = &store;
            Core.SetTreeGUID(guid);
            Core.Initialize();
        }
        // The order of the members matters: Commands is constructed with references to Core and
        // Definition, so both are declared before it and destroyed after it.
        TqdHLListCore Core;
        THLHistoryListDefinition Definition;
        THLHistoryCommands Commands;
    };

    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
};

TEST_P(HistoryQueryDB, EntriesGroupedByDayAndProjectPerFilter) {
    if (IsSkipped()) GTEST_SKIP();
    // C2 BB is the UTF-8 form of the sign » between client and project. The blank behind it also
    // ends the hex escape, which would otherwise take in a following hex digit.
    const std::string day2 = "D 02.03.2026 Montag\n", bau = "  P Alpha \xC2\xBB [P-21] Bau\n",
                      dach = "  P Alpha \xC2\xBB Bau \xC2\xBB [P-22] Dach\n";
    // Set prepares one case and may change filter, options, the user's rights or even the
    // database; History_Nr stays empty for the whole list.
    struct Case {
        const char* Name;
        std::function<void(THLHistoryFilter&, THLHistoryTextOptions&, THLUserContext&)> Set;
        std::string Expected;
        std::string History_Nr = std::string();
    };
    const auto none = [](THLHistoryFilter&, THLHistoryTextOptions&, THLUserContext&) {};
    const Case cases[] = {
        {"own entries: a project again after another one opens a new project row; a blank text only its groups", none,
         day2 + bau + "    E Mauern\n" + dach + "    E Dach decken\n" + bau + "    E Aufräumen\n" +
             "D 03.03.2026 Dienstag\n" + bau},
        {"all users need the right",
         [](THLHistoryFilter& f, THLHistoryTextOptions& o, THLUserContext&) {
             // Asking for all users is not enough: without the right and the visibility mode the
             // list stays with the user's own entries, and "Fremd" is missing from the expected
             // rows.
             f.FilterState = hlfshAll;
             o.ShowUser = true;
         },
         day2 + bau + "    E Mauern (anna)\n" + dach + "    E Dach decken (anna)\n" + bau + "    E Aufräumen (anna)\n" +
             "D 03.03.2026 Dienstag\n" + bau},
        {"all users with the right, the user behind the text",
         [this](THLHistoryFilter& f, THLHistoryTextOptions& o, THLUserContext&) {
             f.FilterState = hlfshAll;
             f.Visibilitymode = hlvmAll;
             o.ShowUser = true;
             // The login replaces fUser before Dump reads it. Together with the two filter values
             // above it brings in the entry of user 2.
             LogIn({hlrights::SeeHistoryOfCompany});
         },
         day2 + bau + "    E Mauern (anna)\n" + dach + "    E Dach decken (anna)\n" + bau +
             "    E Aufräumen (anna)\n    E Fremd (bert)\n" + "D 03.03.2026 Dienstag\n" + bau},
        {"the text filter ignores the case; a quote is only text",
         [](THLHistoryFilter& f, THLHistoryTextOptions&, THLUserContext&) { f.FilterText = "AUF"; },
         day2 + bau + "    E Aufräumen\n"},
        {"a quote in the text filter",
         [](THLHistoryFilter& f, THLHistoryTextOptions&, THLUserContext&) { f.FilterText = "a'b"; }, ""},
        {"the date range in whole days",
         [](THLHistoryFilter& f, THLHistoryTextOptions&, THLUserContext&) {
             // The start is noon on 3 March, yet the blank entry of 8:00 that day still opens its
             // groups, so the time of day of the limit does not count. Entry 66 on the 4th stays
             // out because its project is archived.
             f.FilterDateFrom = EncodeDateTime(2026, 3, 3, 12, 0, 0);
             f.FilterDateTill = EncodeDate(2026, 3, 4);
         },
         "D 03.03.2026 Dienstag\n" + bau},
        {"archived projects only",
         [](THLHistoryFilter& f, THLHistoryTextOptions&, THLUserContext&) { f.ShowArchivedProjectsOnly = true; },
         "D 04.03.2026 Mittwoch\n  P Alpha \xC2\xBB Alt\n    E Archiv\n"},
        {"the master project holds its sub-projects",
         [](THLHistoryFilter& f, THLHistoryTextOptions& o, THLUserContext&) {
             // The entries of the parent project 21 stay out. HasMasterClient takes the client
             // from the caption, which leaves "Bau » [P-22] Dach".
             f.MasterProject_Nr = Id(22);
             o.HasMasterClient = true;
         },
         day2 + "  P Bau \xC2\xBB [P-22] Dach\n    E Dach decken\n"},
        {"descending: the latest day first",
         [](THLHistoryFilter& f, THLHistoryTextOptions&, THLUserContext&) {
             f.SortDescending = true;
             // Both limits are midnight of the same day, and the entries from 9:00 to 11:00 are
             // still found: the end date includes its whole day.
             f.FilterDateFrom = EncodeDate(2026, 3, 2);
             f.FilterDateTill = EncodeDate(2026, 3, 2);
         },
         day2 + bau + "    E Aufräumen\n" + dach + "    E Dach decken\n" + bau + "    E Mauern\n"},
        {"time and place shown",
         [](THLHistoryFilter& f, THLHistoryTextOptions& o, THLUserContext&) {
             // Without HasMasterClient the client stays in the project row. The stored place "
             // Baustelle " appears in brackets without its blanks.
             f.MasterProject_Nr = Id(22);
             o.ShowTime = o.ShowLocation = true;
         },
         day2 + dach + "    E 10:00 - Dach decken (Baustelle)\n"},
        {"one entry", none, day2 + bau + "    E Aufräumen\n", Id(63)},
        {"a security level below the client's hides it",
         [this](THLHistoryFilter&, THLHistoryTextOptions&, THLUserContext&) {
             // This changes the database for the cases after it too, so it has to stay the last
             // one. All entries hang on this client, which is why the whole list becomes empty.
             Exec("update clients set securitylevel = 2 where client_nr = :nr", P({{"nr", kAlpha}}));
         },
         ""},
    };
    for (const Case& c : cases) {
        // Filter and options start from their defaults in each case, so a setting of one case does
        // not reach the next.
        THLHistoryFilter filter;
        THLHistoryTextOptions options;
        c.Set(filter, options, fUser);
        EXPECT_EQ(Dump(filter, options, c.History_Nr), c.Expected) << c.Name;
        // Takes back the rights a case may have given itself; otherwise the cases after it would
        // run with them.
        LogIn({});
    }
}

TEST_P(HistoryQueryDB, TheListCoreReadsTheSameRows) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store, " ");
    TqdHLListCore& core = list.Core;
    THLHistoryListDefinition& definition = list.Definition;
    // The expected text is that of the first case above: the core with its definition must give
    // the same tree as the statement and the builder alone.
    ASSERT_TRUE(core.Read());
    const std::string bau = "  P Alpha \xC2\xBB [P-21] Bau\n";
    EXPECT_EQ(HistoryTreeDump(core.Nodes().Root()),
              "D 02.03.2026 Montag\n" + bau + "    E Mauern\n" + "  P Alpha \xC2\xBB Bau \xC2\xBB [P-22] Dach\n" +
                  "    E Dach decken\n" + bau + "    E Aufräumen\n" + "D 03.03.2026 Dienstag\n" + bau);
    const THLTreeNode& day = *core.Nodes().Root().Children.front();
    EXPECT_TRUE(day.Expanded);
    // Navy as 0x800000 means that blue sits in the highest byte of the colour value and red in the
    // lowest.
    EXPECT_EQ(definition.CellStyle(core, day, 0)->FontColor, 0x800000) << "a day row is navy";
    EXPECT_FALSE(definition.CellStyle(core, *day.Children.front()->Children.front(), 0).has_value());
    // A hint holds at most 1000 characters: 1500 are cut to 997 plus three dots, while exactly
    // 1000 stay as they are.
    EXPECT_EQ(HLHistoryHint(std::string(1500, 'x')), std::string(997, 'x') + "...");
    EXPECT_EQ(HLHistoryHint(std::string(1000, 'x')), std::string(1000, 'x'));
}

// The commands on the selection: deleting asks with the entry's text or the count and marks the entries deleted in
// one transaction; moving needs the user's own entry (or the right for others') and, for a project, his assignment.
TEST_P(HistoryQueryDB, DeleteAndMoveTheSelectedEntries) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store, " ");
    TqdHLListCore& core = list.Core;
    THLHistoryListDefinition& definition = list.Definition;
    THLHistoryCommands& commands = list.Commands;
    // The list was built before this login and still acts with the new rights, because it works on
    // the same fUser object.
    LogIn({hlrights::DeleteHistory, hlrights::EditHistory, hlrights::SeeHistoryOfCompany});
    definition.Filter.FilterState = hlfshAll;
    // The visibility is set at the core and in the filter, so that the list and its statement
    // agree on showing the other user's entry.
    core.SetVisibilitymode(hlvmAll);
    definition.Filter.Visibilitymode = hlvmAll;
    ASSERT_TRUE(core.Read());
    // Expects at least one number, each of them listed: the found node is dereferenced and the
    // first number gets the focus.
    const auto select = [&](std::vector<std::string> numbers) {
        core.ClearSelection(true);
        for (const std::string& nr : numbers) core.SetNodeState(*core.Nodes().Find(nr), true, false);
        core.SetFocusedKey(numbers.front());
    };
    // Gives 1 for an entry that is still there and 0 for a deleted one, so the sums below count
    // the survivors.
    const auto alive = [&](int n) {
        return Count("select count(*) from history where history_nr = :nr and storniert is null", P({{"nr", Id(n)}}));
    };
    // The scripted dialogs answer with a fixed button and keep the texts of the questions, so the
    // same command can be tried first with No and then with Yes.
    auto dialogs = std::make_shared<TScriptedDialogs>(mrNo);
    HLSetDialogInteraction(dialogs);
    select({Id(61), Id(63)});
    EXPECT_FALSE(commands.DeleteSelected(true));
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts.back(), "Wollen Sie die 2 Einträge wirklich löschen?");
    EXPECT_EQ(alive(61) + alive(63), 2) << "No deletes nothing";
    // A single entry is quoted in the question with the text of its row, including the user's
    // name, because the list shows all users.
    select({Id(62)});
    EXPECT_FALSE(commands.DeleteSelected(true));
    EXPECT_EQ(dialogs->Texts.back(), "Wollen Sie den Eintrag\r\n\r\n\"Dach decken (anna)\"\r\n\r\nwirklich löschen?");
    dialogs = std::make_shared<TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    select({Id(61), Id(63)});
    EXPECT_TRUE(commands.DeleteSelected(true));
    // Checked in both places: the entries are marked in the table and their rows are gone from the
    // tree without a new read.
    EXPECT_EQ(alive(61) + alive(63), 0);
    EXPECT_EQ(core.Nodes().Find(Id(61)), nullptr);
    EXPECT_EQ(core.Nodes().Find(Id(63)), nullptr);
    // Takes the scripted answers out again; the moves below are checked by their results and beeps
    // and not by questions.
    HLSetDialogInteraction(nullptr);

    // Moving: another user's entry needs the right; a project needs the assignment.
    const auto projectOf = [&](int n) {
        return Text("select project_nr from history where history_nr = :nr", P({{"nr", Id(n)}}));
    };
    // The beep is replaced by a counter, which separates a refusal that is signalled from one that
    // is silent.
    int beeps = 0;
    commands.Services.Beep = [&] { ++beeps; };
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = true; });
    select({Id(62), Id(65)});
    // Neither entry can be moved, the one for want of an assignment and the other for want of the
    // right, so the command returns false.
    EXPECT_FALSE(commands.MoveSelectedNodesToAnotherProject(Id(24))) << "no assignment";
    EXPECT_EQ(beeps, 1) << "the own entry beeps; another user's is skipped for the right, silently";
    Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
         P({{"nr", Id(81)}, {"u", kMe}, {"p", Id(24)}}));
    // The other user is assigned as well. When entry 65 still does not move below, the cause can
    // only be the missing right for others' entries.
    Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
         P({{"nr", Id(82)}, {"u", kOther}, {"p", Id(24)}}));
    select({Id(62), Id(65)});
    EXPECT_TRUE(commands.MoveSelectedNodesToAnotherProject(Id(24)));
    EXPECT_EQ(projectOf(62), Id(24));
    EXPECT_EQ(projectOf(65), Id(21)) << "another user's entry stays without the right";
    EXPECT_EQ(beeps, 1) << "an assigned move does not beep";
    // with assignments switched off in the system settings, a project needs none
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    // The right for others' entries is given here without the plain edit right, and it is enough
    // to move entry 65.
    LogIn({hlrights::SeeHistoryOfCompany, hlrights::EditHistoryOfOthers});
    ASSERT_TRUE(core.Read());
    select({Id(65)});
    EXPECT_TRUE(commands.MoveSelectedNodesToAnotherProject(Id(22)));
    EXPECT_EQ(projectOf(65), Id(22));
    // Entry 65 was at 12:00 on 2 March. After the move it has 8:00 on 3 March: the target's time
    // replaces its own and is not combined with it.
    const TDateTime day = EncodeDateTime(2026, 3, 3, 8, 0, 0);
    select({Id(65)});
    EXPECT_TRUE(commands.MoveSelectedNodesToAnotherDate(day));
    THLADQuery q(C());
    q.SQL = "select itemdate from history where history_nr = :nr";
    q.Params = P({{"nr", Id(65)}});
    q.Open();
    // The values are days, so the tolerance of 1e-6 is about 0.09 seconds; it allows for rounding
    // in the database but not for a wrong minute.
    EXPECT_NEAR(q.Fields(0).AsDateTime(), day, 1e-6) << "the target day row's date-time";
}

// Drops: entry rows onto a day row take its date-time, onto a project row its project; rows of a task or time-entry
// list become new entries (a blank text none) with the right to add history.
TEST_P(HistoryQueryDB, DroppedRowsMoveOrBecomeEntries) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store, " ");
    TqdHLListCore& core = list.Core;
    // A drop carries the class name of the list it comes from. When that equals the list's own
    // name the rows are moved; rows of a task or time-entry list are turned into new entries
    // instead.
    core.ClassName = "TqdHLTreeHistoryExt";
    THLHistoryCommands& commands = list.Commands;
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    LogIn({hlrights::EditHistory});
    ASSERT_TRUE(core.Read());
    // Gives the first row of a kind, for a project row optionally that of one project, or null
    // when there is none.
    const auto row = [&](THLHistoryNodeType kind, const std::string& project = std::string()) {
        for (const THLTreeNode* n : core.Nodes().All()) {
            const auto* rec = std::any_cast<THistoryRec>(&n->Record);
            if (rec && rec->nodetype == kind && (project.empty() || rec->Project_Nr == project)) return n;
        }
        return static_cast<const THLTreeNode*>(nullptr);
    };
    const THLTreeNode* day = row(nthDate);
    const THLTreeNode* roof = row(nthProjekt, Id(22));
    ASSERT_TRUE(day && roof);
    const THLTreeNode* entry = core.Nodes().Find(Id(61));
    // Own rows may be dropped on a day or a project row but not on an entry. The last line is
    // refused because the right to add history is still missing: the same drop on the same day is
    // accepted further down, after the second login.
    const struct {
        std::string Source;
        const THLTreeNode* Target;
        bool Accepted;
    } accepts[] = {{core.ClassName, day, true},      {core.ClassName, roof, true},
                   {core.ClassName, entry, false},   {"TqdHLTreeTodo", entry, false},
                   {"TqdHLTreeClients", day, false}, {"TqdHLTreeTimestampsExt", day, false}};
    for (const auto& a : accepts) EXPECT_EQ(core.CanDrop(a.Source, *a.Target), a.Accepted) << a.Source;
    // Only entries can be dragged; a group row stands for a day or project and has no record of
    // its own to move.
    EXPECT_TRUE(core.CanDrag(*entry));
    EXPECT_FALSE(core.CanDrag(*day));

    core.ClearSelection(true);
    core.SetNodeState(*core.Nodes().Find(Id(61)), true, false);
    core.SetFocusedKey(Id(61));
    // The target row is looked up by its project. The entry was under "Bau" and takes over project
    // 22 from the row it lands on.
    ASSERT_TRUE(core.Drop(core.ClassName, *row(nthProjekt, Id(22))));
    EXPECT_EQ(Text("select project_nr from history where history_nr = :nr", P({{"nr", Id(61)}})), Id(22));
    EXPECT_EQ(core.FocusedKey(), Id(61)) << "the entry focused again";

    // The right to add history is what turns foreign rows from refused into accepted.
    LogIn({hlrights::EditHistory, hlrights::NewHistory});
    TTodoRec task;
    task.user_nr = kMe;
    task.project_nr = Id(21);
    task.todo_nr = Id(91);
    task.subject = "Gerüst stellen";
    task.date_created = EncodeDateTime(2026, 3, 1, 7, 0, 0);
    TTodoRec done = task;
    done.subject = "Abnahme";
    // A finished task gives its entry the date it was done, here 6 March 15:00; the open one above
    // falls back to the date it was created, 1 March 7:00.
    done.donedate = EncodeDateTime(2026, 3, 6, 15, 0, 0);
    TTimestampRec blank;
    blank.user_nr = kMe;
    blank.project_nr = Id(21);
    blank.times_nr = Id(92);
    // A comment of one blank counts as empty, so this time entry must not become a history entry.
    blank.nodecomment = " ";
    TTimestampRec time = blank;
    time.nodecomment = "Schalung";
    // The start of the time entry becomes the date of the history entry.
    time.FromTime = EncodeDateTime(2026, 3, 4, 6, 30, 0);
    // The dragging list's selected rows: tasks and time entries; other rows are passed over.
    TqdHLListCore source;
    // Rows are added inside ChangeRows, through the nodes that ChangingNodes hands out for the
    // change.
    source.ChangeRows([&] {
        THLTreeNode& root = source.ChangingNodes().Root();
        // Stores the record and marks the row as selected, since the dropped items are taken from
        // the selection.
        const auto add = [&root](std::any record, const std::string& key) {
            THLTreeNode* n = root.Add({}, key);
            n->Record = std::move(record);
            n->Selected = true;
        };
        add(task, "t1");
        add(done, "t2");
        TTodoRec group;
        // A project row of the task list: it carries a task record too, but its node type keeps it
        // from becoming an entry.
        group.Nodetype = nttdProject;
        group.subject = "Projektzeile";
        add(group, "g");
        add(blank, "z1");
        add(time, "z2");
    });
    std::string asked;
    // Stands in for the lookup of the dragging list by name. It notes the name it was asked for
    // and takes the items from the source built above.
    commands.Services.DraggedItems = [&](const TqdHLListCore&, const std::string& from) {
        asked = from;
        return HLHistoryDroppedItemsOf(source);
    };
    ASSERT_TRUE(core.CanDrop("TqdHLTreeTimestampsExt", *day));
    const int before = Count("select count(*) from history");
    ASSERT_TRUE(core.Drop("TqdHLTreeTimestampsExt", *day));
    EXPECT_EQ(asked, "TqdHLTreeTimestampsExt");
    // Five rows are selected; the project row and the blank comment drop out, which leaves the two
    // tasks and one time entry.
    EXPECT_EQ(Count("select count(*) from history"), before + 3) << "no entry for a blank comment";
    // The rows were dropped on 2 March, yet the new entries keep the dates of their sources. An
    // entry is linked either to its task or to its time entry, and the other key stays empty.
    const struct {
        const char* Text;
        std::string Todo, Times;
        TDateTime Date;
    } added[] = {{"Gerüst stellen", Id(91), "", EncodeDateTime(2026, 3, 1, 7, 0, 0)},
                 {"Abnahme", Id(91), "", EncodeDateTime(2026, 3, 6, 15, 0, 0)},
                 {"Schalung", "", Id(92), EncodeDateTime(2026, 3, 4, 6, 30, 0)}};
    for (const auto& a : added) {
        THLADQuery q(C());
        q.SQL = "select todo_nr, times_nr, itemdate, creator_nr, user_nr from history where text = :t";
        q.Params = P({{"t", a.Text}});
        q.Open();
        ASSERT_FALSE(q.Eof()) << a.Text;
        EXPECT_EQ(q.FieldByName("todo_nr").AsString(), a.Todo) << a.Text;
        EXPECT_EQ(q.FieldByName("times_nr").AsString(), a.Times) << a.Text;
        EXPECT_NEAR(q.FieldByName("itemdate").AsDateTime(), a.Date, 1e-6) << a.Text;
        EXPECT_EQ(q.FieldByName("creator_nr").AsString(), kMe);
    }
    // The entries are made in the order of the source's rows, and "z2" is the last of them.
    const auto* focused = std::any_cast<THistoryRec>(&core.Nodes().Find(core.FocusedKey())->Record);
    EXPECT_EQ(focused->Text, "Schalung") << "the last new entry focused";
}

// One entry read again: under the first project row of its day and project (moved there from a later one), under
// a new day row at the end for a day without entry rows, removed when no longer listed; the broadcast's answers.
TEST_P(HistoryQueryDB, OneEntryIsReadAgainIntoItsGroups) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store, " ");
    TqdHLListCore& core = list.Core;
    ASSERT_TRUE(core.Read());
    const std::string day2 = "D 02.03.2026 Montag\n", day3 = "D 03.03.2026 Dienstag\n",
                      bau = "  P Alpha \xC2\xBB [P-21] Bau\n", dach = "  P Alpha \xC2\xBB Bau \xC2\xBB [P-22] Dach\n";
    const auto add = [&](int n) { return HLAddHistoryEntry(core, list.Definition, *C(), Id(n), true, true, false); };
    // The table is changed behind the list's back, so the new text can only appear by reading the
    // entry again.
    Exec("update history set text = 'Aufgeräumt' where history_nr = :nr", P({{"nr", Id(63)}}));
    ASSERT_NE(add(63), nullptr);
    // Entry 63 stood under the second "Bau" row of the day. It moves up to the first one, and the
    // row it leaves empty disappears. The project row on 3 March was empty before and stays.
    EXPECT_EQ(HistoryTreeDump(core.Nodes().Root()),
              day2 + bau + "    E Mauern\n    E Aufgeräumt\n" + dach + "    E Dach decken\n" + day3 + bau)
        << "the entry goes under the first project row of its day and project";
    THLDBParams moved = P({{"nr", Id(61)}});
    moved.Add("d", Variant::FromDateTime(EncodeDateTime(2026, 3, 3, 10, 0, 0)), TFieldType::ftDateTime);
    Exec("update history set itemdate = :d where history_nr = :nr", moved);
    add(61);
    // The existing row for 3 March has no entry under it and is not used, so the date now appears
    // twice, the second time at the end with "Mauern" below it.
    EXPECT_EQ(HistoryTreeDump(core.Nodes().Root()), day2 + bau + "    E Aufgeräumt\n" + dach + "    E Dach decken\n" +
                                                        day3 + bau + day3 + bau + "    E Mauern\n")
        << "a day without entry rows gets a new day row at the end";
    // A number the list has not seen before is handled in the same way: its day and project have
    // entries, so the new row goes behind "Dach decken".
    THLDBParams fresh = P({{"nr", Id(68)}, {"u", kMe}, {"p", Id(22)}});
    fresh.Add("d", Variant::FromDateTime(EncodeDateTime(2026, 3, 2, 15, 0, 0)), TFieldType::ftDateTime);
    Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text) values (:nr, :u, :p, :d, 'Rinne')",
         fresh);
    add(68);
    EXPECT_EQ(HistoryTreeDump(core.Nodes().Root()), day2 + bau + "    E Aufgeräumt\n" + dach +
                                                        "    E Dach decken\n    E Rinne\n" + day3 + bau + day3 + bau +
                                                        "    E Mauern\n");

    THLHistoryItemChangedReceiver receiver(core, list.Definition, *C());
    THLItemChangedState state = hlicsUpdateAndSelect;
    Exec("update history set text = 'Rinne montiert' where history_nr = :nr", P({{"nr", Id(68)}}));
    receiver.ItemChanged(hlitHistory, state, Id(68), std::string(), nullptr);
    // Index 1 is the second place under its project, behind entry 62, where it stood before the
    // change.
    EXPECT_EQ(core.Nodes().Find(Id(68))->Index(), 1) << "refreshed in its place";
    EXPECT_EQ(core.Nodes().Find(Id(68))->Value(0), "Rinne montiert");
    EXPECT_EQ(core.FocusedKey(), Id(68));
    EXPECT_TRUE(core.Nodes().Find(Id(68))->Selected);
    state = hlicsDelete;
    receiver.ItemChanged(hlitProject, state, Id(21), std::string(), nullptr);
    // Entries 61 and 63 belong to project 21. With them go the "Bau" row of 2 March and the added
    // day at the end. The first group of 3 March never lost an entry through this and therefore
    // remains.
    EXPECT_EQ(HistoryTreeDump(core.Nodes().Root()),
              day2 + dach + "    E Dach decken\n    E Rinne montiert\n" + day3 + bau)
        << "the project's entry rows go with the groups they leave empty";
    receiver.ItemChanged(hlitHistory, state, Id(62), std::string(), nullptr);
    // The entry is marked deleted in the table while its row is still shown. Reading it again
    // finds nothing, returns null and takes the row away; since entry 62 went just before, the day
    // of 2 March is empty and goes as well.
    Exec("update history set storniert = :now where history_nr = :nr", P({{"nr", Id(68)}}));
    EXPECT_EQ(add(68), nullptr);
    EXPECT_EQ(HistoryTreeDump(core.Nodes().Root()), day3 + bau) << "a deleted entry is no longer listed";
}

// A move of more than 10 entries reports its progress; the list is then read again.
TEST_P(HistoryQueryDB, MovingManyEntriesShowsProgress) {
    if (IsSkipped()) GTEST_SKIP();
    // Eleven entries a minute apart on 9 March, from 8:00 to 8:10, so their order in the list is
    // that of their numbers 100 to 110.
    for (int n = 0; n < 11; ++n) {
        THLDBParams v = P({{"nr", Id(100 + n)}, {"u", kMe}, {"p", Id(21)}});
        v.Add("d", Variant::FromDateTime(EncodeDateTime(2026, 3, 9, 8, n, 0)), TFieldType::ftDateTime);
        Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text) values (:nr, :u, :p, :d, 'x')", v);
    }
    TqdMemIniFile store;
    TList list(fUser, C(), store, " ");
    ASSERT_TRUE(list.Core.Read());
    std::vector<int> positions;
    // Keeps the positions in the order of the calls. The callback returns true each time, and the
    // move runs through to its end.
    list.Commands.Services.Progress = [&positions](int position, int) {
        positions.push_back(position);
        return true;
    };
    // Selects the first entries up to the count and empties the recorded positions, so the two
    // runs do not mix.
    const auto move = [&](int count) {
        positions.clear();
        list.Core.ClearSelection(true);
        for (int n = 0; n < count; ++n) list.Core.SetNodeState(*list.Core.Nodes().Find(Id(100 + n)), true, false);
        list.Core.SetFocusedKey(Id(100));
        return list.Commands.MoveSelectedNodesToAnotherDate(EncodeDateTime(2026, 3, 10, 7, 0, 0));
    };
    // Ten is the last count without progress; the next run has eleven and gets it.
    ASSERT_TRUE(move(10));
    EXPECT_TRUE(positions.empty()) << "ten entries: no progress";
    ASSERT_TRUE(move(11));
    // One call comes before the first entry, one after each of the eleven, and the closing call
    // has the position -1.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}));
    // The first run has already put 100 to 109 on 10 March, so in the second run entry 110 on 9
    // March comes first in the list and 109 last.
    EXPECT_EQ(list.Core.FocusedKey(), Id(109)) << "the last moved entry in the list's order";
    EXPECT_EQ(Count("select count(*) from history where itemdate = :d",
                    [] {
                        // The date needs its field type, which P cannot give, so the parameters
                        // are built by a lambda called on the spot.
                        THLDBParams p;
                        p.Add("d", Variant::FromDateTime(EncodeDateTime(2026, 3, 10, 7, 0, 0)), TFieldType::ftDateTime);
                        return p;
                    }()),
              11);
}

// The export takes the listed entries that are still not deleted, with the user and the client columns.
TEST_P(HistoryQueryDB, TheExportTakesTheListedEntries) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store, " ");
    ASSERT_TRUE(list.Core.Read());
    // The row is still in the tree when the export starts, so the export has to ask the table
    // again to leave the entry out.
    Exec("update history set storniert = :now where history_nr = :nr", P({{"nr", Id(61)}}));
    hl::test::TempDir dir("hlhistexp");
    std::string file = dir.Path() + "/history.csv";
    THLHistoryExportSettings settings;
    ASSERT_TRUE(HLHistoryExportToFile(list.Core.Nodes(), *C(), exCSV, file, settings));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string csv = text.str();
    // Of the listed entries 62 and 63 are left, and three line ends fit these two and a heading
    // line. The line break stored at the end of "Dach decken" must not add a fourth.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;
    EXPECT_NE(csv.find("Dach decken"), std::string::npos);
    EXPECT_EQ(csv.find("Mauern"), std::string::npos) << "deleted meanwhile";
    EXPECT_NE(csv.find("anna"), std::string::npos) << "the user's name";
    THLExportOptions options;
    // Without the client module the client columns are gone, and with anonymous names the user's
    // columns as well; what remains is date, text, place and the project columns.
    settings.ClientsModule = false;
    settings.AnonymousUsernames = true;
    HLHistoryExportColumns(settings, options);
    EXPECT_EQ(options.ColumnListByOrder(),
              (std::vector<std::string>{"ITEMDATE", "TEXT", "LOCATION", "MAINPROJECTNAME", "MAINPROJECTNUMBER",
                                        "PROJECTNAME", "PROJECTNUMBER"}));
    // With no entries to take there is no statement either, rather than one that would export
    // everything.
    EXPECT_TRUE(HLHistoryExportSQL({}, true, hldbSQLite).SQL.empty());
}

// The print runs the list's statement again: a list of one project names the project, its main project and client
// in the header (read with bound keys) and prints that project's entries; without entries nothing is printed.
TEST_P(HistoryQueryDB, ThePrintRunsTheListsStatement) {
    if (IsSkipped()) GTEST_SKIP();
    HLRPEnsureGuiApplication();
    // Takes the place of the two print dialogs: it accepts the options unchanged and keeps the
    // text and the data of the pages instead of showing them. Shown counts the print dialogs, so
    // the later calls can prove that none was opened.
    struct TOutputs : THLDocumentPrintOutputs {
        bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
        bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
            Text = pages.PlainText();
            Info = info;
            ++Shown;
            return true;
        }
        std::string Text;
        THLDocumentPrintInfo Info;
        int Shown = 0;
    } outputs;
    THLDesktopContext context;
    context.Outputs = &outputs;
    THLHistoryFilter filter;
    // A list of one project: the header is filled from this key, and the report prints the entries
    // that the statement returns for it.
    filter.MasterProject_Nr = Id(22);
    THLHistoryPrintSettings settings;
    settings.ShowTime = true;
    ASSERT_TRUE(HLHistoryPrint(HLBuildHistorySQL(filter, fUser), filter, settings, fUser, &context, *C()));
    EXPECT_NE(outputs.Text.find("Dach decken"), std::string::npos) << outputs.Text;
    EXPECT_NE(outputs.Text.find("10:00"), std::string::npos) << outputs.Text;
    EXPECT_EQ(outputs.Text.find("Mauern"), std::string::npos) << "another project's entry\n" << outputs.Text;
    EXPECT_EQ(outputs.Info.Title, "Tätigkeitshistorie");
    EXPECT_EQ(outputs.Info.ClientNr, kAlpha);
    EXPECT_EQ(outputs.Info.ProjectNr, Id(22));
    // Searching backwards from position 0 tests the beginning only; what follows the client and
    // the project in the name is left open.
    EXPECT_EQ(outputs.Info.FileName.rfind("Alpha_Bau » Dach", 0), 0u) << outputs.Info.FileName;
    THLReportOptions options = HLHistoryReportOptions(settings);
    const THLHistoryPrintHeader header = HLHistoryPrintHeaderOf(filter, options, fUser, C());
    // Project 22 lies under 21, so its name in the header is the path "Bau » Dach" with the main
    // project repeated on its own beside it.
    EXPECT_EQ(std::tie(header.ProjectName, header.MainProjectName, header.ProjectNumber, header.PlainClientName),
              std::tie("Bau » Dach", "Bau", "P-22", "Alpha"));

    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    filter.MasterProject_Nr = Id(24);
    // A single day in 2020 on which no entry lies. The statement runs but returns no rows, which
    // gives a message and no print dialog.
    filter.FilterDateFrom = filter.FilterDateTill = EncodeDate(2020, 1, 1);
    EXPECT_FALSE(HLHistoryPrint(HLBuildHistorySQL(filter, fUser), filter, settings, fUser, &context, *C()));
    EXPECT_EQ(outputs.Shown, 1);
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Text, "Keine Datenmenge für Druck vorhanden.");
    // An empty statement ends in the same message as an empty result, and the count of print
    // dialogs stays at 1.
    EXPECT_FALSE(HLHistoryPrint(THLListSQL(), filter, settings, fUser, &context, *C())) << "a list never read";
    EXPECT_EQ(outputs.Shown, 1);
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_EQ(dialogs->Shown[1].Text, "Keine Datenmenge für Druck vorhanden.");
}

// The filter commands set the list's filters, read it again and keep them in the user parameters.
TEST_P(HistoryQueryDB, FilterCommandsAreKept) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    store.WriteUserParam("Config", "TreeFontScale", Variant(1)); // a store with settings in it
    TList list(fUser, C(), store, " ");
    TqdHLListCore& core = list.Core;
    THLHistoryListDefinition& definition = list.Definition;
    THLHistoryCommands& commands = list.Commands;
    ASSERT_TRUE(core.Read());
    commands.ExecutePopupmenuCommand(pmchFilterDateThisMonth);
    EXPECT_EQ(commands.FilterDate, hlfdDateThisMonth);
    EXPECT_NE(definition.Filter.FilterDateFrom, 0);
    EXPECT_TRUE(core.Nodes().Empty()) << "the entries lie in another month";
    commands.ExecutePopupmenuCommand(pmchFilterUserAll);
    const std::string section = HLTreeBaseSection(core.TreeGUID());
    // The default of -1 would come back if nothing had been stored, so the comparison also proves
    // that the value was written.
    EXPECT_EQ(store.ReadInteger(section, "FilterDate", -1), hlfdDateThisMonth);
    EXPECT_EQ(store.ReadInteger(section, "FilterState", -1), hlfshAll);
    commands.ExecutePopupmenuCommand(pmchFilterDateAll);
    // A start date of 0 stands for no limit; the entries are back in the list at once because the
    // command reads it again.
    EXPECT_EQ(definition.Filter.FilterDateFrom, 0);
    EXPECT_FALSE(core.Nodes().Empty());
    commands.ExecutePopupmenuCommand(pmchShowTime);
    // The search ends with the text and does not look at what follows it, such as a user's name.
    EXPECT_NE(HistoryTreeDump(core.Nodes().Root()).find("E 09:00 - Mauern"), std::string::npos);
    // A second list on the same store and tree key starts with the filters of the first, without a
    // command being run on it.
    TList again(fUser, C(), store, core.TreeGUID());
    EXPECT_EQ(again.Commands.FilterDate, hlfdDateAll);
    EXPECT_EQ(again.Definition.Filter.FilterState, hlfshAll) << "the stored user filter";
}

// The entry dialog's rules: who opens it, a new entry in whole minutes or at midnight without time, the choice kept,
// another user's entry read-only, saving only with text, project, user and a change, and save-and-new; the rights by
// the rules (an implied right counts).
TEST_P(HistoryQueryDB, TheEntryDialogSavesInWholeMinutes) {
    if (IsSkipped()) GTEST_SKIP();
    // This login gives a context of its own and leaves fUser alone. Opening needs both the right
    // and the history module, and a context without a user is refused.
    const THLUserContext viewer = LoginWithOwnRights(*C(), kOther, {hlrights::ViewHistory});
    EXPECT_TRUE(THLHistoryEditPresenter::MayOpen(viewer, true));
    EXPECT_FALSE(THLHistoryEditPresenter::MayOpen(viewer, false)) << "history module off";
    EXPECT_FALSE(THLHistoryEditPresenter::MayOpen(THLUserContext(), true));

    // the right to add entries grants the right to change them: the new entry saves without the edit right itself
    LogIn({hlrights::NewHistory});
    // The clock is handed in as a function, so the time is fixed; the 42 seconds are there to be
    // cut off.
    const TDateTime now = EncodeDateTime(2026, 3, 6, 10, 15, 42);
    THLHistoryEditPresenter dialog(*C(), fUser, [now] { return now; });
    THLHistoryEditArgs args;
    args.Project_Nr = Id(21);
    args.Text = "Vorgabe";
    ASSERT_TRUE(dialog.Open(args));
    // Open writes the number of the new entry back into args, which is how the test finds the
    // record after saving.
    EXPECT_TRUE(IsValidGUID(args.History_Nr));
    EXPECT_EQ(dialog.User_Nr, kMe) << "the logged-in user when none is given";
    EXPECT_EQ(dialog.HeaderTitle(), "Tätigkeitshistorie");
    // A new entry with a text from the caller can be saved at once, without a further change by
    // the user.
    EXPECT_TRUE(dialog.OkEnabled());
    dialog.Text.clear();
    EXPECT_FALSE(dialog.OkEnabled()) << "no text";
    dialog.Text = "Fenster eingebaut";
    ASSERT_TRUE(dialog.Save());
    // Reads the entry back from the table, so the checks see what was stored and not what the
    // dialog still holds.
    const auto stored = [&](const std::string& nr) {
        THLADQuery q(C());
        q.SQL = "select itemdate, text, creator_nr from history where history_nr = :nr";
        q.Params = P({{"nr", nr}});
        q.Open();
        return std::make_tuple(q.Fields(0).AsDateTime(), q.Fields(1).AsString(), q.Fields(2).AsString());
    };
    EXPECT_NEAR(std::get<0>(stored(args.History_Nr)), EncodeDateTime(2026, 3, 6, 10, 15, 0), 1e-6) << "10:15:42";
    EXPECT_EQ(std::get<1>(stored(args.History_Nr)), "Fenster eingebaut");
    EXPECT_EQ(std::get<2>(stored(args.History_Nr)), kMe);
    // A save resets the change mark: OK goes off and the button says close. With unsaved changes
    // it says cancel, as the dialog further down shows.
    EXPECT_FALSE(dialog.OkEnabled()) << "nothing changed since the save";
    EXPECT_EQ(dialog.CancelCaption(), "Schließen");

    // Save and new: the same project and user on the same day, without text; "NoTime" saves at midnight and is
    // offered again.
    dialog.NewData();
    // The first entry stays as it was saved, and the dialog goes on with a fresh number.
    EXPECT_NE(dialog.Record().history_nr, args.History_Nr);
    EXPECT_EQ(dialog.Project_Nr, Id(21));
    EXPECT_FALSE(dialog.OkEnabled());
    dialog.Text = "Abnahme";
    dialog.SetNoTime(true);
    ASSERT_TRUE(dialog.Save());
    // Without time the entry lies at midnight of the chosen day, the form that the printed list
    // shows with a bullet.
    EXPECT_NEAR(std::get<0>(stored(dialog.Record().history_nr)), EncodeDate(2026, 3, 6), 1e-6);
    TqdMemIniFile store;
    // The choice passes through the store alone: the next dialog is a new object and knows of it
    // only because it is opened with the same store.
    dialog.WriteUserparams(store);
    THLHistoryEditPresenter next(*C(), fUser, [now] { return now; });
    THLHistoryEditArgs again;
    again.Project_Nr = Id(21);
    ASSERT_TRUE(next.Open(again, &store));
    EXPECT_TRUE(next.NoTime);
    EXPECT_EQ(next.TimeMinutes, 0);

    // Another user's entry is read-only without the right to edit others' entries; an unknown number opens nothing.
    THLHistoryEditArgs other;
    other.History_Nr = Id(65);
    THLHistoryEditPresenter foreign(*C(), fUser, [now] { return now; });
    ASSERT_TRUE(foreign.Open(other));
    EXPECT_EQ(foreign.Text, "Fremd");
    EXPECT_FALSE(foreign.Editable());
    // The text is set past the disabled input on purpose, so that Save itself has to refuse, not
    // just the surface.
    foreign.Text = "geändert";
    EXPECT_EQ(foreign.CancelCaption(), "Abbruch");
    EXPECT_FALSE(foreign.Save());
    EXPECT_EQ(Text("select text from history where history_nr = :nr", P({{"nr", Id(65)}})), "Fremd");
    // The open dialog uses the same fUser object, so the new rights count for it at once and the
    // same save goes through.
    LogIn({hlrights::EditHistory, hlrights::EditHistoryOfOthers});
    EXPECT_TRUE(foreign.Save());
    EXPECT_EQ(Text("select text from history where history_nr = :nr", P({{"nr", Id(65)}})), "geändert");
    THLHistoryEditArgs missing;
    missing.History_Nr = Id(99);
    EXPECT_FALSE(THLHistoryEditPresenter(*C(), fUser, [now] { return now; }).Open(missing));
}

// The note dialog's rules: a task note takes its task's client and project, a project note its project's client;
// the panels follow the kind and the links; saving needs a subject and a link; save-and-new keeps the links.
TEST_P(HistoryQueryDB, TheNoteDialogKeepsItsLinks) {
    if (IsSkipped()) GTEST_SKIP();
    // The task names only its project, so the client that the note shows has to be found by way of
    // the project.
    Exec("insert into todo (todo_nr, project_nr, user_nr, text) values (:t, :p, :u, 'Dach')",
         P({{"t", Id(71)}, {"p", Id(22)}, {"u", kMe}}));
    THLUserContext none;
    EXPECT_FALSE(THLNoteEditPresenter::MayOpen(none));
    LogIn({hlrights::ViewNotes, hlrights::ViewTodos, hlrights::NewNote});
    EXPECT_TRUE(THLNoteEditPresenter::MayOpen(fUser));
    const TDateTime now = EncodeDateTime(2026, 3, 6, 10, 15, 0);
    THLNoteEditPresenter task(*C(), fUser, [now] { return now; });
    THLNoteEditArgs args;
    // The kind decides which panels are visible. Project and client are filled in from the task
    // all the same and are stored with the note.
    args.AddForObject = hlobjTodo;
    args.Todo_Nr = Id(71);
    ASSERT_TRUE(task.Open(args));
    EXPECT_EQ(task.Client_Nr, kAlpha);
    EXPECT_EQ(task.Project_Nr, Id(22));
    EXPECT_TRUE(task.TodoPanelVisible());
    EXPECT_FALSE(task.ProjectPanelVisible()) << "a task note shows only its task";
    EXPECT_FALSE(task.ClientPanelVisible());
    EXPECT_FALSE(task.OkEnabled()) << "no subject";
    task.Subject = "   ";
    EXPECT_FALSE(task.PrintEnabled()) << "blanks are no subject";
    task.Subject = "Anruf Bauherr";
    task.Text = "Termin verschoben";
    ASSERT_TRUE(task.Save());
    // Both links are read from the table, because their panels are hidden and nothing on the
    // surface would show that they were saved.
    EXPECT_EQ(Text("select client_nr from notes where note_nr = :nr", P({{"nr", args.Note_Nr}})), kAlpha);
    EXPECT_EQ(Text("select project_nr from notes where note_nr = :nr", P({{"nr", args.Note_Nr}})), Id(22));
    EXPECT_EQ(task.CancelCaption(), "Schließen");
    task.NewData();
    EXPECT_NE(task.Record().note_nr, args.Note_Nr);
    // The link to the task goes over to the next note while the subject is emptied, and the time
    // of 10:15 is dropped from the date.
    EXPECT_EQ(task.Todo_Nr, Id(71));
    EXPECT_TRUE(task.Subject.empty());
    EXPECT_NEAR(task.Date + task.Time, EncodeDate(2026, 3, 6), 1e-6) << "the chosen day without time";

    THLNoteEditPresenter project(*C(), fUser, [now] { return now; });
    THLNoteEditArgs forProject;
    forProject.AddForObject = hlobjProject;
    forProject.Project_Nr = Id(21);
    ASSERT_TRUE(project.Open(forProject));
    EXPECT_EQ(project.Client_Nr, kAlpha) << "the project's client";
    // The choice of contacts is bound to the client that was derived from the project, not to one
    // the caller gave.
    EXPECT_EQ(project.ContactsSQL().Params.Items().front().Value.AsString(), kAlpha);
    THLNoteEditPresenter any(*C(), fUser, [now] { return now; });
    THLNoteEditArgs forAll;
    // A note without a kind opens with no links, so there is no client or project panel to show.
    ASSERT_TRUE(any.Open(forAll));
    EXPECT_FALSE(any.PrintEnabled() || any.ClientPanelVisible() || any.ProjectPanelVisible());
    any.Todo_Nr = Id(71);
    // Setting the key alone changes nothing else; this call has to follow it to take over the
    // task's project and client.
    any.TodoChosen();
    EXPECT_EQ(any.Project_Nr, Id(22));
    EXPECT_EQ(any.Client_Nr, kAlpha);
    THLNoteEditArgs missing;
    missing.Note_Nr = Id(99);
    EXPECT_FALSE(THLNoteEditPresenter(*C(), fUser, [now] { return now; }).Open(missing));
}

// A save in the entry and the note dialog names the dialog's user as the one who changed the record (and, for a new
// record, who created it), whichever user the program's main thread has.
TEST_P(HistoryQueryDB, TheDialogsStampTheUserWhoSaves) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::NewHistory, hlrights::EditHistory, hlrights::EditHistoryOfOthers, hlrights::ViewNotes,
           hlrights::NewNote});
    const TDateTime now = EncodeDateTime(2026, 3, 6, 10, 15, 0);
    // An empty number makes a new entry, a given one opens the existing entry. The number of the
    // saved entry comes back, or an empty string if opening or saving failed.
    const auto history = [&](const std::string& nr) {
        THLHistoryEditPresenter dialog(*C(), fUser, [now] { return now; });
        THLHistoryEditArgs args;
        args.History_Nr = nr;
        args.Project_Nr = Id(21);
        if (!dialog.Open(args)) return std::string();
        dialog.Text = "Geändert im Dialog";
        return dialog.Save() ? args.History_Nr : std::string();
    };
    const auto note = [&] {
        THLNoteEditPresenter dialog(*C(), fUser, [now] { return now; });
        THLNoteEditArgs args;
        args.AddForObject = hlobjProject;
        args.Project_Nr = Id(21);
        if (!dialog.Open(args)) return std::string();
        dialog.Subject = "Anruf";
        return dialog.Save() ? args.Note_Nr : std::string();
    };
    const struct {
        const char* Name;
        const char* Table;
        const char* Key;
        std::function<std::string()> Save;
        // Tells whether the creator is checked too. Entry 65 was inserted by SetUp without a
        // creator, so there the last change alone counts.
        bool New;
    } cases[] = {
        {"a new history entry", "history", "history_nr", [&] { return history(""); }, true},
        {"another user's history entry", "history", "history_nr", [&] { return history(Id(65)); }, false},
        {"a new note", "notes", "note_nr", note, true},
    };
    for (const auto& c : cases) {
        const std::string nr = c.Save();
        // An empty result from a failed save is caught here, before the number is used to look up
        // the record.
        ASSERT_TRUE(IsValidGUID(nr)) << c.Name;
        const std::string where = std::string(" from ") + c.Table + " where " + c.Key + " = :nr";
        EXPECT_EQ(Text("select lastchangeby_nr" + where, P({{"nr", nr}})), kMe) << c.Name;
        if (c.New) {
            EXPECT_EQ(Text("select creator_nr" + where, P({{"nr", nr}})), kMe) << c.Name;
        }
    }
}

} // namespace hl::test::history
