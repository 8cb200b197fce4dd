#pragma once
// The twenty work-time record pairs: the records of clock stamps, totals, accounts and absences
// (WTObjectsStamps.h) and of the master data (WTObjectsMaster.h), on the common form of WTObjectDB.h.
#include "worktime/records/WTObjectDB.h"
#include "worktime/records/WTObjectsMaster.h"
#include "worktime/records/WTObjectsStamps.h"
#include "worktime/records/WTTypes.h"

namespace hl {

// Registers the SQL twins of all twenty work-time object names (start-up only).
void WTRegisterObjects();

} // namespace hl
