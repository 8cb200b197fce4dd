/*
 * Reads the options of set-database, builds the connection text from them, tries it, and stores it
 * in the settings file or reads the stored one back. HLParseSetDatabaseArgs has to succeed before
 * HLServiceDatabaseParams gets its options; the resulting text then goes to the trial, to the
 * writer or to both. Reading and writing the stored connection work on a private copy in a
 * temporary folder that is removed when the function ends. The new content is handed over to
 * replace the real file only as the last step. Parser errors come back as text, file errors as
 * exceptions, and a failed trial as a result with its reason.
 */
#include "servicectl/HLServiceSetDatabase.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreServers.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBPatchlevel.h"
#include "platform/HLFileContent.h"
#include "service/HLServiceFirstStart.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace hl {

namespace {

// Passed to the functions that build the connection text, and used as the title of a configuration
// that has none to keep.
constexpr char kConfigTitle[] = "horasync";

// The modes of the PostgreSQL client library's sslmode.
const char* const kSSLModes[] = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

// Letter case does not matter. For an unknown word kind is left as it was, so the caller must look
// at the result.
bool KindOfWord(const std::string& word, THLDBKind& kind) {
    const std::string w = LowerCase(word);
    if (w == "postgresql" || w == "postgres" || w == "pg") {
        kind = hldbPostgreSQL;
        return true;
    }
    if (w == "mariadb" || w == "mysql") {
        // Both words give the same kind, so later code cannot tell MariaDB from MySQL.
        kind = hldbMySQL;
        return true;
    }
    return false;
}

// A folder of its own below the temporary folder, removed with the object.
class TPrivateFolder {
public:
    TPrivateFolder() {
        std::string path = (std::filesystem::temp_directory_path() / "horasyncctl-XXXXXX").string();
        // mkdtemp writes the final name over the six X in place and creates the folder for its
        // owner alone (mode 0700), which matters because the copied settings can hold a password.
        // As a failure throws, an existing object had its folder made.
        if (!::mkdtemp(path.data())) throw Exception("no temporary folder could be made for the settings file");
        fPath = path;
    }
    ~TPrivateFolder() {
        std::error_code ec;
        // The form with an error code does not throw for a file that cannot be deleted, which a
        // destructor must not do while another exception is under way.
        std::filesystem::remove_all(fPath, ec);
    }
    // With two objects for one folder, the first to go would delete it under the other.
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

// The settings file's content as horasync.ini in the folder, for the settings functions that read and write files.
std::string PrivateCopy(const TPrivateFolder& folder, const std::string& content) {
    // The returned path is good only while folder lives, so callers keep the folder object in the
    // same scope as the path.
    const std::string copy = folder.Path() + "/" + kHLServiceIniName;
    if (!HLWriteFileAtomically(copy, content, 0600)) throw Exception("the settings file could not be copied");
    return copy;
}

// A text value of the section as it is stored, or empty when the section keeps its texts encrypted.
std::string PlainText(const std::string& ini, const std::string& section, const std::string& key) {
    // A missing "Encrypted" entry counts as false. Encrypted texts are given as empty so that
    // their stored form is not taken for a readable title or description.
    if (IniReadVariant(ini, section, "Encrypted", Variant(false)).AsBoolean()) return std::string();
    return IniReadVariant(ini, section, key, Variant("")).AsString();
}

} // namespace

std::string HLSetDatabaseUsage() {
    return "  set-database KIND --database NAME --user NAME [--server HOST] [--port N]\n"
           "                      [--ssl-mode MODE] [--ssl-root-cert FILE] [--test]\n"
           "                      write the database connection into horasync.ini (KIND: postgresql or mariadb;\n"
           "                      server localhost and the kind's standard port unless given; MODE and FILE:\n"
           "                      TLS to PostgreSQL); the password is read from the terminal without echo or\n"
           "                      as one line from standard input. With --test the connection is tried first\n"
           "                      and written only when it opens\n"
           "  set-database --test try the connection of horasync.ini and show the database's schema level\n";
}

bool HLParseSetDatabaseArgs(const std::vector<std::string>& words, THLServiceDatabaseOptions& options,
                            std::string& error) {
    // Starts from the defaults, so nothing of an earlier call remains. After false, options may be
    // partly filled and only error counts.
    options = THLServiceDatabaseOptions();
    // These remember that the option was typed, which the values alone do not show: a server given
    // as the default looks like none given.
    bool server = false, port = false;
    std::size_t i = 0;
    // The kind is looked for only as the first word; a later word without "--" that is not an
    // option's value is refused as an unknown option.
    if (i < words.size() && !words[i].starts_with("--")) {
        if (!KindOfWord(words[i], options.Kind)) {
            error = "unknown database kind '" + words[i] + "' (postgresql or mariadb)";
            return false;
        }
        ++i;
    }
    for (; i < words.size(); ++i) {
        std::string name = words[i], value;
        bool hasValue = false;
        // Only the first "=" splits, so "--user=a=b" gives the user "a=b". "--user=" counts as
        // having a value, an empty one, and does not take the next word.
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // "--test=1" does not match here and is refused below as an unknown option.
        if (name == "--test" && !hasValue) {
            options.Test = true;
            continue;
        }
        std::string portText;
        // Points to the field that takes the value; nullptr marks an unknown name. The port goes
        // to a text first, as it still has to be checked as a number. When an option is repeated,
        // the last value stands.
        std::string* target = name == "--server"          ? &options.Server
                              : name == "--database"      ? &options.Database
                              : name == "--user"          ? &options.User
                              : name == "--ssl-mode"      ? &options.SSLMode
                              : name == "--ssl-root-cert" ? &options.SSLRootCert
                              : name == "--port"          ? &portText
                                                          : nullptr;
        server = server || name == "--server";
        port = port || name == "--port";
        if (!target) {
            error = "unknown option '" + words[i] + "'";
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= words.size()) {
                error = name + " needs a value";
                return false;
            }
            // Moves past the word that serves as the value, so the loop does not read it again as
            // an option.
            value = words[++i];
        }
        *target = value;
        if (target == &portText) {
            int number = 0;
            // HLServiceDatabaseParams takes a port of 0 or less as not given; this range keeps
            // such a number from being entered. Blanks around the number are allowed.
            if (!TryStrToInt(Trim(value), number) || number < 1 || number > 65535) {
                error = "the port '" + value + "' is no number from 1 to 65535";
                return false;
            }
            options.Port = number;
        }
    }
    if (options.Kind == hldbUnknown) {
        // Without a kind only a bare --test is accepted, which stands for the stored connection.
        // Any further option points to a new connection whose kind was forgotten.
        if (!options.Test || server || port || !options.Database.empty() || !options.User.empty() ||
            !options.SSLMode.empty() || !options.SSLRootCert.empty()) {
            error = "the database kind is missing (postgresql or mariadb)";
            return false;
        }
        return true;
    }
    if (Trim(options.Server).empty()) {
        error = "the server is empty";
        return false;
    }
    if (options.Database.empty() || options.User.empty()) {
        error = "--database and --user are needed";
        return false;
    }
    if (!HLDBIsValidDatabaseName(options.Database, false)) {
        error = "the database name '" + options.Database +
                "' is not allowed (no blanks, quotes, dots, slashes or backslashes)";
        return false;
    }
    // HLServiceDatabaseParams uses these two values for PostgreSQL only; without this check they
    // would be dropped without a word for MariaDB.
    if (options.Kind != hldbPostgreSQL && (!options.SSLMode.empty() || !options.SSLRootCert.empty())) {
        error = "--ssl-mode and --ssl-root-cert are for PostgreSQL only";
        return false;
    }
    if (!options.SSLMode.empty()) {
        bool known = false;
        // The match is exact, so "Require" is refused.
        for (const char* mode : kSSLModes) known = known || options.SSLMode == mode;
        if (!known) {
            error = "unknown TLS mode '" + options.SSLMode +
                    "' (disable, allow, prefer, require, verify-ca or verify-full)";
            return false;
        }
    }
    if (!options.SSLRootCert.empty()) {
        std::error_code ec;
        // A relative name is taken from the current folder: "ca.pem" given in /etc/ssl becomes
        // "/etc/ssl/ca.pem".
        const std::filesystem::path file = std::filesystem::absolute(options.SSLRootCert, ec);
        // A folder or a missing file is refused; a link to a file passes, because is_regular_file
        // follows links.
        if (ec || !std::filesystem::is_regular_file(file, ec)) {
            error = "the root certificate " + options.SSLRootCert + " is no file";
            return false;
        }
        // the service runs in another folder: the path as it is from anywhere
        options.SSLRootCert = file.lexically_normal().string();
    }
    return true;
}

// Expects options that the parser has accepted and checks nothing again. A port of 0 or less
// becomes the standard one, 5432 for PostgreSQL and 3306 for MySQL and MariaDB.
std::string HLServiceDatabaseParams(const THLServiceDatabaseOptions& o, const std::string& password) {
    if (o.Kind == hldbPostgreSQL)
        return HLDBWithPostgreSQLTLS(HLDBParamsPostgreSQL(o.Server, o.Database, o.User, password,
                                                          o.Port > 0 ? o.Port : 5432, kConfigTitle, true),
                                     o.SSLMode, o.SSLRootCert);
    if (o.Kind == hldbMySQL)
        return HLDBParamsMySQL(o.Server, o.Database, o.User, password, o.Port > 0 ? o.Port : 3306, true, false, true,
                               kConfigTitle, std::string(), false, true);
    // Reached only without a known kind; SetDatabase deals with that case before it calls this
    // function.
    return std::string();
}

void HLSetDatabaseConnection(const std::string& iniFile, const std::string& params,
                             const std::vector<unsigned>& allowedOwners) {
    // A file that does not exist yet is a case of its own here: the owner and the first-start
    // settings are then supplied below.
    THLServiceSettingsFile file = HLReadServiceSettingsFile(iniFile, allowedOwners, true);
    if (!file.Exists && ::geteuid() == 0) {
        // the service reads the file it is given; root made it, so it goes to the account (as install gives it)
        if (const passwd* account = ::getpwnam(kHLServiceAccount)) {
            // Reached only when the account is found; otherwise Owner and Group stay as they were
            // read.
            file.Owner = account->pw_uid;
            file.Group = account->pw_gid;
        }
    }
    // The connection is written by the dialog's own writer into a private copy, which then replaces the file.
    const TPrivateFolder folder;
    const std::string copy = PrivateCopy(folder, file.Content);
    // The first-start settings go into a new file before the connection, which is then written on
    // top of them.
    if (!file.Exists) HLServiceWriteFirstStartSettings(copy);
    int number = static_cast<int>(IniReadVariant(copy, "DBConfigSettings", "Default", Variant(0)).AsInteger());
    // A number out of range falls back to 0. With a count of 2, a Default of 3 writes to
    // DBConfig0, while 2 stays as it is.
    if (number < 0 || number > HLDBGetConfigCount(copy)) number = 0;
    const std::string section = "DBConfig" + std::to_string(number);
    // Title and description are read before the section is written, so that readable ones can be
    // handed back to HLDBWriteConfig and survive the change.
    std::string title = PlainText(copy, section, "Title");
    if (title.empty()) title = kConfigTitle;
    const std::string description = PlainText(copy, section, "Description");
    if (!HLDBWriteConfig(nullptr, copy, params, number, true, false, false, title, description))
        throw Exception(iniFile + ": the connection could not be written; nothing was changed");
    std::string content;
    // The copy goes away with folder at the end, so its content is taken into memory for the
    // replacement.
    if (!HLReadFileContent(copy, content)) throw Exception("the settings file could not be read back");
    // Gets the file as read at the top, together with any owner set since, and is the only step
    // here that is given new content for the real file.
    HLReplaceServiceSettingsFile(iniFile, file, content);
}

std::string HLStoredDatabaseConnection(const std::string& iniFile, const std::vector<unsigned>& allowedOwners) {
    const THLServiceSettingsFile file = HLReadServiceSettingsFile(iniFile, allowedOwners, false);
    const TPrivateFolder folder;
    // HLDBGetConnectionParams takes a file name and not a text, so the content already read is put
    // into a copy for it.
    const std::string copy = PrivateCopy(folder, file.Content);
    const std::string params = HLDBGetConnectionParams(copy, false, false, false, true, true, false, -1);
    // A caller gets either a connection text or an exception, so an empty text is not tried as a
    // connection.
    if (params.empty()) throw Exception(iniFile + ": names no database connection");
    return params;
}

THLDatabaseTest HLTestDatabaseConnection(const std::string& params) {
    THLDatabaseTest result;
    THLADConnection connection;
    connection.SetCheckCreateRightsAfterConnect(false);
    connection.SetParamsText(params);
    // A refused connection is an ordinary outcome of a trial, so the exception becomes the reason
    // in the result and is not passed on.
    try {
        connection.Open();
    } catch (const std::exception& e) {
        result.Reason = e.what();
        return result;
    }
    // The state is asked as well, because the lack of an exception alone is not taken as proof of
    // an open connection.
    result.Connected = connection.Connected();
    if (!result.Connected) {
        result.Reason = "the connection did not open";
        return result;
    }
    try {
        result.Patchlevel = HLDBStoredPatchlevel(&connection);
    } catch (const std::exception& e) {
        // A database that opens but whose level cannot be read counts as failed, so set-database
        // with --test then writes nothing.
        result.Connected = false;
        result.Reason = std::string("the schema level could not be read: ") + e.what();
    }
    return result;
}

std::string HLDatabaseTestText(const THLDatabaseTest& test) {
    // Trim removes line breaks around the driver's message, which would otherwise split the line
    // that callers print.
    if (!test.Connected) return "the database cannot be reached: " + Trim(test.Reason);
    const int level = test.Patchlevel, program = HLDBProgramPatchlevel;
    const std::string connected = "the database answers; ";
    // Level 0 has to be asked first, as the comparisons after it would take it for an old schema.
    if (level == 0)
        return connected + "it has no schema yet: horasyncsvc creates it at its first start (schema level " +
               std::to_string(program) + ")";
    const std::string at = "its schema level is " + std::to_string(level);
    // The branches go upwards and depend on that order. If the lowest level were 10 and the
    // program's 20, then 5 would be too old, 15 raised at the next start, 20 equal and 25 refused.
    if (level < HLDBLowestUpgradablePatchlevel)
        return connected + at + ", too old to be raised (from level " + std::to_string(HLDBLowestUpgradablePatchlevel) +
               " on)";
    if (level < program)
        return connected + at + ": horasyncsvc raises it to " + std::to_string(program) + " at its next start";
    if (level == program) return connected + at + ", this program's level";
    return connected + at + ", above this program's level " + std::to_string(program) +
           ": horasyncsvc refuses it (a newer version made it)";
}

} // namespace hl
