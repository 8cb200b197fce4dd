#pragma once
// The workgroup dialog ("Arbeitsgruppe"): name, short name, default flag and the details page (leader, deputy
// with its period, cost centre, description) over the dialog's presenter.
#include "screens/projects/HLTreeProjectsBase.h"
#include "screens/users/HLTreeUsersBase.h"
#include "screens/users/HLWorkgroupEditPresenter.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace hl {

class THLPickDate;
class TqdHLTreeProjectsAssign;

class TFrmWorkgroupEdit : public QDialog {
    Q_OBJECT
public:
    // The users the leader and deputy combos offer (number, name).
    TFrmWorkgroupEdit(THLWorkgroupEditPresenter& presenter, std::vector<std::pair<std::string, std::string>> users,
                      QWidget* parent = nullptr);
    // Writes the active page and the pages' filters and switches into the user's parameters.
    ~TFrmWorkgroupEdit() override;
    // The dialog keeps the presenter it shows as long as it lives (a dialog made to be opened later).
    void Keep(std::unique_ptr<THLWorkgroupEditPresenter> presenter);
    THLWorkgroupEditPresenter& Presenter() const { return fPresenter; }
    THLWorkgroupEditForm Form() const;
    void ShowForm(const THLWorkgroupEditForm& form);
    void Displaystatus();
    bool Save();
    // The members page: the workgroup's users with the search, the add and remove buttons (the picker gives the
    // users to add, ";"-joined) and the assign and notify options.
    void AddMembersPage(THLUsersEnvironment env, THLADConnection& connection, std::function<std::string()> pickUsers);
    void ReadMembers();
    // The users (numbers) selected in the member list, the first of them current: those just added.
    void SelectMembers(const std::vector<std::string>& users);
    // The state of the pages: "Hinzufügen" with the right to assign users to workgroups, "Entfernen" with it and a
    // selected member; each notify box while its assign box is checked; the member count with the selection.
    void PagesStatus();
    // The projects page (only with a workgroup mode and the workgroups module): the workgroup's projects with
    // check boxes in multi-workgroup mode, else the workgroup's projects only. Pages change only as the presenter
    // allows (a name first; a new workgroup saved first).
    void AddProjectsPage(THLProjectsEnvironment env, THLADConnection& connection);
    void ReadProjects();
    // The pages' filters and switches from the user's parameters (section "FrmWorkgroupEdit"); a stored workgroup
    // opens on the page it was closed on.
    void ReadUserparams();
    TqdHLTreeProjectsAssign* Projects() const { return fProjects; }
    QTabWidget* Pages() const { return fPages; }
    QLabel* MemberCount() const { return lbUserCount; }
    QWidget* Members() const { return fMembers; } // the member list (TqdHLTreeUsers)
    QPushButton* AddUsersButton() const { return btnWorkgroupUsersAdd; }
    QPushButton* RemoveUsersButton() const { return btnWorkgroupUsersDelete; }
    QCheckBox* AssignProjectsToMembersBox() const { return chkbxWorkgroupAssignProjectToUser; }
    QCheckBox* NotifyMembersBox() const { return chkbxNotifyUserWorkgroup; }
    QLineEdit* Groupname() const { return edGroupname; }
    QPushButton* OkButton() const { return btnOk; }

protected:
    // The keys of every record dialog: Ctrl+Enter saves and closes, F1 and Esc as there.
    void keyPressEvent(QKeyEvent* event) override;

private:
    THLWorkgroupEditPresenter& fPresenter;
    std::unique_ptr<THLWorkgroupEditPresenter> fKept;
    QTabWidget* fPages = nullptr;
    QWidget* fMembers = nullptr; // TqdHLTreeUsers
    TqdHLTreeProjectsAssign* fProjects = nullptr;
    int fCurrentPage = 0;
    QLabel* lbUserCount = nullptr;
    QLineEdit* edFilterUsersWorkgroup = nullptr;
    QCheckBox *chkbxWorkgroupsOnlyActiveUsers = nullptr, *chkbxWorkgroupAssignProjectToUser = nullptr,
              *chkbxNotifyUserWorkgroup = nullptr;
    QPushButton *btnWorkgroupUsersAdd = nullptr, *btnWorkgroupUsersDelete = nullptr;
    bool fDisplaying = false;
    QLineEdit *edGroupname, *edShortcut, *edCostCenter;
    QCheckBox *chkbxIsDefault, *chkbxSecondInchargeActive;
    QComboBox *cbIncharge, *cbSecondIncharge;
    THLPickDate *edSecondInChargeActiveFrom, *edSecondInChargeActiveTill;
    QPlainTextEdit* memText;
    QPushButton *btnOk, *btnCancel;
};

} // namespace hl
