// labels: unit
// The server settings dialog's rules: loading with the dialog's defaults, saving back (allowed addresses
// renumbered, passwords scrambled and kept), the port's range, the masked connection text and the key and
// certificate made for the installation.
#include "desktop/horasync/FormConfigWebserverRules.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace hl {
namespace {

// Runs the settings rules against a real ini file in a temporary folder: a test writes the file,
// loads it into a settings record, changes the record, saves it and reads single keys back.
// Loading, saving and reading back share one path, so a value checked after a save is what reached
// the file. Other tests pass a text, a record or connection parameters straight to the rule
// functions. Saving with TLS on can make a key and a certificate, so tests about other settings
// that save keep it off.
class ConfigWebserverRules : public ::testing::Test {
protected:
    std::string Value(const char* section, const std::string& key) {
        return IniReadVariant(fIni, section, key, Variant("<none>")).AsString();
    }
    // The list holds the one address that counts as local here, and the folder is where the
    // default certificate and key paths point.
    THLConfigWebserverSettings Load() { return HLLoadConfigWebserver(fIni, fDir.Path(), {"192.168.1.20"}); }

    test::TempDir fDir{"hlcfgws"};
    // Built from the folder above, so it has to be declared after it.
    std::string fIni = fDir / "horasync.ini";
};

TEST_F(ConfigWebserverRules, MissingKeysGiveTheDialogsDefaultsAndSaveUseSSLTrue) {
    test::WriteFile(fIni, "[Connection]\r\nPort=8091\r\n");
    THLConfigWebserverSettings s = Load();
    EXPECT_TRUE(s.UseSSL);
    EXPECT_EQ(s.PortText, "8091");
    EXPECT_EQ(s.LoginName, "admin");
    EXPECT_TRUE(s.LoginActive);
    EXPECT_EQ(s.EncodingIndex, 1);
    EXPECT_EQ(s.CertificateFile, fDir / "hlsync_certificate.crt");
    EXPECT_EQ(s.KeyFile, fDir / "hlsync_privatekey.pem");
    s.UseSSL = false; // no certificate made here
    HLSaveConfigWebserver(fIni, s);
    s = Load();
    // The save before had TLS off, so the 1 read below can only come from this one.
    s.UseSSL = true;
    s.CertificateFile = fDir / "own.crt"; // files of his own: nothing is made
    HLSaveConfigWebserver(fIni, s);
    EXPECT_EQ(Value("Connection", "UseSSL"), "1");
    EXPECT_EQ(Value("Connection", "Port"), "8091");
    EXPECT_FALSE(std::filesystem::exists(fDir / "own.crt"));
}

TEST_F(ConfigWebserverRules, AllowedAddressesAreRenumberedWithoutGaps) {
    test::WriteFile(fIni,
                    "[ValidIPs]\r\nIP1=10.0.0.1\r\nIP2= 10.0.0.2 \r\nIP3=10.0.0.3\r\nIP4=10.0.0.4\r\nIP5=10.0.0.5\r\n"
                    "IP7=10.0.0.7\r\n[Connection]\r\nUseSSL=0\r\n");
    THLConfigWebserverSettings s = Load();
    ASSERT_EQ(s.ValidIPLines, (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"}));
    // Empty lines are dropped and the rest trimmed, so three addresses remain and become IP1 to
    // IP3.
    s.ValidIPLines = {"10.0.0.1", "", "  10.0.0.3 ", "10.0.0.5", ""};
    HLSaveConfigWebserver(fIni, s);
    EXPECT_EQ(Value("ValidIPs", "IP1"), "10.0.0.1");
    EXPECT_EQ(Value("ValidIPs", "IP2"), "10.0.0.3");
    EXPECT_EQ(Value("ValidIPs", "IP3"), "10.0.0.5");
    // IP7 was never loaded and still has to go, so the save must clear more than the keys it read.
    for (const char* gone : {"IP4", "IP5", "IP7"}) EXPECT_EQ(Value("ValidIPs", gone), "<none>") << gone;
}

TEST_F(ConfigWebserverRules, AnAddressThatIsNotLocalOpensAsAutoAndSavesEmpty) {
    test::WriteFile(fIni, "[Connection]\r\nIP=10.9.9.9\r\nUseSSL=0\r\n");
    THLConfigWebserverSettings s = Load();
    EXPECT_EQ(s.IPIndex, 0);
    EXPECT_EQ(s.IPItems.front(), "Auto");
    HLSaveConfigWebserver(fIni, s);
    EXPECT_EQ(Value("Connection", "IP"), "");
    test::WriteFile(fIni, "[Connection]\r\nIP=192.168.1.20\r\nUseSSL=0\r\n");
    s = Load();
    // Auto takes index 0, so the first local address is 1.
    EXPECT_EQ(s.IPIndex, 1);
    HLSaveConfigWebserver(fIni, s);
    EXPECT_EQ(Value("Connection", "IP"), "192.168.1.20");
}

TEST_F(ConfigWebserverRules, PasswordsAreStoredScrambledAndKeptUnlessTyped) {
    test::WriteFile(fIni, "[Connection]\r\nUseSSL=0\r\nLoginPassword=" + HLEncryptPassword("alt") + "\r\n");
    THLConfigWebserverSettings s = Load();
    EXPECT_TRUE(s.LoginPassword.Stored());
    // Saved without Changed set, so the stored password has to survive although its text was not
    // entered again.
    HLSaveConfigWebserver(fIni, s);
    EXPECT_EQ(HLDecryptPassword(Value("Connection", "LoginPassword")), "alt");
    // A new text is given together with this flag, which marks the password as typed.
    s.LoginPassword.Changed = true;
    s.LoginPassword.NewText = "geheim123";
    s.ProxyPassword.Changed = true;
    s.ProxyPassword.NewText = "proxygeheim";
    HLSaveConfigWebserver(fIni, s);
    const std::string file = test::ReadFile(fIni);
    // Searches the whole file and not one key, so the plain password may not appear under another
    // name either.
    EXPECT_EQ(file.find("geheim123"), std::string::npos);
    EXPECT_EQ(file.find("proxygeheim"), std::string::npos);
    EXPECT_EQ(HLDecryptPassword(Value("Connection", "LoginPassword")), "geheim123");
    EXPECT_EQ(HLDecryptPassword(Value("Connection", "ProxyPassword")), "proxygeheim");
    struct stat st {};
    ASSERT_EQ(stat(fIni.c_str(), &st), 0);
    // The file holds passwords, so only its owner may read and write it; the mask leaves just the
    // permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Both ends of the range are tried with their neighbours: 1 and 65535 pass, 0 and 65536 do not.
// Blanks around a number are accepted, but 80a is refused as a whole and not read as 80.
TEST_F(ConfigWebserverRules, PortMustBeFrom1To65535) {
    struct Case {
        const char* text;
        bool ok;
        int port;
    } cases[] = {{"1", true, 1},   {"65535", true, 65535}, {" 8090 ", true, 8090},
                 {"0", false, 0},  {"65536", false, 0},    {"70000", false, 0},
                 {"-1", false, 0}, {"80a", false, 0},      {"", false, 0}};
    for (const Case& c : cases) {
        int port = 0;
        std::string error;
        EXPECT_EQ(HLParseServerPort(c.text, port, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(port, c.port);
        } else {
            EXPECT_NE(error.find("1 bis 65535"), std::string::npos);
        }
    }
    test::WriteFile(fIni, "[Connection]\r\nUseSSL=0\r\nPort=8090\r\n");
    THLConfigWebserverSettings s = Load();
    s.PortText = "70000";
    // The save checks the port text itself, so a caller that skipped the parse still gets an
    // exception, and the port 8090 stays in the file.
    EXPECT_THROW(HLSaveConfigWebserver(fIni, s), Exception);
    EXPECT_EQ(Value("Connection", "Port"), "8090"); // nothing written
}

TEST_F(ConfigWebserverRules, ConnectionTextIsShownMasked) {
    THLConfigWebserverSettings s;
    s.ConnectionParams = "DriverID=PG\r\nServer=db\r\nUser_Name=hl\r\nPassword=topsecret\r\n";
    const THLConfigWebserverControls c = HLConfigWebserverControls(s, "127.0.0.1");
    EXPECT_EQ(c.MaskedConnection.find("topsecret"), std::string::npos);
    EXPECT_NE(c.MaskedConnection.find("Server=db"), std::string::npos);
    EXPECT_TRUE(c.TestConnectionEnabled);
    EXPECT_EQ(c.IPLabel, "IP: 127.0.0.1");
    // Parameters of blanks alone count as no connection, so there is nothing to test.
    s.ConnectionParams = "  ";
    // Without TLS the certificate and key fields are disabled and the warning shows instead.
    s.UseSSL = false;
    const THLConfigWebserverControls off = HLConfigWebserverControls(s, "");
    EXPECT_FALSE(off.TestConnectionEnabled);
    EXPECT_TRUE(off.WarningSSLVisible);
    EXPECT_FALSE(off.SSLFilesEnabled);
}

// All three conditions are needed, and each false row breaks one of them. A missing OSAuthent
// counts as no integrated login, and the setting means nothing for another driver. Upper and lower
// case make no difference.
TEST_F(ConfigWebserverRules, TheLoginWarningNeedsTheControlProgramAndAnIntegratedMSSQLLogin) {
    struct Case {
        bool control;
        const char* params;
        bool visible;
    };
    const Case cases[] = {
        {true, "DriverID=MSSQL\r\nOSAuthent=Yes\r\n", true},
        {true, "DriverID=mssql\r\nOSAuthent=yes\r\n", true},
        {false, "DriverID=MSSQL\r\nOSAuthent=Yes\r\n", false},
        {true, "DriverID=MSSQL\r\nOSAuthent=No\r\n", false},
        {true, "DriverID=MSSQL\r\n", false},
        {true, "DriverID=PG\r\nOSAuthent=Yes\r\n", false},
    };
    for (const Case& c : cases) {
        THLConfigWebserverSettings s;
        s.ControlProgram = c.control;
        s.ConnectionParams = c.params;
        EXPECT_EQ(HLConfigWebserverControls(s, "").WarningLoginNeededVisible, c.visible)
            << c.control << " " << c.params;
    }
}

TEST_F(ConfigWebserverRules, DatabaseConnectionTestReportsMaskedParameters) {
    std::string message;
    // An integrated login gets a result of its own, so a caller can tell it from a failed
    // connection.
    EXPECT_EQ(HLTestDatabaseConnection("DriverID=MSSQL\r\nOSAuthent=Yes\r\n", message), hlctIntegratedLogin);
    EXPECT_NE(message.find("Integrierte Sicherheit"), std::string::npos);
    // The missing folder makes the connection fail, and the password in the parameters must then
    // not appear in the message.
    std::string database = fDir / "missing/none.sqlite";
    const std::string params = HLDBParamsSQLite(database, "", "geheimpw", "T", false);
    EXPECT_EQ(HLTestDatabaseConnection(params, message), hlctFailed);
    EXPECT_NE(message.find("Fehler beim Verbinden zur Datenbank"), std::string::npos);
    EXPECT_EQ(message.find("geheimpw"), std::string::npos);
}

TEST_F(ConfigWebserverRules, TLSWithoutFilesMakesAKeyAndCertificateForThisInstallation) {
    // TLS is on but no file is named, so the default paths apply and the save has to create both
    // files.
    test::WriteFile(fIni, "[Connection]\r\nUseSSL=1\r\n");
    THLConfigWebserverSettings s = Load();
    HLSaveConfigWebserver(fIni, s);
    const std::string cert = fDir / "hlsync_certificate.crt";
    const std::string key = fDir / "hlsync_privatekey.pem";
    ASSERT_TRUE(std::filesystem::exists(cert));
    ASSERT_TRUE(std::filesystem::exists(key));
    struct stat st {};
    ASSERT_EQ(stat(key.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string passPhrase = HLDecryptPassword(Value("Certificate", "PASSWORD"));
    ASSERT_GE(passPhrase.size(), 32u);
    // The pass phrase may lie in the ini file only in its scrambled form.
    EXPECT_EQ(test::ReadFile(fIni).find(passPhrase), std::string::npos);
    FILE* in = std::fopen(key.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    // With no callback given, OpenSSL takes the last argument as the pass phrase. A key that reads
    // shows that the phrase in the ini file belongs to the key file.
    EVP_PKEY* read = PEM_read_PrivateKey(in, nullptr, nullptr, const_cast<char*>(passPhrase.c_str()));
    std::fclose(in);
    EXPECT_NE(read, nullptr);
    // Accepts null, so this line also holds when the key could not be read.
    EVP_PKEY_free(read);
    // a second save keeps the files and their pass phrase
    s = Load();
    // A new phrase beside the old key file would leave that key unreadable, so the stored one has
    // to stay.
    HLSaveConfigWebserver(fIni, s);
    EXPECT_EQ(HLDecryptPassword(Value("Certificate", "PASSWORD")), passPhrase);
}

} // namespace
} // namespace hl
