/*
 * Runs the imports end to end against a database and a copy of the fixture store, and checks both
 * the counts in THLImportSummary and the rows behind them. SetUp prepares a numbered project and a
 * contact whose address matches one sender; the tests then list items, pass the list to an import
 * and query the tables. Identifiers tie the runs together: a mail import records them in its list
 * and beside the store's items, so a later listing leads back to the same task or document. As the
 * tests are TEST_P, they run only in an instantiated suite.
 */
#pragma once
// The imports over the mail and task store on a database at the program's level, from copies of the store's fixture
// folders: mails as tasks and documents in every assign mode, tasks of the task folder, clients of the address book;
// a second run changes instead of duplicating, and a bad item is reported while the rest is imported.
#include "exchange/HLDocumentsMail.h"
#include "exchange/HLImportMail.h"

#include "core/HLClock.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "model/documents/tests/HLFuncsDMSFilesFixture.h"

#include <algorithm>
#include <fstream>

namespace hl::test::mailimport {

using dmsfiles::kClient;
using dmsfiles::kMe;
using dmsfiles::kProject;
using patchlevel::Id;
namespace fs = std::filesystem;

// Key of the project with number 0815, to which the subject "[0815] Projektbesprechung" leads in
// the automatic project mode.
const std::string kNumbered = Id(22);

// Adds the mail store, the numbered project and the contact to the document fixture, which
// provides the connection C() and the directory fDir.
class MailImport : public dmsfiles::DocumentFiles {
protected:
    void SetUp() override {
        DocumentFiles::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it must
        // be asked for here before fDir and the connection are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests write identifiers into the store and even block a file in it, so they work on
        // a copy and leave the fixtures as they are.
        fs::copy(HL_MAIL_FIXTURES, *fDir / "store", fs::copy_options::recursive);
        TDataBuilder(C()).Project(kClient).Key(kNumbered).Main().Name("Messe").Number("0815").Insert();
        TDataBuilder(C()).Contact(kClient).Name("Berg").Email("anna@kunde.example").Set("active", 1).Insert();
        Commit();
        // Counted after the rows above are in, so that Tasks() sees only what a test adds.
        fDefaultTasks = Count("select count(*) from todo");
    }
    // Each call builds a new store object, so what a later listing knows about earlier imports
    // does not come from the object used before.
    THLMailStore Store() { return THLMailStore(THLMailStoreSettings{{*fDir / "store/mail"}, "", ""}); }
    // The entry must name an existing folder, as the result is dereferenced without a check.
    THLMailFolder Folder(const std::string& entry) { return *Store().FolderFromId(entry, "1"); }
    std::vector<THLEmail> List(const std::string& entry, const THLEmailListFilter& filter = {}) {
        return HLListEmails(Store(), Folder(entry), filter, LoadContactEmails(*C()));
    }
    THLMailImportContext Ctx() { return THLMailImportContext{*C(), fMe, nullptr}; }
    // The list is taken by reference because the import puts the identifier of an imported mail
    // into its guid_nr; importing the same list again then changes instead of creating.
    THLImportSummary Import(std::vector<THLEmail>& mails, const THLEmailImportOptions& o) {
        return HLImportEmails(Ctx(), Store(), mails, o);
    }
    // Reads one column of the task with this text. The subject is bound as a parameter, but the
    // column name goes into the SQL as it is and must be a fixed name. A null column yields
    // "<null>", which tells it from an empty text.
    std::string Task(const std::string& column, const std::string& subject) {
        THLDBParams p;
        p.Add("s", Variant(subject));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from todo where text = :s", p, std::string(),
                                     std::string("<null>"), true);
    }
    int Rows(const std::string& sql) { return Count(sql); }
    // The tasks beside those of the default data.
    int Tasks(const std::string& condition = std::string()) {
        // With a condition the default tasks are not subtracted, so the condition must rule them
        // out itself. It is appended as it stands and needs its leading space.
        return Count("select count(*) from todo" + condition) - (condition.empty() ? fDefaultTasks : 0);
    }
    int fDefaultTasks = 0;
    static void ExpectCounts(const THLImportSummary& s, int created, int changed, int skipped, std::size_t errors,
                             const char* what = "") {
        SCOPED_TRACE(what);
        EXPECT_EQ(s.New, created);
        EXPECT_EQ(s.Changed, changed);
        EXPECT_EQ(s.Skipped, skipped);
        // The first error is printed on a mismatch, as the count alone does not tell which item
        // failed or why.
        EXPECT_EQ(s.Errors.size(), errors) << (s.Errors.empty() ? std::string() : s.Errors.front());
    }
};

TEST_P(MailImport, TheListingsFilters) {
    // A filter holds the store's own filter, the text, the combo's index, whether the combo is
    // enabled, and the assign mode. Index 1 asks for a known sender and 2 for a project number; a
    // disabled combo is ignored. The automatic modes filter by themselves, and the project mode
    // needs only a number in the subject: #4711 is listed although no project has it. The subjects
    // are compared in order, so the sorting counts too.
    const struct {
        const char* Name;
        THLEmailListFilter Filter;
        std::vector<std::string> Subjects;
    } cases[] = {
        {"all",
         {},
         {"[0815] Projektbesprechung", "#4711: Angebot",
          "R\xC3\xBC"
          "ckfrage zum Angebot"}},
        {"text without regard to case",
         {{}, "ANGEBOT", 0, true, hlolamProject},
         {"#4711: Angebot", "R\xC3\xBC"
                            "ckfrage zum Angebot"}},
        {"sender among the contacts", {{}, "", 1, true, hlolamProject}, {"#4711: Angebot"}},
        {"project number", {{}, "", 2, true, hlolamProject}, {"[0815] Projektbesprechung", "#4711: Angebot"}},
        {"the combo disabled",
         {{}, "", 1, false, hlolamNone},
         {"[0815] Projektbesprechung", "#4711: Angebot",
          "R\xC3\xBC"
          "ckfrage zum Angebot"}},
        {"automatic client mode", {{}, "", 0, false, hlolamAutomaticClient}, {"#4711: Angebot"}},
        {"automatic project mode",
         {{}, "", 0, false, hlolamAutomaticProject},
         {"[0815] Projektbesprechung", "#4711: Angebot"}},
        {"unread in the store", {{0, 2, 0, 0}, "", 0, true, hlolamProject}, {"[0815] Projektbesprechung"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> subjects;
        for (const THLEmail& m : List("Inbox", c.Filter)) subjects.push_back(m.Item.Subject);
        EXPECT_EQ(subjects, c.Subjects) << c.Name;
    }
}

TEST_P(MailImport, MailsBecomeTasksAndASecondRunChangesThem) {
    std::vector<THLEmail> mails = List("Inbox");
    THLEmailImportOptions o;
    o.ProjectNr = kProject;
    ExpectCounts(Import(mails, o), 3, 0, 0, 0);
    EXPECT_EQ(Task("priority", "[0815] Projektbesprechung"), "2");
    EXPECT_EQ(Task("priority", "#4711: Angebot"), "4");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break the "c" of "ckfrage" would become part of \xBC. Before "r" or "l" no break is needed.
    EXPECT_EQ(Task("priority", "R\xC3\xBC"
                               "ckfrage zum Angebot"),
              "3");
    EXPECT_EQ(Task("attachmentcount", "#4711: Angebot"), "1");
    EXPECT_EQ(Task("project_nr", "#4711: Angebot"), kProject);
    EXPECT_EQ(Task("creator_nr", "#4711: Angebot"), kMe);
    EXPECT_EQ(Rows("select count(*) from documents where documentfolder_nr = '" + std::string(kHLEmailDocumentFolder) +
                   "' and storniert is null"),
              3)
        << "each mail is kept as a message document";
    EXPECT_EQ(Rows("select count(*) from documentprojects d join todo t on t.todo_nr = d.todo_nr"), 3);
    // Kept to show later that the second run updates this row instead of numbering a new one.
    const std::string number = Task("todonumber", "#4711: Angebot");

    // The task is deleted and renamed meanwhile; a new listing finds it through the store's sidecar.
    Exec("update todo set storniert = :now, text = 'umbenannt', project_nr = '" + kNumbered +
         "' where text = '#4711: Angebot'");
    std::vector<THLEmail> again = List("Inbox");
    o.ProjectNr = kNumbered;
    ExpectCounts(Import(again, o), 0, 3, 0, 0);
    EXPECT_EQ(Tasks(), 3) << "no second task";
    EXPECT_EQ(Task("storniert", "#4711: Angebot"), "<null>") << "the deleted task comes back";
    // The row is found by its subject again, so the import has also overwritten the text
    // 'umbenannt'.
    EXPECT_EQ(Task("todonumber", "#4711: Angebot"), number);
    EXPECT_EQ(Task("project_nr", "#4711: Angebot"), kNumbered) << "its project stays";
    EXPECT_EQ(Rows("select count(*) from documents"), 3) << "no second message document";
    // This list was read before the mails had identifiers; the first import filled them in, so no
    // new listing is needed.
    ExpectCounts(Import(mails, o), 0, 3, 0, 0, "the first list knows the identifiers too");
}

TEST_P(MailImport, AnIdentifierThatNamesNoImportedTaskGivesANewOne) {
    std::vector<THLEmail> mails = List("Inbox");
    mails.resize(1);
    // A template lies in the same table as the tasks, so its key is a well-formed identifier that
    // names a row, yet the import must not overwrite that row.
    const std::string templateNr = Id(60);
    Exec("insert into todo (todo_nr, text, istemplate, todonumber) values ('" + templateNr + "', 'Vorlage', 1, 0)");
    // an old database's task without the template flag is no template: the new tasks are numbered after it
    Exec("insert into todo (todo_nr, text, istemplate, todonumber) values ('" + Id(61) + "', 'Alt', null, 500)");
    const std::string ids[] = {templateNr, "keine-guid", "'; drop table todo; --"};
    for (const std::string& id : ids) {
        // The identifier goes through the store and back, as it would after an earlier run.
        // Neither the template's key nor a text that is no GUID may be taken for a task, so each
        // round creates one and replaces the identifier with a new GUID.
        Store().SetIdentifier(mails[0].Folder, mails[0].Item, id);
        std::vector<THLEmail> listed = List("Inbox");
        listed.resize(1);
        listed[0].guid_nr = Store().Identifier(listed[0].Folder, listed[0].Item); // as the store kept it
        ExpectCounts(Import(listed, THLEmailImportOptions{}), 1, 0, 0, 0);
        EXPECT_NE(listed[0].guid_nr, id);
        EXPECT_TRUE(HLIsStrictGUID(Store().Identifier(listed[0].Folder, listed[0].Item)));
    }
    EXPECT_EQ(Rows("select count(*) from todo where istemplate = 1 and text = 'Vorlage'"), 1) << "the template stays";
    // The highest number is 500, on the row whose istemplate is null, so the three rounds give 501
    // to 503. A condition such as istemplate <> 1 would drop the null row and number from a lower
    // start.
    EXPECT_EQ(Rows("select count(*) from todo where todonumber in (501, 502, 503)"), 3);
}

TEST_P(MailImport, TheAutomaticModes) {
    THLEmailImportOptions tasks;
    tasks.AssignMode = hlolamAutomaticProject;
    std::vector<THLEmail> mails = List("Inbox");
    // As tasks all three mails are imported; one without a matching project gets the empty GUID
    // instead of being skipped.
    ExpectCounts(Import(mails, tasks), 3, 0, 0, 0);
    EXPECT_EQ(Task("project_nr", "[0815] Projektbesprechung"), kNumbered);
    EXPECT_EQ(Task("project_nr", "#4711: Angebot"), std::string(HLEmptyGuid)) << "no project 4711";

    THLEmailImportOptions documents;
    documents.ImportType = hlolitDocument;
    documents.AssignMode = hlolamAutomaticProject;
    std::vector<THLEmail> inbox = List("Inbox");
    // Documents need a target: only 0815 matches a project, so the mail with 4711 and the one
    // without a number are skipped. That the first mail is already a task does not keep it from
    // counting as a new document.
    ExpectCounts(Import(inbox, documents), 1, 0, 2, 0);
    EXPECT_EQ(Rows("select count(*) from documentprojects where project_nr = '" + kNumbered + "' and todo_nr = '" +
                   std::string(HLEmptyGuid) + "'"),
              1);

    documents.AssignMode = hlolamAutomaticClient;
    std::vector<THLEmail> byClient = List("Inbox");
    ExpectCounts(Import(byClient, documents), 1, 0, 2, 0, "only the contact's mail");
    ExpectCounts(Import(byClient, documents), 0, 1, 2, 0, "again: changed");
    documents.AssignMode = hlolamNone;
    // Without an assign mode the sender still leads to the client, so the new listing finds the
    // document of the runs before and changes it.
    std::vector<THLEmail> none = List("Inbox");
    ExpectCounts(Import(none, documents), 0, 1, 2, 0, "without assignment: the sender's client as well");
}

TEST_P(MailImport, ABadItemIsReportedAndTheRestImported) {
    std::vector<THLEmail> mails = List("Dateien");
    ASSERT_EQ(mails.size(), 3u);
    THLEmailImportOptions o;
    o.ImportType = hlolitDocument;
    o.ProjectNr = kProject;
    const THLImportSummary s = Import(mails, o);
    // The unreadable mail costs one error, while the other two are stored, each in the format it
    // came in: one msg and one eml.
    ExpectCounts(s, 2, 0, 0, 1);
    EXPECT_NE(s.Text("Die Nachrichten wurden importiert.").find("kaputt.eml"), std::string::npos);
    EXPECT_EQ(Rows("select count(*) from documents where filename like '%_email.msg'"), 1);
    EXPECT_EQ(Rows("select count(*) from documents where filename like '%_email.eml'"), 1);

    // A folder whose sidecar cannot be written leaves nothing behind.
    std::vector<THLEmail> archive = List("Archiv");
    fs::create_directories(*fDir / "store/mail/.hlimport-ids.new"); // the sidecar's temporary file cannot be made
    o.ImportType = hlolitTodo;
    // A task whose identifier was not recorded would be created again by the next run, so a mail
    // is rolled back when the sidecar cannot be written. Each of the two counts as an error and
    // neither as new.
    ExpectCounts(Import(archive, o), 0, 0, 0, 2);
    EXPECT_EQ(Tasks(), 0) << "both rolled back";
}

TEST_P(MailImport, AClosedProjectTakesNoTasks) {
    Exec("update projects set state = 3 where project_nr = '" + kProject + "'");
    std::vector<THLEmail> mails = List("Inbox");
    THLEmailImportOptions o;
    o.ProjectNr = kProject;
    // A refused project leaves every count at 0, errors and skipped items included, so the dialog
    // text checked below is the only sign of the reason.
    ExpectCounts(Import(mails, o), 0, 0, 0, 0);
    ExpectCounts(HLImportStoreTasks(Ctx(), THLTaskStore(*fDir / "store/tasks"),
                                    THLTaskStore(*fDir / "store/tasks").Tasks(), kProject),
                 0, 0, 0, 0);
    EXPECT_EQ(Tasks(), 0);
    EXPECT_FALSE(fDialogs->Texts.empty()) << "the project check said why";
}

TEST_P(MailImport, TasksOfTheTaskFolder) {
    const THLTaskStore store(*fDir / "store/tasks");
    // The clock stands still until the end of the test, so that results that depend on the current
    // day stay the same. The object needs a name, as an unnamed one would end at once.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 12, 28, 12, 0, 0)));
    // Status 0 lists all four tasks; 1 and 2 split them into one and three.
    const struct {
        int Status;
        std::size_t Count;
    } filters[] = {{0, 4}, {1, 1}, {2, 3}, {3, 1}};
    for (const auto& f : filters)
        EXPECT_EQ(HLListStoreTasks(store, THLTaskListFilter{"", f.Status, 0, 0}).size(), f.Count) << f.Status;
    EXPECT_EQ(HLListStoreTasks(store, THLTaskListFilter{"RECHNUNG", 0, 0, 0}).size(), 1u);

    const auto tasks = store.Tasks();
    // Of the four tasks read, three are created and one is reported. The states below agree with
    // HLTaskStateOfStoreStatus: status 1 gives 2, status 2 gives 6 and status 3 gives 4.
    ExpectCounts(HLImportStoreTasks(Ctx(), store, tasks, kProject), 3, 0, 0, 1);
    EXPECT_EQ(Task("taskstate", "Angebot schreiben"), "2");
    EXPECT_EQ(Task("priority", "Angebot schreiben"), "2");
    EXPECT_EQ(Task("minutesestimated", "Angebot schreiben"), "90");
    EXPECT_EQ(Task("minutesneeded", "Angebot schreiben"), "30");
    EXPECT_EQ(Task("progress", "Angebot schreiben"), "40");
    EXPECT_EQ(Task("comment", "Angebot schreiben"), "F\xC3\xBCr M\xC3\xBCller");
    EXPECT_EQ(Task("donedate", "Angebot schreiben"), "<null>");
    EXPECT_EQ(Task("taskstate", "Rechnung pr\xC3\xBC"
                                "fen"),
              "6");
    EXPECT_EQ(Task("priority", "Rechnung pr\xC3\xBC"
                               "fen"),
              "4");
    // The done date goes with the state: set for the task in state 6, null for the one in state 2
    // above.
    EXPECT_NE(Task("donedate", "Rechnung pr\xC3\xBC"
                               "fen"),
              "<null>");
    EXPECT_EQ(Task("taskstate", "R\xC3\xBC"
                                "ckruf Kunde"),
              "4");
    EXPECT_EQ(Task("tobedonetill", "R\xC3\xBC"
                                   "ckruf Kunde"),
              "<null>");

    Exec("update todo set storniert = :now, minutesestimated = 1 where project_nr = '" + kProject + "'");
    // No project is given, so each task keeps the one it has, while the deletion is undone and the
    // estimate of 1 gives way to the store's 90. The bad item is reported again.
    ExpectCounts(HLImportStoreTasks(Ctx(), store, store.Tasks(), std::string()), 0, 3, 0, 1);
    EXPECT_EQ(Tasks(" where storniert is null and project_nr = '" + kProject + "'"), 3);
    EXPECT_EQ(Task("minutesestimated", "Angebot schreiben"), "90");
    EXPECT_EQ(Task("project_nr", "Angebot schreiben"), kProject);
}

// Tasks sent to the task folder come back as the same tasks with their fields; sending again replaces the file.
TEST_P(MailImport, TasksSentToTheTaskFolderComeBackAsTheSameTasks) {
    // A folder of its own, empty at first, so that store.Tasks() yields just what was sent.
    const THLTaskStore store(*fDir / "sent");
    fs::create_directories(*fDir / "sent");
    const std::string task = Id(71), done = Id(72);
    TDataBuilder(C())
        .Task(kProject)
        .Key(task)
        .Text("Angebot senden")
        .Set({{"comment", Variant(std::string("an Anna"))},
              {"taskstate", Variant(4)},
              {"priority", Variant(2)},
              {"minutesestimated", Variant(45)},
              {"progress", Variant(30)}})
        .Date("tobedonetill", EncodeDate(2027, 1, 15))
        .Insert();
    TDataBuilder(C())
        .Task(kProject)
        .Key(done)
        .Text("Erledigt")
        .Set({{"taskstate", Variant(6)}, {"priority", Variant(5)}})
        .Date("donedate", EncodeDate(2026, 12, 20))
        .Insert();
    Commit();
    // The list is split at semicolons. Id(79) is a well-formed key without a task and counts as
    // skipped; "../x" is no GUID and enters no count.
    ExpectCounts(HLSendTasksToStore(Ctx(), store, task + ";" + done + ";" + Id(79) + ";../x"), 2, 0, 1, 0,
                 "a missing task is passed over, a text that is no number ignored");
    ExpectCounts(HLSendTasksToStore(Ctx(), store, task), 0, 1, 0, 0, "sent again");
    const auto tasks = store.Tasks();
    // The first task was sent twice, so a third entry would mean that its file was added instead
    // of replaced.
    ASSERT_EQ(tasks.size(), 2u);
    // State 4 becomes status 3 and state 6 status 2, the reverse of the import's mapping. Priority
    // 5 gives importance 0, which HLPriorityOfImportance turns into 4, so the two scales do not
    // map one to one.
    const struct {
        std::string Subject;
        int Status, Importance, Total, Percent;
        std::string Body;
        bool Due, Completed;
    } expected[] = {{"Angebot senden", 3, 2, 45, 30, "an Anna", true, false},
                    {"Erledigt", 2, 0, 0, 0, "", false, true}};
    for (const auto& e : expected) {
        // Looked up by subject, so that the check does not depend on the order in which the store
        // lists its files.
        const auto it =
            std::find_if(tasks.begin(), tasks.end(), [&e](const auto& t) { return t.Subject == e.Subject; });
        ASSERT_NE(it, tasks.end()) << e.Subject;
        EXPECT_EQ((std::vector<int>{it->Status, it->Importance, it->TotalWork, it->PercentComplete}),
                  (std::vector<int>{e.Status, e.Importance, e.Total, e.Percent}))
            << e.Subject;
        EXPECT_EQ(it->Body, e.Body);
        // A date of 0 stands for no date.
        EXPECT_EQ(it->DueDate != 0, e.Due) << e.Subject;
        EXPECT_EQ(it->DateCompleted != 0, e.Completed) << e.Subject;
    }
    const int before = Tasks();
    // The files lead back to the rows they were made from, so both tasks are changed and the
    // number of tasks stays.
    ExpectCounts(HLImportStoreTasks(Ctx(), store, tasks, kProject), 0, 2, 0, 0, "imported back");
    EXPECT_EQ(Tasks(), before);
    EXPECT_EQ(Task("taskstate", "Angebot senden"), "4");
}

// Documents by mail: the stored ones written to the temporary folder as attachments, links left out.
TEST_P(MailImport, DocumentsGoToTheMailProgramAsAttachments) {
    const std::string offer = Add(MakeFile("docs/angebot.txt", "Angebot"), dtDatabase);
    const std::string plan = Add(MakeFile("docs/plan.txt", "Plan"), dtDatabase);
    const std::string link = Add(MakeFile("docs/verweis.txt", "Verweis"), dtLink);
    std::vector<THLMailMessage> sent;
    // Takes the place of the mail program: it keeps the message and reports it as sent.
    const auto send = [&sent](const THLMailMessage& m) {
        sent.push_back(m);
        return true;
    };
    EXPECT_FALSE(SendDocumentsByEmail(nullptr, link, C(), send)) << "only a link: nothing to send";
    EXPECT_TRUE(sent.empty());
    // The link stands between the two stored documents, which shows that it is left out without
    // disturbing their order. The subject names the first attachment, and the body ends each name
    // with \r, the last one too.
    EXPECT_TRUE(SendDocumentsByEmail(nullptr, offer + ";" + link + ";" + plan, C(), send));
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> names;
    for (const std::string& file : sent[0].Attachments) names.push_back(fs::path(file).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"angebot.txt", "plan.txt"}));
    EXPECT_EQ(sent[0].Subject, "Datei: angebot.txt");
    EXPECT_EQ(sent[0].Body, "angebot.txt\rplan.txt\r");
    EXPECT_EQ(Read(sent[0].Attachments[1]), "Plan");
    // Only the owner may enter the directory, so other users of the machine cannot read the
    // copies.
    for (const std::string& file : sent[0].Attachments)
        EXPECT_EQ(fs::status(fs::path(file).parent_path()).permissions(), fs::perms::owner_all)
            << "a private copy: " << file;
}

TEST_P(MailImport, ClientsOfTheAddressBook) {
    const auto all = HLListAddressBook(*fDir / "store/contacts", "");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Name, "Berg Consulting");
    EXPECT_EQ(all[0].Email, "anna@kunde.example");
    EXPECT_TRUE(HLListAddressBook(*fDir / "store/contacts", "niemand").empty());
    // The search ignores case and covers more than the name, as "Berg Consulting" holds no "anna".
    EXPECT_EQ(HLListAddressBook(*fDir / "store/contacts", "ANNA").size(), 1u);
    // The contact from SetUp has the same address, yet the card makes a client of its own, so the
    // address does not decide which client a card belongs to.
    ExpectCounts(HLImportAddressBook(Ctx(), all), 1, 0, 0, 0, "a new client");
    ExpectCounts(HLImportAddressBook(Ctx(), all), 0, 1, 0, 0, "the same card again");
    EXPECT_EQ(Rows("select count(*) from clients where clientname = 'Berg Consulting' and storniert is null"), 1)
        << "the second import refreshes the client";
}

// Cards without UID: a second import finds the client by its name, in any letter case, and replaces only its
// imported contact; with write-back the new client's card receives the UID that finds it after a rename; a new
// client is created on the card's day; the creation range leaves out the cards written outside it.
TEST_P(MailImport, AddressBookCardsWithoutUID) {
    const fs::path folder = *fDir / "book";
    fs::create_directories(folder);
    const auto card = [&](const std::string& file, const std::string& org, TDateTime written) {
        const std::string path = folder / file;
        // The unnamed stream is closed at the end of this statement. The file time must be set
        // after that, as a later flush would replace it with the current time.
        std::ofstream(path, std::ios::binary)
            << "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:" << org << "\r\nN:Nord;Nina;;;\r\nTEL:040 1\r\nEND:VCARD\r\n";
        SetFileDateTime(path, written);
        return path;
    };
    // The half day puts both cards at noon, away from the midnight bounds of the ranges below.
    const TDateTime march = EncodeDate(2026, 3, 2) + 0.5, may = EncodeDate(2026, 5, 4) + 0.5;
    card("nord.vcf", "Nord Logistik", march);
    const std::string sued = card("sued.vcf", "Süd Handel", may);
    const auto all = HLListAddressBook(folder, "");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Name, "Süd Handel") << "newest first";
    // Both bounds are midnight of 2 March, yet the card written at noon is found, so the last day
    // counts in full.
    EXPECT_EQ(HLListAddressBook(folder, "", EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 2)).size(), 1u);
    EXPECT_TRUE(HLListAddressBook(folder, "", EncodeDate(2026, 3, 3), EncodeDate(2026, 5, 3)).empty());

    // The newest card comes first, so all[1] is Nord. Nothing is written back, so the card stays
    // without a UID and the next import has only the name to go by.
    ExpectCounts(HLImportAddressBook(Ctx(), {all[1]}), 1, 0, 0, 0, "Nord: new");
    THLDBParams day;
    day.SetDateTime("d", EncodeDate(2026, 3, 2));
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select clientname from clients where date_created = :d", day, std::string(),
                                    std::string(), false),
              "Nord Logistik")
        << "created on the card's day";
    Exec("update clients set clientname = 'NORD LOGISTIK' where clientname = 'Nord Logistik'");
    const std::string nord =
        HLDBOpenSQLFieldValue(C(), "select client_nr from clients where clientname = 'NORD LOGISTIK'", THLDBParams(),
                              std::string(), std::string(), false);
    TDataBuilder(C()).Contact(nord).Name("Von Hand").Set("active", 1).Insert();
    Commit();
    ExpectCounts(HLImportAddressBook(Ctx(), {all[1]}), 0, 1, 0, 0, "Nord again: found by its name");
    EXPECT_EQ(Rows("select count(*) from clients where upper(clientname) = 'NORD LOGISTIK' and storniert is null"), 1);
    // The exact spelling matches only because the import put the card's name back over the
    // upper-case one. Adding without replacing would give three contacts here, and replacing all
    // of them would give one.
    EXPECT_EQ(Rows("select count(*) from contacts c join clients k on k.client_nr = c.client_nr where "
                   "k.clientname = 'Nord Logistik' and c.storniert is null"),
              2)
        << "the imported contact replaced, the one added by hand kept";

    ExpectCounts(HLImportAddressBook(Ctx(), {all[0]}, {}, true), 1, 0, 0, 0, "Süd: new, its card written back");
    const auto written = HLListAddressBook(folder, "Süd");
    ASSERT_EQ(written.size(), 1u);
    ASSERT_FALSE(written[0].UID.empty());
    // Writing the UID changes the file, so the card's time must be kept; otherwise it would move
    // in the sorting and in the creation range.
    EXPECT_EQ(written[0].Created, all[0].Created) << "the card keeps its day";
    THLDBParams p;
    p.Add("u", Variant(written[0].UID));
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select clientname from clients where clientreference = :u", p, std::string(),
                                    std::string(), false),
              "Süd Handel");
    // The new name no longer equals the card's, so only the UID in clientreference can lead to the
    // client; a search by name would create a second one.
    Exec("update clients set clientname = 'Süd Handel GmbH' where clientname = 'Süd Handel'");
    Commit();
    ExpectCounts(HLImportAddressBook(Ctx(), written, {}, true), 0, 1, 0, 0, "Süd again: found by its UID");
    EXPECT_EQ(Rows("select count(*) from clients where clientname like 'S%' and storniert is null"), 1);
    // The UID went into the card's own file, not into a new one beside it.
    EXPECT_EQ(written[0].Path, sued);
}

} // namespace hl::test::mailimport
