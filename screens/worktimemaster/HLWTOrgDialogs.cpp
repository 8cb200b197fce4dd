#include "screens/worktimemaster/HLWTOrgDialogs.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTCompanysites.h"
#include "worktime/WTFuncsCaches.h"

namespace hl {

namespace r = hlrights;

namespace {

std::string OrEmptyKey(const std::string& key) {
    return HLCheckGuidEmpty(key) ? std::string(HLEmptyGuid) : key;
}

template <class TDialog> void AfterSaveReload(TDialog& dialog, THLADConnection& connection) {
    dialog.Steps.AfterSave = [&connection] { HLWTReloadOrgCaches(connection); };
}

} // namespace

TWTDialogRights HLWTDepartmentDialogRights() {
    return {r::ViewDepartment, r::NewDepartment, r::EditDepartment};
}
TWTDialogRights HLWTCompanysiteDialogRights() {
    return {r::ViewCompanysite, r::NewCompanysite, r::EditCompanysite};
}
TWTDialogRights HLWTWorkplaceDialogRights() {
    return {r::ViewWorkplace, r::NewWorkplace, r::EditWorkplace};
}

void HLWTReloadOrgCaches(THLADConnection& connection) {
    WTReadCompanysitesCache(connection);
    WTReadDepartmentsCache(connection);
    WTReadWorkplacesCache(connection);
}

std::unique_ptr<THLWTDepartmentDialog> HLWTDepartmentDialogCore(THLADConnection& connection, const THLUserContext& user,
                                                                const std::string& companysite_nr) {
    auto d = std::make_unique<THLWTDepartmentDialog>(connection, user, HLWTDepartmentDialogRights(), hlitDepartment,
                                                     "Abteilung");
    THLWTDepartmentDialog* p = d.get();
    d->Preset = [p, companysite_nr, &user] {
        p->Data().companysite_nr = OrEmptyKey(companysite_nr);
        p->Data().creator_nr = user.UserNr;
    };
    AfterSaveReload(*d, connection);
    return d;
}

std::unique_ptr<THLWTCompanysiteDialog> HLWTCompanysiteDialogCore(THLADConnection& connection,
                                                                  const THLUserContext& user) {
    auto d = std::make_unique<THLWTCompanysiteDialog>(connection, user, HLWTCompanysiteDialogRights(), hlitCompanysite,
                                                      "Standort");
    THLWTCompanysiteDialog* p = d.get();
    d->Preset = [p, &user] {
        p->Data().holidaycalendar_nr = std::string(HLEmptyGuid);
        p->Data().creator_nr = user.UserNr;
    };
    AfterSaveReload(*d, connection);
    return d;
}

std::unique_ptr<THLWTWorkplaceDialog> HLWTWorkplaceDialogCore(THLADConnection& connection, const THLUserContext& user,
                                                              const std::string& companysite_nr,
                                                              const std::string& department_nr) {
    auto d = std::make_unique<THLWTWorkplaceDialog>(connection, user, HLWTWorkplaceDialogRights(), hlitWorkplace,
                                                    "Arbeitsplatz");
    THLWTWorkplaceDialog* p = d.get();
    d->Preset = [p, companysite_nr, department_nr, &user] {
        p->Data().companysite_nr = OrEmptyKey(companysite_nr);
        p->Data().department_nr = OrEmptyKey(department_nr);
        p->Data().creator_nr = user.UserNr;
    };
    d->Steps.Name = [p] { return p->Data().workplacename; };
    d->Steps.NameExists = [&connection](const std::string& name, const std::string& key) {
        return WTWorkplaceNameExists(connection, name, key);
    };
    d->Steps.NameExistsText = "Ein Arbeitsplatz mit dem Namen \"%s\" existiert bereits.";
    d->Steps.AfterSave = [&connection] {
        WTReadAllFromDatabase(true, false, connection);
        HLWTReloadOrgCaches(connection);
    };
    return d;
}

} // namespace hl
