#pragma once
// The telephony core on a database at the program's level: simulated calls on the line find their client, contact
// and project, write their `ctilog` row at the connected event, assign it and finish it at their end. The clock is
// fixed on 20 March 2024, 10:00. One test file per kind instantiates the suite.
#include "screens/telephony/HLCTICreate.h"
#include "screens/telephony/HLCTIDialogs.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/telephony/tests/HLCTITestActions.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/telephony/HLCTIContactSearch.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::cti {

using patchlevel::Id;

// Answers a dialog that counts down by letting the clock run a second at a time until its time-out answer comes;
// every other dialog with No.
class TWaitingDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Shown.push_back(dialog.Instruction + "|" + dialog.Content);
        if (!dialog.TimeOutActive) return HLDialogIdNo;
        for (int i = 0; i < 60; ++i) {
            Clock::Advance(std::chrono::seconds(1));
            ++Waited;
            if (const int id = HLDialogTimeOutTick(dialog)) return id;
        }
        return HLDialogIdNo;
    }
    std::vector<std::string> Shown;
    int Waited = 0;
};

class CTICallLog : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kEmpty{HLEmptyGuid};
    const std::string kMe = Id(1), kClient = Id(5), kContact = Id(11), kOtherContact = Id(12), kProject = Id(21);
    const std::string kKnown = "+49 30 1234567";

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        CTISetLineLocationSource([] { return THLCTILocation{"49", "30"}; });
        TDataBuilder data(C());
        data.User().Key(kMe).Shortcut("anna").FirstName("anna").Insert();
        data.Client().Key(kClient).Name("Kunde").Number(7).Set({{"cti_incoming_active", 0}}).Insert();
        data.Contact(kClient).Key(kContact).Name("Muster").Set({{"phone1", kKnown}, {"cti_active", 1}}).Insert();
        data.Contact(kClient).Key(kOtherContact).Name("Zweit").Set({{"cti_active", 1}}).Insert();
        data.Project(kClient).Key(kProject).Main().Name("Telefon").Set({{"cti_phonenumber", "0800 555"}}).Insert();
        Commit();
        ASSERT_TRUE(HLCTIFillContactSearchNumbers(*C()));
        // the program starts on the database and Anna logs in; her telephony settings as her settings dialog
        // writes them
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn();
        C()->HLUserNr = kMe; // the logged-in user of the desktop's connection
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 20, 10, 0, 0)));
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                if (type == hlitCTILog) Broadcasts.push_back(std::to_string(state) + " " + nr);
            });
        WriteMine([](TConfiguration& s) {
            s.CTI_Phonenumber = "21";
            s.CTI_Incoming_Active = s.CTI_Outgoing_Active = true;
            s.CTI_Incoming_ShowInfo = true;
            s.CTI_Incoming_ActionNumberNotFound = hlcanNone;
            s.CTI_Incoming_ActionNumberFound = hlcafCallBox;
            s.CTI_Incoming_AskBeforeAction = false;
        });
        THLCTIContext c;
        c.Connection = C();
        c.Settings = Configuration;
        c.UserHasCTI = true;
        c.Provider = &fProvider;
        c.Actions = &Actions;
        fCti = std::make_unique<THLCTI>(std::move(c));
        ASSERT_TRUE(fCti->LineRestart(false));
    }
    void TearDown() override {
        fCti.reset();
        HLSetItemChangedHandler({});
        fClock.reset();
        fStart.reset();
        CTISetLineLocationSource({});
        PatchlevelDatabase::TearDown();
    }

    static THLDBParams Nr(const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return p;
    }
    // "client|contact|project|phonenumber|phonenumber_user|calltype|creator" of the row.
    std::string Row(const std::string& nr) {
        return Text("select client_nr from ctilog where ctilog_nr = :nr", Nr(nr)) + "|" +
               Text("select contact_nr from ctilog where ctilog_nr = :nr", Nr(nr)) + "|" +
               Text("select project_nr from ctilog where ctilog_nr = :nr", Nr(nr)) + "|" +
               Text("select phonenumber from ctilog where ctilog_nr = :nr", Nr(nr)) + "|" +
               Text("select phonenumber_user from ctilog where ctilog_nr = :nr", Nr(nr)) + "|" +
               std::to_string(Count("select calltype from ctilog where ctilog_nr = :nr", Nr(nr))) + "|" +
               Text("select creator_nr from ctilog where ctilog_nr = :nr", Nr(nr));
    }
    int Duration(const std::string& nr) { return Count("select duration from ctilog where ctilog_nr = :nr", Nr(nr)); }
    bool Finished(const std::string& nr) {
        return Count("select count(*) from ctilog where ctilog_nr = :nr and tilltime is not null", Nr(nr)) == 1;
    }
    THLSimulatedPhoneLine& Line() { return *fProvider.Line(); }

    // Anna logs in to the program: her row, the rights of her groups and her settings.
    void LogIn() { fMe = fStart->Context(kMe).User.Context(); }
    void LogInWith(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kMe, rights);
        LogIn();
    }
    // Her settings as her settings dialog writes them; the program reads them again.
    void WriteMine(const std::function<void(TConfiguration&)>& change) { fStart->WriteUserSettings(kMe, change); }

    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fMe;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::unique_ptr<ScopedFixedClock> fClock;
    THLSimulatedTelephonyProvider fProvider;
    TRecordingActions Actions;
    std::unique_ptr<THLCTI> fCti;
    std::vector<std::string> Broadcasts;
};

// A caller of a known number: the row finds client, contact and project at once; the end writes time and duration.
TEST_P(CTICallLog, IncomingCallOfAKnownNumberIsLoggedAndFinished) {
    WriteMine([](TConfiguration& s) { s.CTI_Incoming_ActionNumberFound = hlcafClientProject; });
    // The client's incoming project is switched off: the project of the row is none.
    const int id = Line().Ring("0301234567", "+49301234521");
    Line().Answer(id);
    const std::string nr = fCti->FCurrentLogNr;
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(Row(nr), kClient + "|" + kContact + "|" + kEmpty + "|0301234567|+49301234521|0|" + kMe);
    EXPECT_FALSE(Finished(nr));
    EXPECT_EQ(Actions.Log.back(), "alert 20000|0301234567|" + kClient) << "no client project: nothing starts";
    Clock::Advance(std::chrono::minutes(7));
    Line().HangUp(id);
    EXPECT_TRUE(Finished(nr));
    EXPECT_EQ(Duration(nr), 7);
    EXPECT_EQ(fCti->FCurrentLogNr, "");
    EXPECT_EQ(Broadcasts, (std::vector<std::string>{std::to_string(hlicsNew) + " " + nr,
                                                    std::to_string(hlicsRereadItem) + " " + nr}));
    // A second finish writes nothing.
    EXPECT_FALSE(fCti->LogFinish(nr));
}

// A project number: the row takes the project, the action starts it, and the end of the call stops it.
TEST_P(CTICallLog, ProjectOfTheNumberStartsAndStopsWithTheCall) {
    WriteMine([](TConfiguration& s) { s.CTI_Incoming_ActionNumberFound = hlcafClientProject; });
    const int id = Line().Ring("0800555", "21");
    Line().Answer(id);
    const std::string nr = fCti->FCurrentLogNr;
    EXPECT_EQ(Row(nr), kEmpty + "|" + kEmpty + "|" + kProject + "|0800555|21|0|" + kMe);
    EXPECT_EQ(fCti->FProjectNr, kProject);
    Line().HangUp(id);
    EXPECT_EQ(Actions.Log.back(), "stop " + kProject);
    EXPECT_EQ(fCti->FProjectNr, "");
}

// An unknown caller for whom a contact is made: the row is assigned to the contact and its client.
TEST_P(CTICallLog, UnknownCallerAssignedToTheNewContact) {
    WriteMine([](TConfiguration& s) { s.CTI_Incoming_ActionNumberNotFound = hlcanAddContact; });
    Actions.NewContact = kOtherContact;
    const int id = Line().Ring("0999 12", "21");
    Line().Answer(id);
    const std::string nr = fCti->FCurrentLogNr;
    EXPECT_EQ(Row(nr), kClient + "|" + kOtherContact + "|" + kEmpty + "|0999 12|21|0|" + kMe);
    EXPECT_EQ(Broadcasts.size(), 2u) << "insert and assignment";
    // Further connected events while the call is logged write nothing.
    const int second = Line().Ring("0301234567", "21");
    Line().Answer(second);
    EXPECT_EQ(Count("select count(*) from ctilog"), 1);
    Line().HangUp(id);
    EXPECT_TRUE(Finished(nr));
}

// A suppressed number with no action: a row of empty identifiers, and no window opens.
TEST_P(CTICallLog, SuppressedNumberWithoutAction) {
    const int id = Line().Ring("", "21");
    Line().Answer(id);
    const std::string nr = fCti->FCurrentLogNr;
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(Row(nr), kEmpty + "|" + kEmpty + "|" + kEmpty + "||21|0|" + kMe);
    EXPECT_EQ(Actions.Log, std::vector<std::string>{"alert 20000||"});
    Line().HangUp(id);
    EXPECT_TRUE(Finished(nr));
    EXPECT_EQ(Duration(nr), 0);
}

// A call that ends outside the time window keeps its row open; the next allowed end finishes it.
TEST_P(CTICallLog, RowStaysOpenUntilAnAllowedEnd) {
    const int id = Line().Ring("0301234567", "21");
    Line().Answer(id);
    const std::string nr = fCti->FCurrentLogNr;
    WriteMine([](TConfiguration& s) { s.CTI_Incoming_Till = EncodeTime(9, 0, 0, 0); });
    Line().HangUp(id);
    EXPECT_FALSE(Finished(nr));
    EXPECT_TRUE(fCti->CallLogged());
    WriteMine([](TConfiguration& s) { s.CTI_Incoming_Till = 0; });
    Clock::Advance(std::chrono::minutes(3));
    const int next = Line().Ring("0301234567", "21");
    Line().Answer(next);
    EXPECT_EQ(Count("select count(*) from ctilog"), 1) << "no second row while the first is logged";
    Line().HangUp(next);
    EXPECT_TRUE(Finished(nr));
    EXPECT_EQ(Duration(nr), 3);
    EXPECT_FALSE(fCti->CallLogged());
}

// An outgoing call dialled on the line: outgoing type, own number from the settings.
TEST_P(CTICallLog, OutgoingCall) {
    ASSERT_TRUE(fCti->MakeCall("030 1234567", 2));
    const int id = Line().LastCallID();
    Line().Answer(id);
    const std::string nr = fCti->FCurrentLogNr;
    EXPECT_EQ(Row(nr), kClient + "|" + kContact + "|" + kEmpty + "|0301234567|21|1|" + kMe);
    Line().HangUp(id);
    EXPECT_TRUE(Finished(nr));
}

// The outgoing-call dialog: presets (the contact wins), contacts and numbers of the client, the automatic dial
// answered Yes after 5 seconds, and closing once the call is connected.
TEST_P(CTICallLog, MakeCallDialog) {
    const std::string otherClient = Id(6);
    THLCTIMakeCall dialog(*fCti, *C(), false, true);
    dialog.Preset(otherClient, kContact, false, "");
    EXPECT_EQ(dialog.ClientNr(), kClient) << "the contact's client replaces the given one";
    EXPECT_EQ(dialog.ContactNr(), kContact);
    EXPECT_EQ(dialog.Numbers(), std::vector<std::string>{kKnown});
    EXPECT_EQ(dialog.Number(), kKnown);
    EXPECT_EQ(dialog.Focus(), "contact");
    EXPECT_EQ(dialog.Contacts().size(), 2u);
    dialog.SetContact(kOtherContact);
    EXPECT_TRUE(dialog.Numbers().empty()) << "a contact without numbers";
    EXPECT_FALSE(dialog.Status().OkEnabled);
    dialog.SetNumber("0301");
    EXPECT_TRUE(dialog.Status().OkEnabled);
    EXPECT_TRUE(dialog.Status().KeypadVisible);
    EXPECT_FALSE(dialog.Status().DropEnabled);

    auto waiting = std::make_shared<TWaitingDialogs>();
    HLSetDialogInteraction(waiting);
    THLCTIMakeCall autoDial(*fCti, *C(), false, true);
    autoDial.Preset(kClient, "", true, "030 1234567");
    EXPECT_EQ(autoDial.Focus(), "number");
    ASSERT_TRUE(autoDial.AutoDialDue());
    EXPECT_TRUE(autoDial.AutoDial());
    EXPECT_EQ(waiting->Waited, 5) << "Yes by itself after 5 seconds";
    ASSERT_FALSE(waiting->Shown.empty());
    EXPECT_EQ(waiting->Shown[0], "Automatische Wahl|Die Nummer \"030 1234567\" wird automatisch gewählt.");
    EXPECT_EQ(Line().FDialled, std::vector<std::string>{"0301234567"});
    EXPECT_FALSE(autoDial.AutoDial()) << "once";
    EXPECT_TRUE(autoDial.Status().DropEnabled);
    EXPECT_FALSE(autoDial.Check()) << "not yet connected";
    EXPECT_EQ(autoDial.CallState(), "Wird vermittelt : Ausgehender Anruf USR:21 REM:0301234567 Leitungen: 1/1");
    EXPECT_TRUE(autoDial.SendKey('5'));
    Line().Answer(Line().LastCallID());
    EXPECT_TRUE(autoDial.Check()) << "closes once connected";
    autoDial.FCloseWhenConnected = false;
    EXPECT_FALSE(autoDial.Check());
    autoDial.DropCall();
    EXPECT_FALSE(autoDial.Check());
    EXPECT_EQ(autoDial.CallState(), "");
    HLSetDialogInteraction(fDialogs);
}

// The call box: texts and items for a known caller, a project number and an unknown caller, by the user's rights;
// the quick start only when the user has it on (read as on only for a user who may create projects).
TEST_P(CTICallLog, CallBox) {
    LogInWith({hlrights::ViewClients, hlrights::StartProjects, hlrights::NewNote, hlrights::CreateProject});
    WriteMine([](TConfiguration& s) { s.QuickStartActive = false; });
    {
        const int off = Line().Ring("0301234567", "21");
        EXPECT_FALSE(THLCTICallBox(*fCti, *Line().Call(off), fMe, false).FQuickStartVisible);
        Line().HangUp(off);
    }
    WriteMine([](TConfiguration& s) { s.QuickStartActive = true; });
    struct Row {
        const char* remote;
        const char *contact, *project; // texts
        bool known, projectVisible, clientProject;
    };
    const Row rows[] = {
        {"0301234567", "Kunde - Muster (Firmenanschrift)", "", true, false, false},
        {"0800555", "", "[7] Kunde » Telefon", true, true, true},
        {"0999", "< unbekannt >", "", false, false, false},
    };
    for (const Row& r : rows) {
        const int id = Line().Ring(r.remote, "21");
        THLCTICallBox box(*fCti, *Line().Call(id), fMe, false);
        EXPECT_EQ(box.FTitle, "Eingehender Anruf (20.03.2024 10:00)");
        EXPECT_EQ(box.FLabelUser + box.FUser, "Für Anschluss:21");
        EXPECT_EQ(box.FLabelCall + box.FCall, std::string("Anrufer:") + r.remote);
        EXPECT_EQ(box.FContactText, r.contact) << r.remote;
        EXPECT_EQ(box.FProjectText, r.project) << r.remote;
        EXPECT_EQ(box.FKnownVisible, r.known) << r.remote;
        EXPECT_EQ(box.FUnknownVisible, !r.known) << r.remote;
        EXPECT_EQ(box.FProjectVisible, r.projectVisible) << r.remote;
        EXPECT_EQ(box.FClientProjectVisible, r.clientProject) << r.remote;
        EXPECT_TRUE(box.FQuickStartVisible);
        EXPECT_FALSE(box.FPhoneFilterVisible);
        Line().HangUp(id);
    }
    const int id = Line().Ring("0301234567", "21");
    LogInWith({hlrights::ViewClients});
    THLCTICallBox box(*fCti, *Line().Call(id), fMe, false);
    EXPECT_FALSE(box.FQuickStartVisible);
    EXPECT_FALSE(box.FClientProjectVisible);
    EXPECT_FALSE(box.FAddNoteVisible);
    EXPECT_TRUE(box.FOpenClientVisible);
    {
        // the right to add clients grants the right to view them
        const THLUserContext maker = LoginWithOwnRights(*C(), kMe, {hlrights::NewClient});
        EXPECT_TRUE(THLCTICallBox(*fCti, *Line().Call(id), maker, false).FOpenClientVisible);
    }
    EXPECT_TRUE(box.Execute(THLCTICallBox::AddNote));
    EXPECT_EQ(Actions.Log.back(), "note " + kClient + "|" + kContact);
    Actions.NoteSaved = false;
    EXPECT_FALSE(box.Execute(THLCTICallBox::AddNote)) << "the note was not saved";
    EXPECT_TRUE(box.Execute(THLCTICallBox::QuickStart));
    EXPECT_EQ(fCti->FProjectNr, "quick");
    Actions.NewContact = kOtherContact;
    EXPECT_TRUE(box.Execute(THLCTICallBox::AddContact));
    EXPECT_EQ(box.FClientNr, kClient);
}

// What is made for a number: the telephone project of a client, a contact for a new or an existing client after
// the question, and a new client with its contact and its started telephone project.
TEST_P(CTICallLog, CreationHelpers) {
    GrantRights(C(), kMe, {hlrights::CreateProject});
    LogIn();
    const THLOpsContext ops{*C(), fMe, *SysConfiguration, nullptr};
    std::vector<std::string> heard;
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            if (type == hlitClient) heard.push_back(std::to_string(state) + " " + nr);
        });
    // The phone project: none without client; the name asked for ("Telefon" is taken on the client's level).
    EXPECT_TRUE(HLCTICreatePhoneProject(ops, "", "", false).empty());
    EXPECT_TRUE(HLCTICreatePhoneProject(ops, kClient, "", false).empty()) << "\"Telefon\" exists";
    fDialogs->ScriptInput = true;
    fDialogs->InputText = "Hotline";
    const std::string hotline = HLCTICreatePhoneProject(ops, kClient, "", true);
    ASSERT_FALSE(hotline.empty());
    EXPECT_EQ(fDialogs->Shown.back().rfind("Neues Telefonprojekt anlegen|Projektname|Telefon|", 0), 0u)
        << fDialogs->Shown.back();
    EXPECT_EQ(Text("select projectname from projects where project_nr = :nr", Nr(hotline)), "Hotline");
    EXPECT_EQ(Text("select projecttype_nr from projects where project_nr = :nr", Nr(hotline)), kHLCTIPhoneProjectType);
    EXPECT_EQ(Text("select client_nr from projects where project_nr = :nr", Nr(hotline)), kClient);

    // A contact for the number: a cancelled picker and a cancelled contact dialog ask again.
    THLCTICreateServices services;
    std::vector<std::string> calls;
    std::string during;
    std::optional<std::string> picked;
    services.PickClient = [&] {
        calls.push_back("pick");
        return picked;
    };
    std::string contactToMake;
    services.NewContact = [&](const std::string& client, const std::string& number) {
        calls.push_back("contact " + client + " " + number);
        if (contactToMake.empty()) return std::string();
        TDataBuilder data(C());
        std::string owner = client;
        if (owner.empty()) owner = data.Client().Key(Id(6)).Name("Neukunde").Number(8).Insert();
        data.Contact(owner).Key(contactToMake).Name("Neu").Set({{"phone1", number}}).Insert();
        Commit();
        return contactToMake;
    };
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdFirstCustom + 1, HLDialogIdFirstCustom + 0, HLDialogIdFirstCustom + 2};
    EXPECT_TRUE(HLCTIAddContactForNumber(*C(), services, "0301", during).empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"pick", "contact  0301"}));
    EXPECT_EQ(fDialogs->Shown.size(), 3u);
    EXPECT_EQ(fDialogs->Shown[0], "Neuen Ansprechpartner anlegen|Wo wollen Sie den Ansprechpartner anlegen?");
    EXPECT_TRUE(during.empty());
    picked = kClient;
    contactToMake = Id(13);
    fDialogs->Answers = {HLDialogIdFirstCustom + 1};
    EXPECT_EQ(HLCTIAddContactForNumber(*C(), services, "0302", during), Id(13));
    EXPECT_EQ(calls.back(), "contact " + kClient + " 0302");
    EXPECT_EQ(heard, std::vector<std::string>{std::to_string(hlicsOpenDialogEdit) + " " + kClient});

    // A new client with its contact and its telephone project, which becomes the client's incoming project and runs.
    contactToMake = Id(14);
    std::string started, running;
    services.StartProject = [&](const std::string& project) {
        started = project;
        return true;
    };
    EXPECT_EQ(HLCTIAddClientContactAndProject(ops, services, "0303", true, running), Id(14));
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(started, running);
    EXPECT_EQ(Text("select cti_incoming_project_nr from clients where client_nr = :nr", Nr(Id(6))), running);
    EXPECT_EQ(Text("select projectname from projects where project_nr = :nr", Nr(running)), "Telefon");
    // Cancelled: nothing made.
    contactToMake.clear();
    running.clear();
    EXPECT_TRUE(HLCTIAddClientContactAndProject(ops, services, "0304", false, running).empty());
    EXPECT_TRUE(running.empty());
}

} // namespace hl::test::cti
