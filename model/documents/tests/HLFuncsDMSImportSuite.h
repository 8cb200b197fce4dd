/*
 * Runs the import functions against a database and reads the outcome back through SQL and through
 * the files they leave. The fixture extends DocumentFiles, whose folders, recorders and keys the
 * tests use, and adds the call context, a way to read a document's content and a row count. A test
 * makes its input below the test folder, calls the function and compares rows and bytes. The suite
 * names no database kind; a source file that includes it instantiates it for one.
 */
#pragma once
// Documents and tasks made from files without the document dialog, and the MIME part header of stored e-mails, on a
// database at the program's level.
#include "core/qdFuncsGUID.h"
#include "model/documents/HLFuncsDMSImport.h"
#include "model/documents/tests/HLFuncsDMSFilesFixture.h"

namespace hl::test::dmsfiles {

class DocumentImport : public DocumentFiles {
protected:
    THLOpsContext Ops() { return THLOpsContext{*C(), fMe, Sys(), nullptr}; }
    // Writes the document to out/ and reads that copy, so stored and linked kinds are compared the
    // same way. The file name takes eight characters of nr after its first one; an empty nr makes
    // substr(1, 8) throw.
    std::string Content(const std::string& nr) {
        const std::string target = *fDir / ("out/" + nr.substr(1, 8) + ".txt");
        fs::create_directories(fs::path(target).parent_path());
        return Read(SaveDocumentToFile(nr, target, false, nullptr, C()));
    }
    // nr is bound as :n, so the statement has to use that name.
    int Count(const std::string& sql, const std::string& nr) {
        THLDBParams p;
        p.Add("n", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), sql, p, std::string(), 0, true);
    }
};

TEST_P(DocumentImport, FilesAreAddedWithTheValuesTheDialogWouldGive) {
    THLDocumentAddRequest r;
    // The missing file stands in the middle: a result of A and B in that order shows that the call
    // goes on after it and keeps the order.
    r.Files = {MakeFile("in/a.txt", "A"), *fDir / "in/fehlt.txt", MakeFile("in/b.txt", "B")};
    r.ProjectNr = kProject;
    r.ClientNr = kClient;
    const std::vector<std::string> added = AddDocumentsWithoutDialog(Ops(), r);
    ASSERT_EQ(added.size(), 2u) << "the missing file is left out";
    EXPECT_EQ(Content(added[0]), "A");
    EXPECT_EQ(Content(added[1]), "B");
    EXPECT_EQ(Count("select count(*) from documentprojects where document_nr = :n and project_nr = '" + kProject + "'",
                    added[1]),
              1);
    bool told = false;
    // The words may stand in the caption or in the text, so both recorded lists are searched.
    for (const auto* shown : {&fDialogs->Captions, &fDialogs->Texts})
        for (const std::string& text : *shown) told = told || text.find("nicht gefunden") != std::string::npos;
    EXPECT_TRUE(told) << "the missing file is reported";

    THLDocumentAddRequest folder;
    folder.AddFolder = true;
    folder.DocumentType = dtDatabase;
    fs::create_directories(*fDir / "in/ordner");
    folder.Files = {*fDir / "in/ordner"};
    const std::vector<std::string> folders = AddDocumentsWithoutDialog(Ops(), folder);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(Doc(folders[0], "type"), std::to_string(dtLink)) << "a folder is a link";

    EXPECT_TRUE(AddDocumentsWithoutDialog(Ops(), THLDocumentAddRequest()).empty()) << "asked, and no file named";
}

TEST_P(DocumentImport, ADroppedFileBecomesATaskWithTheFileAsItsDocument) {
    fs::create_directories(Sys().DMSServerPathHierarchie);
    // Mode decides the kind: 0 stores the file read-only, 1 copies it to the central folder, 2 to
    // the project structure. The subject is the file name; "Anfrage Müller.eml" loses its
    // extension, "plan.pdf" keeps it.
    const struct {
        const char* Name;
        std::string File;
        int Mode;
        std::string Subject;
        int Kind;
    } cases[] = {
        {"an e-mail file loses its extension, stored", "drop/Anfrage Müller.eml", 0, "Anfrage Müller",
         dtDatabaseReadOnly},
        {"a copy in the central folder", "drop/plan.pdf", 1, "plan.pdf", dtLinkServer},
        {"a copy in the project structure", "drop/skizze.png", 2, "skizze.png", dtLinkServerHierarchic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = MakeFile(c.File, "Inhalt");
        const std::string task = CreateTaskFromFile(Ops(), file, kProject, c.Mode, std::string());
        ASSERT_TRUE(HLIsStrictGUID(task));
        THLDBParams p;
        p.Add("t", Variant(task));
        THLDBQueryPtr q = HLDBOpenSql(C(), "select text, user_nr, project_nr from todo where todo_nr = :t", p, true);
        q->First();
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->Fields(0).AsString(), c.Subject);
        EXPECT_EQ(q->Fields(1).AsString(), kMe);
        EXPECT_EQ(q->Fields(2).AsString(), kProject);
        // The call gives back the task alone, so its document is looked up through the live link
        // row.
        const std::string doc = HLDBOpenSQLFieldValue(
            C(), "select document_nr from documentprojects where todo_nr = :t and storniert is null", p, std::string(),
            std::string(), true);
        ASSERT_FALSE(doc.empty());
        EXPECT_EQ(Doc(doc, "type"), std::to_string(c.Kind));
        EXPECT_EQ(Content(doc), "Inhalt");
    }
    // Count needs a value for :n; a client's key fills it, so the condition leaves the tasks in
    // the count.
    const int tasks = Count("select count(*) from todo where storniert is null and todo_nr <> :n", kClient);
    EXPECT_TRUE(CreateTaskFromFile(Ops(), *fDir / "drop/fehlt.txt", kProject, 0, std::string()).empty());
    EXPECT_EQ(Count("select count(*) from todo where storniert is null and todo_nr <> :n", kClient), tasks)
        << "no task for a missing file";
}

TEST_P(DocumentImport, TheMimeHeaderOfAStoredMailIsRemoved) {
    // The header ends at the first blank line. In the first case the later blank line, between
    // Hallo and Welt, belongs to the text and stays.
    const struct {
        const char* Name;
        std::string Bytes;
        THLDocumentType Kind;
        bool Removed;
        std::string After;
    } cases[] = {
        {"a part header", "--grenze\r\nContent-Type: text/plain\r\n\r\nHallo\r\n\r\nWelt", dtDatabase, true,
         "Hallo\r\n\r\nWelt"},
        {"no leading dashes", "Content-Type: text/plain\r\n\r\nHallo", dtDatabase, false,
         "Content-Type: text/plain\r\n\r\nHallo"},
        {"no blank line", "--grenze\r\nContent-Type: text/plain", dtDatabase, false,
         "--grenze\r\nContent-Type: text/plain"},
        {"a linked file stays as it is", "--grenze\r\n\r\nHallo", dtLink, false, "--grenze\r\n\r\nHallo"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = MakeFile("mail/" + std::to_string(++i) + ".eml", c.Bytes);
        const std::string nr = Add(file, c.Kind);
        ASSERT_FALSE(nr.empty());
        EXPECT_EQ(RemoveMimeHeaderFromDocument(Ops(), nr), c.Removed);
        EXPECT_EQ(Content(nr), c.After);
        if (c.Kind == dtLink) {
            EXPECT_EQ(Read(file), c.Bytes);
        }
    }
    EXPECT_FALSE(RemoveMimeHeaderFromDocument(Ops(), Id(999)));
    std::size_t left = 0;
    // The iterator does not descend, so entries directly in the temporary folder are examined;
    // rfind(prefix, 0) == 0 holds just for names that begin with the prefix.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fFolders.FTemp))
        if (entry.path().filename().string().rfind("hlmime_", 0) == 0) ++left;
    EXPECT_EQ(left, 0u) << "the temporary copies are removed";
}

} // namespace hl::test::dmsfiles
