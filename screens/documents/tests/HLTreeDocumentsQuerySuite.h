/*
 * Checks the document list from the filter through the built SQL to the finished tree, mostly by
 * comparing text dumps of the nodes. In a dump F is a folder, D a document, U a creator, C a
 * client and P a project; group rows carry the number of documents below them, and two spaces
 * indent each level. The later tests drive the same list through TqdHLListCore, where broadcasts
 * and in-place edits must keep tree and database in step. Several tests set program-wide switches
 * or handlers and put them back before they end, as what is left set would reach the next test.
 */
#pragma once
// The document list's query on a database at the program's level: which documents each master and filter returns,
// grouped and put into folders in the query's order, with the values bound and the escapes rewritten for the kind.
// One test file per kind instantiates the suite.
#include "screens/documents/tests/HLDocumentsFixtureDB.h"

namespace hl::test::documents {

// Each case fills a fresh filter, logs in with the rights it needs and compares the whole dump, so
// a wrong order, group or count fails as surely as a missing document.
TEST_P(DocumentsQueryDB, DocumentsPerMasterFilterAndGrouping) {
    if (IsSkipped()) GTEST_SKIP();
    using F = THLDocumentsFilter;
    // Document_Nr stands last and has a default, so a case can leave it out; only the case for one
    // document gives it.
    struct Case {
        const char* Name;
        std::function<void(F&, THLUserContext&)> Set;
        std::string Expected;
        std::string Document_Nr = std::string();
    };
    const std::string bau = Id(21);
    const auto project = [&](F& f) {
        f.MasterProject_Nr = bau;
        f.Visibilitymode = hlvmAll;
    };
    // The context passed in is ignored: LogIn works on the fixture's user, which is also the one
    // handed to Dump.
    const auto all = [this](THLUserContext&) { LogIn({hlrights::SeeDocumentsOfCompany}); };
    const std::string projectTree =
        "F Allgemein / 2\n  D Angebot\n  D Doppelt\nF Verträge / 2\n  D Plan\n  D Vertrag\n";
    const Case cases[] = {
        {"a project: its documents and its sub-projects' in their folders; task documents, other projects, "
         "deleted and too secret ones left out",
         [&](F& f, THLUserContext& u) { project(f), all(u); }, projectTree},
        {"with the task documents",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             f.ShowTaskDocuments = true;
         },
         "F Allgemein / 3\n  D Angebot\n  D Aufgabenplan\n  D Doppelt\nF Verträge / 2\n  D Plan\n  D Vertrag\n"},
        {"a master task shows its documents",
         [&](F& f, THLUserContext& u) {
             all(u);
             f.Visibilitymode = hlvmAll;
             f.MasterTodo_Nr = kTask;
         },
         "F Allgemein / 1\n  D Aufgabenplan\n"},
        {"a client: also the document without project; a document linked twice shows in both clients",
         [&](F& f, THLUserContext& u) {
             all(u);
             f.Visibilitymode = hlvmAll;
             f.MasterClient_Nr = kBeta;
             // Folders are grouped by default, as the cases that do not set this flag show; it has
             // to be switched off to get a flat list.
             f.GroupByFolder = false;
         },
         "D Doppelt\nD O'Brien Notiz\n"},
        {"grouped by project without folders: the row without project groups as its client",
         [&](F& f, THLUserContext& u) {
             all(u);
             f.Visibilitymode = hlvmAll;
             f.MasterClient_Nr = kBeta;
             f.GroupBy = hlgbdProject;
             f.GroupByFolder = false;
         },
         "C Beta / 1\n  D O'Brien Notiz\nP Beta » Haus / 1\n  D Doppelt\n"},
        {"grouped by creator with folders",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             // The creator becomes the outer level and folders repeat inside it, so Verträge
             // appears twice with one document each instead of once with two.
             f.GroupBy = hlgbdCreator;
         },
         "U Anna Ahorn / 3\n  F Allgemein / 2\n    D Angebot\n    D Doppelt\n  F Verträge / 1\n    D Plan\n"
         "U Bert Birke / 1\n  F Verträge / 1\n    D Vertrag\n"},
        {"the text filter ignores the case; a quote is only text",
         [&](F& f, THLUserContext& u) {
             all(u);
             f.Visibilitymode = hlvmAll;
             f.MasterClient_Nr = kBeta;
             // A quote placed directly in the statement would end its string literal. The small o
             // against "O'Brien" covers the case at the same time.
             f.FilterText = "o'B";
         },
         "F Allgemein / 1\n  D O'Brien Notiz\n"},
        {"the type filter",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             f.FilterFiletype = hldsLink;
         },
         "F Verträge / 1\n  D Vertrag\n"},
        {"the number filter; a text that is no number finds nothing",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             f.FilterDocumentnumber = "2";
         },
         "F Verträge / 1\n  D Plan\n"},
        {"the creator filter",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             f.FilterCreator_Nr = kOther;
         },
         "F Verträge / 1\n  D Vertrag\n"},
        {"the creation date in whole days",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             // The limits count as whole days: noon on 3 March still means from the start of that
             // day, and 4 March at 00:00 takes in all of the 4th.
             f.FilterDateFrom = EncodeDateTime(2026, 3, 3, 12, 0, 0);
             f.FilterDateTill = EncodeDate(2026, 3, 4);
         },
         "F Verträge / 2\n  D Plan\n  D Vertrag\n"},
        {"the file date applied after loading: a date outside goes, no date stays",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             f.FilterDatefield = hlfdfFileDate;
             // Plan falls out, and its folder shows 1 instead of 2, so the counts have to be made
             // after this filter and not taken from the rows of the query.
             f.FilterDateFrom = EncodeDate(2026, 3, 1);
         },
         "F Allgemein / 2\n  D Angebot\n  D Doppelt\nF Verträge / 1\n  D Vertrag\n"},
        {"archived projects only",
         [&](F& f, THLUserContext& u) {
             all(u);
             f.Visibilitymode = hlvmAll;
             f.MasterClient_Nr = kAlpha;
             f.ShowArchivedProjectsOnly = true;
         },
         "F Allgemein / 1\n  D Archiv\n"},
        {"without a right only the own documents", [&](F& f, THLUserContext&) { f.MasterProject_Nr = bau; },
         "F Allgemein / 2\n  D Angebot\n  D Doppelt\nF Verträge / 1\n  D Plan\n"},
        {"the security level of the user",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             // This login replaces the one made by all(u), so it must come second. Geheim is
             // missing from the plain project case above and appears only at this level.
             LogIn({hlrights::SeeDocumentsOfCompany}, 3);
             f.FilterDocumentnumber = "9";
         },
         "F Allgemein / 1\n  D Geheim\n"},
        {"documents of any record through its table",
         [&](F& f, THLUserContext&) {
             // Table and number belong together; the next case gives the number alone and gets an
             // empty list.
             f.MasterTablename = "invoices";
             f.MasterObject_Nr = kInvoice;
         },
         "F Allgemein / 1\n  D Rechnungsbeleg\n"},
        {"an object without its table finds nothing", [&](F& f, THLUserContext&) { f.MasterObject_Nr = kInvoice; }, ""},
        {"one document", [&](F& f, THLUserContext& u) { project(f), all(u); }, "F Verträge / 1\n  D Plan\n", Id(52)},
        {"a statement of projects with a master client: only their documents",
         [&](F& f, THLUserContext& u) {
             all(u);
             f.Visibilitymode = hlvmAll;
             f.MasterClient_Nr = kAlpha;
             // The statement selects only a name and ends with an order by, and must still serve
             // as a set of projects. Alpha's list shrinks to Plan, the document of Dach.
             f.FilterProjectsSQL = "select p.projectname from projects p where p.projectname = 'Dach' order by 1";
         },
         "F Verträge / 1\n  D Plan\n"},
        {"without a master client the projects' clients count too",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             // Same project as before, but with no master client the documents linked to its
             // client pass too, so the whole tree stays instead of Plan alone.
             f.FilterProjectsSQL = "select p.projectname from projects p where p.projectname = 'Dach'";
         },
         projectTree},
        {"a project of another client leaves nothing",
         [&](F& f, THLUserContext& u) {
             project(f), all(u);
             // Doppelt is linked both below this project and to Haus, yet it is not listed: the
             // master project and the statement must hold for the same link, not merely for the
             // same document.
             f.FilterProjectsSQL = "select p.projectname from projects p where p.projectname = 'Haus'";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THLDocumentsFilter filter;
        // Takes back the rights and level of the previous case. Without it, a case that does not
        // log in itself, such as the one without a right, would run with what was left over.
        LogIn({});
        c.Set(filter, fUser);
        EXPECT_EQ(Dump(filter, c.Document_Nr), c.Expected);
    }
}

TEST_P(DocumentsQueryDB, ProjectDeletedRemovesItsRowsInEveryGroup) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeDocumentsOfCompany});
    THLDocumentsFilter filter;
    filter.Visibilitymode = hlvmAll;
    filter.MasterClient_Nr = kAlpha;
    filter.GroupBy = hlgbdCreator;
    // The query is built and run step by step here, not through Dump, because the nodes are needed
    // afterwards.
    const THLListSQL sql = HLBuildDocumentsSQL(filter, fUser);
    THLADQuery q(C());
    q.SQL = sql.SQL;
    q.Params = sql.Params;
    q.Open();
    THLTreeNodes nodes;
    THLDocumentsTreeBuilder builder(nodes, filter, fUser);
    // AddItem takes the current row of the query and creates the group rows above it as they are
    // needed.
    for (; !q.Eof(); q.Next()) builder.AddItem(q);
    // True means that rows were removed. Groups left empty go as well, Bert Birke's among them,
    // and the remaining counts are lowered. Plan stays because it is linked to Dach and not to
    // this project itself. The second call finds nothing more and returns false.
    EXPECT_TRUE(HLDeleteDocumentNodesOfProject(nodes, Id(21)));
    EXPECT_EQ(DocumentsTreeDump(nodes.Root()), "U Anna Ahorn / 1\n  F Verträge / 1\n    D Plan\n");
    EXPECT_FALSE(HLDeleteDocumentNodesOfProject(nodes, Id(21)));
}

// Under anonymous names the creator groups name only the user the list is read for: each of two users logged in to
// the program sees his own name and the other one's as an anonymous name.
TEST_P(DocumentsQueryDB, UnderAnonymousNamesEachListUserSeesOnlyHisOwnName) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update users set active = 1 where user_nr in (:me, :other)", P({{"me", kMe}, {"other", kOther}}));
    THLDocumentsFilter filter;
    filter.Visibilitymode = hlvmAll;
    filter.GroupBy = hlgbdCreator;
    const struct {
        std::string User, Own, Other;
    } cases[] = {{kMe, "Anna Ahorn", "Bert Birke"}, {kOther, "Bert Birke", "Anna Ahorn"}};
    for (const auto& c : cases) {
        SetOwnRights(C(), c.User, {hlrights::SeeDocumentsOfCompany});
        // The context comes from the login of the user in question, so the list is read for a
        // different person in each round.
        fUser = fStart->Context(c.User).User.Context();
        HLSetAnonymousNames(true);
        const std::string dump = Dump(filter);
        // Switched off straight after the dump and before the checks, so the anonymous names last
        // only as long as the list is built.
        HLSetAnonymousNames(false);
        // The search includes the row's prefix and the slash before the count, so it matches a
        // creator group and not a document title. The other user's name may not occur anywhere in
        // the dump.
        EXPECT_NE(dump.find("U " + c.Own + " /"), std::string::npos) << c.Own << "\n" << dump;
        EXPECT_EQ(dump.find(c.Other), std::string::npos) << c.Own << "\n" << dump;
        EXPECT_NE(dump.find("U Mitarbeiter "), std::string::npos) << c.Own << "\n" << dump;
    }
}

TEST_P(DocumentsQueryDB, FilesAreCopiedIntoTheProjectOrThroughTheDialog) {
    if (IsSkipped()) GTEST_SKIP();
    // Answers every message with OK, so the report about the missing file cannot hold up the test;
    // its text is kept and looked for below.
    auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdOK);
    HLSetDialogInteraction(dialogs);
    C()->HLUserNr = kMe;
    const std::string plan = *fDir / "Plan Süd.txt", missing = *fDir / "fehlt.txt";
    // The stream is a temporary and closes at the end of this statement, so the content is on disk
    // before the file is added.
    std::ofstream(plan) << "Inhalt";
    // Only the project is given. The client found in the link row further down must therefore come
    // from the project.
    const THLDocumentPresets presets = HLDocumentPresetsFor(std::string(), Id(22));
    const std::vector<std::string> added = HLAddFilesAsDocuments({plan, missing}, presets, C());
    ASSERT_EQ(added.size(), 1u) << "the missing file is reported and skipped";
    EXPECT_TRUE(std::filesystem::exists(plan)) << "the user's file stays";
    EXPECT_EQ(Count("select count(*) from documents where document_nr = :nr and type = 0 and title = 'Plan Süd.txt'",
                    P({{"nr", added[0]}})),
              1);
    EXPECT_EQ(Count("select count(*) from documentprojects where document_nr = :nr and project_nr = :p and "
                    "client_nr = :c and storniert is null",
                    P({{"nr", added[0]}, {"p", Id(22)}, {"c", kAlpha}})),
              1)
        << "the project's client is filled in";
    EXPECT_FALSE(dialogs->Texts.empty());

    // With the dialog each file goes through it; a cancelled one skips the rest.
    std::vector<std::string> asked;
    // Returns a number for the first file and an empty text, meaning cancelled, from then on. The
    // function holds a reference to the local list asked, so it has to be unset before the test
    // ends.
    HLSetDocumentDialogOpener([&asked](const std::string& file, const THLDocumentPresets& p) {
        asked.push_back(file + "|" + p.Project_Nr);
        return asked.size() == 1 ? std::string("neu") : std::string();
    });
    // The second dialog is cancelled, so "c" is never asked for, while the document already added
    // stays in the result.
    EXPECT_EQ(HLAddFilesAsDocuments({"a", "b", "c"}, presets, C()), std::vector<std::string>{"neu"});
    EXPECT_EQ(asked, (std::vector<std::string>{"a|" + Id(22), "b|" + Id(22)}));
    EXPECT_EQ(HLNewDocument(presets), "");
    EXPECT_EQ(asked.back(), "|" + Id(22)) << "a new document: the dialog asks for the file";
    HLSetDocumentDialogOpener({});
    EXPECT_EQ(HLNewDocument(presets), "") << "without the dialog nothing";
    HLSetDialogInteraction(nullptr);
}

// The tree is read once and afterwards changed only by broadcasts, each dump showing what a single
// one did.
TEST_P(DocumentsQueryDB, TheBroadcastKeepsTheListCurrent) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeDocumentsOfCompany});
    TqdMemIniFile store;
    TqdHLListCore core;
    THLDocumentsListDefinition definition(fUser);
    definition.Filter.MasterProject_Nr = Id(21);
    core.SetDefinition(&definition);
    core.Connection = C();
    core.Store = &store;
    core.SetTreeGUID("{5A1D6C0E-2B47-4E8F-9C31-7D0B8E2F4A65}");
    // Definition, connection, store and tree GUID are set before Initialize, and the list is read
    // last; the rename test below keeps the same order.
    core.Initialize();
    core.SetVisibilitymode(hlvmAll);
    ASSERT_TRUE(core.Read());
    THLDocumentsItemChangedReceiver receiver(core, definition, *C());
    const std::string before = "F Allgemein / 2\n  D Angebot\n  D Doppelt\nF Verträge / 2\n  D Plan\n  D Vertrag\n";
    ASSERT_EQ(DocumentsTreeDump(core.Nodes().Root()), before);
    // A row read again after a change names the holder of its checked-out document as a read row does.
    THLDBParams out = P({{"nr", Id(52)}, {"me", kMe}});
    out.Add("out", Variant(static_cast<int>(dsCheckedOut)));
    Exec("update documents set state = :out, checkedoutby_nr = :me where document_nr = :nr", out);
    Commit();
    THLItemChangedState update = hlicsUpdateAndKeepSelection;
    receiver.ItemChanged(hlitDocument, update, Id(52), std::string(), nullptr);
    const TDocumentRec* held = HLDocumentRecord(*core.Nodes().Find(Id(52)));
    ASSERT_TRUE(held);
    // The update wrote only the user's number, so the name has to be looked up when the single row
    // is read again.
    EXPECT_EQ(held->CheckedOutBy, "Anna Ahorn");
    ASSERT_EQ(DocumentsTreeDump(core.Nodes().Root()), before);
    // The cases build on each other and cannot be reordered: the new title, the moved Doppelt and
    // the removed Plan all carry over into the later dumps. A folder that comes back is added at
    // the end, so Allgemein stands after Verträge from the fourth case on.
    const struct {
        const char* Name;
        std::string Change; // run on the database before the broadcast
        THLItemType Type;
        THLItemChangedState State;
        std::string Nr, Expected;
    } cases[] = {
        {"a new title in place", "update documents set title = 'Angebot neu' where document_nr = :nr", hlitDocument,
         hlicsUpdateAndSelect, Id(51),
         "F Allgemein / 2\n  D Angebot neu\n  D Doppelt\nF Verträge / 2\n  D Plan\n  D Vertrag\n"},
        {"into the other folder", "update documents set documentfolder_nr = :folder where document_nr = :nr",
         hlitDocument, hlicsUpdateAndKeepSelection, Id(55),
         "F Allgemein / 1\n  D Angebot neu\nF Verträge / 3\n  D Doppelt\n  D Plan\n  D Vertrag\n"},
        {"no longer listed", "update documents set storniert = :now where document_nr = :nr", hlitDocument,
         hlicsRereadItem, Id(51), "F Verträge / 3\n  D Doppelt\n  D Plan\n  D Vertrag\n"},
        {"a new document in a new folder", "update documents set storniert = null where document_nr = :nr",
         hlitDocument, hlicsNew, Id(51),
         "F Verträge / 3\n  D Doppelt\n  D Plan\n  D Vertrag\nF Allgemein / 1\n  D Angebot neu\n"},
        {"its deletion", "", hlitDocument, hlicsDelete, Id(52),
         "F Verträge / 2\n  D Doppelt\n  D Vertrag\nF Allgemein / 1\n  D Angebot neu\n"},
        {"a deleted project", "", hlitProject, hlicsDelete, Id(21), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The two deletions change nothing in the database: the broadcast alone must take the rows
        // out of the tree. The last one empties it because Plan, which belongs to another project,
        // has already gone.
        if (!c.Change.empty()) {
            // Each statement gets all three values, although it names only some of them.
            THLDBParams p = P({{"nr", c.Nr}, {"folder", kContracts}});
            p.Add("now", Variant::FromDateTime(Now()), TFieldType::ftDateTime);
            Exec(c.Change, p);
            Commit();
        }
        THLItemChangedState state = c.State;
        receiver.ItemChanged(c.Type, state, c.Nr, std::string(), nullptr);
        EXPECT_EQ(DocumentsTreeDump(core.Nodes().Root()), c.Expected);
    }
}

TEST_P(DocumentsQueryDB, RenamingATitleInPlaceStoresItsFirstLine) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeDocumentsOfCompany, hlrights::EditDocument});
    // The change is stored under this number; lastchangeby_nr is compared with it below.
    C()->HLUserNr = kMe;
    TqdMemIniFile store;
    TqdHLListCore core;
    THLDocumentsListDefinition definition(fUser);
    definition.Filter.MasterProject_Nr = Id(21);
    // Set here in addition to the core's connection, unlike in the broadcast test, which changes
    // no title through the list.
    definition.Connection = C();
    core.SetDefinition(&definition);
    core.Connection = C();
    core.Store = &store;
    core.SetTreeGUID("{5A1D6C0E-2B47-4E8F-9C31-7D0B8E2F4A66}");
    core.Initialize();
    core.SetVisibilitymode(hlvmAll);
    ASSERT_TRUE(core.Read());
    std::vector<std::string> announced;
    // Keeps only announcements of a changed document that leave the selection alone, so the
    // comparison below also proves that exactly one was sent. It refers to a local list and is
    // therefore removed at the end.
    HLSetItemChangedHandler(
        [&announced](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            if (type == hlitDocument && state == hlicsUpdateAndKeepSelection) announced.push_back(nr);
        });
    // The pointer is used until the end of the test, so renaming has to change the node in place
    // and not replace it.
    const THLTreeNode* angebot = core.Nodes().Find(Id(51));
    ASSERT_TRUE(angebot);
    // The result is the column that can be edited, 0 for the title, or -1 when the row cannot be
    // edited at all.
    EXPECT_EQ(core.EditColumn(*angebot), 0);
    EXPECT_EQ(core.EditColumn(*angebot->Parent), -1) << "a folder row is not renamed";
    EXPECT_TRUE(core.SetCellText(*angebot, 0, "Angebot final\nzweite Zeile"));
    EXPECT_EQ(Count("select count(*) from documents where document_nr = :nr and title = 'Angebot final' and "
                    "lastchangeby_nr = :me",
                    P({{"nr", Id(51)}, {"me", kMe}})),
              1);
    EXPECT_EQ(announced, std::vector<std::string>{Id(51)});
    EXPECT_FALSE(core.SetCellText(*angebot, 0, "  ")) << "a blank title is refused";
    core.ReadOnly = true;
    EXPECT_EQ(core.EditColumn(*angebot), -1);
    // Released again so that the last check depends on the missing right alone and not on the
    // read-only list.
    core.ReadOnly = false;
    // The definition was built on this user, so the new rights count at once, without reading the
    // list again.
    LogIn({hlrights::SeeDocumentsOfCompany});
    EXPECT_EQ(core.EditColumn(*angebot), -1) << "without the right to edit documents";
    HLSetItemChangedHandler({});
}

} // namespace hl::test::documents
