// labels: unit
#include "ui/qdListViewRules.h"

#include "platform/HLShellOpen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace hl {
namespace {

TEST(qdListViewRules, NaturalOrder) {
    // The sign column is the expected order of a against b. Two dates are compared as dates, so
    // 01.03. comes after 15.02. although 1 is less than 15. Times 08:00 and 17:00 of one day are 9
    // hours or 0.375 days apart, which counts as equal. The long digit runs do not fit a 64-bit
    // integer either, so digits cannot simply be converted before they are compared.
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Datei2", "Datei10", -1},
        {"Datei10", "Datei2", 1},
        {"Datei", "Datei", 0},
        {"a", "B", -1}, // the locale's order, not the code points
        {"b", "A", 1},
        {"a", "A", -1}, // case-sensitive: lower case first
        {"Datei", "Datei2", -1},
        {"x99999999999999999999", "x100000000000000000000", -1}, // beyond 32 bits
        {"01.03.2024", "15.02.2024", 1},                         // dates by date
        {"01.03.2024 08:00", "01.03.2024 17:00", 0},             // less than half a day
        {"Version 1.10", "Version 1.9", 1},
        {"2", "10", -1}, // numbers are no dates
        {"45", "7", 1},
    };
    for (const Case& c : cases) {
        const int r = HLNaturalCompare(c.a, c.b);
        // Only the sign of the result is compared, so the function may return any positive or
        // negative number.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
}

TEST(qdListViewRules, RowComparison) {
    // The values after the sub-item texts are the row's image, the sub-item images, the row's
    // object number and the sub-items' object numbers. Column 0 means the caption and column n the
    // sub-item n - 1.
    TqdListRow morning{"A", {"01.03.2024 08:00"}, 2, {5}, 7, {30}};
    TqdListRow evening{"A", {"01.03.2024 17:00"}, 1, {3}, 9, {10}};
    // The sub-item images 5 and 3 would give 1 here. The result 0 shows that date mode stops at
    // the dates.
    EXPECT_EQ(HLListCompareRows(morning, evening, 1, true, false), 0);  // date mode: the image does not decide
    EXPECT_EQ(HLListCompareRows(morning, evening, 0, false, false), 1); // equal captions: row images
    // Object mode compares numbers instead of texts: 30 against 10 for the sub-item here, 7
    // against 9 for the row itself in the next check.
    EXPECT_EQ(HLListCompareRows(morning, evening, 1, false, true), 1);  // object mode
    EXPECT_EQ(HLListCompareRows(morning, evening, 0, false, true), -1);
    // A column that does not exist makes all rows equal instead of reading past the sub-items.
    EXPECT_EQ(HLListCompareRows(morning, evening, -1, false, false), 0);
    EXPECT_EQ(HLListCompareRows(morning, evening, 2, false, false), 0); // beyond the sub-items
    TqdListRow unreadable{"B", {"kein Datum"}};
    EXPECT_EQ(HLListCompareRows(unreadable, morning, 1, true, false), -1); // read as 0
}

TEST(qdListViewRules, SortAndColumnClicks) {
    std::vector<TqdListRow> rows = {{"Datei10"}, {"Datei2"}, {"datei3"}};
    // Direction 0 sorts upwards and 1 downwards. Lower case sorts before upper case, which puts
    // "datei3" ahead of "Datei2".
    HLListSortRows(rows, 0, 0, false, false);
    EXPECT_EQ(rows[0].Caption, "datei3"); // the text runs decide before the numbers
    EXPECT_EQ(rows[1].Caption, "Datei2");
    EXPECT_EQ(rows[2].Caption, "Datei10");
    HLListSortRows(rows, 0, 1, false, false);
    EXPECT_EQ(rows[0].Caption, "Datei10");
    // A new column sorts down first, each further click toggles.
    EXPECT_EQ(HLListColumnClickDirection(0, 2, 0), 1);
    // The arguments are the column sorted so far, the clicked column and the current direction.
    EXPECT_EQ(HLListColumnClickDirection(2, 2, 1), 0);
    EXPECT_EQ(HLListColumnClickDirection(2, 2, 0), 1);
}

TEST(qdListViewRules, FindDataitems) {
    TListviewDataItem a, b, c;
    // The first and the last item share this key on purpose, to show which one a search returns.
    a.guid_nr = "{1}";
    b.guid_nr = "{2}";
    b.guid1 = "x";
    c.guid_nr = "{1}";
    const std::vector<const TqdDataSlots*> items = {&a, &b, &c};
    EXPECT_EQ(HLFindDataitemIndex(items, "{1}"), 2); // searched from the end
    // The optional third argument must match guid1 as well; with "y" the same item is not found.
    EXPECT_EQ(HLFindDataitemIndex(items, "{2}", "x"), 1);
    EXPECT_EQ(HLFindDataitemIndex(items, "{2}", "y"), -1);
    EXPECT_EQ(HLFindDataitemIndex(items, ""), -1);
    const std::vector<std::string> captions = {"Rechnung 1", "Angebot", "rechnung 2"};
    // The pattern ignores case and takes * as a wildcard. Indexes 0 and 2 both match, and the
    // search from the end returns 2.
    EXPECT_EQ(HLFindCaptionIndexFromEnd(captions, "RECHNUNG*"), 2);
    EXPECT_EQ(HLFindCaptionIndexFromEnd(captions, ""), -1);
    EXPECT_EQ(HLFindCaptionIndex(captions, "rechnung*", 0), 0);
    // The last argument is the index where the forward search begins, so starting at 1 skips the
    // match at 0.
    EXPECT_EQ(HLFindCaptionIndex(captions, "rechnung*", 1), 2);
}

TEST(qdListViewRules, AssignKeepsHintAndFontStyle) {
    TListviewDataItem source, target;
    source.FCaption = "Neu";
    source.guid_nr = "{S}";
    source.Hint = "Hinweis";
    source.FFontStyle = 1;
    source.Integer2 = 42;
    source.FBackgroundColor = 0xFF;
    target.Hint = "alt";
    // The target differs from the source in hint and font style beforehand, so the checks below
    // can tell a copied field from a kept one.
    target.assign(source);
    EXPECT_EQ(target.FCaption, "Neu");
    EXPECT_EQ(target.guid_nr, "{S}");
    EXPECT_EQ(target.Integer2, 42);
    EXPECT_EQ(target.FBackgroundColor, 0xFF);
    EXPECT_EQ(target.Hint, "alt");
    EXPECT_EQ(target.FFontStyle, 0);
    // Clearing empties the data slots but keeps the key, so the item can still be found by it.
    target.ClearSlots();
    EXPECT_EQ(target.Integer2, 0);
    EXPECT_EQ(target.guid_nr, "{S}");
}

TEST(qdListViewRules, HTMLExportEscapesEveryText) {
    const std::vector<TqdListRow> rows = {{"<script>alert(1)</script>", {"A & B", ""}},
                                          {"Müller \"GmbH\"", {"x", "y"}}};
    // The last argument centres the header cells. An empty cell is written as "-", as the first
    // row shows in its third column.
    const std::string html = HLListToHTML("lvUsers", {"Name", "Firma", "Ort"}, rows, true);
    const std::string expected = "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>HTML-Ansicht: lvUsers</title>\n"
                                 "</head>\n<table border=\"1\" bordercolor=\"#000000\">\n<tr>\n"
                                 "<td><b><center>Name</center></b></td>\n<td><b><center>Firma</center></b></td>\n"
                                 "<td><b><center>Ort</center></b></td>\n</tr>\n"
                                 "<tr>\n<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>\n<td>A &amp; B</td>\n"
                                 "<td>-</td>\n</tr>\n"
                                 "<tr>\n<td>Müller &quot;GmbH&quot;</td>\n<td>x</td>\n<td>y</td>\n</tr>\n"
                                 "</table>\n</html>\n";
    EXPECT_EQ(html, expected);
    EXPECT_NE(HLListToHTML("l", {"Name"}, {}, false).find("<td><b>Name</b></td>"), std::string::npos);
}

TEST(qdListViewRules, SaveToHTMLFile) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("hl_listview_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    THLFakeShellOpen shell;
    // The fake is declared before the scope object, so it outlives it and is still there when the
    // scope ends.
    THLScopedShell scoped(shell);
    EXPECT_EQ(HLListHTMLFileName("/x/liste.txt"), "/x/liste.html");
    // The folder "neu" does not exist yet and must be created on the way. The extension .txt is
    // replaced by .html, and the last argument opens the written file through the shell.
    ASSERT_TRUE(HLListSaveToHTML((dir / "neu" / "liste.txt").string(), "lv", {"A"}, {{"1"}}, false, true));
    std::ifstream in(dir / "neu" / "liste.html");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<td>1</td>"), std::string::npos);
    ASSERT_EQ(shell.FOpened.size(), 1u);
    // A folder that already bears the target's name makes the write fail, and the function has to
    // report that as false.
    std::filesystem::create_directories(dir / "blocked.html");
    EXPECT_FALSE(HLListSaveToHTML((dir / "blocked").string(), "lv", {"A"}, {}, false, false)); // a folder
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace hl
