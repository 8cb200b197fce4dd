#pragma once
// The vacation request dialog "Urlaubsantrag" (rules in screens/worktime/HLWTVacationRequestEdit.h): the employee
// and the request date, the range with its counted days and the vacation left, the supervisors and the substitute,
// the comment, and the approval area with the request's state, who decided when, the decider's remark and the
// decision buttons.
#ifndef Q_MOC_RUN
#include "core/HLHook.h"
#include "screens/worktime/HLWTVacationRequestEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace hl {

class TSysConfiguration;

class THLPickDate;
class THLPickUser;
class TqdHLHeaderPanel;

class TfrmVacationrequestEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    // sys: the settings of the ranges for changes and of the approval (null: the defaults). The pickers act in the
    // opener's context narrowed to the user and the connection.
    TfrmVacationrequestEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                              const TSysConfiguration* sys = nullptr,
                              std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmVacationrequestEditWT() override;

    THLWTVacationRequestEdit& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;

    // The remark of a rejection or a question (caption, prompt "Grund"); false when cancelled. The one-line input
    // over this dialog by default.
    bool InputRemarkDialog(const std::string& caption, std::string& remark);
    std::function<bool(const std::string& caption, std::string& remark)> InputRemark =
        [this](const std::string& caption, std::string& remark) { return InputRemarkDialog(caption, remark); };
    // Opens the employee (the employee dialog lives in the users area; by default wtdaydialogs::EmployeeOpener):
    // none while the context's services have no employee dialog.
    std::optional<THLHook<void(const std::string& user_nr)>> UserOpener;

    QWidget *paUser, *paDetail, *paComment, *paCheckedBy, *paRejectedBy, *paApprovedBy;
    TqdHLHeaderPanel *paPeople, *paApprovement;
    THLPickUser *cbUser, *cbSupervisor, *cbSupervisor2, *cbSubstitute, *cbRejectedBy, *cbApprovedBy, *cbCheckedBy;
    QToolButton* btnEditUser;
    THLPickDate *edDateRequested, *edDateFrom, *edDateTill, *edDateRejected, *edDateApproved, *edDateChecked;
    QLineEdit *edTotalDays, *edTotalDaysLeft, *edRejectionComment;
    QLabel *lbTotalDaysLeft, *lbmsginfo;
    QCheckBox *chkbxHalfdayBegin, *chkbxAddTextphrase;
    QComboBox* cbApprovementstate;
    QPushButton *btnApprove, *btnReject, *btnFeedback, *btnRetractApprovement;
    QPlainTextEdit* edRichViewText;

private:
    void Decide(THLWTVacationDecision decision);
    THLWTVacationRequestEdit fPresenter;
};

// Opens the request of the key: false without the view right, for an empty key and a request that cannot be read.
bool ShowVacationRequestEdit(QWidget* owner, const std::string& vacationrequest_nr, THLADConnection* connection,
                             const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                             std::shared_ptr<const THLDesktopContext> opener = nullptr);
// A new request of the employee from the begin to the end: false without the create right; the new key is given
// back before the dialog shows.
bool ShowVacationRequestNew(QWidget* owner, std::string& vacationrequest_nr, const std::string& user_nr,
                            TDateTime begin, TDateTime end, THLADConnection* connection, const THLUserContext* user,
                            const TSysConfiguration* sys = nullptr,
                            std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
