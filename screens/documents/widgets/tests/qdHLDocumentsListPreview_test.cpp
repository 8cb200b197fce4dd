// labels: sqlite ui
// The document list window on a database: the preview panel that the "Vorschau" button shows beside the rows with
// the focused stored document, and Ctrl+P printing the list's documents through the program's outputs.
#include "screens/documents/widgets/qdHLDocumentsList.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "model/documents/HLFuncsDMS.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/documents/tests/HLDocumentsFixtureDB.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

#include <fstream>

#include <gtest/gtest.h>

namespace hl {
namespace {

using test::patchlevel::Id;

// Runs the list window against the documents of a real SQLite database, where the rights, the
// stored document and the query all come from the base fixture.
class DocumentsListWindowDB : public test::documents::DocumentsQueryDB {
protected:
    // The application object is set up first, since no widget can be created without one.
    void SetUp() override {
        test::HLTestApplication();
        DocumentsQueryDB::SetUp();
    }
};

TEST_P(DocumentsListWindowDB, PreviewOfTheFocusedDocumentAndCtrlP) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLRPEnsureGuiApplication();
    // The same user number is used for the connection, as the document's user and for the desktop
    // context, so all parts of the test act as one user.
    C()->HLUserNr = kMe;
    LogIn({hlrights::SeeDocumentsOfCompany, hlrights::ViewDocuments, hlrights::EditDocument});
    test::TempDir dir("hldocpreview");
    const std::string file = dir / "aufmass.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // AddDocumentFromFile reads it.
    std::ofstream(file) << "Dachfenster messen\n";
    // The document is filed under project Id(21), the one the list filters by below; under another
    // project Read would not find its row.
    const std::string nr = AddDocumentFromFile(file, "Aufmaß", kAlpha, Id(21), kEmpty, kGeneral, kMe, dtDatabase,
                                               nullptr, std::string(), std::string(), C());
    ASSERT_FALSE(nr.empty());
    // The list gets only a pointer to the store, which is therefore declared first and outlives
    // it.
    TqdMemIniFile store;
    TqdHLDocumentsList list(fUser, *C());
    list.Context = fStart->ContextPtr(kMe);
    list.Core().Store = &store;
    list.Definition().Filter.MasterProject_Nr = Id(21);
    list.Definition().Filter.FollowServerFileLinks = false;
    list.Tree().Initialize(0);
    list.Core().SetVisibilitymode(hlvmAll);
    list.resize(900, 400);
    // isVisible is false for every child of a hidden window, so the checks of the preview panel
    // mean something only after show.
    list.show();
    // Read takes the number of the document to focus, which gives the preview its document.
    ASSERT_TRUE(list.Read(nr));
    EXPECT_EQ(list.SelectedDocument_Nr(), nr);
    EXPECT_FALSE(list.Preview().isVisible());
    // The button is found by its command number, independent of caption and position.
    QAction* preview = HLFindToolbutton(list.Tree().Toolbar(), pmcdPreviewSwitch);
    ASSERT_TRUE(preview);
    preview->trigger();
    EXPECT_TRUE(list.Preview().isVisible());
    EXPECT_EQ(list.Preview().Kind(), pkText);
    EXPECT_NE(list.Preview().TextView()->toPlainText().toStdString().find("Dachfenster messen"), std::string::npos);
    // The same action switches the panel off again.
    preview->trigger();
    EXPECT_FALSE(list.Preview().isVisible());

    // Takes the place of the print dialogs: the options are accepted unchanged, and the prepared
    // pages are kept as plain text instead of going to a printer.
    struct TOutputs : THLDocumentPrintOutputs {
        bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
        bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo&) override {
            Text = pages.PlainText();
            return true;
        }
        std::string Text;
    };
    auto outputs = std::make_shared<TOutputs>();
    // The context is replaced after the rows were read; the next command must use the new outputs
    // while rows and focus stay. The context holds a plain pointer, so outputs has to live until
    // the key press is handled.
    list.Context = fStart->ContextPtr(kMe, {.Outputs = outputs.get()});
    QTreeView* view = list.Tree().View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    // The first text belongs to the report itself, the second is the title of the stored document,
    // so the page is shown to contain the list's rows as well.
    EXPECT_NE(outputs->Text.find("Dokumentenliste"), std::string::npos) << outputs->Text;
    EXPECT_NE(outputs->Text.find("Aufmaß"), std::string::npos) << outputs->Text;
}

// A read-only list keeps "Liste drucken" in its menu, but Ctrl+P prints only a list that may be changed.
TEST_P(DocumentsListWindowDB, CtrlPPrintsOnlyAnEditableList) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLRPEnsureGuiApplication();
    C()->HLUserNr = kMe;
    LogIn({hlrights::SeeDocumentsOfCompany, hlrights::ViewDocuments, hlrights::EditDocument});
    test::TempDir dir("hldocctrlp");
    const std::string file = dir / "angebot.txt";
    std::ofstream(file) << "Angebot\n";
    const std::string nr = AddDocumentFromFile(file, "Angebot", kAlpha, Id(21), kEmpty, kGeneral, kMe, dtDatabase,
                                               nullptr, std::string(), std::string(), C());
    ASSERT_FALSE(nr.empty());
    // Here only the number of print dialogs matters; returning true from ReportOptions lets the
    // command get that far.
    struct TOutputs : THLDocumentPrintOutputs {
        bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
        bool PrintDialog(const THLRPPrepared&, const THLDocumentPrintInfo&) override {
            ++Printed;
            return true;
        }
        int Printed = 0;
    };
    // Declared outside the loop because the context of each list holds only a plain pointer to it.
    auto outputs = std::make_shared<TOutputs>();
    // Each pass builds a new list, so nothing carries over from the read-only one; the counter is
    // set back for the same reason.
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly);
        outputs->Printed = 0;
        TqdMemIniFile store;
        TqdHLDocumentsList list(fUser, *C());
        list.Context = fStart->ContextPtr(kMe, {.Outputs = outputs.get()});
        list.Core().Store = &store;
        list.Core().ReadOnly = readOnly;
        list.Definition().Filter.MasterProject_Nr = Id(21);
        list.Definition().Filter.FollowServerFileLinks = false;
        list.Tree().Initialize(0);
        list.Core().SetVisibilitymode(hlvmAll);
        list.show();
        ASSERT_TRUE(list.Read(nr));
        // Stays false when the menu has no print entry at all, so the check covers a missing, a
        // hidden and a disabled entry.
        bool menuPrint = false;
        for (const THLMenuItem& i : list.Core().BuildContextMenu())
            if (i.Command == pmcdPrint) menuPrint = i.Visible && i.Enabled;
        EXPECT_TRUE(menuPrint);
        QTreeView* view = list.Tree().View();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        // The editable pass also proves that the key reaches the list, so the 0 of the read-only
        // pass is not just a lost key press.
        EXPECT_EQ(outputs->Printed, readOnly ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentsListWindowDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores, and no duplicates.
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
