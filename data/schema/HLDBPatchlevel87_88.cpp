// Upgrade levels 87 and 88, their operations in order, each with its counting rule; every value bound as a parameter.
#include "data/schema/HLDBPatchlevel87_88.h"

#include "core/HLFuncsLog.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace hl {

namespace {

using namespace schemadata;
using Rule = THLDBPatchRule;

// Bound wherever a reference column points at nothing: the levels turn null into this identifier,
// so a later test such as maincontact_nr = :nr finds rows that a comparison with null would miss.
// Level 88 also stores rows under it in contacts, workgroups, pricetables and pricegroups.
constexpr std::string_view kEmpty = HLEmptyGuid;
// The default workgroup of level 84.
constexpr std::string_view kDefaultWorkgroup = "{6854596C-2562-4AA2-8963-009806F8CA5E}";

// The patch functions and Variant are handed std::string, and a string_view does not convert to
// one by itself, so each constant is copied here first.
std::string S(std::string_view v) {
    return std::string(v);
}
// Turns a constant into a text value that can be bound as a parameter; the Variant is built from a
// copy, not from the view.
Variant V(std::string_view text) {
    return Variant(S(text));
}

// Installed at program start, before any schema run (main thread).
THLDBFillContactSearchNumbersFunc gFillContactSearchNumbers;
// Stays empty until HLDBSetDefaultPricegroups is called. Level88 tests it first and leaves out the
// operation of row 26 when nothing is installed, but still advances the progress.
THLDBDefaultPricegroupsFunc gDefaultPricegroups;

// One column to add with its index switch ("add, indexed").
struct TAdd {
    // Kept whole, because o.Add takes the definition and the index switch as two separate
    // arguments.
    THLDBAddColumnDef Column;
    bool Indexed = false;
};
// One column to retype.
struct TRetype {
    // Table and Column are views into string literals, so entries can be copied freely without any
    // question of lifetime.
    std::string_view Table;
    std::string_view Column;
    THLDBColumnRole Role;
    // Resolved together with Role by o.Type into the type text of the connected database; crString
    // with 200 asks for a string of 200 characters.
    int Length = 0;
};

// ================================================= level 87 =================================================
constexpr THLDBColumnDef kTodousers[] = {
    Key("todouser_nr"),           Col("todo_nr", crGUID),
    Col("user_nr", crGUID),       Col("notificationtype", crInteger),
    Col("creator_nr", crGUID),    Col("date_created", crDateTime),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
// active names no default here, while the state tables below give it 1, so an insert that wants a
// value in this column has to supply it.
constexpr THLDBColumnDef kNotecategory[] = {
    Key("notecategory_nr"),        Str("categoryname", 80),  Str("comment", 80),
    Col("color", crInteger),       Col("active", crInteger), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// An insert that leaves these columns out gets readonly 0, active 1, icon -1 and orderpos 0.
// Besides the key there is the integer projectstate_id, which Level87 indexes right after creating
// the table.
constexpr THLDBColumnDef kProjectstates[] = {
    Key("projectstate_nr"),          Str("projectstatename", 80),        Col("projectstate_id", crInteger),
    Col("comment", crMemo),          Col("readonly", crInteger, 0, "0"), Col("active", crInteger, 0, "1"),
    Col("icon", crInteger, 0, "-1"), Col("orderpos", crInteger, 0, "0"), Col("date_created", crDateTime),
    Col("creator_nr", crGUID),       Col("LastChangeBy_Nr", crGUID),     Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),  Col("lastchange", crDateTime),
};
// Same layout as kProjectstates, with the key, the name and the integer id named for task states.
// taskstate_id likewise gets its index straight after the table is created.
constexpr THLDBColumnDef kTaskstates[] = {
    Key("taskstate_nr"),
    Str("taskstatename", 80),
    Col("taskstate_id", crInteger),
    Col("comment", crMemo),
    Col("readonly", crInteger, 0, "0"),
    Col("active", crInteger, 0, "1"),
    Col("icon", crInteger, 0, "-1"),
    Col("orderpos", crInteger, 0, "0"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("LastChangeBy_Nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
};
// The order matters: the references below pick their table by position, and HLDBPatchLevel87Tables
// hands out the array in this same order.
constexpr THLDBTableDef kTables87[] = {
    {"todousers", kTodousers, {}, {}, true},
    {"notecategory", kNotecategory, {}, {}, true},
    {"projectstates", kProjectstates, {}, {}, true},
    {"taskstates", kTaskstates, {}, {}, true},
};
// Bound by index into kTables87. An entry put in front of another shifts these references without
// a compile error, so new tables belong at the end or the indexes must be moved along.
const THLDBTableDef& kTodousersTable = kTables87[0];
const THLDBTableDef& kNotecategoryTable = kTables87[1];
const THLDBTableDef& kProjectstatesTable = kTables87[2];
const THLDBTableDef& kTaskstatesTable = kTables87[3];

// row 4
constexpr TAdd kAdd87Notes[] = {
    {{"notes", "tablename", crString, 40, {}}, true},         {{"notes", "object_nr", crGUID, 0, {}}, true},
    {{"notes", "notecategory_nr", crGUID, 0, kEmpty}, false}, {{"notes", "project_nr", crGUID, 0, kEmpty}, true},
    {{"notes", "todo_nr", crGUID, 0, kEmpty}, true},
};
// rows 6 to 9
constexpr THLDBAddColumnDef kAdd87TodoUsersCurrency[] = {
    {"todo", "notecount", crInteger, 0, "0"}, {"todo", "attachmentcount", crInteger, 0, "0"},
    {"todo", "orderpos", crInteger, 0, "0"},  {"users", "title", crString, 20, {}},
    {"users", "photo", crBlob, 0, {}},        {"users", "nickname", crString, 20, {}},
};
// No default is named for currency_lcid and no update follows in this level, so the rows already
// there get no currency from this step.
constexpr THLDBAddColumnDef kAdd87Currency[] = {
    {"clients", "currency_lcid", crInteger, 0, {}},      {"catalogitems", "currency_lcid", crInteger, 0, {}},
    {"projectitems", "currency_lcid", crInteger, 0, {}}, {"invoices", "currency_lcid", crInteger, 0, {}},
    {"quotes", "currency_lcid", crInteger, 0, {}},       {"invoicereminders", "currency_lcid", crInteger, 0, {}},
};
// rows 10 to 12
constexpr THLDBAddColumnDef kAdd87Maincontact[] = {
    {"clients", "maincontact_nr", crGUID, 0, kEmpty},
    {"projects", "maincontact_nr", crGUID, 0, kEmpty},
};
// An array of one, because AddAll takes a range of definitions.
constexpr THLDBAddColumnDef kAdd87Clientnameaddress[] = {{"contacts", "clientnameaddress", crString, 200, {}}};
// Kept apart as a TAdd because this column needs an index, which a plain THLDBAddColumnDef cannot
// ask for.
constexpr TAdd kAdd87DocumentprojectsTodo{{"documentprojects", "todo_nr", crGUID, 0, kEmpty}, true};
// row 13
constexpr TRetype kRetype87Paymentterms[] = {
    {"quotes", "paymentterms", crString, 120},
    {"invoices", "paymentterms", crString, 120},
    {"clients", "paymentterms", crString, 120},
};
// rows 14 to 18
constexpr THLDBAddColumnDef kAdd87Invoices[] = {
    {"invoices", "totalbeforediscount", crMoney, 0, "0"},
    {"quotes", "totalbeforediscount", crMoney, 0, "0"},
    {"invoices", "vatpercentage", crFloat, 0, "0"},
    {"quotes", "vatpercentage", crFloat, 0, "0"},
    {"invoices", "ordernumber", crString, 80, {}},
    {"projectitems", "daterange_priceperhour", crMoney, 0, "0"},
    {"invoiceitems", "daterange_priceperhour", crMoney, 0, "0"},
    {"projectitems", "vatpercentage", crFloat, 0, {}},
};
// row 19
constexpr TRetype kRetype87Projectname{"projects", "projectname", crString, 200};
// rows 20 to 22
constexpr THLDBAddColumnDef kAdd87Gated[] = {
    {"contacts", "send_gift_christmas", crInteger, 0, "0"},
    {"projects", "budget", crMoney, 0, "0"},
    {"todo", "bugtrackingid", crString, 40, {}},
};
// row 23: the system column of each table's definitions, then its fields userdefined1 to userdefined10
struct TUserdefinedFields {
    // The table that receives the ten fields.
    std::string_view Table;
    // A memo column of the system row holding the field definitions for Table. It lasts only until
    // level 88, which copies its text to the table userfields and then drops the column.
    std::string_view SystemColumn;
};
// Four tables with ten fields each make 40 field additions, plus four additions to system. The
// definitions for clients are in the system column userfields, which is not added here but is
// moved by level 88 with the others.
constexpr TUserdefinedFields kUserdefined87[] = {
    {"projects", "userfields_projects"},
    {"invoices", "userfields_invoices"},
    {"quotes", "userfields_quotes"},
    {"contacts", "userfields_contacts"},
};
// AddUserdefined indexes this array with its counter, so a count above 10 would read past the end.
// Level 87 asks for 10, level 88 for 5.
constexpr std::string_view kUserdefinedNames[] = {
    "userdefined1", "userdefined2", "userdefined3", "userdefined4", "userdefined5",
    "userdefined6", "userdefined7", "userdefined8", "userdefined9", "userdefined10",
};
// row 24, in this order (ctilog twice: the second add finds the column)
constexpr std::string_view kStorniertvonTables[] = {
    "times",  "users",      "clients",      "contacts", "projecttypes", "projects",         "notes",
    "todo",   "history",    "projectitems", "invoices", "quotes",       "invoicereminders", "documents",
    "ctilog", "usergroups", "workgroups",   "ctilog",
};
// rows 27 to 29
constexpr THLDBAddColumnDef kAdd87Settings[] = {
    {"system", "globalusersettings", crMemo, 0, {}},
    {"users", "hasoutlook", crInteger, 0, "0"},
    {"users", "usertype", crInteger, 0, "0"},
};
// Added through AddUnlisted in row 29, unlike the columns of the arrays above.
constexpr THLDBAddColumnDef kAdd87InvoicesReminder{"invoices", "invoicereminder_nr", crGUID, 0, {}};

// row 32: a group holding the first right is given the second
constexpr std::string_view kProjectmanager = "{AAAEBFC1-A35B-4AD0-8575-0434439FF0A9}";
// Each line is a source right followed by the right it brings. The last two lines share one
// target, so either source is enough to receive it; those two sources are the same identifiers
// that level 88 names kProjectShow and kProjectEdit.
constexpr THLDBDerivedRightDef kDerivedRights87[] = {
    {"{A894C07D-2741-4709-9FBE-A256DFC8F11E}", "{6D541D32-938C-448D-BB48-2DD2D7C67B47}"},
    {"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}", "{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}"},
    {"{6454AEBD-656C-4E3E-A230-A1E41D594112}", "{54EE44FC-3093-47D4-9E89-374D2523223A}"},
    {"{8E8B55ED-2E21-4C03-923D-ADF737765737}", "{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}"},
    {"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", kProjectmanager},
    {"{529C4168-02E3-416A-A780-1DFD32E205EF}", kProjectmanager},
};

// ================================================= level 88 =================================================
constexpr THLDBColumnDef kUserfields[] = {
    Key("userfield_nr"),          Str("tablename", 40),          Col("fields", crMemo),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
// Two identifiers serve different references: pricegrouprates and pricetabledays carry
// pricetable_nr, while projects and clients get pricetable_id_nr. Code that joins to this table
// has to pick the column that matches the side it comes from.
constexpr THLDBColumnDef kPricetables[] = {
    Key("pricetable_nr"),
    Col("pricetable_id_nr", crGUID),
    Str("pricetablename", 120),
    Col("active", crInteger, 0, "1"),
    Col("dayfactorsactive", crInteger, 0, "0"),
    Col("currency_lcid", crInteger),
    Col("date_valid_from", crDateTime),
    Col("date_valid_to", crDateTime),
    Col("discountpercentage", crFloat, 0, "0"),
    Col("workgroup_nr", crGUID),
    Col("comment", crMemo),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// Ties a price group to a price table. A row inserted with only its identifiers gets billingunit
// 60 and 0 in fulltimestampmode and both thresholds, but priceperunit and priceperday name no
// default.
constexpr THLDBColumnDef kPricegrouprates[] = {
    Key("pricegrouprate_nr"),
    Col("pricetable_nr", crGUID),
    Col("pricegroup_nr", crGUID),
    Col("priceperunit", crMoney),
    Col("billingunit", crInteger, 0, "60"),
    Col("priceperday", crMoney),
    Col("fulltimestampmode", crInteger, 0, "0"),
    Col("fulltimestampthreshold", crInteger, 0, "0"),
    Col("priceperdaythreshold", crFloat, 0, "0"),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// The key pricegroup_nr is what users, userprojects and times refer to after row 22; the integer
// pricegroupid is a separate number and is not used by the updates of this level.
constexpr THLDBColumnDef kPricegroups[] = {
    Key("pricegroup_nr"),           Str("pricegroupname", 120),
    Col("pricegroupid", crInteger), Col("active", crInteger, 0, "1"),
    Col("comment", crMemo),         Col("workgroup_nr", crGUID),
    Col("creator_nr", crGUID),      Col("date_created", crDateTime),
    Col("storniert", crDateTime),   Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),  Col("lastchangeby_nr", crGUID),
};
// A plain link between a price group and a user, with an index on each side made in row 18. It has
// no storniertvon_nr or lastchangeby_nr, unlike the other price tables, so statements shared
// between them must not name those columns here.
constexpr THLDBColumnDef kPricegroupusers[] = {
    Key("pricegroupusers_nr"),     Col("pricegroup_nr", crGUID),    Col("user_nr", crGUID),
    Col("creator_nr", crGUID),     Col("date_created", crDateTime), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// Belongs to one price table through pricetable_nr, which is indexed in row 19. factor names no
// default, so an insert has to bring it.
constexpr THLDBColumnDef kPricetabledays[] = {
    Key("pricetableday_nr"),         Col("pricetable_nr", crGUID),     Col("weekday_start", crInteger),
    Col("weekday_end", crInteger),   Col("date_fromtime", crDateTime), Col("date_tilltime", crDateTime),
    Col("factor", crFloat),          Col("active", crInteger, 0, "1"), Col("creator_nr", crGUID),
    Col("date_created", crDateTime), Col("storniert", crDateTime),     Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),   Col("lastchangeby_nr", crGUID),
};
// shortcut holds at most five characters. The rows are referred to by times.activity_nr, which row
// 28 adds after this table exists.
constexpr THLDBColumnDef kActivities[] = {
    Key("activity_nr"),
    Str("activityname", 80),
    Str("shortcut", 5),
    Col("color", crInteger),
    Col("active", crInteger, 0, "1"),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// times and projectitems point here through bookingarchive_nr. The counts and amounts name no
// default, so whoever writes a row supplies them.
constexpr THLDBColumnDef kBookingarchives[] = {
    Key("bookingarchive_nr"),           Str("archivename", 80),          Col("comment", crMemo),
    Col("date_from", crDateTime),       Col("date_till", crDateTime),    Col("timestampcount", crInteger),
    Col("projectitemcount", crInteger), Col("timestampamount", crMoney), Col("projectitemamount", crMoney),
    Col("currency_lcid", crInteger),    Col("workgroup_nr", crGUID),     Col("creator_nr", crGUID),
    Col("date_created", crDateTime),    Col("storniert", crDateTime),    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),      Col("lastchangeby_nr", crGUID),
};
// Position decides which step creates a table: index 0 is row 13, indexes 1 to 4 are row 17, index
// 5 is row 19, index 6 is row 27 and index 7 is row 33. A table inserted in the middle moves all
// later ones to the wrong step.
constexpr THLDBTableDef kTables88[] = {
    {"userfields", kUserfields, {}, {}, false},          {"pricetables", kPricetables, {}, {}, true},
    {"pricegrouprates", kPricegrouprates, {}, {}, true}, {"pricegroups", kPricegroups, {}, {}, true},
    {"pricegroupusers", kPricegroupusers, {}, {}, true}, {"pricetabledays", kPricetabledays, {}, {}, true},
    {"activities", kActivities, {}, {}, true},           {"bookingarchives", kBookingarchives, {}, {}, true},
};
const THLDBTableDef& kUserfieldsTable = kTables88[0];
// row 17, in this order
const std::span<const THLDBTableDef> kPriceTables(kTables88 + 1, 4);
// Left out of kPriceTables because it is created two steps later, together with its own index.
const THLDBTableDef& kPricetabledaysTable = kTables88[5];
const THLDBTableDef& kActivitiesTable = kTables88[6];
const THLDBTableDef& kBookingarchivesTable = kTables88[7];

// rows 1 to 6
constexpr THLDBAddColumnDef kAdd88CatalogWorkgroup{"catalogitems", "created_workgroup_nr", crGUID, 0, {}};
// Used in two slices: the first two entries are row 3, the rest row 4. Each column is widened to
// 160 characters.
constexpr TRetype kRetype88[] = {
    {"contacts", "email1", crString, 160},
    {"contacts", "email2", crString, 160},
    {"rights", "rightname", crString, 160},
};
// The first three entries are row 5 and the remainder row 6. cti_phone has to come before row 7,
// which runs the installed contact function after a commit.
constexpr THLDBAddColumnDef kAdd88Templates[] = {
    {"quotes", "istemplate", crInteger, 0, "0"},
    {"invoices", "istemplate", crInteger, 0, "0"},
    {"projects", "istemplate", crInteger, 0, "0"},
    {"contacts", "cti_phone", crString, 160, {}},
};
// rows 8, 9
constexpr THLDBAddColumnDef kAdd88Secondincharge{"projects", "secondincharge_nr", crGUID, 0, kEmpty};
// Both columns are added with an index, so they go through AddEach and not AddAll, which has no
// index switch.
constexpr TAdd kAdd88Messaging[] = {
    {{"messaging", "tablename", crString, 40, {}}, true},
    {{"messaging", "objecttext", crString, 120, {}}, true},
};
// the user-field definitions of the system row (row 14) and its columns dropped (row 15)
constexpr std::string_view kUserfieldColumns[] = {
    "userfields", "userfields_contacts", "userfields_projects", "userfields_invoices", "userfields_quotes",
};
// rows 22, 23
constexpr TAdd kAdd88Prices[] = {
    {{"projects", "pricetable_id_nr", crGUID, 0, kEmpty}, true},
    {{"users", "pricegroup_nr", crGUID, 0, kEmpty}, true},
    {{"userprojects", "pricegroup_nr", crGUID, 0, kEmpty}, true},
    {{"times", "pricegroup_nr", crGUID, 0, kEmpty}, true},
};
// Separate from kAdd88Prices because it runs under rule N, while the four columns above run under
// rule A.
constexpr TAdd kAdd88ClientsPricetable{{"clients", "pricetable_id_nr", crGUID, 0, kEmpty}, true};
// row 28
constexpr TAdd kAdd88TimesActivity{{"times", "activity_nr", crGUID, 0, kEmpty}, true};
// row 29: userdefined1 to userdefined5 of each
constexpr std::string_view kUserdefined88[] = {"projectitems", "todo"};
// rows 30, 31
constexpr THLDBAddColumnDef kAdd88Invoicetype{"invoices", "invoicetype", crInteger, 0, "0"};
// Paired with its update statement in the table of row 31, so that column and filling stay
// together.
constexpr THLDBAddColumnDef kAdd88Quotetype{"quotes", "quotetype", crInteger, 0, "0"};
// row 32
constexpr THLDBAddColumnDef kAdd88Approval[] = {
    {"projectitems", "approvedby_nr", crGUID, 0, {}},
    {"projectitems", "date_approved", crDateTime, 0, {}},
    {"projectitems", "daterange_priceperhour_intern", crMoney, 0, {}},
};
// rows 34, 35
constexpr TAdd kAdd88Bookingarchive[] = {
    {{"times", "bookingarchive_nr", crGUID, 0, {}}, true},
    {{"projectitems", "bookingarchive_nr", crGUID, 0, {}}, true},
};
// None of these names a default and no update fills them, so existing time entries gain no booked
// amounts here. The currency is kept for the extern side only; total price, unit price and billing
// unit come as extern and intern pairs.
constexpr THLDBAddColumnDef kAdd88TimesBooking[] = {
    {"times", "ba_totalprice_extern", crMoney, 0, {}},      {"times", "ba_totalprice_intern", crMoney, 0, {}},
    {"times", "ba_currency_lcid_extern", crInteger, 0, {}}, {"times", "ba_priceperunit_intern", crMoney, 0, {}},
    {"times", "ba_priceperunit_extern", crMoney, 0, {}},    {"times", "ba_billingunit_extern", crInteger, 0, {}},
    {"times", "ba_billingunit_intern", crInteger, 0, {}},
};

// row 37: "Projekt anzeigen" and "Projekt bearbeiten" each give the four rights
constexpr std::string_view kProjectShow = "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";
// Already a source of level 87, where it brings kProjectmanager; here it brings four more rights.
constexpr std::string_view kProjectEdit = "{529C4168-02E3-416A-A780-1DFD32E205EF}";
// Two sources times four targets give eight lines. A group holding just one of the sources still
// receives all four targets.
constexpr THLDBDerivedRightDef kDerivedRights88[] = {
    {kProjectShow, "{ABC06B2B-D45E-420B-9919-D3029262D38E}"}, {kProjectShow, "{E84BD909-669E-4A9C-9B26-3638EFC531FC}"},
    {kProjectShow, "{442A6524-A6CE-4B2D-B552-71E269142FAE}"}, {kProjectShow, "{EFABFAE3-74AE-4AB5-9615-F8CA6AC78237}"},
    {kProjectEdit, "{ABC06B2B-D45E-420B-9919-D3029262D38E}"}, {kProjectEdit, "{E84BD909-669E-4A9C-9B26-3638EFC531FC}"},
    {kProjectEdit, "{442A6524-A6CE-4B2D-B552-71E269142FAE}"}, {kProjectEdit, "{EFABFAE3-74AE-4AB5-9615-F8CA6AC78237}"},
};

// ================================================= shared steps =================================================
THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
    return THLDBPatchLevelOps::P(values);
}

void AddEach(THLDBPatchLevelOps& o, std::span<const TAdd> adds, Rule rule) {
    // One Run for every column, so the rule is applied column by column and not once for the whole
    // list.
    for (const TAdd& add : adds) o.Run(rule, [&] { return o.Add(add.Column, add.Indexed); });
}

// An add whose failure leaves no line in the error list (the dialog still shows it).
bool AddUnlisted(THLDBPatchLevelOps& o, const THLDBAddColumnDef& col) {
    // Calls PatchDBAddField directly instead of o.Add, because this way no error list is passed
    // on. The definition therefore has to be taken apart here and its role turned into a database
    // type with o.Type.
    return PatchDBAddField(o.Connection(), S(col.Table), S(col.Column), o.Type(col.Role, col.Length), S(col.Default),
                           false, false, nullptr, true);
}

// Every retype is its own operation under rule A. A retype that must follow another rule or report
// differently, as projects.projectname does, cannot go through here.
void Retypes(THLDBPatchLevelOps& o, std::span<const TRetype> retypes) {
    for (const TRetype& r : retypes) o.Run(Rule::A, [&] { return o.Retype(r.Table, r.Column, r.Role, r.Length); });
}

// The fields userdefined1 to userdefined<count>, string(80), of the table.
void AddUserdefined(THLDBPatchLevelOps& o, std::string_view table, int count, Rule rule) {
    // The definition is built inside the lambda from views into constants, so nothing in it
    // outlives its source. count must not exceed the ten names in kUserdefinedNames.
    for (int i = 0; i < count; ++i) o.Run(rule, [&] { return o.Add({table, kUserdefinedNames[i], crString, 80, {}}); });
}

// A create statement under its rule; showErrors: the database-error message on failure.
bool CreateTable(THLDBPatchLevelOps& o, const THLDBTableDef& table, Rule rule, bool showErrors) {
    // Returns what Run reports; the level functions ignore it and leave the outcome to the rule.
    // An index on the new table must be created after this call.
    return o.Run(rule, [&] { return o.CreateTable(table, showErrors); });
}

// "Datensätze anlegen" (only while the level may go on), then the rights catalogue under rule A.
void RightsStep(THLDBPatchLevelOps& o) {
    // Only the text depends on ContinueAfterError. The operation itself is handed to Run either
    // way, and Run applies the rule.
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    o.Run(Rule::A, [&] { return o.Rights(); });
}

// The derived rights: every row of the query over the lines' sources gives each line whose source it holds to the
// row's group (one insert per source row, no test whether the group holds the right already; no message).
void DerivedRights(THLDBPatchLevelOps& o, std::span<const THLDBDerivedRightDef> lines, const std::string& groupBy) {
    // Several lines can share a source, so each source is collected once. The eight lines of
    // kDerivedRights88 shrink to two sources, and the query asks for two rights instead of eight.
    std::vector<std::string> sources;
    for (const THLDBDerivedRightDef& d : lines)
        if (std::find(sources.begin(), sources.end(), S(d.Source)) == sources.end()) sources.push_back(S(d.Source));
    // Built next to its parameters so that names and values agree. lines must not be empty: the
    // condition would read "and ()", which is not valid SQL.
    std::string where;
    THLDBParams p;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // Numbered from 1. Two sources give "right_nr = :right1 or right_nr = :right2", and the
        // surrounding parentheses keep the "or" from escaping the storniert test.
        const std::string name = "right" + IntToStr(static_cast<int>(i + 1));
        where += (i == 0 ? "right_nr = :" : " or right_nr = :") + name;
        p.Add(name, Variant(sources[i]));
    }
    struct TGrant {
        std::string Group, Right;
    };
    // The grants are gathered first and written after the query has been read to its end. The
    // inserts go into the same table, so writing inside the loop could let new rows turn up among
    // those still to be read.
    std::vector<TGrant> grants;
    THLDBQueryPtr q = HLDBOpenSql(o.Connection(),
                                  "select right_nr,usergroup_nr from usergrouprights where storniert is null and (" +
                                      where + ") " + groupBy,
                                  p, true);
    // Without a query object there is nothing to grant, and the insert loop below has no work.
    if (q)
        for (q->First(); !q->Eof(); q->Next()) {
            // The identifier as stored decides which lines apply. One row may match several: a row
            // holding kProjectShow fits four lines of kDerivedRights88 and yields four grants, all
            // for the group of that row.
            const std::string right = q->Fields(0).AsString();
            for (const THLDBDerivedRightDef& d : lines)
                if (SameText(right, S(d.Source))) grants.push_back({q->Fields(1).AsString(), S(d.Target)});
        }
    // Each grant gets a fresh identifier. The result of an insert is not looked at, so one that
    // reports failure does not keep the remaining grants from being tried.
    for (const TGrant& g : grants)
        o.Quiet("INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,LastChange) "
                "values(:nr,:usergroup,:right,:utcnow)",
                P({{"nr", Variant(CreateGUIDString())}, {"usergroup", Variant(g.Group)}, {"right", Variant(g.Right)}}));
}

// ================================================= level 87 =================================================
void Level87(THLDBPatchLevelOps& o) {
    // The rows run strictly in order: add or create, commit, then fill. The progress calls stand
    // outside Run, so a full pass makes 32 of them whatever the individual operations report;
    // adding or removing a row changes that sum.
    THLADConnection* c = o.Connection();
    // Handed to most table creations below: the database-error message appears only when the
    // caller did not ask for errors to be ignored.
    const bool showErrors = !o.Result().IgnoreErrors();
    const Variant empty = V(kEmpty);
    // 1, 2
    CreateTable(o, kTodousersTable, Rule::R, showErrors);
    // The index needs the table from the line before, so the creation must stay first.
    o.Run(Rule::R, [&] { return o.CreateIndex("todousers", "todo_nr"); });
    o.Run(Rule::R, [&] { return o.CreateIndex("todousers", "user_nr"); });
    PatchlevelProgressStep();
    // 3
    CreateTable(o, kNotecategoryTable, Rule::S, showErrors);
    PatchlevelProgressStep();
    // 4, 5
    AddEach(o, kAdd87Notes, Rule::A);
    PatchlevelProgressStep();
    // The columns just added have to be committed before the updates below can name them, since
    // Firebird makes schema changes usable only at commit. The same pattern returns before every
    // block that writes data.
    PatchlevelProgressCommitSchemaChanges(c);
    // client_nr is not among the columns added above; its null rows are filled along with the
    // others. Only rows still null are written, so a second pass leaves filled values and their
    // lastchange alone. project_nr also replaces a blank text.
    for (const char* sql : {
             "update notes set notecategory_nr = :nr,lastchange = :utcnow where notecategory_nr is null",
             "update notes set client_nr = :nr,lastchange = :utcnow where client_nr is null",
             "update notes set project_nr = :nr,lastchange = :utcnow where project_nr is null or project_nr = :blank",
             "update notes set todo_nr = :nr,lastchange = :utcnow where todo_nr is null",
         })
        o.Run(Rule::N, [&] {
            THLDBParams p = P({{"nr", empty}});
            // Only the statement for project_nr contains :blank. Adding the parameter by looking
            // at the text keeps the other three from receiving a value they have no place for.
            if (std::string_view(sql).find(":blank") != std::string_view::npos) p.Add("blank", Variant(std::string()));
            return o.Quiet(sql, p);
        });
    PatchlevelProgressStep();
    // 6, 7
    o.AddAll(std::span(kAdd87TodoUsersCurrency).first(3), Rule::A);
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd87TodoUsersCurrency).subspan(3), Rule::A);
    PatchlevelProgressStep();
    // 8
    PatchlevelProgressCommitSchemaChanges(c);
    // Turns null into an empty text, so nickname and title can be compared and joined without a
    // null test. photo, added in the same step, is left as it is.
    for (const char* sql : {"update users set nickname = :none,lastchange = :utcnow where nickname is null",
                            "update users set title = :none,lastchange = :utcnow where title is null"})
        o.Run(Rule::N, [&] { return o.Quiet(sql, P({{"none", Variant(std::string())}})); });
    PatchlevelProgressStep();
    // 9
    o.AddAll(kAdd87Currency, Rule::A);
    PatchlevelProgressStep();
    // 10
    o.AddAll(kAdd87Maincontact, Rule::A);
    // maincontact_nr must be usable in both tables before it is filled. Level 88 runs the same two
    // updates again in row 11, where they touch only rows that are null at that time.
    PatchlevelProgressCommitSchemaChanges(c);
    for (const char* sql :
         {"update clients set maincontact_nr = :nr,lastchange = :utcnow where maincontact_nr is null",
          "update projects set maincontact_nr = :nr,lastchange = :utcnow where maincontact_nr is null"})
        o.Run(Rule::N, [&] { return o.Quiet(sql, P({{"nr", empty}})); });
    PatchlevelProgressStep();
    // 11
    o.AddAll(kAdd87Clientnameaddress, Rule::A);
    PatchlevelProgressStep();
    // 12
    o.Run(Rule::A, [&] { return o.Add(kAdd87DocumentprojectsTodo.Column, kAdd87DocumentprojectsTodo.Indexed); });
    PatchlevelProgressCommitSchemaChanges(c);
    o.Run(Rule::N, [&] {
        return o.Quiet("update documentprojects set todo_nr = :nr,lastchange = :utcnow where todo_nr is null",
                       P({{"nr", empty}}));
    });
    PatchlevelProgressStep();
    // 13
    Retypes(o, kRetype87Paymentterms);
    PatchlevelProgressStep();
    // 14 to 18
    o.AddAll(std::span(kAdd87Invoices).first(2), Rule::A);
    PatchlevelProgressStep();
    // The slices follow the positions in kAdd87Invoices: 0 and 1, 2 and 3, 4, 5 and 6, then
    // everything from 7 on. An entry appended at the end joins the last slice; one inserted
    // earlier shifts all slices after it.
    o.AddAll(std::span(kAdd87Invoices).subspan(2, 2), Rule::A);
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd87Invoices).subspan(4, 1), Rule::A);
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd87Invoices).subspan(5, 2), Rule::A);
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd87Invoices).subspan(7), Rule::A);
    PatchlevelProgressStep();
    // 19: the retype counts, its failure leaves no line in the error list
    o.Run(Rule::A, [&] {
        // Goes straight to PatchDBChangeFieldType with no error list, in the manner of
        // AddUnlisted, because Retypes would report through o.
        const TRetype& r = kRetype87Projectname;
        return PatchDBChangeFieldType(c, S(r.Table), S(r.Column), o.Type(r.Role, r.Length), std::string(), false,
                                      nullptr);
    });
    PatchlevelProgressStep();
    // 20 to 22
    for (const THLDBAddColumnDef& col : kAdd87Gated) {
        // Each of the three columns is a step of its own, so the loop advances the progress three
        // times.
        o.Run(Rule::R, [&] { return o.Add(col); });
        PatchlevelProgressStep();
    }
    // 23
    for (const TUserdefinedFields& t : kUserdefined87) {
        // The definition column goes into system before the ten fields of the table it describes.
        // All eleven additions run separately, so a field missing after a partial run can be added
        // by the next one.
        o.Run(Rule::S, [&] { return o.Add({"system", t.SystemColumn, crMemo, 0, {}}); });
        AddUserdefined(o, t.Table, 10, Rule::S);
    }
    PatchlevelProgressStep();
    // 24
    for (std::string_view table : kStorniertvonTables)
        o.Run(Rule::N, [&] { return AddUnlisted(o, {table, "storniertvon_nr", crGUID, 0, {}}); });
    PatchlevelProgressStep();
    // 25, 26
    CreateTable(o, kProjectstatesTable, Rule::A, showErrors);
    // projectstate_id is not the key, so it gets no index from the table creation and needs this
    // one.
    o.Run(Rule::R, [&] { return o.CreateIndex("projectstates", "projectstate_id"); });
    PatchlevelProgressStep();
    CreateTable(o, kTaskstatesTable, Rule::A, true);
    o.Run(Rule::R, [&] { return o.CreateIndex("taskstates", "taskstate_id"); });
    PatchlevelProgressStep();
    // 27, 28
    o.AddAll(std::span(kAdd87Settings).first(1), Rule::A);
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd87Settings).subspan(1), Rule::A);
    PatchlevelProgressStep();
    // 29
    o.Run(Rule::N, [&] { return AddUnlisted(o, kAdd87InvoicesReminder); });
    PatchlevelProgressStep();
    // 30: the default rows of the new tables (Firebird writes rows only into committed tables)
    PatchlevelProgressCommitSchemaChanges(c);
    // The helpers' outcome is not used: the operation reports true once both have returned, so
    // only an exception can make it fail.
    o.Run(Rule::N, [&] {
        HLDBDefaultProjectstates(c);
        HLDBDefaultTaskstates(c);
        return true;
    });
    PatchlevelProgressStep();
    // Kept in an operation apart from the states, so the note categories are an entry of their own
    // for the rule.
    o.Run(Rule::N, [&] {
        HLDBDefaultNotecategories(c, false);
        return true;
    });
    PatchlevelProgressStep();
    // 31, 32
    RightsStep(o);
    PatchlevelProgressStep();
    // Runs after the rights catalogue has been dealt with. Grouping by group and right makes a
    // source count once for each group, even when the group holds it in two live rows.
    o.Run(Rule::N, [&] {
        DerivedRights(o, kDerivedRights87, "group by usergroup_nr,right_nr");
        return true;
    });
    PatchlevelProgressStep();
}

// ================================================= level 88 =================================================
// Row 12: a live client whose main contact is still the empty identifier gets its oldest live contact (by
// date_created); one without contacts keeps the empty identifier. lastchange is not touched.
void MainContactsOfClients(THLDBPatchLevelOps& o) {
    // Depends on row 11 having run: the selection compares with the empty identifier, and a client
    // whose maincontact_nr is null would not match.
    THLADConnection* c = o.Connection();
    // All clients are read before the first update, because the updates change the very column the
    // query selects on.
    std::vector<std::string> clients;
    THLDBQueryPtr q = HLDBOpenSql(c, "select client_nr from clients where storniert is null and maincontact_nr = :nr",
                                  P({{"nr", V(kEmpty)}}), true);
    if (q)
        for (q->First(); !q->Eof(); q->Next()) clients.push_back(q->Fields(0).AsString());
    for (const std::string& client : clients) {
        // Only the first row of the ordered result is used, which makes it the oldest contact.
        // With contacts created on day 3 and day 8, the one of day 3 wins. The empty identifier
        // comes back when there is no live contact.
        const std::string contact = HLDBOpenSQLFieldValue(
            c, "select contact_nr from contacts where storniert is null and client_nr = :client order by date_created",
            P({{"client", Variant(client)}}), std::string(), S(kEmpty), true);
        if (contact == kEmpty) continue; // nothing to write: the row keeps the empty identifier
        // Overwrites only clients selected above, so a main contact chosen earlier is kept.
        o.Loud("update clients set maincontact_nr = :contact where client_nr = :client",
               P({{"contact", Variant(contact)}, {"client", Variant(client)}}));
    }
}

// The lines of a text (CR LF, LF or CR each end a line; a last line without break counts).
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // The LF after a CR is skipped, so the pair ends one line, not two. "a", CR, LF, CR, LF,
        // "b" gives "a", an empty line and "b"; LF followed by CR counts as two ends.
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    // Text that ends with a break adds no further empty line, and empty text gives no lines at
    // all, which the caller takes as nothing to store.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Stores the definition lines of the table named by the key (the text after the first "_", clients when there is
// none) in `userfields`: the row of that table updated, or inserted with a new identifier. A failing statement
// raises.
void WriteUserdefFields(THLADConnection* c, const std::vector<std::string>& lines, std::string_view key) {
    // "userfields_contacts" has its first underscore at index 10, so the table is "contacts".
    // "userfields" has none and leaves the name empty.
    const std::size_t underscore = key.find('_');
    std::string table = underscore == std::string_view::npos ? std::string() : S(key.substr(underscore + 1));
    // Cuts at the next underscore, so "userfields_a_b" would give "a". When there is no second
    // underscore, find returns npos and the whole name stays.
    table = table.substr(0, table.find('_'));
    // The system column userfields holds the definitions for clients without saying so in its
    // name; this is where they get their table.
    if (table.empty()) table = "clients";
    std::string text;
    // Every line ends with CR LF, the last one too, so text that used bare LF or CR is stored in
    // one uniform form.
    for (const std::string& line : lines) text += line + "\r\n";
    const THLDBParams p = P({{"tablename", Variant(table)}, {"fields", Variant(text)}});
    // Both statements report their row count here. It is not examined; failure shows as an
    // exception, which the caller turns into a rollback.
    std::int64_t rows = 0;
    // Looking for the row first makes a repeated move overwrite the definitions of a table instead
    // of adding a second row for it.
    if (HLDBOpenSqlCheck(c, "select userfield_nr from userfields where tablename = :tablename", p, false))
        HLDBExecuteParams("update userfields set fields = :fields,lastchange = :utcnow where tablename = :tablename",
                          rows, c, p);
    else
        HLDBExecuteParams(
            "insert into userfields (userfield_nr,tablename,fields,lastchange) "
            "values (:nr,:tablename,:fields,:utcnow)",
            rows, c,
            P({{"nr", Variant(CreateGUIDString())}, {"tablename", Variant(table)}, {"fields", Variant(text)}}));
}

// Row 14: each user-field column of the system row into `userfields` (an empty one writes nothing). True when
// every column was read and stored. The moves are one transaction of their own (a savepoint inside the level's,
// where the level runs in one): a failure is listed and undoes the moves made so far, so that the definitions stay
// in the system row alone and a later run moves them again.
bool MoveUserfieldDefinitions(const THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    // Stands outside the try block, so a transaction that could not be started is not rolled back;
    // the exception leaves this method.
    c->StartTransaction();
    try {
        for (std::string_view column : kUserfieldColumns) {
            // A column name cannot be bound as a parameter, so it is joined into the statement. It
            // comes from the constant list, not from data.
            const Variant value =
                HLDBOpenSQLFieldValueVariant(c, "select " + S(column) + " from {id system}", Variant(std::string()));
            // Null and empty text both end as no lines, and the table then gets no row. A text
            // consisting of one line break is one empty line and is stored.
            const std::vector<std::string> lines = TextLines(value.IsNull() ? std::string() : value.AsString());
            if (!lines.empty()) WriteUserdefFields(c, lines, column);
        }
        // Inside the try block on purpose: a commit that raises is listed and rolled back like a
        // failed move, and the caller then keeps the old columns.
        c->Commit();
        return true;
    } catch (const std::exception& e) {
        // The error is listed before the rollback is tried, so the original cause is recorded even
        // if undoing the moves fails as well.
        o.Errors().push_back(std::string("FEHLER: Die Benutzerfelder wurden nicht in die Tabelle userfields "
                                         "übernommen, die Felder der Systemtabelle bleiben erhalten: ") +
                             e.what());
        HLLog("Patchlevel 88: user-field definitions not moved, the system columns are kept: " + std::string(e.what()));
    }
    // A failing rollback adds its own line instead of leaving this method as an exception; the
    // result is false either way.
    try {
        c->Rollback();
    } catch (const std::exception& e) {
        o.Errors().push_back(std::string("FEHLER: ") + e.what());
    }
    return false;
}

// Runs the rows of level 88 in order, with the same pattern of schema change, commit and filling
// as Level87. Three parts are conditional: the contact function and the move of the user-field
// definitions need a result that is still good, and dropping the old columns also needs a
// successful move. The progress calls stand outside these conditions, so a full pass always makes
// 35.
void Level88(THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    const bool showErrors = !o.Result().IgnoreErrors();
    const Variant empty = V(kEmpty);
    // The name bound for the placeholder rows; those rows are found by their identifier and need
    // no text.
    const Variant none = Variant(std::string());
    // 1, 2
    o.Run(Rule::A, [&] { return o.Add(kAdd88CatalogWorkgroup); });
    PatchlevelProgressCommitSchemaChanges(c);
    // Catalogue items from before this level have no creating workgroup and are given the default
    // workgroup of level 84, so that workgroup's row has to come from the earlier level.
    o.Run(Rule::N, [&] {
        return o.Loud("update catalogitems set created_workgroup_nr = :workgroup where created_workgroup_nr is null",
                      P({{"workgroup", V(kDefaultWorkgroup)}}));
    });
    PatchlevelProgressStep();
    // 3, 4
    Retypes(o, std::span(kRetype88).first(2));
    PatchlevelProgressStep();
    Retypes(o, std::span(kRetype88).subspan(2));
    PatchlevelProgressStep();
    // 5, 6
    o.AddAll(std::span(kAdd88Templates).first(3), Rule::A);
    PatchlevelProgressStep();
    o.AddAll(std::span(kAdd88Templates).subspan(3), Rule::A);
    PatchlevelProgressStep();
    // 7: only while the flag is set
    PatchlevelProgressCommitSchemaChanges(c);
    // Skipped when an earlier operation has cleared the result or no function was installed. The
    // commit before it makes cti_phone available.
    if (o.Result().Ok() && gFillContactSearchNumbers) o.Run(Rule::N, [&] { return gFillContactSearchNumbers(c); });
    PatchlevelProgressStep();
    // 8
    o.Run(Rule::A, [&] { return o.Add(kAdd88Secondincharge); });
    PatchlevelProgressCommitSchemaChanges(c);
    // Projects from before this level get the empty identifier; rows that already have a value
    // keep it and their lastchange.
    o.Run(Rule::N, [&] {
        return o.Quiet(
            "update projects set secondincharge_nr = :nr,lastchange = :utcnow where secondincharge_nr is null",
            P({{"nr", empty}}));
    });
    PatchlevelProgressStep();
    // 9
    AddEach(o, kAdd88Messaging, Rule::A);
    PatchlevelProgressStep();
    // 10, 11
    PatchlevelProgressCommitSchemaChanges(c);
    // Gives the empty identifier a contact row of its own, belonging to the client with the empty
    // identifier. storniert is filled at once, so queries for live rows, such as the one in
    // MainContactsOfClients, pass over it.
    o.Run(Rule::N, [&] {
        return o.Quiet("INSERT INTO contacts (contact_nr,client_nr,storniert,lastchange,date_created,name) "
                       "VALUES(:nr,:nr,:now,:utcnow,:now,:name) ",
                       P({{"nr", empty}, {"name", none}}));
    });
    PatchlevelProgressStep();
    // Must precede row 12, which finds clients by the empty identifier and would miss those still
    // null.
    for (const char* sql :
         {"update clients set maincontact_nr = :nr,lastchange = :utcnow where maincontact_nr is null",
          "update projects set maincontact_nr = :nr,lastchange = :utcnow where maincontact_nr is null"})
        o.Run(Rule::N, [&] { return o.Quiet(sql, P({{"nr", empty}})); });
    PatchlevelProgressStep();
    // 12
    o.Run(Rule::N, [&] {
        MainContactsOfClients(o);
        return true;
    });
    PatchlevelProgressStep();
    // 13 to 15: only while the flag is set
    CreateTable(o, kUserfieldsTable, Rule::R, false);
    // Needed between creating userfields and writing to it, as Firebird accepts rows only in a
    // committed table.
    PatchlevelProgressCommitSchemaChanges(c);
    // the old columns go only once their definitions are stored in their own table
    bool moved = false;
    // moved stays false when the result is already bad, when the move fails or when Run does not
    // report success; in each of these cases the system columns survive.
    if (o.Result().Ok()) moved = o.Run(Rule::T, [&] { return MoveUserfieldDefinitions(o); });
    PatchlevelProgressStep();
    // This is the only place where data could be lost: the definitions exist in userfields alone
    // once the columns are gone. Neither condition may be dropped, and the move must stay before
    // it.
    if (o.Result().Ok() && moved)
        o.Run(Rule::T, [&] {
            for (std::string_view column : kUserfieldColumns) o.DropColumn("system", column);
            return true;
        });
    PatchlevelProgressStep();
    // 16
    o.Run(Rule::N, [&] {
        // The workgroup counterpart of the placeholder contact: created already marked in
        // storniert, so it does not appear among live workgroups.
        return o.Quiet("INSERT INTO workgroups (workgroup_nr,storniert,lastchange,date_created,groupname) "
                       "VALUES(:nr,:now,:utcnow,:now,:name) ",
                       P({{"nr", empty}, {"name", none}}));
    });
    PatchlevelProgressStep();
    // 17 to 19
    for (const THLDBTableDef& table : kPriceTables) CreateTable(o, table, Rule::R, showErrors);
    PatchlevelProgressStep();
    // Both directions of the link are indexed: the users of a price group and the price groups of
    // a user.
    o.Run(Rule::R, [&] { return o.CreateIndex("pricegroupusers", "pricegroup_nr"); });
    o.Run(Rule::R, [&] { return o.CreateIndex("pricegroupusers", "user_nr"); });
    PatchlevelProgressStep();
    CreateTable(o, kPricetabledaysTable, Rule::R, showErrors);
    o.Run(Rule::R, [&] { return o.CreateIndex("pricetabledays", "pricetable_nr"); });
    PatchlevelProgressStep();
    // 20, 21: the placeholders
    PatchlevelProgressCommitSchemaChanges(c);
    // Sets pricetable_nr and pricetable_id_nr to the same empty identifier, so a reference through
    // either column meets this row. :now and :utcnow are not bound here.
    o.Run(Rule::N, [&] {
        return o.Quiet("INSERT INTO pricetables (pricetable_nr,pricetable_id_nr,storniert,lastchange,date_created,"
                       "pricetablename) VALUES(:nr,:nr,:now,:utcnow,:now,:name) ",
                       P({{"nr", empty}, {"name", none}}));
    });
    // The price group that times refer to when row 25 fills their empty pricegroup_nr.
    o.Run(Rule::N, [&] {
        return o.Quiet("INSERT INTO pricegroups (pricegroup_nr,storniert,lastchange,date_created,pricegroupname) "
                       "VALUES(:nr,:now,:utcnow,:now,:name) ",
                       P({{"nr", empty}, {"name", none}}));
    });
    PatchlevelProgressStep();
    // 22, 23
    AddEach(o, kAdd88Prices, Rule::A);
    PatchlevelProgressStep();
    o.Run(Rule::N, [&] { return o.Add(kAdd88ClientsPricetable.Column, kAdd88ClientsPricetable.Indexed); });
    PatchlevelProgressStep();
    // 24, 25
    PatchlevelProgressCommitSchemaChanges(c);
    const Variant pricegroup = V(HLDBDefaultPricegroupNr);
    // New columns of users may hold the empty identifier from their default as well as null, so
    // both are replaced by the default price group. A user who already has a real price group
    // keeps it.
    o.Run(Rule::N, [&] {
        return o.Quiet("update users set pricegroup_nr = :pricegroup,lastchange = :utcnow where pricegroup_nr is null "
                       "or pricegroup_nr = :nr ",
                       P({{"pricegroup", pricegroup}, {"nr", empty}}));
    });
    // Narrower than the update of users: only null is replaced, and an assignment holding the
    // empty identifier keeps it.
    o.Run(Rule::N, [&] {
        return o.Quiet(
            "update userprojects set pricegroup_nr = :pricegroup,lastchange = :utcnow where pricegroup_nr is null",
            P({{"pricegroup", pricegroup}}));
    });
    PatchlevelProgressStep();
    // Here null becomes the empty identifier, not the default price group or a default price
    // table, so these rows carry no choice of their own.
    for (const char* sql :
         {"update projects set pricetable_id_nr = :nr,lastchange = :utcnow where pricetable_id_nr is null",
          "update times set pricegroup_nr = :nr,lastchange = :utcnow where pricegroup_nr is null",
          "update clients set pricetable_id_nr = :nr,lastchange = :utcnow where pricetable_id_nr is null"})
        o.Run(Rule::N, [&] { return o.Quiet(sql, P({{"nr", empty}})); });
    PatchlevelProgressStep();
    // 26
    if (gDefaultPricegroups) o.Run(Rule::N, [&] { return gDefaultPricegroups(c); });
    PatchlevelProgressStep();
    // 27, 28
    CreateTable(o, kActivitiesTable, Rule::R, showErrors);
    PatchlevelProgressStep();
    o.Run(Rule::A, [&] { return o.Add(kAdd88TimesActivity.Column, kAdd88TimesActivity.Indexed); });
    PatchlevelProgressCommitSchemaChanges(c);
    // Time entries without an activity get the empty identifier, after the commit has made the new
    // column usable.
    o.Run(Rule::N, [&] {
        return o.Quiet("update times set activity_nr = :nr,lastchange = :utcnow where activity_nr is null",
                       P({{"nr", empty}}));
    });
    PatchlevelProgressStep();
    // Needs the table from row 27 committed, which the commit before the update above has seen to.
    o.Run(Rule::N, [&] {
        HLDBDefaultActivities(c, false);
        return true;
    });
    PatchlevelProgressStep();
    // 29
    for (std::string_view table : kUserdefined88) AddUserdefined(o, table, 5, Rule::S);
    PatchlevelProgressStep();
    // 30, 31
    const std::pair<const THLDBAddColumnDef*, const char*> types[] = {
        {&kAdd88Invoicetype, "update invoices set invoicetype = :type,lastchange = :utcnow where invoicetype is null"},
        {&kAdd88Quotetype, "update quotes set quotetype = :type,lastchange = :utcnow where quotetype is null"},
    };
    // Each type column is added, committed and filled before the next one starts, so the update
    // never names a column that is still uncommitted.
    for (const auto& [col, sql] : types) {
        // The init capture gives the lambda an ordinary variable of its own in place of the
        // structured binding; the update below does the same with sql.
        o.Run(Rule::A, [&, col = col] { return o.Add(*col); });
        PatchlevelProgressCommitSchemaChanges(c);
        // Rows from before the level may still be null after the add; they are given type 0, the
        // same value as the column's default.
        o.Run(Rule::N, [&, sql = sql] { return o.Quiet(sql, P({{"type", Variant(0)}})); });
        PatchlevelProgressStep();
    }
    // 32
    o.AddAll(kAdd88Approval, Rule::A);
    PatchlevelProgressStep();
    // 33 to 35
    CreateTable(o, kBookingarchivesTable, Rule::R, showErrors);
    PatchlevelProgressStep();
    // Comes after the archive table is created, so the column is not introduced before the table
    // it points at.
    AddEach(o, kAdd88Bookingarchive, Rule::A);
    PatchlevelProgressStep();
    o.AddAll(kAdd88TimesBooking, Rule::A);
    PatchlevelProgressStep();
    // 36, 37
    RightsStep(o);
    PatchlevelProgressStep();
    // With an empty grouping text every live row that holds a source is read by itself, unlike in
    // level 87. As there, the rights catalogue goes first.
    o.Run(Rule::N, [&] {
        DerivedRights(o, kDerivedRights88, std::string());
        return true;
    });
    PatchlevelProgressStep();
}

} // namespace

// Must be called before HLDBPatchLevel88 runs, or row 7 is left out. A later call replaces the
// function, and an empty one switches the row off again.
void HLDBSetFillContactSearchNumbers(THLDBFillContactSearchNumbersFunc func) {
    gFillContactSearchNumbers = std::move(func);
}
// Same contract as above, for row 26. There is no lock on the variable, so it is not to be set
// while a level is running.
void HLDBSetDefaultPricegroups(THLDBDefaultPricegroupsFunc func) {
    gDefaultPricegroups = std::move(func);
}

// The span points at constant data with static lifetime, so callers may keep it. The order is the
// order of creation.
std::span<const THLDBTableDef> HLDBPatchLevel87Tables() {
    return kTables87;
}
// Covers all eight tables, including those created one by one between other steps.
std::span<const THLDBTableDef> HLDBPatchLevel88Tables() {
    return kTables88;
}
// Gives the same lines that row 32 works with, so a caller comparing rights sees exactly what the
// level grants.
std::span<const THLDBDerivedRightDef> HLDBPatchLevel87DerivedRights() {
    return kDerivedRights87;
}
std::span<const THLDBDerivedRightDef> HLDBPatchLevel88DerivedRights() {
    return kDerivedRights88;
}
// The columns of the system table that are gone after a complete level 88; they remain when their
// definitions could not be moved.
std::span<const std::string_view> HLDBPatchLevel88UserfieldColumns() {
    return kUserfieldColumns;
}

// Level87 holds only the operations. The shared runner receives it with the level number and the
// step count, and its result is returned unchanged.
bool HLDBPatchLevel87(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 87, HLDBPatchLevel87Steps, ignoreErrors, Level87);
}

// Built like level 87. The two functions set with the setters above are read while Level88 runs,
// not when this call is prepared.
bool HLDBPatchLevel88(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 88, HLDBPatchLevel88Steps, ignoreErrors, Level88);
}

} // namespace hl
