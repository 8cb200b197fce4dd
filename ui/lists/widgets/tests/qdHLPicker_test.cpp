// The picker edits: refused characters, a number search with a single hit takes the record without the dialog,
// several hits open the dialog with the text, F3 opens it without, Enter on an empty text clears the choice, the
// empty user reads "SYSTEM". The pickers and the workgroup list act as the user of the context their owner gave
// them, whoever the program's logged-in user is (nobody, or another user): the search offers the records of the
// context user's security level, the user picker names the context user by his stored name, the connection is the
// context's when none is given, and the workgroup list is the context user's.
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace hl {

namespace {

class PickerEdit : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        fConnection.ExecuteDirect("create table clients (client_nr varchar(38), clientname varchar(80), clientid "
                                  "integer, clientreference varchar(20), securitylevel integer, active integer, "
                                  "storniert timestamp)");
        fConnection.ExecuteDirect("insert into clients values ('{C1}', 'Anker GmbH', 7, null, 0, 1, null), "
                                  "('{C2}', 'Zander AG', 12, null, 0, 1, null)");
        fConnection.ExecuteDirect("create table users (user_nr varchar(38), firstname varchar(40), lastname "
                                  "varchar(40), nickname varchar(40), title varchar(40), persnr integer, storniert "
                                  "timestamp)");
    }

    void Type(QWidget& edit, const char* text, Qt::Key finish) {
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, finish);
    }

    test::TSQLiteTestDB fDB;
    THLADConnection& fConnection = fDB.Connection;
};

TEST_F(PickerEdit, RefusedCharactersAndCleanedSearchtext) {
    THLPickClient picker;
    QTest::keyClicks(&picker, "a{b}[c");
    EXPECT_EQ(picker.text().toStdString(), "abc");
    picker.SetSearchtext("x{y}[z");
    EXPECT_EQ(picker.Searchtext(), "xyz");
    picker.SetSearchtext("Suchen");
    EXPECT_EQ(picker.Searchtext(), "");
}

TEST_F(PickerEdit, SearchHitsDialogAndClearing) {
    THLPickClient picker;
    picker.Connection = &fConnection;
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

TEST_F(PickerEdit, EmptyUserReadsSystem) {
    THLPickUser picker;
    picker.Connection = &fConnection;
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

constexpr const char* kActing = "{A0000000-0000-0000-0000-000000000001}";
constexpr const char* kOther = "{A0000000-0000-0000-0000-000000000002}";

THLUserContext UserOf(const char* nr, const char* name, int level) {
    THLUserContext user;
    user.UserNr = nr;
    user.Username = name;
    user.Securitylevel = level;
    user.Active = true;
    return user;
}

// The rows of the context cases: a client of each security level (number 100 + level) and two users.
void InsertContextRows(THLADConnection& connection) {
    for (int level = 0; level <= 5; ++level)
        connection.ExecuteDirect("insert into clients values ('{C" + std::to_string(level) + "0}', 'Kunde " +
                                 std::to_string(level) + "', " + std::to_string(100 + level) + ", null, " +
                                 std::to_string(level) + ", 1, null)");
    connection.ExecuteDirect(std::string("insert into users values ('") + kActing +
                             "', 'Anna', 'Acker', null, null, 1, null), ('" + kOther +
                             "', 'Otto', 'Ober', null, null, 2, null)");
    connection.ExecuteDirect("create table workgroups (workgroup_nr varchar(38), groupname varchar(40), storniert "
                             "timestamp)");
}

// The logged-in users of the program the cases run under: nobody, another user of the highest level, another of
// the lowest.
struct TProgramUser {
    const char* Name;
    std::optional<THLUserContext> User;
};
const TProgramUser kProgramUsers[] = {
    {"nobody", std::nullopt},
    {"another of level 5", UserOf(kOther, "Otto Ober", 5)},
    {"another of level 0", UserOf(kOther, "Otto Ober", 0)},
};

TEST_F(PickerEdit, TheSearchOffersTheContextUsersSecurityLevel) {
    InsertContextRows(fConnection);
    for (const TProgramUser& program : kProgramUsers) {
        std::optional<THLUserContextScope> scope;
        if (program.User) scope.emplace(*program.User);
        for (const int level : {0, 2, 5}) {
            SCOPED_TRACE(std::string(program.Name) + ", context level " + std::to_string(level));
            THLPickClient picker;
            picker.Connection = &fConnection;
            picker.Context = test::DesktopContextPtr({.User = UserOf(kActing, "Anna Acker", level)});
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
}

TEST_F(PickerEdit, TheUserPickerNamesTheContextUserAndReadsOnTheContextsConnection) {
    InsertContextRows(fConnection);
    for (const TProgramUser& program : kProgramUsers) {
        SCOPED_TRACE(program.Name);
        std::optional<THLUserContextScope> scope;
        if (program.User) scope.emplace(*program.User);
        THLPickUser picker; // no connection of its own: the context's
        picker.Context = test::DesktopContextPtr(
            {.User = UserOf(kActing, "Acker, Anna (angemeldet)", 1), .Connection = &fConnection});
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

TEST_F(PickerEdit, TheWorkgroupListIsTheContextUsers) {
    InsertContextRows(fConnection);
    for (const TProgramUser& program : kProgramUsers) {
        SCOPED_TRACE(program.Name);
        std::optional<THLUserContextScope> scope;
        if (program.User) scope.emplace(*program.User);
        THLWorkgroupPickerCombobox combo; // no connection of its own: the context's
        combo.Core().Context =
            test::DesktopContextPtr({.User = UserOf(kActing, "Anna", 1), .Connection = &fConnection});
        combo.Open();
        EXPECT_EQ(combo.User_Nr, kActing);
        EXPECT_TRUE(combo.Active()) << "read on the context's connection";
        EXPECT_EQ(combo.count(), 1) << "\"< Alle >\" only";
    }
}

} // namespace

} // namespace hl
