// The gallery pages of the telephony area on a fixture database at the program's level: a client with two contacts
// and a telephone project, a simulated line whose calls come in and are answered, and a call log of a few days.
#include "core/HLCTIPhoneNumbers.h"
#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "model/telephony/HLCTIContactSearch.h"
#include "screens/telephony/widgets/FormCTIDialogs.h"
#include "screens/telephony/widgets/qdHLCTILogTree.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace hl {

namespace {

// The record numbers are fixed, so the rows in FillDemo can refer to each other and MakeCall can
// preset the client and contact without looking them up.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kBert = "{00000000-0000-4000-8000-000000000002}";
const std::string kClient = "{00000000-0000-4000-8000-000000000005}";
const std::string kContact = "{00000000-0000-4000-8000-000000000011}",
                  kSecond = "{00000000-0000-4000-8000-000000000012}";
const std::string kProject = "{00000000-0000-4000-8000-000000000021}";

// Each request of the core is declined or ignored. A call that rings on the simulated line
// therefore opens no window through these actions, and the pages build the dialogs they show
// themselves.
class TNoActions : public IHLCTIActions {
public:
    bool ShowCallBox(IHLPhoneLine&, THLPhoneCall&, std::string&, std::string&) override { return false; }
    bool CloseCallBox() override { return false; }
    bool ShowMakeCall(const std::string&, const std::string&, bool, const std::string&) override { return false; }
    bool StartQuickStartProject(const std::string&) override { return false; }
    bool StartProject(const std::string&) override { return false; }
    void StopProject() override {}
    std::string RunningProject() override { return std::string(); }
    bool CreateClientNote(const std::string&, const std::string&) override { return false; }
    std::string AddContactForNumber(const std::string&) override { return std::string(); }
    std::string AddClientContactAndProject(const std::string&, bool) override { return std::string(); }
    void ShowAlert(const std::string&, int, const std::string&, const std::string&) override {}
};

// Cti is given pointers to Connection, Provider and Actions and so is declared after them: members
// are destroyed in reverse order, which would end the core first.
struct TPhoneDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    THLSimulatedTelephonyProvider Provider;
    TNoActions Actions;
    std::unique_ptr<THLCTI> Cti;
    std::shared_ptr<const THLDesktopContext> Anna; // Anna logged in: she takes the calls and reads the call log
    // Stays false until the last step of Demo finds a line. The pages test it before they use the
    // core or the line.
    bool Ok = false;
};

// A failed statement is reported and the filling goes on, so a page can appear with rows missing;
// the message on stderr is then the only sign of it.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

THLDBParams Texts(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

// Rows are inserted before the rows that refer to them: users, client, contacts, project, then the
// calls that name all of these.
void FillDemo(THLADConnection& c) {
    for (const auto& [nr, first, last] : {std::tuple{kAnna, "Anna", "Berger"}, std::tuple{kBert, "Bert", "Krämer"}})
        Exec(c, "insert into users (user_nr, shortcut, firstname, lastname) values (:nr, :f, :f, :l)",
             Texts({{"nr", nr}, {"f", first}, {"l", last}}));
    Exec(c, "insert into clients (client_nr, clientname, clientid) values (:nr, 'Familie Lindner', 1042)",
         Texts({{"nr", kClient}}));
    // The number is stored as +49 30 1234567 while the page for a known caller rings with 030
    // 1234567, so comparing the two texts directly would find nothing.
    Exec(c,
         "insert into contacts (contact_nr, client_nr, name, firstname, salutation, contacttype, description, phone1, "
         "mobile, cti_active) values (:nr, :c, 'Lindner', 'Petra', 3, 0, 'Bauherrin', '+49 30 1234567', "
         "'0171 5550123', 1)",
         Texts({{"nr", kContact}, {"c", kClient}}));
    Exec(c,
         "insert into contacts (contact_nr, client_nr, name, firstname, salutation, contacttype, phone1, cti_active) "
         "values (:nr, :c, 'Lindner', 'Jonas', 2, 1, '030 7654321', 1)",
         Texts({{"nr", kSecond}, {"c", kClient}}));
    // 0800 555 belongs to the project and to neither contact. Call 5 below and the page
    // dialog_cti_callbox_project use it, so the number has to stay the same in all three places.
    Exec(c,
         "insert into projects (project_nr, parent_project_nr, projectname, projectnumber, client_nr, "
         "cti_phonenumber) values (:nr, :nr, 'Neubau Haus', '2024-07', :c, '0800 555')",
         Texts({{"nr", kProject}, {"c", kClient}}));
    // The empty GUID stands for "none" in the calls: call 3 has no client, contact or project,
    // call 5 only lacks the contact.
    const std::string e{HLEmptyGuid};
    const struct {
        int N;
        std::string User, Number, Client, Contact, Project;
        // In call 1 the figures 0, 18, 9, 5, 12 are type 0, on 18 March 2024 at 09:05, lasting 12
        // minutes.
        int Type, Day, Hour, Minute, Minutes;
        const char* Comment;
    } calls[] = {
        {1, kAnna, "030 1234567", kClient, kContact, kProject, 0, 18, 9, 5, 12, "Rückfrage Dachziegel"},
        {2, kAnna, "+49 171 5550123", kClient, kContact, e, 1, 18, 14, 30, 4, ""},
        {3, kAnna, "0221 987654", e, e, e, 0, 19, 10, 0, 2, ""},
        {4, kBert, "030 7654321", kClient, kSecond, kProject, 1, 19, 16, 45, 25, "Termin Bauabnahme"},
        {5, kAnna, "0800 555", kClient, e, kProject, 0, 20, 8, 15, 0, ""},
    };
    for (const auto& k : calls) {
        // N completes the last group of the GUID: 11 digits plus one make the 12 it needs, so N
        // has to stay a single digit and differ for each call.
        THLDBParams p = Texts({{"nr", "{00000000-0000-4000-8000-00000000010" + std::to_string(k.N) + "}"},
                               {"u", k.User},
                               {"n", k.Number},
                               {"c", k.Client},
                               {"ct", k.Contact},
                               {"p", k.Project},
                               {"cm", k.Comment}});
        const TDateTime from = EncodeDateTime(2024, 3, k.Day, k.Hour, k.Minute, 0);
        p.Add("t", Variant(k.Type));
        p.SetDateTime("f", from);
        // A TDateTime counts in days, so minutes are divided by 1440: call 1 starts at 09:05 and
        // ends at 09:17. Call 5 has 0 minutes and gets a null end time instead of one equal to its
        // start.
        if (k.Minutes > 0)
            p.SetDateTime("ti", from + k.Minutes / 1440.0);
        else
            p.Add("ti", Variant());
        p.Add("d", Variant(k.Minutes));
        Exec(c,
             "insert into ctilog (ctilog_nr, creator_nr, phonenumber, phonenumber_user, client_nr, contact_nr, "
             "project_nr, calltype, fromtime, tilltime, duration, comment) values (:nr, :u, :n, '21', :c, :ct, :p, "
             ":t, :f, :ti, :d, :cm)",
             p);
    }
    // The check lets this work whether the inserts left a transaction open or were already
    // committed one by one.
    if (c.InTransaction()) c.Commit();
}

// The database, line and core are built on the first call and shared by the pages after that.
// Calls left on the line would show up in the next page, which is why the pages that use the line
// begin with FreeLine. A failed setup is kept too and not tried again.
TPhoneDemo& Demo() {
    static TPhoneDemo* demo = [] {
        auto* d = new TPhoneDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("telephony.sqlite").toStdString();
        // Returning here leaves Ok false, so each page shows the label from Missing instead of its
        // window.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        d->Connection.HLUserNr = kAnna;
        FillDemo(d->Connection);
        // the telephony module on, and Anna's line, as the settings dialogs store them
        TSysConfiguration sys;
        // The stored settings are read first and written back whole, so only the module switch
        // changes. Anna's settings below are handled the same way.
        sys.ReadConfig(true, &d->Connection);
        sys.ModuleActiveCTI = true;
        if (!sys.WriteConfig(true, &d->Connection)) std::fprintf(stderr, "hl_gallery: the settings were not stored\n");
        TConfiguration settings;
        settings.ReadConfig(kAnna, &d->Connection);
        settings.CTI_Phonenumber = "21";
        // The pages ring and dial but write no call log rows: the log shows the fixture's calls only.
        settings.CTI_Incoming_Active = true;
        settings.CTI_Outgoing_Active = false;
        settings.CTI_Incoming_ActionNumberNotFound = hlcanNone;
        settings.QuickStartActive = true; // the call boxes offer the quick start
        if (!settings.WriteConfig(kAnna, &d->Connection))
            std::fprintf(stderr, "hl_gallery: Anna's settings were not stored\n");
        // Anna logged in with her rights group: the clients seen, projects started (and made, which her quick start
        // needs), notes added, the calls of the company seen
        d->Anna = HLGalleryLogIn(d->Connection, kAnna,
                                 {hlrights::ViewClients, hlrights::StartProjects, hlrights::CreateProject,
                                  hlrights::NewNote, hlrights::SeeCallsOfCompany});
        // The context takes its settings from Anna's login, so both configurations must be stored
        // and the login made before this point. The pointers lead to members of d, which is never
        // deleted, so they stay valid for the core.
        THLCTIContext c;
        c.Connection = &d->Connection;
        c.Settings = d->Anna->Settings.User;
        // Without system settings the module counts as switched off.
        c.ModuleActive = d->Anna->Settings.System && d->Anna->Settings.System->ModuleActiveCTI;
        c.UserHasCTI = true;
        c.Provider = &d->Provider;
        c.Actions = &d->Actions;
        d->Cti = std::make_unique<THLCTI>(std::move(c));
        d->Cti->LineRestart(false);
        // Works on the contacts in the database, so it has to follow FillDemo; contacts added
        // later would need another run.
        HLCTIFillContactSearchNumbers(d->Connection);
        d->Ok = d->Cti->Line() != nullptr;
        return d;
    }();
    // This stands outside the one-time setup, so each page built makes this database the main
    // connection again, even if something else has set another one in between.
    if (demo->Ok) HLGalleryUseMainConnection(demo->Connection);
    return *demo;
}

// The reason goes to stderr and a label takes the place of the page, so the caller gets a widget
// in either case.
QWidget* Missing(const char* why) {
    std::fprintf(stderr, "hl_gallery: telephony: %s\n", why);
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

// The pointer is not tested here, so call this only after Ok was found true. Ask for the line each
// time instead of keeping the reference, since Logger restarts it.
THLSimulatedPhoneLine& Line() {
    return *Demo().Provider.Line();
}

// Ends every call of the line, so that each page starts on a free line.
void FreeLine() {
    while (!Line().Calls().empty()) Line().HangUp(Line().Calls().front()->FCallID);
}

QWidget* MakeCall(bool connected) {
    TPhoneDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    FreeLine();
    // The time lies after the last call of the fixture, 20 March at 08:15, and is the same on each
    // run.
    HLGallerySetClock(EncodeDateTime(2024, 3, 20, 10, 0, 0));
    auto* form = new TfrmCTIMakeCall(*d.Cti, d.Connection, false, true);
    form->Presenter().Preset(kClient, kContact, false, "");
    form->ShowPresets();
    if (connected) {
        // the user who dials here has ticked "Dialog nicht wieder anzeigen" under the note that the call was placed
        HLDialogSettingsStore()->WriteBool("DontShowGUIDS", "{16F1AC15-9FBE-4487-BCB5-49C79B4A815A}", true);
        // The setting above has to be written before dialling, or the note could come up while the
        // page is built. Dial places the call, Answer connects it, and Refresh hands the core's
        // active call to the presenter before Displaystatus updates the controls.
        form->Presenter().Dial();
        Line().Answer(Line().LastCallID());
        form->Presenter().Refresh(d.Cti->ActiveCall());
        form->btnShowKeypad->setChecked(true);
        form->Displaystatus();
    }
    // Only sets the flag: unlike exec this does not block, so the form can be returned to the
    // gallery.
    form->setModal(true);
    return form;
}

// The number alone decides which box appears: 030 1234567 is Petra's, 0800 555 the project's, and
// 0221 987654 belongs to no record but call 3 in the log.
QWidget* CallBox(const char* number) {
    TPhoneDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    FreeLine();
    HLGallerySetClock(EncodeDateTime(2024, 3, 20, 10, 0, 0));
    // The second number ends in 21, the number stored for Anna's line. The id returned leads to
    // the call the box is built from.
    const int id = Line().Ring(number, "+49 30 4444421");
    auto* form = new TfrmCTIDialogBox(*d.Cti, *Line().Call(id), d.Anna->User.Context(), false);
    form->setModal(true);
    return form;
}

// The event log window after a restart of the line and a call that rings and is answered.
QWidget* Logger() {
    TPhoneDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    FreeLine();
    HLGallerySetClock(EncodeDateTime(2024, 3, 20, 10, 0, 0));
    // The window is made before the restart, so that the entries written by the restart and the
    // call reach it.
    auto* form = new TfrmDebugCTViewer(*d.Cti);
    d.Cti->LineRestart(false);
    const int id = Line().Ring("0221 987654", "+49 30 4444421");
    Line().Answer(id);
    // The timer only refreshes the caption and status while the window is shown, so they are
    // brought up to date by hand here.
    form->RefreshLine();
    return form;
}

QWidget* CallLog(THLCTILogGroupBy groupBy) {
    TPhoneDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* tree = new TqdHLCTILogTree;
    // Anna's context brings the right to see the calls of the company, granted in Demo; call 4 in
    // the log is Bert's.
    tree->Connect(d.Anna, d.Anna->User.Context(), d.Connection);
    THLCTILogFilter f;
    f.GroupBy = groupBy;
    if (!tree->Read(d.Connection, f)) return Missing("no call log");
    tree->Tree().View()->expandAll(); // as the user opened them: the groups with their calls
    return tree;
}

// Each entry only holds a function, so listing the pages does not create the database; that
// happens when the first page is built. A default QSize is invalid and sets no size.
std::vector<THLGalleryEntry> TelephonyEntries() {
    return {
        {"dialog_cti_makecall", QSize(), [] { return MakeCall(false); }},
        {"dialog_cti_makecall_connected", QSize(480, 560), [] { return MakeCall(true); }},
        {"dialog_cti_callbox_known", QSize(), [] { return CallBox("030 1234567"); }},
        {"dialog_cti_callbox_project", QSize(), [] { return CallBox("0800 555"); }},
        {"dialog_cti_callbox_unknown", QSize(), [] { return CallBox("0221 987654"); }},
        {"dialog_cti_logger", QSize(720, 420), [] { return Logger(); }},
        {"list_ctilog_bytype", QSize(1100, 320), [] { return CallLog(hlgbctiCalltype); }},
        {"list_ctilog_byclient", QSize(1100, 320), [] { return CallLog(hlgbctiClient); }},
    };
}

// Constructed at program start, which is how the pages are handed to the gallery; nothing else
// here refers to it.
const THLGalleryPages pages(&TelephonyEntries);

} // namespace

} // namespace hl
