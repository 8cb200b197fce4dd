/*
 * Describes the master-data records to the generic record and database code. Each record has a
 * field table, which TypeInfo wraps once into a record type, and each twin has a Pair that names
 * its table, key column and special columns. The insert in WTObjects.cpp brings the two together:
 * it takes table and key from Pair, asks AddColumns for further names and looks these up in the
 * field table. The names in all three places must therefore agree. Apart from the week model's own
 * read, the twins here supply descriptions and leave the work to the shared code.
 */
#include "worktime/records/WTObjectsMaster.h"

#include "core/HLFuncsPassword.h"
#include "model/HLObjectMapping.h"
#include "worktime/records/WTDefaultData.h"

#include <array>

namespace hl {

namespace {

// An enum field is described with its table of names and without flags. The macro is undefined
// again after the last table, so it serves these tables only.
#define WT_ENUM(R, member, names) HL_FIELD(R, member, ::hl::hlfNone, {}, names)

// The key of each table below carries both flags; other fields that are marked carry hlfInList
// alone.
constexpr unsigned kKeyFlags = hlfInList | hlfPrimaryKey;

// --- field tables, in the order of the records -----------------------------------------------------------------
using TAT = TWTAbsencetypeData;
// The tables follow the declaration order of their structs and end with the stamps. A member that
// is added to a struct but not to its table cannot be found by FindField, so neither the insert
// nor the column lists would know it. TDateTime members are described with HL_DATETIME, enums with
// WT_ENUM and the rest with HL_FIELD.
const THLFieldDef kAbsencetypeFields[] = {
    HL_FIELD(TAT, absencetype_nr, kKeyFlags),
    HL_FIELD(TAT, absencetypename, hlfInList),
    HL_FIELD(TAT, shortcut),
    HL_FIELD(TAT, comment),
    WT_ENUM(TAT, category, TWTAbsencetypeCategoryNames),
    HL_FIELD(TAT, substituteneeded),
    HL_FIELD(TAT, approvalneeded),
    HL_FIELD(TAT, halfday),
    HL_FIELD(TAT, color),
    HL_FIELD(TAT, active),
    WT_STAMP_FIELDS(TAT),
};

using TE = TWTEmploymentData;
// user_nr has to stay a text field under this name: AddColumns asks for it by name, and the insert
// passes over a name it cannot find as text, which would create the row without its user.
const THLFieldDef kEmploymentFields[] = {
    HL_FIELD(TE, employment_nr, kKeyFlags),
    HL_FIELD(TE, user_nr, hlfInList),
    HL_FIELD(TE, comment),
    HL_DATETIME(TE, date_start),
    HL_DATETIME(TE, date_end),
    WT_ENUM(TE, employmenttype, TWTEmploymenttypeNames),
    HL_FIELD(TE, vacationdaysentitlement),
    HL_FIELD(TE, vacationdaysentitlementfirstyear),
    HL_FIELD(TE, handicapped),
    HL_FIELD(TE, positionname),
    HL_FIELD(TE, department_nr),
    HL_FIELD(TE, companysite_nr),
    HL_FIELD(TE, supervisor_nr),
    HL_FIELD(TE, supervisor2_nr),
    HL_FIELD(TE, workmodelweek_nr),
    HL_FIELD(TE, holidaycalendar_nr),
    WT_STAMP_FIELDS(TE),
};

using TCS = TWTCompanySiteData;
// The key alone is marked for lists here; sitename carries no flag, unlike absencetypename above.
const THLFieldDef kCompanySiteFields[] = {
    HL_FIELD(TCS, companysite_nr, kKeyFlags),
    HL_FIELD(TCS, sitename),
    HL_FIELD(TCS, comment),
    HL_DATETIME(TCS, date_opened),
    HL_DATETIME(TCS, date_closed),
    HL_FIELD(TCS, active),
    HL_FIELD(TCS, supervisor_nr),
    HL_FIELD(TCS, supervisor2_nr),
    HL_FIELD(TCS, holidaycalendar_nr),
    WT_STAMP_FIELDS(TCS),
};

using TD = TWTDepartmentData;
// companysite_nr is looked up by name for the insert, so a rename has to reach kCompanysiteColumn
// and the twin's Pair as well.
const THLFieldDef kDepartmentFields[] = {
    HL_FIELD(TD, department_nr, kKeyFlags),
    HL_FIELD(TD, companysite_nr, hlfInList),
    HL_FIELD(TD, departmentname),
    HL_FIELD(TD, comment),
    HL_DATETIME(TD, date_opened),
    HL_DATETIME(TD, date_closed),
    HL_FIELD(TD, supervisor_nr),
    HL_FIELD(TD, supervisor2_nr),
    HL_FIELD(TD, active),
    WT_STAMP_FIELDS(TD),
};

using TWP = TWTWorkplaceData;
// Both parent references are marked for lists, although the insert takes only department_nr from
// this record.
const THLFieldDef kWorkplaceFields[] = {
    HL_FIELD(TWP, workplace_nr, kKeyFlags),
    HL_FIELD(TWP, companysite_nr, hlfInList),
    HL_FIELD(TWP, department_nr, hlfInList),
    HL_FIELD(TWP, workplacename),
    HL_FIELD(TWP, comment),
    HL_DATETIME(TWP, date_opened),
    HL_DATETIME(TWP, date_closed),
    HL_FIELD(TWP, active),
    WT_STAMP_FIELDS(TWP),
};

using TWW = TWTWorkmodelWeekData;
// The weekday is part of the field name, not an index, so code that walks through the week has to
// address the seven references one by one. breakmode is the field that the twin's ReadFromDB may
// change after loading.
const THLFieldDef kWorkmodelWeekFields[] = {
    HL_FIELD(TWW, workmodelweek_nr, kKeyFlags),
    HL_FIELD(TWW, weekmodelname),
    HL_FIELD(TWW, weekmodelshortcut),
    HL_FIELD(TWW, hoursweek),
    HL_FIELD(TWW, hoursmonth),
    HL_FIELD(TWW, workmodelday1_nr),
    HL_FIELD(TWW, workmodelday2_nr),
    HL_FIELD(TWW, workmodelday3_nr),
    HL_FIELD(TWW, workmodelday4_nr),
    HL_FIELD(TWW, workmodelday5_nr),
    HL_FIELD(TWW, workmodelday6_nr),
    HL_FIELD(TWW, workmodelday7_nr),
    WT_ENUM(TWW, breakmode, TWTBreakModeNames),
    WT_ENUM(TWW, roundmode, TWTRoundModeNames),
    WT_ENUM(TWW, hoursmode, TWTHoursModeNames),
    HL_FIELD(TWW, flextimeactive),
    HL_FIELD(TWW, coretimeactive),
    HL_FIELD(TWW, frametimeactive),
    HL_FIELD(TWW, shortworkactive),
    HL_FIELD(TWW, canworkonholidays),
    HL_FIELD(TWW, canworkonvacation),
    HL_FIELD(TWW, active),
    HL_FIELD(TWW, vacationvalueactive),
    HL_FIELD(TWW, vacationvalue),
    HL_FIELD(TWW, overtimerule_nr),
    HL_FIELD(TWW, breaktimerule_nr),
    HL_FIELD(TWW, comment),
    WT_STAMP_FIELDS(TWW),
};

using TWD = TWTWorkmodelDayData;
// Each of the three fixed breaks takes four fields: from, till, type and hours. The three types
// share one table of names, so a new break type is added in one place.
const THLFieldDef kWorkmodelDayFields[] = {
    HL_FIELD(TWD, workmodelday_nr, kKeyFlags),
    HL_FIELD(TWD, daymodelname),
    HL_FIELD(TWD, daymodelshortcut),
    HL_FIELD(TWD, hoursday),
    HL_FIELD(TWD, shortworkhoursday),
    HL_DATETIME(TWD, coretime_from),
    HL_DATETIME(TWD, coretime_till),
    HL_DATETIME(TWD, frametime_from),
    HL_DATETIME(TWD, frametime_till),
    HL_FIELD(TWD, presencemandatory),
    WT_ENUM(TWD, shiftnumber, TWTShiftnumberNames),
    HL_FIELD(TWD, flexibreakhours),
    HL_DATETIME(TWD, fixedbreak1_from),
    HL_DATETIME(TWD, fixedbreak1_till),
    WT_ENUM(TWD, fixedbreak1_type, TWTBreaktypeNames),
    HL_FIELD(TWD, fixedbreak1_hours),
    HL_DATETIME(TWD, fixedbreak2_from),
    HL_DATETIME(TWD, fixedbreak2_till),
    WT_ENUM(TWD, fixedbreak2_type, TWTBreaktypeNames),
    HL_FIELD(TWD, fixedbreak2_hours),
    HL_DATETIME(TWD, fixedbreak3_from),
    HL_DATETIME(TWD, fixedbreak3_till),
    WT_ENUM(TWD, fixedbreak3_type, TWTBreaktypeNames),
    HL_FIELD(TWD, fixedbreak3_hours),
    HL_FIELD(TWD, active),
    WT_STAMP_FIELDS(TWD),
};

using TBR = TWTBreaktimeruleData;
// The three steps are pairs of a working time in hours and a break in minutes. The units differ on
// purpose of the record's types: the hours are floats, the minutes whole numbers.
const THLFieldDef kBreaktimeruleFields[] = {
    HL_FIELD(TBR, breaktimerule_nr, kKeyFlags),
    HL_FIELD(TBR, breakrulename, hlfInList),
    HL_FIELD(TBR, breakruleshortcut),
    HL_FIELD(TBR, active),
    HL_FIELD(TBR, maximumworkhoursday),
    HL_FIELD(TBR, minimumbreakminutes),
    HL_FIELD(TBR, rule1_workhours),
    HL_FIELD(TBR, rule1_breakminutes),
    HL_FIELD(TBR, rule2_workhours),
    HL_FIELD(TBR, rule2_breakminutes),
    HL_FIELD(TBR, rule3_workhours),
    HL_FIELD(TBR, rule3_breakminutes),
    WT_ENUM(TBR, breakrulemode, TWTBreakrulemodeNames),
    WT_ENUM(TBR, minimumbreakmode, TWTMinimumbreakModeNames),
    HL_FIELD(TBR, minimumbreakshowhint),
    WT_STAMP_FIELDS(TBR),
};

using TOR = TWTOvertimeruleData;
// The factors are whole percentages, while the two extra-charge windows are stored as separate
// from and till values next to them.
const THLFieldDef kOvertimeruleFields[] = {
    HL_FIELD(TOR, overtimerule_nr, kKeyFlags),
    HL_FIELD(TOR, rulename, hlfInList),
    HL_FIELD(TOR, ruleshortcut),
    HL_FIELD(TOR, active),
    HL_FIELD(TOR, compensatedhoursday),
    HL_FIELD(TOR, compensatedhoursmonth),
    HL_FIELD(TOR, cuthours),
    WT_ENUM(TOR, cuthoursmode, TWTCuthoursModeNames),
    HL_FIELD(TOR, notifyhours),
    WT_ENUM(TOR, notifyhoursmode, TWTNotifyhoursModeNames),
    HL_FIELD(TOR, factor_saturday),
    HL_FIELD(TOR, factor_sunday),
    HL_FIELD(TOR, factor_holiday),
    HL_FIELD(TOR, factor_extracharge50),
    HL_FIELD(TOR, factor_extracharge100),
    HL_DATETIME(TOR, extracharge50_from),
    HL_DATETIME(TOR, extracharge50_till),
    HL_DATETIME(TOR, extracharge100_from),
    HL_DATETIME(TOR, extracharge100_till),
    WT_STAMP_FIELDS(TOR),
};

using THC = TWTHolidayCalendarData;
// year is described like any other field, so the record type knows it; the twin's Pair has to take
// it out of the object query again.
const THLFieldDef kHolidayCalendarFields[] = {
    HL_FIELD(THC, holidaycalendar_nr, kKeyFlags),
    HL_FIELD(THC, calendarname, hlfInList),
    HL_FIELD(THC, year),
    HL_FIELD(THC, state),
    WT_STAMP_FIELDS(THC),
};

using THT = TWTHolidayTemplateData;
// holidaytype is a plain number here, without a table of names as the enum fields have.
const THLFieldDef kHolidayTemplateFields[] = {
    HL_FIELD(THT, holidaytemplate_nr, kKeyFlags),
    HL_FIELD(THT, holidayname, hlfInList),
    HL_DATETIME(THT, date_holiday),
    HL_FIELD(THT, halfday),
    HL_FIELD(THT, holidaytype),
    HL_FIELD(THT, countrycode),
    WT_STAMP_FIELDS(THT),
};

#undef WT_ENUM

// AddColumns returns a span, which does not own its elements. These arrays therefore live for the
// whole program; an array local to the method would be gone when the caller reads the span.
constexpr std::array<std::string_view, 1> kUserColumn = {"user_nr"};
constexpr std::array<std::string_view, 1> kCompanysiteColumn = {"companysite_nr"};
constexpr std::array<std::string_view, 1> kDepartmentColumn = {"department_nr"};

} // namespace

// --- record types and defaults -----------------------------------------------------------------------------------
const THLRecordType& TWTAbsencetypeData::TypeInfo() {
    // The record type is built on the first call and shared from then on; C++ runs the initialiser
    // of such a local static once, even when several threads arrive together. The returned
    // reference stays valid until the program ends.
    static const THLRecordType type = HLMakeRecordType<TAT>("TWTAbsencetypeData", kAbsencetypeFields);
    return type;
}
const THLRecordType& TWTEmploymentData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TE>("TWTEmploymentData", kEmploymentFields);
    return type;
}
const THLRecordType& TWTCompanySiteData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TCS>("TWTCompanySiteData", kCompanySiteFields);
    return type;
}
const THLRecordType& TWTDepartmentData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TD>("TWTDepartmentData", kDepartmentFields);
    return type;
}
const THLRecordType& TWTWorkplaceData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TWP>("TWTWorkplaceData", kWorkplaceFields);
    return type;
}
const THLRecordType& TWTWorkmodelWeekData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TWW>("TWTWorkmodelWeekData", kWorkmodelWeekFields);
    return type;
}
const THLRecordType& TWTWorkmodelDayData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TWD>("TWTWorkmodelDayData", kWorkmodelDayFields);
    return type;
}
const THLRecordType& TWTBreaktimeruleData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TBR>("TWTBreaktimeruleData", kBreaktimeruleFields);
    return type;
}
const THLRecordType& TWTOvertimeruleData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TOR>("TWTOvertimeruleData", kOvertimeruleFields);
    return type;
}
const THLRecordType& TWTHolidayCalendarData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THC>("TWTHolidayCalendarData", kHolidayCalendarFields);
    return type;
}
const THLRecordType& TWTHolidayTemplateData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THT>("TWTHolidayTemplateData", kHolidayTemplateFields);
    return type;
}

// active is false in a struct that is merely constructed, so the record becomes active through
// this step and not through its member initialiser.
void TWTCompanySiteData::SetDefaults(TWTCompanySiteData& d) {
    WTStampDefaults(d);
    d.active = true;
}

// Kept apart from SetDefaults because the user comes from the record object. It fills creator_nr
// alone; lastchangeby_nr is left as it is.
void TWTCompanySiteData::SetUserDefaults(TWTCompanySiteData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// The site reference starts as the empty identifier, in line with the column that the twin's Pair
// lists for it. The supervisor references are not set here.
void TWTDepartmentData::SetDefaults(TWTDepartmentData& d) {
    WTStampDefaults(d);
    d.companysite_nr = HLEmptyGuid;
    d.active = true;
}

void TWTDepartmentData::SetUserDefaults(TWTDepartmentData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// Both references are set, matching the two columns in the twin's Pair. Setting only one would
// leave a new workplace with two different forms of a reference that points nowhere.
void TWTWorkplaceData::SetDefaults(TWTWorkplaceData& d) {
    WTStampDefaults(d);
    d.companysite_nr = HLEmptyGuid;
    d.department_nr = HLEmptyGuid;
    d.active = true;
}

void TWTWorkplaceData::SetUserDefaults(TWTWorkplaceData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// The two rule references point at built-in rules, so a new week model does not start without
// them. vacationvalue is not set here and keeps its initial 0, although vacationvalueactive is
// switched on; the hours have to be filled in separately.
void TWTWorkmodelWeekData::SetDefaults(TWTWorkmodelWeekData& d) {
    WTStampDefaults(d);
    d.overtimerule_nr = std::string(WTOvertimeruleStandardNr);
    d.breaktimerule_nr = std::string(WTBreaktimeruleGermanyNr);
    d.vacationvalueactive = true;
}

void TWTWorkmodelWeekData::SetUserDefaults(TWTWorkmodelWeekData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// flexibreakhours already starts at 0 in a fresh struct; the assignment matters when the defaults
// are laid over a record that held another value.
void TWTWorkmodelDayData::SetDefaults(TWTWorkmodelDayData& d) {
    WTStampDefaults(d);
    d.active = true;
    d.flexibreakhours = 0;
}

void TWTWorkmodelDayData::SetUserDefaults(TWTWorkmodelDayData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// breakrulemode moves from its initial wtbrmOff to wtbrmAuto. The three steps and the minimum
// break keep their zeros, so the new rule holds no break times until they are entered.
void TWTBreaktimeruleData::SetDefaults(TWTBreaktimeruleData& d) {
    WTStampDefaults(d);
    d.active = true;
    d.breakrulemode = wtbrmAuto;
}

void TWTBreaktimeruleData::SetUserDefaults(TWTBreaktimeruleData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// The three day factors would otherwise start at 0 per cent. They are whole percentages, so the
// neutral value is 100 and not 1. The two extra-charge factors are not touched and stay at 0.
void TWTOvertimeruleData::SetDefaults(TWTOvertimeruleData& d) {
    WTStampDefaults(d);
    d.active = true;
    d.factor_saturday = 100;
    d.factor_sunday = 100;
    d.factor_holiday = 100;
}

void TWTOvertimeruleData::SetUserDefaults(TWTOvertimeruleData& d, const THLUserContext& user) {
    WTStampUserDefaults(d, user);
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& TWTObjectAbsencetypeDB::Pair() {
    static const THLPairDef pair{
        "absencetype", "absencetypes", "absencetype_nr", "date_created", "", {}, {}, hlpsAll, false, {}};
    return pair;
}

// Two references are listed for the empty identifier: department and site. The supervisors, the
// week model and the holiday calendar are not in that list.
const THLPairDef& TWTObjectEmploymentDB::Pair() {
    static const THLPairDef pair{"employment",
                                 "employments",
                                 "employment_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {"department_nr", "companysite_nr"},
                                 hlpsAll,
                                 true,
                                 {}};
    return pair;
}
// With this column the insert for an employment begins with employment_nr as wtcol0 and user_nr as
// wtcol1, followed by the stamps. The start date, the week model and the other values come with
// the following WriteToDB.
std::span<const std::string_view> TWTObjectEmploymentDB::AddColumns() {
    return kUserColumn;
}

// The list of references is empty although the record has supervisors and a holiday calendar: such
// fields get no special treatment from this pair.
const THLPairDef& TWTObjectCompanySiteDB::Pair() {
    static const THLPairDef pair{
        "companysite", "companysites", "companysite_nr", "date_created", "", {}, {}, hlpsAll, true, {}};
    return pair;
}

// The true near the end is what sets this pair apart from those without reminders, such as the
// absence types.
const THLPairDef& TWTObjectDepartmentDB::Pair() {
    static const THLPairDef pair{"department", "departments",      "department_nr", "date_created", "",
                                 {},           {"companysite_nr"}, hlpsAll,         true,           {}};
    return pair;
}
// The base class calls this through the twin's type, so the static method hides the empty one in
// TWTObjectDB without being virtual.
std::span<const std::string_view> TWTObjectDepartmentDB::AddColumns() {
    return kCompanysiteColumn;
}

// Both parent references are listed here, whereas AddColumns below names one of them. The two
// lists serve different steps and need not be equal.
const THLPairDef& TWTObjectWorkplaceDB::Pair() {
    static const THLPairDef pair{"workplace",
                                 "workplaces",
                                 "workplace_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {"companysite_nr", "department_nr"},
                                 hlpsAll,
                                 true,
                                 {}};
    return pair;
}
// A freshly inserted workplace row holds its department but not yet its site; companysite_nr
// follows with WriteToDB.
std::span<const std::string_view> TWTObjectWorkplaceDB::AddColumns() {
    return kDepartmentColumn;
}

// No reminders and no listed references: the day models and rules of a week are not among the
// columns this pair treats specially.
const THLPairDef& TWTObjectWorkmodelWeekDB::Pair() {
    static const THLPairDef pair{
        "workmodelweek", "workmodelweeks", "workmodelweek_nr", "date_created", "", {}, {}, hlpsAll, false, {}};
    return pair;
}

// Runs the generic read first and hands back any result other than 0 at once, so the conversion
// below works on a loaded record only. The conversion changes the record in memory and sends no
// statement of its own to the database.
int TWTObjectWorkmodelWeekDB::ReadFromDB(const std::string& uuid) {
    const int result = objectdb::Read(*this, Pair(), uuid);
    if (result != 0) return result;
    // Fixed breaks are not offered any more: such a model works with flexible breaks.
    if (fields.breakmode == wtbmFixBreak) fields.breakmode = wtbmFlexiBreak;
    // The unmodified copy is taken again after the conversion. Otherwise the two copies would
    // differ in breakmode, and a model that was only read would look edited.
    fields_unmodified = fields;
    return 0;
}

// Unlike the week models, the day models are among the pairs with reminders.
const THLPairDef& TWTObjectWorkmodelDayDB::Pair() {
    static const THLPairDef pair{
        "workmodelday", "workmodeldays", "workmodelday_nr", "date_created", "", {}, {}, hlpsAll, true, {}};
    return pair;
}

// The fourth entry is breakrulename here, where the models and sites have date_created. The insert
// is not affected: Add writes date_created under its fixed name.
const THLPairDef& TWTObjectBreaktimeruleDB::Pair() {
    static const THLPairDef pair{
        "breaktimerule", "breaktimerules", "breaktimerule_nr", "breakrulename", "", {}, {}, hlpsAll, false, {}};
    return pair;
}

// As with the break-time rules, the rule's name stands in the fourth place.
const THLPairDef& TWTObjectOvertimeruleDB::Pair() {
    static const THLPairDef pair{
        "overtimerule", "overtimerules", "overtimerule_nr", "rulename", "", {}, {}, hlpsAll, false, {}};
    return pair;
}

// The one pair in this group that spells out its object columns; the others leave that entry
// empty.
const THLPairDef& TWTObjectHolidayCalendarDB::Pair() {
    // The list is built from the record type, so a field added to the table above joins it without
    // a change here. It is static and declared before the pair, so a view of it held by the pair
    // would stay valid as long as the pair itself.
    static const std::string columns =
        wtobjects::ObjectColumnsReplacing(TWTHolidayCalendarData::TypeInfo(), "year", "");
    static const THLPairDef pair{"holidaycalendar",
                                 "holidaycalendars",
                                 "holidaycalendar_nr",
                                 "calendarname",
                                 columns,
                                 {},
                                 {},
                                 hlpsAll,
                                 false,
                                 {}};
    return pair;
}

// Needs no column list of its own, because this record has no field that must be kept out of the
// query.
const THLPairDef& TWTObjectHolidayTemplateDB::Pair() {
    static const THLPairDef pair{
        "holidaytemplate", "holidaytemplates", "holidaytemplate_nr", "holidayname", "", {}, {}, hlpsAll, false, {}};
    return pair;
}

// Each twin has to be named here; declaring a new twin class does not register it. The call comes
// through WTRegisterObjects at start-up.
void WTRegisterMasterObjects() {
    HLRegisterTwin<TWTObjectAbsencetypeDB>();
    HLRegisterTwin<TWTObjectEmploymentDB>();
    HLRegisterTwin<TWTObjectCompanySiteDB>();
    HLRegisterTwin<TWTObjectDepartmentDB>();
    HLRegisterTwin<TWTObjectWorkplaceDB>();
    HLRegisterTwin<TWTObjectWorkmodelWeekDB>();
    HLRegisterTwin<TWTObjectWorkmodelDayDB>();
    HLRegisterTwin<TWTObjectBreaktimeruleDB>();
    HLRegisterTwin<TWTObjectOvertimeruleDB>();
    HLRegisterTwin<TWTObjectHolidayCalendarDB>();
    HLRegisterTwin<TWTObjectHolidayTemplateDB>();
}

} // namespace hl
