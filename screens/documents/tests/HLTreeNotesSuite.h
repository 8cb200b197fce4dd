/*
 * The fixture puts five notes into the database and checks the notes list at three depths. Read
 * takes a filter through the built statement, the query and the tree builder and turns the tree
 * into text, so that one comparison covers selection, order, levels and counts. TList joins core,
 * definition and commands without a window; tests that use it check the database and the rows
 * after a command, since both have to change. The print test goes on from the same rows to a
 * dataset, a report and a PDF. Dialogs and change messages run through handlers set outside the
 * list, so a test that sets them has to take them back.
 */
#pragma once
// The notes list on a database: which notes each master and filter returns, grouped and put under their categories
// in the query's order, with the values bound; the commands that delete notes (the task's count counted again),
// move them by a drop onto a day, project or category row, and keep the grouping for the user.
#include "data/HLConfigSys.h"
#include "screens/documents/HLNotesCommands.h"
#include "screens/documents/tests/HLDocumentsFixtureDB.h"

#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLItemChanged.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLTestSupport.h"

namespace hl::test::documents {

// Notes 111, 113 and 115 belong to project 21, 112 to project 22 and 114 to project 23 of the
// other client. 112 is the only one by another user and 113 the only one on a task, so each filter
// has a note it must leave out.
class NotesDB : public DocumentsQueryDB {
protected:
    const std::string kPhone = Id(101), kVisit = Id(102);

    void SetUp() override {
        DocumentsQueryDB::SetUp();
        // A skip or fatal failure in the base class ends only the base SetUp; without this line
        // the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = kMe;
        TDataBuilder data(C());
        // Notes without a category point to the row with the empty key. It is added only when the
        // database does not have it yet, as a second insert would use the same key again.
        if (Count("select count(*) from notecategory where notecategory_nr = :nr", P({{"nr", kEmpty}})) == 0)
            data.Row("notecategory", "notecategory_nr").Key(kEmpty).Set("categoryname", std::string()).Insert();
        data.Row("notecategory", "notecategory_nr").Key(kPhone).Set("categoryname", std::string("Telefon")).Insert();
        data.Row("notecategory", "notecategory_nr").Key(kVisit).Set("categoryname", std::string("Besuch")).Insert();
        // 111 and 112 lie on the same day, at 9:00 and 15:00, so that a day group has two notes
        // and a range in hours would give another result than one in days.
        const struct {
            int N;
            const char* Subject;
            std::string Client, Project, Todo, Category, Creator;
            TDateTime Created;
            const char* Partner;
        } notes[] = {
            {111, "Anruf Statik", kAlpha, Id(21), kEmpty, kPhone, kMe, EncodeDateTime(2026, 3, 2, 9, 0, 0), "Klaus"},
            {112, "Dach besprochen", kAlpha, Id(22), kEmpty, kVisit, kOther, EncodeDateTime(2026, 3, 2, 15, 0, 0), ""},
            {113, "Pläne geschickt", kAlpha, Id(21), kTask, kEmpty, kMe, EncodeDateTime(2026, 3, 3, 8, 0, 0), ""},
            {114, "Haus Beta", kBeta, Id(23), kEmpty, kEmpty, kMe, EncodeDateTime(2026, 3, 4, 8, 0, 0), ""},
            {115, "Ohne Kategorie", kAlpha, Id(21), kEmpty, kEmpty, kMe, EncodeDateTime(2026, 3, 5, 10, 0, 0), ""},
        };
        for (const auto& n : notes) {
            THLDBParams p = P({{"nr", Id(n.N)},
                               {"c", n.Client},
                               {"p", n.Project},
                               {"t", n.Todo},
                               {"k", n.Category},
                               {"u", n.Creator},
                               {"s", n.Subject},
                               {"partner", n.Partner}});
            // The date is added apart from the text values so that it is bound with its own type,
            // not as text.
            p.Add("d", Variant::FromDateTime(n.Created), TFieldType::ftDateTime);
            // The subject is bound to both subject and text, so each note starts with a text equal
            // to its subject.
            Exec("insert into notes (note_nr, client_nr, project_nr, todo_nr, notecategory_nr, creator_nr, subject, "
                 "text, contactname, date_created) values (:nr, :c, :p, :t, :k, :u, :s, :s, :partner, :d)",
                 p);
        }
        // Matches the one note on the task, 113; deleting that note has to bring the count down to
        // 0.
        Exec("update todo set notecount = 1 where todo_nr = :nr", P({{"nr", kTask}}));
        Commit();
        LogIn({hlrights::SeeNotesOfCompany, hlrights::ViewNotes, hlrights::NewNote, hlrights::EditNote,
               hlrights::DeleteNote});
    }

    // The tree as text: one line per row, indented by its level, with its kind (N note, U creator, G partner,
    // D day, C client, P project, T task, K category, M month) and its caption or subject with the count.
    static std::string Dump(const THLTreeNode& parent, int level = 0) {
        std::string dump;
        for (const auto& child : parent.Children) {
            const TNoteRec* r = HLNoteRecord(*child);
            // The letter is picked by the number of the row's kind, so the string has to follow
            // the order of the note kinds; a kind put in between would shift the letters. A row
            // without a record counts as kind 0 and shows its caption.
            dump += std::string(static_cast<std::size_t>(level) * 2, ' ') + "NUGDCPTKM"[r ? r->Nodetype : 0] + " " +
                    (r && r->Nodetype == ntnNote ? r->subject : child->Value(0));
            // Only rows with a count text get one added, which gives for example "D 02.03.2026
            // (2)".
            if (!child->StaticText(0).empty()) dump += " " + child->StaticText(0);
            dump += "\n" + Dump(*child, level + 1);
        }
        return dump;
    }

    // The statement and the builder get the same filter, because the rows the builder groups have
    // to arrive in the order the statement sorts them for that grouping.
    std::string Read(const THLNotesFilter& filter) {
        const THLListSQL sql = HLBuildNotesSQL(filter, fUser);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        q.Open();
        THLTreeNodes nodes;
        THLNotesTreeBuilder builder(nodes, filter, fUser);
        for (; !q.Eof(); q.Next()) builder.AddItem(q);
        // The counts can be worked out only after the last row has been added.
        HLRecalcNoteGroupCounts(nodes);
        return Dump(nodes.Root());
    }

    // The parts of a notes list tied together as a program would do it. It is built anew for each
    // test, and twice over one store where the saved settings are checked.
    struct TList {
        TList(const THLUserContext& user, THLADConnection* connection, TqdMemIniFile& store)
            : Definition(user), Commands(Core, Definition, user, *connection) {
            Definition.Filter.MasterProject_Nr = Id(21);
            // Drop and CanDrop get the class name of the list the drag comes from; notes are
            // accepted from this name.
            Core.ClassName = "TqdHLTreeNotes";
            Core.SetDefinition(&Definition);
            Core.Connection = connection;
            // the list acts as the fixture's user, in the program's context
            auto context = std::make_shared<THLDesktopContext>(HLDesktopContextOfProgram(user, nullptr));
            context->Connections.Main = connection;
            Core.Context = std::move(context);
            Core.Store = &store;
            // Every TList uses the same tree GUID, so a second one over the same store finds the
            // settings of the first.
            Core.SetTreeGUID("{4B1E7C20-93D5-4A6F-8E12-6C0F2A9B7D31}");
            Core.Initialize();
            // Shows the notes of all users; otherwise note 112, by another user, could be missing.
            Core.SetVisibilitymode(hlvmAll);
        }
        // The first number gets the focus, so the list must not be empty. Each number has to be in
        // the tree already, because the node found is used without a check.
        void Select(const std::vector<std::string>& numbers) {
            Core.ClearSelection(true);
            for (const std::string& nr : numbers) Core.SetNodeState(*HLFindNoteNode(Core.Nodes(), nr), true, false);
            Core.SetFocusedKey(numbers.front());
        }
        TqdHLListCore Core;
        THLNotesListDefinition Definition;
        // Members are built in the order they are declared. Commands is given Core and Definition,
        // so it has to come after both.
        THLNotesCommands Commands;
    };
};

// Each case starts from a fresh filter, so no setting is carried over from the case before.
TEST_P(NotesDB, NotesPerMasterFilterAndGrouping) {
    if (IsSkipped()) GTEST_SKIP();
    using F = THLNotesFilter;
    struct Case {
        const char* Name;
        std::function<void(F&)> Set;
        std::string Expected;
    };
    // The starting point of most cases: project 21, whose sub-project 22 is included, with the
    // notes of all users.
    const auto project = [&](F& f) {
        f.MasterProject_Nr = Id(21);
        f.Visibilitymode = hlvmAll;
    };
    const Case cases[] = {
        {"a project with its sub-project, task notes left out; by category name, the note without one first and "
         "without a category row",
         [&](F& f) { project(f); }, "N Ohne Kategorie\nK Besuch\n  N Dach besprochen\nK Telefon\n  N Anruf Statik\n"},
        {"without category grouping, by date",
         [&](F& f) {
             project(f);
             f.GroupByCategory = false;
         },
         "N Anruf Statik\nN Dach besprochen\nN Ohne Kategorie\n"},
        {"with the task notes",
         [&](F& f) {
             project(f);
             f.GroupByCategory = false;
             f.ShowTaskNotes = true;
         },
         "N Anruf Statik\nN Dach besprochen\nN Pläne geschickt\nN Ohne Kategorie\n"},
        {"a task master shows its notes",
         [&](F& f) {
             // Naming the task is enough: ShowTaskNotes stays off and its note is shown
             // nevertheless.
             f.MasterTodo_Nr = kTask;
             f.Visibilitymode = hlvmAll;
         },
         "N Pläne geschickt\n"},
        {"a client: the notes of its projects, by day with counts",
         [&](F& f) {
             // The task note of 3 March is left out here too, so that day has no group row at all.
             f.MasterClient_Nr = kAlpha;
             f.Visibilitymode = hlvmAll;
             f.GroupBy = hlgbnDate;
             f.GroupByCategory = false;
         },
         "D 02.03.2026 (2)\n  N Anruf Statik\n  N Dach besprochen\nD 05.03.2026 (1)\n  N Ohne Kategorie\n"},
        {"own notes only in the own mode",
         [&](F& f) {
             project(f);
             f.Visibilitymode = hlvmOwn;
             f.GroupByCategory = false;
         },
         "N Anruf Statik\nN Ohne Kategorie\n"},
        {"category and creator filters together",
         [&](F& f) {
             project(f);
             f.GroupByCategory = false;
             // The numbers are separated by semicolons, and an entry that is no number does no
             // harm. The two categories would let 111 and 112 through; the creator leaves 112.
             f.FilterNoteCategory_Nr = kPhone + ";" + kVisit + ";nonsense";
             f.FilterUser_Nr = kOther;
         },
         "N Dach besprochen\n"},
        {"a search text with an apostrophe is a bound value",
         [&](F& f) {
             // Put into the statement as plain text, the apostrophe would end the literal and the
             // query would fail. Bound, it just finds nothing.
             project(f);
             f.FilterSubject = "o'k";
         },
         ""},
        {"the subject search ignores case",
         [&](F& f) {
             project(f);
             f.GroupByCategory = false;
             f.FilterSubject = "STATIK";
         },
         "N Anruf Statik\n"},
        {"a date range in whole days",
         [&](F& f) {
             project(f);
             f.GroupByCategory = false;
             f.FilterDate = hlfdDateUserdefined;
             // Taken literally, the range from 12:00 to 1:00 on the same day would be empty. As
             // whole days it covers 2 March, with the notes of 9:00 and 15:00.
             f.FilterDateFrom = EncodeDateTime(2026, 3, 2, 12, 0, 0);
             f.FilterDateTill = EncodeDateTime(2026, 3, 2, 1, 0, 0);
         },
         "N Anruf Statik\nN Dach besprochen\n"},
        {"grouped by creator",
         [&](F& f) {
             project(f);
             f.GroupBy = hlgbnCreator;
             f.GroupByCategory = false;
         },
         "U Anna Ahorn (2)\n  N Anruf Statik\n  N Ohne Kategorie\nU Bert Birke (1)\n  N Dach besprochen\n"},
        {"a statement of projects limits the master's notes to them",
         [&](F& f) {
             project(f);
             // The statement selects names and has its own sorting; it still has to work as a
             // condition on the projects.
             f.FilterProjectsSQL = "select p.projectname from projects p where p.projectname = 'Dach' order by 1";
         },
         "K Besuch\n  N Dach besprochen\n"},
        {"the statement stands for the list of projects",
         [&](F& f) {
             project(f);
             f.IgnoreMasterProject = true;
             f.GroupByCategory = false;
             // The list names project 23, but the statement takes its place: "Haus Beta" does not
             // appear.
             f.FilterProjectGUIDS = {Id(23)};
             f.FilterProjectsSQL = "select p.projectname from projects p where p.projectname = 'Dach'";
         },
         "N Dach besprochen\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        F f;
        c.Set(f);
        EXPECT_EQ(Read(f), c.Expected);
    }
}

TEST_P(NotesDB, DeletingAndMovingNotes) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    // Note 113 hangs on a task and would not be in the list without this, so it could not be
    // selected.
    list.Definition.Filter.ShowTaskNotes = true;
    list.Definition.Filter.GroupByCategory = false;
    ASSERT_TRUE(list.Core.Read());
    std::vector<std::string> deleted;
    // The handler holds a reference to the local vector deleted, so it must be taken back before
    // the test ends.
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            if (type == hlitNote && state == hlicsDelete) deleted.push_back(nr);
        });
    // First every question is answered with no: the command has to report false, and the same
    // notes are still there for the second round.
    auto dialogs = std::make_shared<TScriptedDialogs>(mrNo);
    HLSetDialogInteraction(dialogs);
    list.Select({Id(111), Id(113)});
    EXPECT_FALSE(list.Commands.ExecuteAction(THLListAction::Delete, std::string()));
    // Several notes are asked about by their number; a single one, further down, by its subject.
    EXPECT_EQ(dialogs->Texts.back(), "Wollen Sie die 2 Notizen wirklich löschen?");
    list.Select({Id(113)});
    EXPECT_FALSE(list.Commands.DeleteByNr(Id(113), true));
    EXPECT_EQ(dialogs->Texts.back(), "Wollen Sie die Notiz\r\n\r\n\"Pläne geschickt\"\r\n\r\nwirklich löschen?");
    dialogs = std::make_shared<TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    list.Select({Id(111), Id(113)});
    EXPECT_TRUE(list.Commands.ExecuteAction(THLListAction::Delete, std::string()));
    // A note counts as deleted when its row is gone or marked in storniert; the query accepts
    // both.
    EXPECT_EQ(Count("select count(*) from notes where storniert is null and (note_nr = :a or note_nr = :b)",
                    P({{"a", Id(111)}, {"b", Id(113)}})),
              0);
    EXPECT_EQ(Count("select notecount from todo where todo_nr = :nr", P({{"nr", kTask}})), 0) << "counted again";
    // One message per note, in the order of the list.
    EXPECT_EQ(deleted, (std::vector<std::string>{Id(111), Id(113)}));
    EXPECT_EQ(Dump(list.Core.Nodes().Root()), "N Dach besprochen\nN Ohne Kategorie\n");
    HLSetDialogInteraction(nullptr);
    HLSetItemChangedHandler(nullptr);

    // Dropped on a category row the notes take the category; on a day row its time.
    list.Commands.ExecutePopupmenuCommand(pmcnGroupByCategoryOn);
    // The row is looked for after the grouping was switched on, since category rows exist only
    // then. With 111 deleted, Besuch is the only category left, so the loop can find just this
    // one.
    const THLTreeNode* visit = nullptr;
    for (const THLTreeNode* n : list.Core.Nodes().All())
        if (n->Kind == ntnCategory) visit = n;
    ASSERT_TRUE(visit);
    list.Select({Id(115)});
    EXPECT_FALSE(list.Commands.CanDrop(list.Core, "TqdHLTreeDocuments", *visit)) << "only notes";
    ASSERT_TRUE(list.Commands.Drop(list.Core.ClassName, *visit));
    EXPECT_EQ(Text("select notecategory_nr from notes where note_nr = :nr", P({{"nr", Id(115)}})), kVisit);
    EXPECT_EQ(Dump(list.Core.Nodes().Root()), "K Besuch\n  N Dach besprochen\n  N Ohne Kategorie\n");
    // The note is looked up again by its number, as the drop has put it under another row.
    const THLTreeNode* note = HLFindNoteNode(list.Core.Nodes(), Id(115));
    EXPECT_FALSE(list.Commands.CanDrop(list.Core, list.Core.ClassName, *note)) << "not onto a note";

    // The grouping is kept for the user.
    store.WriteUserParam("Config", "TreeFontScale", Variant(1));
    list.Commands.ExecutePopupmenuCommand(pmcnGroupByMonth);
    const THLListCommand* button = list.Core.FindCommand(pmcnGroupByOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(list.Core, *button), "G:Kategorie/Monat");
    // The second list is never read: the grouping has to come from the store while the list is
    // being set up.
    TList again(fUser, C(), store);
    EXPECT_EQ(again.Definition.Filter.GroupBy, hlgbnMonth);
    EXPECT_TRUE(again.Definition.Filter.GroupByCategory);
}

// The printed notes list: the list's rows (the selected ones when two or more are selected) under the grouping and
// the category, the visible columns (the category column left out while categories group), the text below a note
// that has one; the options offer the new page per group only with a grouping; nothing without notes.
TEST_P(NotesDB, PrintedList) {
    if (IsSkipped()) GTEST_SKIP();
    HLRPEnsureGuiApplication();
    // Gives 111 a text that differs from its subject, so finding it in the print proves that the
    // text itself was printed.
    Exec("update notes set text = :t where note_nr = :nr", P({{"t", "Statik geprüft"}, {"nr", Id(111)}}));
    Exec("update notes set text = :t where note_nr = :nr", P({{"t", "  "}, {"nr", Id(115)}}));
    Commit();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    TRecordingPrintOutputs outputs;
    THLDesktopContext context;
    context.Outputs = &outputs;
    // Before the first read the tree has no notes. The print has to stop before the options are
    // shown, which the empty report name proves.
    EXPECT_FALSE(HLNotesPrint(list.Commands.PrintArgs(), list.Core.Nodes(), fUser, &context, *C())) << "not read";
    EXPECT_EQ(outputs.Options.reportname, "") << "no options without notes";

    // The group rows are made while reading, so the grouping has to be set before Read.
    list.Definition.Filter.GroupBy = hlgbnCreator;
    for (int c = 0; c < hlncCount; ++c) list.Core.SetColumnVisible(c, c != hlncText && c != hlncContactname);
    ASSERT_TRUE(list.Core.Read());
    // The arguments are a copy of the list's present state, taken after grouping and columns were
    // set. Changes to args further down do not reach the list.
    THLNotesPrintArgs args = list.Commands.PrintArgs();
    ASSERT_TRUE(HLNotesPrint(args, list.Core.Nodes(), fUser, &context, *C()));
    EXPECT_EQ(outputs.Options.reportname, "Notes");
    EXPECT_EQ(outputs.Options.arrOptionalParameter[npoNewPagePerGroup], "Neue Seite pro Gruppe anfangen");
    EXPECT_EQ(outputs.Options.arrOptionalParameter[npoPrintColors], "Kunden-/Projektfarben drucken");
    // The print has a heading for notes without a category, while the tree shows them without a
    // category row.
    for (const char* expected : {"Notizen", "Datum", "Betreff", "Ersteller", "Anruf Statik", "Statik geprüft",
                                 "Dach besprochen", "Anna Ahorn", "Bert Birke", "Telefon", "< ohne Kategorie >"})
        EXPECT_NE(outputs.Text.find(expected), std::string::npos) << expected << "\n" << outputs.Text;
    EXPECT_EQ(outputs.Info.ProjectNr, Id(21));
    EXPECT_EQ(outputs.Info.Title, "Notizen");

    // The layout: category as the second group, or as a column with its colour mark.
    const THLReportOptions options = HLNotesReportOptions(args);
    const THLNotesPrintHeader header = HLNotesPrintHeaderOf(args.Filter, fUser, C());
    // The category has two places in the layout: memGHCategory in a group header or memCategory as
    // a column. Exactly one of them may exist, or it would be printed twice or not at all.
    std::unique_ptr<THLReport> report =
        HLNotesBuildReport(args, HLNotesPrintDataset(list.Core.Nodes(), args.Filter.GroupBy), options, header,
                           HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->Template().FindObject("memGHCategory"));
    EXPECT_FALSE(report->Template().FindObject("memCategory"));
    test::TempDir dir("hlnotesprint");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "notes.pdf", {"Notizen", " "}));
    // Reads the text back out of the finished PDF, so the drawing and the fonts are covered as
    // well. This needs pdftotext on the machine; its error output is dropped, so without it only
    // the missing texts below show the cause.
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "notes.pdf") + "' - 2>/dev/null");
    for (const char* expected : {"Notizen", "Anruf Statik", "Statik geprüft", "Bert Birke"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    // The tree is not read again: the same rows give the other layout, because the arguments
    // decide it.
    args.Filter.GroupByCategory = false;
    report = HLNotesBuildReport(args, HLNotesPrintDataset(list.Core.Nodes(), args.Filter.GroupBy), options, header,
                                HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->Template().FindObject("memGHCategory"));
    EXPECT_TRUE(report->Template().FindObject("memCategory"));
    EXPECT_TRUE(report->Template().FindObject("shapeCategory"));

    // Two or more selected notes print alone; one selected note prints all; the creator comes from its group row.
    struct Row {
        std::vector<std::string> Selected;
        int Rows;
    };
    // The list has three notes, 111, 112 and 115. One selected note gives all 3 rows, two selected
    // notes give 2.
    for (const Row& r : {Row{{Id(111)}, 3}, Row{{Id(111), Id(112)}, 2}}) {
        list.Select(r.Selected);
        const auto dataset = HLNotesPrintDataset(list.Core.Nodes(), hlgbnCreator);
        // Stops here on a wrong count, since the creator is read from row 0 next.
        ASSERT_EQ(dataset->RowCount(), r.Rows) << r.Selected.size();
        Variant creator;
        ASSERT_TRUE(dataset->Value(0, "creatorname", creator));
        EXPECT_FALSE(creator.AsString().empty());
    }

    // Without a grouping the new page per group is not offered.
    args.Filter.GroupBy = hlgbnNone;
    // An option with an empty caption is one that is not offered.
    EXPECT_EQ(HLNotesReportOptions(args).arrOptionalParameter[npoNewPagePerGroup], "");
    THLNotesPrintHeader parts;
    parts.ProjectText = "Bau";
    parts.DateRange = "März 2026";
    // The parts that are filled are joined by an underscore; an empty header gives an empty name.
    EXPECT_EQ(HLNotesPrintFileName(parts), "Bau_März 2026");
    EXPECT_EQ(HLNotesPrintFileName({}), "");
    outputs.Cancel = true;
    // Set back to 0 because the print above may have raised it; after cancelled options nothing
    // may be shown.
    outputs.Shown = 0;
    EXPECT_FALSE(HLNotesPrint(args, list.Core.Nodes(), fUser, &context, *C())) << "options cancelled";
    EXPECT_EQ(outputs.Shown, 0);
}

// The partner and the category of the selected notes from the context menu of their columns, and the subject edited
// in place by its creator: the database and the rows take them; inactive categories are not offered.
TEST_P(NotesDB, PartnerCategoryAndSubjectOfSelectedNotes) {
    if (IsSkipped()) GTEST_SKIP();
    TDataBuilder data(C());
    // An inactive category, which has to be missing from the menu although it is in the table.
    data.Row("notecategory", "notecategory_nr")
        .Key(Id(103))
        .Set({{"categoryname", std::string("Alt")}, {"active", 0}})
        .Insert();
    data.Contact(kAlpha).Key(Id(121)).Name("Kern").Set("firstname", std::string("Klaus")).Set("active", 1).Insert();
    data.Contact(kAlpha).Key(Id(122)).Name("Lang").Set("firstname", std::string("Lea")).Set("active", 1).Insert();
    Commit();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    list.Definition.Filter.GroupByCategory = false;
    ASSERT_TRUE(list.Core.Read());
    // Writes a menu as one text: a star for checked, a minus for disabled and a semicolon after
    // each item. "Telefon*-;" is checked and disabled at once.
    const auto captions = [](const THLMenuItems& items) {
        std::string text;
        for (const THLMenuItem& m : items) text += m.Caption + (m.Checked ? "*" : "") + (m.Enabled ? "" : "-") + ";";
        return text;
    };
    list.Select({Id(111)});
    const std::string categories = captions(*list.Commands.ContextMenu(list.Core, hlncCategory));
    EXPECT_EQ(categories.rfind("< Keine >;", 0), 0u) << categories;
    // With a semicolon on both sides the whole caption has to match, and the item can be neither
    // checked nor disabled.
    EXPECT_NE(categories.find(";Besuch;"), std::string::npos) << categories;
    EXPECT_NE(categories.find(";Telefon*-;"), std::string::npos) << "the note's own, checked and disabled";
    EXPECT_EQ(categories.find(";Alt;"), std::string::npos) << "inactive";
    const std::string partners = captions(*list.Commands.ContextMenu(list.Core, hlncContactname));
    EXPECT_NE(partners.find("Kern"), std::string::npos) << partners;
    EXPECT_NE(partners.find("Lang"), std::string::npos) << partners;
    const THLMenuItems menu = *list.Commands.ContextMenu(list.Core, hlncSubject);
    const auto set =
        std::find_if(menu.begin(), menu.end(), [](const THLMenuItem& m) { return m.Caption == "&Kategorie setzen"; });
    ASSERT_NE(set, menu.end()) << captions(menu);
    // The submenu on the subject column and the menu of the category column have to offer the same
    // items in the same state.
    EXPECT_EQ(captions(set->Items), categories);

    list.Select({Id(111), Id(115)});
    list.Commands.ExecutePopupmenuCommand(pmcnSetCategory, std::string(), kVisit);
    list.Commands.ExecutePopupmenuCommand(pmcnSetMaincontact, std::string(), "Lea Lang");
    // The commands write to the database and to the rows, so both are checked; a row left out
    // would show the old value until the next read.
    for (const std::string& nr : {Id(111), Id(115)}) {
        EXPECT_EQ(Text("select notecategory_nr from notes where note_nr = :nr", P({{"nr", nr}})), kVisit);
        EXPECT_EQ(Text("select contactname from notes where note_nr = :nr", P({{"nr", nr}})), "Lea Lang");
        const TNoteRec* r = HLNoteRecord(*HLFindNoteNode(list.Core.Nodes(), nr));
        EXPECT_EQ(std::tie(r->categoryname, r->contactname), std::tie("Besuch", "Lea Lang"));
    }
    EXPECT_EQ(Text("select notecategory_nr from notes where note_nr = :nr", P({{"nr", Id(112)}})), kVisit)
        << "not selected, it had the category already";

    // The subject in place: only the creator's notes, the first line.
    const THLTreeNode* mine = HLFindNoteNode(list.Core.Nodes(), Id(111));
    const THLTreeNode* others = HLFindNoteNode(list.Core.Nodes(), Id(112));
    // EditColumn gives the column that can be edited in place, or -1 when the row has none for
    // this user.
    EXPECT_EQ(list.Core.EditColumn(*mine), hlncSubject);
    EXPECT_EQ(list.Core.EditColumn(*others), -1) << "another user's note";
    // The text is cut at the first line break, so "Statik fertig" is stored and shown and the
    // second line is dropped.
    ASSERT_TRUE(list.Core.SetCellText(*mine, hlncSubject, "Statik fertig\r\nzweite Zeile"));
    EXPECT_EQ(Text("select subject from notes where note_nr = :nr", P({{"nr", Id(111)}})), "Statik fertig");
    EXPECT_EQ(Text("select LastChangeBy_Nr from notes where note_nr = :nr", P({{"nr", Id(111)}})), kMe);
    EXPECT_EQ(HLNoteRecord(*HLFindNoteNode(list.Core.Nodes(), Id(111)))->subject, "Statik fertig");
    EXPECT_FALSE(list.Core.SetCellText(*mine, hlncSubject, "")) << "an empty subject is not written";
    // The list is not built again after this login, so the right has to be looked up at the moment
    // of editing.
    LogIn({hlrights::ViewNotes});
    EXPECT_EQ(list.Core.EditColumn(*mine), -1) << "without the edit right";
}

} // namespace hl::test::documents
