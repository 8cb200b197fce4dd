#pragma once
// The stamp-card list on a database at the program's level: the cells edited in place with their checks, a new
// card, the delete that takes the number from its users, and the CSV import with its bad lines reported and the
// rest imported. One test file per kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/HLWTStampcardList.h"

#include "reporting/engine/HLRPDataset.h"
#include "screens/worktimemaster/tests/HLWTCellGridFixture.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace hl::test::wtmaster {

using patchlevel::Id;

class WTStampcardsDB : public WTCellGridDB {
protected:
    // Does nothing more once the base setup has skipped or failed, since there would be no
    // database to insert into. The rows are committed before the login, and the login grants just
    // the three stamp-card rights these tests use.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("nr", Variant(Id(5)));
        Exec("insert into stampcards (stampcard_nr, cardid, cardnumber, stampcardname, active, comment) values (:nr, "
             "7, 'K-100', 'Karte A', 1, '')",
             p);
        // User 22 starts without a card and users 21 and 23 share K-100. The personnel numbers 11
        // to 13 differ from the user keys, so an import that matched the wrong column would be
        // noticed.
        for (const auto& [n, persnr, card] : {std::tuple{21, 11, "K-100"}, {22, 12, ""}, {23, 13, "K-100"}}) {
            THLDBParams u;
            u.Add("nr", Variant(Id(n)));
            u.Add("p", Variant(static_cast<std::int64_t>(persnr)));
            u.Add("c", Variant(std::string(card)));
            Exec("insert into users (user_nr, shortcut, lastname, active, persnr, cardnumber) values (:nr, 'x', 'x', "
                 "1, :p, :c)",
                 u);
        }
        Commit();
        LogIn({hlrights::NewStampcard, hlrights::EditStampcard, hlrights::DeleteStampcard});
    }
};

using TStampcardsCoreList = TWTCellGridList<THLWTStampcardsList, THLWTStampcardsKit>;

// Every case names a column, the typed text, whether it is accepted, the message, and a query with
// the value stored afterwards. A rejected entry must leave the old value in the table.
TEST_P(WTStampcardsDB, CellsEditedInPlace) {
    if (IsSkipped()) GTEST_SKIP();
    // The order matters: the rejected card IDs expect the seeded 7, so they stand before the
    // accepted 12. Zero is refused with the message for negative numbers, and 99999999999 is
    // refused as a number because it exceeds 32 bits. A single space counts as an empty card
    // number, while the line break after K-200 is cut off before storing. The quotes in Karte 'B'
    // must arrive unchanged.
    const TWTCellEdit cases[] = {
        {0, "abc", false, "\"abc\" ist keine gültige Zahl.", "select cardid from stampcards where stampcard_nr = :nr",
         "7"},
        {0, "0", false, "Sie können hier keine negative Zahl eingeben.",
         "select cardid from stampcards where stampcard_nr = :nr", "7"},
        {0, "1,5", false, "\"1,5\" ist keine gültige Zahl.", "select cardid from stampcards where stampcard_nr = :nr",
         "7"},
        {0, "99999999999", false, "\"99999999999\" ist keine gültige Zahl.",
         "select cardid from stampcards where stampcard_nr = :nr", "7"},
        {0, "12", true, "", "select cardid from stampcards where stampcard_nr = :nr", "12"},
        {1, " ", false, "Bitte geben Sie eine Kartennummer ein.",
         "select cardnumber from stampcards where stampcard_nr = :nr", "K-100"},
        {1, "K-200\r\n", true, "", "select cardnumber from stampcards where stampcard_nr = :nr", "K-200"},
        {2, "", false, "Bitte geben Sie eine Bezeichnung ein.",
         "select stampcardname from stampcards where stampcard_nr = :nr", "Karte A"},
        {2, "Karte 'B'", true, "", "select stampcardname from stampcards where stampcard_nr = :nr", "Karte 'B'"},
        {3, "Ersatz", true, "", "select comment from stampcards where stampcard_nr = :nr", "Ersatz"},
        {4, "n", true, "", "select active from stampcards where stampcard_nr = :nr", "0"},
        {4, "j", true, "", "select active from stampcards where stampcard_nr = :nr", "1"},
    };
    TStampcardsCoreList t(*this);
    t.ExpectEdits(*this, Id(5), cases);
    // The card went from K-100 to K-200 above. Editing the number does not follow through to the
    // users, unlike the delete in the next test, which clears it from them.
    EXPECT_EQ(Text("select cardnumber from users where user_nr = :nr", Id(21)), "K-100") << "users keep the old number";
}

TEST_P(WTStampcardsDB, NewAndDelete) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TStampcardsCoreList t(*this);
    std::string edited;
    // Takes the place of the cell editor and records which cell the command wants to open, as
    // key/column.
    t.Kit.EditCell = [&](const std::string& key, int column) { edited = key + "/" + std::to_string(column); };
    t.Kit.ExecutePopupmenuCommand(pmcscNew);
    // The new card must hold the focus after the command, as its key is known only from there.
    const std::string key = t.Core.FocusedKey();
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(edited, key + "/1") << "the number is typed first";
    // The new card gets ID 1 although the existing card has 7, so the ID is not simply the highest
    // one plus one.
    EXPECT_EQ(t.Core.Nodes().Find(key)->Values[0], "1");
    EXPECT_EQ(t.Core.Nodes().Find(key)->Values[2], "Neu");
    // The card K-100 goes, and with it the number of its two users.
    t.Core.ClearSelection(true);
    // The new card is still focused, so card 5 has to be selected and focused explicitly, or the
    // delete would work on the wrong row.
    t.Core.SetNodeState(*t.Core.Nodes().Find(Id(5)), true, true);
    t.Core.SetFocusedKey(Id(5));
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(t.Kit.DeleteSelected(true));
    EXPECT_TRUE(dialogs->WasShown("Stempelkarte löschen",
                                  "Wollen Sie die Stempelkarte\r\n\r\n\"K-100\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(Text("select count(*) from users where cardnumber = 'K-100'"), "0");
    // Asks only for rows where storniert is null, so a card that is marked as deleted but still in
    // the table passes as well.
    EXPECT_EQ(Text("select count(*) from stampcards where storniert is null and stampcard_nr = :nr", Id(5)), "0");
}

// Passes the lines directly to the import function, without file, question or list, so that its
// counters and error texts can be checked exactly.
TEST_P(WTStampcardsDB, ImportReportsBadLinesAndImportsTheRest) {
    if (IsSkipped()) GTEST_SKIP();
    const std::vector<std::string> lines = {
        "ID;Nummer;Name;Personalnummer", // the header
        "1;K-300;\"Karte; neu\";12",     // a new card, user 22 gets it
        "2;;ohne Nummer;13",             // reported
        "3;K-100;vorhanden;13",          // no second card, user 23 keeps K-100
        "x;K-400;ID falsch",             // ID 0, no user
    };
    // K-300 and K-400 are new, which gives Inserted 2. Assigned is also 2: personnel number 12
    // leads to user 22, and 13 on the K-100 line leads to user 23, who is counted although the
    // number was already there.
    const THLStampcardImportResult r = HLWTImportStampcards(*C(), lines);
    EXPECT_EQ(r.Inserted, 2);
    EXPECT_EQ(r.Assigned, 2);
    // Line numbers start at 1 and include the header, so the third element of the vector is
    // reported as Zeile 3.
    EXPECT_EQ(r.Errors, std::vector<std::string>{"Zeile 3: keine Kartennummer"});
    EXPECT_EQ(Text("select stampcardname from stampcards where cardnumber = 'K-300'"), "Karte; neu");
    EXPECT_EQ(Text("select count(*) from stampcards where cardnumber = 'K-100'"), "1");
    EXPECT_EQ(Text("select cardid from stampcards where cardnumber = 'K-400'"), "0");
    EXPECT_EQ(Text("select cardnumber from users where user_nr = :nr", Id(22)), "K-300");
    EXPECT_EQ(Text("select cardnumber from users where user_nr = :nr", Id(23)), "K-100");
    // A semicolon inside quotes does not split the field, and a doubled quote inside a quoted
    // field stands for one quote.
    EXPECT_EQ(HLWTSplitStampcardLine("a;\"b;\"\"c\"\"\";d"), (std::vector<std::string>{"a", "b;\"c\"", "d"}));
}

TEST_P(WTStampcardsDB, ImportFromTheFileAfterTheQuestion) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    QTemporaryDir dir;
    const std::string file = dir.filePath("stampcards.csv").toStdString();
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the import opens it.
    std::ofstream(file) << "ID;Nummer;Name;Personalnummer\r\n9;K-900;Neue Karte;0\r\n;;\r\n";
    TStampcardsCoreList t(*this);
    // The refusal comes first, so the query below can show that nothing was written before the
    // question was answered.
    dialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(t.Kit.ImportCSV(file));
    // The question counts the lines of the file, header included: header, K-900 and the line with
    // only semicolons make 3. The final line break adds no fourth.
    EXPECT_TRUE(dialogs->WasShown("Stempelkartenimport", "Wollen Sie wirklich 3 Stempelkarten importieren?"));
    EXPECT_EQ(Text("select count(*) from stampcards where cardnumber = 'K-900'"), "0");
    dialogs->Answer = HLDialogIdYes;
    // The import returns true even though one line was reported. The result tells that it ran, not
    // that every line went in.
    EXPECT_TRUE(t.Kit.ImportCSV(file));
    EXPECT_TRUE(dialogs->WasShown("Stempelkartenimport", "Diese Zeilen wurden nicht importiert:\r\nZeile 3: keine "
                                                         "Kartennummer"));
    // The seeded K-100 and the imported K-900. The list shows the new card without a further read
    // by the test.
    EXPECT_EQ(t.Core.Nodes().Root().Children.size(), 2u) << "read again";
    const std::shared_ptr<THLRPDataset> rows = HLWTStampcardsPrintDataset(t.Core);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RowCount(), 2);
    EXPECT_TRUE(HLWTStampcardsBuildReport(t.Core, "Stempelkarten", std::string(), HLFRSettingsOf(SysConfiguration)));
}

} // namespace hl::test::wtmaster
