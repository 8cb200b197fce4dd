// The rules that tie the project dialog's controls to each other, to the rights and to the modules: one pass
// computes them all after every change.
#include "screens/projects/HLProjectDialog.h"

#include "core/HLFuncsDurationTexts.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsStateTexts.h"
#include "screens/documents/HLReminderButton.h"

#include <algorithm>
#include <cmath>

namespace hl {

// Reads the team switch from the inputs, so the tab follows it at once. Save uses the same answer
// in check 6: a person in charge is demanded only where the user can reach the tab.
bool THLProjectDialogPresenter::UsersTabVisible() const {
    return Inputs.Team && Env.AnyRight({hlrights::EditProject, hlrights::CreateProject, hlrights::CreateMainProject,
                                        hlrights::CreateSubProject, hlrights::AssignProjectLeader});
}

// Needs the multi-workgroup mode besides the module and a team project. Save relies on it too, so
// that it does not ask for assignments on a tab that is hidden.
bool THLProjectDialogPresenter::WorkgroupsTabVisible() const {
    return Env.Workgroups() && Inputs.Team && Env.SysConfig().WorkgroupMode == hlwmMultiWorkgroup;
}

// Wider than WorkgroupsTabVisible, because the mode does not matter: the choice of the main
// workgroup also shows in other modes while Env.Workgroups() holds.
bool THLProjectDialogPresenter::WorkgroupGroupVisible() const {
    return Inputs.Team && Env.Workgroups();
}

// Asks the database on every call, leaving out cancelled assignments. A project without a key has
// none, and no query is sent.
bool THLProjectDialogPresenter::WorkgroupAssigned() const {
    const std::string& nr = fProject.fields.project_nr;
    if (nr.empty()) return false;
    return HLDBOpenSQLFieldValue<int>(
               &Env.C(), "select count(*) from workgroupprojects where project_nr = :p and storniert is null",
               THLDBParams::Texts({{"p", nr}}), std::string(), 0) > 0;
}

// Keeps the answer in fWorkgroupAssigned. UpdateControls runs after every change and reads that
// flag instead of querying, so this must be called again once assignments may have changed.
bool THLProjectDialogPresenter::CheckWorkgroupAssigned() {
    fWorkgroupAssigned = WorkgroupAssigned();
    return fWorkgroupAssigned;
}

// Computes a fresh status from the inputs, the record, the rights and the modules and returns it;
// the caller applies it to the controls. Later rules read fields of the status set earlier, so the
// order of the assignments matters.
THLProjectDialogStatus THLProjectDialogPresenter::UpdateControls() {
    // Has to come first: the change marker and the price messages compare the record with its
    // unmodified state, and without this step they would judge the input before the last change.
    ControlsToProject(false);
    const THLProjectDialogInputs& in = Inputs;
    const THLProjectData& d = fProject.fields;
    const THLProjectData& read = fProject.fields_unmodified;
    const TSysConfiguration& sys = Env.SysConfig();
    const TConfiguration& settings = Env.UserSettings();
    const THLProjectDialogState& st = fState;
    const bool ro = st.IsReadOnly;
    // a reminder chosen anew counts as a change: it is written with the project
    const bool changed = fProject.HasChanged() ||
                         std::any_of(Reminders.begin(), Reminders.end(), [](auto* r) { return r && r->IsModified(); });
    const bool isNew = d.lastchange <= 0;
    const int state = in.State;
    THLProjectDialogStatus s;

    // caption
    s.Caption = "Projekteigenschaften: ";
    if (!in.ClientText.empty()) s.Caption += in.ClientText + " » ";
    // The main project is left out when it has the same name as the project. With client "A", main
    // project "B" and a changed project "C" in state 0 the caption reads "Projekteigenschaften: A
    // » B - C (*)".
    if (!in.MainProjectText.empty() && in.MainProjectText != in.Projectname && st.MainProjectRowVisible)
        s.Caption += in.MainProjectText + " - ";
    s.Caption += in.Projectname;
    if (changed && Env.Right(hlrights::EditProject)) s.Caption += " (*)";
    if (state != 0) s.Caption += " [" + HLGetProjectstateText(state) + "]";
    // A main project is its own parent. The message therefore needs a parent that is set and
    // differs from the project's own key.
    if (isNew && d.parent_project_nr != d.project_nr && !d.parent_project_nr.empty())
        s.NewSubProjectMessage = "Neues Unterprojekt zu \"" + in.MainProjectText + "\"";

    // tabs
    s.TabWorkgroups = WorkgroupsTabVisible();
    s.TabUsers = UsersTabVisible();
    s.TabSubprojects = st.IsMainproject;
    s.TabNotifications = Env.Right(hlrights::SendProjectReports);
    s.TabCharges = Env.Right(hlrights::PricesVisible);
    s.TabMore = true; // its tab of user fields always is
    // The state locks the tabs to different degrees: 3, 4 and 5 lock the times, 3 and 5 the tasks,
    // and 5 alone the project items.
    s.TimesReadOnly = d.state == 3 || d.state == 4 || d.state == 5;
    s.TabHistory =
        sys.ModuleActiveHistory && Env.AnyRight({hlrights::NewHistory, hlrights::EditHistory, hlrights::ViewHistory});
    // Showing and enabling are separate rules. A user with just the right to create history
    // entries sees the tab, but it stays disabled without the right to view them.
    s.TabHistoryEnabled = d.archived == 0 && Env.Right(hlrights::ViewHistory);
    s.TabTelephony = sys.ModuleActiveCTI;
    s.TabTodos = sys.ModuleActiveTodo && Env.Right(hlrights::ViewTodos);
    s.TabTodosEnabled = d.archived == 0 && Env.Right(hlrights::ViewTodos);
    s.TodosReadOnly = d.state == 3 || d.state == 5;
    // An archived project keeps its tabs visible and has them disabled, as the Enabled rules below
    // show.
    const bool live = d.archived == 0;
    s.TabProjectItems = sys.ModuleActiveProjectItems && Env.Right(hlrights::ViewProjectItems);
    s.TabProjectItemsEnabled = live && Env.Right(hlrights::ViewProjectItems);
    s.ProjectItemsReadOnly = d.state == 5;
    s.TabInvoices = sys.ModuleActiveInvoice && Env.Right(hlrights::ViewInvoices);
    s.TabInvoicesEnabled = live && Env.Right(hlrights::ViewInvoices);
    // Quotes have no module switch of their own here; they come with the invoice module and differ
    // by their right.
    s.TabQuotes = sys.ModuleActiveInvoice && Env.Right(hlrights::ViewQuotes);
    s.TabQuotesEnabled = live && Env.Right(hlrights::ViewQuotes);
    s.TabDocuments = sys.ModuleActiveDMS && Env.AnyRight({hlrights::ViewDocuments, hlrights::EditDocument});
    s.TabDocumentsEnabled = live && Env.Right(hlrights::ViewDocuments);
    s.TabNotes = sys.ModuleActiveNotes && Env.Right(hlrights::ViewNotes);
    s.TabNotesEnabled = live && Env.Right(hlrights::ViewNotes);

    // first tab
    s.WorkgroupGroupVisible = WorkgroupGroupVisible();
    s.WorkgroupGroupEnabled = Env.Right(hlrights::AssignProjectsToWorkgroups);
    // Progress can be changed in states 0 and 1 and from 100 to 109 inclusive: 109 passes, 110
    // does not.
    s.ProgressEnabled =
        (state == 0 || state == 1 || (state >= 100 && state <= 109)) && Env.Right(hlrights::ChangeProjectProgress);
    s.EstimateVisible = Env.Right(hlrights::ViewEstimates);
    // Builds on ProgressEnabled. A project with subprojects cannot be estimated directly, because
    // the total below takes the place of its own figure.
    s.EstimateEnabled = s.ProgressEnabled && in.TimeAccount && st.SubProjectCount == 0;
    s.EstimateLabel = HLProjectEstimateLabel(st.SubProjectCount);
    s.MinutesNeededVisible = Env.Right(hlrights::TimeSumsVisible);
    s.MinutesNeededText = HLMinutesToTimeString(st.GesamtMinuten, false);
    s.DaysText = HLProjectDaysText(st.GesamtMinuten);
    // With two subprojects and a total of 600 minutes, 600 is used whatever the project's own
    // field says; without subprojects the input counts.
    const int estimate = st.SubProjectCount > 0 ? st.MinutesEstimatedTotal : in.MinutesEstimated;
    s.TimeConsumedVisible = estimate > 0 && s.EstimateVisible;
    s.TimeConsumed = HLProjectTimeConsumed(st.GesamtMinuten, estimate);
    s.TimeConsumedText = std::to_string(s.TimeConsumed);
    // Halves round away from zero, so 49.5 shows as 50. A progress of 0.4 becomes 0 and hides the
    // bar unless the consumed time is shown.
    s.ProgressBar = static_cast<int>(std::lround(in.Progress));
    s.ProgressBarVisible = s.ProgressBar > 0 || s.TimeConsumedVisible;
    // Weighs progress against consumed time, so both values must be set before this line.
    s.TimeConsumedColours = HLProjectTimeConsumedColours(s.ProgressBar, s.TimeConsumed);
    s.AssignmentEnabled = !ro;
    s.ProgressQueryEnabled = in.TimeAccount && !ro && settings.ProgressReminder;
    s.DescriptionReadOnly = ro;
    s.ClientEditEnabled = !in.ClientNr.empty() && Env.Right(hlrights::ViewClients);
    s.MainProjectEditEnabled = !in.MainProjectNr.empty() && Env.Right(hlrights::ViewProject);
    // The counterpart of ClientEditEnabled: adding is offered while no client is chosen, editing
    // once there is one.
    s.ClientAddVisible = in.ClientNr.empty() && Env.Right(hlrights::NewClient);
    s.StateEnabled = Env.Right(hlrights::ChangeProjectState) && !ro;
    s.TypeEnabled = !ro;
    s.OptionsEnabled = !ro;
    s.IdlePauseVisible = settings.UseIdlePause && in.TimeAccount;
    s.InterruptVisible = in.TimeAccount;
    s.CalcEndEnabled = in.StartDate > 0 && estimate > 0;
    s.ContactGroupVisible = !in.ClientNr.empty();
    s.ContactEditEnabled = !in.MaincontactNr.empty() && Env.Right(hlrights::EditContact);
    s.ContactAddEnabled = Env.Right(hlrights::NewContact);
    s.HistoryRowEnabled = sys.ModuleActiveHistory && !st.IsMainProjectWithSubprojects && !ro && in.TimeAccount;
    s.TimesRowEnabled = !st.IsMainProjectWithSubprojects && !ro && in.TimeAccount;
    s.AccountmodeEnabled = in.TimeAccount && !ro;
    // Uses TabUsers from above, so the persons in charge are locked whenever the users tab is
    // hidden.
    s.InChargeEnabled = Env.Right(hlrights::AssignProjectLeader) && s.TabUsers;
    s.RemindersVisible = sys.ModuleActiveReminders && Env.Right(hlrights::NewReminder);
    // Reads the flag kept by CheckWorkgroupAssigned. The condition on the name keeps the hint away
    // from a dialog not yet filled in.
    s.NoWorkgroupAssigned = WorkgroupsTabVisible() && !in.Projectname.empty() && !fWorkgroupAssigned;
    s.ReminderStartEnabled = in.StartDate > 0;
    s.ReminderEndEnabled = in.EndDate > 0;
    // A recipient list can be used only while its notification is switched on; both arrays share
    // the index.
    for (std::size_t n = 0; n < in.Notify.size(); ++n) s.RecipientsEnabled[n] = in.Notify[n];

    // charges
    const bool billable = in.Accountmode == 2;
    s.MessageNotAccountable = !billable;
    s.MessagePricelistFromMP =
        !st.IsMainproject && d.getpricefrom == hlprsMainProject && st.GetPriceFromMP == hlprsPricetable;
    // The price messages compare with the values last read or saved. Flat rate and rate exclude
    // each other, so at most one of the two appears.
    s.MessageSaveForFlatrate = in.Flatrate && d.flatrateprice != read.flatrateprice;
    s.MessageSaveForRate =
        !in.Flatrate && (d.getpricefrom != read.getpricefrom || d.priceperbillingunit != read.priceperbillingunit ||
                         d.pricetable_id_nr != read.pricetable_id_nr || d.billingunit != read.billingunit);
    s.BillingKindEnabled = billable;
    s.RateGroupVisible = !in.Flatrate;
    s.RateGroupEnabled = billable;
    s.RateOwnEnabled = s.RateGroupEnabled;
    s.RatePricetableEnabled = s.RateGroupEnabled;
    s.RateMainEnabled = s.RateGroupEnabled && !st.IsMainproject;
    const std::string projectCurrency = HLGetCurrency(st.CurrencyLcid), company = HLGetCurrency(CompanyCurrency());
    // Users' rates need the project currency to equal the company's, unless the price table is the
    // chosen source.
    s.RateUserEnabled = s.RateGroupEnabled && (projectCurrency == company || in.RateSource == hlprsPricetable);
    // The explanation appears only when the currency is the cause. While the whole group is locked
    // because the project is not billable, the text stays empty.
    if (!s.RateUserEnabled && s.RateGroupEnabled)
        s.RateUserMessage =
            "(Inaktiv weil Projektwährung " + projectCurrency + " und Firmenwährung " + company + " unterschiedlich)";
    s.FlatrateGroupVisible = in.Flatrate;
    s.OwnRateEnabled = in.RateSource == hlprsOwn;
    s.RatePage = HLProjectRatePage(in.RateSource, st.GetPriceFromMP);
    // Depends on RatePage from the line above: on the main project's page its threshold mode
    // decides, otherwise the project's own.
    s.ThresholdVisible = s.RatePage == hlrpMainProject ? st.FulltimestampModeMP != 0 : in.FulltimestampMode != 0;
    s.ParentPricelistVisible = in.PricetableNr.empty();

    // buttons
    s.SaveEnabled = Env.AnyRight({hlrights::EditProject, hlrights::CreateMainProject, hlrights::CreateSubProject}) &&
                    !in.Projectname.empty() && !ro && (changed || isNew);
    const bool inCharge = Env.UserNr() == d.incharge_nr || Env.UserNr() == d.secondincharge_nr;
    const std::string running = Env.RunningProject(Env);
    s.StartVisible = Env.Right(hlrights::StartProjects) && Env.ModalWindows < 2;
    // Starting takes a stored project with a time account that is not already running, and a user
    // who is one of its two persons in charge.
    s.StartEnabled = in.TimeAccount && Env.ModalWindows <= 1 && inCharge && running != d.project_nr &&
                     Env.Right(hlrights::StartProjects) && !isNew;
    s.CancelCaption = changed ? "Abbruch" : "Schließen";

    // validation colours
    s.MainProjectInvalid =
        !(MainProjectPicked() || Env.AnyRight({hlrights::CreateMainProject, hlrights::CreateProject}));
    s.NameInvalid = in.Projectname.empty();
    // An empty workgroup is accepted only when the workgroup mode is off.
    s.WorkgroupInvalid = !(!in.WorkgroupNr.empty() || sys.WorkgroupMode == hlwmOff);
    return s;
}

} // namespace hl
