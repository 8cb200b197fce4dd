/*
 * Asks the user to estimate how far a project has progressed and saves the answer.
 * CheckProjectProgress reads the project through a store, runs a modal dialog filled with these
 * values, and the dialog writes through the same store when Ok is pressed. The dialog keeps only a
 * reference to the store, so the store must outlive it; here the dialog ends before the function
 * that received the store returns. The times are for display, and only the percentage and the
 * query mode are changed.
 */
#include "ui/dialogs/FormCheckProjectProgress.h"
#include "ui/components/qdEdits.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsShell.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsProjects.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace hl {
namespace {

// The right needed to change the query mode. Without it the combo box is disabled but still shows
// the current mode.
constexpr const char* kRightChangeProgressMode = hlrights::EditConfiguration;

QLabel* Bold(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// --- the database store -----------------------------------------------------------------------------------------

bool THLProjectProgressStoreDB::Read(const std::string& projectNr, TqdProjectProgressData& data) {
    THLObjectProjectDB project(&fConnection);
    // A failed read and a record without a number are both treated as no project. Nothing has been
    // assigned to data yet, so the caller's values stay untouched.
    if (project.ReadFromDB(projectNr) != 0 || project.fields.project_nr.empty()) return false;
    data.project_nr = project.fields.project_nr;
    data.progress = project.fields.progress;
    data.minutesneeded = project.fields.minutesneeded;
    data.minutesestimated = project.fields.minutesestimated;
    data.progressmode = project.fields.progressmode;
    data.Projectname = HLGetProjectname(projectNr, true, true, &fConnection);
    // The range is half open, from today up to but not including tomorrow. The start of a booking
    // decides: one that begins today at 23:30 and runs past midnight counts with all its minutes.
    const TDateTime today = Date();
    THLDBParams times;
    times.SetDateTime("from", today);
    times.SetDateTime("till", today + 1);
    times.Add("user", Variant(fUser.UserNr));
    times.Add("project", Variant(projectNr));
    // Sums this user's bookings on this project, leaving out rows where storniert is set. The
    // overall minutes above come from the project record instead.
    data.MinutesNeededToday = HLDBOpenSQLFieldValue(
        &fConnection,
        "select sum(minutesneeded) from times where fromtime >= :from and fromtime < :till and user_nr = :user and "
        "project_nr = :project and storniert is null",
        times, std::string(), 0);
    THLDBParams type;
    type.Add("type", Variant(project.fields.projecttype_nr));
    // The icon value stored with the project type is translated to an index here, so the dialog
    // side does not deal with the database value.
    data.ProjectTypeIconIndex = HLProgressIconIndex(HLDBOpenSQLFieldValue(
        &fConnection, "select icon from projecttypes where projecttype_nr = :type and storniert is null", type,
        std::string(), 0));
    return true;
}

bool THLProjectProgressStoreDB::Write(const TqdProjectProgressData& data) {
    THLUserRequest request(fUser, fConnection);
    THLObjectProjectDB project(request);
    // The record is read again just before writing, so its other fields carry what the database
    // holds now, not what it held when the dialog opened. If the read fails, nothing is written.
    if (project.ReadFromDB(data.project_nr) != 0) return false;
    project.fields.progress = data.progress;
    project.fields.progressmode = data.progressmode;
    // WriteToDB reports success as 0, which becomes true here; the dialog closes only on true.
    return project.WriteToDB(true) == 0;
}

// --- the dialog -------------------------------------------------------------------------------------------------

TfrmCheckProjectProgress::TfrmCheckProjectProgress(const TqdProjectProgressData& project,
                                                   THLProjectProgressStore& store, QWidget* parent,
                                                   std::shared_ptr<const THLDesktopContext> context)
    : QDialog(parent), fData(project), fStore(store),
      fProzentSoll(HLProgressTarget(project.minutesneeded, project.minutesestimated)) {
    setWindowTitle("Automatische Projektfortschrittsabfrage");
    setMinimumSize(483, 418);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("Fortschrittsabfrage");
    dialogheader->SetText({"Bitte schätzen Sie den Fortschritt der folgenden Projekte ein."});
    layout->addWidget(dialogheader);
    layout->addWidget(new QLabel("Sie haben heute das folgende Projekt bearbeitet:", this));
    lbProjectname = Bold(HLQ(project.Projectname), this);
    lbProjectname->setAlignment(Qt::AlignCenter);
    lbProjectname->setWordWrap(true);
    lbProjectname->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lbProjectname->setMinimumHeight(40);
    layout->addWidget(lbProjectname);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* gpTimes = new QGridLayout;
    // Headings and values share the column index, so this order has to match that of the values
    // array further down.
    const char* headings[] = {"Heute", "Insgesamt", "Geschätzt", "Soll%"};
    for (int i = 0; i < 4; ++i) gpTimes->addWidget(Bold(headings[i], this), 0, i, Qt::AlignCenter);
    lbMinutesNeededToday = new QLabel(HLQ(HLProgressTodayText(project.MinutesNeededToday)), this);
    lbMinutesNeededTotal = new QLabel(HLQ(HLProgressTotalText(project.minutesneeded, false)), this);
    lbMinutesEstimated = new QLabel(HLQ(HLProgressTotalText(project.minutesestimated, true)), this);
    // Without an estimate the value is hidden. The other values keep their columns because each is
    // placed by its index.
    lbMinutesEstimated->setVisible(project.minutesestimated > 0);
    lbProzentSoll = new QLabel(HLQ(HLProgressTargetText(fProzentSoll)), this);
    QFont underline = lbProzentSoll->font();
    underline.setUnderline(true);
    lbProzentSoll->setFont(underline);
    QLabel* values[] = {lbMinutesNeededToday, lbMinutesNeededTotal, lbMinutesEstimated, lbProzentSoll};
    for (int i = 0; i < 4; ++i) gpTimes->addWidget(values[i], 1, i, Qt::AlignCenter);
    layout->addLayout(gpTimes);

    auto* question =
        new QLabel("Wie schätzen Sie den derzeitigen Fertigstellungsstand des Projekts in Prozent ein?", this);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* progressRow = new QHBoxLayout;
    edProgress = new TqdHLSpinBox(this);
    // The range has to be set before the value: a spin box starts with 0 to 99 and would cut a
    // stored 120 to 99. Values above 100 are allowed, up to 999.
    edProgress->setRange(0, 999);
    edProgress->setValue(project.progress);
    QFont bold = edProgress->font();
    bold.setBold(true);
    edProgress->setFont(bold);
    progressRow->addWidget(edProgress);
    progressRow->addWidget(new QLabel("%", this));
    progressRow->addStretch();
    layout->addLayout(progressRow);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel("Automatische Fortschrittsabfrage", this));
    cbFortschritt = new QComboBox(this);
    // The image list may be null; the entries then appear without icons. Otherwise the three modes
    // take pictures 56, 57 and 58.
    const TqdImageList* images = GetButtonImages(false);
    const char* modes[] = {"Aus", "bei Stoppen der Zeitmessung", "bei Programmende"};
    for (int i = 0; i < 3; ++i) cbFortschritt->addItem(images != nullptr ? images->Icon(56 + i) : QIcon(), modes[i]);
    // The position in the list is the stored mode, and Ok() writes it back as such, so the entries
    // must not be reordered. A stored value outside 0 to 2 is moved to the nearest end, 5 to 2 for
    // example, because an index out of range would leave the box without a selection.
    cbFortschritt->setCurrentIndex(std::clamp(project.progressmode, 0, 2));
    cbFortschritt->setEnabled(HLContextHasRight(context, kRightChangeProgressMode));
    modeRow->addWidget(cbFortschritt, 1);
    layout->addLayout(modeRow);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe", this);
    HLConnect(btnHelp, &QPushButton::clicked, this, [] { OpenURL(HLGetManualPageURL("project_progress.htm")); });
    // F1 clicks "Hilfe" from every field.
    HLConnect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] {
        if (btnHelp->isVisible() && btnHelp->isEnabled()) btnHelp->click();
    });
    btnOk = new QPushButton("&Ok", this);
    btnOk->setDefault(true);
    btnOk->setToolTip("Neuen Prozentsatz speichern");
    // Skipping rejects the dialog, so CheckProjectProgress returns false and nothing is written.
    btnCancel = new QPushButton("Alle Weiteren überspringen", this);
    btnCancel->setToolTip("Alle weiteren Abfragen überspringen");
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Connected only now, after the value has been set and the buttons exist: the handler uses
    // btnOk, which is created after the spin box. The setup therefore did not trigger it, and the
    // direct call below gives the target its first colour.
    HLConnect(edProgress, &QSpinBox::valueChanged, this, [this] { ProgressChanged(); });
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ProgressChanged();
    edProgress->setFocus();
    // With the number selected, typing replaces it at once.
    edProgress->selectAll();
}

// Recolours the target percentage by comparing the entered value with it. The target was computed
// once from the needed and estimated minutes, so only the entered value changes while the dialog
// is open.
void TfrmCheckProjectProgress::ProgressChanged() {
    QPalette p = lbProzentSoll->palette();
    p.setColor(QPalette::WindowText, HLQColor(HLProgressTargetColor(edProgress->value(), fProzentSoll)));
    lbProzentSoll->setPalette(p);
    btnOk->setEnabled(true);
}

void TfrmCheckProjectProgress::Ok() {
    // If no write is needed, the dialog is accepted without touching the store.
    if (HLProgressNeedsWrite(edProgress->value(), fData)) {
        // The new values go into a copy, and fData takes them over only after a successful write.
        // After a failed one, the next Ok is again compared with the values that were read.
        TqdProjectProgressData changed = fData;
        changed.progress = edProgress->value();
        changed.progressmode = cbFortschritt->currentIndex();
        if (!fStore.Write(changed)) return; // stays open with the entered values
        fData = changed;
    }
    accept();
}

// Ctrl+Enter acts when pressed, after the focused field has taken what was typed and before it can take the key.
void TfrmCheckProjectProgress::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // Return is the main key and Enter the one on the keypad. Ctrl is tested as one bit among
        // the modifiers, so further modifiers held with it do not matter.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & Qt::ControlModifier) != 0) {
            // click() takes the same path as the mouse and ends in Ok().
            if (btnOk->isEnabled()) btnOk->click();
            // Accepting the event and leaving before the base class keeps the same key press from
            // being handled a second time.
            return event->accept();
        }
        QDialog::keyPressEvent(event);
    });
}

void TfrmCheckProjectProgress::keyReleaseEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_F1 && btnHelp->isEnabled()) btnHelp->click();
        QDialog::keyReleaseEvent(event);
    });
}

bool CheckProjectProgress(QWidget* owner, const std::string& projectNr, THLProjectProgressStore& store,
                          const std::shared_ptr<const THLDesktopContext>& context) {
    // False covers an empty number, a project that cannot be read and a rejected dialog alike; the
    // caller cannot tell them apart. True means that the dialog was accepted, which also happens
    // when there was nothing to write.
    if (projectNr.empty()) return false;
    TqdProjectProgressData data;
    if (!store.Read(projectNr, data)) return false;
    TfrmCheckProjectProgress dialog(data, store, owner, context);
    // exec() blocks until the dialog is closed, so the data, the store and the dialog are all
    // alive while the user edits.
    return dialog.exec() == QDialog::Accepted;
}

bool CheckProjectProgress(QWidget* owner, const std::string& projectNr,
                          const std::shared_ptr<const THLDesktopContext>& context, THLADConnection* connection) {
    THLADConnection* c = HLContextConnection(context, connection);
    // Without a connection no dialog appears, and the result is the same false as for a rejected
    // one.
    if (!c) return false;
    // The store holds the user from the context, whose number selects today's bookings and in
    // whose name the project is written. It lives on this stack frame for the whole modal call.
    THLProjectProgressStoreDB store(*c, HLContextUser(context));
    return CheckProjectProgress(owner, projectNr, store, context);
}

} // namespace hl
