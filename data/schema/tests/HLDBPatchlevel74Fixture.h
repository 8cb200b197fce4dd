/*
 * Builds the old database by working backwards from the base schema: CreatePatchlevel74Database
 * skips the tables named in k74CreatedTables and has Level74Table rewrite the columns of the
 * others from the rename, added, dropped and retyped lists. The tables templategroups, userrights
 * and system are written out by hand, so entries of k74Renames for them don't reach their
 * definitions and both places must be kept in step. CreateTable turns a TTable into statements,
 * and Run executes these as well as the inserts. The structure is committed first, then the rows,
 * and last the connection rereads its patch level. The tests also read the lists, the row keys and
 * SameName to check the raised database.
 */
#pragma once
// A small synthetic database at patch level 74, as the oldest upgradable databases look: the tables of the base
// schema (level 82) taken back by the changes of levels 75 to 82 (the English column names get their old German
// names again, the columns those levels add are left out, the columns they drop are put back, three columns get
// their old, shorter types, the tables they create are left out), the old `system` table and two old tables the
// base schema no longer has, and patchlog. No foreign keys and no indexes on the columns those levels change.
// A few rows: a user, a client, a main project with one sub-project, three tasks (open, done, deleted), a time
// entry, a history entry, a note and two documents (one deleted); `system`.`patchlevel` = 74.
//
// The description below is written independently of the levels' own tables, so that a test comparing the raised
// database with the base schema checks the levels against it.
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBColumnTypes.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl::test::patchlevel {

using enum THLDBColumnRole;

// --- the changes of levels 75 to 82, as the fixture undoes them
// ------------------------------------------------------- A column that level 75 renames: its old name, its new name
// and its type.
struct T74Rename {
    std::string_view Table;
    std::string_view OldName;
    std::string_view NewName;
    THLDBColumnRole Role;
    // Stays 0 for types without a length; the crString entries state theirs, for example 80 for
    // documents.passwort.
    int Length = 0;
};
// clang-format off
inline constexpr T74Rename k74Renames[] = {
    {"clients", "ersteller_nr", "creator_nr", crGUID}, {"clients", "datum", "date_created", crDateTime},
    {"contacts", "ersteller_nr", "creator_nr", crGUID}, {"contacts", "datum", "date_created", crDateTime},
    {"contacts", "info", "comment", crMemo},
    {"documentprojects", "ersteller_nr", "creator_nr", crGUID}, {"documentprojects", "datum", "date_created", crDateTime},
    {"documents", "ersteller_nr", "creator_nr", crGUID}, {"documents", "datum", "date_created", crDateTime},
    {"documents", "description", "comment", crMemo}, {"documents", "passwort", "password", crString, 80},
    {"documents", "CheckedOutVon_Nr", "CheckedOutBy_Nr", crGUID},
    {"history", "ersteller_nr", "creator_nr", crGUID}, {"history", "erstelltdatum", "date_created", crDateTime},
    {"history", "datum", "itemdate", crDateTime},
    {"notes", "ersteller_nr", "creator_nr", crGUID}, {"notes", "datum", "date_created", crDateTime},
    {"notes", "betreff", "subject", crString, 80},
    {"projecttypes", "ersteller_nr", "creator_nr", crGUID}, {"projecttypes", "erstelltdatum", "date_created", crDateTime},
    {"synclog", "datum", "date_created", crDateTime},
    {"templategroups", "ersteller_nr", "creator_nr", crGUID},
    {"templategroups", "erstelltdatum", "date_created", crDateTime},
    {"times", "datum", "itemdate", crDateTime}, {"times", "nachtrag", "manualentry", crInteger},
    {"todo", "ersteller_nr", "creator_nr", crGUID}, {"todo", "datum", "itemdate", crDateTime},
    {"userprojects", "ersteller_nr", "creator_nr", crGUID},
    {"userprojects", "erstelltdatum", "date_created", crDateTime},
    {"userprojects", "ZuletztAktiviert", "LastStarted", crDateTime},
    {"userrights", "ersteller_nr", "creator_nr", crGUID}, {"userrights", "erstelltdatum", "date_created", crDateTime},
    {"syncclients", "datum", "date_created", crDateTime},
    {"projectprogress", "datum", "itemdate", crDateTime},
    {"projects", "ersteller_nr", "creator_nr", crGUID}, {"projects", "erstelltdatum", "date_created", crDateTime},
    {"projects", "teilprojekt", "subprojectorder", crInteger}, {"projects", "Auftragnummer", "projectnumber", crString, 25},
    {"projects", "zeitkonto", "timeaccount", crInteger}, {"projects", "teamprojekt", "teamproject", crInteger},
    {"projects", "abrechnungseinheit", "billingunit", crInteger},
    {"projects", "PreisProEinheit", "priceperbillingunit", crMoney},
    {"projects", "PauschalPreis", "flatrateprice", crMoney},
    {"projects", "AngefangeneEinheit", "AccountPartialBillingUnit", crInteger},
    {"projects", "Blinkend", "Blinking", crInteger}, {"projects", "NichtVerrechenbar", "NotAccountable", crInteger},
    {"system", "einstellungen", "settings", crMemo}, {"system", "LetztesBackup", "lastbackup", crDateTime},
    {"users", "ersteller_nr", "creator_nr", crGUID}, {"users", "erstelltdatum", "date_created", crDateTime},
    {"users", "kostenstelle", "costcenter", crString, 20}, {"users", "einstellungen", "settings", crMemo},
    {"users", "Abrechnungsfaktor", "accountingfactor", crFloat}, {"users", "passwort", "password", crString, 80},
};
// The assertion below ties this number to the list, so adding or removing an entry without
// changing it stops the build.
inline constexpr int k74RenameCount = 54;
static_assert(std::size(k74Renames) == k74RenameCount);

// A column some level of 75 to 82 drops: it exists at level 74.
struct T74Column {
    // Two lists use this type and are read differently: from k74Dropped, Level74Table takes name,
    // role and length for an extra column; from k74Retyped it takes just the length, while name
    // and role remain those of the base column.
    std::string_view Table;
    std::string_view Column;
    THLDBColumnRole Role = crInteger;
    int Length = 0;
};
// InsertRows gives each of these columns a value in its row, so the levels have to drop columns
// that hold data. The table decides the fate of a name here too: users.datum is dropped, while
// clients.datum is renamed.
inline constexpr T74Column k74Dropped[] = {
    {"history", "Minuten", crInteger}, {"history", "parent_project_nr", crGUID},
    {"times", "teilprojekt", crInteger}, {"times", "parent_project_nr", crGUID},
    {"todo", "ErstellerID", crInteger}, {"todo", "parent_project_nr", crGUID},
    {"users", "datum", crDateTime}, {"users", "Hauptprojekt_Nr", crGUID},
};
// The old types of the columns levels 75 and 77 retype.
inline constexpr T74Column k74Retyped[] = {
    {"users", "shortcut", crString, 20}, {"users", "SendEmailReportsTo", crString, 100}, {"clients", "vatid", crString, 15},
};
// Columns levels 77 to 82 add (left out of the fixture's tables where the base schema has them).
struct T74Added {
    std::string_view Table;
    std::string_view Column;
};
// An entry works only if table and column match a base-schema column apart from letter case; one
// that matches nothing is ignored without an error, and the column then stays in the fixture. The
// same name may be added in one table and renamed in another: times.creator_nr is left out, but
// clients.creator_nr becomes ersteller_nr.
inline constexpr T74Added k74Added[] = {
    {"clients", "hasvat"}, {"clients", "relationstate"}, {"clients", "relationcomment"}, {"clients", "relationstatedate"},
    {"clients", "keywords"}, {"clients", "BillingUnit"}, {"clients", "PricePerBillingUnit"},
    {"clients", "userdefined1"}, {"clients", "userdefined2"}, {"clients", "userdefined3"}, {"clients", "userdefined4"},
    {"clients", "userdefined5"}, {"clients", "userdefined6"}, {"clients", "userdefined7"}, {"clients", "userdefined8"},
    {"clients", "userdefined9"}, {"clients", "userdefined10"},
    {"contacts", "birthday"}, {"contacts", "textualaddress"},
    {"projects", "AddTimestampMode"}, {"projects", "AddTimestampText"}, {"projects", "archived"},
    {"projects", "accountmode"},
    {"projecttypes", "active"},
    {"times", "creator_nr"}, {"times", "projectitem_nr"}, {"times", "invoiceitem_nr"}, {"times", "state"},
    {"todo", "date_created"},
    {"users", "PricePerBillingUnitInternal"}, {"users", "active"}, {"users", "activetodo_nr"},
    {"users", "lastactivetodo_nr"},
    {"documents", "documentfolder_nr"},
    {"documents", "documentnumber"}, {"documents", "LastChangeBy_Nr"},
    {"projects", "roundmode"}, {"projects", "NoIdlePause"}, {"projects", "fulltimestampthreshold"},
    {"projects", "fulltimestampmode"},
    {"times", "fulltimestampmode"}, {"times", "LastChangeBy_Nr"}, {"times", "TillTimeBeforeRounding"},
    {"users", "LoginComputersPermitted"},
    {"todo", "todonumber"}, {"todo", "taskstate"}, {"todo", "taskstatecomment"}, {"todo", "progress"},
    {"todo", "todocategory_Nr"}, {"todo", "followuptodo_Nr"}, {"todo", "todotype"},
};
// The system columns levels 77 to 82 add.
inline constexpr std::string_view k74AddedSystem[] = {"userfields", "invoice_next_number", "DBLanguageID",
                                                      "logbookmode", "messagingactive", "messaginginterval"};
// The tables levels 76, 79 and 82 create.
inline constexpr std::string_view k74CreatedTables[] = {
    "itemunits", "catalogitems", "clientcategory", "clientclientcategory", "clientselection", "documentfolders",
    "itemcategory", "reminders", "projectitems", "invoices", "invoiceitems", "textphrases",
    "todocategory", "logbook", "messaging", "updatelog",
};
// clang-format on

// --- the rows ----------------------------------------------------------------------------------------------------
inline constexpr const char* k74User = "{74000000-0000-0000-0000-000000000001}";
inline constexpr const char* k74Client = "{74000000-0000-0000-0000-000000000002}";
inline constexpr const char* k74Project = "{74000000-0000-0000-0000-000000000003}";
inline constexpr const char* k74SubProject = "{74000000-0000-0000-0000-000000000004}";
inline constexpr const char* k74TaskOpen = "{74000000-0000-0000-0000-000000000005}";
inline constexpr const char* k74TaskDone = "{74000000-0000-0000-0000-000000000006}";
inline constexpr const char* k74TaskDeleted = "{74000000-0000-0000-0000-000000000007}";
inline constexpr const char* k74Time = "{74000000-0000-0000-0000-000000000008}";
inline constexpr const char* k74History = "{74000000-0000-0000-0000-000000000009}";
inline constexpr const char* k74Note = "{74000000-0000-0000-0000-00000000000A}";
inline constexpr const char* k74Document = "{74000000-0000-0000-0000-00000000000B}";
inline constexpr const char* k74DocumentDeleted = "{74000000-0000-0000-0000-00000000000C}";
inline constexpr const char* k74System = "{74000000-0000-0000-0000-00000000000D}";
// 2012-03-04 10:30, the date of every old row.
inline TDateTime Fixture74Date() {
    // A TDateTime counts in days, so the time is added as a fraction: 10:30 is 10.5 / 24 = 0.4375.
    // The fixed value keeps the rows the same on every run.
    return EncodeDate(2012, 3, 4) + EncodeTime(10, 30, 0, 0);
}

namespace fixture74 {

// Compares table and column names without regard to letter case, since the lists and the schema
// may spell them differently: "BillingUnit" equals "billingunit". Only A to Z are folded,
// independent of the locale; other characters must match exactly.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A table of the fixture: its columns and single-column indexes, owned here (the definitions point into it).
struct TTable {
    // Owned text, because the definition made in CreateTable only refers to it.
    std::string Name;
    std::vector<THLDBColumnDef> Columns;
    // The vector is owned but the names in it are views into the base schema's text, as are the
    // names of columns taken over unchanged; that text must outlive the table.
    std::vector<std::string_view> Indexes;
};

// True when level 74 doesn't know the column under this name, because it is either the new name of
// a rename or an added column. It takes base-schema names, so an old name such as ersteller_nr
// gives false, and dropped or retyped columns don't count.
inline bool IsChanged(std::string_view table, std::string_view column) {
    for (const T74Rename& r : k74Renames)
        if (SameName(r.Table, table) && SameName(r.NewName, column)) return true;
    for (const T74Added& a : k74Added)
        if (SameName(a.Table, table) && SameName(a.Column, column)) return true;
    return false;
}

// A base-schema table taken back to level 74.
inline TTable Level74Table(const THLDBTableDef& base) {
    // The base columns are walked once in their order: added ones are skipped, renamed ones get
    // their old definition in the same place, retyped ones a shorter length. Old columns without a
    // base counterpart are then appended at the end. The changed order does no harm, as InsertRows
    // names its columns in each statement.
    TTable t{std::string(base.Name), {}, {}};
    // One flag for each entry of k74Renames, at the same index; it records which renames found
    // their new name among the base columns.
    std::vector<bool> renamed(std::size(k74Renames), false);
    for (const THLDBColumnDef& column : base.Columns) {
        bool added = false;
        // The result goes through a flag because a continue in this inner loop would not skip the
        // column.
        for (const T74Added& a : k74Added)
            if (SameName(a.Table, base.Name) && SameName(a.Column, column.Name)) added = true;
        if (added) continue;
        THLDBColumnDef c = column;
        for (std::size_t i = 0; i < std::size(k74Renames); ++i) {
            const T74Rename& r = k74Renames[i];
            if (!SameName(r.Table, base.Name) || !SameName(r.NewName, column.Name)) continue;
            // Name, role and length come from the list; of the base column's flags only hlcNull is
            // kept, and its default is dropped. So documents.password turns into passwort, a
            // crString of 80, without a default.
            c = THLDBColumnDef{r.OldName, r.Role, r.Length, static_cast<std::uint8_t>(column.Flags & hlcNull), {}};
            renamed[i] = true;
        }
        // The name is compared with the base column's, not with the one c may have got from a
        // rename. For users.shortcut the length goes back to 20, so the levels have something to
        // widen.
        for (const T74Column& old : k74Retyped)
            if (SameName(old.Table, base.Name) && SameName(old.Column, column.Name)) c.Length = old.Length;
        t.Columns.push_back(c);
    }
    // Handles renames whose new name the base schema lacks because a later level drops the column
    // again. projects.NotAccountable is such a case: without this loop NichtVerrechenbar would be
    // missing, and the project inserts, which fill it, would fail.
    for (std::size_t i = 0; i < std::size(k74Renames); ++i)
        if (!renamed[i] && SameName(k74Renames[i].Table, base.Name))
            t.Columns.push_back({k74Renames[i].OldName, k74Renames[i].Role, k74Renames[i].Length, hlcNull, {}});
    for (const T74Column& old : k74Dropped)
        if (SameName(old.Table, base.Name)) t.Columns.push_back({old.Column, old.Role, old.Length, hlcNull, {}});
    // An index entry is the name of its column. One on creator_nr in clients would point to a
    // column that is called ersteller_nr here, so it is left out instead of being translated.
    for (std::string_view index : base.Indexes)
        if (!IsChanged(base.Name, index)) t.Indexes.push_back(index);
    return t;
}

// Tables for which this is true are skipped as a whole, so that the levels can create them; a
// table left in by mistake would make their create statement fail.
inline bool IsCreatedLater(std::string_view table) {
    for (std::string_view name : k74CreatedTables)
        if (SameName(name, table)) return true;
    return false;
}

// The old tables that the base schema no longer has.
inline std::vector<TTable> OldTables() {
    using R = THLDBColumnRole;
    // Without flags a column gets 0, and the default text is always empty; the two key columns
    // pass hlcPrimaryKey.
    const auto col = [](std::string_view name, R role, int length = 0, std::uint8_t flags = 0) {
        return THLDBColumnDef{name, role, length, flags, {}};
    };
    // Both tables already carry the German names that level 75 renames, and they stay without
    // rows. They must exist even so: a rename on a missing table fails the level on the servers,
    // which a test provokes by dropping templategroups.
    return {
        {"templategroups",
         {col("templategroup_nr", crGUID, 0, hlcPrimaryKey), col("groupname", crString, 80),
          col("ersteller_nr", crGUID), col("erstelltdatum", crDateTime), col("storniert", crDateTime),
          col("lastchange", crDateTime)},
         {}},
        {"userrights",
         {col("userright_nr", crGUID, 0, hlcPrimaryKey), col("user_nr", crGUID), col("right_nr", crGUID),
          col("ersteller_nr", crGUID), col("erstelltdatum", crDateTime), col("storniert", crDateTime),
          col("lastchange", crDateTime)},
         {}},
    };
}

// The number of affected rows is discarded. Statements that create something use the empty default
// parameters; the inserts pass their values by name.
inline void Run(THLADConnection* c, const std::string& sql, const THLDBParams& params = THLDBParams()) {
    std::int64_t rows = 0;
    HLDBExecuteParams(sql, rows, c, params);
}

inline void CreateTable(THLADConnection* c, const TTable& t, THLDBKind kind) {
    // The definition refers to the name, columns and indexes held by t, so it must not be kept
    // longer than t.
    THLDBTableDef def{t.Name, t.Columns, t.Indexes, {}, false};
    Run(c, HLDBCreateTableSQL(def, kind));
    // Indexes are separate statements and can run only once their table exists.
    for (const std::string& sql : HLDBCreateIndexesSQL(def)) Run(c, sql);
}

// The old system table: settings and last backup under their German names, three columns that level 75 drops and
// none of the columns later levels add.
inline std::string SystemTableSQL(THLDBKind kind) {
    const THLDBColumnTypes& types = HLDBColumnTypesForKind(kind);
    // usepassword and isdemodb get their 0 from the default here, as the insert into this table
    // doesn't name them. The columns that level 75 drops are MostCurrentVersion, datainfo and
    // Datenbankname.
    const THLDBColumnDef columns[] = {
        {"system_nr", crGUID, 0, hlcPrimaryKey, {}}, {"database_nr", crGUID, 0, 0, {}},
        {"patchlevel", crInteger, 0, 0, "0"},        {"usepassword", crInteger, 0, 0, "0"},
        {"isdemodb", crInteger, 0, 0, "0"},          {"einstellungen", crMemo, 0, 0, {}},
        {"serverip", crString, 40, 0, {}},           {"lastchange", crDateTime, 0, 0, {}},
        {"LetztesBackup", crDateTime, 0, 0, {}},     {"datainfoext", crBlob, 0, 0, {}},
        {"MostCurrentVersion", crString, 20, 0, {}}, {"datainfo", crMemo, 0, 0, {}},
        {"Datenbankname", crString, 80, 0, {}},
    };
    // The table name is written in the {id system} form, as in the insert and in the tests'
    // queries.
    std::string sql = "create table {id system} (";
    for (std::size_t i = 0; i < std::size(columns); ++i)
        sql += (i ? ", " : "") + HLDBColumnDefinitionSQL(columns[i], kind, types);
    return sql + ")";
}

// Collects plain values under their parameter names. Dates and typed nulls are not passed through
// here but set on the result with SetDateTime or with Add and a field type.
inline THLDBParams Params(std::initializer_list<std::pair<const char*, Variant>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, value);
    return p;
}

// Every statement uses the old column names. The rows may refer to rows written later, as the user
// does with Hauptprojekt_Nr before the project exists; this works only because the fixture has no
// foreign keys.
inline void InsertRows(THLADConnection* c) {
    const auto V = [](const char* text) { return Variant(std::string(text)); };
    // Binds the fixed date as :d, which a statement may use several times: the user insert takes
    // it for erstelltdatum, datum and lastchange. The parameters are taken by value and returned,
    // so the call can wrap Params directly.
    const auto withDate = [](THLDBParams p) {
        p.SetDateTime("d", Fixture74Date());
        return p;
    };
    // The literal 74 is the level from which the upgrade steps start; it has to be given, since
    // the column's default is 0.
    Run(c,
        "insert into {id system} (system_nr,database_nr,patchlevel,einstellungen,LetztesBackup,Datenbankname,"
        "MostCurrentVersion) values (:nr,:db,74,:settings,:d,:name,:version)",
        withDate(Params({{"nr", V(k74System)},
                         {"db", V("{74000000-0000-0000-0000-0000000000DB}")},
                         {"settings", V("[Config]")},
                         {"name", V("Altdaten")},
                         {"version", V("2.9")}})));
    // The user is recorded as its own creator, with :nr used twice. Texts must fit the old
    // lengths: 20 for shortcut and 100 for SendEmailReportsTo.
    Run(c,
        "insert into users (user_nr,lastname,firstname,shortcut,passwort,kostenstelle,Abrechnungsfaktor,"
        "einstellungen,SendEmailReportsTo,ersteller_nr,erstelltdatum,datum,Hauptprojekt_Nr,lastchange) values "
        "(:nr,:last,:first,:short,:pw,:cost,1.5,:settings,:mail,:nr,:d,:d,:project,:d)",
        withDate(Params({{"nr", V(k74User)},
                         {"last", V("Muster")},
                         {"first", V("Max")},
                         {"short", V("MM")},
                         {"pw", V("alt-geheim")},
                         {"cost", V("KST-7")},
                         {"settings", V("[User]")},
                         {"mail", V("chef@example.org")},
                         {"project", V(k74Project)}})));
    Run(c,
        "insert into clients (client_nr,clientname,vatid,active,ersteller_nr,datum,lastchange) values "
        "(:nr,:name,:vat,1,:user,:d,:d)",
        withDate(Params({{"nr", V(k74Client)}, {"name", V("Kunde A")}, {"vat", V("DE123")}, {"user", V(k74User)}})));
    // Shared by both projects. teilprojekt is 0 in both rows, so the order 1 that the tests expect
    // for the sub-project has to come from the levels and not from this data.
    const char* project =
        "insert into projects (project_nr,parent_project_nr,client_nr,user_nr,projectname,Auftragnummer,teilprojekt,"
        "zeitkonto,teamprojekt,abrechnungseinheit,PreisProEinheit,PauschalPreis,AngefangeneEinheit,Blinkend,"
        "NichtVerrechenbar,ersteller_nr,erstelltdatum,lastchange) values (:nr,:parent,:client,:user,:name,:number,0,"
        "1,1,15,80,0,1,0,:notaccountable,:user,:d,:d)";
    // A main project names itself as its parent. Its flag 0 in NichtVerrechenbar is expected to
    // become accountmode 2.
    Run(c, project,
        withDate(Params({{"nr", V(k74Project)},
                         {"parent", V(k74Project)},
                         {"client", V(k74Client)},
                         {"user", V(k74User)},
                         {"name", V("Projekt A")},
                         {"number", V("A-100")},
                         {"notaccountable", Variant(0)}})));
    // What makes this a sub-project is a parent other than itself. The flag is 1 here, the
    // opposite of the main project, and is expected to become accountmode 0, so both cases of the
    // conversion are covered.
    Run(c, project,
        withDate(Params({{"nr", V(k74SubProject)},
                         {"parent", V(k74Project)},
                         {"client", V(k74Client)},
                         {"user", V(k74User)},
                         {"name", V("Teilprojekt A1")},
                         {"number", V("A-101")},
                         {"notaccountable", Variant(1)}})));
    // One text for all three tasks: donedate and storniert are parameters, and they alone decide
    // whether a task counts as open, done or deleted.
    const char* task = "insert into todo (todo_nr,project_nr,user_nr,{id text},datum,ersteller_nr,ErstellerID,"
                       "parent_project_nr,donedate,storniert,lastchange) values (:nr,:project,:user,:text,:d,:user,1,"
                       ":project,:done,:deleted,:d)";
    // The tuples hold key, text, done and deleted, and must all have the same type for the list to
    // be deduced. The states matter to the numbering: the open task is expected to get number 1,
    // the other two none, and the done one taskstate 6 with progress 100.
    for (const auto& [nr, text, done, deleted] :
         {std::tuple{k74TaskOpen, "Offen", false, false}, std::tuple{k74TaskDone, "Erledigt", true, false},
          std::tuple{k74TaskDeleted, "Gelöscht", false, true}}) {
        THLDBParams p =
            withDate(Params({{"nr", V(nr)}, {"project", V(k74Project)}, {"user", V(k74User)}, {"text", V(text)}}));
        // The parameter is bound in both branches because the shared statement names it. An empty
        // Variant has no type of its own, so the field type is given with the null.
        if (done)
            p.SetDateTime("done", Fixture74Date());
        else
            p.Add("done", Variant(), TFieldType::ftDateTime);
        if (deleted)
            p.SetDateTime("deleted", Fixture74Date());
        else
            p.Add("deleted", Variant(), TFieldType::ftDateTime);
        Run(c, task, p);
    }
    THLDBParams time = withDate(Params({{"nr", V(k74Time)},
                                        {"project", V(k74Project)},
                                        {"user", V(k74User)},
                                        {"todo", V(k74TaskOpen)},
                                        {"comment", V("Besprechung")}}));
    time.SetDateTime("from", Fixture74Date());
    // One hour is 1/24 of a day, so the entry runs from 10:30 to 11:30 and agrees with the 60 in
    // minutesneeded.
    time.SetDateTime("till", Fixture74Date() + 1.0 / 24);
    Run(c,
        "insert into times (times_nr,project_nr,user_nr,todo_nr,datum,fromtime,tilltime,minutesneeded,comment,nachtrag,"
        "teilprojekt,parent_project_nr,lastchange) values (:nr,:project,:user,:todo,:d,:from,:till,60,:comment,1,0,"
        ":project,:d)",
        time);
    // Neither a creator nor erstelltdatum is given. On the servers the tests expect the levels to
    // fill both from this row: creator_nr from user_nr, and date_created from the old datum, by
    // then called itemdate. Setting them here would hide a failure to do so.
    Run(c,
        "insert into history (history_nr,project_nr,user_nr,{id text},datum,Minuten,parent_project_nr,lastchange) "
        "values (:nr,:project,:user,:text,:d,30,:project,:d)",
        withDate(Params({{"nr", V(k74History)},
                         {"project", V(k74Project)},
                         {"user", V(k74User)},
                         {"text", V("Angebot geschickt")}})));
    // The umlaut in the subject lets the tests notice text that is damaged on its way through the
    // rename.
    Run(c,
        "insert into notes (note_nr,client_nr,project_nr,betreff,ersteller_nr,datum,lastchange) values "
        "(:nr,:client,:project,:subject,:user,:d,:d)",
        withDate(Params({{"nr", V(k74Note)},
                         {"client", V(k74Client)},
                         {"project", V(k74Project)},
                         {"subject", V("Rückruf")},
                         {"user", V(k74User)}})));
    // The same user is bound as the one who checked the document out and as its creator, so both
    // renamed columns hold a value that can be compared.
    const char* document = "insert into documents (document_nr,filename,description,passwort,CheckedOutVon_Nr,"
                           "ersteller_nr,datum,storniert,lastchange) values (:nr,:file,:description,:pw,:user,:user,"
                           ":d,:deleted,:d)";
    THLDBParams d1 = withDate(Params({{"nr", V(k74Document)},
                                      {"file", V("vertrag.pdf")},
                                      {"description", V("Vertrag")},
                                      {"pw", V("dok")},
                                      {"user", V(k74User)}}));
    // A null storniert marks the document as not deleted; it is the one expected to get
    // documentnumber 1.
    d1.Add("deleted", Variant(), TFieldType::ftDateTime);
    Run(c, document, d1);
    THLDBParams d2 = withDate(Params({{"nr", V(k74DocumentDeleted)},
                                      {"file", V("alt.pdf")},
                                      {"description", V("Alt")},
                                      {"pw", V("")},
                                      {"user", V(k74User)}}));
    // With a date in storniert the document counts as deleted and must stay without a number,
    // which shows that the numbering passes over it.
    d2.SetDateTime("deleted", Fixture74Date());
    Run(c, document, d2);
}

} // namespace fixture74

// Fills the (empty) database of the connection with the level-74 database; raises on a failing statement. The
// schema is committed before the rows are written (Firebird writes rows only into committed tables).
inline void CreatePatchlevel74Database(THLADConnection* c) {
    // The connection decides the kind of database, and the statements for all tables below are
    // built for that kind.
    const THLDBKind kind = c->GetDatabaseType();
    HLDBSetColumnTypes(kind);
    // Each rewritten table is a temporary that lives until its CreateTable call ends, long enough
    // for the definition that refers to it.
    for (const THLDBTableDef& base : HLDBBaseSchemaTables())
        if (!fixture74::IsCreatedLater(base.Name)) fixture74::CreateTable(c, fixture74::Level74Table(base), kind);
    for (const fixture74::TTable& t : fixture74::OldTables()) fixture74::CreateTable(c, t, kind);
    fixture74::Run(c, fixture74::SystemTableSQL(kind));
    // patchlog is created but left empty, so the rows counted by the tests come from the levels
    // alone: 8 after a full raise from 75 to 82.
    fixture74::Run(c, HLDBCreateTablePatchlogSQL(kind));
    fixture74::Run(c, HLDBCreatePatchlogIndexSQL);
    if (c->InTransaction()) c->Commit();
    fixture74::InsertRows(c);
    if (c->InTransaction()) c->Commit();
    // Has to follow the second commit, when the system row with level 74 is in place; before
    // InsertRows there is no row to read.
    c->RereadPatchlevel();
}

} // namespace hl::test::patchlevel
