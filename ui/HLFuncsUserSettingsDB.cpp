// The stored settings texts of the users: reset, read, paste and copy.
#include "ui/HLFuncsUserSettings.h"

#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

namespace hl {

namespace {

constexpr const char* kPasteCaption = "Benutzereinstellungen überschreiben";
constexpr const char* kCopyCaption = "Benutzereinstellungen kopieren";

bool IsOwn(const THLUserContext& me, const std::string& userNr) {
    // An empty number never counts as the acting user's own, even if his own number were empty
    // too.
    return !userNr.empty() && SameText(userNr, me.UserNr);
}

void Warn(void* owner, const std::string& text) {
    HLShowButtonSetDialog(text, kPasteCaption, "icoWarning", HLButtonOK, "", 0, owner);
}

bool ValidSettingsText(const std::string& text) {
    // One of the two section headings anywhere in the text is enough. The match is case-sensitive,
    // so "[general]" does not count.
    return text.find("[General]") != std::string::npos || text.find("[Config]") != std::string::npos;
}

} // namespace

bool HLResetUserSettings(void* owner, const THLDesktopContext* context, const std::string& userNr, bool oldPlace,
                         THLADConnection& connection, const std::function<void()>& placeWindows) {
    if (userNr.empty()) return false;
    if (!HLShowQuestionOnForm(owner,
                              "Hiermit können Sie die benutzerspezifischen Einstellungen dieses Mitarbeiters wie z.B. "
                              "Fenstergrößen, Fensterpositionen uvm. auf die Werkseinstellungen zurücksetzen.\r\n\r\n"
                              "Wollen Sie fortfahren?",
                              kResetSettingsCaption))
        return false;
    // A database error is shown and ends the reset here, before anything in memory is touched, so
    // the settings in use stay as they were.
    try {
        THLADQuery q(&connection);
        // Both statements use the same two parameter names, so the binding below serves either
        // place.
        q.SQL = oldPlace ? "update users set settings = null, lastchange = :utcnow where user_nr = :user_nr"
                         : "update usersettings set settings = null, lastchange = :utcnow where user_nr = :user_nr "
                           "and type = 0";
        q.Params.SetDateTime("utcnow", NowUTC());
        q.Params.Add("user_nr", Variant(userNr));
        q.ExecSQL();
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(owner, e.what(), "Datenbankfehler");
        return false;
    }
    // The statement above works for whichever user was named, but the object in memory belongs to
    // the acting user, so it is read again only when the numbers match. Without this step the old
    // settings would stay in use, and the next write of that object would put them back over the
    // reset.
    if (context && IsOwn(context->User.Context(), userNr) && context->Settings.User) {
        // read as his login reads them: the switches that need a right follow his
        context->Settings.User->ReadConfig(userNr, &connection,
                                           [context](const std::string& right) { return context->HasRight(right); });
        if (placeWindows) placeWindows();
    }
    return true;
}

std::string HLGetUserSettingsText(const THLUserContext& me, const std::string& userNr, bool oldPlace,
                                  THLADConnection& connection) {
    if (userNr.empty()) return std::string();
    // The settings in memory can be newer than the stored ones, so they win for the acting user.
    // Without such an object the function falls through and reads the stored text like anyone
    // else's.
    if (IsOwn(me, userNr) && me.UserSettings) return me.UserSettings->userparamsini.Text();
    // The settings object reads and decompresses the stored text as it does for the logged-in user.
    TConfiguration other;
    if (!other.ReadUserParamsFromDB(userNr, oldPlace, &connection)) return std::string();
    return other.userparamsini.Text();
}

bool HLPasteUserSettings(void* owner, const THLUserContext& me, const std::string& userNr, const std::string& text,
                         bool ask, bool oldPlace, THLADConnection& connection) {
    if (userNr.empty()) return false;
    // The acting user's settings live in memory, and a later write from there would replace a text
    // pasted into the database behind them.
    if (IsOwn(me, userNr)) {
        Warn(owner, "Sie können die eigenen Benutzereinstellungen nicht überschreiben.");
        return false;
    }
    THLADConnection* c = &connection;
    THLDBParams params;
    params.Add("user_nr", Variant(userNr));
    // The login is looked up at the moment of pasting, for the same reason: a logged-in user's
    // program holds its own copy of the settings. The pointer and the row are tested before field
    // 0 is read.
    const THLDBQueryPtr loggedIn = HLDBOpenSql(c, "select isloggedin from users where user_nr = :user_nr", params);
    // Fetched before the login test because both the warning and the later question show the name.
    const std::string name = HLGetUsername(me, userNr, false, false, true, c);
    if (loggedIn && !loggedIn->IsEmpty() && loggedIn->Fields(0).AsInteger() == 1) {
        Warn(owner, "Der Benutzer '" + name +
                        "' darf nicht im Horalog eingeloggt sein wenn die Einstellungen überschrieben werden sollen.");
        return false;
    }
    if (text.empty() || !ValidSettingsText(text)) {
        Warn(owner, "Die Zwischenablage enthält keine gültigen Benutzereinstellungen.");
        return false;
    }
    if (ask && !HLShowQuestionOnForm(owner,
                                     "Wollen Sie wirklich die Benutzereinstellungen des Benutzers\r\r\"" + name +
                                         "\"\r\rmit dem Inhalt der Zwischenablage überschreiben?",
                                     kPasteCaption))
        return false;
    // The settings object compresses the text when the settings are stored so and inserts the row when missing.
    TConfiguration target;
    // A fresh object is filled and written, so neither the acting user's settings nor the context
    // are involved.
    target.userparamsini.SetText(text);
    return target.WriteUserParamsToDB(userNr, oldPlace, c);
}

bool HLCopyUserSettings(void* owner, const THLDesktopUser& me, const std::string& sourceUserNr,
                        const THLUserChoice& choose, THLADConnection& connection) {
    // All conditions are tested before the choice opens; an empty choose function would throw when
    // called.
    if (sourceUserNr.empty() || !me.HasRight(kCopySettingsRight) || !choose) return false;
    const std::string chosen = choose(sourceUserNr);
    if (chosen.empty()) return false;
    // Read once, after the choice, so a cancelled choice costs no query and every chosen user
    // receives the same text. The false here and the second false in the paste call below both
    // mean the current storage place.
    const std::string text = HLGetUserSettingsText(me.Context(), sourceUserNr, false, connection);
    if (text.empty()) return false;
    // "12;15;20" gives 3 users; the fields are numbered from 1, hence the loop from 1 up to and
    // including users.
    const int users = CountFieldsByChar(chosen, ';');
    const std::string source = HLGetUsername(me.Context(), sourceUserNr, false, false, true, &connection);
    if (!HLShowQuestionOnForm(owner,
                              "Wollen Sie wirklich die Einstellungen von " + std::to_string(users) +
                                  " Mitarbeitern mit denen des Mitarbeiters \"" + source + "\" überschreiben?",
                              kPasteCaption))
        return false;
    int copied = 0;
    for (int i = 1; i <= users; ++i) {
        // The question above covers the whole list, so each paste runs without asking. The rules
        // of HLPasteUserSettings still hold for each user: the acting user or somebody logged in
        // is refused, and the loop ends there.
        if (!HLPasteUserSettings(owner, me.Context(), GetDelimitedField(chosen, i, ';'), text, false, false,
                                 connection))
            break;
        ++copied;
    }
    // The number shown is that of the successful pastes. If the second of three users is refused,
    // it says 1, the first user keeps the new settings, and the result is true.
    HLShowInfoMessageOnForm(owner, "Die Einstellungen wurden zu " + std::to_string(copied) + " Mitarbeitern kopiert.",
                            kCopyCaption, "{D74103B9-723D-41A6-A128-D1C5B79F3EC7}", "icoInfo");
    return copied > 0;
}

} // namespace hl
