#pragma once
// The user dialog ("Mitarbeiterdaten"): the first page's controls over the dialog's presenter. The widget shows the
// presenter's values and hands the controls' values back; the checks and the save are the presenter's.
#include "screens/users/HLUserEditPages.h"
#include "screens/users/HLUserEditPresenter.h"
#include "screens/users/widgets/HLUserEditEmbeddedLists.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace hl {

class THLActivityPickerCombobox;
class THLPricegroupPickerCombobox;

class TFrmUserEdit : public QDialog {
    Q_OBJECT
public:
    // The workgroups the main-workgroup combo offers (number, name).
    TFrmUserEdit(THLUserEditPresenter& presenter, std::vector<std::pair<std::string, std::string>> workgroups,
                 QWidget* parent = nullptr);
    // Its pages go before the presenter it keeps (Keep).
    ~TFrmUserEdit() override;
    // The dialog keeps the presenter it shows as long as it lives (a dialog made to be opened later).
    void Keep(std::unique_ptr<THLUserEditPresenter> presenter);
    THLUserEditPresenter& Presenter() const { return fPresenter; }

    // The controls' values and back.
    THLUserEditForm Form() const;
    void ShowForm(const THLUserEditForm& form);
    // The save of the OK button: true when saved (the dialog then closes with OK).
    bool Save();
    // The state after an input: the caption's marker, the buttons, the password colour, the visible panels.
    void Displaystatus();
    // The pages after the first as the rules show them: the workgroups with the user's memberships as check boxes
    // and the add-on module switches; a page is entered only as the rules allow (a new user saved first).
    void AddPages(std::shared_ptr<THLUserEditPages> pages, THLADConnection& connection);
    QTabWidget* Pages() const { return fPages; }
    QWidget* ProjectsPage() const { return fProjects; }
    QWidget* ReportsPage() const { return fReports; }
    // "Erfasste Zeiten" and "Arbeitszeiterfassung" (TFrmUserEditWorktime); null when not shown.
    QWidget* TimesPage() const { return fTimes; }
    QWidget* WorktimePage() const { return fWorktime; }
    QWidget* UsergroupsList() const { return fUsergroups; }
    QPlainTextEdit* AssignedRights() const { return memAssignedRights; }

    QLineEdit* Loginname() const { return edLoginname; }
    QLineEdit* Lastname() const { return edLastname; }
    QLineEdit* Password() const { return edPW1; }
    QPushButton* OkButton() const { return btnOk; }
    QComboBox* Stampcard() const { return cbStampcard; }
    // The photo and its menu ("Laden ...", "Zuschneiden ...", "Entfernen", "Speichern unter ...", "In die
    // Zwischenablage"); the file dialogs of loading and saving (by default the desktop's picture dialogs).
    QLabel* PhotoImage() const { return imgPhoto; }
    QMenu* PhotoMenu() const { return pmPhoto; }
    std::function<bool(std::string& file)> ChoosePhotoFile = [this](std::string& file) { return AskPhotoFile(file); };
    std::function<bool(std::string& file)> ChoosePhotoSaveFile = [this](std::string& file) {
        return AskPhotoSaveFile(file);
    };
    // The crop dialog over the shown photo (by default the program's, "Bild zuschneiden"); true on OK.
    std::function<bool(QImage& picture)> CropPhotoImage = [this](QImage& picture) { return CropInDialog(picture); };
    // The users whose addresses become report recipients (";"-separated; by default the user picker).
    std::function<bool(std::string& users)> ChooseRecipients = [this](std::string& users) {
        return PickRecipients(users);
    };
    QComboBox* EmailReports() const { return cbEmailReports; }
    QPushButton* SaveButton() const { return btnSave; }
    QPushButton* ResetButton() const { return btnReset; }
    QPushButton* DeleteCurrentTimestampButton() const { return btnDeleteCurrentTimestamp; }
    QMenu* ResetMenu() const { return pmReset; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The defaults of the photo's file dialogs, its crop dialog and the recipients' picker above.
    bool AskPhotoFile(std::string& file);
    bool AskPhotoSaveFile(std::string& file);
    bool CropInDialog(QImage& picture);
    bool PickRecipients(std::string& users);
    void Focus(THLUserEditFocus focus);
    void EnterPage(int index);
    THLUserEditPresenter& fPresenter;
    std::unique_ptr<THLUserEditPresenter> fKept;
    QTabWidget* fPages = nullptr;
    std::shared_ptr<THLUserEditPages> fPageRules;
    std::vector<std::pair<QWidget*, THLUserEditPage>> fPageKinds;
    QWidget* fWorkgroups = nullptr; // TqdHLTreeWorkgroups
    QWidget* fProjects = nullptr;   // TqdHLTreeProjectsAssign
    QWidget* fReports = nullptr;    // TFrmUserEditReports
    QWidget* fTimes = nullptr;      // the embedded time-entry list's page
    THLUserEditEmbeddedList fTimesList;
    QWidget* fWorktime = nullptr;   // TFrmUserEditWorktime
    QWidget* fUsergroups = nullptr; // TqdHLTreeUsergroups
    QCheckBox *chkbxAssignWorkgroupProjectsToUser = nullptr, *chkbxNotifyUsersWorkgroup = nullptr;
    QPlainTextEdit* memAssignedRights = nullptr;
    THLADConnection* fConnection = nullptr;
    void ShowAssignedRights();
    // The hint of the stamp-card combo for its number (the other holders, none: empty).
    void CheckStampcard();
    void AddRecipients();
    // The photo menu's items enabled as the shown photo allows; false (no menu) without the right to edit users.
    bool PreparePhotoMenu();
    void LoadPhoto();
    void RemovePhoto();
    void CropPhoto();
    void SavePhotoAs();
    void CopyPhoto();
    void ShowPhoto();
    int fCurrentPage = 0;
    bool fDisplaying = false;
    QLineEdit *edLoginname, *edPW1, *edPW2, *edFirstname, *edLastname, *edNickname, *edPersnr, *edEmail, *edCostCenter;
    QComboBox *cbTitle, *cbSecuritylevel, *cbLoginmode, *cbAccessmode, *cbEmailReports, *cbMainWorkgroup, *cbStampcard;
    QCheckBox *chkbxAdmin, *chkbxActive, *chkbxChangePW, *chkbxHLAPIEnabled;
    QDoubleSpinBox *edWorkingHoursDay, *edWorkingHoursDayPlan, *edDaysPerWeek, *edAbrechnungseinheit,
        *edStundensatzIntern, *edStundensatzExtern;
    QLabel* lbMessageUserIsAdmin = nullptr; // on the rights-group page
    QLabel* imgPhoto = nullptr;
    QMenu* pmPhoto = nullptr;
    std::string fPhotoFilename;
    THLPricegroupPickerCombobox* cbPricegroup;
    THLActivityPickerCombobox* cbActivity;
    QGroupBox *gbLogin, *gbHours, *gbBilling;
    QPushButton *btnOk, *btnCancel, *btnSave, *btnReset, *btnDeleteCurrentTimestamp;
    QPushButton* fBtnHelp = nullptr; // null when no help is offered
    QMenu* pmReset = nullptr;
};

// Opens the user dialog for the user (empty: a new one with the presets); true when it was saved and closed with
// OK (the user's number then in savedUser_nr). The empty identifier opens nothing.
bool ShowUserEdit(QWidget* owner, const std::string& user_nr, const std::string& loginPreset,
                  const std::string& workgroupPreset, THLADConnection& connection, THLUserEditEnvironment env,
                  std::string* savedUser_nr = nullptr);

// The user dialog as ShowUserEdit opens it, not yet shown: the record read (empty: a new user with the presets),
// the workgroups, the pages by the modules; it keeps its presenter. Null when the user cannot be read.
std::unique_ptr<TFrmUserEdit> HLMakeUserEdit(QWidget* owner, const std::string& user_nr, const std::string& loginPreset,
                                             const std::string& workgroupPreset, THLADConnection& connection,
                                             THLUserEditEnvironment env);

// The user dialog's environment over the desktop context: its user and connection, the project-time and work-time
// modules, the workgroup mode and the password rules of the context's system settings (without them, the program's).
THLUserEditEnvironment HLUserEditEnvironmentOf(std::shared_ptr<const THLDesktopContext> context);

// The user picker's new button opens the user dialog (on the picker's connection, else the program's): the
// services' new user.
void HLUsersConnectPickerDialog(THLDesktopServices& services, THLUserEditEnvironment env);

} // namespace hl
