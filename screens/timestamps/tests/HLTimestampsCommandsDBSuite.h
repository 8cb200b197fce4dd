/*
 * Runs the list's write commands and checks the stored rows, the records in the list and the
 * dialogs shown. SetUp prepares users and projects, starts the program on the database and logs
 * Anna in; a test then creates entries with Entry, selects them and calls a command. Dialogs
 * answers by title and keeps the shown texts, Services supplies the target date and records
 * progress, while Reads and Broadcasts show how the list was refreshed. Rights are changed through
 * Grant or Administrator, which log in again, and settings through System.
 */
#pragma once
// The commands that write time entries, on a database at the program's level: the bulk setters with their skip
// rules, duplicating, joining in its three gap modes, moving, copying and deleting with their limits. One test file
// per kind instantiates the suite.
#include "screens/timestamps/tests/HLTimestampsCommandsTestSupport.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "screens/timestamps/HLTimestampsDB.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::timestamps {

// Database and list are one object here. Keys come from Nr, so a row and its node are matched by
// the same small number. The numbers count per table: Nr(1) is Anna in users and the first entry
// in times.
class TimestampsCommandsDB : public patchlevel::PatchlevelDatabase, public TCommandsList {
protected:
    const std::string kEmpty{HLEmptyGuid};
    const std::string kU1 = Nr(1), kU2 = Nr(2), kP = Nr(21), kQ = Nr(22), kClosed = Nr(23);
    const std::string kJoin = "Zeitstempel zusammenfassen";

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the call only leaves that call. Without this check the
        // inserts would go on against a database that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Commands.SetConnection(C());
        HLSetDialogInteraction(Dialogs);
        for (const std::string& u : {kU1, kU2})
            Exec("insert into users (user_nr, shortcut, active) values (:u, :s, 1)",
                 P({{"u", u}, {"s", u == kU1 ? "anna" : "bert"}}));
        // The project kClosed gets state 3 and refuses bookings in the tests below. Each project
        // is its own parent, and its minutes start at 0.
        for (const auto& [p, state] : {std::pair{kP, 0}, std::pair{kQ, 0}, std::pair{kClosed, 3}}) {
            THLDBParams params = P({{"p", p}});
            params.Add("st", Variant(state));
            Exec("insert into projects (project_nr, parent_project_nr, projectname, state, minutesneeded) values "
                 "(:p, :p, 'Projekt', :st, 0)",
                 params);
        }
        GrantRights(C(), kU1,
                    {hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::DeleteTimestamps,
                     hlrights::AddTimestamps, hlrights::ChangeAccountState});
        Commit();
        // the program started on the database, project assignments switched off as its settings dialog writes it
        fStart = std::make_unique<TProgramStart>(*C());
        // the commands' notices and questions still reach the process's dialogs, which the start replaced
        HLSetDialogInteraction(Dialogs);
        // The settings are written before LogIn, which takes them over into the list's context.
        System([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
        LogIn();
    }
    void TearDown() override {
        // The program was started on this connection, so it has to end while the database is still
        // there.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // Anna logs in to the started program: her row, the rights of her groups and the settings the program read are
    // the list's context.
    void LogIn() { *Context = fStart->Context(kU1); }
    // Rights given to her group as the group rights dialog writes them; she logs in again.
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), kU1, rights);
        Commit();
        // The context holds the rights as of the last login, so the grant reaches the commands
        // through this call.
        LogIn();
    }
    // The system settings as the settings dialog writes them; the program reads them again.
    void System(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }

    // The administrator flag of Anna's row, as the user dialog writes it; she logs in again.
    void Administrator(bool admin) {
        THLDBParams p = P({{"u", kU1}});
        p.Add("a", Variant(admin ? 1 : 0));
        Exec("update users set {id admin} = :a where user_nr = :u", p);
        Commit();
        LogIn();
    }

    // Takes text values only. Numbers, dates and nulls are added afterwards with Add or
    // SetDateTime, so that they are bound in their own type.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        return HLTimestampsParams(values);
    }

    // An entry row in the database and in the list.
    THLTreeNode* Entry(TEntry e, THLTreeNode* parent = nullptr) {
        // The row is written first and the node is then added from the same TEntry, so both start
        // out equal. A Till of 0 and an empty Archive become NULL: still running, and not
        // archived. The project's minutes are not raised, which tests that check them have to
        // allow for.
        THLDBParams p = P({{"nr", Nr(e.N)}, {"u", e.User}, {"p", e.Project}, {"c", e.Comment}, {"e", kEmpty}});
        p.SetDateTime("f", e.From);
        if (e.Till == 0)
            p.Add("t", Variant());
        else
            p.SetDateTime("t", e.Till);
        // itemdate holds the day without the time; From compares against it.
        p.SetDateTime("d", DateOf(e.From));
        p.Add("m", Variant(e.Minutes));
        p.Add("s", Variant(static_cast<int>(e.State)));
        if (e.Archive.empty())
            p.Add("a", Variant());
        else
            p.Add("a", Variant(e.Archive));
        Exec("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, itemdate, minutesneeded, "
             "minutespause, state, comment, bookingarchive_nr) values (:nr, :u, :p, :e, :f, :t, :d, :m, 0, :s, :c, :a)",
             p);
        Commit();
        THLTreeNode* node = Add(e, parent);
        Rec(node).todo_nr = kEmpty;
        return node;
    }

    // A column name cannot be a bound parameter, so it becomes part of the statement; the key is
    // bound.
    std::string Field(int n, const char* column) {
        return Text(std::string("select ") + column + " from times where times_nr = :t", P({{"t", Nr(n)}}));
    }
    int Minutes(const std::string& project) {
        return Count("select minutesneeded from projects where project_nr = :p", P({{"p", project}}));
    }
    // A deleted entry keeps its row and gets storniert set, so a count without this condition
    // would not notice a deletion.
    int Live(const std::string& where = "1 = 1") {
        return Count("select count(*) from times where storniert is null and " + where);
    }
    TDateTime Till(int n) {
        THLADQuery q(C());
        q.SQL = "select tilltime from times where times_nr = :t";
        q.Params = P({{"t", Nr(n)}});
        q.Open();
        // Gives 0 when there is no such row.
        return q.Eof() ? 0 : q.Fields(0).AsDateTime();
    }
    // The live entries from the day on (of the user when given).
    int From(TDateTime day, const std::string& user = std::string()) {
        THLDBParams p = P({{"u", user}});
        p.SetDateTime("d", day);
        return Count("select count(*) from times where storniert is null and itemdate >= :d" +
                         std::string(user.empty() ? "" : " and user_nr = :u"),
                     p);
    }
    static TDateTime At(int day, int hour, int minute = 0) { return EncodeDateTime(2024, 3, day, hour, minute, 0); }

    std::unique_ptr<TProgramStart> fStart;
};

TEST_P(TimestampsCommandsDB, SetLocationSkipsArchivedSilently) {
    if (IsSkipped()) GTEST_SKIP();
    // The selection mixes an open entry of Anna's, an archived one and one of Bert's, which she
    // has no right to edit. One question covers them all, and the other two are passed over
    // without a notice, so exactly one dialog is shown.
    THLTreeNode* a = Entry({.N = 1});
    THLTreeNode* b = Entry({.N = 2, .Archive = Nr(90)});
    THLTreeNode* other = Entry({.N = 3, .User = kU2});
    Select({a, b, other});
    Edit.SetSelectedLocation("Baustelle", true);
    EXPECT_EQ(Dialogs->Count("Erbringungsort überschreiben"), 1);
    EXPECT_EQ(Dialogs->Shown.size(), 1U);
    EXPECT_EQ(Field(1, "location"), "Baustelle");
    // The change also records who made it.
    EXPECT_EQ(Field(1, "lastchangeby_nr"), kU1);
    EXPECT_EQ(Field(2, "location"), "");
    EXPECT_EQ(Field(3, "location"), "");
    EXPECT_EQ(Rec(a).location, "Baustelle");
    EXPECT_EQ(Rec(b).location, "");
    // Declined: nothing changes.
    Dialogs->Answers["Erbringungsort überschreiben"] = 1;
    Edit.SetSelectedLocation("Büro", true);
    EXPECT_EQ(Field(1, "location"), "Baustelle");
    // One entry: no question.
    Select({a});
    // The quote and the semicolon have to be stored as typed; a text pasted into the statement
    // would end at the quote.
    Edit.SetSelectedComment("Text mit 'Quote'; drop table times", true);
    EXPECT_EQ(Field(1, "comment"), "Text mit 'Quote'; drop table times");
    EXPECT_EQ(Dialogs->Count("Zeitstempelkommentar überschreiben"), 0);
}

TEST_P(TimestampsCommandsDB, SetStateReadsTheRowsOrTheList) {
    if (IsSkipped()) GTEST_SKIP();
    std::vector<THLTreeNode*> nodes;
    // Eleven entries are needed to reach both ways of refreshing: with 10 changed, each is
    // refreshed by its own key, with 11 the list is read once instead.
    for (int n = 1; n <= 11; ++n) nodes.push_back(Entry({.N = n}));
    std::vector<std::string> added;
    // Collects the keys of the rows that are refreshed one by one.
    Commands.Area.AddTimeStamp = [&](const std::string& key) { added.push_back(key); };
    for (const THLTreeNode* n : Core.Nodes().All()) Core.SetNodeState(*n, n->Key != Nr(11), n->Focused);
    nodes[0]->Focused = true;
    Commands.ExecutePopupmenuCommand(pmctsSetStateIsAccounted);
    EXPECT_EQ(added.size(), 10U);
    EXPECT_TRUE(Reads.empty());
    EXPECT_EQ(Field(1, "state"), std::to_string(hltssIsAccounted));
    EXPECT_EQ(Field(11, "state"), std::to_string(hltssAccountNormal));
    EXPECT_NE(Dialogs->Shown[0].find("der 10 gewählten Zeitstempel"), std::string::npos);
    for (const THLTreeNode* n : nodes) Core.SetNodeState(*n, true, n->Focused);
    added.clear();
    Commands.ExecutePopupmenuCommand(pmctsSetStateDontAccount);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(Reads.size(), 1U);
    EXPECT_EQ(Live("state = " + std::to_string(hltssDontAccount)), 11);
}

TEST_P(TimestampsCommandsDB, SetStateAsksForInvoiceLinks) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("insert into invoices (invoice_nr, invoicenumber) values (:i, 'R-17')", P({{"i", Nr(80)}}));
    Exec("insert into invoiceitems (invoiceitem_nr, invoice_nr) values (:ii, :i)", P({{"ii", Nr(81)}, {"i", Nr(80)}}));
    THLTreeNode* a = Entry({.N = 1});
    THLTreeNode* b = Entry({.N = 2});
    // There is no where clause, so both entries are linked to the invoice item.
    Exec("update times set invoiceitem_nr = :ii", P({{"ii", Nr(81)}}));
    Commit();
    // Entry knows nothing of invoice items, so the link is set in the records as well.
    Rec(a).invoiceitem_nr = Rec(b).invoiceitem_nr = Nr(81);
    Select({a, b});
    // Answer 1 declines and 0 accepts. The question comes once for each linked entry, so two
    // entries make two; declined, both keep their link.
    Dialogs->Answers["Rechnungsverknüpfung auflösen"] = 1;
    Commands.ExecutePopupmenuCommand(pmctsSetStateDontAccount);
    EXPECT_EQ(Dialogs->Count("Rechnungsverknüpfung auflösen"), 2);
    EXPECT_NE(Dialogs->Shown[1].find("Rechnungsnummer \"R-17\""), std::string::npos);
    EXPECT_EQ(Live("invoiceitem_nr is not null"), 2);
    Dialogs->Answers["Rechnungsverknüpfung auflösen"] = 0;
    Commands.ExecutePopupmenuCommand(pmctsSetStateDontAccount);
    EXPECT_EQ(Live("invoiceitem_nr is null"), 2);
    EXPECT_EQ(Rec(a).timestampstate, hltssDontAccount);
}

TEST_P(TimestampsCommandsDB, SetPricegroupOnlyForTablePrices) {
    if (IsSkipped()) GTEST_SKIP();
    // Only entries priced from the price table take the new group. The one priced by its project
    // keeps its old group in the row and in the record.
    THLTreeNode* project = Entry({.N = 1});
    THLTreeNode* table = Entry({.N = 2, .State = hltssDontAccount});
    THLTreeNode* billed = Entry({.N = 3, .Minutes = 90});
    Rec(project).GetPriceFrom = gpmProject;
    Rec(table).GetPriceFrom = Rec(billed).GetPriceFrom = gpmPricetable;
    Rec(table).PriceExtern = Currency::FromDouble(5);
    Rec(table).Pricetable_id_nr = Rec(billed).Pricetable_id_nr = Nr(70);
    // Replaces the rate lookup by one known rate: table 70 with group 71 costs 20 per 15 minutes.
    // The 90 minutes of the third entry are 6 units, so its price becomes 6 * 20 = 120.
    Commands.Area.RowServices = [](const THLDesktopContext* context, THLADConnection* connection) {
        THLTimestampRowServices rows(context, connection);
        rows.TableRate = [](const std::string& t, const std::string& g, TDateTime, THLTimestampTableRate& rate) {
            // Other pairs find no rate. Both keys are strings, so swapped arguments would compile
            // and only show up here as missing prices.
            if (t != Nr(70) || g != Nr(71)) return false;
            rate.Pricegroupname = "Meister";
            rate.BillingUnit = 15;
            rate.PricePerBillingUnit = Currency::FromDouble(20);
            return true;
        };
        return rows;
    };
    Select({project, table, billed});
    Edit.SetSelectedPricegroup(Nr(71), true);
    EXPECT_EQ(Field(1, "pricegroup_nr"), kEmpty);
    EXPECT_EQ(Field(2, "pricegroup_nr"), Nr(71));
    EXPECT_EQ(Rec(project).Pricegroup_nr, "");
    EXPECT_EQ(Rec(table).Pricegroupname, "Meister");
    EXPECT_EQ(Rec(table).PriceExtern, Currency::FromDouble(5)); // "Nicht verrechnen" keeps its price
    EXPECT_EQ(Rec(billed).PriceExtern, Currency::FromDouble(120));
    // One message for each changed entry; the skipped one sends none.
    EXPECT_EQ(Broadcasts.size(), 2U);
}

TEST_P(TimestampsCommandsDB, JoinInItsThreeGapModes) {
    if (IsSkipped()) GTEST_SKIP();
    // The first entry runs from 09:00 to 10:00, 60 minutes. Touching, the second adds 60. From
    // 10:30 it adds 30: with the gap taken over that is 60 + 30 + 30 = 120 minutes until 11:00,
    // with the gap removed 60 + 30 = 90, and the end moves to 10:30 so that times and minutes
    // agree.
    const struct {
        const char* Name;
        int Answer; // the gap dialog's button; -2: no gap
        TDateTime SecondFrom, SecondTill;
        // The project gains what the join adds to the minutes of the two entries, here the 30 of
        // the gap taken over.
        int Minutes, ProjectGain;
        TDateTime End;
    } cases[] = {
        {"touching", -2, At(4, 10), At(4, 11), 120, 0, At(4, 11)},
        {"gaps taken over", 0, At(4, 10, 30), At(4, 11), 120, 30, At(4, 11)},
        {"gaps removed", 1, At(4, 10, 30), At(4, 11), 90, 0, At(4, 10, 30)},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Only the list is emptied. The entries of earlier cases stay in the database, so n keeps
        // counting and no key comes twice.
        Core.ChangeRows([this] { Core.ChangingNodes().Clear(); });
        Dialogs->Shown.clear();
        const int before = Minutes(kP);
        THLTreeNode* a = Entry({.N = ++n, .From = At(4, 9), .Till = At(4, 10), .Comment = "A"});
        const int keep = n;
        THLTreeNode* b = Entry({.N = ++n,
                                .From = c.SecondFrom,
                                .Till = c.SecondTill,
                                .Minutes = 30 + (c.Answer == -2 ? 30 : 0),
                                .Comment = "B"});
        Select({a, b});
        // An answer is stored under the dialog's title and stays until it is overwritten, so each
        // case with a gap sets its own.
        if (c.Answer >= 0) Dialogs->Answers[kJoin] = c.Answer;
        Commands.ExecutePopupmenuCommand(pmctsTimestampJoin);
        ASSERT_EQ(Dialogs->Shown.size(), 1U) << c.Name;
        EXPECT_EQ(Dialogs->Shown[0].find("Lücken") != std::string::npos, c.Answer >= 0) << c.Name;
        EXPECT_EQ(Field(keep, "minutesneeded"), std::to_string(c.Minutes)) << c.Name;
        EXPECT_EQ(FormatDateTime("hh:nn", Till(keep)), FormatDateTime("hh:nn", c.End)) << c.Name;
        EXPECT_EQ(Field(keep, "comment"), "A\r\nB") << c.Name;
        EXPECT_EQ(Live("times_nr = '" + Nr(keep + 1) + "'"), 0) << c.Name;
        EXPECT_EQ(Minutes(kP) - before, c.ProjectGain) << c.Name;
        // Reads is not cleared between the cases. One read for each join and two entries for each
        // join make n / 2.
        EXPECT_EQ(Reads.size(), static_cast<std::size_t>(n / 2)) << c.Name;
    }
    // Cancel in the gap dialog changes nothing.
    Core.ChangeRows([this] { Core.ChangingNodes().Clear(); });
    THLTreeNode* a = Entry({.N = 11, .From = At(4, 9), .Till = At(4, 10)});
    THLTreeNode* b = Entry({.N = 12, .From = At(4, 11), .Till = At(4, 12)});
    Select({a, b});
    Dialogs->Answers[kJoin] = 2;
    EXPECT_FALSE(Join.JoinSelected(Nr(11)));
    EXPECT_EQ(Live("times_nr = '" + Nr(12) + "'"), 1);
}

TEST_P(TimestampsCommandsDB, JoinRefusals) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Name;
        TEntry Second;
        const char* Text;
    } cases[] = {
        {"another day", {.N = 2, .From = At(5, 0), .Till = At(5, 0, 30)}, "des gleichen Tages"},
        {"another user", {.N = 2, .User = Nr(2)}, "eines einzelnen Mitarbeiters"},
        {"another project", {.N = 2, .Project = Nr(22)}, "desselben Projekts"},
        {"another state", {.N = 2, .State = hltssIsAccounted}, "gleichem Abrechnungsstatus"},
        {"running", {.N = 2, .Till = 0}, "laufende Zeitstempel"},
    };
    // Without this right the case with another user could be refused for the missing right instead
    // of by the join's own comparison of users.
    Grant({hlrights::EditTimestampsOfOthers});
    for (const auto& c : cases) {
        Core.ChangeRows([this] { Core.ChangingNodes().Clear(); });
        Dialogs->Shown.clear();
        // Add creates nodes without rows in the database, as the refusals are decided from the
        // records. The first entry ends at 23:59 on the 4th; one that starts at 00:00 on the 5th
        // is a minute away and is still refused for the day.
        THLTreeNode* a = Add({.N = 1, .From = At(4, 23, 30), .Till = At(4, 23, 59)});
        THLTreeNode* b = Add(c.Second);
        Select({a, b});
        EXPECT_FALSE(Join.JoinSelected(Nr(1))) << c.Name;
        ASSERT_EQ(Dialogs->Shown.size(), 1U) << c.Name;
        // The text is compared as well as the refusal, so that a case cannot pass for the reason
        // of another one.
        EXPECT_NE(Dialogs->Shown[0].find(c.Text), std::string::npos) << c.Name << ": " << Dialogs->Shown[0];
    }
}

TEST_P(TimestampsCommandsDB, Duplicating) {
    if (IsSkipped()) GTEST_SKIP();
    const TDateTime target = EncodeDate(2024, 4, 2);
    // The day that Services gives back when a command asks for the target date.
    Services.Date = target;
    // A day without entries of the user: true, nothing copied.
    EXPECT_TRUE(Join.DuplicateWholeDay(At(9, 0)));
    THLTreeNode* a = Entry({.N = 1, .From = At(4, 9), .Till = At(4, 10)});
    Entry({.N = 2, .From = At(4, 11), .Till = At(4, 12)});
    Entry({.N = 3, .User = kU2, .From = At(4, 11), .Till = At(4, 12)});
    // 15:00 is later than the start of both entries, yet both are copied: only the day counts.
    // Bert's entry of that day stays out, so the count for everybody equals Anna's.
    EXPECT_TRUE(Join.DuplicateWholeDay(At(4, 15)));
    EXPECT_EQ(From(target, kU1), 2);
    EXPECT_EQ(From(target), 2);
    // The selected entries: a running one is reported and left out.
    THLTreeNode* running = Entry({.N = 4, .From = At(4, 13), .Till = 0});
    THLTreeNode* group = Add({}, nullptr, nttsProjekt);
    Select({group, a, running});
    Services.Calls.clear();
    Commands.ExecutePopupmenuCommand(pmctsDuplicate);
    EXPECT_EQ(Services.CallsOf("InputDate"),
              std::vector<std::string>{"3 Zeitstempel duplizieren|Zieldatum"}); // the group row counts
    EXPECT_EQ(Dialogs->Count("Zeitstempel Duplizieren"), 1);
    // The two copies of the whole day plus one of entry 1. The running entry and the group row add
    // none.
    EXPECT_EQ(From(target), 3);
    ASSERT_EQ(Reads.size(), 1U);
    EXPECT_FALSE(Reads[0].empty());
    // A day with an entry of a closed project: the copy stops there, the copies made before stay.
    const TDateTime second = EncodeDate(2024, 4, 9);
    Services.Date = second;
    // By their start the entry of the closed project is the second of three. The one at 08:00 is
    // copied, the one at 10:00 fails and the one at 12:00 is not reached, which leaves one copy
    // and the result false.
    Entry({.N = 5, .From = At(5, 8), .Till = At(5, 9)});
    Entry({.N = 6, .Project = kClosed, .From = At(5, 10), .Till = At(5, 11)});
    Entry({.N = 7, .From = At(5, 12), .Till = At(5, 13)});
    EXPECT_FALSE(Join.DuplicateWholeDay(At(5, 15)));
    EXPECT_EQ(From(second), 1);
}

TEST_P(TimestampsCommandsDB, MoveWithItsLimits) {
    if (IsSkipped()) GTEST_SKIP();
    // The limits count back from today, so these entries are placed relative to Date() and not in
    // March 2024. The fraction is the time of day: 9.0 / 24 is 09:00.
    const TDateTime old = Date() - 40 + 9.0 / 24;
    THLTreeNode* fresh = Entry({.N = 1, .From = Date() - 1 + 9.0 / 24, .Till = Date() - 1 + 10.0 / 24});
    THLTreeNode* aged = Entry({.N = 2, .From = old, .Till = old + 1.0 / 24});
    THLTreeNode* archived = Entry({.N = 3, .From = Date() + 8.0 / 24, .Till = Date() + 9.0 / 24, .Archive = Nr(90)});
    THLTreeNode* running = Entry({.N = 4, .Till = 0});
    // Entry does not book its minutes on the project, so the sum is set by hand: 4 * 60 = 240.
    // Moving one entry leaves 180 here and puts 60 on the other project.
    Exec("update projects set minutesneeded = 240 where project_nr = :p", P({{"p", kP}}));
    Commit();
    // The 40-day-old entry lies beyond both ranges; the notice expected below names the shorter
    // one, 7 days.
    System([](TSysConfiguration& s) {
        s.EditTimesRangeActive = true;
        s.EditTimesRange = 30;
        s.ManualEntryRange = 7;
    });
    Select({fresh, aged, archived, running});
    // The closed project takes no bookings.
    EXPECT_FALSE(Move.MoveSelectedNodesToAnotherProject(kClosed, "", prmAllUsers));
    EXPECT_FALSE(Move.MoveSelectedNodesToAnotherProject("", "", prmAllUsers));
    // Cleared so that the exact list of notices below belongs to the next move alone.
    Dialogs->Shown.clear();
    // Entries that cannot be moved do not make the command fail. Each gives one notice, in the
    // order of the selection, and the result is still true.
    EXPECT_TRUE(Move.MoveSelectedNodesToAnotherProject(kQ, "", prmAllUsers));
    EXPECT_EQ(Field(1, "project_nr"), kQ);
    EXPECT_EQ(Field(2, "project_nr"), kP);
    EXPECT_EQ(Field(3, "project_nr"), kP);
    EXPECT_EQ(Field(4, "project_nr"), kP);
    EXPECT_EQ(Minutes(kP), 180);
    EXPECT_EQ(Minutes(kQ), 60);
    EXPECT_EQ(Dialogs->Shown,
              (std::vector<std::string>{"Bearbeitung gesperrt|Zeiten können nur 7 Tage rückwirkend bearbeitet werden.",
                                        "Buchungsarchiv|Dieser Datensatz wurde bereits in einem Buchungsarchiv "
                                        "festgeschrieben und kann nicht mehr geändert werden.",
                                        "HINWEIS|Der laufende Zeitstempel kann nicht verschoben werden."}));
    EXPECT_EQ(Reads.size(), 1U); // several selected: the whole list
    EXPECT_EQ(Rows.FindByNr(Nr(1)), nullptr);
    // An administrator passes the back-dating limits.
    Administrator(true);
    Select({aged});
    EXPECT_TRUE(Move.MoveSelectedNodesToAnotherProject(kQ, "", prmNone));
    EXPECT_EQ(Field(2, "project_nr"), kQ);
    // Other users' entries stop the walk without the right.
    Administrator(false);
    THLTreeNode* foreign = Entry({.N = 5, .User = kU2});
    Select({foreign});
    Dialogs->Shown.clear();
    // The result is true although nothing was moved: there is one notice about the rights, and the
    // entry stays in its project.
    EXPECT_TRUE(Move.MoveSelectedNodesToAnotherProject(kQ, "", prmNone));
    EXPECT_EQ(Dialogs->Count("Rechtesystem"), 1);
    EXPECT_EQ(Field(5, "project_nr"), kP);
}

TEST_P(TimestampsCommandsDB, CopyToAnotherUser) {
    if (IsSkipped()) GTEST_SKIP();
    THLTreeNode* own = Entry({.N = 1});
    THLTreeNode* theirs = Entry({.N = 2, .User = kU2});
    Grant({hlrights::EditTimestampsOfOthers});
    std::vector<std::string> added;
    Commands.Area.AddTimeStamp = [&](const std::string& key) { added.push_back(key); };
    // SetUp gives the users a shortcut only, so first and last name are added here for the
    // question to show.
    Exec("update users set firstname = 'Bert', lastname = 'Berger' where user_nr = :u", P({{"u", kU2}}));
    Commit();
    // Bert's own entry comes first, so passing over it must not end the walk before Anna's is
    // copied.
    Select({theirs, own});
    EXPECT_FALSE(Move.CopySelectedNodesToAnotherUser("", prmNone));
    EXPECT_TRUE(Move.CopySelectedNodesToAnotherUser(kU2, prmNone));
    // the user by the name the program shows, not by his shortcut
    EXPECT_NE(Dialogs->Shown[0].find("2 Zeitstempel zu Mitarbeiter \"Bert Berger\" kopieren?"), std::string::npos)
        << Dialogs->Shown[0];
    EXPECT_EQ(Live("user_nr = '" + kU2 + "'"), 2); // the entry of bert is passed over
    // Only the new copy is handed to the list, as a single row, and the list is not read again.
    EXPECT_EQ(added.size(), 1U);
    EXPECT_TRUE(Reads.empty());
    Dialogs->Answers["Zeitstempel kopieren"] = 1;
    EXPECT_FALSE(Move.CopySelectedNodesToAnotherUser(kU2, prmNone));
}

TEST_P(TimestampsCommandsDB, DeleteFocusesTheNextRow) {
    if (IsSkipped()) GTEST_SKIP();
    THLTreeNode* group = Add({}, nullptr, nttsProjekt);
    THLTreeNode* a = Entry({.N = 1}, group);
    THLTreeNode* b = Entry({.N = 2}, group);
    Entry({.N = 3}, group);
    THLTreeNode* archived = Entry({.N = 4, .Archive = Nr(90)}, group);
    // Entry 1 has the focus, and entry 2, the row after it, is deleted too. The focus therefore
    // has to go on to entry 3.
    Select({a, b}, a);
    // With false the command deletes without asking, so no dialog may appear.
    EXPECT_TRUE(Move.DeleteSelected(false));
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(Live(), 2);
    EXPECT_EQ(Rows.FindByNr(Nr(1)), nullptr);
    ASSERT_NE(Rows.FocusedNode(), nullptr);
    EXPECT_EQ(Rows.FocusedNode()->Key, Nr(3));
    EXPECT_EQ(Broadcasts.back(), std::to_string(hlitStatus) + "/" + std::to_string(hlicsRereadItem) + "/");
    // An archived entry is not deleted: one dialog, the result false and the count unchanged.
    Select({archived});
    EXPECT_FALSE(Move.DeleteSelected(true));
    EXPECT_EQ(Dialogs->Count("Zeitstempel löschen"), 1);
    EXPECT_EQ(Live(), 2);
    // Asked and declined.
    Select({Rows.FindByNr(Nr(3))});
    Dialogs->Answers["Zeitstempel löschen"] = 1;
    EXPECT_FALSE(Move.DeleteSelected(true));
    EXPECT_NE(Dialogs->Shown.back().find("Wollen Sie den Zeitstempel wirklich löschen?"), std::string::npos);
    EXPECT_EQ(Live(), 2);
}

TEST_P(TimestampsCommandsDB, PricegroupMenuOfTheTable) {
    if (IsSkipped()) GTEST_SKIP();
    // Meister comes first both in the order of insertion and by key, so the expected order,
    // Geselle before Meister, shows that the menu sorts by name.
    for (const auto& [nr, name] : {std::pair{Nr(71), "Meister"}, std::pair{Nr(72), "Geselle"}})
        Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:g, :n, 1)",
             P({{"g", nr}, {"n", name}}));
    Commit();
    THLTreeNode* a = Entry({.N = 1});
    Rec(a).Pricegroup_nr = Nr(71);
    Select({a});
    const THLMenuItems items = Menus.PricegroupItems(Rec(a));
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].Caption, "Geselle");
    EXPECT_EQ(items[0].String1, Nr(72));
    EXPECT_TRUE(items[0].Enabled);
    EXPECT_TRUE(items[1].Checked);
    EXPECT_FALSE(items[1].Enabled); // the entry's own group with one entry selected
}

TEST_P(TimestampsCommandsDB, JoinGathersTheComments) {
    if (IsSkipped()) GTEST_SKIP();
    // The comments are joined in the order of the entries. The same text twice in a row is kept
    // once, an A after a B stays, and an empty comment adds no line break.
    const struct {
        std::vector<const char*> Comments;
        const char* Joined;
    } cases[] = {{{"A", "A"}, "A"}, {{"A", "B", "A"}, "A\r\nB\r\nA"}, {{"", "B", ""}, "B"}};
    int n = 0;
    for (const auto& c : cases) {
        Core.ChangeRows([this] { Core.ChangingNodes().Clear(); });
        const int keep = n + 1;
        for (std::size_t i = 0; i < c.Comments.size(); ++i) {
            const int hour = 8 + static_cast<int>(i);
            // Each entry lasts an hour and starts where the one before ends, so there is no gap to
            // ask about; three entries give 180 minutes.
            Entry({.N = ++n, .From = At(4, hour), .Till = At(4, hour + 1), .Comment = c.Comments[i]});
        }
        for (const THLTreeNode* node : Core.Nodes().All()) Core.SetNodeState(*node, true, node->Focused);
        EXPECT_TRUE(Join.JoinSelected(Nr(keep)));
        EXPECT_EQ(Field(keep, "comment"), c.Joined);
        EXPECT_EQ(Field(keep, "minutesneeded"), std::to_string(60 * c.Comments.size()));
    }
}

TEST_P(TimestampsCommandsDB, ProgressFromElevenEntries) {
    if (IsSkipped()) GTEST_SKIP();
    // Entries of today, so that a limit on back-dated changes cannot interfere.
    const TDateTime from = Date() + 8.0 / 24, till = Date() + 9.0 / 24;
    for (int n = 1; n <= 11; ++n) Entry({.N = n, .From = from, .Till = till});
    // A function and not a value, because the calls are cleared and filled again between the
    // checks.
    const auto steps = [this] { return Services.CallsOf("Progress"); };
    Services.Calls.clear();
    for (const THLTreeNode* node : Core.Nodes().All()) Core.SetNodeState(*node, true, node->Focused);
    EXPECT_TRUE(Move.MoveSelectedNodesToAnotherLocation("Lager"));
    ASSERT_EQ(steps().size(), 11U);
    EXPECT_EQ(steps()[0], "Verschiebe Zeitstempel 1 / 11 ...|1|11");
    Services.Calls.clear();
    // Ten entries stay below the limit, so no progress step is reported although all ten are
    // moved.
    for (const THLTreeNode* node : Core.Nodes().All()) Core.SetNodeState(*node, node->Key != Nr(11), node->Focused);
    EXPECT_TRUE(Move.MoveSelectedNodesToAnotherProject(kQ, "", prmNone));
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(Live("project_nr = '" + kQ + "'"), 10);
    // A cancel ends the walk; the list is still read again.
    Core.ChangeRows([this] { Core.ChangingNodes().Clear(); });
    // Add only rebuilds the list, as the rows are in the database already. The projects repeat
    // what the move left there: 1 to 10 in kQ and 11 in kP.
    for (int n = 1; n <= 11; ++n) Add({.N = n, .Project = n <= 10 ? kQ : kP, .From = from, .Till = till});
    for (const THLTreeNode* node : Core.Nodes().All()) Core.SetNodeState(*node, true, node->Focused);
    Reads.clear();
    // The third step cancels. Entries 1 and 2 are back in kP by then, and with entry 11, which
    // never left it, that makes 3. The result is true all the same.
    Services.CancelAt = 3;
    EXPECT_TRUE(Move.MoveSelectedNodesToAnotherProject(kP, "", prmNone));
    EXPECT_EQ(steps().size(), 3U);
    EXPECT_EQ(Live("project_nr = '" + kP + "'"), 3);
    EXPECT_EQ(Reads.size(), 1U);
}

TEST_P(TimestampsCommandsDB, CopyOfTenReadsTheList) {
    if (IsSkipped()) GTEST_SKIP();
    for (int n = 1; n <= 10; ++n) Entry({.N = n});
    Grant({hlrights::EditTimestampsOfOthers});
    // Nine copies are added to the list one by one, while ten lead to a single read of the list.
    // The limit is one lower than for setting the state, where ten still go row by row.
    for (const THLTreeNode* node : Core.Nodes().All()) Core.SetNodeState(*node, node->Key != Nr(10), node->Focused);
    std::vector<std::string> added;
    Commands.Area.AddTimeStamp = [&](const std::string& key) { added.push_back(key); };
    EXPECT_TRUE(Move.CopySelectedNodesToAnotherUser(kU2, prmAllUsers));
    EXPECT_EQ(added.size(), 9U);
    EXPECT_TRUE(Reads.empty());
    for (const THLTreeNode* node : Core.Nodes().All()) Core.SetNodeState(*node, true, node->Focused);
    added.clear();
    EXPECT_TRUE(Move.CopySelectedNodesToAnotherUser(kU2, prmAllUsers));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(Reads.size(), 1U);
    // 9 copies from the first run and 10 from the second.
    EXPECT_EQ(Live("user_nr = '" + kU2 + "'"), 19);
    // The projects' minutes are recalculated from their entries.
    EXPECT_EQ(Minutes(kP), 29 * 60);
}

} // namespace hl::test::timestamps
