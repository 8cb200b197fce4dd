#pragma once
// The record halves of the department, company-site and workplace dialogs on the work-time dialog kit: their
// rights, titles, presets of a new record, the workplace's name check and the name caches read again after a save.
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsMaster.h"

#include <memory>
#include <string>

namespace hl {

using THLWTDepartmentDialog = THLWTRecordDialog<TWTObjectDepartmentDB>;
using THLWTCompanysiteDialog = THLWTRecordDialog<TWTObjectCompanySiteDB>;
using THLWTWorkplaceDialog = THLWTRecordDialog<TWTObjectWorkplaceDB>;

TWTDialogRights HLWTDepartmentDialogRights();
TWTDialogRights HLWTCompanysiteDialogRights();
TWTDialogRights HLWTWorkplaceDialogRights();

// The names of sites, departments and workplaces read again (after a save of one of them).
void HLWTReloadOrgCaches(THLADConnection& connection);

// A department's dialog record; a new one at the preset site (the empty key for none).
std::unique_ptr<THLWTDepartmentDialog> HLWTDepartmentDialogCore(THLADConnection& connection, const THLUserContext& user,
                                                                const std::string& companysite_nr = std::string());
// A site's dialog record; a new one without a holiday calendar. Save needs the name and a calendar.
std::unique_ptr<THLWTCompanysiteDialog> HLWTCompanysiteDialogCore(THLADConnection& connection,
                                                                  const THLUserContext& user);
// A workplace's dialog record; a new one at the preset site and department. A name that another live workplace
// has blocks the save ("Ein Arbeitsplatz mit dem Namen \"%s\" existiert bereits.").
std::unique_ptr<THLWTWorkplaceDialog> HLWTWorkplaceDialogCore(THLADConnection& connection, const THLUserContext& user,
                                                              const std::string& companysite_nr = std::string(),
                                                              const std::string& department_nr = std::string());

} // namespace hl
