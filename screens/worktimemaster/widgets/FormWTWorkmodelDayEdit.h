#pragma once
// The day-model dialog "Tagesmodell" (rules in screens/worktimemaster/HLWTWorkmodelDayEdit.h): name, short name
// and active; target hours, flexible break in minutes and short work in hours; core and frame time with the
// button that computes the target hours from the frame time. The fixed breaks of the record pass through
// unchanged (their group is not shown).
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QToolButton;

namespace hl {

class TqdHLDateTimeEdit;
class TqdHLEditDuration;

class TfrmWorkmodelDayEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    TfrmWorkmodelDayEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user);
    ~TfrmWorkmodelDayEditWT() override;

    THLWTWorkmodelDayEdit& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    bool RequiredPresent() const override { return fPresenter.Required(); }
    void ShowValidation() override;

    QLineEdit *edDaymodelname, *edShortcut;
    QCheckBox* chkbxActive;
    QDoubleSpinBox* edHoursDay;
    TqdHLEditDuration *edFlexibreakhours, *edShortworkHours;
    TqdHLDateTimeEdit *edCoreTimeFrom, *edCoreTimeTill, *edFrameTimeFrom, *edFrameTimeTill;
    QToolButton* btnCalcTargetHours;

private:
    THLWTWorkmodelDayEdit fPresenter;
};

// Opens the day model: false without the view or edit right, for an empty key and for a record that cannot be
// read; else whether it was saved (also when saved without closing and then cancelled).
bool ShowWTWorkmodelDayEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                            const THLUserContext* user);
// A new day model (its new key given back before the dialog shows): false without the create right.
bool ShowWTWorkmodelDayNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user);

} // namespace hl
