/*
 * Drives the dialog's presenter without a window: a test fills the arguments, opens a presenter,
 * reads and changes its public fields, saves, and checks the outcome by SQL. The fixture supplies
 * the logged-in user, a directory of its own with one file, scripted answers to the message boxes
 * and a settings store in memory. Arguments and settings have to be complete before a presenter is
 * made and opened, because the presets and the state of the buttons are read from it right
 * afterwards.
 */
#pragma once
// The document dialog's rules on a database: a new document with its presets stored through the document store
// with the dialog's fields and link, the checks of the save buttons with their messages, the kinds offered for a
// file of the temporary folder, a saved document changed and its links moved, and a document of another table's
// record without options.
#include "screens/documents/HLDocumentEdit.h"
#include "screens/documents/tests/HLDocumentsFixtureDB.h"

#include "core/qdHLDialogsExt.h"

namespace hl::test::documents {

class DocumentEditDB : public DocumentsQueryDB {
protected:
    void SetUp() override {
        DocumentsQueryDB::SetUp();
        // A skip or a fatal failure leaves only the function it occurs in, so the base class's
        // SetUp returns here normally and the state must be asked before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = kMe;
        LogIn({hlrights::NewDocument, hlrights::EditDocument, hlrights::ViewTodos});
        // The GUID gives each test a directory of its own, so files left by an aborted run or
        // written by a parallel one do not get in the way. The folder tmp below it plays the
        // temporary folder of the settings.
        fDir = std::filesystem::temp_directory_path() / ("hl-docedit-" + CreateGUIDString());
        std::filesystem::create_directories(fDir / "tmp");
        fFile = (fDir / "Angebot Dach.pdf").string();
        // The stream is a temporary object and closes at the end of the statement, so the file is
        // completely on disk before a presenter looks at it.
        std::ofstream(fFile) << "%PDF-1.4 Angebot";
        fDialogs = std::make_shared<TScriptedDialogs>(mrOk);
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // The interaction is set for the whole program; left in place, it would answer the message
        // boxes of later tests with this test's script.
        HLSetDialogInteraction(nullptr);
        std::error_code ec;
        // With the error code a failed removal does not throw, so the base class's TearDown still
        // runs. After a skipped SetUp the path is empty and nothing is removed.
        std::filesystem::remove_all(fDir, ec);
        DocumentsQueryDB::TearDown();
    }
    THLDocumentEditSettings Settings() const {
        THLDocumentEditSettings s;
        s.TempDir = (fDir / "tmp").string();
        return s;
    }
    std::filesystem::path fDir;
    std::string fFile;
    std::shared_ptr<TScriptedDialogs> fDialogs;
    TqdMemIniFile fStore;
};

TEST_P(DocumentEditDB, ANewDocumentIsStoredWithItsFieldsAndLink) {
    if (IsSkipped()) GTEST_SKIP();
    THLDocumentEditPresenter p(
        *C(), fUser, [] { return EncodeDate(2026, 4, 1); }, Settings(), &fStore);
    THLDocumentEditArgs args;
    args.FileName = fFile;
    args.Project_Nr = Id(22);
    args.DocumentType = dtDatabase;
    ASSERT_TRUE(p.Open(args));
    EXPECT_TRUE(p.IsNew());
    EXPECT_EQ(p.Client_Nr, kAlpha) << "the project's client";
    EXPECT_EQ(p.Title, "Angebot Dach.pdf");
    EXPECT_EQ(p.DocumentFolder_Nr, kEmpty);
    EXPECT_EQ(p.DocumentNumber, 11) << "after the highest";
    EXPECT_EQ(p.FileLabel(), "&Dateiname");
    EXPECT_TRUE(p.AssignmentVisible());
    EXPECT_FALSE(p.ParameterVisible());
    EXPECT_TRUE(p.OkEnabled());
    EXPECT_EQ(p.CancelCaption(), "Abbruch");
    p.Title = "Angebot für das Dach";
    p.Keywords = "Dach; Angebot";
    p.Comment = "mit Fenstern";
    // Replaces the proposed 11, so that the 40 found in the table below shows that the field's
    // value is stored and not the proposal.
    p.DocumentNumber = 40;
    ASSERT_TRUE(p.CheckSave(nullptr));
    ASSERT_TRUE(p.Save(nullptr));
    const std::string nr = p.Document_Nr();
    const auto field = [&](const char* column) {
        return Text(std::string("select ") + column + " from documents where document_nr = :nr", P({{"nr", nr}}));
    };
    EXPECT_EQ(field("title"), "Angebot für das Dach");
    EXPECT_EQ(field("keywords"), "Dach; Angebot");
    EXPECT_EQ(field("comment"), "mit Fenstern");
    EXPECT_EQ(field("documentnumber"), "40");
    EXPECT_EQ(field("type"), std::to_string(dtDatabase));
    // Exactly one row also rules out a second link. Cancelled links, those with storniert set, are
    // not counted.
    EXPECT_EQ(Count("select count(*) from documentprojects where document_nr = :nr and project_nr = :p and "
                    "client_nr = :c and storniert is null",
                    P({{"nr", nr}, {"p", Id(22)}, {"c", kAlpha}})),
              1);
    EXPECT_FALSE(p.IsNew());
    EXPECT_FALSE(p.Changed()) << "as stored";
    EXPECT_FALSE(p.OkEnabled());
    EXPECT_EQ(p.CancelCaption(), "Schließen");
    EXPECT_FALSE(p.FileEnabled()) << "a saved document keeps its file";
    // The saved kind is remembered for the dialog. An entry that was never written would read as
    // the default -1 and fail the comparison.
    EXPECT_EQ(fStore.ReadInteger("frmDocumentEdit", "Documenttype", -1), dtDatabase);
}

TEST_P(DocumentEditDB, TheSaveChecksStopWithTheirMessage) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string folder = fDir.string();
    const std::string mail = (fDir / "tmp" / "email_Angebot.eml").string();
    std::ofstream(mail) << "From: a@b";
    // One refusal of the save check: Set changes the common arguments and settings, Caption and
    // Text are the message expected. An empty Text is not compared.
    struct Case {
        const char* Name;
        std::function<void(THLDocumentEditArgs&, THLDocumentEditSettings&)> Set;
        std::string Caption, Text;
    } cases[] = {
        {"a kind the settings do not allow",
         [](THLDocumentEditArgs& a, THLDocumentEditSettings& s) {
             a.DocumentType = dtDatabase;
             a.TypeFixed = true;
             s.DMSTypes = 4;
         },
         "Eingabeprüfung", "Der Dateityp \"Datensafe\" wurde vom Administrator in der Konfiguration nicht zugelassen"},
        {"a link where none is allowed",
         [](THLDocumentEditArgs& a, THLDocumentEditSettings&) {
             // No kind is given here; the expected message shows that the plain link is the one
             // checked.
             a.TypeFixed = true;
             a.AllowLink = false;
         },
         "Eingabeprüfung", "Der Dateityp \"Verknüpfung\" ist in diesem Fall nicht zulässig."},
        {"an excluded extension",
         [](THLDocumentEditArgs&, THLDocumentEditSettings& s) { s.ExcludeFiles = "*.exe;*.pdf"; },
         "Unzulässige Dateiendung",
         "Dateien mit der Endung \".pdf\" sind vom Administrator in der Konfiguration nicht zugelassen.\r\n\r\n"
         "Erlaubte Endungen sind: \r\nVerbotene Endungen sind: *.exe;*.pdf"},
        {"a stored file above the size limit",
         [](THLDocumentEditArgs& a, THLDocumentEditSettings& s) {
             a.DocumentType = dtDatabase;
             a.TypeFixed = true;
             // The file made in SetUp holds 16 bytes ("%PDF-1.4 Angebot"), which a limit of 4 has
             // to refuse.
             s.MaxSize = 4;
         },
         "Unzulässige Dateigröße", ""},
        {"a plain link of an imported e-mail",
         [&](THLDocumentEditArgs& a, THLDocumentEditSettings&) {
             a.FileName = mail;
             a.TypeFixed = true;
         },
         "Eingabeprüfung", "Der Typ \"Verknüpfung\" ist bei Import von E-Mails nicht verfügbar."},
        {"a folder as a stored document",
         [&](THLDocumentEditArgs& a, THLDocumentEditSettings&) {
             a.FileName = folder;
             a.DocumentType = dtDatabase;
             a.TypeFixed = true;
         },
         "Eingabeprüfung", "Ordner können nur über den Typ \"Verknüpfung\" hinzugefügt werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THLDocumentEditSettings settings = Settings();
        THLDocumentEditArgs args;
        args.FileName = fFile;
        args.Project_Nr = Id(21);
        // Has to run before the presenter is made, which receives the settings in its constructor
        // and the arguments in Open.
        c.Set(args, settings);
        THLDocumentEditPresenter p(*C(), fUser, nullptr, settings, &fStore);
        ASSERT_TRUE(p.Open(args));
        // Cleared after Open, so that the count of one message below concerns CheckSave alone.
        fDialogs->Captions.clear();
        fDialogs->Texts.clear();
        EXPECT_FALSE(p.CheckSave(nullptr));
        ASSERT_EQ(fDialogs->Texts.size(), 1u);
        EXPECT_EQ(fDialogs->Captions.front(), c.Caption);
        if (!c.Text.empty()) {
            EXPECT_EQ(fDialogs->Texts.front(), c.Text);
        }
    }
    // Without any link nothing is saved.
    THLDocumentEditPresenter p(*C(), fUser, nullptr, Settings(), &fStore);
    THLDocumentEditArgs args;
    args.FileName = fFile;
    ASSERT_TRUE(p.Open(args));
    EXPECT_FALSE(p.OkEnabled()) << "no client, project or task";
    // The three fields are emptied although no link was passed, so that nothing Open may have
    // preset can count as one.
    p.Client_Nr.clear();
    p.Project_Nr.clear();
    p.Todo_Nr.clear();
    EXPECT_FALSE(p.CheckSave(nullptr));
    // The message of the last case above is still in the list, hence the look at the last entry
    // instead of a count.
    EXPECT_EQ(fDialogs->Texts.back(), "Sie müssen entweder einen Kunden, Projekt oder Aufgabe wählen an das Sie das "
                                      "Dokument anhängen wollen.");
    // A file of the temporary folder offers three kinds, the plain link marked.
    THLDocumentEditPresenter m(*C(), fUser, nullptr, Settings(), &fStore);
    THLDocumentEditArgs margs;
    margs.FileName = mail;
    margs.Project_Nr = Id(21);
    ASSERT_TRUE(m.Open(margs));
    // The plain link dtLink is not among the kinds offered, which agrees with its refusal for an
    // imported e-mail above.
    EXPECT_EQ(m.TypesOffered(),
              (std::vector<THLDocumentType>{dtDatabaseReadOnly, dtLinkServer, dtLinkServerHierarchic}));
    EXPECT_TRUE(m.TypeLabelRed());
    EXPECT_FALSE(m.FileEnabled());
    // A folder starts as a link.
    THLDocumentEditPresenter f(*C(), fUser, nullptr, Settings(), &fStore);
    THLDocumentEditArgs fargs;
    fargs.FileName = folder;
    fargs.IsFolder = true;
    // Asks for the stored kind on purpose: Open has to turn it into the link, the only kind the
    // save check accepts for a folder.
    fargs.DocumentType = dtDatabase;
    fargs.Project_Nr = Id(21);
    ASSERT_TRUE(f.Open(fargs));
    EXPECT_EQ(f.DocumentType, dtLink);
    EXPECT_EQ(f.FileLabel(), "Ordner");
}

TEST_P(DocumentEditDB, ASavedDocumentChangesAndMovesItsLink) {
    if (IsSkipped()) GTEST_SKIP();
    THLDocumentEditPresenter p(*C(), fUser, nullptr, Settings(), &fStore);
    THLDocumentEditArgs args;
    args.Document_Nr = Id(51);
    args.Client_Nr = kAlpha;
    args.Project_Nr = Id(21);
    ASSERT_TRUE(p.Open(args));
    EXPECT_EQ(p.Title, "Angebot");
    EXPECT_FALSE(p.Changed());
    EXPECT_FALSE(p.OkEnabled());
    EXPECT_FALSE(p.TypeEnabled());
    p.Title = "Angebot neu";
    EXPECT_TRUE(p.OkEnabled());
    ASSERT_TRUE(p.Save(nullptr));
    EXPECT_EQ(Text("select title from documents where document_nr = :nr", P({{"nr", Id(51)}})), "Angebot neu");
    EXPECT_EQ(Text("select project_nr from documentprojects where documentproject_nr = :nr", P({{"nr", Id(81)}})),
              Id(21))
        << "links unchanged";
    // The same presenter is saved a second time. The link row Id(81) is asked for before and
    // after, so the move has to change the project in that row; cancelling it and adding another
    // would fail.
    p.Project_Nr = Id(22);
    ASSERT_TRUE(p.Save(nullptr));
    EXPECT_EQ(Text("select project_nr from documentprojects where documentproject_nr = :nr", P({{"nr", Id(81)}})),
              Id(22));
    // Without the right to edit the dialog only shows; the right to add documents grants the right to edit them.
    for (const auto& [right, editable] : {std::pair{hlrights::ViewDocuments, false}, {hlrights::NewDocument, true}}) {
        SCOPED_TRACE(right);
        LogIn({right});
        THLDocumentEditPresenter r(*C(), fUser, nullptr, Settings(), &fStore);
        THLDocumentEditArgs rargs;
        rargs.Document_Nr = Id(51);
        ASSERT_TRUE(r.Open(rargs));
        // A changed title enabled the button in the test part above, so a disabled one here comes
        // from the missing right and not from an unchanged document.
        r.Title = "anders";
        EXPECT_EQ(r.ReadOnly(), !editable);
        if (!editable) {
            EXPECT_FALSE(r.OkEnabled());
        }
    }
}

TEST_P(DocumentEditDB, ADocumentOfARecordHasNoOptions) {
    if (IsSkipped()) GTEST_SKIP();
    THLDocumentEditPresenter p(*C(), fUser, nullptr, Settings(), &fStore);
    THLDocumentEditArgs args;
    args.FileName = fFile;
    args.Tablename = "invoices";
    args.Object_Nr = kInvoice;
    args.DocumentType = dtDatabase;
    ASSERT_TRUE(p.Open(args));
    EXPECT_FALSE(p.OptionsVisible());
    EXPECT_FALSE(p.AssignmentVisible());
    // Both options are set directly although the dialog hides them for such a document; saving
    // must store them as 0 all the same. One query covers both, as their sum is 0 when neither is
    // set.
    p.ProjectGlobal = p.ShowInTimepanel = true;
    // No client, project or task is given. The record of the other table suffices as the link,
    // where the same arguments without it left the button disabled.
    ASSERT_TRUE(p.OkEnabled());
    ASSERT_TRUE(p.Save(nullptr));
    EXPECT_EQ(Count("select projectglobal + showintimepanel from documents where document_nr = :nr",
                    P({{"nr", p.Document_Nr()}})),
              0);
    EXPECT_EQ(Count("select count(*) from documentlinks where document_nr = :nr and tablename = 'invoices'",
                    P({{"nr", p.Document_Nr()}})),
              1);
}

} // namespace hl::test::documents
