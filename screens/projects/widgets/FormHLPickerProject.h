#pragma once
// The project picker: one project chosen from the project list narrowed by a search text, project type, status, team
// projects, client, user and visibility. Its rules in THLProjectPickerPresenter.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/projects/HLProjectsPicker.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hl {

class TqdHLProjectsList;
class TqdHLSQLComboBoxCustom;
class TqdHLToolbarVisibility;
class THLPickClient;
class THLPickProject;
class THLPickUser;

class TfrmHLPickerProject : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    TfrmHLPickerProject(QWidget* owner, THLProjectsEnvironment env, TDisplayOptionsProject options,
                        const std::string& filterSQL);
    ~TfrmHLPickerProject() override;
    void Displaystatus() override;
    // The list read with the filters and the project selected.
    void Open(const std::string& project_nr, const std::string& user_nr, const std::string& client_nr,
              const std::string& search);
    // The focused project (empty when none).
    std::string Project_Nr() const;

    QLabel *lbFilterClient, *lbFilterUser;
    THLPickClient* cbFilterClient;
    THLPickUser* cbFilterUser;
    QLineEdit* edSearch;
    TqdHLSQLComboBoxCustom* cbFilterProjektTyp;
    QComboBox* cbFilterStatus;
    QCheckBox* chkbxTeam;
    QLabel* lbCount;
    TqdHLProjectsList* vtvProjects;
    TqdHLToolbarVisibility* tbVisibility;
    QPushButton* btnNew;
    // The filters of the fields.
    THLProjectPickerFilters Filters() const;
    // The store of the filters and the visibility (the logged-in user's when null).
    TqdMemIniFile* Store = nullptr;
    THLProjectPickerPresenter& Presenter() { return *fPresenter; }

public slots:
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadList();
    // A new project of the client filter's client, selected when it was saved.
    void NewProject();
    TqdMemIniFile* ParamStore() const;
    THLProjectsEnvironment fEnv;
    bool fNoEvents = true;
    std::unique_ptr<THLProjectPickerPresenter> fPresenter;
    THLConnections fEvents; // the subscriptions to the list's core, ended before the list goes
};

// The picker shown modally: true when a project was confirmed; then project_nr, user_nr and client_nr hold the
// choice (unchanged on cancel).
bool ShowProjectPicker(QWidget* owner, std::string& project_nr, std::string& user_nr, const std::string& header,
                       const std::string& title, const std::string& filterSQL, TDisplayOptionsProject options,
                       const std::string& search, std::string& client_nr, THLProjectsEnvironment env = {});
// The picker edit's dialog: the project picker over the environment.
void HLInstallProjectPicker(THLPickProject& picker, THLProjectsEnvironment env = {});

} // namespace hl
