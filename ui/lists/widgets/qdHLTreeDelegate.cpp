#include "ui/lists/widgets/qdHLTreeDelegate.h"

#include "ui/lists/widgets/qdHLCustomTree.h"

#include "core/qdGraphicFuncs.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// The grey of the static texts.
const QColor kStaticTextColor(0x80, 0x80, 0x80);

QFont WithStyles(QFont font, THLFontStyles styles) {
    font.setBold(styles.Contains(fsBold));
    font.setItalic(styles.Contains(fsItalic));
    font.setUnderline(styles.Contains(fsUnderline));
    font.setStrikeOut(styles.Contains(fsStrikeOut));
    return font;
}

// The colour with its HLS lightness raised by 50 of 240.
TColor Lightened(TColor color) {
    const QColor c = HLQColor(color);
    const QColor light = QColor::fromHslF(std::max(0.0f, c.hslHueF()), c.hslSaturationF(),
                                          std::min(1.0f, c.lightnessF() + 50.0f / 240.0f));
    return RGBToColor(light.red(), light.green(), light.blue());
}

bool CurrentRow(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view) return option.state & QStyle::State_HasFocus;
    const QModelIndex current = view->currentIndex();
    return current.isValid() && current.row() == index.row() && current.parent() == index.parent();
}

// The gradient and the marks of the style under the cell's own drawing.
void PaintUnder(QPainter& painter, const QRect& cell, const THLCellStyle& style) {
    if (style.HasGradient()) DrawGradient(painter, cell, gtVertical, {style.GradientTop, style.GradientBottom});
    if (style.HasMark()) {
        const QRect strip = style.MarkWholeCell ? cell : QRect(cell.left(), cell.top(), 4, cell.height());
        DrawGradient(painter, strip, gtVertical, {style.MarkTop, style.MarkBottom});
    }
}

int ColumnWidth(const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (const auto* tree = qobject_cast<const QTreeView*>(option.widget))
        return tree->header()->sectionSize(index.column());
    return option.rect.width();
}

// Whether the column's header is a picture without a caption.
bool PictureColumn(const QAbstractItemModel& model, int column) {
    return !model.headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull() &&
           model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty();
}

} // namespace

void HLPaintCellDropDown(QPainter& painter, const QRect& cell, const QColor& color) {
    const int x = cell.right() - 9, y = cell.top() + cell.height() / 2 - 1;
    QPolygon arrow;
    arrow << QPoint(x, y) << QPoint(x + 6, y) << QPoint(x + 3, y + 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(arrow);
    painter.restore();
}

int HLWrappedRowHeight(const QFont& font, const QString& text, int width) {
    const QFontMetrics metrics(font);
    const int height =
        metrics.boundingRect(QRect(0, 0, std::max(1, width - 6), 100000), Qt::TextWordWrap, text).height() + 5;
    return height < 12 ? 17 : height;
}

QFont HLSmallListFont(QFont font) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(8, font.pixelSize() - 1));
    return font;
}

void HLPaintProgressBar(QPainter& painter, const QRect& cell, int percent, TColor color) {
    percent = std::clamp(percent, 0, 100);
    if (percent == 0) return;
    const QRect box = cell.adjusted(1, 1, -1, -1);
    painter.save();
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(Qt::white);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inner = box.adjusted(1, 1, -1, -1);
    const int width = static_cast<int>(std::lround(inner.width() * percent / 100.0));
    if (width > 0) {
        const TColor light = Lightened(color);
        DrawGradient(painter, QRect(inner.left(), inner.top(), width, inner.height()), gtVertical,
                     {light, ScaleColorLightness(light, 0.9)});
    }
    painter.restore();
}

bool TqdHLTreeDelegate::eventFilter(QObject* editor, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        // Consumed: the list must not take Enter for its own action (the row's dialog).
        const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QLineEdit*>(editor);
        if (key == Qt::Key_F2 || enter)
            if (auto* widget = qobject_cast<QWidget*>(editor)) {
                emit commitData(widget);
                // Enter goes on to the next cell in a grid (the view's rule); F2 stays
                emit closeEditor(widget,
                                 enter ? QAbstractItemDelegate::SubmitModelCache : QAbstractItemDelegate::NoHint);
                return true;
            }
        return QStyledItemDelegate::eventFilter(editor, event);
    });
}

void TqdHLTreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A picture column draws its cells' pictures alone: at its width the text beside would be an ellipsis.
    if (option->features & QStyleOptionViewItem::HasDecoration && !option->icon.isNull() && index.model() &&
        PictureColumn(*index.model(), index.column())) {
        option->text.clear();
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
    // An underlined sum or link without a text would be a lone "_".
    if (option->font.underline() && option->text.trimmed().isEmpty()) option->font.setUnderline(false);
    const QVariant value = index.data(TqdHLTreeModel::CellStyleRole);
    if (!value.isValid()) return;
    const THLCellStyle style = value.value<THLCellStyle>();
    if (style.SmallFont) option->font = HLSmallListFont(option->font);
    // The picture of the cell under the mouse, else of a selected row, when the style has one.
    const int picture = option->state & QStyle::State_MouseOver && style.ImageIndexHot >= 0 ? style.ImageIndexHot
                        : option->state & QStyle::State_Selected && style.ImageIndexSelected >= 0
                            ? style.ImageIndexSelected
                            : -1;
    if (picture >= 0 && style.ImageList == hlciButtons) {
        const TqdImageList* buttons = GetButtonImages(false);
        if (buttons) option->icon = buttons->Icon(picture);
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
    // Silver text on a selected row: the selection's text colour a quarter toward the selection, so that it stays
    // readable on the selection and still shows apart from the other rows' text.
    if (option->state & QStyle::State_Selected && style.FontColor == 0xC0C0C0) {
        const QPalette::ColorGroup group = option->state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const QColor text = option->palette.color(group, QPalette::HighlightedText);
        const QColor back = option->palette.color(group, QPalette::Highlight);
        const auto mix = [](int t, int b) { return (3 * t + b) / 4; };
        option->palette.setColor(
            group, QPalette::HighlightedText,
            QColor(mix(text.red(), back.red()), mix(text.green(), back.green()), mix(text.blue(), back.blue())));
    }
    if (style.Wrap) option->features |= QStyleOptionViewItem::WrapText;
    // The style's gradient is drawn under the cell: Qt draws no flat background over it.
    if (style.HasGradient() && !style.HasBackground()) option->backgroundBrush = Qt::NoBrush;
}

QSize TqdHLTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QVariant value = index.data(TqdHLTreeModel::CellStyleRole);
    const THLCellStyle style = value.isValid() ? value.value<THLCellStyle>() : THLCellStyle();
    // A view of uniform rows takes the first row's height for all: there every row has the list's height.
    const auto* tree = qobject_cast<const QTreeView*>(option.widget);
    const bool uniform = tree && tree->uniformRowHeights();
    int height = style.RowHeight > 0 && !uniform ? style.RowHeight : kHLTreeDefaultNodeHeight;
    // A wrapped text counts only in a shown column (a hidden one has no width).
    const int width = ColumnWidth(option, index);
    if (style.Wrap && !uniform && width > 0 && !(tree && tree->isColumnHidden(index.column()))) {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        height = std::max(height, HLWrappedRowHeight(opt.font, opt.text, width));
    }
    size.setHeight(height);
    return size;
}

void TqdHLTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant value = index.data(TqdHLTreeModel::CellStyleRole);
    const THLCellStyle style = value.isValid() ? value.value<THLCellStyle>() : THLCellStyle();
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    PaintUnder(*painter, option.rect, style);
    if (HLCellColorSet(style.ColorBox)) {
        QRect rest = opt.rect;
        HLPaintColorBox(*painter, rest, false, style.ColorBox);
        opt.rect.setLeft(rest.left());
    }
    const bool dropDown = style.DropDown && CurrentRow(option, index);
    if (dropDown) opt.rect.adjust(0, 0, -10, 0); // the text ends before the arrow
    const QString staticText = HLQ(style.StaticText);
    if (style.Progress <= 0 && staticText.isEmpty()) {
        const QWidget* widget = opt.widget;
        QStyle* qstyle = widget ? widget->style() : QApplication::style();
        qstyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (dropDown) HLPaintCellDropDown(*painter, option.rect, opt.palette.color(QPalette::Text));
        if (style.CornerMark) HLDrawCellCornerMark(painter, option.rect);
        return;
    }
    const QWidget* widget = opt.widget;
    QStyle* qstyle = widget ? widget->style() : QApplication::style();
    // The background, the selection and the picture as Qt draws them, then the bar, then the texts over it.
    // A list may keep the static text at the end of the cell's text too (copied, shown as the hint): drawn once.
    QString text = opt.text;
    if (!staticText.isEmpty() && text.endsWith(staticText)) text.chop(staticText.size());
    while (text.endsWith(' ')) text.chop(1);
    opt.text.clear();
    qstyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (style.Progress > 0) HLPaintProgressBar(*painter, opt.rect, style.Progress, style.ProgressColor);
    const QRect area = qstyle->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QFont staticFont = WithStyles(HLSmallListFont(option.font), style.StaticTextStyle);
    const QFontMetrics textMetrics(opt.font), staticMetrics(staticFont);
    const QString gap = text.isEmpty() || staticText.isEmpty() ? QString() : QString("  ");
    const int textWidth = textMetrics.horizontalAdvance(text + gap);
    const int total = textWidth + staticMetrics.horizontalAdvance(staticText);
    // The two texts as one line placed by the cell's alignment.
    int left = area.left();
    if (opt.displayAlignment & Qt::AlignRight)
        left = std::max(area.left(), area.right() - total);
    else if (opt.displayAlignment & Qt::AlignHCenter)
        left = std::max(area.left(), area.left() + (area.width() - total) / 2);
    painter->save();
    painter->setClipRect(area);
    painter->setFont(opt.font);
    // The text stays readable on the bar: the bar is light, so the view's text colour serves unless selected.
    painter->setPen(
        opt.palette.color(group, selected && style.Progress <= 0 ? QPalette::HighlightedText : QPalette::Text));
    const QRect line(left, area.top(), area.right() - left + 1, area.height());
    // A text wider than the cell is cut with "..." (the whole text is the hint).
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      textMetrics.elidedText(text, Qt::ElideRight, line.width()));
    if (!staticText.isEmpty() && line.width() > textWidth) {
        painter->setFont(staticFont);
        painter->setPen(selected ? opt.palette.color(group, QPalette::HighlightedText) : kStaticTextColor);
        painter->drawText(line.adjusted(textWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          staticMetrics.elidedText(staticText, Qt::ElideRight, line.width() - textWidth));
    }
    painter->restore();
    if (dropDown) HLPaintCellDropDown(*painter, option.rect, opt.palette.color(QPalette::Text));
    if (style.CornerMark) HLDrawCellCornerMark(painter, option.rect);
}

namespace {

class TListRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max({size.height(), kHLTreeDefaultNodeHeight, option.fontMetrics.height() + 6}));
        return size;
    }
};

} // namespace

void HLUseListRowHeight(QAbstractItemView* view) {
    view->setItemDelegate(new TListRowDelegate(view));
}

} // namespace hl
