#pragma once
// The logged-in user as a value: THLUserContext holds the user's number, display name, login name, administrator
// flag, security level, main workgroup and the set of rights the user holds.
//
// Design
// - A context is a plain value. Whoever logs a user in builds one (HLLoadUserContext reads the user's row and the
//   rights of the user's groups) and keeps it: the desktop in the context of the windows it opens for him
//   (funcs/HLFuncsDesktopContext.h), the REST server per request after the login of that request.
// - A request's context travels explicitly: the server builds it per request and passes it in the request context
//   (funcs/HLFuncsRequestContext.h) to the handlers and record twins, which take `const THLUserContext&`.
// - A window acts as the user of its context, a request as the user of its request context; there is no
//   process-wide logged-in user. A record twin made without a request context acts as nobody: the empty context
//   (empty number, no administrator flag, security level 0, no rights).
// - The desktop may change its own context (the user dialog rewrites the flag, the level and the names when the
//   user's own row is saved) on the thread that owns it; every test reads the values afresh.
// - The rights set is filled once per context (at login) and answers the rights tests from memory. Right
//   identifiers are GUID texts compared exactly (case-sensitive).
#include <string>
#include <unordered_set>

namespace hl {

class THLADConnection;
class TSysConfiguration;
class TConfiguration;

// The right identifiers a user holds (GUID texts with braces).
using THLRightSet = std::unordered_set<std::string>;

class THLUserContext {
public:
    std::string UserNr;          // GUID text; empty when nobody is logged in
    std::string Username;        // display name
    std::string Loginname;       // the login name (column `shortcut`)
    bool Admin = false;          // the `admin` column of the user's row
    int Securitylevel = 0;       // 0 to 5; 5 for administrators
    std::string MainWorkgroupNr; // the user's main workgroup (may be empty)
    THLRightSet Rights;          // the rights of the user's groups
    bool Active = false;         // the user's row is not deleted and not deactivated (column `active` not 0)
    // Neither the user's nor the system's programming-interface switch (`hlapienabled`) is 0.
    bool HLAPIEnabled = false;
    // Set at login: the work-time module is switched on and the user's access mode allows work times.
    bool WorktimeModuleActive = false;
    // Rights a rule gives beyond those of the user's groups (the row rules give an administrator the catalogue's): a
    // set that outlives every context naming it and never changes, so that a context made for a rule shares it
    // instead of copying it.
    const THLRightSet* GrantedRights = nullptr;
    // The system settings of the context the user acts in: the window's (its context's Settings.System) or the
    // request's (THLRequestContext::Settings()); whoever makes that context sets them here. The settings rule of
    // the rights tests reads them; null: the settings grant nothing. Not owned.
    const TSysConfiguration* Settings = nullptr;
    // The user's own settings in that context (the window's Settings.User); whoever makes the context sets them
    // beside Settings. Null where the context has none (a request): the program's then decide. Not owned.
    const TConfiguration* UserSettings = nullptr;

    bool LoggedIn() const { return !UserNr.empty(); }
    // True when the set (or the granted one) holds exactly this right identifier.
    bool HoldsRight(const std::string& rightNr) const {
        return Rights.count(rightNr) != 0 || (GrantedRights && GrantedRights->count(rightNr) != 0);
    }
    void SetRights(THLRightSet rights) { Rights = std::move(rights); }
};

// The rights of the user's groups: every `right_nr` of usergrouprights whose row is not deleted, of a user group
// the user is a member of in userusergroups (membership not deleted); a member of the administrators' group
// holds every live right of table `rights` but the anonymisation of users. Bound parameters; errors are shown as
// the query helpers show them and give an empty set.
THLRightSet HLLoadUserRights(const std::string& userNr, THLADConnection& connection);

// Fills the context from the user's row in `users` and the rights of the user's groups: number, display name
// (the nickname when set, else the title, first name and last name), login name, administrator flag (column
// `admin` = 1), security level (5 for administrators, else `securitylevel`), main workgroup, whether the user is
// active (not deleted, `active` not 0), whether the programming interface is open to him (neither his nor the
// system's `hlapienabled` is 0). False (and the context left empty) when the number names no user; a failed read
// of the user's row is raised.
bool HLLoadUserContext(THLUserContext& context, const std::string& userNr, THLADConnection& connection);

// False when the system's programming-interface switch (`hlapienabled` of the `system` row) is 0: then no user
// gets a login token. A failed read is raised.
bool HLSystemAPIEnabled(THLADConnection& connection);

} // namespace hl
