// labels: sqlite ui transfer
// The e-mail report over a new SQLite database and a local SMTP server, in the context of the window that sends (the
// program's after its user logged in): the recipient and salutation of the project's main contact, the name of the
// context's user in the text, the subject of the client mail, the contact without an
// address (Yes adds one in the contact dialog), and the dialog's rules (OK only with address and subject, the invoice
// captions, the remembered text of the configuration section).
#include "reporting/widgets/FormEmailReport.h"

#include "core/HLBase64.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsFiles.h"
#include "data/HLDBRightNames.h"
#include "exchange/HLMailSmtp.h"
#include "exchange/HLTransferSettings.h"
#include "exchange/QDInternet.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLShellOpen.h"
#include "reporting/widgets/tests/HLFRDesktopPrintFixture.h"
#include "tests/support/HLTestLocalServers.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

namespace hl::test::documentprint {

class EmailReport : public DesktopPrint {
protected:
    static void SetUpTestSuite() { fAuthority = std::make_unique<TTestAuthority>(); }
    static void TearDownTestSuite() { fAuthority.reset(); }
    void SetUp() override {
        DesktopPrint::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetHLMailTrustedAuthorities(fAuthority->CAFile());
        Exec("update contacts set salutation_individual = 'Sehr geehrter Herr Kunde'", {});
        Exec("update projects set maincontact_nr = :k", P({{"k", Variant(kContact)}}));
        Exec("update clients set maincontact_nr = :k", P({{"k", Variant(kContact)}}));
        WriteFile(Attachment(), "%PDF-1.4 test");
    }
    void TearDown() override {
        SetHLMailTrustedAuthorities("");
        DesktopPrint::TearDown();
    }
    std::unique_ptr<TLocalServer> Smtp() {
        auto server = std::make_unique<TLocalServer>(
            "smtp",
            std::vector<std::string>{fAuthority->CertFile(), fAuthority->KeyFile(), "implicit", "mailer", "s3cret"});
        StoreMailAccount(kPrinter, server->Port(), "buero@example.test"); // the printing user's account
        return server;
    }
    std::string Attachment() const { return Out() + "/Rechnung_RE_2026_42.pdf"; }

    static std::unique_ptr<TTestAuthority> fAuthority;
};
std::unique_ptr<TTestAuthority> EmailReport::fAuthority;

TEST_P(EmailReport, AProjectGivesTheRecipientAndTheSalutation) {
    auto server = Smtp();
    THLPrintOptions o;
    o.project_nr = kProject;
    o.emailsubject = "Rechnung RE/2026:42";
    o.emailbody = "%%salutation%%,\r\nanbei die Rechnung.\r\n%%USERNAME%%";
    o.FileName = Attachment();
    // the name is the sending window's user's
    const THLDesktopContext context = PrintContext();
    ASSERT_TRUE(SendReportEmail(nullptr, &context, o, false)) << ::testing::PrintToString(fDialogs->Shown);
    EXPECT_EQ(ReadFile(fs::path(server->Folder().Path()) / "1.json"),
              "{\"from\": \"buero@example.test\", \"to\": [\"einkauf@kunde.example\"], \"tls\": true, "
              "\"login\": \"mailer\"}");
    const std::string eml = ReadFile(fs::path(server->Folder().Path()) / "1.eml");
    EXPECT_NE(eml.find("Sehr geehrter Herr Kunde,\r\nanbei die Rechnung.\r\nDora Druck"), std::string::npos) << eml;
    EXPECT_EQ(eml.find("%%"), std::string::npos) << eml;
    EXPECT_NE(eml.find("From: Dora Druck <buero@example.test>\r\n"), std::string::npos) << eml << "the sender";
    EXPECT_NE(eml.find("filename=\"Rechnung_RE_2026_42.pdf\""), std::string::npos);

    // without a context nobody sends: no account of anybody's, nothing goes out over it
    ASSERT_FALSE(SendReportEmail(nullptr, nullptr, o, false));
    EXPECT_FALSE(fs::exists(fs::path(server->Folder().Path()) / "2.eml"));
}

TEST_P(EmailReport, TheClientMailSubjectAndAContactWithoutAddress) {
    auto server = Smtp();
    const THLDesktopContext context = PrintContext();
    ASSERT_TRUE(EmailReportToClient(nullptr, &context, Attachment(), "Monatsbericht", "", "Text", "", false, kClient));
    const std::string eml = ReadFile(fs::path(server->Folder().Path()) / "1.eml");
    EXPECT_NE(eml.find("Subject: Horalog: Monatsbericht\r\n"), std::string::npos) << eml;

    // Without an address the question is asked; No ends without a mail.
    Exec("update contacts set email1 = ''", {});
    fDialogs->ByCustomButton = false;
    fDialogs->Answers = {HLDialogIdNo};
    THLPrintOptions o;
    o.client_nr = kClient;
    o.emailsubject = "Bericht";
    o.FileName = Attachment();
    EXPECT_FALSE(SendReportEmail(nullptr, &context, o, false));
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("\"Max Kunde\"\r\n\r\nhat keine E-Mail-Adresse.\r\n\r\nWollen Sie jetzt"),
              std::string::npos)
        << fDialogs->Shown.back();
    EXPECT_FALSE(fs::exists(fs::path(server->Folder().Path()) / "2.eml"));
}

// Yes to the question opens the contact dialog (the context's service): an address stored there is read again and the
// mail goes to it; a dialog closed without saving ends the send.
TEST_P(EmailReport, YesToTheQuestionAddsTheAddressInTheContactDialog) {
    auto server = Smtp();
    const THLDesktopContext context = PrintContext();
    Exec("update contacts set email1 = ''", {});
    fDialogs->ByCustomButton = false;
    struct TCase {
        const char* Name;
        bool Saved;
    };
    for (const TCase& c : {TCase{"cancelled", false}, TCase{"saved", true}}) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> edited;
        context.Services->EditContact = [&](QWidget*, const std::string& contact_nr) {
            edited.push_back(contact_nr);
            if (c.Saved) Exec("update contacts set email1 = 'neu@kunde.example'", {});
            return c.Saved;
        };
        fDialogs->Answers = {HLDialogIdYes};
        THLPrintOptions o;
        o.client_nr = kClient;
        o.emailsubject = "Bericht";
        o.FileName = Attachment();
        EXPECT_EQ(SendReportEmail(nullptr, &context, o, false), c.Saved);
        EXPECT_EQ(edited, std::vector<std::string>{kContact});
        EXPECT_EQ(fs::exists(fs::path(server->Folder().Path()) / "1.json"), c.Saved);
    }
    context.Services->EditContact.reset();
    EXPECT_NE(ReadFile(fs::path(server->Folder().Path()) / "1.json").find("\"to\": [\"neu@kunde.example\"]"),
              std::string::npos);
}

TEST_P(EmailReport, TheDialogsRules) {
    THLPrintOptions o;
    o.emailrecepient = "einkauf@kunde.example";
    o.FileName = Attachment();
    o.userconfigsection = "Invoice";
    HLWriteUserParam("EmailReport_Invoice", "Emailbody", Variant(HLBase64Encode("Guten Tag %CONTACTNAME%")));
    const THLDesktopContext context = PrintContext();
    TFrmEmailReport dialog(nullptr, &context, o);
    EXPECT_EQ(dialog.windowTitle(), "Rechnung per E-Mail senden");
    EXPECT_EQ(dialog.btnShowReport->text(), "Rechnung anzeigen");
    EXPECT_EQ(dialog.memText->toPlainText(), "Guten Tag %CONTACTNAME%");
    EXPECT_FALSE(dialog.btnOk->isEnabled()); // no subject yet
    dialog.cbSubject->setEditText("Rechnung");
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    {
        // F1 (from a field) and "Hilfe" open the dialog's page of the manual
        THLFakeShellOpen shell;
        const THLScopedShell scoped(shell);
        dialog.show();
        ASSERT_TRUE(dialog.btnHelp->isVisible());
        QTest::keyClick(dialog.cbSubject, Qt::Key_F1);
        dialog.btnHelp->click();
        ASSERT_EQ(shell.FOpened.size(), 2u);
        for (const std::string& page : shell.FOpened) EXPECT_TRUE(page.ends_with("/email_report.htm")) << page;
    }
    dialog.rbClient->setChecked(true);
    dialog.pickContact->SetGuid(kContact);
    dialog.Ok();
    const THLPrintOptions r = dialog.Result();
    EXPECT_EQ(r.emailbody, "Guten Tag Max Kunde");
    EXPECT_EQ(r.contact_nr, kContact);
    EXPECT_EQ(r.client_nr, kClient);
    EXPECT_EQ(HLReadUserParam("EmailReport", "Recepient", Variant(std::string())).AsString(), "einkauf@kunde.example");
    std::string stored;
    ASSERT_TRUE(
        HLBase64Decode(HLReadUserParam("EmailReport_Invoice", "Emailbody", Variant(std::string())).AsString(), stored));
    EXPECT_EQ(stored, "Guten Tag %CONTACTNAME%");
}

// "Als Textbaustein aufnehmen" is offered when the user of the dialog's context may add phrases and stores the text
// as his phrase of the mail group on OK (the text as written, placeholders included); the text's menu offers the
// group's phrases. Without a context nothing is offered.
TEST_P(EmailReport, TheTextBecomesAPhraseWhenAsked) {
    THLPrintOptions o;
    o.emailrecepient = "einkauf@kunde.example";
    o.emailsubject = "Rechnung";
    o.emailbody = "Guten Tag %CONTACTNAME%";
    o.FileName = Attachment();
    const auto phrases = [this] {
        return Count("select count(*) from textphrases where storniert is null and groupid = :g and textphrase = :t",
                     P({{"g", Variant(static_cast<std::int64_t>(hltpEmail))},
                        {"t", Variant(std::string("Guten Tag %CONTACTNAME%"))}}));
    };
    // the printing user's own rights group lets him see the phrases
    SetOwnRights(C(), kPrinter, {hlrights::ViewTextphrases});
    {
        const THLDesktopContext context = PrintContext();
        TFrmEmailReport dialog(nullptr, &context, o);
        EXPECT_TRUE(dialog.cbAddTextphrase->isHidden()) << "no right to add phrases";
    }
    // the printing user's own phrase of the mail group, offered in his dialog only
    ASSERT_FALSE(HLAddTextphrase(*C(), PrintContext().User.Context(), "Mit Dank", hltpEmail, false).empty());
    const auto offered = [](TFrmEmailReport& dialog) {
        const std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(dialog.memText));
        std::string texts;
        if (menu && !menu->actions().empty() && menu->actions().front()->menu())
            for (const QAction* a : menu->actions().front()->menu()->actions()) texts += a->text().toStdString() + "|";
        return texts;
    };
    {
        TFrmEmailReport dialog(nullptr, nullptr, o);
        EXPECT_TRUE(dialog.cbAddTextphrase->isHidden()) << "nobody's dialog";
        EXPECT_EQ(offered(dialog).find("Mit Dank"), std::string::npos) << offered(dialog);
    }
    GrantRights(C(), kPrinter, {hlrights::NewTextphrase});
    std::optional<THLDesktopContext> context = PrintContext();
    TFrmEmailReport dialog(nullptr, &*context, o);
    context.reset(); // the dialog keeps its own copy of its opener's context
    ASSERT_FALSE(dialog.cbAddTextphrase->isHidden());
    const std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(dialog.memText));
    ASSERT_NE(menu, nullptr) << "the text has the phrase menu";
    EXPECT_EQ(menu->actions().front()->text(), "Textbaustein einfügen");
    EXPECT_NE(offered(dialog).find("Mit Dank"), std::string::npos) << offered(dialog);
    dialog.cbAddTextphrase->setChecked(true);
    dialog.Ok();
    EXPECT_EQ(phrases(), 1);
    EXPECT_EQ(Value("select creator_nr from textphrases where groupid = " + std::to_string(hltpEmail)), kPrinter);
    EXPECT_EQ(dialog.Result().emailbody, "Guten Tag %CONTACTNAME%") << "no contact chosen";
}

// The print dialog's upload: the PDF under the attachment name into the host folder and the remembered folder.
TEST_P(EmailReport, ThePrintDialogUploadsThePdfByFtp) {
    TLocalServer ftp("ftp", {"ftpuser", "ftppw", "0"});
    THLFtpSettings settings;
    settings.Host = "127.0.0.1";
    settings.HostDir = "kunden";
    settings.Username = "ftpuser";
    settings.Password = "ftppw";
    settings.Retries = 0;
    settings.RetryDelay = 0;
    settings.RequireTls = false; // the local server speaks plain FTP
    HLWriteFtpSettings(settings);
    HLWriteUserParam("FTP", "Port", Variant(ftp.Port()));
    THLPrintOptions o;
    o.reporttitle = "Liste";
    o.FileName = "Liste 2026.11";
    const THLDesktopContext context = PrintContext();
    TFrmPrint dialog(
        nullptr, &context,
        [] {
            THLRPPrepared p;
            p.Pages.emplace_back();
            p.Pages[0].Width = HLRPcm(21);
            p.Pages[0].Height = HLRPcm(29.7);
            return p;
        },
        o);
    dialog.SetMode(omFtp);
    EXPECT_EQ(dialog.lbFtpServer->text(), "127.0.0.1/kunden");
    dialog.edFtpPath->setText("berichte");
    ASSERT_TRUE(dialog.Output()) << ::testing::PrintToString(fDialogs->Shown);
    const std::string remote = ReadFile(fs::path(ftp.Folder().Path()) / "kunden/berichte/Liste 2026_11.pdf");
    EXPECT_EQ(remote.substr(0, 5), "%PDF-");
    // The file named as the user typed it was made in a folder of the user's own, not in the shared one.
    EXPECT_FALSE(fs::exists(fs::path(GetTempDir()) / "Liste 2026_11.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmailReport, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
