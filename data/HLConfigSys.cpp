// TSysConfiguration: reading and writing the system settings text and its fields.
#include "data/HLConfigSys.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigStore.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace hl {

// Moves the system settings between one database row, the text in sysparams and the typed fields,
// walking the catalogue in both directions. ReadConfig loads the text and fills the fields;
// WriteConfig puts the fields the caller may change into the text and hands it to WriteParamsToDB,
// which updates the row only if the text differs. After such an update the shared instance below
// is reloaded when another object wrote to the program's own database. ReadConfig and WriteConfig
// take fGuard exclusively and it is not recursive, so a thread must not call them while holding
// Guard() of the same object.
TSysConfiguration* SysConfiguration = nullptr;

namespace {

constexpr const char* WriteErrorText = "Fehler beim Schreiben der Benutzereinstellungen in die Datenbank.";

// The prefix also matches longer keys such as BusinessTranslationsClient, so one availability test
// in WriteConfig holds back the whole group.
bool IsBusinessTranslationKey(const std::string& key) {
    return StartsText("BusinessTranslations", key);
}

// A system parameter of the first system row; the default when the column does not exist or holds null.
template <class T> T SystemParam(THLADConnection* c, const std::string& column, const T& def) {
    // A null or closed connection gives the default, so callers may pass one unchecked. The column
    // is looked up first because a query naming a column the table lacks would fail.
    if (!c || !c->Connected() || !c->FieldExists("system", column)) return def;
    return HLDBOpenSQLFieldValueNE(c, HLDBSystemValueSQL(column, true), def);
}

// Where a connection's parameter text leads: the kind, the server and its port, the database or its file.
struct TDatabaseIdentity {
    THLDBKind Kind = hldbUnknown;
    std::string Server, Port, Database;
    // Compares member by member; Server and Port stay empty for file databases, so there only the
    // kind and the path decide.
    bool operator==(const TDatabaseIdentity&) const = default;
};

// Lets a parameter text without a port match one that names the standard port: MySQL with no port
// and MySQL with 3306 get the same identity.
std::string DefaultPort(THLDBKind kind) {
    switch (kind) {
    case hldbMySQL:
        return "3306";
    case hldbFirebird:
        return "3050";
    case hldbPostgreSQL:
        return "5432";
    case hldbMSSQL:
        return "1433";
    default:
        return std::string();
    }
}

TDatabaseIdentity IdentityOf(const THLADConnection& c) {
    TDatabaseIdentity id;
    id.Kind = c.GetDatabaseType();
    id.Database = Trim(c.ParamValue("Database"));
    if (id.Kind == hldbSQLite || id.Kind == hldbMSAccess) {
        // one file reached by different spellings of its path
        std::error_code error;
        // With the error argument nothing is thrown for an unresolvable path; the trimmed text
        // then stays and the comparison falls back to its spelling.
        const std::filesystem::path file = std::filesystem::weakly_canonical(id.Database, error);
        if (!error) id.Database = file.string();
        return id;
    }
    // Host names ignore case, so the server is lowered; the database name keeps its case.
    id.Server = LowerCase(Trim(c.ParamValue("Server")));
    id.Port = Trim(c.ParamValue("Port"));
    if (id.Port.empty()) id.Port = DefaultPort(id.Kind);
    return id;
}

} // namespace

bool HLConfigIsProgramDatabase(const THLADConnection& connection) {
    const THLADConnection* main = adcMain;
    if (!main || &connection == main) return true;
    // A main connection without parameters offers nothing to compare with, so the other one counts
    // as the program's own.
    if (main->ParamsText().empty()) return true;
    return IdentityOf(connection) == IdentityOf(*main);
}

THLWorkgroupMode HLConfigWorkgroupMode(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const int mode = SystemParam<int>(c, "workgroupmode", 0);
    if (!c) return hlwmOff;
    const THLDBKind kind = c->GetDatabaseType();
    if (kind == hldbMSAccess || kind == hldbSQLite) return hlwmOff;
    return static_cast<THLWorkgroupMode>(mode);
}

bool HLContingentsAvailable(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // Patch level 95 is the first that qualifies; a closed connection counts as not available.
    return c && c->Connected() && c->Patchlevel() > 94;
}

// --- helpers shared with the per-user settings
// --------------------------------------------------------------------------- The program's folder with one trailing
// separator.
std::string HLConfigProgramFolder() {
    return AddTrailingBackslash(ExtractFilePath(GetProgramFileName()));
}

// The locale identifier of the user's monetary locale (LC_MONETARY, else LC_ALL/LANG); German when unknown.
int HLConfigThreadLocaleId() {
    struct TLocaleId {
        const char* Prefix;
        int Id;
    };
    // The first matching prefix wins, so a country form must stand before its bare language:
    // de_CH.UTF-8 gives 2055, while de_DE.UTF-8 matches only "de" and gives 1031. With "de" in
    // front, the Swiss entry would never be reached.
    static const TLocaleId ids[] = {{"de_AT", 3079}, {"de_CH", 2055}, {"de_LI", 5127}, {"de_LU", 4103}, {"de", 1031},
                                    {"en_GB", 2057}, {"en_IE", 6153}, {"en_AU", 3081}, {"en_CA", 4105}, {"en", 1033},
                                    {"fr_CH", 4108}, {"fr_BE", 2060}, {"fr", 1036},    {"it_CH", 2064}, {"it", 1040},
                                    {"nl_BE", 2067}, {"nl", 1043},    {"es", 3082},    {"pt", 2070},    {"pl", 1045},
                                    {"cs", 1029},    {"da", 1030},    {"sv", 1053},    {"nb", 1044},    {"fi", 1035},
                                    {"hu", 1038}};
    std::string name;
    // The first non-empty variable decides even if its value matches no prefix: LC_ALL=C gives
    // 1031 although LANG may say fr_FR.
    for (const char* var : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            name = v;
            break;
        }
    }
    for (const auto& e : ids)
        if (name.rfind(e.Prefix, 0) == 0) return e.Id;
    return 1031;
}

// --- TSysConfiguration
// -----------------------------------------------------------------------------------------------------
TSysConfiguration::TSysConfiguration() = default;
TSysConfiguration::~TSysConfiguration() = default;

bool TSysConfiguration::ReadParamsFromDB(THLADConnection* connection) {
    // The old text is dropped before the query, so a false result leaves sysparams empty while the
    // typed fields keep their values.
    sysparams.Clear();
    THLDBQueryPtr q = HLDBOpenSql(HLDBSystemValueSQL("settings", true), true, HLDBConnectionOrMain(connection));
    if (q->IsEmpty()) return false;
    q->First();
    sysparams.SetText(q->FieldByName("settings").AsString());
    return true;
}

bool TSysConfiguration::WriteParamsToDB(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // Doubles as the flag for work to do: it is set only when a row exists and its text differs,
    // and otherwise the method returns true without an update or a reload.
    std::optional<std::string> systemNr;
    const std::string text = sysparams.Text();
    // every change moves the row's stamp on, also a second one within the same second: the programs that read the
    // settings tell a changed row by it
    TDateTime stamp = NowUTC();
    {
        THLDBQueryPtr q =
            HLDBOpenSql("select system_nr,settings,lastchange from {id system} order by patchlevel desc", true, c);
        if (!q->IsEmpty()) {
            q->First();
            if (q->FieldByName("settings").AsString() != text) systemNr = q->FieldByName("system_nr").AsString();
            // TDateTime counts days, so 1.0 / 86400 is one second. With 12:00:05 stored and the
            // clock at 12:00:05, the new stamp is 12:00:06; a stored stamp ahead of the clock
            // likewise moves on by one second.
            const THLDBField& before = q->FieldByName("lastchange");
            if (!before.IsNull() && before.AsDateTime() + 1.0 / 86400 > stamp)
                stamp = before.AsDateTime() + 1.0 / 86400;
        }
    }
    if (!systemNr) return true;
    try {
        THLADQuery u(c);
        u.SQL = "update {id system} set settings = :settings, lastchange = " + DateTimeToSQL(stamp) +
                " where system_nr = :system_nr";
        u.ParamByName("system_nr").Value = Variant(*systemNr);
        THLDBParam& p = u.ParamByName("settings");
        p.DataType = TFieldType::ftMemo;
        p.Value = Variant(text);
        u.ExecSQL();
        // the servers on the database read the changed row at their next request
        c->NoticeSettingsChanged();
    } catch (const std::exception& e) {
        // A failure is reported here and not passed on; sysparams keeps the new text although the
        // row still holds the old one.
        HLShowErrorMessage(std::string(WriteErrorText) + "\r\r" + e.what(), "Systemeinstellungen");
        return false;
    }
    // the program's shared settings follow the changed row of its own database (a settings dialog writes its own
    // copy); a row written on another database leaves them as they are
    if (SysConfiguration && SysConfiguration != this && HLConfigIsProgramDatabase(*c))
        SysConfiguration->ReadConfig(true, c);
    return true;
}

bool TSysConfiguration::ReadConfig(bool readfromdb, THLADConnection* connection) {
    HLLog("TSysConfiguration.ReadConfig() - START");
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // Held over loading and filling, so that readers with the shared lock see either the old set
    // of values or the new one.
    std::unique_lock lock(fGuard);
    if (readfromdb && !ReadParamsFromDB(c)) return false;

    const bool contingents = HLContingentsAvailable(c);
    // Set before the loop because the UseProjectAssignments entry tests it.
    WorkgroupMode = HLConfigWorkgroupMode(c);
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    const std::string yearPrefix = IntToStr(year) + "-";
    const std::string folder = HLConfigProgramFolder();

    for (const auto& d : HLSystemSettingsCatalog()) {
        const std::string key = d.Key;
        // Works on a copy, since dynamic entries carry a null default that the branches below
        // replace at each reading.
        Variant def = d.Default;
        if (key == "ContingentsActive" && !contingents) continue;
        if (key == "Templatepath" || key == "ReportPath") {
            const bool templates = key == "Templatepath";
            if (HLU3Mode) {
                d.Set(*this, Variant(templates ? AddTrailingBackslash(HLU3DeviceDocumentPath) + "Horalog/templates/"
                                               : AddTrailingBackslash(HLU3AppDataPath) + "Reports/"));
                continue;
            }
            if (HLPortableMode) {
                d.Set(*this, Variant(AddTrailingBackslash(HLDataPath) + "Reports/"));
                continue;
            }
            def = Variant(folder + (templates ? "templates/" : "Reports/"));
        } else if (key == "UseProjectAssignments") {
            // Without a shared instance this object's own ModuleActiveWorkgroups counts; it is
            // already filled, because WorkgroupsActive stands earlier in the catalogue.
            const TSysConfiguration* global = SysConfiguration ? SysConfiguration : this;
            if (global->ModuleActiveWorkgroups && WorkgroupMode != hlwmOff) {
                UseProjectAssignments = true;
                continue;
            }
        } else if (key == "invoice_outputtype") {
            // Read by hand so that a negative number becomes 0 before the cast: a stored -1 gives
            // hliotPrint.
            const std::int64_t v = sysparams.ReadUserParam(d.Section, d.Key, def).AsInteger();
            invoice_outputtype = static_cast<THLInvoiceOutputType>(v < 0 ? 0 : v);
            continue;
        } else if (key == "invoice_prefix" || key == "quote_prefix") {
            def = Variant(yearPrefix);
        } else if (key == "currency_lcid") {
            def = Variant(HLConfigThreadLocaleId());
        } else if (key == "Template_Addressline") {
            def = Variant(std::string(HLSampleAddressLine));
        }
        HLReadSetting(sysparams, d, def, *this);
    }

    // The stripped copy only tests whether anything besides blanks and separators is there. A
    // ReportPath of "/" strips to nothing and stays unchanged, while "/srv/Reports" gets its
    // trailing separator.
    const std::string reportPath = Trim(ReportPath);
    std::string stripped = reportPath;
    while (!stripped.empty() && (stripped.back() == ' ' || stripped.back() == '/' || stripped.back() == '\\'))
        stripped.pop_back();
    if (!Trim(stripped).empty()) ReportPath = AddTrailingBackslash(ReportPath);

    // The column value is the weakest source. An address in the ini file replaces it even when the
    // check is disabled there; without one, U3 mode, portable mode or a disabled check clears it.
    ServerIP = Trim(SystemParam<std::string>(c, "serverip", ""));
    const std::string iniServerIP = HLReadIniValue("DBConnectionCheck", "ServerIP", Variant("")).AsString();
    if (!iniServerIP.empty())
        ServerIP = iniServerIP;
    else if (HLU3Mode || HLPortableMode || !HLReadIniValue("DBConnectionCheck", "enabled", Variant(true)).AsBoolean())
        ServerIP.clear();

    HLLog("TSysConfiguration.ReadConfig() - END");
    return true;
}

bool TSysConfiguration::WriteConfig(bool ForceWrite, THLADConnection* connection,
                                    const std::function<bool(const std::string& rightGuid)>& actingHasRight) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // Calling an empty std::function would throw, so the missing rights test is caught first and
    // counts as no right.
    const auto holds = [&actingHasRight](const std::string& right) { return actingHasRight && actingHasRight(right); };
    const bool configGate = ForceWrite || holds(hlrights::EditSystemConfiguration);
    const bool worktimeGate = ForceWrite || holds(hlrights::WorktimeSystemSettings);
    if (!configGate && !worktimeGate) return false;
    {
        // The lock ends with this block, before the database is written, so readers do not wait
        // for the update.
        std::unique_lock lock(fGuard);
        const bool contingents = configGate && HLContingentsAvailable(c);
        for (const auto& d : HLSystemSettingsCatalog()) {
            const std::string key = d.Key;
            // Each section has its own gate. A caller with only the work-time right leaves the
            // Config keys as sysparams holds them, so the text should be loaded before writing.
            const bool wt = SettingNamesEqual(d.Section, "ConfigWT");
            if (!(wt ? worktimeGate : configGate)) continue;
            if (d.Flags & hlsfNotWritten) continue;
            if (IsBusinessTranslationKey(key) && !BusinessTranslationsAvailable) continue;
            if (key == "ContingentsActive" && !contingents) continue;
            // In these modes ReadConfig computes the paths from the running device; writing them
            // would put that device's folders into the settings of the whole database.
            if ((key == "Templatepath" || key == "ReportPath") && (HLU3Mode || HLPortableMode)) continue;
            if (key == "UseProjectAssignments") {
                const TSysConfiguration* global = SysConfiguration ? SysConfiguration : this;
                const bool forced = global->ModuleActiveWorkgroups && WorkgroupMode != hlwmOff;
                // While the workgroups module and mode force the assignment, true is written even
                // if the field holds false.
                sysparams.WriteUserParam(d.Section, d.Key, Variant(forced || UseProjectAssignments));
                continue;
            }
            HLWriteSetting(sysparams, d, *this);
            if (key == "AssignNewWorkgroupProjectToUsers") {
                // These two keys have no catalogue entry and ReadConfig does not fetch them; they
                // are written along with the last Config entry.
                sysparams.WriteUserParam("Config", "WorktimesActive", Variant(ModuleActiveWorktimes()));
                sysparams.WriteUserParam("Config", "ProjecttimesActive", Variant(ModuleActiveProjecttimes()));
            }
        }
    }
    return WriteParamsToDB(c);
}

} // namespace hl
