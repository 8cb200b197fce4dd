#pragma once
// The rules of the project picker dialog without widgets: its title, the list's options from the picker's display
// options, the filters handed to the list before every read, and when the choice may be confirmed.
#include "screens/projects/HLProjectsRows.h"
#include "ui/lists/qdHLPickerTexts.h"

#include <string>

namespace hl {

// What the dialog's filter fields hold.
struct THLProjectPickerFilters {
    std::string Search, Projecttype_Nr, Client_Nr, User_Nr;
    int Status = kHLProjectStateAll; // one state, or all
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

private:
    TqdHLTreeProjectsBase& fList;
    TDisplayOptionsProject fOptions;
    std::string fFilterSQL;
};

} // namespace hl
