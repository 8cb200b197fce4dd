/*
 * Loads the server settings from an ini file into a plain struct, checks and writes them back, and
 * derives from that struct what a form has to show. HLLoadConfigWebserver fills the struct that
 * HLConfigWebserverControls reads and HLSaveConfigWebserver stores, and HLParseServerPort guards
 * the ports on the way back. Saving may also create a key and a certificate, and the new pass
 * phrase then travels through the same password field as a typed one. Passwords stay scrambled in
 * the struct and are replaced only when their field is marked as changed. Failures in saving and
 * in making the certificate are raised as exceptions, while the port check and the connection test
 * report through their results.
 */
#include "desktop/horasync/FormConfigWebserverRules.h"

#include "core/HLException.h"
#include "core/HLFuncsLogin.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRandom.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreStartup.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace {

std::string Text(const std::string& ini, const char* section, const std::string& key, const char* fallback) {
    return IniReadVariant(ini, section, key, Variant(fallback)).AsString();
}

bool Boolean(const std::string& ini, const char* section, const char* key, bool fallback) {
    return IniReadVariant(ini, section, key, Variant(fallback)).AsBoolean();
}

// An empty name stays empty, so an unset root certificate does not turn into the bare folder. A
// name that already has a path is kept, and only a bare file name gets the folder in front.
std::string WithFolder(const std::string& name, const std::string& folder) {
    if (name.empty() || !ExtractFilePath(name).empty()) return name;
    return AddTrailingBackslash(folder) + name;
}

// The 24 random bytes become 48 hex characters, so the phrase is plain ASCII and can be stored as
// text in the ini file.
std::string RandomPassPhrase() {
    unsigned char bytes[24];
    HLRandomBytes(bytes, sizeof bytes);
    return BytesToHex(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes), true);
}

// Also used for file errors, where the detail is the file name instead of the step that failed.
void RaiseOpenSSL(const std::string& what) {
    throw Exception("Das Zertifikat konnte nicht erzeugt werden: " + what);
}

} // namespace

// A changed field with empty text gives an empty value, which is how a stored password is removed.
// An unchanged field returns the stored text as it is, so it is not scrambled a second time.
std::string THLPasswordField::ValueToStore() const {
    if (!Changed) return Scrambled;
    return NewText.empty() ? std::string() : HLEncryptPassword(NewText);
}

// Keys missing in the file get the fallback named in each call. Values are not checked as strictly
// here as on saving: a port outside the range is still shown as text, and HLSaveConfigWebserver
// refuses it.
THLConfigWebserverSettings HLLoadConfigWebserver(const std::string& ini, const std::string& programFolder,
                                                 const std::vector<std::string>& localAddresses) {
    THLConfigWebserverSettings s;
    s.IPItems.push_back(kHLConfigAutoIP);
    for (const std::string& address : localAddresses) s.IPItems.push_back(address);
    const std::string ip = Text(ini, "Connection", "IP", "");
    // Index 0 is the "Auto" entry. It stays selected when no address is stored or when the stored
    // one is not among the local addresses.
    s.IPIndex = 0;
    for (std::size_t i = 1; i < s.IPItems.size(); ++i)
        if (!ip.empty() && s.IPItems[i] == ip) s.IPIndex = static_cast<int>(i);
    s.PortText = std::to_string(IniReadVariant(ini, "Connection", "Port", Variant(8090)).AsInteger());
    s.LoginName = Text(ini, "Connection", "LoginUsername", "admin");
    s.LoginPassword.Scrambled = Text(ini, "Connection", "LoginPassword", "");
    s.LoginActive = Boolean(ini, "Connection", "LoginActive", true);
    s.ProxyServer = Text(ini, "Connection", "ProxyServer", "");
    s.ProxyPortText = std::to_string(IniReadVariant(ini, "Connection", "ProxyPort", Variant(0)).AsInteger());
    s.ProxyUsername = Text(ini, "Connection", "ProxyUsername", "");
    s.ProxyPassword.Scrambled = Text(ini, "Connection", "ProxyPassword", "");
    s.ProxyActive = Boolean(ini, "Connection", "ProxyActive", false);
    s.DisableFirewallCheck = Boolean(ini, "General", "DisableFirewallCheck", false);
    s.Logging = Boolean(ini, "General", "Logging", false);
    s.UseSSL = Boolean(ini, "Connection", "UseSSL", true);
    const auto encoding = IniReadVariant(ini, "Connection", "Encoding", Variant(1)).AsInteger();
    // Only 0 to 2 are valid positions in the list. A stored 7 or -1 becomes 1, the same value as
    // the fallback.
    s.EncodingIndex = encoding >= 0 && encoding <= 2 ? static_cast<int>(encoding) : 1;
    s.CertificateFile = WithFolder(Text(ini, "Certificate", "SCERT", kHLDefaultCertificateFile), programFolder);
    s.RootCertificateFile = WithFolder(Text(ini, "Certificate", "ROOTCERT", ""), programFolder);
    s.KeyFile = WithFolder(Text(ini, "Certificate", "RSAKEY", kHLDefaultKeyFile), programFolder);
    s.KeyPassword.Scrambled = Text(ini, "Certificate", "PASSWORD", "");
    // The patterns are numbered without gaps and the first empty one ends the list. With IP1 and
    // IP3 but no IP2, only IP1 is read, which is why saving numbers them anew.
    for (int i = 1;; ++i) {
        const std::string pattern = Trim(Text(ini, "ValidIPs", "IP" + std::to_string(i), ""));
        if (pattern.empty()) break;
        s.ValidIPLines.push_back(pattern);
    }
    s.ConnectionParams = FileExists(ini) ? HLDBGetConnectionParams(ini, false, false, false, true, true, false) : "";
    return s;
}

// The port is set only on success, so a caller's value survives a refused text. " 8090 " passes
// after trimming, while "0", "65536" and "abc" fail with a message that quotes the text.
bool HLParseServerPort(const std::string& text, int& port, std::string& error) {
    std::int64_t value = 0;
    if (!TryStrToInt64(Trim(text), value) || value < 1 || value > 65535) {
        error = Format("Der Port \"%s\" ist ungültig: bitte geben Sie eine Zahl von 1 bis 65535 ein.", Trim(text));
        return false;
    }
    port = static_cast<int>(value);
    return true;
}

// Both ports are checked before anything is written, so a bad port leaves the ini file and the
// certificate files untouched. The struct is changed too: afterwards its password fields hold the
// stored state.
void HLSaveConfigWebserver(const std::string& ini, THLConfigWebserverSettings& s) {
    int port = 0;
    std::string error;
    if (!HLParseServerPort(s.PortText, port, error)) throw Exception(error);
    int proxyPort = 0;
    // An empty proxy port or "0" means no port and is stored as 0. Other texts must pass the same
    // check as the server port.
    if (!Trim(s.ProxyPortText).empty() && Trim(s.ProxyPortText) != "0" &&
        !HLParseServerPort(s.ProxyPortText, proxyPort, error))
        throw Exception("Proxy: " + error);

    // Both files must be missing and both must have their default names. An existing key or
    // certificate is therefore not overwritten, and files chosen by the user are not created in
    // their place.
    if (s.UseSSL && !FileExists(s.CertificateFile) && !FileExists(s.KeyFile) &&
        ExtractFileName(s.CertificateFile) == kHLDefaultCertificateFile &&
        ExtractFileName(s.KeyFile) == kHLDefaultKeyFile) {
        const std::string passPhrase = RandomPassPhrase();
        HLCreateSelfSignedCertificate(s.CertificateFile, s.KeyFile, passPhrase);
        // The key file is encrypted with this phrase, so the phrase has to replace the stored
        // password. Without the mark, ValueToStore would return the old value, which does not open
        // the new key.
        s.KeyPassword.Changed = true;
        s.KeyPassword.NewText = passPhrase;
    }

    // "Auto" and an index outside the list are stored as an empty address, which the loader turns
    // back into index 0.
    const bool autoIP = s.IPIndex <= 0 || s.IPIndex >= static_cast<int>(s.IPItems.size());
    IniWriteVariant(ini, "Connection", "IP",
                    Variant(autoIP ? std::string() : s.IPItems[static_cast<std::size_t>(s.IPIndex)]));
    IniWriteVariant(ini, "Connection", "Port", Variant(port));
    IniWriteVariant(ini, "Connection", "LoginUsername", Variant(s.LoginName));
    IniWriteVariant(ini, "Connection", "LoginPassword", Variant(s.LoginPassword.ValueToStore()));
    IniWriteVariant(ini, "Connection", "LoginActive", Variant(s.LoginActive));
    IniWriteVariant(ini, "Connection", "ProxyServer", Variant(s.ProxyServer));
    IniWriteVariant(ini, "Connection", "ProxyPort", Variant(proxyPort));
    IniWriteVariant(ini, "Connection", "ProxyUsername", Variant(s.ProxyUsername));
    IniWriteVariant(ini, "Connection", "ProxyPassword", Variant(s.ProxyPassword.ValueToStore()));
    IniWriteVariant(ini, "Connection", "ProxyActive", Variant(s.ProxyActive));
    IniWriteVariant(ini, "Connection", "UseSSL", Variant(s.UseSSL));
    IniWriteVariant(ini, "Connection", "Encoding", Variant(s.EncodingIndex));
    IniWriteVariant(ini, "Certificate", "SCERT", Variant(s.CertificateFile));
    IniWriteVariant(ini, "Certificate", "ROOTCERT", Variant(s.RootCertificateFile));
    IniWriteVariant(ini, "Certificate", "RSAKEY", Variant(s.KeyFile));
    IniWriteVariant(ini, "Certificate", "PASSWORD", Variant(s.KeyPassword.ValueToStore()));
    IniWriteVariant(ini, "General", "DisableFirewallCheck", Variant(s.DisableFirewallCheck));
    if (s.ControlProgram) IniWriteVariant(ini, "General", "Logging", Variant(s.Logging));
    // The old entries go first because fewer lines may be written than before. Going from three
    // patterns to two would otherwise leave the old IP3 behind, and the loader would read it
    // again.
    IniEraseSection(ini, "ValidIPs");
    int n = 0;
    for (const std::string& line : s.ValidIPLines) {
        const std::string pattern = Trim(line);
        // The counter moves only for lines with text, so "a", "", "b" become IP1 and IP2 and the
        // loader meets no gap.
        if (!pattern.empty()) IniWriteVariant(ini, "ValidIPs", "IP" + std::to_string(++n), Variant(pattern));
    }
    // the stored passwords are now the new ones
    for (THLPasswordField* field : {&s.LoginPassword, &s.ProxyPassword, &s.KeyPassword}) {
        // The value must be taken before the mark and the text are cleared, because ValueToStore
        // depends on both.
        field->Scrambled = field->ValueToStore();
        field->Changed = false;
        field->NewText.clear();
    }
}

std::string HLConfigSaveFailedText(const std::string& exceptionText) {
    return exceptionText + "\r\r" + "Evtl. haben Sie nicht die nötigen Schreibrechte für das Verzeichnis.\r\r" +
           "Bitte starten Sie das Programm erneut mit Administratorrechten an.";
}

THLConfigWebserverControls HLConfigWebserverControls(const THLConfigWebserverSettings& s,
                                                     const std::string& ipDisplay) {
    THLConfigWebserverControls c;
    c.IPLabel = "IP: " + ipDisplay;
    c.WarningSSLVisible = !s.UseSSL;
    c.SSLFilesEnabled = s.UseSSL;
    c.TestConnectionEnabled = !Trim(s.ConnectionParams).empty();
    // The values are compared in upper case, so "Yes" and "YES" both count as the Windows login.
    c.WarningLoginNeededVisible = s.ControlProgram &&
                                  UpperCase(HLDBParamsValue(s.ConnectionParams, "DriverID")) == "MSSQL" &&
                                  UpperCase(HLDBParamsValue(s.ConnectionParams, "OSAuthent")) == "YES";
    c.CertificateMissing = !FileExists(s.CertificateFile);
    c.RootCertificateMissing = !FileExists(s.RootCertificateFile);
    c.KeyMissing = !FileExists(s.KeyFile);
    c.MaskedConnection = HLMaskPasswordInConnectionString(s.ConnectionParams);
    return c;
}

// The integrated login is answered before a connection object exists. Other parameter texts are
// tried with a connection of their own, and an exception becomes hlctFailed with its text in the
// message.
THLConnectionTestResult HLTestDatabaseConnection(const std::string& params, std::string& message) {
    if (ContainsText(params, "OSAuthent=Yes")) {
        message = "Sie haben den Anmeldungsmodus \"Integrierte Sicherheit\" für die MS-SQL-Verbindung "
                  "ausgewählt.\r\rDa der Zodazuravidienst innerhalb eines Systemdienstkontos läuft ist ein Betrieb "
                  "in diesem Anmeldungsmodus nicht möglich.\r\rBitte konfigurieren Sie die Datenbankverbindung neu "
                  "und wählen \"Anmeldung mit Benutzername und Passwort\".";
        return hlctIntegratedLogin;
    }
    try {
        THLADConnection connection;
        connection.SetParamsText(params);
        connection.Open();
        // The state is read before Close, since it could not be told from the closed connection
        // afterwards.
        const bool connected = connection.Connected();
        connection.Close();
        if (connected) {
            message = "Verbindung zur Datenbank wurde erfolgreich hergestellt.";
            return hlctConnected;
        }
        message =
            Format("Fehler beim Verbinden zur Datenbank: \"%s\"\r\n\r\n", HLMaskPasswordInConnectionString(params));
    } catch (const std::exception& e) {
        // The parameter text goes into a visible message, so its password is masked first.
        message =
            Format("Fehler beim Verbinden zur Datenbank: \"%s\"\r\n\r\n", HLMaskPasswordInConnectionString(params)) +
            e.what();
    }
    return hlctFailed;
}

void HLCreateSelfSignedCertificate(const std::string& certificateFile, const std::string& keyFile,
                                   const std::string& passPhrase) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    if (!key) RaiseOpenSSL("RSA");
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!cert) RaiseOpenSSL("X509");
    // The version field counts from zero, so 2 stands for X.509 version 3.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    HLRandomBytes(serial, sizeof serial);
    // Clearing the top bit keeps the 16-byte serial number positive in its signed encoding: 0xFF
    // becomes 0x7F.
    serial[0] &= 0x7F;
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(BN_bin2bn(serial, sizeof serial, nullptr), BN_free);
    BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()));
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    // 60 * 60 * 24 * 3650 is 315,360,000 seconds, which makes the certificate valid for 3650 days
    // from now.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 3650);
    X509_set_pubkey(cert.get(), key.get());
    char host[256] = {};
    // The buffer is zeroed and its last byte is not offered to gethostname, so the name stays
    // terminated. A failed or empty answer gives "localhost".
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) std::snprintf(host, sizeof host, "localhost");
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Horalog Zodazuravi"),
                               -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs. Signing comes last
    // because the signature covers all fields set before it.
    X509_set_issuer_name(cert.get(), name);
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) RaiseOpenSSL("sign");

    // Writes to a temporary file and renames it, so the target name does not show a half-written
    // file. On failure the temporary file is removed before the exception is raised.
    const auto write = [](const std::string& file, const auto& writer) {
        const std::string temp = file + ".tmp";
        FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) RaiseOpenSSL(file);
        // The mode is set while the file is still empty, so the key is written only after the file
        // is limited to its owner.
        fchmod(fileno(out), 0600);
        const bool ok = writer(out);
        // Closing flushes the buffered data, so a full disk may show only here. The result
        // therefore counts as much as that of the writer.
        const bool closed = std::fclose(out) == 0;
        if (!ok || !closed || std::rename(temp.c_str(), file.c_str()) != 0) {
            std::remove(temp.c_str());
            RaiseOpenSSL(file);
        }
    };
    write(keyFile, [&](FILE* out) {
        return PEM_write_PrivateKey(out, key.get(), EVP_aes_256_cbc(),
                                    reinterpret_cast<const unsigned char*>(passPhrase.data()),
                                    static_cast<int>(passPhrase.size()), nullptr, nullptr) == 1;
    });
    write(certificateFile, [&](FILE* out) { return PEM_write_X509(out, cert.get()) == 1; });
}

} // namespace hl
