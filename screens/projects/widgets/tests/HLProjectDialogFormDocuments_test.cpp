// labels: ui sqlite
// The project dialog's documents tab on a new SQLite database: the preview panel beside the list.
#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/tests/HLProjectDialogFormFixture.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace hl::test::projectdialogform {

// A suite name of its own, so these cases are instantiated apart from ProjectDialogForm, whose
// SetUp supplies the database, the login and fEnv.
class ProjectDialogDocuments : public ProjectDialogForm {};

// The documents tab: with the preview switched on, the focused picture kept in the database is shown beside the list.
TEST_P(ProjectDialogDocuments, DocumentsTabPreviewsTheFocusedPicture) {
    // Declared before the form, so the directory outlives the dialog that works with the document
    // stored from it.
    QTemporaryDir dir;
    const QString file = dir.filePath("grundriss.png");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    const std::string nr =
        AddDocumentFromFile(file.toStdString(), "Grundriss", Id(5), Id(21), std::string(), std::string(), Id(1),
                            dtDatabase, nullptr, std::string(), std::string(), C());
    ASSERT_FALSE(nr.empty());
    Commit();
    System([](TSysConfiguration& s) { s.ModuleActiveDMS = true; });
    // Grant logs in again by writing into the context object that fEnv already points to, so the
    // new rights count for the form built next. Module and rights are set before Open, because the
    // tab's visibility is checked right after it.
    Grant(hlrights::ViewDocuments, hlrights::SeeDocumentsOfCompany);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsDocuments)));
    form.pcMain->setCurrentWidget(form.tsDocuments);
    ASSERT_NE(form.vtvDocuments, nullptr);
    EXPECT_NE(TreeTexts(form.vtvDocuments->Tree()).find("Grundriss"), std::string::npos);
    EXPECT_TRUE(form.paPreview->isHidden()) << "the preview starts off";
    form.vtvDocuments->Commands().ExecutePopupmenuCommand(pmcdPreviewOn);
    ASSERT_FALSE(form.paPreview->isHidden());
    const THLTreeNode* row = form.vtvDocuments->Core().Nodes().Find(nr);
    ASSERT_NE(row, nullptr);
    // The row is found by the key AddDocumentFromFile returned. Making its index the current one
    // is the focus change that the preview has to follow.
    form.vtvDocuments->Tree().View()->setCurrentIndex(form.vtvDocuments->Tree().Model().IndexOf(row));
    EXPECT_EQ(form.paPreview->toolTip().toStdString(), "grundriss.png");
    EXPECT_FALSE(form.paPreview->pixmap().isNull()) << "the picture written out and shown";
    form.vtvDocuments->Commands().ExecutePopupmenuCommand(pmcdPreviewOff);
    EXPECT_TRUE(form.paPreview->isHidden());

    // the list's own date filter: the tab's pickers follow it, and the next read of the tab keeps it
    form.vtvDocuments->Commands().ExecutePopupmenuCommand(pmcdFilterDateToday);
    // "Today" is a range of one day: the first and the second picker both hold Date(). "All"
    // further down leaves 0 in both, the value for no date.
    EXPECT_EQ(form.edDocumentsDate[0]->Date(), Date());
    EXPECT_EQ(form.edDocumentsDate[1]->Date(), Date());
    QTest::keyClick(form.edSearchDocuments, Qt::Key_Return);
    EXPECT_NE(TreeTexts(form.vtvDocuments->Tree()).find("Grundriss"), std::string::npos) << "added today";
    form.vtvDocuments->Commands().ExecutePopupmenuCommand(pmcdFilterDateAll);
    EXPECT_EQ(form.edDocumentsDate[0]->Date(), 0);
    EXPECT_EQ(form.edDocumentsDate[1]->Date(), 0);
}

// A TEST_P case runs only when its suite is instantiated. The lambda supplies the end of the
// test's name, here "/SQLITE".
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectDialogDocuments, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::projectdialogform
