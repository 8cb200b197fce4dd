/*
 * Connects the call handling of a desktop library's state to its context. Installing gathers
 * settings and callbacks, builds the actions object if a connection and system settings exist,
 * then the telephony core, and finally fills the context's service slots that the call log uses.
 * Removing empties those slots and leaves the core and actions in the state. The installed
 * callbacks mostly hold a reference to the state, so the slots have to be emptied before the state
 * goes away.
 */
#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/telephony/HLCTILog.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/telephony/widgets/FormCTIDialogs.h"
#include "screens/telephony/widgets/qdHLCTIDesktopActions.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "ui/components/qdHint.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

namespace hl {

// Defined here, where THLCTI and TqdHLCTIDesktopActions are complete types, as destroying a
// std::unique_ptr to them requires.
THLDesktopLibrary::TState::TState() = default;
THLDesktopLibrary::TState::~TState() = default;

namespace {

// The logged-in user's telephony switch as his record has it.
bool UserHasTelephony(THLDesktopLibrary::TState& s) {
    // Without a connection or a logged-in user the switch counts as off and no query runs.
    if (!s.Connection() || s.Context->User.UserNr().empty()) return false;
    THLDBParams p;
    p.Add("nr", Variant(s.Context->User.UserNr()));
    return HLDBOpenSQLFieldValue<int>(s.Connection(), "select hascti from users where user_nr = :nr", p, "", 0,
                                      false) != 0;
}

// The line and the windows behind the call log's commands, on the context's services: hanging up and the active
// call through the telephony core (dialling is DialContact), a new contact for the number, the project picker and
// the time entry of the call.
void InstallCallLogServices(THLDesktopLibrary::TState& s) {
    THLDesktopServices& services = *s.Context->Services;
    // The core is looked up at each call, not when the slot is filled, so without a core hanging
    // up does nothing and HasActiveCall answers false.
    services.DropCall = [&s] {
        if (s.CTI) s.CTI->DropCall();
    };
    services.HasActiveCall = [&s] { return s.CTI && s.CTI->HasActiveCall(); };
    // Filled only when there are actions to carry it out; HLLibraryTelephony accepts the empty
    // slot in that case.
    if (s.CTIActions)
        services.NewContactOfNumber = [&s](const std::string& number) {
            return s.CTIActions ? s.CTIActions->AddContactForNumber(number) : std::string();
        };
    services.PickProjectOfUser = [](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on,
                                    const std::string& user_nr) -> std::optional<std::string> {
        std::string project, user = user_nr, client;
        const THLProjectsEnvironment env = HLProjectsEnvironmentOf(on);
        // A cancelled picker and a confirmed one without a project both end as nullopt, so a
        // caller never receives an empty project number.
        if (!ShowProjectPicker(owner, project, user, "", "", "", HLDefaultProjectDisplayOptions, "", client, env) ||
            project.empty())
            return std::nullopt;
        return project;
    };
    services.NewTimeEntryOfCall = [](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on,
                                     const THLCTILogTimeEntry& entry) {
        const THLTimeAddEnv env = HLTimeAddEnvOf(on, HLContextConnection(on));
        ShowTimeAdd(owner, entry.ClientNr, entry.ProjectNr, std::string(), entry.UserNr, entry.Day, entry.From,
                    entry.Till, entry.CtilogNr, env);
    };
}

} // namespace

void HLLibraryInstallTelephony(THLDesktopLibrary::TState& s) {
    THLCTIContext cti;
    cti.Connection = s.Connection();
    cti.Settings = s.Context->Settings.User;
    const TSysConfiguration* sys = s.Context->Settings.System;
    // Missing system settings count as an inactive module.
    cti.ModuleActive = sys && sys->ModuleActiveCTI;
    // A provider set in Edges takes precedence over the state's own DesktopTelephony.
    cti.Provider = s.Edges.Telephony ? s.Edges.Telephony : &s.DesktopTelephony;
    cti.UserHasCTI = UserHasTelephony(s);
    // "Telefonie wird initialisiert ..." and its like in a hint window until the line has opened or closed
    cti.ShowHint = [](const std::string& text) -> std::function<void()> {
        // The returned function closes the window; it is mutable because it hands over its own
        // copy of the pointer.
        TqdHintwindow* hint = ShowHintWindow(text, 0);
        return [hint]() mutable { FreeHintWindow(hint, false); };
    };
    // The actions take both by reference, hence the check; otherwise the core is built with no
    // actions set here.
    if (s.Connection() && sys) {
        s.CTIActions = std::make_unique<TqdHLCTIDesktopActions>(*s.Connection(), s.Context->User.Context(), *sys);
        THLCTIDesktopServices& services = s.CTIActions->Services;
        services.StartProject = [&s](const std::string& project_nr) { return s.Start(nullptr, project_nr, ""); };
        services.StartQuickStartProject = [&s](const std::string& client_nr) {
            // No time context means nothing is started, and the answer is false.
            const std::optional<THLTimeContext> time = s.Time(nullptr);
            return time && StartQuickStartProject(*time, client_nr);
        };
        services.StopProject = [&s] {
            if (const std::optional<THLTimeContext> time = s.Time(nullptr)) StopProject(*time);
        };
        services.RunningProject = [&s] {
            return s.Connection() ? GetRunningProjectNr(*s.Connection(), s.Context->User.UserNr()) : std::string();
        };
        services.CreateClientNote = [&s](const std::string& client_nr, const std::string& contact_nr) {
            THLNoteEditArgs args;
            args.Client_Nr = client_nr;
            args.Contact_Nr = contact_nr;
            return ShowNoteEdit(nullptr, args, s.Connection(), &s.Context->User.Context(), s.Context);
        };
        // Takes over what StartProject holds at this moment, so it has to follow that assignment.
        services.Create.StartProject = services.StartProject;
        // "Bestehender Kunde": the client the new contact belongs to
        services.Create.PickClient = [&s]() -> std::optional<std::string> {
            std::string client;
            if (!ShowClientPicker(nullptr, HLPickerEnvironmentOf(s.Context, s.Connection()), client) || client.empty())
                return std::nullopt;
            return client;
        };
        services.Create.NewContact = [&s](const std::string& client_nr, const std::string& number) {
            std::string contact;
            // The dialog's result is not evaluated: the number starts empty, and whatever the
            // dialog leaves in it is the answer.
            ShowContactEdit(nullptr, contact, client_nr, true, number, HLLibraryContactEnv(s));
            return contact;
        };
        cti.Actions = s.CTIActions.get();
    }
    // The context is moved into the core, so cti must not be read below this line; ask s.CTI
    // instead.
    s.CTI = std::make_unique<THLCTI>(std::move(cti));
    // Core and actions know each other: the core received the actions through its context, while
    // the actions can get the core only once it exists.
    if (s.CTIActions) s.CTIActions->SetCore(s.CTI.get());
    HLClientsUseTelephony(*s.Context->Services, s.CTI.get());
    InstallCallLogServices(s);
    // the line of the user's settings, when telephony is on for him
    const TConfiguration* settings = s.Context->Settings.User;
    // An empty line setting leaves the line unopened even for a user with telephony on.
    if (s.CTI->UserHasCTI() && settings && !settings->CTI_Line.empty()) s.CTI->LineRestart(false);
}

void HLLibraryRemoveTelephony(const THLDesktopLibrary::TState& s) {
    THLDesktopServices& services = *s.Context->Services;
    services.DropCall.reset();
    services.HasActiveCall.reset();
    services.NewContactOfNumber.reset();
    services.PickProjectOfUser.reset();
    services.NewTimeEntryOfCall.reset();
    // Takes back the core pointer that installing handed over.
    HLClientsUseTelephony(services, nullptr);
}

bool HLLibraryTelephony(const THLDesktopLibrary::TState& s) {
    const THLDesktopServices& services = *s.Context->Services;
    // Tests that the slots are filled without calling them. Without system settings, for example,
    // CTIActions is null, so an empty NewContactOfNumber still passes; with actions present the
    // same empty slot gives false. After removal the answer is false although s.CTI is still set.
    return s.CTI && services.DialContact && services.DropCall && services.HasActiveCall &&
           (services.NewContactOfNumber || !s.CTIActions) && services.PickProjectOfUser && services.NewTimeEntryOfCall;
}

} // namespace hl
