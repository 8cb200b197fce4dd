/*
 * Lists the buttons of up to two toolbars as rows of icon and text, and opens that list in a
 * pop-up of fitting size. ShowToolbarLegend first attaches the toolbars, then measures the widest
 * entry and counts the entries, and from these gets the column count and the window size. Painting
 * walks the actions afresh each time, so the legend follows their current icons, texts and enabled
 * state. The toolbars are held by guarded pointers, and one that is destroyed simply drops out.
 */
#include "ui/components/qdToolbarLegende.h"

#include "core/HLKeyNames.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace hl {
namespace {

// Decides what counts as a row, both for the texts and for the button count that sets the window
// size.
bool IsEntry(const QAction* a) {
    return a->isVisible() && !a->isSeparator();
}

// The holding window: closes on a key, a click or when it loses the activation.
class TLegendWindow : public QWidget {
public:
    // Qt closes a popup by itself on a click outside it. The translucent background keeps the area
    // outside the legend's rounded corners from showing as a square.
    TLegendWindow(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowTitle(QString(" ") + QString::fromUtf8(kToolbarLegendCaption));
    }

protected:
    void keyPressEvent(QKeyEvent*) override { close(); }
};

} // namespace

TqdToolbarLegende::TqdToolbarLegende(QWidget* parent) : QWidget(parent) {
    QPalette p = palette();
    // paintEvent fills the rounded rectangle with this colour.
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TqdToolbarLegende::SetToolbar(QToolBar* toolbar) {
    fToolbar = toolbar;
    update();
}

void TqdToolbarLegende::SetToolbarFilter(QToolBar* toolbar) {
    fToolbarFilter = toolbar;
    update();
}

void TqdToolbarLegende::SetColumns(int columns) {
    // At least 1, since paintEvent divides by the column count.
    fColumns = std::max(1, columns);
    update();
}

void TqdToolbarLegende::SetCaption(const QString& caption) {
    fCaption = caption;
    update();
}

QList<QAction*> TqdToolbarLegende::Actions() const {
    QList<QAction*> actions;
    if (fToolbar) actions += fToolbar->actions();
    if (fToolbarFilter) actions += fToolbarFilter->actions();
    return actions;
}

QStringList TqdToolbarLegende::EntryTexts() const {
    QStringList texts;
    // Without a tooltip of its own an action reports its stripped text, so a tooltip equal to
    // iconText is passed on as empty to avoid naming the button twice. The '&' that marks a
    // mnemonic is removed ("&Open" gives "Open"). PortableText gives the same key names in every
    // locale, a fixed input for HLGermanKeyText.
    for (QAction* a : Actions())
        if (IsEntry(a))
            texts << QString::fromStdString(
                HLLegendEntryText(a->toolTip() == a->iconText() ? std::string() : a->toolTip().toStdString(),
                                  QString(a->text()).remove('&').toStdString(),
                                  HLGermanKeyText(a->shortcut().toString(QKeySequence::PortableText).toStdString())));
    return texts;
}

int TqdToolbarLegende::ImageHeight() const {
    return fToolbar ? fToolbar->iconSize().height() : 16;
}

int TqdToolbarLegende::WidestEntry() const {
    int widest = 0;
    // Text width plus icon, the gap of 6 that paintEvent leaves between them, the column space and
    // 4 spare: a text of 100 with a 16-pixel icon and the default space of 12 gives 138.
    for (const QString& t : EntryTexts())
        widest = std::max(widest, fontMetrics().horizontalAdvance(t) + ImageHeight() + 6 + ColumnSpace + 4);
    return widest;
}

void TqdToolbarLegende::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::gray);
        p.setBrush(palette().color(QPalette::Window));
        // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing does
        // not blur its straight sides.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (!fToolbar) {
            p.setPen(Qt::black);
            p.drawText(rect().adjusted(12, 10, -4, -4), Qt::AlignLeft | Qt::TextWordWrap,
                       QString::fromUtf8(kToolbarLegendNoToolbar));
            return;
        }
        const int left = 12;
        int top = 10;
        // With a width of 400, 2 columns and a space of 12 this is (400 - 12) / 2 - 12 = 182: the
        // columns start at 12 and 206, and the second ends at 388.
        const int columnWidth = (width() - 12) / fColumns - (fColumns > 1 ? ColumnSpace : 0);
        if (!fCaption.trimmed().isEmpty()) {
            QFont bold = font();
            bold.setBold(true);
            bold.setPointSize(11);
            p.setFont(bold);
            p.setPen(Qt::black);
            const QFontMetrics fm(bold);
            // drawText with a point takes the baseline, hence the ascent. The rows then start one
            // and a half line heights below 6: a font height of 20 gives 36.
            p.drawText(QPoint(12, 6 + fm.ascent()), fCaption);
            top = 6 + fm.height() * 3 / 2;
            p.setFont(font());
        }
        const int image = ImageHeight();
        const int rowHeight = HLLegendRowHeight(image), step = HLLegendRowStep(image);
        const int firstTop = top;
        int x = left, y = top;
        bool entryBefore = false, separatorPending = false;
        const QStringList texts = EntryTexts();
        // Index into texts. It advances only for drawn entries, so this loop must skip the same
        // actions as IsEntry, or the texts move to the wrong icons.
        int entry = 0;
        for (QAction* a : Actions()) {
            if (!a->isVisible()) continue;
            if (a->isSeparator()) {
                // A separator is only noted and drawn with the next entry. Leading and trailing
                // ones therefore leave no line, and several in a row leave one.
                separatorPending = entryBefore;
                continue;
            }
            // Starts the next column when the row would reach into the last 4 pixels: with a
            // height of 200 and rows of 20, y = 176 still fits and 177 does not. A single column
            // just runs on, and the check against firstTop gives each column at least one row even
            // in a very low window.
            if (y + rowHeight > height() - 4 && fColumns > 1 && y > firstTop) {
                const int gap = x + columnWidth + ColumnSpace / 2;
                p.setPen(QColor(0xC0, 0xC0, 0xC0));
                p.drawLine(gap, firstTop, gap, height() - rowHeight / 2);
                x += columnWidth + ColumnSpace;
                y = firstTop;
                // The column line already divides the groups, so no separator is drawn at the top
                // of a new column.
                separatorPending = false;
            }
            if (ShowSeperators && separatorPending) {
                p.setPen(QColor(0xF1, 0xF1, 0xF1));
                const int ly = y - rowHeight * 3 / 10;
                p.drawLine(x, ly, x + columnWidth, ly);
            }
            separatorPending = false;
            a->icon().paint(&p, QRect(x, y + 1, image, image));
            const QRect textRect(x + image + 6, y, columnWidth - image - 6, rowHeight);
            p.setPen(a->isEnabled() ? Qt::black : Qt::gray);
            p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       fontMetrics().elidedText(texts.value(entry), Qt::ElideRight, textRect.width()));
            ++entry;
            entryBefore = true;
            y += step;
        }
    });
}

void TqdToolbarLegende::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        QWidget::mouseReleaseEvent(event);
        // Closes the window around the legend, but not a legend that is a top-level window itself.
        if (CloseOnClick && window() != this) window()->close();
    });
}

// Note the parameter order: y comes before x here, while HLLegendPlace takes x first.
QWidget* ShowToolbarLegend(QToolBar* toolbar, QToolBar* toolbarFilter, QWidget* owner, int kind, int y, int x) {
    if (toolbar == nullptr) return nullptr;
    auto* window = new TLegendWindow(owner != nullptr ? owner->window() : toolbar->window());
    auto* legend = new TqdToolbarLegende(window);
    legend->SetToolbar(toolbar);
    legend->SetToolbarFilter(toolbarFilter);
    legend->CloseOnClick = true;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(legend);
    int buttons = 0;
    for (QToolBar* t : {toolbar, toolbarFilter})
        if (t != nullptr)
            for (QAction* a : t->actions()) buttons += IsEntry(a) ? 1 : 0;
    const QScreen* screen = toolbar->screen() != nullptr ? toolbar->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Measured after both toolbars are set, because WidestEntry and ImageHeight read them.
    const TqdLegendSize size = HLLegendSize(legend->WidestEntry(), buttons, legend->ImageHeight(), area.width());
    legend->SetColumns(size.Columns);
    TqdLegendRect place;
    // Without a usable position the given kind is ignored and the legend goes below the toolbar
    // with kind 1.
    if (x < 0 || y < 0) {
        const QPoint at = toolbar->mapToGlobal(QPoint(0, toolbar->height() + 4));
        place = HLLegendPlace(1, at.x(), at.y(), size.Width, size.Height,
                              {area.x(), area.y(), area.width(), area.height()});
    } else {
        place = HLLegendPlace(kind, x, y, size.Width, size.Height, {area.x(), area.y(), area.width(), area.height()});
    }
    window->setGeometry(place.Left, place.Top, place.Width, place.Height);
    window->show();
    return window;
}

} // namespace hl
