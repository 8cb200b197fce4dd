#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/telephony/widgets/FormCTIDialogs.h"
#include "screens/telephony/widgets/qdHLCTIDesktopActions.h"

namespace hl {

THLDesktopLibrary::TState::TState() = default;
THLDesktopLibrary::TState::~TState() = default;

void HLLibraryInstallTelephony(THLDesktopLibrary::TState& s) {
    THLCTIContext cti;
    cti.Connection = s.Connection();
    cti.Settings = s.Context->Settings.User;
    const TSysConfiguration* sys = s.Context->Settings.System;
    cti.ModuleActive = sys && sys->ModuleActiveCTI;
    cti.Provider = s.Edges.Telephony ? s.Edges.Telephony : &s.DesktopTelephony;
    if (s.Connection() && sys) {
        s.CTIActions = std::make_unique<TqdHLCTIDesktopActions>(*s.Connection(), s.Context->User.Context(), *sys);
        THLCTIDesktopServices& services = s.CTIActions->Services;
        services.StartProject = [&s](const std::string& project_nr) { return s.Start(nullptr, project_nr, ""); };
        services.StartQuickStartProject = [&s](const std::string& client_nr) {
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
            return ShowNoteEdit(nullptr, args, s.Connection(), &s.Context->User.Context());
        };
        services.Create.StartProject = services.StartProject;
        services.Create.NewContact = [&s](const std::string& client_nr, const std::string& number) {
            std::string contact;
            ShowContactEdit(nullptr, contact, client_nr, true, number, HLLibraryContactEnv(s));
            return contact;
        };
        cti.Actions = s.CTIActions.get();
    }
    s.CTI = std::make_unique<THLCTI>(std::move(cti));
    if (s.CTIActions) s.CTIActions->SetCore(s.CTI.get());
    HLClientsUseTelephony(s.CTI.get());
}

void HLLibraryRemoveTelephony() {
    HLClientsUseTelephony(nullptr);
}

bool HLLibraryTelephony(const THLDesktopLibrary::TState& s) {
    return s.CTI && HLClientsHooks().Dial && HLClientsHooks().DialAutomatically;
}

} // namespace hl
