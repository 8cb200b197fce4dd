#pragma once
// The test-data builder of tests/support on a new database of each kind: the key and references a row gets by
// default, overrides by field name and by typed setters (texts with quotes, numbers, date-times, NULL, the current
// time), rows referring to each other, and the error of a column the table does not have.
#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hl::test::databuilder {

using patchlevel::Id;

class DataBuilder : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override { SetUpAtProgramLevel(); }

    // The column's value of the row as text ("<null>" for NULL, "<none>" without the row).
    std::string Value(const std::string& table, const std::string& keyColumn, const std::string& key,
                      const std::string& column) {
        const std::string sql =
            "select {id " + column + "} as v from {id " + table + "} where {id " + keyColumn + "} = :k";
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, THLDBParams::Texts({{"k", key}}), false);
        if (!q || q->Eof()) return "<none>";
        return q->FieldByName("v").IsNull() ? "<null>" : q->FieldByName("v").AsString();
    }
};

TEST_P(DataBuilder, DefaultsAreANewKeyAndTheReferencesOfTheRow) {
    TDataBuilder data(C());
    const std::string client = data.Client().Insert();
    EXPECT_TRUE(HLIsStrictGUID(client)) << client;
    EXPECT_EQ(Value("clients", "client_nr", client, "clientname"), "<null>");

    const std::string project = data.Project(client).Main().Insert();
    EXPECT_NE(project, client);
    EXPECT_EQ(Value("projects", "project_nr", project, "client_nr"), client);
    EXPECT_EQ(Value("projects", "project_nr", project, "parent_project_nr"), project) << "a main project";
    EXPECT_EQ(Value("projects", "project_nr", data.Project(client).Main().Key(Id(7)).Insert(), "parent_project_nr"),
              Id(7))
        << "Main before Key";
    EXPECT_EQ(Value("projects", "project_nr", data.Project(client).Insert(), "parent_project_nr"), "<null>")
        << "the schema's default";

    const std::string sub = data.Project(client).Parent(project).Insert();
    EXPECT_EQ(Value("projects", "project_nr", sub, "parent_project_nr"), project);

    const std::string none = data.Project().Insert();
    EXPECT_EQ(Value("projects", "project_nr", none, "client_nr"), GetSpecialGUID(1)) << "the schema's default";
}

TEST_P(DataBuilder, RowsReferToEachOther) {
    TDataBuilder data(C());
    const std::string user = data.User().Shortcut("AB").Insert();
    const std::string client = data.Client().Name("Muster GmbH").Insert();
    const std::string project = data.Project(client).Name("P1").Insert();
    const std::string task = data.Task(project).User(user).Text("Aufgabe").Insert();
    const std::string entry = data.TimeEntry(user, project).Task(task).Minutes(45).Insert();
    EXPECT_EQ(Value("times", "times_nr", entry, "user_nr"), user);
    EXPECT_EQ(Value("times", "times_nr", entry, "project_nr"), project);
    EXPECT_EQ(Value("times", "times_nr", entry, "todo_nr"), task);
    EXPECT_EQ(Value("todo", "todo_nr", task, "project_nr"), project);
    EXPECT_EQ(Value("todo", "todo_nr", task, "user_nr"), user);
    const std::string sql = "select count(*) from times t join projects p on p.project_nr = t.project_nr join "
                            "clients c on c.client_nr = p.client_nr where c.clientname = :n";
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), sql, THLDBParams::Texts({{"n", "Muster GmbH"}}), std::string(), 0, true), 1);
}

// One override each: what the builder is told and what the column then holds.
struct TOverrideCase {
    const char* Name;
    std::function<std::string(TDataBuilder&)> Insert; // the key of the row written
    const char* Table;
    const char* KeyColumn;
    const char* Column;
    std::string Expected;
};

TEST_P(DataBuilder, OverridesByFieldNameAndTypedSetters) {
    const TOverrideCase cases[] = {
        {"typed text", [](TDataBuilder& d) { return d.Client().Name("Müller & Söhne").Insert(); }, "clients",
         "client_nr", "clientname", "Müller & Söhne"},
        {"quotes stay a value", [](TDataBuilder& d) { return d.User().LastName("O'Neil'); --").Insert(); }, "users",
         "user_nr", "lastname", "O'Neil'); --"},
        {"typed number", [](TDataBuilder& d) { return d.Client().Number(4711).Insert(); }, "clients", "client_nr",
         "clientid", "4711"},
        {"by field name", [](TDataBuilder& d) { return d.User().Set("persnr", 17).Insert(); }, "users", "user_nr",
         "persnr", "17"},
        {"field name in any case", [](TDataBuilder& d) { return d.User().Set("LastName", "Berg").Insert(); }, "users",
         "user_nr", "lastname", "Berg"},
        {"later value wins", [](TDataBuilder& d) { return d.Client().Name("A").Set("clientname", "B").Insert(); },
         "clients", "client_nr", "clientname", "B"},
        {"null over a schema default", [](TDataBuilder& d) { return d.User().Null("active").Insert(); }, "users",
         "user_nr", "active", "<null>"},
        {"schema default kept", [](TDataBuilder& d) { return d.User().Insert(); }, "users", "user_nr", "active", "1"},
        {"fixed key", [](TDataBuilder& d) { return d.Workgroup().Key(Id(42)).Name("G").Insert(); }, "workgroups",
         "workgroup_nr", "workgroup_nr", Id(42)},
        {"any table",
         [](TDataBuilder& d) {
             return d.Row("todocategory", "todocategory_nr").Set("categoryname", "Support").Insert();
         },
         "todocategory", "todocategory_nr", "categoryname", "Support"},
    };
    TDataBuilder data(C());
    for (const TOverrideCase& c : cases) {
        const std::string key = c.Insert(data);
        EXPECT_EQ(Value(c.Table, c.KeyColumn, key, c.Column), c.Expected) << c.Name;
    }
}

TEST_P(DataBuilder, DateTimesAndTheCurrentTime) {
    TDataBuilder data(C());
    const TDateTime from = EncodeDateTime(2026, 3, 14, 10, 15, 0);
    const std::string user = data.User().Insert();
    const std::string project = data.Project().Insert();
    const std::string entry =
        data.TimeEntry(user, project).Day(EncodeDateTime(2026, 3, 14, 0, 0, 0)).From(from).Cancelled().Insert();
    THLDBParams p = THLDBParams::Texts({{"k", entry}});
    p.SetDateTime("f", from);
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select count(*) from times where times_nr = :k and fromtime = :f", p,
                                    std::string(), 0, true),
              1);
    EXPECT_NE(Value("times", "times_nr", entry, "storniert"), "<null>");
    EXPECT_EQ(Value("times", "times_nr", data.TimeEntry(user, project).Cancelled(0).Insert(), "storniert"), "<null>");
}

TEST_P(DataBuilder, AColumnTheTableDoesNotHaveIsAnError) {
    const auto clients = [this] {
        return HLDBOpenSQLFieldValue(C(), "select count(*) from clients", THLDBParams(), std::string(), -1, true);
    };
    const int before = clients();
    TDataBuilder data(C());
    try {
        data.Client().Set("no_such_column", "x").Insert();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_column"), std::string::npos) << e.what();
    }
    if (C()->InTransaction()) C()->Rollback();
    EXPECT_EQ(clients(), before);
}

} // namespace hl::test::databuilder
