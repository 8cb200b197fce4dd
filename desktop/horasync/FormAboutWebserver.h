#pragma once
// TfrmInfoDlg: the program information window (version, contact, change history, system facts), and
// TfrmAboutWebserver: the server programs' "Info" window built on it, which runs the update check each time it
// opens and shows its result. The rules are in FormAboutWebserverRules.
#include "desktop/horasync/FormAboutWebserverRules.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace hl {

class TQDProgressCircle;

// Where the system page takes its facts from: the computer's own (HLCurrentSystemFacts) unless another is given.
using THLSystemFactsSource = std::function<THLSystemFacts()>;

class TfrmInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfoDlg(QWidget* parent = nullptr, THLSystemFactsSource systemFacts = HLCurrentSystemFacts);
    // Rebuilds the system page.
    virtual void FillSystemInfo();

    QTabWidget* pages = nullptr;
    QWidget *tsInfo = nullptr, *tsContact = nullptr, *tsHistory = nullptr, *tsSystem = nullptr;
    QLabel *lbVersion = nullptr, *lbProductName = nullptr, *imgBanner = nullptr;
    QLabel* ProgramIcon = nullptr; // the program's icon, 128 x 128
    QPlainTextEdit *memHistory = nullptr, *memInfo = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    THLSystemFactsSource fSystemFacts;
};

class TfrmAboutWebserver : public TfrmInfoDlg {
    Q_OBJECT
public:
    explicit TfrmAboutWebserver(QWidget* parent = nullptr, THLSystemFactsSource systemFacts = HLCurrentSystemFacts);
    // Starts the update check (each time the window opens).
    void StartUpdateCheck();
    void ShowUpdateResult(const THLUpdateResult& result);

    QWidget* paUpdate = nullptr;
    QLabel* lbUpdate = nullptr;
    QPushButton *btnUpdateInstall = nullptr, *btnUpdateReleasenotes = nullptr, *btnWhatsNew = nullptr;
    QPushButton* btnUpdateCheck = nullptr;
    QLabel* paVersionOk = nullptr;
    TQDProgressCircle* paProgress = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    THLUpdateResult fUpdateInfo;
};

// Shows the about dialog modally on the page (0 = "Info"); true when it was closed with OK.
bool ShowAboutWebserver(QWidget* owner, int pageIndex);

} // namespace hl
