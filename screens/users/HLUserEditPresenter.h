#pragma once
// The user dialog without widgets: the edited user record, a new user's defaults, the record shown in the controls
// and taken back from them (the password only ever as its hash), the checks of a save in their order with their
// messages, and the effects of a successful save (deactivation, main workgroup, default rights group, the change
// broadcast). The widget shows the controls' values and forwards the user's input.
#include "core/HLEvent.h"
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLJpegImage.h"
#include "model/HLObjectsClients.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The placeholder the password edits show for a stored password.
inline constexpr const char* kHLPasswordPlaceholder = "********";
inline constexpr int kHLPasswordMaximumLength = 20;

// The values of the dialog's controls of the first page.
struct THLUserEditForm {
    std::string Loginname, Firstname, Lastname, Nickname, Title, Persnr, Email, Costcenter, Cardnumber;
    bool Admin = false, Active = true, ChangePW = false, HLAPIEnabled = false;
    double BillingUnit = 60, PriceInternal = 0, PriceExternal = 0, HoursDay = 0, HoursDayPlan = 0, DaysWeek = 0;
    int Securitylevel = 0, Loginmode = 0, Accessmode = 0;
    std::string EmailReports, Password1, Password2, MainWorkgroup_Nr, Pricegroup_Nr, Activity_Nr;
    bool PasswordPanelVisible = true, PasswordEnabled = true;
    friend bool operator==(const THLUserEditForm&, const THLUserEditForm&) = default;
};

// The platform's user accounts know the login (as typed or in lower case).
bool HLPlatformAccountExists(const std::string& login);

// What the dialog asks of its surroundings.
struct THLUserEditEnvironment {
    // The acting user with the rights; empty: nobody, with no right.
    std::shared_ptr<const THLDesktopContext> Context;
    bool ProjecttimeModule = true, WorktimeModule = false;
    THLWorkgroupMode WorkgroupMode = hlwmOff;
    bool UsePassword = true; // the system parameter "usepassword"
    THLPasswordComplexity PasswordComplexity = hlpwcNone;
    int PasswordMinimumLength = 4;
    bool InstallationMode = false; // portable or removable-drive installation
    // The network account lookup of a login name.
    std::function<bool(const std::string& login)> NetworkAccountExists = HLPlatformAccountExists;
    bool CheckNetworkUser = true; // the login-name menu's "Prüfen ob Mitarbeiter im Unternehmensnetzwerk ..."
    // After the telephony switch changed on the logged-in user's own record: his telephony flag and whether he has
    // an active sync client. The host starts the line monitoring of the configured line when it is on and keeps
    // both flags for the logged-in user.
    THLEvent<void(bool telephony, bool activeSyncClient)> OwnTelephonyChanged;
    // The program's help for a page ("user_edit_times.htm", ...): the manual's page while the help system exists;
    // no help button without it (HLHelpOffered).
    std::function<void(const std::string& topic)> Help = HLOpenManualPage;
};

// The control a failed check focuses.
enum THLUserEditFocus : std::uint8_t {
    hlufNone,
    hlufLoginname,
    hlufPersnr,
    hlufPassword,
    hlufPassword2,
    hlufLastname,
    hlufHoursDay,
    hlufUsergroups,
    hlufMainWorkgroup,
};

// The answer of a save: the step that failed (0 for none) and its control.
struct THLUserSaveResult {
    bool Ok = false;
    int FailedStep = 0;
    THLUserEditFocus Focus = hlufNone;
};

// The built-in default price group of a new user.
inline constexpr const char* kHLDefaultPricegroupNr = "{09A384F6-B273-4D18-A575-C65984B09EB3}";

class THLUserEditPresenter {
public:
    THLUserEditPresenter(THLADConnection& connection, THLUserEditEnvironment env);

    // Reads the stored user; false when it cannot be read.
    bool LoadUser(const std::string& user_nr);
    // A new user with the presets (login name, main workgroup); the first one, and any while no administrator but
    // HLADMIN exists, is an administrator with programming-interface access.
    void InitNewUser(const std::string& loginPreset = std::string(),
                     const std::string& workgroupPreset = std::string());
    // Shows a stored record without reading it (fixtures).
    void SetRecord(const THLUserData& record);
    bool IsNew() const { return fNew; }
    const THLUserData& Record() const { return fUser.fields; }
    const THLUserEditEnvironment& Environment() const { return fEnv; }

    // The record as the controls show it (the stored password as the placeholder).
    THLUserEditForm DisplayData();
    // Takes the controls into the record; true when it differs from the stored state. A typed password (neither
    // the placeholder nor the one taken before, both edits equal, its panel visible) becomes its hash.
    bool ControlsToUser(const THLUserEditForm& form);
    bool Modified() const;

    // The checks in their order, each failing one with its message; then the record written and the effects of
    // the save. rightsPageVisible and rightsGroupCount: the rights-group page and the user's groups checked there.
    THLUserSaveResult SaveUser(const THLUserEditForm& form, bool rightsPageVisible = false, int rightsGroupCount = 1);

    // The access modes the combo offers (-1 always; 0 with both modules; 1 with project time; 2 with work time).
    std::vector<int> AccessModes() const;
    // The enabled state of the controls that follow the logged-in user.
    bool LoginmodeEnabled(int shownMode) const;
    bool AdminEnabled() const;
    bool LoginnameEditable(const std::string& text) const;
    // The message of the configured password rules for the text (empty: it passes; for an empty text the rules).
    std::string PasswordRules(const std::string& password) const;

    // The stamp cards the combo offers (with the work-time module): the active cards with a number that no other
    // user holds, and the user's own, ordered by number.
    std::vector<std::string> StampcardNumbers() const;
    // The hint of the combo for the number: "Die Kartennummer '%s' wurde bereits an folgende Mitarbeiter vergeben:"
    // with a blank line and the other holders' names; empty when nobody else holds it.
    std::string StampcardHint(const std::string& cardnumber) const;

    // The photo shown: the stored one after LoadUser; a picture taken in is scaled to 400 pixels wide (its height
    // in proportion) and passes a JPEG of quality 80, removing it leaves none. Either is stored by SaveUser only.
    const THLPicture& Photo() const { return fPhoto; }
    bool HasPhoto() const { return fHasPhoto; }
    bool PhotoChanged() const { return fPhotoChanged; }
    void SetPhoto(const THLPicture& picture);
    // The shown photo cut to a part of it (as it is, not scaled again).
    void CropPhoto(const THLPicture& picture);
    void RemovePhoto();

    // A running time entry of the stored user (not deleted, no end): its button deletes them after the question.
    bool HasActiveTimestamp() const;
    bool DeleteCurrentTimestamp();
    // The reset menu: the whole settings (an administrator), the window and don't-show settings (the own record or
    // an administrator); the button for the holders of the user-edit right and on the own record. A new record
    // has none.
    bool ResetAllowed() const;
    bool FullResetAllowed() const;
    bool PartialResetAllowed() const;
    bool IsOwnRecord() const;

    // The acting user's right (through the dialog's context when it has one).
    bool HasRight(const std::string& right) const;
    THLADConnection& Connection() const { return fConnection; }

private:
    const THLUserContext& User() const;
    bool WorkgroupsActive() const;
    // Step 5: the password's message, empty when it passes; the focus of a mismatch is the repetition.
    std::string PasswordMessage(const THLUserEditForm& form, THLUserEditFocus& focus) const;
    THLUserSaveResult SaveUserSteps(const THLUserEditForm& form, bool rightsPageVisible, int rightsGroupCount);
    THLADConnection& fConnection;
    THLUserEditEnvironment fEnv;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectUserDB fUser;
    bool fNew = false;
    std::string fCurrentPassword;
    std::string fMainWorkgroupRead;
    int fLoginmodeRead = 0;
    std::string fCardnumberRead;
    THLPicture fPhoto;
    bool fHasPhoto = false, fPhotoChanged = false;
};

// Tells each active card reader to load the users anew (command 9), unless one such command of the reader is still
// waiting; the number of commands queued.
int HLUsersQueueCardreaderUpload(THLADConnection& connection);

// The height of a photo scaled to the width: the whole part of the width times height / width of the picture, the
// ratio taken in single precision (at least 1).
int HLUserPhotoHeight(int width, int height, int scaledWidth);

} // namespace hl
