/*
 * Declares two dialogs built to one pattern: the inputs are public pointers set by the
 * constructor, the record sits in the private presenter, and DisplayData and GetData carry values
 * between them. RequiredPresent and ShowValidation both ask the presenter's Required(). The free
 * functions open a dialog for an existing key or for a new record.
 */
#pragma once
// The dialogs "Überstundenregelung" and "Gesetzliche Pausenregelung" (rules in
// screens/worktimemaster/HLWTRuleEdits.h): hours shown in duration edits rounded to whole minutes, percentages in
// spin boxes, the surcharge windows as times of day, the modes as drop-down lists or radio buttons.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTRuleEdits.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <array>
#include <string>

// Forward declarations are enough because the dialogs hold only pointers to these classes.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace hl {

class TqdHLDateTimeEdit;
class TqdHLEditDuration;

class TfrmOvertimeruleEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    TfrmOvertimeruleEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user);
    ~TfrmOvertimeruleEditWT() override;
    // The reference points into the dialog and is valid only as long as the dialog lives.
    THLWTOvertimeruleEdit& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    bool RequiredPresent() const override { return fPresenter.Required(); }
    void ShowValidation() override;

    // The inputs belong to the Qt parent tree of the dialog and are deleted with it, so nothing
    // else may delete them.
    QLineEdit *edRulename, *edShortcut;
    QCheckBox* chkbxActive;
    TqdHLEditDuration *edCompensatedHoursDay, *edCompensatedHoursMonth, *edNotifyHours, *edCuthours;
    QComboBox *cbNotifyHoursMode, *cbCutHoursMode;
    QSpinBox *edFactorSaturday, *edFactorSunday, *edFactorHoliday, *edFactorExtracharge50, *edFactorExtracharge100;
    TqdHLDateTimeEdit *edExtraCharge50_from, *edExtraCharge50_till, *edExtraCharge100_from, *edExtraCharge100_till;

private:
    THLWTOvertimeruleEdit fPresenter;
};

class TfrmBreaktimeruleEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    TfrmBreaktimeruleEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user);
    ~TfrmBreaktimeruleEditWT() override;
    THLWTBreaktimeruleEdit& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    bool RequiredPresent() const override { return fPresenter.Required(); }
    void ShowValidation() override;

    QLineEdit *edRulename, *edShortcut;
    QCheckBox *chkbxActive, *chkbxMinimumBreakHint;
    TqdHLEditDuration *edMaximumworkhoursday, *edMinimumBreakMinutes;
    // Element i belongs to rule i + 1; both arrays are filled in the same loop of the constructor.
    std::array<TqdHLEditDuration*, 3> edRuleWorkhours{}, edRuleBreakminutes{};
    QComboBox* cbMinimumbreakmode;
    // The ids of its buttons, 0 to 2, are the values of the break rule mode.
    QButtonGroup* rbgbBreakrulemode;

private:
    THLWTBreaktimeruleEdit fPresenter;
};

bool ShowWTOvertimeRuleEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                            const THLUserContext* user);
bool ShowWTOvertimeRuleNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user);
bool ShowWTBreaktimeRuleEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                             const THLUserContext* user);
bool ShowWTBreaktimeRuleNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user);

} // namespace hl
