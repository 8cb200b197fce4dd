// Sync-client activation.
#include "model/HLFuncsSyncActivation.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUserParamStore.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsSystemFlags.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLObjectsClients.h"

#include <openssl/crypto.h>
#include <sys/random.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace hl {

using timedetail::IsKey;
using timedetail::Params;

namespace {

constexpr const char* kCaption = "Synchronisation";

std::string Name(const THLUserData& u) {
    return Trim(u.firstname + " " + u.lastname);
}

// The wrong codes per sync client, process-wide.
std::mutex gAttemptsMutex;
// Takes no lock itself; callers must hold gAttemptsMutex for as long as they use the map or an
// iterator into it.
std::map<std::string, int>& Attempts() {
    static std::map<std::string, int> attempts;
    return attempts;
}

// Gives the sync client a fresh set of tries. CreateSyncClientActivation calls it once a new code
// is stored; otherwise wrong tries against the old code would block the new one.
void ResetAttempts(const std::string& syncClientNr) {
    std::lock_guard<std::mutex> lock(gAttemptsMutex);
    Attempts().erase(syncClientNr);
}

std::string Bool(bool value) {
    return value ? "1" : "0";
}

// Writes the entries as one "[Settings]" section in the order given. A file of the same name is
// replaced.
bool WriteFile(const std::string& fileName, const std::vector<THLActivationEntry>& entries) {
    std::error_code ec;
    // The error code is ignored on purpose of the call form: a missing file is no failure, and
    // whether the path can be written shows when the stream is opened.
    std::filesystem::remove(fileName, ec);
    // Binary mode keeps the written line ends exactly as "\r\n" on every platform.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "[Settings]\r\n";
    // Each entry has to stay on one line, since a line break inside a value would start a new line
    // of the section; that is why key and value both go through SettingOnOneLine.
    for (const THLActivationEntry& e : entries)
        out << SettingOnOneLine(e.Key) << "=" << SettingOnOneLine(e.Value) << "\r\n";
    // Output is buffered, so a full disk may show only at the flush. Its result decides whether
    // the caller reports success.
    return static_cast<bool>(out.flush());
}

} // namespace

// Appends count digits to text and does not clear it first. Raises when the system delivers no
// random byte, so no code is made from a weaker source.
void RandomDigits(int count, std::string& text) {
    // The loop header has no increment, because a rejected byte must not count as a digit.
    for (int i = 0; i < count;) {
        unsigned char byte = 0;
        if (getrandom(&byte, 1, 0) != 1) throw Exception("no random source");
        // A byte has 256 values, and 250 is the largest multiple of ten among them. Without the
        // rejection, 250 to 255 would map to 0 to 5 and give those digits 26 chances instead of
        // 25.
        if (byte >= 250) continue; // an even spread over the ten digits
        text += static_cast<char>('0' + byte % 10);
        ++i;
    }
}

// Splits at semicolons and line breaks, drops the password parts whatever their case, and joins
// the rest with semicolons: "Server=a;PWD=b;User=c" becomes "Server=a;User=c". Empty parts vanish,
// so doubled or trailing separators leave no trace.
std::string HLConnectionParamsWithoutPassword(const std::string& params) {
    std::string result;
    std::size_t start = 0;
    // The condition includes start == size, where substr still gives an empty part; start = end +
    // 1 then passes the size and ends the loop.
    while (start <= params.size()) {
        std::size_t end = params.find_first_of(";\n", start);
        if (end == std::string::npos) end = params.size();
        const std::string part = params.substr(start, end - start);
        // For a part without "=", find returns npos and the whole part is taken as the key.
        const std::string key = Trim(part.substr(0, part.find('=')));
        if (!SameText(key, "Password") && !SameText(key, "Pwd") && !Trim(part).empty()) {
            if (!result.empty()) result += ";";
            result += Trim(part);
        }
        start = end + 1;
    }
    return result;
}

// Builds the contents of the activation file from the user's record, the system settings and the
// numbers passed in. The result is empty when the user cannot be read.
std::vector<THLActivationEntry> HLSyncActivationEntries(THLADConnection& c, const TSysConfiguration& sys,
                                                        const std::string& userNr, const std::string& syncClientNr,
                                                        const std::string& serverDatabaseNr,
                                                        const std::string& clientDatabaseNr,
                                                        const std::string& connectionParams) {
    THLObjectUserDB user(&c);
    if (user.ReadFromDB(userNr) != 0) return {};
    const THLUserData& u = user.fields;
    std::vector<THLActivationEntry> e = {
        {"Login", u.loginname},
        {"Firstname", u.firstname},
        {"Lastname", u.lastname},
        {"password", u.password},
        {"Persnr", std::to_string(u.persnr)},
        {"Loginmode", std::to_string(u.loginmode)},
        {"Securitylevel", std::to_string(u.securitylevel)},
        {"Email", u.email},
        {"Sendemailreportsto", u.sendemailreportsto},
    };
    // Written only for administrators; for others the key is absent instead of "0".
    if (u.isadmin) e.push_back({"Admin", "1"});
    e.push_back({"LastChange", DateTimeToStr(NowUTC())});
    e.push_back({"ServerDatabase_nr", serverDatabaseNr});
    e.push_back({"ClientDatabase_nr", clientDatabaseNr});
    e.push_back({"system_nr", HLDBOpenSQLFieldValue(&c, "select system_nr from {id system}", THLDBParams(),
                                                    std::string(), std::string())});
    e.push_back({"UsePassword", std::to_string(HLGetUsePassword(c))});
    e.push_back({"user_nr", userNr});
    e.push_back({"SyncClient_nr", syncClientNr});
    // The date goes out as a whole day number, so unlike LastChange it does not depend on a text
    // format for dates.
    e.push_back({"Date", std::to_string(static_cast<long long>(Date()))});
    // The web server address decides the way the client connects. With one, the server and proxy
    // settings are written and SyncMode is 2; without one, SyncMode is 1 and the database
    // connection is written instead. A file never holds both.
    if (!sys.WebserverUrl.empty()) {
        e.push_back({"WebserverUrl", sys.WebserverUrl});
        e.push_back({"WebserverPort", std::to_string(sys.WebserverPort)});
        e.push_back({"WebserverUsername", sys.WebserverUsername});
        e.push_back({"WebserverPassword", HLEncryptPassword(sys.WebserverPassword)});
        e.push_back({"WebserverLoginActive", Bool(sys.WebserverLoginActive)});
        e.push_back({"WebserverCompress", Bool(sys.WebserverCompress)});
        e.push_back({"WebserverUseSSL", Bool(sys.WebserverUseSSL)});
        e.push_back({"WebserverEncoding", std::to_string(static_cast<int>(sys.WebserverEncoding))});
        e.push_back({"WebserverProxyserver", sys.ProxyServer});
        e.push_back({"WebserverProxyPort", std::to_string(sys.ProxyPort)});
        e.push_back({"WebserverProxyUsername", sys.ProxyUsername});
        e.push_back({"WebserverProxyPassword", HLEncryptPassword(sys.ProxyPassword)});
        e.push_back({"WebserverProxyActive", Bool(sys.ProxyActive)});
        e.push_back({"SyncMode", "2"});
    } else {
        e.push_back({"SyncMode", "1"});
        // The password parts are removed before the string is encrypted, so the database password
        // does not travel in the file.
        e.push_back({"Connection", HLEncryptPassword(HLConnectionParamsWithoutPassword(connectionParams))});
    }
    return e;
}

// Has the shape of the call made through r.SelectFolder, so it can serve as that callback: it asks
// for the path as plain text, and false means the user gave none.
bool HLAskActivationFolderAsText(const THLOpsContext& ctx, std::string& folder) {
    return HLShowInputDialogOnForm(ctx.Owner, "Zielverzeichnis für Aktivierungsdatei", "Verzeichnis", folder, false, 0);
}

// Leads through the whole activation: check the user, choose the platform, check rights, store the
// code, hand it over as a file or on screen, offer a mail. True is returned only for a completed
// activation. r.SelectFolder and r.Mail are called without a test, so the caller must supply both.
bool CreateSyncClientActivation(const THLOpsContext& ctx, const THLSyncActivationRequest& r,
                                THLSyncActivationResult* result) {
    THLADConnection& c = ctx.Connection;
    if (!IsKey(r.UserNr)) return false;
    THLObjectUserDB user(&c);
    if (user.ReadFromDB(r.UserNr) != 0) return false;
    const THLUserData& u = user.fields;
    const std::string name = Name(u);
    if (!r.Activate) {
        if (HLDBExecSql(&c,
                        "update syncclients set isactive = 0 where user_nr = :u and storniert is null and isactive "
                        "<> 0",
                        Params({{"u", r.UserNr}}), true))
            HLShowInfoMessageOnForm(ctx.Owner,
                                    Format("Die Datensynchronisation für Mitarbeiter \"%s\" wurde deaktiviert", name),
                                    kCaption, std::string(), "icoDeactivate");
        // Switching off also returns false, because no activation came about; callers cannot take
        // false as a sign of an error.
        return false;
    }
    const std::string clientDatabase = CreateGUIDString();
    const std::string serverDatabase =
        HLDBOpenSQLFieldValue(&c, "select database_nr from {id system}", THLDBParams(), std::string(), std::string());
    if (serverDatabase.empty()) {
        HLShowErrorMessageOnForm(
            ctx.Owner, Format("Fehler bei Einrichten der Synchronisation für Benutzer \"%s\"", name), kCaption);
        return false;
    }
    // Login mode 2 goes straight to Android. Modes 0 and 4 leave the choice to the acting user in
    // the dialog below, and the remaining modes mean Windows.
    bool android = u.loginmode == 2;
    if (u.loginmode == 0 || u.loginmode == 4) {
        const int answer = HLShowButtonsDialog("Welches System wollen Sie anbinden?", kCaption, "icoSync",
                                               {"PC/Notebook (Windows)", "Mobilgerät (Android)", "Abbruch"}, 0,
                                               std::string(), 0, false, std::string(), ctx.Owner);
        // The answer is the index of the button: 0 is the PC, 1 the mobile device. The third
        // button and closing values outside these two end the process before something is stored.
        if (answer != 0 && answer != 1) return false;
        android = answer == 1;
    }
    // Rights are tested for the person operating the program, not for the user being activated.
    // SyncDatabase covers both platforms; otherwise the right for the chosen platform is needed.
    const THLUserContext& acting = ctx.User;
    if (!android && !HLUserHasRightByRules(acting, hlrights::SyncDatabase) &&
        !HLUserHasRightByRules(acting, hlrights::SyncWindows)) {
        HLShowInfoMessageOnForm(ctx.Owner, "Sie haben keine Rechte um über einen Windows-PC zu synchronisieren.",
                                "Rechtesystem", std::string(), "icoShield");
        return false;
    }
    if (android && !HLUserHasRightByRules(acting, hlrights::SyncDatabase) &&
        !HLUserHasRightByRules(acting, hlrights::SyncAndroid)) {
        HLShowInfoMessageOnForm(ctx.Owner,
                                "Sie haben keine Rechte um über ein Smartphone (Android) zu synchronisieren.",
                                "Rechtesystem", std::string(), "icoShield");
        return false;
    }
    // Asked only for Windows, because only that way writes a file. It comes before the database is
    // changed, so a refusal leaves the sync client as it was.
    if (!android &&
        !HLShowQuestionOnForm(ctx.Owner,
                              Format("Das Programm erzeugt nun eine Aktivierungsdatei für die Datensynchronisation mit "
                                     "einem Rechner des Mitarbeiters \r\r\"%s\".\r\rDiese Datei kopieren Sie bitte auf "
                                     "den anzubindenden Rechner in das Installationsverzeichnis oder das Verzeichnis "
                                     "\"Eigene Dateien\" um sie zu aktivieren.\r\n\r\nDie Aktivierungsdatei ist 14 "
                                     "Tage gültig.\r\n\r\nWollen Sie fortfahren?",
                                     name),
                              kCaption, std::string(), 0, "icoSync"))
        return false;

    std::string code;
    // The code is kept as text, so leading zeros survive: "00417" stays five characters, as the
    // length comparison in HLCheckSyncActivationCode requires.
    RandomDigits(5, code);
    // The query does not filter on storniert, so a cancelled sync client is found again and
    // reinstated under its old number by the update below instead of getting a second row.
    std::string syncClient = HLDBOpenSQLFieldValue(&c, "select syncclient_nr from syncclients where user_nr = :u",
                                                   Params({{"u", r.UserNr}}), std::string(), std::string());
    THLDBParams p = Params({{"u", r.UserNr}, {"code", code}, {"s", serverDatabase}, {"cd", clientDatabase}});
    if (!syncClient.empty()) {
        p.Add("k", Variant(syncClient));
        if (!HLDBExecSql(&c,
                         "update syncclients set isactive = 1, activationcode = :code, storniert = null, lastchange = "
                         ":utcnow where syncclient_nr = :k",
                         p, true))
            return false;
    } else {
        // The new number is made here and not by the database, since it is needed afterwards for
        // the attempt counter, the file and the displayed Sync-ID.
        syncClient = CreateGUIDString();
        p.Add("k", Variant(syncClient));
        if (!HLDBExecSql(&c,
                         "insert into syncclients (syncclient_nr, serverdatabase_nr, clientdatabase_nr, user_nr, "
                         "date_created, isactive, activationcode, lastchange) values (:k, :s, :cd, :u, :now, 1, :code, "
                         ":utcnow)",
                         p, true))
            return false;
    }
    // Placed after both branches, so it runs only when the new code has been stored; a failed
    // statement leaves the old count in force.
    ResetAttempts(syncClient);
    // An identifier with braces has 38 characters; dropping the first and last leaves the 36 that
    // are shown to people and mailed. The database and the file keep the full form.
    const std::string syncId = syncClient.size() == 38 ? syncClient.substr(1, 36) : syncClient;
    THLSyncActivationResult made;
    made.Android = android;
    made.SyncClientNr = syncClient;
    made.SyncId = syncId;
    made.Code = code;
    if (!android) {
        // A folder in the request takes precedence, then the one the acting user chose last, then
        // the documents directory. It is only the starting value, as SelectFolder is called in
        // either case.
        std::string folder = r.Folder.empty() ? HLLoadUserParam(c, ctx.User.UserNr, "Synchronisation", "ActivationPath",
                                                                Variant(GetMyDocumentsDir()), r.UserParams)
                                                    .AsString()
                                              : r.Folder;
        if (!r.SelectFolder(ctx, folder)) return false;
        // Saved only after the choice is confirmed, and under the acting user, so the suggestion
        // follows the person at the program and not the activated user.
        HLStoreUserParam(c, ctx.User.UserNr, "Synchronisation", "ActivationPath", Variant(folder), r.UserParams);
        // The name depends only on the login: "user1" gives "HLSyncActivate_USER1.hla". Another
        // activation for the same user into the same folder therefore replaces the earlier file.
        made.FileName =
            (std::filesystem::path(folder) / ("HLSyncActivate_" + UpperCase(u.loginname) + ".hla")).string();
        if (!WriteFile(made.FileName, HLSyncActivationEntries(c, ctx.Sys, r.UserNr, syncClient, serverDatabase,
                                                              clientDatabase, r.ConnectionParams))) {
            HLShowErrorMessageOnForm(ctx.Owner, "Die Aktivierungsdatei kann nicht geschrieben werden.", kCaption);
            return false;
        }
        HLShowInfoMessageOnForm(ctx.Owner,
                                Format("Die Datensynchronisation für Mitarbeiter \"%s\" wurde aktiviert.", name) +
                                    "\r\n\r\nAktivierungsdateiname:\r\n\r\n\"" + made.FileName + "\"",
                                kCaption, std::string(), "icoOK");
    } else {
        // There is no file on this way, so the message is where the acting user sees Sync-ID and
        // code; made.FileName stays empty.
        HLShowInfoMessageOnForm(
            ctx.Owner,
            Format("Die Datensynchronisation für Mitarbeiter \"%s\" wurde aktiviert.\r\n\r\nSync-ID: "
                   "%s\r\n\r\nAktivierungscode: %s\r\n",
                   name, syncId, code),
            kCaption, std::string(), "icoOK");
    }
    // Filled before the mail question, because the activation is complete at this point and
    // declining the mail does not change it.
    if (result) *result = made;
    const std::string offer =
        android
            ? Format("Wollen Sie den Aktivierungsschlüssel (Sync-ID,Aktivierungscode) nun per E-Mail an den "
                     "Mitarbeiter \"%s\" verschicken?",
                     name)
            : Format("Wollen Sie die Aktivierungsdatei nun per E-Mail an den Mitarbeiter \"%s\" verschicken?", name);
    if (HLShowQuestionOnForm(ctx.Owner, offer, kCaption, "{7D528432-724F-45DF-B3D8-546AA212874B}", 0, "icoEmail")) {
        THLMailMessage mail;
        mail.Recipient = u.email;
        mail.Subject = "Horalog Aktivierungsdatei für Synchronisation";
        mail.ShowDialog = true;
        if (android) {
            mail.Body = Format("Anbei der Aktivierungsschlüssel (Sync-ID,Aktivierungscode) für die Aktivierung der "
                               "Mobilversion des Horalog.\r\n\r\nSync-ID: %s\r\nAktivierungscode: "
                               "%s\r\n\r\nZodazuraviadresse: %s\r\nZodazuraviport: %d\r\n\r\nMit freundlichen "
                               "Grüßen,\r\n%s",
                               syncId, code, ctx.Sys.WebserverUrl, ctx.Sys.WebserverPort, r.SenderName);
        } else {
            mail.Body = Format("Kopieren Sie diese Aktivierungsdatei bitte auf Ihren Rechner in das "
                               "Installationsverzeichnis des Horalog oder das Verzeichnis \"Eigene "
                               "Dateien\".\r\n\r\nDie Aktivierungsdatei ist 14 Tage gültig.\r\n\r\nMit freundlichen "
                               "Grüßen,\r\n%s",
                               r.SenderName);
            mail.Attachments.push_back(made.FileName);
        }
        // Sending is an extra: the function returns true afterwards whatever the user does with
        // the message.
        r.Mail(mail);
    }
    return true;
}

// Compares a code with the stored one and keeps count of the wrong tries. Once the count reaches
// HLSyncCodeAttempts, even the right code is refused, until CreateSyncClientActivation stores a
// new code and resets the count.
bool HLCheckSyncActivationCode(THLADConnection& c, const std::string& syncClientNr, const std::string& code) {
    if (!IsKey(syncClientNr)) return false;
    {
        // The lock covers only the look at the counter and is released before the query, so a slow
        // database does not hold up checks for other sync clients.
        std::lock_guard<std::mutex> lock(gAttemptsMutex);
        const auto it = Attempts().find(syncClientNr);
        if (it != Attempts().end() && it->second >= HLSyncCodeAttempts) return false;
    }
    const std::string stored =
        HLDBOpenSQLFieldValue(&c,
                              "select activationcode from syncclients where syncclient_nr = :k and storniert is null "
                              "and isactive = 1",
                              Params({{"k", syncClientNr}}), std::string(), std::string());
    // An unknown, cancelled or inactive sync client gives an empty string, which must be refused
    // first or an empty code would match it. The sizes have to be equal before CRYPTO_memcmp reads
    // code.size() bytes from both. Its running time does not depend on where the bytes differ.
    const bool ok =
        !stored.empty() && stored.size() == code.size() && CRYPTO_memcmp(stored.data(), code.data(), code.size()) == 0;
    std::lock_guard<std::mutex> lock(gAttemptsMutex);
    if (ok)
        Attempts().erase(syncClientNr);
    else
        ++Attempts()[syncClientNr];
    return ok;
}

} // namespace hl
