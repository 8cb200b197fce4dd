#pragma once
// The week-model dialog "Wochenmodell" (rules in screens/worktimemaster/HLWTWorkmodelWeekEdit.h): name, short
// name and active; the hours mode with week hours and working days (computed) or month hours; the vacation value;
// break mode, the statutory break-time rule and the overtime rule; the six switches; a day model per weekday,
// each with a button that opens it and one that makes a new one for the weekday.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTWorkmodelWeekEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace hl {

class TqdHLSQLComboBoxCustom;

class TfrmWorkmodelWeekEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    TfrmWorkmodelWeekEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user);
    ~TfrmWorkmodelWeekEditWT() override;

    THLWTWorkmodelWeekEdit& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    bool RequiredPresent() const override { return fPresenter.Required(); }
    void ShowValidation() override;
    // Reads the nine pick lists again, each keeping its choice.
    void RereadLookupCombos();

    QLineEdit *edWeekmodelname, *edShortcut, *edDaysPerWeek;
    QCheckBox *chkbxActive, *chkbxFlextimeActive, *chkbxCoreTimeActive, *chkbxFrameTimeActive, *chkbxShortworkActive,
        *chkbxCanWorkOnHolidays, *chkbxCanWorkOnVacation;
    QComboBox *cbHoursMode, *cbBreakMode;
    QDoubleSpinBox *edHoursWeek, *edHoursMonth, *edVacationValue;
    TqdHLSQLComboBoxCustom *cbBreaktimeRule, *cbOvertimerule;
    std::array<TqdHLSQLComboBoxCustom*, 7> cbWorkmodelday{};
    std::array<QToolButton*, 7> btnOpenDaymodel{}, btnNewDayModel{};
    QGroupBox* gbDaymodels;

protected:
    void showEvent(QShowEvent* event) override;

private:
    THLWTWorkmodelWeekEdit fPresenter;
};

bool ShowWTWorkmodelWeekEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                             const THLUserContext* user);
bool ShowWTWorkmodelWeekNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user);

} // namespace hl
