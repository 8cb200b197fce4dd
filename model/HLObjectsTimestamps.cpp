// The time-entry twin: the duration recomputed on every write and the minute totals moved with the entry.
#include "model/HLObjectsTimestamps.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "model/HLObjectServices.h"
#include "model/HLObjectsProjectsWork.h"

namespace hl {

using namespace projectwork;

namespace {

using TT = THLTimestampData;
const THLFieldDef kTimestampFields[] = {
    HL_FIELD(TT, times_nr, hlfInList | hlfPrimaryKey),
    HL_DATETIME(TT, itemdate, hlfInList),
    HL_DATETIME(TT, FromTime, hlfInList),
    HL_DATETIME(TT, TillTime, hlfInList),
    HL_FIELD(TT, minutesneeded, hlfInList),
    HL_FIELD(TT, minutespause, hlfInList),
    HL_FIELD(TT, state, hlfInList),
    HL_FIELD(TT, manualentry, hlfInList),
    HL_FIELD(TT, comment, hlfInList),
    HL_FIELD(TT, project_nr, hlfInList),
    HL_FIELD(TT, user_nr, hlfInList),
    HL_FIELD(TT, todo_nr, hlfInList),
    HL_DATETIME(TT, TillTimeBeforeRounding),
    HL_FIELD(TT, fulltimestampmode),
    HL_FIELD(TT, projectitem_nr),
    HL_FIELD(TT, invoiceitem_nr),
    HL_DATETIME(TT, pausedsince),
    HL_FIELD(TT, timezonebias),
    HL_FIELD(TT, timezonename),
    HL_FIELD(TT, location),
    HL_FIELD(TT, GPS_longitude_start),
    HL_FIELD(TT, GPS_latitude_start),
    HL_FIELD(TT, GPS_longitude_stop),
    HL_FIELD(TT, GPS_latitude_stop),
    HL_FIELD(TT, ctilog_nr),
    HL_FIELD(TT, bookingarchive_nr),
    HL_FIELD(TT, ba_priceperunit_extern, hlfPrice),
    HL_FIELD(TT, ba_priceperunit_intern, hlfPrice),
    HL_FIELD(TT, ba_totalprice_extern, hlfPrice),
    HL_FIELD(TT, ba_totalprice_intern, hlfPrice),
    HL_FIELD(TT, ba_billingunit_extern),
    HL_FIELD(TT, ba_currency_lcid_extern),
    HL_FIELD(TT, pricegroup_nr),
    HL_FIELD(TT, activity_nr),
    HL_FIELD(TT, creator_nr),
    HL_DATETIME(TT, lastchange),
    HL_FIELD(TT, LastChangeBy_Nr),
    HL_DATETIME_COLUMN(TT, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(TT, canceledby_nr, "storniertvon_nr", hlfNone),
    HL_DATETIME(TT, _lastread),
};

// The totals follow the change from the old entry to the new one: a move to another project or task takes the old
// minutes off the old owners and adds the new minutes to the new ones; otherwise the difference is added. The
// assignments' totals follow the given system settings.
bool MoveMinutes(THLADConnection* c, const TSysConfiguration* settings, const THLTimestampData& old,
                 const THLTimestampData& d) {
    const bool moved = (!old.project_nr.empty() && old.project_nr != d.project_nr) ||
                       (!old.todo_nr.empty() && old.todo_nr != d.todo_nr);
    if (moved)
        return HLAddMinutesToTotals(c, old.project_nr, old.todo_nr, -old.minutesneeded, old.user_nr, settings) &&
               HLAddMinutesToTotals(c, d.project_nr, d.todo_nr, d.minutesneeded, d.user_nr, settings);
    if (d.minutesneeded != old.minutesneeded)
        return HLAddMinutesToTotals(c, d.project_nr, d.todo_nr, d.minutesneeded - old.minutesneeded, d.user_nr,
                                    settings);
    return true;
}

} // namespace

const THLRecordType& THLTimestampData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLTimestampData>("THLTimestampData", kTimestampFields);
    return type;
}

const THLPairDef& THLObjectTimestampDB::Pair() {
    static const THLPairDef pair{
        .Objectname = "timestamp",
        .Table = "times",
        .KeyColumn = "times_nr",
        .ListOrder = "itemdate",
        .Required = {"project_nr", "user_nr"},
        .EmptyReferences = {"todo_nr", "ctilog_nr", "pricegroup_nr"},
        .Stamps = hlpsLastChangeBy | hlpsCreator,
    };
    return pair;
}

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
        if (reference->empty()) *reference = HLEmptyGuid;
    if (updateLastChange || d.lastchange == 0) {
        d.lastchange = NowUTC();
        d.LastChangeBy_Nr = w;
    }
    THLADConnection* c = HLDBConnectionOrMain(adc);
    int result = 0;
    // The totals first: their level then opens where the transaction has sent nothing yet, which needs no
    // savepoint of its own; a failed total is undone alone and the row is written all the same, and a row that
    // cannot be written takes the totals' change back with it.
    InTransaction(c, [&] {
        InTransaction(c, [&] { return MoveMinutes(c, ActingUser().Settings, fields_unmodified, d); });
        result = objectdb::Write(*this, Pair());
        return result == 0;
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
    entry.context = context;
    if (entry.ReadFromDB(uuid) != 0) return false;
    THLADConnection* c = HLDBConnectionOrMain(connection);
    return InTransaction(c, [&] {
        if (!HLDBCancelRecord(uuid, "times", "times_nr", c)) return false;
        const THLTimestampData& d = entry.fields;
        return d.minutesneeded <= 0 ||
               HLAddMinutesToTotals(c, d.project_nr, d.todo_nr, -d.minutesneeded, d.user_nr, ActingUser().Settings);
    });
}

} // namespace hl
