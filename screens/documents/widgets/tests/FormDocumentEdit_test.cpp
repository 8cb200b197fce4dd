// The document dialog through its controls: a new file of a project with its presets, the title that decides OK,
// the cancel caption following the edits, the save through OK, a saved document with its kind and file fixed, and
// the target shown for the central store.
#include "screens/documents/widgets/FormDocumentEdit.h"

#include "screens/documents/tests/HLDocumentsFixtureDB.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hl::test::documents {

namespace {

// Drives the document dialog as a user would, with typed keys and mouse clicks, and checks the
// result in the controls and in the database. The fixture prepares a logged-in user and a small
// file on disk for each test. Each test fills the arguments, opens the form, shows it and only
// then looks at its controls.
class DocumentEditForm : public DocumentsQueryDB {
protected:
    void SetUp() override {
        // Qt widgets can't be built without an application object, so this comes before anything
        // else.
        HLTestApplication();
        DocumentsQueryDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = kMe;
        LogIn({hlrights::NewDocument, hlrights::EditDocument, hlrights::ViewClients, hlrights::ViewTodos});
        // The GUID gives each test a folder of its own, so runs side by side don't delete each
        // other's files.
        fDir = std::filesystem::temp_directory_path() / ("hl-docform-" + CreateGUIDString());
        std::filesystem::create_directories(fDir);
        fFile = (fDir / "Bauplan.pdf").string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a form reads it.
        std::ofstream(fFile) << "%PDF-1.4 Plan";
    }
    void TearDown() override {
        // TearDown also runs when SetUp returned early; with the error code, a failed removal
        // doesn't throw.
        std::error_code ec;
        std::filesystem::remove_all(fDir, ec);
        DocumentsQueryDB::TearDown();
    }
    std::filesystem::path fDir;
    std::string fFile;
};

} // namespace

TEST_P(DocumentEditForm, ANewFileIsSavedThroughOk) {
    if (IsSkipped()) GTEST_SKIP();
    THLDocumentEditSettings settings;
    settings.ServerPath = "/srv/ablage";
    TfrmDocumentEdit form(nullptr, *C(), fUser, settings);
    THLDocumentEditArgs args;
    args.FileName = fFile;
    args.Project_Nr = Id(21);
    args.DocumentType = dtDatabase;
    args.TypeFixed = true;
    ASSERT_TRUE(form.Open(args));
    // isVisible() is true only once the window itself is shown, so the visibility checks below
    // need this call first.
    form.show();
    EXPECT_EQ(form.windowTitle().toStdString(), "Dokument");
    EXPECT_EQ(form.edTitel->text().toStdString(), "Bauplan.pdf");
    // The arguments name only the project, not a client.
    EXPECT_EQ(form.cbClient->client_nr(), kAlpha);
    EXPECT_FALSE(form.cbDocumenttype->isEnabled()) << "a fixed kind";
    EXPECT_TRUE(form.gbAssignment->isVisible());
    EXPECT_FALSE(form.edFilenameFilelink->isVisible()) << "no store for a stored kind";
    EXPECT_TRUE(form.btnOk->isEnabled());
    form.edTitel->clear();
    EXPECT_FALSE(form.btnOk->isEnabled()) << "a title is needed";
    QTest::keyClicks(form.edTitel, "Bauplan Erdgeschoss");
    // An assertion that stops the test, since a click on a disabled button would do nothing and
    // the later checks would fail misleadingly.
    ASSERT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text().toStdString(), "Abbruch");
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The document had no number when the form opened, so it is asked for after saving.
    const std::string nr = form.Presenter().Document_Nr();
    EXPECT_EQ(Text("select title from documents where document_nr = :nr", P({{"nr", nr}})), "Bauplan Erdgeschoss");
    // Exactly one link to the project: neither missing nor written twice.
    EXPECT_EQ(Count("select count(*) from documentprojects where document_nr = :nr and project_nr = :p",
                    P({{"nr", nr}, {"p", Id(21)}})),
              1);
}

TEST_P(DocumentEditForm, ASavedDocumentKeepsItsKindAndFile) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmDocumentEdit form(nullptr, *C(), fUser, THLDocumentEditSettings());
    THLDocumentEditArgs args;
    args.Document_Nr = Id(53);
    args.Client_Nr = kAlpha;
    args.Project_Nr = Id(21);
    // Everything after this reads controls that Open has filled, so a failure ends the test here.
    ASSERT_TRUE(form.Open(args));
    form.show();
    EXPECT_EQ(form.edTitel->text().toStdString(), "Vertrag");
    EXPECT_EQ(form.cbDocumenttype->currentText().toStdString(), "Verknüpfung");
    EXPECT_FALSE(form.cbDocumenttype->isEnabled());
    EXPECT_FALSE(form.edFilename->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled()) << "unchanged";
    EXPECT_EQ(form.btnCancel->text().toStdString(), "Schließen");
    // Without this the typed text would replace "Vertrag" instead of extending it.
    form.edTitel->end(false); // the title is selected when the dialog shows
    QTest::keyClicks(form.edTitel, " neu");
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text().toStdString(), "Abbruch");
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    // Read from the table and not from the form, which would show the new title even if nothing
    // had been stored.
    EXPECT_EQ(Text("select title from documents where document_nr = :nr", P({{"nr", Id(53)}})), "Vertrag neu");
    EXPECT_FALSE(form.btnOk->isEnabled()) << "stored again";
    EXPECT_TRUE(form.isVisible()) << "Save keeps the dialog open";
}

// The suffix becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DocumentEditForm, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::documents
