/*
 * Describes nine work-time records to the database layer and adds the few rules that differ
 * between them. A static field table for each record lists its columns, TypeInfo() wraps that
 * table into a record type built on first use, and Pair() gives the SQL twin its table name, key
 * column and reference rules. The twins inherit their common behaviour from TWTObjectDB; three of
 * them override hooks to check identifiers, fill unset dates or choose the creation date.
 * WTRegisterStampObjects() then registers all nine twins.
 */
#include "worktime/records/WTObjectsStamps.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLObjectRows.h"

#include <array>

namespace hl {

namespace {

// Enum columns go through this shorthand, which supplies no flags and passes the table of value
// names along. An enum column that needs a flag such as hlfInList therefore cannot use it and has
// to call HL_FIELD directly.
#define WT_ENUM(R, member, names) HL_FIELD(R, member, ::hl::hlfNone, {}, names)

// Put on the first entry of each table below, the record's own identifier, so the key is also
// marked as a list column.
constexpr unsigned kKeyFlags = hlfInList | hlfPrimaryKey;
// Shared by the twins whose AddColumns() returns it as a span. A span does not own its elements,
// so the array needs static lifetime.
constexpr std::array<std::string_view, 1> kUserColumn = {"user_nr"};

// --- field tables, in the order of the records -----------------------------------------------------------------
using TS = TWTWorktimestampData;
// The member name also serves as the column name, so renaming a member changes the column that is
// addressed. TDateTime members use HL_DATETIME instead of HL_FIELD, and a new date member must do
// the same. WT_STAMP_FIELDS adds the stamp columns that match WT_STAMP_MEMBERS in the record.
const THLFieldDef kWorktimestampFields[] = {
    HL_FIELD(TS, worktimestamp_nr, kKeyFlags),
    HL_FIELD(TS, user_nr, hlfInList),
    HL_DATETIME(TS, stamptime, hlfInList),
    WT_ENUM(TS, stamptype, TWTStampTypeNames),
    WT_ENUM(TS, stampmode, TWTStampModeNames),
    WT_ENUM(TS, stampdevice, TWTStampDeviceNames),
    HL_FIELD(TS, ismanualentry),
    HL_FIELD(TS, isvirtual),
    HL_FIELD(TS, workplace_nr),
    HL_FIELD(TS, comment),
    HL_FIELD(TS, worktimestamp_pair_nr),
    HL_FIELD(TS, worktimetotal_nr),
    HL_FIELD(TS, monthtotalrequest_nr),
    HL_FIELD(TS, overtime_nr),
    WT_STAMP_FIELDS(TS),
};

using TL = TWTWorktimestampslogData;
// Spells out its few stamp columns because the record has no WT_STAMP_MEMBERS, so WT_STAMP_FIELDS
// would name members that do not exist. The member datecreated differs from its column
// date_created, hence the macro that takes an explicit column name.
const THLFieldDef kWorktimestampslogFields[] = {
    HL_FIELD(TL, worktimestampslog_nr, kKeyFlags),
    HL_FIELD(TL, user_nr, hlfInList),
    HL_FIELD(TL, worktimestamp_nr, hlfInList),
    HL_FIELD(TL, changemode),
    HL_DATETIME(TL, stamptime),
    WT_ENUM(TL, stamptype, TWTStampTypeNames),
    WT_ENUM(TL, stampmode, TWTStampModeNames),
    HL_FIELD(TL, ismanualentry),
    HL_DATETIME_COLUMN(TL, datecreated, "date_created", hlfNone),
    HL_FIELD(TL, creator_nr),
    HL_DATETIME(TL, _lastread),
    HL_DATETIME(TL, _lastwrite),
};

using TT = TWTWorktimetotalData;
// The period is held as two date-times, and both are list columns beside the key and the employee.
// The hour figures are separate stored columns; nothing here computes one from another.
const THLFieldDef kWorktimetotalFields[] = {
    HL_FIELD(TT, worktimetotal_nr, kKeyFlags),
    HL_FIELD(TT, user_nr, hlfInList),
    HL_DATETIME(TT, fromtime, hlfInList),
    HL_DATETIME(TT, tilltime, hlfInList),
    HL_FIELD(TT, actualhours),
    HL_FIELD(TT, targethours),
    HL_FIELD(TT, overtimehours),
    HL_FIELD(TT, breakhours),
    HL_FIELD(TT, shortworkhours),
    HL_FIELD(TT, vacationhours),
    HL_FIELD(TT, sickhours),
    HL_FIELD(TT, surchargehours),
    HL_FIELD(TT, timestampcount),
    HL_FIELD(TT, hasmanualentries),
    HL_FIELD(TT, absencetype_nr),
    HL_FIELD(TT, workmodelweek_nr),
    HL_FIELD(TT, comment),
    HL_FIELD(TT, warningtags),
    HL_DATETIME(TT, date_ignore_errors),
    HL_FIELD(TT, ignoredby_nr),
    HL_FIELD(TT, monthtotalrequest_nr),
    HL_FIELD(TT, overtime_nr),
    WT_STAMP_FIELDS(TT),
};

using TOA = TWTOvertimeaccountData;
const THLFieldDef kOvertimeaccountFields[] = {
    HL_FIELD(TOA, overtimeaccount_nr, kKeyFlags),
    HL_FIELD(TOA, user_nr, hlfInList),
    HL_DATETIME(TOA, date_lastbooked),
    HL_DATETIME(TOA, date_closed),
    WT_ENUM(TOA, accounttype, TWTOvertimeAccounttypeNames),
    HL_FIELD(TOA, totalhours),
    WT_STAMP_FIELDS(TOA),
};

using TO = TWTOvertimeData;
// A booking has no user_nr of its own: the employee is found through overtimeaccount_nr. That is
// why TWTObjectOvertimeDB, unlike most twins here, declares no AddColumns().
const THLFieldDef kOvertimeFields[] = {
    HL_FIELD(TO, overtime_nr, kKeyFlags),
    HL_FIELD(TO, overtimeaccount_nr, hlfInList),
    HL_FIELD(TO, totalhours),
    HL_FIELD(TO, manualentry),
    HL_DATETIME(TO, date_begin),
    HL_DATETIME(TO, date_end),
    HL_FIELD(TO, transferfrom_account_nr),
    HL_FIELD(TO, transferto_account_nr),
    HL_FIELD(TO, comment),
    WT_STAMP_FIELDS(TO),
};

using TVA = TWTVacationAccountData;
// Days and hours are kept in parallel sets of columns, with accounttype stored next to them. The
// column year needs special treatment in the object query, see TWTObjectVacationaccountDB::Pair().
const THLFieldDef kVacationAccountFields[] = {
    HL_FIELD(TVA, vacationaccount_nr, kKeyFlags),
    HL_FIELD(TVA, user_nr, hlfInList),
    HL_FIELD(TVA, year),
    HL_DATETIME(TVA, date_begin),
    HL_DATETIME(TVA, date_end),
    HL_DATETIME(TVA, date_closed),
    WT_ENUM(TVA, accounttype, TWTVacationaccountTypeNames),
    HL_FIELD(TVA, daysentitlement),
    HL_FIELD(TVA, dayslastyear),
    HL_FIELD(TVA, daystaken),
    HL_FIELD(TVA, daysleft),
    HL_FIELD(TVA, hoursentitlement),
    HL_FIELD(TVA, hourslastyear),
    HL_FIELD(TVA, hourstaken),
    HL_FIELD(TVA, hoursleft),
    HL_FIELD(TVA, bonusdaysspecial),
    HL_FIELD(TVA, bonusdaysadditional),
    HL_FIELD(TVA, bonusdayseducational),
    WT_STAMP_FIELDS(TVA),
};

using TVR = TWTVacationRequestData;
// Approval and rejection each have their own person and date columns beside approvementstate.
// Nothing in this file derives one from another, so code that changes the state must set the
// matching columns itself.
const THLFieldDef kVacationRequestFields[] = {
    HL_FIELD(TVR, vacationrequest_nr, kKeyFlags),
    HL_FIELD(TVR, user_nr, hlfInList),
    HL_DATETIME(TVR, date_begin),
    HL_DATETIME(TVR, date_end),
    HL_FIELD(TVR, halfday_begin),
    HL_FIELD(TVR, daystotal),
    HL_FIELD(TVR, daysneeded),
    HL_FIELD(TVR, comment),
    HL_FIELD(TVR, department_nr),
    HL_FIELD(TVR, supervisor_nr),
    HL_FIELD(TVR, supervisor2_nr),
    HL_FIELD(TVR, substitute_nr),
    HL_FIELD(TVR, absencetype_nr),
    WT_ENUM(TVR, approvementstate, TWTVacationRequestApprovementstateNames),
    HL_FIELD(TVR, approvedby_nr),
    HL_DATETIME(TVR, date_approved),
    HL_FIELD(TVR, rejectedby_nr),
    HL_DATETIME(TVR, date_rejected),
    HL_FIELD(TVR, rejectedcomment),
    WT_STAMP_FIELDS(TVR),
};

using TAB = TWTAbsenceblockData;
const THLFieldDef kAbsenceblockFields[] = {
    HL_FIELD(TAB, absenceblock_nr, kKeyFlags),
    HL_FIELD(TAB, user_nr, hlfInList),
    HL_FIELD(TAB, absencetype_nr),
    HL_FIELD(TAB, comment),
    HL_DATETIME(TAB, date_from),
    HL_DATETIME(TAB, date_till),
    HL_FIELD(TAB, days),
    HL_FIELD(TAB, hours),
    HL_DATETIME(TAB, date_requested),
    HL_DATETIME(TAB, date_approved),
    HL_FIELD(TAB, approvedby_nr),
    HL_FIELD(TAB, substitute_nr),
    HL_DATETIME(TAB, date_substitute_from),
    HL_DATETIME(TAB, date_substitute_till),
    WT_STAMP_FIELDS(TAB),
};

using TAD = TWTAbsencedayData;
// Each day carries its own absencetype_nr and hours besides the reference to its block, so a
// change to the block does not reach its days through this table.
const THLFieldDef kAbsencedayFields[] = {
    HL_FIELD(TAD, absenceday_nr, kKeyFlags),
    HL_FIELD(TAD, user_nr, hlfInList),
    HL_FIELD(TAD, absenceblock_nr),
    HL_FIELD(TAD, absencetype_nr),
    HL_DATETIME(TAD, itemdate),
    HL_FIELD(TAD, hours),
    HL_FIELD(TAD, daytime),
    WT_STAMP_FIELDS(TAD),
};

#undef WT_ENUM

} // namespace

// --- record types and defaults -----------------------------------------------------------------------------------
const THLRecordType& TWTWorktimestampData::TypeInfo() {
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe; later calls return the same object. The type argument, the name string and the
    // field table must belong to the same record, here and in the TypeInfo() methods below.
    static const THLRecordType type = HLMakeRecordType<TS>("TWTWorktimestampData", kWorktimestampFields);
    return type;
}
const THLRecordType& TWTWorktimestampslogData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TL>("TWTWorktimestampslogData", kWorktimestampslogFields);
    return type;
}
const THLRecordType& TWTWorktimetotalData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TT>("TWTWorktimetotalData", kWorktimetotalFields);
    return type;
}
const THLRecordType& TWTOvertimeaccountData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TOA>("TWTOvertimeaccountData", kOvertimeaccountFields);
    return type;
}
const THLRecordType& TWTOvertimeData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TO>("TWTOvertimeData", kOvertimeFields);
    return type;
}
const THLRecordType& TWTVacationAccountData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TVA>("TWTVacationAccountData", kVacationAccountFields);
    return type;
}
const THLRecordType& TWTVacationRequestData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TVR>("TWTVacationRequestData", kVacationRequestFields);
    return type;
}
const THLRecordType& TWTAbsenceblockData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TAB>("TWTAbsenceblockData", kAbsenceblockFields);
    return type;
}
const THLRecordType& TWTAbsencedayData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TAD>("TWTAbsencedayData", kAbsencedayFields);
    return type;
}

// Members already start at 0 in a new record, so clearing the two dates matters when a filled
// record is passed in. Other members, such as hours, comment and user_nr, are not reset here.
void TWTAbsenceblockData::SetDefaults(TWTAbsenceblockData& d) {
    WTStampDefaults(d);
    d.date_from = 0;
    d.date_till = 0;
    d.absencetype_nr = HLEmptyGuid;
}

void TWTAbsenceblockData::SetUserDefaults(TWTAbsenceblockData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

void TWTAbsencedayData::SetDefaults(TWTAbsencedayData& d) {
    WTStampDefaults(d);
    d.absencetype_nr = HLEmptyGuid;
}

void TWTAbsencedayData::SetUserDefaults(TWTAbsencedayData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& TWTObjectWorktimestampDB::Pair() {
    static const THLPairDef pair{
        "worktimestamp", "worktimestamps", "worktimestamp_nr", "stamptime", "", {}, {}, hlpsAll, false, {}};
    return pair;
}
std::span<const std::string_view> TWTObjectWorktimestampDB::AddColumns() {
    return kUserColumn;
}

const THLPairDef& TWTObjectWorktimestampslogDB::Pair() {
    // Only the creator and creation date are stamped, matching the columns in
    // kWorktimestampslogFields. SoftDelete must stay false because the record has no soft-delete
    // columns to filter on or to set.
    static const THLPairDef pair{"worktimestampslog",
                                 "worktimestampslog",
                                 "worktimestampslog_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {},
                                 hlpsCreator | hlpsDateCreated,
                                 false,
                                 {},
                                 {},
                                 /*SoftDelete*/ false};
    return pair;
}

const THLPairDef& TWTObjectWorktimetotalDB::Pair() {
    // The list of three columns names the references that store the empty identifier when they are
    // unset. Its strings must match column names in kWorktimetotalFields.
    static const THLPairDef pair{"worktimetotal",
                                 "worktimetotals",
                                 "worktimetotal_nr",
                                 "fromtime",
                                 "",
                                 {},
                                 {"workmodelweek_nr", "absencetype_nr", "monthtotalrequest_nr"},
                                 hlpsAll,
                                 false,
                                 {}};
    return pair;
}
std::span<const std::string_view> TWTObjectWorktimetotalDB::AddColumns() {
    return kUserColumn;
}

const THLPairDef& TWTObjectOvertimeaccountDB::Pair() {
    static const THLPairDef pair{
        "overtimeaccount", "overtimeaccounts", "overtimeaccount_nr", "date_created", "", {}, {}, hlpsAll, false, {}};
    return pair;
}
std::span<const std::string_view> TWTObjectOvertimeaccountDB::AddColumns() {
    return kUserColumn;
}

const THLPairDef& TWTObjectOvertimeDB::Pair() {
    // Naming overtimeaccount_nr in the first of the two lists makes it a required reference; the
    // second list, used by the work-time totals for optional references, stays empty.
    static const THLPairDef pair{
        "overtime", "overtimes", "overtime_nr", "date_created", "", {"overtimeaccount_nr"}, {}, hlpsAll, false, {}};
    return pair;
}

// The year column is a reserved word on some database kinds: the object query names it through the identifier
// escape.
const THLPairDef& TWTObjectVacationaccountDB::Pair() {
    // Has to come before pair, which takes this text during its own one-time initialisation. Being
    // static, the text also outlives every use of the pair. The replacement concerns this column
    // list only; the field table keeps the plain name year.
    static const std::string columns =
        wtobjects::ObjectColumnsReplacing(TWTVacationAccountData::TypeInfo(), "year", "{id year}");
    static const THLPairDef pair{"vacationaccount",
                                 "vacationaccounts",
                                 "vacationaccount_nr",
                                 "date_created",
                                 columns,
                                 {},
                                 {},
                                 hlpsAll,
                                 false,
                                 {}};
    return pair;
}
std::span<const std::string_view> TWTObjectVacationaccountDB::AddColumns() {
    return kUserColumn;
}

int TWTObjectVacationaccountDB::CheckIdentifiers() {
    // The common check runs first and its non-zero code is passed on unchanged. After that the
    // year is tested: 2020 is refused, 2021 is the first year accepted and 9999 the last.
    if (const int checked = TWTObjectDB::CheckIdentifiers(); checked != 0) return checked;
    // A year beyond 9999 has no calendar dates for its period.
    if (fields.year <= 2020 || fields.year > 9999) return 4;
    return wtobjects::CheckNotEmpty(*this, {"user_nr"});
}

// Each end of the period is filled on its own, so a date the caller has set is kept. With year
// 2024 and date_begin set to 1 July, only date_end changes, to 31 December 2024 23:59:59.999. The
// year must already have passed CheckIdentifiers(), since the encoding needs a valid calendar
// year.
void TWTObjectVacationaccountDB::BeforeWrite() {
    if (fields.date_begin == 0) fields.date_begin = EncodeDate(fields.year, 1, 1);
    if (fields.date_end == 0) fields.date_end = EncodeDateTime(fields.year, 12, 31, 23, 59, 59, 999);
}

const THLPairDef& TWTObjectVacationrequestDB::Pair() {
    // The three listed references are optional and are therefore absent from CheckIdentifiers().
    // The first supervisor is required and must not be added to this list.
    static const THLPairDef pair{"vacationrequest",
                                 "vacationrequests",
                                 "vacationrequest_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {"supervisor2_nr", "substitute_nr", "department_nr"},
                                 hlpsAll,
                                 false,
                                 {}};
    return pair;
}
std::span<const std::string_view> TWTObjectVacationrequestDB::AddColumns() {
    return kUserColumn;
}

int TWTObjectVacationrequestDB::CheckIdentifiers() {
    if (const int checked = TWTObjectDB::CheckIdentifiers(); checked != 0) return checked;
    // A date of 0 means unset, so a request lacking either end is refused before the identifiers
    // are looked at.
    if (fields.date_begin == 0 || fields.date_end == 0) return 4;
    return wtobjects::CheckNotEmpty(*this, {"user_nr", "absencetype_nr", "supervisor_nr"});
}

// Requests inserted at 09:00 and at 14:30 on one day get the same creation date, so date_created
// cannot tell their order within that day.
TDateTime TWTObjectVacationrequestDB::AddDateCreated() const {
    return Date();
}

const THLPairDef& TWTObjectAbsenceblockDB::Pair() {
    // The only pair here with true in this position, which goes with the cancelling of reminders
    // when a block is deleted. Copying this definition for another twin would carry that behaviour
    // along.
    static const THLPairDef pair{
        "absenceblock", "absenceblocks", "absenceblock_nr", "date_from", "", {}, {}, hlpsAll, true, {}};
    return pair;
}
std::span<const std::string_view> TWTObjectAbsenceblockDB::AddColumns() {
    return kUserColumn;
}

// Depends on datecreated being filled beforehand: if it is still 0, date_requested stays 0 as
// well. A request date given by the caller is left alone.
void TWTObjectAbsenceblockDB::BeforeWrite() {
    if (fields.date_requested == 0) fields.date_requested = fields.datecreated;
}

const THLPairDef& TWTObjectAbsencedayDB::Pair() {
    static const THLPairDef pair{
        "absenceday", "absencedays", "absenceday_nr", "date_created", "", {}, {}, hlpsAll, false, {}};
    return pair;
}
std::span<const std::string_view> TWTObjectAbsencedayDB::AddColumns() {
    return kUserColumn;
}

// A new twin needs its own line here; declaring the class and its Pair() does not register it.
void WTRegisterStampObjects() {
    HLRegisterTwin<TWTObjectWorktimestampDB>();
    HLRegisterTwin<TWTObjectWorktimestampslogDB>();
    HLRegisterTwin<TWTObjectWorktimetotalDB>();
    HLRegisterTwin<TWTObjectOvertimeaccountDB>();
    HLRegisterTwin<TWTObjectOvertimeDB>();
    HLRegisterTwin<TWTObjectVacationaccountDB>();
    HLRegisterTwin<TWTObjectVacationrequestDB>();
    HLRegisterTwin<TWTObjectAbsenceblockDB>();
    HLRegisterTwin<TWTObjectAbsencedayDB>();
}

} // namespace hl
