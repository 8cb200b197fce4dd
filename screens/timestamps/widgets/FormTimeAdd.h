#pragma once
// The add-afterwards dialog: time recorded afterwards for a project, one entry after another, with the entries
// already recorded below; its rules in THLTimeAddPresenter.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/timestamps/HLTimeAdd.h"
#include "screens/timestamps/HLTimestampsItemChanged.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <functional>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace hl {

class TqdHLDateTimeEdit;
class TqdHLEditDuration;
class TqdHLMRUComboBox;
class TqdHLCustomTree;
class TqdHLListCore;
class TqdHLTimestampsDialogList;
class THLActivityPickerCombobox;
class THLPickClient;
class THLPickUser;

class TfrmTimeAdd : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmTimeAdd(QWidget* owner = nullptr, THLTimeAddEnv env = THLTimeAddEnv());
    ~TfrmTimeAdd() override;
    THLTimeAddPresenter& Presenter() { return fPresenter; }

    // The presenter's values into the controls (after the presets and the settings).
    void ShowValues();
    void Displaystatus() override;
    // "Speichern && Neu"; true when the entry was written.
    bool SaveClick();
    // The embedded list's own settings (filters, grouping), read by its core.
    TqdHLTreeTimestampsBase& TimesList() { return fList; }

    QLabel *lbMessageProject, *lbTimeTill;
    QWidget *paClient, *paTodo, *paMitarbeiter, *paActivity, *paPricegroup, *paMultiDatum, *paMultiKW,
        *paEntrymodeFromTill, *paEntrymodeFromHours, *paEntrymodeHoursRetroactivly, *paLocation, *paStrip;
    THLPickClient* cbClient;
    THLPickProject* cbProject;
    THLPickTodo* cbTodo;
    THLPickUser* cbUser;
    QPushButton *btnUseRunningProject, *btnSave, *btnOptionen;
    QToolButton *btnEditTodo, *btnTagZurueck, *btnTagWeiter, *btnKWTagZurueck, *btnKWTagWeiter, *btnShowOnMap,
        *btnEditLocations;
    QGroupBox *rgArt, *rgErfassungsmodus, *rgAbrechnung, *gbTimestamps;
    QRadioButton *rbVonBis, *rbStunden, *rbRueckwirkend, *rbDatum, *rbWoche, *rbJa, *rbNein;
    QComboBox* cbPricegroup;
    THLActivityPickerCombobox* cbActivity;
    TqdHLDateTimeEdit* edItemDate;
    QSpinBox *edCWYear, *edCWWeek;
    QComboBox* cbCWDay;
    TqdHLDateTimeEdit *edTimeFrom, *edTimeTill, *edTimeTillRetro, *edTimeFromRetro;
    TqdHLEditDuration *edMinutesPause, *edTotalHours, *edTotalHoursEntry, *edMinutesPauseEntry, *edTotalHoursEntryRetro,
        *edMinutesPauseRetro;
    QPlainTextEdit* edRichViewText;
    QCheckBox *chkbxAddTextphrase, *chkbxAllProjects;
    TqdHLMRUComboBox* cbLocation;
    TqdHLCustomTree* vtvTimes;
    QMenu* pmOptionen;
    QAction *miShowMitarbeiter, *miShowActivity, *miShowPricegroup, *miShowErfassungsart, *miShowErfassungsmodus,
        *miShowAbrechnungsart, *miShowErbringungsort, *miShowClientfilter, *miShowTimestamps;
    QTimer* TimerReadTree;

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Ctrl+S, Ctrl+Left and Ctrl+Right reach the dialog before a field's own keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadControls();
    void Changed();
    void StartLeft();
    void ProjectChanged();
    void DayStep(bool next);
    bool FormKey(const QKeyEvent& key, bool inComment);
    void FillPricegroups();
    void ShowWritten();
    void ApplyClientFilter();
    THLTimeAddPresenter fPresenter;
    std::unique_ptr<TqdHLListCore> fListCore;
    THLConnections fListEvents; // the subscriptions to the list core, ended before it
    TqdHLTreeTimestampsBase fList;
    std::unique_ptr<THLTimestampsListBinding> fBinding;
    std::unique_ptr<THLTimestampsItemChangedReceiver> fReceiver;
    std::unique_ptr<TqdHLTimestampsDialogList> fCommands;
    bool NoEvents = false;
    bool fClosing = false;
};

// Opens the add-afterwards dialog with the caller's presets (the client may be a list separated by ";"): false
// without the right to add time afterwards, else true however it was closed.
bool ShowTimeAdd(QWidget* owner, const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                 const std::string& userNr, TDateTime date, TDateTime start, TDateTime end, const std::string& ctilogNr,
                 const THLTimeAddEnv& env);
// The list's "new" command: the presets of the list (client, project, task, user, day), as the list's user.
bool HLAddTimestampsAfterwards(QWidget* owner, const std::string& clientNr, const std::string& projectNr,
                               const std::string& todoNr, const std::string& userNr, TDateTime date,
                               const THLTimeAddEnv& env);

} // namespace hl
