/*
 * Holds parameterised tests that an including test file instantiates for a database kind, so that
 * the same expectations run on each. The fixture puts one client and one user into the database,
 * commits them and logs the user in, and the notes of the tests refer to these two. A record
 * struct describes fields and columns, a pair definition names the table and its key, and a twin
 * class joins both. Tests mostly write through one twin and look at the result through another or
 * by plain SQL, so that what is compared comes from the table and not from the object that wrote
 * it.
 */
#pragma once
// The common form of the SQL twins on a pair of this suite's own over the notes table of a new database: reads by
// identifier (deleted rows too), writes that insert or update, the stamps and empty references, required
// references, the soft delete with the reminders, lists with a bound condition, the registry and the dataset
// change-time checks.
#include "model/HLObjectDB.h"
#include "model/HLObjectJSONArrays.h"
#include "model/HLObjectServices.h"
#include "model/HLObjectsTimestamps.h"

#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRequest.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::objectdb {

using patchlevel::Id;
using patchlevel::KindName;

// A field's name and its column may differ: datecreated, canceled and canceledby_nr are kept in
// date_created, storniert and storniertvon_nr. SQL in the tests uses the column names, C++ code
// the field names.
struct TTestNoteData {
    std::string note_nr;
    std::string client_nr;
    std::string project_nr;
    std::string subject;
    std::string Text;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string lastchangeby_nr;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    TDateTime _lastread = 0;
    // Both statics are built on the first call and live until the program ends, so the returned
    // reference stays valid for every twin.
    static const THLRecordType& TypeInfo() {
        static const THLFieldDef fields[] = {
            HL_FIELD(TTestNoteData, note_nr, hlfInList | hlfPrimaryKey),
            HL_FIELD(TTestNoteData, client_nr, hlfInList),
            HL_FIELD(TTestNoteData, project_nr, hlfInList),
            HL_FIELD(TTestNoteData, subject, hlfInList),
            HL_FIELD(TTestNoteData, Text),
            HL_DATETIME_COLUMN(TTestNoteData, datecreated, "date_created", hlfNone),
            HL_FIELD(TTestNoteData, creator_nr),
            HL_DATETIME(TTestNoteData, lastchange),
            HL_FIELD(TTestNoteData, lastchangeby_nr),
            HL_DATETIME_COLUMN(TTestNoteData, canceled, "storniert", hlfNone),
            HL_FIELD_COLUMN(TTestNoteData, canceledby_nr, "storniertvon_nr", hlfNone),
            HL_DATETIME(TTestNoteData, _lastread),
        };
        static const THLRecordType type = HLMakeRecordType<TTestNoteData>("TTestNoteData", fields);
        return type;
    }
    // The default tells a cleared record from a read one: a new object has the subject "neu",
    // whereas a read that finds no row leaves it empty.
    static void SetDefaults(TTestNoteData& d) { d.subject = "neu"; }
};

class TTestNote : public THLRecordObject<TTestNoteData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "testnote"; }
};

class TTestNoteDB : public THLObjectDB<TTestNoteDB, TTestNote> {
public:
    using THLObjectDB::THLObjectDB;
    // The values are positional and follow the order of the members. client_nr is in the list of
    // required references, so a write without it ends with 4; project_nr is in the next one, where
    // an empty value is stored as the empty identifier.
    static const THLPairDef& Pair() {
        static const THLPairDef pair{"testnote",    "notes",        "note_nr", "subject", "",
                                     {"client_nr"}, {"project_nr"}, hlpsAll,   true,      {}};
        return pair;
    }
};

// A pair that reads every column of a table of the test's own ("select *"), so that a change of the table
// changes the result's columns under the kept statement and the kept field columns of the read.
struct TTestPlainData {
    std::string plain_nr;
    std::string title;
    std::int32_t amount = 0;
    static const THLRecordType& TypeInfo() {
        static const THLFieldDef fields[] = {
            HL_FIELD(TTestPlainData, plain_nr, hlfInList | hlfPrimaryKey),
            HL_FIELD(TTestPlainData, title, hlfInList),
            HL_FIELD(TTestPlainData, amount, hlfInList),
        };
        static const THLRecordType type = HLMakeRecordType<TTestPlainData>("TTestPlainData", fields);
        return type;
    }
    static void SetDefaults(TTestPlainData&) {}
};

class TTestPlain : public THLRecordObject<TTestPlainData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "testplain"; }
};

class TTestPlainDB : public THLObjectDB<TTestPlainDB, TTestPlain> {
public:
    using THLObjectDB::THLObjectDB;
    // With "*" the result has whatever columns the table has at the time of the read. SoftDelete
    // is off because the table has no columns for a deletion mark.
    static const THLPairDef& Pair() {
        static const THLPairDef pair{.Objectname = "testplain",
                                     .Table = "hltestplain",
                                     .KeyColumn = "plain_nr",
                                     .ObjectColumns = "*",
                                     .SoftDelete = false};
        return pair;
    }
};

// The numbers 1 and 2 belong to the rows of the fixture; a test that needs keys of its own takes
// other numbers.
const std::string kClient = Id(1);
const std::string kMe = Id(2);

class ObjectDB : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the base set-up ends only that function, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows the notes refer to (foreign keys hold on the server kinds).
        TDataBuilder(C()).Client().Key(kClient).Name("Kunde").Insert();
        TDataBuilder(C()).User().Key(kMe).LastName("Ich").Insert();
        Commit();
        // The user's row must be written before this call, which logs in by its key.
        fMe = LoginUser(*C(), kMe);
    }

    // A note written with the form's rules, acting for the request's user (nobody without one); its identifier.
    std::string AddNote(const std::string& subject, THLRequestContext* acting = nullptr) {
        // The new twin carries no request context unless one is passed, and its write then stamps
        // the empty identifier as creator and last changer. The client is set because a note
        // without one is refused.
        TTestNoteDB note(C());
        if (acting) note.SetContext(*acting);
        note.fields.client_nr = kClient;
        note.fields.subject = subject;
        note.fields.Text = "Text von " + subject;
        return note.AddToDB();
    }

    // A column name cannot be bound as a parameter, so it is joined into the statement and callers
    // pass literals; the key is bound.
    std::string Column(const std::string& column, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return Text("select " + column + " from notes where note_nr = :nr", p);
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    THLUserContext fMe;
    // Held by the fixture and not by a function, since the twins go on using the request after
    // AsMe has returned.
    TUserRequest fAsMe;
};

// A time entry whose totals fail is written all the same; one that cannot be written (its key is taken) leaves the
// totals as they were.
TEST_P(ObjectDB, AnEntryIsWrittenWhenItsTotalsFailAndTakesThemBackWhenItIsNot) {
    const std::string project = TDataBuilder(C()).Project(kClient).Key(Id(70)).Name("Projekt").Insert();
    THLDBParams key;
    key.Add("nr", Variant(project));
    // A start value other than 0 shows both directions: an entry of half an hour that counts makes
    // it 130, and one that does not leaves 100.
    Exec("update projects set minutesneeded = 100 where project_nr = :nr", key);
    Exec("drop table userprojects");
    // Committed before any entry is written, so that a rollback during the writes can bring back
    // neither the dropped table nor the old total.
    Commit();
    TProgramStart start(*C());
    // the entries are written for a user who acts in the settings the program read
    THLUserContext me = fMe;
    me.Settings = SysConfiguration;
    THLUserRequest request(me, *C());
    // Each call makes a twin of its own for 9:00 to 9:30, thus 30 minutes. With newRowOnly a taken
    // key is refused, where otherwise the write would update the row.
    const auto entry = [&](int n, bool newRowOnly) {
        auto e = std::make_unique<THLObjectTimestampDB>(C());
        e->SetContext(request);
        e->fields.times_nr = Id(n);
        e->fields.project_nr = project;
        e->fields.user_nr = kMe;
        e->fields.FromTime = EncodeDateTime(2026, 3, 2, 9, 0, 0);
        e->fields.TillTime = EncodeDateTime(2026, 3, 2, 9, 30, 0);
        e->NewRowOnly = newRowOnly;
        return e;
    };
    // Read from the table at each call, so it shows what the writes have left there.
    const auto total = [&] {
        THLDBParams p;
        p.Add("nr", Variant(project));
        return Count("select minutesneeded from projects where project_nr = :nr", p);
    };
    // its statement fails without the table
    start.WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = true; });
    // The entry counts more than its totals: the key comes back and the row is there, while the 30
    // minutes are missing from the project.
    EXPECT_EQ(entry(71, false)->AddToDB(), Id(71));
    EXPECT_EQ(Count("select count(*) from times"), 1);
    EXPECT_EQ(total(), 100);

    start.WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    // Now the totals can be written, but key 71 is taken and the entry is refused with 7. The
    // total must be 100 again afterwards, not 130.
    EXPECT_EQ(entry(71, true)->WriteToDB(false), 7);
    EXPECT_EQ(total(), 100);
    // The counterpart with a free key: the same settings and the same half hour do raise the
    // total, which shows that the 100 above came from the refusal.
    EXPECT_EQ(entry(72, true)->AddToDB(), Id(72));
    EXPECT_EQ(total(), 130);
    EXPECT_EQ(Count("select count(*) from times"), 2);
    // Neither the failed totals nor the refused entry may leave a transaction open on the
    // connection, as later work would then run inside it.
    EXPECT_FALSE(C()->InTransaction());
}

TEST_P(ObjectDB, ReadWriteAddAndIdentifiers) {
    TTestNoteDB note(C());
    // The results tell two cases apart: 6 for a text that is no key, 1 for a proper key without a
    // row.
    EXPECT_EQ(note.ReadFromDB("kein GUID"), 6);
    EXPECT_EQ(note.ReadFromDB(Id(99) + ";mehr"), 6) << "a key is exactly one GUID";
    EXPECT_EQ(note.ReadFromDB(Id(99)), 1);
    EXPECT_TRUE(note.fields.subject.empty()) << "a read zero-fills without the defaults";

    TTestNoteDB fresh(C());
    // The object lacks both identifier and client, and the answer is 6, so the identifier is
    // checked first. Once it is set, the missing client gives 4, and neither attempt leaves a row.
    EXPECT_EQ(fresh.WriteToDB(true), 6) << "no identifier";
    fresh.SetUUID(Id(50));
    EXPECT_EQ(fresh.WriteToDB(true), 4) << "no client";
    EXPECT_EQ(Count("select count(*) from notes"), 0);

    const std::string nr = AddNote("Grüße", &AsMe());
    ASSERT_TRUE(IsValidGUID(nr));
    ASSERT_EQ(note.ReadFromDB(nr), 0);
    EXPECT_EQ(note.fields.subject, "Grüße");
    EXPECT_EQ(note.fields.Text, "Text von Grüße");
    EXPECT_EQ(note.fields.creator_nr, kMe);
    EXPECT_EQ(note.fields.lastchangeby_nr, kMe);
    EXPECT_EQ(note.fields.project_nr, GetSpecialGUID(1)) << "an empty reference holds the empty identifier";
    EXPECT_GT(note.fields.datecreated, 0);
    EXPECT_GT(note.fields.lastchange, 0);
    EXPECT_GT(note.fields._lastread, 0);
    // The read also fills the copy that later changes are compared with.
    EXPECT_EQ(note.fields_unmodified.subject, "Grüße");

    note.fields.Text = "";
    // A change time set by hand survives a write with false; the second write below passes true
    // and replaces it by the present UTC time. The tolerance there, 0.01 day, is a little over 14
    // minutes.
    note.fields.lastchange = 40000;
    ASSERT_EQ(note.WriteToDB(false), 0);
    EXPECT_EQ(Count("select count(*) from notes"), 1) << "the same call updates an existing row";
    EXPECT_EQ(Count("select count(*) from notes where Text is null"), 1) << "an empty text stores NULL";
    TTestNoteDB again(AsMe());
    ASSERT_EQ(again.ReadFromDB(nr), 0);
    EXPECT_NEAR(again.fields.lastchange, 40000, 1e-6) << "kept without UpdateLastChange";
    ASSERT_EQ(again.WriteToDB(true), 0);
    ASSERT_EQ(again.ReadFromDB(nr), 0);
    EXPECT_NEAR(again.fields.lastchange, NowUTC(), 0.01);
}

TEST_P(ObjectDB, NobodyLoggedInStampsTheEmptyIdentifier) {
    const std::string nr = AddNote("anonym");
    EXPECT_EQ(Column("creator_nr", nr), GetSpecialGUID(1));
    EXPECT_EQ(Column("lastchangeby_nr", nr), GetSpecialGUID(1));
}

TEST_P(ObjectDB, SoftDeleteCancelsTheRemindersAndKeepsTheRowReadable) {
    const std::string nr = AddNote("weg");
    const std::string other = AddNote("bleibt");
    // Each note gets one reminder, so a delete that cancelled too many would show in the counts
    // below.
    TDataBuilder(C()).Reminder(nr).Key(Id(70)).Insert();
    TDataBuilder(C()).Reminder(other).Key(Id(71)).Insert();

    TTestNoteDB twin(C());
    // The answer is true only when this call has marked a row: a text that is no key and a second
    // delete both give false.
    EXPECT_FALSE(twin.DeleteFromDB("kein GUID", C()));
    EXPECT_TRUE(twin.DeleteFromDB(nr, C()));
    EXPECT_FALSE(twin.DeleteFromDB(nr, C())) << "deleted already";
    EXPECT_EQ(Count("select count(*) from reminders where storniert is not null"), 1);
    EXPECT_EQ(Count("select count(*) from reminders where storniert is null"), 1);
    ASSERT_EQ(twin.ReadFromDB(nr), 0) << "a deleted row is still found";
    EXPECT_GT(twin.fields.canceled, 0);
    // The plain function marks a row given table and key column, and like the twin it answers
    // false when the row is marked already.
    EXPECT_TRUE(HLDBCancelRecord(other, "notes", "note_nr", C()));
    EXPECT_FALSE(HLDBCancelRecord(other, "notes", "note_nr", C()));
}

TEST_P(ObjectDB, ListsSkipDeletedRowsAndCarryOnlyTheListFields) {
    const std::string a = AddNote("Alpha");
    const std::string b = AddNote("Beta");
    const std::string c = AddNote("Gamma");
    TTestNoteDB twin(C());
    // Beta is the deleted row that no filter below may bring back.
    ASSERT_TRUE(twin.DeleteFromDB(b, C()));

    THLObjectList list;
    EXPECT_EQ(twin.GetList(nullptr), 0);
    EXPECT_EQ(twin.GetList(&list), 2);
    ASSERT_NE(list.Find(a), nullptr);
    EXPECT_EQ(list.Find(b), nullptr);
    const auto* alpha = dynamic_cast<TTestNote*>(list.Find(a));
    ASSERT_NE(alpha, nullptr) << "the list holds objects of the record class";
    EXPECT_EQ(alpha->fields.subject, "Alpha");
    EXPECT_EQ(alpha->fields.client_nr, kClient);
    // The note was stored with the text "Text von Alpha"; the list query does not fetch it, so an
    // object from a list must not be taken for a complete record.
    EXPECT_TRUE(alpha->fields.Text.empty()) << "not an in-list field";

    THLDBParams params;
    // The pattern fits all three subjects, and Beta stays out only because it is deleted, which
    // leaves Alpha and Gamma. The list still holds both from the call before and has to be
    // emptied, or their keys would collide.
    params.Add("s", Variant("%a"));
    EXPECT_EQ(twin.GetList(&list, "subject like :s", params), 2) << "the list is emptied first";
    params = THLDBParams();
    params.Add("s", Variant("Gamma"));
    // The caller's condition must be enclosed before the one on deleted rows is added; otherwise
    // the "or" would let Beta through and the count would be 3.
    EXPECT_EQ(twin.GetList(&list, "subject = :s or 1 = 1", params), 2) << "deleted rows stay out whatever the filter";
    params = THLDBParams();
    // Bound as a value, the quotes and the "or" are only characters of a subject that no note has.
    params.Add("s", Variant("x' or '1'='1"));
    EXPECT_EQ(twin.GetList(&list, "subject = :s", params), 0) << "a value is never SQL";
    EXPECT_FALSE(list.Find(c));
}

// A twin of the same table keyed by a column that several rows share: its lists cannot hold every row.
class TTestNoteByClientDB : public THLObjectDB<TTestNoteByClientDB, TTestNote> {
public:
    using THLObjectDB::THLObjectDB;
    // client_nr serves as the key here although all notes of a test share kClient, so the second
    // row already repeats an identifier.
    static const THLPairDef& Pair() {
        static const THLPairDef pair{"testnotebyclient", "notes", "client_nr", "subject", "", {}, {},
                                     hlpsNone,           true,    {}};
        return pair;
    }
};

// The list reply's rows as GetList's objects give them (the base form) and as the twin writes them from the result.
std::pair<std::string, std::string> BothListTexts(THLObject& twin, const std::string& condition,
                                                  const THLDBParams& params, int encoding,
                                                  const std::function<void(THLObject&)>& eachRow = nullptr) {
    // Both texts start with a character of their own, so the comparison also covers that the
    // writers append and leave what is there alone.
    std::string objects = "<", direct = "<";
    // The qualified name calls the base form and passes over the twin's own override, which the
    // next line reaches. Both run the same query and must report the same number of rows.
    const int a = twin.THLObject::AppendListJSON(objects, condition, params, encoding, eachRow);
    const int b = twin.AppendListJSON(direct, condition, params, encoding, eachRow);
    EXPECT_EQ(a, b);
    return {objects, direct};
}

TEST_P(ObjectDB, TheListReplyIsTheListsObjectsInTheOrderOfTheirIdentifiers) {
    // Identifiers against the order of the subjects (the query's order); texts to escape, and a row without one.
    const std::vector<std::pair<std::string, std::string>> notes = {
        {Id(30), "Alpha \"1\"\r\nÄ"}, {Id(10), "Beta"}, {Id(20), "Gamma"}, {Id(40), ""}};
    // An empty subject stands for NULL here, so the comparison covers a row without a value too.
    for (const auto& [nr, subject] : notes)
        TDataBuilder(C()).Note(kClient).Key(nr).Set("subject", subject.empty() ? Variant() : Variant(subject)).Insert();
    Commit();
    TTestNoteDB twin(C());
    for (int encoding : {0, 1, 2}) {
        const auto [objects, direct] = BothListTexts(twin, std::string(), THLDBParams(), encoding);
        EXPECT_EQ(direct, objects) << encoding;
        // The positions are looked for under encoding 0 only, where the identifiers stand in the
        // text as they are.
        if (encoding != 0) continue;
        // One character for "<" and twelve for the opening of the first member, {"note_nr":", put
        // the first identifier at index 13. It is that of Beta, the smallest, although Alpha comes
        // first by subject.
        EXPECT_EQ(direct.find(Id(10)), 13u) << direct;
        EXPECT_LT(direct.find(Id(20)), direct.find(Id(30)));
        EXPECT_LT(direct.find(Id(30)), direct.find(Id(40)));
    }
    THLDBParams params;
    params.Add("s", Variant("%a%"));
    // Appends a mark to the subject through the type information, as a caller does that knows only
    // the base class.
    const auto hook = [](THLObject& row) { row.DataTypeInfo().FindField("subject")->TextOf(row.DataFields()) += "!"; };
    const auto [objects, direct] = BothListTexts(twin, "subject like :s", params, 0, hook);
    EXPECT_EQ(direct, objects);
    // Three subjects contain an "a" and the NULL subject fits no pattern. A hook run twice for a
    // row, or after the row is written, would change the number of marks.
    EXPECT_EQ(std::count(direct.begin(), direct.end(), '!'), 3) << "each row is seen once before it is written";
    params = THLDBParams();
    params.Add("s", Variant("nichts"));
    EXPECT_EQ(BothListTexts(twin, "subject = :s", params, 0).second, "<") << "no row: nothing written";

    TTestNoteByClientDB byClient(C());
    std::string out;
    // Four notes share the client, so the base form and the twin's own must both stop, and with
    // the same message, or a caller could tell which of them ran.
    for (const bool direct2 : {false, true}) {
        try {
            if (direct2)
                byClient.AppendListJSON(out, std::string(), THLDBParams(), 0, nullptr);
            else
                byClient.THLObject::AppendListJSON(out, std::string(), THLDBParams(), 0, nullptr);
            ADD_FAILURE() << "a repeated identifier is refused";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Duplicate key: " + kClient);
        }
    }
}

TEST_P(ObjectDB, RegistryMakesTwinsOnTheGivenConnection) {
    // Registration has to come before the creation by name; a name that is not registered gives a
    // null pointer, not an exception.
    HLRegisterTwin<TTestNoteDB>();
    EXPECT_TRUE(HLObjectRegistered("testnote"));
    EXPECT_EQ(HLCreateObject("nothing", C()), nullptr);
    std::unique_ptr<THLObject> twin = HLCreateObject("testnote", C());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->adc, C());
    EXPECT_EQ(twin->Objectname(), "testnote");
    const std::string nr = AddNote("über die Registrierung");
    EXPECT_EQ(twin->ReadFromDB(nr), 0);
}

TEST_P(ObjectDB, DatasetsHonourTheChangeTimes) {
    const std::string nr = AddNote("Datensatz");
    THLADQuery q(C());
    THLDBParams p;
    p.Add("nr", Variant(nr));
    q.SQL = "select * from notes where note_nr = :nr";
    q.Params = p;
    q.Open();
    // Taken from the row itself, so that the comparison below is with exactly the stored value and
    // not with a rounded one.
    const TDateTime rowChange = q.FieldByName("lastchange").AsDateTime();
    struct Case {
        const char* name;
        TDateTime given;
        int read;
    };
    const std::vector<Case> cases = {
        {"the same change time: not newer", rowChange, 5},
        {"a second later in the row: newer", rowChange - 1.0 / 86400, 0},
    };
    for (const Case& c : cases) {
        TTestNote note;
        EXPECT_EQ(note.ReadFromDataset(&q, c.given, true), c.read) << c.name;
        // A refused read leaves the object as it was created, so the default "neu" is still there.
        EXPECT_EQ(note.fields.subject, c.read == 0 ? "Datensatz" : "neu") << c.name;
    }
    TTestNote note;
    EXPECT_EQ(note.ReadFromDataset(nullptr, 0, false), 5);
    // For writing, a change time equal to that of the row is refused with 5, as it is for reading.
    EXPECT_EQ(note.WriteToDataset(&q, rowChange, true), 5) << "the row is not older";
    // The assignment takes the values of the struct without running SetDefaults, so key, client
    // and subject are set by hand.
    note.fields = TTestNoteData();
    note.fields.note_nr = nr;
    note.fields.client_nr = kClient;
    note.fields.subject = "geändert";
    EXPECT_EQ(note.WriteToDataset(&q, 0, true), 0) << "no change time given: always written";
    // Asked by a statement of its own, so the new subject is known to be in the table and not only
    // in the open dataset.
    EXPECT_EQ(Column("subject", nr), "geändert");
}

} // namespace hl::test::objectdb

namespace hl::test::objectdb {

TEST_P(ObjectDB, InternalMessagesOfTheRecordLayer) {
    // A message to the user who sends it is not stored, and the empty text in place of an
    // identifier says so.
    EXPECT_EQ(HLObjectSendMessage(C(), fMe, 5, kMe, Id(60), "todo", 0), "") << "not to the logged-in user";
    // 133 is 128 + 5, and only the low 7 bits are stored, so the command in the table is 5. The
    // empty parameter, the empty object key and the date 0 are stored as NULL.
    const std::string nr = HLObjectSendMessage(C(), fMe, 133, Id(61), "", "", 0);
    ASSERT_TRUE(IsValidGUID(nr));
    THLDBParams p;
    p.Add("nr", Variant(nr));
    EXPECT_EQ(Count("select command from messaging where messaging_nr = :nr", p), 5) << "the low 7 bits";
    EXPECT_EQ(Count("select count(*) from messaging where messaging_nr = :nr and parameter is null and "
                    "notificationobject_nr is null and date_valid_till is null",
                    p),
              1);
    const std::string later = HLObjectSendMessage(C(), fMe, 7, Id(61), Id(60), "todo", Date() + 2);
    // The parameters are used again and must now name the second message, the only one of the two
    // that has a parameter.
    p.Add("nr", Variant(later));
    EXPECT_EQ(Text("select parameter from messaging where messaging_nr = :nr", p), "todo");
}

TEST_P(ObjectDB, RowsToJSONArraysAndBack) {
    AddNote("Zeile eins");
    AddNote("Zeile zwei");
    // The process-wide encoding goes back when the test ends, also after a failed assertion.
    const hl::test::ScopedValue<int> restEncoding(HLRESTEncoding, HLSetRESTEncoding, 1);
    for (int encoding : {0, 1, 2}) {
        HLSetRESTEncoding(encoding);
        THLADQuery q(C());
        q.SQL = "select note_nr, subject, lastchange from notes order by subject";
        q.Open();
        q.First();
        const std::string json = DatasetToJSONArray(&q, HLRESTEncoding());
        std::unique_ptr<THLMemTable> table(JSONArrayToDataset(json, nullptr, HLRESTEncoding()));
        ASSERT_EQ(table->RecordCount(), 2) << json;
        EXPECT_EQ(table->FieldByName("subject").AsString(), "Zeile eins") << "encoding " << encoding;
        // Turning the rows into JSON moves through the dataset, so it goes back to the first row
        // before its value is compared with that of the table.
        q.First();
        EXPECT_NEAR(table->FieldByName("lastchange").AsDateTime(), q.FieldByName("lastchange").AsDateTime(), 1e-6)
            << "encoding " << encoding;
    }
}

// Repeated reads keep their statement and the columns of their fields; a table made anew with its columns in
// another order and one more column is read by the names of its columns, and a dropped column leaves its field
// empty.
TEST_P(ObjectDB, RepeatedReadsFollowAChangedTable) {
    Exec("create table hltestplain (plain_nr varchar(38) not null primary key, title varchar(40), amount integer)");
    THLDBParams p;
    p.Add("nr", Variant(Id(70)));
    Exec("insert into hltestplain (plain_nr, title, amount) values (:nr, 'erste', 7)", p);
    // Each round makes a new twin, so what is kept from the first read for the second lives
    // outside the twin. The first round fills it and the second uses it.
    for (int round = 0; round < 2; ++round) {
        TTestPlainDB plain(C());
        ASSERT_EQ(plain.ReadFromDB(Id(70)), 0) << "round " << round;
        EXPECT_EQ(plain.fields.title, "erste");
        EXPECT_EQ(plain.fields.amount, 7);
    }
    Exec("drop table hltestplain");
    // amount now comes first and plain_nr last, so a read that went by the former positions would
    // put 9 where the key belongs. The column extra has no field and must be passed over.
    Exec("create table hltestplain (amount integer, extra varchar(10), title varchar(40), plain_nr varchar(38) not "
         "null primary key)");
    Exec("insert into hltestplain (plain_nr, title, amount, extra) values (:nr, 'zweite', 9, 'x')", p);
    for (int round = 0; round < 2; ++round) {
        TTestPlainDB plain(C());
        ASSERT_EQ(plain.ReadFromDB(Id(70)), 0) << "round " << round;
        EXPECT_EQ(plain.fields.plain_nr, Id(70));
        EXPECT_EQ(plain.fields.title, "zweite");
        EXPECT_EQ(plain.fields.amount, 9);
    }
    Exec("drop table hltestplain");
    // The title is gone from the result: its field has to stay empty rather than hold "zweite" or
    // take the value of a neighbouring column.
    Exec("create table hltestplain (plain_nr varchar(38) not null primary key, amount integer)");
    Exec("insert into hltestplain (plain_nr, amount) values (:nr, 11)", p);
    TTestPlainDB plain(C());
    ASSERT_EQ(plain.ReadFromDB(Id(70)), 0);
    EXPECT_EQ(plain.fields.title, "");
    EXPECT_EQ(plain.fields.amount, 11);
    Exec("drop table hltestplain");
}

} // namespace hl::test::objectdb
