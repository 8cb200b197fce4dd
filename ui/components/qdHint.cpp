/*
 * Creates, measures, places and paints small hint windows and keeps track of them.
 * ShowHintWindowAt does the work for the other show functions: it prepares the text, refuses a
 * duplicate, builds or updates a window and corrects its position. ActivateHint stores the split
 * text and the size that paintEvent later relies on. Three globals are shared by all of this: the
 * list of timed windows, the current window and the number alive. The first two hold plain
 * pointers, so each way of dismissing or destroying a window has to take it out of them.
 */
#include "ui/components/qdHint.h"

#include "core/qdFuncsErrors.h"
#include "core/qdHLDialogsExt.h"

#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Windows are entered by the timed constructor alone and not owned by the list. It serves the
// duplicate check and the stacking in ShowHintWindowAt.
std::vector<TqdHintwindow*> gTimed;
TqdHintwindow* gCurrent = nullptr;
// Raised in Init and lowered in the destructor, so a window that is merely hidden still counts.
int gAlive = 0;

QRect Desktop() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Unlist(TqdHintwindow* window) {
    // Does nothing for a window that is not listed; time-out, click, release and destructor may
    // therefore all call it.
    gTimed.erase(std::remove(gTimed.begin(), gTimed.end(), window), gTimed.end());
}

} // namespace

TqdHintwindow::TqdHintwindow(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    Init(owner);
}

TqdHintwindow::TqdHintwindow(QWidget* owner, int timeOut) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    Init(owner);
    fTimer = new QTimer(this);
    fTimer->setSingleShot(true);
    // Only prepared here; the time starts to run in ActivateHint, when the window is shown.
    fTimer->setInterval(timeOut);
    HLConnect(fTimer, &QTimer::timeout, this, &TqdHintwindow::TimerFired);
    gTimed.push_back(this);
}

void TqdHintwindow::Init(QWidget*) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Lets what lies behind show through at the corners outside the rounded frame.
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName("qdHintwindow");
    QFont f = QApplication::font();
    f.setPointSize(9);
    setFont(f);
    // Replaces the unscaled defaults of the members by values for the window's screen, so
    // ActivateHint uses both maxima without scaling them again.
    MaxBreite = Scale(350);
    MaxHoehe = Scale(600);
    ++gAlive;
    gCurrent = this;
}

TqdHintwindow::~TqdHintwindow() {
    Unlist(this);
    if (gCurrent == this) gCurrent = nullptr;
    --gAlive;
}

int TqdHintwindow::AliveCount() {
    return gAlive;
}
TqdHintwindow* TqdHintwindow::Current() {
    return gCurrent;
}
const std::vector<TqdHintwindow*>& TqdHintwindow::TimedWindows() {
    return gTimed;
}

int TqdHintwindow::Scale(int x) const {
    const QScreen* s = screen();
    return HLHintScale(x, s ? static_cast<int>(std::lround(s->logicalDotsPerInch())) : 96);
}

QRect TqdHintwindow::CalcHintRect(int maximumWidth, const QString& hint) const {
    const QFontMetrics metrics(font());
    // The height of 100000 stands for no limit, so only the width makes the text wrap. The two
    // spaces add a little room at the end of the line.
    QRect r = metrics.boundingRect(QRect(0, 0, Scale(maximumWidth), 100000), Qt::TextWordWrap | Qt::TextExpandTabs,
                                   hint + "  ");
    r.moveTopLeft(QPoint(0, 0));
    r.setRight(r.right() + Scale(6) + (HintStyle != hsNone ? Scale(32) : 0));
    r.setBottom(r.bottom() + Scale(2));
    return r;
}

void TqdHintwindow::SetRawText(const QString& text) {
    // Header, markup and window size stay as they were; only the body drawn changes.
    fBody = text;
    update();
}

void TqdHintwindow::ActivateHint(const QRect& rect, const QString& hint) {
    // A window can be activated more than once, so the mark of an earlier cut is cleared first.
    fMaxHReached = false;
    fMarkup = HLHintApplyMarkup(hint.toStdString());
    fHeader = HLQLines(fMarkup.Header);
    fBody = HLQLines(fMarkup.Body);
    // First the natural size, wrapped only at a generous width; the cases below narrow it and
    // measure again.
    QRect r = CalcHintRect(800, fBody);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int headerWidth = fHeader.isEmpty() ? 0 : Scale(8) + boldMetrics.horizontalAdvance(fHeader);
    const int headerHeight = fHeader.isEmpty() ? 0 : Scale(12) + boldMetrics.height();
    int width = std::max(r.width() + Scale(25), headerWidth + Scale(35));
    // The measured height grows with the font (size / 8), and never below one line or the style picture within
    // the margins that the painting keeps.
    int height = static_cast<int>(std::lround((r.height() + Scale(6) + headerHeight) * font().pointSizeF() / 8.0));
    const int picture = HintStyle != hsNone ? Scale(20) : 0;
    height = std::max(height, Scale(8) + std::max(QFontMetrics(font()).height(), picture) + Scale(6) + headerHeight);
    const QFontMetrics metrics(font());
    // Height of the body wrapped for a given window width. 28 go to the margins and another 28 to
    // the style picture: a window 356 wide with a picture leaves 300 for the text. At least 10 are
    // kept for a very narrow window.
    const auto measured = [&](int w) {
        const int textWidth = w - 28 - (HintStyle != hsNone ? 28 : 0);
        return metrics
                   .boundingRect(QRect(0, 0, std::max(textWidth, 10), 100000), Qt::TextWordWrap | Qt::TextExpandTabs,
                                 fBody)
                   .height() +
               metrics.height() + 10 + headerHeight;
    };
    // Cuts the height and remembers the cut, which makes paintEvent draw whole lines and the dots.
    const auto limit = [&](int h, int maxHeight) {
        if (h > maxHeight) {
            fMaxHReached = true;
            return maxHeight;
        }
        return h;
    };
    // A fixed width comes before the maximum width; the natural size is used only when neither
    // applies. FesteBreite is scaled here, MaxBreite was scaled in Init.
    if (FesteBreite > 0) {
        width = Scale(FesteBreite) + 6;
        height = limit(measured(width), MaxHoehe);
    } else if (MaxBreite < width) {
        width = MaxBreite + 6;
        height = limit(measured(width), MaxHoehe);
    } else {
        height = limit(height, MaxHoehe);
    }
    if (!fHeader.isEmpty()) height += 12;
    QRect target(rect.topLeft(), QSize(width, height));
    // With MaxY 700 a window 100 high at top 650 would end at 749 and is moved up to 600.
    if (MaxY >= 0 && target.bottom() > MaxY) target.moveTop(MaxY - height);
    const QRect desktop = Desktop();
    if (target.bottom() > desktop.bottom()) target.moveBottom(desktop.bottom());
    if (target.right() > desktop.right()) target.moveRight(desktop.right());
    // The left edge is corrected last, so a window wider than the desktop shows the beginning of
    // its text.
    if (target.left() < desktop.left()) target.moveLeft(desktop.left());
    setGeometry(target);
    show();
    raise();
    if (fTimer) fTimer->start();
    update();
}

void TqdHintwindow::TimerFired() {
    // The window is only taken out of the bookkeeping and hidden; whoever holds the pointer can
    // still use it and has to free it.
    Unlist(this);
    if (gCurrent == this) gCurrent = nullptr;
    hide();
}

void TqdHintwindow::mousePressEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // Without this the time-out would still fire for a window already dismissed.
        if (fTimer) fTimer->stop();
        Unlist(this);
        if (gCurrent == this) gCurrent = nullptr;
        hide();
        event->accept();
    });
}

void TqdHintwindow::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without a style the background is white, whatever Color says.
        const TColor background = HintStyle == hsNone ? clWhite : Color;
        QRectF frame(1.5, 1.5, width() - 4, height() - 4);
        QPainterPath path;
        path.addRoundedRect(frame, 5, 5);
        p.fillPath(path, HLQColor(background));
        p.setPen(HLQColor(DarkenColor(background, 120)));
        p.drawPath(path);
        QRect text = rect().adjusted(Scale(8), Scale(8), -Scale(8), -Scale(4));
        const std::string picture = HLHintStyleResource(HintStyle);
        if (!picture.empty()) {
            const int size = Scale(20);
            p.drawPixmap(QRect(text.left(), text.top(), size, size), HLIconByResourceName(picture).pixmap(size, size));
            text.setLeft(text.left() + size + Scale(8));
        }
        p.setPen(Qt::black);
        if (!fHeader.isEmpty()) {
            QFont bold = font();
            bold.setBold(true);
            p.setFont(bold);
            // Measured while the bold font is set; the body then starts below the space the header
            // really takes.
            const QRect used = p.boundingRect(text, Qt::AlignLeft | Qt::AlignTop, fHeader);
            p.drawText(text, Qt::AlignLeft | Qt::AlignTop, fHeader);
            p.setFont(font());
            text.setTop(used.bottom() + Scale(4));
        }
        if (!fBody.isEmpty()) {
            // A text cut at the maximum height ends above the mark that shows the cut.
            if (fMaxHReached) {
                text.setBottom(height() - Scale(14) - 2);
                const int spacing = QFontMetrics(font()).lineSpacing();
                // Rounded down to whole lines, so that none is cut through: 100 high with a line
                // spacing of 15 gives 90, six lines. One line is kept in any case.
                text.setHeight(std::max(spacing, text.height() / spacing * spacing));
            }
            // The clip is lifted again before the dots are drawn, since they stand below the
            // body's area.
            p.save();
            p.setClipRect(text);
            p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, fBody);
            p.restore();
            if (fMaxHReached)
                p.drawText(QRect(0, 0, width() - Scale(10), height() - Scale(3)), Qt::AlignRight | Qt::AlignBottom,
                           "...");
        }
    });
}

// --- the hint functions ------------------------------------------------------------------------

TqdHintwindow* ShowHintWindowAt(int x, int y, const std::string& text, int timeOut, THintStyle style, int fixedWidth,
                                QWidget* ownerForm, TColor color, TqdHintwindow* update, int maxY, bool noOwner) {
    const std::string prepared = HLHintPrepareText(text);
    // Left out for an update, because the window to be updated may itself be in the list. For a
    // new hint the caller has to expect null here.
    if (!update) {
        std::vector<THintPlacement> shown;
        for (TqdHintwindow* w : gTimed) shown.push_back({w->y(), w->height(), w->Markup()});
        if (HLHintAlreadyShown(shown, prepared)) return nullptr;
    }
    QWidget* owner = ownerForm;
    // Only a hint centred both ways looks for the active window as its owner; with coordinates
    // given, ownerForm is taken as it is.
    if (x == -1 && y == -1) {
        if (noOwner)
            owner = nullptr;
        else if (!owner) {
            QWidget* active = QApplication::activeWindow();
            owner = active && active->isVisible() ? active : nullptr;
        }
    }
    TqdHintwindow* window = update;
    // With a time-out of 0 the window gets no timer and is not listed, so later hints neither
    // count it as a duplicate nor stack against it.
    if (!window) window = timeOut == 0 ? new TqdHintwindow(owner) : new TqdHintwindow(owner, HLHintTimeOut(timeOut));
    window->MaxY = maxY;
    window->FesteBreite = fixedWidth;
    window->Color = color == -1 ? clWhite : color;
    // Style and width have to be set before anything is measured, as CalcHintRect and ActivateHint
    // read them.
    window->HintStyle = style;

    const bool ownerVisible = owner && owner->isVisible();
    const QRect desktop = Desktop();
    int measuring = ownerVisible ? owner->width() : desktop.width();
    if (fixedWidth >= 1 && fixedWidth <= measuring) measuring = fixedWidth;
    // Measures the body alone for a first position; ActivateHint works out the final size itself,
    // header included.
    const QRect size = window->CalcHintRect(measuring, HLQLines(HLHintApplyMarkup(prepared).Body));
    const QRect ownerFrame = ownerVisible ? owner->window()->geometry() : desktop;
    const bool centredX = x == -1;
    // An owner at 100 that is 800 wide and a hint of 300 give x = 350.
    if (x == -1) x = ownerFrame.left() + (ownerFrame.width() - size.width()) / 2;
    if (y == -1)
        y = ownerFrame.top() + (ownerFrame.height() - size.height()) / 2;
    else {
        // Only a given y is stacked. The new window was listed by its constructor already and must
        // not be stacked against itself.
        std::vector<THintPlacement> shown;
        for (TqdHintwindow* w : gTimed)
            if (w != window && w->isVisible()) shown.push_back({w->y(), w->height(), {}});
        y = HLHintStackedTop(shown, y);
    }
    // An update keeps the window's size, its row and the running time-out; only the text and x
    // change.
    if (update) {
        window->SetRawText(HLQ(prepared));
        window->move(x, window->y());
        return window;
    }
    window->ActivateHint(QRect(x, y, size.width(), size.height()), HLQ(prepared));
    // Centred again with the real width, which may differ from the one measured above.
    if (centredX) window->move(ownerFrame.left() + (ownerFrame.width() - window->width()) / 2, window->y());
    if (window->geometry().right() > desktop.right()) window->move(desktop.right() - window->width() - 1, window->y());
    if (window->geometry().bottom() > desktop.bottom())
        window->move(window->x(), desktop.bottom() - window->height() - 1);
    window->update();
    return window;
}

TqdHintwindow* ShowHintWindow(const std::string& text, int timeOut, THintStyle style, int fixedWidth,
                              QWidget* ownerForm, TqdHintwindow* update, int maxY, bool noOwner) {
    return ShowHintWindowAt(-1, -1, text, timeOut, style, fixedWidth, ownerForm, -1, update, maxY, noOwner);
}

TqdHintwindow* ShowControlHint(QWidget* control, const std::string& text, int timeOut, THintStyle style,
                               int fixedWidth) {
    const std::string shown = text.empty() ? control->toolTip().toStdString() + "\r" : text;
    const QPoint at =
        control->isWindow() ? control->mapToGlobal(QPoint(0, 0)) : control->mapToGlobal(QPoint(0, control->height()));
    return ShowHintWindowAt(at.x(), at.y(), shown, timeOut, style, fixedWidth, nullptr, -1, nullptr, -1, true);
}

void ReplaceHintWindowText(TqdHintwindow*& window, const std::string& text) {
    if (!window) return;
    // Everything needed for the new window is read before the old one is freed.
    const QPoint at = window->pos();
    const THintStyle style = window->HintStyle;
    const int fixed = window->FesteBreite;
    FreeHintWindow(window, false);
    // The new window is untimed and has to be freed by the holder. The pointer is null afterwards
    // if an identical timed hint is showing.
    window =
        ShowHintWindowAt(at.x(), at.y(), text.empty() ? " " : text, 0, style, fixed, nullptr, -1, nullptr, -1, true);
}

void ReleaseHintWindow(TqdHintwindow* window, bool refresh) {
    if (!window) return;
    // The object lives on. If it is activated again it is shown and timed, but not listed again,
    // as only the constructor does that.
    Unlist(window);
    if (window->fTimer) window->fTimer->stop();
    window->hide();
    if (gCurrent == window) gCurrent = nullptr;
    if (refresh)
        if (QWidget* active = QApplication::activeWindow()) active->update();
}

// Takes the pointer by reference so that the caller's own variable is null afterwards; a null
// pointer is accepted.
void FreeHintWindow(TqdHintwindow*& window, bool refresh) {
    ReleaseHintWindow(window, refresh);
    delete window;
    window = nullptr;
}

void ReleaseAllHintWindows() {
    ReleaseHintWindow(gCurrent, false);
    // Walks over a copy, because each release erases its window from gTimed.
    const std::vector<TqdHintwindow*> timed = gTimed;
    for (TqdHintwindow* w : timed) ReleaseHintWindow(w, false);
}

void HLHintWindowsAtExit() {
    // Releasing deletes nothing, so gAlive still tells how many windows were never freed.
    ReleaseAllHintWindows();
    if (gAlive > 0 && IsDeveloperWorkstation())
        HLShowInfoMessage("Meldung an den Entwickler\r\n\r\n" + std::to_string(gAlive) +
                          " TqdHintwindows wurden noch nicht freigegeben.");
}

void HideCurrentHintWindow() {
    // Unlike a release, this leaves the window current and listed, and its timer runs on.
    if (gCurrent) gCurrent->hide();
}

} // namespace hl
