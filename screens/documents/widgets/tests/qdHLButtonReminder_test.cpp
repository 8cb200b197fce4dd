// The bell button: its list as it opens with the current lead time checked, a choice through the list switching it
// on and off with its hint and caption, and the signal the dialogs listen to.
#include "screens/documents/widgets/qdHLButtonReminder.h"

#include "tests/support/HLTestQt.h"

#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hl {

TEST(ButtonReminder, ChoicesThroughTheList) {
    test::HLTestApplication();
    TqdHLButtonReminder button(nullptr, nullptr, nullptr);
    button.Core().ShowCaption = true;
    button.UpdateAppearance();
    EXPECT_EQ(button.text().toStdString(), "Aus");
    EXPECT_EQ(button.toolTip().toStdString(), "Keine Erinnerung");
    QSignalSpy chosen(&button, &TqdHLButtonReminder::Chosen);
    emit button.List().aboutToShow();
    QList<QAction*> actions = button.List().actions();
    ASSERT_EQ(actions.size(), 12);
    EXPECT_EQ(actions[0]->text().toStdString(), "< keine >");
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_TRUE(actions[1]->isSeparator());
    actions[6]->trigger(); // 60 minutes
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_TRUE(button.Core().active);
    EXPECT_EQ(button.text().toStdString(), "An");
    EXPECT_EQ(button.toolTip().toStdString(), "Erinnerung\n" + HLReminderLeadTimeText(60));
    EXPECT_TRUE(button.Core().IsModified());

    emit button.List().aboutToShow();
    actions = button.List().actions();
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_TRUE(actions[6]->isChecked());
    actions[0]->trigger();
    EXPECT_FALSE(button.Core().active);
    EXPECT_EQ(button.text().toStdString(), "Aus");
    EXPECT_EQ(chosen.count(), 2);
}

} // namespace hl
