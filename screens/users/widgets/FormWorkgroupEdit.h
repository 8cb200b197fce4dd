#pragma once
// The workgroup dialog ("Arbeitsgruppe"): name, short name, default flag and the details page (leader, deputy
// with its period, cost centre, description) over the dialog's presenter.
#include "screens/users/HLWorkgroupEditPresenter.h"

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hl {

class TFrmWorkgroupEdit : public QDialog {
    Q_OBJECT
public:
    // The users the leader and deputy combos offer (number, name).
    TFrmWorkgroupEdit(THLWorkgroupEditPresenter& presenter, std::vector<std::pair<std::string, std::string>> users,
                      QWidget* parent = nullptr);
    THLWorkgroupEditForm Form() const;
    void ShowForm(const THLWorkgroupEditForm& form);
    void Displaystatus();
    bool Save();
    QLineEdit* Groupname() const { return edGroupname; }
    QPushButton* OkButton() const { return btnOk; }

private:
    THLWorkgroupEditPresenter& fPresenter;
    bool fDisplaying = false;
    QLineEdit *edGroupname, *edShortcut, *edCostCenter;
    QCheckBox *chkbxIsDefault, *chkbxSecondInchargeActive;
    QComboBox *cbIncharge, *cbSecondIncharge;
    QDateEdit *edSecondInChargeActiveFrom, *edSecondInChargeActiveTill;
    QPlainTextEdit* memText;
    QPushButton *btnOk, *btnCancel;
};

} // namespace hl
