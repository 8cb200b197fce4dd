// labels: ui sqlite
// The workbook export of the client dialog's time-entry, task, invoice and quote lists follows the user's Excel setting
// alike, in the context menu and on the toolbar, with the library installed on the fixture database
// (HLDesktopLibrarySweep.h).
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"

namespace hl::test::library {
namespace {

class ExcelSetting : public SweepOnRecords {};

TEST_P(ExcelSetting, TheTimeTaskAndInvoiceListsOfferTheExportByTheUsersSetting) {
    for (const bool excel : {true, false}) {
        SCOPED_TRACE(testing::Message() << "Excel " << excel);
        SetUnstoredSetting([excel](TConfiguration& s) { s.UseExcel = excel; });
        const std::unique_ptr<TfrmClientEdit> dialog = OpenClientDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->resize(1100, 600);
        dialog->show();
        for (const char* caption : {"Zeiten", "Aufgaben", "Rechnungen", "Angebote"}) {
            SCOPED_TRACE(caption);
            QWidget* page = ShowPage(*dialog, caption);
            ASSERT_NE(page, nullptr);
            TqdHLCustomTree* tree = page->findChild<TqdHLCustomTree*>();
            ASSERT_NE(tree, nullptr);
            // some lists read on a thread of their own
            for (int i = 0; i < 500 && FirstRowKey(*tree).empty(); ++i) QTest::qWait(10);
            ASSERT_TRUE(FocusRow(*tree, FirstRowKey(*tree)));
            const TqdHLListCore& core = tree->List();
            const std::map<std::string, bool> shown = MenuItems(core.BuildContextMenu(-1));
            EXPECT_EQ(shown.count("Export nach Excel"), excel ? 1U : 0U) << testing::PrintToString(shown);
            // the toolbar: the export button that writes the workbook, or the workbook in the export's drop-down
            for (const THLListCommand& command : core.Commands) {
                if (command.Text != "Export" || !core.CommandVisible(command)) continue;
                if (command.Style == hlcsDropDown)
                    EXPECT_EQ(MenuItems(command.Menu(core)).count("Excel (.xls)"), excel ? 1U : 0U);
                else
                    EXPECT_TRUE(excel) << "the export button without the Excel setting";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExcelSetting, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
