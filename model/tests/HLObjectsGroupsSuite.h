#pragma once
// The record pairs of user groups, rights and workgroups, of the price model, of the task-category, project-type
// and state lookups and of the application-usage log on a new database: every column of the records exists, the
// common form (add, read, update, soft delete, lists with a bound condition, invalid identifiers, required
// fields), the stamps each pair keeps, the defaults of new objects, the pairs' own rules, and the JSON and
// parameter round trips in every REST encoding.
#include "model/HLObjectsApplog.h"
#include "model/HLObjectsPrices.h"
#include "model/HLObjectsStates.h"
#include "model/HLObjectsUsergroups.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsUserContext.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace hl::test::groups {

using patchlevel::Id;
using patchlevel::KindName;

// One pair of the suite: its twin made through the registry, its queries, the fields whose blank value a write
// refuses, a text field that an update changes, and whether its list holds twins.
struct TPairCase {
    std::string Objectname;
    const THLPairDef* Pair = nullptr;
    std::string SQLObject;
    std::string SQLList;
    std::vector<std::string> Required;
    std::string ChangedField;
    bool ListOfTwins = false;
};

template <class TTwin>
TPairCase Case(std::vector<std::string> required, std::string changed, bool listOfTwins = false) {
    return {std::string(TTwin::Pair().Objectname),
            &TTwin::Pair(),
            TTwin::SQLObject(),
            TTwin::SQLList(),
            std::move(required),
            std::move(changed),
            listOfTwins};
}

inline const std::vector<TPairCase>& Cases() {
    static const std::vector<TPairCase> cases = {
        Case<THLObjectUsergroupDB>({"groupname"}, "groupname"),
        Case<THLObjectRightDB>({"rightname"}, "rightname"),
        Case<THLObjectUsergroupRightDB>({"right_nr", "usergroup_nr"}, "right_nr"),
        Case<THLObjectUserUsergroupDB>({"user_nr", "usergroup_nr"}, "user_nr"),
        Case<THLObjectWorkgroupDB>({"groupname"}, "groupname"),
        Case<THLObjectWorkgroupUserDB>({"user_nr", "workgroup_nr"}, "user_nr"),
        Case<THLObjectWorkgroupProjectDB>({"project_nr", "workgroup_nr"}, "project_nr"),
        Case<THLObjectPricetableDB>({"pricetable_id_nr", "pricetablename"}, "pricetablename"),
        Case<THLObjectPricegroupDB>({"pricegroupname"}, "pricegroupname"),
        Case<THLObjectPricegroupRateDB>({"pricetable_nr", "pricegroup_nr"}, "pricegroup_nr"),
        Case<THLObjectPricetableDayDB>({"pricetable_nr"}, "pricetable_nr"),
        Case<THLObjectTodoCategoryDB>({"categoryname"}, "categoryname"),
        Case<THLObjectProjecttypeDB>({"typename"}, "typename"),
        Case<THLObjectProjectStateDB>({"projectstatename"}, "projectstatename"),
        Case<THLObjectTaskStateDB>({"taskstatename"}, "taskstatename"),
        Case<THLObjectApplogDB>({"applogapp_nr", "user_nr"}, "windowtitle", true),
        Case<THLObjectApplogAppDB>({}, "processname", true),
        Case<THLObjectApplogGroupDB>({"groupname"}, "groupname", true),
        Case<THLObjectApplogUserDB>({"user_nr", "applogapp_nr"}, "applogapp_nr", true),
    };
    return cases;
}

inline const TPairCase& CaseOf(const std::string& objectname) {
    for (const TPairCase& c : Cases())
        if (c.Objectname == objectname) return c;
    throw Exception("no pair " + objectname);
}

const std::string kMe = Id(2);

// --- field access by name --------------------------------------------------------------------------------------
using pairs::FieldOf;
using pairs::FloatOf;
using pairs::TextOf;
inline bool HasField(const THLObject& o, std::string_view name) {
    return o.DataTypeInfo().FindField(name) != nullptr;
}
// Sets a text field to the text, any other to the number the text spells.
inline void SetField(THLObject& o, std::string_view name, const std::string& value) {
    const THLFieldDef& f = FieldOf(o, name);
    if (f.Kind == THLFieldKind::Text)
        f.TextOf(o.DataFields()) = value;
    else if (f.IsOrdinal())
        f.SetOrdinal(o.DataFields(), StrToIntDef(value, 0));
    else
        f.SetFloat(o.DataFields(), StrToFloatAnySeparator(value, 0));
}

// Every field except the key and `canceled` gets a value of its kind that differs with the seed: references an
// identifier, other texts a short text with umlauts (the rights group a number, as its column is one), integers,
// Booleans true, date-times a day with a time, reals and currencies a fraction. `lastchange` is set, so a write
// without UpdateLastChange stores the record as it is.
inline void Fill(THLObject& o, int seed) {
    const THLRecordType& type = o.DataTypeInfo();
    int n = 0;
    for (const THLFieldDef& f : type.Fields) {
        ++n;
        void* r = o.DataFields();
        if (f.IsPrimaryKey() || f.Name == "canceled") continue;
        switch (f.Kind) {
        case THLFieldKind::Text:
            if (f.Name == "rightsgroup")
                f.TextOf(r) = std::to_string(seed);
            else if (f.Name.ends_with("_nr"))
                f.TextOf(r) = Id(1000 * seed + n);
            else
                f.TextOf(r) = "Grüße " + std::to_string(seed);
            break;
        case THLFieldKind::Boolean:
            f.SetOrdinal(r, 1);
            break;
        case THLFieldKind::DateTime:
            f.SetFloat(r, 45123.25 + seed + n);
            break;
        case THLFieldKind::Currency:
            f.SetFloat(r, 12.34 + seed);
            break;
        case THLFieldKind::Float:
        case THLFieldKind::Single:
            f.SetFloat(r, 1.5 + seed);
            break;
        default:
            f.SetOrdinal(r, 7 + seed + n);
            break;
        }
    }
}

class Groups : public patchlevel::PatchlevelDatabase {
protected:
    static void SetUpTestSuite() {
        HLRegisterUsergroupObjects();
        HLRegisterPriceObjects();
        HLRegisterStateObjects();
        HLRegisterApplogObjects();
    }

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fMe.UserNr = kMe;
    }

    void TearDown() override {
        HLSetRESTEncoding(1);
        PatchlevelDatabase::TearDown();
    }

    // A twin of the pair that acts for the request's user, for nobody without one.
    std::unique_ptr<THLObject> Make(const TPairCase& c, THLRequestContext* acting = nullptr) {
        auto o = acting ? HLCreateObject(c.Objectname, *acting) : HLCreateObject(c.Objectname, C());
        if (!o) throw Exception("not registered: " + c.Objectname);
        return o;
    }

    // A filled record of the pair, added; its identifier.
    std::string Add(const TPairCase& c, int seed, THLRequestContext* acting = nullptr) {
        auto o = Make(c, acting);
        Fill(*o, seed);
        return o->AddToDB();
    }

    int Rows(const TPairCase& c) { return Count("select count(*) from " + std::string(c.Pair->Table)); }

    std::string Column(const TPairCase& c, const std::string& column, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return Text("select " + column + " from " + std::string(c.Pair->Table) + " where " +
                        std::string(c.Pair->KeyColumn) + " = :nr",
                    p);
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    THLUserContext fMe;
    TUserRequest fAsMe;
};

TEST_P(Groups, EveryColumnExistsAndEveryPairIsRegistered) {
    for (const TPairCase& c : Cases()) {
        SCOPED_TRACE(c.Objectname);
        EXPECT_NO_THROW(HLDBOpenSql(C(), c.SQLObject + " where 1 = 0", false)) << c.SQLObject;
        EXPECT_NO_THROW(HLDBOpenSql(C(), c.SQLList, false)) << c.SQLList;
        auto o = HLCreateObject(c.Objectname, C());
        ASSERT_TRUE(o);
        EXPECT_EQ(o->Objectname(), c.Objectname);
        EXPECT_EQ(o->adc, C());
        EXPECT_EQ(o->PrimaryKey(), std::string(c.Pair->KeyColumn));
    }
}

TEST_P(Groups, AddReadUpdateDeleteAndList) {
    for (const TPairCase& c : Cases()) {
        SCOPED_TRACE(c.Objectname);
        const int before = Rows(c);
        auto written = Make(c, &AsMe());
        Fill(*written, 1);
        const std::string nr = written->AddToDB();
        ASSERT_TRUE(IsValidGUID(nr));
        EXPECT_EQ(Rows(c), before + 1);

        auto read = Make(c, &AsMe());
        ASSERT_EQ(read->ReadFromDB(nr), 0);
        EXPECT_EQ(read->ToJSONString(), written->ToJSONString()) << "texts with umlauts, date-times, numbers";

        // The update writes the same row.
        SetField(*read, c.ChangedField, TextOf(*read, c.ChangedField) == Id(77) ? Id(78) : Id(77));
        ASSERT_EQ(read->WriteToDB(true), 0);
        EXPECT_EQ(Rows(c), before + 1);
        auto again = Make(c, &AsMe());
        ASSERT_EQ(again->ReadFromDB(nr), 0);
        EXPECT_GT(again->LastChange(), 45200.0) << "stamped with the present time";
        // Server kinds keep date-times to the second.
        EXPECT_NEAR(again->LastChange(), read->LastChange(), 1.0 / 86400);
        FieldOf(*read, "lastchange").SetFloat(read->DataFields(), again->LastChange());
        EXPECT_EQ(again->ToJSONString(), read->ToJSONString());

        // Lists: only live rows, within the bound condition, with their in-list fields.
        const std::string other = Add(c, 2, &AsMe());
        ASSERT_TRUE(IsValidGUID(other));
        ASSERT_TRUE(written->DeleteFromDB(nr, C()));
        EXPECT_FALSE(written->DeleteFromDB(nr, C())) << "deleted already";
        EXPECT_FALSE(written->DeleteFromDB("kein GUID", C()));
        auto deleted = Make(c, &AsMe());
        ASSERT_EQ(deleted->ReadFromDB(nr), 0) << "a deleted row is still read";
        EXPECT_NE(FloatOf(*deleted, "canceled"), 0.0);

        THLObjectList list;
        THLDBParams p;
        p.Add("a", Variant(nr));
        p.Add("b", Variant(other));
        const std::string condition = std::string(c.Pair->KeyColumn) + " in (:a, :b)";
        ASSERT_EQ(Make(c, &AsMe())->GetList(&list, condition, p), 1);
        THLObject* listed = list.Find(other);
        ASSERT_NE(listed, nullptr);
        auto full = Make(c, &AsMe());
        ASSERT_EQ(full->ReadFromDB(other), 0);
        EXPECT_EQ(RttiListFieldsToJSON(listed->DataTypeInfo(), listed->DataFields(), HLRESTEncoding()),
                  RttiListFieldsToJSON(full->DataTypeInfo(), full->DataFields(), HLRESTEncoding()));
        EXPECT_EQ(typeid(*listed) == typeid(*full), c.ListOfTwins) << "the list objects' class";

        // Identifiers.
        EXPECT_EQ(Make(c, &AsMe())->ReadFromDB("kein GUID"), 6);
        EXPECT_EQ(Make(c, &AsMe())->ReadFromDB(Id(99)), 1);
        auto invalid = Make(c, &AsMe());
        Fill(*invalid, 3);
        invalid->SetUUID("kein GUID");
        EXPECT_EQ(invalid->WriteToDB(true), 6);
        EXPECT_EQ(Rows(c), before + 2);
    }
}

TEST_P(Groups, BlankRequiredFieldsAreRefused) {
    for (const TPairCase& c : Cases()) {
        for (const std::string& field : c.Required) {
            for (const std::string blank : {"", "   "}) {
                SCOPED_TRACE(c.Objectname + "." + field + " = '" + blank + "'");
                auto o = Make(c);
                Fill(*o, 1);
                SetField(*o, field, blank);
                const int before = Rows(c);
                EXPECT_EQ(o->AddToDB(), "");
                EXPECT_EQ(Rows(c), before) << "nothing written";
            }
        }
    }
}

// Values a write refuses or accepts beyond blank required texts.
TEST_P(Groups, WhatAWriteAcceptsAndRefuses) {
    struct TValueCase {
        std::string Objectname, Field, Value;
        int Result;
    };
    const std::vector<TValueCase> cases = {
        // the link members are texts: any non-blank text is stored
        {"usergroupright", "right_nr", "abc", 0},
        {"userusergroup", "user_nr", "abc", 0},
        {"workgroupuser", "user_nr", "abc", 0},
        {"workgroupproject", "project_nr", "abc", 0},
        {"pricegrouprate", "pricetable_nr", "abc", 0},
        {"pricegrouprate", "pricegroup_nr", "abc", 0},
        {"pricetableday", "pricetable_nr", "abc", 0},
        {"applog", "applogapp_nr", "abc", 0},
        {"apploguser", "user_nr", "abc", 0},
        // the price table's identifier must be one; the empty identifier is one
        {"pricetable", "pricetable_id_nr", "abc", 4},
        {"pricetable", "pricetable_id_nr", GetSpecialGUID(1), 0},
        {"usergroup", "groupname", "\t", 4},
        // state numbers start at 1
        {"projectstate", "projectstate_id", "0", 4},
        {"projectstate", "projectstate_id", "-1", 4},
        {"projectstate", "projectstate_id", "1", 0},
        {"taskstate", "taskstate_id", "-3", 4},
        {"taskstate", "taskstate_id", "0", 4},
        {"taskstate", "taskstate_id", "1", 0},
    };
    for (const TValueCase& v : cases) {
        SCOPED_TRACE(v.Objectname + "." + v.Field + " = '" + v.Value + "'");
        const TPairCase& c = CaseOf(v.Objectname);
        auto o = Make(c);
        Fill(*o, 1);
        SetField(*o, v.Field, v.Value);
        o->SetUUID(CreateGUIDString());
        EXPECT_EQ(o->WriteToDB(true), v.Result);
        EXPECT_EQ(Column(c, std::string(c.Pair->KeyColumn), o->UUID()).empty(), v.Result != 0);
    }

    // An application without any text is stored.
    auto app = Make(CaseOf("applogapp"));
    const std::string nr = app->AddToDB();
    ASSERT_TRUE(IsValidGUID(nr));
    EXPECT_EQ(Column(CaseOf("applogapp"), "apploggroup_nr", nr), GetSpecialGUID(1));
}

// What a write fills: the creator and the creation time when empty, the user of the last change when lastchange
// is stamped; the logged-in user, or the empty identifier without one.
TEST_P(Groups, StampsOfEachPair) {
    enum { absent = -1, kept = 0, filled = 1 };
    struct TStampCase {
        std::string Objectname;
        int Creator, DateCreated, LastChangeBy;
    };
    const std::vector<TStampCase> cases = {
        {"usergroup", absent, absent, absent},      {"right", absent, absent, absent},
        {"usergroupright", absent, absent, absent}, {"userusergroup", absent, absent, absent},
        {"workgroup", kept, kept, filled},          {"workgroupuser", absent, absent, absent},
        {"workgroupproject", kept, kept, absent},   {"pricetable", filled, filled, filled},
        {"pricegroup", filled, filled, filled},     {"pricegrouprate", filled, filled, filled},
        {"pricetableday", filled, filled, filled},  {"todocategory", absent, absent, absent},
        {"projecttype", filled, filled, absent},    {"projectstate", filled, filled, filled},
        {"taskstate", filled, filled, filled},      {"applog", absent, absent, absent},
        {"applogapp", absent, kept, filled},        {"apploggroup", absent, absent, absent},
        {"apploguser", absent, absent, absent},
    };
    ASSERT_EQ(cases.size(), Cases().size());
    for (const bool loggedIn : {true, false}) {
        const std::string user = loggedIn ? kMe : GetSpecialGUID(1);
        for (const TStampCase& s : cases) {
            SCOPED_TRACE(s.Objectname + (loggedIn ? " logged in" : " nobody logged in"));
            const TPairCase& c = CaseOf(s.Objectname);
            auto o = Make(c, loggedIn ? &AsMe() : nullptr);
            Fill(*o, 1);
            SetField(*o, "lastchange", "0");
            if (s.Creator != absent) SetField(*o, "creator_nr", "");
            if (s.DateCreated != absent) SetField(*o, "datecreated", "0");
            if (s.LastChangeBy != absent) SetField(*o, "lastchangeby_nr", "");
            EXPECT_EQ(HasField(*o, "creator_nr"), s.Creator != absent);
            EXPECT_EQ(HasField(*o, "datecreated"), s.DateCreated != absent);
            EXPECT_EQ(HasField(*o, "lastchangeby_nr"), s.LastChangeBy != absent);
            const std::string nr = o->AddToDB();
            ASSERT_TRUE(IsValidGUID(nr));

            auto r = Make(c);
            ASSERT_EQ(r->ReadFromDB(nr), 0);
            EXPECT_GT(r->LastChange(), 45200.0) << "a lastchange of 0 is always stamped";
            if (s.Creator != absent) {
                EXPECT_EQ(TextOf(*r, "creator_nr"), s.Creator == filled ? user : "");
            }
            if (s.DateCreated != absent) {
                EXPECT_EQ(FloatOf(*r, "datecreated") != 0, s.DateCreated == filled);
            }
            if (s.LastChangeBy != absent) {
                EXPECT_EQ(TextOf(*r, "lastchangeby_nr"), s.LastChangeBy == filled ? user : "");
            }

            // Without UpdateLastChange a set lastchange is kept, and so is the user of the last change.
            SetField(*r, "lastchange", "45000.5");
            if (s.LastChangeBy != absent) SetField(*r, "lastchangeby_nr", Id(5));
            ASSERT_EQ(r->WriteToDB(false), 0);
            EXPECT_EQ(r->LastChange(), 45000.5);
            if (s.LastChangeBy != absent) {
                EXPECT_EQ(TextOf(*r, "lastchangeby_nr"), Id(5));
            }
        }
    }
}

// New objects: price tables, price groups and day factors start active (a Clear does not set it again); a new
// application starts active in no group with the present time as its creation time (its Clear sets that too);
// every other record starts empty.
TEST_P(Groups, DefaultsOfNewObjects) {
    struct TDefaultCase {
        std::string Objectname, Field, Value, AfterClear;
    };
    const std::vector<TDefaultCase> cases = {
        {"pricetable", "active", "1", "0"},
        {"pricegroup", "active", "1", "0"},
        {"pricetableday", "active", "1", "0"},
        {"applogapp", "Active", "1", "1"},
        {"applogapp", "apploggroup_nr", GetSpecialGUID(1), GetSpecialGUID(1)},
    };
    auto valueOf = [](const THLObject& o, const std::string& field) {
        const THLFieldDef& f = FieldOf(o, field);
        return f.Kind == THLFieldKind::Text ? f.TextOf(o.DataFields()) : std::to_string(f.OrdinalOf(o.DataFields()));
    };
    for (const TDefaultCase& d : cases) {
        SCOPED_TRACE(d.Objectname + "." + d.Field);
        auto o = Make(CaseOf(d.Objectname));
        EXPECT_EQ(valueOf(*o, d.Field), d.Value);
        o->Clear();
        EXPECT_EQ(valueOf(*o, d.Field), d.AfterClear);
    }
    auto app = Make(CaseOf("applogapp"));
    EXPECT_NEAR(FloatOf(*app, "datecreated"), Now(), 1.0 / 24);
    EXPECT_EQ(Make(CaseOf("pricegrouprate"))->DataTypeInfo().FindField("active"), nullptr);

    // Every field not named above starts zero, false or empty.
    for (const TPairCase& c : Cases()) {
        SCOPED_TRACE(c.Objectname);
        auto o = Make(c);
        for (const TDefaultCase& d : cases)
            if (d.Objectname == c.Objectname) SetField(*o, d.Field, d.Field.ends_with("_nr") ? "" : "0");
        if (c.Objectname == "applogapp") SetField(*o, "datecreated", "0");
        auto zero = Make(c);
        zero->DataTypeInfo().Reset(zero->DataFields());
        EXPECT_EQ(o->ToJSONString(), zero->ToJSONString());
    }
}

TEST_P(Groups, RightsGroupIsANumber) {
    const TPairCase& c = CaseOf("right");
    struct TGroupCase {
        std::string Written;
        int Stored;
    };
    const std::vector<TGroupCase> cases = {{"", 0}, {"  ", 0}, {"12", 12}};
    for (const TGroupCase& g : cases) {
        SCOPED_TRACE("'" + g.Written + "'");
        auto o = Make(c);
        Fill(*o, 1);
        SetField(*o, "rightsgroup", g.Written);
        const std::string nr = o->AddToDB();
        ASSERT_TRUE(IsValidGUID(nr));
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("group", Variant(g.Stored));
        EXPECT_EQ(Count("select count(*) from rights where right_nr = :nr and rightsgroup = :group", p), 1);
        auto r = Make(c);
        ASSERT_EQ(r->ReadFromDB(nr), 0);
        EXPECT_EQ(TextOf(*r, "rightsgroup"), std::to_string(g.Stored));
    }
}

// The fixed state 0 of a new database can be read and listed but not written.
TEST_P(Groups, FixedProjectStateZeroIsReadOnly) {
    const TPairCase& c = CaseOf("projectstate");
    const std::string nr = Text("select projectstate_nr from projectstates where projectstate_id = 0");
    ASSERT_TRUE(IsValidGUID(nr));
    auto o = Make(c);
    ASSERT_EQ(o->ReadFromDB(nr), 0);
    EXPECT_EQ(TextOf(*o, "projectstatename"), "Aktiv");
    THLObjectList list;
    EXPECT_GE(Make(c)->GetList(&list), 1);
    EXPECT_NE(list.Find(nr), nullptr);
    EXPECT_EQ(o->WriteToDB(true), 4);
}

// The lists and menus read the project and task states from their caches, which the program's start-up makes: a
// state written or deleted through its record is read again at once.
TEST_P(Groups, WrittenStatesAreReadIntoTheirCachesAtOnce) {
    const TProgramStart start(*C());
    THLObjectProjectStateDB project(AsMe());
    project.fields.projectstate_id = 41;
    project.fields.projectstatename = "Wartet auf Freigabe";
    project.fields.active = true;
    const std::string projectNr = project.AddToDB();
    ASSERT_TRUE(IsValidGUID(projectNr));
    THLProjectstateRec projectState;
    ASSERT_TRUE(HLProjectstateCache().Find(41, projectState));
    EXPECT_EQ(projectState.projectstatename, "Wartet auf Freigabe");
    EXPECT_TRUE(projectState.Active);
    project.fields.projectstatename = "Freigegeben";
    ASSERT_EQ(project.WriteToDB(true), 0);
    ASSERT_TRUE(HLProjectstateCache().Find(41, projectState));
    EXPECT_EQ(projectState.projectstatename, "Freigegeben");

    THLObjectTaskStateDB task(AsMe());
    task.fields.taskstate_id = 42;
    task.fields.taskstatename = "Beim Kunden";
    task.fields.active = false;
    ASSERT_TRUE(IsValidGUID(task.AddToDB()));
    THLTaskstateRec taskState;
    ASSERT_TRUE(HLTaskstateCache().Find(42, taskState));
    EXPECT_EQ(taskState.taskstatename, "Beim Kunden");
    EXPECT_FALSE(taskState.Active);
}

// A deletion cancels the pair's own row only.
TEST_P(Groups, DeletionLeavesDependentRows) {
    struct TDependantCase {
        std::string Parent, Child, Reference;
    };
    const std::vector<TDependantCase> cases = {
        {"usergroup", "usergroupright", "usergroup_nr"},   {"usergroup", "userusergroup", "usergroup_nr"},
        {"workgroup", "workgroupuser", "workgroup_nr"},    {"workgroup", "workgroupproject", "workgroup_nr"},
        {"pricetable", "pricegrouprate", "pricetable_nr"}, {"pricetable", "pricetableday", "pricetable_nr"},
        {"pricegroup", "pricegrouprate", "pricegroup_nr"}, {"apploggroup", "applogapp", "apploggroup_nr"},
        {"applogapp", "apploguser", "applogapp_nr"},
    };
    for (const TDependantCase& d : cases) {
        SCOPED_TRACE(d.Parent + " / " + d.Child);
        const TPairCase& parent = CaseOf(d.Parent);
        const TPairCase& child = CaseOf(d.Child);
        const std::string parentNr = Add(parent, 1);
        auto o = Make(child);
        Fill(*o, 2);
        SetField(*o, d.Reference, parentNr);
        const std::string childNr = o->AddToDB();
        ASSERT_TRUE(IsValidGUID(childNr));
        ASSERT_TRUE(Make(parent)->DeleteFromDB(parentNr, C()));
        EXPECT_EQ(Column(child, "storniert", childNr), "");
        EXPECT_NE(Column(parent, "storniert", parentNr), "");
    }
}

// The application-log lists carry the keys alone, as objects of the twin classes.
TEST_P(Groups, ApplogListsCarryKeysOnly) {
    const TPairCase& c = CaseOf("applog");
    const std::string first = Add(c, 1);
    const std::string second = Add(c, 2);
    THLObjectList list;
    ASSERT_EQ(Make(c)->GetList(&list), 2);
    for (const std::string& nr : {first, second}) {
        THLObject* o = list.Find(nr);
        ASSERT_NE(o, nullptr);
        EXPECT_NE(dynamic_cast<THLObjectApplogDB*>(o), nullptr);
        auto expected = std::make_unique<THLObjectApplog>();
        expected->SetUUID(nr);
        EXPECT_EQ(o->ToJSONString(), expected->ToJSONString());
    }
    THLDBParams p;
    p.Add("user", Variant(Id(999)));
    EXPECT_EQ(Make(c)->GetList(&list, "user_nr = :user", p), 0);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(Make(c)->GetList(nullptr), 0);
}

TEST_P(Groups, JSONAndParameterRoundTrips) {
    for (const TPairCase& c : Cases()) {
        auto o = Make(c);
        Fill(*o, 1);
        o->SetUUID(Id(5));
        // The process-wide encoding goes back when the test ends, also after a failed assertion.
        const hl::test::ScopedValue<int> restEncoding(HLRESTEncoding, HLSetRESTEncoding, 1);
        for (const int encoding : {0, 1, 2}) {
            SCOPED_TRACE(c.Objectname + " encoding " + std::to_string(encoding));
            HLSetRESTEncoding(encoding);
            const std::string json = o->ToJSONString();
            auto back = Make(c);
            ASSERT_EQ(back->FromJSONString(json), 0);
            EXPECT_EQ(back->ToJSONString(), json);

            auto fromParams = Make(c);
            fromParams->DataTypeInfo().Reset(fromParams->DataFields());
            ASSERT_TRUE(fromParams->FromHTTPParameters(o->ToHTTPParameters()));
            EXPECT_EQ(fromParams->ToJSONString(), json);
        }
    }
}

} // namespace hl::test::groups
