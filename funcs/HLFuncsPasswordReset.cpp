#include "funcs/HLFuncsPasswordReset.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserLookups.h"

#include <mutex>

namespace hl {

namespace {

std::mutex gLock;
THLPasswordResetSettings gSettings;

const char* const kCaption = "Passwort rücksetzen";

} // namespace

THLPasswordResetSettings HLPasswordResetSettings() {
    std::lock_guard lock(gLock);
    return gSettings;
}

void HLSetPasswordResetSettings(const THLPasswordResetSettings& settings) {
    std::lock_guard lock(gLock);
    gSettings = settings;
}

bool HLResetUserPassword(THLDialogOwner owner, THLADConnection& c, const THLUserContext& current,
                         const std::string& userNr) {
    if (userNr.empty()) return false;
    if (!current.Admin) {
        HLShowInfoMessageOnForm(owner,
                                "Ein Passwort kann nur vom Systemadministrator \"HLADMIN\" zurückgesetzt werden.",
                                kCaption, std::string(), "icoHint");
        return false;
    }
    if (HLIsAdminUser(current, userNr)) {
        HLShowInfoMessageOnForm(
            owner,
            "Das Passwort des Systemadministrators \"HLADMIN\" kann mit dieser Funktion nicht zurückgesetzt werden.",
            kCaption, std::string(), "icoHint");
        return false;
    }
    const std::string name = HLGetUsername(current, userNr, false, false, true, &c);
    if (!HLShowQuestionOnForm(
            owner, Format("Wollen Sie wirklich das Passwort des Mitarbeiters\r\n\r\n\"%s\"\r\n\r\nzurücksetzen?", name),
            kCaption, std::string(), 0, "icoShield"))
        return false;
    const std::string password = HLPasswordResetSettings().UserPassword;
    THLDBParams p;
    p.Add("user_nr", Variant(userNr));
    if (HLDBOpenSqlCheck(&c, "select user_nr from users where user_nr = :user_nr", p)) {
        THLDBParams update;
        update.Add("password", Variant(HLHashPassword(password, userNr)));
        update.Add("user_nr", Variant(userNr));
        if (!HLDBExecSql(&c,
                         "update users set password = :password, changepwonlogin = 1, lastchange = :utcnow where "
                         "user_nr = :user_nr",
                         update, false))
            return false;
        HLDeleteRestApiLoginErrors(c, userNr);
    }
    HLShowInfoMessageOnForm(owner,
                            Format("Das Passwort des Mitarbeiters\r\n\r\n\"%s\"\r\n\r\nwurde auf\r\n\r\n\"%s\"\r\n\r\n"
                                   "gesetzt und muss bei der nächsten Anmeldung geändert werden.",
                                   name, password),
                            kCaption, std::string(), "icoOK");
    return true;
}

std::string HLAdminPasswordResetCommand(const std::string& adminPassword) {
    return Format("UPDATE users SET password = '%s', lastchange = :utcnow WHERE user_nr = '%s'",
                  HLHashPassword(adminPassword, HLAdminUserNr), HLAdminUserNr);
}

int HLShowAdminPasswordResetCommand(THLDialogOwner owner,
                                    const std::function<void(const std::string&)>& copyToClipboard) {
    if (!IsDeveloperWorkstation(true)) {
        HLShowInfoMessageOnForm(owner, "Ein RESET-Befehl kann nur von einem Horalog-Supportmitarbeiter erzeugt werden.",
                                kCaption, std::string(), "icoHint");
        return 0;
    }
    const std::string password = HLPasswordResetSettings().AdminPassword;
    const std::string command = HLAdminPasswordResetCommand(password);
    if (copyToClipboard) copyToClipboard(command);
    HLShowInfoMessageOnForm(owner,
                            "Bitte führen Sie folgenden SQL-Befehl in der SQL-Konsole des HLAdmin-Programmes "
                            "aus.\r\n\r\n" +
                                command +
                                "\r\n\r\nDer Befehl wurde in die Zwischenablage kopiert.\r\n\r\nDas Passwort lautet "
                                "dann \"" +
                                password + "\".",
                            "HLADMIN Passwort Reset", std::string(), "icoShield");
    return 0;
}

} // namespace hl
