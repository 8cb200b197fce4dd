// Saving in the project dialog: the checks in their order, the write and its follow-ups in their order.
#include "screens/projects/HLProjectDialog.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLFuncsProjectState.h"
#include "model/HLItemChanged.h"
#include "screens/documents/HLReminderButton.h"

namespace hl {

namespace {

// "No reference" occurs as an empty string and as HLEmptyGuid; both have to be ruled out before a
// key is used.
bool Key(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

} // namespace

// Builds the answer of a failed check: its number in Save, and the page and control the dialog
// should turn to. Saved keeps its default.
THLProjectSaveResult THLProjectDialogPresenter::Fail(int check, THLProjectPage page, THLProjectFocus focus) {
    THLProjectSaveResult r;
    r.Check = check;
    r.Page = page;
    r.Focus = focus;
    return r;
}

// Runs the checks in a fixed order and stops at the first that fails, so nothing is written before
// all have passed. The button matters three times: OK demands a person in charge, Start starts the
// project after the write, and Save loads it again for further editing.
THLProjectSaveResult THLProjectDialogPresenter::Save(THLProjectSaveButton sender) {
    ControlsToProject(false);
    const THLProjectData& d = fProject.fields;
    const TSysConfiguration& sys = Env.SysConfig();
    THLADConnection& c = Env.C();
    const THLDialogOwner owner = Env.Owner;
    const bool isNew = d.lastchange <= 0;
    const bool main = d.parent_project_nr == d.project_nr;
    // The checks use trimmed values, so a name made of blanks fails as empty.
    const std::string name = Trim(Inputs.Projectname), number = Trim(Inputs.Projectnumber);
    // Returns without a message; the result alone leads the user to the name.
    if (name.empty()) return Fail(1, hlppGeneral, hlpfName);
    // The name is checked together with the client and the parent. The message names the main
    // project for a subproject, otherwise the client if there is one.
    if (HLProjectnameExists(owner, name, d.client_nr, d.parent_project_nr, d.project_nr, false, c)) {
        std::string text;
        if (!main)
            text = "Ein Projekt mit dem Namen \"" + name + "\" ist für das Hauptprojekt \"" +
                   HLGetProjectname(d.parent_project_nr, true, true, &c) + "\" bereits vorhanden.";
        else if (Key(d.client_nr))
            text = "Ein Projekt mit dem Namen \"" + name + "\" ist für den Kunden \"" +
                   HLGetClientname(d.client_nr, false, &c) + "\" bereits vorhanden.";
        else
            text = "Ein Projekt mit dem Namen \"" + name + "\" ist bereits vorhanden.";
        HLShowErrorMessageOnForm(owner, text, "Eingabeprüfung");
        return Fail(2, hlppGeneral, hlpfName);
    }
    // An empty number passes. Digits are required only with automatic numbering, which counts up
    // from the existing numbers and is reported as failing on others in NextProjectnumber.
    if (!number.empty() && !IsNumber(number) && sys.ProjectsAutoIncNumber) {
        HLShowInfoMessageOnForm(owner, "Sie müssen eine nummerische Projektnummer vergeben.", "Pflichteingabe",
                                std::string(), "icoInfo");
        return Fail(3, hlppGeneral, hlpfNumber);
    }
    // Asks only about a number that differs from the stored one, so saving a project again does
    // not repeat a question already answered. A duplicate is allowed after a yes; no and cancel
    // both stop the save.
    if (!number.empty() && number != Trim(fProject.fields_unmodified.projectnumber) &&
        HLProjectnumberExists(owner, number, d.project_nr, false, c)) {
        const int answer = HLShowQuestionCancelOnForm(owner,
                                                      "Ein Projekt mit der Projektnummer \"" + number +
                                                          "\" ist bereits vorhanden.\r\n\r\nWollen Sie trotzdem "
                                                          "fortfahren?",
                                                      "Eingabeprüfung", kHLProjectNumberExistsGuid);
        if (answer != HLDialogIdYes) return Fail(4, hlppGeneral, hlpfNumber);
    }
    // An end date of 0 means none is set and skips the check. Start and end on the same value
    // pass.
    if (Inputs.EndDate > 0 && Inputs.EndDate < Inputs.StartDate) return Fail(5, hlppGeneral, hlpfEndDate);
    // Only OK insists on a person in charge; the other buttons save without one.
    if (sender == hlpsbOk && Inputs.InCharge1.empty() && UsersTabVisible()) {
        HLShowInfoMessageOnForm(owner, "Sie müssen einen Projektverantwortlichen zuweisen.", "Pflichteingabe",
                                std::string(), "icoInfo");
        return Fail(6, hlppUsers, hlpfInCharge1);
    }
    // Rights to create are checked for new projects only. A main project and a subproject each
    // have their own right, and CreateProject covers both.
    if (isNew && main && !Env.AnyRight({hlrights::CreateMainProject, hlrights::CreateProject})) {
        HLShowInfoMessageOnForm(owner, "Sie müssen ein Hauptprojekt zuweisen.", "Pflichteingabe", std::string(),
                                "icoInfo");
        return Fail(7, hlppGeneral, hlpfMainProject);
    }
    if (isNew && !main && !Env.AnyRight({hlrights::CreateSubProject, hlrights::CreateProject})) {
        HLShowInfoMessageOnForm(owner, "Sie dürfen keine Unterprojekte erstellen.", "Pflichteingabe", std::string(),
                                "icoInfo");
        return Fail(8, hlppGeneral, hlpfMainProject);
    }
    if (Inputs.WorkgroupNr.empty() && Env.Workgroups() && WorkgroupGroupVisible()) {
        HLShowInfoMessageOnForm(owner, "Bitte geben Sie erst noch eine Hauptarbeitsgruppe für das Projekt an.",
                                "Pflichteingabe", std::string(), "icoInfo");
        return Fail(9, hlppGeneral, hlpfWorkgroup);
    }
    // Asks the database instead of the kept flag, so an assignment made on the tab meanwhile
    // counts. A new project is spared here, and SaveProject reminds the user after the write.
    if (!isNew && WorkgroupsTabVisible() && !WorkgroupAssigned()) {
        HLShowInfoMessageOnForm(owner, "Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu.",
                                "Pflichteingabe", std::string(), "icoInfo");
        return Fail(10, hlppWorkgroups, hlpfWorkgroupList);
    }
    // Comes last, so the user is asked about the state only when everything else is in order.
    if (!ConfirmProjectStateChange(owner, Env.User(), d.project_nr, Inputs.State, c))
        return Fail(11, hlppGeneral, hlpfNone);
    THLProjectSaveResult r;
    // A failed write returns the default result without a check number; the dialog gets no page or
    // control to turn to.
    if (!SaveProject()) return r;
    r.Saved = true;
    // saved without a workgroup: the dialog shows where to assign one
    if (!fWorkgroupAssigned && WorkgroupsTabVisible()) {
        r.Page = hlppWorkgroups;
        r.Focus = hlpfWorkgroupList;
    }
    // The request is noted even when no start callback is set.
    if (sender == hlpsbStart) {
        StartRequested = true;
        if (Env.StartProject) (*Env.StartProject)(d.project_nr);
    }
    // The dialog stays open after this button, so it loads what the write and its follow-ups left
    // in the database.
    if (sender == hlpsbSave) {
        const std::string nr = d.project_nr; // the read clears the record first
        ReadProject(nr);
        DisplayProject();
    }
    return r;
}

// Writes the record and then carries out what hangs on it: workgroup, subprojects, notifications,
// the move, reminders and remembered choices. The checks are Save's business and are not repeated.
// False is returned only when the write itself fails, before any follow-up.
bool THLProjectDialogPresenter::SaveProject() {
    ControlsToProject(true);
    THLProjectData& d = fProject.fields;
    // The values from before the write, held as a copy. State, progress, client and parent are
    // compared with them to decide which follow-ups run.
    const THLProjectData read = fProject.fields_unmodified;
    const TSysConfiguration& sys = Env.SysConfig();
    THLADConnection& c = Env.C();
    // Determined before the write, because a stored project is recognised by a lastchange above 0.
    const bool isNew = d.lastchange <= 0;
    const bool main = d.parent_project_nr == d.project_nr;
    // Time may have been booked while the dialog was open. Taking the present sum from the
    // database keeps the write from putting back an older one.
    if (!isNew && d.hastimeaccount)
        d.minutesneeded = HLDBOpenSQLFieldValue<int>(&c, "select minutesneeded from projects where project_nr = :p",
                                                     THLDBParams::Texts({{"p", d.project_nr}}), std::string(), 0);
    // Without changes the write is skipped, but the steps after it still run; a reminder alone may
    // have been altered.
    if (fProject.HasChanged()) {
        bool addUsers = true;
        if (isNew && !main && d.teamproject) {
            const int users = GetProjectUserCount(d.parent_project_nr, c);
            // The question comes only when the main project has more than one user. With none or
            // one, addUsers stays true and nobody is asked.
            if (users > 1)
                addUsers = HLShowQuestionOnForm(Env.Owner,
                                                Format("Sollen die %d Mitarbeiter des Hauptprojekts ebenfalls dem "
                                                       "Unterprojekt zugeordnet werden?",
                                                       users),
                                                "Projektzuordnung", kHLProjectMainUsersGuid);
        }
        // written for the dialog's user in its settings: the change stamps and the assignments name him
        fRequest.SetSettings(&sys);
        if ((addUsers ? fProject.WriteToDB(true) : fProject.WriteToDBDontAddUsers(true)) != 0) return false;
    }
    const THLOpsContext ops{c, Env.User(), sys, Env.Owner};
    if (d.teamproject && Key(d.created_workgroup_nr))
        AssignWorkgroupToProject(d.project_nr, d.created_workgroup_nr, false, sys.AssignNewWorkgroupProjectToUsers,
                                 &sys, c);
    // A new state is handed down to the subprojects before the notifications go out.
    if (d.state != read.state && fState.IsMainProjectWithSubprojects)
        SetSubprojectStates(ops, d.project_nr, d.state, true);
    if (d.state != read.state)
        NotifyProjectStateChange(ops, Env.UserSettings(), d.project_nr, std::string(), std::string(),
                                 Env.NotificationHandOff);
    if (d.progress != read.progress)
        NotifyProjectProgress(ops, Env.UserSettings(), d.project_nr, std::string(), std::string(),
                              Env.NotificationHandOff);
    const bool moved = d.client_nr != read.client_nr || d.parent_project_nr != read.parent_project_nr;
    // A main project passes an empty parent, since in the record it is its own parent.
    if (moved) MoveProjectToParent(ops, d.project_nr, main ? std::string() : d.parent_project_nr, d.client_nr);
    // From here on the stored values are the baseline, so the dialog no longer counts as changed.
    // Both forms, the JSON text and the fields, have to be renewed together.
    fProject.UnmodifiedData = fProject.ToJSONString();
    fProject.fields_unmodified = d;
    fState.IsNew = false;
    if (sys.ModuleActiveReminders) {
        // For a main project the parent's name is left out, or its own name would appear twice in
        // the reminder.
        const std::string text =
            HLBuildProjectname(HLGetClientname(d.client_nr, false, &c),
                               main ? std::string() : HLGetProjectnameOnly(d.parent_project_nr, false, &c),
                               d.projectname, d.projectnumber, 0, std::string(), std::string(), std::string());
        for (std::size_t n = 0; n < Reminders.size(); ++n) {
            THLReminderButton* reminder = Reminders[n];
            if (!reminder) continue;
            if (reminder->object_nr() != d.project_nr) { // a new project, or a date set after the opening
                const bool active = reminder->active;
                const TDateTime leadtime = reminder->leadtime;
                reminder->SetObjectNr(d.project_nr);
                reminder->active = active; // the choice made in the dialog stands
                reminder->leadtime = leadtime;
            }
            reminder->objecttext = text;
            // The first reminder follows the start date, any other the end date.
            reminder->date_due = n == 0 ? d.datebegin : d.dateend;
            reminder->comment = d.description;
            reminder->WriteToDB();
        }
    }
    // Keeps the choices of this save as user parameters under the dialog's section.
    const auto write = [](const char* key, const Variant& value) {
        HLWriteUserParam(kHLProjectDialogSection, key, value);
    };
    write("Fields.teamproject", Variant(d.teamproject ? 1 : 0));
    write("Fields.accountmode", Variant(d.accountmode));
    write("Fields.addtimestampmode", Variant(d.addtimestampmode));
    write("Fields.addhistorymode", Variant(d.addhistorymode));
    write("Fields.projecttype_nr", Variant(d.projecttype_nr));
    write("Fields.getpricefrom", Variant(d.getpricefrom));
    write("Fields.priceperbillingunit", Variant(d.priceperbillingunit));
    write("Fields.billingunit", Variant(d.billingunit));
    // The check stands first on purpose: it renews fWorkgroupAssigned even when the tab is hidden,
    // and Save reads that flag right after this method returns.
    if (!CheckWorkgroupAssigned() && WorkgroupsTabVisible())
        HLShowInfoMessageOnForm(Env.Owner, "Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu.",
                                "Pflichteingabe", std::string(), "icoInfo");
    // After a move the list is read again around the new parent; the update of the project itself
    // follows, so that its selection is kept.
    if (moved) HLItemChanged(hlitProject, hlicsRereadList, d.parent_project_nr);
    HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, d.project_nr);
    // The status display is refreshed only if it concerns this project, whose name or client may
    // just have changed.
    if (Env.RunningProject(Env) == d.project_nr) {
        HLItemChanged(hlitStatus, hlicsRereadItem);
        HLItemChanged(hlitStatus, hlicsNone);
    }
    return true;
}

// Asks to save and saves as the save-without-closing button; true when the project is stored then.
bool THLProjectDialogPresenter::SaveFirst() {
    // A no ends the method with nothing written and the input still in the dialog.
    if (!HLShowQuestionOnForm(Env.Owner,
                              "Sie haben Änderungen an den Basisdaten des Projekts vorgenommen. Sie müssen diese "
                              "erst speichern um fortfahren zu können.\r\n\r\nWollen Sie die Änderungen nun "
                              "speichern?",
                              "Änderungen speichern", kHLProjectSaveFirstGuid, 0, "icoSave"))
        return false;
    try {
        // Errors thrown during the save are shown here and become false, so callers need no
        // handling of their own.
        Save(hlpsbSave);
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(Env.Owner, e.what());
        return false;
    }
    return fProject.fields.lastchange > 0;
}

// For actions that work on the stored project. True at once when it is stored and unchanged;
// otherwise the user is asked to save, but only while saving is possible at all.
bool THLProjectDialogPresenter::EnsureSaved(bool saveEnabled) {
    if (!NeedsSaving() && !HasChanged()) return true;
    return saveEnabled && SaveFirst();
}

// Less strict than EnsureSaved: pending changes to a stored project do not hinder the change of
// tab, since the other tabs merely need the project to exist.
bool THLProjectDialogPresenter::AllowTabChange(bool saveEnabled) {
    if (fProject.fields.lastchange > 0) return true;
    if (saveEnabled) return SaveFirst();
    // Explains the one obstacle the user can clear directly, the missing name; in other cases the
    // tab change is refused silently.
    if (Trim(Inputs.Projectname).empty())
        HLShowInfoMessageOnForm(Env.Owner, "Bitte geben Sie erst einen gültigen Projektnamen ein.");
    return false;
}

// True for a project never stored and for one whose lastchange is later than its last read. With
// lastchange 10 and _lastread 12 the record is current; with 12 and 10 it is not.
bool THLProjectDialogPresenter::NeedsSaving() const {
    const THLProjectData& d = fProject.fields;
    return d.lastchange <= 0 || d.lastchange > d._lastread;
}

} // namespace hl
