/*
 * Checks the user-defined fields of a form: how stored definitions become captions and visibility,
 * how changes are written back and announced, and what the missing right blocks. The fixture
 * replaces storage, right test and text prompt with callbacks on its own members, so a test sets
 * those members, calls the fields and reads the counters. Definitions take effect through
 * ReadUserdefFields, which has to be called again after the stored text or the right changes.
 */
#include "ui/dialogs/qdHLUserdefinedFields.h"

#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace hl {
namespace {

class UserFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        fields = std::make_unique<TqdHLUserdefinedFields>();
        fields->Tablename = "projects";
        // The key is built from the table name: "projects" gives "userfields_projects".
        fields->ReadDefinitions = [this](const std::string& key) {
            EXPECT_EQ(key, "userfields_projects");
            return stored;
        };
        fields->WriteDefinitions = [this](const std::vector<std::string>& lines, const std::string&) {
            stored.clear();
            // Written back in the form in which it is read, one definition per line ending in
            // CRLF, so a later read sees the change.
            for (const std::string& l : lines) stored += l + "\r\n";
            ++writes;
            return true;
        };
        fields->HasRight = [this] { return right; };
        fields->InputText = [this](const std::string& caption, const std::string&, std::string& text) {
            prompts.push_back(caption);
            text = answer;
            return true;
        };
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string&, const std::string&) {
                if (type == hlitProject && state == hlicsUpdateColumnHeaderUserdefs) ++broadcasts;
            });
    }
    // The handler captures the fixture and would outlive it if it stayed registered.
    void TearDown() override { HLSetItemChangedHandler({}); }
    std::unique_ptr<TqdHLUserdefinedFields> fields;
    // One line per field, in field order. A leading underscore hides the field and is not part of
    // its caption: "_Bereich" is field 2, hidden, named "Bereich".
    std::string stored = "Kostenstelle\r\n_Bereich\r\n";
    bool right = true;
    std::string answer;
    std::vector<std::string> prompts;
    int writes = 0, broadcasts = 0;
};

// Without a right test of the host's the fields ask the rights test of their context's user, not the process-wide
// user (nobody: the programs set none).
TEST(UserFields, TheDefaultRightIsTheContextUsers) {
    test::HLTestApplication();
    for (const bool holds : {false, true}) {
        SCOPED_TRACE(holds);
        TqdHLUserdefinedFields fields;
        fields.Tablename = "projects";
        fields.ReadDefinitions = [](const std::string&) { return std::string("Kostenstelle\r\n"); };
        // Only the context is given here and HasRight is left as constructed, so the answer must
        // come from the context's rights.
        fields.Context = test::DesktopContextPtr(
            {.Rights = [holds](const std::string& right) { return holds && right == kUserFieldsRight; }});
        fields.ReadUserdefFields();
        EXPECT_EQ(fields.HasRight(), holds);
        EXPECT_EQ(fields.ContextMenu() != nullptr, holds);
    }
}

TEST_F(UserFieldsTest, DefinitionsShowAndHideFields) {
    fields->ReadUserdefFields();
    EXPECT_EQ(fields->GetUserFieldLabel(1)->text(), "Kostenstelle");
    EXPECT_FALSE(fields->GetUserFieldControl(1)->isHidden());
    EXPECT_TRUE(fields->GetUserFieldControl(2)->isHidden());
    QMenu* menu = fields->ContextMenu();
    ASSERT_NE(menu, nullptr);
    QMenu* show = menu->actions()[0]->menu();
    // Fields count from 1 but menu actions from 0, so action 1 belongs to field 2.
    EXPECT_EQ(show->actions()[1]->text(), "Bereich");
    EXPECT_FALSE(show->actions()[1]->isChecked());
    EXPECT_TRUE(fields->HintLabel()->isHidden());
}

TEST_F(UserFieldsTest, ShowingADefaultFieldAsksForItsName) {
    fields->ReadUserdefFields();
    answer = "Budget";
    // Field 3 has no stored line and thus only a default name, which is why showing it prompts for
    // one.
    fields->ToggleShow(3);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "Feld 3 umbenennen");
    EXPECT_EQ(fields->GetUserFieldLabel(3)->text(), "Budget");
    EXPECT_FALSE(fields->GetUserFieldControl(3)->isHidden());
    // The 35 characters are 14 for "Kostenstelle", 10 for "_Bereich" and 8 for "Budget", each with
    // its CRLF, plus the "_Be" that begins field 4, still hidden.
    EXPECT_EQ(stored.substr(0, 35), "Kostenstelle\r\n_Bereich\r\nBudget\r\n_Be");
    EXPECT_EQ(broadcasts, 1);
    answer = "   ";
    fields->Rename(1); // blanks keep the caption and still store
    EXPECT_EQ(fields->GetUserFieldLabel(1)->text(), "Kostenstelle");
    // One write from ToggleShow and one from Rename.
    EXPECT_EQ(writes, 2);
}

TEST_F(UserFieldsTest, WithoutTheRight) {
    right = false;
    stored = "";
    fields->ReadUserdefFields();
    EXPECT_EQ(fields->ContextMenu(), nullptr);
    EXPECT_TRUE(fields->HintLabel()->isHidden());
    // Without the right, writing is silently skipped and the callback is not reached.
    fields->WriteUserdefFields();
    EXPECT_EQ(writes, 0);
    right = true;
    fields->ReadUserdefFields();
    // With no fields defined, the hint appears only for a user who holds the right.
    EXPECT_FALSE(fields->HintLabel()->isHidden());
}

TEST_F(UserFieldsTest, Values) {
    fields->SetUserFieldValue(2, "Nord");
    EXPECT_EQ(fields->UserFieldValue(2), "Nord");
    // An index out of range is ignored on writing, reads as empty and has no control.
    fields->SetUserFieldValue(11, "x");
    EXPECT_EQ(fields->UserFieldValue(11), "");
    EXPECT_EQ(fields->GetUserFieldControl(11), nullptr);
    fields->SetReadOnly(true);
    EXPECT_TRUE(fields->GetUserFieldControl(1)->isReadOnly());
}

} // namespace
} // namespace hl
