// labels: sqlite
// The drop of mails and files on the task list on SQLite: mail files and dropped messages become tasks with the
// message as their document, other files tasks named after them, the project question without a project, and the
// dialog after the drop.
#include "screens/tasks/HLTodoMailDrop.h"

#include "core/HLFuncsPassword.h"
#include "exchange/HLImportMail.h"
#include "model/documents/tests/HLFuncsDMSFilesFixture.h"
#include "tests/support/HLDBTestServers.h"

namespace hl::test::tododrop {

using dmsfiles::kClient;
using dmsfiles::kProject;
namespace fs = std::filesystem;

// Each test works on its own copy of the mail fixtures under "store" and drops files from "drop",
// so it can add files and links without touching the originals. Drop() runs the code under test,
// Task() and Document() read back what it stored.
class TodoMailDrop : public dmsfiles::DocumentFiles {
protected:
    void SetUp() override {
        DocumentFiles::SetUp();
        // A return or skip inside the base's SetUp does not end this one, and without the check
        // the copying would go on with a fixture that is not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        fs::copy(HL_MAIL_FIXTURES, *fDir / "store", fs::copy_options::recursive);
        // copy_file does not create folders, so "drop" has to exist before the next line.
        fs::create_directories(*fDir / "drop");
        // The stored message has no mail extension; the copy gets one, as a mail file dropped from
        // a folder would have.
        fs::copy_file(*fDir / "store/mail/Inbox/new/1766217600.3.host", *fDir / "drop/besprechung.eml");
    }
    THLOpsContext Ops() { return THLOpsContext{*C(), fMe, Sys(), nullptr}; }
    // The defaults mean no dialog and no question, so a test that leaves out the question passes a
    // project.
    THLTodoDropResult Drop(const THLTodoDropData& data, const std::string& project, bool openDialog = false,
                           const THLTodoDropProjectQuestion& ask = {}) {
        return HLTodoDrop(Ops(), data, std::string(), project, openDialog, ask);
    }
    // The column goes into the statement as text, since SQL cannot bind a column name; pass
    // literals only. The task's number is bound.
    std::string Task(const std::string& nr, const std::string& column) {
        THLDBParams p;
        p.Add("t", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from todo where todo_nr = :t", p, std::string(),
                                     std::string("<null>"), true);
    }
    // The kind and folder of the task's one document.
    std::string Document(const std::string& todoNr) {
        THLDBParams p;
        p.Add("t", Variant(todoNr));
        return HLDBOpenSQLFieldValue(C(),
                                     "select d.type || ' ' || d.documentfolder_nr from documents d join "
                                     "documentprojects l on l.document_nr = d.document_nr where l.todo_nr = :t",
                                     p, std::string(), std::string("<none>"), true);
    }
};

TEST_P(TodoMailDrop, MailFilesAndMessagesBecomeTasksWithTheirMessage) {
    // One mail of each file format, .eml and .msg.
    const std::string mails[] = {*fDir / "drop/besprechung.eml", *fDir / "store/mail/Dateien/lieferung.msg"};
    const THLTodoDropResult two = Drop(THLTodoDropData{{mails[0], mails[1]}, {}}, kProject, true);
    // The tasks are indexed below, so a wrong count ends the test here, with the first error as
    // the message.
    ASSERT_EQ(two.Tasks.size(), 2u) << (two.Errors.empty() ? "" : two.Errors.front());
    EXPECT_EQ(Task(two.Tasks[0], "text"), "[0815] Projektbesprechung");
    EXPECT_EQ(Task(two.Tasks[1], "text"), "Lieferung für Projekt #0815: Termin");
    EXPECT_EQ(Task(two.Tasks[0], "priority"), "4") << "a dropped mail's task is of low priority";
    EXPECT_EQ(Task(two.Tasks[0], "project_nr"), kProject);
    EXPECT_EQ(Task(two.Tasks[0], "attachmentcount"), "1");
    EXPECT_EQ(Document(two.Tasks[1]), std::to_string(dtDatabaseReadOnly) + " " + kHLEmailDocumentFolder);
    EXPECT_TRUE(two.OpenTask.empty()) << "two mails open no dialog";

    // This drop hands over the message's content instead of a path, the second member of the data.
    const THLTodoDropResult one =
        Drop(THLTodoDropData{{}, {Read(*fDir / "store/mail/Dateien/bestellung.eml")}}, kProject, true);
    ASSERT_EQ(one.Tasks.size(), 1u);
    EXPECT_EQ(Task(one.Tasks[0], "text"), "Ihre Bestellung");
    // The dialog opens for a single mail when it is asked for: two mails above open none, and
    // neither does one mail with the flag off below.
    EXPECT_EQ(one.OpenTask, one.Tasks[0]);
    EXPECT_EQ(one.OpenDelayMs, 100);
    EXPECT_TRUE(Drop(THLTodoDropData{{mails[0]}, {}}, kProject, false).OpenTask.empty()) << "the setting is off";
}

TEST_P(TodoMailDrop, OtherFilesAndLinksBecomeTasksNamedAfterThem) {
    const std::string plan = MakeFile("drop/plan.pdf", "PDF");
    // The link has another name than its target and no extension, so the name of the second task
    // shows which of the two was used.
    fs::create_symlink(plan, *fDir / "drop/verweis");
    const THLTodoDropResult r = Drop(THLTodoDropData{{plan, *fDir / "drop/verweis"}, {}}, kProject);
    ASSERT_EQ(r.Tasks.size(), 2u);
    EXPECT_EQ(Task(r.Tasks[0], "text"), "plan.pdf");
    EXPECT_EQ(Task(r.Tasks[1], "text"), "plan.pdf") << "the link's target";
    // Other files get another document type and folder than the mails, whose documents are
    // dtDatabaseReadOnly.
    EXPECT_EQ(Document(r.Tasks[0]), std::to_string(dtLinkServer) + " " + kHLDocumentsDocumentFolder);
    // Drop() was called without openDialog and with two files, yet a task is opened: neither the
    // flag nor the limit to one item that holds for mails applies here. The delay differs too, 10
    // ms against 100.
    EXPECT_EQ(r.OpenTask, r.Tasks[1]) << "the last one";
    EXPECT_EQ(r.OpenDelayMs, 10);
}

TEST_P(TodoMailDrop, WithoutAProjectTheQuestionComesFirst) {
    const THLTodoDropData mail{{*fDir / "drop/besprechung.eml"}, {}};
    std::vector<std::string> asked;
    // Returning false cancels. The titles are kept to show which question was asked.
    auto cancel = [&](const std::string& title, const std::string&, std::string&, std::string&) {
        asked.push_back(title);
        return false;
    };
    // The empty guid here and the empty string in the next call both count as no project.
    EXPECT_TRUE(Drop(mail, std::string(HLEmptyGuid), false, cancel).Tasks.empty());
    EXPECT_TRUE(Drop(THLTodoDropData{{MakeFile("drop/a.txt", "A")}, {}}, "", false, cancel).Tasks.empty());
    EXPECT_EQ(asked, (std::vector<std::string>{"E-Mail hinzufügen", "Dokument hinzufügen"}));
    EXPECT_EQ(Count("select count(*) from todo where project_nr = '" + kProject + "'"), 0) << "cancelled: nothing";

    // The answer goes back through the two references, and true accepts it.
    auto choose = [&](const std::string&, const std::string&, std::string& client, std::string& project) {
        EXPECT_TRUE(client.empty());
        client = kClient;
        project = kProject;
        return true;
    };
    const THLTodoDropResult r = Drop(mail, "", false, choose);
    ASSERT_EQ(r.Tasks.size(), 1u);
    EXPECT_EQ(Task(r.Tasks[0], "project_nr"), kProject);
}

TEST_P(TodoMailDrop, BadItemsAreReportedAndTheRestDropped) {
    // The broken mail comes first and the missing one second, but the errors are expected the
    // other way round: the missing file is reported before the content of the others is. The good
    // mail at the end still becomes a task.
    const THLTodoDropResult r = Drop(
        THLTodoDropData{
            {*fDir / "store/mail/Dateien/kaputt.eml", *fDir / "drop/fehlt.eml", *fDir / "drop/besprechung.eml"}, {}},
        kProject);
    EXPECT_EQ(r.Tasks.size(), 1u);
    ASSERT_EQ(r.Errors.size(), 2u);
    EXPECT_NE(r.Errors[0].find("fehlt.eml"), std::string::npos);
    EXPECT_NE(r.Errors[1].find("kaputt.eml"), std::string::npos);
}

// The suite runs for SQLite alone; the generator puts the kind's name into the test names instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Kinds, TodoMailDrop, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(::hl::test::TestServerEnvKind(kind.param));
                         });

} // namespace hl::test::tododrop
