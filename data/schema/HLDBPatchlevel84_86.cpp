// Upgrade levels 84 to 86, their operations in order, each with its counting rule; every value bound as a parameter.
#include "data/schema/HLDBPatchlevel84_86.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <exception>
#include <map>
#include <vector>

namespace hl {

namespace {

using namespace schemadata;
using Rule = THLDBPatchRule;

// Serves as the default of times.ctilog_nr and as the key of the placeholder workgroup and
// contact, so that "no record" is the same value in columns and rows.
constexpr std::string_view kEmpty = HLEmptyGuid;

// Copies a view into an owning string; V wraps that string as a bound value.
std::string S(std::string_view v) {
    return std::string(v);
}

// ================================================= level 84 =================================================
constexpr THLDBAddColumnDef kAdd84System[] = {
    {"system", "workgroupmode", crInteger, 0, "0"},
    {"system", "hlapienabled", crInteger, 0, "1"},
};
// The same column name as in system, here for each user. Both default to 1, so an upgraded
// database starts with 1 in both places.
constexpr THLDBAddColumnDef kAdd84Users[] = {{"users", "hlapienabled", crInteger, 0, "1"}};
// date_created is named by both workgroup inserts of Level84, so this list has to be added before
// them. Only secondinchargeactive has a default; the other columns hold null for groups that
// already exist.
constexpr THLDBAddColumnDef kAdd84Workgroups[] = {
    {"workgroups", "incharge_nr", crGUID, 0, {}},
    {"workgroups", "secondincharge_nr", crGUID, 0, {}},
    {"workgroups", "secondinchargeactive", crInteger, 0, "0"},
    {"workgroups", "date_secondinchargeactive_from", crDateTime, 0, {}},
    {"workgroups", "date_secondinchargeactive_till", crDateTime, 0, {}},
    {"workgroups", "costcenter", crString, 20, {}},
    {"workgroups", "creator_nr", crGUID, 0, {}},
    {"workgroups", "date_created", crDateTime, 0, {}},
    {"workgroups", "shortcut", crString, 10, {}},
};
// Twelve tables get the column here. The quotes, quote items, payment reminders and call log made
// by levels 85 and 86 bring it in their own definitions instead.
constexpr THLDBAddColumnDef kAdd84LastChangeBy[] = {
    {"clients", "LastChangeBy_Nr", crGUID, 0, {}},    {"projects", "LastChangeBy_Nr", crGUID, 0, {}},
    {"contacts", "LastChangeBy_Nr", crGUID, 0, {}},   {"todo", "LastChangeBy_Nr", crGUID, 0, {}},
    {"notes", "LastChangeBy_Nr", crGUID, 0, {}},      {"history", "LastChangeBy_Nr", crGUID, 0, {}},
    {"users", "LastChangeBy_Nr", crGUID, 0, {}},      {"projectitems", "LastChangeBy_Nr", crGUID, 0, {}},
    {"invoices", "LastChangeBy_Nr", crGUID, 0, {}},   {"catalogitems", "LastChangeBy_Nr", crGUID, 0, {}},
    {"workgroups", "LastChangeBy_Nr", crGUID, 0, {}}, {"todocategory", "LastChangeBy_Nr", crGUID, 0, {}},
};
// Memberships that already exist start with ismainworkgroup 0 and without a creation date.
constexpr THLDBAddColumnDef kAdd84Workgroupusers[] = {
    {"workgroupusers", "ismainworkgroup", crInteger, 0, "0"},
    {"workgroupusers", "date_created", crDateTime, 0, {}},
};
// Stands alone because Level84 commits right after adding it and then fills its nulls; the two
// created_workgroup_nr columns below are handled the same way.
constexpr THLDBAddColumnDef kAdd84UsersMainWorkgroup{"users", "mainworkgroup_nr", crGUID, 0, {}};
constexpr THLDBAddColumnDef kAdd84ProjectsWorkgroup{"projects", "created_workgroup_nr", crGUID, 0, {}};
constexpr THLDBAddColumnDef kAdd84ClientsWorkgroup{"clients", "created_workgroup_nr", crGUID, 0, {}};
// Color is a separate row for projects and for clients because the two run under different rules,
// N here and A for clients.
constexpr THLDBAddColumnDef kAdd84ProjectsColor{"projects", "color", crInteger, 0, {}};
constexpr THLDBAddColumnDef kAdd84ClientsColor{"clients", "color", crInteger, 0, {}};

// Neither minutesestimated nor active has a default, so an insert has to supply both if a plan
// unit is to hold a value there.
constexpr THLDBColumnDef kProjectplanunits[] = {
    Key("projectplanunit_nr"),
    Col("project_nr", crGUID),
    Col("user_nr", crGUID),
    Col("date_start", crDateTime),
    Col("date_end", crDateTime),
    Col("minutesestimated", crInteger),
    Col("active", crInteger),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};
constexpr THLDBColumnDef kProjectgroups[] = {
    Key("projectgroup_nr"),
    Str("groupname", 80),
    Col("icon", crInteger),
    Str("description", 255, hlcNull),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};
// A link row with a key of its own: one project can be in several groups, and a group can hold
// several projects.
constexpr THLDBColumnDef kProjectgroupprojects[] = {
    Key("projectgroupproject_nr"), Col("projectgroup_nr", crGUID),  Col("project_nr", crGUID),
    Col("creator_nr", crGUID),     Col("date_created", crDateTime), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// The indexes of projectgroupprojects are made by the level itself (PatchDBCreateIndex), not from the definition.
constexpr std::string_view kProjectgroupprojectsIndexes[] = {"projectgroup_nr", "project_nr"};
// Level84 picks these by position: 0 and 1 run under rule A, 2 under rule R together with the two
// indexes on its columns. Reordering the array would hand the rules and the indexes to the wrong
// table.
constexpr THLDBTableDef kTables84[] = {
    {"projectplanunits", kProjectplanunits, {}, {}, false},
    {"projectgroups", kProjectgroups, {}, {}, false},
    {"projectgroupprojects", kProjectgroupprojects, {}, {}, false},
};

// ================================================= level 85 =================================================
constexpr THLDBAddColumnDef kAdd85Projects[] = {
    {"projects", "escalationstate_comment", crString, 120, {}},
    {"projects", "escalationstate", crInteger, 0, "0"},
};
// The same column as kAdd84ClientsColor, tried again one level later, this time under rule N.
constexpr THLDBAddColumnDef kAdd85ClientsColor{"clients", "color", crInteger, 0, {}};
// Level85 cuts this list by position into groups of 3, 2 and 2, read line by line from left to
// right: the first ends with discountprice, the second with date_canceled, the third holds
// quote_next_number and date_accounted. All run under rule A, so the cuts only place the progress
// steps, but an entry inserted in the middle shifts the later ones into another group.
constexpr THLDBAddColumnDef kAdd85Invoices[] = {
    {"invoices", "discountpercentage", crFloat, 0, "0"},   {"invoices", "isreadonly", crInteger, 0, "0"},
    {"invoiceitems", "discountprice", crMoney, 0, "0"},    {"invoices", "payment_received", crMoney, 0, "0"},
    {"invoices", "date_canceled", crDateTime, 0, {}},      {"system", "quote_next_number", crInteger, 0, "1"},
    {"projectitems", "date_accounted", crDateTime, 0, {}},
};
// Level85 adds this only after the quotes table has been made. It has no default, so invoices that
// already exist hold null.
constexpr THLDBAddColumnDef kAdd85InvoicesQuote{"invoices", "quote_nr", crGUID, 0, {}};

// This is the form of level 85, not the final one: level 86 adds textualaddress and
// quotecommentbefore. paymentterms has 120 characters from the start, the same length the retype
// in level 86 asks for.
constexpr THLDBColumnDef kQuotes[] = {
    Key("quote_nr"),
    Col("quotedate", crDateTime),
    Str("quotename", 80),
    Str("quotenumber", 20),
    Col("quotecomment", crMemo, hlcNull),
    Col("date_printed", crDateTime),
    Col("date_reminder", crDateTime),
    Col("date_accepted", crDateTime),
    Col("date_declined", crDateTime),
    Col("date_scheduled_delivery", crDateTime),
    Col("date_tobedonefrom", crDateTime),
    Col("date_tobedonetill", crDateTime),
    Col("client_nr", crGUID),
    Col("project_nr", crGUID),
    Col("total", crMoney),
    Col("vat", crMoney),
    Col("hasvat", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("contact_nr", crGUID),
    Col("shipping_contact_nr", crGUID),
    Str("paymentterms", 120, hlcNull),
    Str("deliveryterms", 120, hlcNull),
    Str("templatename", 80, hlcNull),
    Col("state", crInteger),
    Col("probability", crInteger),
    Col("discountpercentage", crFloat, 0, "0"),
    Col("isreadonly", crInteger, 0, "0"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("LastChangeBy_Nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// total and vat are stored beside quantity and price and are not computed by the database, so
// whoever changes a quantity or price has to write them anew. itemcategory_nr falls back to the
// empty identifier, whereas invoiceitem_nr may be null.
constexpr THLDBColumnDef kQuoteitems[] = {
    Key("quoteitem_nr"),
    Col("itemdate", crDateTime),
    Col("itemtext", crMemo),
    Col("quote_nr", crGUID),
    Col("itemunit_nr", crGUID),
    Col("invoiceitem_nr", crGUID, hlcNull),
    Col("catalogitem_nr", crGUID),
    Col("itemcategory_nr", crGUID, 0, kEmptyGuid),
    Col("itemtype", crInteger, 0, "0"),
    Col("discountpercentage", crFloat, 0, "0"),
    Col("discountprice", crMoney, 0, "0"),
    Col("catalogitemnumber", crInteger),
    Col("isproject", crInteger, 0, "0"),
    Col("quantity", crFloat),
    Col("price", crMoney),
    Col("total", crMoney),
    Col("vat", crMoney),
    Col("vatpercentage", crFloat),
    Col("orderpos", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("LastChangeBy_Nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// An insert that leaves them out gets reminder level 1 and a fee of 0.
constexpr THLDBColumnDef kInvoicereminders[] = {
    Key("invoicereminder_nr"),        Col("invoice_nr", crGUID),           Col("date_due", crDateTime),
    Col("date_sent", crDateTime),     Col("reminderfee", crMoney, 0, "0"), Col("reminderlevel", crInteger, 0, "1"),
    Str("templatename", 50, hlcNull), Col("comment", crMemo, hlcNull),     Col("date_created", crDateTime),
    Col("creator_nr", crGUID),        Col("LastChangeBy_Nr", crGUID),      Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// The position ties each table to its statement in kIndexes85, because Level85 walks both arrays
// with one index.
constexpr THLDBTableDef kTables85[] = {
    {"quotes", kQuotes, {}, {}, true},
    {"quoteitems", kQuoteitems, {}, {}, true},
    {"invoicereminders", kInvoicereminders, {}, {}, true},
};
// Each table's index statement, in the order of kTables85.
constexpr const char* kIndexes85[] = {
    "CREATE INDEX QuotesIndex ON quotes (client_nr)",
    "CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr)",
    "CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr)",
};
// Compares the counts only: a table added without an index statement stops the build, but two
// swapped entries do not.
static_assert(std::size(kIndexes85) == std::size(kTables85));

// ================================================= level 86 =================================================
constexpr THLDBAddColumnDef kAdd86Quotes[] = {
    {"quotes", "textualaddress", crMemo, 0, {}},
    {"quotes", "quotecommentbefore", crMemo, 0, {}},
};
constexpr THLDBAddColumnDef kAdd86Invoices[] = {
    {"invoices", "textualaddress", crMemo, 0, {}},
    {"invoices", "invoicecommentbefore", crMemo, 0, {}},
};
constexpr THLDBAddColumnDef kAdd86Contacts[] = {{"contacts", "cti_active", crInteger, 0, "1"}};
// Clients that already exist hold 1 in both switches and null in both project columns.
constexpr THLDBAddColumnDef kAdd86Clients[] = {
    {"clients", "cti_incoming_active", crInteger, 0, "1"},
    {"clients", "cti_outgoing_active", crInteger, 0, "1"},
    {"clients", "cti_incoming_project_nr", crGUID, 0, {}},
    {"clients", "cti_outgoing_project_nr", crGUID, 0, {}},
};
// Runs under rule A, whereas kAdd86ProjectsPhone, added right after it, runs under rule N.
constexpr THLDBAddColumnDef kAdd86UsersVersion{"users", "applicationversion", crString, 20, {}};
constexpr THLDBAddColumnDef kAdd86ProjectsPhone{"projects", "cti_phonenumber", crString, 80, {}};
// times.ctilog_nr starts with kEmpty and not with null, so an entry without a call is found by
// comparing with kEmpty.
constexpr THLDBAddColumnDef kAdd86Telephony[] = {
    {"users", "hascti", crInteger, 0, "0"},
    {"times", "ctilog_nr", crGUID, 0, kEmpty},
};

// A column retyped by the level.
struct TRetype {
    std::string_view Table;
    std::string_view Column;
    // Role and Length describe the form the column is to get, not the one it has; Retypes hands
    // both to Retype as they stand.
    THLDBColumnRole Role;
    int Length;
    bool OnSQLite; // false: left out on SQLite altogether (no note either)
};
// There is one list for each call of Retypes in Level86, so that the retypes keep their places
// between the column additions and the progress steps.
constexpr TRetype kRetypes86First[] = {
    {"quotes", "paymentterms", crString, 120, true},
};
constexpr TRetype kRetypes86Invoices[] = {
    {"invoices", "paymentterms", crString, 120, true},
};
// clients.paymentterms was made with 50 characters by level 83 and grows to 120 here. It is the
// one entry marked false, so on SQLite it keeps its declared length of 50.
constexpr TRetype kRetypes86Second[] = {
    {"clients", "paymentterms", crString, 120, false},
    {"contacts", "email1", crString, 80, true},
    {"contacts", "email2", crString, 80, true},
};
constexpr TRetype kRetypes86Third[] = {
    {"clients", "vatid", crString, 18, true},
    {"catalogitems", "itemname", crString, 200, true},
};

// Rows of an older call log are carried over by column name, so a column renamed or removed here
// loses its old content when the level runs.
constexpr THLDBColumnDef kCtilog[] = {
    Key("ctilog_nr"),
    Str("phonenumber", 80),
    Str("phonenumber_user", 80),
    Col("fromtime", crDateTime),
    Col("tilltime", crDateTime),
    Col("duration", crInteger),
    Col("client_nr", crGUID),
    Col("contact_nr", crGUID),
    Col("project_nr", crGUID),
    Col("calltype", crInteger),
    Col("callaction", crInteger),
    Col("state", crInteger),
    Col("statecomment", crMemo),
    Col("comment", crMemo),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("LastChangeBy_Nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
constexpr THLDBTableDef kCtilogTable{"ctilog", kCtilog, {}, {}, true};
// Full statements, so that each index has a fixed name of its own. They are separate single-column
// indexes: a search by fromtime alone can use the second.
constexpr const char* kCtilogIndexes[] = {
    "CREATE INDEX CtilogIndex ON ctilog (client_nr)",
    "CREATE INDEX fromtimeIndex ON ctilog (fromtime)",
    "CREATE INDEX tilltimeIndex ON ctilog (tilltime)",
};
// Three statements rather than one, since each column needs its own null test. A contact with
// phone1 null and mobile 123 gets an empty phone1 and a new lastchange, while its mobile stays;
// one update setting all three columns would wipe out that number.
constexpr const char* kContactPhoneUpdates[] = {
    "update contacts set phone1 = :none,lastchange = :utcnow where phone1 is null",
    "update contacts set phone2 = :none,lastchange = :utcnow where phone2 is null",
    "update contacts set mobile = :none,lastchange = :utcnow where mobile is null",
};

// Each pair is a right a group may hold, then the right derived from it. No derived right appears
// as a source, so no pair feeds another and the order is free. {2B9A3674...} is a source in level
// 83 as well, there with a different derived right; an upgrade through both levels applies both
// pairs.
constexpr THLDBDerivedRightDef kDerivedRights86[] = {
    // Projekt anzeigen -> Projektzeitschätzungen sehen
    {"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", "{E4481336-5FDE-4E8C-A639-63B3DB66643F}"},
    // Alle Zeiten des Unternehmens sehen -> ... der zugewiesenen Arbeitsgruppen sehen
    {"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}", "{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}"},
    // Alle Projekte des Unternehmens sehen -> Rechnungen, Angebote, Dokumente, Einträge, Leistungen des Unternehmens
    {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "{CA95AD25-8340-4889-A595-54D344A03CC3}"},
    {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "{151CC13C-0E6C-4DAA-B24D-E2B36F2649DA}"},
    {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "{6F77FC85-5A21-4110-BBB5-EF58806FC355}"},
    {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "{0E136049-3DE1-4A55-9620-85F382C630C5}"},
    {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "{50969E0C-304E-42B1-B635-7643D6DD6F9F}"},
    // Alle Projekte der zugewiesenen Arbeitsgruppen sehen -> the same of the assigned workgroups, and their tasks
    {"{725BEECE-DEFB-46E0-B765-1A60898389C9}", "{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}"},
    {"{725BEECE-DEFB-46E0-B765-1A60898389C9}", "{6AFFAC21-91F9-4F9D-99C1-93B5756E1355}"},
    {"{725BEECE-DEFB-46E0-B765-1A60898389C9}", "{0194DF1F-BA97-4C01-9722-DB2376273490}"},
    {"{725BEECE-DEFB-46E0-B765-1A60898389C9}", "{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}"},
    {"{725BEECE-DEFB-46E0-B765-1A60898389C9}", "{2D23FECF-1345-4F3F-9921-D66C5CF60220}"},
    {"{725BEECE-DEFB-46E0-B765-1A60898389C9}", "{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}"},
    // Alle Mitarbeiter des Unternehmens sehen -> calls, synchronisations, reminders of the company and of the
    // assigned workgroups, and the employees of the assigned workgroups
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}"},
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}"},
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{AB85B879-F31E-4198-BF00-2328F7151DB8}"},
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}"},
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}"},
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{65B66E5B-75EF-4637-BF34-6804BC7306D3}"},
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{85A43101-D60E-4B08-A996-ABC35DB9455E}"},
};

// ================================================= shared steps =================================================
Variant V(std::string_view text) {
    return Variant(S(text));
}

// "Datensätze anlegen" (only while the level may go on), then the rights catalogue under rule A.
void RightsStep(THLDBPatchLevelOps& o) {
    // The condition covers the text only; the rights row is handed to Run in either case.
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    o.Run(Rule::A, [&] { return o.Rights(); });
}

// Gives each column a row of its own, so that the results are counted one by one.
void Retypes(THLDBPatchLevelOps& o, std::span<const TRetype> retypes) {
    for (const TRetype& r : retypes) {
        // Skipped before Run is reached, so nothing is counted or noted. On SQLite
        // kRetypes86Second thus treats only the two email columns; on the other databases it
        // treats all three entries.
        if (!r.OnSQLite && o.Kind() == hldbSQLite) continue;
        o.Run(Rule::A, [&] { return o.Retype(r.Table, r.Column, r.Role, r.Length); });
    }
}

// ================================================= the levels =================================================
void Level84(THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    // One value for the default group that is inserted and for the three updates that refer to it,
    // so users, projects and clients cannot be pointed to a different group than the one made
    // here.
    const Variant workgroup = V(HLDBDefaultWorkgroupNr);
    // 1 to 3: without ignoreErrors the first failure among them skips the rest of them
    o.AddAll(kAdd84System, Rule::G);
    o.AddAll(kAdd84Users, Rule::G);
    PatchlevelProgressStep();
    // Still under rule G, so without ignoreErrors a failure in the system or users list also skips
    // these nine columns.
    o.AddAll(kAdd84Workgroups, Rule::G);
    PatchlevelProgressStep();
    // 4
    o.AddAll(kAdd84LastChangeBy, Rule::A);
    PatchlevelProgressStep();
    // 5, 6: the placeholder and the default workgroup
    PatchlevelProgressCommitSchemaChanges(c);
    // groupname gets an empty string. storniert is set, so a query for storniert is null leaves
    // this row out; the default workgroup below is inserted without it and does show up.
    o.Run(Rule::N, [&] {
        return o.Quiet("INSERT INTO workgroups (workgroup_nr,storniert,lastchange,date_created,groupname) "
                       "VALUES(:nr,:now,:utcnow,:now,:name) ",
                       THLDBPatchLevelOps::P({{"nr", V(kEmpty)}, {"name", Variant(std::string())}}));
    });
    // A count other than 0 ends the row as done, so an existing default group keeps its name and
    // settings. Only a missing one is inserted, with isdefault 1. It has to exist before the
    // updates below point users, projects and clients to it.
    o.Run(Rule::N, [&] {
        if (HLDBOpenSQLFieldValue(c, "select count(*) from workgroups where workgroup_nr = :nr",
                                  THLDBPatchLevelOps::P({{"nr", workgroup}}), std::string(), 0, true) != 0)
            return true;
        return o.Quiet("INSERT INTO workgroups (workgroup_nr,lastchange,date_created,groupname,isdefault) "
                       "VALUES(:nr,:utcnow,:now,:name,1) ",
                       THLDBPatchLevelOps::P({{"nr", workgroup}, {"name", V(HLDBDefaultWorkgroupName)}}));
    });
    PatchlevelProgressStep();
    // 7 to 13: main and creating workgroups, the default workgroup where there is none
    o.AddAll(kAdd84Workgroupusers, Rule::A);
    o.Run(Rule::A, [&] { return o.Add(kAdd84UsersMainWorkgroup); });
    // The commit stands between adding the column and the first statement that names it. The same
    // sequence of add, commit and update follows for projects and clients.
    PatchlevelProgressCommitSchemaChanges(c);
    // Only nulls are filled, so when the level runs again a main workgroup chosen in the meantime
    // is left alone.
    o.Run(Rule::N, [&] {
        return o.Loud("update users set mainworkgroup_nr = :nr where mainworkgroup_nr is null",
                      THLDBPatchLevelOps::P({{"nr", workgroup}}));
    });
    PatchlevelProgressStep();
    o.Run(Rule::A, [&] { return o.Add(kAdd84ProjectsWorkgroup); });
    PatchlevelProgressCommitSchemaChanges(c);
    // Projects from before this level count as created in the default workgroup; clients are
    // treated the same way below.
    o.Run(Rule::N, [&] {
        return o.Loud("update projects set created_workgroup_nr = :nr where created_workgroup_nr is null",
                      THLDBPatchLevelOps::P({{"nr", workgroup}}));
    });
    PatchlevelProgressStep();
    o.Run(Rule::A, [&] { return o.Add(kAdd84ClientsWorkgroup); });
    PatchlevelProgressCommitSchemaChanges(c);
    o.Run(Rule::N, [&] {
        return o.Loud("update clients set created_workgroup_nr = :nr where created_workgroup_nr is null",
                      THLDBPatchLevelOps::P({{"nr", workgroup}}));
    });
    PatchlevelProgressStep();
    // 14, 15
    o.Run(Rule::N, [&] { return o.Add(kAdd84ProjectsColor); });
    o.Run(Rule::A, [&] { return o.Add(kAdd84ClientsColor); });
    PatchlevelProgressStep();
    // 16 to 18: project plan units and project groups, no message
    o.Run(Rule::A, [&] { return o.CreateTable(kTables84[0], false); });
    o.Run(Rule::A, [&] { return o.CreateTable(kTables84[1], false); });
    PatchlevelProgressStep();
    // The result is not kept: the two index rows are handed to Run whether or not the table was
    // made.
    o.Run(Rule::R, [&] { return o.CreateTable(kTables84[2], false); });
    for (std::string_view column : kProjectgroupprojectsIndexes)
        o.Run(Rule::R, [&] { return o.CreateIndex(kTables84[2].Name, column); });
    PatchlevelProgressStep();
    // 19: users without a main workgroup get one of theirs
    PatchlevelProgressCommitSchemaChanges(c);
    // Stands behind the commit because the columns added to users and workgroupusers by this level
    // have to be in place first.
    o.Run(Rule::N, [&] { return HLDBSetMainWorkgroups(c); });
    PatchlevelProgressStep();
    // 20
    RightsStep(o);
    PatchlevelProgressStep();
}

void Level85(THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    // Messages appear exactly when errors are not ignored; this goes to the table and index rows
    // of the level.
    const bool showErrors = !o.Result().IgnoreErrors();
    // 1 to 7
    o.AddAll(kAdd85Projects, Rule::N);
    o.Run(Rule::N, [&] { return o.Add(kAdd85ClientsColor); });
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd85Invoices).first(3), Rule::A);
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd85Invoices).subspan(3, 2), Rule::A);
    PatchlevelProgressStep();
    // Takes everything from position 5 on, so an entry added at the end of the list is picked up
    // here without a change.
    o.AddAll(std::span(kAdd85Invoices).subspan(5), Rule::A);
    PatchlevelProgressStep();
    // 8 to 13: quotes, quote items, payment reminders, each with its index
    for (std::size_t i = 0; i < std::size(kTables85); ++i) {
        // i picks a table and its index statement together: with i = 0 quotes is made and then
        // indexed on client_nr. The order inside the loop matters, as the index statement names
        // the table.
        o.Run(Rule::A, [&] { return o.CreateTable(kTables85[i], showErrors); });
        o.Run(Rule::A, [&] { return o.IndexStatement(kIndexes85[i], showErrors); });
        PatchlevelProgressStep();
    }
    // 14, 15
    o.Run(Rule::A, [&] { return o.Add(kAdd85InvoicesQuote); });
    PatchlevelProgressStep();
    // Does again what level 83 did for time entries with a null task, and stamps lastchange as
    // well. No parameters are passed, so Quiet itself has to supply :emptyguid and :utcnow.
    o.Run(Rule::N,
          [&] { return o.Quiet("update times set todo_nr = :emptyguid,lastchange = :utcnow where todo_nr is null"); });
    PatchlevelProgressStep();
    // 16, 17
    RightsStep(o);
    PatchlevelProgressStep();
    PatchlevelProgressCommitSchemaChanges(c);
    // Comes after the commit, so that the default folders are written with the level's schema
    // changes already in place.
    o.Run(Rule::N, [&] { return HLDBDefaultDocumentfolders(c, false); });
    PatchlevelProgressStep();
}

void Level86(THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    // Set as in Level85; here it also goes to WriteKeptRows, so a run that ignores errors asks for
    // no messages there either.
    const bool showErrors = !o.Result().IgnoreErrors();
    // 1 to 6
    o.AddAll(kAdd86Quotes, Rule::A);
    Retypes(o, kRetypes86First);
    PatchlevelProgressStep();
    o.AddAll(kAdd86Invoices, Rule::A);
    Retypes(o, kRetypes86Invoices);
    PatchlevelProgressStep();
    Retypes(o, kRetypes86Second);
    PatchlevelProgressStep();
    // 7 to 12
    o.AddAll(kAdd86Contacts, Rule::A);
    o.AddAll(kAdd86Clients, Rule::A);
    PatchlevelProgressStep();
    Retypes(o, kRetypes86Third);
    o.Run(Rule::A, [&] { return o.Add(kAdd86UsersVersion); });
    o.Run(Rule::N, [&] { return o.Add(kAdd86ProjectsPhone); });
    PatchlevelProgressStep();
    // 13: the placeholder contact
    PatchlevelProgressCommitSchemaChanges(c);
    // client_nr takes the same empty identifier as the key, so the placeholder belongs to no real
    // client. On a repeated run the existing row makes the insert fail, which is why it goes
    // through Quiet.
    o.Run(Rule::N, [&] {
        return o.Quiet("INSERT INTO contacts (contact_nr,client_nr,storniert,lastchange,date_created,name) "
                       "VALUES(:nr,:nr,:now,:utcnow,:now,:name) ",
                       THLDBPatchLevelOps::P({{"nr", V(kEmpty)}, {"name", Variant(std::string())}}));
    });
    PatchlevelProgressStep();
    // 14 to 16: the call log made anew; the rows of an older one are read first and written into the new form
    const THLDBKeptRows kept = o.ReadRowsToKeep(kCtilogTable.Name);
    // The old rows are held in kept by now; dropping the table before ReadRowsToKeep would destroy
    // them.
    o.Run(Rule::N, [&] { return o.DropTableQuiet(kCtilogTable.Name); });
    // Kept for the write below: rows go back only into a table that was made.
    const bool created = o.Run(Rule::A, [&] { return o.CreateTable(kCtilogTable, showErrors); });
    // The indexes come before the rows, so the kept rows are indexed as they are written.
    for (const char* sql : kCtilogIndexes) o.Run(Rule::A, [&] { return o.IndexStatement(sql, showErrors); });
    // No old name is mapped here, as level 83 does for the reminders: a value survives only where
    // the old and the new call log name the column alike.
    if (created) o.WriteKeptRows(kCtilogTable, kept, showErrors);
    PatchlevelProgressStep();
    // 17, 18
    o.AddAll(kAdd86Telephony, Rule::A);
    PatchlevelProgressStep();
    // 19: phone numbers of contacts never null
    PatchlevelProgressCommitSchemaChanges(c);
    for (const char* sql : kContactPhoneUpdates)
        o.Run(Rule::N, [&] { return o.Quiet(sql, THLDBPatchLevelOps::P({{"none", Variant(std::string())}})); });
    PatchlevelProgressStep();
    // 20, 21
    RightsStep(o);
    PatchlevelProgressStep();
    // Stands behind RightsStep so that the catalogue is brought up to date before rights are
    // derived. The row reports success once DeriveRights returns, whatever it achieved.
    o.Run(Rule::N, [&] {
        o.DeriveRights(kDerivedRights86);
        return true;
    });
    PatchlevelProgressStep();
}

} // namespace

// The span refers to a static array and stays valid for the whole run; the other functions here
// that return spans do the same.
std::span<const THLDBTableDef> HLDBPatchLevel84Tables() {
    return kTables84;
}
std::span<const THLDBTableDef> HLDBPatchLevel85Tables() {
    return kTables85;
}
// A reference to the static definition and not a span, as the level makes just this one table.
const THLDBTableDef& HLDBPatchLevel86CtilogTable() {
    return kCtilogTable;
}
std::span<const THLDBDerivedRightDef> HLDBPatchLevel86DerivedRights() {
    return kDerivedRights86;
}

// Hands the connection on as it is, whereas HLDBPatchLevel83 resolves it first. The number 84, the
// step total and Level84 have to belong to the same level; a mixture would record one level's work
// under another's number.
bool HLDBPatchLevel84(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 84, HLDBPatchLevel84Steps, ignoreErrors, Level84);
}

// Unlike in level 83, ignoreErrors goes through: Level85 reads it back from o.Result() and derives
// showErrors from it.
bool HLDBPatchLevel85(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 85, HLDBPatchLevel85Steps, ignoreErrors, Level85);
}

// Nothing follows the run, unlike after level 83 with its recount, so the result of the run is
// handed back directly.
bool HLDBPatchLevel86(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 86, HLDBPatchLevel86Steps, ignoreErrors, Level86);
}

} // namespace hl
