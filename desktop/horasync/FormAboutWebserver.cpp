/*
 * Builds a tabbed information dialog and an extended version of it that also looks for program
 * updates. The base dialog creates its pages once in the constructor and refreshes version,
 * history and system facts each time it is shown. The extended dialog adds an update panel and a
 * check row to the first page, and starts a check on each show. The answer arrives through a
 * callback, is kept in fUpdateInfo for the link buttons, and decides which widgets are visible.
 * Since the dialog may be gone by then, the callback reaches it only through a guarded pointer.
 */
#include "desktop/horasync/FormAboutWebserver.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsVersion.h"
#include "data/schema/HLDBPatchlevel.h"
#include "ui/components/qdPanels.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

namespace hl {

namespace {

// The maker's addresses shown on the contact page.
constexpr char kSupportMail[] = "support@horalog.de";
constexpr char kWebsite[] = "https://www.horalog.de";
constexpr char kDownloadPage[] = "https://www.horalog.de/download";

// Text and address are escaped separately, as both end up inside HTML. The label does not open
// links itself but emits linkActivated, which passes the address to OpenURL. It is created without
// a parent and gets one when it is added to a layout.
QLabel* Link(const QString& text, const QString& url) {
    auto* label = new QLabel("<a href=\"" + url.toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>");
    label->setToolTip(url);
    HLConnect(label, &QLabel::linkActivated, label, [](const QString& link) { OpenURL(link.toStdString()); });
    return label;
}

} // namespace

// An empty systemFacts falls back to HLCurrentSystemFacts, so fSystemFacts can be called without a
// check. The condition is evaluated before the move, so the test sees the argument intact.
TfrmInfoDlg::TfrmInfoDlg(QWidget* parent, THLSystemFactsSource systemFacts)
    : QDialog(parent), fSystemFacts(systemFacts ? std::move(systemFacts) : THLSystemFactsSource(HLCurrentSystemFacts)) {
    setWindowTitle(kHLInfoCaption);
    auto* column = new QVBoxLayout(this);
    pages = new QTabWidget;
    column->addWidget(pages, 1);

    tsInfo = new QWidget;
    auto* info = new QVBoxLayout(tsInfo);
    imgBanner = new QLabel;
    imgBanner->setAlignment(Qt::AlignCenter);
    imgBanner->setMinimumHeight(64);
    imgBanner->setStyleSheet("QLabel { background: #1f4e79; color: white; font-size: 16pt; font-weight: bold; }");
    imgBanner->setText("Horalog Zodazuravi");
    lbProductName = new QLabel;
    QFont bold = lbProductName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    lbProductName->setFont(bold);
    lbVersion = new QLabel;
    ProgramIcon = new QLabel;
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setFixedSize(128, 128);
    // The pixmap is requested for the screen's pixel ratio so that it stays sharp on scaled
    // displays; at a ratio of 2, 128 logical pixels need 256 real ones.
    ProgramIcon->setPixmap(HLIconByResourceName("icoSync").pixmap(QSize(128, 128), devicePixelRatioF()));
    info->addWidget(imgBanner);
    auto* product = new QHBoxLayout;
    product->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lbProductName);
    texts->addWidget(lbVersion);
    texts->addStretch();
    product->addLayout(texts, 1);
    info->addLayout(product);
    info->addStretch();
    pages->addTab(tsInfo, "Info");

    tsContact = new QWidget;
    auto* contact = new QVBoxLayout(tsContact);
    contact->addWidget(new QLabel("Fragen und Anmerkungen senden Sie bitte an"));
    contact->addWidget(Link(kSupportMail, QString("mailto:") + kSupportMail + "?subject=Information"));
    contact->addWidget(new QLabel("Besuchen Sie auch unsere Webseite"));
    contact->addWidget(Link(kWebsite, kWebsite));
    contact->addWidget(new QLabel("Klicken Sie hier für die neuesten Updates"));
    contact->addWidget(Link(kDownloadPage, kDownloadPage));
    contact->addStretch();
    pages->addTab(tsContact, "Kontakt");

    memHistory = new QPlainTextEdit;
    memHistory->setReadOnly(true);
    // The editor itself is the page. It is not added here: showEvent inserts it only when a
    // history file is found.
    tsHistory = memHistory;
    memInfo = new QPlainTextEdit;
    memInfo->setReadOnly(true);
    tsSystem = memInfo;
    pages->addTab(tsSystem, "Systeminfo");
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. The page is compared by widget, not by index, since the index of the system
    // page moves when the history tab comes or goes.
    HLConnect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages->widget(index) == tsSystem) FillSystemInfo();
    });

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    btnOK = new QPushButton("OK");
    btnOK->setDefault(true);
    footer->addWidget(btnOK);
    column->addLayout(footer);
    HLConnect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumSize(520, 400);
}

// Refreshes the content on each show, so the history tab can appear or vanish between two shows of
// the same dialog.
void TfrmInfoDlg::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        lbVersion->setText(QString::fromStdString(GetProgramVersionText(true, false, false)));
        lbProductName->setText(QApplication::applicationDisplayName());
        const std::string history = HLHistoryFile(ExtractFilePath(GetProgramFileName()));
        // Is -1 while the history page is not in the tab widget, which keeps a second show from
        // inserting it twice.
        const int historyIndex = pages->indexOf(tsHistory);
        if (!history.empty()) {
            QFile file(QString::fromStdString(history));
            if (file.open(QIODevice::ReadOnly)) memHistory->setPlainText(QString::fromUtf8(file.readAll()));
            // Goes in front of the system page: with Info 0, Kontakt 1 and Systeminfo 2, the
            // history becomes 2 and Systeminfo 3.
            if (historyIndex < 0) pages->insertTab(pages->indexOf(tsSystem), tsHistory, "Historie");
        } else if (historyIndex >= 0) {
            // removeTab takes out the page without deleting it, so memHistory stays valid and can
            // be inserted again.
            pages->removeTab(historyIndex);
        }
        FillSystemInfo();
    });
}

// Asks the source anew on each call, so the page shows current values each time it is selected or
// the dialog is shown.
void TfrmInfoDlg::FillSystemInfo() {
    memInfo->clear();
    QString text;
    for (const std::string& line : HLSystemInfoLines(fSystemFacts())) text += QString::fromStdString(line) + "\n";
    memInfo->setPlainText(text);
    memInfo->moveCursor(QTextCursor::Start);
}

// The base constructor has already built the first page, so its layout can be fetched and extended
// here.
TfrmAboutWebserver::TfrmAboutWebserver(QWidget* parent, THLSystemFactsSource systemFacts)
    : TfrmInfoDlg(parent, std::move(systemFacts)) {
    setWindowTitle(kHLAboutCaption);
    auto* info = qobject_cast<QVBoxLayout*>(tsInfo->layout());
    paUpdate = new QWidget;
    auto* update = new QVBoxLayout(paUpdate);
    lbUpdate = new QLabel;
    lbUpdate->setWordWrap(true);
    auto* updateButtons = new QHBoxLayout;
    btnUpdateInstall = new QPushButton("Update herunterladen");
    btnUpdateInstall->setToolTip("Downloadportal im Browser öffnen");
    btnUpdateReleasenotes = new QPushButton("Änderungen");
    btnUpdateReleasenotes->setToolTip("Änderungen der akutellen Version im Browser anzeigen");
    btnWhatsNew = new QPushButton("Was gibt's Neues?");
    updateButtons->addWidget(btnUpdateInstall);
    updateButtons->addWidget(btnUpdateReleasenotes);
    updateButtons->addWidget(btnWhatsNew);
    updateButtons->addStretch();
    update->addWidget(lbUpdate);
    update->addLayout(updateButtons);
    paUpdate->setVisible(false);
    // Position 1 lies between the banner at 0 and the product row. The check row below is appended
    // after the page's stretch and therefore sits at the bottom.
    info->insertWidget(1, paUpdate);

    auto* checkRow = new QHBoxLayout;
    checkRow->addStretch();
    paProgress = new TQDProgressCircle;
    paProgress->setVisible(false);
    paVersionOk = new QLabel("\u2714");
    paVersionOk->setStyleSheet("color: green; font-size: 14pt;");
    paVersionOk->setToolTip("Sie haben die neueste Programmversion installiert.");
    paVersionOk->setVisible(false);
    btnUpdateCheck = new QPushButton("Prüfen");
    btnUpdateCheck->setVisible(false); // only while a debugger is attached
    checkRow->addWidget(paProgress);
    checkRow->addWidget(paVersionOk);
    checkRow->addWidget(btnUpdateCheck);
    info->addLayout(checkRow);

    HLConnect(btnUpdateCheck, &QPushButton::clicked, this, &TfrmAboutWebserver::StartUpdateCheck);
    HLConnect(btnUpdateInstall, &QPushButton::clicked, this, [] { OpenURL(kDownloadPage); });
    HLConnect(btnUpdateReleasenotes, &QPushButton::clicked, this, [this] { OpenURL(fUpdateInfo.ReleaseNotesLink); });
    HLConnect(btnWhatsNew, &QPushButton::clicked, this, [this] { OpenURL(fUpdateInfo.InfoLink); });
}

// The base class fills the pages first; the check then runs on its own and changes only the update
// widgets when its answer comes.
void TfrmAboutWebserver::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmInfoDlg::showEvent(event);
        StartUpdateCheck();
    });
}

// Shows the progress and locks the button until stopProgress undoes both, either from the callback
// or at once when no check was started.
void TfrmAboutWebserver::StartUpdateCheck() {
    paProgress->setVisible(true);
    paProgress->SetActive(true);
    btnUpdateCheck->setEnabled(false);
    paVersionOk->setVisible(false);
    // QPointer turns null when the dialog is destroyed, which can happen before the answer
    // arrives, as ShowAboutWebserver keeps its dialog on the stack. The lambdas hold it by value
    // because they outlive this call.
    QPointer<TfrmAboutWebserver> self(this);
    const auto stopProgress = [self] {
        if (!self) return; // closed meanwhile
        self->paProgress->SetActive(false);
        self->paProgress->setVisible(false);
        self->btnUpdateCheck->setEnabled(true);
    };
    THLUpdateCheckRequest request;
    request.Application = HLCheckUpdateApplicationOf(GetProgramFileName());
    const bool started = HLUpdateCheck().Check(request, [self, stopProgress](const THLUpdateResult& result) {
        stopProgress();
        if (self) self->ShowUpdateResult(result);
    });
    if (!started) stopProgress(); // the settings switched the check off: nothing is asked, nothing shown
}

void TfrmAboutWebserver::ShowUpdateResult(const THLUpdateResult& result) {
    // Stored because the release notes and news buttons read their links from it at the time of
    // the click.
    fUpdateInfo = result;
    const THLAboutUpdateView view = HLAboutUpdateView(result, HLDBProgramPatchlevel, GetAdminElevationState() == 2);
    lbUpdate->setText(QString::fromStdString(view.Text));
    paUpdate->setVisible(view.PanelVisible);
    paVersionOk->setVisible(view.VersionOkVisible);
    btnWhatsNew->setVisible(view.WhatsNewVisible);
    btnUpdateReleasenotes->setVisible(view.ReleaseNotesVisible);
    btnUpdateInstall->setVisible(view.InstallVisible);
    imgBanner->setVisible(view.BannerVisible);
}

bool ShowAboutWebserver(QWidget* owner, int pageIndex) {
    TfrmAboutWebserver dialog(owner);
    // Set before the first show, so the index counts the tabs without the history page: 2 means
    // Systeminfo. Inserting the history later moves that page to 3, and it stays the current one.
    dialog.pages->setCurrentIndex(pageIndex);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hl
