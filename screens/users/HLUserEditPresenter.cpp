/*
 * Loads a user record or presets a new one, fills the dialog's form from it, checks what was typed
 * and writes it back together with photo, card number, workgroup and rights group. A load,
 * SetRecord or InitNewUser comes first and sets the values as read, against which changes are
 * later measured. DisplayData then builds the form and remembers the password text it showed,
 * which ControlsToUser needs to tell a new password from an untouched one. SaveUser runs its
 * checks in a fixed order, and only when all pass does it fill the record and write it. The record
 * in fUser, the fNew flag and the values as read are shared by nearly all steps, and they are
 * renewed only after a save that succeeded completely.
 */
#include "screens/users/HLUserEditPresenter.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsUsers.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsProjectsWork.h"
#include "screens/users/HLTreeUsersBase.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Web-only counts here too, whatever the name suggests: the password panel, the check for a login
// name already taken and the question about losing the login all follow this wider set. Steps 9
// and 11 of the save concern only the desktop-only and universal modes and therefore test those
// two themselves.
bool HasDesktopLogin(int mode) {
    return mode == hllmDesktopOnly || mode == hllmWebOnly || mode == hllmUniversal;
}

// These two numbers are the only records that may carry the login name HLADMIN; step 7 of the save
// refuses it for all others.
bool BuiltInAdmin(const std::string& userNr) {
    return userNr == HLAdminUserNr || userNr == HLAdminUserNr2;
}

// Binds each value as a string. Numbers such as persnr or a command number are added by the caller
// afterwards as 64-bit integers.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

} // namespace

// LookupAccountSid answers 0 on success. The name is tried as typed and then in lower case, and
// the SID itself is not used.
bool HLPlatformAccountExists(const std::string& login) {
    std::string sid;
    return LookupAccountSid("", login, sid) == 0 || LookupAccountSid("", LowerCase(login), sid) == 0;
}

// Members are initialised in the order of their declaration, not of this list: fEnv must be
// declared before fRequest, which reads fEnv.Context, and fRequest before fUser. The parameter env
// is moved from and must not be read here.
THLUserEditPresenter::THLUserEditPresenter(THLADConnection& connection, THLUserEditEnvironment env)
    : fConnection(connection), fEnv(std::move(env)), fRequest(HLContextUser(fEnv.Context), connection),
      fUser(fRequest) {}

const THLUserContext& THLUserEditPresenter::User() const {
    return HLContextUser(fEnv.Context);
}
bool THLUserEditPresenter::HasRight(const std::string& right) const {
    return HLContextHasRight(fEnv.Context, right);
}
// Without a context the mode alone decides; with one, the workgroups module must be there as well.
bool THLUserEditPresenter::WorkgroupsActive() const {
    return fEnv.WorkgroupMode != hlwmOff && (!fEnv.Context || fEnv.Context->Modules.Workgroups);
}

// An empty number, the empty GUID or a failed read gives false, and fNew and the values as read
// then keep their former state. A photo that cannot be loaded does not fail the load; the user is
// just shown without one.
bool THLUserEditPresenter::LoadUser(const std::string& number) {
    const std::string user_nr = number; // the record's own number is cleared by the read
    if (user_nr.empty() || user_nr == HLEmptyGuid) return false;
    if (fUser.ReadFromDB(user_nr) != 0) return false;
    fUser.UnmodifiedData = fUser.ToJSONString();
    fNew = false;
    // The save compares these three with the form to notice a lost desktop login, a changed main
    // workgroup and a new card number. A further member that the save should react to has to be
    // set here, in SetRecord and at the end of SaveUserSteps.
    fMainWorkgroupRead = fUser.fields.mainworkgroup_nr;
    fLoginmodeRead = fUser.fields.loginmode;
    fCardnumberRead = fUser.fields.cardnumber;
    fPhoto = THLPicture();
    fHasPhoto = LoadUserPhoto(fConnection, user_nr, fPhoto);
    fPhotoChanged = false;
    return true;
}

bool THLUserEditPresenter::HasActiveTimestamp() const {
    // A new user has no row yet, and an unset or malformed number is not sent to the database.
    if (fNew || !IsValidGUID(fUser.fields.user_nr)) return false;
    try {
        return HLDBOpenSQLFieldValue<int>(&fConnection,
                                          "select count(*) from times where user_nr = :nr and tilltime is null and "
                                          "storniert is null",
                                          Params({{"nr", fUser.fields.user_nr}}), std::string(), 0, true) > 0;
    } catch (const std::exception&) {
        return false; // without its database the dialog offers no deletion
    }
}

// Asks the database again rather than relying on what the dialog showed earlier, and gives false
// as well when the question is declined.
bool THLUserEditPresenter::DeleteCurrentTimestamp() {
    if (!HasActiveTimestamp()) return false;
    const THLUserData& u = fUser.fields;
    if (!HLShowQuestionEx(Format("Wollen Sie wirklich den aktuellen Zeitstempel des Mitarbeiters \"%s\" löschen?",
                                 TrimBlanks(u.firstname + " " + u.lastname)),
                          "Zeitstempel löschen", "", 0, "icoDelete"))
        return false;
    const THLDBParams p = Params({{"nr", u.user_nr}});
    // The entry and the user's pointer to it go together: a failed update leaves the entry in place.
    return projectwork::InTransaction(&fConnection, [&] {
        // Removes every open entry of the user that is not cancelled, by the same condition
        // HasActiveTimestamp counts with. The && lets the second statement run only after the
        // first succeeded.
        return HLDBExecSql(&fConnection,
                           "delete from times where user_nr = :nr and tilltime is null and storniert is null", p,
                           true) &&
               HLDBExecSql(&fConnection,
                           "update users set activeproject_nr = null, lastchange = :utcnow where user_nr = :nr", p,
                           true);
    });
}

bool THLUserEditPresenter::IsOwnRecord() const {
    // The test for an empty number keeps a record without one from matching a context user whose
    // number is empty too.
    return !fUser.fields.user_nr.empty() && fUser.fields.user_nr == User().UserNr;
}
// The three reset rules differ in whom they admit: this one the right to edit users or the own
// record, the full reset only administrators, the partial one administrators or the own record.
// None applies to a user not yet saved.
bool THLUserEditPresenter::ResetAllowed() const {
    return !fNew && (HasRight(hlrights::EditUsers) || IsOwnRecord());
}
bool THLUserEditPresenter::FullResetAllowed() const {
    return !fNew && User().Admin;
}
bool THLUserEditPresenter::PartialResetAllowed() const {
    return !fNew && (IsOwnRecord() || User().Admin);
}

// Returns how many readers got a new command. With three active readers, one of which still has an
// unexecuted upload, the result is 2. A result of 0 can mean no active reader, commands already
// waiting everywhere, or a database error, which is shown here and not passed on.
int HLUsersQueueCardreaderUpload(THLADConnection& connection) {
    constexpr int kUploadUsers = 9;
    int queued = 0;
    try {
        std::vector<std::string> readers;
        THLADQuery q(&connection);
        q.SQL = "select cardreader_nr from cardreaders where storniert is null and active = 1 order by id";
        q.Open();
        // The list is read to its end first, so that the statements below do not run while this
        // query is still being stepped through.
        for (; !q.Eof(); q.Next()) readers.push_back(q.FieldByName("cardreader_nr").AsString());
        for (const std::string& reader : readers) {
            // Built anew for each reader, since nr and param are added to the same set further
            // down.
            THLDBParams p = Params({{"reader", reader}});
            p.Add("n", Variant(static_cast<std::int64_t>(kUploadUsers)));
            if (HLDBOpenSQLFieldValue<int>(&connection,
                                           "select count(*) from cardreadercommands where cardreader_nr = :reader and "
                                           "commandnumber = :n and date_executed is null",
                                           p, std::string(), 0, true) > 0)
                continue;
            p.Add("nr", Variant(CreateGUIDString()));
            p.Add("param", Variant(std::string()));
            if (HLDBExecSql(
                    &connection,
                    "insert into cardreadercommands (cardreadercommand_nr, cardreader_nr, commandtype, "
                    "commandnumber, commandparameter, date_tobeexecuted, date_created) values (:nr, :reader, 0, "
                    ":n, :param, null, :now)",
                    p, true))
                ++queued;
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return queued;
}

// Keeps the proportions and cuts off fractions: 1600 x 1200 at width 400 gives 400 * 0.75 = 300,
// and 300 x 200 gives 266. A very flat picture such as 3000 x 2 would come out as 0 and is raised
// to 1. A picture without width or height gives 0, which also avoids the division by zero.
int HLUserPhotoHeight(int width, int height, int scaledWidth) {
    if (width <= 0 || height <= 0) return 0;
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    return std::max(1, static_cast<int>(static_cast<float>(scaledWidth) * ratio));
}

// Brings the picture to a width of 400, whether it was wider or narrower, and keeps it in memory
// until the save stores it.
void THLUserEditPresenter::SetPhoto(const THLPicture& picture) {
    if (picture.Empty()) return;
    constexpr int kWidth = 400;
    const THLPicture scaled =
        HLResizePicture(picture, kWidth, HLUserPhotoHeight(picture.Width, picture.Height, kWidth));
    THLPicture shown;
    // The picture is encoded as JPEG and decoded again, so the dialog shows it with the losses of
    // the compression. If decoding fails, the former photo and both flags stay as they were.
    if (!HLJpegDecode(HLJpegEncode(scaled, 80), shown)) return;
    fPhoto = std::move(shown);
    fHasPhoto = true;
    fPhotoChanged = true;
}

// Replaces an existing photo only, and takes the cut-out as it comes, without the scaling and JPEG
// pass of SetPhoto.
void THLUserEditPresenter::CropPhoto(const THLPicture& picture) {
    if (picture.Empty() || !fHasPhoto) return;
    fPhoto = picture;
    fPhotoChanged = true;
}

// Clears the photo in memory only. The changed flag together with the missing photo makes the save
// delete the stored one.
void THLUserEditPresenter::RemovePhoto() {
    fPhoto = THLPicture();
    fHasPhoto = false;
    fPhotoChanged = true;
}

// Takes over a record the caller already has, with no database access, and treats it as a stored
// user. The snapshot must follow the assignment, or the new values would count as changes. The
// photo members are not touched.
void THLUserEditPresenter::SetRecord(const THLUserData& record) {
    fUser.fields = record;
    fUser.UnmodifiedData = fUser.ToJSONString();
    fNew = false;
    fMainWorkgroupRead = record.mainworkgroup_nr;
    fLoginmodeRead = record.loginmode;
    fCardnumberRead = record.cardnumber;
}

void THLUserEditPresenter::InitNewUser(const std::string& loginPreset, const std::string& workgroupPreset) {
    fNew = true;
    THLUserData& d = fUser.fields;
    const int users = HLDBOpenSQLFieldValue<int>(&fConnection, "select count(*) from users where storniert is null",
                                                 THLDBParams(), std::string(), 0, true);
    // Shortcut is tested for null separately because in SQL a comparison of null with 'HLADMIN' is
    // not true, and such an administrator would go uncounted.
    const int admins = HLDBOpenSQLFieldValue<int>(
        &fConnection,
        "select count(*) from users where storniert is null and admin = 1 and (shortcut is null or shortcut <> "
        "'HLADMIN')",
        THLDBParams(), std::string(), 0, true);
    // Makes sure somebody can administer the system: with five users of whom only HLADMIN is an
    // administrator, admins is 0 and the new user is preset as one.
    if (users <= 1 || admins == 0) {
        d.isadmin = true;
        d.hlapienabled = true;
    }
    // If the highest number is 41, 42 is offered. Cancelled users are left out, so their numbers
    // can come up again; step 4 of the save ignores them likewise.
    d.persnr = HLDBOpenSQLFieldValue<int>(&fConnection, "select max(persnr) from users where storniert is null",
                                          THLDBParams(), std::string(), 0, true) +
               1;
    d.loginname = loginPreset;
    d.datecreated = Date();
    d.priceperbillingunit = d.priceperbillingunitinternal = Currency();
    d.billingunit = 60;
    d.changepwonlogin = false;
    d.active = true;
    d.creator_nr = User().UserNr;
    d.pricegroup_nr = kHLDefaultPricegroupNr;
    // The default workgroup is looked up only when the caller gives no preset.
    d.mainworkgroup_nr =
        !workgroupPreset.empty()
            ? workgroupPreset
            : HLDBOpenSQLFieldValue<std::string>(
                  &fConnection, "select workgroup_nr from workgroups where storniert is null and isdefault = 1",
                  THLDBParams(), std::string(), std::string(), true);
    // The same numbers as in AccessModes: 0 with both modules, 1 with project time only, 2 with
    // work time only, -1 with neither.
    d.accessmode = fEnv.ProjecttimeModule && fEnv.WorktimeModule ? 0
                   : fEnv.ProjecttimeModule                      ? 1
                   : fEnv.WorktimeModule                         ? 2
                                                                 : -1;
    // The snapshot is taken from a copy with access mode -1 that is swapped in for a moment. With
    // both modules the record then holds 0 against -1 in the snapshot, so it differs before
    // anything is typed. The reference d stays valid, as swap exchanges contents and not objects.
    THLUserData read = d;
    read.accessmode = -1;
    std::swap(fUser.fields, read);
    fUser.UnmodifiedData = fUser.ToJSONString();
    std::swap(fUser.fields, read);
    // Left empty so that the save sees even the preset main workgroup as a change and assigns the
    // user to it.
    fMainWorkgroupRead.clear();
}

THLUserEditForm THLUserEditPresenter::DisplayData() {
    const THLUserData& d = fUser.fields;
    THLUserEditForm f;
    f.Loginname = d.loginname;
    f.Firstname = d.firstname;
    f.Lastname = d.lastname;
    f.Nickname = d.nickname;
    f.Title = d.title;
    // A number below 1 means none and is shown as an empty field, which ControlsToUser turns back
    // into 0.
    f.Persnr = d.persnr < 1 ? std::string() : std::to_string(d.persnr);
    f.Email = d.email;
    f.Costcenter = d.costcenter;
    f.Cardnumber = d.cardnumber;
    f.Admin = d.isadmin;
    f.Active = d.active;
    f.ChangePW = d.changepwonlogin;
    f.HLAPIEnabled = d.hlapienabled;
    f.BillingUnit = d.billingunit;
    f.PriceInternal = d.priceperbillingunitinternal.ToDouble();
    f.PriceExternal = d.priceperbillingunit.ToDouble();
    f.HoursDay = d.hoursday;
    f.HoursDayPlan = d.hoursdayplan;
    f.DaysWeek = d.daysweek;
    // An administrator is shown with level 5 whatever is stored; ControlsToUser writes 5 by the
    // same rule.
    f.Securitylevel = d.isadmin ? 5 : d.securitylevel;
    f.Loginmode = std::max(0, d.loginmode);
    const std::vector<int> modes = AccessModes();
    // A stored mode that the present modules do not offer is shown as -1, for example 1 without
    // the project-time module.
    f.Accessmode = std::find(modes.begin(), modes.end(), d.accessmode) != modes.end() ? d.accessmode : -1;
    f.EmailReports = d.sendemailreportsto;
    // The stored password cannot be shown, only its hash exists, so a fixed text takes its place.
    // Both fields get the same text to pass the comparison when left alone.
    f.Password1 = f.Password2 = fNew ? std::string() : std::string(kHLPasswordPlaceholder);
    fCurrentPassword = f.Password1;
    f.MainWorkgroup_Nr = d.mainworkgroup_nr;
    f.Pricegroup_Nr = d.pricegroup_nr;
    f.Activity_Nr = d.activity_nr;
    f.PasswordPanelVisible = !fEnv.InstallationMode && HasDesktopLogin(f.Loginmode);
    f.PasswordEnabled = !fEnv.InstallationMode;
    return f;
}

// Changes the record in memory only and returns whether it differs from the snapshot. The save
// calls it after its last check, so a refused save leaves the record as it was.
bool THLUserEditPresenter::ControlsToUser(const THLUserEditForm& f) {
    THLUserData& d = fUser.fields;
    // The number has to exist before the password further down, because it goes into the hash.
    if (d.user_nr.empty()) d.user_nr = CreateGUIDString();
    d.loginname = TrimBlanks(f.Loginname);
    d.firstname = TrimBlanks(f.Firstname);
    d.lastname = TrimBlanks(f.Lastname);
    d.nickname = TrimBlanks(f.Nickname);
    d.title = f.Title;
    // Text that is not a number becomes 0, the value for no personnel number.
    d.persnr = StrToIntDef(TrimBlanks(f.Persnr), 0);
    d.email = TrimBlanks(f.Email);
    d.costcenter = f.Costcenter;
    d.cardnumber = f.Cardnumber == "< Keine >" ? std::string() : f.Cardnumber;
    d.isadmin = f.Admin;
    d.active = f.Active;
    d.changepwonlogin = f.ChangePW;
    d.hlapienabled = f.HLAPIEnabled;
    // Fractions are dropped, not rounded: 59.9 becomes 59.
    d.billingunit = static_cast<std::int32_t>(std::trunc(f.BillingUnit));
    d.priceperbillingunitinternal = Currency::FromDouble(f.PriceInternal);
    d.priceperbillingunit = Currency::FromDouble(f.PriceExternal);
    d.hoursday = f.HoursDay;
    d.hoursdayplan = f.HoursDayPlan;
    d.daysweek = static_cast<std::int32_t>(std::trunc(f.DaysWeek));
    d.securitylevel = f.Admin ? 5 : std::max(0, f.Securitylevel);
    d.sendemailreportsto = f.EmailReports;
    d.loginmode = std::max(0, f.Loginmode);
    d.accessmode = std::max(-1, f.Accessmode);
    d.mainworkgroup_nr = f.MainWorkgroup_Nr;
    // No price group is stored as the empty GUID, whereas an empty main workgroup or activity
    // stays an empty string.
    d.pricegroup_nr = f.Pricegroup_Nr.empty() ? std::string(HLEmptyGuid) : f.Pricegroup_Nr;
    d.activity_nr = f.Activity_Nr;
    // A new hash is made only for a typed password that is repeated correctly in a visible panel.
    // The fixed text of a stored user and the empty fields of a new one equal what was shown and
    // leave the password alone. Remembering the text in fCurrentPassword keeps a second save from
    // hashing the same password again.
    if (f.Password1 != kHLPasswordPlaceholder && f.Password1 == f.Password2 && f.PasswordPanelVisible &&
        f.Password1 != fCurrentPassword) {
        d.password = HLHashPassword(f.Password1, d.user_nr);
        fCurrentPassword = f.Password1;
    }
    return Modified();
}

bool THLUserEditPresenter::Modified() const {
    return fUser.HasChanged();
}

std::vector<int> THLUserEditPresenter::AccessModes() const {
    // -1 can be chosen whatever the modules; 0 needs both of them.
    std::vector<int> modes{-1};
    if (fEnv.ProjecttimeModule && fEnv.WorktimeModule) modes.push_back(0);
    if (fEnv.ProjecttimeModule) modes.push_back(1);
    if (fEnv.WorktimeModule) modes.push_back(2);
    return modes;
}

// Only administrators may change the mode, and on their own record only while the shown mode still
// has a login by HasDesktopLogin.
bool THLUserEditPresenter::LoginmodeEnabled(int shownMode) const {
    if (!User().Admin) return false;
    return fUser.fields.user_nr != User().UserNr || HasDesktopLogin(shownMode);
}

// An administrator cannot take the flag from himself, but may set it on a record that is still
// new.
bool THLUserEditPresenter::AdminEnabled() const {
    return User().Admin && User().LoggedIn() && (fNew || fUser.fields.user_nr != User().UserNr);
}

// The own login name, HLADMIN in any spelling and a context without a login name lock the field
// for everybody. Otherwise administrators may edit it, and others only for a new user whose record
// has no login name yet.
bool THLUserEditPresenter::LoginnameEditable(const std::string& text) const {
    return !User().Loginname.empty() && text != User().Loginname && UpperCase(text) != "HLADMIN" &&
           (User().Admin || (fNew && fUser.fields.loginname.empty()));
}

std::string THLUserEditPresenter::PasswordRules(const std::string& password) const {
    return HLCheckPasswordRules(password, fEnv.PasswordComplexity, fEnv.PasswordMinimumLength,
                                fEnv.PasswordMinimumLength);
}

// Returns the first objection, or an empty string when the password is accepted or need not be
// checked. The focus is set in either case and means something only together with a message.
std::string THLUserEditPresenter::PasswordMessage(const THLUserEditForm& f, THLUserEditFocus& focus) const {
    focus = hlufPassword;
    // Web-only always needs a password, even where the environment works without passwords.
    if (!HasDesktopLogin(f.Loginmode) || !(fEnv.UsePassword || f.Loginmode == hllmWebOnly) || !f.PasswordEnabled ||
        !f.PasswordPanelVisible)
        return std::string();
    const std::string trimmed = TrimBlanks(f.Password1);
    if (trimmed.empty() && f.Loginmode == hllmWebOnly)
        return "Bei Anmeldemodus \"Web\" muss immer ein Passwort eingegeben werden.";
    // The fixed text means an unchanged password: it is spared the complexity rules for a stored
    // user and refused for a new one, who has no password behind it.
    const bool placeholder = f.Password1 == kHLPasswordPlaceholder;
    // Length is measured on the text as typed. Three blanks count as three characters here, while
    // the web check above trims them and takes them for a missing password.
    if (static_cast<int>(f.Password1.size()) < fEnv.PasswordMinimumLength || (placeholder && fNew))
        return Format("Das Passwort muss mindestens %d Zeichen haben.", fEnv.PasswordMinimumLength);
    if (fEnv.PasswordComplexity != hlpwcNone && !placeholder) {
        if (const std::string rule = PasswordRules(f.Password1); !rule.empty()) return rule;
    }
    if (static_cast<int>(f.Password1.size()) > kHLPasswordMaximumLength)
        return Format("Das Passwort darf maximal %d Zeichen lang sein.", kHLPasswordMaximumLength);
    if (f.Password1 != f.Password2) {
        focus = hlufPassword2;
        return "Bitte geben Sie für Passwort und Passwort Wiederholung jeweils das gleiche Passwort ein.";
    }
    return std::string();
}

THLUserSaveResult THLUserEditPresenter::SaveUser(const THLUserEditForm& form, bool rightsPageVisible,
                                                 int rightsGroupCount) {
    THLUserSaveResult result;
    // A failure of the database ends the save with false once it is shown; the dialog keeps what was typed.
    HLRunReportingFailure([&] {
        // The result is assigned only when the steps return, so after an exception it keeps its
        // initial value.
        result = SaveUserSteps(form, rightsPageVisible, rightsGroupCount);
        return result.Ok;
    });
    return result;
}

THLUserSaveResult THLUserEditPresenter::SaveUserSteps(const THLUserEditForm& f, bool rightsPageVisible,
                                                      int rightsGroupCount) {
    // The step number tells the caller which check stopped the save, 1 to 11; 0 stands for a
    // failed write. Each check returns at once, so one problem is reported at a time, and nothing
    // is written before the last check has passed.
    const auto fail = [](int step, THLUserEditFocus focus) { return THLUserSaveResult{false, step, focus}; };
    const auto info = [](const std::string& text, const char* caption, const char* icon = "icoInfo") {
        HLShowInfoMessage(text, caption, "", icon);
    };
    const std::string login = TrimBlanks(f.Loginname);
    // A reference, not a copy: for a new user it may still be empty during the checks and holds
    // the fresh number once ControlsToUser has run. The statements after the write rely on that.
    const std::string& nr = fUser.fields.user_nr;
    // 1: a stored user loses his desktop login.
    if (!fNew && (f.Loginmode == hllmNoLogin || f.Loginmode == hllmMobileOnly) && HasDesktopLogin(fLoginmodeRead) &&
        !HLShowQuestionEx(Format("Der Benutzer \"%s\" hatte bisher ein Anmeldekonto im Horalog.\r\rDurch die "
                                 "Änderung des Anmeldemodus auf \"keine Anmeldung\" bzw. \"Nur Android\" wird es ihm "
                                 "nicht mehr möglich sein das Programm zu verwenden.\r\rWollen Sie wirklich "
                                 "fortfahren?",
                                 login),
                          "Ändern des Anmeldemodus", "{A06B45D4-A5B0-4D71-AA12-E317D00DCC7E}", 0, "icoWarning"))
        return fail(1, hlufNone);
    // 2, 3: the login name.
    if (login.empty() && f.Loginmode != hllmNoLogin && f.Loginmode != hllmMobileOnly) {
        info("Bitte geben Sie einen Benutzernamen ein.", "Pflichteingabe");
        return fail(2, hlufLoginname);
    }
    if (HasDesktopLogin(f.Loginmode) &&
        HLDBOpenSQLFieldValue<int>(&fConnection,
                                   "select count(*) from users where storniert is null and shortcut = :login and "
                                   "user_nr <> :nr",
                                   Params({{"login", login}, {"nr", nr}}), std::string(), 0, true) > 0) {
        info(Format("Der Benutzername \"%s\" ist bereits vergeben.", login), "Eingabeprüfung", "icoUserInfo");
        return fail(3, hlufLoginname);
    }
    // 4: the personnel number.
    const std::string persnr = TrimBlanks(f.Persnr);
    // An empty field and 0 both mean no number, and any count of users may share that.
    if (!persnr.empty() && persnr != "0") {
        THLDBParams p = Params({{"nr", nr}});
        p.Add("persnr", Variant(static_cast<std::int64_t>(StrToIntDef(persnr, 0))));
        const std::string holder = HLDBOpenSQLFieldValue<std::string>(
            &fConnection,
            "select shortcut from users where storniert is null and persnr = :persnr and user_nr <> :nr and shortcut "
            "is not null and shortcut <> ''",
            p, std::string(), std::string(), true);
        // Only a holder with a login name is found, since the message names him by it.
        if (!holder.empty()) {
            info(Format("Personalnummer %s ist bereits an Benutzer \"%s\" vergeben.\r\rBitte wählen Sie eine andere.",
                        persnr, holder),
                 "Eingabeprüfung", "icoUserInfo");
            return fail(4, hlufPersnr);
        }
    }
    // 5: the password.
    THLUserEditFocus focus = hlufPassword;
    if (const std::string message = PasswordMessage(f, focus); !message.empty()) {
        info(message, "Eingabeprüfung");
        return fail(5, focus);
    }
    // 6-8: last name, the built-in administrator's name, the daily hours.
    if (TrimBlanks(f.Lastname).empty()) {
        info("Bitte geben Sie einen Nachnamen ein.", "Pflichteingabe");
        return fail(6, hlufLastname);
    }
    if (UpperCase(login) == "HLADMIN" && !BuiltInAdmin(nr)) {
        info("Der Anmeldename \"HLADMIN\" kann nicht vergeben werden.", "Eingabeprüfung");
        return fail(7, hlufLoginname);
    }
    // Written as a negated comparison, so that a value that is not a number is refused as well.
    if (!(f.HoursDay > 0)) {
        info("Bitte geben Sie bei \"Arbeitsstunden pro Tag\" einen Wert größer als 0 ein.", "Pflichteingabe");
        return fail(8, hlufHoursDay);
    }
    // 9: a new user's login name among the network accounts.
    if (!fEnv.UsePassword && !fEnv.InstallationMode && fNew &&
        (f.Loginmode == hllmDesktopOnly || f.Loginmode == hllmUniversal) && fEnv.CheckNetworkUser) {
        // A missing account does not forbid the name; the save goes on if the question is
        // confirmed.
        const bool found = fEnv.NetworkAccountExists(login);
        if (!found &&
            !HLShowQuestionEx(Format("Dem Benutzernamen \"%s\" ist kein Windows-Benutzerkonto auf diesem System bzw. "
                                     "Netzwerk zugeordnet.\r\rWollen Sie den Benutzer trotzdem unter diesem Namen "
                                     "eintragen?",
                                     login),
                              "Mitarbeiter hinzufügen", "{38AFF719-B1D4-4167-A06F-E56AD9D6EAA1}", 0, "icoUserInfo"))
            return fail(9, hlufLoginname);
    }
    // 10, 11: a rights group or administrator rights; the main workgroup.
    if (rightsPageVisible && !f.Admin && !fNew && f.Loginmode != hllmNoLogin && rightsGroupCount == 0) {
        // A new user is exempt from this check, because the default rights group is entered for
        // him only after his row is written.
        info("Sie müssen einen Mitarbeiter in mindestens eine Rechtegruppe aufnehmen oder ihm Administratorrechte "
             "zuweisen um ihn im System verwenden zu können.",
             "Pflichteingabe");
        return fail(10, hlufUsergroups);
    }
    if (WorkgroupsActive() && (f.Loginmode == hllmDesktopOnly || f.Loginmode == hllmUniversal) &&
        f.MainWorkgroup_Nr.empty()) {
        info("Sie müssen dem Mitarbeiter eine Hauptarbeitsgruppe zuordnen.", "Pflichteingabe");
        return fail(11, hlufMainWorkgroup);
    }

    // The record and the effects of the save.
    bool ok = true;
    // With an unchanged form no user row is written, yet the steps below still run, since a photo
    // may have changed on its own.
    if (ControlsToUser(f)) {
        // The row can already exist when an earlier save failed after the insert: fNew is still
        // set then, and the count keeps the user from being inserted twice.
        if (fNew && HLDBOpenSQLFieldValue<int>(&fConnection, "select count(*) from users where user_nr = :nr",
                                               Params({{"nr", nr}}), std::string(), 0, true) == 0)
            ok = !fUser.AddToDB().empty();
        ok = ok && fUser.WriteToDB(true) == 0;
    }
    // Used when the context has no system settings. Being static, it outlives ctx, however ctx
    // keeps it.
    static const TSysConfiguration fallback;
    const TSysConfiguration* sys = HLContextSystemSettings(fEnv.Context);

    const THLOpsContext ctx{fConnection, User(), sys ? *sys : fallback};
    if (ok && !f.Active) DeactivateUser(ctx, nr);
    // The card number: a number another user holds is refused with the holders' names and the user's is emptied.
    // A new number goes to the card readers: each active one is told to load the users anew.
    if (ok && fEnv.WorktimeModule) {
        // A refused card number empties the field in the record but does not fail the save.
        // Removing a number differs from the value read too, so the readers are told to load the
        // users in that case as well.
        if (!SetUserCardNumber(ctx, nr, fUser.fields.cardnumber, true))
            fUser.fields.cardnumber.clear();
        else if (fUser.fields.cardnumber != fCardnumberRead)
            HLUsersQueueCardreaderUpload(fConnection);
    }
    // An emptied main workgroup leads to no assignment. For a new user the value as read is empty,
    // so any chosen workgroup is assigned.
    if (ok && !f.MainWorkgroup_Nr.empty() && f.MainWorkgroup_Nr != fMainWorkgroupRead)
        AssignUserToWorkgroup(nr, f.MainWorkgroup_Nr, false, HLContextSystemSettings(fEnv.Context), fConnection, false);
    if (fNew) {
        if (ok && f.Loginmode != hllmNoLogin) {
            const std::string group = HLDBOpenSQLFieldValue<std::string>(
                &fConnection, "select usergroup_nr from usergroups where storniert is null and isdefault = 1", {},
                std::string(), std::string(), true);
            // Without a default rights group the new user simply starts in none.
            if (!group.empty())
                HLDBExecSql(&fConnection,
                            "insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr, lastchange) values "
                            "(:key, :nr, :g, :utcnow)",
                            Params({{"key", CreateGUIDString()}, {"nr", nr}, {"g", group}}), true);
        } else {
            // Memberships are marked as cancelled and not deleted. This branch is for a new user
            // without a login, and it is also reached when the write above failed.
            HLDBExecSql(&fConnection,
                        "update userusergroups set storniert = :now, lastchange = :utcnow where user_nr = :nr and "
                        "storniert is null",
                        Params({{"nr", nr}}), true);
        }
    }
    // The photo: a shown one stored, else the stored one deleted.
    if (ok && fPhotoChanged) {
        // The changed flag is cleared only on success, so after a failure the next save tries the
        // photo again.
        if (fHasPhoto ? SaveUserPhoto(ctx, nr, fPhoto) : DeleteUserPhoto(fConnection, nr))
            fPhotoChanged = false;
        else
            ok = false;
    }
    if (!ok) return fail(0, hlufNone);
    // Only now, with everything written, do the saved values become the new baseline. An earlier
    // return leaves them alone, so the same changes are still pending at the next attempt.
    fUser.UnmodifiedData = fUser.ToJSONString();
    fMainWorkgroupRead = fUser.fields.mainworkgroup_nr;
    fLoginmodeRead = fUser.fields.loginmode;
    fCardnumberRead = fUser.fields.cardnumber;
    fNew = false;
    // The logged-in user saved his own row: the context he works in answers by it from now on.
    if (IsOwnRecord() && fEnv.Context) HLRenewContextUser(*fEnv.Context, fConnection);
    HLItemChanged(hlitUser, hlicsUpdateAndKeepSelection, nr);
    return THLUserSaveResult{true, 0, hlufNone};
}

// Offers the active cards nobody else holds, plus the one the user has himself.
std::vector<std::string> THLUserEditPresenter::StampcardNumbers() const {
    std::vector<std::string> numbers;
    if (!fEnv.WorktimeModule) return numbers;
    const std::string& nr = fUser.fields.user_nr;
    try {
        THLADQuery q(&fConnection);
        // The subquery must leave out null card numbers: with a single null in its list, NOT IN is
        // never true, and the free cards would vanish from the result.
        q.SQL = "select cardnumber from stampcards where storniert is null and active = 1 and cardnumber <> '' and "
                "(cardnumber not in (select cardnumber from users where storniert is null and user_nr <> :u and "
                "cardnumber is not null) or cardnumber in (select cardnumber from users where user_nr = :u)) order by "
                "cardnumber";
        // A new user without a valid number is looked up by the empty GUID instead.
        q.Params.Add("u", Variant(IsValidGUID(nr) ? nr : std::string(HLEmptyGuid)));
        q.Open();
        for (; !q.Eof(); q.Next()) numbers.push_back(q.FieldByName("cardnumber").AsString());
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    // After a database error this holds the numbers read up to then, possibly none.
    return numbers;
}

// An empty hint means that no owners were found for the card number.
std::string THLUserEditPresenter::StampcardHint(const std::string& cardnumber) const {
    const std::string owners = GetCardNumberOwners(fConnection, User(), fUser.fields.user_nr, cardnumber);
    if (owners.empty()) return std::string();
    return Format("Die Kartennummer '%s' wurde bereits an folgende Mitarbeiter vergeben:", cardnumber) + "\r\n\r\n" +
           owners;
}

} // namespace hl
