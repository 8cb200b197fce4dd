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

    // Whether the dialog may change to the target page: a login name is needed unless the login mode is 1 or 2
    // ("Mitarbeiterverwaltung"); a new user is saved first after the question ("Änderungen speichern"), the change
    // then allowed exactly when save succeeds.
    bool MayChangePage(THLUserEditPage target, const std::string& loginname, int loginmode, bool stored,
                       const std::function<bool()>& save) const;

    // Switches the module flag of the stored user on or off at once and says so; false (no message) when the
    // update failed. The record's flag follows.
    bool SetModule(THLUserModuleSwitch module, THLUserData& record, bool on);

private:
    bool HasRight(const char* right) const;
    THLADConnection& fConnection;
    THLUserEditEnvironment fEnv;
    THLUserEditModules fModules;
};

} // namespace hl
