// Every table with an item type opens its record's dialog through the broadcast and the program-wide receiver;
// tables without one answer false and open nothing; an unknown table answers false with a message.
#include "model/HLItemChangedTables.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test {
namespace {

// Keeps which types have an opener but replaces what each one does, so the tests see the routing
// alone and no real dialog. An open lands in Opened as type and key, such as the number of
// hlitClient followed by ":{1}", with "new " in front when it came through the table for new
// records; a goto lands in Went.
class OpenDialogsByTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Both tables are program-wide, so they are copied before anything is overwritten.
        // TearDown puts the copies back, which lets a test erase an entry without affecting the
        // tests after it.
        fSaved = HLDialogOpeners();
        fSavedNew = HLNewDialogOpeners();
        // the library's openers, each replaced by a recorder
        HLDialogOpeners() = HLDefaultDialogOpeners(fContext);
        // The null opener only creates the key: the loop below replaces openers that are in the
        // table and adds none, so without this entry a new contact might have no recorder.
        HLNewDialogOpeners()[hlitContact] = nullptr;
        // Going over the addresses lets one recorder serve both tables and still tell which one it
        // was put into.
        for (THLDialogOpeners* table : {&HLDialogOpeners(), &HLNewDialogOpeners()})
            for (auto& [type, opener] : *table)
                opener = [this, type = type, table](QWidget*, const std::string& nr) {
                    Opened.push_back((table == &HLNewDialogOpeners() ? "new " : "") + std::to_string(type) + ":" + nr);
                    return true;
                };
        HLInstallOpenDialogReceiver(nullptr, [this](THLItemType type, const std::string& nr) {
            Went.push_back(std::to_string(type) + ":" + nr);
        });
    }
    // The receiver and the recorders hold a pointer to this fixture, so all of them have to be
    // gone before it is destroyed.
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        HLDialogOpeners() = fSaved;
        HLNewDialogOpeners() = fSavedNew;
    }
    // Members are initialised in the order of their declaration, so the application exists before
    // the desktop context is built.
    QApplication& fApp = HLTestApplication();
    const std::shared_ptr<const THLDesktopContext> fContext = DesktopContextPtr();
    THLDialogOpeners fSaved, fSavedNew;
    std::vector<std::string> Opened, Went;
};

TEST_F(OpenDialogsByTable, EveryTableOpensItsDialog) {
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    const struct {
        const char* Table;
        bool Opens;
        int Type;
    } cases[] = {
        {"projects", true, hlitProject},
        {"TODO", true, hlitTodo},
        {"times", true, hlitTimestamp},
        {"users", true, hlitUser},
        {"Clients", true, hlitClient},
        {"invoices", true, hlitInvoice},
        {"notes", true, hlitNote},
        {"projectitems", true, hlitProjectItem},
        {"invoicereminders", true, hlitInvoiceReminder},
        {"Quotes", true, hlitQuote},
        {"documents", true, hlitDocument},
        {"vacationrequests", true, hlitVacationRequest},
        {"companysites", true, hlitCompanysite},
        {"departments", true, hlitDepartment},
        {"workplaces", true, hlitWorkplace},
        {"contacts", false, -1},
        {"history", false, -1},
        {"workgroups", false, -1},
        {"usergroups", false, -1},
        {"catalogitems", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        // Cleared for each row, so the comparison also fails when one call reaches the opener
        // twice.
        Opened.clear();
        EXPECT_EQ(HLOpenDialogByTablename(c.Table, "{1}"), c.Opens);
        EXPECT_EQ(Opened,
                  c.Opens ? std::vector<std::string>{std::to_string(c.Type) + ":{1}"} : std::vector<std::string>{});
        Went.clear();
        EXPECT_EQ(HLGotoByTablename(c.Table, "{2}"), c.Opens);
        EXPECT_EQ(Went,
                  c.Opens ? std::vector<std::string>{std::to_string(c.Type) + ":{2}"} : std::vector<std::string>{});
    }
    EXPECT_TRUE(dialogs->Shown.empty()) << "known tables ask nothing";
}

// The table name "contacts" opens nothing, yet the broadcast for the same type does. The edit
// broadcast looks in the one table and the new broadcast in the other, so a project, which has an
// opener for editing, still records nothing for the third call.
TEST_F(OpenDialogsByTable, AContactOpensByItsBroadcastsAndANewOneByItsClient) {
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    HLItemChanged(hlitContact, hlicsOpenDialogEdit, "{7}");
    HLItemChanged(hlitContact, hlicsOpenDialogNew, "{8}"); // the client's key
    HLItemChanged(hlitProject, hlicsOpenDialogNew, "{9}"); // no new-record opener: nothing
    EXPECT_EQ(Opened, (std::vector<std::string>{std::to_string(hlitContact) + ":{7}",
                                                "new " + std::to_string(hlitContact) + ":{8}"}));
    EXPECT_TRUE(dialogs->Shown.empty());
}

// An empty name is handled like an unknown one. Each of the two calls shows its own message, hence
// the count of 2.
TEST_F(OpenDialogsByTable, AnUnknownTableSaysSo) {
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    EXPECT_FALSE(HLOpenDialogByTablename("nosuchtable", "{1}"));
    EXPECT_FALSE(HLGotoByTablename("", "{1}"));
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Went.empty());
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_EQ(dialogs->Shown[0].Caption, "Tabelle unbekannt");
}

TEST_F(OpenDialogsByTable, ATypeWithoutOpenerSaysSo) {
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    // A type of the broadcast with no dialog in the library.
    HLDialogOpeners().erase(hlitQuote);
    // True although nothing opened: the answer says that the table has an item type, and the
    // missing opener is reported by the message alone.
    EXPECT_TRUE(HLOpenDialogByTablename("quotes", "{1}"));
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Caption, "Dialog öffnen");
    EXPECT_FALSE(HLOpenDialogOfItem(nullptr, hlitWorkmodelDay, "{1}"));
}

// Runs without the fixture, because its recorders would fill every entry and hide an opener that
// is empty in the library's own table.
TEST(OpenDialogsDefaults, EveryTableWithATypeHasAnOpener) {
    const THLDialogOpeners openers = HLDefaultDialogOpeners(DesktopContextPtr());
    for (const char* table :
         {"projects", "todo", "times", "users", "clients", "projectitems", "invoices", "invoicereminders", "quotes",
          "documents", "notes", "vacationrequests", "companysites", "departments", "workplaces"}) {
        SCOPED_TRACE(table);
        const std::optional<THLItemType> type = HLItemTypeOfTablename(table);
        // Has to be an assertion that ends the test, since the optional is dereferenced next.
        ASSERT_TRUE(type.has_value());
        const auto it = openers.find(*type);
        // An entry can exist and still hold an empty function, so both the key and the function
        // are checked.
        EXPECT_TRUE(it != openers.end() && it->second);
    }
}

} // namespace
} // namespace hl::test
