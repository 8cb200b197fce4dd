/*
 * Turns the picker's display options and filter fields into settings of a project list, and
 * answers what the dialog may show or allow. The option bits and the extra SQL are fixed at
 * construction; restore mode, one of those bits, steers the title, the list mode and the new
 * button. ApplyOptions sets up the list, BeforeRead hands over the current filters ahead of a
 * read, and ReadFilters and WriteFilters carry part of the filters from and to the ini store.
 */
#include "screens/projects/HLProjectsPicker.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"

namespace hl {

// The list is kept by reference, so it must outlive the presenter.
THLProjectPickerPresenter::THLProjectPickerPresenter(TqdHLTreeProjectsBase& list, TDisplayOptionsProject options,
                                                     std::string filterSQL)
    : fList(list), fOptions(options), fFilterSQL(std::move(filterSQL)) {}

std::string THLProjectPickerPresenter::Title(const std::string& given) const {
    if (!given.empty()) return given;
    // Tested before restore mode, so with both bits set the main-project title wins;
    // RestoreColumns relies on the same order.
    if (fOptions & dopMainprojectsOnly) return "Filter auf Hauptprojekt";
    if (RestoreMode()) return "Gelöschtes Projekt wiederherstellen";
    return "Projekt wählen";
}

void THLProjectPickerPresenter::ApplyOptions() {
    // Works on a copy of the list's set, so options not named here keep their state. The lambda
    // also excludes, which clears a bit left from an earlier call.
    TqdHLTreeProjectsOptionsExt options = fList.OptionsExt();
    const auto set = [&options](TqdHLTreeProjectsOptionExt option, bool on) {
        if (on)
            options.Include(option);
        else
            options.Exclude(option);
    };
    set(hlpoMainprojectsOnly, (fOptions & dopMainprojectsOnly) != 0);
    set(hlpoShowProjectsOfAllusers, (fOptions & dopShowProjectsOfAllUsers) != 0);
    set(hlpoShowStornierteProjectsOnly, RestoreMode());
    set(hlpoShowFooter, false);
    fList.SetOptionsExt(options);
    fList.Displaymode = RestoreMode() ? hldmprAssignProjects : hldmprSelectProject;
    fList.FilterSQL = fFilterSQL;
}

// Assigns empty filters too, so a value from the previous read does not linger.
void THLProjectPickerPresenter::BeforeRead(const THLProjectPickerFilters& filters) {
    fList.FilterText = filters.Search;
    fList.FilterProjectType_Nr = filters.Projecttype_Nr;
    fList.FilterStatus = TFilterProjectStates{filters.Status};
    fList.FilterTeam = filters.Team ? hlftTeamOnly : hlftAll;
    fList.MasterClient_Nr = filters.Client_Nr;
    fList.SetMasterUser_Nr(filters.User_Nr);
}

bool THLProjectPickerPresenter::OkEnabled(const TProjectRec* focused) const {
    if (!focused) return false;
    const bool project =
        focused->Nodetype == ntProject || focused->Nodetype == ntSubProject || focused->Nodetype == ntMainProject;
    return project && (!(fOptions & dopAllowTimeAccountsOnly) || focused->Timeaccount);
}

bool THLProjectPickerPresenter::NewVisible() const {
    return !RestoreMode() && (fList.HasRight(hlrights::CreateProject) || fList.HasRight(hlrights::CreateMainProject) ||
                              fList.HasRight(hlrights::CreateSubProject));
}

// An empty number counts as no user, so without dopFilterByUser the field stays hidden.
bool THLProjectPickerPresenter::UserFilterVisible(const std::string& user_nr) const {
    return UserFilterEnabled() || (!user_nr.empty() && user_nr != fList.User().UserNr);
}

bool THLProjectPickerPresenter::ClientFilterVisible(bool clientPassed) const {
    return ((fOptions & dopFilterByClient) != 0 || clientPassed) && fList.ModuleActive("Clients");
}

bool THLProjectPickerPresenter::ClientFilterEnabled() const {
    return fList.HasRight(hlrights::ViewClients) && (fOptions & dopFilterByClient) != 0;
}

std::string THLProjectPickerPresenter::CountText(int projects) {
    return "Gefundene Projekte: " + std::to_string(projects);
}

TqdHLTreeProjectsColumns THLProjectPickerPresenter::RestoreColumnSet() {
    TqdHLTreeProjectsColumns columns;
    for (TqdHLTreeProjectsColumn c :
         {hlpcProjectname, hlpcProjectnumber, hlpcStorniert, hlpcSubprojectOrder, hlpcStorniertVon})
        columns.Include(c);
    return columns;
}

// Leaves Search, Client_Nr, User_Nr and Status alone; Status is not derived from the stored
// StatusIndex here.
void THLProjectPickerPresenter::ReadFilters(const TMemIniFile& store, THLProjectPickerFilters& filters) {
    filters.Projecttype_Nr = store.ReadString(kSection, "Filter_ProjectType", "");
    filters.StatusIndex = static_cast<int>(store.ReadInteger(kSection, "Filter_ProjectStatus", 0));
    filters.Team = store.ReadInteger(kSection, "Filter_Team", 0) != 0;
}

void THLProjectPickerPresenter::WriteFilters(TMemIniFile& store, const THLProjectPickerFilters& filters) {
    store.WriteString(kSection, "Filter_ProjectType", filters.Projecttype_Nr);
    store.WriteString(kSection, "Filter_ProjectStatus", std::to_string(filters.StatusIndex));
    store.WriteString(kSection, "Filter_Team", filters.Team ? "1" : "0");
}

} // namespace hl
