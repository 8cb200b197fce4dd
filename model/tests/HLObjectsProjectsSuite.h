/*
 * Checks the project, time entry, task and user assignment records against a real database whose
 * kind is the test parameter, so the tests run only where an including source instantiates the
 * suite with values. The fixture registers the record types, inserts three users, a client and one
 * main project, and keeps a request in which the objects act for the first user. Two kinds of test
 * share it: generic ones walk a table of cases and reach fields by name, the others use the typed
 * fields of one record type. Nearly all write through the objects and then check either with a
 * newly made object or with plain SQL counts, so that a value left in memory cannot pass for a
 * stored one. Settings, user context and hooks have to be in place before the write that is meant
 * to see them.
 */
#pragma once
// The work-side pairs (project, time entry, task, user assignment) on a database at the program's level: their
// columns exist, the common life cycle of each pair, the defaults of new objects, the projects' write side effects
// (prices from the client, assignments, team-project propagation, time accounts, progress rows, messages) and
// deletion, the time entries' minute totals, the tasks' numbers, templates, messages and hooks, and the JSON and
// parameter round trips.
#include "model/HLObjectsProjects.h"

#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRequest.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::projects {

using patchlevel::Id;
using patchlevel::KindName;

// The user who is logged in and writes; kOther and kThird are persons in charge, assignees or
// further members, so that effects on others can be told from effects on the writer.
const std::string kMe = Id(1);
const std::string kOther = Id(2);
const std::string kThird = Id(3);
const std::string kClient = Id(10);
// SetUp inserts this project for each test. kSub is only a key: a test that needs the sub-project
// calls AddProjectRow(kSub, kMain, 1) first.
const std::string kMain = Id(20);
const std::string kSub = Id(21);
// Becomes the writer's main workgroup in two tests; a row for it is inserted only in the one that
// counts workgroup links.
const std::string kWorkgroup = Id(30);
// The stored form of a reference that points to nothing. Tests write an empty string and expect
// this key when the record is read back.
const std::string kEmpty = GetSpecialGUID(1);

// One pair and the fields its life-cycle test writes and reads back.
struct TPairCase {
    // Name under which HLCreateObject finds the type; it also labels failures.
    const char* Objectname;
    const char* Table;
    // Both statements are held as functions, so the SQL text is built when a test calls them and
    // not when the table is set up.
    std::string (*ObjectSQL)();
    std::string (*ListSQL)();
    const char* Required;  // a reference a write needs (null: none)
    const char* TextField; // null: the record has no free text
    const char* DateField;
    const char* IntField;
    const char* BoolField; // null: the record has no Boolean
};

// Builds a case from the type's own name and SQL, so the table repeats only what the type does not
// supply: its table and the fields to try. T needs a static Pair() and the functions SQLObject and
// SQLList.
template <class T>
TPairCase Pair(const char* table, const char* required, const char* text, const char* date, const char* integer,
               const char* boolean) {
    // Only the pointer to the name's characters is kept, so they must outlive the case table and
    // end with a zero byte, since the tests read them as a C string.
    return {T::Pair().Objectname.data(), table, &T::SQLObject, &T::SQLList, required, text, date, integer, boolean};
}

// The table is built at the first call and stays unchanged, so references to its elements remain
// valid for the whole run. A null entry makes the generic tests leave out that check: tasks have
// no Boolean here, user assignments neither a text nor a Boolean.
inline const std::vector<TPairCase>& PairCases() {
    static const std::vector<TPairCase> cases = {
        Pair<THLObjectProjectDB>("projects", nullptr, "projectname", "datebegin", "minutesestimated", "isinterrupt"),
        Pair<THLObjectTimestampDB>("times", "project_nr", "comment", "FromTime", "timezonebias", "manualentry"),
        Pair<THLObjectTaskDB>("todo", nullptr, "subject", "datedue", "todonumber", nullptr),
        Pair<THLObjectUserProjectDB>("userprojects", "project_nr", nullptr, "TimeActivated", "Progress", nullptr),
    };
    return cases;
}

using pairs::FieldOf;
using pairs::FloatField;
using pairs::OrdinalOf;
using pairs::TextField;

// Binds all values as text. A number that must be bound as a number is added to the result
// afterwards, as Messages does with its command.
inline THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

// Fixture with the rows every test may count on. Its helpers insert rows by SQL, past the record
// objects' write logic, and count them with bound values, so expected side effects come from the
// object under test alone.
class ObjectsProjects : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside SetUpAtProgramLevel leaves just that function, so it
        // has to be asked for here; otherwise the inserts below would run without a usable
        // database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Twin creates objects by name and throws for a name that is not registered, so this has
        // to come before any test body.
        HLRegisterProjectObjects();
        for (const std::string& user : {kMe, kOther, kThird}) Data().User().Key(user).Insert();
        // The users are inserted first because the login is for one of their rows.
        fMe = LoginUser(*C(), kMe);
        // Unit 15 and price 80 are the numbers NewProjectsTakeTheClientsPrice expects new projects
        // to inherit; change them together.
        Data().Client().Key(kClient).Name("Kunde").Set({{"billingunit", 15}, {"priceperbillingunit", 80}}).Insert();
        AddProjectRow(kMain, kMain, 1);
    }
    // A dialog raised during a test counts as a failure, unless the test announced database
    // errors. fDialogs may still be null when the setup stopped early. ADD_FAILURE does not leave
    // the function, so the base class is torn down in any case.
    void TearDown() override {
        if (!IsSkipped() && fDialogs && !fErrorsExpected)
            for (const auto& shown : fDialogs->Shown) ADD_FAILURE() << "dialog " << shown.Caption << ": " << shown.Text;
        PatchlevelDatabase::TearDown();
    }

    // Inserts a project without a change time, which the project's write logic takes as new.
    // Passing the same key as nr and parent makes a main project, another key makes a sub-project.
    // The time account starts at 1 so that a test can see it being taken away.
    void AddProjectRow(const std::string& nr, const std::string& parent, int teamproject) {
        Data()
            .Project(kEmpty)
            .Key(nr)
            .Parent(parent)
            .Name("P")
            .Set({{"teamproject", teamproject}, {"timeaccount", 1}, {"minutesneeded", 0}})
            .Type(kEmpty)
            .Insert();
    }
    // A cancelled assignment gets a fixed past date. The 0 of a live one must end up as null in
    // storniert, because LiveAssignments counts by that.
    void AddUserProject(const std::string& user, const std::string& project, bool deleted = false) {
        Data()
            .UserProject(user, project)
            .Set("minutesneeded", 0)
            .Cancelled(deleted ? EncodeDateTime(2020, 1, 1, 0, 0, 0) : 0)
            .Insert();
    }
    TDataBuilder Data() { return TDataBuilder(C()); }
    // Cancelled assignments stay in the table, so this number can be lower than a plain count for
    // the project.
    int LiveAssignments(const std::string& project) {
        return Count("select count(*) from userprojects where project_nr = :p and storniert is null",
                     P({{"p", project}}));
    }
    // Counts the messages of one command to one user about one object. Messages add up during a
    // test, so steps that share an object compare against a count taken before.
    int Messages(int command, const std::string& user, const std::string& object) {
        THLDBParams p = P({{"u", user}, {"o", object}});
        // The command is bound as a number; P would bind it as text.
        p.Add("c", Variant(command));
        return Count(
            "select count(*) from messaging where command = :c and user_nr = :u and notificationobject_nr = :o", p);
    }
    int AllMessages() { return Count("select count(*) from messaging"); }
    // Reads a stored total through Count, which returns the first value of the result as an
    // integer. Table and key column become part of the statement, since names cannot be bound;
    // only the key is a parameter.
    int Minutes(const std::string& table, const std::string& key, const std::string& nr) {
        return Count("select minutesneeded from " + table + " where " + key + " = :nr", P({{"nr", nr}}));
    }

    // A twin of the pair that acts for me.
    std::unique_ptr<THLObject> Twin(const TPairCase& c) {
        std::unique_ptr<THLObject> twin = HLCreateObject(c.Objectname, AsMe());
        // A null result means that the name is unknown. Throwing names the type in the failure,
        // where a null twin would crash the test later.
        if (!twin) throw std::runtime_error(std::string("not registered: ") + c.Objectname);
        return twin;
    }
    // Sets the fields that the life cycle reads back. Values differ from the defaults on purpose:
    // 46000.5 is noon of day 46000, so both the day and the time of day are checked, and 42 is no
    // default of the integer fields.
    void Fill(THLObject& o, const TPairCase& c, const std::string& text) {
        if (c.Required) TextField(o, c.Required) = kMain;
        // Records with a user_nr get the writer as user, which time entries need for a write. The
        // task is left out and stays without an assignee.
        if (o.DataTypeInfo().FindField("user_nr") && o.Objectname() != "task") TextField(o, "user_nr") = kMe;
        if (c.TextField) TextField(o, c.TextField) = text;
        FieldOf(o, c.DateField).SetFloat(o.DataFields(), 46000.5);
        FieldOf(o, c.IntField).SetOrdinal(o.DataFields(), 42);
        // Inverts the current value instead of setting a fixed one, so the stored Boolean differs
        // from the default whichever that is. Filling the same object twice would bring the
        // default back.
        if (c.BoolField) FieldOf(o, c.BoolField).SetOrdinal(o.DataFields(), OrdinalOf(o, c.BoolField) ? 0 : 1);
    }
    // Adds a row through a twin of its own and returns the new key, or an empty string if the
    // write was refused.
    std::string Add(const TPairCase& c, const std::string& text) {
        std::unique_ptr<THLObject> twin = Twin(c);
        Fill(*twin, c, text);
        return twin->AddToDB();
    }
    // Makes a twin just to ask for the name of its key column. Cancelled rows count too, since
    // there is no condition on storniert.
    int RowsOf(const TPairCase& c, const std::string& nr) {
        return Count(std::string("select count(*) from ") + c.Table + " where " + Twin(c)->PrimaryKey() + " = :nr",
                     P({{"nr", nr}}));
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    // The context that AsMe hands to the request. Tests change it, for example its main workgroup,
    // before they create the objects that should see the change.
    THLUserContext fMe;
    TUserRequest fAsMe;
    bool fErrorsExpected = false; // the test provokes database errors (their dialogs are not failures)
};

inline const TPairCase& CaseOf(const char* objectname) {
    for (const TPairCase& c : PairCases())
        if (std::string(c.Objectname) == objectname) return c;
    throw std::runtime_error(objectname);
}

// Opens both statements of each pair, so a column that the class names but the table lacks shows
// up as a failed query.
TEST_P(ObjectsProjects, EveryColumnExistsAndTheQueriesOpen) {
    for (const TPairCase& c : PairCases()) {
        EXPECT_TRUE(HLObjectRegistered(c.Objectname)) << c.Objectname;
        // The condition 1 = 0 makes the database resolve all columns without returning a row; the
        // list statement runs as it is.
        for (const std::string& sql : {c.ObjectSQL() + " where 1 = 0", c.ListSQL()}) {
            THLADQuery q(C());
            q.SQL = sql;
            EXPECT_NO_THROW(q.Open()) << c.Objectname << ": " << sql;
        }
    }
}

// Takes each pair through refusal, insert, read, update, deletion and listing. The codes checked
// are 0 for success, 1 for no such row, 4 for a missing required reference and 6 for a malformed
// key; AddToDB answers with an empty string instead of a code.
TEST_P(ObjectsProjects, LifeCycleOfEveryPair) {
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Objectname);
        std::unique_ptr<THLObject> twin = Twin(c);
        EXPECT_EQ(twin->ReadFromDB("kein GUID"), 6);
        EXPECT_EQ(twin->ReadFromDB(Id(999)), 1);
        Fill(*twin, c, "x");
        // The record is filled before, so the bad key is the only reason left for the refusal.
        twin->SetUUID("kein GUID");
        EXPECT_EQ(twin->WriteToDB(true), 6);
        if (c.Required) {
            // Now the key is valid and the required reference is emptied, which changes the answer
            // from 6 to 4. The row count afterwards shows that the refusal comes before anything
            // is written.
            twin->SetUUID(Id(900));
            TextField(*twin, c.Required) = "";
            EXPECT_EQ(twin->WriteToDB(true), 4);
            EXPECT_EQ(twin->AddToDB(), "");
            EXPECT_EQ(RowsOf(c, Id(900)), 0) << "nothing written";
        }

        // Two rows are needed: the first is changed and deleted, the second has to remain in the
        // list. The umlauts also check that text outside ASCII survives storage.
        const std::string first = Add(c, "Grüße");
        const std::string second = Add(c, "Größe 2");
        ASSERT_TRUE(IsValidGUID(first));
        ASSERT_TRUE(IsValidGUID(second));
        ASSERT_NE(first, second);

        // A new twin, so that the values compared come from the row and not from the object that
        // wrote it.
        std::unique_ptr<THLObject> read = Twin(c);
        ASSERT_EQ(read->ReadFromDB(first), 0);
        if (c.TextField) {
            EXPECT_EQ(TextField(*read, c.TextField), "Grüße");
        }
        if (c.Required) {
            EXPECT_EQ(TextField(*read, c.Required), kMain);
        }
        // The tolerance is in days: 1e-6 is about 0.09 seconds, which allows for rounding in the
        // database's date type.
        EXPECT_NEAR(FloatField(*read, c.DateField), 46000.5, 1e-6);
        EXPECT_EQ(OrdinalOf(*read, c.IntField), 42);
        std::unique_ptr<THLObject> fresh = Twin(c);
        if (c.BoolField) {
            // Fill inverted the default, so the stored value has to differ from that of an
            // untouched twin.
            EXPECT_NE(OrdinalOf(*read, c.BoolField), OrdinalOf(*fresh, c.BoolField));
        }
        EXPECT_EQ(TextField(*read, "creator_nr"), kMe);
        // The time is compared in UTC, and 0.01 days leaves about 14 minutes. Local time would
        // fail in a zone that is an hour or more away from UTC.
        EXPECT_NEAR(FloatField(*read, "lastchange"), NowUTC(), 0.01);

        if (c.TextField) TextField(*read, c.TextField) = "geändert";
        // An old time is set by hand and written with false, so the write must leave it alone; a
        // write that stamped the row itself would store the present time.
        FieldOf(*read, "lastchange").SetFloat(read->DataFields(), 40000);
        ASSERT_EQ(read->WriteToDB(false), 0);
        std::unique_ptr<THLObject> again = Twin(c);
        ASSERT_EQ(again->ReadFromDB(first), 0);
        if (c.TextField) {
            EXPECT_EQ(TextField(*again, c.TextField), "geändert");
        }
        EXPECT_NEAR(FloatField(*again, "lastchange"), 40000, 1e-6) << "kept without UpdateLastChange";
        EXPECT_EQ(RowsOf(c, first), 1) << "updated in place";

        // Deletion marks the row as cancelled and keeps it. Therefore a second deletion reports
        // false, a read by key still succeeds with canceled set, and only the list leaves the row
        // out.
        EXPECT_TRUE(twin->DeleteFromDB(first, C()));
        EXPECT_FALSE(twin->DeleteFromDB(first, C())) << "deleted already";
        EXPECT_FALSE(twin->DeleteFromDB("kein GUID", C()));
        ASSERT_EQ(again->ReadFromDB(first), 0) << "a deleted row is still read";
        EXPECT_GT(FloatField(*again, "canceled"), 0);

        THLObjectList list;
        // The expected number comes from the table, because the fixture's own main project is
        // listed beside the rows added here.
        EXPECT_EQ(twin->GetList(&list),
                  Count(std::string("select count(*) from ") + c.Table + " where storniert is null"));
        EXPECT_EQ(list.Find(first), nullptr);
        THLObject* kept = list.Find(second);
        ASSERT_NE(kept, nullptr);
        if (c.TextField) {
            // The list fills only fields marked InList. Others stay empty or 0 in the listed
            // object, although the row holds a value, so such an object is not a full record.
            EXPECT_EQ(TextField(*kept, c.TextField), FieldOf(*kept, c.TextField).InList() ? "Größe 2" : "");
        }
        EXPECT_EQ(OrdinalOf(*kept, c.IntField), FieldOf(*kept, c.IntField).InList() ? 42 : 0);
    }
}

TEST_P(ObjectsProjects, NewObjectsStartWithTheirDefaults) {
    // Taken before the objects are made; the 0.001 days allowed below are about 86 seconds.
    const TDateTime now = Now();
    THLObjectProject project;
    project.SetContext(AsMe());
    EXPECT_EQ(project.fields.accountmode, 2);
    EXPECT_TRUE(project.fields.teamproject);
    EXPECT_EQ(project.fields.billingunit, 60);
    EXPECT_TRUE(project.fields.submenu);
    EXPECT_TRUE(project.fields.hastimeaccount);
    EXPECT_EQ(project.fields.priority, 3);
    EXPECT_EQ(project.fields.fulltimestampthreshold, 1);
    EXPECT_EQ(project.fields.creator_nr, kMe);
    EXPECT_NEAR(project.fields.datecreated, now, 0.001);
    EXPECT_EQ(project.fields.incharge_nr, kEmpty);
    EXPECT_EQ(project.fields.secondincharge_nr, kEmpty);
    EXPECT_FALSE(project.DontAddUsersFromMainProject);

    THLObjectTask task;
    task.SetContext(AsMe());
    EXPECT_EQ(task.fields.priority, 3);
    EXPECT_EQ(task.fields.creator_nr, kMe);
    EXPECT_NEAR(task.fields.datecreated, now, 0.001);

    THLObjectTimestamp entry;
    entry.SetContext(AsMe());
    // Setting the context changes nothing in a time entry: its JSON equals that of an entry
    // without one. Projects and tasks, in contrast, have their creator after SetContext.
    EXPECT_EQ(entry.ToJSONString(), THLObjectTimestamp().ToJSONString());
    EXPECT_EQ(entry.fields.creator_nr, "");
    THLObjectUserProject assignment;
    assignment.SetContext(AsMe());
    EXPECT_EQ(assignment.fields.creator_nr, "");
    EXPECT_EQ(assignment.fields.datecreated, 0);

    // A project read fixes a full-entry threshold below 1, also when there is no row.
    THLObjectProjectDB read(AsMe());
    EXPECT_EQ(read.ReadFromDB(Id(999)), 1);
    EXPECT_EQ(read.fields.fulltimestampthreshold, 1);
    // Changed by SQL, past the object, so that the row really holds 0. The read must then deliver
    // 1, as it does above even when it returns 1 for a missing row.
    Exec("update projects set fulltimestampthreshold = 0 where project_nr = :p", P({{"p", kMain}}));
    ASSERT_EQ(read.ReadFromDB(kMain), 0);
    EXPECT_EQ(read.fields.fulltimestampthreshold, 1);
}

// Writes projects with empty or odd references and checks what is stored: empty references become
// kEmpty, unit 0 becomes 60, and the place in the tree is corrected.
TEST_P(ObjectsProjects, ProjectWritesFillReferencesAndTheTree) {
    fMe.MainWorkgroupNr = kWorkgroup;
    struct Case {
        const char* name;
        std::string parent;
        int order;
        std::string projecttype;
        std::string storedParent; // empty: the project itself
        int storedOrder;
    };
    // A main project is its own parent and has order 0, so the given 3 and 2 are dropped. A
    // sub-project keeps its parent; order 0 becomes 1, and 4 stays 4. The project type named in
    // the second case is read back as kEmpty too.
    const std::vector<Case> cases = {
        {"main without parent", "", 3, "", "", 0},
        {"main naming itself", "self", 2, "{2326E200-89A4-4046-BDBB-B2043CA04E45}", "", 0},
        {"sub-project with order 0", kMain, 0, "", kMain, 1},
        {"sub-project keeps its order", kMain, 4, "", kMain, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLObjectProjectDB p(AsMe());
        p.fields.project_nr = CreateGUIDString();
        // The key is made new in each pass, so the table cannot hold it and the word self stands
        // for it.
        p.fields.parent_project_nr = c.parent == "self" ? p.fields.project_nr : c.parent;
        p.fields.subprojectorder = c.order;
        p.fields.projecttype_nr = c.projecttype;
        p.fields.incharge_nr = "";
        p.fields.client_nr = "";
        p.fields.billingunit = 0;
        ASSERT_EQ(p.AddToDB(), p.fields.project_nr);
        THLObjectProjectDB r(AsMe());
        ASSERT_EQ(r.ReadFromDB(p.fields.project_nr), 0);
        EXPECT_EQ(r.fields.parent_project_nr, c.storedParent.empty() ? p.fields.project_nr : c.storedParent);
        EXPECT_EQ(r.fields.subprojectorder, c.storedOrder);
        EXPECT_EQ(r.fields.projecttype_nr, kEmpty);
        EXPECT_EQ(r.fields.client_nr, kEmpty);
        EXPECT_EQ(r.fields.incharge_nr, kEmpty);
        EXPECT_EQ(r.fields.pricetable_id_nr, kEmpty);
        EXPECT_EQ(r.fields.created_workgroup_nr, kWorkgroup);
        EXPECT_EQ(r.fields.billingunit, 60);
        EXPECT_EQ(r.fields.lastchangeby_nr, kMe);
        // Demands a time account of main projects only; for a sub-project either value passes.
        EXPECT_TRUE(r.fields.hastimeaccount || !c.storedParent.empty());
    }
    THLObjectProjectDB bad(AsMe());
    bad.fields.project_nr = "{kein}";
    EXPECT_EQ(bad.WriteToDB(true), 6);
    EXPECT_EQ(bad.AddToDB(), "");
    // Writing a sub-project takes the time account of its main project.
    EXPECT_EQ(Count("select timeaccount from projects where project_nr = :p", P({{"p", kMain}})), 0);
}

TEST_P(ObjectsProjects, NewProjectsTakeTheClientsPrice) {
    struct Case {
        const char* name;
        bool existing;
        int unit;
        double price;
        int storedUnit;
        double storedPrice;
    };
    // Unit and price are inherited separately. A unit of 60 or 0 counts as not chosen and becomes
    // the client's 15, while 30 stays; a price of 0 becomes 80, while 50 stays. So unit 30 without
    // a price is stored as 30 and 80. The last case is not new and keeps 60 and 0.
    const std::vector<Case> cases = {
        {"new, default unit, no price", false, 60, 0, 15, 80}, {"new, no unit, no price", false, 0, 0, 15, 80},
        {"new, own price keeps it", false, 60, 50, 15, 50},    {"new, own unit and price", false, 30, 50, 30, 50},
        {"new, own unit, no price", false, 30, 0, 30, 80},     {"existing never", true, 60, 0, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLObjectProjectDB p(AsMe());
        p.fields.project_nr = CreateGUIDString();
        p.fields.client_nr = kClient;
        p.fields.billingunit = c.unit;
        p.fields.priceperbillingunit = Currency::FromDouble(c.price);
        // A change time is what makes the project count as existing, even though no row has its
        // key yet. The write passes false so that this time is not replaced.
        if (c.existing) p.fields.lastchange = 40000;
        ASSERT_EQ(p.WriteToDB(false), 0);
        THLObjectProjectDB r(AsMe());
        ASSERT_EQ(r.ReadFromDB(p.fields.project_nr), 0);
        EXPECT_EQ(r.fields.billingunit, c.storedUnit);
        EXPECT_NEAR(r.fields.priceperbillingunit.ToDouble(), c.storedPrice, 1e-9);
    }
}

// A new project gives the person in charge an assignment and, where the database has workgroups, a
// link to the writer's main workgroup. An assignment cancelled earlier is revived and not doubled.
TEST_P(ObjectsProjects, NewProjectsAssignThePersonInChargeAndTheWorkgroup) {
    // written as the settings dialog writes them; the workgroup mode is the database's, and SQLite has none
    TProgramStart start(*C());
    start.WriteWorkgroups(true, hlwmMultiWorkgroup);
    start.WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = true; });
    const int workgroupLinks = fKind == hldbSQLite ? 0 : 1;
    // The context is taken after the settings are written, so that it reflects them. It replaces
    // fMe as a whole, which is why the main workgroup has to be set after it.
    fMe = start.Context(kMe).User.Context();
    fMe.MainWorkgroupNr = kWorkgroup;
    Data().Workgroup().Key(kWorkgroup).Name("Gruppe").Insert();
    struct Case {
        const char* name;
        bool deletedBefore;
    };
    for (const Case& c : {Case{"inserted", false}, Case{"revived", true}}) {
        SCOPED_TRACE(c.name);
        THLObjectProjectDB p(AsMe());
        p.fields.project_nr = CreateGUIDString();
        p.fields.incharge_nr = kOther;
        p.fields.teamproject = false;
        if (c.deletedBefore) { // a row never written through the twin (no change time) counts as new
            AddProjectRow(p.fields.project_nr, p.fields.project_nr, 0);
            // The cancelled assignment for the same pair is the point of this case: afterwards one
            // live row and one row in total must exist, so the old row was used again.
            AddUserProject(kOther, p.fields.project_nr, true);
        }
        ASSERT_NE(p.AddToDB(), "");
        EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p and user_nr = :u and storniert is "
                        "null",
                        P({{"p", p.fields.project_nr}, {"u", kOther}})),
                  1);
        EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p", P({{"p", p.fields.project_nr}})), 1)
            << "one row per pair";
        EXPECT_EQ(Count("select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = :w",
                        P({{"p", p.fields.project_nr}, {"w", kWorkgroup}})),
                  workgroupLinks);
    }
    // Without project assignments nobody is assigned (workgroups in force keep them on).
    start.WriteWorkgroups(false, hlwmOff);
    start.WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    THLObjectProjectDB p(AsMe());
    p.fields.incharge_nr = kOther;
    // The test sets no key here; after AddToDB fields.project_nr holds the one that was used, and
    // the count below relies on it.
    ASSERT_NE(p.AddToDB(), "");
    EXPECT_EQ(LiveAssignments(p.fields.project_nr), 0);
}

// A new project written in a request follows the assignment switch of the request's settings (a host's own, read
// from the database before the program's were written otherwise), else its default (on: the person in charge is
// assigned); the program's settings never decide.
TEST_P(ObjectsProjects, ANewProjectsAssignmentsFollowTheSettingsOfItsRequest) {
    // Program is the switch left in the database, Theirs the one in the request's own settings,
    // and Settings tells whether the request has any. The first two cases set them against each
    // other, so following the wrong source gives the opposite count; the third must use the
    // default.
    const struct {
        const char* Name;
        bool Program, Theirs;
        bool Settings;
        int Assigned;
    } cases[] = {
        {"theirs on, the program's off", false, true, true, 1},
        {"theirs off, the program's on", true, false, true, 0},
        {"no settings, the program's off", false, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TProgramStart start(*C());
        start.WriteSystemSettings([&c](TSysConfiguration& s) { s.UseProjectAssignments = c.Theirs; });
        // Declared before the request, which is given a pointer to it, and so it outlives the
        // request.
        TSysConfiguration theirs;
        // Order matters: their value is written and read into the object first, then the program's
        // value overwrites it in the database. From then on the two sources differ.
        ASSERT_TRUE(theirs.ReadConfig(true, C()));
        start.WriteSystemSettings([&c](TSysConfiguration& s) { s.UseProjectAssignments = c.Program; });
        THLUserContext user = start.Context(kMe).User.Context();
        // Null stands for a request without settings. The request is given the same pointer again
        // below, so user and request agree.
        user.Settings = c.Settings ? &theirs : nullptr;
        THLRequestContext request(user, *C(), 1);
        request.SetSettings(user.Settings);
        THLObjectProjectDB p(C());
        p.SetContext(request);
        p.fields.incharge_nr = kOther;
        ASSERT_NE(p.AddToDB(), "");
        EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p and user_nr = :u and storniert is "
                        "null",
                        P({{"p", p.fields.project_nr}, {"u", kOther}})),
                  c.Assigned);
    }
}

// Each project starts with three live assignments. Ending the main project's team state cancels
// those of everybody but the writer and the person in charge, in the sub-project too; restoring it
// passes down the flag alone.
TEST_P(ObjectsProjects, TeamProjectChangesPassToSubprojectsAndAssignments) {
    AddProjectRow(kSub, kMain, 1);
    for (const std::string& project : {kMain, kSub})
        for (const std::string& user : {kMe, kOther, kThird}) AddUserProject(user, project);
    // The main project, with kOther in charge, stops being a team project.
    THLObjectProjectDB main(AsMe());
    ASSERT_EQ(main.ReadFromDB(kMain), 0);
    // Both changes go into one write, so the new person in charge must already count when the
    // assignments are cancelled.
    main.fields.incharge_nr = kOther;
    main.fields.teamproject = false;
    ASSERT_EQ(main.WriteToDB(true), 0);
    EXPECT_EQ(Count("select teamproject from projects where project_nr = :p", P({{"p", kSub}})), 0);
    for (const std::string& project : {kMain, kSub}) {
        EXPECT_EQ(LiveAssignments(project), 2) << "the writer and the person in charge stay";
        EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p and user_nr = :u and storniert is "
                        "null",
                        P({{"p", project}, {"u", kThird}})),
                  0);
    }
    // Back to a team project: the sub-projects follow, the assignments stay cancelled.
    ASSERT_EQ(main.ReadFromDB(kMain), 0);
    main.fields.teamproject = true;
    ASSERT_EQ(main.WriteToDB(true), 0);
    EXPECT_EQ(Count("select teamproject from projects where project_nr = :p", P({{"p", kSub}})), 1);
    // Still two: kThird's assignment is not revived when the project becomes a team project again.
    EXPECT_EQ(LiveAssignments(kSub), 2);
    // A sub-project that stops being a team project cancels its own assignments but the writer's.
    THLObjectProjectDB sub(AsMe());
    ASSERT_EQ(sub.ReadFromDB(kSub), 0);
    sub.fields.teamproject = false;
    ASSERT_EQ(sub.WriteToDB(true), 0);
    // kOther is in charge of the main project only, so here just the writer remains. The main
    // project keeps its two, because a change in a sub-project does not pass upwards.
    EXPECT_EQ(LiveAssignments(kSub), 1);
    EXPECT_EQ(LiveAssignments(kMain), 2);
}

// The main project has two members, and a new sub-project copies both if it is a team project and
// the caller did not ask to leave them out.
TEST_P(ObjectsProjects, NewTeamSubprojectsReceiveTheMainProjectsUsers) {
    AddUserProject(kOther, kMain);
    AddUserProject(kThird, kMain);
    struct Case {
        const char* name;
        bool dontAdd;
        bool team;
        int assigned;
    };
    for (const Case& c : {Case{"team", false, true, 2}, Case{"without users", true, true, 0},
                          Case{"no team project", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        THLObjectProjectDB sub(AsMe());
        sub.fields.project_nr = CreateGUIDString();
        sub.fields.parent_project_nr = kMain;
        sub.fields.teamproject = c.team;
        ASSERT_EQ(c.dontAdd ? sub.WriteToDBDontAddUsers(false) : sub.WriteToDB(false), 0);
        // Leaving out the users holds for one write only: the flag must be false again afterwards,
        // or later writes of the same object would skip them as well.
        EXPECT_FALSE(sub.DontAddUsersFromMainProject);
        EXPECT_EQ(LiveAssignments(sub.fields.project_nr), c.assigned);
    }
}

// Changes one thing at a time in an existing project and checks the progress row and the messages
// it causes.
TEST_P(ObjectsProjects, StateAndProgressChangesAreRecordedAndReported) {
    struct Case {
        const char* name;
        bool team;
        int state, progress;
        std::string incharge;
        int progressRows;
        int toIncharge16, toIncharge17, toSecond17;
    };
    // A change of state or progress adds one progress row. In a team project a state change also
    // sends 17 to both persons in charge, progress alone sends nothing, and a new person in charge
    // receives 16 without a progress row. An empty incharge means that the person stays.
    const std::vector<Case> cases = {
        {"non-team state change", false, 2, 0, kOther, 1, 0, 0, 0},
        {"team state change", true, 2, 0, "", 1, 0, 1, 1},
        {"team progress change", true, 0, 50, "", 1, 0, 0, 0},
        {"team new person in charge", true, 0, 0, kThird, 0, 1, 0, 0},
        {"nothing changed", true, 0, 0, "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new key for each case keeps messages and progress rows of earlier cases out of the
        // counts.
        const std::string nr = CreateGUIDString();
        Data()
            .Project()
            .Key(nr)
            .Main()
            .Name("P")
            .Set({{"teamproject", c.team ? 1 : 0},
                  {"user_nr", kOther},
                  {"secondincharge_nr", kThird},
                  {"state", 0},
                  {"progress", 0}})
            .LastChange(EncodeDateTime(2020, 1, 1, 0, 0, 0))
            .Insert();
        THLObjectProjectDB p(AsMe());
        ASSERT_EQ(p.ReadFromDB(nr), 0);
        p.fields.state = c.state;
        p.fields.progress = c.progress;
        if (!c.incharge.empty()) p.fields.incharge_nr = c.incharge;
        ASSERT_EQ(p.WriteToDB(true), 0);
        EXPECT_EQ(Count("select count(*) from projectprogress where project_nr = :p and user_nr = :u",
                        P({{"p", nr}, {"u", kMe}})),
                  c.progressRows);
        // Taken after the change, so in the fourth case the messages are looked for at kThird, the
        // new person, and not at the former one.
        const std::string incharge = p.fields.incharge_nr;
        EXPECT_EQ(Messages(16, incharge, nr), c.toIncharge16);
        EXPECT_EQ(Messages(17, incharge, nr), c.toIncharge17);
        EXPECT_EQ(Messages(17, kThird, nr), c.toSecond17);
    }
}

// Sets up a main and a sub-project, each with an assignment, a running and a finished entry, and
// deletes the main one. Three outcomes are told apart: rows removed, rows marked as cancelled and
// rows left alone.
TEST_P(ObjectsProjects, DeletingAProjectRemovesAssignmentsAndRunningEntries) {
    AddProjectRow(kSub, kMain, 1);
    AddUserProject(kOther, kMain);
    AddUserProject(kOther, kSub);
    // An entry without an end is running. Both kinds get 60 minutes, so the end time is what sets
    // them apart.
    const auto addEntry = [&](const std::string& project, bool running) {
        auto entry = Data().TimeEntry(kMe, project).Task(kEmpty).From(EncodeDateTime(2026, 1, 1, 8, 0, 0));
        if (!running) entry.Till(EncodeDateTime(2026, 1, 1, 9, 0, 0));
        return entry.Minutes(60).Insert();
    };
    const std::string runningMain = addEntry(kMain, true);
    const std::string runningSub = addEntry(kSub, true);
    const std::string finishedMain = addEntry(kMain, false);
    const std::string finishedSub = addEntry(kSub, false);
    THLObjectTaskDB task(AsMe());
    task.fields.project_nr = kMain;
    const std::string todo = task.AddToDB();
    ASSERT_NE(todo, "");
    Data().Reminder(kMain).Key(Id(50)).Insert();

    THLObjectProjectDB project(AsMe());
    EXPECT_FALSE(project.DeleteFromDB("kein GUID", C()));
    EXPECT_FALSE(project.DeleteFromDB(Id(999), C()));
    ASSERT_TRUE(project.DeleteFromDB(kMain, C()));
    // The count has no condition on storniert, so the main project's assignments must be gone from
    // the table and not just cancelled; the sub-project's stays.
    EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p", P({{"p", kMain}})), 0);
    EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p", P({{"p", kSub}})), 1);
    struct Row {
        std::string nr;
        int rows;
        bool canceled;
    };
    // Running entries disappear in both projects. The finished entry of the main project stays as
    // a cancelled row, and the one of the sub-project is untouched.
    for (const Row& r : {Row{runningMain, 0, false}, Row{runningSub, 0, false}, Row{finishedMain, 1, true},
                         Row{finishedSub, 1, false}}) {
        EXPECT_EQ(Count("select count(*) from times where times_nr = :nr", P({{"nr", r.nr}})), r.rows);
        if (r.rows) {
            EXPECT_EQ(
                Count("select count(*) from times where times_nr = :nr and storniert is not null", P({{"nr", r.nr}})),
                r.canceled ? 1 : 0);
        }
    }
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and storniert is not null", P({{"t", todo}})), 1);
    EXPECT_EQ(Count("select count(*) from reminders where object_nr = :o and storniert is not null", P({{"o", kMain}})),
              1);
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :p and storniert is null", P({{"p", kSub}})), 1)
        << "sub-projects stay";
}

TEST_P(ObjectsProjects, AFailingProjectDeletionLeavesEveryRowAsItWas) {
    AddUserProject(kOther, kMain);
    // Set before the table is dropped, because the failing deletion may show database errors that
    // TearDown would otherwise report as failures.
    fErrorsExpected = true;
    // Without the table for time entries the deletion cannot complete. PostgreSQL refuses to drop
    // a table that other objects depend on unless cascade is given; the SQLite statement has no
    // such word.
    Exec(GetParam() == hldbPostgreSQL ? "drop table times cascade" : "drop table times");
    THLObjectProjectDB project(AsMe());
    EXPECT_FALSE(project.DeleteFromDB(kMain, C()));
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :p and storniert is null", P({{"p", kMain}})), 1);
    // Together with the project row above, this shows that no part of the deletion remains: the
    // assignment is neither removed nor cancelled.
    EXPECT_EQ(LiveAssignments(kMain), 1);
}

// Follows one entry through insert, later end, move, overnight end and deletion, and compares the
// totals kept in the project rows after each step.
TEST_P(ObjectsProjects, TimeEntriesKeepTheMinuteTotals) {
    const std::string other = Id(22);
    AddProjectRow(other, other, 1);
    // A whole number is midnight, so times of day can be added as fractions and itemdate can be
    // compared exactly.
    const TDateTime day = 46000;
    THLObjectTimestampDB entry(AsMe());
    entry.fields.project_nr = kMain;
    entry.fields.user_nr = kMe;
    entry.fields.FromTime = day + 8.0 / 24;
    entry.fields.TillTime = day + 9.5 / 24;
    entry.fields.minutespause = 10;
    entry.fields.minutesneeded = 999; // recomputed
    const std::string nr = entry.AddToDB();
    ASSERT_NE(nr, "");
    EXPECT_EQ(entry.fields.itemdate, day);
    // From 8:00 to 9:30 are 90 minutes, less the pause of 10 gives 80. The same 80 must arrive in
    // the project's total, which started at 0.
    EXPECT_EQ(entry.fields.minutesneeded, 80);
    EXPECT_EQ(entry.fields.todo_nr, kEmpty);
    EXPECT_EQ(entry.fields.LastChangeBy_Nr, kMe);
    EXPECT_EQ(Minutes("projects", "project_nr", kMain), 80);

    struct Step {
        const char* name;
        std::string project;
        double till; // hours
        int mainMinutes, otherMinutes;
    };
    // The steps build on each other, since each reads the entry as the one before left it. Until
    // 10:00 there are 120 minutes less 10, so 110; the move shifts these 110 to the other project.
    // An end at 7:00 lies before the start at 8:00 and means the next day: 23 hours are 1380
    // minutes, less 10 gives 1370.
    const std::vector<Step> steps = {
        {"a later end adds the difference", kMain, 10, 110, 0},
        {"a move takes the minutes along", other, 10, 0, 110},
        {"an overnight end counts on the next day", other, 7, 0, 1370},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        THLObjectTimestampDB e(AsMe());
        ASSERT_EQ(e.ReadFromDB(nr), 0);
        e.fields.project_nr = s.project;
        e.fields.TillTime = day + s.till / 24;
        ASSERT_EQ(e.WriteToDB(true), 0);
        EXPECT_EQ(Minutes("projects", "project_nr", kMain), s.mainMinutes);
        EXPECT_EQ(Minutes("projects", "project_nr", other), s.otherMinutes);
    }

    // A running entry adds nothing and its deletion takes nothing.
    THLObjectTimestampDB running(AsMe());
    running.fields.project_nr = kMain;
    running.fields.user_nr = kMe;
    // Only a start at noon and no end, which makes the entry a running one with 0 minutes.
    running.fields.FromTime = day + 0.5;
    const std::string runningNr = running.AddToDB();
    ASSERT_NE(runningNr, "");
    EXPECT_EQ(running.fields.minutesneeded, 0);
    EXPECT_TRUE(running.DeleteFromDB(runningNr, C()));
    EXPECT_EQ(Minutes("projects", "project_nr", kMain), 0);
    // Deleting the finished entry takes its minutes off.
    EXPECT_TRUE(running.DeleteFromDB(nr, C()));
    // The total goes from 1370 back to 0. The key passed to DeleteFromDB decides which entry is
    // taken off, not the fields of the object, which belong to the running entry.
    EXPECT_EQ(Minutes("projects", "project_nr", other), 0);
    EXPECT_FALSE(running.DeleteFromDB(Id(999), C())) << "no entry to read";

    // Refusals: no day, no project, no user.
    THLObjectTimestampDB refused(AsMe());
    refused.fields.project_nr = kMain;
    refused.fields.user_nr = kMe;
    EXPECT_EQ(refused.AddToDB(), "") << "no day";
    refused.fields.FromTime = day;
    refused.fields.user_nr = "";
    EXPECT_EQ(refused.AddToDB(), "");
    // The same refusal seen as a code: 4, as for a missing reference in the life cycle test, where
    // AddToDB just returns an empty string.
    EXPECT_EQ(refused.WriteToDB(false), 4);
}

// Writes ordinary tasks and a template with the same input and checks which fields each of them
// keeps.
TEST_P(ObjectsProjects, TasksGetNumbersAndFollowTheTemplateRules) {
    struct Case {
        const char* name;
        bool templ;
        std::string assignee;
        int number; // 0: none
        bool readAtCreation;
    };
    // Templates get number 0 and use none up, so the task after the template is number 3. A task
    // counts as read at once if the writer is the assignee, and so does a template although it
    // names kOther.
    const std::vector<Case> cases = {
        {"first task", false, kOther, 1, false},
        {"second task, for oneself", false, kMe, 2, true},
        {"template", true, kOther, 0, true},
        {"third task", false, "", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLObjectTaskDB t(AsMe());
        t.fields.project_nr = kMain;
        t.fields.user_nr = c.assignee;
        t.fields.istemplate = c.templ;
        t.fields.todogroup_nr = Id(60);
        t.fields.datedone = 46000;
        t.fields.taskstatecomment = "x";
        const std::string nr = t.AddToDB();
        ASSERT_NE(nr, "");
        THLObjectTaskDB r(AsMe());
        ASSERT_EQ(r.ReadFromDB(nr), 0);
        EXPECT_EQ(r.fields.todonumber, c.number);
        EXPECT_EQ(r.fields.dateread != 0, c.readAtCreation);
        EXPECT_EQ(r.fields.user_nr, c.assignee.empty() ? kEmpty : c.assignee);
        // A template belongs to no project but keeps its group; an ordinary task keeps the project
        // and loses the group. In the same way the completion date and the state comment survive
        // only in ordinary tasks.
        EXPECT_EQ(r.fields.project_nr, c.templ ? kEmpty : kMain);
        EXPECT_EQ(r.fields.todogroup_nr, c.templ ? Id(60) : kEmpty);
        EXPECT_EQ(r.fields.datedone, c.templ ? 0 : 46000);
        EXPECT_EQ(r.fields.taskstatecomment, c.templ ? "" : "x");
        EXPECT_EQ(r.fields.todocategory_nr, kEmpty);
        EXPECT_EQ(r.fields.lastchangeby_nr, kMe);
    }
    // a task of an old database without the template flag is no template: the next number comes after its own
    Exec("insert into todo (todo_nr, project_nr, user_nr, todonumber, istemplate) values (:t, :p, :u, 7, null)",
         P({{"t", Id(61)}, {"p", kMain}, {"u", kMe}}));
    THLObjectTaskDB after(AsMe());
    after.fields.project_nr = kMain;
    const std::string afterNr = after.AddToDB();
    ASSERT_NE(afterNr, "");
    THLObjectTaskDB read(AsMe());
    ASSERT_EQ(read.ReadFromDB(afterNr), 0);
    // The row with number 7 has null as its template flag. In SQL a comparison with null is never
    // true, so a plain test for 0 would pass over that row and give 4, after the tasks 1 to 3; the
    // result has to be 8.
    EXPECT_EQ(read.fields.todonumber, 8);
    THLObjectTaskDB bad(AsMe());
    bad.fields.todo_nr = "kein GUID";
    EXPECT_EQ(bad.WriteToDB(true), 6);
}

// No hook is set on this task, so what moves the entry to the sub-project is what the class does
// by itself.
TEST_P(ObjectsProjects, AMovedTaskTakesItsTimeEntriesAlong) {
    AddProjectRow(kSub, kMain, 1);
    THLObjectTaskDB task(AsMe());
    task.fields.project_nr = kMain;
    const std::string todo = task.AddToDB();
    ASSERT_NE(todo, "");
    const std::string entry = Data()
                                  .TimeEntry(kMe, kMain)
                                  .Task(todo)
                                  .From(EncodeDateTime(2026, 1, 1, 8, 0, 0))
                                  .Till(EncodeDateTime(2026, 1, 1, 9, 0, 0))
                                  .Minutes(60)
                                  .Insert();
    // Reads the stored state first, so that the change of project_nr is the one difference the
    // write finds.
    ASSERT_EQ(task.ReadFromDB(todo), 0);
    task.fields.project_nr = kSub;
    ASSERT_EQ(task.WriteToDB(true), 0);
    EXPECT_EQ(
        Count("select count(*) from times where times_nr = :nr and project_nr = :p", P({{"nr", entry}, {"p", kSub}})),
        1)
        << "the task operations move the entries with the task";
}

// Walks one task through changes of state, assignee and project and records what reaches the
// author and the assignee. Author, assignee and writer are three different users at first, so each
// message can be traced to its target.
TEST_P(ObjectsProjects, TaskChangesTellAuthorAndAssignee) {
    // my own setting as my settings dialog writes it, read when I log in
    TProgramStart start(*C());
    // The setting must be stored before the login in the next line, which reads it.
    start.WriteUserSettings(kMe, [](TConfiguration& c) { c.TodoAddNoteOnStateChange = true; });
    ASSERT_TRUE(HLProgramUserLoggedIn(kMe, *C()));
    std::vector<std::string> notes, moves;
    // Stands in for adding a note: it records task and subject and returns a non-empty text as the
    // new note's key.
    const THLAddTaskNoteHook addNote = [&](const THLUserContext&, const std::string&, const std::string&,
                                           const std::string& todo, const std::string& subject, const std::string&,
                                           bool, THLADConnection&) {
        notes.push_back(todo + subject);
        return std::string("n");
    };
    // Only records its call and reports success; it changes no row. Task, project and user are
    // joined, so an empty user leaves no trace in the text.
    const THLMoveTaskToProjectHook move = [&](const THLUserContext&, const std::string& todo,
                                              const std::string& project, const std::string& user, bool,
                                              THLADConnection&) {
        moves.push_back(todo + project + user);
        return true;
    };
    // A new task of kOther for kThird, written by kMe.
    THLObjectTaskDB t(AsMe());
    t.AddNote = addNote;
    t.MoveTask = move;
    t.fields.creator_nr = kOther;
    t.fields.user_nr = kThird;
    t.fields.project_nr = kMain;
    const std::string nr = t.AddToDB();
    ASSERT_NE(nr, "");
    // The new task sends one message, 7 to the assignee. The total of 1 shows that the author gets
    // none.
    EXPECT_EQ(Messages(7, kThird, nr), 1);
    EXPECT_EQ(AllMessages(), 1);

    struct Step {
        const char* name;
        std::string assignee;
        int state;
        std::vector<std::pair<int, std::string>> sent; // command and target, beside those before
    };
    // Each step starts from the row that the previous one stored. State 2 sends 10 and state 6
    // sends 11 to author and assignee, state 5 sends 12 to the author alone. Writing the same
    // values again sends nothing.
    const std::vector<Step> steps = {
        {"state in progress", kThird, 2, {{10, kOther}, {10, kThird}}},
        {"done", kThird, 6, {{11, kOther}, {11, kThird}}},
        {"rejected", kThird, 5, {{12, kOther}}},
        {"new assignee", kMe, 5, {{13, kOther}}}, // no message to the writer himself
        {"unchanged", kMe, 5, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Messages of earlier steps remain, so the difference is compared with the number
        // expected; the lookups below then confirm command and target.
        const int before = AllMessages();
        THLObjectTaskDB e(AsMe());
        e.AddNote = addNote;
        e.MoveTask = move;
        ASSERT_EQ(e.ReadFromDB(nr), 0);
        e.fields.user_nr = s.assignee;
        e.fields.taskstate = s.state;
        ASSERT_EQ(e.WriteToDB(true), 0);
        EXPECT_EQ(AllMessages() - before, static_cast<int>(s.sent.size()));
        for (const auto& [command, user] : s.sent) EXPECT_GE(Messages(command, user, nr), 1) << command;
    }
    // One note came from creating the task and all five steps together, and its subject is the
    // change of assignee. The move hook was not called, because the project stayed the same.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].substr(0, nr.size()), nr);
    EXPECT_NE(notes[0].find("Bearbeiter geändert auf"), std::string::npos);
    EXPECT_TRUE(moves.empty());

    // Another project: the task is moved first.
    const std::string other = Id(22);
    AddProjectRow(other, other, 1);
    THLObjectTaskDB e(AsMe());
    e.AddNote = addNote;
    e.MoveTask = move;
    ASSERT_EQ(e.ReadFromDB(nr), 0);
    e.fields.project_nr = other;
    ASSERT_EQ(e.WriteToDB(true), 0);
    ASSERT_EQ(moves.size(), 1u);
    // The text ends after the project, so the hook was given an empty user: the move does not name
    // a new assignee.
    EXPECT_EQ(moves[0], nr + other);
    // The hook of this test changes nothing in the database, so the new project in the row comes
    // from the write itself.
    EXPECT_EQ(Text("select project_nr from todo where todo_nr = :t", P({{"t", nr}})), other);
}

// Sends each record through its JSON and its parameters in three encodings and expects identical
// JSON from the copy.
TEST_P(ObjectsProjects, JSONAndParametersRoundTrip) {
    // The quote, the line break and the umlauts are characters that JSON or parameters have to
    // escape or encode, so a mistake there changes the text.
    const std::string kQuoted = "Grü\"\r\nß";
    for (const TPairCase& c : PairCases()) {
        const std::string nr = Add(c, kQuoted);
        std::unique_ptr<THLObject> record = Twin(c);
        ASSERT_EQ(record->ReadFromDB(nr), 0) << c.Objectname;
        // Dates are rounded to a millionth of a day, about 0.09 seconds, because the comparison is
        // of exact text and a date passed on as text need not keep every digit of the number.
        for (const THLFieldDef& f : record->DataTypeInfo().Fields)
            if (f.Kind == THLFieldKind::DateTime)
                f.SetFloat(record->DataFields(), std::round(f.FloatOf(record->DataFields()) * 1e6) / 1e6);
        // The process-wide encoding goes back when the test ends, also after a failed assertion.
        const hl::test::ScopedValue<int> restEncoding(HLRESTEncoding, HLSetRESTEncoding, 1);
        for (int encoding : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.Objectname) + " encoding " + std::to_string(encoding));
            HLSetRESTEncoding(encoding);
            // Written after the encoding is set, since both the text and its reading back depend
            // on it; a text from another pass would not match.
            const std::string json = record->ToJSONString();
            std::unique_ptr<THLObject> copy = Twin(c);
            EXPECT_EQ(copy->FromJSONString(json), 0);
            EXPECT_EQ(copy->ToJSONString(), json);
            if (c.TextField) {
                EXPECT_EQ(TextField(*copy, c.TextField), kQuoted);
            }

            std::unique_ptr<THLObject> fromParams = Twin(c);
            // A new twin already carries defaults, such as priority 3. Resetting its fields first
            // makes the comparison rest on what the parameters deliver, and a default cannot hide
            // a value that got lost.
            fromParams->DataTypeInfo().Reset(fromParams->DataFields());
            EXPECT_TRUE(fromParams->FromHTTPParameters(record->ToHTTPParameters()));
            EXPECT_EQ(fromParams->ToJSONString(), json);
        }
    }
}

} // namespace hl::test::projects
