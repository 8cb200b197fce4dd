#pragma once
// The workgroup dialog without widgets: the edited workgroup, a new one's defaults, the record shown in the
// controls and taken back, the rule that only the edit right or the workgroup's leader may change it, and the
// save (the name required, the default flag kept by one workgroup, the change broadcast).
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsUsergroups.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct THLWorkgroupEditForm {
    std::string Groupname, Shortcut, Costcenter, Description, Incharge_nr, SecondIncharge_nr;
    bool IsDefault = false, SecondInchargeActive = false;
    TDateTime SecondFrom = 0, SecondTill = 0;
};

class THLWorkgroupEditPresenter {
public:
    THLWorkgroupEditPresenter(THLADConnection& connection, std::shared_ptr<const THLDesktopContext> context);

    // The user may open the dialog (create, edit or view right).
    bool MayOpen() const;
    bool LoadData(const std::string& workgroup_nr);
    // A new workgroup of the number: the default one while no other is.
    void InitNewWorkgroup(const std::string& workgroup_nr);
    // Shows a stored record without reading it (fixtures).
    void SetRecord(const THLWorkgroupData& record);
    bool IsNew() const { return fNew; }
    const THLWorkgroupData& Record() const { return fWorkgroup.fields; }

    THLWorkgroupEditForm DisplayData() const;
    // Takes the controls into the record; true when it differs from the stored state.
    bool ControlsToData(const THLWorkgroupEditForm& form);
    // The edit right or the workgroup's leader.
    bool Editable() const;
    // "Arbeitsgruppe bearbeiten" or "Arbeitsgruppe anlegen".
    std::string Caption() const;

    // The name required ("Pflichteingabe"); the other workgroups lose the default flag; the record written and
    // announced. False when refused or failed.
    bool SaveData(const THLWorkgroupEditForm& form);
    // Whether the dialog may change pages: the name first ("Pflichteingabe"); a new workgroup is saved first after
    // the question ("Änderungen speichern"), the change then allowed exactly when the save succeeds.
    bool MayChangePage(const THLWorkgroupEditForm& form);

    // --- the members page -------------------------------------------------------------------------------------
    // The right to assign users to workgroups: adding and removing members needs it.
    bool MayAssignMembers() const;
    // The users (";"-joined) become members (each membership announced as new); the workgroup's list is then to be
    // read again. The users who became members (none without the right).
    std::vector<std::string> AddMembers(const std::string& users, bool notify, bool assignProjects);
    // The member leaves after the question (with assignProjects he leaves the workgroup's projects too while
    // workgroups are active); false when answered No or when he is no member.
    bool RemoveMember(const std::string& user_nr, const std::string& name, bool assignProjects);
    // "Anzahl Mitarbeiter: %d / Ausgewählt: %d".
    static std::string MemberCountText(int members, int selected);
    // The warning when an assign box of the members page (true) or of the projects page is checked.
    static void WarnAssignOption(bool membersPage);
    // The user the dialog acts for.
    const THLUserContext& User() const;

private:
    THLADConnection& fConnection;
    std::shared_ptr<const THLDesktopContext> fContext;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectWorkgroupDB fWorkgroup;
    bool fNew = false;
};

} // namespace hl
