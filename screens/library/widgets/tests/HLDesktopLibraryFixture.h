#pragma once
// The desktop library installed on a new SQLite database, as the programs install it: a client with a contact who
// has a phone number, two users (Anna, the logged-in one, and Bert), a team main project of Anna's with a
// sub-project, Anna's assignment to it with an hour booked, a task and a note. The program starts on that database
// (its start-up step reads the settings written there) and Anna logs in as the programs log her in, with the rights
// of her groups and her own settings; a suite writes the settings it wants as the settings dialogs write them. The
// edges are fakes: the questions go to a recording interaction that answers Yes, the desktop's
// shell records what it was asked to open, the user's dictionary lives in the test's folder, the dictionary is the
// small one of the tests.
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsServices.h"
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

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
    bool Email(const THLDesktopContext*, const std::vector<std::string>&, const std::string& recipient,
               const std::string& subject, bool, const std::string&, const std::string&) override {
        return Record("mail", recipient + "|" + subject);
    }
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        return Record("options", options.reportname);
    }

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
        env.Sys = &Sys();
        env.Settings = &Settings();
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
        env.Sys = &Sys();
        env.Settings = &Settings();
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
        // Anna holds every right: the administrator's flag in her row, and the only membership of the rights group
        // "Alle Rechte" that holds every right
        Exec("update users set {id admin} = 1 where user_nr = :anna", p);
        std::vector<std::string> every;
        for (const THLNamedRight& right : HLNamedRights) every.emplace_back(right.RightNr);
        AddRightsGroup(120, Id(1), "Alle Rechte", every);
        fStart = std::make_unique<TProgramStart>(*C());
        // the display names and state icons, as the program's start installs them
        HLInstallFuncsServices();
        fOldMain = adcMain;
        fMainSet = true;
        adcMain = C();
        BeforeInstall();
        if (HasFatalFailure()) return;
        fDialogs = std::make_shared<TRecordingHeadlessDialogs>();
        fDialogs->Answer = HLDialogIdYes;
        HLSetDialogInteraction(fDialogs);
        fShell = std::make_unique<THLScopedShell>(fShellOpen);
        fScannerScope = std::make_unique<THLScopedScanner>(fScanner);
        // Anna logs in to the started program: her row, the rights of her groups and her settings; the library is
        // installed in her context, and no process-wide user is set (the programs set none)
        fContext = AnnaLoggedIn();
        fMe = fContext->User.Context();
        THLDesktopLibraryEdges edges;
        edges.Dictionary = Dictionary();
        edges.UserDictionaryFolder = fFolder / "Dokumente";
        fLibrary = HLInstallDesktopLibrary(fContext, edges);
    }
    void TearDown() override {
        fLibrary.reset();
        fScannerScope.reset();
        fShell.reset();
        if (fMainSet) adcMain = fOldMain;
        fStart.reset();
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // A rights group of the name (number n) holding the rights given, with the user as its only member (number
    // n + 1); committed.
    void AddRightsGroup(int n, const std::string& userNr, const std::string& name,
                        const std::vector<std::string>& rights) {
        THLDBParams p = THLDBParams::Texts({{"group", Id(n)}, {"member", Id(n + 1)}, {"user", userNr}, {"name", name}});
        Exec("insert into usergroups (usergroup_nr, groupname) values (:group, :name)", p);
        Exec("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (:member, :user, :group)", p);
        for (const std::string& right : rights) {
            p.Add("grant", Variant(CreateGUIDString()));
            p.Add("right", Variant(right));
            Exec("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (:grant, :group, "
                 ":right)",
                 p);
        }
        Commit();
    }
    // The settings and Anna's rights as a suite wants them, written before she logs in and the library is installed.
    virtual void BeforeInstall() {}
    // The system settings as the settings dialog writes them; the program reads them again.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    // Anna's own settings as her settings dialog writes them; the program reads them again once she is logged in.
    void WriteSettings(const std::function<void(TConfiguration&)>& change) { fStart->WriteUserSettings(Id(1), change); }
    // The workgroups module on in the database's workgroup mode, as the settings dialog and the system record write
    // them; false where the database has no such mode (SQLite never has one): the case runs on another kind.
    bool WriteWorkgroups(THLWorkgroupMode mode) {
        fStart->WriteWorkgroups(true, mode);
        return Sys().WorkgroupMode == mode;
    }
    // A setting of Anna's that the settings catalogue keeps no key for (the workbook export, the modal record
    // dialogs): no dialog writes it and the program holds it only in the settings it read, so a case changes it
    // there.
    static void SetUnstoredSetting(const std::function<void(TConfiguration&)>& change) { change(*Configuration); }
    // Anna records her work time: her access mode "project and work time" as the user dialog writes it into her row;
    // before she logs in.
    void RecordWorktime() {
        Exec("update users set accessmode = 0 where user_nr = :anna", THLDBParams::Texts({{"anna", Id(1)}}));
        Commit();
    }
    // Anna without the administrator's flag and without the rights given (the rights group "Alle Rechte" loses them,
    // and with them every right that grants one of them by the programs' rules); before she logs in.
    void WithholdRights(const std::set<std::string>& withheld) {
        THLDBParams p = THLDBParams::Texts({{"anna", Id(1)}, {"everything", Id(120)}});
        Exec("update users set {id admin} = 0 where user_nr = :anna", p);
        for (const THLNamedRight& right : HLNamedRights) {
            THLUserContext holder;
            holder.Rights = {std::string(right.RightNr)};
            if (std::none_of(withheld.begin(), withheld.end(),
                             [&](const std::string& w) { return HLUserHasRightByRules(holder, w); }))
                continue;
            p.Add("right", Variant(std::string(right.RightNr)));
            Exec("delete from usergrouprights where usergroup_nr = :everything and right_nr = :right", p);
        }
        Commit();
    }
    // Anna as the programs log her in: her row, the rights of her groups, her own settings, in a context of the
    // fixture's edges.
    std::shared_ptr<const THLDesktopContext> AnnaLoggedIn() {
        return std::make_shared<const THLDesktopContext>(fStart->Context(Id(1), {.Outputs = &fOutputs}));
    }
    // Anna logged in again once the rights given were withheld from her (WithholdRights), in the program whose
    // library is installed: her windows reach its services. The library's context keeps the rights she logged in
    // with.
    std::shared_ptr<const THLDesktopContext> AnnaWithout(const std::set<std::string>& rights) {
        WithholdRights(rights);
        THLDesktopContext anna = fStart->Context(Id(1), {.Outputs = &fOutputs});
        if (fContext) anna.Services = fContext->Services;
        return std::make_shared<const THLDesktopContext>(std::move(anna));
    }
    // The settings the program read: the system's and the logged-in user's.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    static const TConfiguration& Settings() { return *Configuration; }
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

    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fMe; // the logged-in user, as the library's context holds her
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
