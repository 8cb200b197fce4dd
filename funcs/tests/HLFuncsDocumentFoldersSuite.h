/*
 * Checks deleting, creating and renaming document folders against a real database while a script
 * answers the dialogs. The fixture inserts one folder, sets the acting user and installs the
 * script. Each test loops over a table of rows: it loads the script, calls the function and
 * compares the recorded dialogs and the stored columns with the row. The database and the script
 * outlive a row, so each loop resets what the row before it left behind and the next one depends
 * on.
 */
#pragma once
// The folders of the document store on a database raised to the program's level, with scripted dialogs. One test
// file per kind instantiates the suite.
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsDocumentFolders.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"

#include <cstdio>
#include <deque>

namespace hl::test::documentfolders {

using hl::test::patchlevel::Id;

class DocumentFolders : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside SetUpAtProgramLevel ends only that call, so without this
        // return the inserts below would run on a database that was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = kActing;
        fScript = std::make_shared<TQueuedDialogs>();
        fScript->ScriptInput = true;
        HLSetDialogInteraction(fScript);
        TDataBuilder(C())
            .Row("documentfolders", "documentfolder_nr")
            .Key(kFolder)
            .Set("foldername", "Verträge")
            .Insert();
    }
    void Document(int n, const std::string& folder, bool deleted) {
        TDataBuilder(C()).Document().Key(Id(n)).Set("documentfolder_nr", folder).CancelledIf(deleted).Insert();
    }
    int InFolder(const std::string& folder) {
        THLDBParams p;
        p.Add("f", Variant(folder));
        return Count("select count(*) from documents where documentfolder_nr = :f", p);
    }
    // The column name is part of the statement text because a name cannot be bound; the number is
    // a parameter. A null column is expected as "<null>", which keeps it apart from an empty text,
    // such as the name of a folder created with no text entered.
    std::string Folder(const std::string& column, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from documentfolders where documentfolder_nr = :nr", p,
                                     std::string(), std::string("<null>"), true);
    }

    const std::string kActing = Id(900), kFolder = Id(50), kGeneral = std::string(HLEmptyGuid);
    std::shared_ptr<TQueuedDialogs> fScript;
};

const std::string kDeleteQuestion =
    "Ablagekategorie löschen|Wollen Sie die Ablagekategorie\r\n\r\n\"Verträge\"\r\n\r\nwirklich löschen?";
// The count is fixed text, so a row that expects this question needs exactly two live documents.
const std::string kMoveQuestion = "Dokumente verschieben|Die Ablagekategorie \"Verträge\" enthält 2 Dokumente. Diese "
                                  "werden in die Kategorie \"Allgemein\" verschoben.\r\n\r\nWollen Sie trotzdem "
                                  "fortfahren?";

// The questions asked and what a delete leaves behind, by the documents of the folder and the answers given.
TEST_P(DocumentFolders, DeleteFolder) {
    struct Row {
        const char* Name;
        int Live, Deleted;
        std::vector<int> Answers;
        std::vector<std::string> Questions;
        bool Result;
    };
    // The move question counts live documents only, but a confirmed delete moves the deleted ones
    // too. With 2 live and 1 deleted it speaks of 2 documents, and afterwards all 3 are in
    // kGeneral. With 0 live and 2 deleted it is not asked, yet both are moved.
    const Row rows[] = {
        {"empty folder", 0, 0, {HLDialogIdYes}, {kDeleteQuestion}, true},
        {"only deleted documents", 0, 2, {HLDialogIdYes}, {kDeleteQuestion}, true},
        {"live documents", 2, 1, {HLDialogIdYes, HLDialogIdYes}, {kDeleteQuestion, kMoveQuestion}, true},
        {"no to the first question", 2, 0, {HLDialogIdNo}, {kDeleteQuestion}, false},
        {"no to moving", 2, 0, {HLDialogIdYes, HLDialogIdNo}, {kDeleteQuestion, kMoveQuestion}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A confirmed row leaves documents in kGeneral and a mark in storniert, which would
        // falsify the counts and the mark checked for the next row.
        Exec("delete from documents");
        Exec("update documentfolders set storniert = null");
        int n = 100;
        for (int i = 0; i < row.Live; ++i) Document(++n, kFolder, false);
        for (int i = 0; i < row.Deleted; ++i) Document(++n, kFolder, true);
        // This document belongs to another folder and must stay there whatever the answers are.
        Document(++n, Id(51), false);
        fScript->Shown.clear();
        fScript->Icons.clear();
        fScript->Answers.assign(row.Answers.begin(), row.Answers.end());
        EXPECT_EQ(HLDeleteDocumentFolder(nullptr, kFolder, *C()), row.Result);
        EXPECT_EQ(fScript->Shown, row.Questions);
        ASSERT_FALSE(fScript->Icons.empty());
        EXPECT_EQ(fScript->Icons[0], "icoDelete");
        EXPECT_EQ(InFolder(kFolder), row.Result ? 0 : row.Live + row.Deleted);
        EXPECT_EQ(InFolder(kGeneral), row.Result ? row.Live + row.Deleted : 0);
        EXPECT_EQ(InFolder(Id(51)), 1);
        EXPECT_EQ(Folder("storniert", kFolder) != "<null>", row.Result);
        EXPECT_FALSE(C()->InTransaction());
    }
}

// A new folder takes the entered text (also an empty one) and the acting user; cancel leaves the identifier alone.
TEST_P(DocumentFolders, NewAndRenameFolder) {
    struct Row {
        bool Ok;
        std::string Text;
    };
    const Row rows[] = {{true, "Rechnungen"}, {true, ""}, {false, "ignored"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        fScript->Shown.clear();
        fScript->InputOk = row.Ok;
        fScript->InputText = row.Text;
        // After a cancelled dialog this text must come back both as the result and in nr.
        std::string nr = "unchanged";
        const std::string result = HLNewDocumentFolder(nullptr, nr, *C());
        EXPECT_EQ(result, nr);
        EXPECT_EQ(fScript->Shown, std::vector<std::string>{"Neues Verzeichnis anlegen|Name|Neue Ablagekategorie|250"});
        if (!row.Ok) {
            EXPECT_EQ(nr, "unchanged");
            continue;
        }
        ASSERT_TRUE(HLIsStrictGUID(nr)) << nr;
        EXPECT_EQ(Folder("foldername", nr), row.Text);
        EXPECT_EQ(Folder("creator_nr", nr), kActing);
        EXPECT_NE(Folder("date_created", nr), "<null>");
        EXPECT_NE(Folder("lastchange", nr), "<null>");
    }
    for (const Row& row : rows) {
        SCOPED_TRACE("rename " + row.Text);
        fScript->Shown.clear();
        fScript->InputOk = row.Ok;
        fScript->InputText = row.Text;
        std::string name = "Verträge";
        EXPECT_EQ(HLRenameDocumentFolder(nullptr, kFolder, name, *C()), row.Ok);
        EXPECT_EQ(fScript->Shown, std::vector<std::string>{"Verzeichnis umbenennen|Neuer Name|Verträge|250"});
        EXPECT_EQ(Folder("foldername", kFolder), row.Ok ? row.Text : "Verträge");
        if (!row.Ok) {
            EXPECT_EQ(name, "Verträge");
        }
        // Puts the name back: the cancelled row follows the one that stored an empty name, and it
        // expects "Verträge" in the table.
        Exec("update documentfolders set foldername = 'Verträge' where documentfolder_nr = '" + kFolder + "'");
    }
}

} // namespace hl::test::documentfolders
