// The base schema tables: users and rights, workgroups, clients and contacts, projects, notes, tasks,
// times, history and documents. Order matters: a foreign key names a table made before it.
#include "data/schema/HLDBSchemaBaseData.h"

namespace hl::schemadata {

namespace {

// clang-format off
// users
constexpr THLDBColumnDef kUsersColumns[] = {
    Key("user_nr"),
    Str("lastname", 50),
    Str("firstname", 50),
    Str("shortcut", 50),
    Str("password", 80, hlcNull | hlcEscaped),
    Str("email", 128, hlcNull),
    Col("persnr", crInteger, hlcNull),
    Col("admin", crInteger, hlcNull | hlcEscapedFirebird, "0"), // ADMIN: reserved on Firebird
    Col("active", crInteger, hlcNull, "1"),
    Col("activeproject_nr", crGUID, hlcNull),
    Col("lastactiveproject_nr", crGUID, hlcNull),
    Col("activetodo_nr", crGUID, hlcNull),
    Col("lastactivetodo_nr", crGUID, hlcNull),
    Col("securitylevel", crInteger, hlcNull, "0"),
    Col("hasreporting", crInteger, hlcNull, "0"),
    Col("billingunit", crInteger, hlcNull, "60"),
    Col("priceperbillingunit", crMoney, hlcNull, "0"),
    Col("priceperbillingunitinternal", crMoney, hlcNull, "0"),
    Col("daysweek", crInteger, hlcNull, "5"),
    Col("hoursday", crFloat, hlcNull, "8"),
    Col("hoursdayplan", crFloat, hlcNull, "7"),
    Col("isloggedin", crInteger, hlcNull, "0"),
    Col("lastlogin", crDateTime, hlcNull),
    Col("lastlogout", crDateTime, hlcNull),
    Str("logincomputer", 80, hlcNull),
    Str("logincomputerspermitted", 80, hlcNull),
    Col("changepwonlogin", crInteger, hlcNull, "0"),
    Str("costcenter", 20, hlcNull),
    Str("sendemailreportsto", 200, hlcNull),
    Col("settings", crMemo, hlcNull),
    Col("date_created", crDateTime, hlcNull),
    Col("creator_nr", crGUID, hlcNull),
    Col("storniert", crDateTime, hlcNull),
    Col("storniertvon_nr", crGUID, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// projecttypes
constexpr THLDBColumnDef kProjecttypesColumns[] = {
    Key("projecttype_nr"),
    Str("typename", 80),
    Col("icon", crInteger),
    Col("active", crInteger, 0, "1"),
    Str("description", 255, hlcNull),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID, hlcNull),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
};

// todogroups
constexpr THLDBColumnDef kTodogroupsColumns[] = {
    Key("todogroup_nr"),
    Str("groupname", 80),
    Col("color", crInteger),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// todocategory
constexpr THLDBColumnDef kTodocategoryColumns[] = {
    Key("todocategory_nr"),
    Str("categoryname", 80),
    Str("comment", 80, hlcNull),
    Col("color", crInteger),
    Col("active", crInteger, 0, "1"),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// rights
constexpr THLDBColumnDef kRightsColumns[] = {
    Key("right_nr"),
    Str("rightname", 160),
    Col("rightsgroup", crInteger, 0, "0"),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// usergroups
constexpr THLDBColumnDef kUsergroupsColumns[] = {
    Key("usergroup_nr"),
    Str("groupname", 80),
    Str("description", 255, hlcNull),
    Col("isdefault", crInteger, 0, "0"),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// usergrouprights
constexpr THLDBColumnDef kUsergrouprightsColumns[] = {
    Key("usergroupright_nr"),
    Col("right_nr", crGUID),
    Col("usergroup_nr", crGUID),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// userusergroups
constexpr THLDBColumnDef kUserusergroupsColumns[] = {
    Key("userusergroup_nr"),
    Col("usergroup_nr", crGUID),
    Col("user_nr", crGUID),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// workgroups
constexpr THLDBColumnDef kWorkgroupsColumns[] = {
    Key("workgroup_nr"),
    Str("groupname", 80),
    Col("icon", crInteger),
    Str("description", 255, hlcNull),
    Col("isdefault", crInteger, 0, "0"),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// workgroupusers
constexpr THLDBColumnDef kWorkgroupusersColumns[] = {
    Key("workgroupuser_nr"),
    Col("workgroup_nr", crGUID),
    Col("user_nr", crGUID),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// clients
constexpr THLDBColumnDef kClientsColumns[] = {
    Key("client_nr"),
    Col("info", crMemo, hlcNull),
    Str("clientreference", 20, hlcNull),
    Col("clientid", crInteger, hlcNull),
    Col("active", crInteger, 0, "1"),
    Str("clientname", 100, hlcNull),
    Str("vatid", 18, hlcNull),
    Col("hasvat", crInteger, 0, "1"),
    Col("relationstate", crInteger, 0, "0"),
    Col("relationstatedate", crDateTime, hlcNull),
    Col("relationcomment", crMemo, hlcNull),
    Str("keywords", 80, hlcNull),
    Col("billingunit", crInteger, 0, "60"),
    Col("priceperbillingunit", crMoney, 0, "0"),
    Str("userdefined1", 40, hlcNull),
    Str("userdefined2", 40, hlcNull),
    Str("userdefined3", 40, hlcNull),
    Str("userdefined4", 40, hlcNull),
    Str("userdefined5", 40, hlcNull),
    Str("userdefined6", 40, hlcNull),
    Str("userdefined7", 40, hlcNull),
    Str("userdefined8", 40, hlcNull),
    Str("userdefined9", 40, hlcNull),
    Str("userdefined10", 40, hlcNull),
    Col("date_created", crDateTime, hlcNull),
    Col("creator_nr", crGUID, hlcNull),
    Col("storniert", crDateTime, hlcNull),
    Col("storniertvon_nr", crGUID, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};

// contacts
constexpr THLDBColumnDef kContactsColumns[] = {
    Key("contact_nr"),
    Col("client_nr", crGUID),
    Col("contacttype", crInteger),
    Str("name", 50, hlcNull),
    Str("description", 50, hlcNull),
    Col("comment", crMemo, hlcNull),
    Col("active", crSmallInt, 0, "1"),
    Str("phone1", 40),
    Str("phone2", 40),
    Str("fax", 40),
    Str("mobile", 40),
    Str("email1", 80),
    Str("email2", 80),
    Str("address1", 40),
    Str("address2", 40),
    Str("zip", 10),
    Str("city", 40),
    Str("state", 40),
    Str("country", 20),
    Str("website", 255),
    Col("salutation", crInteger),
    Str("title", 20),
    Col("birthday", crDateTime, hlcNull),
    Col("textualaddress", crMemo, hlcNull),
    Col("imported", crInteger, 0, "0"),
    Col("date_created", crDateTime, hlcNull),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime, hlcNull),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime, hlcNull),
};
// A contact needs its client to exist first wherever the key is enforced, which is why clients
// stands before contacts in kTables. The table has no index list of its own; Firebird builds an
// index for a foreign key by itself, so there client_nr is covered anyway. The pair holds only a
// column and a table, with no rule for deletes, so what happens to the contacts of a deleted
// client is not decided here.
constexpr THLDBForeignKeyDef kContactsForeignKeys[] = {{"client_nr", "clients"}};

// projects
constexpr THLDBColumnDef kProjectsColumns[] = {
    Key("project_nr"),
    Col("client_nr", crGUID, hlcNull, kEmptyGuid),
    Col("user_nr", crGUID, hlcNull, kEmptyGuid),
    Col("subprojectorder", crInteger, 0, "0"),
    Str("projectname", 80),
    Col("startdate", crDateTime),
    Col("enddate", crDateTime),
    Col("datestarted", crDateTime),
    Col("datefinished", crDateTime),
    Col("timeactivated", crDateTime),
    Col("minutesneeded", crInteger, 0, "0"),
    Col("minutesestimated", crInteger, 0, "0"),
    Col("priority", crInteger, 0, "3"),
    Col("progress", crInteger, 0, "0"),
    Col("state", crInteger, 0, "0"),
    Str("projectnumber", 25, hlcNull),
    Col("comment", crMemo, hlcNull),
    Str("description", 255),
    Col("color", crInteger),
    Col("shortcut", crInteger),
    Col("timeaccount", crInteger, 0, "0"),
    Col("teamproject", crInteger, 0, "0"),
    Col("roundmode", crInteger, 0, "0"),
    Col("getpricefrom", crInteger, 0, "0"),
    Col("accountmode", crInteger, 0, "2"),
    Col("flatrateprice", crMoney, hlcNull, "0"),
    Col("billingunit", crInteger, 0, "60"),
    Col("priceperbillingunit", crMoney, 0, "0"),
    Col("fulltimestampthreshold", crInteger, 0, "0"),
    Col("fulltimestampmode", crInteger, 0, "0"),
    Col("projecttype_nr", crGUID, hlcNull, kEmptyGuid),
    Col("parent_project_nr", crGUID, hlcNull),
    Col("addhistorymode", crInteger, 0, "0"),
    Col("addhistorytext", crMemo, hlcNull),
    Col("addtimestampmode", crInteger, 0, "0"),
    Col("addtimestamptext", crMemo, hlcNull),
    Col("progressmode", crInteger, hlcNull),
    Col("progressquery", crInteger, hlcNull, "0"),
    Col("notifyonprogress", crInteger, 0, "0"),
    Col("notifyonstatechange", crInteger, 0, "0"),
    Col("notifyonquickreport", crInteger, 0, "0"),
    Col("notifyonprogressvalue", crInteger, hlcNull),
    Col("notifyonprogresstext", crMemo, hlcNull),
    Col("notifyonquickreporttext", crMemo, hlcNull),
    Col("notifyonstatechangetext", crMemo, hlcNull),
    Str("notifyonprogressrecepients", 255, hlcNull),
    Str("notifyonquickreportrecepients", 255, hlcNull),
    Str("notifyonstatechangerecepients", 255, hlcNull),
    Col("menuitem", crInteger, hlcNull, "0"),
    Col("submenu", crInteger, 0, "0"),
    Col("blinking", crInteger, 0, "0"),
    Col("noidlepause", crInteger, 0, "0"),
    Col("archived", crDateTime, hlcNull),
    Col("date_created", crDateTime, hlcNull),
    Col("creator_nr", crGUID, hlcNull),
    Col("storniert", crDateTime, hlcNull),
    Col("storniertvon_nr", crGUID, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};
// project_nr is also the key column of this table, so it is named both here and by Key() above.
// user_nr is listed for lookups by user but is not among the foreign keys below. client_nr is the
// reverse case: it is a foreign key and does not appear in this list.
constexpr std::string_view kProjectsIndexes[] = {"project_nr", "user_nr"};
// Both targets stand before projects in kTables: projecttypes is the second entry, clients the
// eleventh and projects the thirteenth. Both columns allow null but have kEmptyGuid as their
// default. SQL exempts only null from a foreign key check, so a row that leaves client_nr out
// takes the default and then counts as a real reference: where the key is enforced, clients must
// hold a row with that GUID. Writing null explicitly avoids the check. user_nr and
// parent_project_nr are not checked at all.
constexpr THLDBForeignKeyDef kProjectsForeignKeys[] = {{"projecttype_nr", "projecttypes"}, {"client_nr", "clients"}};

// notes
constexpr THLDBColumnDef kNotesColumns[] = {
    Key("note_nr"),
    Col("client_nr", crGUID),
    Col("project_nr", crGUID),
    Str("subject", 80, hlcNull),
    Col("text", crMemo, hlcNull | hlcEscaped),
    Col("date_created", crDateTime, hlcNull),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime, hlcNull),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
};
// Notes can be looked up by client or by project. The two columns differ in how they are guarded,
// since only client_nr is also a foreign key. Index entries are bare column names, and no indexed
// column in this list of tables has an escape flag, so an index on text, which has hlcEscaped,
// would be the first of its kind.
constexpr std::string_view kNotesIndexes[] = {"client_nr", "project_nr"};
// Only the client is checked by the database. project_nr is left out even though projects is
// created before notes, so a note can carry a project GUID that has no row, and code that reads
// notes together with projects should expect that. An inner join on project_nr would silently drop
// such notes.
constexpr THLDBForeignKeyDef kNotesForeignKeys[] = {{"client_nr", "clients"}};

// todo
constexpr THLDBColumnDef kTodoColumns[] = {
    Key("todo_nr"),
    Col("project_nr", crGUID),
    Col("user_nr", crGUID),
    Col("itemdate", crDateTime),
    Col("donedate", crDateTime),
    Col("readdate", crDateTime),
    Col("priority", crInteger, hlcNull, "3"),
    Col("todotype", crInteger, hlcNull, "0"),
    Col("todonumber", crInteger),
    Col("progress", crInteger, hlcNull, "0"),
    Col("taskstate", crInteger, hlcNull, "0"),
    Col("taskstatecomment", crMemo, hlcNull),
    Str("text", 128, hlcNull | hlcEscaped),
    Col("comment", crMemo, hlcNull | hlcEscaped),
    Col("tobedonefrom", crDateTime),
    Col("tobedonetill", crDateTime),
    Col("color", crInteger),
    Col("minutesestimated", crInteger, hlcNull, "0"),
    Col("minutesneeded", crInteger, hlcNull, "0"),
    Col("todocategory_nr", crGUID),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
};
constexpr std::string_view kTodoIndexes[] = {"todo_nr", "project_nr", "user_nr", "itemdate"};
constexpr THLDBForeignKeyDef kTodoForeignKeys[] = {{"project_nr", "projects"}, {"user_nr", "users"}};

// times
constexpr THLDBColumnDef kTimesColumns[] = {
    Key("times_nr"),
    Col("project_nr", crGUID, hlcNull),
    Col("user_nr", crGUID, hlcNull),
    Col("itemdate", crDateTime, hlcNull),
    Col("fromtime", crDateTime),
    Col("tilltime", crDateTime),
    Col("minutesneeded", crInteger),
    Col("comment", crMemo, hlcNull),
    Col("manualentry", crInteger, 0, "0"),
    Col("state", crInteger, 0, "0"),
    Col("fulltimestampmode", crInteger, 0, "0"),
    Col("tilltimebeforerounding", crDateTime, hlcNull),
    Col("todo_nr", crGUID, 0, kEmptyGuid),
    Col("projectitem_nr", crGUID, hlcNull),
    Col("invoiceitem_nr", crGUID, hlcNull),
    Col("creator_nr", crGUID, hlcNull),
    Col("storniert", crDateTime, hlcNull),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime, hlcNull),
    Col("lastchangeby_nr", crGUID, hlcNull),
};
// times_nr is also the key column. The other three are the columns that have foreign keys below,
// so here every reference that is checked is listed too. itemdate, fromtime and tilltime are not
// listed, which matters for queries that select entries by period alone.
constexpr std::string_view kTimesIndexes[] = {"times_nr", "project_nr", "user_nr", "todo_nr"};
constexpr THLDBForeignKeyDef kTimesForeignKeys[] = {{"project_nr", "projects"}, {"user_nr", "users"}, {"todo_nr", "todo"}};

// history
constexpr THLDBColumnDef kHistoryColumns[] = {
    Key("history_nr"),
    Col("project_nr", crGUID),
    Col("user_nr", crGUID),
    Col("itemdate", crDateTime),
    Col("text", crMemo, hlcNull | hlcEscaped),
    Col("todo_nr", crGUID, hlcNull),
    Col("times_nr", crGUID, hlcNull),
    Col("system", crInteger, hlcEscaped, "0"),
    Col("date_created", crDateTime, hlcNull),
    Col("creator_nr", crGUID, hlcNull),
    Col("storniert", crDateTime, hlcNull),
    Col("storniertvon_nr", crGUID, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
};
constexpr std::string_view kHistoryIndexes[] = {"history_nr", "project_nr", "user_nr", "itemdate"};
constexpr THLDBForeignKeyDef kHistoryForeignKeys[] = {{"project_nr", "projects"}, {"user_nr", "users"}};

// documentfolders
constexpr THLDBColumnDef kDocumentfoldersColumns[] = {
    Key("documentfolder_nr"),
    Str("foldername", 80),
    Col("comment", crMemo, hlcNull),
    Col("parent_document_folder_nr", crGUID),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// documents
constexpr THLDBColumnDef kDocumentsColumns[] = {
    Key("document_nr"),
    Col("originaldocument_nr", crGUID),
    Str("title", 80, hlcNull),
    Str("filename", 255),
    Col("filecontent", crBlob, hlcNull),
    Col("filedate", crDateTime, hlcNull),
    Col("filesize", crInteger, hlcNull),
    Str("version", 10, hlcNull),
    Str("keywords", 255, hlcNull),
    Str("password", 80, hlcNull | hlcEscaped),
    Col("state", crInteger, 0, "0"),
    Col("type", crInteger, hlcNull),
    Col("documentfolder_nr", crGUID, 0, kEmptyGuid),
    Col("documentnumber", crInteger, hlcNull),
    Col("comment", crMemo, hlcNull),
    Col("securitylevel", crInteger, 0, "0"),
    Str("parameter", 255, hlcNull | hlcEscapedFirebird), // PARAMETER: reserved on Firebird
    Col("projectglobal", crInteger, 0, "0"),
    Col("showintimepanel", crInteger, 0, "0"),
    Col("checkedoutdate", crDateTime, hlcNull),
    Col("checkedoutby_nr", crGUID, hlcNull),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
    Col("lastchangeby_nr", crGUID, hlcNull),
    Col("creator_nr", crGUID, hlcNull),
    Col("date_created", crDateTime, hlcNull),
};

// documentprojects
constexpr THLDBColumnDef kDocumentprojectsColumns[] = {
    Key("documentproject_nr"),
    Col("project_nr", crGUID),
    Col("document_nr", crGUID),
    Col("parent_project_nr", crGUID),
    Col("client_nr", crGUID),
    Col("date_created", crDateTime, hlcNull),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime),
};
// The link can be read from the document, the project or the client. parent_project_nr is not
// listed, so a search by parent project has to reach the rows in another way. The key is
// documentproject_nr, which does not keep the same document from being linked twice to one
// project.
constexpr std::string_view kDocumentprojectsIndexes[] = {"document_nr", "project_nr", "client_nr"};
// Project and client are checked, but document_nr is not, although documents is created just
// before this table. Deleting a document therefore leaves its links in place as far as this schema
// is concerned, and the deleting code has to remove them. parent_project_nr is unchecked as well.
constexpr THLDBForeignKeyDef kDocumentprojectsForeignKeys[] = {{"project_nr", "projects"}, {"client_nr", "clients"}};

constexpr THLDBTableDef kTables[] = {
    {"users", kUsersColumns, {}, {}, false},
    {"projecttypes", kProjecttypesColumns, {}, {}, false},
    {"todogroups", kTodogroupsColumns, {}, {}, false},
    {"todocategory", kTodocategoryColumns, {}, {}, true},
    {"rights", kRightsColumns, {}, {}, false},
    {"usergroups", kUsergroupsColumns, {}, {}, false},
    {"usergrouprights", kUsergrouprightsColumns, {}, {}, false},
    {"userusergroups", kUserusergroupsColumns, {}, {}, false},
    {"workgroups", kWorkgroupsColumns, {}, {}, false},
    {"workgroupusers", kWorkgroupusersColumns, {}, {}, false},
    {"clients", kClientsColumns, {}, {}, true},
    {"contacts", kContactsColumns, {}, kContactsForeignKeys, false},
    {"projects", kProjectsColumns, kProjectsIndexes, kProjectsForeignKeys, false},
    {"notes", kNotesColumns, kNotesIndexes, kNotesForeignKeys, false},
    {"todo", kTodoColumns, kTodoIndexes, kTodoForeignKeys, false},
    {"times", kTimesColumns, kTimesIndexes, kTimesForeignKeys, false},
    {"history", kHistoryColumns, kHistoryIndexes, kHistoryForeignKeys, false},
    {"documentfolders", kDocumentfoldersColumns, {}, {}, true},
    {"documents", kDocumentsColumns, {}, {}, false},
    {"documentprojects", kDocumentprojectsColumns, kDocumentprojectsIndexes, kDocumentprojectsForeignKeys, false},
};
// clang-format on

} // namespace

// Returns the first half of the table list. It has to be created before the half from
// TablesBusiness(), whose foreign keys name users and projects, while no foreign key in this half
// names a table from the other. Keeping it that way matters: a key in the opposite direction would
// leave no order in which both halves could be created one after the other.
std::span<const THLDBTableDef> TablesPeople() {
    // This is the kTables of this source file; the other one has the same name, but each sits in
    // an unnamed namespace, so they do not clash when linked. The span takes its length from the
    // array, 20 entries at present, and points to static data that callers can read for as long as
    // the program runs but cannot change.
    return kTables;
}

} // namespace hl::schemadata
