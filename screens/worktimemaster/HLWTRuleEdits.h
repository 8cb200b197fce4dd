#pragma once
// The dialogs of the overtime rule ("Überstundenregelung") and the statutory break-time rule ("Gesetzliche
// Pausenregelung") without widgets: each record with its rights, the name required, and the save that a name of
// another live rule blocks. The cut-off period offers all five periods, so a stored quarterly, half-year or yearly
// period is kept.
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsMaster.h"

#include <string>

namespace hl {

const TWTDialogRights& WTOvertimeruleRights();
const TWTDialogRights& WTBreaktimeruleRights();

class THLWTOvertimeruleEdit : public THLWTRecordDialog<TWTObjectOvertimeruleDB> {
public:
    THLWTOvertimeruleEdit(THLADConnection& connection, const THLUserContext& user);
    bool Required() const { return !Data().rulename.empty(); }
};

class THLWTBreaktimeruleEdit : public THLWTRecordDialog<TWTObjectBreaktimeruleDB> {
public:
    THLWTBreaktimeruleEdit(THLADConnection& connection, const THLUserContext& user);
    bool Required() const { return !Data().breakrulename.empty(); }
};

} // namespace hl
