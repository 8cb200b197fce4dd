#pragma once
// Project and workgroup assignments: the link rows that let a user book on a project (`userprojects`), that let
// a workgroup see a project (`workgroupprojects`) or a project type (`workgroupprojecttypes`), and the
// membership of users in workgroups (`workgroupusers`), with the cascades between them: a workgroup's users are
// assigned to the workgroup's projects, a user who leaves a workgroup loses the assignments of its projects, and
// the main workgroup of a user follows the first membership.
//
// No row of these tables is ever deleted: a link is cancelled by setting `storniert` and revived by clearing it,
// so one row per pair survives. Every value is a bound parameter; statements run through HLDBExecSql with the
// database-error dialog and report a failure as false or an empty text (a lost connection on a request thread is
// raised by the database core). Each operation works on the caller's connection. The logged-in user is the
// acting user of the connection (THLADConnection::HLUserNr, the value of ":hluser_nr").
//
// The switches read from the system settings (`ModuleActivePricetables`, `ModuleActiveWorkgroups`,
// `WorkgroupMode`) come from the settings the caller acts in (its context's; null: each its default).
#include "core/qdHLDialogsExtInteraction.h"

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// --- what the assignments need of their neighbours -----------------------------------------------------------
// The price groups, the display names, the price-group dialog and the internal messages belong to other layers;
// those register their implementation here. The default one answers without a database or window: no price
// group of its own, no display name, the dialog confirms the preselected group; messages go out as internal
// messages (HLMSGSendMessage, which writes nothing while internal messaging is off).
class THLAssignmentServices {
public:
    virtual ~THLAssignmentServices() = default;
    // HLGetUserPricegroupNr: the user's price group for the project (empty: none).
    virtual std::string GetUserPricegroupNr(const std::string& userNr, const std::string& projectNr,
                                            const TSysConfiguration* settings, THLADConnection* connection);
    // HLGetUsername: the user's display name.
    virtual std::string GetUsername(const std::string& userNr, THLADConnection* connection);
    // ShowPricegroupDialog: caption, label and the price group (in: preselected, out: chosen); true on OK.
    virtual bool ShowPricegroupDialog(THLDialogOwner owner, const std::string& caption, const std::string& label,
                                      std::string& pricegroupNr);
    // HLMSGSendMessage: an internal message of the command to the user about the notification object.
    virtual void SendMessage(int command, const std::string& userNr, const std::string& notificationObjectNr,
                             const std::string& parameter, THLADConnection* connection);
};
// The installed services (the default ones until another is installed).
std::shared_ptr<THLAssignmentServices> HLAssignmentServices();
// Installs services (null: back to the default ones). Start-up and tests only.
void HLSetAssignmentServices(std::shared_ptr<THLAssignmentServices> services);

// Registers with the schema layer what it needs of the domain model: the workgroup assignment of the default-data
// writers (the main workgroups repair) and the recount of every project's minute totals after upgrade level 83.
// The start-up of every program calls it once before a schema run.
void HLModelInstallSchemaHooks();

// --- the operations --------------------------------------------------------------------------------------------
// The user's assignment to the project, revived or made: its `userproject_nr`, empty when nothing was assigned
// (user or project not assigned, the price-group dialog cancelled, the insert failed).
std::string AssignUserToProject(THLDialogOwner owner, const std::string& projectNr, const std::string& userNr,
                                bool sendMessage, bool askPricegroup, const std::string& pricegroupNr,
                                const TSysConfiguration* settings, THLADConnection& connection);
// Links the workgroup to the project (multi-workgroup mode) or makes it the project's workgroup (single-workgroup
// mode); with assignUsers the workgroup's members are assigned to the project. True when the link statement ran.
bool AssignWorkgroupToProject(const std::string& projectNr, const std::string& workgroupNr, bool sendMessage,
                              bool assignUsers, const TSysConfiguration* settings, THLADConnection& connection);
// The `workgroupprojecttype_nr` of the revived or new link, empty when the statement failed.
std::string AssignWorkgroupToProjecttype(const std::string& projecttypeNr, const std::string& workgroupNr,
                                         THLADConnection& connection);
bool CancelWorkgroupProjecttype(const std::string& workgroupprojecttypeNr, THLADConnection& connection);
// The user's membership in the workgroup, revived or made (single-workgroup mode: the user's one membership row
// moved to the workgroup); with assignProjects the user is assigned to the workgroup's projects. The membership
// key, empty when user or workgroup is missing.
std::string AssignUserToWorkgroup(const std::string& userNr, const std::string& workgroupNr, bool sendMessage,
                                  const TSysConfiguration* settings, THLADConnection& connection,
                                  bool assignProjects = true);
// Cancels the membership (the given key, else the pair's first row); with cascade the user leaves the
// workgroup's projects. True when the membership was cancelled.
bool RemoveUserFromWorkgroup(const std::string& userNr, const std::string& workgroupNr, bool cascade,
                             const TSysConfiguration* settings, THLADConnection& connection,
                             const std::string& workgroupuserNr = "");
// Cancels every active assignment of the user to the project; the result of the last one, false when none.
bool RemoveUserFromProject(const std::string& projectNr, const std::string& userNr, THLADConnection& connection);
bool CancelUserProject(const std::string& userprojectNr, THLADConnection& connection);
// Assigns the source project's users (with their price groups) to the target project; true when every one got a
// key (also when there are none).
bool CopyProjectUsers(const TSysConfiguration* settings, THLADConnection& connection,
                      const std::string& targetProjectNr, const std::string& sourceProjectNr);
// Removes the user from the main project and each of its sub-projects; true only when every removal succeeded.
bool RemoveUserFromSubprojects(const std::string& mainProjectNr, const std::string& userNr,
                               THLADConnection& connection);
// The number of active assignments of the project; 0 when no project is given.
int GetProjectUserCount(const std::string& projectNr, THLADConnection& connection);
// Repairs the assignments of users to projects where the rule of one row per pair was broken: the rows without a
// user, of the empty user and of users that do not exist go, and of several rows of one user on one project only
// one stays (an active one before a cancelled one, then the newest by lastchange). The one place that deletes rows
// of userprojects; all of it in one transaction, under the wait cursor. The number of rows deleted; -1 when it
// failed (nothing deleted, the error shown).
int HLRemoveDoubleUserAssignments(THLADConnection& connection);

} // namespace hl
