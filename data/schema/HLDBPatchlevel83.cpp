// Upgrade level 83, its operations in order, each with its counting rule; every value bound as a parameter.
#include "data/schema/HLDBPatchlevel83.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBPatchlevelOps.h"
#include "data/schema/HLDBRights.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <map>
#include <vector>

namespace hl {

namespace {

using namespace schemadata;
using Rule = THLDBPatchRule;

// The single value for "no record" in this level. It goes into the placeholder rows, some column
// defaults and the updates below; they have to agree on it, or the filled columns no longer meet
// the placeholder rows they refer to.
constexpr std::string_view kEmpty = HLEmptyGuid;

// --- primary keys (row 2) ---
constexpr THLDBPrimaryKeyDef kPrimaryKeys[] = {
    {"clients", "client_nr"},
    {"users", "user_nr"},
    {"projects", "project_nr"},
    {"times", "times_nr"},
    {"todo", "todo_nr"},
    {"projecttypes", "projecttype_nr"},
    {"history", "history_nr"},
    {"contacts", "contact_nr"},
    {"userprojects", "userproject_nr"},
    {"system", "system_nr"},
    {"Syncclients", "syncclient_nr"},
    {"reminders", "reminder_nr"},
    {"projectitems", "projectitem_nr"},
    {"documents", "document_nr"},
    {"itemunits", "itemunit_nr"},
    {"notes", "note_nr"},
    {"catalogitems", "catalogitem_nr"},
    {"documentfolders", "documentfolder_nr"},
};

// --- added columns, by the rows of the level ---
constexpr THLDBAddColumnDef kAddContacts[] = {
    {"contacts", "state", crString, 40, {}},
    {"contacts", "firstname", crString, 40, {}},
    {"contacts", "send_card_birthday", crInteger, 0, "0"},
    {"contacts", "send_card_christmas", crInteger, 0, "0"},
};
// Kept apart from kAddContacts because Run drops the old title column first, and does both only
// off SQLite.
constexpr THLDBAddColumnDef kAddContactsTitle[] = {{"contacts", "title", crString, 20, {}}};
// Run adds these in order under one rule. The last field is the default: whole numbers start at 0,
// while dates, coordinates and texts have none, so rows already present hold null there.
constexpr THLDBAddColumnDef kAddRows15To24[] = {
    {"userprojects", "minutesestimated", crInteger, 0, "0"},
    {"times", "pausedsince", crDateTime, 0, {}},
    {"users", "activeprojectpausemode", crInteger, 0, "0"},
    {"users", "loginmode", crInteger, 0, "0"},
    {"system", "databasename", crString, 80, {}},
    {"updatelog", "checkupdatemode", crInteger, 0, "0"},
    {"projects", "isinterrupt", crInteger, 0, "0"},
    {"clients", "securitylevel", crInteger, 0, "0"},
    {"projects", "securitylevel", crInteger, 0, "0"},
    {"clients", "syncmode", crInteger, 0, "0"},
    {"projects", "syncmode", crInteger, 0, "0"},
    {"userprojects", "syncmode", crInteger, 0, "0"},
    {"times", "minutespause", crInteger, 0, "0"},
    {"times", "location", crString, 160, {}},
    {"times", "GPS_longitude_start", crFloat, 0, {}},
    {"times", "GPS_latitude_start", crFloat, 0, {}},
    {"times", "GPS_longitude_stop", crFloat, 0, {}},
    {"times", "GPS_latitude_stop", crFloat, 0, {}},
    {"history", "location", crString, 160, {}},
};
// itemcategory_nr has no default, so older invoice items start with null in it. The update right
// after the AddAll in Run turns that null into kEmpty; without it these items would match no row
// of itemcategory.
constexpr THLDBAddColumnDef kAddInvoiceitems[] = {
    {"invoiceitems", "itemtype", crInteger, 0, "0"},
    {"invoiceitems", "discountpercentage", crFloat, 0, "0"},
    {"invoiceitems", "catalogitemnumber", crInteger, 0, {}},
    {"invoiceitems", "itemcategory_nr", crGUID, 0, {}},
};
// Here both identifier columns carry kEmpty as their default, unlike the one of invoiceitems, and
// Run follows with no update for them.
constexpr THLDBAddColumnDef kAddRows32To33[] = {
    {"projectitems", "itemtype", crInteger, 0, "0"},        {"projectitems", "projectitemstate", crInteger, 0, "0"},
    {"projectitems", "itemcategory_nr", crGUID, 0, kEmpty}, {"catalogitems", "creator_nr", crGUID, 0, kEmpty},
    {"catalogitems", "date_created", crDateTime, 0, {}},
};
constexpr THLDBAddColumnDef kAddTodo[] = {
    {"todo", "catalogitem_nr", crGUID, 0, {}},
    {"todo", "istemplate", crInteger, 0, "0"},
    {"todo", "dependsontodo_nr", crGUID, 0, kEmpty},
    {"todo", "todogroup_nr", crGUID, 0, kEmpty},
};
// clients.paymentterms is made with 50 characters here; level 86 widens it to 120, except on
// SQLite.
constexpr THLDBAddColumnDef kAddRows38To42[] = {
    {"clients", "discountpercentage", crFloat, 0, "0"},
    {"clients", "paymentterms", crString, 50, {}},
    {"notes", "contactname", crString, 80, {}},
    {"syncruns", "syncrangestart", crDateTime, 0, {}},
    {"syncruns", "syncrangeend", crDateTime, 0, {}},
    {"syncruns", "recordssenttoserver", crInteger, 0, "0"},
    {"syncruns", "recordsreceivedfromserver", crInteger, 0, "0"},
    {"syncclients", "activationcode", crString, 10, {}},
    {"rights", "description", crMemo, 0, {}},
};
constexpr THLDBAddColumnDef kTodogroupsLastchange{"todogroups", "lastchange", crDateTime, 0, {}};
constexpr THLDBAddColumnDef kMessagingLastchange{"messaging", "lastchange", crDateTime, 0, {}};
constexpr THLDBAddColumnDef kItemcategoryColor{"itemcategory", "color", crInteger, 0, "0"};

// --- the link tables (row 43) ---
constexpr THLDBColumnDef kReminders[] = {
    Key("reminder_nr"),
    Str("tablename", 20),
    Col("object_nr", crGUID),
    Col("user_nr", crGUID),
    Col("date_due", crDateTime),
    Col("date_done", crDateTime),
    Col("date_last_reminded", crDateTime),
    Col("date_remind_again", crDateTime),
    Col("datemode", crInteger, 0, "0"),
    Col("state", crInteger),
    Col("comment", crMemo, hlcNull),
    Str("objecttext", 80),
    Col("leadtime", crDateTime),
    Col("priority", crInteger, 0, "3"),
    Col("id", crInteger, 0, "0"),
    Col("Action", crInteger, hlcEscaped, "0"),
    Col("actionparams", crMemo),
    Col("repeatparams", crMemo),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// LinkTables has these made after the table itself and before the kept rows go back in.
constexpr std::string_view kRemindersIndexes[] = {"user_nr", "tablename", "object_nr"};
// tablename has room for 30 characters here, against 20 in reminders; a longer kept text is cut
// when it is written back.
constexpr THLDBColumnDef kDocumentlinks[] = {
    Key("documentlink_nr"),       Col("document_nr", crGUID),    Col("object_nr", crGUID),
    Str("tablename", 30),         Col("creator_nr", crGUID),     Col("date_created", crDateTime),
    Col("storniert", crDateTime), Col("lastchange", crDateTime),
};
constexpr std::string_view kDocumentlinksIndexes[] = {"document_nr", "object_nr"};
constexpr THLDBColumnDef kWorkgroupprojects[] = {
    Key("workgroupproject_nr"),    Col("workgroup_nr", crGUID),     Col("project_nr", crGUID),
    Col("creator_nr", crGUID),     Col("date_created", crDateTime), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
constexpr std::string_view kWorkgroupprojectsIndexes[] = {"workgroup_nr", "project_nr"};
// The key is spelled projectcatalogitems_nr, with the plural. Kept rows are matched by column
// name, so another spelling would no longer take over the old keys.
constexpr THLDBColumnDef kProjectcatalogitems[] = {
    Key("projectcatalogitems_nr"), Col("project_nr", crGUID),       Col("catalogitem_nr", crGUID),
    Col("creator_nr", crGUID),     Col("date_created", crDateTime), Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
constexpr std::string_view kProjectcatalogitemsIndexes[] = {"project_nr"};
// LinkTables rebuilds these in this order. A column the old table has but its definition here
// lacks is not carried over, so removing or renaming one discards its content on upgrade, unless
// LinkTables maps the name as it does for guid_nr.
constexpr THLDBTableDef kLinkTables[] = {
    {"reminders", kReminders, kRemindersIndexes, {}, true},
    {"documentlinks", kDocumentlinks, kDocumentlinksIndexes, {}, true},
    {"workgroupprojects", kWorkgroupprojects, kWorkgroupprojectsIndexes, {}, true},
    {"projectcatalogitems", kProjectcatalogitems, kProjectcatalogitemsIndexes, {}, true},
};

// --- derived rights (row 48) ---
constexpr std::string_view kCustomerVisible = "{31A98B88-D103-412C-AEFE-CF38DC60BE07}";
// Each pair is a right a group may hold, then the right derived from it. A source may appear
// several times ({CC4EDA02...} leads to four rights) and two sources may lead to the same right,
// as with kCustomerVisible. No derived right is itself a source here, so no pair depends on
// another and their order is free.
constexpr THLDBDerivedRightDef kDerivedRights[] = {
    {"{C0065FAC-336C-4BC3-B332-0142E7CA2825}", "{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}"},
    {"{F7B986BC-D895-4AE2-8263-BE474081947A}", "{8B7AFA24-5663-45A9-ACDA-2B0898DBE6E3}"},
    {"{F56D2CEC-E276-4D82-9220-5E126BED9863}", "{C13751EA-F835-4DDF-ACCD-C829346A0FC0}"},
    {"{8EE421EE-4802-4445-A4BF-BA4AD059E068}", "{44A4B9C7-B3BE-436F-AC2E-D82A7C71E103}"},
    {"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}", "{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}"},
    {"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}", "{668C9F02-7DBD-4052-A27A-417E24EFC9E5}"},
    {"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}", "{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}"},
    {"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}", "{503FA8A4-3F72-4405-8B7E-94D843537C08}"},
    {"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}", "{5B59481E-2FCB-4EDC-8998-5D07F4C59EDA}"},
    {"{8E8B55ED-2E21-4C03-923D-ADF737765737}", kCustomerVisible},
    {"{A894C07D-2741-4709-9FBE-A256DFC8F11E}", kCustomerVisible},
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{72A0733D-18DB-4B80-8751-796C6CEC2360}"},
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}"},
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{1F46ACBC-C965-49E5-BD69-8DD504923B6E}"},
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{ADFE6B6D-580F-4163-9205-0553000B2920}"},
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{1EFEA011-784C-4694-BFF7-92E665C83A2A}"},
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{603018BE-587F-4C8B-8165-4C34D628A757}"},
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{CFE41F7E-E139-4A54-8612-56AC437118E0}"},
};

// Bound values are built from std::string here, so a view such as kEmpty is first copied into an
// owning string.
std::string S(std::string_view v) {
    return std::string(v);
}

// Carries out the level on one THLDBPatchLevelOps. A row is a lambda returning true for success,
// handed to o.Run with the rule that says how its result counts, or a list handed to AddAll. Run
// fixes the order and calls PlaceholderRows and LinkTables at their places, because later rows
// name what earlier ones made.
class TLevel83 {
public:
    // Keeps a reference to ops, so the object must not outlive it; HLDBPatchLevel83 uses a
    // temporary that ends with its call to Run.
    explicit TLevel83(THLDBPatchLevelOps& ops) : o(ops), c(ops.Connection()), errors(ops.Errors()), kind(ops.Kind()) {}

    void Run();

private:
    THLDBPatchLevelOps& o;
    THLADConnection* c;
    THLDBLogList& errors;
    THLDBKind kind;

    bool Add(const THLDBAddColumnDef& col) { return o.Add(col); }
    void AddAll(std::span<const THLDBAddColumnDef> cols, Rule rule) { o.AddAll(cols, rule); }
    // For statements that may well fail on a normal database, such as inserting a placeholder that
    // is already there. The callers never pass :now or :utcnow, so the SQL relies on
    // THLDBPatchLevelOps to fill them.
    bool Quiet(const std::string& sql, const THLDBParams& p = THLDBParams()) { return o.Quiet(sql, p); }
    bool Loud(const std::string& sql, const THLDBParams& p = THLDBParams()) { return o.Loud(sql, p); }
    // Names are given without the colon: {"nr", empty} binds :nr at each place where the statement
    // uses it.
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        return THLDBPatchLevelOps::P(values);
    }
    void PlaceholderRows();
    void LinkTables();
};

void TLevel83::PlaceholderRows() {
    const Variant empty(S(kEmpty));
    // 5 to 11: the placeholder rows; an existing row makes the insert fail without a trace
    o.Run(Rule::N, [&] {
        // storniert gets the current time, so a query that asks for storniert is null leaves the
        // placeholder out.
        return Quiet("INSERT INTO projecttypes (projecttype_nr,storniert,lastchange) VALUES(:nr,:now,:utcnow) ",
                     P({{"nr", empty}}));
    });
    // Projects of one fixed type move to the placeholder type, which is why its insert comes
    // first.
    o.Run(Rule::N, [&] {
        return Quiet("update projects set projecttype_nr = :nr where projecttype_nr = :old ",
                     P({{"nr", empty}, {"old", Variant(std::string("{2326E200-89A4-4046-BDBB-B2043CA04E45}"))}}));
    });
    // Unlike the other placeholders this one is looked for first; when it is found the row ends as
    // a success without an insert.
    o.Run(Rule::N, [&] {
        if (HLDBOpenSqlCheckCount(c, "select count(*) as anzahl from projects where project_nr = :nr ",
                                  P({{"nr", empty}}), false))
            return true;
        // :nr fills four columns: the project is its own parent and has the placeholder type, and
        // its client is kEmpty too. Code that climbs parent_project_nr has to stop at a project
        // that is its own parent, or it would loop here.
        return Quiet("INSERT INTO projects (project_nr,parent_project_nr,storniert,lastchange,projectname,"
                     "projecttype_nr,client_nr) VALUES(:nr,:nr,:now,:utcnow,:name,:nr,:nr) ",
                     P({{"nr", empty}, {"name", Variant(std::string())}}));
    });
    // This task hangs on the placeholder project of the row before. Run later points time entries
    // without a task to it.
    o.Run(Rule::N, [&] {
        return Quiet("INSERT INTO todo (todo_nr,project_nr,storniert,lastchange) VALUES(:nr,:nr,:now,:utcnow) ",
                     P({{"nr", empty}}));
    });
    // The updates of catalogue and invoice items in Run set their category to kEmpty; this is the
    // row they then refer to.
    o.Run(Rule::N, [&] {
        return Quiet("INSERT INTO itemcategory (itemcategory_nr,storniert,lastchange) VALUES(:nr,:now,:utcnow) ",
                     P({{"nr", empty}}));
    });
    // Fixed identifiers make these two types the same in each database, so a repeated insert is
    // refused where projecttypes has its primary key.
    const std::tuple<const char*, const char*, int> types[] = {
        {"{4C29EC00-9DB8-4664-A4C9-D02B01FC55F6}", "Schnellstart", 177},
        {"{F46F21D5-C658-4469-91C9-0112ECCE9E7C}", "Leerlaufzeiten", 234},
    };
    // The init captures give the lambda its own copies of the three structured bindings.
    for (const auto& [nr, name, icon] : types)
        o.Run(Rule::N, [&, nr = nr, name = name, icon = icon] {
            return Quiet(
                "INSERT INTO projecttypes (projecttype_nr,typename,icon) values(:nr,:name,:icon)",
                P({{"nr", Variant(std::string(nr))}, {"name", Variant(std::string(name))}, {"icon", Variant(icon)}}));
        });
    o.Run(Rule::N, [&] {
        return Quiet("INSERT INTO todogroups (todogroup_nr,lastchange) VALUES(:nr,:utcnow) ", P({{"nr", empty}}));
    });
    o.Run(Rule::N, [&] {
        return Quiet("INSERT INTO catalogitems (catalogitem_nr,lastchange,storniert) VALUES(:nr,:utcnow,:now) ",
                     P({{"nr", empty}}));
    });
    // 12: the task categories of a database that has none (the default rows of the task categories)
    o.Run(Rule::N, [&] {
        // The count has no condition, so a single row, even one with storniert set, keeps the
        // defaults out. Only with 0 rows does the right side run.
        return HLDBOpenSqlCheckCount(c, "select count(*) from todocategory", false) ||
               HLDBDefaultTodocategories(c, false);
    });
}

// Row 43. The rows a link table held are read before it is dropped and written back into the new form, column by
// column where the names match (reminders: the old guid_nr becomes object_nr; texts cut to the new length).
void TLevel83::LinkTables() {
    for (const THLDBTableDef& table : kLinkTables) {
        // Has to come before the drop: from then until WriteKeptRows the rows exist only in
        // memory.
        THLDBKeptRows kept = o.ReadRowsToKeep(table.Name);
        // Fills a gap only: a row that already has object_nr keeps it. An old row with guid_nr X
        // and no object_nr leaves here with object_nr X, and its guid_nr is not written later
        // because the new form has no such column.
        if (table.Name == "reminders")
            for (THLDBKeptRow& row : kept)
                if (!row.count("object_nr") && row.count("guid_nr")) row["object_nr"] = row["guid_nr"];
        o.Run(Rule::N, [&] { return o.DropTableQuiet(table.Name); });
        // This result alone decides whether the kept rows are written back; that of the drop is
        // not looked at.
        const bool created = o.Run(Rule::R, [&] { return o.CreateTable(table); });
        o.CreateIndexes(table, Rule::R);
        if (created) o.WriteKeptRows(table, kept, true);
    }
}

// Goes through the rows by number, with a progress step after each group. They are not
// independent: keys precede the placeholder inserts, a new column precedes the update that fills
// it, and the rights catalogue precedes the derived rights. A new row belongs behind whatever it
// names.
void TLevel83::Run() {
    // Spares SQLite rows 14, 37, 44 and 45, which retype a column or drop it to add it in a new
    // form.
    const bool sqlite = kind == hldbSQLite;
    const Variant empty(S(kEmpty));
    // 1, 2: primary keys (none on SQLite)
    if (kind == hldbMSAccess) o.Run(Rule::T, [&] { return o.PrimaryKey("system", "system_nr"); });
    // On Access the system table comes up a second time here, after its own row above. The keys
    // stand before PlaceholderRows because its inserts count on them to refuse a second row with
    // the same identifier.
    for (const THLDBPrimaryKeyDef& pk : kPrimaryKeys) o.Run(Rule::N, [&] { return o.PrimaryKey(pk.Table, pk.Key); });
    PatchlevelProgressStep();
    // 3, 4
    o.Run(Rule::R, [&] { return Add(kTodogroupsLastchange); });
    // Where the column exists the left side is already true and Add is not called.
    o.Run(Rule::N, [&] { return c->FieldExists("messaging", "lastchange") || Add(kMessagingLastchange); });
    PatchlevelProgressStep();
    // 5 to 12
    PlaceholderRows();
    PatchlevelProgressStep();
    // 13, 14
    AddAll(kAddContacts, Rule::R);
    if (!sqlite) {
        // The new title column has 20 characters and starts empty; texts in the dropped one are
        // not carried over. SQLite keeps the column it has.
        o.Run(Rule::N, [&] { return o.DropColumn("contacts", "title"); });
        AddAll(kAddContactsTitle, Rule::R);
    }
    PatchlevelProgressStep();
    // 15 to 24
    AddAll(kAddRows15To24, Rule::R);
    PatchlevelProgressStep();
    // 25, 26
    o.Run(Rule::N, [&] {
        // Only rows that held null get a new lastchange, so repeating the statement changes
        // nothing more.
        return Loud("update projects set minutesneeded = 0,lastchange = :utcnow where minutesneeded is null");
    });
    // Null and 0 both become 3, while 1, 2 and other values stay. The null test is needed beside
    // the comparison, because priority = 0 is not true for null.
    o.Run(Rule::N, [&] {
        return Loud("update projects set priority = :priority where priority is null or priority = :none",
                    P({{"priority", Variant(3)}, {"none", Variant(0)}}));
    });
    // Relies on the itemcategory placeholder: afterwards a join with itemcategory finds a row for
    // these items too.
    o.Run(Rule::N, [&] {
        return Loud("update catalogitems set itemcategory_nr = :nr,lastchange = :utcnow where itemcategory_nr is null",
                    P({{"nr", empty}}));
    });
    PatchlevelProgressStep();
    // 27 to 29
    o.Run(Rule::N, [&] { return Add(kItemcategoryColor); });
    o.Run(Rule::N, [&] { return Loud("update times set todo_nr = :nr where todo_nr is null", P({{"nr", empty}})); });
    o.Run(Rule::N, [&] {
        return Loud("update documentprojects set project_nr = :nr,lastchange = :utcnow where project_nr is null",
                    P({{"nr", empty}}));
    });
    // A second pass for the value of GetSpecialGUID(0), which the update above does not reach
    // because a column holding it is not null.
    o.Run(Rule::N, [&] {
        return Loud("update documentprojects set project_nr = :nr,lastchange = :utcnow where project_nr = :zero ",
                    P({{"nr", empty}, {"zero", Variant(GetSpecialGUID(0))}}));
    });
    PatchlevelProgressStep();
    // 30, 31
    AddAll(kAddInvoiceitems, Rule::R);
    o.Run(Rule::N, [&] {
        return Loud("update invoiceitems set itemcategory_nr = :nr where itemcategory_nr is null", P({{"nr", empty}}));
    });
    PatchlevelProgressStep();
    // 32 to 36
    AddAll(kAddRows32To33, Rule::R);
    o.Run(Rule::N, [&] { return Add(kTodogroupsLastchange); });
    AddAll(kAddTodo, Rule::R);
    // Catches tasks that still hold null in spite of the default in kAddTodo, for instance where
    // the column was there before without one.
    o.Run(Rule::N, [&] {
        return Loud("update todo set todogroup_nr = :nr,lastchange = :utcnow where todogroup_nr is null",
                    P({{"nr", empty}}));
    });
    PatchlevelProgressStep();
    // 37 to 42
    if (!sqlite) o.Run(Rule::R, [&] { return o.Retype("clients", "clientname", crString, 100); });
    AddAll(kAddRows38To42, Rule::R);
    PatchlevelProgressStep();
    // 43
    LinkTables();
    PatchlevelProgressStep();
    // 44, 45
    if (!sqlite) {
        o.Run(Rule::R, [&] { return o.Retype("invoiceitems", "itemtext", crMemo); });
        // With 0 as default, an insert that leaves isdefault out does not create another default
        // group.
        for (const char* table : {"workgroups", "usergroups"})
            o.Run(Rule::N, [&] { return o.Retype(table, "isdefault", crInteger, 0, "0"); });
    }
    // 46
    const std::pair<const char*, const char*> indexes[] = {
        {"times", "user_nr,tilltime,storniert"},
        {"userprojects", "user_nr,project_nr,storniert"},
        {"times", "user_nr,minutesneeded,storniert,project_nr"},
    };
    // Each entry is one index over several columns, whose order matters: the first serves a search
    // by user_nr, or by user_nr and tilltime, but not one by tilltime alone.
    for (const auto& [table, fields] : indexes)
        o.Run(Rule::N, [&, table = table, fields = fields] { return o.CreateIndex(table, fields); });
    PatchlevelProgressStep();
    // 47 to 50
    PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    o.Run(Rule::S, [&] { return HLUpdateUserrights(c); });
    // What DeriveRights achieved is not passed on: the row reports success once the call returns.
    // The default item categories below are treated the same way.
    o.Run(Rule::N, [&] {
        o.DeriveRights(kDerivedRights);
        return true;
    });
    o.Run(Rule::N, [&] {
        HLDBDefaultItemcategories(c, false);
        return true;
    });
    // Stands last so that it also reaches null values which the rows above may have left.
    o.Run(Rule::N, [&] { return Loud("update usergrouprights set lastchange = :utcnow where lastchange is null"); });
    PatchlevelProgressStep();
}

} // namespace

// The span points into a static array, so it stays valid for the whole run without a copy; the
// next two functions work alike.
std::span<const THLDBPrimaryKeyDef> HLDBPatchLevel83PrimaryKeys() {
    return kPrimaryKeys;
}
std::span<const THLDBTableDef> HLDBPatchLevel83LinkTables() {
    return kLinkTables;
}
std::span<const THLDBDerivedRightDef> HLDBPatchLevel83DerivedRights() {
    return kDerivedRights;
}

// ran separates a level that was carried out from one that was not needed. On a database already
// at 83 the result is true although the lambda was never called, and no recount may start. A level
// that ran and failed gives false and no recount; one that ran and succeeded gives true and the
// recount, provided a hook is set.
bool HLDBPatchLevel83(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    bool ran = false;
    const bool ok =
        HLDBRunPatchLevelOps(c, progress, errors, 83, HLDBPatchLevel83Steps, false, [&](THLDBPatchLevelOps& ops) {
            ran = true;
            TLevel83(ops).Run();
        });
    // after the level's close, only when it ran and succeeded: the projects' minute totals counted anew
    if (ran && ok)
        if (const THLDBRecalcAllProjectTotalsFunc recount = HLDBRecalcAllProjectTotalsHook()) recount(c, progress);
    // The recount has no influence on this result.
    return ok;
}

// The unnamed last parameter is dropped: HLDBPatchLevel83 passes a fixed false for ignoring
// errors.
bool HLDBPatchLevel83Step(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool) {
    return HLDBPatchLevel83(connection, progress, errors);
}

} // namespace hl
