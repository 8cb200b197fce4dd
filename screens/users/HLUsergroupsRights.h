#pragma once
// The rights groups and their rights: which rights the switched-on modules offer, granting and revoking a right of
// a group (revoking marks its one usergrouprights row deleted, granting again revives the same row), the built-in
// group "Alle Rechte" that keeps its rights and its name, new groups, copies ("Kopie von ..."), renames, the
// default group, members and the deletion of a group. A user who is no administrator neither changes the rights
// of a group he belongs to nor grants a right he does not hold himself.
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"

#include <string>
#include <string_view>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// The built-in group whose rights cannot be changed, and the right it never holds.
inline constexpr const char* kHLUsergroupAllRights = "{D57E371C-56A4-4EA4-8C6F-069A0C94F217}";
inline constexpr const char* kHLRightAnonymizeUsers = hlrights::AnonymizeUsers;

// The switches the module test reads.
struct THLRightsModules {
    bool Clients = true, Todo = true, History = true, Notes = true, Documents = true, Sync = true, ProjectItems = true,
         Telephony = true, Invoices = true, Reminders = true, Pricetables = true, Contingents = true, Workgroups = true,
         UseProjectAssignments = true, Worktime = true, Projecttime = true;
    THLWorkgroupMode WorkgroupMode = hlwmMultiWorkgroup;
};
THLRightsModules HLRightsModulesOf(const TSysConfiguration& sys);
// Whether a switched-on module offers the right (the rights of a switched-off module are not listed).
bool IsRightOfActiveModule(std::string_view rightNr, const THLRightsModules& modules);

// What the rights-group operations answer.
enum THLUsergroupChange : std::uint8_t {
    hlugcDone,
    hlugcBuiltInGroup, // "Alle Rechte" keeps its rights, its name and its rows
    hlugcOwnGroup,     // a user who is no administrator changes a group he belongs to
    hlugcRightNotHeld, // a user who is no administrator grants a right he does not hold
    hlugcFailed,       // a statement failed (shown by the database layer)
};

class THLUsergroupOps {
public:
    // The acting user (his administrator flag and rights) on the connection.
    THLUsergroupOps(THLADConnection& connection, const THLUserContext& acting);

    // Grants or revokes the right; the group's usergrouprights row of the right is found (usergroupright_nr,
    // looked up when empty) and revived or marked deleted, a new one inserted only when the group never had the
    // right. A refusal shows its message.
    THLUsergroupChange SetRight(const std::string& usergroup_nr, const std::string& right_nr, bool granted,
                                std::string& usergroupright_nr);
    // A new group with the name; the acting user becomes a member. The new number, empty on failure.
    std::string NewGroup(const std::string& name);
    // "Kopie von " and the source's name, with the source's active rights; no members, no description, no default.
    std::string CopyGroup(const std::string& source_nr);
    THLUsergroupChange Rename(const std::string& usergroup_nr, const std::string& name);
    // The group becomes the default group of new users (true) or no longer is (false).
    bool SetDefault(const std::string& usergroup_nr, bool makeDefault);
    // The user's membership, revived or inserted; the membership marked deleted.
    bool AddMember(const std::string& usergroup_nr, const std::string& user_nr);
    bool RemoveMember(const std::string& userusergroup_nr);
    // The memberships and the group marked deleted in one transaction; its rights rows stay.
    THLUsergroupChange DeleteGroup(const std::string& usergroup_nr);

private:
    THLUsergroupChange MayChange(const std::string& usergroup_nr) const;
    THLADConnection& fConnection;
    const THLUserContext& fActing;
};

// The texts of the refusals.
std::string HLUsergroupChangeText(THLUsergroupChange change);

} // namespace hl
