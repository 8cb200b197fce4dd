#pragma once
// The call dialogs: the outgoing-call dialog "Anruf vornehmen", the call box "Telefonie" and the event log window
// "CTI-Logger"; their rules are in THLCTIMakeCall, THLCTICallBox and THLCTILogger.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/telephony/HLCTIDialogs.h"
#endif
#include "core/HLHook.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class QTimer;
class QToolButton;

namespace hl {

class TfrmDebugCTViewer;

// Shows the event log window the caller keeps (made on first use with the owner), not modally; the window must go
// before the core.
TfrmDebugCTViewer* ShowCTILogger(THLCTI& cti, QPointer<TfrmDebugCTViewer>& window, QWidget* owner = nullptr);

class TfrmCTIMakeCall : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    TfrmCTIMakeCall(THLCTI& cti, THLADConnection& connection, bool predialZero, bool closeWhenConnected,
                    QWidget* owner = nullptr);
    THLCTIMakeCall& Presenter() { return fPresenter; }
    // "CTI-Logger öffnen": the line's event log window, by default the dialog's own (made on first use over it); the
    // program's call actions show the one they keep for every call instead.
    THLHook<void()> ShowLogger = [this] { ShowCTILogger(fCti, fLoggerWindow, this); };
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
    THLCTI& fCti;
    THLCTIMakeCall fPresenter;
    bool NoEvents = false;
    QPointer<TfrmDebugCTViewer> fLoggerWindow;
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

// The event log window: the core's entries as they come, the line in the caption and the calls in the status bar
// (every 500 ms while shown), "Clear", "Save", "Restart" of the line and "Check phone number" (Ctrl+F). Closing only
// hides it; it keeps the entries.
class TfrmDebugCTViewer : public TfrmHLBase {
    Q_OBJECT
public:
    explicit TfrmDebugCTViewer(THLCTI& cti, QWidget* owner = nullptr);
    THLCTILogger& Logger() { return fLogger; }
    // The file to save into; none when cancelled. By default the file dialog "Logfile speichern".
    std::function<std::optional<std::string>()> AskFileName = [this] { return AskFileNameInDialog(); };
    // Opens the contact found by "Check phone number" (the contact dialog, through the program's openers by
    // record type).
    static void OpenContactDialog(const std::string& contactNr);
    std::function<void(const std::string& contactNr)> OpenContact = OpenContactDialog;
    // The caption and the status from the line.
    void RefreshLine();
    bool SaveTo(const std::string& file) const;

    QPlainTextEdit* mem;
    QToolBar* tb;
    QAction *btnClear, *btnSave, *btnRestart, *btnFindByNumber;
    QStatusBar* sbStatus;
    QTimer* TimerCalls;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The default of AskFileName.
    std::optional<std::string> AskFileNameInDialog();
    void FindByNumber();
    THLCTILogger fLogger;
};

// The core's hint windows on the desktop (THLCTIContext::ShowHint): a hint over the owner that stays until closed.
std::function<std::function<void()>(const std::string& text)> HLCTIDesktopHint(QWidget* owner = nullptr);

} // namespace hl
