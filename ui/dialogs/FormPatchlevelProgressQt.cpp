/*
 * Displays the progress of a schema run that works between the calls and does not return to the
 * event loop by itself. Open shows the window without a modal loop, and the setters change one
 * part each and handle pending events so that the change is painted. A click on "Abbrechen" is
 * only recorded; the run has to ask Cancelled for it. Close hides the window, and its owner
 * destroys it.
 */
#include "ui/dialogs/FormPatchlevelProgressQt.h"

#include "ui/components/qdPanels.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hl {

namespace {

// A Windows colour value (red in the low byte) as a style-sheet colour.
QString ColorOf(int color) {
    // The red byte comes first from the low end: 0x0000FF gives rgb(255, 0, 0) and 0x008000 gives
    // rgb(0, 128, 0).
    return QString("rgb(%1, %2, %3)").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
}

} // namespace

TfrmPatchlevelProgress::TfrmPatchlevelProgress(QWidget* parent) : QDialog(parent) {
    // CustomizeWindowHint with only the title leaves out the close button, so the title bar offers
    // no way to close the window during the run.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* column = new QVBoxLayout(this);
    auto* banner = new QLabel("Horalog");
    banner->setAlignment(Qt::AlignCenter);
    banner->setMinimumHeight(48);
    banner->setStyleSheet("QLabel { background: #1f4e79; color: white; font-size: 14pt; font-weight: bold; }");
    column->addWidget(banner);
    lbText1 = new QLabel;
    lbText1->setWordWrap(true);
    lbTitle = new QLabel("Durchführung System-Update");
    lbTitle->setWordWrap(true);
    QFont bold = lbTitle->font();
    bold.setBold(true);
    lbTitle->setFont(bold);
    column->addWidget(lbText1);
    column->addWidget(lbTitle);
    auto* status = new QHBoxLayout;
    imgProgressSpinner = new TQDProgressCircle;
    imgProgressSpinner->SetActive(true);
    status->addWidget(imgProgressSpinner, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    lbPatchlevelInProgress = new QLabel;
    lbPatchlevelInProgress->setVisible(false);
    lbProgresstext = new QLabel("Initialisiere");
    lbProgresstext->setWordWrap(true);
    pbProgressSub = new QProgressBar;
    // Qt shows a bar with the range 0 to 0 as a busy indicator; it stays hidden until SetSteps
    // gives it a maximum above 0.
    pbProgressSub->setRange(0, 0);
    pbProgressSub->setValue(0);
    pbProgressSub->setVisible(false);
    right->addWidget(lbPatchlevelInProgress);
    right->addWidget(lbProgresstext);
    right->addWidget(pbProgressSub);
    status->addLayout(right, 1);
    column->addLayout(status);
    btnCancel = new QPushButton("Abbrechen");
    btnCancel->setVisible(false);
    column->addWidget(btnCancel, 0, Qt::AlignRight);
    // The flag is set here and not cleared again, so one click counts for the whole life of the
    // window.
    HLConnect(btnCancel, &QPushButton::clicked, this, [this] { fCancelRequested = true; });
    setMinimumWidth(460);
}

void TfrmPatchlevelProgress::Open(const std::string& caption, const std::string& infoText) {
    setWindowTitle(QString::fromStdString(caption));
    lbText1->setText(QString::fromStdString(infoText));
    // show returns at once, unlike exec, so the caller can go on with its work; handling the
    // events paints the window before that work starts.
    show();
    QApplication::processEvents();
}

void TfrmPatchlevelProgress::Close() {
    // Only hides: the object belongs to the unique_ptr handed out by the factory, and deleting it
    // here would free it twice.
    hide();
}

void TfrmPatchlevelProgress::SetTitle(const std::string& title) {
    lbTitle->setText(QString::fromStdString(title));
    QApplication::processEvents();
}

void TfrmPatchlevelProgress::ShowLevel(const std::string& text) {
    lbPatchlevelInProgress->setText(QString::fromStdString(text));
    lbPatchlevelInProgress->setVisible(true);
    raise();
    QApplication::processEvents();
}

void TfrmPatchlevelProgress::SetSteps(int position, int maximum) {
    pbProgressSub->setVisible(maximum > 0);
    // The range must be set before the value, since QProgressBar ignores a value outside its
    // range. Going from 10 to 20 steps at position 12, the reverse order would lose the 12. A
    // maximum of 0 hides the bar.
    pbProgressSub->setRange(0, maximum);
    pbProgressSub->setValue(position);
    QApplication::processEvents();
}

void TfrmPatchlevelProgress::SetText(const std::string& text, int color) {
    lbProgresstext->setText(QString::fromStdString(text));
    lbProgresstext->setStyleSheet("color: " + ColorOf(color) + ";");
    QApplication::processEvents();
}

void TfrmPatchlevelProgress::ShowErrorLog(const std::string& caption, const std::string& heading,
                                          const std::vector<std::string>& lines) {
    // The log is modal and lives on the stack: exec holds the run until the user closes it. The
    // widgets placed in its layout become its children and go with it.
    QDialog log(this);
    log.setWindowTitle(QString::fromStdString(caption));
    auto* column = new QVBoxLayout(&log);
    column->addWidget(new QLabel(QString::fromStdString(heading)));
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    QString all;
    for (const std::string& line : lines) all += QString::fromStdString(line) + "\n";
    text->setPlainText(all);
    column->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    HLConnect(buttons, &QDialogButtonBox::accepted, &log, &QDialog::accept);
    column->addWidget(buttons);
    log.resize(640, 420);
    log.exec();
}

void TfrmPatchlevelProgress::Pause(int milliseconds) {
    QEventLoop loop;
    // A local event loop waits instead of a sleep, so the spinner keeps turning and a click on
    // "Abbrechen" is still taken during the pause.
    HLSingleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void HLInstallPatchlevelProgressWindow() {
    // The unit owns the window: it has no parent widget that would free it too; it is centred on the screen.
    HLSetPatchlevelProgressWindowFactory([](THLDialogOwner) -> std::unique_ptr<THLPatchlevelProgressWindow> {
        return std::make_unique<TfrmPatchlevelProgress>();
    });
}

} // namespace hl
