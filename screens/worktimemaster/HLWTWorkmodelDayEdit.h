#pragma once
// The day-model dialog "Tagesmodell" without widgets: the record with the work-model rights, the required name and
// short name, the target hours computed from the frame time, the minute fields and the save (a name that another
// live day model has blocks it; a changed day model that daily totals already rest on asks first and, on Yes, has
// the totals recalculated; every save reads the work-time caches again).
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsMaster.h"

namespace hl {

// The four work-model rights, shared by the week and day models.
inline const TWTDialogRights kWTWorkmodelRights{hlrights::ViewWorkmodels, hlrights::NewWorkmodel,
                                                hlrights::EditWorkmodel};

class THLWTWorkmodelDayEdit : public THLWTRecordDialog<TWTObjectWorkmodelDayDB> {
public:
    THLWTWorkmodelDayEdit(THLADConnection& connection, const THLUserContext& user);

    // Name and short name given.
    bool Required() const;
    bool NameValid() const { return !Data().daymodelname.empty(); }
    bool ShortcutValid() const { return !Data().daymodelshortcut.empty(); }
    bool HoursValid() const { return Data().hoursday > 0; }
    // The target hours from the frame time (over midnight when it ends before it starts).
    void CalcTargetHours();
};

} // namespace hl
