/*
 * Copies the FTP and e-mail settings between records and the user parameters, one key at a time,
 * and works out dialog states and texts from plain arguments. Each read passes its own default
 * along, so the defaults apply key by key. Passwords are decoded on the way in and encoded on the
 * way out, so the records hold them decoded. Nothing is cached here, and the dialog functions
 * touch no stored settings.
 */
#include "exchange/HLTransferSettings.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCoreConfig.h"

#include <cstdlib>

namespace hl {

namespace {

const char kFtp[] = "FTP";
const char kEmail[] = "Email";
const char kOutlookNote[] = "(nicht gefunden oder nicht ansprechbar)";

std::string Text(const char* section, const char* key) {
    return HLReadUserParam(section, key, Variant(std::string())).AsString();
}
int Int(const char* section, const char* key, int fallback) {
    return HLReadUserParam(section, key, Variant(fallback)).AsInteger();
}
bool Bool(const char* section, const char* key, bool fallback) {
    return HLReadUserParam(section, key, Variant(fallback)).AsBoolean();
}
void Write(const char* section, const char* key, const Variant& value) {
    HLWriteUserParam(section, key, value);
}

} // namespace

THLFtpSettings HLReadFtpSettings() {
    THLFtpSettings s;
    s.Host = Text(kFtp, "Host");
    s.HostDir = Text(kFtp, "HostDir");
    s.Username = Text(kFtp, "Username");
    s.Password = HLDBDecodePassword(Text(kFtp, "Password"));
    s.Port = Int(kFtp, "Port", 21);
    s.Timeout = Int(kFtp, "Timeout", 30);
    s.Retries = Int(kFtp, "Retries", 3);
    s.RetryDelay = Int(kFtp, "RetryDelay", 1);
    s.Proxy = Text(kFtp, "Proxy");
    s.ProxyPort = Int(kFtp, "ProxyPort", 0);
    s.Passive = Bool(kFtp, "Passive", false);
    s.FWType = Int(kFtp, "FWType", 0);
    s.FWUserID = Text(kFtp, "FWUserID");
    s.FWPassword = HLDBDecodePassword(Text(kFtp, "FWPassword"));
    s.FWAuthenticate = Bool(kFtp, "FWAuthenticate", false);
    // Host has to be read before this line, since it decides the default: with no stored
    // RequireTLS an empty host gives true and a filled one false.
    s.RequireTls = Bool(kFtp, "RequireTLS", s.Host.empty());
    s.CAFile = Text(kFtp, "CAFile");
    return s;
}

// Once RequireTLS has been saved here, the default that HLReadFtpSettings derives from the host no
// longer applies.
void HLWriteFtpSettings(const THLFtpSettings& s) {
    Write(kFtp, "Host", Variant(s.Host));
    Write(kFtp, "HostDir", Variant(s.HostDir));
    Write(kFtp, "Username", Variant(s.Username));
    Write(kFtp, "Password", Variant(HLDBEncodePassword(s.Password)));
    Write(kFtp, "Timeout", Variant(s.Timeout));
    Write(kFtp, "Retries", Variant(s.Retries));
    Write(kFtp, "RetryDelay", Variant(s.RetryDelay));
    Write(kFtp, "Proxy", Variant(s.Proxy));
    Write(kFtp, "ProxyPort", Variant(s.ProxyPort));
    Write(kFtp, "Passive", Variant(s.Passive));
    Write(kFtp, "FWType", Variant(s.FWType));
    Write(kFtp, "FWUserID", Variant(s.FWUserID));
    Write(kFtp, "FWPassword", Variant(HLDBEncodePassword(s.FWPassword)));
    Write(kFtp, "FWAuthenticate", Variant(s.FWAuthenticate));
    Write(kFtp, "RequireTLS", Variant(s.RequireTls));
}

THLEmailSettings HLReadEmailSettings(const TqdMemIniFile* userParams) {
    // Both sources get the same key and default. HLWriteEmailSettings has no such choice: it
    // stores through HLWriteUserParam whatever the source was.
    const auto read = [userParams](const char* key, const Variant& fallback) {
        return userParams ? userParams->ReadUserParam(kEmail, key, fallback) : HLReadUserParam(kEmail, key, fallback);
    };
    THLEmailSettings s;
    s.UseSMTP = read("UseSMTP", Variant(false)).AsBoolean();
    s.SMTPServer = read("SMTPServer", Variant(std::string())).AsString();
    s.Absender = read("Absender", Variant(std::string())).AsString();
    s.SMTPAuth = read("SMTPAuth", Variant(3)).AsInteger();
    s.IMAPServer = read("IMAPServer", Variant(std::string())).AsString();
    s.Username = read("Username", Variant(std::string())).AsString();
    s.Password = HLDBDecodePassword(read("Password", Variant(std::string())).AsString());
    // Goes back to text because the record keeps the port as a string; a missing key gives "465".
    s.SMTPPort = std::to_string(read("SMTPPort", Variant(465)).AsInteger());
    s.MAPIClient = read("MAPIClient", Variant(2)).AsInteger();
    s.OutlookOpenDialog = read("OutlookOpenDialog", Variant(false)).AsBoolean();
    return s;
}

void HLWriteEmailSettings(const THLEmailSettings& s) {
    Write(kEmail, "UseSMTP", Variant(s.UseSMTP));
    Write(kEmail, "SMTPServer", Variant(s.SMTPServer));
    Write(kEmail, "Absender", Variant(s.Absender));
    Write(kEmail, "SMTPAuth", Variant(s.SMTPAuth));
    Write(kEmail, "IMAPServer", Variant(s.IMAPServer));
    Write(kEmail, "Username", Variant(s.Username));
    Write(kEmail, "Password", Variant(HLDBEncodePassword(s.Password)));
    Write(kEmail, "SMTPPort", Variant(s.SMTPPort));
    // A value outside 0 to 2, such as -1, is not written, so the choice stored earlier stays.
    if (s.MAPIClient >= 0 && s.MAPIClient <= 2) Write(kEmail, "MAPIClient", Variant(s.MAPIClient));
    Write(kEmail, "OutlookOpenDialog", Variant(s.OutlookOpenDialog));
}

std::string HLOutlookCaption(const std::string& caption, bool enabled) {
    std::string base = caption;
    const std::string note = std::string(" ") + kOutlookNote;
    // The note is cut off first, so repeated calls do not pile notes up: a disabled caption
    // already ending in it loses it here and gets it back once below. The size test must come
    // first, as the unsigned subtraction would wrap for a shorter caption.
    if (base.size() >= note.size() && base.compare(base.size() - note.size(), note.size(), note) == 0)
        base.resize(base.size() - note.size());
    return enabled ? base : base + note;
}

THLEmailDialogState HLEmailDialogState(bool useSmtp, const std::string& smtpServer, int authIndex, bool outlookChecked,
                                       bool outlookAvailable) {
    THLEmailDialogState s;
    s.SmtpGroupVisible = useSmtp;
    s.MapiGroupVisible = !useSmtp;
    s.TestEnabled = !useSmtp || !smtpServer.empty();
    s.AccountPanelVisible = authIndex != 0 && useSmtp;
    s.UserPasswordVisible = authIndex != 0;
    s.ImapVisible = useSmtp;
    // Index 3 with SMTP shows the account panel and these notices; without SMTP it shows neither,
    // though UserPasswordVisible stays true.
    s.SslNoticesVisible = authIndex == 3 && useSmtp;
    s.OutlookEnabled = useSmtp || outlookAvailable;
    s.OptionsVisible = outlookChecked;
    // Has to follow the OutlookEnabled line: with useSmtp and outlookAvailable both false the
    // caption carries the note.
    s.OutlookCaption = HLOutlookCaption("Outlook", s.OutlookEnabled);
    return s;
}

std::string HLFtpTestMissingValue(const std::string& host, const std::string& username, std::string& field) {
    // Cleared first, so no field name from an earlier call survives a complete input. With both
    // values empty the caller gets "host", and "user" only after filling that in.
    field.clear();
    if (host.empty()) {
        field = "host";
        return "Bitte geben Sie erst noch die Hostadresse Ihres FTP-Servers ein.";
    }
    if (username.empty()) {
        field = "user";
        return "Bitte geben Sie erst noch einen Benutzernamen ein.";
    }
    return "";
}

} // namespace hl
