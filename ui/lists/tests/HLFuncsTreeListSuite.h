#pragma once
// A list of clients read from a database at the program's level: the declared columns filled from the rows, the
// stored sorting applied, the search value and the project filter bound, the empty-list text after a filtered read.
// One test file per kind instantiates the suite.
#include "ui/lists/HLFuncsTreeList.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include <gtest/gtest.h>

namespace hl::test::lists {

using patchlevel::Id;

class ListRead : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int N;
            const char* Name;
            int Number;
            const char* Deleted;
        } clients[] = {{11, "Anker GmbH", 7, nullptr},
                       {12, "Zander & Söhne", 12, nullptr},
                       {13, "Mahler KG", 9, nullptr},
                       {14, "Alt AG", 1, "storniert"}};
        for (const auto& c : clients) {
            THLDBParams p;
            p.Add("c", Variant(Id(c.N)));
            p.Add("n", Variant(std::string(c.Name)));
            p.Add("i", Variant(c.Number));
            Exec(std::string("insert into clients (client_nr, clientname, clientid, keywords, storniert) values (:c, "
                             ":n, :i, 'lists', ") +
                     (c.Deleted ? ":now" : "null") + ")",
                 p);
        }
        for (int n = 21; n <= 23; ++n) {
            THLDBParams p;
            p.Add("p", Variant(Id(n)));
            p.Add("c", Variant(Id(11)));
            p.Add("n", Variant("Projekt " + std::to_string(n)));
            Exec("insert into projects (project_nr, client_nr, projectname) values (:p, :c, :n)", p);
        }
        fList = MakeList(fStore);
        fList->Connection = C();
        fList->KeyField = "client_nr";
        fList->Def.OnBuildSQL = [this](const TqdHLListCore&) {
            THLListSQL sql{"select c.client_nr, c.clientname, c.clientid, c.keywords, c.userdefined1 from clients c "
                           "where c.storniert is null and c.keywords = :kw",
                           {}};
            sql.Params.Add("kw", Variant("lists"));
            if (!fSearch.empty()) {
                sql.SQL += " and {ucase(c.clientname)} like {ucase(:search)}";
                sql.Params.Add("search", Variant("%" + fSearch + "%"));
            }
            return sql;
        };
        fList->Def.OnHasFilter = [this] { return !fSearch.empty(); };
    }

    std::vector<std::string> Column(int column) {
        std::vector<std::string> values;
        for (const auto& node : fList->Nodes().Root().Children) values.push_back(node->Value(column));
        return values;
    }

    TqdMemIniFile fStore;
    std::unique_ptr<TTestList> fList;
    std::string fSearch;
};

// The rows in the declared columns, sorted by the stored sort column; the first row focused.
TEST_P(ListRead, DeclaredColumnsFromRows) {
    fStore.WriteString(std::string("TreeOptions_") + kGuid, "SortColumn", "1");
    fStore.WriteString(std::string("TreeOptions_") + kGuid, "SortDirection", "1");
    fList->Initialize();
    ASSERT_TRUE(fList->Read());
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Zander & Söhne", "Mahler KG", "Anker GmbH"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"12", "9", "7"})) << "numbers by value, descending";
    EXPECT_EQ(Column(2), (std::vector<std::string>{"lists", "lists", "lists"}));
    EXPECT_EQ(fList->FocusedKey(), Id(12));
    fList->HeaderClick(0); // another column: sorted by it in the same direction
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Zander & Söhne", "Mahler KG", "Anker GmbH"}));
    fList->HeaderClick(0); // the sort column again: the direction turns
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Anker GmbH", "Mahler KG", "Zander & Söhne"}));
    EXPECT_EQ(fStore.ReadString(std::string("TreeOptions_") + kGuid, "SortDirection", ""), "0");
    EXPECT_EQ(fStore.ReadString(std::string("TreeOptions_") + kGuid, "SortColumn", ""), "0");
    fList->SetFocusedKey(Id(13));
    ASSERT_TRUE(fList->Read());
    EXPECT_EQ(fList->FocusedKey(), Id(13)) << "the focused record stays focused";
}

// Printing a saved view prints the list in that view and leaves it in configuration 0.
TEST_P(ListRead, PrintSavedView) {
    fList->Initialize();
    fList->SetColumnVisible(0, false);
    ASSERT_EQ(fList->SaveView("Ohne Namen"), 1);
    fList->ReInitialize(0);
    fList->SetColumnVisible(0, true);
    std::vector<std::string> printed;
    fList->Def.OnPrint = [&](const std::string&, bool preview) {
        printed.push_back(std::to_string(fList->ActiveConfigId()) +
                          (fList->Columns()[0].Visible ? " with" : " without") + (preview ? " preview " : " ") +
                          std::to_string(fList->Nodes().Root().Children.size()));
        return true;
    };
    fList->ExecuteCommand(hlcmdPrintView, "1");
    fList->ExecuteCommand(hlcmdPrintView, "-1");
    EXPECT_EQ(printed, (std::vector<std::string>{"1 without preview 3", "0 with preview 3"}));
    EXPECT_EQ(fList->ActiveConfigId(), 0);
    EXPECT_TRUE(fList->Columns()[0].Visible);
}

// The search text is a bound value inside the case-insensitive escapes; a filtered read without rows shows the
// filter's empty-list text.
TEST_P(ListRead, SearchIsBound) {
    fList->Initialize();
    fSearch = "mb";
    ASSERT_TRUE(fList->Read());
    EXPECT_EQ(Column(0), std::vector<std::string>{"Anker GmbH"}) << "any letter case";
    fSearch = "' or '1'='1";
    ASSERT_TRUE(fList->Read());
    EXPECT_TRUE(fList->Nodes().Empty());
    EXPECT_EQ(fList->Display().EmptyListText, "< Keine Kunden im Filterbereich >");
    fList->Def.OnBuildSQL = [](const TqdHLListCore&) { return THLListSQL{"select nonsense from nowhere", {}}; };
    EXPECT_FALSE(fList->Read());
}

// The project filter on the database: accepted by SQLite as it is, by PostgreSQL only with the setting.
TEST_P(ListRead, ProjectFilter) {
    const std::vector<std::string> projects = {Id(21), Id(23), "x') or ('1'='1"};
    for (const int setting : {0, 5}) {
        THLListSQL sql{"select p.project_nr from projects p where p.client_nr = :c order by p.project_nr", {}};
        sql.Params.Add("c", Variant(Id(11)));
        const bool accepted = HLAddProjectFilterToSQL(sql, projects, true, C()->GetDatabaseType(), setting);
        EXPECT_EQ(accepted, GetParam() == hldbSQLite || setting == 5) << setting;
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, false);
        std::vector<std::string> read;
        for (q->First(); !q->Eof(); q->Next()) read.push_back(q->FieldByName("project_nr").AsString());
        const std::vector<std::string> filtered = {Id(21), Id(23)}, all = {Id(21), Id(22), Id(23)};
        EXPECT_EQ(read, accepted ? filtered : all);
    }
}

} // namespace hl::test::lists
