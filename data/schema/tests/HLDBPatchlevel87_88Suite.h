/*
 * Exercises two schema upgrade steps through one parameterised fixture whose tests run once for
 * each database kind that an instantiation supplies. A test raises the database to the level
 * before the one under test, plants rows, rights or a conflicting table, commits, runs the level
 * and then reads back columns, row counts, the patch log and the shown dialogs. The order matters:
 * planted data has to be committed before the level starts, and the level itself insists on the
 * patch level directly below it. The hooks for search numbers and default price groups are
 * process-wide state, which the fixture resets after each test. The using declaration at the end
 * lets an instantiation at global scope name the fixture without its namespace.
 */
#pragma once
// Upgrade levels 87 and 88 on a real database (the fixture of HLDBPatchlevelFixture.h). Every test starts from an
// empty database raised by the engine no further than level 86, then by the levels 84 to 86 themselves, and then
// runs the levels under test.
#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/HLDBPatchlevel87_88.h"
#include "data/schema/tests/HLDBPatchlevelLevelSuite.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <algorithm>
#include <cstdlib>

namespace hl::test::patchlevel {

using TLevelFunc = bool (*)(THLADConnection*, THLDBProgress*&, THLDBLogList&, bool);

// Stands for "no record" in reference columns: the tests expect a reference without a target to
// hold this value, not null or a blank string. The SQL literals below repeat it in full, so both
// have to change together.
inline constexpr const char* kEmptyNr = "{11111111-1111-1111-1111-111111111111}";

// Serves both levels, so an instantiation for one database kind runs the tests of level 87 and of
// level 88.
class PatchlevelLevel87 : public PatchlevelLevelSuite {
protected:
    // A test may install hooks that capture its local counters by reference. They are cleared here
    // because this also runs after a failed assertion; a hook left installed would write to a dead
    // stack frame in the next test that runs level 88.
    void TearDown() override {
        HLDBSetFillContactSearchNumbers({});
        HLDBSetDefaultPricegroups({});
        PatchlevelLevelSuite::TearDown();
    }

    // An empty database at level 86: the engine goes no further, the levels 84 to 86 run by themselves.
    void RaiseTo86() {
        // A fatal assertion in a helper returns only from that helper, so the wrapper is needed to
        // stop here too. Callers wrap this method for the same reason.
        ASSERT_NO_FATAL_FAILURE(ApplyUpTo(86));
        // Proves that the starting point is not already past the levels under test, which would
        // make the later column checks pass without the level having done anything.
        ASSERT_EQ(Count("select count(*) from patchlog where newpatchlevel > 86"), 0);
        ASSERT_FALSE(Exists("todousers"));
    }

    // Builds on a real run of level 87 instead of hand-made tables, so the level 88 tests start
    // from the schema that level 87 leaves.
    void RaiseTo87() {
        ASSERT_NO_FATAL_FAILURE(RaiseTo86());
        ASSERT_TRUE(Run(HLDBPatchLevel87, 87)) << FailedLevels();
        // userfields first comes with level 88; were it here already, the test that creates its
        // own userfields table could not do so.
        ASSERT_FALSE(Exists("userfields"));
    }

    // Runs level n as the engine does, on a database at the level before it.
    bool Run(TLevelFunc level, int n, bool ignoreErrors = false) {
        // For level 88 the database has to read 87 at this point. A mismatch is reported but does
        // not stop the run. Second runs of a level call RunAsStored directly, because by then the
        // stored level is already n and this check would fail.
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), n - 1);
        return RunAsStored(level, ignoreErrors);
    }

    // The kinds on which a level runs in one transaction, so that a failed level leaves nothing behind.
    bool LevelsRolledBack() const { return fKind == hldbSQLite || fKind == hldbFirebird || fKind == hldbPostgreSQL; }

    // A level that succeeded listed no database error (SQLite's notes on the operations it cannot run aside), and
    // showed "Datensätze anlegen" before its rights.
    void ExpectNoDatabaseErrors() {
        // Only entries with the marker "FEHLER" count as database errors, so the list may hold
        // other notes and still pass.
        for (const std::string& e : fErrors) EXPECT_EQ(e.find("FEHLER"), std::string::npos) << e;
        EXPECT_NE(std::find(fWindowTexts.begin(), fWindowTexts.end(), "Datensätze anlegen"), fWindowTexts.end());
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        return THLDBPatchLevelOps::P(values);
    }
    // Binds the values as parameters instead of pasting them into the SQL text.
    int CountP(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> values) {
        return Count(sql, P(values));
    }

    // A user group holding the given rights.
    void GiveGroupRights(const char* group, std::initializer_list<const char*> rights) {
        // Each row gets a fresh identifier as its key, so any number of rights can be given to one
        // group without a clash.
        for (const char* right : rights)
            Exec("insert into usergrouprights (UserGroupRight_Nr, UserGroup_nr, Right_Nr) values (:nr, :group, :right)",
                 P({{"nr", Variant(CreateGUIDString())}, {"group", T(group)}, {"right", T(right)}}));
        // Committed before the level runs, so a rollback inside the level cannot take the granted
        // rights with it.
        Commit();
    }

    // Returns the number of rows, not just whether the right is there, because a derived right may
    // be stored several times for the same group.
    int GroupRights(const char* group, std::string_view right) {
        return CountP("select count(*) from usergrouprights where UserGroup_nr = :group and Right_Nr = :right",
                      {{"group", T(group)}, {"right", Variant(std::string(right))}});
    }

    // The row counts of the tables the levels touch: a second run must leave them as they are.
    std::map<std::string, int> TouchedRowCounts() {
        // Starts from the counts of the base fixture and adds the tables of both levels. The map
        // is keyed by name, so a table that occurs in more than one source is simply counted
        // again. Comparing two such maps also fails when a table appears or disappears between the
        // snapshots, since the keys then differ.
        std::map<std::string, int> counts = RowCounts();
        for (const THLDBTableDef& t : HLDBPatchLevel87Tables())
            if (Exists(std::string(t.Name).c_str()))
                counts[std::string(t.Name)] = Count("select count(*) from " + std::string(t.Name));
        // After level 87 alone, tables that only level 88 creates are not there yet; without the
        // existence check the count would query a missing table.
        for (const THLDBTableDef& t : HLDBPatchLevel88Tables())
            if (Exists(std::string(t.Name).c_str()))
                counts[std::string(t.Name)] = Count("select count(*) from " + std::string(t.Name));
        // Only row counts are compared, so a value changed in place by a second run does not show
        // up here.
        return counts;
    }
};

// --- level 87 -------------------------------------------------------------------------------------------------------
TEST_P(PatchlevelLevel87, Level87AddsItsTablesColumnsAndDefaultRows) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo86());
    // The identifiers are fixed so that the row checks further down can spell them as literals in
    // their SQL.
    const char* const note = "{00000000-0000-0000-0000-000000008701}";
    const char* const todo = "{00000000-0000-0000-0000-000000008702}";
    const char* const user = "{00000000-0000-0000-0000-000000008703}";
    const char* const client = "{00000000-0000-0000-0000-000000008704}";
    // The two references are empty in different ways, client_nr null and project_nr blank. The
    // check below expects both to end up as the empty identifier.
    Exec("insert into notes (note_nr, client_nr, project_nr) values (:nr, null, :blank)",
         P({{"nr", T(note)}, {"blank", T("")}}));
    // Only the key is given, so what the check later finds in the counters and orderpos can only
    // come from the level.
    Exec("insert into todo (todo_nr) values (:nr)", P({{"nr", T(todo)}}));
    Exec("insert into users (user_nr, shortcut) values (:nr, :shortcut)", P({{"nr", T(user)}, {"shortcut", T("U87")}}));
    Exec("insert into clients (client_nr, clientname) values (:nr, :name)", P({{"nr", T(client)}, {"name", T("K")}}));
    Commit();

    ASSERT_TRUE(Run(HLDBPatchLevel87, 87)) << FailedLevels();
    ExpectRecorded(87);
    ExpectNoDatabaseErrors();

    // A selection, not the full list: for the numbered user-defined columns a few numbers stand
    // for the series, such as userdefined1 and userdefined10 on projects.
    const TColumnRef columns[] = {
        {"todousers", "todouser_nr"},
        {"todousers", "notificationtype"},
        {"notecategory", "categoryname"},
        {"notecategory", "comment"},
        {"notes", "tablename"},
        {"notes", "object_nr"},
        {"notes", "notecategory_nr"},
        {"notes", "todo_nr"},
        {"todo", "notecount"},
        {"todo", "attachmentcount"},
        {"todo", "orderpos"},
        {"users", "title"},
        {"users", "photo"},
        {"users", "nickname"},
        {"clients", "currency_lcid"},
        {"catalogitems", "currency_lcid"},
        {"projectitems", "currency_lcid"},
        {"invoicereminders", "currency_lcid"},
        {"clients", "maincontact_nr"},
        {"projects", "maincontact_nr"},
        {"contacts", "clientnameaddress"},
        {"documentprojects", "todo_nr"},
        {"invoices", "totalbeforediscount"},
        {"quotes", "totalbeforediscount"},
        {"invoices", "vatpercentage"},
        {"quotes", "vatpercentage"},
        {"invoices", "ordernumber"},
        {"projectitems", "daterange_priceperhour"},
        {"invoiceitems", "daterange_priceperhour"},
        {"projectitems", "vatpercentage"},
        {"contacts", "send_gift_christmas"},
        {"projects", "budget"},
        {"todo", "bugtrackingid"},
        {"system", "userfields_projects"},
        {"system", "userfields_invoices"},
        {"system", "userfields_quotes"},
        {"system", "userfields_contacts"},
        {"projects", "userdefined1"},
        {"projects", "userdefined10"},
        {"invoices", "userdefined10"},
        {"quotes", "userdefined5"},
        {"contacts", "userdefined10"},
        {"times", "storniertvon_nr"},
        {"projecttypes", "storniertvon_nr"},
        {"invoicereminders", "storniertvon_nr"},
        {"ctilog", "storniertvon_nr"},
        {"workgroups", "storniertvon_nr"},
        {"projectstates", "icon"},
        {"taskstates", "taskstatename"},
        {"taskstates", "storniertvon_nr"},
        {"system", "globalusersettings"},
        {"users", "hasoutlook"},
        {"users", "usertype"},
        {"invoices", "invoicereminder_nr"},
    };
    ExpectColumns(columns);

    // Three kinds of expectation are mixed here. A 1 means that the planted row meets all the
    // listed conditions at once, a 0 means that no row breaks the rule, and a size means that the
    // table holds exactly as many rows as the level's own default list. Taking the size from that
    // list keeps the test valid when a default row is added.
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        // the rows there before get the defaults of the new columns and the updates of the level
        {"select count(*) from notes where note_nr = '{00000000-0000-0000-0000-000000008701}' and notecategory_nr = "
         "'{11111111-1111-1111-1111-111111111111}' and client_nr = '{11111111-1111-1111-1111-111111111111}' and "
         "project_nr = '{11111111-1111-1111-1111-111111111111}' and todo_nr = "
         "'{11111111-1111-1111-1111-111111111111}' and lastchange is not null",
         1},
        {"select count(*) from todo where todo_nr = '{00000000-0000-0000-0000-000000008702}' and notecount = 0 and "
         "attachmentcount = 0 and orderpos = 0 and bugtrackingid is null",
         1},
        {"select count(*) from users where nickname is null or title is null", 0},
        {"select count(*) from users where user_nr = '{00000000-0000-0000-0000-000000008703}' and nickname = '' and "
         "hasoutlook = 0 and usertype = 0",
         1},
        {"select count(*) from clients where client_nr = '{00000000-0000-0000-0000-000000008704}' and maincontact_nr "
         "= '{11111111-1111-1111-1111-111111111111}'",
         1},
        {"select count(*) from projects where maincontact_nr is null", 0},
        {"select count(*) from projectstates", static_cast<int>(HLDBDefaultProjectstateRows().size())},
        {"select count(*) from taskstates", static_cast<int>(HLDBDefaultTaskstateRows().size())},
        {"select count(*) from notecategory", static_cast<int>(HLDBDefaultNotecategoryRows().size())},
        {"select count(*) from projectstates where readonly is null or active is null or orderpos is null", 0},
    };
    // Non-fatal on purpose of coverage: one wrong count does not hide the others, and the failing
    // statement is printed with its result.
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
}

// Pins down that derivation does not merge duplicates. Of the three rights given, two lead to the
// same derived right, and the group ends up with two rows for it; a right whose source the group
// lacks gets no row.
TEST_P(PatchlevelLevel87, Level87DerivesContactRightsOncePerSourceRow) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo86());
    const char* const group = "{00000000-0000-0000-0000-0000000087D1}";
    // "Kunde anlegen", "Projekt anzeigen" and "Projekt bearbeiten"
    GiveGroupRights(group, {"{A894C07D-2741-4709-9FBE-A256DFC8F11E}", "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}",
                            "{529C4168-02E3-416A-A780-1DFD32E205EF}"});
    ASSERT_TRUE(Run(HLDBPatchLevel87, 87)) << FailedLevels();
    const std::pair<const char*, int> derived[] = {
        {"{6D541D32-938C-448D-BB48-2DD2D7C67B47}", 1}, // Kontakt anlegen
        {"{AAAEBFC1-A35B-4AD0-8575-0434439FF0A9}", 2}, // Projektmanager öffnen, once per source row
        {"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}", 0}, // Kontakt bearbeiten: the group lacks "Kunde bearbeiten"
        {"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}", 0},
    };
    for (const auto& [right, expected] : derived) EXPECT_EQ(GroupRights(group, right), expected) << right;
}

TEST_P(PatchlevelLevel87, FailedCreateOfTaskUsersFailsLevel87AndSkipsItsGatedOperations) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo86());
    // A table of the same name is already in the way, so the level's own create fails. The commit
    // that follows keeps this table outside the level's transaction, so it survives a rollback.
    Exec("create table todousers (todouser_nr varchar(38))");
    Commit();
    // Raising the database may have shown dialogs of its own; only those of the run below should
    // count.
    fDialogs->Shown.clear();
    EXPECT_FALSE(Run(HLDBPatchLevel87, 87));
    ExpectFailed(87);
    EXPECT_FALSE(fDialogs->Shown.empty()); // the failing create shows its message without ignoreErrors
    // the operations only while the flag is set were skipped
    const TColumnRef skipped[] = {
        {"contacts", "send_gift_christmas"}, {"projects", "budget"}, {"todo", "bugtrackingid"}};
    // Holds on every kind, though for different reasons: either the operations were skipped, or
    // the whole level was rolled back. Only the kinds without a rollback actually show the
    // skipping.
    for (const TColumnRef& col : skipped) EXPECT_FALSE(Exists(col.Table, col.Column)) << col.Column;
    // MySQL and MariaDB commit implicitly with each schema statement, so the changes made around
    // the failure stay and can be inspected. On the kinds that roll back, these objects would be
    // gone and the checks would fail.
    if (!LevelsRolledBack()) {
        // the others ran all the same
        EXPECT_TRUE(Exists("notecategory"));
        EXPECT_TRUE(Exists("notes", "object_nr"));
        EXPECT_TRUE(Exists("taskstates"));
        EXPECT_TRUE(Exists("projects", "userdefined10"));
    }
}

TEST_P(PatchlevelLevel87, Level87WithIgnoreErrorsGoesOnAfterAFailure) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo86());
    Exec("create table todousers (todouser_nr varchar(38))");
    Commit();
    fDialogs->Shown.clear();
    // With ignoreErrors set the level reports success and is recorded, although one of its
    // operations failed. The same setup without the flag fails in the test above.
    EXPECT_TRUE(Run(HLDBPatchLevel87, 87, true)) << FailedLevels();
    ExpectRecorded(87);
    // Ignoring an error suppresses the dialog but not the record: the failure still has to be in
    // the list.
    EXPECT_TRUE(std::any_of(fErrors.begin(), fErrors.end(),
                            [](const std::string& e) { return e.find("FEHLER") != std::string::npos; }));
    // The message after the macro is evaluated only when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(fDialogs->Shown.empty()) << fDialogs->Shown.front().Text;
    // the first add after the failure set the flag again, so the gated adds ran
    EXPECT_TRUE(Exists("contacts", "send_gift_christmas"));
    EXPECT_TRUE(Exists("todo", "bugtrackingid"));
    EXPECT_EQ(Count("select count(*) from taskstates"), static_cast<int>(HLDBDefaultTaskstateRows().size()));
}

TEST_P(PatchlevelLevel87, SecondRunOfLevel87ChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo86());
    ASSERT_TRUE(Run(HLDBPatchLevel87, 87)) << FailedLevels();
    // Taken after the first run, so the default rows and derived rights of that run are part of
    // the baseline; inserting them again would raise a count.
    const auto before = TouchedRowCounts();
    // Run would demand level 86 here, but the database already stands at 87.
    EXPECT_TRUE(RunAsStored(HLDBPatchLevel87));
    EXPECT_EQ(TouchedRowCounts(), before);
    ExpectRecorded(87);
}

// --- level 88 -------------------------------------------------------------------------------------------------------
TEST_P(PatchlevelLevel87, Level88FillsMainContactsMovesUserfieldsAndAddsPrices) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo87());
    const char* const withContacts = "{00000000-0000-0000-0000-0000000088C1}";
    const char* const withoutContacts = "{00000000-0000-0000-0000-0000000088C2}";
    // Both clients start with the empty identifier as main contact, and lastchange is left out so
    // that it stays null. The later check on lastchange depends on that.
    for (const char* client : {withContacts, withoutContacts})
        Exec("insert into clients (client_nr, clientname, maincontact_nr) values (:nr, :name, :empty)",
             P({{"nr", T(client)}, {"name", T("K")}, {"empty", T(kEmptyNr)}}));
    // Chosen so that simpler selection rules give a wrong answer. The first inserted contact dates
    // from 2021, and the oldest of all, from 2019, is cancelled; only "oldest among those not
    // cancelled" yields the one from 2020, ending in 88A2.
    const struct {
        const char* Nr;
        TDateTime Created;
        bool Cancelled;
    } contacts[] = {
        {"{00000000-0000-0000-0000-0000000088A1}", EncodeDate(2021, 3, 1), false},
        {"{00000000-0000-0000-0000-0000000088A2}", EncodeDate(2020, 3, 1), false}, // the oldest live one
        {"{00000000-0000-0000-0000-0000000088A3}", EncodeDate(2019, 3, 1), true},
    };
    for (const auto& c : contacts) {
        THLDBParams p =
            P({{"nr", T(c.Nr)}, {"client", T(withContacts)}, {"created", Variant::FromDateTime(c.Created)}});
        // storniert is a timestamp and any value in it marks the contact as cancelled, so the
        // creation date is reused for it. The live contacts leave it null.
        Exec(c.Cancelled ? "insert into contacts (contact_nr, client_nr, date_created, storniert) values (:nr, "
                           ":client, :created, :created)"
                         : "insert into contacts (contact_nr, client_nr, date_created) values (:nr, :client, :created)",
             p);
    }
    // the definitions of the system row: clients, contacts and quotes have some, projects none, invoices null
    Exec("update {id system} set userfields = :clients, userfields_contacts = :contacts, userfields_projects = :empty, "
         "userfields_invoices = null, userfields_quotes = :quotes",
         P({{"clients", T("Feld A\r\n_Feld B")},
            {"contacts", T("Kontakt")},
            {"empty", T("")},
            {"quotes", T("Q1\nQ2")}}));
    Commit();
    // Declared in the test body and captured by reference, so they have to outlive the run of the
    // level; the fixture removes the hooks afterwards.
    int fills = 0, prices = 0;
    // The result depends on the column being there at the moment of the call, so it tells whether
    // the hook was reached before or after cti_phone was added.
    HLDBSetFillContactSearchNumbers([&](THLADConnection* c) {
        ++fills;
        return c->FieldExists("contacts", "cti_phone");
    });
    // Likewise bound to the schema at call time: it yields true only once pricegrouprates has its
    // key column.
    HLDBSetDefaultPricegroups([&](THLADConnection* c) {
        ++prices;
        return c->FieldExists("pricegrouprates", "pricegrouprate_nr");
    });

    ASSERT_TRUE(Run(HLDBPatchLevel88, 88)) << FailedLevels();
    ExpectRecorded(88);
    ExpectNoDatabaseErrors();
    // Exactly one call each: a hook that was skipped or called twice fails here.
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(prices, 1);

    // main contacts: the oldest live contact; none stays the empty identifier; lastchange untouched
    EXPECT_EQ(Text("select maincontact_nr from clients where client_nr = '{00000000-0000-0000-0000-0000000088C1}'"),
              "{00000000-0000-0000-0000-0000000088A2}");
    EXPECT_EQ(Text("select maincontact_nr from clients where client_nr = '{00000000-0000-0000-0000-0000000088C2}'"),
              kEmptyNr);
    // Filling in the main contact must not count as an edit of the client, so lastchange is still
    // null as inserted.
    EXPECT_EQ(Count("select count(*) from clients where client_nr = '{00000000-0000-0000-0000-0000000088C1}' and "
                    "lastchange is null"),
              1);

    // the definitions in their own table, one row per table that had any
    const std::pair<const char*, const char*> definitions[] = {
        {"clients", "Feld A\r\n_Feld B\r\n"},
        {"contacts", "Kontakt\r\n"},
        {"quotes", "Q1\r\nQ2\r\n"},
    };
    // The move normalises line ends: each definition line ends in a carriage return and line feed,
    // the last one included. "Q1\nQ2", stored with a bare line feed, therefore arrives as
    // "Q1\r\nQ2\r\n", and the single line "Kontakt" gains an ending.
    for (const auto& [table, fields] : definitions)
        EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select fields from userfields where tablename = :t", P({{"t", T(table)}}),
                                        std::string(), std::string("-"), true),
                  fields)
            << table;
    // Five columns were set but only three held text. The empty string for projects and the null
    // for invoices produce no row.
    EXPECT_EQ(Count("select count(*) from userfields"), 3);
    // the old columns are dropped, except on SQLite, which cannot drop columns
    for (std::string_view column : HLDBPatchLevel88UserfieldColumns())
        EXPECT_EQ(Exists("{id system}", std::string(column).c_str()), fKind == hldbSQLite) << column;

    const TColumnRef columns[] = {
        {"catalogitems", "created_workgroup_nr"},
        {"quotes", "istemplate"},
        {"invoices", "istemplate"},
        {"projects", "istemplate"},
        {"contacts", "cti_phone"},
        {"projects", "secondincharge_nr"},
        {"messaging", "tablename"},
        {"messaging", "objecttext"},
        {"pricetables", "lastchangeby_nr"},
        {"pricegrouprates", "priceperdaythreshold"},
        {"pricegroups", "pricegroupid"},
        {"pricegroupusers", "pricegroupusers_nr"},
        {"pricetabledays", "factor"},
        {"projects", "pricetable_id_nr"},
        {"users", "pricegroup_nr"},
        {"userprojects", "pricegroup_nr"},
        {"times", "pricegroup_nr"},
        {"clients", "pricetable_id_nr"},
        {"activities", "shortcut"},
        {"times", "activity_nr"},
        {"projectitems", "userdefined5"},
        {"todo", "userdefined1"},
        {"invoices", "invoicetype"},
        {"quotes", "quotetype"},
        {"projectitems", "daterange_priceperhour_intern"},
        {"bookingarchives", "projectitemamount"},
        {"times", "bookingarchive_nr"},
        {"projectitems", "bookingarchive_nr"},
        {"times", "ba_billingunit_intern"},
    };
    ExpectColumns(columns);

    // Where a count of 0 is expected, null is tested separately, because in SQL a comparison with
    // <> does not match null and such a row would slip through. The contact with the empty
    // identifier has to be cancelled, which marks it as a placeholder and not a live contact.
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        {"select count(*) from catalogitems where created_workgroup_nr is null or created_workgroup_nr <> "
         "'{6854596C-2562-4AA2-8963-009806F8CA5E}'",
         0},
        {"select count(*) from contacts where contact_nr = '{11111111-1111-1111-1111-111111111111}' and storniert is "
         "not null",
         1},
        {"select count(*) from pricetables where pricetable_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
        {"select count(*) from pricegroups where pricegroup_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
        {"select count(*) from users where pricegroup_nr <> '{09A384F6-B273-4D18-A575-C65984B09EB3}' or "
         "pricegroup_nr is null",
         0},
        {"select count(*) from projects where pricetable_id_nr is null or secondincharge_nr is null", 0},
        {"select count(*) from activities", static_cast<int>(HLDBDefaultActivityRows().size())},
        {"select count(*) from workgroups where workgroup_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
}

// A userfields table left by a cut-off run that refuses the quotes' definitions: the move fails as a whole on every
// kind (the clients' definitions moved before it are undone too), so the system row keeps all five columns with
// their definitions, the failure is in the patch log, and the level goes on.
TEST_P(PatchlevelLevel87, Level88KeepsTheUserfieldColumnsWhenTheirMoveFails) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo87());
    // The check constraint is what makes the move fail midway: a row for clients is accepted,
    // while one for quotes is refused by the database.
    Exec("create table userfields (userfield_nr varchar(38), tablename varchar(40) check (tablename <> 'quotes'), "
         "fields varchar(2000), storniert timestamp, lastchange timestamp)");
    // Only two columns get definitions, one that can be moved and one that cannot, so the failure
    // comes with work already done.
    Exec("update {id system} set userfields = :clients, userfields_quotes = :quotes",
         P({{"clients", T("Feld A")}, {"quotes", T("Q1")}}));
    Commit();

    // A failed move is reported but does not fail the level, even without ignoreErrors.
    ASSERT_TRUE(Run(HLDBPatchLevel88, 88)) << FailedLevels();
    ExpectRecorded(88);
    EXPECT_TRUE(ErrorsHold("Die Benutzerfelder wurden nicht in die Tabelle userfields übernommen"));
    // Reads the stored log entry as well, since the list checked above exists only in memory and
    // would be lost after the run.
    EXPECT_NE(HLDBOpenSQLFieldValue(C(), "select errors from patchlog where newpatchlevel = :level",
                                    P({{"level", Variant(88)}}), std::string(), std::string(), true)
                  .find("Benutzerfelder"),
              std::string::npos)
        << "the failure is in the patch log";
    // With the move undone, the old columns hold the only copy of the definitions; dropping them
    // now would lose it.
    for (std::string_view column : HLDBPatchLevel88UserfieldColumns())
        EXPECT_TRUE(Exists("{id system}", std::string(column).c_str())) << column;
    EXPECT_EQ(Text("select userfields from {id system}"), "Feld A");
    EXPECT_EQ(Text("select userfields_quotes from {id system}"), "Q1");
    // The clients row was inserted before the refusal, so an empty table shows that the move is
    // undone as a unit, also on kinds where the level as a whole has no rollback.
    EXPECT_EQ(Count("select count(*) from userfields"), 0) << "the moves made are undone";
    // the level's later rows ran
    EXPECT_TRUE(Exists("bookingarchives"));
}

TEST_P(PatchlevelLevel87, Level88DerivesProjectRightsOncePerSourceRow) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo87());
    const char* const group = "{00000000-0000-0000-0000-0000000088D1}";
    // Both rights are sources for each of the four derived ones, so the group should hold two rows
    // of each, eight in all.
    GiveGroupRights(group, {"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", "{529C4168-02E3-416A-A780-1DFD32E205EF}"});
    ASSERT_TRUE(Run(HLDBPatchLevel88, 88)) << FailedLevels();
    for (const char* right : {"{ABC06B2B-D45E-420B-9919-D3029262D38E}", "{E84BD909-669E-4A9C-9B26-3638EFC531FC}",
                              "{442A6524-A6CE-4B2D-B552-71E269142FAE}", "{EFABFAE3-74AE-4AB5-9615-F8CA6AC78237}"})
        EXPECT_EQ(GroupRights(group, right), 2) << right;
}

TEST_P(PatchlevelLevel87, FailedCreateOfPriceTablesSkipsTheLaterCreatesOfLevel88) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo87());
    // A one-column table under this name makes the level's create fail, and the commit keeps it
    // there when the level is rolled back.
    Exec("create table pricetables (pricetable_nr varchar(38))");
    Commit();
    EXPECT_FALSE(Run(HLDBPatchLevel88, 88));
    ExpectFailed(88);
    // These are missing on every kind, through the rollback or because their creates were skipped
    // after the failure.
    for (const char* table :
         {"pricegrouprates", "pricegroups", "pricegroupusers", "pricetabledays", "activities", "bookingarchives"})
        EXPECT_FALSE(Exists(table)) << table;
    // The adds run regardless of the failure, but without ignoreErrors they do not lift the block
    // on creates: activities and bookingarchives stay missing although adds to times succeeded.
    if (!LevelsRolledBack()) {
        // the A adds after the failure ran all the same
        EXPECT_TRUE(Exists("times", "activity_nr"));
        EXPECT_TRUE(Exists("times", "bookingarchive_nr"));
        EXPECT_TRUE(Exists("times", "ba_billingunit_intern"));
        EXPECT_TRUE(Exists("userfields"));
    }
}

TEST_P(PatchlevelLevel87, Level88WithIgnoreErrorsGoesOnAfterAFailure) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo87());
    Exec("create table pricetables (pricetable_nr varchar(38))");
    Commit();
    fDialogs->Shown.clear();
    EXPECT_TRUE(Run(HLDBPatchLevel88, 88, true)) << FailedLevels();
    ExpectRecorded(88);
    EXPECT_TRUE(fDialogs->Shown.empty()) << fDialogs->Shown.front().Text;
    // the creates right after the failure were skipped; the first add set the flag again for the later ones
    EXPECT_FALSE(Exists("pricegrouprates"));
    EXPECT_FALSE(Exists("pricetabledays"));
    // The order within the level decides: the failed create of pricetables blocks pricegrouprates
    // and pricetabledays, then a successful add lifts the block, and the creates after it, such as
    // this one, run again.
    EXPECT_TRUE(Exists("activities"));
    EXPECT_TRUE(Exists("bookingarchives"));
    // The default rows are there too, so the table was filled and not merely created after the
    // failure.
    EXPECT_EQ(Count("select count(*) from activities"), static_cast<int>(HLDBDefaultActivityRows().size()));
}

TEST_P(PatchlevelLevel87, SecondRunOfLevel88ChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo87());
    ASSERT_TRUE(Run(HLDBPatchLevel88, 88)) << FailedLevels();
    // By now the tables of both levels exist, so the snapshot covers userfields and the price
    // tables as well.
    const auto before = TouchedRowCounts();
    // The user-field columns may already be dropped at this point, so the second run must also
    // cope with a system row that no longer has them.
    EXPECT_TRUE(RunAsStored(HLDBPatchLevel88));
    EXPECT_EQ(TouchedRowCounts(), before);
    ExpectRecorded(88);
}

} // namespace hl::test::patchlevel

using hl::test::patchlevel::PatchlevelLevel87;
