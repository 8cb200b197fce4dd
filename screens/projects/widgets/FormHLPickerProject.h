#pragma once
// The project picker: one project chosen from the project list narrowed by a search text and team projects, for
// the client and user given. Its rules in THLProjectPickerPresenter.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/projects/HLProjectsPicker.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace hl {

class TqdHLProjectsList;
class THLPickProject;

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

    QLineEdit* edSearch;
    QCheckBox* chkbxTeam;
    QLabel* lbCount;
    TqdHLProjectsList* vtvProjects;
    THLProjectPickerPresenter& Presenter() { return *fPresenter; }

public slots:
    void accept() override;

private:
    void ReadList();
    std::unique_ptr<THLProjectPickerPresenter> fPresenter;
    std::string fUser_Nr, fClient_Nr;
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
