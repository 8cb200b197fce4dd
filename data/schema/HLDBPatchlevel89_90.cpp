// Upgrade levels 89 and 90, their operations in order, each with its counting rule; every value bound as a
// parameter.
#include "data/schema/HLDBPatchlevel89_90.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

namespace hl {

namespace {

using namespace schemadata;
using Rule = THLDBPatchRule;

// clang-format off
// --- level 89: the new tables (no NULL clauses) ---
constexpr THLDBColumnDef kApplogapps[] = {
    Key("applogapp_nr"),
    Str("processname", 80),
    Str("applicationname", 80),
    Col("active", crInteger, 0, "1"),
    Col("blacklisted", crInteger, 0, "0"),
    Col("whitelisted", crInteger, 0, "0"),
    Col("delay", crInteger, 0, "0"),
    Col("color", crInteger),
    Col("apploggroup_nr", crGUID),
    Col("comment", crMemo),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
constexpr THLDBColumnDef kApplog[] = {
    Key("applog_nr"),
    Col("starttime", crDateTime),
    Col("endtime", crDateTime),
    Col("seconds", crInteger),
    Str("windowtitle", 250),
    Str("url", 250),
    Str("documentname", 250),
    Col("applogapp_nr", crGUID),
    Col("user_nr", crGUID),
    Col("project_nr", crGUID),
    Col("todo_nr", crGUID),
    Col("times_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kApploggroups[] = {
    Key("apploggroup_nr"),
    Str("groupname", 80),
    Col("color", crInteger),
    Col("comment", crMemo),
    Col("active", crInteger, 0, "1"),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kApplogusers[] = {
    Key("apploguser_nr"),
    Col("user_nr", crGUID),
    Col("applogapp_nr", crGUID),
    Col("active", crInteger, 0, "1"),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kUserphotos[] = {
    Key("userphoto_nr"),
    Col("user_nr", crGUID),
    Col("photo", crBlob),
    Col("thumbnail", crBlob),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kRestapikeys[] = {
    Key("restapikey_nr"),
    Str("keyname", 80),
    Col("comment", crMemo),
    Col("ipwhitelist", crMemo),
    Col("ipblacklist", crMemo),
    Col("date_blocked", crDateTime),
    Col("date_validfrom", crDateTime),
    Col("date_validtill", crDateTime),
    Col("apilogactive", crInteger),
    Col("date_logfrom", crDateTime),
    Col("date_logtill", crDateTime),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
constexpr THLDBColumnDef kRestapilog[] = {
    Key("restapilog_nr"),
    Col("restapikey_nr", crGUID),
    Col("user_nr", crGUID),
    Str("remoteaddress", 200),
    Col("jwt", crMemo),
    Col("requesturl", crMemo),
    Col("requestpayload", crMemo),
    Col("response", crMemo),
    Col("requestheader", crMemo),
    Col("responseheader", crMemo),
    Col("requestmethod", crInteger),
    Col("requestlength", crInteger),
    Col("responselength", crInteger),
    Col("duration", crInteger),
    Col("type", crInteger),
    Str("errormessage", 200),
    Col("errorcode", crInteger),
    Col("date_created", crDateTime),
};
constexpr THLDBColumnDef kUsersettings[] = {
    Key("usersetting_nr"),
    Col("user_nr", crGUID),
    Col("TYPE", crInteger),
    Col("settings", crMemo),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};

// --- level 90: the e-mail tables (NULL only on storniert and lastchange; date_created last) ---
constexpr THLDBColumnDef kEmailaccounts[] = {
    Key("emailaccount_nr"),
    Col("user_nr", crGUID),
    Str("accountname", 200),
    Str("hostname", 100),
    Str("username", 50, hlcEscaped),
    Str("password", 50, hlcEscaped),
    Str("sendername", 100),
    Str("email_sender", 100),
    Str("smtp_host", 100),
    Str("smtp_username", 50),
    Str("smtp_password", 50),
    Col("date_lastcheck", crDateTime),
    Col("ssltype", crInteger, 0, "0"),
    Col("checkperiod", crInteger),
    Col("protocol", crInteger, 0, "0"),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
    Col("date_created", crDateTime),
};
constexpr THLDBColumnDef kEmailfolders[] = {
    Key("emailfolder_nr"),
    Col("emailaccount_nr", crGUID),
    Col("parentfolder_nr", crGUID),
    Str("foldername", 128),
    Col("messagecount", crInteger, 0, "0"),
    Col("unreadcount", crInteger, 0, "0"),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
    Col("date_created", crDateTime),
};
constexpr std::string_view kEmailfoldersIndexes[] = {"emailaccount_nr"};
constexpr THLDBColumnDef kEmails[] = {
    Key("email_nr"),
    Col("user_nr", crGUID),
    Col("contact_nr", crGUID),
    Col("client_nr", crGUID),
    Col("project_nr", crGUID),
    Col("todo_nr", crGUID),
    Col("emailaccount_nr", crGUID),
    Col("emailfolder_nr", crGUID),
    Str("mailUID", 80),
    Str("subject", 255),
    Col("body_html", crMemo),
    Col("body_text", crMemo),
    Col("bodyformat", crInteger, 0, "0"),
    Str("sendername", 250),
    Str("email_sender", 250),
    Str("email_recepient", 250),
    Str("email_cc", 250),
    Str("email_bcc", 250),
    Str("email_reply", 250),
    Col("state", crInteger, hlcEscaped, "0"),
    Col("flags", crInteger, hlcEscaped, "0"),
    Col("emailtype", crInteger),
    Col("emailsize", crInteger, hlcEscaped),
    Col("attachmentcount", crInteger),
    Col("failcounter", crInteger, 0, "0"),
    Col("date_tobesend", crDateTime),
    Col("date_sent", crDateTime),
    Col("date_send_failed", crDateTime),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
    Col("date_created", crDateTime),
};
constexpr std::string_view kEmailsIndexes[] = {"emailaccount_nr", "emailfolder_nr", "user_nr", "client_nr",
                                               "project_nr",      "todo_nr",        "date_sent"};
constexpr THLDBColumnDef kEmailattachments[] = {
    Key("emailattachment_nr"),
    Col("email_nr", crGUID),
    Str("filename", 255),
    Col("content", crMemo),
    Col("filesize", crInteger),
    Col("filedate", crDateTime),
    Col("mimetype", crInteger, 0, "0"),
    Str("cid", 128),
    Str("disposition", 20),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
    Col("date_created", crDateTime),
};
constexpr std::string_view kEmailattachmentsIndexes[] = {"email_nr"};
constexpr THLDBColumnDef kEmaillog[] = {
    Key("emaillog_nr"),
    Col("email_nr", crGUID),
    Col("errormessage", crMemo),
    Col("errorcode", crInteger),
    Col("storniert", crDateTime, hlcNull),
    Col("lastchange", crDateTime, hlcNull),
    Col("date_created", crDateTime),
};
constexpr std::string_view kEmaillogIndexes[] = {"email_nr"};
// clang-format on

constexpr THLDBTableDef kLevel89Tables[] = {
    {"applogapps", kApplogapps, {}, {}, true},     {"applog", kApplog, {}, {}, true},
    {"apploggroups", kApploggroups, {}, {}, true}, {"applogusers", kApplogusers, {}, {}, true},
    {"userphotos", kUserphotos, {}, {}, false},    {"restapikeys", kRestapikeys, {}, {}, false},
    {"restapilog", kRestapilog, {}, {}, false},    {"usersettings", kUsersettings, {}, {}, false},
};
constexpr std::span<const THLDBTableDef> kApplogTables(kLevel89Tables, 4);
constexpr const THLDBTableDef& kUserphotosTable = kLevel89Tables[4];
constexpr std::span<const THLDBTableDef> kRestapiTables(kLevel89Tables + 5, 2);
constexpr const THLDBTableDef& kUsersettingsTable = kLevel89Tables[7];

constexpr THLDBTableDef kEmailTables[] = {
    {"emailaccounts", kEmailaccounts, {}, {}, false},
    {"emailfolders", kEmailfolders, kEmailfoldersIndexes, {}, false},
    {"emails", kEmails, kEmailsIndexes, {}, false},
    {"emailattachments", kEmailattachments, kEmailattachmentsIndexes, {}, false},
    {"emaillog", kEmaillog, kEmaillogIndexes, {}, false},
};

// --- level 89: the added columns ---
constexpr THLDBAddColumnDef kAdd89[] = {
    {"todo", "textformat", crInteger, 0, "0"},   {"contacts", "salutation_individual", crString, 80, {}},
    {"contacts", "vatid", crString, 18, {}},     {"times", "timezonebias", crInteger, 0, {}},
    {"times", "timezonename", crString, 32, {}},
};

// --- level 90: the added columns, by the rows of the level ---
constexpr THLDBAddColumnDef kAdd90Rows2To7[] = {
    {"invoices", "skontopercentage", crFloat, 0, "0"},
    {"invoices", "skontodays", crInteger, 0, "0"},
    {"quotes", "skontopercentage", crFloat, 0, "0"},
    {"quotes", "skontodays", crInteger, 0, "0"},
    {"clients", "iban", crString, 40, {}},
    {"clients", "bic", crString, 20, {}},
    {"clients", "leitwegid", crString, 25, {}},
    {"clients", "creditorid", crString, 20, {}},
    {"invoices", "printcolumns", crMemo, 0, {}},
    {"quotes", "printcolumns", crMemo, 0, {}},
    {"invoices", "invoiceoutputtype", crInteger, 0, "0"},
    {"clients", "invoiceoutputtype", crInteger, 0, "0"},
    {"invoices", "xrechnungtype", crInteger, 0, "0"},
    {"invoices", "xrechnungversion", crInteger, 0, "1"},
    {"invoices", "date_invoiceperiod_start", crDateTime, 0, {}},
    {"invoices", "date_invoiceperiod_end", crDateTime, 0, {}},
    {"invoiceitems", "itemposnumber", crString, 20, {}},
    {"quoteitems", "itemposnumber", crString, 20, {}},
};
constexpr THLDBAddColumnDef kAdd90UsersActivity[] = {{"users", "activity_nr", crGUID, 0, {}}};
constexpr THLDBAddColumnDef kApploggroupsComment{"apploggroups", "comment", crMemo, 0, {}};
constexpr THLDBAddColumnDef kAdd90ProjectsTasksonly[] = {{"projects", "tasksonly", crInteger, 0, "0"}};

// --- level 90: the derived rights ---
constexpr std::string_view kProjectStart = "{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}";
constexpr std::string_view kProjectEdit = "{529C4168-02E3-416A-A780-1DFD32E205EF}";
constexpr std::string_view kProjectShow = "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";
constexpr std::string_view kNetworkUpdates = "{04C6A671-F96E-4401-878A-62181C3A1D22}";
constexpr std::string_view kEmployeeCreate = "{8E71043A-90D4-441F-861F-88914BFCF9DC}";
constexpr std::string_view kAllProjects = "{A7668ECE-1613-4022-9A9C-0018AC108697}";
constexpr std::string_view kWorkgroupProjects = "{725BEECE-DEFB-46E0-B765-1A60898389C9}";
constexpr std::string_view kSourceRights[] = {kProjectStart,   kProjectEdit, kProjectShow,      kNetworkUpdates,
                                              kEmployeeCreate, kAllProjects, kWorkgroupProjects};

constexpr std::string_view kShowOrEdit[] = {kProjectShow, kProjectEdit};
constexpr std::string_view kDurationVisible[] = {"{C4745CB9-2539-4847-BDB0-518F444C3A2E}"};
constexpr std::string_view kStartOnly[] = {kProjectStart};
constexpr std::string_view kStartCentre[] = {"{834936B1-AF85-48F2-BAC2-A220D66339AF}"};
constexpr std::string_view kEveryRowGets[] = {"{4AFD436E-0D99-4ECC-AFCA-E3430EFA01C9}",
                                              "{D322C1A9-56E8-47F2-99DE-01089BF7AD3A}",
                                              "{4917B0C9-6D30-4969-802F-D91EB5858A6F}"};
constexpr std::string_view kAllProjectsOnly[] = {kAllProjects};
constexpr std::string_view kAllLogs[] = {"{14E24914-4A1A-48F6-8581-1728D2FDF88D}"};
constexpr std::string_view kWorkgroupProjectsOnly[] = {kWorkgroupProjects};
constexpr std::string_view kWorkgroupLogs[] = {"{F2A4C5D6-09FF-4067-BD22-A1E6E782EFDE}"};
constexpr std::string_view kEmployeeCreateOnly[] = {kEmployeeCreate};
constexpr std::string_view kApplogRights[] = {
    "{E45CD994-7E65-4CB0-B486-BC496FB24BC7}", "{3308B895-302E-49C9-B00D-BEAC54D07766}",
    "{3C3D099B-BEE2-47D5-B46A-E346999E68B5}", "{D483BF06-E5A3-4BF8-B5FE-6D978273EA15}",
    "{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}", "{97361FAD-4D05-4385-90D3-EA8AFC71B165}",
    "{13876023-BA62-4240-B8A7-1A528F527EAB}", "{35AD7E31-37A2-4255-BFE0-1CDCE9580F30}",
    "{A73CA40F-A155-43DE-9E74-D06A611E39BD}", "{B35D983E-90FE-467F-B4B9-33F9969B9693}",
    "{35D91252-D7F4-4C67-B693-713B250190E1}", "{02551773-3B9D-45D2-9BBC-7F7B93A5168E}",
    "{AF23F653-DEC3-4D77-92AC-7BE17D05C827}", "{E2AE41A4-0B71-482C-B9E6-2F7CEB644BCF}",
    "{5E7B41E1-8F7F-4D93-98A7-FE06B33C61F6}",
};
constexpr THLDBDerivedRightsDef kDerivedRights[] = {
    {kShowOrEdit, kDurationVisible},          {kStartOnly, kStartCentre},
    {kSourceRights, kEveryRowGets},           {kAllProjectsOnly, kAllLogs},
    {kWorkgroupProjectsOnly, kWorkgroupLogs}, {kEmployeeCreateOnly, kApplogRights},
};

std::string S(std::string_view v) {
    return std::string(v);
}

// --- level 89 ----------------------------------------------------------------------------------------------------
class TLevel89 {
public:
    explicit TLevel89(THLDBPatchLevelOps& ops) : o(ops), c(ops.Connection()), errors(ops.Errors()), kind(ops.Kind()) {}

    void Run();

private:
    THLDBPatchLevelOps& o;
    THLADConnection* c;
    THLDBLogList& errors;
    THLDBKind kind;

    bool KeepUserPhotos();
    bool ConvertUserSettings();
    void HashStoredPasswords();
};

// The photos of the old users column, each in a userphotos row of its own (the thumbnail stays empty); the bytes
// are copied inside the database. Users that already have a photo row are left alone. True when every photo was
// carried over (or there was none to carry).
bool TLevel89::KeepUserPhotos() {
    if (!c->FieldExists("users", "photo")) return true;
    std::vector<std::string> users;
    try {
        THLDBQueryPtr q = HLDBOpenSql(c,
                                      "select user_nr from users where photo is not null and not exists "
                                      "(select userphoto_nr from userphotos where userphotos.user_nr = users.user_nr)",
                                      false);
        if (!q) return false;
        for (q->First(); !q->Eof(); q->Next()) users.push_back(q->Fields(0).AsString());
    } catch (const std::exception& e) {
        errors.push_back(std::string("FEHLER: ") + e.what());
        return false;
    }
    bool all = true;
    for (const std::string& user : users) {
        const std::string nr = CreateGUIDString();
        THLDBParams p = THLDBPatchLevelOps::P({{"nr", Variant(nr)}, {"user_nr", Variant(user)}});
        all = o.Listed("insert into userphotos (userphoto_nr,user_nr,date_created,lastchange) "
                       "values (:nr,:user_nr,:now,:utcnow)",
                       p) &&
              o.Listed("update userphotos set photo = (select photo from users where users.user_nr = "
                       "userphotos.user_nr) where userphoto_nr = :nr",
                       THLDBPatchLevelOps::P({{"nr", Variant(nr)}})) &&
              all;
    }
    return all;
}

// Row 15: the settings of every user from users.settings into the user's usersettings row. Users whose old
// settings cannot be read are skipped; true when every settings text that was read was also written.
bool TLevel89::ConvertUserSettings() {
    if (!c->FieldExists("users", "settings")) return true;
    std::vector<std::string> users;
    try {
        // soft-deleted users keep their settings too when they have any
        THLDBQueryPtr q =
            HLDBOpenSql(c, "select user_nr from users where storniert is null or settings is not null", true);
        if (!q) return false;
        for (q->First(); !q->Eof(); q->Next()) users.push_back(q->Fields(0).AsString());
    } catch (const std::exception& e) {
        errors.push_back(std::string("FEHLER: ") + e.what());
        return false;
    }
    bool all = true;
    for (const std::string& user : users) {
        TConfiguration configuration(false);
        bool read = false;
        try {
            read = configuration.ReadUserParamsFromDB(user, true, c);
        } catch (const std::exception& e) {
            errors.push_back(std::string("FEHLER: ") + e.what());
        }
        if (!read) continue;
        bool written = false;
        try {
            written = configuration.WriteUserParamsToDB(user, false, c);
        } catch (const std::exception& e) {
            errors.push_back(std::string("FEHLER: ") + e.what());
        }
        if (!written) {
            errors.push_back("FEHLER: Benutzereinstellungen nicht übernommen: " + user);
            all = false;
        }
    }
    return all;
}

// Row 18: every stored password that is no hash yet is read back from its scrambled form and replaced by its
// bcrypt hash. Rows without a password and rows that hold a hash already are left alone. The clear password is
// held only as long as the hashing needs it and appears in no message.
void TLevel89::HashStoredPasswords() {
    struct TStored {
        std::string UserNr, Password;
    };
    std::vector<TStored> stored;
    try {
        THLDBQueryPtr q =
            HLDBOpenSql(c, "select user_nr, {id password} from users where {id password} is not null", true);
        if (!q) return;
        for (q->First(); !q->Eof(); q->Next()) {
            std::string password = q->Fields(1).AsString();
            if (!HLIsPasswordHash(password)) stored.push_back({q->Fields(0).AsString(), std::move(password)});
        }
    } catch (const std::exception& e) {
        errors.push_back(std::string("FEHLER: ") + e.what());
        return;
    }
    for (TStored& row : stored) {
        std::string clear = HLDBDecodePassword(row.Password);
        std::string hash;
        try {
            hash = HLHashPassword(clear, row.UserNr);
        } catch (const std::exception& e) {
            errors.push_back(std::string("FEHLER: ") + e.what());
        }
        std::fill(clear.begin(), clear.end(), '\0');
        std::fill(row.Password.begin(), row.Password.end(), '\0');
        if (hash.empty()) continue;
        THLDBParams p;
        p.Add("password", Variant(hash));
        p.SetDateTime("lastchange", NowUTC());
        p.Add("user_nr", Variant(row.UserNr));
        o.Listed("update users set {id password} = :password, lastchange = :lastchange where user_nr = :user_nr", p);
    }
}

void TLevel89::Run() {
    const bool ignoreErrors = o.Result().IgnoreErrors();
    // 1 to 4
    if (kind == hldbMSSQL) o.Run(Rule::A, [&] { return o.Retype("projects", "comment", crMemo); });
    o.AddAll(kAdd89, Rule::A);
    PatchlevelProgressStep();
    // 5 to 7: the application log
    for (const THLDBTableDef& table : kApplogTables)
        o.Run(Rule::H, [&] { return o.CreateTable(table, !ignoreErrors); });
    PatchlevelProgressCommitSchemaChanges(c); // Firebird writes rows only into committed tables
    o.Run(Rule::N, [&] {
        return o.Quiet("INSERT INTO apploggroups (apploggroup_nr,groupname,storniert,lastchange) "
                       "VALUES(:nr,:name,:now,:utcnow) ",
                       THLDBPatchLevelOps::P({{"nr", Variant(S(HLEmptyGuid))}, {"name", Variant(std::string())}}));
    });
    o.Run(Rule::N, [&] {
        HLDBDefaultApplogGroups(c, false);
        HLDBDefaultApplogApps(c, false);
        return true;
    });
    PatchlevelProgressStep();
    // 8 to 10: user photos in their own table; the old column goes only when its photos were carried over
    const bool photosTable = o.Run(Rule::R, [&] { return o.CreateTable(kUserphotosTable, false); });
    o.Run(Rule::S, [&] { return o.IndexStatement("CREATE INDEX UserphotosIndex ON userphotos (user_nr)"); });
    bool photosKept = false;
    if (photosTable) {
        PatchlevelProgressCommitSchemaChanges(c);
        photosKept = o.Run(Rule::N, [&] { return KeepUserPhotos(); });
    }
    if (photosKept || !c->FieldExists("users", "photo")) o.Run(Rule::T, [&] { return o.DropColumn("users", "photo"); });
    PatchlevelProgressStep();
    // 11, 12: REST access keys
    for (const THLDBTableDef& table : kRestapiTables) o.Run(Rule::R, [&] { return o.CreateTable(table, false); });
    PatchlevelProgressCommitSchemaChanges(c);
    // the base key once: one an earlier run wrote before it was cut off is kept
    o.Run(Rule::N, [&] {
        const THLDBParams name = THLDBPatchLevelOps::P({{"name", Variant(std::string("Basis"))}});
        if (HLDBOpenSqlCheckCount(c, "select count(*) from restapikeys where keyname = :name", name, true)) return true;
        return o.Quiet(
            "INSERT INTO restapikeys (restapikey_nr,keyname, comment, date_created,lastchange) "
            "VALUES(:nr,:name,:comment,:now,:utcnow) ",
            THLDBPatchLevelOps::P({{"nr", Variant(CreateGUIDString())},
                                   {"name", Variant(std::string("Basis"))},
                                   {"comment", Variant(std::string("Automatisch erzeugter Basisschlüssel"))}}));
    });
    PatchlevelProgressStep();
    // 13 to 15: user settings in their own table
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Konvertiere Benutzereinstellungen", HLPatchColorNavy);
    o.Run(Rule::R, [&] { return o.CreateTable(kUsersettingsTable, false); });
    PatchlevelProgressCommitSchemaChanges(c);
    if (o.Result().Ok()) {
        const bool converted = o.Run(Rule::N, [&] { return ConvertUserSettings(); });
        // the old column goes only when every settings text that was read is in its new place
        if (converted) o.Run(Rule::T, [&] { return o.DropColumn("users", "settings"); });
    }
    PatchlevelProgressStep();
    // 16 to 18: the passwords
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    o.Run(Rule::A, [&] { return o.Retype("users", "password", crString, 80); });
    PatchlevelProgressCommitSchemaChanges(c);
    o.Run(Rule::N, [&] {
        HashStoredPasswords();
        return true;
    });
    PatchlevelProgressStep();
    // 19, 20
    o.Run(Rule::T, [&] { return PatchDBDropField(c, "users", "passwort", nullptr); });
    PatchlevelProgressStep();
    o.Run(Rule::A, [&] { return o.Rights(); });
    PatchlevelProgressStep();
}

// --- level 90 ----------------------------------------------------------------------------------------------------
class TLevel90 {
public:
    explicit TLevel90(THLDBPatchLevelOps& ops) : o(ops), c(ops.Connection()), errors(ops.Errors()), kind(ops.Kind()) {}

    void Run();

private:
    THLDBPatchLevelOps& o;
    THLADConnection* c;
    THLDBLogList& errors;
    THLDBKind kind;

    void MySQLCharacterSets();
    void EmailTables();
    void DerivedRights();
};

// Row 1: every error swallowed, nothing listed.
void TLevel90::MySQLCharacterSets() {
    for (const char* table : {"projects", "invoices", "quotes"})
        o.Quiet(std::string("ALTER TABLE ") + table + " CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci");
    const std::string type = o.Type(crString, 40);
    for (int n = 6; n <= 10; ++n)
        for (const char* table : {"invoices", "quotes", "projects"})
            PatchDBChangeFieldType(c, table, Format("userdefined%d", n), type, std::string(), false, nullptr);
}

// Row 12: each table made anew; the rows it held are written back into the new form.
void TLevel90::EmailTables() {
    for (const THLDBTableDef& table : kEmailTables) {
        const THLDBKeptRows kept = o.ReadRowsToKeep(table.Name);
        o.Run(Rule::N, [&] { return PatchDBDropTable(c, S(table.Name), false); });
        const bool created = o.Run(Rule::R, [&] { return o.CreateTable(table, false); });
        o.CreateIndexes(table, Rule::R);
        if (created) o.WriteKeptRows(table, kept, false);
    }
}

// Row 14: for each row holding one of the seven source rights, every line whose condition holds gives its rights.
void TLevel90::DerivedRights() {
    struct TGrant {
        std::string Group, Right;
    };
    std::vector<TGrant> grants;
    THLDBParams p;
    std::string condition;
    int n = 0;
    for (std::string_view right : kSourceRights) {
        const std::string name = "r" + IntToStr(++n);
        condition += (condition.empty() ? "right_nr = :" : " or right_nr = :") + name;
        p.Add(name, Variant(S(right)));
    }
    try {
        THLDBQueryPtr q = HLDBOpenSql(
            c, "select right_nr,usergroup_nr from usergrouprights where storniert is null and (" + condition + ") ", p,
            true);
        if (q)
            for (q->First(); !q->Eof(); q->Next()) {
                const std::string right = q->Fields(0).AsString();
                const std::string group = q->Fields(1).AsString();
                for (const THLDBDerivedRightsDef& line : kDerivedRights)
                    if (std::any_of(line.Sources.begin(), line.Sources.end(),
                                    [&](std::string_view source) { return SameText(right, S(source)); }))
                        for (std::string_view target : line.Targets) grants.push_back({group, S(target)});
            }
    } catch (const std::exception& e) {
        errors.push_back(std::string("FEHLER: ") + e.what());
    }
    for (const TGrant& g : grants) AddUsergroupRight(c, g.Group, g.Right);
}

void TLevel90::Run() {
    // 1
    if (kind == hldbMySQL)
        o.Run(Rule::T, [&] {
            MySQLCharacterSets();
            return true;
        });
    PatchlevelProgressStep();
    // 2 to 7
    o.AddAll(kAdd90Rows2To7, Rule::A);
    PatchlevelProgressStep();
    // 8 to 11
    o.AddAll(kAdd90UsersActivity, Rule::A);
    PatchlevelProgressCommitSchemaChanges(c);
    o.Run(Rule::N, [&] {
        return o.Quiet("update users set activity_nr=:emptyguid, lastchange=:utcnow where activity_nr is null ");
    });
    o.Run(Rule::A, [&] {
        const THLDBAddColumnDef& col = kApploggroupsComment;
        return c->FieldExists(S(col.Table), S(col.Column)) ||
               PatchDBAddField(c, S(col.Table), S(col.Column), o.Type(col.Role, col.Length), std::string(), false,
                               false, nullptr, true);
    });
    o.AddAll(kAdd90ProjectsTasksonly, Rule::A);
    PatchlevelProgressStep();
    // 12
    EmailTables();
    PatchlevelProgressStep();
    // 13, 14
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    o.Run(Rule::A, [&] { return o.Rights(); });
    PatchlevelProgressStep();
    o.Run(Rule::N, [&] {
        DerivedRights();
        return true;
    });
    PatchlevelProgressStep();
}

} // namespace

std::span<const THLDBTableDef> HLDBPatchLevel89Tables() {
    return kLevel89Tables;
}
std::span<const THLDBTableDef> HLDBPatchLevel90EmailTables() {
    return kEmailTables;
}
std::span<const std::string_view> HLDBPatchLevel90SourceRights() {
    return kSourceRights;
}
std::span<const THLDBDerivedRightsDef> HLDBPatchLevel90DerivedRights() {
    return kDerivedRights;
}

bool AddUsergroupRight(THLADConnection* connection, const std::string& usergroupNr, const std::string& rightNr) {
    THLDBParams p;
    p.Add("nr", Variant(CreateGUIDString()));
    p.Add("usergroup", Variant(usergroupNr));
    p.Add("right", Variant(rightNr));
    return HLDBExecSql(HLDBConnectionOrMain(connection),
                       "INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,LastChange) "
                       "values(:nr,:usergroup,:right,:utcnow)",
                       p, false, nullptr);
}

bool HLDBPatchLevel89(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 89, HLDBPatchLevel89Steps, ignoreErrors,
                                [](THLDBPatchLevelOps& ops) { TLevel89(ops).Run(); });
}

bool HLDBPatchLevel90(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 90, HLDBPatchLevel90Steps, ignoreErrors,
                                [](THLDBPatchLevelOps& ops) { TLevel90(ops).Run(); });
}

} // namespace hl
