// Upgrade levels 75 to 82, their operations in order, each counted or ignored; every value bound as a parameter.
#include "data/schema/HLDBPatchlevel75_82.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hl {

namespace {

using namespace schemadata;
using Rule = THLDBPatchRule;

// Stands for "no reference" in identifier columns: the default of documents.documentfolder_nr in
// level 77, the value that replaces null references in level 82, and the key of the placeholder
// project inserted there.
constexpr std::string_view kEmpty = HLEmptyGuid;

// The locale identifier of the user-interface language: this program runs in its built-in language.
constexpr int kBuiltInLanguageID = 7;

// The tables hold string_view so that they can be constexpr. Views do not convert to std::string
// implicitly, so each call that needs an owned string goes through here.
std::string S(std::string_view v) {
    return std::string(v);
}

// --- level 75: one list of operations in their order ----------------------------------------------------------------
enum class TOp75 : unsigned char {
    Rename, // Column -> NewName with the type; counts; no error list
    Retype, // Column to the type; counts
    Drop,   // result ignored
    Sql,    // Column holds the statement; result ignored
};
// One row of level 75. Op decides which members count: Rename reads them all, Retype leaves
// NewName unused, Drop reads just Table and Column, and Sql reads just Column. The views must
// refer to string literals, since the array keeps no copy of the text.
struct TOperation75 {
    TOp75 Op;
    std::string_view Table;
    std::string_view Column;
    std::string_view NewName;
    // The default lets the Sql rows end after NewName. For Drop and Sql the role is mere filler,
    // because neither branch of Level75 reads it.
    THLDBColumnRole Role = crGUID;
    // Stays 0 for roles given without a length. The string rows give theirs, such as 80 for
    // password and 25 for projectnumber.
    int Length = 0;
};
// Builds a Rename row. Being constexpr, it lets the whole level 75 list be a compile-time
// constant.
constexpr TOperation75 Ren(std::string_view table, std::string_view column, std::string_view newName,
                           THLDBColumnRole role, int length = 0) {
    return {TOp75::Rename, table, column, newName, role, length};
}
// Builds a Drop row. NewName, role and length are filled only to complete the aggregate.
constexpr TOperation75 Drop(std::string_view table, std::string_view column) {
    return {TOp75::Drop, table, column, {}, crGUID, 0};
}

// clang-format off
constexpr TOperation75 kLevel75[] = {
    Ren("clients", "ersteller_nr", "creator_nr", crGUID),
    Ren("clients", "datum", "date_created", crDateTime),
    Ren("contacts", "ersteller_nr", "creator_nr", crGUID),
    Ren("contacts", "datum", "date_created", crDateTime),
    Ren("contacts", "info", "comment", crMemo),
    Ren("documentprojects", "ersteller_nr", "creator_nr", crGUID),
    Ren("documentprojects", "datum", "date_created", crDateTime),
    Ren("documents", "ersteller_nr", "creator_nr", crGUID),
    Ren("documents", "datum", "date_created", crDateTime),
    Ren("documents", "description", "comment", crMemo),
    Ren("documents", "passwort", "password", crString, 80),
    Ren("documents", "CheckedOutVon_Nr", "CheckedOutBy_Nr", crGUID),
    Ren("history", "ersteller_nr", "creator_nr", crGUID),
    Ren("history", "erstelltdatum", "date_created", crDateTime),
    Ren("history", "datum", "itemdate", crDateTime),
    {TOp75::Sql, "history", "update history set creator_nr = user_nr, lastchange = :utcnow where creator_nr is null", {}},
    {TOp75::Sql, "history", "update history set date_created = itemdate, lastchange = :utcnow where date_created is null", {}},
    Drop("history", "Minuten"),
    Ren("notes", "ersteller_nr", "creator_nr", crGUID),
    Ren("notes", "datum", "date_created", crDateTime),
    Ren("notes", "betreff", "subject", crString, 80),
    Ren("projecttypes", "ersteller_nr", "creator_nr", crGUID),
    Ren("projecttypes", "erstelltdatum", "date_created", crDateTime),
    Ren("synclog", "datum", "date_created", crDateTime),
    Ren("templategroups", "ersteller_nr", "creator_nr", crGUID),
    Ren("templategroups", "erstelltdatum", "date_created", crDateTime),
    Ren("times", "datum", "itemdate", crDateTime),
    Ren("times", "nachtrag", "manualentry", crInteger),
    Drop("times", "teilprojekt"),
    Ren("todo", "ersteller_nr", "creator_nr", crGUID),
    Ren("todo", "datum", "itemdate", crDateTime),
    Drop("todo", "ErstellerID"),
    Ren("userprojects", "ersteller_nr", "creator_nr", crGUID),
    Ren("userprojects", "erstelltdatum", "date_created", crDateTime),
    Ren("userrights", "ersteller_nr", "creator_nr", crGUID),
    Ren("userrights", "erstelltdatum", "date_created", crDateTime),
    Ren("userprojects", "ZuletztAktiviert", "LastStarted", crDateTime),
    Ren("syncclients", "datum", "date_created", crDateTime),
    Ren("projectprogress", "datum", "itemdate", crDateTime),
    Ren("projects", "ersteller_nr", "creator_nr", crGUID),
    Ren("projects", "erstelltdatum", "date_created", crDateTime),
    Ren("projects", "teilprojekt", "subprojectorder", crInteger),
    Ren("projects", "Auftragnummer", "projectnumber", crString, 25),
    Ren("projects", "zeitkonto", "timeaccount", crInteger),
    Ren("projects", "teamprojekt", "teamproject", crInteger),
    Ren("projects", "abrechnungseinheit", "billingunit", crInteger),
    Ren("projects", "PreisProEinheit", "priceperbillingunit", crMoney),
    Ren("projects", "PauschalPreis", "flatrateprice", crMoney),
    Ren("projects", "AngefangeneEinheit", "AccountPartialBillingUnit", crInteger),
    Ren("projects", "Blinkend", "Blinking", crInteger),
    Ren("projects", "NichtVerrechenbar", "NotAccountable", crInteger),
    Ren("system", "einstellungen", "settings", crMemo),
    Ren("system", "LetztesBackup", "lastbackup", crDateTime),
    Drop("system", "MostCurrentVersion"),
    Drop("system", "datainfo"),
    Drop("system", "Datenbankname"),
    Ren("users", "ersteller_nr", "creator_nr", crGUID),
    Ren("users", "erstelltdatum", "date_created", crDateTime),
    Ren("users", "kostenstelle", "costcenter", crString, 20),
    Ren("users", "einstellungen", "settings", crMemo),
    Ren("users", "Abrechnungsfaktor", "accountingfactor", crFloat),
    {TOp75::Retype, "users", "shortcut", {}, crString, 50},
    {TOp75::Retype, "users", "SendEmailReportsTo", {}, crString, 200},
    Ren("users", "passwort", "password", crString, 80),
    Drop("users", "datum"),
    Drop("users", "Hauptprojekt_Nr"),
};

// --- level 76: the new tables with their indexes ---------------------------------------------------------------------
constexpr THLDBColumnDef kItemunits[] = {
    Key("itemunit_nr"), Str("itemunitname", 80), Str("shortcut", 8), Col("active", crInteger),
    Col("date_created", crDateTime), Col("creator_nr", crGUID), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// itemunit_nr and itemcategory_nr carry the names of the keys of itemunits and itemcategory, two
// other tables of this level.
constexpr THLDBColumnDef kCatalogitems[] = {
    Key("catalogitem_nr"), Str("itemname", 80), Col("itemnumber", crInteger), Col("comment", crMemo, hlcNull),
    Col("vatpercentage", crFloat), Col("itemcategory_nr", crGUID), Col("itemunit_nr", crGUID),
    Col("accountable", crInteger), Col("active", crInteger), Col("price_payable", crMoney),
    Col("price_accountable", crMoney), Col("quantity", crFloat), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kClientcategory[] = {
    Key("clientcategory_nr"), Str("categoryname", 80), Col("comment", crMemo, hlcNull), Col("active", crInteger),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kClientclientcategory[] = {
    Key("clientclientcategory_nr"), Col("client_nr", crGUID), Col("clientcategory_nr", crGUID),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kClientselection[] = {
    Key("clientselection_nr"), Str("selectionname", 80), Col("comment", crMemo, hlcNull),
    Col("selectioncount", crInteger), Col("selectionguids", crMemo, hlcNull), Col("date_created", crDateTime),
    Col("creator_nr", crGUID), Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kDocumentfolders[] = {
    Key("documentfolder_nr"), Str("foldername", 80), Col("comment", crMemo, hlcNull),
    Col("parent_document_folder_nr", crGUID), Col("date_created", crDateTime), Col("creator_nr", crGUID),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kItemcategory[] = {
    Key("itemcategory_nr"), Str("itemcategoryname", 80), Col("date_created", crDateTime), Col("creator_nr", crGUID),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kReminders[] = {
    Key("reminder_nr"), Str("tablename", 50), Col("user_nr", crGUID), Col("guid_nr", crGUID),
    Col("date_due", crDateTime), Col("state", crInteger), Col("comment", crMemo, hlcNull),
    Col("date_created", crDateTime), Col("creator_nr", crGUID), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kProjectitems[] = {
    Key("projectitem_nr"), Col("project_nr", crGUID), Col("user_nr", crGUID), Col("catalogitem_nr", crGUID),
    Col("itemdate", crDateTime), Str("projectitemname", 200), Col("comment", crMemo, hlcNull),
    Str("location", 160, hlcNull), Col("accountable", crInteger), Col("quantity", crFloat),
    Col("price_accountable", crMoney), Col("price_payable", crMoney), Col("daterange_from", crDateTime),
    Col("daterange_till", crDateTime), Col("daterange_minutesneeded", crInteger),
    Col("daterange_subprojects", crInteger), Col("date_created", crDateTime), Col("creator_nr", crGUID),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kInvoices[] = {
    Key("invoice_nr"), Col("invoicedate", crDateTime), Str("invoicename", 80), Str("invoicenumber", 40),
    Col("invoicecomment", crMemo, hlcNull), Col("date_due", crDateTime), Col("date_printed", crDateTime),
    Col("date_payed", crDateTime), Col("date_reminder", crDateTime), Col("client_nr", crGUID),
    Col("project_nr", crGUID), Col("total", crMoney), Col("vat", crMoney), Col("hasvat", crInteger),
    Col("comment", crMemo, hlcNull), Col("contact_nr", crGUID), Col("shipping_contact_nr", crGUID),
    Str("paymentterms", 120, hlcNull), Str("templatename", 80, hlcNull), Col("date_created", crDateTime),
    Col("creator_nr", crGUID), Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kInvoiceitems[] = {
    Key("invoiceitem_nr"), Col("itemdate", crDateTime), Str("itemtext", 200), Col("invoice_nr", crGUID),
    Col("itemunit_nr", crGUID), Col("projectitem_nr", crGUID), Col("catalogitem_nr", crGUID),
    Col("quantity", crFloat), Col("price", crMoney), Col("total", crMoney), Col("vat", crMoney),
    Col("vatpercentage", crFloat), Col("orderpos", crInteger), Col("comment", crMemo, hlcNull),
    Col("date_created", crDateTime), Col("creator_nr", crGUID), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// The array order is the order of creation. HLDBPatchLevel76Tables hands out the same array, so a
// change here reaches both the upgrade and the users of that function.
constexpr THLDBTableDef kTables76[] = {
    {"itemunits", kItemunits, {}, {}, true},
    {"catalogitems", kCatalogitems, {}, {}, true},
    {"clientcategory", kClientcategory, {}, {}, true},
    {"clientclientcategory", kClientclientcategory, {}, {}, true},
    {"clientselection", kClientselection, {}, {}, true},
    {"documentfolders", kDocumentfolders, {}, {}, true},
    {"itemcategory", kItemcategory, {}, {}, true},
    {"reminders", kReminders, {}, {}, true},
    {"projectitems", kProjectitems, {}, {}, true},
    {"invoices", kInvoices, {}, {}, true},
    {"invoiceitems", kInvoiceitems, {}, {}, true},
};
// The indexes of level 76, each right after its table.
struct TIndex76 {
    // Compared with THLDBTableDef::Name character by character, case included. A row whose name
    // matches no table is never executed, and nothing reports it.
    std::string_view Table;
    std::string_view Sql;
};
// A table may have several rows, which run in array order. Reminders and projectitems have two
// each, hence the separate names with a 2 in them.
constexpr TIndex76 kIndexes76[] = {
    {"clientclientcategory", "CREATE INDEX clientclientcategoryIndex ON clientclientcategory (clientcategory_nr)"},
    {"reminders", "CREATE INDEX RemindersIndex ON reminders (user_nr)"},
    {"reminders", "CREATE INDEX Reminders2Index ON reminders (tablename)"},
    {"projectitems", "CREATE INDEX ProjectitemsIndex ON projectitems (user_nr)"},
    {"projectitems", "CREATE INDEX Projectitems2Index ON projectitems (project_nr)"},
    {"invoices", "CREATE INDEX InvoicesIndex ON invoices (client_nr)"},
    {"invoiceitems", "CREATE INDEX InvoiceitemsIndex ON invoiceitems (invoice_nr)"},
};

// --- level 77 ------------------------------------------------------------------------------------------------------
constexpr THLDBAddColumnDef kClients77[] = {
    {"clients", "hasvat", crInteger, 0, "1"},
    {"clients", "relationstate", crInteger, 0, "0"},
    {"clients", "relationcomment", crMemo, 0, {}},
    {"clients", "relationstatedate", crDateTime, 0, {}},
    {"clients", "keywords", crString, 80, {}},
};
// Kept apart from kClients77 because Level77 adds these with the extra true argument of AddAll.
// BillingUnit must exist before the UPDATE that decides on the user-defined fields.
constexpr THLDBAddColumnDef kClients77Indexed[] = {
    {"clients", "BillingUnit", crInteger, 0, "60"},
    {"clients", "PricePerBillingUnit", crMoney, 0, "0"},
};
// Added as a group or not at all: Level77 reaches this list only if its test UPDATE on
// clients.BillingUnit succeeds.
constexpr THLDBAddColumnDef kClientsUserdefined[] = {
    {"clients", "userdefined1", crString, 40, {}}, {"clients", "userdefined2", crString, 40, {}},
    {"clients", "userdefined3", crString, 40, {}}, {"clients", "userdefined4", crString, 40, {}},
    {"clients", "userdefined5", crString, 40, {}}, {"clients", "userdefined6", crString, 40, {}},
    {"clients", "userdefined7", crString, 40, {}}, {"clients", "userdefined8", crString, 40, {}},
    {"clients", "userdefined9", crString, 40, {}}, {"clients", "userdefined10", crString, 40, {}},
};
constexpr THLDBAddColumnDef kContacts77[] = {
    {"contacts", "birthday", crDateTime, 0, {}},
    {"contacts", "textualaddress", crMemo, 0, {}},
};
// accountmode takes over from the old notaccountable flag. Level77 adds it here, fills it from the
// flag and only then drops the flag.
constexpr THLDBAddColumnDef kProjects77[] = {
    {"projects", "AddTimestampMode", crInteger, 0, "0"},
    {"projects", "AddTimestampText", crMemo, 0, {}},
    {"projects", "archived", crDateTime, 0, {}},
    {"projects", "accountmode", crInteger, 0, "2"},
};
constexpr THLDBAddColumnDef kProjecttypes77[] = {{"projecttypes", "active", crInteger, 0, "1"}};
// The three references have no default, so existing rows get no value for them from this level;
// state is also written by an explicit UPDATE in Level77.
constexpr THLDBAddColumnDef kTimes77[] = {
    {"times", "creator_nr", crGUID, 0, {}},
    {"times", "projectitem_nr", crGUID, 0, {}},
    {"times", "invoiceitem_nr", crGUID, 0, {}},
    {"times", "state", crInteger, 0, "0"},
};
constexpr THLDBAddColumnDef kTodo77[] = {{"todo", "date_created", crDateTime, 0, {}}};
// A list of one, because this column needs the extra true argument of AddAll and the other users
// columns do not.
constexpr THLDBAddColumnDef kUsers77Indexed[] = {{"users", "PricePerBillingUnitInternal", crMoney, 0, "0"}};
constexpr THLDBAddColumnDef kUsers77[] = {
    {"users", "active", crInteger, 0, "1"},
    {"users", "activetodo_nr", crGUID, 0, {}},
    {"users", "lastactivetodo_nr", crGUID, 0, {}},
};
constexpr THLDBAddColumnDef kSystem77[] = {
    {"system", "userfields", crMemo, 0, {}},
    {"system", "invoice_next_number", crInteger, 0, "1"},
};
// The default concerns the column definition. Level77 still runs an UPDATE afterwards for the rows
// whose folder is null.
constexpr THLDBAddColumnDef kDocuments77[] = {{"documents", "documentfolder_nr", crGUID, 0, kEmpty}};

// --- level 79 ------------------------------------------------------------------------------------------------------
constexpr THLDBColumnDef kTextphrases[] = {
    Key("textphrase_nr"), Str("shortcut", 5), Col("textphrase", crMemo, hlcNull), Col("groupid", crInteger),
    Col("active", crInteger), Col("isglobal", crInteger), Col("date_created", crDateTime), Col("creator_nr", crGUID),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
// An array even for a single table, so that it can be looped over and returned as a span like the
// lists of levels 76 and 82.
constexpr THLDBTableDef kTables79[] = {{"textphrases", kTextphrases, {}, {}, true}};
// No default is given, as Level79 writes the value itself right after adding the column.
constexpr THLDBAddColumnDef kSystem79[] = {{"system", "DBLanguageID", crInteger, 0, {}}};

// --- level 80 ------------------------------------------------------------------------------------------------------
constexpr THLDBAddColumnDef kAdd80[] = {
    {"projectitems", "itemunit_nr", crGUID, 0, {}},
    {"invoiceitems", "daterange_project_nr", crGUID, 0, {}},
    {"invoiceitems", "daterange_from", crDateTime, 0, {}},
    {"invoiceitems", "daterange_till", crDateTime, 0, {}},
    {"invoiceitems", "daterange_minutesneeded", crInteger, 0, {}},
    {"invoiceitems", "daterange_subprojects", crInteger, 0, {}},
};

// --- level 82 ------------------------------------------------------------------------------------------------------
constexpr THLDBAddColumnDef kAdd82[] = {
    {"documents", "documentnumber", crInteger, 0, {}},
    {"documents", "LastChangeBy_Nr", crGUID, 0, {}},
    {"projects", "roundmode", crInteger, 0, "0"},
    {"projects", "NoIdlePause", crInteger, 0, "0"},
    {"projects", "fulltimestampthreshold", crInteger, 0, "0"},
    {"projects", "fulltimestampmode", crInteger, 0, "0"},
    {"times", "fulltimestampmode", crInteger, 0, "0"},
    {"times", "LastChangeBy_Nr", crGUID, 0, {}},
    {"times", "TillTimeBeforeRounding", crDateTime, 0, {}},
    {"users", "LoginComputersPermitted", crString, 80, {}},
    {"users", "ActiveToDo_nr", crGUID, 0, {}},
    {"users", "LastActiveToDo_nr", crGUID, 0, {}},
    {"todo", "todonumber", crInteger, 0, {}},
    {"todo", "taskstate", crInteger, 0, {}},
    {"todo", "taskstatecomment", crMemo, 0, {}},
    {"todo", "progress", crInteger, 0, {}},
};
// Added with the extra true argument of AddAll, and before the fills in Level82, one of which
// writes this column.
constexpr THLDBAddColumnDef kTodo82Indexed[] = {{"todo", "todocategory_Nr", crGUID, 0, {}}};
constexpr THLDBAddColumnDef kTodo82[] = {
    {"todo", "followuptodo_Nr", crGUID, 0, {}},
    {"todo", "todotype", crInteger, 0, "0"},
};
constexpr THLDBAddColumnDef kItems82[] = {
    {"invoiceitems", "daterange_hidehours", crInteger, 0, "0"},
    {"invoices", "invoicereminder_nr", crGUID, 0, {}},
};
// Separate from the messaging columns so that Level82 can add logbookmode directly after creating
// the logbook table.
constexpr THLDBAddColumnDef kSystemLogbook82[] = {{"system", "logbookmode", crInteger, 0, "1"}};
// Added directly after the messaging table is created. Both columns have defaults, so no later
// UPDATE has to fill them.
constexpr THLDBAddColumnDef kSystemMessaging82[] = {
    {"system", "messagingactive", crInteger, 0, "0"},
    {"system", "messaginginterval", crInteger, 0, "5"},
};

constexpr THLDBColumnDef kTodocategory[] = {
    Key("todocategory_nr"), Str("categoryname", 80), Str("comment", 80), Col("color", crInteger),
    Col("active", crInteger), Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kLogbook[] = {
    Key("logbook_nr"), Col("creator_nr", crGUID), Col("date_created", crDateTime),
    Col("date_error_resolved", crDateTime), Col("storniert", crDateTime), Col("patchlevel", crInteger),
    Str("appversion", 20, hlcNull), Str("computername", 20), Str("username", 40), Col("entrytype", crInteger),
    Col("errorcode", crInteger), Col("errorresolved", crInteger), Col("logtext", crMemo, hlcNull),
    Col("notificationobject", crInteger), Col("notificationobject_nr", crGUID),
};
// The flags of parameter are combined with a bitwise or, so the column is nullable and also marked
// for escaping. Statements that name this column need the same care on Firebird.
constexpr THLDBColumnDef kMessaging[] = {
    Key("messaging_nr"), Col("user_nr", crGUID), Col("date_created", crDateTime), Col("date_done", crDateTime),
    Col("date_valid_till", crDateTime), Col("creator_nr", crGUID), Col("messagetype", crInteger),
    Col("command", crInteger),
    Col("parameter", crMemo, hlcNull | hlcEscapedFirebird), // PARAMETER: reserved on Firebird
    Col("notificationobject", crInteger), Col("notificationobject_nr", crGUID), Col("result", crInteger),
};
constexpr THLDBColumnDef kUpdatelog[] = {
    Key("updatelog_nr"), Str("username", 40), Col("storniert", crDateTime), Col("date_created", crDateTime),
    Col("date_start", crDateTime), Col("date_end", crDateTime), Col("date_finished", crDateTime),
    Col("isrunning", crInteger), Col("nologin", crInteger), Col("active", crInteger), Col("updatemode", crInteger),
    Col("internetupdate", crInteger), Col("oldpatchlevel", crInteger), Col("newpatchlevel", crInteger),
    Str("oldappversion", 20, hlcNull), Str("newappversion", 20, hlcNull), Col("document_nr", crGUID),
    Col("command", crInteger), Col("comment", crMemo, hlcNull), Col("logbook", crMemo, hlcNull),
    Col("sourcepath", crMemo, hlcNull), Col("destpath", crMemo, hlcNull), Col("result", crInteger),
};
constexpr THLDBTableDef kTables82[] = {
    {"todocategory", kTodocategory, {}, {}, true},
    {"logbook", kLogbook, {}, {}, true},
    {"messaging", kMessaging, {}, {}, true},
    {"updatelog", kUpdatelog, {}, {}, true},
};
// clang-format on

THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
    // Forwards to the shared helper to keep the calls short. Names are given without the colon:
    // the pair {"nr", empty} supplies :nr, and one pair serves each place where the statement
    // repeats that name.
    return THLDBPatchLevelOps::P(values);
}

using TLevel = std::pair<int, std::function<void(THLDBPatchLevelOps&)>>;

// Runs the levels of one step in turn, each gated and recorded on its own; the AND of their results. A failed level
// ends the step unless errors are ignored, so that no later level is recorded above it and the next start repeats
// it. A database at level 0 (a new one, which gets level 82 from the base schema) runs none of them.
bool RunLevels(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors,
               std::initializer_list<TLevel> levels) {
    // Resolved once, so the level check and the levels themselves work on the same connection.
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // Counts as success, so a caller does not take a new database for a failed upgrade. The same
    // happens when the level cannot be read and the fallback 0 comes back.
    if (HLDBGetPatchlevel(c, 0) <= 0) return true;
    bool ok = true;
    for (const TLevel& level : levels) {
        // The call stands left of && on purpose. With "ok && run" a failed level 75 would keep
        // level 76 from running even when errors are ignored; this way it runs and the total still
        // stays false.
        ok = HLDBRunPatchLevelOps(c, progress, errors, level.first, 0, false, level.second) && ok;
        // Tested after the result is merged. With ignoreErrors false, a failure in level 79 leaves
        // 80 and 81 untouched; with true, all of them get their turn.
        if (!ok && !ignoreErrors) break;
    }
    // Ignoring errors only lets the loop go on. One failed level still makes the result false.
    return ok;
}

// PatchDBRenameField as these levels call it: without the error list.
bool Rename(const THLDBPatchLevelOps& o, const TOperation75& op) {
    // The target type is built from role and length by the ops object, which keeps the list
    // independent of the database in use. The final nullptr takes the place of the error list.
    return PatchDBRenameField(o.Connection(), S(op.Table), S(op.Column), S(op.NewName), o.Type(op.Role, op.Length),
                              std::string(), false, nullptr);
}

// Works through the list strictly from top to bottom, which the rows rely on. In history, datum
// must already be itemdate and erstelltdatum must already be date_created before the UPDATE that
// copies one into the other. The switch has no default, so a new TOp75 value needs its own case or
// its rows do nothing.
void Level75(THLDBPatchLevelOps& o) {
    for (const TOperation75& op : kLevel75) {
        switch (op.Op) {
        case TOp75::Rename:
            // Rule::S is the rule for operations that count towards the level's result, Rule::N
            // the one for those whose outcome is ignored. The lambda holds references to the
            // current row, so it must not outlive this pass of the loop.
            o.Run(Rule::S, [&] { return Rename(o, op); });
            break;
        case TOp75::Retype:
            // The column keeps its name and only its definition changes, for example
            // users.shortcut to a string of 50.
            o.Run(Rule::S, [&] { return o.Retype(op.Table, op.Column, op.Role, op.Length); });
            break;
        case TOp75::Drop:
            // Ignored because a column that is already gone is no obstacle to the level, for
            // instance when the level is repeated after a failure.
            o.Run(Rule::N, [&] { return o.DropColumn(op.Table, op.Column); });
            break;
        case TOp75::Sql:
            // Column holds the full statement here; Table merely shows the reader which table it
            // concerns.
            o.Run(Rule::N, [&] { return o.Loud(S(op.Column)); });
            break;
        }
    }
}

// Relies on the list order for tables and on the name match for indexes. The result of creating a
// table is not consulted before its indexes are tried, so one failed table can bring further
// counted failures with it.
void Level76(THLDBPatchLevelOps& o) {
    for (const THLDBTableDef& table : kTables76) {
        o.Run(Rule::S, [&] { return o.CreateTable(table, true); });
        // Scans the whole index list for each table. For projectitems this finds ProjectitemsIndex
        // and then Projectitems2Index; for itemunits it finds nothing and the loop moves on.
        for (const TIndex76& index : kIndexes76)
            if (index.Table == table.Name) o.Run(Rule::S, [&] { return o.IndexStatement(index.Sql); });
    }
}

// Follows one pattern per table: add the columns, fill the existing rows, then drop what is
// replaced. It builds on level 75, which gave projects.notaccountable its present name, so it
// cannot be run on an older layout.
void Level77(THLDBPatchLevelOps& o) {
    // Made once as a Variant because the documents UPDATE at the end binds it as a parameter.
    const Variant empty(S(kEmpty));
    o.Run(Rule::S, [&] { return o.Retype("clients", "vatid", crString, 18); });
    o.AddAll(kClients77, Rule::S);
    // Must precede the test UPDATE below, which writes BillingUnit and would fail without the
    // column.
    o.AddAll(kClients77Indexed, Rule::S, true);
    // the user-defined client fields only when the billing unit could be written
    if (o.Run(Rule::N, [&] { return o.Listed("UPDATE clients set BillingUnit = 60"); }))
        o.AddAll(kClientsUserdefined, Rule::S);
    o.AddAll(kContacts77, Rule::S);
    // Leaves rows that already hold 1 alone, so their lastchange is not moved without need.
    o.Run(Rule::N, [&] { return o.Loud("update contacts set active = 1, lastchange = :utcnow where active <> 1"); });
    o.AddAll(kProjects77, Rule::S);
    // Together with the next statement this converts the flag: notaccountable 0 becomes
    // accountmode 2, and notaccountable 1 becomes accountmode 0. The two conditions exclude each
    // other, so their order does not matter.
    o.Run(Rule::N,
          [&] { return o.Loud("update projects set accountmode = 2, lastchange = :utcnow where notaccountable = 0"); });
    o.Run(Rule::N,
          [&] { return o.Loud("update projects set accountmode = 0, lastchange = :utcnow where notaccountable = 1"); });
    // Has to come after both conversions, since they read this column. Dropping it earlier would
    // lose the information for good.
    o.Run(Rule::N, [&] { return o.DropColumn("projects", "notaccountable"); });
    o.AddAll(kProjecttypes77, Rule::S);
    // Has no condition: every project type becomes active and gets a new lastchange. This is
    // acceptable only because the active column is introduced in this same level.
    o.Run(Rule::N, [&] { return o.Loud("update projecttypes set active = 1, lastchange = :utcnow"); });
    o.AddAll(kTimes77, Rule::S);
    // Like the statement for projecttypes, it touches the whole table, which may be large.
    o.Run(Rule::N, [&] { return o.Loud("update times set state = 0, lastchange = :utcnow"); });
    o.Run(Rule::N, [&] { return o.DropColumn("times", "parent_project_nr"); });
    // Unlike the data updates around it, this index counts: if it cannot be created, the level is
    // not successful.
    o.Run(Rule::S, [&] { return o.Loud("CREATE INDEX timestodoIndex ON times (todo_nr)"); });
    o.AddAll(kTodo77, Rule::S);
    o.Run(Rule::N, [&] { return o.DropColumn("todo", "parent_project_nr"); });
    o.Run(Rule::N, [&] { return o.DropColumn("history", "parent_project_nr"); });
    // Added before the plain users columns, in a call of its own for the extra true argument.
    o.AddAll(kUsers77Indexed, Rule::S, true);
    o.AddAll(kUsers77, Rule::S);
    // Comes after kUsers77, which adds the active column. It activates all users without
    // distinction, as no earlier value exists to go by.
    o.Run(Rule::N, [&] { return o.Loud("update users set active = 1, lastchange = :utcnow"); });
    o.AddAll(kSystem77, Rule::S);
    o.AddAll(kDocuments77, Rule::S);
    // Brings documents without a folder to the empty identifier, so that they can be found by
    // comparison instead of a null test. It needs the column from kDocuments77; a repeat finds no
    // nulls left and changes nothing.
    o.Run(Rule::N, [&] {
        return o.Loud(
            "update documents set documentfolder_nr = :nr, lastchange = :utcnow where documentfolder_nr is null",
            P({{"nr", empty}}));
    });
}

// The order is fixed by the column: DBLanguageID must exist before it can be written. All three
// operations count, so a database whose language could not be stored does not pass the level.
void Level79(THLDBPatchLevelOps& o) {
    for (const THLDBTableDef& table : kTables79) o.Run(Rule::S, [&] { return o.CreateTable(table, true); });
    o.AddAll(kSystem79, Rule::S);
    // Records the language 7 in the database. The value is bound, not written into the text, and
    // the statement has no condition because it is meant for the settings as a whole.
    o.Run(Rule::S, [&] {
        return o.Loud("update {id system} set DBLanguageID = :language",
                      P({{"language", Variant(kBuiltInLanguageID)}}));
    });
}

// Adds columns to projectitems and invoiceitems, which level 76 created, and then corrects the
// order of sub-projects.
void Level80(THLDBPatchLevelOps& o) {
    o.AddAll(kAdd80, Rule::S);
    // A project whose parent is itself is a top-level one and keeps 0. A project with another
    // parent and order 0 moves to 1, while one that already has order 3 stays as it is. Cancelled
    // rows, those with storniert set, are left out.
    o.Run(Rule::N, [&] {
        return o.Loud("update projects set subprojectorder = 1,lastchange = :utcnow where subprojectorder = 0 and "
                      "project_nr <> parent_project_nr and storniert is null");
    });
}

// The longest level, with several dependencies: columns before the fills and the numbering that
// use them, tables before their default rows, and the rights after the last table. Keep these
// pairs in order when adding steps.
void Level82(THLDBPatchLevelOps& o) {
    // Needed because the numbering and the default-data functions take a connection and not the
    // ops object.
    THLADConnection* c = o.Connection();
    const Variant empty(S(kEmpty));
    // Level 77 issues the same drop. Where that one worked the column no longer exists, which is
    // why the outcome here must not count.
    o.Run(Rule::N, [&] { return o.DropColumn("todo", "parent_project_nr"); });
    o.AddAll(kAdd82, Rule::S);
    o.AddAll(kTodo82Indexed, Rule::S, true);
    o.AddAll(kTodo82, Rule::S);
    const char* const fills[] = {
        "update documentprojects set client_nr = :nr where client_nr is null",
        "update todo set project_Nr = :nr where project_Nr is null",
        "update todo set todocategory_Nr = :nr where todocategory_Nr is null",
    };
    // Each statement touches only null values, so running the level again leaves already filled
    // rows alone.
    for (const char* sql : fills) o.Run(Rule::N, [&] { return o.Loud(sql, P({{"nr", empty}})); });
    // Tasks with a donedate get state 6 and progress 100. The test for a null taskstate protects
    // states that were set earlier.
    o.Run(Rule::N, [&] {
        return o.Loud(
            "update todo set taskstate = :state,progress = 100 where donedate is not null and taskstate is null",
            P({{"state", Variant(6)}}));
    });
    // Takes whatever is still null, that is, the tasks without a donedate. Run before the previous
    // statement, it would set them all to 0 and leave no null for the 6.
    o.Run(Rule::N, [&] {
        return o.Loud("update todo set taskstate = :state where taskstate is null", P({{"state", Variant(0)}}));
    });
    // The counts it returns are dropped and true is returned in any case, since database errors
    // are reported through the error list. The number columns must exist by now.
    o.Run(Rule::N, [&] {
        HLDBPatchLevel82Numbering(c, o.Errors());
        return true;
    });
    o.AddAll(kItems82, Rule::S);
    // the placeholder project of the empty identifier, as a new database has it
    o.Run(Rule::N, [&] {
        // The new row is its own parent, so the sub-project test of level 80 would not pick it.
        // storniert is set to the current time, which keeps it out of queries that ask for
        // "storniert is null". The result is ignored, so a row that is already there does not fail
        // the level.
        return o.Quiet("INSERT INTO projects (project_nr,parent_project_nr,storniert,lastchange,projectname,"
                       "projecttype_nr,client_nr) VALUES(:nr,:nr,:now,:utcnow,:name,:nr,:nr) ",
                       P({{"nr", empty}, {"name", Variant(std::string())}}));
    });
    // Created first among the new tables because the default categories are written straight
    // afterwards.
    const THLDBTableDef& todocategory = kTables82[0];
    o.Run(Rule::S, [&] { return o.CreateTable(todocategory, true); });
    o.Run(Rule::N, [&] { return HLDBDefaultTodocategories(c, false); });
    // Position 1 of kTables82 is the logbook; its mode column in system follows at once.
    o.Run(Rule::S, [&] { return o.CreateTable(kTables82[1], true); });
    o.AddAll(kSystemLogbook82, Rule::S);
    // Position 2 is messaging, followed by the two system columns that belong to it.
    o.Run(Rule::S, [&] { return o.CreateTable(kTables82[2], true); });
    o.AddAll(kSystemMessaging82, Rule::S);
    // Position 3 is updatelog, which needs no column in system.
    o.Run(Rule::S, [&] { return o.CreateTable(kTables82[3], true); });
    // Placed after the last table is created. It is also the last operation that counts; the
    // default data below cannot make the level fail.
    o.Run(Rule::S, [&] { return o.Rights(); });
    o.Run(Rule::N, [&] { return HLDBDefaultTodocategories(c, false); });
    // The helper's numeric result is compared with 0 to give the bool that the other operations
    // return. The itemunits table comes from level 76.
    o.Run(Rule::N, [&] { return HLDBDefaultItemunits(c, false) > 0; });
    o.Run(Rule::N, [&] { return HLDBDefaultCatalogitems(c, false, false) > 0; });
    // Uses the documentfolders table of level 76, not one created here.
    o.Run(Rule::N, [&] { return HLDBDefaultDocumentfolders(c, false); });
}

// The identifiers a query returns in its first column, in its order.
std::vector<std::string> Keys(THLADConnection* c, const std::string& sql) {
    std::vector<std::string> keys;
    // The keys are collected in full before the caller starts its updates, so no result set is
    // being read while the same table is modified.
    THLDBQueryPtr q = HLDBOpenSql(c, sql, true);
    if (q)
        for (q->First(); !q->Eof(); q->Next()) keys.push_back(q->Fields(0).AsString());
    // Empty both when no row matches and when the query yields no object; the callers then simply
    // have nothing to number.
    return keys;
}

// The next number after the highest of a column; def when the table holds none.
int NextNumber(THLADConnection* c, const std::string& sql, int def) {
    // The query adds the 1 itself: with 41 as the highest number it returns 42. SQL's max over no
    // rows, or over nulls alone, is null, and null plus 1 stays null, so the default applies.
    const Variant v = HLDBOpenSQLFieldValueVariant(c, sql, Variant());
    return v.IsNull() ? def : static_cast<int>(v.AsInteger());
}

} // namespace

// The span refers to a constant array with static lifetime, so it stays valid for the whole run
// and the caller has nothing to release.
std::span<const THLDBTableDef> HLDBPatchLevel76Tables() {
    return kTables76;
}
std::span<const THLDBTableDef> HLDBPatchLevel79Tables() {
    return kTables79;
}
// Gives the tables in the same order that Level82 uses by position.
std::span<const THLDBTableDef> HLDBPatchLevel82Tables() {
    return kTables82;
}

// Numbers tasks first and then documents, each in its own try block, so a failure with tasks does
// not keep documents from being numbered. Only rows without a number are touched, so a second call
// continues after the highest number and leaves existing ones unchanged. The result counts
// successful updates, not the numbers used up.
THLDBNumbering HLDBPatchLevel82Numbering(THLADConnection* connection, THLDBLogList& errors) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    THLDBNumbering done;
    // the query of a table that lacks the number column fails: its error is listed and nothing is numbered
    try {
        // The maximum covers all tasks, including finished and cancelled ones, so their numbers
        // are not given out a second time.
        int number = NextNumber(c, "select (max(todonumber)+1) as todonumber from todo", 1);
        // Keeps task numbers positive: a highest value of -5 would give -4 here, which becomes 1.
        if (number < 1) number = 1;
        // Only open tasks get a number; finished and cancelled ones stay null. The query has no
        // ORDER BY, so the sequence among them is up to the database.
        for (const std::string& nr :
             Keys(c, "select todo_nr from todo where todonumber is null and storniert is null and donedate is null")) {
            // An update that fails is added to the error list and not counted, and the loop goes
            // on with the next task.
            if (HLDBExecSql(c, "update todo set todonumber = :number where todo_nr = :nr ",
                            P({{"number", Variant(number)}, {"nr", Variant(nr)}}), true, &errors))
                ++done.Tasks;
            // Advances even after a failure. Starting at 42 with three tasks of which the second
            // fails, 42 and 44 are assigned and Tasks is 2, so gaps are normal.
            ++number;
        }
    } catch (const std::exception& e) {
        // Rows numbered before the exception are not undone here, and done.Tasks keeps their
        // count.
        errors.push_back(std::string("FEHLER: ") + e.what());
    }
    try {
        int number = NextNumber(c, "select (max(documentnumber)+1) as documentnumber from documents", 1);
        // Documents have no finished state to exclude, so only cancelled ones are skipped.
        for (const std::string& nr :
             Keys(c, "select document_nr from documents where documentnumber is null and storniert is null")) {
            if (HLDBExecSql(c, "update documents set documentnumber = :number where document_nr = :nr ",
                            P({{"number", Variant(number)}, {"nr", Variant(nr)}}), true, &errors))
                ++done.Documents;
            // Same rule as for tasks: a failed update uses up its number.
            ++number;
        }
    } catch (const std::exception& e) {
        errors.push_back(std::string("FEHLER: ") + e.what());
    }
    // Also returned after an exception, with the counts reached until then; whoever needs to know
    // about failures must look at the error list.
    return done;
}

// Covers two levels, 75 and 76. Each is recorded separately, so if 76 fails, a restart need not
// repeat the renames of 75.
bool HLDBPatchLevel75(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return RunLevels(connection, progress, errors, ignoreErrors, {TLevel{75, Level75}, TLevel{76, Level76}});
}

// Covers 77 to 81 in ascending order. Level 78 has no operations but stays in the list so that it
// is passed through and recorded like its neighbours. Level 81 consists of the rights alone, which
// must therefore succeed for it to pass.
bool HLDBPatchLevel77(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return RunLevels(connection, progress, errors, ignoreErrors,
                     {TLevel{77, Level77}, TLevel{78, [](THLDBPatchLevelOps&) {}}, TLevel{79, Level79},
                      TLevel{80, Level80},
                      TLevel{81, [](THLDBPatchLevelOps& o) { o.Run(Rule::S, [&] { return o.Rights(); }); }}});
}

// A single level, but run through RunLevels as well, so that the check for a new database and the
// handling of the connection stay the same.
bool HLDBPatchLevel82(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return RunLevels(connection, progress, errors, ignoreErrors, {TLevel{82, Level82}});
}

} // namespace hl
