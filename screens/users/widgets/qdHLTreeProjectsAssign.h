#pragma once
// The project assignment list as a page of the user and workgroup dialogs: the project list's rows with a check box
// for each project of the target user or workgroup, written at once, over its filters (project type, status,
// assignment, team projects, name search), the notification switch and the count of the assigned projects.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/users/HLProjectsAssignList.h"
#endif

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace hl {

class TqdHLCustomTree;
class TqdHLToolbarVisibility;
class TqdHLTreeUsers;
class TqdHLTreeWorkgroups;
class THLPickClient;

class TqdHLTreeProjectsAssign : public QWidget {
    Q_OBJECT
public:
    // Workgroup mode: in multi-workgroup mode the box to assign the projects to all members shows; without it the
    // list only shows the workgroup's projects (read-only, no check boxes, no assignment filter).
    TqdHLTreeProjectsAssign(TqdHLAssignmode mode, THLProjectsEnvironment env, THLADConnection& connection,
                            QWidget* parent = nullptr);
    ~TqdHLTreeProjectsAssign() override;

    void SetTarget(const std::string& nr);
    // Couples the list to a user list (user mode) or a workgroup list (workgroup mode): its selected rows become
    // the targets on each read (the rows are marked for the first of them) and each tick is written for all of
    // them; the coupled list is disabled while this one reads. The coupled list must outlive the coupling.
    void CoupleUsers(TqdHLTreeUsers& users);
    void CoupleWorkgroups(TqdHLTreeWorkgroups& workgroups);
    // The filters from the controls, then the list read (initialised first); the count follows.
    bool Read();

    TqdHLListCore& Core() { return *fCore; }
    THLProjectsAssignBinding& Binding() { return *fBinding; }
    TqdHLTreeProjectsBase& List() { return *fList; }
    TqdHLCustomTree& Tree() { return *fTree; }

    QComboBox *cbFilterProjektTyp, *cbFilterStatus, *cbFilterDisplayMode;
    QCheckBox *chkbxTeam, *chkbxNotifyUsers, *chkbxAssignToAllUsers = nullptr;
    QLineEdit* edFilterProjectname;
    THLPickClient* cbFilterClient;
    // Whose projects the list shows (workgroup, all, in charge of project or workgroup); stored per user.
    TqdHLToolbarVisibility* tbVisibilityProjects;
    QLabel* lbProjectCount;
    // Shown while a read of at least 50 rows runs, with the list's progress text.
    QProgressBar* Progressbar;

private:
    void TakeFilters();
    TqdHLAssignmode fMode;
    std::unique_ptr<TqdHLTreeProjectsBase> fList;
    std::unique_ptr<THLProjectsAssignBinding> fBinding;
    std::unique_ptr<TqdHLListCore> fCore;
    TqdHLCustomTree* fTree = nullptr;
    bool fFilling = false;
    QWidget* fCoupled = nullptr;
    THLConnection fProgress;
};

} // namespace hl
