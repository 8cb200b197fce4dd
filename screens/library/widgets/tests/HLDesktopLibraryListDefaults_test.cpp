// labels: ui sqlite
// What the lists take from the program by themselves once the library is installed, read as a user sees it: the task
// list reads the tasks' user fields (the shown ones offered for grouping, a grouping by one captioned by its
// definition, the values read with the rows) and tests Escape on the window it sits in; its date cells are written
// for their column's width.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"
#include "screens/library/widgets/tests/HLDesktopLibraryTaskList.h"

#include "core/HLFuncsDurationTexts.h"
#include "funcs/HLFuncsUserFields.h"
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/HLTreeTodo.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::library {
namespace {

class ListDefaults : public DesktopLibrary {};

// The caption of a top-level row of the list that begins with text; empty when there is none.
std::string GroupCaption(const TqdHLListCore& core, const std::string& text) {
    for (const auto& node : core.Nodes().Root().Children)
        for (const std::string& value : node->Values)
            if (value.rfind(text, 0) == 0) return value;
    return std::string();
}

TEST_P(ListDefaults, TheTaskListTakesTheTasksUserFields) {
    ASSERT_TRUE(HLWriteUserdefFields({"Farbe", "_Intern"}, "userfields_todos", *C()));
    Exec("update todo set userdefined1 = 'rot' where todo_nr = :t", THLDBParams::Texts({{"t", Id(70)}}));
    Commit();
    QWidget window;
    const std::unique_ptr<THLTodoListPart> list = TaskListPart(window, fContext, C(), Id(70));
    THLTodoListPart& part = *list;
    EXPECT_EQ(part.Commands->Facts.UserFieldCaption(1), "Farbe") << "offered in \"Gruppierung\"";
    EXPECT_EQ(part.Commands->Facts.UserFieldCaption(2), "") << "a hidden field is not offered";
    EXPECT_EQ(part.Commands->Facts.UserFieldCaption(3), "") << "no definition";
    EXPECT_EQ(part.Binding->ReadContext.Owner, &window) << "Escape is tested on the list's window";

    part.List.GroupBy = hlgbtdUserdef1;
    part.Tree->Read();
    for (int i = 0; i < 500 && GroupCaption(part.Core, "Farbe").empty(); ++i) QTest::qWait(10);
    EXPECT_EQ(GroupCaption(part.Core, "Farbe").rfind("Farbe: rot ", 0), 0u) << GroupCaption(part.Core, "Farbe");
}

TEST_P(ListDefaults, TheTaskListsDatesFollowTheirColumnsWidth) {
    const TDateTime created = EncodeDateTime(2026, 3, 4, 9, 30, 0);
    THLDBParams p;
    p.SetDateTime("d", created);
    p.Add("t", Variant(Id(70)));
    Exec("update todo set date_created = :d where todo_nr = :t", p);
    Commit();
    QWidget window;
    const std::unique_ptr<THLTodoListPart> list = TaskListPart(window, fContext, C(), Id(70));
    THLTodoListPart& part = *list;
    // the header dragged to a width; the texts follow when the list writes them again (here: a running task)
    int refresh = 0;
    const auto text = [&](int width) {
        part.Core.ColumnResized(vtcDateCreated, width);
        part.Binding->SetRunningTodo(Id(900 + ++refresh));
        return part.Core.Nodes().Find(Id(70))->Value(vtcDateCreated);
    };
    EXPECT_EQ(text(200), HLGetStartDateText(true, false, true, created, true)) << "wide: with the weekday";
    EXPECT_EQ(text(90), HLGetStartDateText(false, false, true, created, true));
    EXPECT_EQ(text(60), HLGetStartDateText(false, true, true, created, true)) << "narrow: the short form";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListDefaults, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
