// labels: unit
// "horasyncctl set-database" without a database server: the words it takes, the configuration it writes (as the
// connection dialog writes it, the password scrambled), the checks of the settings file and the texts of a test.
#include "servicectl/HLServiceSetDatabase.h"

#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/schema/HLDBPatchlevel.h"
#include "platform/HLServiceManager.h"
#include "servicectl/HLServiceControlCommand.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace hl;

namespace {

// Splits at white space only and knows no quotes, so no argument can be empty or contain a space.
// Passwords are not affected, as they come through the input.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Runs the whole command against a temporary program folder: Run takes the command line and the
// text of standard input and returns the exit code, while messages gather in out and err. The fake
// manager stands in for the service manager of the computer.
class SetDatabase : public ::testing::Test {
protected:
    // The slash is needed because Ini() appends the file name directly to the folder.
    void SetUp() override { folder = dir.Path() + "/"; }
    int Run(const std::string& line, const std::string& input) {
        std::istringstream in(input);
        THLServiceCommandContext c;
        c.ProgramFolder = folder;
        c.In = &in;
        // As when the password is piped in: it is the first line of the input.
        c.InIsTerminal = false;
        c.Out = &out;
        c.Err = &err;
        std::vector<std::string> args = Words(line);
        // The command dispatcher expects its command as the first word, as on a real command line.
        args.insert(args.begin(), "set-database");
        return HLRunServiceControlCommand(args, c);
    }
    std::string Ini() const { return folder + "horasync.ini"; }

    test::TempDir dir{"hlsetdb"};
    std::string folder;
    THLFakeServiceManager manager;
    // Comes after manager so that it is destroyed before it.
    THLScopedServiceManager scope{manager};
    // Both keep their text over several runs in one test, so a test that checks a later message
    // clears err first.
    std::ostringstream out, err;
};

} // namespace

TEST(SetDatabaseArgs, WordsGiveTheFieldsOrAClearReason) {
    test::TempDir dir{"hlsetdbargs"};
    const std::string cert = dir.Path() + "/root.crt";
    // The parser itself checks that the root certificate is a file, so it must exist before the
    // words are parsed.
    test::WriteFile(cert, "certificate");
    // Several names lead to one kind, in any letter case: "pg", "postgres" and "postgresql", or
    // "mysql" and "MariaDB". Values may follow as the next word or after "=". A server not given
    // is "localhost", a port not given is 0. "--test" alone needs no kind, database or user and
    // leaves the kind at hldbUnknown.
    struct Accepted {
        std::string line;
        THLDBKind kind;
        std::string server, database, user, sslMode, rootCert;
        int port;
        bool test;
    } accepted[] = {
        {"postgresql --database hl --user hlsrv", hldbPostgreSQL, "localhost", "hl", "hlsrv", "", "", 0, false},
        {"pg --server=db.lan --port=5433 --database=hl --user=u --test", hldbPostgreSQL, "db.lan", "hl", "u", "", "",
         5433, true},
        {"MariaDB --database hl --user u --server 10.0.0.5 --port 3307", hldbMySQL, "10.0.0.5", "hl", "u", "", "", 3307,
         false},
        {"mysql --database hl --user u", hldbMySQL, "localhost", "hl", "u", "", "", 0, false},
        {"postgres --database hl --user u --ssl-mode verify-full --ssl-root-cert " + cert, hldbPostgreSQL, "localhost",
         "hl", "u", "verify-full", cert, 0, false},
        {"--test", hldbUnknown, "localhost", "", "", "", "", 0, true},
    };
    for (const Accepted& r : accepted) {
        SCOPED_TRACE(r.line);
        // New for each row, so that fields set by one line cannot pass for the defaults of the
        // next.
        THLServiceDatabaseOptions o;
        std::string error;
        ASSERT_TRUE(HLParseSetDatabaseArgs(Words(r.line), o, error)) << error;
        EXPECT_EQ(o.Kind, r.kind);
        EXPECT_EQ(o.Server, r.server);
        EXPECT_EQ(o.Port, r.port);
        EXPECT_EQ(o.Database, r.database);
        EXPECT_EQ(o.User, r.user);
        EXPECT_EQ(o.SSLMode, r.sslMode);
        EXPECT_EQ(o.SSLRootCert, r.rootCert);
        EXPECT_EQ(o.Test, r.test);
    }
    // Each error is a fragment, searched for in the message. The port must be a whole number from
    // 1 to 65535, so 0, 70000 and "x1" fail alike. A TLS mode is checked against the known names
    // and then against the kind: "require" is a known mode, but MariaDB refuses it. There is no
    // option for the password, because the words of a command line can be seen by other users of
    // the computer.
    struct Refused {
        std::string line, error;
    } refused[] = {
        {"", "the database kind is missing"},
        {"--database hl --user u", "the database kind is missing"},
        {"oracle --database hl --user u", "unknown database kind 'oracle'"},
        {"postgresql --user u", "--database and --user are needed"},
        {"postgresql --database hl", "--database and --user are needed"},
        {"postgresql --database hl --user", "--user needs a value"},
        {"postgresql --database hl --user u --port 0", "is no number from 1 to 65535"},
        {"postgresql --database hl --user u --port 70000", "is no number from 1 to 65535"},
        {"postgresql --database hl --user u --port x1", "is no number from 1 to 65535"},
        {"postgresql --database hl --user u --server=", "the server is empty"},
        {"postgresql --database h'l --user u", "is not allowed"},
        {"postgresql --database hl --user u --ssl-mode strict", "unknown TLS mode 'strict'"},
        {"postgresql --database hl --user u --ssl-root-cert /nonexistent/root.crt", "is no file"},
        {"mariadb --database hl --user u --ssl-mode require", "for PostgreSQL only"},
        {"postgresql --database hl --user u --password x", "unknown option '--password'"},
        {"postgresql --database hl --user u --test=1", "unknown option '--test=1'"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.line);
        THLServiceDatabaseOptions o;
        std::string error;
        EXPECT_FALSE(HLParseSetDatabaseArgs(Words(r.line), o, error));
        EXPECT_NE(error.find(r.error), std::string::npos) << error;
    }
}

// A fresh program folder: the settings file is made with the server's first-start settings and the connection as
// the default configuration, the password scrambled, mode 0600; the service reads the same connection back.
TEST_F(SetDatabase, AFreshFolderGetsTheServerSettingsAndTheConnection) {
    const std::string cert = dir.Path() + "/root.crt";
    test::WriteFile(cert, "certificate");
    // The password contains a space and a ";", which separates the parts of a connection text
    // elsewhere; both must survive writing and reading. The line break at the end is not part of
    // it.
    ASSERT_EQ(Run("postgresql --server db.lan --port 5433 --database zeit --user hlsrv --ssl-mode verify-full "
                  "--ssl-root-cert " +
                      cert,
                  "Geh eim;1\n"),
              0)
        << err.str();
    EXPECT_NE(out.str().find("was written to " + Ini()), std::string::npos) << out.str();
    // Reads the connection back with the password unscrambled, so the checks below cover the whole
    // way through the file.
    const std::string params = HLStoredDatabaseConnection(Ini());
    EXPECT_EQ(HLDBGetDatabaseTypeFromParams(params), hldbPostgreSQL);
    EXPECT_EQ(HLDBParamsValue(params, "Server"), "db.lan");
    EXPECT_EQ(HLDBParamsValue(params, "Port"), "5433");
    EXPECT_EQ(HLDBParamsValue(params, "Database"), "zeit");
    EXPECT_EQ(HLDBParamsValue(params, "User_Name"), "hlsrv");
    EXPECT_EQ(HLDBParamsValue(params, "Password"), "Geh eim;1");
    EXPECT_EQ(HLDBParamsValue(params, "SSLMode"), "verify-full");
    EXPECT_EQ(HLDBParamsValue(params, "SSLRootCert"), cert);
    const std::string text = test::ReadFile(Ini());
    EXPECT_EQ(text.find("Geh eim"), std::string::npos) << "never in the clear";
    // Works because HLDBEncodePassword gives the same result for the same password each time.
    EXPECT_NE(text.find("Password=" + HLDBEncodePassword("Geh eim;1")), std::string::npos) << text;
    // The default passed to each read differs from the expected value, so a missing key fails the
    // test. For Encoding that is -1, since 0 is the value looked for.
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "Port", Variant(0)).AsInteger(), 8090);
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "LoginUsername", Variant("")).AsString(), "admin");
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "Encoding", Variant(-1)).AsInteger(), 0);
    EXPECT_EQ(IniReadVariant(Ini(), "DBConfigSettings", "Active", Variant(0)).AsInteger(), 1);
    struct stat info {};
    ASSERT_EQ(::stat(Ini().c_str(), &info), 0);
    // The mask 07777 also takes in the setuid, setgid and sticky bits, so none of them may be set
    // either.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // root gives a new file to the service account where that exists, as the installation does
    const passwd* account = ::geteuid() == 0 ? ::getpwnam(kHLServiceAccount) : nullptr;
    EXPECT_EQ(info.st_uid, account ? account->pw_uid : ::geteuid());
    std::error_code ec;
    // A leftover temporary or lock file would make the count three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder, ec), {}), 2) << "the file and the cert only";
}

// A settings file of the first start (SQLite): its default configuration becomes the server connection, the other
// settings and configurations stay; the configuration's title stays; an empty line is an empty password.
TEST_F(SetDatabase, AnExistingFileKeepsItsOtherSettings) {
    std::string sqlite = folder + "horasync.sqlite";
    ASSERT_TRUE(HLDBWriteConfig(nullptr, Ini(), HLDBParamsSQLite(sqlite, "", "", "horasync", false), 0, false, false,
                                false, "Erste"));
    // This second configuration is the default one, so it is the one the command overwrites: its
    // title "Zweite" stays while its connection changes. Configuration 0 must still name the
    // SQLite file afterwards.
    ASSERT_TRUE(HLDBWriteConfig(nullptr, Ini(), HLDBParamsPostgreSQL("alt", "alt", "alt", "alt", 5432, "Z", true), 1,
                                true, false, false, "Zweite"));
    // Not the 8090 of a first start, so the check at the end would notice if the first-start
    // settings were written over an existing file.
    IniWriteVariant(Ini(), "Connection", "Port", Variant(8123));
    IniWriteVariant(Ini(), "Connection", "LoginPassword", Variant("scrambled"));
    ASSERT_EQ(Run("mariadb --database zeit --user hlsrv", "\n"), 0) << err.str();
    const std::string params = HLStoredDatabaseConnection(Ini());
    EXPECT_EQ(HLDBGetDatabaseTypeFromParams(params), hldbMySQL);
    EXPECT_EQ(HLDBParamsValue(params, "Server"), "localhost");
    EXPECT_EQ(HLDBParamsValue(params, "Database"), "zeit");
    EXPECT_EQ(HLDBParamsValue(params, "User_Name"), "hlsrv");
    // The replaced configuration had a password. An empty line has to remove it, not leave the old
    // one in force.
    EXPECT_FALSE(HLDBParamsHasValue(params, "Password"));
    EXPECT_EQ(IniReadVariant(Ini(), "DBConfig1", "Title", Variant("")).AsString(), "Zweite");
    EXPECT_EQ(HLDBParamsValue(HLDBReadConfig(Ini(), 0), "Database"), sqlite);
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "Port", Variant(0)).AsInteger(), 8123);
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "LoginPassword", Variant("")).AsString(), "scrambled");
}

// The file checks of set-login-password hold here too; a refused file and failed input change nothing.
TEST_F(SetDatabase, RefusedFilesAndInputChangeNothing) {
    const std::string victim = dir.Path() + "/victim.txt";
    test::WriteFile(victim, "line 1\n");
    // Writing through the link would change the file it points to, so the command must refuse it
    // and leave both link and target as they are.
    std::filesystem::create_symlink(victim, Ini());
    EXPECT_EQ(Run("postgresql --database zeit --user hlsrv", "pw\n"), 1);
    EXPECT_NE(err.str().find("is a link"), std::string::npos) << err.str();
    EXPECT_EQ(test::ReadFile(victim), "line 1\n");
    EXPECT_TRUE(std::filesystem::is_symlink(Ini()));
    std::filesystem::remove(Ini());
    // A hard link looks like a plain file; only its link count of two gives it away, hence the
    // wording "with one name".
    std::filesystem::create_hard_link(victim, Ini());
    err.str("");
    EXPECT_EQ(Run("postgresql --database zeit --user hlsrv", "pw\n"), 1);
    EXPECT_NE(err.str().find("is no plain file with one name"), std::string::npos) << err.str();
    EXPECT_EQ(test::ReadFile(victim), "line 1\n");
    // Without this the WriteFile below would write into the victim through the shared name, and
    // the settings file would still be refused for its two names.
    std::filesystem::remove(Ini());

    test::WriteFile(Ini(), "[Connection]\nPort=8090\n");
    // The last argument lists the user ids that may own the file. The file belongs to the current
    // user, and the list holds only the next id, so the call throws before writing.
    EXPECT_THROW(HLSetDatabaseConnection(Ini(), "DriverID=PG\r\nServer=x\r\n", {::geteuid() + 1}), std::exception);
    err.str("");
    // No input at all is an error, unlike the empty line of the test above, which stands for an
    // empty password.
    EXPECT_EQ(Run("postgresql --database zeit --user hlsrv", ""), 1);
    EXPECT_NE(err.str().find("no password on standard input"), std::string::npos) << err.str();
    err.str("");
    // Wrong words give exit code 2; refused files and missing input give 1.
    EXPECT_EQ(Run("postgresql --database zeit", "pw\n"), 2);
    EXPECT_NE(err.str().find("--database and --user are needed"), std::string::npos) << err.str();
    // Compared as a whole after all three refusals, so even a reordered or added line would show.
    EXPECT_EQ(test::ReadFile(Ini()), "[Connection]\nPort=8090\n");
}

// One row for each answer: not reached, reached without a schema (level 0), too old, to be raised,
// equal, and above the program's level. The first row also has level 0, so the reached flag must
// be looked at before the level. Level 12 lies below the 74 from which raising is possible, 82
// lies above it.
TEST(SetDatabaseTest, TheTextSaysWhatTheServerDoesWithTheLevel) {
    // The expected texts are built from the constant, so they follow when the program's level
    // rises. The row with 82 needs that level to be higher than 82.
    const std::string program = std::to_string(HLDBProgramPatchlevel);
    struct Row {
        THLDatabaseTest test;
        std::string text;
    } rows[] = {
        {{false, 0, "connection refused"}, "the database cannot be reached: connection refused"},
        {{true, 0, ""}, "it has no schema yet: horasyncsvc creates it at its first start"},
        {{true, 12, ""}, "its schema level is 12, too old to be raised (from level 74 on)"},
        {{true, 82, ""}, "its schema level is 82: horasyncsvc raises it to " + program + " at its next start"},
        {{true, HLDBProgramPatchlevel, ""}, "its schema level is " + program + ", this program's level"},
        {{true, HLDBProgramPatchlevel + 1, ""}, "above this program's level " + program + ": horasyncsvc refuses it"},
    };
    for (const Row& r : rows) {
        const std::string text = HLDatabaseTestText(r.test);
        EXPECT_NE(text.find(r.text), std::string::npos) << text;
    }
}
