/*
 * Turns numbered "DBConfig<n>" sections of a settings file into connection parameter texts and
 * back. HLDBReadConfig decodes a section, picks a builder by database kind and returns its text;
 * HLDBWriteConfig takes such a text apart by name and stores it as a section. Both directions must
 * agree on key names, on which values are encoded and on the password key. The process-wide state
 * is that key, the trace switch read once and the ODBC driver name left by the latest successful
 * HLDBParamsMSSQL call. Separate helpers build OLE DB strings and the text of a connection error.
 */
#include "data/HLFuncsDBCoreConfig.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLogin.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsScramble.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLFuncsDBCoreInteraction.h"

#include <soci/version.h>

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>

namespace hl {

namespace {

constexpr const char* kCRLF = "\r\n";

// --- parameter-text lines ------------------------------------------------------------------------

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last line feed counts as a line, but a closing line break adds no empty one:
    // "A=1\r\nB=2\r\n" gives two lines. A blank line in the middle is kept as an empty string, so
    // rewriting a text does not drop it.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        // Accepts both CR LF and a bare LF. JoinLines ends each line with CR LF, so a text that
        // passes through both comes out with uniform line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + kCRLF;
    return text;
}

// Index of the first line named `name`, -1 when none is.
int FindLine(const std::vector<std::string>& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line without "=" can never match, whatever name is asked for. Only the first "=" ends
        // the name, and blanks around the name count as part of it.
        const std::size_t eq = lines[i].find('=');
        if (eq != std::string::npos && SameText(std::string_view(lines[i]).substr(0, eq), name))
            return static_cast<int>(i);
    }
    return -1;
}

// A value kept on its own line: line breaks become blanks.
std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// Collects the lines of a parameter text in the order they are added.
class TParams {
public:
    // Appends without looking for an earlier line of the same name. Since lookups take the first
    // match, a second Add of a name would stay hidden behind the first; use Set where the name may
    // already be there.
    void Add(std::string_view name, std::string_view value) {
        fText += std::string(name) + "=" + OneLine(value) + kCRLF;
    }
    // Takes the line as it is, without the line-break replacement of Add. The builders pass only
    // literals here; a value that comes from outside belongs in Add or Set.
    void AddLine(std::string_view line) { fText += std::string(line) + kCRLF; }
    void Set(std::string_view name, std::string_view value) { HLDBParamsSetValue(fText, name, value); }
    // Empty parts add no line at all, so a later HLDBParamsHasValue can tell "no password given"
    // from a line that is there.
    void AddUserAndPassword(const std::string& user, const std::string& password) {
        if (!user.empty()) Add("User_Name", user);
        if (!password.empty()) Add("Password", password);
    }
    void AddTitle(const std::string& title) {
        if (!title.empty()) Add("ConnectionTitle", title);
    }
    void AddTraceLine() {
        if (SQLTraceOn()) AddLine("MonitorBy=Remote");
    }
    const std::string& Text() const { return fText; }

private:
    static bool SQLTraceOn() {
        // Evaluated once, on the first call, and kept for the life of the process; initialisation
        // of a local static is thread-safe.
        static const bool on = HasProgramSwitch("tracesql");
        return on;
    }
    std::string fText;
};

// --- files and folders ---------------------------------------------------------------------------

std::string ProductIniFile(const std::string& passed) {
    // A name that is already resolved passes through unchanged, which lets HLDBReadConfig hand its
    // resolved file on to HLDBGetConfigCount.
    return passed.empty() ? HLGetIniFileName("", false) : passed;
}

// The folder and the name joined by one delimiter; empty when the folder is not known.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    return RemoveTrailingBackslash(folder) + PathDelim + name;
}

std::string ProgramFolder() {
    return ExtractFileDir(GetProgramFileName());
}

// The write-access check of the file databases. False when the user declined to use a copy.
bool CheckWriteAccess(std::string& databaseFile) {
    // No name or no such file counts as passed: there is nothing to copy, and a database still to
    // be created must not raise the question.
    if (databaseFile.empty() || !FileExists(databaseFile)) return true;
    std::string folder = ExtractFileDir(databaseFile);
    // A bare file name has no folder part and is tested against the current directory.
    if (folder.empty()) folder = ".";
    if (!IsFolderReadOnly(folder)) return true;

    // Stays empty when the documents folder is not known. The condition below then ends in the
    // same branch as a refusal, because there is no place for the copy.
    const std::string target = JoinPath(GetMyDocumentsDir(), "Horalog");
    const std::string text =
        Format("Sie haben KEINE Schreibrechte für die Datenbankdatei\r\n\r\n\"%s\"\r\n\r\nDies kommt i.d.R. durch "
               "eingeschränkte Benutzerrechte unter Windows Vista bzw. Windows 7.\r\n\r\nWollen Sie stattdessen eine "
               "Kopie der Datenbank im Verzeichnis\r\n\r\n\"%s\"\r\n\r\nanlegen und diese verwenden? (empfohlen)",
               databaseFile, target);
    if (HLShowWarningQuestionResult(text, "Keine Schreibrechte vorhanden") != mrYes || target.empty()) {
        HLDBInteraction()->TerminateApplication();
        return false;
    }
    ForceFolders(target);
    const std::string copy = JoinPath(target, ExtractFileName(databaseFile));
    // An existing copy is used again and never overwritten, so changes made in it earlier survive.
    // It is therefore not refreshed from the original either.
    if (!FileExists(copy)) {
        // With the error code the copy does not throw on a file system error. Success is judged by
        // whether the file exists afterwards.
        std::error_code ec;
        std::filesystem::copy_file(databaseFile, copy, std::filesystem::copy_options::skip_existing, ec);
    }
    // Changes the caller's variable, so the builder writes the path of the copy into its
    // "Database" line. If the copy could not be made, the original path stays and the connection
    // is still attempted with it.
    if (FileExists(copy)) databaseFile = copy;
    return true;
}

// --- the MS SQL Server driver link ----------------------------------------------------------------

std::mutex gODBCLinkLock;
// Read and written only under gODBCLinkLock. It belongs to the process and not to one connection,
// so the latest HLDBParamsMSSQL call decides its content.
std::string gODBCLinkDriverName;

// --- reading a configuration section ----------------------------------------------------------------

// A value that no settings file holds: tells a missing key from a stored empty value.
constexpr const char* kMissing = "\x01";

// Reads one section with the encoding flag fixed at construction. Name() decodes according to that
// flag, Password() decodes in any case, and Text(), Int() and Bool() return the value as stored.
class TConfigSection {
public:
    TConfigSection(std::string file, std::string section, bool encrypted)
        : fFile(std::move(file)), fSection(std::move(section)), fEncrypted(encrypted) {}

    std::string Text(const std::string& key, const std::string& fallback = std::string()) const {
        return IniReadVariant(fFile, fSection, key, fallback).AsString();
    }
    int Int(const std::string& key, int fallback) const {
        return static_cast<int>(IniReadVariant(fFile, fSection, key, fallback).AsInteger());
    }
    bool Bool(const std::string& key) const { return IniReadVariant(fFile, fSection, key, false).AsBoolean(); }
    // A stored-form value: decoded when the configuration is encrypted; the default itself is never decoded.
    std::string Name(const std::string& key, const std::string& fallback = std::string()) const {
        // Asking with the marker separates two cases that a plain default would merge. A missing
        // "Username" yields the fallback, such as "admin", while a stored empty one stays empty
        // and is not replaced.
        const std::string stored = Text(key, kMissing);
        if (stored == kMissing) return fallback;
        return HLDBDecodeConfigText(stored, fEncrypted);
    }
    // Independent of the encoding flag, because HLDBWriteConfig stores the password in its
    // scrambled form in both cases.
    std::string Password() const { return HLDBDecodePassword(Text("Password")); }

private:
    std::string fFile, fSection;
    bool fEncrypted;
};

std::string ConfigSectionName(int n) {
    // Numbers start at 0, so the first section is "DBConfig0".
    return "DBConfig" + IntToStr(n);
}

// Atomic, so that a thread building or reading a configuration sees either the old or the new key
// while another one sets it.
std::atomic<std::uint16_t> gPasswordKey{HLDBPasswordKeyDefault};

const char* const kMySQLClientLibraries[] = {"libmariadb.dll", "libmysql8.dll", "libmysql57.dll"};

} // namespace

// --- parameter texts -----------------------------------------------------------------------------

std::string HLDBParamsValue(std::string_view params, std::string_view name) {
    const std::vector<std::string> lines = SplitLines(params);
    const int i = FindLine(lines, name);
    if (i < 0) return {};
    // Everything after the first "=" belongs to the value, so "Password=a=b" gives "a=b".
    return lines[static_cast<std::size_t>(i)].substr(lines[static_cast<std::size_t>(i)].find('=') + 1);
}

// Needed where an empty value and a missing line mean different things; HLDBParamsValue returns an
// empty text for both.
bool HLDBParamsHasValue(std::string_view params, std::string_view name) {
    return FindLine(SplitLines(params), name) >= 0;
}

void HLDBParamsSetValue(std::string& params, std::string_view name, std::string_view value) {
    std::vector<std::string> lines = SplitLines(params);
    const int i = FindLine(lines, name);
    if (i < 0) {
        lines.push_back(std::string(name) + "=" + OneLine(value));
    } else {
        std::string& line = lines[static_cast<std::size_t>(i)];
        // Keeps the name in the spelling it already has and exchanges only the part after "=":
        // setting "Port" to 2 in "port=1" gives "port=2". Later lines of the same name are left
        // alone.
        line = line.substr(0, line.find('=') + 1) + OneLine(value);
    }
    params = JoinLines(lines);
}

// --- kinds ---------------------------------------------------------------------------------------

std::string HLDBGetDriverID(std::string_view params) {
    return HLDBParamsValue(params, "DriverID");
}

THLDBKind HLDBGetDatabaseTypeFromParams(std::string_view params) {
    struct Entry {
        const char* driverID;
        THLDBKind kind;
    };
    // Two identifiers lead to hldbMSSQL, so the kind alone does not tell whether a named ODBC
    // driver was chosen; that needs the "DriverID" or "ODBCDriver" line. Whole identifiers are
    // compared, so "MSSQL" does not match "MSSQLODBC".
    static constexpr Entry kOrder[] = {{"MSAcc", hldbMSAccess}, {"SQLite", hldbSQLite},  {"MySQL", hldbMySQL},
                                       {"PG", hldbPostgreSQL},  {"FB", hldbFirebird},    {"Oracle", hldbOracle},
                                       {"MSSQL", hldbMSSQL},    {"MSSQLODBC", hldbMSSQL}};
    // A connection reads its kind once, when its parameter text is set (THLADConnection::GetDatabaseType).
    const std::string driverID = HLDBGetDriverID(params);
    for (const Entry& e : kOrder)
        if (SameText(driverID, e.driverID)) return e.kind;
    return hldbUnknown;
}

// Names for display. They are not driver identifiers: "MS-SQL" as a "DriverID" would be read back
// as hldbUnknown. HLDBDriverIDOfKind supplies the identifiers.
std::string HLDBGetDatabaseTypeName(THLDBKind kind) {
    switch (kind) {
    case hldbMSAccess:
        return "MS-Access";
    case hldbMSSQL:
        return "MS-SQL";
    case hldbMySQL:
        return "MySQL";
    case hldbSQLite:
        return "SQLite";
    case hldbOracle:
        return "Oracle";
    case hldbFirebird:
        return "Firebird";
    case hldbPostgreSQL:
        return "PostgreSQL";
    default:
        return "unknown";
    }
}

// Not a full inverse of HLDBGetDatabaseTypeFromParams: hldbMSSQL always gives "MSSQL", also when
// the kind came from "MSSQLODBC".
std::string HLDBDriverIDOfKind(THLDBKind kind) {
    switch (kind) {
    case hldbMSAccess:
        return "MSAcc";
    case hldbMSSQL:
        return "MSSQL";
    case hldbMySQL:
        return "MySQL";
    case hldbSQLite:
        return "SQLite";
    case hldbOracle:
        return "Oracle";
    case hldbFirebird:
        return "FB";
    case hldbPostgreSQL:
        return "PG";
    default:
        return {};
    }
}

bool HLDBDriverAvailable(THLDBKind kind) {
    // The backend of the database-access library that serves the kind.
    const char* backend = nullptr;
    switch (kind) {
    case hldbMSAccess:
    case hldbMSSQL:
        backend = "odbc";
        break;
    case hldbMySQL:
        backend = "mysql";
        break;
    case hldbSQLite:
        backend = "sqlite3";
        break;
    case hldbOracle:
        backend = "oracle";
        break;
    case hldbFirebird:
        backend = "firebird";
        break;
    case hldbPostgreSQL:
        backend = "postgresql";
        break;
    default:
        return false;
    }
    // Builds the library name with the major and minor version this program was compiled against.
    // SOCI_VERSION 400100 gives 400100 / 100000 = 4 and 4001 % 1000 = 1, hence
    // "libsoci_odbc.so.4.1"; a backend of another minor version is not looked for.
    const std::string library =
        Format("libsoci_%s.so.%d.%d", backend, SOCI_VERSION / 100000, SOCI_VERSION / 100 % 1000);
    // Only a probe: the handle is closed again below and no connection is opened. True therefore
    // says nothing about a reachable server or an installed ODBC driver.
    void* handle = ::dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return false;
    // The symbol must be looked up before the library is closed. The check rejects a library that
    // loads under the right name but lacks the backend's entry point.
    const bool hasFactory = ::dlsym(handle, (std::string("factory_") + backend).c_str()) != nullptr;
    ::dlclose(handle);
    return hasFactory;
}

// --- passwords -----------------------------------------------------------------------------------

std::uint16_t HLDBPasswordKey() {
    return gPasswordKey.load();
}

// Takes effect for encoding and decoding from the next call on. Passwords already stored are not
// converted, so set the key before the first configuration is read or written.
void HLSetDBPasswordKey(std::uint16_t key) {
    gPasswordKey.store(key);
}

std::string HLDBEncodePassword(std::string_view password) {
    if (password.empty()) return {};
    // The scrambled bytes go through the hexadecimal form so that what reaches the settings file
    // is plain digits and letters on one line.
    return StringToHex(ScrambleWithWordKey(password, HLDBPasswordKey()));
}

std::string HLDBDecodePassword(std::string_view stored) {
    if (stored.empty()) return {};
    // The steps run in the reverse order of HLDBEncodePassword and give the password back only
    // under the key it was stored with.
    return UnscrambleWithWordKey(HexToString(stored), HLDBPasswordKey());
}

// --- configurations ------------------------------------------------------------------------------

std::string HLDBEncodeConfigText(std::string_view text, bool encrypted) {
    // Uses no key, so texts stored this way stay readable after HLSetDBPasswordKey, unlike
    // passwords.
    return encrypted ? StringToHex(text) : std::string(text);
}

std::string HLDBDecodeConfigText(std::string_view text, bool encrypted) {
    return encrypted ? HexToString(text) : std::string(text);
}

int HLDBGetConfigCount(const std::string& iniFileName) {
    const std::string file = ProductIniFile(iniFileName);
    // The switch hides the sections without deleting them: with "Active" off the count is 0, and
    // HLDBReadConfig then refuses every number.
    if (!IniReadVariant(file, "DBConfigSettings", "Active", false).AsBoolean()) return 0;
    int n = 0;
    for (;; ++n) {
        const std::string section = ConfigSectionName(n);
        // The first section with neither text ends the count, even if later ones are filled. With
        // sections 0, 1 and 3 the result is 2, and number 3 cannot be read. A description alone is
        // enough for a section to count.
        if (IniReadVariant(file, section, "Title", "").AsString().empty() &&
            IniReadVariant(file, section, "Description", "").AsString().empty())
            return n;
    }
}

bool HLDBFillConfigList(THLDBConfigListBox& box, int active, const std::string& iniFileName) {
    box.Items.clear();
    box.ItemIndex = -1;
    const std::string file = ProductIniFile(iniFileName);
    if (IniReadVariant(file, "DBConfigSettings", "Active", false).AsBoolean()) {
        const int defaultNumber = static_cast<int>(IniReadVariant(file, "DBConfigSettings", "Default", 0).AsInteger());
        for (int n = 0;; ++n) {
            const std::string section = ConfigSectionName(n);
            const std::string title = IniReadVariant(file, section, "Title", "").AsString();
            // A section without a title gets no entry but does not end the list.
            if (!title.empty()) {
                std::string item = title;
                if (n == active) item += " (Aktiv)";
                if (n == defaultNumber) item += " (Standard)";
                box.Items.push_back(item);
            }
            // The list ends at the first section that does not exist, whereas HLDBGetConfigCount
            // ends at the first one without title and description.
            if (!IniSectionExists(file, section)) break;
        }
        if (!box.Items.empty()) {
            const int position = active <= 0 ? defaultNumber : active;
            // A number outside the list leaves ItemIndex at -1: default number 5 with three
            // entries selects nothing.
            if (position >= 0 && position < static_cast<int>(box.Items.size())) box.ItemIndex = position;
        }
    }
    return !box.Items.empty();
}

std::string HLDBFindMySQLClientLibrary() {
    const std::string folder = ProgramFolder();
    for (const char* name : kMySQLClientLibraries) {
        // JoinPath gives an empty path when the program's folder is not known, and the search then
        // finds nothing.
        const std::string path = JoinPath(folder, name);
        if (!path.empty() && FileExists(path)) return path;
    }
    return {};
}

std::string HLDBReadConfig(const std::string& iniFileName, int n) {
    std::string result;
    const std::string file = ProductIniFile(iniFileName);
    // Covers negative numbers, numbers past the last counted section and switched-off
    // configurations in one test.
    if (n < 0 || n >= HLDBGetConfigCount(file)) return result;
    try {
        const std::string section = ConfigSectionName(n);
        // Kind and encoding flag are stored unencoded and must be read first, since the flag
        // decides how the second reader treats the names.
        const TConfigSection plain(file, section, false);
        // The file holds the numeric value of the kind, so the numbers of THLDBKind are part of
        // the stored format and must not be reassigned. A number without a case below leads to an
        // empty text.
        const THLDBKind kind = static_cast<THLDBKind>(plain.Int("Databasetype", 0));
        const bool encrypted = plain.Bool("Encrypted");
        const std::string title = plain.Text("Title");
        const TConfigSection c(file, section, encrypted);
        switch (kind) {
        case hldbMSAccess: {
            // A named variable, because the builder may replace the path by that of a writable
            // copy. The new path enters only the parameter text; the settings file keeps the
            // original, so the access check runs again at each read.
            std::string database = c.Name("Databasename");
            result = HLDBParamsMSAccess(database, c.Name("Username", "admin"), c.Password(), title);
            break;
        }
        case hldbMSSQL:
            // "SecuritySQL" on means a login with user and password. A missing key reads as false,
            // which makes the builder write "OSAuthent=Yes" and leave out user and password.
            result = HLDBParamsMSSQL(c.Name("Servername"), c.Name("Databasename", "HL"), c.Name("Username", "sa"),
                                     c.Password(), c.Bool("SecuritySQL"), c.Bool("Encrypt"), c.Bool("Mars"),
                                     c.Int("Protocol", 0), title, false, c.Text("ODBCDriver"));
            break;
        case hldbMySQL: {
            std::string library = c.Name("VendorLib");
            // Searching here puts the program's folder ahead of the general
            // "DBConfigSettings"/"VendorLib" value: the builder consults that value only when it
            // is handed an empty library.
            if (library.empty()) library = HLDBFindMySQLClientLibrary();
            result =
                HLDBParamsMySQL(c.Name("Servername"), c.Name("Databasename", "HL"), c.Name("Username", "hluser"),
                                c.Password(), c.Int("Port", 3306), c.Int("KeepConnection", -1) != 0, c.Bool("UseSSL"),
                                UpperCase(c.Text("Characterset")) == "UTF8", title, library, false, true);
            break;
        }
        case hldbSQLite: {
            std::string database = c.Name("Databasename");
            result = HLDBParamsSQLite(database, c.Name("Username", "admin"), c.Password(), title, false);
            break;
        }
        case hldbFirebird:
            c.Name("VendorLib"); // read, not passed on: the client library is the system's own
            result = HLDBParamsFirebird(c.Name("Servername"), c.Name("Databasename", "HL"),
                                        c.Name("Username", "sysdba"), c.Password(), c.Bool("SecuritySQL"),
                                        c.Int("Port", 3050), title, c.Bool("UseEmbedded"), false);
            break;
        case hldbPostgreSQL:
            result = HLDBParamsPostgreSQL(c.Name("Servername"), c.Name("Databasename", "HL"),
                                          c.Name("Username", "hluser"), c.Password(), c.Int("Port", 5432), title, true);
            // TLS to the server as libpq names it (sslmode, e.g. verify-full) and the root certificate it checks.
            result = HLDBWithPostgreSQLTLS(result, c.Text("SSLMode"), c.Text("SSLRootCert"));
            break;
        default: // Oracle has no numbered configuration; unknown kinds none either
            break;
        }
        // An empty text has to stay empty, because callers take it as "no configuration" and the
        // file-database builders return it when the user declined. Any other text ends with
        // "LoginTimeout=10" unless it already names that setting.
        if (!result.empty() && result.find("LoginTimeout") == std::string::npos)
            result += Format("LoginTimeout=%d", 10) + kCRLF;
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what());
    }
    return result;
}

bool HLDBWriteConfig(THLDialogOwner owner, const std::string& iniFileName, const std::string& params, int n,
                     bool setDefault, bool encrypted, bool mars, const std::string& title,
                     const std::string& description) {
    if (params.empty()) return false;
    const std::shared_ptr<THLDBInteraction> ui = HLDBInteraction();
    ui->SetWaitCursor(true);
    try {
        const std::string file = ProductIniFile(iniFileName);
        const THLDBKind kind = HLDBGetDatabaseTypeFromParams(params);
        const std::string section = ConfigSectionName(n);
        // "write" stores a value as it is and "writeName" encodes it when asked to. Database,
        // server and user name go through "writeName" and are read back through
        // TConfigSection::Name; changing one side alone makes stored files unreadable.
        const auto write = [&](const std::string& key, const TypedSettingValue& value) {
            IniWriteVariant(file, section, key, value);
        };
        const auto writeName = [&](const std::string& key, const std::string& value) {
            write(key, HLDBEncodeConfigText(value, encrypted));
        };
        const auto value = [&](const char* name) { return HLDBParamsValue(params, name); };

        const std::string folder = ExtractFileDir(file);
        if (!folder.empty()) ForceFolders(folder);
        // These keys describe a connection outside the numbered sections. Removing them leaves the
        // connection settings written here as the ones that apply.
        IniDeleteKey(file, "Allgemein", "Datenbank");
        IniDeleteKey(file, "Allgemein", "ConnectionString");
        IniDeleteKey(file, "General", "Database");
        IniDeleteKey(file, "General", "ConnectionString");
        IniDeleteKey(file, "General", "Databasetype");
        // Must come before the writes. Several keys below are written only under a condition, and
        // a description, password or certificate from an earlier save would otherwise remain.
        IniEraseSection(file, section);

        // A section needs a title or a description to be counted by HLDBGetConfigCount, so an
        // empty title is replaced and not stored as empty.
        std::string shownTitle = title.empty() ? std::string("Standard Datenbank") : title;
        if (shownTitle.empty()) shownTitle = "Horalog";
        writeName("Title", shownTitle);
        if (!description.empty()) writeName("Description", description);
        write("Databasetype", static_cast<int>(kind));
        // Written only when set; a missing key reads as false, which is the unencoded form.
        if (encrypted) write("Encrypted", true);
        if (mars) write("MARS", true);
        if (!value("User_Name").empty()) writeName("Username", value("User_Name"));
        // Encoded also when the names are stored in plain form, matching TConfigSection::Password.
        if (!value("Password").empty()) write("Password", HLDBEncodePassword(value("Password")));

        switch (kind) {
        case hldbMSAccess:
        case hldbSQLite:
            writeName("Databasename", value("Database"));
            break;
        case hldbMSSQL:
            writeName("Databasename", value("Database"));
            // The value may carry the "TCP:" or "NP:" prefix added by the builder. No "Protocol"
            // key is written, so HLDBReadConfig passes 0 and no second prefix is added.
            writeName("Servername", value("Server"));
            // Stored with the opposite sense of the parameter: "OSAuthent=Yes" gives false, and a
            // text without that line gives true.
            write("SecuritySQL", LowerCase(value("OSAuthent")) != "yes");
            write("Encrypt", LowerCase(value("Encrypt")) == "yes");
            write("ODBCDriver", value("ODBCDriver"));
            break;
        case hldbMySQL:
            writeName("Databasename", value("Database"));
            writeName("Servername", value("Server"));
            write("Port", value("Port"));
            write("UseSSL", value("UseSSL") == "yes");
            write("KeepConnection", value("KeepConnection") != "0");
            if (HLDBParamsHasValue(params, "CharacterSet")) {
                write("Characterset", UpperCase(value("CharacterSet")));
            } else {
                IniDeleteKey(file, section, "Characterset");
            }
            break;
        case hldbFirebird:
            writeName("Databasename", value("Database"));
            writeName("Servername", value("Server"));
            write("SecuritySQL", LowerCase(value("OSAuthent")) != "yes");
            write("Port", value("Port"));
            write("UseEmbedded", value("UseEmbedded") == "yes");
            break;
        case hldbPostgreSQL:
            writeName("Databasename", value("Database"));
            writeName("Servername", value("Server"));
            write("Port", value("Port"));
            // the TLS settings read back by HLDBReadConfig, kept as they are (never scrambled: no secret)
            for (const char* key : {"SSLMode", "SSLRootCert"})
                if (!Trim(value(key)).empty()) write(key, Trim(value(key)));
            break;
        default:
            break;
        }
        // Without the flag the previous default number stays as it is.
        if (setDefault) IniWriteVariant(file, "DBConfigSettings", "Default", n);
        // Makes the sections visible to HLDBGetConfigCount; while the switch is off, the
        // configuration just written could not be read back.
        IniWriteVariant(file, "DBConfigSettings", "Active", 1);
    } catch (const std::exception& e) {
        // Reset before the message appears, so that the dialog is not shown under the wait cursor.
        // The successful path has its own reset at the end.
        ui->SetWaitCursor(false);
        HLShowErrorMessageOnForm(owner, e.what());
        return false;
    }
    ui->SetWaitCursor(false);
    return true;
}

// --- builders ------------------------------------------------------------------------------------

std::string HLDBParamsMSAccess(std::string& databaseFile, const std::string& user, const std::string& password,
                               const std::string& title) {
    TParams p;
    p.AddTitle(title);
    // Has to run before the "Database" line is added, since it may change the path. On refusal the
    // title already collected is dropped, because only a completely empty text signals the
    // refusal.
    if (!CheckWriteAccess(databaseFile)) return {};
    p.Add("DriverID", "MSAcc");
    if (!databaseFile.empty()) p.Add("Database", databaseFile);
    p.AddUserAndPassword(user, password);
    p.AddTraceLine();
    return p.Text();
}

std::string HLDBParamsSQLite(std::string& databaseFile, const std::string& user, const std::string& password,
                             const std::string& title, bool create) {
    TParams p;
    p.AddTitle(title);
    // Also applies with "create" set: a file that does not exist yet passes the check without a
    // question.
    if (!CheckWriteAccess(databaseFile)) return {};
    p.Add("DriverID", "SQLite");
    if (!databaseFile.empty()) p.Add("Database", databaseFile);
    p.AddUserAndPassword(user, password);
    p.Add("OpenMode", create ? "CreateUTF16" : "ReadWrite");
    p.Add("LockingMode", "Normal");
    p.Add("Synchronous", "Normal");
    p.Add("DateTimeFormat ", "Binary");
    p.AddTraceLine();
    return p.Text();
}

std::string HLDBParamsMSSQL(const std::string& server, const std::string& database, const std::string& user,
                            const std::string& password, bool sqlLogin, bool encrypt, bool mars, int protocol,
                            const std::string& title, bool defaultSchema, const std::string& odbcDriver) {
    TParams p;
    p.AddTitle(title);
    // Protocol 1 turns server "db1" into "TCP:db1" and 2 into "NP:db1"; any other number leaves
    // the name alone.
    const char* prefix = protocol == 1 ? "TCP:" : protocol == 2 ? "NP:" : "";
    try {
        // Held only for choosing the driver. If something in the block throws, the lock is
        // released before the handler runs, so the message box never blocks other threads waiting
        // for it.
        std::lock_guard<std::mutex> lock(gODBCLinkLock);
        if (!odbcDriver.empty()) {
            p.Add("DriverID", "MSSQLODBC");
            p.Add("ODBCDriver", odbcDriver);
            if (gODBCLinkDriverName != odbcDriver) gODBCLinkDriverName = odbcDriver;
        } else {
            p.Add("DriverID", "MSSQL");
            // Resets a name left by an earlier call, so that HLDBMSSQLODBCDriverName does not
            // report a driver this parameter text does not use.
            gODBCLinkDriverName.clear();
        }
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(nullptr, e.what(), "Verbindungsfehler");
    }
    p.Add("Server", std::string(prefix) + server);
    p.Add("Database", database);
    p.Add("MetaDefCatalog", database);
    p.Add("ApplicationName", GetProgramFileName());
    if (defaultSchema) p.AddLine("MetaCurSchema=dbo");
    p.AddLine(encrypt ? "Encrypt=Yes" : "Encrypt=No");
    p.AddLine("ODBCAdvanced=TrustServerCertificate=Yes");
    if (mars) p.AddLine("MARS=Yes");
    // The two logins exclude each other: with the Windows login, a user and password passed in are
    // not written to the text.
    if (sqlLogin) {
        p.AddUserAndPassword(user, password);
    } else {
        p.AddLine("OSAuthent=Yes");
    }
    p.AddLine("KeepConnection=1");
    p.AddTraceLine();
    return p.Text();
}

std::string HLDBMSSQLODBCDriverName() {
    // The name is copied while the lock is held, so the caller's string is not affected by a later
    // HLDBParamsMSSQL call.
    std::lock_guard<std::mutex> lock(gODBCLinkLock);
    return gODBCLinkDriverName;
}

std::string HLDBParamsMySQL(const std::string& server, const std::string& database, const std::string& user,
                            const std::string& password, int port, bool keepConnection, bool ssl, bool utf8,
                            const std::string& title, const std::string& clientLibrary, bool embedded, bool compress) {
    TParams p;
    p.AddTitle(title);
    p.Add("DriverID", "MySQL");
    p.Add("Database", database);
    // The embedded form has no server to reach, so server, port and login are left out even if
    // they were passed.
    if (!embedded) {
        p.Add("Server", server);
        // The usual port adds no line: 3306 leaves "Port" out, 3307 gives "Port=3307".
        if (port != 3306) p.Add("Port", IntToStr(port));
        p.AddUserAndPassword(user, password);
    }
    if (keepConnection) p.AddLine("KeepConnection=1");
    if (ssl) {
        p.AddLine("UseSSL=yes");
        p.AddLine("SSL_ca=ca-cert.pem");
        p.AddLine("SSL_cert=client-cert.pem");
        p.AddLine("SSL_key=client-key.pem");
    }
    if (compress) p.Set("Compress", "True");
    if (utf8) p.Set("CharacterSet", "UTF8");
    std::string library = clientLibrary;
    // The library is searched from the specific to the general: the caller's path, then the
    // settings value shared by the configurations, then the program's folder. If all three are
    // empty, no "VendorLib" line is written.
    if (library.empty()) library = HLReadIniValue("DBConfigSettings", "VendorLib", "").AsString();
    if (library.empty()) library = HLDBFindMySQLClientLibrary();
    if (!library.empty()) p.Add("VendorLib", library);
    p.AddTraceLine();
    return p.Text();
}

std::string HLDBParamsFirebird(const std::string& server, const std::string& database, const std::string& user,
                               const std::string& password, bool /*sqlLogin*/, int port, const std::string& title,
                               bool embedded, bool create) {
    TParams p;
    p.AddTitle(title);
    p.Add("DriverID", "FB");
    p.Add("Database", database);
    if (!embedded) {
        p.Add("Server", server);
        // As with MySQL, only a port other than the usual one, here 3050, adds a line.
        if (port != 3050) p.Add("Port", IntToStr(port));
        p.AddUserAndPassword(user, password);
    }
    p.AddLine("Protocol=Local");
    if (create) p.AddLine("OpenMode=OpenOrCreate");
    // The character set is fixed here, whereas the MySQL and PostgreSQL builders leave it to the
    // caller.
    p.Set("CharacterSet", "UTF8");
    p.Set("ApplicationName", "Horalog");
    p.AddTraceLine();
    return p.Text();
}

std::string HLDBParamsPostgreSQL(const std::string& server, const std::string& database, const std::string& user,
                                 const std::string& password, int port, const std::string& title, bool utf8) {
    TParams p;
    p.AddTitle(title);
    p.Add("DriverID", "PG");
    p.Add("Server", server);
    p.Add("Database", database);
    if (port != 5432) p.Add("Port", IntToStr(port));
    p.AddUserAndPassword(user, password);
    if (utf8) p.Set("CharacterSet", "UTF8");
    p.Set("ApplicationName", "Horalog");
    p.AddTraceLine();
    // Only the shared settings value is consulted; there is no search in the program's folder as
    // for MySQL.
    const std::string library = HLReadIniValue("DBConfigSettings", "VendorLib", "").AsString();
    if (!library.empty()) p.Add("VendorLib", library);
    return p.Text();
}

std::string HLDBWithPostgreSQLTLS(std::string params, const std::string& sslMode, const std::string& rootCert) {
    // Works on its own copy of the text, so the caller's string is unchanged. Setting by name
    // replaces an existing line, which means applying it twice adds nothing twice. A value of
    // blanks only counts as empty.
    if (!Trim(sslMode).empty()) HLDBParamsSetValue(params, "SSLMode", Trim(sslMode));
    if (!Trim(rootCert).empty()) HLDBParamsSetValue(params, "SSLRootCert", Trim(rootCert));
    return params;
}

std::string HLDBParamsOracle(const std::string& server, const std::string& database, const std::string& user,
                             const std::string& password, const std::string& title) {
    TParams p;
    p.AddTitle(title);
    p.Add("DriverID", "Oracle");
    p.Add("Server", server);
    p.Add("Database", database);
    p.AddUserAndPassword(user, password);
    return p.Text();
}

// --- OLE DB connection strings ---------------------------------------------------------------------
// The values are joined as they are (never used as a format), so that a "%" in a password stays itself.

std::string HLDBOleDbJet(const std::string& databaseFile, const std::string& user, const std::string& password) {
    // A missing file gives an empty string instead of a connection string, so the caller has to
    // test for it.
    if (!FileExists(databaseFile)) return {};
    std::string s = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + databaseFile + ";";
    if (!user.empty()) s += "User ID=" + user + ";";
    s += "Persist Security Info=false;";
    // This is the password of the database file, a separate property from a "Password" that
    // belongs to the user named above.
    if (!password.empty()) s += "Jet OLEDB:Password=" + password + ";";
    return s;
}

std::string HLDBOleDbSQLServer(const std::string& server, const std::string& database, const std::string& user,
                               const std::string& password, bool windowsSecurity) {
    std::string s = "Provider=SQLOLEDB.1;";
    // With Windows security both user and password are left out, even when they were passed in;
    // the "Integrated Security=SSPI" part takes their place.
    if (!windowsSecurity && !password.empty()) s += "Password=" + password + ";";
    s += windowsSecurity ? "Persist Security Info=False;Integrated Security=SSPI;" : "Persist Security Info=True;";
    if (!windowsSecurity && !user.empty()) s += "User ID=" + user + ";";
    s += "Initial Catalog=" + database + ";";
    s += "Data Source=" + server;
    return s;
}

std::string HLDBOleDbMySQLDSN(const std::string& server, const std::string& database, const std::string& user,
                              const std::string& password) {
    // Refers to an ODBC data source named "MySQLHL", which must exist on the machine; database and
    // server are then given in the string itself.
    std::string s = "Provider=MSDASQL;Data Source=MySQLHL;";
    if (!user.empty()) s += "User ID=" + user + ";";
    if (!password.empty()) s += "Password=" + password + ";";
    s += "Option=16386;";
    s += "Database=" + database + ";";
    s += "Server=" + server;
    return s;
}

// --- connecting ------------------------------------------------------------------------------------

std::string HLDBConnectionErrorText(const std::string& errorText, const std::string& params) {
    // The parameter text goes through the masking function first, because the result is meant to
    // be shown and would otherwise carry the password line.
    std::string text =
        Format("Meldung \"%s\"\r\n\r\nVerbindungsdaten:\r\n%s", errorText, HLMaskPasswordInConnectionString(params));
    // The hint is added only in a 64-bit program and only when the whole message equals the German
    // or the English wording; a message with any addition goes without it.
    if (sizeof(void*) == 8 &&
        (errorText == "[FireDAC][Phys][ODBC][Microsoft][ODBC Driver Manager] Der Datenquellenname wurde nicht "
                      "gefunden, und es wurde kein Standardtreiber angegeben" ||
         errorText == "[FireDAC][Phys][ODBC][Microsoft][ODBC Driver Manager] Data source name not found and no "
                      "default driver specified."))
        text +=
            std::string("\r\n\r\n") + "Bitte stellen Sie sicher das die entsprechenden 64bit Treiber installiert sind.";
    return text;
}

} // namespace hl
