/*
 * Keeps a modal window open while a lost database connection is being restored. The window owns a
 * THLDBReconnectSession, which makes the attempts, supplies the status lines and names the waiting
 * times. The first show starts a single-shot timer; its timeout and the "Verbinden" button both
 * lead to btnConnectClick, which closes the window on success and starts the timer again on
 * failure. ShowDBReconnect lets one window exist at a time and is what the installed handler
 * calls.
 */
#include "ui/dialogs/FormHLDBReconnect.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "ui/components/qdPanels.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hl {

namespace {

// Set for as long as ShowDBReconnect runs its window. exec handles events, so a second request can
// arrive meanwhile; it then gets false instead of a second window.
bool gWindowOpen = false;

} // namespace

TfrmHLDBReconnect::TfrmHLDBReconnect(THLADConnection& connection, const std::string& serverIP, bool reconnect,
                                     const std::string& statusText, QWidget* parent)
    : QDialog(parent), fSession(std::make_unique<THLDBReconnectSession>(connection, serverIP, reconnect, statusText)) {
    setWindowTitle("Horalog");
    // The window appears without taking the keyboard focus from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* column = new QVBoxLayout(this);
    Header = new TqdWizardheader;
    Header->SetTitel("Datenbankverbindung unterbrochen");
    Header->SetText({"Die Verbindung zur Datenbank wurde getrennt. Bitte stellen Sie die physikalische Verbindung "
                     "zum Server wieder her und drücken den Verbinden-Knopf."});
    column->addWidget(Header);
    auto* status = new QGroupBox("Statusmeldung");
    auto* statusColumn = new QVBoxLayout(status);
    memStatus = new QPlainTextEdit;
    memStatus->setReadOnly(true);
    statusColumn->addWidget(memStatus);
    column->addWidget(status, 1);
    auto* buttons = new QHBoxLayout;
    btnConnect = new QPushButton("&Verbinden");
    btnConnect->setToolTip("Verbindung zum Datenbankserver herstellen");
    btnConnect->setDefault(true);
    btnMinimize = new QPushButton("&Minimieren");
    btnMinimize->setToolTip("Fenster minimieren");
    btnTerminate = new QPushButton("Beenden");
    btnTerminate->setToolTip("Programm beenden");
    buttons->addStretch();
    buttons->addWidget(btnConnect);
    buttons->addWidget(btnMinimize);
    buttons->addWidget(btnTerminate);
    column->addLayout(buttons);
    setMinimumSize(520, 320);
    TimerButtonClick = new QTimer(this);
    TimerButtonClick->setSingleShot(true);
    // When the session calls this during an attempt, the new lines are painted at once, although
    // btnConnectClick has not yet returned to the event loop.
    fSession->Repaint = [this] {
        ShowLines();
        QApplication::processEvents();
    };
    HLConnect(TimerButtonClick, &QTimer::timeout, this, &TfrmHLDBReconnect::btnConnectClick);
    HLConnect(btnConnect, &QPushButton::clicked, this, &TfrmHLDBReconnect::btnConnectClick);
    HLConnect(btnMinimize, &QPushButton::clicked, this, [] {
        // Minimises every visible top-level window of the program, this one included.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->showMinimized();
    });
    // "Beenden" (and Escape) ends the program
    HLConnect(btnTerminate, &QPushButton::clicked, this, [this] {
        // reject gives exec a result other than Accepted, so ShowDBReconnect returns false; the
        // exit call then ends the application's event loop.
        reject();
        QCoreApplication::exit(0);
    });
    ShowLines();
}

TfrmHLDBReconnect::~TfrmHLDBReconnect() = default;

void TfrmHLDBReconnect::ShowLines() {
    QString text;
    for (const std::string& line : fSession->Lines()) text += QString::fromStdString(line) + "\n";
    memStatus->setPlainText(text);
}

void TfrmHLDBReconnect::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        // A show event also comes when a minimised window is restored; the flag keeps that from
        // starting the session and its first interval again.
        if (fShown) return;
        fShown = true;
        TimerButtonClick->setInterval(fSession->FirstInterval());
        TimerButtonClick->start();
        fSession->Shown();
        ShowLines();
    });
}

void TfrmHLDBReconnect::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_Escape) {
            // click does nothing on a disabled button, so Escape has no effect while an attempt is
            // running.
            btnTerminate->click();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

void TfrmHLDBReconnect::btnConnectClick() {
    // A click on the button can come before the timeout; without the stop the timer would fire a
    // second attempt on top of this one.
    TimerButtonClick->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The session's Repaint handles events during the attempt. With the buttons disabled, no click
    // can start a nested attempt or end the program in the middle of it.
    for (QPushButton* b : {btnConnect, btnMinimize, btnTerminate}) b->setEnabled(false);
    const bool restored = fSession->Attempt();
    ShowLines();
    for (QPushButton* b : {btnConnect, btnMinimize, btnTerminate}) b->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (restored) {
        accept();
        return;
    }
    // The timer is single-shot and is started after the attempt, so the interval counts from the
    // end of one attempt to the start of the next.
    TimerButtonClick->setInterval(fSession->Interval());
    TimerButtonClick->start();
}

bool ShowDBReconnect(const std::string& statusText, const std::string& title, const std::string& text, bool reconnect,
                     QWidget* owner, const std::string& serverIP, THLADConnection* connection) {
    THLADConnection* c = connection ? connection : adcMain;
    if (!c || gWindowOpen || !c->ReconnectActive()) return false;
    gWindowOpen = true;
    bool restored = false;
    try {
        TfrmHLDBReconnect window(*c, serverIP, reconnect, statusText, owner);
        if (!title.empty()) window.Header->SetTitel(QString::fromStdString(title));
        if (!text.empty()) window.Header->SetText({QString::fromStdString(text)});
        restored = window.exec() == QDialog::Accepted;
    } catch (...) {
        // The flag has to be cleared on an exception too, or no reconnect window would open again
        // while the program runs.
        gWindowOpen = false;
        throw;
    }
    gWindowOpen = false;
    return restored;
}

void HLInstallDBReconnectDialog() {
    HLDBSetReconnectHandler([](const THLDBReconnectRequest& r) {
        // The empty text leaves the instruction set in the constructor; an empty title does the
        // same for the heading.
        return ShowDBReconnect(r.Text, r.Title, std::string(), r.Reconnect, static_cast<QWidget*>(r.ParentForm),
                               r.ServerIP, r.Connection);
    });
}

} // namespace hl
