// labels: sqlite ui
// The picker edits: refused characters, a number search with a single hit takes the record without the dialog,
// several hits open the dialog with the text, F3 opens it without, Enter on an empty text clears the choice, the
// empty user reads "SYSTEM". The program starts on a new database; the pickers and the workgroup list act as the
// user of the context their owner gave them, in which he logged in, whoever logged in to the program after him
// (nobody, or another user of another security level): the search offers the records of the context user's
// security level, the user picker names the context user by the name his login read, the connection is the
// context's when none is given, and the workgroup list is the context user's.
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hl {

namespace {

constexpr const char* kActing = "{A0000000-0000-0000-0000-000000000001}";
constexpr const char* kOther = "{A0000000-0000-0000-0000-000000000002}";

class PickerEdit : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        data.Client().Key("{C1}").Name("Anker GmbH").Number(7).Set({{"securitylevel", 0}, {"active", 1}}).Insert();
        data.Client().Key("{C2}").Name("Zander AG").Number(12).Set({{"securitylevel", 0}, {"active", 1}}).Insert();
        data.User().Key(kActing).FirstName("Anna").LastName("Acker").Set({{"persnr", 1}, {"active", 1}}).Insert();
        data.User().Key(kOther).FirstName("Otto").LastName("Ober").Set({{"persnr", 2}, {"active", 1}}).Insert();
        Commit();
        fStart = std::make_unique<test::TProgramStart>(*C());
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    void Type(QWidget& edit, const char* text, Qt::Key finish) {
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, finish);
    }
    // The user logs in to the program with his row's security level (and nickname, when given), as the user dialog
    // stores them; the context of the window he opens then.
    std::shared_ptr<const THLDesktopContext> LogIn(const std::string& user, int level,
                                                   const std::string& nickname = std::string()) {
        THLDBParams p;
        p.Add("u", Variant(user));
        p.Add("l", Variant(level));
        p.Add("n", nickname.empty() ? Variant() : Variant(nickname));
        Exec("update users set securitylevel = :l, nickname = :n where user_nr = :u", p);
        Commit();
        return fStart->ContextPtr(user);
    }
    // The rows of the context cases: a client of each security level (number 100 + level).
    void InsertContextRows() {
        test::TDataBuilder data(C());
        for (int level = 0; level <= 5; ++level)
            data.Client()
                .Key("{C" + std::to_string(level) + "0}")
                .Name("Kunde " + std::to_string(level))
                .Number(100 + level)
                .Set({{"securitylevel", level}, {"active", 1}})
                .Insert();
        Commit();
    }

    std::unique_ptr<test::TProgramStart> fStart;
};

TEST_P(PickerEdit, RefusedCharactersAndCleanedSearchtext) {
    THLPickClient picker;
    QTest::keyClicks(&picker, "a{b}[c");
    EXPECT_EQ(picker.text().toStdString(), "abc");
    picker.SetSearchtext("x{y}[z");
    EXPECT_EQ(picker.Searchtext(), "xyz");
    picker.SetSearchtext("Suchen");
    EXPECT_EQ(picker.Searchtext(), "");
}

TEST_P(PickerEdit, SearchHitsDialogAndClearing) {
    THLPickClient picker;
    picker.Connection = C();
    picker.Context = LogIn(kActing, 0);
    std::vector<std::string> dialogTexts;
    picker.SelectionDialog = [&](const std::string&, const std::string& text) -> std::optional<std::string> {
        dialogTexts.push_back(text);
        return std::string("{C1}");
    };
    QSignalSpy changed(&picker, &THLCustomPicker::SelectionChanged);
    QSignalSpy after(&picker, &THLCustomPicker::AfterSelectionDialog);

    Type(picker, "#12", Qt::Key_Return);
    EXPECT_EQ(picker.client_nr(), "{C2}");
    EXPECT_EQ(picker.text().toStdString(), "[12] Zander AG");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(after.count(), 0);
    EXPECT_TRUE(dialogTexts.empty());

    picker.clear();
    Type(picker, "a", Qt::Key_Return); // both names hold an "a"
    EXPECT_EQ(dialogTexts, std::vector<std::string>{"a"});
    EXPECT_EQ(picker.client_nr(), "{C1}");
    EXPECT_EQ(after.count(), 1);

    Type(picker, "Zander", Qt::Key_F3);
    EXPECT_EQ(dialogTexts.back(), "");
    EXPECT_EQ(after.count(), 2);

    picker.clear();
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.client_nr(), "");
    EXPECT_EQ(after.count(), 3);
}

TEST_P(PickerEdit, EmptyUserReadsSystem) {
    THLPickUser picker;
    picker.Connection = C();
    picker.Context = LogIn(kActing, 0);
    picker.Setuser_nr("{11111111-1111-1111-1111-111111111111}");
    EXPECT_EQ(picker.text().toStdString(), "SYSTEM");
    picker.EmptyUserText = "niemand";
    picker.Reread();
    EXPECT_EQ(picker.text().toStdString(), "niemand");
    picker.EmptyUserText.clear();
    picker.ShowSYSTEMOnEmptyUser = false;
    picker.Reread();
    EXPECT_EQ(picker.text().toStdString(), "");
}

// Who logs in to the program after the context's user opened his window: nobody, another user of the highest
// level, another of the lowest.
struct TProgramUser {
    const char* Name;
    std::optional<int> Level;
};
const TProgramUser kProgramUsers[] = {
    {"nobody", std::nullopt},
    {"another of level 5", 5},
    {"another of level 0", 0},
};

TEST_P(PickerEdit, TheSearchOffersTheContextUsersSecurityLevel) {
    InsertContextRows();
    for (const TProgramUser& program : kProgramUsers)
        for (const int level : {0, 2, 5}) {
            SCOPED_TRACE(std::string(program.Name) + ", context level " + std::to_string(level));
            THLPickClient picker;
            picker.Connection = C();
            picker.Context = LogIn(kActing, level);
            if (program.Level) (void)LogIn(kOther, *program.Level);
            std::vector<std::string> offered; // the dialog's search texts: no single hit
            picker.SelectionDialog = [&](const std::string&, const std::string& text) -> std::optional<std::string> {
                offered.push_back(text);
                return std::nullopt;
            };
            for (int client = 0; client <= 5; ++client) {
                picker.SetGuid(std::string());
                picker.setFocus();
                QTest::keyClicks(&picker, ("#" + std::to_string(100 + client)).c_str());
                QTest::keyClick(&picker, Qt::Key_Return);
                const bool visible = client <= level;
                EXPECT_EQ(picker.client_nr(), visible ? "{C" + std::to_string(client) + "0}" : std::string())
                    << "client of level " << client;
                picker.clear();
            }
            EXPECT_EQ(offered.size(), static_cast<std::size_t>(5 - level)) << "the hidden clients open the dialog";
            EXPECT_EQ(picker.SearchInput().LoggedInUserNr, kActing);
            EXPECT_EQ(picker.SearchInput().Securitylevel, level);
        }
}

TEST_P(PickerEdit, TheUserPickerNamesTheContextUserAndReadsOnTheContextsConnection) {
    InsertContextRows();
    for (const TProgramUser& program : kProgramUsers) {
        SCOPED_TRACE(program.Name);
        THLPickUser picker; // no connection of its own: the context's
        picker.Context = LogIn(kActing, 1, "Acker, Anna (angemeldet)");
        if (program.Level) (void)LogIn(kOther, *program.Level);
        picker.Setuser_nr(kActing);
        EXPECT_EQ(picker.text().toStdString(), "Acker, Anna (angemeldet)") << "the acting user's stored name";
        picker.Setuser_nr(kOther);
        EXPECT_EQ(picker.text().toStdString(), "Otto Ober") << "another user: his row, also the program's user";

        THLPickClient client;
        client.Context = picker.Context;
        client.Setclient_nr("{C30}");
        EXPECT_EQ(client.text().toStdString(), "[103] Kunde 3");
    }
}

TEST_P(PickerEdit, TheWorkgroupListIsTheContextUsers) {
    for (const TProgramUser& program : kProgramUsers) {
        SCOPED_TRACE(program.Name);
        THLWorkgroupPickerCombobox combo; // no connection of its own: the context's
        combo.Core().Context = LogIn(kActing, 1);
        if (program.Level) (void)LogIn(kOther, *program.Level);
        combo.Open();
        EXPECT_EQ(combo.User_Nr, kActing);
        EXPECT_TRUE(combo.Active()) << "read on the context's connection";
        // "< Alle >" and every workgroup: SQLite has no workgroup mode
        EXPECT_EQ(combo.count(), 1 + Count("select count(*) from workgroups where storniert is null"));
        EXPECT_EQ(combo.itemText(0).toStdString(), "< Alle >");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickerEdit, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace

} // namespace hl
