// labels: ui
// The contact dialog's wiring: typing a name enables saving and the cancel button reads "Abbruch"; the letter
// address from the input fields; the personal salutation; Esc cancels.
#include "data/HLConfigUser.h"
#include "platform/HLPhoneLine.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/telephony/HLFuncsCTI.h"

#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace hl {
namespace {

TEST(FormContactEdit, TypingSavingStateAndEscape) {
    test::HLTestApplication();
    THLContactDialogEnvironment env;
    env.Context = std::make_shared<THLDesktopContext>();
    env.Now = [] { return EncodeDateTime(2024, 3, 4, 10, 15, 0); };
    TfrmContactEdit form(env);
    ASSERT_TRUE(form.OpenContact("", "{00000000-0000-4000-8000-000000000012}", "0301234"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.edPhone1->text(), "0301234");
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QString::fromUtf8("Schließen"));
    EXPECT_FALSE(form.edClient->isEnabled()); // the contact has a client
    EXPECT_FALSE(form.chCTIActive->isVisible());
    EXPECT_FALSE(form.chCardChristmas->isEnabled());
    QTest::keyClicks(form.edName, "Brandt");
    QTest::keyClicks(form.edAddress1, "Hafenweg 12");
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), "Abbruch");
    EXPECT_TRUE(form.chCardChristmas->isEnabled());
    EXPECT_EQ(form.Presenter().Contact.fields.name, "Brandt");
    // "Pers. Anrede" offers its built-in salutations and takes a typed one.
    EXPECT_GE(form.cbSalutationIndividual->findText("Sehr geehrte Damen und Herren,"), 0);
    EXPECT_GE(form.cbSalutationIndividual->findText(""), 0);
    QTest::keyClicks(form.cbSalutationIndividual, "Liebe Sophie,");
    EXPECT_EQ(form.Presenter().Contact.fields.salutation_individual, "Liebe Sophie,");
    QTest::keyClicks(form.edZip, "20457");
    QTest::keyClicks(form.edFirstname, "Sophie");
    form.BuildLetterAddress();
    EXPECT_EQ(form.meTextualaddress->toPlainText().toStdString(), "Herr Sophie Brandt\nHafenweg 12\n20457");
    form.Displaystatus();
    EXPECT_EQ(form.Presenter().Contact.fields.textualaddress, "Herr Sophie Brandt\r\nHafenweg 12\r\n20457");
    form.edName->setFocus();
    QTest::keyClick(form.edName, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "Esc in a field keeps the dialog";
    form.btnCancel->setFocus();
    QTest::keyClick(form.btnCancel, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

// The dialog opens with the focus where the user types first: the last name of a shown client's contact without one,
// else the client's name; where that cannot be typed in (the name of a given client) the first field that can.
TEST(FormContactEdit, TheFocusOpensInAFieldToTypeIn) {
    test::HLTestApplication();
    const char* const client = "{00000000-0000-4000-8000-000000000012}";
    enum TFocus { LastName, ClientName, FirstInput };
    const struct {
        const char* Name;
        const char* Client;
        const char* ClientName; // as read for the client
        const char* LastName;
        TFocus Focus;
    } cases[] = {
        {"a new contact of a client", client, "Hofmann", "", LastName},
        {"a contact of a client with his last name", client, "Hofmann", "Brandt", FirstInput},
        {"a contact without a client", "", "", "", ClientName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLContactDialogEnvironment env;
        env.Context = test::DesktopContextPtr();
        env.Now = [] { return EncodeDateTime(2024, 3, 4, 10, 15, 0); };
        TfrmContactEdit form(env);
        ASSERT_TRUE(form.OpenContact("", c.Client, ""));
        form.Presenter().ClientName = c.ClientName;
        form.Presenter().Contact.fields.name = c.LastName;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* focus = QApplication::focusWidget();
        const QWidget* expected = c.Focus == LastName     ? form.edName
                                  : c.Focus == ClientName ? form.edClient
                                                          : HLFirstInput(&form);
        const auto* line = qobject_cast<QLineEdit*>(focus);
        ASSERT_TRUE(line) << (focus ? focus->metaObject()->className() : "no focus");
        EXPECT_TRUE(line->isEnabled() && !line->isReadOnly()) << line->toolTip().toStdString();
        EXPECT_EQ(focus, expected) << line->placeholderText().toStdString() << " " << line->toolTip().toStdString();
    }
}

// The dial hooks on the telephony core: the lists dial through its outgoing-call dialog without automatic dialling,
// the contact dialog's buttons with it, for the caller's client.
class TMakeCalls : public IHLCTIActions {
public:
    bool ShowCallBox(IHLPhoneLine&, THLPhoneCall&, std::string&, std::string&) override { return false; }
    bool CloseCallBox() override { return false; }
    bool ShowMakeCall(const std::string& client, const std::string& contact, bool autoDial,
                      const std::string& number) override {
        Log.push_back(client + "|" + contact + "|" + (autoDial ? "auto" : "manual") + "|" + number);
        return true;
    }
    bool StartQuickStartProject(const std::string&) override { return false; }
    bool StartProject(const std::string&) override { return false; }
    void StopProject() override {}
    std::string RunningProject() override { return std::string(); }
    bool CreateClientNote(const std::string&, const std::string&) override { return false; }
    std::string AddContactForNumber(const std::string&) override { return std::string(); }
    std::string AddClientContactAndProject(const std::string&, bool) override { return std::string(); }
    void ShowAlert(const std::string&, int, const std::string&, const std::string&) override {}
    std::vector<std::string> Log;
};

TEST(FormContactEdit, DialThroughTheTelephonyCore) {
    test::HLTestApplication();
    TConfiguration settings;
    THLSimulatedTelephonyProvider provider;
    TMakeCalls calls;
    THLCTIContext context;
    context.Settings = &settings;
    context.UserHasCTI = true;
    context.Provider = &provider;
    context.Actions = &calls;
    THLCTI cti(context);
    ASSERT_TRUE(cti.LineRestart(false));
    THLContactDialogEnvironment env;
    env.Context = std::make_shared<THLDesktopContext>();
    HLClientsUseTelephony(*env.Context->Services, &cti);
    // a list's dial command dials without automatic dialling
    const THLContactDial dial = HLClientsDial(env.Context, false);
    ASSERT_TRUE(dial);
    (*dial)("{K}", "{C}", "030 1");
    EXPECT_EQ(calls.Log, std::vector<std::string>{"{K}|{C}|manual|030 1"});

    // the dialog's buttons dial automatically
    {
        TfrmContactEdit form(env);
        const std::string client = "{00000000-0000-4000-8000-000000000012}";
        ASSERT_TRUE(form.OpenContact("", client, "0301234"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(form.btnDial1->isEnabled());
        form.btnDial1->click();
        ASSERT_EQ(calls.Log.size(), 2u);
        EXPECT_EQ(calls.Log.back(), client + "|" + form.Presenter().Contact.fields.contact_nr + "|auto|0301234");
    }

    // without the telephony the dialog offers no dialling
    HLClientsUseTelephony(*env.Context->Services, nullptr);
    EXPECT_FALSE(env.Context->Services->DialContact);
    EXPECT_FALSE(HLClientsDial(env.Context, true));
    TfrmContactEdit form(env);
    ASSERT_TRUE(form.OpenContact("", "{00000000-0000-4000-8000-000000000012}", "0301234"));
    EXPECT_FALSE(form.btnDial1->isEnabled());
}

} // namespace
} // namespace hl
