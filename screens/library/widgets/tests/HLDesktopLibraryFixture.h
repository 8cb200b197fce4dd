#pragma once
// The desktop library installed on a new SQLite database, as the programs install it: a client with a contact who
// has a phone number, two users (Anna, the logged-in one, and Bert), a team main project of Anna's with a
// sub-project, Anna's assignment to it with an hour booked, a task and a note; the program's connection, settings and
// user are the test's. The edges are fakes: the questions go to a recording interaction that answers Yes, the desktop's
// shell records what it was asked to open, the user's dictionary lives in the test's folder, the dictionary is the
// small one of the tests.
#include "core/HLFuncsUserParams.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLShellOpen.h"
#include "platform/scanner/HLScanner.h"
#include "platform/spelling/HLSpellChecker.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/library/widgets/HLDesktopLibrary.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::library {

using patchlevel::Id;

// The printer edge: every output asked for is recorded (its kind and title) and done, the pages of the last preview
// kept; the options are confirmed, the PDF save dialog is cancelled.
class TRecordingOutputs : public THLDocumentPrintOutputs {
public:
    std::vector<std::string> Outputs;
    THLRPPrepared Previewed;
    bool Design(THLReport&, const std::string& templateFile) override { return Record("design", templateFile); }
    bool Preview(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Previewed = pages;
        return Record("preview", info.Title);
    }
    bool DirectPrint(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        return Record("print", info.Title);
    }
    bool PrintDialog(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        return Record("print dialog", info.Title);
    }
    std::optional<std::string> ChoosePDFFile(const std::string& proposedFile) override {
        Record("pdf", proposedFile);
        return std::nullopt;
    }
    bool Email(const std::vector<std::string>&, const std::string& recipient, const std::string& subject, bool,
               const std::string&, const std::string&) override {
        return Record("mail", recipient + "|" + subject);
    }
    bool ReportOptions(THLReportOptions& options) override { return Record("options", options.reportname); }

private:
    bool Record(const std::string& kind, const std::string& what) {
        Outputs.push_back(kind + "|" + what);
        return true;
    }
};

class DesktopLibrary : public patchlevel::PatchlevelDatabase {
public:
    // The project dialog of the main project, as the library opens it on the fixture's context and settings, with
    // the workgroups module's answer given; null when it did not open.
    std::unique_ptr<TfrmProjectEdit> OpenProjectDialog(bool workgroupsActive) {
        THLProjectDialogEnv env;
        env.Connection = C();
        env.Context = fContext;
        env.Sys = &fSys;
        env.Settings = &fSettings;
        env.WorkgroupsActive = [workgroupsActive](const TSysConfiguration*) { return workgroupsActive; };
        auto form = std::make_unique<TfrmProjectEdit>(nullptr, env);
        if (!form->Open(Id(21))) return nullptr;
        return form;
    }
    // The client dialog of the fixture's client, on the fixture's context and settings; null when it did not open.
    std::unique_ptr<TfrmClientEdit> OpenClientDialog() {
        THLClientEditEnvironment env;
        env.Dialog.Context = fContext;
        env.Dialog.Connection = C();
        env.Sys = &fSys;
        env.Settings = &fSettings;
        auto form = std::make_unique<TfrmClientEdit>(env);
        if (!form->OpenClient(Id(5))) return nullptr;
        return form;
    }

protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("anna", Variant(Id(1)));
        p.Add("bert", Variant(Id(2)));
        p.Add("client", Variant(Id(5)));
        p.Add("contact", Variant(Id(6)));
        p.Add("main", Variant(Id(21)));
        p.Add("sub", Variant(Id(22)));
        p.Add("todo", Variant(Id(70)));
        p.Add("note", Variant(Id(80)));
        Exec("insert into clients (client_nr, clientname, maincontact_nr, lastchange) values (:client, 'Lindner', "
             ":contact, :now)",
             p);
        Exec("insert into contacts (contact_nr, client_nr, firstname, name, phone1, email1, active) values "
             "(:contact, :client, 'Lea', 'Lindner', '+49 30 1234', 'lea@example.de', 1)",
             p);
        Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:anna, 'ANNA', 'Anna', "
             "'Berger', 1)",
             p);
        Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:bert, 'BERT', 'Bert', "
             "'Krämer', 1)",
             p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
             "teamproject, user_nr, client_nr, lastchange) values (:main, :main, 'Neubau', 0, 2, 1, 1, "
             ":anna, :client, :now)",
             p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
             "teamproject, user_nr, client_nr, lastchange) values (:sub, :main, 'Dach', 0, 2, 1, 1, "
             ":anna, :client, :now)",
             p);
        Exec("insert into todo (todo_nr, project_nr, user_nr, text, taskstate, lastchange) values (:todo, :main, "
             ":anna, 'Ziegel bestellen', 0, :now)",
             p);
        // Anna is assigned to the main project, with an hour on it
        p.Add("assignment", Variant(Id(31)));
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr, lastchange) values (:assignment, :anna, "
             ":main, :now)",
             p);
        p.SetDateTime("from", EncodeDateTime(2026, 3, 2, 8, 0, 0));
        p.SetDateTime("till", EncodeDateTime(2026, 3, 2, 9, 0, 0));
        p.Add("times", Variant(Id(91)));
        Exec("insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, minutesneeded, lastchange) values "
             "(:times, :anna, :main, :from, :till, 60, :now)",
             p);
        // "none" as the program writes it: the empty identifier, whose placeholder rows the task query joins
        Exec("update projects set projecttype_nr = :none", THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}}));
        Exec("update todo set todocategory_nr = :none, creator_nr = user_nr",
             THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}}));
        Exec("insert into notes (note_nr, client_nr, creator_nr, subject, lastchange) values (:note, :client, :anna, "
             "'Anruf', :now)",
             p);
        Commit();
        fMe.UserNr = Id(1);
        fMe.Username = "Anna Berger";
        fMe.Loginname = "anna";
        fMe.Active = true;
        fMe.Admin = true;
        for (const THLNamedRight& right : HLNamedRights) fMe.Rights.insert(std::string(right.RightNr));
        BeforeInstall();
        fScope = std::make_unique<THLUserContextScope>(fMe);
        fOldSys = SysConfiguration;
        SysConfiguration = &fSys;
        fOldMain = adcMain;
        fMainSet = true;
        adcMain = C();
        fDialogs = std::make_shared<TRecordingHeadlessDialogs>();
        fDialogs->Answer = HLDialogIdYes;
        HLSetDialogInteraction(fDialogs);
        fShell = std::make_unique<THLScopedShell>(fShellOpen);
        fScannerScope = std::make_unique<THLScopedScanner>(fScanner);
        fContext = DesktopContextPtr({.User = fMe,
                                      .ProgramRights = true,
                                      .Settings = {&fSys, &fSettings},
                                      .Connection = C(),
                                      .Interaction = fDialogs,
                                      .Outputs = &fOutputs});
        THLDesktopLibraryEdges edges;
        edges.Dictionary = Dictionary();
        edges.UserDictionaryFolder = fFolder / "Dokumente";
        fLibrary = HLInstallDesktopLibrary(fContext, edges);
    }
    void TearDown() override {
        fLibrary.reset();
        fScannerScope.reset();
        fShell.reset();
        fScope.reset();
        if (fMainSet) adcMain = fOldMain;
        if (SysConfiguration == &fSys) SysConfiguration = fOldSys;
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // The logged-in user and the settings as a suite wants them, before the library is installed over them.
    virtual void BeforeInstall() {}
    static std::shared_ptr<IHLSpellChecker> Dictionary() {
        const std::string folder = std::string(HL_SPELLING_FIXTURES) + "/Dictionaries/";
        return HLOpenHunspellChecker(folder + "de_TEST.aff", folder + "de_TEST.dic");
    }
    // A second task of Anna's on the main project ("Gerüst stellen", with the comment when one is given).
    void AddTask(const std::string& comment = std::string()) {
        THLDBParams p;
        p.Add("todo", Variant(Id(71)));
        p.Add("main", Variant(Id(21)));
        p.Add("anna", Variant(Id(1)));
        p.Add("none", Variant(std::string(HLEmptyGuid)));
        p.Add("comment", comment.empty() ? Variant() : Variant(comment));
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, todocategory_nr, text, comment, taskstate, "
             "lastchange) values (:todo, :main, :anna, :anna, :none, 'Gerüst stellen', :comment, 0, :now)",
             p);
        Commit();
    }
    // Anna's outgoing call of an hour ago to Lea Lindner about the new building, ten minutes (the client's call log
    // lists the calls of the client's projects); not committed.
    void AddCall(THLDBParams& p) {
        p.Add("anna", Variant(Id(1)));
        p.Add("project", Variant(Id(21)));
        p.Add("call", Variant(Id(95)));
        p.Add("client", Variant(Id(5)));
        p.Add("contact", Variant(Id(6)));
        p.SetDateTime("from", Now() - 1.0 / 24);
        p.SetDateTime("till", Now() - 1.0 / 24 + 10.0 / 1440);
        Exec("insert into ctilog (ctilog_nr, creator_nr, phonenumber, client_nr, contact_nr, project_nr, calltype, "
             "fromtime, tilltime) values (:call, :anna, '+49 30 1234', :client, :contact, :project, 1, :from, :till)",
             p);
    }
    int Rows(const std::string& sql, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return Count(sql, p);
    }

    THLUserContext fMe;
    std::unique_ptr<THLUserContextScope> fScope;
    TSysConfiguration fSys;
    TSysConfiguration* fOldSys = nullptr;
    TConfiguration fSettings;
    THLADConnection* fOldMain = nullptr;
    bool fMainSet = false;
    std::shared_ptr<TRecordingHeadlessDialogs> fDialogs;
    TRecordingOutputs fOutputs;
    THLFakeShellOpen fShellOpen;
    std::unique_ptr<THLScopedShell> fShell;
    THLFakeScanner fScanner; // no scanner on the line: a scan says so
    std::unique_ptr<THLScopedScanner> fScannerScope;
    TempDir fFolder{"hllibrary"};
    std::shared_ptr<const THLDesktopContext> fContext;
    std::unique_ptr<THLDesktopLibrary> fLibrary;
};

} // namespace hl::test::library
