/*
 * Holds one workgroup record in memory and moves it between the database and the dialog's form. A
 * record enters through LoadData, InitNewWorkgroup or SetRecord, which set fNew and take a JSON
 * snapshot as the unmodified state. DisplayData copies the record out to a form, ControlsToData
 * copies a form back, and SaveData writes the result, renews the snapshot and clears fNew. fNew
 * steers the caption, the right to edit and whether a row may have to be inserted, so one of the
 * three entry calls belongs before a save. The member methods use the record's workgroup_nr but
 * change memberships directly, without SaveData.
 */
#include "screens/users/HLWorkgroupEditPresenter.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLItemChanged.h"
#include "screens/users/HLTreeWorkgroups.h"
#include "screens/users/HLUsersDB.h"

namespace hl {

// The initialisers depend on the declaration order of the members: fContext takes over the
// pointer, fRequest reads the user from fContext (the parameter is empty after the move), and
// fWorkgroup is built on fRequest. Reordering the members in the header would break this chain.
THLWorkgroupEditPresenter::THLWorkgroupEditPresenter(THLADConnection& connection,
                                                     std::shared_ptr<const THLDesktopContext> context)
    : fConnection(connection), fContext(std::move(context)), fRequest(HLContextUser(fContext), connection),
      fWorkgroup(fRequest) {}

const THLUserContext& THLWorkgroupEditPresenter::User() const {
    return HLContextUser(fContext);
}

// One of the three rights is enough to open. Whether the opened record may be changed is a
// separate question that Editable answers.
bool THLWorkgroupEditPresenter::MayOpen() const {
    const auto has = [this](const char* r) { return HLContextHasRight(fContext, r); };
    return has(hlrights::workgroups::NewWorkgroup) || has(hlrights::workgroups::EditWorkgroup) ||
           has(hlrights::ViewWorkgroups);
}

bool THLWorkgroupEditPresenter::LoadData(const std::string& workgroup_nr) {
    // ReadFromDB reports success as 0. On failure the snapshot and fNew keep their former values.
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
    // The snapshot is taken before the default flag is set, so it holds the flag's initial value
    // and not the one proposed on the next line. The proposal is true only when the lookup finds
    // no default workgroup number.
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
    // The shortcut is cut to 10 characters and the cost center to 20; "ABCDEFGHIJKL" is kept as
    // "ABCDEFGHIJ". Shorter and empty texts pass unchanged, since substr from position 0 does not
    // throw on them.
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
    const bool edit = HLContextHasRight(fContext, hlrights::workgroups::EditWorkgroup);
    // The right to create counts only while the record is new; after the first save it no longer
    // allows changes. The check for an empty user number keeps a context without a user from
    // matching a workgroup without a leader, where both numbers are empty.
    return edit || (fNew && HLContextHasRight(fContext, hlrights::workgroups::NewWorkgroup)) ||
           (!User().UserNr.empty() && fWorkgroup.fields.incharge_nr == User().UserNr);
}

// Follows fNew, so the text switches from creating to editing as soon as a save has succeeded.
std::string THLWorkgroupEditPresenter::Caption() const {
    return fNew ? "Arbeitsgruppe anlegen" : "Arbeitsgruppe bearbeiten";
}

bool THLWorkgroupEditPresenter::MayChangePage(const THLWorkgroupEditForm& form) {
    if (TrimBlanks(form.Groupname).empty()) {
        HLShowInfoMessage("Bitte geben Sie erst einen Gruppennamen ein.", "Pflichteingabe", "", "icoInfo");
        return false;
    }
    if (!fNew) return true;
    if (!HLShowQuestionEx("Sie müssen die Arbeitsgruppe erst speichern bevor Sie Zuweisungen vornehmen "
                          "können.\r\n\r\nWollen Sie die Änderungen nun speichern?",
                          "Änderungen speichern", "{50BCE943-951B-4AA2-93B8-BA246F9A2BB6}", 0, "icoSave"))
        return false;
    // SaveData lets exceptions through. Here they end in an error message and a refused page
    // change, so the dialog stays where it is.
    try {
        return SaveData(form);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what());
        return false;
    }
}

bool THLWorkgroupEditPresenter::SaveData(const THLWorkgroupEditForm& f) {
    if (TrimBlanks(f.Groupname).empty()) {
        HLShowInfoMessage("Bitte geben Sie erst einen Gruppennamen ein.", "Pflichteingabe", "", "icoInfo");
        return false;
    }
    // Asked before ControlsToData, so the leader in the held record decides and not the one chosen
    // in the form. A leader can therefore hand the workgroup to somebody else in this save, and a
    // user cannot gain access by entering himself.
    if (!Editable()) return false;
    ControlsToData(f);
    THLWorkgroupData& d = fWorkgroup.fields;
    // The flag is taken from all other workgroups before this record is written, which keeps it to
    // one. If that update fails, the save ends here and the record is not written.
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
        // A new workgroup first gets a bare row with its number and an empty name, and WriteToDB
        // then stores the fields. The count covers a repeated attempt: if the insert worked but
        // WriteToDB failed, fNew is still true, the second save counts 1 and goes on without a
        // second insert.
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

bool THLWorkgroupEditPresenter::MayAssignMembers() const {
    return HLContextHasRight(fContext, hlrights::AssignUsersToWorkgroups);
}

std::vector<std::string> THLWorkgroupEditPresenter::AddMembers(const std::string& users, bool notify,
                                                               bool assignProjects) {
    std::vector<std::string> added;
    if (!MayAssignMembers()) return added;
    const std::string workgroup = Record().workgroup_nr;
    std::string rest = users;
    while (!rest.empty()) {
        // SplitFirstItem takes the first number off rest, which is what ends the loop. Blank items
        // are skipped: "u1; ;u2" yields u1 and u2.
        const std::string user = Trim(SplitFirstItem(rest, ";"));
        if (user.empty()) continue;
        const std::string membership = AssignUserToWorkgroup(user, workgroup, notify, HLContextSystemSettings(fContext),
                                                             fConnection, assignProjects);
        // An empty membership number means that no membership came about. Such a user is neither
        // announced nor returned.
        if (membership.empty()) continue;
        HLItemChanged(hlitWorkgroupUser, hlicsNew, membership);
        added.push_back(user);
    }
    if (!added.empty()) HLItemChanged(hlitWorkgroup, hlicsRereadList, workgroup);
    return added;
}

bool THLWorkgroupEditPresenter::RemoveMember(const std::string& user_nr, const std::string& name, bool assignProjects) {
    const std::string workgroup = Record().workgroup_nr;
    if (!MayAssignMembers()) return false;
    if (!HLShowQuestionEx(Format("Mitarbeiter \"%s\" wirklich aus der Arbeitsgruppe entfernen?", name),
                          "Mitarbeiter löschen", "{2C8A680E-114A-4433-AB48-9A5FE9E89831}"))
        return false;
    THLDBParams p;
    p.Add("u", Variant(user_nr));
    p.Add("wg", Variant(workgroup));
    // The membership number is read before the removal, because both the removal and the
    // announcement need it. Rows with storniert set do not count, so a former member yields an
    // empty number and the method returns false.
    const std::string membership = HLDBOpenSQLFieldValue<std::string>(
        &fConnection,
        "select workgroupuser_nr from workgroupusers where user_nr = :u and workgroup_nr = :wg and storniert is null",
        p, std::string(), std::string(), true);
    if (membership.empty() ||
        !RemoveUserFromWorkgroup(user_nr, workgroup,
                                 assignProjects && HLWorkgroupsActive(HLContextSystemSettings(fContext)),
                                 HLContextSystemSettings(fContext), fConnection, membership))
        return false;
    HLItemChanged(hlitWorkgroupUser, hlicsDelete, membership);
    return true;
}

std::string THLWorkgroupEditPresenter::MemberCountText(int members, int selected) {
    return Format("Anzahl Mitarbeiter: %d / Ausgewählt: %d", members, selected);
}

void THLWorkgroupEditPresenter::WarnAssignOption(bool membersPage) {
    HLShowButtonSetDialog(membersPage ? "Durch das Setzen dieser Option werden einem Mitarbeiter alle Projekte der "
                                        "Arbeitsgruppe automatisch zugeordnet, sobald er der Arbeitsgruppe "
                                        "hinzugefügt wird."
                                      : "Durch das Setzen dieser Option wird allen Mitarbeiter der Arbeitsgruppe das "
                                        "Projekt automatisch zugeordnet, sobald es der Arbeitsgruppe hinzugefügt wird.",
                          "ACHTUNG", "icoWarning", HLButtonOK,
                          membersPage ? "{3EF74749-A4E6-4ECE-9523-552DC95ED58C}"
                                      : "{9ED12659-50BE-46FB-A932-A7A7EBF6AD21}");
}

} // namespace hl
