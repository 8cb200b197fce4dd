// labels: ui sqlite
// The sweep through the report windows with the library installed on the fixture database (the hour booked on the
// main project): the sums list and the project analytics list read their rows, and every enabled entry of their
// toolbars and context menus shows an effect. The export of the sums list goes through the export options and the
// installed file dialog: the file the user chooses is written, Cancel writes nothing, and the name the list
// proposes never replaces a file unasked.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include <QFileDialog>
#include <QToolBar>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hl::test::library {
namespace {

// the windows this file sweeps
const TSwept kSwept({"Summen", "Gewinn/Verlust"});

class SweepReports : public Sweep {};

// Focuses the first row of the kind (a summed row, not a group or the footer).
bool FocusFirst(TqdHLCustomTree& tree, int kind) {
    for (const THLTreeNode* node : tree.List().Nodes().All())
        if (node->Kind == kind) return FocusRow(tree, node->Key);
    return false;
}

TEST_P(SweepReports, SumsListEveryEnabledEntryShowsAnEffect) {
    TSumsList sums(fContext, C());
    ASSERT_TRUE(FocusFirst(sums.Window.Tree(), ntrpReportItem));
    const auto onRow = [&] {
        if (!FocusFirst(sums.Window.Tree(), ntrpReportItem)) {
            sums.Core.Read();
            FocusFirst(sums.Window.Tree(), ntrpReportItem);
        }
    };
    const std::vector<std::string> silent = SweepList("Summen", sums.Window, sums.Window.Tree(), onRow);
    EXPECT_GT(fTriggered, 10);
    EXPECT_EQ(silent, std::vector<std::string>());
}

TEST_P(SweepReports, AnalyticsListEveryEnabledEntryShowsAnEffect) {
    TAnalyticsList analytics(fContext, C());
    TqdHLListCore& core = analytics.Core;
    TqdHLTreeReportingAnalyticsWindow& window = analytics.Window;
    ASSERT_TRUE(FocusFirst(*window.Tree(), ntrpaReportItem));
    const auto onRow = [&] {
        if (!FocusFirst(*window.Tree(), ntrpaReportItem)) {
            core.Read();
            FocusFirst(*window.Tree(), ntrpaReportItem);
        }
    };
    const std::vector<std::string> silent = SweepList("Gewinn/Verlust", window, *window.Tree(), onRow);
    EXPECT_GT(fTriggered, 10);
    EXPECT_EQ(silent, std::vector<std::string>());
}

QAction* Entry(TqdHLCustomTree& tree, const QString& text) {
    for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
        if (bar)
            for (QAction* a : bar->actions())
                if (a->text() == text) return a;
    return nullptr;
}

// The export options confirmed, then the file dialog answered with the file (or cancelled when it is empty).
std::deque<TModalScript::TStep> OptionsThenFile(std::string file) {
    const TModalScript::TStep options = [](QWidget& modal) {
        auto* dialog = qobject_cast<QDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
        ASSERT_EQ(qobject_cast<QFileDialog*>(&modal), nullptr) << "the options come first";
        dialog->accept();
    };
    const TModalScript::TStep choose = [file](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
        if (file.empty()) {
            dialog->reject();
            return;
        }
        test::TypeFileAndAccept(*dialog, file);
    };
    return {options, choose};
}

TEST_P(SweepReports, TheSumsListsExportWritesTheFileTheUserChoosesAndNothingOnCancel) {
    TSumsList sums(fContext, C());
    ASSERT_TRUE(FocusFirst(sums.Window.Tree(), ntrpReportItem));
    QAction* exportEntry = Entry(sums.Window.Tree(), "Export");
    ASSERT_NE(exportEntry, nullptr);
    ASSERT_TRUE(exportEntry->isEnabled());
    const std::filesystem::path chosen = fFolder / "Summen März.xlsx";

    fModals->Steps = OptionsThenFile(chosen.string());
    exportEntry->trigger();
    ASSERT_TRUE(std::filesystem::exists(chosen)) << ::testing::PrintToString(fModals->Opened);
    EXPECT_GT(std::filesystem::file_size(chosen), 0u);
    EXPECT_EQ(fShellOpen.FOpened, std::vector<std::string>{chosen.string()}) << "the written workbook opens";
    const std::size_t windows = fModals->Opened.size();
    EXPECT_EQ(windows, 2u) << ::testing::PrintToString(fModals->Opened);

    // Cancel in the file dialog: nothing written, nothing opened.
    std::filesystem::remove(chosen);
    fModals->Steps = OptionsThenFile(std::string());
    exportEntry->trigger();
    EXPECT_EQ(fModals->Opened.size(), windows + 2) << ::testing::PrintToString(fModals->Opened);
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(fShellOpen.FOpened.size(), 1u);

    // The file chosen exists: the question comes first, and No keeps it (the dialog asks again, then Cancel).
    std::ofstream(chosen) << "kept";
    fDialogs->Answer = HLDialogIdNo;
    fModals->Steps = OptionsThenFile(chosen.string());
    exportEntry->trigger();
    std::ifstream in(chosen);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(fShellOpen.FOpened.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepReports, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
