// The time-entry twin: the duration recomputed on every write and the minute totals moved with the entry.
#include "model/HLObjectsProjects.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "model/HLObjectServices.h"
#include "model/HLObjectsProjectsWork.h"

namespace hl {

using namespace projectwork;

namespace {

// The totals follow the change from the old entry to the new one: a move to another project or task takes the old
// minutes off the old owners and adds the new minutes to the new ones; otherwise the difference is added.
bool MoveMinutes(THLADConnection* c, const THLTimestampData& old, const THLTimestampData& d) {
    const bool moved = (!old.project_nr.empty() && old.project_nr != d.project_nr) ||
                       (!old.todo_nr.empty() && old.todo_nr != d.todo_nr);
    if (moved)
        return HLAddMinutesToTotals(c, old.project_nr, old.todo_nr, -old.minutesneeded, old.user_nr) &&
               HLAddMinutesToTotals(c, d.project_nr, d.todo_nr, d.minutesneeded, d.user_nr);
    if (d.minutesneeded != old.minutesneeded)
        return HLAddMinutesToTotals(c, d.project_nr, d.todo_nr, d.minutesneeded - old.minutesneeded, d.user_nr);
    return true;
}

} // namespace

int THLObjectTimestampDB::WriteToDB(bool updateLastChange) {
    THLTimestampData& d = fields;
    if (!HLIsStrictGUID(d.times_nr)) return 6;
    if (!IsValidGUID(d.project_nr) || !IsValidGUID(d.user_nr)) return 4;
    if (d.itemdate == 0) d.itemdate = DateOf(d.FromTime);
    d.minutesneeded =
        d.FromTime > 0 && d.TillTime > 0 ? HLGetDurationMinutes(d.minutespause, d.FromTime, d.TillTime) : 0;
    const std::string w = Writer(ActingUser());
    if (d.creator_nr.empty()) d.creator_nr = w;
    for (std::string* reference : {&d.todo_nr, &d.ctilog_nr, &d.pricegroup_nr})
        if (reference->empty()) *reference = GetSpecialGUID(1);
    if (updateLastChange || d.lastchange == 0) {
        d.lastchange = NowUTC();
        d.LastChangeBy_Nr = w;
    }
    THLADConnection* c = HLDBConnectionOrMain(adc);
    int result = 0;
    InTransaction(c, [&] {
        result = objectdb::Write(*this, Pair());
        if (result != 0) return false;
        InTransaction(c, [&] { return MoveMinutes(c, fields_unmodified, d); });
        return true;
    });
    if (result == 0) fields_unmodified = fields;
    return result;
}

std::string THLObjectTimestampDB::AddToDB() {
    if (fields.times_nr.empty()) fields.times_nr = CreateGUIDString();
    if (fields.itemdate == 0) fields.itemdate = DateOf(fields.FromTime);
    if (IsValidGUID(fields.project_nr) && fields.itemdate != 0 && IsValidGUID(fields.user_nr) && WriteToDB(false) == 0)
        return fields.times_nr;
    return std::string();
}

bool THLObjectTimestampDB::DeleteFromDB(const std::string& uuid, THLADConnection* connection) {
    if (!HLIsStrictGUID(uuid)) return false;
    THLObjectTimestampDB entry(connection);
    if (entry.ReadFromDB(uuid) != 0) return false;
    THLADConnection* c = HLDBConnectionOrMain(connection);
    return InTransaction(c, [&] {
        if (!HLDBCancelRecord(uuid, "times", "times_nr", c)) return false;
        const THLTimestampData& d = entry.fields;
        return d.minutesneeded <= 0 || HLAddMinutesToTotals(c, d.project_nr, d.todo_nr, -d.minutesneeded, d.user_nr);
    });
}

} // namespace hl
