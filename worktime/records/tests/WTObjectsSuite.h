/*
 * Runs the same checks over twenty record classes by way of one table of cases, so a test body
 * names no class unless it needs a special rule. The fixture prepares the database, registers the
 * classes and creates objects by name for a logged-in test user. Tests fill and store them through
 * the object interface, then compare the result either with a second, fresh object or with the raw
 * row read by SQL. The tests are parameterised by database kind, so a source that includes this
 * header has to instantiate WTObjects for the kinds it covers.
 */
#pragma once
// The twenty work-time record pairs on a database at the program's level: their columns exist and their queries
// open, the common life cycle of each pair, the defaults of a new record, the insert that stores only key, extra
// columns and stamps, the change stamps of a write, the checks and fills of the writes, the reminders a deletion
// cancels, the stamp log without soft-delete columns, the holiday calendar's year that the table lacks, and the
// JSON and parameter round trips.
#include "worktime/records/WTObjects.h"

#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectMapping.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hl::test::wtobjects {

using patchlevel::Id;
using patchlevel::KindName;

// The identifiers differ from each other so that a check can tell which user or reference ended up
// in a column. kMe is the logged-in user of the fixture; kOther and kSupervisor serve as values
// that must not be confused with it.
const std::string kMe = Id(1);
const std::string kOther = Id(2);
const std::string kAccount = Id(3);
const std::string kType = Id(4);
const std::string kSupervisor = Id(5);
// The identifier that stored references hold when they point to nothing. It is a real text value,
// so a column with kEmpty is neither null nor "", and the tests keep the three apart.
const std::string kEmpty = GetSpecialGUID(1);

// --- field access by name --------------------------------------------------------------------------------------------
using pairs::FieldOf;
using pairs::FloatOf;
using pairs::OrdinalOf;
using pairs::TextOf;
// Finds the field's definition by name and writes through it into the record's data, which lets
// one test body serve classes with different field structs.
inline void SetFloat(THLObject& o, const char* name, double value) {
    FieldOf(o, name).SetFloat(o.DataFields(), value);
}
// Booleans and enumerations go through this setter as well as integers, with 0 and 1 for false and
// true.
inline void SetOrdinal(THLObject& o, const char* name, std::int64_t value) {
    FieldOf(o, name).SetOrdinal(o.DataFields(), value);
}

// The required values of the pairs whose writes check them.
inline void NoRequirements(THLObject&) {}
// The year must lie in the range that the write accepts: the required-value test has 2020 and
// 10000 refused and 2021 accepted.
inline void VacationaccountRequirements(THLObject& o) {
    TextOf(o, "user_nr") = kMe;
    SetOrdinal(o, "year", 2025);
}
// All five values are needed together; with one of them missing the write answers 4. Dates are day
// numbers, so 46000 to 46004 is a period that ends four days after it begins.
inline void VacationrequestRequirements(THLObject& o) {
    TextOf(o, "user_nr") = kMe;
    TextOf(o, "absencetype_nr") = kType;
    TextOf(o, "supervisor_nr") = kSupervisor;
    SetFloat(o, "date_begin", 46000);
    SetFloat(o, "date_end", 46004);
}
// The account has to be a well-formed identifier and not just any text, but no account row needs
// to exist for the write to succeed.
inline void OvertimeRequirements(THLObject& o) {
    TextOf(o, "overtimeaccount_nr") = kAccount;
}

// One pair and the fields its life-cycle test writes and reads back.
struct TPairCase {
    // The name under which the pair is registered; Twin creates the object from it and CaseOf
    // searches by it.
    const char* Objectname;
    const char* Table;
    // The two queries are static functions of the database class and cannot be reached through a
    // THLObject, so the table carries pointers to them.
    std::string (*ObjectSQL)();
    std::string (*ListSQL)();
    void (*Prepare)(THLObject&); // the values a write needs
    const char* Missing;         // a field whose empty text makes the write answer 4 (null: none)
    const char* TextField;
    // Only the pointer is kept, so the text must outlive the table. Literals do, and so does the
    // namespace constant behind kOther.c_str().
    const char* TextValue;
    const char* DateField;
    const char* IntField; // an integer or enumeration field (null: none)
    int IntValue;
    // Has no value of its own in the table, because Fill inverts whatever a new record holds.
    const char* BoolField;  // null: none
    const char* FloatField; // null: none
    bool SoftDeletes;       // the table has the soft-delete columns
    bool Reminders;         // a deletion cancels the record's reminders
};

// T is the database class of a pair. T::Pair() is that class's own description, not this helper,
// and supplies the registered name and the reminder flag. SoftDeletes starts as true for every
// row; PairCases corrects the exception.
template <class T>
TPairCase Pair(const char* table, void (*prepare)(THLObject&), const char* missing, const char* text,
               const char* textValue, const char* date, const char* integer, int intValue, const char* boolean,
               const char* floating) {
    // The values follow the member order of TPairCase. Neighbours of the same type, such as text,
    // textValue and date, can be swapped without an error from the compiler.
    return {T::Pair().Objectname.data(),
            table,
            &T::SQLObject,
            &T::SQLList,
            prepare,
            missing,
            text,
            textValue,
            date,
            integer,
            intValue,
            boolean,
            floating,
            true,
            T::Pair().Reminders};
}

// Built on the first call and kept until the program ends, so references and pointers to its rows
// stay valid throughout the tests.
inline const std::vector<TPairCase>& PairCases() {
    static const std::vector<TPairCase> cases = [] {
        // The order of the first two rows matters, since the stamp log is addressed by its index
        // further down. Most texts carry umlauts so that a wrong character encoding between client
        // and server shows up as a changed value.
        std::vector<TPairCase> c = {
            Pair<TWTObjectWorktimestampDB>("worktimestamps", NoRequirements, nullptr, "comment", "Grüße", "stamptime",
                                           "stampdevice", 3, "ismanualentry", nullptr),
            Pair<TWTObjectWorktimestampslogDB>("worktimestampslog", NoRequirements, nullptr, "worktimestamp_nr",
                                               "{6B1C0E5A-0000-4000-8000-000000000001}", "stamptime", "changemode", 2,
                                               "ismanualentry", nullptr),
            Pair<TWTObjectWorktimetotalDB>("worktimetotals", NoRequirements, nullptr, "comment", "Überstunden",
                                           "fromtime", "timestampcount", 7, "hasmanualentries", "actualhours"),
            Pair<TWTObjectOvertimeaccountDB>("overtimeaccounts", NoRequirements, nullptr, "user_nr", kOther.c_str(),
                                             "date_lastbooked", "accounttype", 3, nullptr, "totalhours"),
            Pair<TWTObjectOvertimeDB>("overtimes", OvertimeRequirements, "overtimeaccount_nr", "comment", "Übertrag",
                                      "date_begin", nullptr, 0, "manualentry", "totalhours"),
            Pair<TWTObjectVacationaccountDB>("vacationaccounts", VacationaccountRequirements, "user_nr",
                                             "canceledby_nr", kOther.c_str(), "date_closed", "accounttype", 1, nullptr,
                                             "daysleft"),
            Pair<TWTObjectVacationrequestDB>("vacationrequests", VacationrequestRequirements, "supervisor_nr",
                                             "comment", "Sommerurlaub am Bodensee", "date_approved", "approvementstate",
                                             3, "halfday_begin", "daysneeded"),
            Pair<TWTObjectAbsenceblockDB>("absenceblocks", NoRequirements, nullptr, "comment", "Kur in Bad Tölz",
                                          "date_from", nullptr, 0, nullptr, "days"),
            Pair<TWTObjectAbsencedayDB>("absencedays", NoRequirements, nullptr, "absenceblock_nr", kOther.c_str(),
                                        "itemdate", "daytime", 2, nullptr, "hours"),
            Pair<TWTObjectAbsencetypeDB>("absencetypes", NoRequirements, nullptr, "absencetypename", "Fortbildung Ä",
                                         "datecreated", "color", 536870911, "halfday", nullptr),
            Pair<TWTObjectEmploymentDB>("employments", NoRequirements, nullptr, "positionname", "Bürokauffrau",
                                        "date_start", "employmenttype", 1, "handicapped", "vacationdaysentitlement"),
            Pair<TWTObjectCompanySiteDB>("companysites", NoRequirements, nullptr, "sitename", "Zweigstelle Köln",
                                         "date_opened", nullptr, 0, "active", nullptr),
            Pair<TWTObjectDepartmentDB>("departments", NoRequirements, nullptr, "departmentname", "Buchführung",
                                        "date_opened", nullptr, 0, "active", nullptr),
            Pair<TWTObjectWorkplaceDB>("workplaces", NoRequirements, nullptr, "workplacename", "Pförtnerloge",
                                       "date_closed", nullptr, 0, "active", nullptr),
            Pair<TWTObjectWorkmodelWeekDB>("workmodelweeks", NoRequirements, nullptr, "weekmodelname", "Vollzeit Süd",
                                           "datecreated", "roundmode", 3, "flextimeactive", "hoursweek"),
            Pair<TWTObjectWorkmodelDayDB>("workmodeldays", NoRequirements, nullptr, "daymodelname", "Frühschicht",
                                          "coretime_from", "shiftnumber", 2, "presencemandatory", "hoursday"),
            Pair<TWTObjectBreaktimeruleDB>("breaktimerules", NoRequirements, nullptr, "breakrulename",
                                           "Pausenregel Österreich", "datecreated", "minimumbreakminutes", 15,
                                           "minimumbreakshowhint", "rule1_workhours"),
            Pair<TWTObjectOvertimeruleDB>("overtimerules", NoRequirements, nullptr, "rulename", "Zuschläge groß",
                                          "extracharge50_from", "factor_extracharge50", 42, "active", "cuthours"),
            Pair<TWTObjectHolidayCalendarDB>("holidaycalendars", NoRequirements, nullptr, "calendarname",
                                             "Bayern (München)", "datecreated", nullptr, 0, nullptr, nullptr),
            Pair<TWTObjectHolidayTemplateDB>("holidaytemplates", NoRequirements, nullptr, "holidayname",
                                             "Mariä Himmelfahrt", "date_holiday", "holidaytype", 24, "halfday",
                                             nullptr),
        };
        // Index 1 is the worktimestampslog row, whose table has no soft-delete columns. A row
        // inserted before it would move the flag to another pair, and the tests would then query
        // columns that the log lacks.
        c[1].SoftDeletes = false;
        return c;
    }();
    return cases;
}

// An unknown name throws with the name as its message, which fails the test at once. The result
// refers to a row of the static table, so callers may keep its address.
inline const TPairCase& CaseOf(const char* objectname) {
    for (const TPairCase& c : PairCases())
        if (std::string(c.Objectname) == objectname) return c;
    throw std::runtime_error(objectname);
}

// Gives each test a prepared database, a logged-in user and short ways to create, store and
// inspect records. The inspecting helpers read the row by SQL and bypass the record classes, so an
// error that reading and writing share cannot hide itself.
class WTObjects : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the called function only leaves that function. Without
        // this check the set-up would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Twin depends on this step, because objects are created by their registered name.
        WTRegisterObjects();
        // The user has to be set before a twin is created, since the twin gets its request from
        // fMe.
        fMe.UserNr = kMe;
    }

    // A twin of the pair that acts for me.
    std::unique_ptr<THLObject> Twin(const TPairCase& c) {
        // A missing registration throws instead of using an ASSERT, because GoogleTest's fatal
        // assertions can only be used in functions that return void.
        std::unique_ptr<THLObject> twin = HLCreateObject(c.Objectname, AsMe());
        if (!twin) throw std::runtime_error(std::string("not registered: ") + c.Objectname);
        return twin;
    }
    std::unique_ptr<THLObject> Twin(const char* objectname) { return Twin(CaseOf(objectname)); }

    // A writable record of the pair with the case's values.
    void Fill(THLObject& o, const TPairCase& c, const std::string& text) {
        // The required values come first so that the case's own values win where both set the same
        // field.
        c.Prepare(o);
        TextOf(o, c.TextField) = text;
        // The half day is noon. It makes the test notice a column or a conversion that keeps the
        // date and loses the time.
        SetFloat(o, c.DateField, 46000.5);
        if (c.IntField) SetOrdinal(o, c.IntField, c.IntValue);
        // Inverts the current value, so on a new record the result differs from the default and
        // proves that the field was stored. Filling the same record twice would turn it back.
        if (c.BoolField) SetOrdinal(o, c.BoolField, OrdinalOf(o, c.BoolField) ? 0 : 1);
        // 7.25 has an exact binary form, which is why the life-cycle test may compare it without a
        // wide tolerance.
        if (c.FloatField) SetFloat(o, c.FloatField, 7.25);
    }
    // Inserts and writes a filled record: its key.
    std::string Store(const TPairCase& c, const std::string& text) {
        // Storing takes two steps. AddToDB inserts the row with little more than its key, and
        // WriteToDB then brings the remaining fields into that row; without the second step the
        // filled values would not reach the table.
        std::unique_ptr<THLObject> twin = Twin(c);
        Fill(*twin, c, text);
        const std::string nr = twin->AddToDB();
        // A non-fatal check, because the method returns the key. A failed write is reported and
        // the caller goes on with the key of the bare row.
        EXPECT_EQ(twin->WriteToDB(true), 0);
        return nr;
    }

    // The key travels as a bound parameter; the queries below only join table and column names
    // from the test's own constants into their text.
    THLDBParams Key(const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return p;
    }
    // The value of a column of the pair's row (empty for null).
    std::string Column(const TPairCase& c, const std::string& column, const std::string& nr) {
        // The key column has a different name in each table, so a twin is asked for it. Null and
        // empty text look the same in the result; IsNull tells them apart.
        return Text("select " + column + " from " + c.Table + " where " + Twin(c)->PrimaryKey() + " = :nr", Key(nr));
    }
    // Also false when the row does not exist, because the count is then 0. A false result alone is
    // therefore no proof that the column holds a value.
    bool IsNull(const TPairCase& c, const std::string& column, const std::string& nr) {
        return Count(std::string("select count(*) from ") + c.Table + " where " + Twin(c)->PrimaryKey() +
                         " = :nr and " + column + " is null",
                     Key(nr)) == 1;
    }
    // Counts soft-deleted rows too, since it does not filter on storniert.
    int RowsOf(const TPairCase& c, const std::string& nr) {
        return Count(std::string("select count(*) from ") + c.Table + " where " + Twin(c)->PrimaryKey() + " = :nr",
                     Key(nr));
    }
    // nr becomes the reminder's own key, by which ReminderLive finds it again; objectNr is the
    // record it belongs to.
    void AddReminder(const std::string& nr, const std::string& objectNr) {
        TDataBuilder(C()).Reminder(objectNr).Key(nr).Set("tablename", "wt").Insert();
    }
    // Cancelling keeps the reminder's row and only fills storniert. A reminder that does not exist
    // counts as not live as well.
    bool ReminderLive(const std::string& nr) {
        return Count("select count(*) from reminders where reminder_nr = :nr and storniert is null", Key(nr)) == 1;
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    // Every twin made through AsMe acts for this user, so creator and change stamps are expected
    // to show kMe.
    THLUserContext fMe;
    TUserRequest fAsMe;
};

TEST_P(WTObjects, EveryColumnExistsAndTheQueriesOpen) {
    // Guards the table itself: a pair dropped from it would otherwise go untested in every loop
    // without any failure.
    EXPECT_EQ(PairCases().size(), 20u);
    for (const TPairCase& c : PairCases()) {
        EXPECT_TRUE(HLObjectRegistered(c.Objectname)) << c.Objectname;
        EXPECT_EQ(Twin(c)->Objectname(), c.Objectname);
        // The object query has no condition of its own, so one that is never true can be appended;
        // the server still resolves each column but returns no row. The list query is opened
        // unchanged, because for most pairs it already ends in a condition.
        for (const std::string& sql : {c.ObjectSQL() + " where 1 = 0", c.ListSQL()}) {
            THLADQuery q(C());
            q.SQL = sql;
            EXPECT_NO_THROW(q.Open()) << c.Objectname << ": " << sql;
        }
    }
}

// Takes each pair through refused keys, insert, read, update, list and deletion. The list counts
// of 2 and then 1 require that the pair's table is empty at the start, so neither the database
// set-up nor another pair's round may leave rows in it.
TEST_P(WTObjects, LifeCycleOfEveryPair) {
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Objectname);
        std::unique_ptr<THLObject> twin = Twin(c);
        // The results keep the causes apart: 6 means the key is not an identifier, 1 means a
        // proper key without a row.
        EXPECT_EQ(twin->ReadFromDB("kein GUID"), 6);
        EXPECT_EQ(twin->ReadFromDB(Id(999)), 1);
        EXPECT_EQ(twin->ReadFromDB(Id(999) + ";mehr"), 6) << "a key is exactly one GUID";
        Fill(*twin, c, "x");
        // The record is complete at this point, so the 6 can only come from the key.
        twin->SetUUID("kein GUID");
        EXPECT_EQ(twin->WriteToDB(true), 6);
        if (c.Missing) {
            // Now the key is valid and one required value is missing, which turns the answer into
            // 4. Clearing has to follow Fill, which had set the value.
            twin->SetUUID(Id(900));
            TextOf(*twin, c.Missing).clear();
            EXPECT_EQ(twin->WriteToDB(true), 4);
            EXPECT_EQ(RowsOf(c, Id(900)), 0) << "nothing written";
        }

        // Two records with the same values: the first is changed and deleted, the second must
        // survive untouched and is compared at the end.
        const std::string first = Store(c, c.TextValue);
        const std::string second = Store(c, c.TextValue);
        ASSERT_TRUE(IsValidGUID(first));
        ASSERT_TRUE(IsValidGUID(second));
        ASSERT_NE(first, second);

        // A fresh object, so the values checked below can only come from the database and not from
        // the object that wrote them.
        std::unique_ptr<THLObject> read = Twin(c);
        ASSERT_EQ(read->ReadFromDB(first), 0);
        EXPECT_EQ(read->UUID(), first);
        EXPECT_EQ(TextOf(*read, c.TextField), c.TextValue);
        // The tolerance of 1e-6 days is a little under a tenth of a second.
        EXPECT_NEAR(FloatOf(*read, c.DateField), 46000.5, 1e-6);
        if (c.IntField) {
            EXPECT_EQ(OrdinalOf(*read, c.IntField), c.IntValue);
        }
        if (c.BoolField) {
            // Compared with a new record's default, because Fill stored the opposite of it.
            EXPECT_NE(OrdinalOf(*read, c.BoolField), OrdinalOf(*Twin(c), c.BoolField));
        }
        if (c.FloatField) {
            EXPECT_DOUBLE_EQ(FloatOf(*read, c.FloatField), 7.25);
        }
        EXPECT_EQ(TextOf(*read, "creator_nr"), kMe);
        EXPECT_GT(FloatOf(*read, "_lastread"), 0);
        if (c.SoftDeletes) {
            // The change time is in UTC, while the creation time is compared with the local Now()
            // in other tests. The tolerance of 0.01 days is about 14 minutes: wide enough for a
            // slow run, but too narrow to let an hour's offset pass.
            EXPECT_NEAR(FloatOf(*read, "lastchange"), NowUTC(), 0.01);
            EXPECT_EQ(TextOf(*read, "lastchangeby_nr"), kMe);
        }

        // Comparing with a std::string compares the text and not the pointers. Some of the other
        // text fields are reference columns, so they get an identifier, which is also acceptable
        // as a plain name.
        TextOf(*read, c.TextField) = c.TextField == std::string("comment") ? "geändert" : kSupervisor;
        ASSERT_EQ(read->WriteToDB(true), 0);
        std::unique_ptr<THLObject> again = Twin(c);
        ASSERT_EQ(again->ReadFromDB(first), 0);
        EXPECT_EQ(TextOf(*again, c.TextField), TextOf(*read, c.TextField));
        EXPECT_EQ(RowsOf(c, first), 1) << "updated in place";

        THLObjectList list;
        // Without a list to fill the call answers 0 and does not fail, although two rows exist.
        EXPECT_EQ(twin->GetList(nullptr), 0);
        EXPECT_EQ(twin->GetList(&list), 2);
        // The remaining steps need the soft-delete columns. For the log both ways of deleting must
        // refuse and leave the row in place.
        if (!c.SoftDeletes) {
            EXPECT_FALSE(twin->DeleteFromDB(first, C())) << "stamp-log entries are not deleted";
            EXPECT_FALSE(twin->DeleteFromDBDirect(first));
            EXPECT_EQ(RowsOf(c, first), 1);
            continue;
        }
        EXPECT_TRUE(twin->DeleteFromDB(first, C()));
        EXPECT_FALSE(twin->DeleteFromDB(first, C())) << "deleted already";
        EXPECT_FALSE(twin->DeleteFromDB("kein GUID", C()));
        // Reading by key does not filter deleted rows; only the list does. Callers that must
        // ignore deleted records have to look at canceled themselves.
        ASSERT_EQ(again->ReadFromDB(first), 0) << "a deleted row is still read";
        EXPECT_GT(FloatOf(*again, "canceled"), 0);

        // The list still holds both entries from the earlier call. Finding only the second
        // afterwards shows that GetList replaces the contents and does not add to them.
        EXPECT_EQ(twin->GetList(&list), 1);
        EXPECT_EQ(list.Find(first), nullptr);
        THLObject* kept = list.Find(second);
        ASSERT_NE(kept, nullptr);
        std::unique_ptr<THLObject> full = Twin(c);
        ASSERT_EQ(full->ReadFromDB(second), 0);
        // Both sides are reduced to the fields marked for lists and compared as JSON, which covers
        // them for each class without naming any.
        EXPECT_EQ(RttiListFieldsToJSON(kept->DataTypeInfo(), kept->DataFields(), HLRESTEncoding()),
                  RttiListFieldsToJSON(full->DataTypeInfo(), full->DataFields(), HLRESTEncoding()))
            << "the in-list fields come from the row";
        EXPECT_EQ(kept->Objectname(), c.Objectname);
    }
}

// Uses one pair whose list query already has a condition and one whose query has none, because the
// caller's condition must be joined correctly to either.
TEST_P(WTObjects, ListsTakeTheCallersConditionWithBoundValues) {
    const TPairCase& stamps = CaseOf("worktimestamp");
    const TPairCase& log = CaseOf("worktimestampslog");
    // kOther appears twice on purpose: each table ends up with one row for kMe and two for kOther,
    // so the expected counts differ from each other and from the total of three.
    for (const std::string& user : {kMe, kOther, kOther}) {
        for (const TPairCase* c : {&stamps, &log}) {
            std::unique_ptr<THLObject> twin = Twin(*c);
            TextOf(*twin, "user_nr") = user;
            twin->AddToDB();
            ASSERT_EQ(twin->WriteToDB(true), 0);
        }
    }
    struct Case {
        std::string user;
        int expected;
    };
    // The third value contains a quote and SQL text. As a bound value it is only compared with
    // user_nr, so it matches no row; 3 would mean that it had become part of the statement.
    const std::vector<Case> cases = {{kMe, 1}, {kOther, 2}, {"' or 1 = 1 --", 0}};
    for (const Case& k : cases)
        for (const TPairCase* c : {&stamps, &log}) {
            SCOPED_TRACE(std::string(c->Objectname) + " " + k.user);
            THLObjectList list;
            THLDBParams p;
            p.Add("u", Variant(k.user));
            EXPECT_EQ(Twin(*c)->GetList(&list, "user_nr = :u", p), k.expected);
            for (const auto& [nr, entry] : list) EXPECT_EQ(TextOf(*entry, "user_nr"), k.user);
        }
    // The exact texts fix both forms. The log has no storniert column and so no filter, and the
    // columns named here are the only ones a list entry takes from its row.
    EXPECT_EQ(TWTObjectWorktimestampslogDB::SQLList(),
              "select worktimestampslog_nr,user_nr,worktimestamp_nr from worktimestampslog");
    EXPECT_EQ(TWTObjectWorktimestampDB::SQLList(),
              "select worktimestamp_nr,user_nr,stamptime from worktimestamps where storniert is null");
}

TEST_P(WTObjects, AListEntryHoldsTheRowsListFieldsAndTheDefaultsOfANewRecord) {
    TWTObjectWorktimestampDB stamp(AsMe());
    stamp.fields.user_nr = kMe;
    stamp.fields.stamptime = 46000.25;
    // Both this value and the creation date below differ from a new record's, so the entry can
    // show whether a field came from the row or from the defaults.
    stamp.fields.stamptype = wtstOut;
    stamp.fields.datecreated = 40000;
    stamp.AddToDB();
    ASSERT_EQ(stamp.WriteToDB(true), 0);
    THLObjectList list;
    ASSERT_EQ(stamp.GetList(&list), 1);
    const auto& entry = static_cast<const TWTObjectWorktimestamp&>(*list.Find(stamp.UUID()));
    EXPECT_EQ(entry.fields.user_nr, kMe);
    EXPECT_NEAR(entry.fields.stamptime, 46000.25, 1e-6);
    // The row holds wtstOut, yet the entry shows wtstIn. A list entry is therefore no full record:
    // writing one back would store defaults over real values, so it has to be read by its key
    // first.
    EXPECT_EQ(entry.fields.stamptype, wtstIn) << "not in the list";
    EXPECT_NEAR(entry.fields.datecreated, Now(), 0.001) << "the default of a new record";
}

// Defaults depend on the class and partly on the logged-in user. They belong to new and cleared
// records, not to records that a read has filled.
TEST_P(WTObjects, NewRecordsStartWithTheirDefaults) {
    {
        TWTObjectWorktimestamp anonymous;
        EXPECT_EQ(anonymous.fields.creator_nr, "") << "nobody logged in";
    }
    for (const TPairCase& c : PairCases()) {
        std::unique_ptr<THLObject> twin = Twin(c);
        EXPECT_EQ(TextOf(*twin, "creator_nr"), kMe) << c.Objectname;
        EXPECT_NEAR(FloatOf(*twin, "datecreated"), Now(), 0.001) << c.Objectname;
    }
    struct Case {
        const char* objectname;
        const char* field;
        double number;    // ordinal and floating fields
        std::string text; // text fields
    };
    // References do not share one default. For example, a workplace starts with the empty
    // identifier as its department, while an employment starts with empty text.
    const std::vector<Case> cases = {
        {"overtime", "manualentry", 0, ""},
        {"overtimerule", "active", 1, ""},
        {"overtimerule", "factor_saturday", 100, ""},
        {"overtimerule", "factor_sunday", 100, ""},
        {"overtimerule", "factor_holiday", 100, ""},
        {"overtimerule", "factor_extracharge50", 0, ""},
        {"breaktimerule", "active", 1, ""},
        {"breaktimerule", "breakrulemode", wtbrmAuto, ""},
        {"absenceday", "absencetype_nr", 0, kEmpty},
        {"absenceday", "absenceblock_nr", 0, ""},
        {"absenceblock", "absencetype_nr", 0, kEmpty},
        {"absenceblock", "date_from", 0, ""},
        {"absenceblock", "date_till", 0, ""},
        {"absencetype", "active", 0, ""},
        {"workmodelday", "active", 1, ""},
        {"workmodelday", "flexibreakhours", 0, ""},
        {"workmodelweek", "overtimerule_nr", 0, "{5CA94272-97A3-4345-BF19-731339D1289E}"},
        {"workmodelweek", "breaktimerule_nr", 0, "{2AEDD884-7A28-423B-B654-59D8289B2404}"},
        {"workmodelweek", "vacationvalueactive", 1, ""},
        {"workmodelweek", "active", 0, ""},
        {"companysite", "active", 1, ""},
        {"department", "companysite_nr", 0, kEmpty},
        {"department", "active", 1, ""},
        {"workplace", "companysite_nr", 0, kEmpty},
        {"workplace", "department_nr", 0, kEmpty},
        {"workplace", "active", 1, ""},
        {"worktimestamp", "stamptype", wtstIn, ""},
        {"employment", "department_nr", 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.objectname) + "." + k.field);
        std::unique_ptr<THLObject> twin = Twin(k.objectname);
        // The first round looks at the record as constructed, the second at the same record after
        // a failed read and Clear, so both ways to a new record must give equal defaults.
        for (int round = 0; round < 2; ++round) {
            const THLFieldDef& f = FieldOf(*twin, k.field);
            if (f.Kind == THLFieldKind::Text)
                EXPECT_EQ(TextOf(*twin, k.field), k.text);
            else if (f.IsOrdinal())
                EXPECT_EQ(OrdinalOf(*twin, k.field), static_cast<std::int64_t>(k.number));
            else
                EXPECT_EQ(FloatOf(*twin, k.field), k.number);
            // A read of no row zero-fills the record; Clear brings the defaults back.
            EXPECT_EQ(twin->ReadFromDB(Id(999)), 1);
            twin->Clear();
        }
    }
    // The factor is 100 in a new record, so the 0 proves that the failed read overwrote it. Code
    // that goes on with a record after result 1 works with zeros until it calls Clear.
    TWTObjectOvertimeruleDB read(AsMe());
    EXPECT_EQ(read.ReadFromDB(Id(999)), 1);
    EXPECT_EQ(read.fields.factor_saturday, 0) << "a read zero-fills without the defaults";
    EXPECT_EQ(read.fields.creator_nr, "");
}

// AddToDB is not a full save. It creates the row with its key, at most one further column per pair
// in this table, and the stamps; the other values need a WriteToDB.
TEST_P(WTObjects, AnInsertStoresOnlyKeyExtraColumnsAndStamps) {
    struct Case {
        const char* objectname;
        const char* extra;     // the extra column filled from the record (null: none)
        const char* unwritten; // a column the insert leaves at its default
    };
    const std::vector<Case> cases = {
        {"worktimestamp", "user_nr", "comment"},
        {"worktimestampslog", nullptr, "user_nr"},
        {"worktimetotal", "user_nr", "comment"},
        {"overtimeaccount", "user_nr", "date_lastbooked"},
        {"overtime", nullptr, "comment"},
        {"vacationaccount", "user_nr", "date_closed"},
        {"vacationrequest", "user_nr", "comment"},
        {"absenceblock", "user_nr", "comment"},
        {"absenceday", "user_nr", "itemdate"},
        {"absencetype", nullptr, "absencetypename"},
        {"employment", "user_nr", "positionname"},
        {"companysite", nullptr, "sitename"},
        {"department", "companysite_nr", "departmentname"},
        {"workplace", "department_nr", "workplacename"},
        {"workmodelweek", nullptr, "weekmodelname"},
        {"workmodelday", nullptr, "daymodelname"},
        {"breaktimerule", nullptr, "breakrulename"},
        {"overtimerule", nullptr, "rulename"},
        {"holidaycalendar", nullptr, "calendarname"},
        {"holidaytemplate", nullptr, "holidayname"},
    };
    // Keeps this list in step with PairCases, so a new pair cannot be left out here unnoticed.
    ASSERT_EQ(cases.size(), PairCases().size());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.objectname);
        const TPairCase& c = CaseOf(k.objectname);
        std::unique_ptr<THLObject> twin = Twin(c);
        // Gives the record values beyond those an insert stores, so that a null column means the
        // value was left out and not that there was none.
        Fill(*twin, c, "nicht gespeichert");
        // Must follow Fill, which may have set the same field: for overtimeaccount the text field
        // is user_nr itself.
        if (k.extra) TextOf(*twin, k.extra) = kOther;
        // A creator other than the logged-in user, to show that the insert takes the user from the
        // request.
        TextOf(*twin, "creator_nr") = kSupervisor;
        const std::string nr = twin->AddToDB();
        ASSERT_TRUE(IsValidGUID(nr));
        EXPECT_EQ(twin->UUID(), nr) << "the new key stays in the object";
        EXPECT_EQ(RowsOf(c, nr), 1);
        if (k.extra) {
            EXPECT_EQ(Column(c, k.extra, nr), kOther);
        }
        // Checked as null and not as empty text, because Column would not show the difference.
        EXPECT_TRUE(IsNull(c, k.unwritten, nr)) << k.unwritten;
        EXPECT_EQ(Column(c, "creator_nr", nr), kMe) << "the logged-in user, whatever the record holds";
        EXPECT_FALSE(IsNull(c, "date_created", nr));
        // The log's table has none of these three columns, so the queries would fail for it.
        if (c.SoftDeletes) {
            EXPECT_EQ(Column(c, "lastchangeby_nr", nr), kMe);
            EXPECT_FALSE(IsNull(c, "lastchange", nr));
            EXPECT_TRUE(IsNull(c, "storniert", nr));
        }
        // A key that exists already fails with the database's error.
        std::unique_ptr<THLObject> duplicate = Twin(c);
        // The record already has a key here, and AddToDB uses it instead of creating a new one. It
        // raises an exception for the duplicate and does not fall back to an update.
        duplicate->SetUUID(nr);
        EXPECT_ANY_THROW(duplicate->AddToDB());
    }
    // A vacation request is created today, without a time.
    TWTObjectVacationrequestDB request(AsMe());
    const std::string nr = request.AddToDB();
    ASSERT_EQ(request.ReadFromDB(nr), 0);
    // Exact equality is possible because a day without a time is a whole number; the work-time
    // stamp below keeps its time and needs a tolerance.
    EXPECT_EQ(request.fields.datecreated, Date());
    TWTObjectWorktimestampDB stamp(AsMe());
    ASSERT_EQ(stamp.ReadFromDB(stamp.AddToDB()), 0);
    EXPECT_NEAR(stamp.fields.datecreated, Now(), 0.001);
}

TEST_P(WTObjects, WritesStampTheChangeAndTheCreator) {
    const TPairCase& c = CaseOf("worktimestamp");
    std::string nr;
    {
        // Nobody logged in: the empty identifier.
        TWTObjectWorktimestampDB stamp(C());
        // Built on the bare connection instead of AsMe, so the write has no user to name.
        stamp.SetUUID(Id(100));
        // Zero counts as not set and makes the write fill in the current time.
        stamp.fields.datecreated = 0;
        ASSERT_EQ(stamp.WriteToDB(false), 0) << "a key without a row inserts the row";
        nr = stamp.UUID();
        EXPECT_EQ(Column(c, "creator_nr", nr), kEmpty);
        EXPECT_EQ(Column(c, "lastchangeby_nr", nr), kEmpty);
        EXPECT_NEAR(stamp.fields.datecreated, Now(), 0.001);
        EXPECT_NEAR(stamp.fields.lastchange, NowUTC(), 0.001) << "a missing change time is stamped";
    }
    TWTObjectWorktimestampDB stamp(AsMe());
    ASSERT_EQ(stamp.ReadFromDB(nr), 0);
    // An old time and another user, so that any stamping by the next write would be visible.
    stamp.fields.lastchange = 40000;
    stamp.fields.lastchangeby_nr = kOther;
    ASSERT_EQ(stamp.WriteToDB(false), 0);
    ASSERT_EQ(stamp.ReadFromDB(nr), 0);
    EXPECT_NEAR(stamp.fields.lastchange, 40000, 1e-6) << "kept without UpdateLastChange";
    EXPECT_EQ(stamp.fields.lastchangeby_nr, kOther);
    EXPECT_EQ(stamp.fields.creator_nr, kEmpty) << "a creator stays";
    // The same record written with true: now the current time and user replace the values that the
    // write before had kept.
    ASSERT_EQ(stamp.WriteToDB(true), 0);
    ASSERT_EQ(stamp.ReadFromDB(nr), 0);
    EXPECT_NEAR(stamp.fields.lastchange, NowUTC(), 0.001);
    EXPECT_EQ(stamp.fields.lastchangeby_nr, kMe);

    // A deleted record written without its deleting user names the empty identifier.
    stamp.fields.canceled = 46000;
    // The change is made directly in the fields and saved by a normal write, not by a deletion, so
    // the write itself has to supply the missing user.
    stamp.fields.canceledby_nr.clear();
    ASSERT_EQ(stamp.WriteToDB(true), 0);
    EXPECT_EQ(Column(c, "storniertvon_nr", nr), kEmpty);
    // fields already holds 46000, but fields_unmodified follows reads and not writes. After a
    // write it still shows the earlier state until the record is read again.
    EXPECT_EQ(stamp.fields_unmodified.canceled, 0) << "the copy of the last read";
}

TEST_P(WTObjects, WritesCheckTheirRequiredValues) {
    struct Case {
        const char* name;
        const char* objectname;
        void (*change)(THLObject&);
        int result;
    };
    // Each case starts from a complete record and spoils one value, so the answer can be traced to
    // that value. The years 2020 and 2021 are the two sides of the lower limit.
    const std::vector<Case> cases = {
        {"year 2020", "vacationaccount", [](THLObject& o) { SetOrdinal(o, "year", 2020); }, 4},
        {"year 2021", "vacationaccount", [](THLObject& o) { SetOrdinal(o, "year", 2021); }, 0},
        {"year without dates", "vacationaccount", [](THLObject& o) { SetOrdinal(o, "year", 10000); }, 4},
        {"no employee", "vacationaccount", [](THLObject& o) { TextOf(o, "user_nr").clear(); }, 4},
        {"complete", "vacationrequest", [](THLObject&) {}, 0},
        {"no begin", "vacationrequest", [](THLObject& o) { SetFloat(o, "date_begin", 0); }, 4},
        {"no end", "vacationrequest", [](THLObject& o) { SetFloat(o, "date_end", 0); }, 4},
        {"no employee", "vacationrequest", [](THLObject& o) { TextOf(o, "user_nr").clear(); }, 4},
        {"no absence type", "vacationrequest", [](THLObject& o) { TextOf(o, "absencetype_nr").clear(); }, 4},
        {"no supervisor", "vacationrequest", [](THLObject& o) { TextOf(o, "supervisor_nr").clear(); }, 4},
        {"valid account", "overtime", [](THLObject&) {}, 0},
        {"no account", "overtime", [](THLObject& o) { TextOf(o, "overtimeaccount_nr").clear(); }, 4},
        {"no valid account", "overtime", [](THLObject& o) { TextOf(o, "overtimeaccount_nr") = "Konto"; }, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.objectname) + ": " + k.name);
        const TPairCase& c = CaseOf(k.objectname);
        std::unique_ptr<THLObject> twin = Twin(c);
        c.Prepare(*twin);
        k.change(*twin);
        // There is no AddToDB before the write. A successful write therefore creates the row
        // itself, and the row count shows directly whether a refused write left anything behind.
        twin->SetUUID(CreateGUIDString());
        // With the date at zero, an accepted write would stamp it. That it stays zero after a
        // refusal shows that the checks run before any value is filled in.
        SetFloat(*twin, "datecreated", 0);
        ASSERT_EQ(twin->WriteToDB(true), k.result);
        EXPECT_EQ(RowsOf(c, twin->UUID()), k.result == 0 ? 1 : 0);
        if (k.result != 0) {
            EXPECT_EQ(FloatOf(*twin, "datecreated"), 0) << "no stamps filled";
        }
    }
}

TEST_P(WTObjects, WritesFillTheirEmptyValues) {
    // Empty references hold the empty identifier.
    struct Case {
        const char* objectname;
        std::vector<const char*> references;
    };
    // The last pair has no references to fill; it only confirms that its write works. Its
    // untouched workplace_nr is checked separately below.
    const std::vector<Case> cases = {
        {"worktimetotal", {"workmodelweek_nr", "absencetype_nr", "monthtotalrequest_nr"}},
        {"vacationrequest", {"supervisor2_nr", "substitute_nr", "department_nr"}},
        {"employment", {"department_nr", "companysite_nr"}},
        {"department", {"companysite_nr"}},
        {"workplace", {"companysite_nr", "department_nr"}},
        {"worktimestamp", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.objectname);
        const TPairCase& c = CaseOf(k.objectname);
        std::unique_ptr<THLObject> twin = Twin(c);
        c.Prepare(*twin);
        // Cleared after Prepare, since new records may already hold the empty identifier and would
        // then prove nothing about the write.
        for (const char* reference : k.references) TextOf(*twin, reference).clear();
        twin->AddToDB();
        ASSERT_EQ(twin->WriteToDB(true), 0);
        for (const char* reference : k.references) EXPECT_EQ(Column(c, reference, twin->UUID()), kEmpty) << reference;
    }
    TWTObjectWorktimestampDB stamp(AsMe());
    stamp.AddToDB();
    ASSERT_EQ(stamp.WriteToDB(true), 0);
    EXPECT_EQ(Column(CaseOf("worktimestamp"), "workplace_nr", stamp.UUID()), "") << "no fill of its own";

    // A vacation account's unset period is the whole year; a set one stays.
    TWTObjectVacationaccountDB account(AsMe());
    account.fields.user_nr = kMe;
    account.fields.year = 2021;
    account.AddToDB();
    ASSERT_EQ(account.WriteToDB(true), 0);
    ASSERT_EQ(account.ReadFromDB(account.UUID()), 0);
    // From the year 2021 the write derives 1 January 2021, midnight, as the begin and the last
    // millisecond of 31 December as the end.
    EXPECT_NEAR(account.fields.date_begin, EncodeDate(2021, 1, 1), 1e-9);
    // The servers' connections carry whole seconds only.
    const double tolerance = fKind == hldbSQLite ? 2e-8 : 1.0 / 86400;
    // On the servers 23:59:59.999 may come back as 23:59:59, which is 0.999 seconds off and within
    // the one second allowed. For SQLite 2e-8 days is under two milliseconds.
    EXPECT_NEAR(account.fields.date_end, EncodeDateTime(2021, 12, 31, 23, 59, 59, 999), tolerance);
    EXPECT_EQ(account.fields.year, 2021);
    // The first write set both ends of the period and the read brought them back, so neither is
    // unset any more. Changing the year does not move them: the begin is the one set here, and the
    // end stays in 2021.
    account.fields.year = 2022;
    account.fields.date_begin = EncodeDate(2022, 4, 1);
    ASSERT_EQ(account.WriteToDB(true), 0);
    ASSERT_EQ(account.ReadFromDB(account.UUID()), 0);
    EXPECT_NEAR(account.fields.date_begin, EncodeDate(2022, 4, 1), 1e-9);
    EXPECT_NEAR(account.fields.date_end, EncodeDateTime(2021, 12, 31, 23, 59, 59, 999), tolerance);

    // An absence block's unset request date is its creation time, also when the write just stamped it.
    TWTObjectAbsenceblockDB block(AsMe());
    // Leaves the creation time to the write. The request date is copied from it, so the write has
    // to stamp the creation time first, or the copy would be zero.
    block.fields.datecreated = 0;
    block.AddToDB();
    ASSERT_EQ(block.WriteToDB(true), 0);
    EXPECT_GT(block.fields.date_requested, 0);
    EXPECT_EQ(block.fields.date_requested, block.fields.datecreated);
    // A date that is set already must survive the next write and not be replaced by the creation
    // time.
    block.fields.date_requested = 45000;
    ASSERT_EQ(block.WriteToDB(true), 0);
    ASSERT_EQ(block.ReadFromDB(block.UUID()), 0);
    EXPECT_NEAR(block.fields.date_requested, 45000, 1e-6);
}

// The conversion belongs to reading. Writing stores the mode as it stands, so old rows keep
// wtbmFixBreak until they are read and written again.
TEST_P(WTObjects, AWeekModelWithFixedBreaksReadsAsFlexibleBreaks) {
    struct Case {
        TWTBreakMode stored;
        TWTBreakMode read;
    };
    for (const Case& k :
         std::vector<Case>{{wtbmOff, wtbmOff}, {wtbmFlexiBreak, wtbmFlexiBreak}, {wtbmFixBreak, wtbmFlexiBreak}}) {
        TWTObjectWorkmodelWeekDB week(AsMe());
        week.fields.breakmode = k.stored;
        week.AddToDB();
        ASSERT_EQ(week.WriteToDB(true), 0);
        // Read by SQL, because the object would already show the converted mode.
        EXPECT_EQ(Column(CaseOf("workmodelweek"), "breakmode", week.UUID()), std::to_string(k.stored));
        TWTObjectWorkmodelWeekDB read(AsMe());
        ASSERT_EQ(read.ReadFromDB(week.UUID()), 0);
        EXPECT_EQ(read.fields.breakmode, k.read);
        // The copy of the read state is converted too, so comparing both copies does not show a
        // change that nobody made.
        EXPECT_EQ(read.fields_unmodified.breakmode, k.read);
        ASSERT_EQ(read.WriteToDB(true), 0);
        // For the third case the column held wtbmFixBreak before and holds wtbmFlexiBreak now:
        // reading and saving is enough to change the row for good.
        EXPECT_EQ(Column(CaseOf("workmodelweek"), "breakmode", week.UUID()), std::to_string(k.read));
    }
}

TEST_P(WTObjects, DeletionsCancelTheRemindersOfTheirPairs) {
    // Each pair takes two reminder keys from this counter, so keys stay distinct across the pairs:
    // 501 and 502 for the first, 503 and 504 for the next.
    int n = 500;
    for (const TPairCase& c : PairCases()) {
        if (!c.SoftDeletes) continue;
        SCOPED_TRACE(c.Objectname);
        // Three records per pair: one with a reminder and one without for the normal deletion, and
        // one with a reminder for the direct deletion.
        const std::string withReminder = Store(c, c.TextValue);
        const std::string direct = Store(c, c.TextValue);
        const std::string without = Store(c, c.TextValue);
        const std::string reminder = Id(++n);
        const std::string directReminder = Id(++n);
        AddReminder(reminder, withReminder);
        AddReminder(directReminder, direct);

        // Remembered before the deletion, to compare with the column afterwards.
        const std::string deletingUser = Column(c, "storniertvon_nr", without);
        std::unique_ptr<THLObject> twin = Twin(c);
        EXPECT_TRUE(twin->DeleteFromDB(withReminder, C()));
        // Pairs with the flag must cancel the reminder and the others must leave it live, so one
        // line covers both kinds.
        EXPECT_EQ(ReminderLive(reminder), !c.Reminders);
        // Nothing but the record itself changes here. The result must not depend on whether a
        // reminder was cancelled.
        EXPECT_TRUE(twin->DeleteFromDB(without, C())) << "the record's own row counts";
        // The two deletions before this must not have touched the third record.
        EXPECT_TRUE(IsNull(c, "storniert", direct));
        EXPECT_TRUE(twin->DeleteFromDBDirect(direct));
        EXPECT_FALSE(twin->DeleteFromDBDirect(direct));
        EXPECT_FALSE(twin->DeleteFromDBDirect("kein GUID"));
        EXPECT_FALSE(IsNull(c, "storniert", direct));
        EXPECT_TRUE(ReminderLive(directReminder)) << "the direct delete leaves reminders alone";
        EXPECT_EQ(Column(c, "storniertvon_nr", without), deletingUser) << "the soft delete leaves the deleting user";
    }
    // The loop takes its expectation from the pair's own flag, so a flag switched off by mistake
    // would still pass there. These six are therefore named outright.
    for (const char* objectname :
         {"absenceblock", "workmodelday", "employment", "companysite", "department", "workplace"})
        EXPECT_TRUE(CaseOf(objectname).Reminders) << objectname;
}

TEST_P(WTObjects, VacationRequestsNameTheirTable) {
    TWTObjectVacationrequest request;
    // Even the plain class without database access knows its table here, while the work-time
    // stamp's plain class answers with empty text.
    EXPECT_EQ(request.DBTablename(), "vacationrequests");
    EXPECT_EQ(TWTObjectWorktimestamp().DBTablename(), "");
    EXPECT_NE(TWTObjectVacationrequestDB::SQLObject().find(" from vacationrequests "), std::string::npos);
}

TEST_P(WTObjects, HolidayCalendarsKeepTheirYearOutOfTheTable) {
    // The year exists in the record but not in the table; naming it in the query would make every
    // read of a calendar fail.
    EXPECT_EQ(TWTObjectHolidayCalendarDB::SQLObject().find("year"), std::string::npos);
    TWTObjectHolidayCalendarDB calendar(AsMe());
    calendar.fields.calendarname = "Sachsen";
    calendar.fields.state = "SN";
    calendar.fields.year = 2025;
    const std::string nr = calendar.AddToDB();
    ASSERT_EQ(calendar.WriteToDB(true), 0);
    TWTObjectHolidayCalendarDB read(AsMe());
    ASSERT_EQ(read.ReadFromDB(nr), 0);
    EXPECT_EQ(read.fields.calendarname, "Sachsen");
    EXPECT_EQ(read.fields.state, "SN");
    // The record written had 2025. Code that needs the year of a calendar has to set it again
    // after each read.
    EXPECT_EQ(read.fields.year, 0) << "not stored";
    EXPECT_EQ(Column(CaseOf("holidaycalendar"), "active", nr), "1") << "the column default of a new row";
    // The vacation account's year goes through the identifier escape and is stored.
    EXPECT_NE(TWTObjectVacationaccountDB::SQLObject().find("{id year}"), std::string::npos);
}

TEST_P(WTObjects, JSONAndParametersRoundTrip) {
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Objectname);
        std::unique_ptr<THLObject> source = Twin(c);
        // Line break, quotes, umlaut and braces are characters that JSON or parameter encoding may
        // have to escape, so a missing step in either direction changes the text.
        Fill(*source, c, "Zeile 1\r\nÄrger \"zitiert\" {x}");
        source->SetUUID(CreateGUIDString());
        SetFloat(*source, "_lastread", 46000.75);
        // Parameters carry 15 significant digits, as every floating-point text of the system.
        SetFloat(*source, "datecreated", 46000.125);
        // Writing and reading use the same setting, and each encoding must restore the record
        // completely.
        for (int encoding : {0, 1, 2}) {
            SCOPED_TRACE(encoding);
            HLSetRESTEncoding(encoding);
            const std::string json = source->ToJSONString();
            std::unique_ptr<THLObject> copy = Twin(c);
            // Starts the copy from a cleared record, so that the values compared below come from
            // the JSON.
            copy->Clear();
            ASSERT_EQ(copy->FromJSONString(json), 0);
            // Comparing the whole text covers every field that the JSON contains, including those
            // the table of cases does not name.
            EXPECT_EQ(copy->ToJSONString(), json);
            EXPECT_EQ(copy->UUID(), source->UUID());
            EXPECT_EQ(TextOf(*copy, c.TextField), TextOf(*source, c.TextField));

            std::unique_ptr<THLObject> fromParams = Twin(c);
            // The same record by the second route. Turning the result into JSON again allows it to
            // be compared with the first route field for field.
            ASSERT_TRUE(fromParams->FromHTTPParameters(source->ToHTTPParameters()));
            EXPECT_EQ(fromParams->ToJSONString(), json);
        }
        // The setting is not tied to an object and outlasts the loop, so it is put back to 1 for
        // the code that follows.
        HLSetRESTEncoding(1);
    }
    // JSON names the soft-delete fields by their field names.
    HLSetRESTEncoding(0);
    TWTObjectWorktimestamp stamp;
    const std::string json = stamp.ToJSONString();
    HLSetRESTEncoding(1);
    EXPECT_NE(json.find("\"canceled\":"), std::string::npos);
    EXPECT_NE(json.find("\"canceledby_nr\":"), std::string::npos);
    EXPECT_NE(json.find("\"datecreated\":"), std::string::npos);
    EXPECT_EQ(json.find("storniert"), std::string::npos);
    // The record was neither read nor written, so both times are null and not zero. They also have
    // to stay the last two fields.
    EXPECT_TRUE(json.ends_with(",\"_lastread\":null,\"_lastwrite\":null}")) << json;
    THLHTTPParams params = stamp.ToHTTPParameters();
    // Enumerations are sent by name but accepted by name or by number: below, "1" becomes wtstOut
    // and "wtsdTerminal" is found by its name.
    EXPECT_EQ(params["stamptype"], "wtstIn");
    params["stamptype"] = "1";
    params["stampdevice"] = "wtsdTerminal";
    ASSERT_TRUE(stamp.FromHTTPParameters(params));
    EXPECT_EQ(stamp.fields.stamptype, wtstOut);
    EXPECT_EQ(stamp.fields.stampdevice, wtsdTerminal);
}

} // namespace hl::test::wtobjects
