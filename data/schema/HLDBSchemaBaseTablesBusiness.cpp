// The base schema tables: project progress, reports, synchronisation, the item catalogue, client
// categories and selections, reminders, project items, invoices, logbook, messaging, update log, text phrases
// and user projects. Order matters: a foreign key names a table made before it.
#include "data/schema/HLDBSchemaBaseData.h"

namespace hl::schemadata {

namespace {

// clang-format off
// projectprogress
constexpr THLDBColumnDef kProjectprogressColumns[] = {
    Key("projectprogress_nr"),
    Col("project_nr", crGUID),
    Col("user_nr", crGUID),
    Col("itemdate", crDateTime),
    Col("state", crInteger),
    Col("progress", crInteger),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// Each entry is the plain name of a column in the array above. The compiler sees only text, so a
// renamed column must be changed here by hand as well. user_nr is missing from this list although
// it is a foreign key below.
constexpr std::string_view kProjectprogressIndexes[] = {"project_nr"};
// Each pair gives the column in this table first and the table it refers to second; the column on
// the other side is not written down. Both targets, projects and users, are entries of
// TablesPeople(), so that list has to be created before this one. For example, a progress row can
// only be stored once its project and its user exist, wherever the database enforces the key.
constexpr THLDBForeignKeyDef kProjectprogressForeignKeys[] = {{"project_nr", "projects"}, {"user_nr", "users"}};

// reportpresets
constexpr THLDBColumnDef kReportpresetsColumns[] = {
    Key("ReportPreset_Nr"),
    Col("user_nr", crGUID),
    Col("report_nr", crGUID),
    Str("filename", 80),
    Str("presetname", 80),
    Col("presets", crMemo),
};

// reports
constexpr THLDBColumnDef kReportsColumns[] = {
    Key("report_nr"),
    Str("reportname", 80),
    Col("description", crMemo),
    Str("filename", 255),
    Col("securitylevel", crInteger),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// reportgroups
constexpr THLDBColumnDef kReportgroupsColumns[] = {
    Key("reportgroup_nr"),
    Str("groupname", 80),
    Col("description", crMemo),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// reportreportgroups
constexpr THLDBColumnDef kReportreportgroupsColumns[] = {
    Key("reportreportgroup_nr"),
    Col("report_nr", crGUID),
    Col("reportgroup_nr", crGUID),
    Col("visible", crSmallInt, 0, "1"),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// Both sides of the link are listed, so groups can be looked up by report and reports by group.
// The table's only key is reportreportgroup_nr, which means the key does not stop a second row
// with the same report and group. Code that adds links has to look for an existing pair itself if
// it wants just one.
constexpr std::string_view kReportreportgroupsIndexes[] = {"reportgroup_nr", "report_nr"};

// reportworkgroups
constexpr THLDBColumnDef kReportworkgroupsColumns[] = {
    Key("reportworkgroup_nr"),
    Col("report_nr", crGUID),
    Col("workgroup_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// Workgroup_Nr is written in a different case from the column workgroup_nr above. SQL treats
// unquoted names without regard to case, but comparing two std::string_view values is
// case-sensitive, so code that matches index names against column names cannot rely on plain
// equality here.
constexpr std::string_view kReportworkgroupsIndexes[] = {"Workgroup_Nr", "report_nr"};

// syncdefs
constexpr THLDBColumnDef kSyncdefsColumns[] = {
    Key("syncdef_nr"),
    Str("tablename", 50),
    Col("fieldnames", crMemo),
    Col("order_id", crInteger),
    Col("lastchange", crDateTime),
};

// syncclients
constexpr THLDBColumnDef kSyncclientsColumns[] = {
    Key("syncclient_nr"),
    Col("clientdatabase_nr", crGUID),
    Col("serverdatabase_nr", crGUID),
    Col("user_nr", crGUID),
    Col("date_created", crDateTime),
    Col("params", crMemo),
    Col("IsActive", crInteger),
    Col("LastSyncDate", crDateTime),
    Col("lastchange", crDateTime),
    Col("storniert", crDateTime),
};
// Only user_nr is listed. The two database GUIDs, clientdatabase_nr and serverdatabase_nr, are
// not, so a search for a client by its database pair gets no help from this list.
constexpr std::string_view kSyncclientsIndexes[] = {"user_nr"};

// syncruns
constexpr THLDBColumnDef kSyncrunsColumns[] = {
    Key("syncrun_nr"),
    Col("syncclient_nr", crGUID),
    Col("serverrun_id", crInteger),
    Col("serverdatabase_nr", crGUID),
    Col("timestart", crDateTime),
    Col("timeend", crDateTime),
    Col("patchlevel", crInteger),
    Str("appname", 80),
    Str("appversion", 20),
    Col("errors", crInteger),
    Col("warnings", crInteger),
    Col("syncmode", crInteger),
    Str("outputfilename", 255),
};
// The list covers the server database, the client and both ends of the run's time span.
// syncclient_nr shares its name with the key of syncclients, but no foreign key is declared for
// it, so this schema does not make a run depend on an existing client row. serverrun_id is not
// listed.
constexpr std::string_view kSyncrunsIndexes[] = {"serverdatabase_nr", "syncclient_nr", "timestart", "timeend"};

// syncitems
constexpr THLDBColumnDef kSyncitemsColumns[] = {
    Key("syncitem_nr"),
    Col("syncclient_nr", crGUID),
    Str("tablename", 50),
    Col("guid_nr", crGUID),
    Col("server", crInteger),
    Col("result", crInteger),
    Col("lastchange", crDateTime),
};
// Items are found by their client. The row an item is about is given by tablename together with
// guid_nr, and since the table is itself data, no foreign key can be declared for guid_nr. Neither
// of these two columns is listed here.
constexpr std::string_view kSyncitemsIndexes[] = {"syncclient_nr"};

// synclog
constexpr THLDBColumnDef kSynclogColumns[] = {
    Key("synclog_nr"),
    Col("syncrun_nr", crGUID),
    Str("tablename", 50),
    Col("guid_nr", crGUID),
    Col("user_nr", crGUID),
    Col("date_created", crDateTime),
};
// Only user_nr is listed; syncrun_nr is not, so collecting the log rows of one run is not covered
// by this list. As in syncitems, tablename and guid_nr together point to a row in a table that is
// known only from the data.
constexpr std::string_view kSynclogIndexes[] = {"user_nr"};

// itemcategory
constexpr THLDBColumnDef kItemcategoryColumns[] = {
    Key("itemcategory_nr"),
    Str("itemcategoryname", 80),
    Col("color", crInteger, 0, "0"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// itemunits
constexpr THLDBColumnDef kItemunitsColumns[] = {
    Key("itemunit_nr"),
    Str("itemunitname", 80),
    Str("shortcut", 8),
    Col("active", crInteger),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// catalogitems
constexpr THLDBColumnDef kCatalogitemsColumns[] = {
    Key("catalogitem_nr"),
    Str("itemname", 200),
    Col("itemnumber", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("vatpercentage", crFloat),
    Col("itemcategory_nr", crGUID),
    Col("itemunit_nr", crGUID),
    Col("accountable", crInteger),
    Col("active", crInteger),
    Col("price_payable", crMoney),
    Col("price_accountable", crMoney),
    Col("quantity", crFloat),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// clientcategory
constexpr THLDBColumnDef kClientcategoryColumns[] = {
    Key("clientcategory_nr"),
    Str("categoryname", 80),
    Col("comment", crMemo, hlcNull),
    Col("active", crInteger),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// clientclientcategory
constexpr THLDBColumnDef kClientclientcategoryColumns[] = {
    Key("clientclientcategory_nr"),
    Col("client_nr", crGUID),
    Col("clientcategory_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// This serves the question of which clients belong to a category. The opposite question, which
// categories a client has, filters on client_nr, and that column is not listed. The key is the
// link's own GUID, so it does not prevent the same client and category from being linked twice.
constexpr std::string_view kClientclientcategoryIndexes[] = {"clientcategory_nr"};

// clientselection
constexpr THLDBColumnDef kClientselectionColumns[] = {
    Key("clientselection_nr"),
    Str("selectionname", 80),
    Col("comment", crMemo, hlcNull),
    Col("selectioncount", crInteger),
    Col("selectionguids", crMemo, hlcNull),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// reminders
constexpr THLDBColumnDef kRemindersColumns[] = {
    Key("reminder_nr"),
    Str("tablename", 50),
    Col("guid_nr", crGUID),
    Col("user_nr", crGUID),
    Col("date_due", crDateTime),
    Col("state", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// A reminder can belong to a row of any table: tablename says which one and guid_nr gives the
// row's key. The database therefore cannot check that the row exists, and code that deletes or
// renames must take care of matching reminders. For example, renaming a table leaves its old name
// in the stored tablename values. guid_nr is not part of this list.
constexpr std::string_view kRemindersIndexes[] = {"user_nr", "tablename"};

// projectitems
constexpr THLDBColumnDef kProjectitemsColumns[] = {
    Key("projectitem_nr"),
    Col("project_nr", crGUID),
    Col("user_nr", crGUID),
    Col("catalogitem_nr", crGUID),
    Col("itemdate", crDateTime),
    Str("projectitemname", 200),
    Col("comment", crMemo, hlcNull),
    Str("location", 160, hlcNull),
    Col("accountable", crInteger),
    Col("quantity", crFloat),
    Col("price_accountable", crMoney),
    Col("price_payable", crMoney),
    Col("itemunit_nr", crGUID),
    Col("daterange_from", crDateTime),
    Col("daterange_till", crDateTime),
    Col("daterange_minutesneeded", crInteger),
    Col("daterange_subprojects", crInteger),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// These two columns serve lookups by user and by project. Neither is declared as a foreign key,
// unlike the columns of the same names in projectprogress, so this schema does not tie an item to
// existing project and user rows. catalogitem_nr and itemunit_nr are neither listed nor checked.
constexpr std::string_view kProjectitemsIndexes[] = {"user_nr", "project_nr"};

// invoices
constexpr THLDBColumnDef kInvoicesColumns[] = {
    Key("invoice_nr"),
    Col("invoicedate", crDateTime),
    Str("invoicename", 80),
    Str("invoicenumber", 40),
    Col("invoicecomment", crMemo, hlcNull),
    Col("date_due", crDateTime),
    Col("date_printed", crDateTime),
    Col("date_payed", crDateTime),
    Col("date_reminder", crDateTime),
    Col("client_nr", crGUID),
    Col("project_nr", crGUID),
    Col("total", crMoney),
    Col("vat", crMoney),
    Col("hasvat", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("contact_nr", crGUID),
    Col("shipping_contact_nr", crGUID),
    Str("paymentterms", 120, hlcNull),
    Str("templatename", 80, hlcNull),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// Only client_nr is listed, although the table also has project_nr, contact_nr and
// shipping_contact_nr. None of the four is a foreign key, so these definitions do not block
// deleting a client that still has invoices; the calling code has to keep the two in step.
constexpr std::string_view kInvoicesIndexes[] = {"client_nr"};

// invoiceitems
constexpr THLDBColumnDef kInvoiceitemsColumns[] = {
    Key("invoiceitem_nr"),
    Col("itemdate", crDateTime),
    Col("itemtext", crMemo),
    Col("invoice_nr", crGUID),
    Col("itemunit_nr", crGUID),
    Col("projectitem_nr", crGUID),
    Col("catalogitem_nr", crGUID),
    Col("quantity", crFloat),
    Col("price", crMoney),
    Col("total", crMoney),
    Col("vat", crMoney),
    Col("vatpercentage", crFloat),
    Col("orderpos", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("daterange_project_nr", crGUID),
    Col("daterange_from", crDateTime),
    Col("daterange_till", crDateTime),
    Col("daterange_minutesneeded", crInteger),
    Col("daterange_subprojects", crInteger),
    Col("daterange_hidehours", crInteger, 0, "0"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// This serves reading all items of one invoice. It does not cover orderpos, so a query that wants
// the items in that order still has to ask for the sort. No foreign key links the item to its
// invoice, so this schema does not remove or block items when the invoice row goes.
constexpr std::string_view kInvoiceitemsIndexes[] = {"invoice_nr"};

// logbook
constexpr THLDBColumnDef kLogbookColumns[] = {
    Key("logbook_nr"),
    Col("date_error_resolved", crDateTime),
    Col("storniert", crDateTime),
    Col("patchlevel", crInteger),
    Str("appversion", 20, hlcNull),
    Str("computername", 20),
    Str("username", 40),
    Col("entrytype", crInteger),
    Col("errorcode", crInteger),
    Col("errorresolved", crInteger),
    Col("logtext", crMemo, hlcNull),
    Col("notificationobject", crInteger),
    Col("notificationobject_nr", crGUID),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
};

// messaging
constexpr THLDBColumnDef kMessagingColumns[] = {
    Key("messaging_nr"),
    Col("user_nr", crGUID),
    Col("date_done", crDateTime),
    Col("date_valid_till", crDateTime),
    Col("messagetype", crInteger),
    Col("command", crInteger),
    Col("parameter", crMemo, hlcNull | hlcEscapedFirebird), // PARAMETER: reserved on Firebird
    Col("notificationobject", crInteger),
    Col("notificationobject_nr", crGUID),
    Col("result", crInteger),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
};

// updatelog
constexpr THLDBColumnDef kUpdatelogColumns[] = {
    Key("updatelog_nr"),
    Str("username", 40),
    Col("date_start", crDateTime),
    Col("date_end", crDateTime),
    Col("date_finished", crDateTime),
    Col("isrunning", crInteger),
    Col("nologin", crInteger),
    Col("active", crInteger),
    Col("updatemode", crInteger),
    Col("internetupdate", crInteger),
    Col("oldpatchlevel", crInteger),
    Col("newpatchlevel", crInteger),
    Str("oldappversion", 20, hlcNull),
    Str("newappversion", 20, hlcNull),
    Col("document_nr", crGUID),
    Col("command", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("logbook", crMemo, hlcNull),
    Col("sourcepath", crMemo, hlcNull),
    Col("destpath", crMemo, hlcNull),
    Col("result", crInteger),
    Col("storniert", crDateTime),
    Col("date_created", crDateTime),
};

// textphrases
constexpr THLDBColumnDef kTextphrasesColumns[] = {
    Key("textphrase_nr"),
    Str("shortcut", 5),
    Col("textphrase", crMemo, hlcNull),
    Col("groupid", crInteger),
    Col("active", crInteger),
    Col("isglobal", crInteger),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// userprojects
constexpr THLDBColumnDef kUserprojectsColumns[] = {
    Key("userproject_nr"),
    Col("project_nr", crGUID),
    Col("user_nr", crGUID),
    Col("shortcut", crInteger),
    Col("timeactivated", crDateTime),
    Col("minutesneeded", crInteger, 0, "0"),
    Col("progress", crInteger, 0, "0"),
    Col("favouritecounter", crInteger, 0, "0"),
    Col("menuitem", crInteger, 0, "0"),
    Col("submenu", crInteger, 0, "0"),
    Col("laststarted", crDateTime),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// The table links users to projects, and both sides are listed so that it can be read from either
// one. The key is userproject_nr, so two rows for the same user and project are not ruled out by
// it.
constexpr std::string_view kUserprojectsIndexes[] = {"project_nr", "user_nr"};
// The targets are the same as for projectprogress, and both come from TablesPeople(). The position
// of this table within its own list therefore does not matter for these keys; what matters is that
// the other list has been created first.
constexpr THLDBForeignKeyDef kUserprojectsForeignKeys[] = {{"project_nr", "projects"}, {"user_nr", "users"}};

// Each entry holds the table name, its columns, its indexes, its foreign keys and a final flag,
// matched by position. A table without indexes or foreign keys passes {} because C++ has no arrays
// of length zero. The arrays above reach callers only through this list, so a new table needs an
// entry here as well as its column array. The flag is false for projectprogress and userprojects
// and true for the other entries. It does not follow from having foreign keys, since documents in
// the other list has none and is also false.
constexpr THLDBTableDef kTables[] = {
    {"projectprogress", kProjectprogressColumns, kProjectprogressIndexes, kProjectprogressForeignKeys, false},
    {"reportpresets", kReportpresetsColumns, {}, {}, true},
    {"reports", kReportsColumns, {}, {}, true},
    {"reportgroups", kReportgroupsColumns, {}, {}, true},
    {"reportreportgroups", kReportreportgroupsColumns, kReportreportgroupsIndexes, {}, true},
    {"reportworkgroups", kReportworkgroupsColumns, kReportworkgroupsIndexes, {}, true},
    {"syncdefs", kSyncdefsColumns, {}, {}, true},
    {"syncclients", kSyncclientsColumns, kSyncclientsIndexes, {}, true},
    {"syncruns", kSyncrunsColumns, kSyncrunsIndexes, {}, true},
    {"syncitems", kSyncitemsColumns, kSyncitemsIndexes, {}, true},
    {"synclog", kSynclogColumns, kSynclogIndexes, {}, true},
    {"itemcategory", kItemcategoryColumns, {}, {}, true},
    {"itemunits", kItemunitsColumns, {}, {}, true},
    {"catalogitems", kCatalogitemsColumns, {}, {}, true},
    {"clientcategory", kClientcategoryColumns, {}, {}, true},
    {"clientclientcategory", kClientclientcategoryColumns, kClientclientcategoryIndexes, {}, true},
    {"clientselection", kClientselectionColumns, {}, {}, true},
    {"reminders", kRemindersColumns, kRemindersIndexes, {}, true},
    {"projectitems", kProjectitemsColumns, kProjectitemsIndexes, {}, true},
    {"invoices", kInvoicesColumns, kInvoicesIndexes, {}, true},
    {"invoiceitems", kInvoiceitemsColumns, kInvoiceitemsIndexes, {}, true},
    {"logbook", kLogbookColumns, {}, {}, true},
    {"messaging", kMessagingColumns, {}, {}, true},
    {"updatelog", kUpdatelogColumns, {}, {}, true},
    {"textphrases", kTextphrasesColumns, {}, {}, true},
    {"userprojects", kUserprojectsColumns, kUserprojectsIndexes, kUserprojectsForeignKeys, false},
};
// clang-format on

} // namespace

// Returns the second half of the table list, to be created after the half from TablesPeople(),
// because projectprogress and userprojects refer to projects and users there. The call does no
// work and cannot fail; it may be repeated and gives the same view each time.
std::span<const THLDBTableDef> TablesBusiness() {
    // The array converts to a span that carries its length, 26 at present, so adding an entry
    // needs no count to be updated. kTables has static storage duration, so the view stays valid
    // after the return and callers have nothing to free.
    return kTables;
}

} // namespace hl::schemadata
