// The sums list window hands the chart its series after every fill and shows it only while a chart is chosen.
#include "reporting/widgets/qdHLSumsListWindow.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

namespace hl::test::reporting {
namespace {

void Rows(THLMemTable& t) {
    for (const auto& [name, type] :
         std::vector<std::pair<const char*, TFieldType>>{{"times_nr", TFieldType::ftString},
                                                         {"project_nr", TFieldType::ftString},
                                                         {"parent_project_nr", TFieldType::ftString},
                                                         {"projectname", TFieldType::ftString},
                                                         {"accountmode", TFieldType::ftInteger},
                                                         {"TotalMinutesNeeded", TFieldType::ftInteger}})
        t.AddFieldDef(name, type);
    t.CreateDataSet();
    const struct {
        const char *Nr, *Project, *Name;
        int Minutes;
    } rows[] = {{"{00000000-0000-4000-8000-000000000061}", "{00000000-0000-4000-8000-000000000021}", "Haus", 90},
                {"{00000000-0000-4000-8000-000000000062}", "{00000000-0000-4000-8000-000000000022}", "Hof", 30}};
    for (const auto& r : rows) {
        t.Insert();
        t.FieldByName("times_nr").SetValue(Variant(std::string(r.Nr)));
        t.FieldByName("project_nr").SetValue(Variant(std::string(r.Project)));
        t.FieldByName("parent_project_nr").SetValue(Variant(std::string(r.Project)));
        t.FieldByName("projectname").SetValue(Variant(std::string(r.Name)));
        t.FieldByName("accountmode").SetValue(Variant(2));
        t.FieldByName("TotalMinutesNeeded").SetValue(Variant(r.Minutes));
        t.Post();
    }
}

TEST(SumsListWindow, TheChartGetsTheSeriesAfterEveryFill) {
    HLTestApplication();
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID("{0B7E4C2A-6D19-4F83-A5C1-9E2D7B3F6A05}");
    TqdHLTreeReporting list;
    list.Env.HasRight = [](const std::string&) { return true; };
    list.Query.GroupBy = hlgbrpNone;
    THLSumsListBinding binding(core, list);
    TqdHLSumsListWindow window(core, list, binding);
    std::vector<THLSumsListChartSeries> filled;
    auto* chart = new QWidget;
    window.SetChart(chart, [&filled](const THLSumsListChartSeries& s) { filled.push_back(s); });
    window.Tree().Initialize(0);
    THLMemTable rows;
    Rows(rows);
    binding.Fill(rows);
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(filled.back().Caption, "Zeit benötigt");
    ASSERT_EQ(filled.back().Slices.size(), 2u);
    EXPECT_DOUBLE_EQ(filled.back().Slices[0].Value + filled.back().Slices[1].Value, 2.0);
    EXPECT_FALSE(chart->isHidden());
    list.ChartMode = hlcmNone;
    const std::size_t before = filled.size();
    window.CalcChart();
    EXPECT_TRUE(chart->isHidden());
    EXPECT_EQ(filled.size(), before);
}

} // namespace
} // namespace hl::test::reporting
