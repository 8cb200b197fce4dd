#pragma once
// The overtime booking dialog "Überstunden" (rules in screens/worktime/HLWTOvertimeEdit.h): the hours of a new
// booking, the manual-entry mark, the period and the comment of a booking of an overtime account.
#ifndef Q_MOC_RUN
#include "screens/worktime/HLWTOvertimeEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <string>

class QCheckBox;
class QPlainTextEdit;

namespace hl {

class THLPickDate;
class TqdHLEditDuration;

class TfrmOvertimeEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    TfrmOvertimeEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user);
    ~TfrmOvertimeEditWT() override;

    THLWTOvertimeEdit& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;

    QWidget* paDetail;
    TqdHLEditDuration* edTotalhours;
    QCheckBox* chkbxManualEntry;
    THLPickDate *edDateFrom, *edDateTill;
    QPlainTextEdit* edRichViewText;
    QCheckBox* chkbxAddTextphrase;

private:
    THLWTOvertimeEdit fPresenter;
};

// Opens the booking of the key: false without the view right, for an empty key and for a booking that cannot be
// read; else true unless it was cancelled. The comment is shown below the stored one.
bool ShowOvertimeEdit(QWidget* owner, const std::string& overtime_nr, THLADConnection* connection,
                      const THLUserContext* user, const std::string& comment = std::string());
// A new manual booking of the account: false without the create right; the new key is given back before the
// dialog shows; true unless it was cancelled.
bool ShowOvertimeAdd(QWidget* owner, std::string& overtime_nr, const std::string& overtimeaccount_nr,
                     THLADConnection* connection, const THLUserContext* user,
                     const std::string& comment = std::string());

} // namespace hl
