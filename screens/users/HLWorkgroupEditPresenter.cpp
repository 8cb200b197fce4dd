#include "screens/users/HLWorkgroupEditPresenter.h"

#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLItemChanged.h"
#include "screens/users/HLTreeWorkgroups.h"
#include "screens/users/HLUsersDB.h"

namespace hl {

THLWorkgroupEditPresenter::THLWorkgroupEditPresenter(THLADConnection& connection,
                                                     std::shared_ptr<const THLDesktopContext> context)
    : fConnection(connection), fContext(std::move(context)), fWorkgroup(&connection) {}

const THLUserContext& THLWorkgroupEditPresenter::User() const {
    return fContext ? fContext->User.Context() : HLCurrentUser();
}

bool THLWorkgroupEditPresenter::MayOpen() const {
    const auto has = [this](const char* r) { return fContext ? fContext->HasRight(r) : HLUserHasRight(User(), r); };
    return has(hlrights::workgroups::NewWorkgroup) || has(hlrights::workgroups::EditWorkgroup) ||
           has(hlrights::ViewWorkgroups);
}

bool THLWorkgroupEditPresenter::LoadData(const std::string& workgroup_nr) {
    if (fWorkgroup.ReadFromDB(workgroup_nr) != 0) return false;
    fWorkgroup.UnmodifiedData = fWorkgroup.ToJSONString();
    fNew = false;
    return true;
}

void THLWorkgroupEditPresenter::InitNewWorkgroup(const std::string& workgroup_nr) {
    THLWorkgroupData& d = fWorkgroup.fields;
    d = THLWorkgroupData{};
    d.workgroup_nr = workgroup_nr;
    d.creator_nr = User().UserNr;
    fWorkgroup.UnmodifiedData = fWorkgroup.ToJSONString();
    d.isDefault = HLGetDefaultWorkgroupNr(fConnection).empty();
    fNew = true;
}

void THLWorkgroupEditPresenter::SetRecord(const THLWorkgroupData& record) {
    fWorkgroup.fields = record;
    fWorkgroup.UnmodifiedData = fWorkgroup.ToJSONString();
    fNew = false;
}

THLWorkgroupEditForm THLWorkgroupEditPresenter::DisplayData() const {
    const THLWorkgroupData& d = fWorkgroup.fields;
    THLWorkgroupEditForm f;
    f.Groupname = d.groupname;
    f.Shortcut = d.shortcut;
    f.Costcenter = d.costcenter;
    f.Description = d.description;
    f.Incharge_nr = d.incharge_nr;
    f.SecondIncharge_nr = d.secondincharge_nr;
    f.IsDefault = d.isDefault;
    f.SecondInchargeActive = d.secondinchargeactive;
    f.SecondFrom = d.date_secondinchargeactive_from;
    f.SecondTill = d.date_secondinchargeactive_till;
    return f;
}

bool THLWorkgroupEditPresenter::ControlsToData(const THLWorkgroupEditForm& f) {
    THLWorkgroupData& d = fWorkgroup.fields;
    d.groupname = f.Groupname;
    d.shortcut = f.Shortcut.substr(0, 10);
    d.costcenter = f.Costcenter.substr(0, 20);
    d.description = f.Description;
    d.incharge_nr = f.Incharge_nr;
    d.secondincharge_nr = f.SecondIncharge_nr;
    d.secondinchargeactive = f.SecondInchargeActive;
    d.date_secondinchargeactive_from = f.SecondFrom;
    d.date_secondinchargeactive_till = f.SecondTill;
    d.isDefault = f.IsDefault;
    return fWorkgroup.HasChanged();
}

bool THLWorkgroupEditPresenter::Editable() const {
    const bool edit = fContext ? fContext->HasRight(hlrights::workgroups::EditWorkgroup)
                               : HLUserHasRight(User(), hlrights::workgroups::EditWorkgroup);
    return edit ||
           (fNew && (fContext ? fContext->HasRight(hlrights::workgroups::NewWorkgroup)
                              : HLUserHasRight(User(), hlrights::workgroups::NewWorkgroup))) ||
           (!User().UserNr.empty() && fWorkgroup.fields.incharge_nr == User().UserNr);
}

std::string THLWorkgroupEditPresenter::Caption() const {
    return fNew ? "Arbeitsgruppe anlegen" : "Arbeitsgruppe bearbeiten";
}

bool THLWorkgroupEditPresenter::SaveData(const THLWorkgroupEditForm& f) {
    if (TrimBlanks(f.Groupname).empty()) {
        HLShowInfoMessage("Bitte geben Sie erst einen Gruppennamen ein.", "Pflichteingabe", "", "icoInfo");
        return false;
    }
    if (!Editable()) return false;
    ControlsToData(f);
    THLWorkgroupData& d = fWorkgroup.fields;
    if (d.isDefault) {
        THLDBParams p;
        p.Add("wg", Variant(d.workgroup_nr));
        if (!HLUsersExecInTransaction(fConnection,
                                      {"update workgroups set isdefault = 0, lastchange = :utcnow where workgroup_nr "
                                       "<> :wg and isdefault = 1 and storniert is null"},
                                      p))
            return false;
    }
    if (fNew) {
        THLDBParams p;
        p.Add("wg", Variant(d.workgroup_nr));
        if (HLDBOpenSQLFieldValue<int>(&fConnection, "select count(*) from workgroups where workgroup_nr = :wg", p,
                                       std::string(), 0, true) == 0 &&
            !HLDBExecSql(&fConnection,
                         "insert into workgroups (workgroup_nr, groupname, lastchange) values (:wg, '', :utcnow)", p,
                         true))
            return false;
    }
    if (fWorkgroup.WriteToDB(true) != 0) return false;
    fWorkgroup.UnmodifiedData = fWorkgroup.ToJSONString();
    fNew = false;
    HLItemChanged(hlitWorkgroup, hlicsNew, d.workgroup_nr);
    return true;
}

} // namespace hl
