// The network user selection over a fake account list: matching by name or full name, the OK button of both
// modes, "Alle auswählen" and the lines it returns, the trimmed name of single mode, cancel after the listing.
#include "ui/lists/widgets/FormUserSelectionNetwork.h"

#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace hl {
namespace {

class NetworkUsers : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        fAccounts.FAccounts = {{"aberger", "Anna Berger"}, {"bkaiser", "Bernd Kaiser"}, {" build ", ""}};
    }
    THLFakeUserAccounts fAccounts;
};

TEST_F(NetworkUsers, MatchingByNameOrFullName) {
    const struct {
        const char* Search;
        std::vector<std::string> Names;
    } cases[] = {
        {"", {"aberger", "bkaiser", " build "}},  {"BERG", {"aberger"}}, {"kaiser", {"bkaiser"}},
        {"b", {"aberger", "bkaiser", " build "}}, {"nobody", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const THLUserAccount& a : HLMatchingNetworkUsers(fAccounts.FAccounts, c.Search)) names.push_back(a.Name);
        EXPECT_EQ(names, c.Names) << c.Search;
    }
    EXPECT_EQ(HLNetworkUserRowText(2, {"bkaiser", "Bernd Kaiser"}), "2. bkaiser (Bernd Kaiser)");
    EXPECT_EQ(HLNetworkUserRowText(3, {"build", ""}), "3. build");
}

TEST_F(NetworkUsers, MultipleModeTicksRows) {
    TfrmUserSelectionNetwork form(nullptr, true, &fAccounts);
    EXPECT_FALSE(form.btnCancel->isEnabled()); // until the first listing has finished
    form.List();
    EXPECT_TRUE(form.btnCancel->isEnabled());
    ASSERT_EQ(form.lvUsers->topLevelItemCount(), 3);
    EXPECT_TRUE(form.gbUsers->title().startsWith("3 Benutzer in Domäne"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.lvUsers->setCurrentItem(form.lvUsers->topLevelItem(0)); // a selection does not count in this mode
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.CheckAll(true);
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.CheckedLines(),
              (std::vector<std::string>{"aberger|Anna Berger", "bkaiser|Bernd Kaiser", " build |"}));
    form.CheckAll(false);
    EXPECT_FALSE(form.btnOk->isEnabled());
}

TEST_F(NetworkUsers, SingleModeGivesTheTrimmedName) {
    TfrmUserSelectionNetwork form(nullptr, false, &fAccounts);
    form.edFilterUsername->SetSearchtext("buil");
    form.List();
    ASSERT_EQ(form.lvUsers->topLevelItemCount(), 1);
    EXPECT_EQ(form.lvUsers->topLevelItem(0)->text(0).toStdString(), "1.  build ");
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.lvUsers->setCurrentItem(form.lvUsers->topLevelItem(0));
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.SelectedName(), "build");
}

} // namespace
} // namespace hl
