#pragma once
// The split dialog: one entry split into two consecutive entries, its rules in THLTimestampSplitPresenter.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/timestamps/HLTimestampSplit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace hl {

class TqdHLDateTimeEdit;
class TqdHLEditDuration;

class TfrmTimestampSplit : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmTimestampSplit(QWidget* owner = nullptr, THLTimestampDialogEnv env = THLTimestampDialogEnv());
    THLTimestampSplitPresenter& Presenter() { return fPresenter; }

    // The entry and the inputs into the controls, then the split.
    void ShowEntry();
    void CalcSplit();
    void Displaystatus() override;

    TqdHLDateTimeEdit *edDateFrom, *edTimeFrom, *edTimeTill;
    TqdHLEditDuration *edMinutesPause, *edTotal;
    QComboBox* cbAccountState;
    QRadioButton *rbModeTime, *rbModeDuration, *rbModePercentage;
    QGroupBox *gbModeTime, *gbModeDuration, *gbModePercentage, *gbSplitPause;
    TqdHLDateTimeEdit* edSplitTime;
    TqdHLEditDuration* edSplitHours;
    QRadioButton *rbDurationModeStart, *rbDurationModeEnd;
    QSpinBox* edSplitPercentage;
    QSlider* tbPercentage;
    QRadioButton *rbPauseFirst, *rbPauseSecond, *rbPauseBoth;
    TqdHLDateTimeEdit *edDateFrom1, *edTimeFrom1, *edTimeTill1, *edDateFrom2, *edTimeFrom2, *edTimeTill2;
    TqdHLEditDuration *edMinutesPause1, *edTotal1, *edMinutesPause2, *edTotal2;
    QCheckBox *chkbxAccount1, *chkbxAccount2;
    QTimer* TimerRefreshActiveTimestamp;

public slots:
    void accept() override;
    void done(int result) override;

private:
    void ReadInputs();
    THLTimestampSplitPresenter fPresenter;
    bool NoEvents = false;
};

// Splits the entry in the split dialog: false when cancelled, or (with a warning) when the entry is another user's
// and the user may not change other users' entries. newTimesNr gets the second part's key (empty when the split
// failed).
bool ShowTimestampSplit(QWidget* owner, const std::string& timesNr, std::string& newTimesNr,
                        const THLTimestampDialogEnv& env = THLTimestampDialogEnv());
// The list's split command.
bool HLSplitTimestamp(QWidget* owner, const std::string& timesNr, std::string& newTimesNr,
                      const THLTimestampDialogEnv& env);

} // namespace hl
