#pragma once
// Whose rows a user may see in the lists of records that belong to a user (absences, work-time stamps and totals,
// employments, vacation and overtime accounts, calls, photos): the rights that open other users' rows, and the
// condition over the users table that a visibility mode gives. The lists add it by the mode the user chose; the
// REST routes by every mode the user's rights open (HLBuildSQLVisibleUsersFilter).
//
// A condition comes with the values it binds; no user or workgroup number is ever SQL text.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <string>
#include <vector>

namespace hl {

// The right GUIDs that unlock the modes; an empty text is a right that is not set.
struct THLVisibilityRights {
    std::string All, Workgroup, InChargeOfProject, InChargeOfEmployee, InChargeOfWorkgroupUsers,
        InChargeOfWorkgroupProjects;
};

// The condition over the users table u of the users whose rows the mode shows (an empty condition: every user's):
// the own user; all users with the all right; with workgroups in use the users of the user's workgroups (single
// mode: of his main workgroup) or of the workgroups he leads; the supervisor's employees of today, by employment
// or by department. Without workgroups any of the rights opens every row unless the mode is the own one.
THLSQLWorkgroupCondition HLBuildSQLUserVisibilityFilter(const THLUserContext& user, const THLVisibilityRights& rights,
                                                        TqdHLVisibilityMode mode, THLWorkgroupMode workgroupMode,
                                                        const std::string& workgroupNr, TDateTime today,
                                                        const THLDBParams& usedParams = THLDBParams());
// The same by the workgroup settings given (a request's).
THLSQLWorkgroupCondition HLBuildSQLUserVisibilityFilter(const THLWorkgroupSettings& settings,
                                                        const THLUserContext& user, const THLVisibilityRights& rights,
                                                        TqdHLVisibilityMode mode, const std::string& workgroupNr,
                                                        TDateTime today, const THLDBParams& usedParams = THLDBParams());

// The users whose rows the user may see in any mode his rights open (HLVisibilityModesOpenedBy): the conditions of
// those modes joined by OR; an empty condition when one of them limits nothing. The workgroup settings are the
// request's.
THLSQLWorkgroupCondition HLBuildSQLVisibleUsersFilter(const THLWorkgroupSettings& settings, const THLUserContext& user,
                                                      const THLVisibilityRights& rights, TDateTime today,
                                                      const THLDBParams& usedParams = THLDBParams());

// The condition of the document lists (documents d, their project links dp, the project p and its parent pp; an
// empty condition: every document) by the mode and the document rights: the own documents are the user's, those
// without a creator and those of the projects he is assigned to; with workgroups in use the documents of the
// workgroups' projects or of the workgroups he leads; the documents of the projects he leads; all of them.
THLSQLWorkgroupCondition HLBuildSQLDocumentVisibilityFilter(const THLUserContext& user, TqdHLVisibilityMode mode,
                                                            bool workgroupsActive, bool multiWorkgroup,
                                                            const std::string& workgroupNr,
                                                            const THLDBParams& usedParams = THLDBParams());

// The condition of the call lists (calls cti, their creator u, the project p and its parent pp) by the mode and the
// call rights: the own calls are those the connection's user (":hluser_nr") made; with workgroups in use the calls of
// the workgroups' users and projects (single mode: of the projects of his main workgroup) or of the led workgroups; the
// calls of the projects he leads (again the connection's user); all of them.
THLSQLWorkgroupCondition HLBuildSQLCallVisibilityFilter(const THLUserContext& user, TqdHLVisibilityMode mode,
                                                        bool workgroupsActive, bool multiWorkgroup,
                                                        const std::string& workgroupNr,
                                                        const THLDBParams& usedParams = THLDBParams());

// The modes whose union is what a user may see of a list where he chooses no mode (the REST routes): the own mode,
// and each mode whose right he holds (all, workgroup, project leader, workgroup leader of users or of projects,
// supervisor); the two workgroup modes only while workgroups are in use.
std::vector<TqdHLVisibilityMode> HLVisibilityModesOpenedBy(const THLUserContext& user,
                                                           const THLVisibilityRights& rights, bool workgroupsActive);

} // namespace hl
