#pragma once
// The time-entry dialog: one existing entry on the record dialog base, its rules in THLTimeEditPresenter. The
// controls hand their values to the presenter and show its state after every change.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLHook.h"
#include "screens/timestamps/HLTimeEdit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;

namespace hl {

class TqdHLLabelCurrency;

class TqdHLDateTimeEdit;
class TqdHLEditDuration;
class TqdHLMRUComboBox;
class THLActivityPickerCombobox;
class THLPickUser;

class TfrmTimeEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmTimeEdit(QWidget* owner = nullptr, THLTimestampDialogEnv env = THLTimestampDialogEnv());

    THLTimeEditPresenter& Presenter() { return *fPresenter; }

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    void NewData() override;
    // The deferred price display (the 10 ms timer runs it).
    void RecalcPrice();

    THLPickProject* cbProject;
    THLPickTodo* cbTodo;
    THLPickUser* cbUser;
    TqdHLDateTimeEdit *edDateFrom, *edTimeFrom, *edDateTill, *edTimeTill;
    TqdHLEditDuration *edMinutesPause, *edTotal;
    QComboBox *cbAccountState, *cbPricegroup, *cbFulltimestampMode;
    TqdHLMRUComboBox* cbLocation;
    THLActivityPickerCombobox* cbActivity;
    QLineEdit* cbInvoice;
    QPlainTextEdit* edRichViewText;
    QCheckBox *chkbxAddTextphrase, *chkbxManualEntry;
    QLabel *edPricePerBillingunit, *edBillingUnit, *edPrice;
    TqdHLLabelCurrency *lbCurrencyPricePerBillingunit, *lbCurrencyPrice; // the currency of the price row
    QLabel *lbMessageEditTimes, *lbMessageBookingArchive, *lbMessageProjectInactive, *lbMessageTimezone;
    QWidget *paTodo, *paUser, *paDetails, *paPricegroup, *paFulltimestampMode, *paLocation, *paActivity, *paInvoice,
        *paPrice;
    QToolButton *btnEditProject, *btnEditTodo, *btnEditUser, *btnEditInvoice, *btnEditLocations, *btnShowOnMap;
    QTimer* TimerRecalcPrice;
    // The user button opens the user dialog of the entry's user in the dialog's context; the project, task and
    // invoice buttons open their records' dialogs as the context's services do (disabled while none is installed).
    // After each the dialog recomputes.
    THLHook<void(QWidget* owner, const std::string& user_nr)> OnEditUser;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Changed(bool recalc);
    void ProjectChanged();
    void FillPricegroups();
    void EndTimeLeft();
    std::unique_ptr<THLTimeEditPresenter> fOwnedPresenter;
    THLTimeEditPresenter* fPresenter;
    bool NoEvents = false;
};

// Opens the entry in the time-entry dialog: false without the right to see time entries, for an empty or unknown
// key and when the dialog was cancelled. The comment is appended to the entry's comment; the project picker is
// enabled only with projectEnabled.
bool ShowTimeEdit(QWidget* owner, const std::string& timesNr, const std::string& comment = std::string(),
                  THLAutoCommentPos autoCommentPos = acpNone, bool projectEnabled = true,
                  const THLTimestampDialogEnv& env = THLTimestampDialogEnv());
// The list's edit command: the focused entry with no comment and the project picker enabled, as the list's user.
bool HLEditTimestamp(QWidget* owner, const std::string& timesNr, const THLTimestampDialogEnv& env);
// The dialog on the entry, loaded but not shown (the gallery shows it; the caller frees it); null when the entry
// is not found.
TfrmTimeEdit* HLBuildTimeEdit(QWidget* owner, const std::string& timesNr, const THLTimestampDialogEnv& env);

} // namespace hl
