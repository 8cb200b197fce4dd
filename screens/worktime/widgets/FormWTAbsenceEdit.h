#pragma once
// The absence dialog "Abwesenheit" (rules in screens/worktime/HLWTAbsenceEdit.h): the employee, the range with
// its counted days and the vacation left after it, the absence type, half a day at the start, the comment, and the
// substitute in a section that opens on a click.
#ifndef Q_MOC_RUN
#include "core/HLHook.h"
#include "screens/worktime/HLWTAbsenceEdit.h"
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
class QToolButton;

namespace hl {

class TSysConfiguration;

class THLPickDate;
class THLPickUser;
class TqdHLHeaderPanel;

class TfrmAbsenceEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    // The pickers act in the opener's context narrowed to the user and the connection.
    TfrmAbsenceEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                      std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmAbsenceEditWT() override;

    THLWTAbsenceEdit& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    void NewData() override;

    // Opens the employee (the employee dialog lives in the users area; by default wtdaydialogs::EmployeeOpener):
    // none while the context's services have no employee dialog.
    std::optional<THLHook<void(const std::string& user_nr)>> UserOpener;

    QWidget *paUser, *paDetail, *paComment;
    THLPickUser *cbUser, *cbSubstitute, *cbApprovedBy;
    QToolButton* btnEditUser;
    THLPickDate *edDateFrom, *edDateTill, *edSubstituteFrom, *edSubstituteTill, *edDateApproved, *edDateRequested;
    QComboBox* cbAbsencetype;
    QLineEdit *edTotalDays, *edTotalDaysLeft;
    QLabel *lbTotalDays, *lbTotalDaysLeft, *lbmsginfo;
    QCheckBox *chkbxHalfdayBegin, *chkbxAddTextphrase;
    QPlainTextEdit* edRichViewText;
    TqdHLHeaderPanel *paSubstitute, *paApproved;

private:
    THLWTAbsenceEdit fPresenter;
};

// Opens the block of the key: false without the view right, for an empty key and for a block that cannot be read;
// else true unless it was cancelled.
bool ShowAbsenceEdit(QWidget* owner, const std::string& absenceblock_nr, THLADConnection* connection,
                     const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                     std::shared_ptr<const THLDesktopContext> opener = nullptr);
// A new block of the employee from the start date (the end 0: the user enters it) of the type (empty: the last one
// chosen): false without the create right; the new key is given back before the dialog shows.
bool ShowAbsenceNew(QWidget* owner, std::string& absenceblock_nr, const std::string& user_nr, TDateTime from,
                    TDateTime till, const std::string& absencetype_nr, THLADConnection* connection,
                    const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                    std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
