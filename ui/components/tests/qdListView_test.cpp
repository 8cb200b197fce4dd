/*
 * Checks sorting, lookup, check boxes, grouping and HTML export of the list view on the same three
 * rows. The fixture fills the list before each test, so each starts with Datei10, Datei2 and
 * Datei1 in this order, and the expected row numbers depend on it. Changing or reordering these
 * rows changes what nearly every test expects.
 */
#include "ui/components/qdListView.h"

#include "tests/support/HLTestQt.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace hl {
namespace {

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.SetColumns({"Datei", "Geändert", "Größe"});
        Add("Datei10", "{A}", "01.03.2024 08:00", "2");
        Add("Datei2", "{B}", "15.02.2024", "");
        Add("Datei1", "{A}", "01.03.2024 17:00", "10");
    }
    // Sub-items are counted from 0 behind the caption: sub-item 0 is column 1, the date, and
    // sub-item 1 is column 2, the size.
    void Add(const std::string& caption, const std::string& guid, const std::string& date, const std::string& size) {
        TqdListViewItem* row = list.AddDataitem(caption, guid);
        row->SetSubItem(0, date);
        row->SetSubItem(1, size);
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> result;
        for (int i = 0; i < list.Count(); ++i) result.push_back(list.Item(i)->Caption());
        return result;
    }
    // Members are constructed in the order of their declaration and before SetUp runs. The
    // application therefore has to be created by a member standing above the list, not in SetUp.
    struct App {
        App() { test::HLTestApplication(); }
    } app; // before the list
    TqdListView list;
};

TEST_F(ListViewTest, ColumnClicksSortDownThenUp) {
    // The first click sorts downwards by the number in the text: 10, 2, 1. That equals the order
    // of insertion, so the direction is checked too; the second click is the one that visibly
    // moves rows.
    list.ColumnClick(0);
    EXPECT_EQ(list.ColumnDirection(0), 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Datei10", "Datei2", "Datei1"}));
    list.ColumnClick(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Datei1", "Datei2", "Datei10"}));
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Datei1"); // what the user sees follows
    list.ShowSortInHeader = true;
    list.ColumnClick(2);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Datei1", "Datei10", "Datei2"})); // 10, 2, then empty
    EXPECT_TRUE(list.header()->isSortIndicatorShown());
    EXPECT_EQ(list.header()->sortIndicatorSection(), 2);
}

TEST_F(ListViewTest, DateColumnComparesWholeDays) {
    // The rows of 1 March differ only in their time, 08:00 and 17:00. Were the time compared,
    // Datei1 would come first.
    list.ColumnClick(1);                           // the first row's text is a date: date mode
    EXPECT_EQ(list.Item(2)->Caption(), "Datei2");  // down: the February date last
    EXPECT_EQ(list.Item(0)->Caption(), "Datei10"); // the two March times compare equal: order kept
}

TEST_F(ListViewTest, FindAndSelect) {
    // Rows 0 and 2 both carry "{A}", so this settles which duplicate is found.
    EXPECT_EQ(list.FindDataitem("{A}"), &list.Item(2)->Data()); // the lower one
    EXPECT_EQ(list.FindDataitem(""), nullptr);
    // The search by name ignores case and takes the asterisk as a wildcard: both Datei10 and
    // Datei1 match, and again the lower row is returned.
    EXPECT_EQ(list.FindDataitemByName("datei1*"), &list.Item(2)->Data());
    list.SetSelectedGuid("{B}");
    EXPECT_EQ(list.SelectedGuid(), "{B}");
    EXPECT_TRUE(list.Item(1)->isSelected());
    // An empty guid selects no row and clears the selection made before.
    list.SetSelectedGuid("");
    EXPECT_EQ(list.SelectedDataitem(), nullptr);
    // Deleting by the data pointer must remove the row from the list's own count and from the tree
    // widget alike.
    list.DeleteDataitem(&list.Item(0)->Data());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.topLevelItemCount(), 2);
}

TEST_F(ListViewTest, CheckBoxesToggleAndCount) {
    list.SetCheckboxes(true);
    QSignalSpy toggles(&list, &TqdListView::Toggle);
    list.Item(0)->SetChecked(true);
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_EQ(list.CheckCount(), 1);
    list.CheckAll();
    EXPECT_EQ(list.CheckCount(), 3);
    list.UncheckAll();
    EXPECT_EQ(list.CheckCount(), 0);
}

TEST_F(ListViewTest, GroupRows) {
    // The number given here is what a row's GroupId refers to.
    list.AddGroup("Bilder", 1);
    list.AddGroup("Texte", 2, 2);
    list.Item(0)->GroupId = 1;
    list.Item(1)->GroupId = 2;
    list.Item(2)->GroupId = 1;
    // Grouping puts the rows below group rows: two groups remain at the top, and rows 0 and 2
    // become the children of "Bilder". Switching it off brings all three rows back to the top
    // level.
    list.SetGroupViewEnabled(true);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Bilder");
    EXPECT_EQ(list.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(list.GetGroupname(2), "Texte");
    EXPECT_EQ(list.GetGroupname(7), "");
    list.SetGroupViewEnabled(false);
    EXPECT_EQ(list.topLevelItemCount(), 3);
}

TEST_F(ListViewTest, HTMLExport) {
    // The process number keeps simultaneous runs apart. The folder is not created here, so
    // SaveToHTML has to create it.
    const auto dir = std::filesystem::temp_directory_path() / ("hl_listview_w_" + std::to_string(::getpid()));
    list.setObjectName("lvFiles");
    list.Item(0)->SetCaption("<b>Datei10</b>");
    // The name is passed with .txt and the file is read back as .html, so the export replaces the
    // extension.
    ASSERT_TRUE(list.SaveToHTML((dir / "liste.txt").string(), false, false));
    std::ifstream in(dir / "liste.html");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<title>HTML-Ansicht: lvFiles</title>"), std::string::npos);
    // Markup in a caption must arrive as text, with its angle brackets escaped.
    EXPECT_NE(text.str().find("<td>&lt;b&gt;Datei10&lt;/b&gt;</td>"), std::string::npos);
    // Datei2 has no size, the one empty value in the rows, and it is written as a dash.
    EXPECT_NE(text.str().find("<td>-</td>"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace hl
