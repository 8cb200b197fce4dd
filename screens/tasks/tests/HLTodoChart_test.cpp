// The task list's pie chart: the needed hours of the task rows, or of the category rows with the category grouping;
// rows without needed time give no slice; the chart hides with the chart mode "none".
#include "screens/tasks/HLTodoChart.h"

#include "screens/tasks/tests/HLTodoTestRows.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

std::string Slices(const THLChartData& chart) {
    std::string text;
    for (const THLChartSlice& s : chart.Slices) text += s.Caption + "=" + std::to_string(s.Value).substr(0, 4) + " ";
    return text;
}

TEST(TodoChart, HoursOfTasksOrCategories) {
    THLTreeNodes nodes;
    TTodoRec category;
    category.Nodetype = nttdCategory;
    category.groupbytext = "Ausführung";
    category.minutesneeded = 180;
    THLTreeNode* group = test::AddTodoRow(nodes.Root(), category);
    for (const auto& [nr, subject, minutes] :
         {std::tuple{"{A}", "Dach", 120}, std::tuple{"{B}", "Fenster", 60}, std::tuple{"{C}", "Keller", 0}}) {
        TTodoRec task = test::TodoTask(nr, subject);
        task.minutesneeded = minutes;
        test::AddTodoRow(*group, task);
    }
    TqdHLTreeTodoBase list;
    const struct {
        bool ByCategory;
        std::string Expected;
    } cases[] = {{false, "Dach=2.00 Fenster=1.00 "}, {true, "Ausführung=3.00 "}};
    for (const auto& c : cases) {
        list.GroupByCategory = c.ByCategory;
        const THLChartData chart = HLTodoChartData(list, nodes);
        EXPECT_EQ(Slices(chart), c.Expected) << c.ByCategory;
        EXPECT_EQ(chart.SeriesCaption, "Zeit benötigt");
        EXPECT_EQ(chart.ValueFormat, "%0.2fh");
    }
    list.ChartMode = hlcmShowTimes;
    EXPECT_TRUE(HLTodoChartVisible(list));
    list.ChartMode = hlcmNone;
    EXPECT_FALSE(HLTodoChartVisible(list));
}

} // namespace

} // namespace hl
