// labels: ui
// The contact dialog's wiring: typing a name enables saving and the cancel button reads "Abbruch"; the letter
// address from the input fields; the personal salutation; Esc cancels.
#include "screens/clients/widgets/FormContactEdit.h"

#include "tests/support/HLTestQt.h"
#include "ui/components/qdEdits.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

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
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace hl
