/*
 * Measures captions, list lines and tabs in their fonts and sets widths, positions and hint
 * windows from the result. Qt supplies the measurements, and functions such as HLComboDropWidth
 * and HLRotatedBounds turn them into sizes. Apart from the event filter of the tab widgets nothing
 * is watched: a width holds for the items and font at the time of the call, so the caller repeats
 * the call after a change. A null widget is ignored, except by the hint functions, which look for
 * another form.
 */
#include "ui/components/qdFuncsControlsQt.h"

#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHint.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace hl {

namespace {

// Measured in the font of the drop-down view, which can differ from that of the box. An empty
// combo gives 0.
int WidestItem(const QComboBox* combo) {
    const QFontMetrics metrics(combo->view() ? combo->view()->font() : combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    return widest;
}

// The minimum goes back to 0 when the box is wide enough, which removes one set earlier for longer
// items. With a box of 120, a width of 180 is set as it is and a width of 100 gives 0.
void SetDropWidth(QComboBox* combo, int width) {
    if (QAbstractItemView* view = combo->view()) view->setMinimumWidth(width > combo->width() ? width : 0);
}

} // namespace

void SetEditTextSilently(QLineEdit* edit, const QString& text) {
    if (!edit) return;
    // Blocks every signal of the edit until the function returns; a block the caller had set
    // before stays in force.
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void AdjustComboBoxExDropWidth(QComboBox* combo) {
    if (!combo) return;
    bool images = false;
    // One item with an icon is enough to count the icon width for the whole list.
    for (int i = 0; i < combo->count() && !images; ++i) images = !combo->itemIcon(i).isNull();
    SetDropWidth(combo, HLComboDropWidth(WidestItem(combo), images ? combo->iconSize().width() : 16, combo->width()));
}

void AdjustComboDropWidth(QComboBox* combo) {
    if (!combo) return;
    SetDropWidth(combo, HLComboDropWidth(WidestItem(combo), 16, combo->width()));
}

int SetCheckListScrollWidth(QListWidget* list) {
    if (!list) return 0;
    const QFontMetrics metrics(list->font());
    int widest = 0;
    // This pass only measures, because the second needs the widest of all lines. A text of 100
    // with an icon of 16 and an indicator of 13 needs 100 + 20 + 17 = 137.
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        int width = metrics.horizontalAdvance(item->text());
        if (!item->icon().isNull()) width += list->iconSize().width() + 4;
        if (item->data(Qt::CheckStateRole).isValid())
            width += list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + 4;
        widest = std::max(widest, width);
    }
    const int scrollWidth = HLCheckListScrollWidth(
        widest, list->frameWidth(), list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    // The view's content is as wide as its widest item: giving every line that width sets the scroll range.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // An item without a size hint reports a height of -1, so the font's height plus 2 applies;
        // a taller hint is kept.
        item->setSizeHint(QSize(scrollWidth, std::max(item->sizeHint().height(), metrics.height() + 2)));
    }
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    return scrollWidth;
}

THLSize GetAverageCharSize(const QFontMetrics& metrics) {
    const QString sample = QString::fromLatin1(kAverageCharSample);
    return HLAverageCharSize(metrics.horizontalAdvance(sample), metrics.boundingRect(sample).height());
}

TqdHintwindow* ShowHintMessage(int left, int top, const std::string& text, TColor color, QWidget* form) {
    if (!form) form = QApplication::activeWindow();
    if (!form) form = HLMainForm();
    auto* hint = new TqdHintwindow(form);
    hint->Color = color == -1 ? HLTColor(QApplication::palette().color(QPalette::ToolTipBase)) : color;
    const bool visible = form && form->isVisible();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect outer = visible ? form->window()->geometry() : desktop;
    const QString lines = HLQLines(text);
    const QRect size = hint->CalcHintRect(outer.width(), lines);
    // Remembered because left and top are overwritten below, while the second centring still has
    // to know the axes. In a form at 100 and 800 wide, a hint measured at 200 starts at 400; if
    // the window comes out 220 wide, it moves to 390.
    const bool centreX = left == -1, centreY = top == -1;
    if (centreX) left = outer.left() + (outer.width() - size.width()) / 2;
    if (centreY) top = outer.top() + (outer.height() - size.height()) / 2;
    hint->ActivateHint(QRect(QPoint(left, top), size.size()), lines);
    // Centred by the size the window took with its margins and picture.
    if (centreX) hint->move(outer.left() + (outer.width() - hint->width()) / 2, hint->y());
    if (centreY) hint->move(hint->x(), outer.top() + (outer.height() - hint->height()) / 2);
    return hint;
}

TqdHintwindow* ShowHintMessageCentered(const std::string& text, QWidget* form) {
    return ShowHintMessage(-1, -1, text, -1, form);
}

THLSize HLCaptionBounds(const QString& caption, const QFont& font, int orientation, bool wordWrap, int wrapWidth) {
    const QFontMetrics metrics(font);
    const int flags = Qt::TextExpandTabs | (wordWrap ? Qt::TextWordWrap : 0);
    // Without wrapping, 0x7FFF leaves the line practically unlimited. With wrapping, a label that
    // has no width yet is measured at 1.
    const QRect measured =
        metrics.boundingRect(QRect(0, 0, wordWrap ? std::max(wrapWidth, 1) : 0x7FFF, 0x7FFF), flags, caption);
    return HLRotatedBounds(measured.width(), measured.height(), orientation);
}

void HLAdjustLabelBounds(QWidget* label, const QString& caption, int orientation, bool wordWrap,
                         Qt::Alignment alignment) {
    if (!label) return;
    const THLSize bounds = HLCaptionBounds(caption, label->font(), orientation, wordWrap, label->width());
    // Read before the resize, which moves the right edge. right() is the last column inside the
    // label, hence the + 1 below: a label at 50 and 100 wide ends at 149, and at a new width of 60
    // it moves to 90.
    const int right = label->geometry().right();
    label->resize(bounds.Width, bounds.Height);
    if (orientation == 0 && (alignment & Qt::AlignRight)) label->move(right - bounds.Width + 1, label->y());
}

namespace {

// Sets the tab widget's minimum width to its tab bar's width whenever the bar lays out again.
class TTabsInView final : public QObject {
public:
    // The tab widget is the parent and so deletes the filter.
    explicit TTabsInView(QTabWidget* tabs) : QObject(tabs), fTabs(tabs) { tabs->tabBar()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::LayoutRequest || type == QEvent::FontChange) Fit();
        return QObject::eventFilter(watched, event);
    }
    void Fit() {
        const int needed = fTabs->tabBar()->sizeHint().width() + 4;
        // The minimum only grows, so hiding tabs does not narrow the widget. Returning here also
        // ends the cycle when the new minimum makes the bar lay out again.
        if (fTabs->minimumWidth() >= needed) return;
        fTabs->setMinimumWidth(needed);
        // a window with a minimum width of its own takes the width its layout needs now
        QWidget* window = fTabs->window();
        if (window && window != fTabs && window->layout()) {
            const int least = window->layout()->totalMinimumSize().width();
            if (window->minimumWidth() < least) window->setMinimumWidth(least);
        }
    }

private:
    QTabWidget* fTabs;
};

} // namespace

// The direct Fit covers tabs that are already there; later changes arrive through the filter.
void HLKeepTabsInView(QTabWidget* tabs) {
    if (!tabs) return;
    (new TTabsInView(tabs))->Fit();
}

void HLSetTabChain(std::initializer_list<QWidget*> chain) {
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        // Moves on only for a real widget, so that a, null, c links a directly to c.
        previous = w;
    }
}

} // namespace hl
