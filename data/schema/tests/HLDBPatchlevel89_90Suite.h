/*
 * Runs the functions for levels 89 and 90 against a live database and then asks that database,
 * through counts, field reads and trial selects, what they left behind. ToLevel88 sets the
 * starting point, Run89 and Run90 execute one level each through RunLevel, and the small helpers
 * seed rows or read them back. Level 90 is run only on a database that has been through level 89,
 * so the order of the calls matters. Messages gather in fErrors, shown dialogs in fDialogs and the
 * recorded outcome in the table patchlog. Rows a test seeds are committed before the level under
 * test starts.
 */
#pragma once
// Upgrade levels 89 and 90 on a real database of each kind: an empty database raised by the engine to level 88,
// then the two levels.
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/HLDBColumnTypes.h"
#include "data/schema/HLDBPatchlevel89_90.h"
#include "data/schema/HLDBSchemaBaseData.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <string>
#include <vector>

namespace hl::test::patchlevel {

// Fixture for both levels. The database kind under test is available as fKind, which the helpers
// and tests consult wherever the SQL dialects or the expected results differ.
class PatchlevelLevel89 : public PatchlevelDatabase {
protected:
    // The condition 1 = 0 makes the database resolve the table name without returning rows, so an
    // empty table still counts as existing and only a failing statement gives false.
    bool TableExists(const std::string& table) { return C()->Probe("select * from {id " + table + "} where 1 = 0"); }

    // A name that needs escaping on this kind is tested with a trial select through {id ...}; any
    // other name is looked up with FieldExists.
    bool HasColumn(std::string_view table, const THLDBColumnDef& column) {
        const std::string t(table), name(column.Name);
        return column.IsEscapedOn(fKind) ? C()->Probe("select {id " + name + "} from {id " + t + "} where 1 = 0")
                                         : C()->FieldExists(t, name);
    }

    void AddColumnIfMissing(const std::string& table, const std::string& column, THLDBColumnRole role, int length = 0) {
        if (C()->FieldExists(table, column)) return;
        ASSERT_TRUE(
            PatchDBAddField(C(), table, column, HLDBColumnTypesForKind(fKind).TypeOf(role, length), "", false, false))
            << table << "." << column;
        Commit();
    }

    // Builds the SQL for the current kind from a table definition. The tests use it to plant a
    // table under a name that the level is about to create itself.
    void CreateTable(const THLDBTableDef& table) {
        Exec(HLDBCreateTableSQL(table, fKind));
        Commit();
    }

    void SetLevel(int level) {
        THLDBParams p;
        p.Add("level", Variant(level));
        Exec("update {id system} set patchlevel = :level", p);
        Commit();
        C()->RereadPatchlevel();
    }

    // An empty database raised by the engine to level 88.
    void ToLevel88() {
        // A fatal failure inside ApplyUpTo ends only that function, so the macro is needed to
        // leave this helper as well.
        ASSERT_NO_FATAL_FAILURE(ApplyUpTo(88));
        // Dialogs from the way up to level 88 are dropped, so a later look at fDialogs sees only
        // what the test itself caused.
        fDialogs->Shown.clear();
    }

    // The result is the verdict of the level: false when an operation fails and errors count, true
    // when the level goes through or ignoreErrors lets it go on.
    bool Run89(bool ignoreErrors = false) { return RunLevel(&HLDBPatchLevel89, ignoreErrors); }
    bool Run90(bool ignoreErrors = false) { return RunLevel(&HLDBPatchLevel90, ignoreErrors); }

    // Joins the collected messages one per line, both for the text of a failed assertion and for
    // searching them as a whole.
    std::string ErrorText() const {
        std::string text;
        for (const std::string& line : fErrors) text += line + "\n";
        return text;
    }

    // Counts the log rows of one target level with one outcome. A failed run is expected to give
    // one row with successfull = 0 and none with 1.
    int PatchlogRows(int level, int successfull) {
        THLDBParams p;
        p.Add("level", Variant(level));
        p.Add("ok", Variant(successfull));
        return Count("select count(*) from patchlog where newpatchlevel = :level and successfull = :ok", p);
    }

    // The password is a Variant so that null, an encoded text or a ready hash can be stored just
    // as given. A deleted user gets the current time in storniert through :now, which is not among
    // the parameters added here; an active user gets null. Nothing is committed, so the caller
    // commits after its last insert.
    void AddUser(const std::string& nr, const Variant& password, bool deleted = false) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("pw", password);
        Exec(std::string("insert into users (user_nr, lastname, shortcut, {id password}, storniert) values "
                         "(:nr, 'Test', 'T', :pw, ") +
                 (deleted ? ":now" : "null") + ")",
             p);
    }

    // The column is pasted into the statement, so an escaped name such as {id password} works too.
    // A null field reads back as "<null>", which keeps it apart from an empty text.
    std::string UserText(const std::string& column, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from users where user_nr = :nr", p, std::string(),
                                     std::string("<null>"), true);
    }

    // Binds every value as text, which suits the GUID keys and names used in the conditions. Where
    // a number has to be bound, as in PatchlogRows, the parameters are built by hand.
    int CountFor(const std::string& sql, const std::vector<std::pair<std::string, std::string>>& values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return Count(sql, p);
    }

    // Each call makes a new key, so giving a group the same right twice would store two rows.
    // GroupRights counts such rows one by one and does not merge them.
    void GiveRight(const std::string& group, const std::string& right) {
        THLDBParams p;
        p.Add("nr", Variant(CreateGUIDString()));
        p.Add("group", Variant(group));
        p.Add("right", Variant(right));
        Exec("insert into usergrouprights (UserGroupRight_Nr, UserGroup_nr, Right_Nr) values (:nr, :group, :right)", p);
    }

    int GroupRights(const std::string& group, std::string_view right) {
        return CountFor("select count(*) from usergrouprights where UserGroup_nr = :g and Right_Nr = :r",
                        {{"g", group}, {"r", std::string(right)}});
    }
};

// Key of the cancelled placeholder row in apploggroups. Level 90 also writes it to
// users.activity_nr, so that this column holds no null.
constexpr const char* kEmptyNr = "{11111111-1111-1111-1111-111111111111}";

} // namespace hl::test::patchlevel

using hl::test::patchlevel::PatchlevelLevel89;

// --- level 89 -----------------------------------------------------------------------------------------------------
TEST_P(PatchlevelLevel89, Level89CreatesItsTablesColumnsAndRows) {
    ToLevel88();
    // This row is older than the level, so it shows that the new column textformat is filled in
    // existing rows and not just in later ones.
    Exec("insert into todo (todo_nr) values ('{00000000-0000-0000-0000-0000000000A1}')");
    Commit();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 89);
    EXPECT_EQ(PatchlogRows(89, 1), 1);
    int columns = 0;
    for (const THLDBTableDef& table : HLDBPatchLevel89Tables())
        for (const THLDBColumnDef& column : table.Columns) {
            ++columns;
            EXPECT_TRUE(HasColumn(table.Name, column)) << table.Name << "." << column.Name;
        }
    // The loop takes its expectations from the level's own list, so a column lost from that list
    // would go unnoticed without this fixed total of 90.
    EXPECT_EQ(columns, 15 + 15 + 8 + 7 + 7 + 14 + 18 + 6);
    // These columns go into tables that existed before the level, so the loop over the new tables
    // does not cover them.
    const std::pair<const char*, const char*> added[] = {
        {"todo", "textformat"},    {"contacts", "salutation_individual"},
        {"contacts", "vatid"},     {"times", "timezonebias"},
        {"times", "timezonename"},
    };
    for (const auto& [table, column] : added) EXPECT_TRUE(C()->FieldExists(table, column)) << table << "." << column;
    // The counts for apploggroups and applogapps are compared with the sizes of the default lists,
    // so a default that is missing or written twice shows up. The placeholder group has its own
    // query because it must also be cancelled.
    const struct {
        std::string Sql;
        int Expected;
    } rows[] = {
        {"select count(*) from todo where todo_nr = '{00000000-0000-0000-0000-0000000000A1}' and textformat = 0", 1},
        {std::string("select count(*) from apploggroups where apploggroup_nr = '") + hl::test::patchlevel::kEmptyNr +
             "' and storniert is not null",
         1},
        {"select count(*) from apploggroups", static_cast<int>(HLDBDefaultApplogGroupRows().size())},
        {"select count(*) from applogapps", static_cast<int>(HLDBDefaultApplogAppRows().size())},
        {"select count(*) from restapikeys where keyname = 'Basis' and date_created is not null", 1},
        {"select count(*) from rights", hl::test::patchlevel::kUnconditionalRights},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
    // The umlaut also shows that text written by the level comes back in the encoding it was
    // written in.
    EXPECT_EQ(Text("select comment from restapikeys"), "Automatisch erzeugter Basisschlüssel");
    // the old user columns are gone where the kind can drop columns
    for (const char* column : {"photo", "settings"})
        EXPECT_EQ(C()->FieldExists("users", column), fKind == hldbSQLite) << column;
}

// Seeds users whose stored passwords differ in form, runs the level once and checks each user
// afterwards. Encoded texts must have become BCrypt hashes, while existing hashes of either sort
// and a null must be unchanged.
TEST_P(PatchlevelLevel89, Level89HashesStoredPasswordsOnce) {
    ToLevel88();
    // The user key goes into the hash and is needed again by HLCheckPassword, so each of these two
    // hashes is made with the key of the user that will hold it, C3 and C4.
    const std::string bcrypt = HLHashPassword("schon", "{00000000-0000-0000-0000-0000000000C3}");
    const std::string legacy = HLHashPasswordLegacy("alt", "{00000000-0000-0000-0000-0000000000C4}");
    const struct {
        const char* Nr;
        Variant Stored;
        bool Deleted;
        const char* Clear; // the password that logs in afterwards; null: the stored text stays as it was
    } users[] = {
        {"{00000000-0000-0000-0000-0000000000C1}", Variant(HLDBEncodePassword("geheim")), false, "geheim"},
        {"{00000000-0000-0000-0000-0000000000C2}", Variant(HLDBEncodePassword("Grüße 1")), false, "Grüße 1"},
        {"{00000000-0000-0000-0000-0000000000C3}", Variant(bcrypt), false, nullptr},
        {"{00000000-0000-0000-0000-0000000000C4}", Variant(legacy), false, nullptr},
        // a soft-deleted user keeps no readable password either
        {"{00000000-0000-0000-0000-0000000000C5}", Variant(HLDBEncodePassword("geloescht")), true, "geloescht"},
        {"{00000000-0000-0000-0000-0000000000C6}", Variant(), false, nullptr},
    };
    for (const auto& u : users) AddUser(u.Nr, u.Stored, u.Deleted);
    Commit();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    for (const auto& u : users) {
        const std::string stored = UserText("{id password}", u.Nr);
        if (!u.Clear) {
            // A user without a clear password must read back exactly what was seeded; a seeded
            // null is expected as the marker that UserText returns for it.
            EXPECT_EQ(stored, u.Stored.IsNull() ? std::string("<null>") : u.Stored.AsString()) << u.Nr;
            continue;
        }
        // The hash must have the BCrypt form, accept the right password and refuse a wrong one.
        // The last check rules out a comparison that would accept anything.
        EXPECT_TRUE(HLIsBCryptHash(stored)) << u.Nr << ": " << stored;
        EXPECT_TRUE(HLCheckPassword(u.Clear, stored, u.Nr)) << u.Nr;
        EXPECT_FALSE(HLCheckPassword("falsch", stored, u.Nr)) << u.Nr;
        // AddUser leaves lastchange out, so a value here shows that the conversion stamped the
        // row.
        EXPECT_NE(UserText("lastchange", u.Nr), "<null>") << u.Nr;
    }
    // no clear password in the error list or the patch log
    const std::string logged = ErrorText() + Text("select errors from patchlog where newpatchlevel = 89");
    for (const char* clear : {"geheim", "Grüße 1", "geloescht"}) EXPECT_EQ(logged.find(clear), std::string::npos);
}

TEST_P(PatchlevelLevel89, Level89KeepsPhotosAndSettingsOfTheOldUserColumns) {
    ToLevel88();
    // The three users cover a photo with settings, neither of the two, and settings on a cancelled
    // user.
    const std::string withPhoto = "{00000000-0000-0000-0000-0000000000D1}";
    const std::string withoutPhoto = "{00000000-0000-0000-0000-0000000000D2}";
    const std::string deleted = "{00000000-0000-0000-0000-0000000000D3}";
    AddUser(withPhoto, Variant());
    AddUser(withoutPhoto, Variant());
    AddUser(deleted, Variant(), true);
    Exec("update users set photo = 'JPEGDATA' where user_nr = '" + withPhoto + "'");
    THLDBParams p;
    // The lines end in a bare carriage return. Reading GUIMode back as 1 further down shows that
    // the section and its entry can still be told apart after the move.
    p.Add("settings", Variant(std::string("[Config]\rGUIMode=1\r")));
    p.Add("a", Variant(withPhoto));
    p.Add("b", Variant(deleted));
    Exec("update users set settings = :settings where user_nr = :a or user_nr = :b", p);
    Commit();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    EXPECT_EQ(CountFor("select count(*) from userphotos where user_nr = :u and photo is not null and "
                       "thumbnail is null and storniert is null",
                       {{"u", withPhoto}}),
              1);
    // A user without a photo must get no row at all, rather than a row with an empty photo.
    EXPECT_EQ(CountFor("select count(*) from userphotos where user_nr = :u", {{"u", withoutPhoto}}), 0);
    // The content is compared on these two kinds only. On the others the count above, with its
    // condition that photo is not null, is the whole check.
    if (fKind == hldbSQLite || fKind == hldbMySQL) {
        EXPECT_EQ(Text("select photo from userphotos where user_nr = '" + withPhoto + "'"), "JPEGDATA");
    }
    // every user with settings, and every active user, has the settings row of the new form
    const struct {
        std::string Nr;
        const char* GUIMode;
    } settings[] = {{withPhoto, "1"}, {deleted, "1"}, {withoutPhoto, ""}};
    for (const auto& s : settings) {
        EXPECT_EQ(CountFor("select count(*) from usersettings where user_nr = :u and type = 0", {{"u", s.Nr}}), 1)
            << s.Nr;
        // The settings are read through the application's own class and not by SQL, so the new row
        // must have a form that ReadUserParamsFromDB understands. A new object for each user keeps
        // the values of the previous one out.
        TConfiguration configuration(false);
        ASSERT_TRUE(configuration.ReadUserParamsFromDB(s.Nr, false, C()));
        // The user without old settings has a row too, but no GUIMode entry in it, so ReadString
        // falls back to the empty default.
        EXPECT_EQ(configuration.userparamsini.ReadString("Config", "GUIMode", ""), s.GUIMode) << s.Nr;
    }
}

TEST_P(PatchlevelLevel89, FailedLevel89KeepsLevel88AndSaysSo) {
    ToLevel88();
    // the first table of the level is there already: its create fails (rule H), every later H and R is skipped
    using namespace schemadata;
    static constexpr THLDBColumnDef kKey[] = {Key("applogapp_nr")};
    // One key column is enough, since only the table name has to collide with the create in the
    // level.
    CreateTable({"applogapps", kKey, {}, {}, false});
    AddUser("{00000000-0000-0000-0000-0000000000E1}", Variant());
    // Gives the level some old settings to convert; without them the later check that the column
    // still reads 'kept' would prove nothing.
    Exec("update users set settings = 'kept' where user_nr = '{00000000-0000-0000-0000-0000000000E1}'");
    Commit();
    EXPECT_FALSE(Run89());
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 88);
    EXPECT_EQ(PatchlogRows(89, 0), 1);
    EXPECT_EQ(PatchlogRows(89, 1), 0);
    // The log row of the failed run must say what went wrong; FEHLER is the word that marks a
    // failed operation in the messages.
    EXPECT_NE(Text("select errors from patchlog where newpatchlevel = 89").find("FEHLER"), std::string::npos);
    for (const char* table : {"applog", "userphotos", "restapikeys", "usersettings"})
        EXPECT_FALSE(TableExists(table)) << table;
    // nothing was converted, so nothing of the old columns went
    EXPECT_EQ(UserText("settings", "{00000000-0000-0000-0000-0000000000E1}"), "kept");
    EXPECT_TRUE(C()->FieldExists("users", "photo"));
}

TEST_P(PatchlevelLevel89, Level89WithIgnoreErrorsGoesOn) {
    ToLevel88();
    using namespace schemadata;
    static constexpr THLDBColumnDef kKey[] = {Key("applogapp_nr")};
    CreateTable({"applogapps", kKey, {}, {}, false});
    // This user has both an encoded password and old settings, so one row shows a step that still
    // runs after the failure and one that is skipped.
    AddUser("{00000000-0000-0000-0000-0000000000E1}", Variant(HLDBEncodePassword("geheim")));
    Exec("update users set settings = 'kept' where user_nr = '{00000000-0000-0000-0000-0000000000E1}'");
    Commit();
    // the later creates of the application log run; the R operations stay skipped after the failure, the last
    // A operations (password column, rights) make the level succeed
    EXPECT_TRUE(Run89(true)) << ErrorText();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 89);
    EXPECT_EQ(PatchlogRows(89, 1), 1);
    for (const char* table : {"applog", "apploggroups", "applogusers"}) EXPECT_TRUE(TableExists(table)) << table;
    for (const char* table : {"userphotos", "usersettings"}) EXPECT_FALSE(TableExists(table)) << table;
    EXPECT_EQ(UserText("settings", "{00000000-0000-0000-0000-0000000000E1}"), "kept");
    // Hashing the passwords does not depend on the failed create, so the encoded text must have
    // been replaced by one that the clear password matches.
    EXPECT_TRUE(HLCheckPassword("geheim", UserText("{id password}", "{00000000-0000-0000-0000-0000000000E1}"),
                                "{00000000-0000-0000-0000-0000000000E1}"));
}

// --- level 90 -----------------------------------------------------------------------------------------------------
TEST_P(PatchlevelLevel89, Level90AddsItsColumnsAndEmailTables) {
    ToLevel88();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    // The user and the invoice are added between the two levels. They are old rows for level 90,
    // whose new columns must be filled by the level and not by the insert.
    AddUser("{00000000-0000-0000-0000-0000000000F1}", Variant());
    Exec("insert into invoices (invoice_nr) values ('{00000000-0000-0000-0000-0000000000F2}')");
    Commit();
    ASSERT_TRUE(Run90()) << ErrorText() << FailedLevels();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 90);
    EXPECT_EQ(PatchlogRows(90, 1), 1);
    int columns = 0;
    for (const THLDBTableDef& table : HLDBPatchLevel90EmailTables())
        for (const THLDBColumnDef& column : table.Columns) {
            ++columns;
            EXPECT_TRUE(HasColumn(table.Name, column)) << table.Name << "." << column.Name;
        }
    // A fixed total of 77, so that a column dropped from the level's list is noticed even though
    // the loop would still pass.
    EXPECT_EQ(columns, 18 + 9 + 31 + 12 + 7);
    const std::pair<const char*, const char*> added[] = {
        {"invoices", "skontopercentage"},
        {"invoices", "skontodays"},
        {"quotes", "skontopercentage"},
        {"quotes", "skontodays"},
        {"clients", "iban"},
        {"clients", "bic"},
        {"clients", "leitwegid"},
        {"clients", "creditorid"},
        {"invoices", "printcolumns"},
        {"quotes", "printcolumns"},
        {"invoices", "invoiceoutputtype"},
        {"clients", "invoiceoutputtype"},
        {"invoices", "xrechnungtype"},
        {"invoices", "xrechnungversion"},
        {"invoices", "date_invoiceperiod_start"},
        {"invoices", "date_invoiceperiod_end"},
        {"invoiceitems", "itemposnumber"},
        {"quoteitems", "itemposnumber"},
        {"users", "activity_nr"},
        {"apploggroups", "comment"},
        {"projects", "tasksonly"},
    };
    for (const auto& [table, column] : added) EXPECT_TRUE(C()->FieldExists(table, column)) << table << "." << column;
    // The new number columns start at 0, except xrechnungversion, which starts at 1. The last
    // query looks at the whole users table and not just at the seeded row.
    const std::pair<const char*, int> rows[] = {
        {"select count(*) from invoices where invoice_nr = '{00000000-0000-0000-0000-0000000000F2}' and "
         "skontopercentage = 0 and skontodays = 0 and invoiceoutputtype = 0 and xrechnungtype = 0 and "
         "xrechnungversion = 1",
         1},
        {"select count(*) from users where user_nr = '{00000000-0000-0000-0000-0000000000F1}' and "
         "activity_nr = '{11111111-1111-1111-1111-111111111111}'",
         1},
        {"select count(*) from users where activity_nr is null", 0},
    };
    for (const auto& [sql, expected] : rows) EXPECT_EQ(Count(sql), expected) << sql;
}

TEST_P(PatchlevelLevel89, Level90DerivesRightsFromProjectEmployeeAndVisibilityRights) {
    ToLevel88();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    // One group for each case: employees holds one source right, projects holds two, and the right
    // of the third group is cancelled before the level runs.
    const std::string employees = "{00000000-0000-0000-0000-0000000000A7}";
    const std::string projects = "{00000000-0000-0000-0000-0000000000A8}";
    const std::string deleted = "{00000000-0000-0000-0000-0000000000A9}";
    GiveRight(employees, "{8E71043A-90D4-441F-861F-88914BFCF9DC}");
    // two of the seven source rights: the three rights of every row twice
    GiveRight(projects, "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}");
    GiveRight(projects, "{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}");
    // a cancelled source right gives nothing
    GiveRight(deleted, "{A7668ECE-1613-4022-9A9C-0018AC108697}");
    // GiveRight leaves storniert out, so the right has to be cancelled by a statement of its own.
    Exec("update usergrouprights set storniert = :now where UserGroup_nr = '" + deleted + "'");
    Commit();
    ASSERT_TRUE(Run90()) << ErrorText() << FailedLevels();
    const auto lines = HLDBPatchLevel90DerivedRights();
    // The size is asserted first because the indexes 2 and 5 below would reach past the end of a
    // shorter list.
    ASSERT_EQ(lines.size(), 6u);
    const auto& everyRow = lines[2].Targets;
    const auto& applog = lines[5].Targets;
    ASSERT_EQ(everyRow.size(), 3u);
    ASSERT_EQ(applog.size(), 15u);
    for (std::string_view right : everyRow) {
        EXPECT_EQ(GroupRights(employees, right), 1) << right;
        // Two rows are correct here: each matching source right inserts its targets without
        // looking for a row that is already there.
        EXPECT_EQ(GroupRights(projects, right), 2) << right;
        EXPECT_EQ(GroupRights(deleted, right), 0) << right;
    }
    for (std::string_view right : applog) {
        EXPECT_EQ(GroupRights(employees, right), 1) << right;
        EXPECT_EQ(GroupRights(projects, right), 0) << right;
    }
    // Single rights that follow other lines: two that projects gains exactly once although it
    // holds two source rights, one that employees must not gain, and one that a cancelled source
    // right must not bring.
    const struct {
        const std::string& Group;
        std::string_view Right;
        int Expected;
    } single[] = {
        {projects, "{C4745CB9-2539-4847-BDB0-518F444C3A2E}", 1},
        {projects, "{834936B1-AF85-48F2-BAC2-A220D66339AF}", 1},
        {employees, "{C4745CB9-2539-4847-BDB0-518F444C3A2E}", 0},
        {deleted, "{14E24914-4A1A-48F6-8581-1728D2FDF88D}", 0},
    };
    for (const auto& s : single) EXPECT_EQ(GroupRights(s.Group, s.Right), s.Expected) << s.Group << " " << s.Right;
    // One source right plus the 3 and the 15 derived ones makes 19 rows, so the level gave this
    // group nothing beyond the two lists checked above.
    EXPECT_EQ(CountFor("select count(*) from usergrouprights where UserGroup_nr = :g", {{"g", employees}}), 1 + 18);
}

TEST_P(PatchlevelLevel89, Level90KeepsTheEmailRowsThatFitTheNewForm) {
    ToLevel88();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    // an older form of the accounts table with a row
    using namespace schemadata;
    static constexpr THLDBColumnDef kOld[] = {Key("emailaccount_nr"), Str("accountname", 250), Str("hostname", 100),
                                              Col("oldcolumn", crInteger)};
    CreateTable({"emailaccounts", kOld, {}, {}, false});
    THLDBParams p;
    // 210 characters fit the old width of 250 but not the new form, where the first 200 are
    // expected to remain.
    p.Add("name", Variant(std::string(210, 'k')));
    Exec("insert into emailaccounts (emailaccount_nr, accountname, hostname, oldcolumn) values "
         "('{00000000-0000-0000-0000-0000000000B1}', :name, 'mail.example', 7)",
         p);
    Commit();
    ASSERT_TRUE(Run90()) << ErrorText() << FailedLevels();
    // The key and hostname are carried over from the old table; ssltype and protocol, which it did
    // not have, must come out as 0.
    EXPECT_EQ(
        Count("select count(*) from emailaccounts where emailaccount_nr = '{00000000-0000-0000-0000-0000000000B1}' "
              "and hostname = 'mail.example' and ssltype = 0 and protocol = 0"),
        1);
    EXPECT_EQ(Text("select accountname from emailaccounts"), std::string(200, 'k'));
    // The old column must be gone, which shows that the table really has the new form and is not
    // the old one with columns added.
    EXPECT_FALSE(C()->FieldExists("emailaccounts", "oldcolumn"));
}

TEST_P(PatchlevelLevel89, FailedLevel90KeepsLevel89AndSaysSo) {
    ToLevel88();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    // Level 90 adds columns to quotes, so without the table those additions fail.
    Exec("drop table quotes");
    Commit();
    EXPECT_FALSE(Run90());
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 89);
    EXPECT_EQ(PatchlogRows(90, 0), 1);
    EXPECT_EQ(PatchlogRows(90, 1), 0);
    EXPECT_NE(Text("select errors from patchlog where newpatchlevel = 90").find("FEHLER"), std::string::npos);
    // the e-mail tables are made only while the level's flag is set (rule R)
    for (const auto& t : HLDBPatchLevel90EmailTables()) EXPECT_FALSE(TableExists(std::string(t.Name))) << t.Name;
    // the A operations of the later rows still ran (where the level was not rolled back)
    if (fKind != hldbSQLite && fKind != hldbPostgreSQL) {
        EXPECT_TRUE(C()->FieldExists("projects", "tasksonly"));
    }
}

TEST_P(PatchlevelLevel89, Level90WithIgnoreErrorsGoesOn) {
    ToLevel88();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    Exec("drop table quotes");
    Commit();
    EXPECT_TRUE(Run90(true)) << ErrorText();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 90);
    EXPECT_EQ(PatchlogRows(90, 1), 1);
    // Success does not hide the failure: the row logged as successful still carries the message.
    EXPECT_NE(Text("select errors from patchlog where newpatchlevel = 90").find("FEHLER"), std::string::npos);
    for (const auto& t : HLDBPatchLevel90EmailTables()) EXPECT_TRUE(TableExists(std::string(t.Name))) << t.Name;
    EXPECT_TRUE(C()->FieldExists("projects", "tasksonly"));
}

TEST_P(PatchlevelLevel89, SecondRunChangesNothing) {
    ToLevel88();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    ASSERT_TRUE(Run90()) << ErrorText() << FailedLevels();
    // The levels write to these tables, so a repeated run that inserted again would raise one of
    // the counts. With patchlog among them, the repeat must not be logged either.
    const char* const counts[] = {"select count(*) from patchlog", "select count(*) from restapikeys",
                                  "select count(*) from usergrouprights", "select count(*) from apploggroups",
                                  "select count(*) from usersettings"};
    std::vector<int> before;
    for (const char* sql : counts) before.push_back(Count(sql));
    // A level that is already stored has nothing to do and still reports success.
    EXPECT_TRUE(Run89());
    EXPECT_TRUE(Run90());
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 90);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Count(counts[i]), before[i]) << counts[i];
}

TEST_P(PatchlevelLevel89, UserDefinedFieldsAreShortenedOnMariaDBOnly) {
    if (fKind == hldbSQLite) GTEST_SKIP() << "SQLite keeps no column length";
    ToLevel88();
    ASSERT_TRUE(Run89()) << ErrorText() << FailedLevels();
    ASSERT_TRUE(Run90()) << ErrorText() << FailedLevels();
    // The columns userdefined6 to userdefined10 are expected with 40 characters on MySQL/MariaDB
    // and with 80 on the other kinds that reach this point.
    const int expected = fKind == hldbMySQL ? 40 : 80;
    for (const char* table : {"invoices", "quotes"})
        for (int n = 6; n <= 10; ++n) {
            const std::string column = "userdefined" + std::to_string(n);
            // Each kind keeps column lengths in a catalogue of its own. Firebird's system tables
            // pad names with blanks and hold unquoted names in capitals, hence the trim and upper
            // in its query.
            std::string sql;
            if (fKind == hldbMySQL)
                sql = "select character_maximum_length from information_schema.columns where table_schema = "
                      "database() and table_name = :t and column_name = :c";
            else if (fKind == hldbPostgreSQL)
                sql = "select character_maximum_length from information_schema.columns where table_schema = "
                      "current_schema() and table_name = :t and column_name = :c";
            else
                sql = "select f.rdb$character_length from rdb$relation_fields r join rdb$fields f on "
                      "r.rdb$field_source = f.rdb$field_name where trim(r.rdb$relation_name) = upper(:t) and "
                      "trim(r.rdb$field_name) = upper(:c)";
            // The query yields a length and not a row count; CountFor serves here because it binds
            // the two names and returns the number that the statement selects.
            EXPECT_EQ(CountFor(sql, {{"t", table}, {"c", column}}), expected) << table << "." << column;
        }
}

TEST_P(PatchlevelLevel89, AddUsergroupRightInsertsOneRowWithoutMessages) {
    ToLevel88();
    const std::string group = "{00000000-0000-0000-0000-0000000000AA}";
    const std::string right = "{4AFD436E-0D99-4ECC-AFCA-E3430EFA01C9}";
    EXPECT_TRUE(AddUsergroupRight(C(), group, right));
    Commit();
    EXPECT_EQ(GroupRights(group, right), 1);
    EXPECT_EQ(CountFor("select count(*) from usergrouprights where UserGroup_nr = :g and LastChange is not null",
                       {{"g", group}}),
              1);
    Exec("drop table usergrouprights");
    Commit();
    // Without the table the insert must fail quietly, with a false result and no dialog. The list
    // checked next has been empty since ToLevel88 cleared it.
    EXPECT_FALSE(AddUsergroupRight(C(), group, right));
    EXPECT_TRUE(fDialogs->Shown.empty());
}
