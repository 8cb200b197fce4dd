/*
 * Runs one table of ten record pairs through the same checks against a real database, once for
 * each database kind the suite is instantiated with. PairCases describes each pair without its
 * record type: PairCase wraps typed functions so that the tests can fill and change any twin
 * through THLObject. The fixture NoteObjects first prepares the database, the registrations and
 * the logged-in user, and the tests then make twins by object name, either for that user through
 * AsMe or for nobody. Comparisons go over the field descriptions of the record type, so a new
 * field of a record is checked without a change here. The TEST_P bodies are not inline, so only
 * one translation unit of a program may include this header.
 */
#pragma once
// The record pairs of notes, note categories, reminders, history entries, call-log entries, activities, user
// fields, user photos, text phrases and client selections on a new database: their queries against the schema,
// reading, writing, listing and soft-deleting through the registered twins, the required fields, the defaults of a
// new object, the stamps, the references filled by a note write, the whole minutes of history entries, and the
// JSON and parameter round trips.
#include "model/HLObjectsActivities.h"
#include "model/HLObjectsNotes.h"

#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsScramble.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsUserContext.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRequest.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::notes {

using patchlevel::Id;
using patchlevel::KindName;

// Fixed identifiers, so that expected values can be written down in the case tables. SetUp inserts
// the rows for the first five.
const std::string kClient = Id(1);
const std::string kProject = Id(2); // of kClient
const std::string kTodo = Id(3);    // on kProject
// Belongs to kClient as well, so a note test that mixes it with kProject can tell the two apart
// only by the project, not by the client.
const std::string kOtherProject = Id(4);
const std::string kMe = Id(5);
// Well formed, but SetUp inserts no row under it, which separates "not found" from "not an
// identifier".
const std::string kMissing = Id(99);
// A valid identifier that stands for no reference. It is not the same as an empty string: a user
// photo with this user is accepted, one with an empty user is refused with 4.
const std::string kEmpty = GetSpecialGUID(1);
// 14 March 2026, 10:17:45 local time.
const TDateTime kWhen = EncodeDateTime(2026, 3, 14, 10, 17, 45);
// The minute of kWhen with the seconds cut off. Rounding 10:17:45 to the nearest minute would give
// 10:18, so the two ways of reaching whole minutes give different results.
const TDateTime kWhenMinute = EncodeDateTime(2026, 3, 14, 10, 17, 0);

// The record value of any object of the pair whose record type is TData.
template <class TData> TData& Rec(THLObject& object) {
    // The cast to a reference throws std::bad_cast when the object has another record type, so a
    // wrong pairing ends the test instead of writing into a foreign record. The result refers into
    // the object and must not outlive it.
    return dynamic_cast<THLRecordObject<TData>&>(object).fields;
}

// One pair: how to make its twin, a record that may be written (with umlauts, a date-time, an integer and, where
// the record has one, a Boolean), a change for the update and what its deletion cancels besides.
struct TPairCase {
    // The name under which Make asks for the twin, and the key by which CaseOf finds the case.
    std::string Objectname;
    std::string Table;
    std::string ListOrder;       // as it should be
    std::string ActualListOrder; // as the pair has it
    // Functions and not texts, so the query is built when a test asks for it.
    std::function<std::string()> SQLObject;
    std::function<std::string()> SQLList;
    // Expects a twin of this pair. It sets only the fields it names, so defaults and identifier of
    // the twin stay as they are.
    std::function<void(THLObject&)> Fill;
    std::function<void(THLObject&)> Change;
    // Read by ReadWriteDeleteAndList: with true one open reminder on the deleted record must be
    // canceled, with false none.
    bool CancelsReminders = false;
};

// TTwin has to be named in the call, because the parameter types depend on it and cannot be
// deduced. That in turn lets plain lambdas convert to std::function.
template <class TTwin>
TPairCase PairCase(std::string table, std::string listOrder, std::function<void(typename TTwin::TRecordData&)> fill,
                   std::function<void(typename TTwin::TRecordData&)> change, bool cancelsReminders = false) {
    using TData = typename TTwin::TRecordData;
    TPairCase c;
    c.Objectname = std::string(TTwin::Pair().Objectname);
    c.Table = std::move(table);
    c.ListOrder = std::move(listOrder);
    // Taken from the pair itself, while listOrder is written by hand in the case table.
    // QueriesMatchTheSchema compares the two, so a change of the order in one place is noticed.
    c.ActualListOrder = std::string(TTwin::Pair().ListOrder);
    c.SQLObject = [] { return TTwin::SQLObject(); };
    c.SQLList = [] { return TTwin::SQLList(); };
    // Captured by value, because the case is used long after the arguments of this call are gone.
    c.Fill = [fill](THLObject& o) { fill(Rec<TData>(o)); };
    c.Change = [change](THLObject& o) { change(Rec<TData>(o)); };
    c.CancelsReminders = cancelsReminders;
    return c;
}

inline std::string Photo() {
    // There is a zero in the middle and there are values above 0x7F, so code that stops at a zero
    // or handles the content as text would not bring it back unchanged.
    const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x00, 0x01, 0xFF, 0x7F, 0x80};
    return EncodeBytes64(bytes);
}

// withPictures false: the user photo without its pictures (the PostgreSQL connection reads and writes BYTEA
// columns as text, so that bytes that are no UTF-8 cannot be stored there yet).
inline std::vector<TPairCase> PairCases(bool withPictures = true) {
    // Built anew with each call, so a test may keep or alter its cases without touching those of
    // another.
    return {
        PairCase<THLObjectNoteDB>(
            "notes", "date_created",
            [](THLNoteData& d) {
                d.client_nr = kClient;
                d.project_nr = kProject;
                d.subject = "Rückruf wegen Änderung";
                d.contactname = "Jürgen Weiß";
                d.Text = "Zeile 1\r\nZeile 2 mit ß";
                // Overrides the time of creation that a new note gets by default. The 45 seconds
                // matter: a column that kept only minutes would fail the comparison.
                d.datecreated = kWhen;
            },
            [](THLNoteData& d) { d.subject = "Erledigt: Größe"; }, true),
        PairCase<THLObjectNoteCategoryDB>(
            "notecategory", "categoryname",
            [](THLNoteCategoryData& d) {
                d.categoryname = "Wichtig für Büro";
                d.comment = "Kommentar äöü";
                d.color = 255;
                d.active = true;
            },
            [](THLNoteCategoryData& d) {
                d.active = false;
                d.color = 536870911;
            },
            true),
        PairCase<THLObjectReminderDB>(
            "reminders", "date_created",
            [](THLReminderData& d) {
                // The object is named by table and identifier together, and object_nr is a row
                // that SetUp has inserted.
                d.tablename = "projects";
                d.user_nr = kMe;
                d.object_nr = kProject;
                d.objecttext = "Projekt Müller";
                d.state = 2;
                d.datemode = 1;
                d.comment = "Bitte prüfen";
                d.date_due = kWhen;
                d.leadtime = 1.0 / 24;
                d.actionparams = "a=1";
                d.repeatparams = "weekly";
                d.id = 42;
            },
            [](THLReminderData& d) {
                // Date-times count in days, so this is the same time one day later, 15 March 2026,
                // 10:17:45.
                d.date_done = kWhen + 1;
                d.Action = 2;
            }),
        PairCase<THLObjectHistoryDB>(
            "history", "itemdate",
            [](THLHistoryData& d) {
                d.project_nr = kProject;
                d.user_nr = kMe;
                d.text = "Gespräch geführt";
                // Already a whole minute, so neither a write nor a read changes it.
                // HistoryInWholeMinutes replaces it by kWhen to see the seconds go.
                d.itemdate = kWhenMinute;
                d.location = "Köln";
            },
            [](THLHistoryData& d) { d.location = "Düsseldorf"; }),
        PairCase<THLObjectCTILogDB>(
            "ctilog", "date_created",
            [](THLCTILogData& d) {
                d.phonenumber = "+49 221 123456";
                d.phonenumber_user = "-20";
                d.calltype = 1;
                d.callaction = 3;
                d.duration = 125;
                d.statecomment = "besetzt für später";
                d.Project_Nr = kProject;
                d.client_Nr = kClient;
                d.fromtime = kWhen;
                // 125 seconds as a fraction of a day, matching duration: 10:17:45 plus 2:05
                // minutes is 10:19:50.
                d.tilltime = kWhen + 125.0 / 86400;
            },
            [](THLCTILogData& d) { d.comment = "zurückgerufen"; }),
        PairCase<THLObjectActivityDB>(
            "activities", "date_created",
            [](THLActivityData& d) {
                d.activityname = "Beratung vor Ort";
                d.shortcut = "BÜ";
                d.active = 1;
                // One more than the largest signed 16-bit number, so a field or column of that
                // width would not return it.
                d.color = 32768;
            },
            [](THLActivityData& d) { d.active = 0; }),
        PairCase<THLObjectUserfieldDB>(
            "userfields", "tablename",
            [](THLUserfieldData& d) {
                d.tablename = "projects";
                d.fields = "Größe=Text\r\nFarbe=Zahl";
            },
            [](THLUserfieldData& d) { d.fields = "Größe=Text"; }),
        PairCase<THLObjectUserphotoDB>(
            "userphotos", "userphoto_nr",
            [withPictures](THLUserphotoData& d) {
                d.user_nr = kMe;
                if (withPictures) {
                    d.photo = Photo();
                    d.thumbnail = EncodeBytes64({0x00, 0x01, 0x02});
                }
                d.date_created = kWhen;
            },
            [withPictures](THLUserphotoData& d) {
                // Without pictures the change does nothing, and the update step then shows only
                // that an unchanged record survives a second write.
                if (withPictures) d.thumbnail = EncodeBytes64({0xFE});
            }),
        PairCase<THLObjectTextphraseDB>(
            "textphrases", "date_created",
            [](THLTextphraseData& d) {
                d.shortcut = "mfg";
                d.textphrase = "Mit freundlichen Grüßen";
                d.groupid = 2;
                d.active = true;
                d.isglobal = true;
            },
            [](THLTextphraseData& d) { d.isglobal = false; }),
        PairCase<THLObjectClientSelectionDB>(
            "clientselection", "date_created",
            [](THLClientselectionData& d) {
                d.selectionname = "Kunden in München";
                d.comment = "für Rundschreiben";
                d.selectioncount = 1;
                d.selectionguids = kClient;
            },
            [](THLClientselectionData& d) { d.selectioncount = 0; }),
    };
}

// The value of a field as text, for comparisons over any record (date-times compared to the millisecond).
inline std::string FieldText(const THLObject& object, const THLFieldDef& f) {
    // Fields are reached through the untyped record pointer and their description, which works for
    // any pair without knowing its record type.
    const void* record = object.DataFields();
    if (f.Kind == THLFieldKind::Text) return f.TextOf(record);
    if (f.IsOrdinal()) return std::to_string(f.OrdinalOf(record));
    // A day has 86,400,000 milliseconds, so 0.5 becomes "43200000". Zero becomes "0", the same
    // text as for an ordinal zero, which the tests of defaults and stamps rely on.
    return std::to_string(std::llround(f.FloatOf(record) * 86400000.0));
}

inline std::string FieldText(const THLObject& object, std::string_view name) {
    const THLFieldDef* f = object.DataTypeInfo().FindField(name);
    // An unknown name gives a text that no expected value equals, so a misspelt field fails the
    // comparison with its name in the message instead of dereferencing null.
    return f ? FieldText(object, *f) : "<no field " + std::string(name) + ">";
}

// Each test gets its own fixture object, and SetUp runs before each one, so rows written by one
// test are no concern of the next one's case tables.
class NoteObjects : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside SetUpAtProgramLevel leaves only that function. Without
        // this check SetUp would go on and use a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // Make finds twins by their registered name, so both registrations come before any test
        // body.
        HLRegisterNoteObjects();
        HLRegisterActivityObjects();
        TDataBuilder data(C());
        data.User().Key(kMe).LastName("Schäfer").FirstName("Anna").Insert();
        // The user is inserted first, because the login is given its key.
        fMe = LoginUser(*C(), kMe);
        data.Client().Key(kClient).Name("Müller GmbH").Number(1).Insert();
        data.Project(kClient).Key(kProject).Main().Name("Umbau").Insert();
        // Inserted after its client, as kTodo is after its project, so each reference points to a
        // row that exists by then.
        data.Project(kClient).Key(kOtherProject).Main().Name("Anderes").Insert();
        data.Task(kProject).Key(kTodo).User(kMe).Text("Aufgabe").Insert();
    }

    static THLDBParams P(const std::vector<std::pair<std::string, std::string>>& values) {
        THLDBParams p;
        // Each value goes in as text. A date-time has to be added with SetDateTime afterwards, as
        // HistoryInWholeMinutes does.
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // A twin of the object name that acts for the request's user, for nobody without one.
    std::unique_ptr<THLObject> Make(const std::string& objectname, THLRequestContext* acting = nullptr) {
        std::unique_ptr<THLObject> twin =
            acting ? HLCreateObject(objectname, *acting) : HLCreateObject(objectname, C());
        // An EXPECT, because the fatal checks of GoogleTest return without a value and cannot be
        // used here. An unknown name therefore records a failure and still hands a null pointer to
        // the caller.
        EXPECT_NE(twin, nullptr) << objectname << " is registered";
        return twin;
    }

    // A new row of the pair from its case's record; its identifier.
    std::string Add(const TPairCase& c) {
        std::unique_ptr<THLObject> twin = Make(c.Objectname);
        c.Fill(*twin);
        return twin->AddToDB();
    }

    // The column of the row of a table by its key column, as text.
    std::string Column(const std::string& table, const std::string& keyColumn, const std::string& column,
                       const std::string& key) {
        // Table and column names are joined into the text, since SQL takes no parameters for
        // names; only the key is bound. Pass names written in the test, not data.
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from " + table + " where " + keyColumn + " = :k",
                                     P({{"k", key}}), std::string(), std::string(), true);
    }

    // Every non-local field of `read` equals that of `written`; date-times to the second (the PostgreSQL
    // connection keeps no milliseconds).
    static void ExpectSameFields(const THLObject& written, const THLObject& read, const std::string& what) {
        // Goes by the field list of `written`, and the same descriptions are applied to `read`, so
        // both must have the same record type.
        for (const THLFieldDef& f : written.DataTypeInfo().Fields)
            if (!f.IsLocal()) ExpectSameField(written, read, f, what);
    }
    static void ExpectSameField(const THLObject& written, const THLObject& read, const THLFieldDef& f,
                                const std::string& what) {
        // 1/86400 of a day is one second, about 0.0000116. The tolerance holds for every floating
        // field, whether or not it is a date-time; all others must agree exactly as text.
        if (f.IsFloating())
            EXPECT_NEAR(f.FloatOf(read.DataFields()), f.FloatOf(written.DataFields()), 1.0 / 86400)
                << what << ": " << f.Name;
        else
            EXPECT_EQ(FieldText(read, f), FieldText(written, f)) << what << ": " << f.Name;
    }

    // The pictures are left out by database kind here, so tests that take their cases from Cases
    // or CaseOf need not know about it.
    std::vector<TPairCase> Cases() const { return PairCases(fKind != hldbPostgreSQL); }
    TPairCase CaseOf(const std::string& objectname) const {
        // The vector is a temporary that lives as long as the loop, so the case found has to be
        // returned as a copy and not as a reference.
        for (TPairCase& c : Cases())
            if (c.Objectname == objectname) return c;
        ADD_FAILURE() << "no case " << objectname;
        // The functions of this case are empty, and calling one throws std::bad_function_call, so
        // the test cannot go on unnoticed with a wrong name.
        return TPairCase();
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    // Set by SetUp from the login and passed on by AsMe, so AsMe is of use only after SetUp has
    // run to its end.
    THLUserContext fMe;
    // A member, because AsMe hands out a reference and the twins made with it are used until the
    // end of the test.
    TUserRequest fAsMe;
};

// Every column the pairs name exists in a new database, and the list queries open.
TEST_P(NoteObjects, QueriesMatchTheSchema) {
    for (const TPairCase& c : Cases()) {
        SCOPED_TRACE(c.Objectname);
        THLADQuery q(C());
        // The condition lets no row through, but the server still has to resolve each column name,
        // so an unknown column fails on Open. It can be appended only as long as SQLObject has no
        // where clause of its own.
        q.SQL = c.SQLObject() + " where 1 = 0";
        EXPECT_NO_THROW(q.Open()) << q.SQL;
        THLADQuery list(C());
        list.SQL = c.SQLList();
        // Runs the list query as it is, so its conditions and its sort order are checked against
        // the schema too.
        EXPECT_NO_THROW(list.Open()) << list.SQL;
        std::unique_ptr<THLObject> twin = Make(c.Objectname);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->Objectname(), c.Objectname);
        EXPECT_EQ(twin->adc, C());
        // The blank behind the name makes the whole name match: " from history " is not found in a
        // query on a longer name that begins with history.
        EXPECT_NE(c.SQLObject().find(" from " + c.Table + " "), std::string::npos);
        EXPECT_EQ(c.ActualListOrder, c.ListOrder);
    }
}

// Insert, read, update, delete and list through every twin.
TEST_P(NoteObjects, ReadWriteDeleteAndList) {
    for (const TPairCase& c : Cases()) {
        SCOPED_TRACE(c.Objectname);
        // Made for the logged-in user, so the creator and change stamps carry kMe and not the
        // empty identifier.
        std::unique_ptr<THLObject> written = Make(c.Objectname, &AsMe());
        ASSERT_NE(written, nullptr);
        c.Fill(*written);
        const std::string nr = written->AddToDB();
        ASSERT_TRUE(IsValidGUID(nr)) << "a new identifier";

        std::unique_ptr<THLObject> read = Make(c.Objectname, &AsMe());
        // The codes differ on purpose of the checks: 6 for a text that is no identifier, 1 for a
        // valid one without a row, 0 for success. The same object then reads the real row, so a
        // failed read must not spoil it.
        EXPECT_EQ(read->ReadFromDB("kein GUID"), 6);
        EXPECT_EQ(read->ReadFromDB(kMissing), 1);
        ASSERT_EQ(read->ReadFromDB(nr), 0);
        // Compares with the object that was written, not with the values of Fill. The write
        // therefore has to leave its stamps and filled references in the object as well as in the
        // row.
        ExpectSameFields(*written, *read, "as added");

        c.Change(*read);
        // Far from the present and exact in binary, so a stamp set against the rules cannot pass
        // for it.
        const TDateTime kept = 40000.5;
        // Used without a null check, so each pair needs a field named lastchange.
        read->DataTypeInfo().FindField("lastchange")->SetFloat(read->DataFields(), kept);
        ASSERT_EQ(read->WriteToDB(false), 0);
        std::unique_ptr<THLObject> again = Make(c.Objectname, &AsMe());
        ASSERT_EQ(again->ReadFromDB(nr), 0);
        ExpectSameFields(*read, *again, "as updated");
        EXPECT_NEAR(again->LastChange(), kept, 1e-6) << "kept without UpdateLastChange";
        ASSERT_EQ(again->WriteToDB(true), 0);
        ASSERT_EQ(again->ReadFromDB(nr), 0);
        // The last change is in UTC, while the cancellation below is compared with local time. The
        // tolerance is one minute, about 0.0007 days; a mix-up in a zone one hour from UTC would
        // be off by about 0.0417.
        EXPECT_NEAR(again->LastChange(), NowUTC(), 1.0 / 1440) << "stamped with UpdateLastChange";
        const std::string key = again->PrimaryKey();
        EXPECT_EQ(Count("select count(*) from " + c.Table + " where " + key + " = :k", P({{"k", nr}})), 1)
            << "the same call updates the existing row";

        // A complete record, so the bad identifier is the only reason for the refusal. WriteToDB
        // reports it as 6, AddToDB as an empty string.
        std::unique_ptr<THLObject> invalid = Make(c.Objectname, &AsMe());
        c.Fill(*invalid);
        invalid->SetUUID("kein GUID");
        EXPECT_EQ(invalid->WriteToDB(true), 6);
        EXPECT_EQ(invalid->AddToDB(), "");

        // A second row, listed after the first one is deleted.
        std::unique_ptr<THLObject> second = Make(c.Objectname, &AsMe());
        // The same content as the first record under another identifier, so a pair must accept,
        // for example, two photos of one user.
        c.Fill(*second);
        const std::string other = second->AddToDB();
        ASSERT_TRUE(IsValidGUID(other));
        // The table name "x" fits no pair, so the reminder can be canceled only by way of the
        // identifier of its object.
        TDataBuilder(C()).Reminder(nr).Set("tablename", "x").Insert();
        EXPECT_FALSE(again->DeleteFromDB("kein GUID", C()));
        EXPECT_TRUE(again->DeleteFromDB(nr, C()));
        EXPECT_FALSE(again->DeleteFromDB(nr, C())) << "deleted already";
        EXPECT_EQ(
            Count("select count(*) from reminders where object_nr = :o and storniert is not null", P({{"o", nr}})),
            c.CancelsReminders ? 1 : 0)
            << "the reminders on the record";
        // Deletion only marks the row: ReadFromDB pays no heed to the mark, while GetList leaves
        // such rows out.
        ASSERT_EQ(again->ReadFromDB(nr), 0) << "a deleted row is still found";
        // The records name this field in two ways, but the column is storniert in each of the
        // tables, as the counts by SQL show.
        const THLFieldDef* canceled = again->DataTypeInfo().FindField("canceled");
        if (!canceled) canceled = again->DataTypeInfo().FindField("storniert");
        ASSERT_NE(canceled, nullptr);
        EXPECT_NEAR(canceled->FloatOf(again->DataFields()), Now(), 1.0 / 1440);

        THLObjectList list;
        // Counted from the table and not fixed at 1, because other rows may be there. In the turn
        // of the reminders, the list holds the second record and also the reminder marked "x".
        EXPECT_EQ(again->GetList(&list), Count("select count(*) from " + c.Table + " where storniert is null"));
        EXPECT_EQ(list.Find(nr), nullptr) << "deleted rows stay out";
        THLObject* listed = list.Find(other);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->Objectname(), c.Objectname);
        // a listed row is no new record of the lister: its other fields are those of a record made for nobody
        std::unique_ptr<THLObject> fresh = Make(c.Objectname);
        for (const THLFieldDef& f : listed->DataTypeInfo().Fields) {
            if (f.IsLocal()) continue;
            if (f.InList()) {
                ExpectSameField(*second, *listed, f, "in the list");
            } else if (f.IsFloating()) {
                // Passes when the default is not zero, as with a time of creation set to now,
                // since two objects made at different moments cannot agree on it. With a zero
                // default the listed value must be zero too.
                EXPECT_TRUE(f.FloatOf(fresh->DataFields()) != 0 || f.FloatOf(listed->DataFields()) == 0) << f.Name;
            } else {
                // The fresh object acts for nobody, so its creator is empty. A listed row that
                // took the user of the lister as creator would differ here.
                EXPECT_EQ(FieldText(*listed, f), FieldText(*fresh, f)) << "not in the list: " << f.Name;
            }
        }
    }
}

// An empty record with a new identifier.
template <class TData> void OnlyKey(THLObject& o) {
    // Replaces the whole record, including the defaults set when the object was made and the
    // identifier. The new identifier must therefore come second.
    Rec<TData>(o) = TData();
    o.SetUUID(CreateGUIDString());
}

// A write refused with 4 for a missing required field, or accepted.
TEST_P(NoteObjects, RequiredFields) {
    // Each case starts from the complete record of Fill and spoils it in one respect, so the code
    // returned can be put down to that change.
    struct Case {
        std::string objectname;
        std::string what;
        std::function<void(THLObject&)> change;
        int expected;
    };
    // The rules differ by field. The object of a reminder need only be non-empty ("7" passes),
    // while the user of a history entry must be a valid identifier. Blanks count as empty for a
    // table name or a selection name, but three blanks are a valid text phrase. References of a
    // call-log entry may be empty, yet not malformed.
    const std::vector<Case> cases = {
        {"note", "no client, project or task",
         [](THLObject& o) { Rec<THLNoteData>(o).client_nr = Rec<THLNoteData>(o).project_nr = ""; }, 4},
        {"note", "only invalid references",
         [](THLObject& o) {
             auto& d = Rec<THLNoteData>(o);
             // Three texts that are present but are no identifiers count as no reference at all,
             // so the result is the same 4 as with empty fields.
             d.client_nr = "Müller";
             d.project_nr = "42";
             d.todo_nr = "x";
         },
         4},
        {"note", "the task the empty identifier",
         [](THLObject& o) {
             auto& d = Rec<THLNoteData>(o);
             d.client_nr = d.project_nr = "";
             // The empty identifier is well formed and meets the requirement, although it leads to
             // no client or project.
             d.todo_nr = kEmpty;
         },
         0},
        {"notecategory", "nothing but the key", OnlyKey<THLNoteCategoryData>, 0},
        {"reminder", "no table name", [](THLObject& o) { Rec<THLReminderData>(o).tablename = ""; }, 4},
        {"reminder", "no object", [](THLObject& o) { Rec<THLReminderData>(o).object_nr = ""; }, 4},
        {"reminder", "an object that is no identifier", [](THLObject& o) { Rec<THLReminderData>(o).object_nr = "7"; },
         0},
        {"history", "no project", [](THLObject& o) { Rec<THLHistoryData>(o).project_nr = ""; }, 4},
        {"history", "a user that is no identifier", [](THLObject& o) { Rec<THLHistoryData>(o).user_nr = "Anna"; }, 4},
        {"history", "the empty identifier as user", [](THLObject& o) { Rec<THLHistoryData>(o).user_nr = kEmpty; }, 0},
        {"ctilog", "no telephone numbers",
         [](THLObject& o) { Rec<THLCTILogData>(o).phonenumber = Rec<THLCTILogData>(o).phonenumber_user = ""; }, 0},
        {"ctilog", "a project that is no identifier", [](THLObject& o) { Rec<THLCTILogData>(o).Project_Nr = "P-1"; },
         4},
        {"ctilog", "a contact that is no identifier", [](THLObject& o) { Rec<THLCTILogData>(o).contact_Nr = "Jo"; }, 4},
        {"activity", "nothing but the key", OnlyKey<THLActivityData>, 0},
        {"userfield", "no table name", [](THLObject& o) { Rec<THLUserfieldData>(o).tablename = ""; }, 4},
        {"userfield", "a table name of blanks", [](THLObject& o) { Rec<THLUserfieldData>(o).tablename = "   "; }, 4},
        {"userphoto", "a user that is no identifier", [](THLObject& o) { Rec<THLUserphotoData>(o).user_nr = "Anna"; },
         4},
        {"userphoto", "no user", [](THLObject& o) { Rec<THLUserphotoData>(o).user_nr = ""; }, 4},
        {"userphoto", "the empty identifier as user", [](THLObject& o) { Rec<THLUserphotoData>(o).user_nr = kEmpty; },
         0},
        {"textphrase", "no phrase", [](THLObject& o) { Rec<THLTextphraseData>(o).textphrase = ""; }, 4},
        {"textphrase", "a phrase of three blanks", [](THLObject& o) { Rec<THLTextphraseData>(o).textphrase = "   "; },
         0},
        {"clientselection", "no name", [](THLObject& o) { Rec<THLClientselectionData>(o).selectionname = ""; }, 4},
        {"clientselection", "a name of blanks",
         [](THLObject& o) { Rec<THLClientselectionData>(o).selectionname = "  "; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectname + ": " + c.what);
        const TPairCase pair = CaseOf(c.objectname);
        std::unique_ptr<THLObject> twin = Make(c.objectname);
        pair.Fill(*twin);
        c.change(*twin);
        // The identifier has to be known before the write, as the count below looks for the row by
        // it even when the write is refused.
        if (twin->UUID().empty()) twin->SetUUID(CreateGUIDString());
        const std::string nr = twin->UUID();
        EXPECT_EQ(twin->WriteToDB(true), c.expected);
        // A refusal must leave nothing behind: 0 rows after a 4, exactly 1 after a 0.
        EXPECT_EQ(
            Count("select count(*) from " + pair.Table + " where " + twin->PrimaryKey() + " = :k", P({{"k", nr}})),
            c.expected == 0 ? 1 : 0);
    }
}

// The defaults of a new object (and of Clear): every other field is zero, false or empty.
TEST_P(NoteObjects, DefaultsOfANewObject) {
    // Lists only the fields that differ from zero or empty; the loop below expects "0" or "" for
    // the rest.
    struct Case {
        std::string objectname;
        std::vector<std::pair<std::string, std::string>> fields; // "me": the logged-in user, "now": the local now
    };
    const std::vector<Case> cases = {
        {"note", {{"creator_nr", "me"}, {"datecreated", "now"}}},
        {"notecategory", {}},
        {"reminder", {{"priority", "3"}, {"Action", "1"}}},
        {"history", {}},
        {"ctilog", {{"creator_nr", "me"}, {"datecreated", "now"}}},
        {"activity", {{"creator_nr", "me"}, {"datecreated", "now"}}},
        {"userfield", {}},
        {"userphoto", {}},
        {"textphrase", {}},
        {"clientselection", {}},
    };
    for (const bool loggedIn : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.objectname + (loggedIn ? " (logged in)" : " (nobody logged in)"));
            std::unique_ptr<THLObject> object = Make(c.objectname, loggedIn ? &AsMe() : nullptr);
            // Filled first, so Clear has something to remove. Otherwise a Clear that did nothing
            // would pass with the defaults from the making of the object.
            CaseOf(c.objectname).Fill(*object);
            object->Clear();
            EXPECT_TRUE(object->UnmodifiedData.empty());
            // Local fields are not left out here, unlike in ExpectSameFields, so they too must be
            // back at their defaults.
            for (const THLFieldDef& f : object->DataTypeInfo().Fields) {
                std::string expected = f.Kind == THLFieldKind::Text ? "" : "0";
                for (const auto& [name, value] : c.fields)
                    if (name == f.Name) expected = value;
                // The clock moves on between Clear and this line, so the value is compared within
                // a minute and the text comparison is passed over.
                if (expected == "now") {
                    EXPECT_NEAR(f.FloatOf(object->DataFields()), Now(), 1.0 / 1440) << f.Name;
                    continue;
                }
                // Without a login the creator of a new object is an empty string. Only the write
                // turns it into the empty identifier, which StampsAndEmptyReferences checks.
                if (expected == "me") expected = loggedIn ? kMe : "";
                EXPECT_EQ(FieldText(*object, f), expected) << f.Name;
            }
        }
    }
}

// What a write stamps and fills: the creator and the user of the last change (the logged-in user, else the empty
// identifier), the time of creation, and the references that hold the empty identifier when empty.
TEST_P(NoteObjects, StampsAndEmptyReferences) {
    struct Case {
        std::string objectname;
        bool creator;                                             // creator_nr filled when empty
        bool lastchangeby;                                        // lastchangeby_nr stamped with lastchange
        bool datecreated;                                         // datecreated filled when 0
        std::vector<std::pair<std::string, std::string>> emptied; // field emptied before the write, its value after
    };
    // Empty references are not treated alike: a note stores the empty identifier for its task and
    // category, a call-log entry keeps an empty string. The date_created of a user photo stays 0,
    // since no write fills it.
    const std::vector<Case> cases = {
        {"note", true, true, true, {{"todo_nr", kEmpty}, {"notecategory_nr", kEmpty}, {"contactname", ""}}},
        {"notecategory", false, false, false, {}},
        {"reminder", true, false, true, {{"user_nr", kEmpty}, {"objecttext", ""}}},
        {"history", true, true, true, {{"location", ""}}},
        {"ctilog", true, false, true, {{"client_Nr", ""}, {"Project_Nr", ""}, {"contact_Nr", ""}}},
        {"activity", true, false, true, {}},
        {"userfield", false, false, false, {}},
        {"userphoto", false, false, false, {{"date_created", "0"}, {"thumbnail", ""}}},
        {"textphrase", true, false, true, {}},
        {"clientselection", true, false, true, {{"selectionguids", ""}}},
    };
    for (const bool loggedIn : {true, false}) {
        // The same pass runs with and without a login. Where nobody is logged in, the stamps must
        // hold the empty identifier and not an empty string.
        const std::string user = loggedIn ? kMe : kEmpty;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.objectname + (loggedIn ? " (logged in)" : " (nobody logged in)"));
            std::unique_ptr<THLObject> twin = Make(c.objectname, loggedIn ? &AsMe() : nullptr);
            CaseOf(c.objectname).Fill(*twin);
            const THLRecordType& type = twin->DataTypeInfo();
            void* record = twin->DataFields();
            // Equal neither to kMe nor to kEmpty, so a stamp can be told from a value that was
            // left alone in both passes.
            const std::string earlier = Id(77);
            // Making the twin may already have set creator and time of creation. They are emptied
            // so that only the write itself can supply the values checked below.
            if (const THLFieldDef* f = type.FindField("creator_nr")) f->TextOf(record).clear();
            if (const THLFieldDef* f = type.FindField("lastchangeby_nr")) f->TextOf(record) = earlier;
            if (const THLFieldDef* f = type.FindField("datecreated")) f->SetFloat(record, 0);
            for (const auto& [name, after] : c.emptied) {
                const THLFieldDef* f = type.FindField(name);
                ASSERT_NE(f, nullptr) << name;
                // The names in the table must be text or floating fields, since these are the two
                // ways of emptying used here.
                if (f->Kind == THLFieldKind::Text)
                    f->TextOf(record).clear();
                else
                    f->SetFloat(record, 0);
            }
            const std::string nr = twin->AddToDB();
            ASSERT_TRUE(IsValidGUID(nr));
            // Read by a twin that acts for nobody, so a creator equal to kMe must come from the
            // row and not from the defaults of the reading object.
            std::unique_ptr<THLObject> read = Make(c.objectname);
            ASSERT_EQ(read->ReadFromDB(nr), 0);
            if (c.creator) {
                EXPECT_EQ(FieldText(*read, "creator_nr"), user);
            }
            if (type.FindField("lastchangeby_nr")) {
                // A pair that has the field but does not stamp it must keep Id(77) as it was
                // given.
                EXPECT_EQ(FieldText(*read, "lastchangeby_nr"), c.lastchangeby ? user : earlier);
            }
            if (c.datecreated) {
                EXPECT_NEAR(type.FindField("datecreated")->FloatOf(read->DataFields()), Now(), 1.0 / 1440);
            }
            for (const auto& [name, after] : c.emptied) EXPECT_EQ(FieldText(*read, name), after) << name;
        }
    }
}

// The client and project of a note come from its task or its project when it names no client.
TEST_P(NoteObjects, NoteReferences) {
    struct Case {
        std::string what;
        std::string client, project, todo;
        std::string expClient, expProject, expTodo;
    };
    // Without a client the task decides first: with kTodo and kOtherProject the project is
    // replaced by kProject. If the task is the empty identifier or is not found, the project
    // supplies the client, and kMissing itself stays in the row. A named client stops the lookup,
    // so kOtherProject stays beside a task of kProject. With no source at all the client stays an
    // empty string, while the project becomes the empty identifier.
    const std::vector<Case> cases = {
        {"only the task", "", "", kTodo, kClient, kProject, kTodo},
        {"the task and another project", "", kOtherProject, kTodo, kClient, kProject, kTodo},
        {"only the project", "", kProject, "", kClient, kProject, kEmpty},
        {"a client with task and project", kClient, kOtherProject, kTodo, kClient, kOtherProject, kTodo},
        {"the empty identifier as task", "", "", kEmpty, "", kEmpty, kEmpty},
        {"the empty identifier as task and a project", "", kProject, kEmpty, kClient, kProject, kEmpty},
        {"a task that is not found and a project", "", kOtherProject, kMissing, kClient, kOtherProject, kMissing},
        {"only the client", kClient, "", "", kClient, kEmpty, kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The concrete twin instead of one from Make, because the test sets its fields directly.
        THLObjectNoteDB note(C());
        note.fields.subject = c.what;
        note.fields.client_nr = c.client;
        note.fields.project_nr = c.project;
        note.fields.todo_nr = c.todo;
        const std::string nr = note.AddToDB();
        ASSERT_TRUE(IsValidGUID(nr));
        THLObjectNoteDB read(C());
        ASSERT_EQ(read.ReadFromDB(nr), 0);
        EXPECT_EQ(read.fields.client_nr, c.expClient);
        EXPECT_EQ(read.fields.project_nr, c.expProject);
        EXPECT_EQ(read.fields.todo_nr, c.expTodo);
        // No case names a category, so the empty identifier must be filled in whichever way the
        // client was found.
        EXPECT_EQ(read.fields.notecategory_nr, kEmpty);
    }
}

// History entries keep whole minutes; the columns the record does not carry stay as they are.
TEST_P(NoteObjects, HistoryInWholeMinutes) {
    THLObjectHistoryDB entry(C());
    CaseOf("history").Fill(entry);
    // Puts the 45 seconds in that the case for history avoids.
    entry.fields.itemdate = kWhen;
    const std::string nr = entry.AddToDB();
    ASSERT_TRUE(IsValidGUID(nr));
    // The write cuts the seconds in the object too, so object and row agree afterwards. The
    // tolerance of 1e-9 days is less than a tenth of a millisecond.
    EXPECT_NEAR(entry.fields.itemdate, kWhenMinute, 1e-9);
    if (fKind == hldbSQLite) {
        EXPECT_EQ(Column("history", "history_nr", "{id system}", nr), "0") << "the column default of a new row";
    }

    // Changes the row past the twin: seconds that no write of a twin would leave there, and two
    // columns the record does not know.
    THLDBParams p = P({{"k", nr}, {"t", kTodo}, {"ts", Id(88)}});
    p.SetDateTime("d", kWhen);
    Exec("update history set itemdate = :d, todo_nr = :t, times_nr = :ts where history_nr = :k", p);
    THLObjectHistoryDB read(C());
    ASSERT_EQ(read.ReadFromDB(nr), 0);
    EXPECT_NEAR(read.fields.itemdate, kWhenMinute, 1e-9) << "read in whole minutes";
    // A changed text proves that the write reached the row; otherwise the untouched columns below
    // would show nothing.
    read.fields.text = "geändert";
    ASSERT_EQ(read.WriteToDB(true), 0);
    EXPECT_EQ(Column("history", "history_nr", "todo_nr", nr), kTodo);
    EXPECT_EQ(Column("history", "history_nr", "times_nr", nr), Id(88));
    EXPECT_EQ(Column("history", "history_nr", "text", nr), "geändert");
}

// A record travels through JSON in every REST encoding and through HTTP parameters unchanged.
TEST_P(NoteObjects, JSONAndParameterRoundTrips) {
    for (const TPairCase& c : Cases()) {
        std::unique_ptr<THLObject> object = Make(c.Objectname);
        c.Fill(*object);
        // Set explicitly, so the identifier is part of what has to travel.
        object->SetUUID(Id(60));
        // A fixed time of creation instead of the default's now: the JSON reader parses numbers of 17 digits
        // with an error in the last place.
        if (const THLFieldDef* f = object->DataTypeInfo().FindField("datecreated"))
            f->SetFloat(object->DataFields(), kWhen);
        // The process-wide encoding goes back when the test ends, also after a failed assertion.
        const hl::test::ScopedValue<int> restEncoding(HLRESTEncoding, HLSetRESTEncoding, 1);
        for (const int encoding : {0, 1, 2}) {
            SCOPED_TRACE(c.Objectname + " in REST encoding " + std::to_string(encoding));
            // Set before the object is turned into text, because writing and reading have to use
            // the same encoding.
            HLSetRESTEncoding(encoding);
            const std::string json = object->ToJSONString();
            std::unique_ptr<THLObject> copy = Make(c.Objectname);
            EXPECT_EQ(copy->FromJSONString(json), 0);
            // Compares the two JSON texts, so a field that is lost or altered on reading shows up
            // even if FromJSONString returns 0.
            EXPECT_EQ(copy->ToJSONString(), json);
            const THLHTTPParams params = object->ToHTTPParameters();
            std::unique_ptr<THLObject> fromParams = Make(c.Objectname);
            // Clear puts the defaults back, among them a time of creation of now for some pairs. A
            // datecreated lost on the way would thus differ from kWhen in the comparison.
            fromParams->Clear();
            EXPECT_TRUE(fromParams->FromHTTPParameters(params));
            ExpectSameFields(*object, *fromParams, "from parameters");
        }
    }
}

} // namespace hl::test::notes
