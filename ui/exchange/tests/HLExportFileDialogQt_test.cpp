// The workbook export's file dialog as a user meets it: the name typed is the file written (with the workbook's
// extension added or put in place of another), and a file is replaced only after the question that names it.
#include "ui/exchange/HLExportFileDialogQt.h"

#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/HLFuncsExport.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestSystemRow.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

class ExportFileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        HLInstallExportFileDialog();
        // the program starts on its database, with nobody's settings of his own
        test::CreateSystemRow(fDB.Connection);
        fStart = std::make_unique<test::TProgramStart>(fDB.Connection);
        fData.AddFieldDef("NAME", TFieldType::ftString, 40);
        fData.CreateDataSet();
        fData.Append();
        fData.FieldByName("NAME").SetAsString("neu");
        fData.Post();
        fOptions.exportpath = fDir.Path();
        fOptions.exportfilename = "Zeiten.xlsx";
        fOptions.templatefilename = fDir / "none.xltm";
        fOptions.AddColumn("name", "Name", true, false, 0, hlftString);
    }
    void TearDown() override {
        HLSetExportFileDialog({});
        fStart.reset();
    }

    // The files of the folder with their contents (a workbook as "xlsx").
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(fDir.Path())) {
            const std::string text = test::ReadFile(e.path().string());
            files[e.path().filename().string()] = text.starts_with("PK") ? "xlsx" : text;
        }
        return files;
    }

    test::TempDir fDir{"hlxlsxdlg"};
    test::TSQLiteTestDB fDB;
    THLADConnection& fConnection = fDB.Connection;
    std::unique_ptr<test::TProgramStart> fStart;
    THLMemTable fData;
    THLExportOptions fOptions;
};

// Types the name into the file dialog and presses Enter, as a user does.
test::TModalScript::TStep Type(const std::string& name) {
    return [name](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_TRUE(dialog);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        edit->setText(QString::fromStdString(name));
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

TEST_F(ExportFileDialog, WritesTheConfirmedFileAndReplacesOnlyAfterTheQuestion) {
    struct TCase {
        std::string Typed;
        std::vector<std::string> Present; // files there before, each holding "alt"
        bool Replace;                     // the answer to the question, if one comes
        std::string Asked;                // the file the question names; empty: no question
        std::string Written;              // the file that holds the workbook afterwards; empty: none
    };
    const TCase cases[] = {
        {"Zeiten 01.01.2027", {"Zeiten 01.01.xlsx"}, true, "", "Zeiten 01.01.2027.xlsx"},
        {"Zeiten.XLSX", {"Zeiten.xlsx"}, false, "Zeiten.xlsx", ""},
        {"Zeiten.XLSX", {"Zeiten.xlsx"}, true, "Zeiten.xlsx", "Zeiten.xlsx"},
        {"alt.xls", {"alt.xls", "alt.xlsx"}, false, "alt.xlsx", ""},
        {"alt.xls", {"alt.xls", "alt.xlsx"}, true, "alt.xlsx", "alt.xlsx"},
        {"alt", {"alt.xls"}, true, "", "alt.xlsx"},
        // blanks typed around the name are no part of it
        {"Zeiten.xlsx ", {}, true, "", "Zeiten.xlsx"},
        {" Zeiten", {}, true, "", "Zeiten.xlsx"},
        {"Zeiten.xls ", {}, true, "", "Zeiten.xlsx"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed + (c.Replace ? " yes" : " no"));
        for (const auto& e : std::filesystem::directory_iterator(fDir.Path())) std::filesystem::remove(e.path());
        for (const std::string& f : c.Present) std::ofstream(fDir / f) << "alt";
        test::TInstalledDialogs<test::TQueuedDialogs> dialogs;
        dialogs->Answers = {c.Replace ? HLDialogIdYes : HLDialogIdNo};
        test::TModalScript modals;
        modals.Steps.push_back(Type(c.Typed));
        QWidget owner;
        std::string file;
        const bool written = ExportToExcel(fConnection, &owner, "Zeiten", fOptions, file, false, &fData);
        EXPECT_EQ(written, !c.Written.empty());
        std::vector<std::string> expectedShown;
        if (!c.Asked.empty())
            expectedShown.push_back("Datei ersetzen|Die Datei\n\n" + (fDir / c.Asked) +
                                    "\n\nbesteht bereits. Wollen Sie sie ersetzen?");
        EXPECT_EQ(dialogs->Shown, expectedShown);
        std::map<std::string, std::string> expected;
        for (const std::string& f : c.Present) expected[f] = "alt";
        if (!c.Written.empty()) {
            expected[c.Written] = "xlsx";
            EXPECT_EQ(file, fDir / c.Written);
        }
        EXPECT_EQ(Files(), expected);
    }
}

// The text export's dialog: a name typed with a dot keeps it and gets ".csv"; a name ending in ".csv" is written
// as typed.
TEST_F(ExportFileDialog, TheTextExportWritesTheTypedNameWithItsExtension) {
    const struct {
        std::string Typed;
        std::string Written;
    } cases[] = {
        {"bericht.2024", "bericht.2024.csv"},
        {"bericht", "bericht.csv"},
        {"Zeiten 01.01.2027", "Zeiten 01.01.2027.csv"},
        {"bericht.CSV", "bericht.CSV"},
        {"bericht.csv ", "bericht.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        for (const auto& e : std::filesystem::directory_iterator(fDir.Path())) std::filesystem::remove(e.path());
        test::TInstalledDialogs<test::TQueuedDialogs> dialogs;
        test::TModalScript modals;
        modals.Steps.push_back(Type(c.Typed));
        QWidget owner;
        std::string file = fDir / "Zeiten.csv";
        fData.First();
        ASSERT_TRUE(ExportDatasetToCSV(&owner, fData, "Zeiten", file, ";", true, false, false));
        EXPECT_EQ(file, fDir / c.Written);
        EXPECT_EQ(Files(), (std::map<std::string, std::string>{{c.Written, "NAME\r\n\"neu\"\r\n"}}));
        EXPECT_EQ(dialogs->Shown, std::vector<std::string>{});
    }
}

} // namespace
} // namespace hl
