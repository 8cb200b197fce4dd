/*
 * Checks the definitions of the base schema and the SQL made from them as text, without a
 * database. Some tests walk HLDBBaseSchemaTables() and compare counts, roles, defaults, escaped
 * names and references with lists typed here; others turn definitions into statements for a
 * database kind and compare them with expected text. The lists hang together: 46 tables, 599
 * columns, 40 indexes and 17 foreign keys, so adding a column means changing the table's row, the
 * role and default counts and perhaps a golden statement. The order of the tables matters, since
 * foreign keys refer back to earlier ones.
 */
#include "data/HLFuncsDBCoreMacros.h"
#include "data/schema/HLDBSchemaBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

// Makes names comparable without regard to letter case. The lambda takes unsigned char because
// std::tolower is undefined for most negative values, which a plain char can hold.
std::string Lower(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

// What the definition writes after the type, without the escape mark: "", "NULL", "NULL default 0", ...
std::string AfterType(const THLDBColumnDef& c) {
    // The words come in the order in which the definition writes them: key, NULL, default. A
    // column that allows NULL and has the default 0 gives "NULL default 0"; one with none of the
    // three gives the empty text, the key under which 321 columns are counted below.
    std::string s;
    // Puts a space before each word but the first, so the result has none at either end and can
    // serve as a map key.
    auto word = [&](std::string_view w) {
        if (!s.empty()) s += ' ';
        s += w;
    };
    if (c.IsPrimaryKey()) word("PRIMARY KEY");
    if (c.IsNull()) word("NULL");
    if (c.HasDefault()) word("default " + std::string(c.Default));
    return s;
}

// --- counts, taken from the table listing independently of the definitions ----------------------------------------
struct TableCount {
    const char* table;
    int columns;
    int indexes;
    int foreignKeys;
};
// One row per table in creation order, compared by position: a table inserted in the middle shifts
// the rows after it and makes them fail too. A new index or foreign key changes its row here and
// the totals at the end of the test.
const TableCount kTableCounts[] = {
    {"users", 35, 0, 0},
    {"projecttypes", 10, 0, 0},
    {"todogroups", 5, 0, 0},
    {"todocategory", 7, 0, 0},
    {"rights", 5, 0, 0},
    {"usergroups", 6, 0, 0},
    {"usergrouprights", 5, 0, 0},
    {"userusergroups", 5, 0, 0},
    {"workgroups", 7, 0, 0},
    {"workgroupusers", 5, 0, 0},
    {"clients", 29, 0, 0},
    {"contacts", 30, 0, 1},
    {"projects", 58, 2, 2},
    {"notes", 10, 2, 1},
    {"todo", 25, 4, 2},
    {"times", 20, 4, 3},
    {"history", 13, 4, 2},
    {"documentfolders", 8, 0, 0},
    {"documents", 26, 0, 0},
    {"documentprojects", 9, 3, 2},
    {"projectprogress", 8, 1, 2},
    {"reportpresets", 6, 0, 0},
    {"reports", 7, 0, 0},
    {"reportgroups", 5, 0, 0},
    {"reportreportgroups", 6, 2, 0},
    {"reportworkgroups", 5, 2, 0},
    {"syncdefs", 5, 0, 0},
    {"syncclients", 10, 1, 0},
    {"syncruns", 13, 4, 0},
    {"syncitems", 7, 1, 0},
    {"synclog", 6, 1, 0},
    {"itemcategory", 7, 0, 0},
    {"itemunits", 8, 0, 0},
    {"catalogitems", 14, 0, 0},
    {"clientcategory", 6, 0, 0},
    {"clientclientcategory", 5, 1, 0},
    {"clientselection", 9, 0, 0},
    {"reminders", 11, 2, 0},
    {"projectitems", 21, 2, 0},
    {"invoices", 23, 1, 0},
    {"invoiceitems", 24, 1, 0},
    {"logbook", 15, 0, 0},
    {"messaging", 12, 0, 0},
    {"updatelog", 23, 0, 0},
    {"textphrases", 10, 0, 0},
    {"userprojects", 15, 2, 2},
};

TEST(HLDBSchemaBase, TablesInTheirOrderWithTheirCounts) {
    const auto tables = HLDBBaseSchemaTables();
    // The sizes must agree before the loop, which reads kTableCounts with the index of the table.
    // The fixed 46 below also catches a table added to both lists, as other tests expect that
    // number too.
    ASSERT_EQ(tables.size(), std::size(kTableCounts));
    ASSERT_EQ(tables.size(), 46u);
    int columns = 0, indexes = 0, foreignKeys = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const TableCount& expected = kTableCounts[i];
        // Adds the table name to the message of the checks below, which otherwise would show
        // little more than two numbers.
        SCOPED_TRACE(expected.table);
        EXPECT_EQ(tables[i].Name, expected.table);
        EXPECT_EQ(static_cast<int>(tables[i].Columns.size()), expected.columns);
        EXPECT_EQ(static_cast<int>(tables[i].Indexes.size()), expected.indexes);
        EXPECT_EQ(static_cast<int>(tables[i].ForeignKeys.size()), expected.foreignKeys);
        columns += static_cast<int>(tables[i].Columns.size());
        indexes += static_cast<int>(tables[i].Indexes.size());
        foreignKeys += static_cast<int>(tables[i].ForeignKeys.size());
    }
    // The sums tie this test to the others: 599 is also the total of the roles and of the defaults
    // in the next test, 40 the number of index statements on each kind, and 17 the number of
    // foreign keys on the kinds that get them.
    EXPECT_EQ(columns, 599);
    EXPECT_EQ(indexes, 40);
    EXPECT_EQ(foreignKeys, 17);
}

TEST(HLDBSchemaBase, ColumnRolesAndWordsAfterTheTypeAddUpAsListed) {
    // A column has one role, so the numbers add up to 599. A column changed from crInteger to
    // crSmallInt leaves that sum alone but moves two entries, 129 to 128 and 2 to 3, and so is
    // seen.
    const std::map<THLDBColumnRole, int> expectedRoles = {
        {THLDBColumnRole::crGUID, 160},  {THLDBColumnRole::crDateTime, 151}, {THLDBColumnRole::crInteger, 129},
        {THLDBColumnRole::crString, 95}, {THLDBColumnRole::crMemo, 40},      {THLDBColumnRole::crMoney, 14},
        {THLDBColumnRole::crFloat, 7},   {THLDBColumnRole::crSmallInt, 2},   {THLDBColumnRole::crBlob, 1},
    };
    // Keyed by the text AfterType makes, so a default counts as written, quotes included. The
    // entries add up to 599 as well, and PRIMARY KEY stands at 46, one for each table. The
    // nullable and the plain form of a default are separate entries: default 0 appears 15 times
    // with NULL and 41 times without.
    const std::map<std::string, int> expectedAfter = {
        {"", 321},
        {"NULL", 155},
        {"NULL default '{11111111-1111-1111-1111-111111111111}'", 3},
        {"NULL default 0", 15},
        {"NULL default 1", 1},
        {"NULL default 3", 1},
        {"NULL default 5", 1},
        {"NULL default 60", 1},
        {"NULL default 7", 1},
        {"NULL default 8", 1},
        {"PRIMARY KEY", 46},
        {"default '{11111111-1111-1111-1111-111111111111}'", 2},
        {"default 0", 41},
        {"default 1", 6},
        {"default 2", 1},
        {"default 3", 1},
        {"default 60", 2},
    };
    // String lengths: length -> number of columns.
    const std::map<int, int> expectedLengths = {{5, 1},   {8, 1},   {10, 2},  {18, 1},  {20, 9},
                                                {25, 1},  {40, 21}, {50, 9},  {80, 28}, {100, 1},
                                                {120, 1}, {128, 2}, {160, 2}, {200, 3}, {255, 13}};
    std::map<THLDBColumnRole, int> roles;
    std::map<std::string, int> after;
    std::map<int, int> lengths;
    for (const THLDBTableDef& t : HLDBBaseSchemaTables())
        for (const THLDBColumnDef& c : t.Columns) {
            // A role, text or length met for the first time starts at 0 and gets its own entry;
            // comparing whole maps then reports an unexpected one as well as a wrong number.
            ++roles[c.Role];
            ++after[AfterType(c)];
            // The 95 lengths counted here belong to the crString columns of the role list. Another
            // role must keep 0, so that a length given by mistake to, say, an integer column does
            // not go unnoticed.
            if (c.Role == THLDBColumnRole::crString)
                ++lengths[c.Length];
            else
                EXPECT_EQ(c.Length, 0) << t.Name << "." << c.Name;
        }
    EXPECT_EQ(roles, expectedRoles);
    EXPECT_EQ(after, expectedAfter);
    EXPECT_EQ(lengths, expectedLengths);
}

TEST(HLDBSchemaBase, EscapedNamesAreExactlyTheReservedWords) {
    std::set<std::string> escaped;
    for (const THLDBTableDef& t : HLDBBaseSchemaTables())
        for (const THLDBColumnDef& c : t.Columns)
            if (c.IsEscaped()) escaped.insert(std::string(t.Name) + "." + std::string(c.Name));
    // IsEscaped() speaks for the definition, not for the statement on each kind: the golden
    // statements below write {id text} and {id system} for history, but text and system bare on
    // PostgreSQL.
    const std::set<std::string> expected = {"users.password", "notes.text",     "todo.text",         "todo.comment",
                                            "history.text",   "history.system", "documents.password"};
    EXPECT_EQ(escaped, expected);
    // Reserved words of Firebird only: escaped there, bare elsewhere.
    std::set<std::string> firebirdOnly;
    // The condition !IsEscaped() drops the seven names from above, so what remains is escaped
    // because of Firebird. For users.admin this gives {id admin} there and admin on MySQL or
    // SQLite.
    for (const THLDBTableDef& t : HLDBBaseSchemaTables())
        for (const THLDBColumnDef& c : t.Columns)
            if (!c.IsEscaped() && c.IsEscapedOn(hldbFirebird))
                firebirdOnly.insert(std::string(t.Name) + "." + std::string(c.Name));
    EXPECT_EQ(firebirdOnly, (std::set<std::string>{"users.admin", "documents.parameter", "messaging.parameter"}));
}

TEST(HLDBSchemaBase, ShowErrorsForTheListedTablesOnly) {
    const std::set<std::string> expected = {"todocategory",
                                            "clients",
                                            "documentfolders",
                                            "reportpresets",
                                            "reports",
                                            "reportgroups",
                                            "reportreportgroups",
                                            "reportworkgroups",
                                            "syncdefs",
                                            "syncclients",
                                            "syncruns",
                                            "syncitems",
                                            "synclog",
                                            "itemcategory",
                                            "itemunits",
                                            "catalogitems",
                                            "clientcategory",
                                            "clientclientcategory",
                                            "clientselection",
                                            "reminders",
                                            "projectitems",
                                            "invoices",
                                            "invoiceitems",
                                            "logbook",
                                            "messaging",
                                            "updatelog",
                                            "textphrases"};
    std::set<std::string> shown;
    for (const THLDBTableDef& t : HLDBBaseSchemaTables())
        if (t.ShowErrors) shown.insert(std::string(t.Name));
    EXPECT_EQ(shown.size(), 27u);
    EXPECT_EQ(shown, expected);
}

TEST(HLDBSchemaBase, KeysIndexesAndReferencesAreConsistent) {
    // Holds the tables already passed, in the order of creation. A table is entered after its
    // foreign keys are checked, so a key that refers to its own table or to a later one fails.
    std::set<std::string> made;
    for (const THLDBTableDef& t : HLDBBaseSchemaTables()) {
        SCOPED_TRACE(std::string(t.Name));
        ASSERT_FALSE(t.Columns.empty());
        // The key: the first column, a GUID named ..._nr, and the only PRIMARY KEY.
        const THLDBColumnDef& key = t.Columns.front();
        EXPECT_TRUE(key.IsPrimaryKey());
        EXPECT_EQ(key.Role, THLDBColumnRole::crGUID);
        EXPECT_TRUE(Lower(key.Name).ends_with("_nr"));
        std::set<std::string> names;
        for (const THLDBColumnDef& c : t.Columns) {
            // SQL compares unquoted names without regard to letter case, so two names that differ
            // in case alone count as duplicates here.
            EXPECT_TRUE(names.insert(Lower(c.Name)).second) << "duplicate column " << c.Name;
            // Compares addresses, which leaves out the key itself, since both references point
            // into the same list of columns.
            if (&c != &key) {
                EXPECT_FALSE(c.IsPrimaryKey()) << c.Name;
            }
        }
        // Index columns exist (the listing writes one of them in another letter case).
        for (std::string_view column : t.Indexes) EXPECT_TRUE(names.count(Lower(column))) << column;
        // A foreign key names a table made before, and its key column exists on both sides.
        for (const THLDBForeignKeyDef& fk : t.ForeignKeys) {
            EXPECT_TRUE(t.FindColumn(fk.Column)) << fk.Column;
            EXPECT_TRUE(made.count(std::string(fk.ReferencedTable))) << fk.ReferencedTable;
            const THLDBTableDef* referenced = HLDBBaseSchemaFindTable(fk.ReferencedTable);
            ASSERT_NE(referenced, nullptr);
            // The generated statement uses one column name on both sides, REFERENCES {id
            // clients}({id client_nr}) for the column client_nr. That is right only if the key of
            // the other table has exactly this name.
            EXPECT_EQ(referenced->Columns.front().Name, fk.Column);
        }
        EXPECT_TRUE(made.insert(std::string(t.Name)).second) << "duplicate table";
    }
    // An unknown name gives nullptr; neither of these two tables belongs to the base schema.
    EXPECT_EQ(HLDBBaseSchemaFindTable("system"), nullptr);
    EXPECT_EQ(HLDBBaseSchemaFindTable("patchlog"), nullptr);
}

// A sample of column definitions, as written on SQLite.
TEST(HLDBSchemaBase, SampleColumnsOnSQLite) {
    struct Case {
        const char* table;
        const char* column;
        // The expected text contains the {id ...} mark itself, because the function returns the
        // definition with the mark still in it.
        const char* sql;
    };
    const Case cases[] = {
        {"users", "user_nr", "user_nr UNIQUEIDENTIFIER PRIMARY KEY"},
        {"users", "password", "{id password} NVARCHAR(80) NULL"},
        {"users", "hoursday", "hoursday REAL NULL default 8"},
        {"users", "priceperbillingunitinternal", "priceperbillingunitinternal MONEY NULL default 0"},
        {"users", "settings", "settings NTEXT NULL"},
        {"projecttypes", "active", "active INTEGER default 1"},
        {"clients", "vatid", "vatid NVARCHAR(18) NULL"},
        {"contacts", "active", "active SMALLINT default 1"},
        {"contacts", "website", "website NVARCHAR(255)"},
        {"projects", "client_nr", "client_nr UNIQUEIDENTIFIER NULL default '{11111111-1111-1111-1111-111111111111}'"},
        {"projects", "accountmode", "accountmode INTEGER default 2"},
        {"projects", "progressmode", "progressmode INTEGER NULL"},
        {"projects", "notifyonstatechangerecepients", "notifyonstatechangerecepients NVARCHAR(255) NULL"},
        {"todo", "priority", "priority INTEGER NULL default 3"},
        {"todo", "comment", "{id comment} NTEXT NULL"},
        {"times", "todo_nr", "todo_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}'"},
        {"history", "system", "{id system} INTEGER default 0"},
        {"documents", "filecontent", "filecontent LONGBLOB NULL"},
        {"reportpresets", "ReportPreset_Nr", "ReportPreset_Nr UNIQUEIDENTIFIER PRIMARY KEY"},
        {"reportreportgroups", "visible", "visible SMALLINT default 1"},
        {"syncclients", "LastSyncDate", "LastSyncDate DATETIME"},
        {"itemunits", "shortcut", "shortcut NVARCHAR(8)"},
        {"textphrases", "shortcut", "shortcut NVARCHAR(5)"},
        {"invoiceitems", "daterange_hidehours", "daterange_hidehours INTEGER default 0"},
        {"userprojects", "favouritecounter", "favouritecounter INTEGER default 0"},
    };
    // The types are looked up by kind here, not taken from the current type variables, so the
    // expected text does not depend on an earlier HLDBSetColumnTypes.
    const THLDBColumnTypes& types = HLDBColumnTypesForKind(hldbSQLite);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const THLDBTableDef* table = HLDBBaseSchemaFindTable(c.table);
        ASSERT_NE(table, nullptr);
        const THLDBColumnDef* column = table->FindColumn(c.column);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(HLDBColumnDefinitionSQL(*column, hldbSQLite, types), c.sql);
    }
}

// --- golden statements per kind --------------------------------------------------------------------------------
struct GoldenCase {
    THLDBKind kind;
    const char* table;
    const char* create;
    // Empty lists are expectations too: the comparison then demands that no statement is made.
    std::vector<std::string> indexes;
    // Depends on the kind as well as on the table: history has two foreign keys on PostgreSQL,
    // MySQL, Firebird and SQL Server, and an empty list on SQLite and Access.
    std::vector<std::string> foreignKeys;
};

// Shared by the history rows of all six kinds, since HLDBCreateIndexesSQL takes no kind. The table
// is written with the {id ...} mark, the column and the index name without it. The statements
// stand in the order of the table's index list, and a changed order fails.
const std::vector<std::string> kHistoryIndexes = {
    "CREATE INDEX historyhistory_nrIndex ON {id history} (history_nr)",
    "CREATE INDEX historyproject_nrIndex ON {id history} (project_nr)",
    "CREATE INDEX historyuser_nrIndex ON {id history} (user_nr)",
    "CREATE INDEX historyitemdateIndex ON {id history} (itemdate)",
};
// Shared by the four kinds that get foreign keys. No constraint name is given, so the database
// chooses one. Tables and columns both carry the {id ...} mark here, unlike the columns in the
// index statements.
const std::vector<std::string> kHistoryForeignKeys = {
    "ALTER TABLE {id history} ADD FOREIGN KEY ({id project_nr}) REFERENCES {id projects}({id project_nr})",
    "ALTER TABLE {id history} ADD FOREIGN KEY ({id user_nr}) REFERENCES {id users}({id user_nr})",
};

// Neighbouring literals are joined into one string, so the space at the end of a piece is part of
// the expected statement. The kinds differ in a few points: an identifier is varchar(38) on
// PostgreSQL, MySQL and Firebird, enough for 32 digits, 4 hyphens and 2 braces; Firebird drops the
// word NULL, so storniert TIMESTAMP NULL becomes storniert TIMESTAMP; PostgreSQL writes text,
// system and password without the mark.
const GoldenCase kGolden[] = {
    // rights: the plainest table on every kind
    {hldbSQLite,
     "rights",
     "create table rights (right_nr UNIQUEIDENTIFIER PRIMARY KEY, rightname NVARCHAR(160), rightsgroup INTEGER "
     "default 0, storniert DATETIME NULL, lastchange DATETIME NULL)",
     {},
     {}},
    {hldbPostgreSQL,
     "rights",
     "create table rights (right_nr varchar(38) PRIMARY KEY, rightname VARCHAR(160), rightsgroup INT default 0, "
     "storniert TIMESTAMP NULL, lastchange TIMESTAMP NULL)",
     {},
     {}},
    {hldbMySQL,
     "rights",
     "create table rights (right_nr varchar(38) PRIMARY KEY, rightname NVARCHAR(160), rightsgroup INT(10) default 0, "
     "storniert DATETIME NULL, lastchange DATETIME NULL)",
     {},
     {}},
    {hldbFirebird,
     "rights",
     "create table rights (right_nr VARCHAR(38) PRIMARY KEY, rightname VARCHAR(160), rightsgroup INTEGER default 0, "
     "storniert TIMESTAMP, lastchange TIMESTAMP)",
     {},
     {}},
    {hldbMSSQL,
     "rights",
     "create table rights (right_nr uniqueidentifier PRIMARY KEY, rightname NVARCHAR(160), rightsgroup INTEGER "
     "default 0, storniert DATETIME NULL, lastchange DATETIME NULL)",
     {},
     {}},
    {hldbMSAccess,
     "rights",
     "create table rights (right_nr uniqueidentifier PRIMARY KEY, rightname VARCHAR(160), rightsgroup INTEGER "
     "default 0, storniert DATETIME NULL, lastchange DATETIME NULL)",
     {},
     {}},
    // history: escaped names, memo, indexes and foreign keys
    {hldbSQLite,
     "history",
     "create table history (history_nr UNIQUEIDENTIFIER PRIMARY KEY, project_nr UNIQUEIDENTIFIER, user_nr "
     "UNIQUEIDENTIFIER, itemdate DATETIME, {id text} NTEXT NULL, todo_nr UNIQUEIDENTIFIER NULL, times_nr "
     "UNIQUEIDENTIFIER NULL, {id system} INTEGER default 0, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER "
     "NULL, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER NULL, lastchange DATETIME NULL)",
     kHistoryIndexes,
     {}},
    {hldbPostgreSQL, "history",
     "create table history (history_nr varchar(38) PRIMARY KEY, project_nr varchar(38), user_nr varchar(38), "
     "itemdate TIMESTAMP, text TEXT NULL, todo_nr varchar(38) NULL, times_nr varchar(38) NULL, system INT default 0, "
     "date_created TIMESTAMP NULL, creator_nr varchar(38) NULL, storniert TIMESTAMP NULL, storniertvon_nr "
     "varchar(38) NULL, lastchange TIMESTAMP NULL)",
     kHistoryIndexes, kHistoryForeignKeys},
    {hldbMySQL, "history",
     "create table history (history_nr varchar(38) PRIMARY KEY, project_nr varchar(38), user_nr varchar(38), "
     "itemdate DATETIME, {id text} LONGTEXT CHARSET utf8 NULL, todo_nr varchar(38) NULL, times_nr varchar(38) NULL, "
     "{id system} INT(10) default 0, date_created DATETIME NULL, creator_nr varchar(38) NULL, storniert DATETIME "
     "NULL, storniertvon_nr varchar(38) NULL, lastchange DATETIME NULL)",
     kHistoryIndexes, kHistoryForeignKeys},
    {hldbFirebird, "history",
     "create table history (history_nr VARCHAR(38) PRIMARY KEY, project_nr VARCHAR(38), user_nr VARCHAR(38), "
     "itemdate TIMESTAMP, {id text} BLOB, todo_nr VARCHAR(38), times_nr VARCHAR(38), {id system} INTEGER default 0, "
     "date_created TIMESTAMP, creator_nr VARCHAR(38), storniert TIMESTAMP, storniertvon_nr VARCHAR(38), lastchange "
     "TIMESTAMP)",
     kHistoryIndexes, kHistoryForeignKeys},
    {hldbMSSQL, "history",
     "create table history (history_nr uniqueidentifier PRIMARY KEY, project_nr uniqueidentifier, user_nr "
     "uniqueidentifier, itemdate DATETIME, {id text} NVARCHAR(MAX) NULL, todo_nr uniqueidentifier NULL, times_nr "
     "uniqueidentifier NULL, {id system} INTEGER default 0, date_created DATETIME NULL, creator_nr uniqueidentifier "
     "NULL, storniert DATETIME NULL, storniertvon_nr uniqueidentifier NULL, lastchange DATETIME NULL)",
     kHistoryIndexes, kHistoryForeignKeys},
    {hldbMSAccess,
     "history",
     "create table history (history_nr uniqueidentifier PRIMARY KEY, project_nr uniqueidentifier, user_nr "
     "uniqueidentifier, itemdate DATETIME, {id text} TEXT NULL, todo_nr uniqueidentifier NULL, times_nr "
     "uniqueidentifier NULL, {id system} INTEGER default 0, date_created DATETIME NULL, creator_nr uniqueidentifier "
     "NULL, storniert DATETIME NULL, storniertvon_nr uniqueidentifier NULL, lastchange DATETIME NULL)",
     kHistoryIndexes,
     {}},
    // reportworkgroups: an index name in the letter case of the listing
    {hldbPostgreSQL,
     "reportworkgroups",
     "create table reportworkgroups (reportworkgroup_nr varchar(38) PRIMARY KEY, report_nr varchar(38), workgroup_nr "
     "varchar(38), storniert TIMESTAMP, lastchange TIMESTAMP)",
     {"CREATE INDEX reportworkgroupsWorkgroup_NrIndex ON {id reportworkgroups} (Workgroup_Nr)",
      "CREATE INDEX reportworkgroupsreport_nrIndex ON {id reportworkgroups} (report_nr)"},
     {}},
    // syncdefs: memo and a table without stamps but lastchange
    {hldbFirebird,
     "syncdefs",
     "create table syncdefs (syncdef_nr VARCHAR(38) PRIMARY KEY, tablename VARCHAR(50), fieldnames BLOB, order_id "
     "INTEGER, lastchange TIMESTAMP)",
     {},
     {}},
    {hldbMySQL,
     "syncdefs",
     "create table syncdefs (syncdef_nr varchar(38) PRIMARY KEY, tablename NVARCHAR(50), fieldnames LONGTEXT CHARSET "
     "utf8, order_id INT(10), lastchange DATETIME)",
     {},
     {}},
    // catalogitems: float and money
    {hldbPostgreSQL,
     "catalogitems",
     "create table catalogitems (catalogitem_nr varchar(38) PRIMARY KEY, itemname VARCHAR(200), itemnumber INT, "
     "comment TEXT NULL, vatpercentage double precision, itemcategory_nr varchar(38), itemunit_nr varchar(38), "
     "accountable INT, active INT, price_payable numeric, price_accountable numeric, quantity double precision, "
     "storniert TIMESTAMP, lastchange TIMESTAMP)",
     {},
     {}},
    {hldbFirebird,
     "catalogitems",
     "create table catalogitems (catalogitem_nr VARCHAR(38) PRIMARY KEY, itemname VARCHAR(200), itemnumber INTEGER, "
     "comment BLOB, vatpercentage FLOAT, itemcategory_nr VARCHAR(38), itemunit_nr VARCHAR(38), accountable "
     "INTEGER, active INTEGER, price_payable FLOAT, price_accountable FLOAT, quantity FLOAT, storniert TIMESTAMP, "
     "lastchange TIMESTAMP)",
     {},
     {}},
    // times: three foreign keys on the server kinds
    {hldbMSSQL,
     "times",
     "create table times (times_nr uniqueidentifier PRIMARY KEY, project_nr uniqueidentifier NULL, user_nr "
     "uniqueidentifier NULL, itemdate DATETIME NULL, fromtime DATETIME, tilltime DATETIME, minutesneeded INTEGER, "
     "comment NVARCHAR(MAX) NULL, manualentry INTEGER default 0, state INTEGER default 0, fulltimestampmode INTEGER "
     "default 0, tilltimebeforerounding DATETIME NULL, todo_nr uniqueidentifier default "
     "'{11111111-1111-1111-1111-111111111111}', projectitem_nr uniqueidentifier NULL, invoiceitem_nr "
     "uniqueidentifier NULL, creator_nr uniqueidentifier NULL, storniert DATETIME NULL, storniertvon_nr "
     "uniqueidentifier, lastchange DATETIME NULL, lastchangeby_nr uniqueidentifier NULL)",
     {"CREATE INDEX timestimes_nrIndex ON {id times} (times_nr)",
      "CREATE INDEX timesproject_nrIndex ON {id times} (project_nr)",
      "CREATE INDEX timesuser_nrIndex ON {id times} (user_nr)",
      "CREATE INDEX timestodo_nrIndex ON {id times} (todo_nr)"},
     {"ALTER TABLE {id times} ADD FOREIGN KEY ({id project_nr}) REFERENCES {id projects}({id project_nr})",
      "ALTER TABLE {id times} ADD FOREIGN KEY ({id user_nr}) REFERENCES {id users}({id user_nr})",
      "ALTER TABLE {id times} ADD FOREIGN KEY ({id todo_nr}) REFERENCES {id todo}({id todo_nr})"}},
    // documents: the one binary column, password escaped
    {hldbSQLite,
     "documents",
     "create table documents (document_nr UNIQUEIDENTIFIER PRIMARY KEY, originaldocument_nr UNIQUEIDENTIFIER, title "
     "NVARCHAR(80) NULL, filename NVARCHAR(255), filecontent LONGBLOB NULL, filedate DATETIME NULL, filesize INTEGER "
     "NULL, version NVARCHAR(10) NULL, keywords NVARCHAR(255) NULL, {id password} NVARCHAR(80) NULL, state INTEGER "
     "default 0, type INTEGER NULL, documentfolder_nr UNIQUEIDENTIFIER default "
     "'{11111111-1111-1111-1111-111111111111}', documentnumber INTEGER NULL, comment NTEXT NULL, securitylevel "
     "INTEGER default 0, parameter NVARCHAR(255) NULL, projectglobal INTEGER default 0, showintimepanel INTEGER "
     "default 0, checkedoutdate DATETIME NULL, checkedoutby_nr UNIQUEIDENTIFIER NULL, storniert DATETIME NULL, "
     "lastchange DATETIME NULL, lastchangeby_nr UNIQUEIDENTIFIER NULL, creator_nr UNIQUEIDENTIFIER NULL, "
     "date_created DATETIME NULL)",
     {},
     {}},
    {hldbPostgreSQL,
     "documents",
     "create table documents (document_nr varchar(38) PRIMARY KEY, originaldocument_nr varchar(38), title VARCHAR(80) "
     "NULL, filename VARCHAR(255), filecontent BYTEA NULL, filedate TIMESTAMP NULL, filesize INT NULL, version "
     "VARCHAR(10) NULL, keywords VARCHAR(255) NULL, password VARCHAR(80) NULL, state INT default 0, type INT NULL, "
     "documentfolder_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}', documentnumber INT NULL, "
     "comment TEXT NULL, securitylevel INT default 0, parameter VARCHAR(255) NULL, projectglobal INT default 0, "
     "showintimepanel INT default 0, checkedoutdate TIMESTAMP NULL, checkedoutby_nr varchar(38) NULL, storniert "
     "TIMESTAMP NULL, lastchange TIMESTAMP NULL, lastchangeby_nr varchar(38) NULL, creator_nr varchar(38) NULL, "
     "date_created TIMESTAMP NULL)",
     {},
     {}},
    // contacts: SmallInt and one foreign key
    {hldbMySQL,
     "contacts",
     "create table contacts (contact_nr varchar(38) PRIMARY KEY, client_nr varchar(38), contacttype INT(10), name "
     "NVARCHAR(50) NULL, description NVARCHAR(50) NULL, comment LONGTEXT CHARSET utf8 NULL, active INT(10) default 1, "
     "phone1 NVARCHAR(40), phone2 NVARCHAR(40), fax NVARCHAR(40), mobile NVARCHAR(40), email1 NVARCHAR(80), email2 "
     "NVARCHAR(80), address1 NVARCHAR(40), address2 NVARCHAR(40), zip NVARCHAR(10), city NVARCHAR(40), state "
     "NVARCHAR(40), country NVARCHAR(20), website NVARCHAR(255), salutation INT(10), title NVARCHAR(20), birthday "
     "DATETIME NULL, textualaddress LONGTEXT CHARSET utf8 NULL, imported INT(10) default 0, date_created DATETIME "
     "NULL, creator_nr varchar(38), storniert DATETIME NULL, storniertvon_nr varchar(38), lastchange DATETIME NULL)",
     {},
     {"ALTER TABLE {id contacts} ADD FOREIGN KEY ({id client_nr}) REFERENCES {id clients}({id client_nr})"}},
};

// Firebird has no NULL column constraint: the word is left out, the default stays; and two more reserved words.
TEST(HLDBSchemaBase, FirebirdColumnDefinitions) {
    struct Case {
        const char* table;
        const char* column;
        // The same column is listed for several kinds, so the rows show a difference side by side:
        // client_nr loses NULL on Firebird and keeps its default, while PostgreSQL has both.
        THLDBKind kind;
        const char* sql;
    };
    const Case cases[] = {
        {"projects", "client_nr", hldbFirebird,
         "client_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}'"},
        {"projects", "client_nr", hldbPostgreSQL,
         "client_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}'"},
        {"users", "password", hldbFirebird, "{id password} VARCHAR(80)"},
        {"users", "hoursday", hldbFirebird, "hoursday FLOAT default 8"},
        {"users", "hoursday", hldbMySQL, "hoursday DOUBLE NULL default 8"},
        {"users", "hoursday", hldbMSSQL, "hoursday FLOAT NULL default 8"},
        {"users", "hoursday", hldbMSAccess, "hoursday FLOAT NULL default 8"},
        // ADMIN and PARAMETER are reserved words of Firebird: escaped there only.
        {"users", "admin", hldbFirebird, "{id admin} INTEGER default 0"},
        {"users", "admin", hldbMySQL, "admin INT(10) NULL default 0"},
        {"users", "admin", hldbSQLite, "admin INTEGER NULL default 0"},
        {"documents", "parameter", hldbFirebird, "{id parameter} VARCHAR(255)"},
        {"documents", "parameter", hldbMSSQL, "parameter NVARCHAR(255) NULL"},
        {"messaging", "parameter", hldbFirebird, "{id parameter} BLOB"},
        {"messaging", "parameter", hldbPostgreSQL, "parameter TEXT NULL"},
    };
    for (const Case& c : cases) {
        // The trace shows the expected text, which tells the rows apart where table and column are
        // the same.
        SCOPED_TRACE(c.sql);
        const THLDBColumnDef* column = HLDBBaseSchemaFindTable(c.table)->FindColumn(c.column);
        ASSERT_NE(column, nullptr);
        // The kind and the types must belong together. users.admin gives {id admin} INTEGER
        // default 0 on Firebird: marked, without NULL, with its default; on MySQL it is admin
        // INT(10) NULL default 0.
        EXPECT_EQ(HLDBColumnDefinitionSQL(*column, c.kind, HLDBColumnTypesForKind(c.kind)), c.sql);
    }
}

TEST(HLDBSchemaBase, GoldenStatementsPerKind) {
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(std::string(c.table) + " kind " + std::to_string(c.kind));
        const THLDBTableDef* table = HLDBBaseSchemaFindTable(c.table);
        ASSERT_NE(table, nullptr);
        // Compared as whole text, so column order, spacing and letter case count; reordering the
        // columns of a definition fails here though the table would hold the same data.
        EXPECT_EQ(HLDBCreateTableSQL(*table, c.kind), c.create);
        EXPECT_EQ(HLDBCreateIndexesSQL(*table), c.indexes);
        EXPECT_EQ(HLDBAddForeignKeysSQL(*table, c.kind), c.foreignKeys);
    }
}

TEST(HLDBSchemaBase, WholeSchemaStatementCountsPerKind) {
    struct Case {
        THLDBKind kind;
        std::size_t foreignKeys;
    };
    // The six kinds fall into two groups: Access and SQLite get no foreign keys, the other four
    // get 17. The number of tables and of indexes is the same for the six.
    const Case cases[] = {{hldbMSAccess, 0}, {hldbMSSQL, 17},    {hldbMySQL, 17},
                          {hldbSQLite, 0},   {hldbFirebird, 17}, {hldbPostgreSQL, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto statements = HLDBBaseSchemaSQL(c.kind);
        ASSERT_EQ(statements.size(), 46u);
        std::size_t indexes = 0, foreignKeys = 0;
        for (const THLDBTableSQL& s : statements) {
            // The entry points back to its definition, which the next line and fkOf read, so a
            // null pointer ends the test here.
            ASSERT_NE(s.Table, nullptr);
            // Checks just the frame of the statement, which also covers the tables without a
            // golden text. The space and the parenthesis after the name make sure that a longer
            // name with the same beginning does not pass.
            EXPECT_TRUE(s.Create.starts_with("create table " + std::string(s.Table->Name) + " ("));
            EXPECT_TRUE(s.Create.ends_with(")"));
            indexes += s.Indexes.size();
            foreignKeys += s.ForeignKeys.size();
        }
        EXPECT_EQ(indexes, 40u);
        EXPECT_EQ(foreignKeys, c.foreignKeys);
        // projects two, todo two, times three foreign keys where any are made.
        if (c.foreignKeys > 0) {
            // Gives the number of foreign key statements for a table by name, or 0 for a name that
            // is not there, which then fails against the expected 2 or 3. The 0 is written as
            // std::size_t because the returns of a lambda must deduce to one type.
            auto fkOf = [&](std::string_view name) {
                for (const THLDBTableSQL& s : statements)
                    if (s.Table->Name == name) return s.ForeignKeys.size();
                return std::size_t(0);
            };
            EXPECT_EQ(fkOf("projects"), 2u);
            EXPECT_EQ(fkOf("todo"), 2u);
            EXPECT_EQ(fkOf("times"), 3u);
        }
    }
}

TEST(HLDBSchemaBase, StatementsFollowTheCurrentColumnTypeVariables) {
    // Sets the type names that HLDBCurrentColumnTypes() returns. The setting outlasts the test, so
    // a test that relies on the current types has to set them itself.
    HLDBSetColumnTypes(hldbMySQL);
    const THLDBTableDef* table = HLDBBaseSchemaFindTable("rights");
    ASSERT_NE(table, nullptr);
    // The call with the current types must give the same text as the one that gets the kind alone;
    // the golden MySQL statement for rights fixes what that text is.
    EXPECT_EQ(HLDBCreateTableSQL(*table, hldbMySQL, HLDBCurrentColumnTypes()), HLDBCreateTableSQL(*table, hldbMySQL));
}

// Identifiers longer than Firebird 3's 31 characters: only index names; the connection maps them on Firebird 3.
TEST(HLDBSchemaBase, IdentifiersLongerThan31Characters) {
    std::vector<std::string> longNames;
    // The limit is passed by joined index names: documentprojects with 16 characters, document_nr
    // with 11 and Index with 5 make 32, one too many. The vector keeps the order, so the five
    // names must also come in the order of the schema.
    for (const std::string& name : HLDBBaseSchemaIdentifiers())
        if (name.size() > 31) longNames.push_back(name);
    const std::vector<std::string> expected = {
        "documentprojectsdocument_nrIndex", "reportreportgroupsreportgroup_nrIndex", "reportreportgroupsreport_nrIndex",
        "reportworkgroupsWorkgroup_NrIndex", "clientclientcategoryclientcategory_nrIndex"};
    EXPECT_EQ(longNames, expected);
    // Firebird 3 knows each of them under its fixed short form.
    for (const std::string& name : longNames) {
        SCOPED_TRACE(name);
        // The name is put into a small statement because the function works on SQL text, not on a
        // bare name.
        const std::string mapped = HLFirebird3MapIdentifiers("create index " + name + " on t (c)");
        // The long name must be gone, so returning the text unchanged fails.
        EXPECT_EQ(mapped.find(name), std::string::npos);
        // The rest of the statement has 22 characters; subtracting them leaves the length of the
        // mapped name. Were the result shorter than that, the unsigned difference would wrap to a
        // huge number and fail.
        EXPECT_LE(mapped.size() - std::string("create index  on t (c)").size(), HLFirebird3MaxIdentifierLength);
    }
}

} // namespace
} // namespace hl
