#pragma once
// The call dialogs: the outgoing-call dialog "Anruf vornehmen" and the call box "Telefonie"; their rules are in
// THLCTIMakeCall and THLCTICallBox.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/telephony/HLCTIDialogs.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace hl {

class TfrmCTIMakeCall : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    TfrmCTIMakeCall(THLCTI& cti, THLADConnection& connection, bool predialZero, bool closeWhenConnected,
                    QWidget* owner = nullptr);
    THLCTIMakeCall& Presenter() { return fPresenter; }
    // The presets into the controls (after Presenter().Preset).
    void ShowPresets();
    void Displaystatus() override;

    QPushButton* btnDropCall;
    QGroupBox *gbCallState, *gbPhonenumber, *gbKeypad;
    QLineEdit *edCallstate, *edClient;
    QCheckBox *chkbxCTICloseWhenConnected, *chkbxCTIPredialZero;
    QToolButton *btnCallMonitor, *btnClientEdit, *btnContactEdit, *btnShowKeypad;
    QComboBox *cbContact, *cbPhonenumber;
    QTimer *timerCheck, *TimerAutoDial;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillContacts();
    void FillNumbers();
    void Check();
    THLCTIMakeCall fPresenter;
    bool NoEvents = false;
};

class TfrmCTIDialogBox : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    TfrmCTIDialogBox(THLCTI& cti, const THLPhoneCall& call, const THLUserContext& user, bool developer,
                     QWidget* owner = nullptr);
    THLCTICallBox& Presenter() { return fBox; }

    QGroupBox *gbActions_Incoming_unknown, *gbMemo, *gbActions_Incoming_Known;
    QListWidget *lstUnknown, *lstKnown;
    QLabel *lbProject, *lbLabelCall, *lbContactname, *lbCall, *lbLabelUser, *lbUser;
    QWidget* paProject;

private:
    void Run(THLCTICallBox::TItem item);
    THLCTICallBox fBox;
};

} // namespace hl
