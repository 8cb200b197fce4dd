#pragma once
// The user dialog's pages beyond the first: which of them are shown, the rule for leaving a page (a login name
// first; a new user saved first, after a question), and the add-on module switches of the page "Zusatzmodule"
// (telephony, Outlook, external reporting) with their visibility and the flags they write at once.
#include "screens/users/HLUserEditPresenter.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

enum THLUserEditPage : std::uint8_t {
    hluepUser,
    hluepWorkgroups,
    hluepUsergroups,
    hluepTimes,
    hluepReports,
    hluepModules,
    hluepSync,
    hluepProjects,
    hluepWorktime,
};

enum THLUserModuleSwitch : std::uint8_t { hlumsTelephony, hlumsOutlook, hlumsReporting };

// The modules and settings the pages follow.
struct THLUserEditModules {
    bool Telephony = false, Outlook = false, Reporting = false, Sync = false;
    bool UseProjectAssignments = false, WorkgroupsModule = false;
    bool VacationRequestsActive = false; // the work-time setting for vacation requests
};

class THLUserEditPages {
public:
    THLUserEditPages(THLADConnection& connection, THLUserEditEnvironment env, THLUserEditModules modules);

    // The pages shown for the record (stored: it was saved once), in page order; the work-time page follows its
    // own rules and is not among them.
    std::vector<THLUserEditPage> VisiblePages(const THLUserData& record, bool stored) const;
    // The edited user may record project time (the access mode and the project-time module).
    bool RecordsProjecttime(const THLUserData& record) const;
    bool SwitchVisible(THLUserModuleSwitch module) const;
    const THLUserEditModules& Modules() const { return fModules; }
    // The workgroup page's boxes: assigning the workgroups' projects to the user (with project assignments and the
    // project-time module) and notifying him (with project assignments).
    bool AssignWorkgroupProjectsVisible() const { return fModules.UseProjectAssignments && fEnv.ProjecttimeModule; }
    bool NotifyWorkgroupVisible() const { return fModules.UseProjectAssignments; }

    // Whether the dialog may change to the target page: a login name is needed unless the login mode is 1 or 2
    // ("Mitarbeiterverwaltung"); a new user is saved first after the question ("Änderungen speichern"), the change
    // then allowed exactly when save succeeds.
    bool MayChangePage(THLUserEditPage target, const std::string& loginname, int loginmode, bool stored,
                       const std::function<bool()>& save) const;

    // Switches the module flag of the stored user on or off at once and says so; false (no message) when the
    // update failed. The record's flag follows.
    bool SetModule(THLUserModuleSwitch module, THLUserData& record, bool on);

    // --- the synchronisation switch ----------------------------------------------------------------------------
    // Shown with the sync module; enabled with the right to create or to edit sync accounts.
    bool SyncSwitchVisible() const { return fModules.Sync; }
    bool SyncSwitchEnabled() const;
    // The user has a sync client that is not deleted and active.
    bool HasActiveSyncClient(const std::string& user_nr) const;
    // The lines of "Synchronisationskonfiguration" for the user's first active sync client (empty without one): the
    // last finished run in UTC (or "noch nicht durchgeführt"), the Sync-ID, the activation code when there is one,
    // and the client's numbers.
    std::string SyncInfo(const std::string& user_nr) const;
    // Switches the user's synchronisation on (an activation) or off; false when refused or cancelled (the
    // activation shows its own messages). By default the switch is refused (the user dialog gives the activation).
    std::function<bool(const std::string& user_nr, bool on)> SyncActivation = [](const std::string&, bool) {
        return false;
    };
    bool SetSync(const std::string& user_nr, bool on);

private:
    bool HasRight(const char* right) const;
    THLADConnection& fConnection;
    THLUserEditEnvironment fEnv;
    THLUserEditModules fModules;
};

// The help page of a page of the dialog: "user_edit.htm" with "_times", "_usergroups", "_workgroups", "_additional",
// "_reports" or "_projects" before the extension for those pages.
std::string HLUserEditHelpTopic(THLUserEditPage page);

} // namespace hl
