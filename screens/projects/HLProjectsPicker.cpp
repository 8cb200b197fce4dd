#include "screens/projects/HLProjectsPicker.h"

namespace hl {

THLProjectPickerPresenter::THLProjectPickerPresenter(TqdHLTreeProjectsBase& list, TDisplayOptionsProject options,
                                                     std::string filterSQL)
    : fList(list), fOptions(options), fFilterSQL(std::move(filterSQL)) {}

std::string THLProjectPickerPresenter::Title(const std::string& given) const {
    if (!given.empty()) return given;
    if (fOptions & dopMainprojectsOnly) return "Filter auf Hauptprojekt";
    if (RestoreMode()) return "Gelöschtes Projekt wiederherstellen";
    return "Projekt wählen";
}

void THLProjectPickerPresenter::ApplyOptions() {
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

} // namespace hl
