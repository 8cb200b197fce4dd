// labels: sqlite ui
// The transfer dialogs on the offscreen platform: the stored values and their defaults, what "Ok" writes (the
// passwords scrambled), the visible parts of the e-mail dialog per choice, the FTP test's hints; and the e-mail text
// editor's OK, cancel and Ctrl+Enter.
#include "ui/exchange/FormConfigTransfer.h"
#include "ui/exchange/FormEmailtextEdit.h"

#include "core/HLFuncsStartup.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "exchange/HLTransferSettings.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsManualURLs.h"
#include "platform/HLShellOpen.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace hl {
namespace {

class TransferDialogs : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fDialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // The opener's context: a writer who may see the phrases, read as the login reads him from his own rights group.
    std::shared_ptr<const THLDesktopContext> Writer() {
        auto context = std::make_shared<THLDesktopContext>();
        context->User = THLDesktopUser(
            test::LoginWithOwnRights(*C(), "{A0000000-0000-0000-0000-000000000001}", {hlrights::ViewTextphrases}));
        return context;
    }
    std::string Stored(const std::string& section, const std::string& key) {
        return HLReadUserParam(section, key, Variant(std::string("<none>"))).AsString();
    }
    test::TInstalledUserParams fUserParams;
    std::shared_ptr<test::TRecordingHeadlessDialogs> fDialogs;
};

TEST_P(TransferDialogs, FtpDefaultsStoredValuesAndOk) {
    {
        TfrmConfigFTP dialog;
        EXPECT_EQ(dialog.edFtpTimeout->value(), 30);
        EXPECT_EQ(dialog.edFtpRetries->value(), 3);
        EXPECT_EQ(dialog.edFtpRetryDelay->value(), 1);
        EXPECT_EQ(dialog.cbFirewallType->currentText(), "Off");
        EXPECT_TRUE(dialog.chkbxRequireTls->isChecked()) << "new settings require TLS";
        dialog.edFTPHost->setText("ftp.example.test");
        dialog.edFtpPassword->setText("geheim");
        dialog.cbFirewallType->setCurrentIndex(3);
        dialog.chkbxPassive->setChecked(true);
        dialog.Ok();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Stored("FTP", "Host"), "ftp.example.test");
    EXPECT_EQ(Stored("FTP", "Password"), HLDBEncodePassword("geheim"));
    EXPECT_NE(Stored("FTP", "Password"), "geheim");
    EXPECT_EQ(Stored("FTP", "FWType"), "3");
    EXPECT_EQ(Stored("FTP", "Port"), "<none>"); // the dialog does not write the port
    TfrmConfigFTP again;
    EXPECT_EQ(again.cbFirewallType->currentText(), "User");
    EXPECT_EQ(again.edFtpPassword->text(), "geheim");
    EXPECT_TRUE(again.chkbxPassive->isChecked());
    EXPECT_EQ(HLReadFtpSettings().Passive, true);
    EXPECT_TRUE(again.chkbxRequireTls->isChecked());
    EXPECT_TRUE(HLReadFtpSettings().RequireTls);
    // the user chooses plain FTP
    again.chkbxRequireTls->setChecked(false);
    again.Ok();
    EXPECT_FALSE(HLReadFtpSettings().RequireTls);
    TfrmConfigFTP plain;
    EXPECT_FALSE(plain.chkbxRequireTls->isChecked());
}

TEST_P(TransferDialogs, FtpTestAsksForHostAndUserFirst) {
    TfrmConfigFTP dialog;
    dialog.Test();
    dialog.edFTPHost->setText("ftp.example.test");
    dialog.Test();
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_EQ(fDialogs->Shown[0].Text, "Bitte geben Sie erst noch die Hostadresse Ihres FTP-Servers ein.");
    EXPECT_EQ(fDialogs->Shown[1].Text, "Bitte geben Sie erst noch einen Benutzernamen ein.");
    EXPECT_EQ(fDialogs->Captions(), (std::vector<std::string>{"Verbindungstest", "Verbindungstest"}));
    EXPECT_EQ(Stored("FTP", "Host"), "<none>"); // nothing written
}

TEST_P(TransferDialogs, EmailFirstOpeningAndVisibleParts) {
    TfrmConfigEmail dialog;
    dialog.show();
    EXPECT_TRUE(dialog.rbMAPI->isChecked());
    EXPECT_TRUE(dialog.rbMAPIClientOther->isChecked());
    EXPECT_EQ(dialog.cbSMTPAuth->currentText(), "Passwort verschlüsselt (SSL)");
    EXPECT_EQ(dialog.edSMTPPort->text(), "465");
    EXPECT_FALSE(dialog.gbSMTP->isVisible());
    EXPECT_TRUE(dialog.gbMAPI->isVisible());
    EXPECT_FALSE(dialog.rbMAPIClientOutlookSMTP->isEnabled());
    for (int i = 0; i < 3; ++i) {
        dialog.rbSMTP->setChecked(true);
        dialog.rbMAPI->setChecked(true);
    }
    EXPECT_EQ(dialog.rbMAPIClientOutlookSMTP->text(), "Outlook (nicht gefunden oder nicht ansprechbar)");

    dialog.rbSMTP->setChecked(true);
    EXPECT_TRUE(dialog.gbSMTP->isVisible());
    EXPECT_FALSE(dialog.btnTest->isEnabled()); // no server yet
    dialog.edSMTPServer->setText("smtp.example.test");
    EXPECT_TRUE(dialog.btnTest->isEnabled());
    EXPECT_TRUE(dialog.edUsername->isVisible());
    EXPECT_TRUE(dialog.lbPortHint->isVisible());
    dialog.cbSMTPAuth->setCurrentIndex(0); // "Keine"
    EXPECT_FALSE(dialog.edUsername->isVisible());
    EXPECT_FALSE(dialog.edPassword->isVisible());
    EXPECT_FALSE(dialog.lbPortHint->isVisible());
    EXPECT_FALSE(dialog.lbSSLNotice->isVisible());
}

TEST_P(TransferDialogs, EmailOkWritesTheSection) {
    TfrmConfigEmail dialog;
    dialog.rbSMTP->setChecked(true);
    dialog.edSMTPServer->setText("smtp.example.test");
    dialog.edSender->setText("buero@example.test");
    dialog.cbSMTPAuth->setCurrentIndex(1);
    dialog.edPassword->setText("pw");
    dialog.edSMTPPort->setText("587");
    dialog.Ok();
    const THLEmailSettings s = HLReadEmailSettings();
    EXPECT_TRUE(s.UseSMTP);
    EXPECT_EQ(s.SMTPServer, "smtp.example.test");
    EXPECT_EQ(s.Absender, "buero@example.test");
    EXPECT_EQ(s.SMTPAuth, 1);
    EXPECT_EQ(s.Password, "pw");
    EXPECT_EQ(Stored("Email", "Password"), HLDBEncodePassword("pw"));
    EXPECT_EQ(s.SMTPPort, "587");
    EXPECT_EQ(s.MAPIClient, 2);
}

// The port is a whole number typed key by key and left by Tab: "Ok" stores the number typed, or answers a text that
// is no port with the text kept, the dialog open and the stored port unchanged.
TEST_P(TransferDialogs, EmailPortIsStoredAsTypedOrRefusedWithTheTextKept) {
    const struct {
        const char* Typed;
        const char* Stored; // null: refused
    } cases[] = {
        {"587", "587"},   {"1.025", "1025"},  {"25a", nullptr}, {"12,5", nullptr},
        {"-25", nullptr}, {"70000", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        THLEmailSettings before;
        before.UseSMTP = true;
        before.SMTPServer = "smtp.example.test";
        before.SMTPPort = "465";
        HLWriteEmailSettings(before);
        fDialogs->Shown.clear();
        TfrmConfigEmail dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.edSMTPPort->setFocus();
        dialog.edSMTPPort->selectAll();
        QTest::keyClick(dialog.edSMTPPort, Qt::Key_Delete);
        QTest::keyClicks(dialog.edSMTPPort, c.Typed);
        QTest::keyClick(dialog.edSMTPPort, Qt::Key_Tab);
        dialog.btnOk->click();
        if (c.Stored) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(HLReadEmailSettings().SMTPPort, c.Stored);
            continue;
        }
        const std::string answer = "\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.";
        EXPECT_TRUE(std::any_of(fDialogs->Shown.begin(), fDialogs->Shown.end(), [&](const test::TShownDialog& d) {
            return d.Text == answer || d.Caption == answer;
        })) << answer;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.edSMTPPort->text().toStdString(), c.Typed) << "the text is kept";
        EXPECT_EQ(QApplication::focusWidget(), dialog.edSMTPPort);
        EXPECT_EQ(HLReadEmailSettings().SMTPPort, "465") << "nothing stored";
    }
}

TEST_P(TransferDialogs, EmailTextEditor) {
    std::string text = "Hallo";
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFrmEmailtextEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->memText->setPlainText("Geändert");
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(ShowEmailtextEdit(nullptr, text, Writer()));
    EXPECT_EQ(text, "Hallo");

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFrmEmailtextEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->memText->moveCursor(QTextCursor::End);
        QTest::keyClick(dialog->memText, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(ShowEmailtextEdit(nullptr, text, Writer()));
    EXPECT_EQ(text, "Hallo"); // no line break added
}

// The text's context menu offers the mail group's phrases through the program's picker; "Hilfe" and F1 open the
// dialog's manual page.
TEST_P(TransferDialogs, EmailTextPhrasesAndHelp) {
    int group = -1;
    HLSetTextphrasePickerOpener([&group](QWidget*, int g, std::string& phrase) {
        group = g;
        phrase = "Mit freundlichen Grüßen";
        return true;
    });
    THLFakeShellOpen shell;
    const THLScopedShell scoped(shell);
    HLGetManualURL();
    std::string text = "Hallo, ";
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFrmEmailtextEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->memText->moveCursor(QTextCursor::End);
        const std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(dialog->memText));
        ASSERT_NE(menu, nullptr) << "the memo has phrases";
        QMenu* phrases = menu->actions().front()->menu();
        ASSERT_NE(phrases, nullptr);
        ASSERT_EQ(phrases->actions().front()->text(), "&Suchen");
        phrases->actions().front()->trigger();
        ASSERT_TRUE(dialog->btnHelp->isEnabled());
        dialog->btnHelp->click();
        QTest::keyClick(dialog, Qt::Key_F1);
        dialog->btnOk->click();
    });
    EXPECT_TRUE(ShowEmailtextEdit(nullptr, text, Writer()));
    EXPECT_EQ(group, hltpEmail);
    EXPECT_EQ(text, "Hallo, Mit freundlichen Grüßen");
    ASSERT_EQ(shell.FOpened.size(), 2u) << "\"Hilfe\" and F1";
    for (const std::string& page : shell.FOpened)
        EXPECT_TRUE(page.ends_with("/email_report.htm#edit_email_text")) << page;
    HLManualURL.clear();
    HLSetTextphrasePickerOpener({});
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransferDialogs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl
