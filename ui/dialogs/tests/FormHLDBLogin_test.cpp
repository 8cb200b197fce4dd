// The database login dialog: "Ok" with a user name only, the focus by the preset, and characters no login name
// holds.
#include "ui/dialogs/FormHLDBLogin.h"

#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(DBLogin, OkNeedsAUserName) {
    test::HLTestApplication();
    TfrmHLDBLogin empty("", "");
    EXPECT_FALSE(empty.btnOk->isEnabled());
    EXPECT_FALSE(empty.paDatabase->isVisibleTo(&empty)); // no or one configuration: no database row
    QTest::keyClicks(empty.edBenutzer, "hl#admin");
    EXPECT_EQ(empty.edBenutzer->text(), "hladmin"); // a number sign is not taken
    EXPECT_TRUE(empty.btnOk->isEnabled());
    TfrmHLDBLogin preset("sa", "");
    EXPECT_TRUE(preset.btnOk->isEnabled());
    EXPECT_TRUE(preset.edPassword->text().isEmpty());
}

} // namespace
} // namespace hl
