// labels: sqlite ui
// The reminder dialog through its controls: F1 and "Hilfe" open its help topic; a new reminder of a task with the
// panel disabled until a date is chosen, "Morgen" from the quick choices, the comment typed and Ctrl+Enter saving it;
// the lead time kept for the next new reminder.
#include "screens/documents/widgets/FormReminderEdit.h"

#include "core/HLFuncsStartup.h"
#include "core/HLFuncsUserParams.h"
#include "core/datefuncCalendar.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLShellOpen.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLPickDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace hl {
namespace {

class ReminderEditWidget : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
    }
};

TEST_P(ReminderEditWidget, ANewReminderSavedWithCtrlEnter) {
    if (IsSkipped() || HasFatalFailure()) return;
    test::TProgramStart start(*C());
    const THLUserContext me =
        test::LoginWithOwnRights(*C(), "{A0000000-0000-0000-0000-000000000001}", {hlrights::NewReminder});
    THLReminderEdit rules(me, C());
    const auto opener = start.ContextPtr(me.UserNr);
    std::string nr;
    ASSERT_TRUE(rules.Open(nr, "Dach prüfen", "todo", "{D0000000-0000-0000-0000-000000000031}", "", 0, ""));
    // F1 and "Hilfe" open the topic's page of the online manual, which the program's start sets up.
    THLFakeShellOpen shell;
    HLGetManualURL();
    auto form = std::make_unique<TFrmReminderEdit>(nullptr, rules, opener);
    form->setModal(true);
    form->show();
    {
        const THLScopedShell scoped(shell);
        EXPECT_TRUE(form->btnHelp->isVisible());
        QTest::keyClick(form.get(), Qt::Key_F1);
        form->btnHelp->click();
        ASSERT_EQ(shell.FOpened.size(), 2u) << "F1 and \"Hilfe\"";
        for (const std::string& page : shell.FOpened) EXPECT_TRUE(page.ends_with("/reminder_edit.htm")) << page;
    }
    HLManualURL.clear();
    EXPECT_EQ(form->btnOk->text().toStdString(), "&Speichern");
    EXPECT_FALSE(form->btnEditObject->isEnabled()) << "no record window installed";
    EXPECT_FALSE(form->chkbxAddTextphrase->isVisible());
    EXPECT_FALSE(form->cbLeadTime->isEnabled()) << "no date yet";
    EXPECT_TRUE(form->btnOk->isEnabled());
    const int tomorrow = 5;
    EXPECT_EQ(form->cbDateMode->itemText(tomorrow).toStdString(), "Morgen");
    form->cbDateMode->setCurrentIndex(tomorrow);
    emit form->cbDateMode->activated(tomorrow);
    EXPECT_TRUE(form->cbLeadTime->isEnabled());
    EXPECT_EQ(form->edDate->Date(), std::floor(Date()) + 1);
    form->cbLeadTime->SetMinutesTotal(30);
    form->edRichViewText->setFocus();
    QTest::keyClicks(form->edRichViewText, "Anrufen");
    QTest::keyClick(form->edRichViewText, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    THLObjectReminderDB stored(C());
    ASSERT_EQ(stored.ReadFromDB(nr), 0);
    EXPECT_EQ(stored.fields.comment, "Anrufen");
    EXPECT_EQ(stored.fields.user_nr, me.UserNr);
    EXPECT_EQ(DateTimeToMinutes(stored.fields.leadtime), 30);
    EXPECT_NEAR(std::floor(stored.fields.date_due), std::floor(Date()) + 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReminderEditWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
