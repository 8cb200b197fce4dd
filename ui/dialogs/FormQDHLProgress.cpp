/*
 * Shows a progress window with up to two bars, status lines, a details list and a duration while
 * an operation runs. The operation drives TQDHLProgressQt, which keeps texts and positions itself
 * and mirrors them into the TFrmQDHLProgress window as long as that exists. Clicks set flags in
 * the window, so the operation must let events run and ask GetCanceled or GetPaused. Show disables
 * the program's other windows and Close enables them again, so the two calls belong together.
 */
#include "ui/dialogs/FormQDHLProgress.h"

#include "ui/components/QDProgressbar.h"
#include "ui/components/qdFuncsControlsQt.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

namespace {

QLabel* StatusLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // an ampersand is no access key
    label->setMinimumWidth(50);
    // The ignored horizontal size hint keeps a long text, such as a file path, from widening the
    // window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QPushButton* Button(const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(name);
    // Without this a QPushButton in a dialog becomes an auto-default button, and Enter could press
    // it.
    button->setAutoDefault(false);
    button->setMinimumSize(75, 28);
    return button;
}

} // namespace

TFrmQDHLProgress::TFrmQDHLProgress(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmQDHLProgress");
    setWindowTitle("Bitte warten ...");
    // No close button in the title bar; the window is closed by the operation.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(300, 150);
    resize(448, 160);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 6);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    imgIcon = new QLabel;
    imgIcon->setObjectName("imgIcon");
    imgIcon->setAlignment(Qt::AlignTop);
    imgIcon->hide();
    body->addWidget(imgIcon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    body->addLayout(column, 1);

    lbHeader = new QLabel;
    lbHeader->setObjectName("lbHeader");
    QFont headerFont = lbHeader->font();
    headerFont.setPointSize(10);
    headerFont.setBold(true);
    lbHeader->setFont(headerFont);
    lbHeader->setStyleSheet("color: #000080");
    lbHeader->setWordWrap(true);
    lbHeader->hide();
    column->addWidget(lbHeader);
    lbStatus = StatusLabel("lbStatus");
    column->addWidget(lbStatus);
    lbStatus2 = StatusLabel("lbStatus2");
    lbStatus2->hide();
    column->addWidget(lbStatus2);
    pb = new TqdProgressbar;
    pb->setObjectName("pb");
    pb->setMinimumHeight(20);
    column->addWidget(pb);
    lbStatusSub = StatusLabel("lbStatusSub");
    lbStatusSub->hide();
    column->addWidget(lbStatusSub);
    lbStatusSub2 = StatusLabel("lbStatusSub2");
    lbStatusSub2->hide();
    column->addWidget(lbStatusSub2);
    pbSub = new TqdProgressbar;
    pbSub->setObjectName("pbSub");
    pbSub->setMinimumHeight(20);
    pbSub->hide();
    column->addWidget(pbSub);
    lbDetails = new QLabel("Details");
    lbDetails->setObjectName("lbDetails");
    lbDetails->hide();
    column->addWidget(lbDetails);
    lbxDetails = new QListWidget;
    lbxDetails->setObjectName("lbxDetails");
    lbxDetails->setFocusPolicy(Qt::NoFocus);
    lbxDetails->setMinimumHeight(125);
    lbxDetails->setIconSize(QSize(12, 12));
    lbxDetails->hide();
    column->addWidget(lbxDetails, 1);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    lbDuration = new QLabel;
    lbDuration->setObjectName("lbDuration");
    lbDuration->setEnabled(false);
    lbDuration->hide();
    buttons->addWidget(lbDuration);
    buttons->addStretch();
    btnDetails = Button("&Details", "btnDetails");
    // Checkable because DetailsClick takes the new state of the list from the button.
    btnDetails->setCheckable(true);
    btnDetails->setMinimumWidth(65);
    btnDetails->hide();
    btnMinimize = Button("&Minimieren", "btnMinimize");
    btnMinimize->hide();
    btnPause = Button(kProgressPause, "btnPause");
    btnPause->hide();
    btnCancel = Button("Abbruch", "btnCancel");
    for (QPushButton* b : {btnDetails, btnMinimize, btnPause, btnCancel}) buttons->addWidget(b);
    HLConnect(btnCancel, &QPushButton::clicked, this, &TFrmQDHLProgress::CancelClick);
    HLConnect(btnPause, &QPushButton::clicked, this, &TFrmQDHLProgress::PauseClick);
    HLConnect(btnDetails, &QPushButton::clicked, this, &TFrmQDHLProgress::DetailsClick);
    HLConnect(btnMinimize, &QPushButton::clicked, this, &TFrmQDHLProgress::MinimizeClick);

    // Only prepared here; SetElapsedTimeVisible starts and stops it.
    TimerDuration = new QTimer(this);
    TimerDuration->setInterval(1000);
    HLConnect(TimerDuration, &QTimer::timeout, this, &TFrmQDHLProgress::RefreshDuration);
}

// The elided text serves only as a test: if it differs from the full text, the full text becomes
// the tooltip as well. The label is repainted at once because the operation may not return to the
// event loop for a while.
void TFrmQDHLProgress::SetLabelText(QLabel* label, const std::string& text) {
    // The width is taken as at least 300, since a label not yet laid out can report less: a text
    // 280 pixels wide gets no tooltip in a label of 200.
    const QString elided = label->fontMetrics().elidedText(HLQ(text), Qt::ElideRight, std::max(label->width(), 300));
    label->setToolTip(elided != HLQ(text) ? HLQ(text) : QString());
    label->setText(HLQ(text));
    label->repaint();
}

void TFrmQDHLProgress::RefreshDuration() {
    // isHidden tells whether the label itself was hidden, so this also works while the window is
    // not yet on the screen, where isVisible would be false.
    if (lbDuration->isHidden()) return;
    const QString text = HLQ(HLProgressDurationText(StartTime, Now()));
    // This runs at position changes as well as on the timer; an unchanged text costs no repaint.
    if (text == lbDuration->text()) return;
    lbDuration->setText(text);
    lbDuration->repaint();
}

// Fits the window's height to the lines now in use. It handles events at the end, so clicks can
// take effect inside the call, and flags may have changed when it returns.
void TFrmQDHLProgress::RepositionText() {
    // A second line is shown only below a first line that is not hidden, and only with a text; a
    // single blank counts as text.
    lbStatus2->setVisible(!lbStatus->isHidden() && !lbStatus2->text().isEmpty());
    lbStatusSub2->setVisible(!lbStatusSub->isHidden() && !lbStatusSub2->text().isEmpty());
    // Brings the layout up to date first, so that sizeHint already reflects the lines just shown
    // or hidden.
    if (QLayout* l = layout()) l->activate();
    // With FixedFrame the minimum height is the last fixed height and would keep the window from
    // shrinking, so it is left out. For a hint of 140 and a minimum of 150 the normal window gets
    // 150, the fixed one 140.
    SetFormSize(width(), std::max(FixedFrame ? 0 : minimumHeight(), sizeHint().height()));
    repaint();
    QApplication::processEvents();
}

void TFrmQDHLProgress::SetFormSize(int w, int h) {
    if (FixedFrame)
        setFixedSize(w, h);
    else
        resize(w, h);
}

// Resets what the last run left behind. It clears the labels, so Show must fill in the texts
// afterwards, and with Closing false closeEvent refuses to close again.
void TFrmQDHLProgress::BeforeShow() {
    for (QLabel* l : {lbStatus, lbStatus2, lbStatusSub, lbStatusSub2}) l->clear();
    CancelFlag = PauseFlag = DetailsFlag = false;
    Closing = false;
    for (QPushButton* b : {btnCancel, btnPause, btnMinimize, btnDetails}) b->setEnabled(true);
    btnPause->setText(kProgressPause);
}

void TFrmQDHLProgress::CancelClick() {
    // The click stops nothing by itself: the operation sees the flag through GetCanceled and ends
    // in its own time. The buttons are disabled so that the wish cannot be given twice.
    CancelFlag = true;
    for (QPushButton* b : {btnCancel, btnPause, btnMinimize, btnDetails}) b->setEnabled(false);
    // The notice goes to the second line of the lowest bar shown. It is written past the
    // component's stored texts, so a SetText2 or SetSubText2 with an unchanged text leaves it
    // standing.
    SetLabelText(pbSub->isHidden() ? lbStatus2 : lbStatusSub2, kProgressCancelling);
    RepositionText();
}

void TFrmQDHLProgress::PauseClick() {
    PauseFlag = !PauseFlag;
    btnPause->setText(PauseFlag ? kProgressContinue : kProgressPause);
    SetLabelText(pbSub->isHidden() ? lbStatusSub : lbStatusSub2, kProgressPausing);
}

void TFrmQDHLProgress::DetailsClick() {
    DetailsFlag = btnDetails->isChecked();
    lbDetails->setVisible(DetailsFlag);
    lbxDetails->setVisible(DetailsFlag);
    RepositionText();
}

void TFrmQDHLProgress::MinimizeClick() {
    // Remembered so that Close brings the minimised windows back.
    MinimizeFlag = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized()) w->showMinimized();
}

// Escape arrives here. During the wait in Close it ends the wait; otherwise it counts as a click
// on "Abbruch", if that button is shown and enabled. QDialog::reject is not called, so the window
// stays open either way.
void TFrmQDHLProgress::reject() {
    if (WaitingToClose) {
        EndWait = true;
        return;
    }
    if (btnCancel->isVisible() && btnCancel->isEnabled()) CancelClick();
}

void TFrmQDHLProgress::closeEvent(QCloseEvent* event) {
    HLGuardHandler([&] {
        // Only the operation closes the window (the cancel button asks it to).
        if (!Closing) {
            event->ignore();
            return;
        }
        DetailsFlag = PauseFlag = false;
        btnPause->setText(kProgressPause);
        QDialog::closeEvent(event);
    });
}

// --- the component ------------------------------------------------------------------------------

TQDHLProgressQt::TQDHLProgressQt(QWidget* owner) : TQDHLProgressQt(owner, new TFrmQDHLProgress(owner), 400) {}

TQDHLProgressQt::TQDHLProgressQt(QWidget* owner, TFrmQDHLProgress* form, int defaultWidth)
    : fDefaultWidth(defaultWidth), fForm(form), fOwner(owner), fWidth(defaultWidth) {
    // Only the width is set; RepositionText works out the height later.
    fForm->SetFormSize(fWidth, fForm->height());
}

TQDHLProgressQt::~TQDHLProgressQt() {
    // The pointer is empty when the window is already gone, for instance destroyed together with
    // its owner. Otherwise Close comes first, because it enables the windows that Show disabled;
    // for a hidden window it returns at once.
    if (fForm) {
        Close(0);
        delete fForm.data();
    }
}

void TQDHLProgressQt::SetCaption(const std::string& caption) {
    fCaption = caption;
    if (fForm) fForm->setWindowTitle(HLQ(caption));
}

void TQDHLProgressQt::SetWidth(int width) {
    // Zero or a negative width means the default width, which CreateProgressWindowEx's fixedWidth
    // relies on as well.
    fWidth = width > 0 ? width : fDefaultWidth;
    if (fForm) fForm->SetFormSize(fWidth, fForm->height());
    PositionWindow();
}

void TQDHLProgressQt::SetText1(const std::string& text) {
    // An operation may set the same text over and over; an unchanged one returns before the
    // repaint.
    if (text == fText) return;
    fText = text;
    if (fForm) fForm->SetLabelText(fForm->lbStatus, text);
}

void TQDHLProgressQt::SetText2(const std::string& text) {
    if (text == fText2) return;
    fText2 = text;
    if (!fForm) return;
    // Has to be read before the text changes. The layout is redone only when the line appears or
    // becomes empty, not for each new text in a line already shown.
    const bool relayout = text.empty() || fForm->lbStatus2->isHidden();
    fForm->SetLabelText(fForm->lbStatus2, text);
    if (relayout) fForm->RepositionText();
}

void TQDHLProgressQt::SetSubText(const std::string& text) {
    if (text == fSubText) return;
    fSubText = text;
    if (!fForm) return;
    const bool shown = !fForm->lbStatusSub->isHidden();
    fForm->SetLabelText(fForm->lbStatusSub, text);
    // A change from one text to another keeps the window's height; only a line that becomes empty,
    // or a text for a line not shown, needs a new layout.
    if ((text.empty() && shown) || (!text.empty() && !shown)) fForm->RepositionText();
}

void TQDHLProgressQt::SetSubText2(const std::string& text) {
    if (text == fSubText2) return;
    fSubText2 = text;
    if (!fForm) return;
    const bool shown = !fForm->lbStatusSub2->isHidden();
    fForm->SetLabelText(fForm->lbStatusSub2, text);
    if ((text.empty() && shown) || (!text.empty() && !shown)) fForm->RepositionText();
}

void TQDHLProgressQt::SetMax64(std::int64_t max) {
    if (max == fMax) return;
    fMax = max;
    if (fForm) fForm->pb->SetMax(max);
}

void TQDHLProgressQt::SetPosition64(std::int64_t position) {
    if (position == fPosition) return;
    // Positions above the maximum are cut: with a maximum of 100, 120 is stored as 100. The
    // maximum therefore has to be set before the position, or the position is cut to the old one.
    fPosition = std::min(position, fMax);
    if (!fForm) return;
    fForm->pb->SetPosition(fPosition);
    // Keeps the duration moving in an operation that reports positions but seldom lets the timer's
    // events run.
    fForm->RefreshDuration();
}

void TQDHLProgressQt::SetSubMax(std::int64_t max) {
    fSubMax = max;
    if (fForm) fForm->pbSub->SetMax(max);
}

void TQDHLProgressQt::SetSubPosition(std::int64_t position) {
    if (position == fSubPosition) return;
    // Cut to the second bar's own maximum, so SetSubMax comes first here too.
    fSubPosition = std::min(position, fSubMax);
    if (!fForm) return;
    fForm->pbSub->SetPosition(fSubPosition);
    fForm->RefreshDuration();
}

void TQDHLProgressQt::SetSecondBarVisible(bool visible) {
    fSubVisible = visible;
    if (!fForm) return;
    for (QWidget* w : std::initializer_list<QWidget*>{fForm->lbStatusSub, fForm->lbStatusSub2, fForm->pbSub})
        w->setVisible(visible);
    // Also hides lbStatusSub2 again if it has no text, though the loop has just shown it.
    fForm->RepositionText();
}

void TQDHLProgressQt::SetDetailsButtonVisible(bool visible) {
    fDetailsButton = visible;
    if (fForm) fForm->btnDetails->setVisible(visible);
}

void TQDHLProgressQt::SetCancelButtonVisible(bool visible) {
    fCancelButton = visible;
    if (fForm) fForm->btnCancel->setVisible(visible);
}

void TQDHLProgressQt::SetPauseButton(bool visible) {
    if (fForm) fForm->btnPause->setVisible(visible);
}

void TQDHLProgressQt::SetMinimizeButton(bool visible) {
    if (fForm) fForm->btnMinimize->setVisible(visible);
}

void TQDHLProgressQt::SetElapsedTimeVisible(bool visible) {
    fShowDuration = visible;
    if (!fForm) return;
    fForm->lbDuration->setVisible(visible);
    if (visible)
        fForm->TimerDuration->start();
    else
        fForm->TimerDuration->stop();
    // Shows the present duration at once instead of after the timer's first second.
    fForm->RefreshDuration();
}

void TQDHLProgressQt::SetDetailsVisible(bool visible) {
    fShowDetails = visible;
    if (!fForm) return;
    if (fForm->btnDetails->isVisible()) fForm->btnDetails->setChecked(visible);
    fForm->DetailsFlag = visible;
    fForm->lbDetails->setVisible(visible);
    fForm->lbxDetails->setVisible(visible);
    fForm->RepositionText();
}

void TQDHLProgressQt::SetHeader(const std::string& header) {
    fHeader = header;
    if (!fForm) return;
    fForm->lbHeader->setText(HLQ(header));
    // The header needs both the switch and a text; an empty header takes no room.
    fForm->lbHeader->setVisible(fShowHeader && !header.empty());
}

void TQDHLProgressQt::SetShowHeader(bool show) {
    fShowHeader = show;
    // Sets the stored header again, so that its visibility follows the new switch.
    SetHeader(fHeader);
    if (fForm) fForm->RepositionText();
}

void TQDHLProgressQt::SetProgressIcon(TProgressIcon icon) {
    fIcon = icon;
    if (!fForm) return;
    const TqdImageList* list = GetProgressImages();
    // The images count from 0 while the icon value 1 is the first with a picture, so icon 1 takes
    // image 0.
    if (icon != piNone && list) fForm->imgIcon->setPixmap(list->Pixmap(icon - 1));
    fForm->imgIcon->setVisible(icon != piNone);
    fForm->RepositionText();
}

// Rebuilds the whole list widget from fDetails. Lines are changed in fDetails first and then
// copied here, so an index means the same line in both; a change made only to the widget would be
// lost at the next call.
void TQDHLProgressQt::SyncDetails() {
    if (!fForm) return;
    QListWidget* list = fForm->lbxDetails;
    list->clear();
    const QIcon checked = HLIconByResourceName("checked");
    // Unchecked lines get a transparent picture of the icon's size, so their text lines up with
    // the checked ones.
    QPixmap blank(12, 12);
    blank.fill(Qt::transparent);
    for (const TqdProgressDetails::Line& line : fDetails.Lines())
        list->addItem(new QListWidgetItem(line.Checked ? checked : QIcon(blank), HLQ(line.Text)));
    if (fDetails.Selected() >= 0) list->setCurrentRow(fDetails.Selected());
}

int TQDHLProgressQt::AddDetail(const std::string& text, bool checked) {
    // Without a window nothing is stored, and -1 tells the caller that there is no line to change
    // later.
    if (!fForm) return -1;
    const int index = fDetails.Add(text, checked);
    SyncDetails();
    // Measured after SyncDetails, when the widget holds the new text.
    FitDetailsScrollWidth();
    return index;
}

void TQDHLProgressQt::ChangeDetail(int index, const std::string& text) {
    fDetails.Change(index, text);
    SyncDetails();
    FitDetailsScrollWidth();
}

void TQDHLProgressQt::FitDetailsScrollWidth() {
    if (fForm) SetCheckListScrollWidth(fForm->lbxDetails);
}

void TQDHLProgressQt::ChangeDetailCheckstate(int index, bool checked) {
    fDetails.SetChecked(index, checked);
    SyncDetails();
}

void TQDHLProgressQt::RemoveDetail(int index) {
    fDetails.Remove(index);
    SyncDetails();
}

void TQDHLProgressQt::ClearDetails() {
    fDetails.Clear();
    SyncDetails();
}

std::vector<std::string> TQDHLProgressQt::Details() const {
    std::vector<std::string> lines;
    for (const TqdProgressDetails::Line& line : fDetails.Lines()) lines.push_back(line.Text);
    return lines;
}

bool TQDHLProgressQt::Visible() const {
    return fForm && fForm->isVisible();
}

void TQDHLProgressQt::ProcessMessages() {
    QApplication::processEvents();
}

bool TQDHLProgressQt::GetCanceled() const {
    return fForm && fForm->CancelFlag;
}

void TQDHLProgressQt::SetCanceled(bool canceled) {
    // Changes the flag alone; buttons that CancelClick disabled are enabled again by BeforeShow.
    if (fForm) fForm->CancelFlag = canceled;
}

void TQDHLProgressQt::SetPaused(bool paused) {
    if (!fForm) return;
    // The caption is touched only when the state really changes, and it names what the next click
    // will do.
    if (fForm->PauseFlag != paused) fForm->btnPause->setText(paused ? kProgressContinue : kProgressPause);
    fForm->PauseFlag = paused;
}

bool TQDHLProgressQt::GetPaused() const {
    return fForm && fForm->PauseFlag;
}

void TQDHLProgressQt::ResetDuration() {
    if (!fForm) return;
    fForm->StartTime = Now();
    fForm->RefreshDuration();
}

void TQDHLProgressQt::PositionWindow() {
    if (!fForm) return;
    QRect area;
    // Centres over the top-level window of a visible owner; with CenterScreen, or without such an
    // owner, over the primary screen's free area.
    if (!CenterScreen && fOwner && fOwner->isVisible())
        area = fOwner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // For an area of 1000 by 800 at the origin QRect's centre is 499, 399, so a window of 448 by
    // 160 goes to 275, 319.
    if (area.isValid()) fForm->move(area.center() - QPoint(fForm->width() / 2, fForm->height() / 2));
}

void TQDHLProgressQt::KeepInsideScreen() {
    QScreen* screen = fForm->screen() ? fForm->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // At least 10 pixels inside the screen on every side (the top and left win on a screen that is too small).
    const QRect area = screen->geometry();
    // QRect's right is the last pixel inside, hence the + 1. On a screen 1920 wide starting at 0,
    // a window 448 wide at x 1600 moves to 1920 - 448 - 10 = 1462.
    const int left = std::max(std::min(fForm->x(), area.right() + 1 - fForm->width() - 10), area.left() + 10);
    const int top = std::max(std::min(fForm->y(), area.bottom() + 1 - fForm->height() - 10), area.top() + 10);
    fForm->move(left, top);
}

void TQDHLProgressQt::Show(bool clearText) {
    // A second Show while the window is up changes nothing, so the list of disabled windows and
    // the start time stay those of the first.
    if (!fForm || fForm->isVisible()) return;
    // Must be taken before the windows are disabled and this one becomes active; Close gives the
    // activation back to it.
    if (!fActiveBefore) fActiveBefore = QApplication::activeWindow();
    if (fDisabled.empty()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != fForm && w->isVisible() && w->isEnabled()) {
                // Only windows that were enabled are noted, so Close does not enable one that was
                // disabled for another reason.
                w->setEnabled(false);
                fDisabled.emplace_back(w);
            }
    }
    // The owner may be a widget inside a window, which the loop over the top-level windows does
    // not reach.
    if (fOwner) fOwner->setEnabled(false);
    if (clearText) {
        fText.clear();
        fText2.clear();
    }
    // Clears the labels, so it has to come before the texts are written.
    fForm->BeforeShow();
    // The window shows the texts kept (none when they were cleared).
    fForm->SetLabelText(fForm->lbStatus, fText);
    fForm->SetLabelText(fForm->lbStatus2, fText2);
    fForm->SetLabelText(fForm->lbStatusSub, fSubText);
    fForm->SetLabelText(fForm->lbStatusSub2, fSubText2);
    fForm->RepositionText();
    // Centring needs the final size, so it follows RepositionText; the shift into the screen then
    // corrects the centred place.
    PositionWindow();
    KeepInsideScreen();
    fForm->show();
    fForm->raise();
    fForm->CancelFlag = fForm->PauseFlag = false;
    // The duration counts from the moment the window is up, not from its creation.
    fForm->StartTime = Now();
    fForm->RefreshDuration();
}

void TQDHLProgressQt::Close(unsigned delay) {
    // Nothing to undo for a window not shown, so a repeated Close does no harm.
    if (fForm && fForm->isHidden()) return;
    // Enabled before the window disappears, since Windows does not activate a disabled window and
    // the focus could go to another program. Windows destroyed in the meantime are skipped.
    for (const QPointer<QWidget>& w : fDisabled)
        if (w) w->setEnabled(true);
    fDisabled.clear();
    if (fForm) {
        // With the cancel button disabled, an Escape during the closing no longer sets the cancel
        // flag.
        for (QPushButton* b : {fForm->btnMinimize, fForm->btnPause, fForm->btnCancel}) b->setEnabled(false);
        // Both bars run to their end, so the user sees a finished state during the delay.
        SetPosition64(fMax);
        SetSubPosition(fSubMax);
        if (fForm->MinimizeFlag) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isMinimized()) w->showNormal();
            fForm->MinimizeFlag = false;
        }
        // A delay given here replaces the stored one and stays for later calls; 0 uses the stored
        // one.
        if (delay > 0) DelayBeforeClose = delay;
        if (DelayBeforeClose > 0) {
            // Waits in steps of at most 100 ms with the events handled; Escape ends the wait.
            QElapsedTimer waited;
            waited.start();
            fForm->WaitingToClose = true;
            fForm->EndWait = false;
            while (waited.elapsed() < DelayBeforeClose && fForm && !fForm->EndWait)
                QApplication::processEvents(QEventLoop::AllEvents, 100);
            if (fForm) fForm->WaitingToClose = false;
        }
        // closeEvent refuses to close until this is set.
        fForm->Closing = true;
        fForm->close();
        // QDialog's close handling goes through reject, which is overridden here and does not hide
        // the window, so it is hidden explicitly.
        fForm->hide();
    }
    SetSecondBarVisible(false);
    if (fOwner) fOwner->setEnabled(true);
    if (fActiveBefore) fActiveBefore->activateWindow();
    fActiveBefore = nullptr;
    QApplication::processEvents();
    // The blanks replace the last run's texts, so a later Show without clearing does not bring
    // them back, and setting the same text again is not skipped as unchanged.
    SetText1(" ");
    SetText2(" ");
    SetSubText(" ");
    SetSubText2(" ");
}

std::unique_ptr<TQDHLProgressQt> CreateProgressWindowEx(const std::string& caption, TProgressIcon icon,
                                                        const std::string& text, const std::string& text2, int max,
                                                        bool centerScreen, QWidget* owner, bool showNow,
                                                        int fixedWidth) {
    auto progress = std::make_unique<TQDHLProgressQt>(owner);
    progress->SetCaption(caption);
    progress->SetProgressIcon(icon);
    progress->CenterScreen = centerScreen;
    progress->SetWidth(fixedWidth);
    if (progress->Window()) {
        QFont bold = progress->Window()->lbStatus->font();
        bold.setBold(true);
        progress->Window()->lbStatus->setFont(bold);
    }
    progress->SetMax(max);
    // Show runs before the texts are set, so they go into the open window. With showNow false they
    // are stored, and a later Show that clears the text drops the first two lines.
    if (showNow) progress->Show(false);
    progress->SetText1(text);
    progress->SetText2(text2);
    return progress;
}

void HLInstallQtProgressWindows() {
    HLSetProgressWindowFactory([](THLDialogOwner owner, const std::string& caption, int max) {
        std::unique_ptr<TQDHLProgress> window =
            CreateProgressWindowEx(caption, piNone, "", "", max, false, static_cast<QWidget*>(owner), false);
        return window;
    });
}

THLProgressSteps HLProgressWindowSteps() {
    // Step and Done, and copies of them, share this one holder, so whichever ends the walk first
    // empties it for both.
    auto progress = std::make_shared<std::unique_ptr<TQDHLProgressQt>>();
    THLProgressSteps steps;
    steps.Step = [progress](const std::string& text, int position, int count) {
        if (position <= 1) progress->reset(); // a new walk, though the last one ended early
        if (!*progress) {
            // a window of its own: the windows it disables while it shows (its owner's among them) must not take
            // its "Abbruch" with them
            *progress = std::make_unique<TQDHLProgressQt>(nullptr);
            (*progress)->SetCaption("Fortschritt");
            (*progress)->SetCancelButtonVisible(true);
            (*progress)->SetMax(count);
            (*progress)->Show();
        }
        TQDHLProgressQt& p = **progress;
        p.SetText1(text);
        p.SetPosition(position);
        // Lets a click on "Abbruch" reach the cancel flag before it is read on the next line.
        p.ProcessMessages();
        // Copied before the reset below, which destroys the window that p refers to.
        const bool go_on = !p.GetCanceled();
        // With a count of 3 the window closes at step 3, or earlier on cancel; Done then finds
        // nothing left to close. The false returned after a cancel tells the caller to stop.
        if (!go_on || position >= count) progress->reset();
        return go_on;
    };
    steps.Done = [progress] { progress->reset(); };
    return steps;
}

} // namespace hl
