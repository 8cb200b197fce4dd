/*
 * Puts a list core, its definition and its commands into one helper object, runs commands on it
 * and checks the outcome in the list's rows, in the tables by SQL and in the recorded change
 * notices. A test logs in and writes the settings, makes the list, reads it, selects rows and then
 * executes a command, which takes its documents from that selection. Rows exist only after a read,
 * so selecting or looking one up has to follow it. Message boxes and change notices go through
 * handlers of the whole program, which the fixture takes back at the end.
 */
#pragma once
// The document list's commands on a database: which commands the rights, the selection, the read-only state and
// the document kinds allow, the context menu, deleting the selected documents with their links and the tasks'
// attachment counts, moving links to another client or project, dropping a document on a folder, task or project
// row, checking out and in, and the grouping and type-filter commands with the user parameters they write.
#include "screens/documents/HLDocumentsCommands.h"
#include "screens/documents/tests/HLDocumentsFixtureDB.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "exchange/HLImportMail.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "model/HLItemChanged.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "tests/support/HLTestSupport.h"

namespace hl::test::documents {

class DocumentsCommandsDB : public DocumentsQueryDB {
protected:
    // A list of the project "Bau" with its commands over the fixture's database.
    struct TList {
        // The store is passed in and has to outlive the list; two lists over one store share what
        // the user's parameters keep. These are applied by the end of the constructor: the
        // grouping test checks the filter of a new list without reading it.
        TList(const THLUserContext& user, THLADConnection* connection, TqdMemIniFile& store)
            : Definition(user), Commands(Core, Definition, user, *connection) {
            Definition.Filter.MasterProject_Nr = Id(21);
            Definition.Filter.FollowServerFileLinks = false;
            // A drop names its source by this class name. The drop test passes it back as the
            // source and sees another name refused.
            Core.ClassName = "TqdHLTreeDocuments";
            Core.SetDefinition(&Definition);
            Core.Connection = connection;
            // the list acts as the fixture's user, in the program's context
            auto context = std::make_shared<THLDesktopContext>(HLDesktopContextOfProgram(user, nullptr));
            context->Connections.Main = connection;
            Core.Context = std::move(context);
            Core.Store = &store;
            // The same for every list made here, so that a second list over the same store counts
            // as the same list of the user and not as a new one.
            Core.SetTreeGUID("{2C6E0A14-8B3F-4D75-A9E2-51F7C0D38B46}");
            Core.Initialize();
            Core.SetVisibilitymode(hlvmAll);
        }
        // Selects the rows and focuses the first. The numbers must not be empty, since front() is
        // read, and each must be a row of the list, since Find gives null for an absent key and
        // its result is dereferenced. Call it after a read.
        void Select(const std::vector<std::string>& numbers) {
            Core.ClearSelection(true);
            for (const std::string& nr : numbers) Core.SetNodeState(*Core.Nodes().Find(nr), true, false);
            Core.SetFocusedKey(numbers.front());
        }
        // The first row of the kind with the caption.
        const THLTreeNode* Row(THLDocumentNodeType kind, const std::string& caption) const {
            // The kind is compared as well as the text of the first column, because a document or
            // a project may carry the same caption as a folder.
            for (const THLTreeNode* n : Core.Nodes().All())
                if (n->Kind == kind && n->Value(0) == caption) return n;
            return nullptr;
        }
        void FocusRow(const THLTreeNode& node) {
            Core.ClearSelection(true);
            Core.SetFocusedKey(node.Key);
        }
        // The members are constructed in the order of their declaration, and Commands is made over
        // Core and Definition, so it has to stay behind both.
        TqdHLListCore Core;
        THLDocumentsListDefinition Definition;
        THLDocumentsCommands Commands;
    };

    void SetUp() override {
        DocumentsQueryDB::SetUp();
        // Without this check a skipped or failed base SetUp would go on to use the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = kMe;
        // The starting set of rights. Tests that need fewer log in again with their own set or
        // withdraw single rights; a list works for the user logged in at the time.
        LogIn({hlrights::SeeDocumentsOfCompany, hlrights::ViewDocuments, hlrights::EditDocument,
               hlrights::DeleteDocument, hlrights::NewDocument, hlrights::DeleteDocumentFolder,
               hlrights::EditDocumentFolder, hlrights::NewReminder});
        // The handler captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed; otherwise a later change would write into a dead object.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                Broadcasts.push_back({type, state, nr});
            });
    }
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        // Several tests install their own dialogs and leave them in place, so they are taken back
        // here for all of them.
        HLSetDialogInteraction(nullptr);
        DocumentsQueryDB::TearDown();
    }
    // Deleting marks a row in storniert and keeps it, so 1 means present and not cancelled, 0
    // cancelled or absent. Table and key become part of the statement's text and have to be names
    // written in the test; only the number is bound.
    int Alive(const std::string& table, const std::string& key, const std::string& nr) {
        return Count("select count(*) from " + table + " where " + key + " = :nr and storniert is null",
                     P({{"nr", nr}}));
    }
    std::string Field(const std::string& sql, const std::string& nr) { return Text(sql, P({{"nr", nr}})); }

    struct TBroadcast {
        THLItemType Type;
        THLItemChangedState State;
        std::string Nr;
    };
    // Collects the notices in the order they are sent and is not emptied between the steps of a
    // test.
    std::vector<TBroadcast> Broadcasts;
};

TEST_P(DocumentsCommandsDB, CommandsFollowRightsSelectionAndKind) {
    if (IsSkipped()) GTEST_SKIP();
    // Document 52 loses its extension here; the cases that need an extension select it for the
    // refusal and document 51 for the permission.
    Exec("update documents set filename = 'ohneendung' where document_nr = :nr", P({{"nr", Id(52)}}));
    Commit();
    TqdMemIniFile store;
    // A copy, because the cases withdraw rights from fUser itself; the loop logs in with this full
    // set again before each case.
    const std::vector<std::string> all(fUser.Rights.begin(), fUser.Rights.end());
    // Set is optional and runs between making the list and reading it, so it may change the list,
    // the user's rights or the system settings.
    struct Case {
        const char* Name;
        int Command;
        std::vector<int> Selected; // the first is focused
        bool Expected;
        std::function<void(TList&, THLUserContext&)> Set = {};
    };
    // Without the right alone; without it and every right that grants it (the right to edit documents grants the
    // one to view them).
    const auto withoutOnly = [&](const char* right) {
        // The right is captured by value: it is a parameter of the outer lambda, which has long
        // returned when the case runs, so a reference to it would dangle.
        return [&, right](TList&, THLUserContext&) { WithdrawAndLogIn(*C(), fUser, {right}); };
    };
    const auto without = [&](const char* right) {
        return [&, right](TList&, THLUserContext&) {
            std::vector<std::string> granting;
            for (const std::string& held : all) {
                // Each held right is tried alone against the rules. Holding only EditDocument
                // already gives ViewDocuments, so for ViewDocuments both are withdrawn;
                // withdrawing ViewDocuments alone would leave the command enabled, as the case
                // after it shows.
                THLUserContext only;
                only.Rights = {held};
                if (HLUserHasRightByRules(only, right)) granting.push_back(held);
            }
            WithdrawAndLogIn(*C(), fUser, granting);
        };
    };
    const auto readOnly = [](TList& l, THLUserContext&) { l.Core.ReadOnly = true; };
    // The central stores' folders as the settings dialog writes them.
    const auto stores = [this](const std::string& central, const std::string& hierarchic) {
        // Both folders are written on every call, so nothing of an earlier case remains in the one
        // a case does not care about.
        fStart->WriteSystemSettings([&](TSysConfiguration& s) {
            s.DMSServerPath = central;
            s.DMSServerPathHierarchie = hierarchic;
        });
    };
    // The expected values hold for a project's list with the full rights and neither store folder
    // set; a case with Set departs from that in one point. The two store commands look at their
    // own folder each: with only the central folder set, the project store stays disabled.
    const Case cases[] = {
        {"open one document", pmcdOpen, {51}, true},
        {"open needs the view right", pmcdOpen, {51}, false, without(hlrights::ViewDocuments)},
        {"the edit right grants the view right", pmcdOpen, {51}, true, withoutOnly(hlrights::ViewDocuments)},
        {"open needs exactly one", pmcdOpen, {51, 53}, false},
        {"open with needs an extension", pmcdOpenWith, {52}, false},
        {"open with", pmcdOpenWith, {51}, true},
        {"e-mail needs an extension", pmcdSendByEmail, {52}, false},
        {"into the data safe needs an extension", pmcdSendToSafe, {52}, false},
        {"edit one", pmcdEdit, {51}, true},
        {"edit not two", pmcdEdit, {51, 53}, false},
        {"edit not read-only", pmcdEdit, {51}, false, readOnly},
        {"delete two", pmcdDelete, {51, 53}, true},
        {"delete needs its right", pmcdDelete, {51}, false, without(hlrights::DeleteDocument)},
        {"delete not read-only", pmcdDelete, {51}, false, readOnly},
        {"central store needs its folder", pmcdMoveToServer, {51}, false},
        {"central store with its folder",
         pmcdMoveToServer,
         {51},
         true,
         [&](TList&, THLUserContext&) { stores("/srv/ablage", ""); }},
        {"project store needs its folder",
         pmcdMoveToServerHierarchic,
         {51},
         false,
         [&](TList&, THLUserContext&) { stores("/srv/ablage", ""); }},
        {"project store with its folder",
         pmcdMoveToServerHierarchic,
         {51},
         true,
         [&](TList&, THLUserContext&) { stores("", "/srv/projekte"); }},
        {"new within a project", pmcdNew, {51}, true},
        {"new needs its right", pmcdNew, {51}, false, without(hlrights::NewDocument)},
        {"print a filled list", pmcdPrint, {51}, true},
        {"the e-mail import needs the user's module", pmcdImportEmailsFromOutlook, {51}, false},
        {"collapse after a read with folders open", pmcdExpandAll, {51}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Rights and system settings outlive the list of a case, so both go back to the starting
        // state first. The list itself is new for each case, which also ends a read-only state set
        // by the one before.
        LogIn(all);
        stores("", "");
        TList list(fUser, C(), store);
        // Before the read, so that the rows and the commands both see the changed rights and
        // settings.
        if (c.Set) c.Set(list, fUser);
        ASSERT_TRUE(list.Core.Read());
        std::vector<std::string> numbers;
        for (int n : c.Selected) numbers.push_back(Id(n));
        list.Select(numbers);
        EXPECT_EQ(list.Commands.CheckEnabled(c.Command), c.Expected);
    }
}

TEST_P(DocumentsCommandsDB, TheContextMenuOfAReadOnlyListOpensOnly) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    // Turns a menu into one string, so that a comparison covers the entries, their order and the
    // default at once. Separators are left out, a star marks the default entry, and whatever
    // follows a tab in a caption is cut off; a caption without a tab stays whole.
    const auto captions = [](const THLMenuItems& items) {
        std::string text;
        for (const THLMenuItem& m : items)
            if (!m.IsSeparator()) text += (m.Default ? "*" : "") + m.Caption.substr(0, m.Caption.find('\t')) + "|";
        return text;
    };
    TList list(fUser, C(), store);
    ASSERT_TRUE(list.Core.Read());
    list.Select({Id(51)});
    EXPECT_EQ(captions(*list.Commands.ContextMenu(list.Core, 0)),
              "*&Bearbeiten|Dokument hinzufügen|Ordner hinzufügen|Dokument einscannen|Leere Textdatei|&Löschen|"
              "Öffnen|Öffnen zur Bearbeitung|Synchronisierte Datei reparieren|Per E-Mail versenden|"
              "Speichern unter ...|Dokument in zentrale Ablage schicken|"
              "Dokument in zentrale Ablage (Projektstruktur) schicken|Auschecken (Sperren)|Erinnerung hinzufügen|"
              "Liste &drucken|");
    // Set after the read and without another one: the menu is made when it is asked for, so the
    // change shows at once. With the editing entry gone, the default passes to opening.
    list.Core.ReadOnly = true;
    EXPECT_EQ(captions(*list.Commands.ContextMenu(list.Core, 0)),
              "*Öffnen|Per E-Mail versenden|Speichern unter ...|Liste &drucken|");
    // The type filter never offers the templates; its command leaves the filter unchanged.
    const THLListCommand* types = list.Core.FindCommand(pmcdFilterDocumenttypeOpenPopupMenu);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(captions(types->Menu(list.Core)),
              "*Dateityp|Alle anzeigen|" + HLGetDocumenttypetext(dtDatabase) + "|" +
                  HLGetDocumenttypetext(dtDatabaseReadOnly) + "|" + HLGetDocumenttypetext(dtLink) + "|" +
                  HLGetDocumenttypetext(dtLinkServer) + "|" + HLGetDocumenttypetext(dtLinkServerHierarchic) + "|");
    // A filter is set first, so that a command that reset it would be noticed.
    list.Definition.Filter.FilterFiletype = hldsLink;
    list.Commands.ExecutePopupmenuCommand(pmcdFilterDocumenttypeTemplate);
    EXPECT_EQ(list.Definition.Filter.FilterFiletype, hldsLink);
    // A list of a task offers only the file-link option.
    list.Definition.Filter.MasterTodo_Nr = kTask;
    EXPECT_EQ(captions(list.Core.FindCommand(pmcdOptionsOpenPopupMenu)->Menu(list.Core)),
              "*Optionen|Eigenschaften von Dateiverknüpfungen einlesen|");
}

TEST_P(DocumentsCommandsDB, DeletingCancelsTheDocumentsWithTheirLinksAndRecountsTheTask) {
    if (IsSkipped()) GTEST_SKIP();
    // Set by hand to 1, so that the 0 expected after the deletion can only come from a new count.
    // Document 54 is the one linked to this task.
    Exec("update todo set attachmentcount = 1 where todo_nr = :nr", P({{"nr", kTask}}));
    Commit();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    // Brings the documents of tasks into the list. Document 54 is one of them, and Select needs
    // its row.
    list.Definition.Filter.ShowTaskDocuments = true;
    ASSERT_TRUE(list.Core.Read());
    // Answers every question with No, so the first half of the test may ask but must change
    // nothing.
    auto dialogs = std::make_shared<TScriptedDialogs>(mrNo);
    HLSetDialogInteraction(dialogs);
    list.Select({Id(51), Id(54)});
    EXPECT_FALSE(list.Commands.ExecuteAction(THLListAction::Delete, std::string()));
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    // Several documents are named by their number only; a single one, as below, by its title.
    EXPECT_EQ(dialogs->Texts.back(), "Wollen Sie die 2 Dokumente wirklich löschen?");
    EXPECT_EQ(Alive("documents", "document_nr", Id(51)), 1) << "No deletes nothing";
    list.Select({Id(53)});
    EXPECT_FALSE(list.Commands.DeleteByNr(Id(53), true));
    EXPECT_EQ(dialogs->Texts.back(), "Wollen Sie das Dokument\r\n\r\n\"Vertrag\"\r\n\r\nwirklich löschen?");
    EXPECT_FALSE(list.Commands.DeleteByNr(Id(59), true)) << "not in the list";

    // A new script with the answer Yes and an empty list of texts replaces the first.
    dialogs = std::make_shared<TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    list.Select({Id(51), Id(54)});
    EXPECT_TRUE(list.Commands.ExecuteAction(THLListAction::Delete, std::string()));
    // Each deleted document has to disappear in three places: its own record, its link and its row
    // in the list.
    for (const int n : {51, 54}) {
        EXPECT_EQ(Alive("documents", "document_nr", Id(n)), 0) << n;
        EXPECT_EQ(Alive("documentprojects", "document_nr", Id(n)), 0) << n;
        EXPECT_EQ(list.Core.Nodes().Find(Id(n)), nullptr) << n;
    }
    EXPECT_EQ(Alive("documents", "document_nr", Id(55)), 1) << "the others stay";
    EXPECT_EQ(Count("select attachmentcount from todo where todo_nr = :nr", P({{"nr", kTask}})), 0);
    // The figure behind a folder has to agree with the documents left below it: one in the first,
    // two in the second.
    EXPECT_EQ(DocumentsTreeDump(list.Core.Nodes().Root()),
              "F Allgemein / 1\n  D Doppelt\nF Verträge / 2\n  D Plan\n  D Vertrag\n");
    std::vector<std::string> deleted;
    bool taskChanged = false;
    // Only deletions are collected for documents, while any change of the task counts, since its
    // attachment count is what changed.
    for (const TBroadcast& b : Broadcasts) {
        if (b.Type == hlitDocument && b.State == hlicsDelete) deleted.push_back(b.Nr);
        taskChanged = taskChanged || (b.Type == hlitTodo && b.Nr == kTask);
    }
    // One notice for each deleted document in the order of the selection. As the notices were not
    // cleared in between, this also shows that the refused deletions sent none.
    EXPECT_EQ(deleted, (std::vector<std::string>{Id(51), Id(54)}));
    EXPECT_TRUE(taskChanged);
}

TEST_P(DocumentsCommandsDB, LinksMoveUnlessBoundToATaskOrProject) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    list.Definition.Filter.ShowTaskDocuments = true;
    ASSERT_TRUE(list.Core.Read());
    auto dialogs = std::make_shared<TScriptedDialogs>(mrOk);
    HLSetDialogInteraction(dialogs);
    // The {fn ...} escape leaves the spelling of the concatenation to the database driver. The
    // result is both identifiers in a row, so one comparison such as kBeta + Id(23) checks client
    // and project together.
    const std::string link = "select {fn concat(client_nr, project_nr)} from documentprojects where "
                             "documentproject_nr = :nr";
    EXPECT_FALSE(list.Commands.MoveSelectedNodesToAnotherClientOrProject(kEmpty, Id(23))) << "no client";
    list.Select({Id(51), Id(54)});
    // True although only one of the two links moves: the one bound to the task stays and is
    // reported by a message, and the other is not held back by it.
    EXPECT_TRUE(list.Commands.MoveSelectedNodesToAnotherClientOrProject(kBeta, Id(23)));
    EXPECT_EQ(Field(link, Id(81)), kBeta + Id(23));
    EXPECT_EQ(Field(link, Id(84)), kAlpha + Id(21)) << "bound to a task";
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts.back(), "Das Dokument kann nicht zu einem anderen Kunden verschoben werden da es mit der "
                                     "Aufgabe\r\n\r\n'Pläne'\r\n\r\nverknüpft ist.");
    EXPECT_EQ(list.Core.Nodes().Find(Id(51)), nullptr) << "no longer of this project";
    // Asserted first because Select would dereference a missing row.
    ASSERT_TRUE(list.Core.Nodes().Find(Id(53)));
    list.Select({Id(53)});
    // No target project is given, and a link that has a project then stays. The link of document
    // 51 had one too, Id(21), but was given Id(23) in its place. The result is true even though
    // nothing moved, so only the table and the message tell the outcome.
    EXPECT_TRUE(list.Commands.MoveSelectedNodesToAnotherClientOrProject(kBeta, kEmpty));
    EXPECT_EQ(Field(link, Id(83)), kAlpha + Id(21)) << "bound to a project";
    EXPECT_NE(dialogs->Texts.back().find("mit dem Projekt\r\n\r\n'"), std::string::npos);
}

TEST_P(DocumentsCommandsDB, DroppedOnAFolderTaskOrProjectRow) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    // The list changes from one project to the whole client and is grouped by project, so that it
    // also has a row for the project Id(22) to drop on. The filter has to be complete before the
    // read.
    list.Definition.Filter.MasterProject_Nr.clear();
    list.Definition.Filter.MasterClient_Nr = kAlpha;
    list.Definition.Filter.GroupBy = hlgbdProject;
    list.Definition.Filter.ShowTaskDocuments = true;
    ASSERT_TRUE(list.Core.Read());
    const THLTreeNode* contracts = list.Row(ntdDocumentFolder, "Verträge");
    ASSERT_TRUE(contracts);
    list.Select({Id(51)});
    // The target is the same in both calls; only the name of the source list differs, and the
    // foreign one is refused.
    EXPECT_FALSE(list.Commands.CanDrop(list.Core, "TqdHLTreeTodo", *contracts)) << "only rows of a document list";
    EXPECT_TRUE(list.Commands.CanDrop(list.Core, list.Core.ClassName, *contracts));
    EXPECT_TRUE(list.Commands.Drop(list.Core.ClassName, *contracts));
    EXPECT_EQ(Field("select documentfolder_nr from documents where document_nr = :nr", Id(51)), kContracts);
    ASSERT_FALSE(Broadcasts.empty());
    EXPECT_EQ(Broadcasts.back().State, hlicsUpdateAndSelect);

    // Onto a project row: a link bound to a task stays, another takes the project and its client.
    ASSERT_TRUE(list.Core.Read());
    const THLTreeNode* old = nullptr;
    // Looks for the row by the project number in its record and not by its caption.
    // HLDocumentRecord may give null for a row, hence the check before the fields are read.
    for (const THLTreeNode* n : list.Core.Nodes().All())
        if (const TDocumentRec* r = HLDocumentRecord(*n); r && r->Nodetype == ntdProject && r->project_nr == Id(22))
            old = n;
    ASSERT_TRUE(old);
    auto dialogs = std::make_shared<TScriptedDialogs>(mrOk);
    HLSetDialogInteraction(dialogs);
    list.Select({Id(54)});
    // Here a link that stays makes the result false, unlike the move command above, which reported
    // success in the same situation. The reason comes as one message.
    EXPECT_FALSE(list.Commands.Drop(list.Core.ClassName, *old));
    EXPECT_EQ(dialogs->Texts.size(), 1u);
    list.Select({Id(53)});
    // Document 53 goes along this time: the target row brings a project, where the move to a
    // client without one left its link in place.
    EXPECT_TRUE(list.Commands.Drop(list.Core.ClassName, *old));
    EXPECT_EQ(Field("select project_nr from documentprojects where documentproject_nr = :nr", Id(83)), Id(22));

    // Without the right to edit documents nothing is taken.
    LogIn({hlrights::SeeDocumentsOfCompany});
    EXPECT_FALSE(list.Commands.CanDrop(list.Core, list.Core.ClassName, *old));
}

TEST_P(DocumentsCommandsDB, CheckOutAndInAndTheGroupingKeptForTheUser) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    store.WriteUserParam("Config", "TreeFontScale", Variant(1)); // a store with settings in it
    TList list(fUser, C(), store);
    ASSERT_TRUE(list.Core.Read());
    list.Select({Id(51)});
    list.Commands.ExecutePopupmenuCommand(pmcdCheckOut);
    // The database is asked apart from the row below, since the command has to write the state and
    // also bring it into the list.
    EXPECT_EQ(Count("select state from documents where document_nr = :nr", P({{"nr", Id(51)}})), dsCheckedOut);
    EXPECT_EQ(Field("select checkedoutby_nr from documents where document_nr = :nr", Id(51)), kMe);
    // The row is looked up after the command, because checking out reads the list again.
    const TDocumentRec* rec = HLDocumentRecord(*list.Core.Nodes().Find(Id(51)));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->documentstate, dsCheckedOut) << "read again";
    list.Select({Id(51)});
    list.Commands.ExecutePopupmenuCommand(pmcdCheckIn);
    EXPECT_EQ(Count("select state from documents where document_nr = :nr", P({{"nr", Id(51)}})), dsCheckedIn);

    list.Commands.ExecutePopupmenuCommand(pmcdGroupByCreator);
    EXPECT_EQ(list.Definition.Filter.GroupBy, hlgbdCreator);
    const THLListCommand* button = list.Core.FindCommand(pmcdGroupByOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(list.Core, *button), "G:" + HLDocumentsGroupByText(hlgbdCreator, true));
    // The command has read the list again already: the first row below the root is one of the new
    // grouping, without a call to Read here.
    EXPECT_EQ(list.Core.Nodes().Root().Children.front()->Kind, ntdCreator);
    list.Commands.ExecutePopupmenuCommand(pmcdGroupByFolderOff);
    list.Commands.ExecutePopupmenuCommand(pmcdFilterDocumenttypeLink);
    // Document 51 is not a plain link, so its title must be gone from the tree once the filter is
    // on.
    EXPECT_EQ(DocumentsTreeDump(list.Core.Nodes().Root()).find("D Angebot"), std::string::npos) << "links only";
    // Made while the first list is still alive and has not been told to write anything, so the
    // commands themselves must have stored the grouping, the folder level and the type filter.
    TList again(fUser, C(), store);
    EXPECT_EQ(again.Definition.Filter.GroupBy, hlgbdCreator);
    EXPECT_FALSE(again.Definition.Filter.GroupByFolder);
    EXPECT_EQ(again.Definition.Filter.FilterFiletype, hldsLink);
}

// The printed list runs the list's statement: the grouping as groups above the folders, the visible columns in
// their order (a grouped-by column left out), the description below its document, the title stretched when the
// file name is hidden; the masters in the header and the file name; nothing without a statement or rows.
TEST_P(DocumentsCommandsDB, PrintedList) {
    if (IsSkipped()) GTEST_SKIP();
    HLRPEnsureGuiApplication();
    Exec("update documents set comment = :c where document_nr = :nr", P({{"c", "Erste Fassung"}, {"nr", Id(51)}}));
    Commit();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    // Takes the place of the printer and the preview: it keeps the options, the text and the
    // document information of a print and counts in Shown how often one was given out.
    TRecordingPrintOutputs outputs;
    THLDesktopContext context;
    context.Outputs = &outputs;
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    // Default arguments carry no statement. The print then has to stop with the message before any
    // output is made.
    THLDocumentsPrintArgs unread;
    EXPECT_FALSE(HLDocumentsPrint(unread, fUser, &context, *C())) << "no statement yet";
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Text, "Keine Datenmenge für Druck vorhanden.");
    EXPECT_EQ(outputs.Shown, 0);

    // Every column is switched explicitly, so the result does not depend on which ones start
    // visible.
    for (int c = 0; c < hldcCount; ++c)
        list.Core.SetColumnVisible(c, c == hldcTitle || c == hldcDocumentNumber || c == hldcFilename ||
                                          c == hldcClientname || c == hldcSecuritylevel);
    list.Definition.Filter.GroupBy = hlgbdClient;
    ASSERT_TRUE(list.Core.Read());
    THLDocumentsPrintArgs args = list.Commands.PrintArgs();
    // The order is the one the list shows its columns in, not the order they are named in above.
    EXPECT_EQ(args.VisibleColumns,
              (std::vector<int>{hldcTitle, hldcDocumentNumber, hldcSecuritylevel, hldcFilename, hldcClientname}));
    ASSERT_TRUE(HLDocumentsPrint(args, fUser, &context, *C()));
    EXPECT_EQ(outputs.Options.reportname, "Documents");
    EXPECT_EQ(outputs.Options.orientation, 1);
    EXPECT_TRUE(outputs.Options.showheader);
    for (const char* expected : {"Dokumentenliste", "Bezeichnung", "Dok.Nr.", "Dateiname", "Angebot", "Doppelt",
                                 "Vertrag", "Erste Fassung", "Allgemein", "Verträge", "Alpha"})
        EXPECT_NE(outputs.Text.find(expected), std::string::npos) << expected << "\n" << outputs.Text;
    EXPECT_EQ(outputs.Text.find("Gelöscht"), std::string::npos) << outputs.Text;
    EXPECT_EQ(outputs.Info.Title, "Dokumentenliste");
    EXPECT_EQ(outputs.Info.ClientNr, kAlpha);
    EXPECT_EQ(outputs.Info.ProjectNr, Id(21));
    // rfind with position 0 finds the text only at the very beginning, so this checks that the
    // proposed file name starts with the client.
    EXPECT_EQ(outputs.Info.FileName.rfind("Alpha", 0), 0u) << outputs.Info.FileName;

    // The layout by grouping and visible columns.
    const THLReportOptions options = HLDocumentsReportOptions(std::string());
    const THLDocumentsPrintHeader header = HLDocumentsPrintHeaderOf(args.Filter, options, fUser, C());
    EXPECT_EQ(std::tie(header.ClientNr, header.PlainClientName), std::tie(kAlpha, "Alpha"));
    EXPECT_NE(header.ProjectName.find("Bau"), std::string::npos) << header.ProjectName;
    // Changes the grouping and the columns in the shared arguments but not their statement: the
    // layouts vary while the rows stay those of the read grouped by client. The columns come in as
    // a copy, so args.VisibleColumns itself may be passed.
    const auto build = [&](TqdHLTreeDocumentsGroupBy groupBy, std::vector<int> columns) {
        args.Filter.GroupBy = groupBy;
        args.VisibleColumns = std::move(columns);
        return HLDocumentsBuildReport(args, HLDocumentsPrintDataset(*C(), args.SQL), options, header,
                                      HLFRSettingsOf(SysConfiguration));
    };
    std::unique_ptr<THLReport> report = build(hlgbdClient, args.VisibleColumns);
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->Template().FindObject("memClientname")) << "grouped by client";
    ASSERT_TRUE(report->Template().FindObject("memLabelFilename"));
    EXPECT_GT(report->Template().FindObject("memFilename")->Width, HLRPcm(9.5)) << "the file name takes the rest";
    // With the file name visible the title keeps a fixed 7.5 cm and the file name takes up the
    // free width; without it, further below, the title is the one that stretches.
    EXPECT_EQ(report->Template().FindObject("memTitle")->Width, HLRPcm(7.5));
    test::TempDir dir("hldocprint");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "documents.pdf", {"Dokumentenliste", " "}));
    // Runs the pdftotext program of the machine. Its error output is dropped, so where it is not
    // installed the text is empty and the checks below fail with nothing to show.
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "documents.pdf") + "' - 2>/dev/null");
    for (const char* expected : {"Dokumentenliste", "Angebot", "Erste Fassung", "Verträge"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;

    report = build(hlgbdSecuritylevel, {hldcTitle, hldcClientname, hldcDocumenttype});
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->Template().FindObject("memClientname")) << "grouped by security level";
    const THLRPPage& page = report->Template().Pages[0];
    // The printable width in centimetres, less 3 for each of the two other columns. A page 297 mm
    // wide with margins of 10 mm on both sides would leave 27.7 - 6 = 21.7 cm for the title. The
    // comparison allows a difference of 1 for rounding.
    const double free = HLRPcm((page.PageWidthMM() - page.LeftMargin - page.RightMargin) / 10.0 - 3 - 3);
    EXPECT_NEAR(report->Template().FindObject("memTitle")->Width, free, 1) << "the title takes the rest";

    // Grouped by project, the captions leave out the header's client and project.
    report = build(hlgbdProject, {hldcTitle});
    ASSERT_TRUE(report);
    // Compared as plain text, because here the wording of the group captions matters and not where
    // they stand.
    const std::string text = report->Prepare().PlainText();
    EXPECT_NE(text.find("Dach"), std::string::npos) << text;
    EXPECT_EQ(text.find("Alpha » Bau"), std::string::npos) << text;
    EXPECT_EQ(text.find("Bau » Dach"), std::string::npos) << text;
    EXPECT_EQ(HLDocumentsPrintFileName({"Alpha", "Alpha", kAlpha, "", "", "", ""}, 0, 0), "Alpha");
    EXPECT_EQ(HLDocumentsPrintFileName({}, 0, 0), "");

    // No rows: the information, no print.
    outputs.Shown = 0;
    // Limits the statement to one document that does not exist, so it is valid and runs but
    // returns no rows; the case above had no statement at all.
    args.SQL = HLBuildDocumentsSQL(args.Filter, fUser, Id(999));
    EXPECT_FALSE(HLDocumentsPrint(args, fUser, &context, *C()));
    EXPECT_EQ(outputs.Shown, 0);
    // The first of the two messages is the one from the print without a statement at the
    // beginning.
    EXPECT_EQ(dialogs->Shown.size(), 2u);
}

// The widest values on paper: a title as long as its database column allows, a file name and a comment with words
// longer than their column. With every column shown, on either page, every word lies in its cell and no column leaves
// the paper without the print's warning.
TEST_P(DocumentsCommandsDB, ThePrintedListHoldsItsWidestValues) {
    if (IsSkipped()) GTEST_SKIP();
    HLRPEnsureGuiApplication();
    Exec("update documents set title = :t, filename = :f, comment = :c where document_nr = :nr",
         P({{"t", "Gartengestaltung mit Bewässerung, Beleuchtung, Pflanzplan für Außenanlage Nord"},
            {"f", "/home/anna/Dokumente/Bewässerungssystemsteuerungseinheitsverbindungskabelanschluss.pdf"},
            {"c", "Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungen"},
            {"nr", Id(51)}}));
    Commit();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    // All columns at once leave the least room for each, which is the hardest case for the long
    // words.
    for (int c = 0; c < hldcCount; ++c) list.Core.SetColumnVisible(c, true);
    ASSERT_TRUE(list.Core.Read());
    THLDocumentsPrintArgs args = list.Commands.PrintArgs();
    // Both orientations are laid out from the same arguments; the header and the dataset are made
    // anew for each report.
    for (const int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        THLReportOptions options = HLDocumentsReportOptions(std::string());
        options.orientation = orientation;
        const THLDocumentsPrintHeader header = HLDocumentsPrintHeaderOf(args.Filter, options, fUser, C());
        const auto report = HLDocumentsBuildReport(args, HLDocumentsPrintDataset(*C(), args.SQL), options, header,
                                                   HLFRSettingsOf(SysConfiguration));
        ASSERT_TRUE(report);
        const THLRPPrepared pages = report->Prepare();
        // Compared with an empty list instead of asking for its size, so a failure prints the
        // faults themselves.
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        // With the variable set to a directory, the pages are also written there for a look by
        // eye, as documents-0.pdf and documents-1.pdf. Without it nothing is written, and the test
        // does not depend on the export.
        if (const char* out = std::getenv("HL_PRINT_OUT"))
            HLRPExportPDF(pages, std::string(out) + "/documents-" + std::to_string(orientation) + ".pdf");
    }
}

// Mails dropped without the dialog are stored at once in the mail folder of the list's project: a mail file with the
// kind of the mail-import setting and its name as title, a mail program's message read-only with its subject as
// title (its temporary file removed); without the right to edit documents nothing.
TEST_P(DocumentsCommandsDB, MailsDroppedAreStoredInTheMailFolder) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    ASSERT_TRUE(list.Core.Read());
    test::TempDir dir("hldocmail");
    const std::string mail = dir / "Anfrage.eml";
    std::ofstream(mail) << "From: a@example.org\r\nSubject: Anfrage\r\n\r\nText\r\n";
    // Handed over as text, as a mail program delivers it, while the other mail is a file on disk.
    // The two take different ways to the same folder.
    const std::string message = "From: b@example.org\r\nSubject: Angebot Fenster\r\n\r\nText\r\n";
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.DMSImportEmailsMode = hliemDatabase; });
    fStart->WriteUserSettings(kMe, [](TConfiguration& u) { u.DMSOpenDialogOnDropOfEmail = false; });
    const std::vector<std::string> added = list.Commands.DropMails({mail}, {message}, nullptr);
    // The results come in the order files, then messages: index 0 is the file Anfrage.eml, index 1
    // the message with the subject "Angebot Fenster". The title checks below rely on this.
    ASSERT_EQ(added.size(), 2u);
    for (std::size_t k = 0; k < added.size(); ++k) {
        const THLDBParams p = P({{"nr", added[k]}});
        EXPECT_EQ(Text("select documentfolder_nr from documents where document_nr = :nr", p), kHLEmailDocumentFolder);
        // The import setting for the database leads to the read-only kind, for the file as well as
        // for the message.
        EXPECT_EQ(Count("select type from documents where document_nr = :nr", p), dtDatabaseReadOnly);
        EXPECT_EQ(Text("select project_nr from documentprojects where document_nr = :nr", p), Id(21));
        EXPECT_EQ(Text("select client_nr from documentprojects where document_nr = :nr", p), kAlpha);
    }
    EXPECT_EQ(Text("select title from documents where document_nr = :nr", P({{"nr", added[1]}})), "Angebot Fenster");
    EXPECT_NE(Text("select title from documents where document_nr = :nr", P({{"nr", added[0]}})).find("Anfrage"),
              std::string::npos);
    EXPECT_TRUE(list.Core.Nodes().Find(added[1])) << "the list read again with it";
    // Only the beginning of the temporary file's name is known, so every entry of the temporary
    // directory is searched for it.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        EXPECT_EQ(entry.path().filename().string().find("email_Angebot Fenster_"), std::string::npos) << entry.path();
    LogIn({hlrights::ViewDocuments});
    EXPECT_TRUE(list.Commands.DropMails({mail}, {}, nullptr).empty()) << "without the right to edit documents";
}

// The list decides by the settings of the context it was opened in, as the settings dialogs write them: a dropped
// mail goes through the document dialog when the user's setting says so, with the kind of the system's mail import,
// else it is stored at once read-only; "Erinnerung hinzufügen" comes with the reminders module, the grouping by client
// with the clients module. A list in a context on other settings decides by those.
TEST_P(DocumentsCommandsDB, TheListFollowsTheSettingsOfItsContext) {
    if (IsSkipped()) GTEST_SKIP();
    // The right to add reminders is held throughout, so in the cases below the command can only
    // differ by the module.
    LogIn({hlrights::ViewDocuments, hlrights::EditDocument, hlrights::NewDocument, hlrights::NewReminder});
    (void)fStart->Context(kMe); // Anna logs in: her own settings are the program's
    test::TempDir dir("hldocswitches");
    const std::string mail = dir / "Anfrage.eml";
    std::ofstream(mail) << "From: a@example.org\r\nSubject: Anfrage\r\n\r\nText\r\n";
    // "<drop>, reminder <0|1>, client grouping <0|1>", the drop "dialog <kind>" or "stored <kind>".
    const auto seen = [&](TList& list) {
        struct {
            std::string Drop;
            bool Reminder = false, ClientGrouping = false;
        } s;
        // Stands in for the document dialog and notes the kind it would have opened with. As it
        // returns no number, the drop adds nothing, the loop below has nothing to run over and the
        // noted text stays.
        list.Commands.Services.AddWithDialog = [&s](const std::string&, const THLDocumentPresets& p) {
            s.Drop = "dialog " + std::to_string(p.DocumentType);
            return std::string(); // cancelled
        };
        EXPECT_TRUE(list.Core.Read());
        for (const std::string& nr : list.Commands.DropMails({mail}, {}, nullptr))
            s.Drop = "stored " +
                     std::to_string(Count("select type from documents where document_nr = :nr", P({{"nr", nr}})));
        // Read again after the drop, so that the selection and the menu work on the list's present
        // rows.
        EXPECT_TRUE(list.Core.Read());
        list.Select({Id(51)});
        s.Reminder = list.Commands.CheckEnabled(pmcdReminderAdd);
        // The menu is searched for the caption, since the entry is left out when the module is
        // off.
        for (const THLMenuItem& m : list.Core.FindCommand(pmcdGroupByOpenPopupmenu)->Menu(list.Core))
            s.ClientGrouping = s.ClientGrouping || m.Caption == "Kunde";
        return s.Drop + ", reminder " + std::to_string(s.Reminder) + ", client grouping " +
               std::to_string(s.ClientGrouping);
    };
    const std::string dialogLink = "dialog " + std::to_string(dtLinkServer);
    const std::string storedReadOnly = "stored " + std::to_string(dtDatabaseReadOnly);
    // The first case is used again after the loop against the program's settings of the last one,
    // so the two have to differ in the drop, the reminder and the grouping; otherwise that
    // comparison would prove nothing.
    const struct {
        const char* Name;
        std::function<void(TSysConfiguration&)> Sys;
        std::function<void(TConfiguration&)> User;
        std::string Expected;
    } cases[] = {
        {"dialog on, mails linked in the central store, modules on",
         [](TSysConfiguration& s) {
             s.DMSImportEmailsMode = hliemServerLink;
             s.ModuleActiveReminders = true;
             s.ModuleActiveClients = true;
         },
         [](TConfiguration& u) { u.DMSOpenDialogOnDropOfEmail = true; },
         dialogLink + ", reminder 1, client grouping 1"},
        {"dialog off: stored at once in the database, modules off",
         [](TSysConfiguration& s) {
             s.DMSImportEmailsMode = hliemDatabase;
             s.ModuleActiveReminders = false;
             s.ModuleActiveClients = false;
         },
         [](TConfiguration& u) { u.DMSOpenDialogOnDropOfEmail = false; },
         storedReadOnly + ", reminder 0, client grouping 0"},
    };
    TqdMemIniFile store;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both settings are written before the list is made, so the list gets its context with
        // these values in force.
        fStart->WriteSystemSettings(c.Sys);
        fStart->WriteUserSettings(kMe, c.User);
        TList list(fUser, C(), store);
        EXPECT_EQ(seen(list), c.Expected);
    }
    // The program's settings are those of the last case; a list whose context carries the first case's decides by
    // those.
    TSysConfiguration sys;
    // Starts from the stored settings, which are those of the last case, and lays the first case's
    // changes over them in memory only. Nothing is written back, so the program keeps the other
    // values.
    ASSERT_TRUE(sys.ReadConfig(true, C()));
    cases[0].Sys(sys);
    TConfiguration user;
    user.ReadConfig(kMe, C());
    cases[0].User(user);
    TList list(fUser, C(), store);
    // A copy, so the connection and the user stay as they were and the program's own context is
    // not touched.
    auto other = std::make_shared<THLDesktopContext>(*list.Core.Context);
    other->Settings = {&sys, &user};
    // The settings are reachable in two ways, through the context and through the user it carries,
    // and both have to lead to the same objects. They are held as pointers, so sys and user must
    // live as long as the list uses them.
    other->User.Context().Settings = &sys;
    other->User.Context().UserSettings = &user;
    list.Core.Context = other;
    EXPECT_EQ(seen(list), cases[0].Expected);
}

// A mail dropped on a list in a context on other settings than the program's (another database's, or changed since)
// is linked in the central store of the list's settings: the file is copied into that folder, the program's folder
// stays empty.
TEST_P(DocumentsCommandsDB, ADroppedMailIsCopiedIntoTheStoreOfTheListsSettings) {
    if (IsSkipped()) GTEST_SKIP();
    test::TempDir dir("hldocstore");
    const std::string mail = dir / "Anfrage.eml";
    std::ofstream(mail) << "From: a@example.org\r\nSubject: Anfrage\r\n\r\nText\r\n";
    const std::string programs = dir / "program", lists = dir / "list";
    // Both folders have to exist: one receives the copy, and is_empty would throw for the other if
    // it were missing.
    std::filesystem::create_directories(programs);
    std::filesystem::create_directories(lists);
    fStart->WriteSystemSettings([&](TSysConfiguration& s) {
        s.DMSImportEmailsMode = hliemServerLink;
        s.DMSServerPath = programs;
    });
    fStart->WriteUserSettings(kMe, [](TConfiguration& u) { u.DMSOpenDialogOnDropOfEmail = false; });
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true, C()));
    // The folder is the only difference from the program's settings, so where the file ends up
    // shows which of the two was used.
    sys.DMSServerPath = lists;
    TqdMemIniFile store;
    TList list(fUser, C(), store);
    auto other = std::make_shared<THLDesktopContext>(*list.Core.Context);
    // Only the system settings are replaced. The user's remain the program's, with the dialog on a
    // drop switched off just above.
    other->Settings.System = &sys;
    other->User.Context().Settings = &sys;
    list.Core.Context = other;
    ASSERT_TRUE(list.Core.Read());

    const std::vector<std::string> added = list.Commands.DropMails({mail}, {}, nullptr);
    ASSERT_EQ(added.size(), 1u);
    const THLDBParams p = P({{"nr", added[0]}});
    EXPECT_EQ(Count("select type from documents where document_nr = :nr", p), dtLinkServer);
    // The document keeps the path of the copy in the list's store and not the path the mail was
    // dropped from.
    EXPECT_EQ(Text("select filename from documents where document_nr = :nr", p), lists + "/Anfrage.eml");
    EXPECT_TRUE(std::filesystem::exists(lists + "/Anfrage.eml"));
    EXPECT_TRUE(std::filesystem::is_empty(programs)) << "the program's store is not the list's";
}

// An open folder stays open after a read and, through the user parameters, in the next list of the same user.
TEST_P(DocumentsCommandsDB, OpenFoldersStayOpen) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    store.WriteUserParam("Config", "TreeFontScale", Variant(1)); // a store with settings in it
    // A missing row counts as closed, so only a true result shows that the folder is there.
    const auto open = [](const TList& list, const std::string& folder) {
        const THLTreeNode* row = list.Row(ntdDocumentFolder, folder);
        return row && row->Expanded;
    };
    {
        // This list is gone before the next one is made, so the next can know of the open folder
        // only through the store.
        TList list(fUser, C(), store);
        ASSERT_TRUE(list.Core.Read());
        // Everything with children is closed first, because a read may leave folders open; after
        // that only the one opened on purpose can account for the result.
        for (const THLTreeNode* node : list.Core.Nodes().All())
            if (!node->Children.empty()) list.Core.SetNodeExpanded(*node, false);
        const THLTreeNode* contracts = list.Row(ntdDocumentFolder, "Verträge");
        ASSERT_TRUE(contracts);
        list.Core.SetNodeExpanded(*contracts, true);
        ASSERT_TRUE(list.Core.Read());
        EXPECT_TRUE(open(list, "Verträge")) << "after the read";
        EXPECT_FALSE(open(list, "Allgemein"));
        // Puts the state of the folders into the store. The test does this itself, whereas the
        // grouping commands above wrote their parameters on their own.
        list.Core.WriteUserparams("", 0);
    }
    TList next(fUser, C(), store);
    // A new list has no rows until it is read, so the open folders can only show after this.
    ASSERT_TRUE(next.Core.Read());
    EXPECT_TRUE(open(next, "Verträge")) << "in the next list";
    EXPECT_FALSE(open(next, "Allgemein"));
}

} // namespace hl::test::documents
