/*
 * Checks schema upgrade levels 84, 85 and 86 by running each on a prepared database and querying
 * the columns, rows, log entries and errors it leaves. The tests write old-style rows first,
 * commit, run the level, and then compare what became of those rows. The levels build on each
 * other, so a test of level 86 runs 84 and 85 before it. The failure tests come in pairs that
 * share one Check method and differ only in ignoreErrors. TEST_P only defines the tests: they run
 * for the database kinds with which an including source instantiates PatchlevelLevel84, and two
 * sources that include this header cannot be linked into one program.
 */
#pragma once
// Upgrade levels 84 to 86 on a real database (the fixture of HLDBPatchlevelFixture.h). Every test starts from an
// empty database raised by the engine to level 83 and stopped there, then runs the levels themselves.
#include "data/HLFuncsDBCoreSchemaSQL.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/tests/HLDBPatchlevelLevelSuite.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <algorithm>
#include <cstdlib>

namespace hl::test::patchlevel {

using TLevelFunc = THLDBPatchLevelFunc;

// Adds the start state, the level runner and the failure scenarios to the general level suite. The
// Check methods are void because they use ASSERT macros, which leave only the method they stand
// in. After such a stop in a helper, the caller goes on unless it wraps the call in
// ASSERT_NO_FATAL_FAILURE, as the tests do with RaiseTo83.
class PatchlevelLevel84 : public PatchlevelLevelSuite {
protected:
    // An empty database raised to level 83 (the levels above it are cancelled by the window).
    void RaiseTo83() {
        ASSERT_NO_FATAL_FAILURE(ApplyUpTo(83));
        // Shows that the window really stopped the engine: a logged level above 83 would mean that
        // the levels under test had already run.
        ASSERT_EQ(Count("select count(*) from patchlog where newpatchlevel > 83"), 0);
        // The table quotes comes with level 85, so this select has to fail here. The condition 1 =
        // 0 fetches no rows, which leaves the existence of the table as the only question.
        ASSERT_FALSE(C()->Probe("select * from quotes where 1 = 0"));
        Commit();
    }

    // Runs one level as the engine does, on a database one level below it.
    bool Run(TLevelFunc level, int n, bool ignoreErrors = false) {
        // For n = 84 the stored level has to be 83. This is an EXPECT because ASSERT macros need a
        // void function, so on a mismatch the test is marked failed but the level still runs. A
        // repeated run must call RunAsStored directly, since the stored level is then n and no
        // longer n - 1.
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), n - 1);
        return RunAsStored(level, ignoreErrors);
    }

    // The kinds on which a level runs in one transaction, so that a failed level leaves nothing behind.
    bool LevelsRolledBack() const { return fKind == hldbSQLite || fKind == hldbPostgreSQL; }

    void Check84Failure(bool ignoreErrors) {
        ASSERT_NO_FATAL_FAILURE(RaiseTo83());
        Exec("drop table todocategory");
        // The drop is committed before the level starts; otherwise a rollback of the failed level
        // could bring the table back as well.
        Commit();
        const bool ok = Run(HLDBPatchLevel84, 84, ignoreErrors);
        // Checked before the branch because ignoring errors must not hide them: the list holds the
        // error even when the level succeeds.
        EXPECT_TRUE(ErrorsHold("FEHLER"));
        if (!ignoreErrors) {
            EXPECT_FALSE(ok);
            ExpectFailed(84);
            // Holds on every kind without asking LevelsRolledBack: where nothing is rolled back,
            // the table is still missing because its creation is skipped once the level has
            // failed.
            EXPECT_FALSE(Exists("projectgroupprojects"));
        } else {
            EXPECT_TRUE(ok) << FailedLevels();
            ExpectRecorded(84);
            EXPECT_TRUE(Exists("projectgroupprojects"));
            // A column on a table that has nothing to do with the dropped one, as a sign that the
            // rest of the level took effect.
            EXPECT_TRUE(Exists("clients", "created_workgroup_nr"));
        }
    }

    // Level 84 has to succeed first, since Run expects the database one level below. The conflict
    // is then set up by hand with a table quotes of a single column.
    void Check85Failure(bool ignoreErrors) {
        ASSERT_NO_FATAL_FAILURE(RaiseTo83());
        ASSERT_TRUE(Run(HLDBPatchLevel84, 84)) << FailedLevels();
        Exec("create table quotes (quote_nr varchar(38))");
        Commit();
        // Forgets the dialogs of the steps before, so that the checks at the end see only what
        // level 85 itself shows.
        fDialogs->Shown.clear();
        const bool ok = Run(HLDBPatchLevel85, 85, ignoreErrors);
        EXPECT_TRUE(ErrorsHold("FEHLER"));
        // the operations after the failure ran all the same (a failed level is rolled back where it ran in one
        // transaction)
        if (ignoreErrors || !LevelsRolledBack()) {
            // With ignoreErrors these tables must exist on every kind. Without it they are checked
            // only where the level is not rolled back, for example on MariaDB; on SQLite and
            // PostgreSQL this block is skipped.
            EXPECT_TRUE(Exists("quoteitems"));
            EXPECT_TRUE(Exists("invoicereminders"));
        }
        if (!ignoreErrors) {
            EXPECT_FALSE(ok);
            ExpectFailed(85);
            EXPECT_FALSE(fDialogs->Shown.empty());
        } else {
            EXPECT_TRUE(ok) << FailedLevels();
            ExpectRecorded(85);
            // The message after << is evaluated only when the expectation fails, that is when
            // Shown has an entry, so front() is never called on an empty list.
            EXPECT_TRUE(fDialogs->Shown.empty()) << fDialogs->Shown.front().Text;
        }
    }

    // Raises the database through 84 and 85 and then removes the table quotes that level 85 has
    // just created, so level 86 meets a database whose stored level is right but whose schema is
    // not.
    void Check86Failure(bool ignoreErrors) {
        ASSERT_NO_FATAL_FAILURE(RaiseTo83());
        ASSERT_TRUE(Run(HLDBPatchLevel84, 84)) << FailedLevels();
        ASSERT_TRUE(Run(HLDBPatchLevel85, 85)) << FailedLevels();
        Exec("drop table quotes");
        Commit();
        const bool ok = Run(HLDBPatchLevel86, 86, ignoreErrors);
        EXPECT_TRUE(ErrorsHold("FEHLER"));
        if (!ignoreErrors) {
            EXPECT_FALSE(ok);
            ExpectFailed(86);
        } else {
            EXPECT_TRUE(ok) << FailedLevels();
            ExpectRecorded(86);
            // Both belong to the telephony part, which does not depend on quotes. They are checked
            // only in this branch, because after a failure it depends on the kind whether they
            // remain.
            EXPECT_TRUE(Exists("ctilog", "ctilog_nr"));
            EXPECT_TRUE(Exists("times", "ctilog_nr"));
        }
    }
};

// The SQL texts in the level 84 tests contain the same value written out, so a change here has to
// be made there too.
inline constexpr const char* kDefaultWorkgroup = "{6854596C-2562-4AA2-8963-009806F8CA5E}";
inline constexpr const char* kEmptyNr = "{11111111-1111-1111-1111-111111111111}";

} // namespace hl::test::patchlevel

using hl::test::patchlevel::PatchlevelLevel84;
using hl::test::patchlevel::TColumnRef;
using hl::test::patchlevel::TLevelFunc;

// --- level 84 ---------------------------------------------------------------------------------------------------

TEST_P(PatchlevelLevel84, Level84AddsWorkgroupColumnsTablesAndTheDefaultWorkgroup) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo83());
    // The client, project and user are written before the level runs and without any workgroup, so
    // that the level has old rows to fill in.
    Insert("insert into clients (client_nr, clientname) values (:nr, :name)",
           {{"nr", T("{00000000-0000-0000-0000-0000000000C1}")}, {"name", T("Kunde")}});
    // The parameter :nr is used twice, which makes the project its own parent.
    Insert("insert into projects (project_nr, parent_project_nr, projectname) values (:nr, :nr, :name)",
           {{"nr", T("{00000000-0000-0000-0000-0000000000B1}")}, {"name", T("Projekt")}});
    Insert("insert into users (user_nr, lastname, firstname, shortcut) values (:nr, :name, :name, :short)",
           {{"nr", T("{00000000-0000-0000-0000-0000000000A1}")}, {"name", T("Muster")}, {"short", T("MU")}});
    Commit();

    ASSERT_TRUE(Run(HLDBPatchLevel84, 84)) << FailedLevels();
    ExpectRecorded(84);

    // Mixes columns added to old tables with columns of new ones; an entry such as
    // projectgroups.description also proves that its table was created.
    const TColumnRef columns[] = {
        {"system", "workgroupmode"},
        {"system", "hlapienabled"},
        {"users", "hlapienabled"},
        {"workgroups", "incharge_nr"},
        {"workgroups", "secondincharge_nr"},
        {"workgroups", "secondinchargeactive"},
        {"workgroups", "date_secondinchargeactive_from"},
        {"workgroups", "date_secondinchargeactive_till"},
        {"workgroups", "costcenter"},
        {"workgroups", "creator_nr"},
        {"workgroups", "date_created"},
        {"workgroups", "shortcut"},
        {"clients", "LastChangeBy_Nr"},
        {"projects", "LastChangeBy_Nr"},
        {"contacts", "LastChangeBy_Nr"},
        {"todo", "LastChangeBy_Nr"},
        {"notes", "LastChangeBy_Nr"},
        {"history", "LastChangeBy_Nr"},
        {"users", "LastChangeBy_Nr"},
        {"projectitems", "LastChangeBy_Nr"},
        {"invoices", "LastChangeBy_Nr"},
        {"catalogitems", "LastChangeBy_Nr"},
        {"workgroups", "LastChangeBy_Nr"},
        {"todocategory", "LastChangeBy_Nr"},
        {"workgroupusers", "ismainworkgroup"},
        {"workgroupusers", "date_created"},
        {"users", "mainworkgroup_nr"},
        {"projects", "created_workgroup_nr"},
        {"clients", "created_workgroup_nr"},
        {"projects", "color"},
        {"clients", "color"},
        {"projectplanunits", "projectplanunit_nr"},
        {"projectplanunits", "minutesestimated"},
        {"projectplanunits", "lastchange"},
        {"projectgroups", "projectgroup_nr"},
        {"projectgroups", "description"},
        {"projectgroupprojects", "projectgroupproject_nr"},
        {"projectgroupprojects", "projectgroup_nr"},
        {"projectgroupprojects", "project_nr"},
    };
    ExpectColumns(columns);

    // Queries expecting 1 look for one row in its full final state, those expecting 0 look for
    // rows that were missed. The latter test for null explicitly, because in SQL a null compared
    // with <> is not true and the row would not be counted.
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        {"select count(*) from workgroups where workgroup_nr = '{6854596C-2562-4AA2-8963-009806F8CA5E}' and "
         "groupname = 'Standard' and isdefault = 1 and storniert is null",
         1},
        {"select count(*) from workgroups where workgroup_nr = '{11111111-1111-1111-1111-111111111111}' and "
         "storniert is not null",
         1},
        // defaults of the new columns in the rows that were there
        {"select count(*) from {id system} where workgroupmode = 0 and hlapienabled = 1", 1},
        {"select count(*) from users where hlapienabled is null or hlapienabled <> 1", 0},
        // users without a main workgroup, projects and clients without a creating workgroup get the default
        {"select count(*) from users where user_nr = '{00000000-0000-0000-0000-0000000000A1}' and "
         "mainworkgroup_nr = '{6854596C-2562-4AA2-8963-009806F8CA5E}'",
         1},
        {"select count(*) from users where mainworkgroup_nr is null", 0},
        {"select count(*) from projects where project_nr = '{00000000-0000-0000-0000-0000000000B1}' and "
         "created_workgroup_nr = '{6854596C-2562-4AA2-8963-009806F8CA5E}'",
         1},
        {"select count(*) from clients where client_nr = '{00000000-0000-0000-0000-0000000000C1}' and "
         "created_workgroup_nr = '{6854596C-2562-4AA2-8963-009806F8CA5E}'",
         1},
        {"select count(*) from clients where created_workgroup_nr is null", 0},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
    // Any position will do, since the level may show other texts before and after this one.
    EXPECT_TRUE(std::find(fWindowTexts.begin(), fWindowTexts.end(), "Datensätze anlegen") != fWindowTexts.end());

    // a second run changes nothing
    const auto before = RowCounts();
    // RunAsStored and not Run: the stored level is already 84, while Run would expect 83.
    EXPECT_TRUE(RunAsStored(HLDBPatchLevel84));
    EXPECT_EQ(RowCounts(), before);
    // The row counts show that no record was added twice; this shows that the level did not log
    // itself a second time either.
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = 84"), 1);
}

TEST_P(PatchlevelLevel84, Level84KeepsAnExistingDefaultWorkgroup) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo83());
    // Takes the key of the default workgroup but differs from it in name and isdefault. A second
    // insert would show in the count, an overwrite in the name, and a default group under another
    // key in the search for 'Standard'.
    Insert("insert into workgroups (workgroup_nr, groupname, isdefault) values (:nr, :name, 0)",
           {{"nr", T(hl::test::patchlevel::kDefaultWorkgroup)}, {"name", T("Unsere Gruppe")}});
    Commit();
    ASSERT_TRUE(Run(HLDBPatchLevel84, 84)) << FailedLevels();
    EXPECT_EQ(Count("select count(*) from workgroups where workgroup_nr = '{6854596C-2562-4AA2-8963-009806F8CA5E}'"),
              1);
    EXPECT_EQ(Text("select groupname from workgroups where workgroup_nr = '{6854596C-2562-4AA2-8963-009806F8CA5E}'"),
              "Unsere Gruppe");
    EXPECT_EQ(Count("select count(*) from workgroups where groupname = 'Standard'"), 0);
}

// Without the table todocategory the adding of its LastChangeBy_Nr fails (rule A): the level fails, and the
// operations that run only while it has not failed (rule R: projectgroupprojects and its indexes) are skipped.
// With ignoreErrors the level goes on and succeeds.
TEST_P(PatchlevelLevel84, Level84FailsWithoutIgnoreErrors) {
    Check84Failure(false);
}

TEST_P(PatchlevelLevel84, Level84GoesOnWithIgnoreErrors) {
    Check84Failure(true);
}

// --- level 85 ---------------------------------------------------------------------------------------------------

TEST_P(PatchlevelLevel84, Level85AddsQuotesRemindersAndDocumentFolders) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo83());
    ASSERT_TRUE(Run(HLDBPatchLevel84, 84)) << FailedLevels();
    Insert("insert into invoices (invoice_nr, invoicename) values (:nr, :name)",
           {{"nr", T("{00000000-0000-0000-0000-0000000000D1}")}, {"name", T("Rechnung")}});
    Insert("insert into times (times_nr, project_nr, user_nr) values (:nr, :p, :u)",
           {{"nr", T("{00000000-0000-0000-0000-0000000000E1}")},
            {"p", T(hl::test::patchlevel::kEmptyNr)},
            {"u", T(hl::test::patchlevel::kEmptyNr)}});
    // Empties the table so that the level has to fill it. The count afterwards can then be
    // compared with exactly the number of default rows, which is taken from the code and not
    // written as a number.
    Exec("delete from documentfolders");
    Commit();

    ASSERT_TRUE(Run(HLDBPatchLevel85, 85)) << FailedLevels();
    ExpectRecorded(85);
    const TColumnRef columns[] = {
        {"projects", "escalationstate_comment"},
        {"projects", "escalationstate"},
        {"invoices", "discountpercentage"},
        {"invoices", "isreadonly"},
        {"invoiceitems", "discountprice"},
        {"invoices", "payment_received"},
        {"invoices", "date_canceled"},
        {"system", "quote_next_number"},
        {"projectitems", "date_accounted"},
        {"invoices", "quote_nr"},
        {"quotes", "quote_nr"},
        {"quotes", "date_scheduled_delivery"},
        {"quotes", "probability"},
        {"quotes", "LastChangeBy_Nr"},
        {"quoteitems", "quoteitem_nr"},
        {"quoteitems", "invoiceitem_nr"},
        {"quoteitems", "isproject"},
        {"quoteitems", "orderpos"},
        {"invoicereminders", "invoicereminder_nr"},
        {"invoicereminders", "reminderfee"},
        {"invoicereminders", "reminderlevel"},
    };
    ExpectColumns(columns);
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        {"select count(*) from invoices where invoice_nr = '{00000000-0000-0000-0000-0000000000D1}' and "
         "discountpercentage = 0 and isreadonly = 0 and payment_received = 0",
         1},
        {"select count(*) from {id system} where quote_next_number = 1", 1},
        {"select count(*) from projects where escalationstate is null or escalationstate <> 0", 0},
        {"select count(*) from times where times_nr = '{00000000-0000-0000-0000-0000000000E1}' and "
         "todo_nr = '{11111111-1111-1111-1111-111111111111}'",
         1},
        {"select count(*) from documentfolders", static_cast<int>(HLDBDefaultDocumentfolderRows().size())},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
    // the defaults of the new tables
    Insert("insert into quoteitems (quoteitem_nr, quote_nr) values (:nr, :q)",
           {{"nr", T("{00000000-0000-0000-0000-0000000000F1}")}, {"q", T("{00000000-0000-0000-0000-0000000000F2}")}});
    // Only the keys are given here and for the quote item above, so the values queried next are
    // the column defaults, for example a reminderlevel of 1.
    Insert("insert into invoicereminders (invoicereminder_nr, invoice_nr) values (:nr, :i)",
           {{"nr", T("{00000000-0000-0000-0000-0000000000F3}")}, {"i", T("{00000000-0000-0000-0000-0000000000D1}")}});
    EXPECT_EQ(Count("select count(*) from quoteitems where itemcategory_nr = '{11111111-1111-1111-1111-111111111111}' "
                    "and itemtype = 0 and discountprice = 0 and isproject = 0"),
              1);
    EXPECT_EQ(Count("select count(*) from invoicereminders where reminderfee = 0 and reminderlevel = 1"), 1);
    // The two new rows belong to the state that the second run has to leave unchanged.
    Commit();

    // a second run changes nothing
    const auto before = RowCounts();
    EXPECT_TRUE(RunAsStored(HLDBPatchLevel85));
    EXPECT_EQ(RowCounts(), before);
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = 85"), 1);
}

// A table quotes that is there already makes the create fail (rule A): the level fails and shows the database
// error; with ignoreErrors it goes on, succeeds and shows nothing.
TEST_P(PatchlevelLevel84, Level85FailsWithoutIgnoreErrors) {
    Check85Failure(false);
}

TEST_P(PatchlevelLevel84, Level85GoesOnWithIgnoreErrors) {
    Check85Failure(true);
}

// --- level 86 ---------------------------------------------------------------------------------------------------

TEST_P(PatchlevelLevel84, Level86AddsTelephonyKeepsTheCallLogAndDerivesRights) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo83());
    ASSERT_TRUE(Run(HLDBPatchLevel84, 84)) << FailedLevels();
    ASSERT_TRUE(Run(HLDBPatchLevel85, 85)) << FailedLevels();
    // a call log of an older form: a column the new form lacks, a number longer than the new column
    Exec("create table ctilog (ctilog_nr varchar(38), phonenumber varchar(120), fromtime " +
         HLDBColumnTypesForKind(fKind).TypeOf(THLDBColumnRole::crDateTime) +
         ", duration integer, oldinfo varchar(20))");
    // The table is created and committed before it is filled, and level 86 then finds a ctilog
    // that no earlier level made.
    Commit();
    // 100 characters fit the old column of 120 but not the new one of 80, so carrying the row over
    // has to shorten the number.
    const std::string longNumber(100, '7');
    Insert("insert into ctilog (ctilog_nr, phonenumber, duration, oldinfo) values (:nr, :phone, 5, :old)",
           {{"nr", T("{00000000-0000-0000-0000-0000000001A1}")}, {"phone", Variant(longNumber)}, {"old", T("x")}});
    // The counterpart to the long number: this one fits, so it must arrive unchanged, together
    // with its duration of 12.
    Insert("insert into ctilog (ctilog_nr, phonenumber, duration) values (:nr, :phone, 12)",
           {{"nr", T("{00000000-0000-0000-0000-0000000001A2}")}, {"phone", T("+49 30 1234")}});
    // Sets phone2 only. After the level phone1 and mobile must be empty strings and not null,
    // while phone2 keeps '030 1'.
    Insert("insert into contacts (contact_nr, client_nr, name, phone2) values (:nr, :client, :name, :phone)",
           {{"nr", T("{00000000-0000-0000-0000-0000000001B1}")},
            {"client", T(hl::test::patchlevel::kEmptyNr)},
            {"name", T("Kontakt")},
            {"phone", T("030 1")}});
    Insert("insert into times (times_nr, project_nr, user_nr) values (:nr, :p, :u)",
           {{"nr", T("{00000000-0000-0000-0000-0000000001E1}")},
            {"p", T(hl::test::patchlevel::kEmptyNr)},
            {"u", T(hl::test::patchlevel::kEmptyNr)}});
    // two groups, each holding one right that others complete
    const struct {
        const char* Group;
        const char* Right;
    } held[] = {
        {"{00000000-0000-0000-0000-0000000001D1}", "{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}"},
        {"{00000000-0000-0000-0000-0000000001D2}", "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}"},
    };
    // Gives each row its own key: ++n yields 1 and 2, so the keys end in 01C1 and 01C2. With more
    // than nine entries the key would become one character too long.
    int n = 0;
    for (const auto& h : held)
        Insert("insert into usergrouprights (UserGroupRight_Nr, UserGroup_nr, Right_Nr) values (:nr, :g, :r)",
               {{"nr", Variant("{00000000-0000-0000-0000-0000000001C" + std::to_string(++n) + "}")},
                {"g", T(h.Group)},
                {"r", T(h.Right)}});
    Commit();

    ASSERT_TRUE(Run(HLDBPatchLevel86, 86)) << FailedLevels();
    ExpectRecorded(86);
    const TColumnRef columns[] = {
        {"quotes", "textualaddress"},
        {"quotes", "quotecommentbefore"},
        {"invoices", "textualaddress"},
        {"invoices", "invoicecommentbefore"},
        {"contacts", "cti_active"},
        {"clients", "cti_incoming_active"},
        {"clients", "cti_outgoing_active"},
        {"clients", "cti_incoming_project_nr"},
        {"clients", "cti_outgoing_project_nr"},
        {"users", "applicationversion"},
        {"projects", "cti_phonenumber"},
        {"users", "hascti"},
        {"times", "ctilog_nr"},
        {"ctilog", "phonenumber_user"},
        {"ctilog", "tilltime"},
        {"ctilog", "callaction"},
        {"ctilog", "statecomment"},
        {"ctilog", "LastChangeBy_Nr"},
    };
    ExpectColumns(columns);
    // The old column is gone, so the table was really brought into the new form and not just
    // extended by the missing columns.
    EXPECT_FALSE(Exists("ctilog", "oldinfo"));
    // The first group ends with 8 rights, the one it held plus seven derived ones. For the second
    // group only the presence of the derived right is checked, not the total.
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        // the call log's rows carried over into the new form, the long number cut to 80 characters
        {"select count(*) from ctilog", 2},
        {"select count(*) from ctilog where ctilog_nr = '{00000000-0000-0000-0000-0000000001A2}' and "
         "phonenumber = '+49 30 1234' and duration = 12",
         1},
        {"select count(*) from ctilog where ctilog_nr = '{00000000-0000-0000-0000-0000000001A1}' and duration = 5 "
         "and phonenumber = '77777777777777777777777777777777777777777777777777777777777777777777777777777777'",
         1},
        {"select count(*) from contacts where contact_nr = '{11111111-1111-1111-1111-111111111111}' and "
         "storniert is not null",
         1},
        {"select count(*) from contacts where phone1 is null or phone2 is null or mobile is null", 0},
        {"select count(*) from contacts where contact_nr = '{00000000-0000-0000-0000-0000000001B1}' and "
         "phone1 = '' and phone2 = '030 1' and mobile = '' and cti_active = 1",
         1},
        {"select count(*) from clients where cti_incoming_active <> 1 or cti_outgoing_active <> 1", 0},
        {"select count(*) from users where hascti is null or hascti <> 0", 0},
        {"select count(*) from times where times_nr = '{00000000-0000-0000-0000-0000000001E1}' and "
         "ctilog_nr = '{11111111-1111-1111-1111-111111111111}'",
         1},
        // seven rights for the group holding "Alle Mitarbeiter des Unternehmens sehen", one for "Projekt anzeigen"
        {"select count(*) from usergrouprights where UserGroup_nr = '{00000000-0000-0000-0000-0000000001D1}'", 8},
        {"select count(*) from usergrouprights where UserGroup_nr = '{00000000-0000-0000-0000-0000000001D2}' and "
         "Right_Nr = '{E4481336-5FDE-4E8C-A639-63B3DB66643F}'",
         1},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
    // Each of the seven must be there exactly once. Together with the total of 8 this leaves room
    // only for the right held before, so neither a duplicate nor a further right can slip in.
    for (const char* right : {"{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}", "{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}",
                              "{65B66E5B-75EF-4637-BF34-6804BC7306D3}", "{85A43101-D60E-4B08-A996-ABC35DB9455E}",
                              "{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}", "{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}",
                              "{AB85B879-F31E-4198-BF00-2328F7151DB8}"}) {
        THLDBParams p;
        p.Add("r", Variant(std::string(right)));
        EXPECT_EQ(Count("select count(*) from usergrouprights where UserGroup_nr = "
                        "'{00000000-0000-0000-0000-0000000001D1}' and Right_Nr = :r",
                        p),
                  1)
            << right;
    }

    // the retypes: SQLite only notes them (and leaves clients.paymentterms out altogether); elsewhere the columns
    // are wide enough
    const TColumnRef retyped[] = {{"quotes", "paymentterms"}, {"invoices", "paymentterms"},
                                  {"contacts", "email1"},     {"contacts", "email2"},
                                  {"clients", "vatid"},       {"catalogitems", "itemname"}};
    // Comparing with fKind == hldbSQLite tests both directions: on SQLite the note must be in the
    // list, on the other kinds it must not.
    for (const TColumnRef& col : retyped)
        EXPECT_EQ(ErrorsHold(PatchDBSQLiteChangeFieldTypeNote(col.Table, col.Column)), fKind == hldbSQLite)
            << col.Table << "." << col.Column;
    EXPECT_FALSE(ErrorsHold(PatchDBSQLiteChangeFieldTypeNote("clients", "paymentterms")));
    // SQLite does not enforce the length of a varchar, so storing long values there would prove
    // nothing about the column type.
    if (fKind != hldbSQLite) {
        // Despite its name, Insert also carries these updates with their parameters. 120 and 200
        // characters are the lengths the columns must take after the retype.
        Insert("update clients set paymentterms = :terms", {{"terms", Variant(std::string(120, 'z'))}});
        Insert("update catalogitems set itemname = :name", {{"name", Variant(std::string(200, 'n'))}});
        Commit();
    }

    // a second run changes nothing
    const auto before = RowCounts();
    // The call log gets its own count because the level rebuilds it: a second run must neither
    // lose its rows nor carry them over twice.
    const int ctilogRows = Count("select count(*) from ctilog");
    EXPECT_TRUE(RunAsStored(HLDBPatchLevel86));
    EXPECT_EQ(RowCounts(), before);
    EXPECT_EQ(Count("select count(*) from ctilog"), ctilogRows);
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = 86"), 1);
}

// Without the table quotes the first operations fail (rule A): the level fails; with ignoreErrors it goes on and
// succeeds. The operations after the failure run in both cases.
TEST_P(PatchlevelLevel84, Level86FailsWithoutIgnoreErrors) {
    Check86Failure(false);
}

TEST_P(PatchlevelLevel84, Level86GoesOnWithIgnoreErrors) {
    Check86Failure(true);
}

// An older call log whose rows do not all fit: a row without key gets a new one, of two rows with the same key the
// second is lost with its error in the error list; the level still succeeds.
TEST_P(PatchlevelLevel84, Level86KeepsWhatFitsOfAnOlderCallLog) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo83());
    ASSERT_TRUE(Run(HLDBPatchLevel84, 84)) << FailedLevels();
    ASSERT_TRUE(Run(HLDBPatchLevel85, 85)) << FailedLevels();
    // The key column has no primary key or unique constraint, which is what allows a repeated key
    // and a missing one to be stored at all.
    Exec("create table ctilog (ctilog_nr varchar(38), phonenumber varchar(80), calltype integer)");
    Commit();
    const struct {
        const char* Nr; // null: none
        const char* Phone;
        int Calltype;
    } old[] = {
        {"{00000000-0000-0000-0000-0000000002A1}", "1", 0},
        {"{00000000-0000-0000-0000-0000000002A1}", "2", 1},
        {nullptr, "3", 1},
    };
    // A null Nr is bound as an empty Variant, so T never receives a null pointer.
    for (const auto& row : old)
        Insert("insert into ctilog (ctilog_nr, phonenumber, calltype) values (:nr, :phone, :type)",
               {{"nr", row.Nr ? T(row.Nr) : Variant()}, {"phone", T(row.Phone)}, {"type", Variant(row.Calltype)}});
    Commit();

    ASSERT_TRUE(Run(HLDBPatchLevel86, 86)) << FailedLevels();
    ExpectRecorded(86);
    // Three old rows less the one with the repeated key make two.
    EXPECT_EQ(Count("select count(*) from ctilog"), 2);
    // Of the two rows with the same key the one inserted first has to survive, recognisable by
    // phone '1' and calltype 0.
    EXPECT_EQ(Count("select count(*) from ctilog where ctilog_nr = '{00000000-0000-0000-0000-0000000002A1}' and "
                    "phonenumber = '1' and calltype = 0"),
              1);
    // The new key is not known in advance, so the row is found by its phone number and only has to
    // have some key.
    EXPECT_EQ(Count("select count(*) from ctilog where phonenumber = '3' and calltype = 1 and ctilog_nr is not null"),
              1);
    // A lost row is reported but does not fail the level, which was recorded as done above.
    EXPECT_TRUE(ErrorsHold("FEHLER"));
}

// A database at the level or above: each level returns true and changes nothing.
TEST_P(PatchlevelLevel84, LevelsAtOrAboveTheirLevelDoNothing) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo83());
    // Raises only the stored number; the schema stays that of level 83. A level that ran all the
    // same would therefore leave visible traces.
    Exec("update {id system} set patchlevel = 86");
    Commit();
    const auto before = RowCounts();
    // 86 lies above the first two levels and equals the third, so both cases are covered. Run
    // would not fit here, because it expects the stored level to be n - 1.
    for (TLevelFunc level : {&HLDBPatchLevel84, &HLDBPatchLevel85, &HLDBPatchLevel86}) EXPECT_TRUE(RunAsStored(level));
    EXPECT_EQ(RowCounts(), before);
    // One table from each level: quotes from 85, projectgroups from 84 and ctilog from 86. The row
    // counts alone might not reveal a newly created empty table.
    EXPECT_FALSE(Exists("quotes"));
    EXPECT_FALSE(Exists("projectgroups"));
    EXPECT_FALSE(Exists("ctilog"));
}
