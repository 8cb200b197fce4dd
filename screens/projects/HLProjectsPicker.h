#pragma once
// The rules of the project picker dialog without widgets: its title, the list's options from the picker's display
// options, the filters handed to the list before every read, and when the choice may be confirmed.
#include "screens/projects/HLProjectsRows.h"
#include "ui/lists/qdHLPickerTexts.h"

#include <string>

namespace hl {

class TMemIniFile;

// What the dialog's filter fields hold.
struct THLProjectPickerFilters {
    std::string Search, Projecttype_Nr, Client_Nr, User_Nr;
    int Status = kHLProjectStateAll; // one state, or all
    int StatusIndex = 0;             // the status box's entry, as stored
    bool Team = false;
};

class THLProjectPickerPresenter {
public:
    THLProjectPickerPresenter(TqdHLTreeProjectsBase& list, TDisplayOptionsProject options, std::string filterSQL);

    // The header's title: the given one, else by the options ("Filter auf Hauptprojekt", "Gelöschtes Projekt
    // wiederherstellen"), else "Projekt wählen".
    std::string Title(const std::string& given) const;
    // Restoring a deleted project: only deleted projects, no new one.
    bool RestoreMode() const { return (fOptions & dopShowStornierteProjectsOnly) != 0; }
    // The list's options and mode from the display options.
    void ApplyOptions();
    // The filters into the list before a read.
    void BeforeRead(const THLProjectPickerFilters& filters);
    // OK is possible for a project row (one that takes times with dopAllowTimeAccountsOnly).
    bool OkEnabled(const TProjectRec* focused) const;

    // "Neu": with a right to create projects, not while restoring.
    bool NewVisible() const;
    // The user filter: shown with dopFilterByUser or for a user other than the logged-in one, enabled only with
    // the option. The client filter: shown with dopFilterByClient or a client passed, while the clients module is
    // on; enabled with the option and the right to see clients.
    bool UserFilterVisible(const std::string& user_nr) const;
    bool UserFilterEnabled() const { return (fOptions & dopFilterByUser) != 0; }
    bool ClientFilterVisible(bool clientPassed) const;
    bool ClientFilterEnabled() const;
    // "Gefundene Projekte: %d"; shown above 0.
    static std::string CountText(int projects);
    std::string HelpPage() const { return RestoreMode() ? "project_undelete.htm" : "selector_project.htm"; }
    // Restoring under the restore title (no title of the caller, not the main-project filter): the restore text,
    // the list's own settings and the name, number, deletion and position columns, the newest deletion first
    // (column 23, "Gelöscht am").
    bool RestoreColumns(const std::string& title) const {
        return RestoreMode() && title.empty() && !(fOptions & dopMainprojectsOnly);
    }
    static TqdHLTreeProjectsColumns RestoreColumnSet();
    static constexpr int kRestoreSortColumn = 23;

    // The type, status and team filters as the user left them (in the dialog's section of the user parameters).
    static constexpr const char* kSection = "dialog_FrmQDHLPickerProject";
    static void ReadFilters(const TMemIniFile& store, THLProjectPickerFilters& filters);
    static void WriteFilters(TMemIniFile& store, const THLProjectPickerFilters& filters);

private:
    TqdHLTreeProjectsBase& fList;
    TDisplayOptionsProject fOptions;
    std::string fFilterSQL;
};

} // namespace hl
