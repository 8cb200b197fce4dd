#include "screens/timestamps/widgets/qdHLTimestampsDelegate.h"

#include "ui/qdFuncsQt.h"

#include <QApplication>
#include <QPainter>

namespace hl {

void TqdHLTimestampsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // The texts as the model gives them: the cell's value, which ends with the static text of the cell style.
    const QVariant value = index.data(TqdHLTreeModel::CellStyleRole);
    const std::string extra = value.isValid() ? value.value<THLCellStyle>().StaticText : std::string();
    if (extra.empty()) {
        TqdHLTreeDelegate::paint(painter, option, index);
        return;
    }
    std::string cell = index.data().toString().toStdString();
    if (cell.ends_with(extra)) cell.resize(cell.size() - extra.size());
    while (!cell.empty() && cell.back() == ' ') cell.pop_back();
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setClipRect(text);
    // The cell text in the row's font, the static text behind it after two blanks in the normal font.
    const QString cellText = HLQ(cell);
    QFontMetrics cellMetrics(opt.font);
    const int cellWidth = cell.empty() ? 0 : cellMetrics.horizontalAdvance(cellText + "  ");
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      cellMetrics.elidedText(cellText, Qt::ElideRight, text.width()));
    QFont plain = opt.font;
    plain.setBold(false);
    QFontMetrics plainMetrics(plain);
    const QRect rest = text.adjusted(cellWidth, 0, 0, 0);
    if (rest.width() > 0) {
        painter->setFont(plain);
        painter->setPen(selected ? opt.palette.color(group, QPalette::HighlightedText)
                                 : opt.palette.color(QPalette::Disabled, QPalette::Text));
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          plainMetrics.elidedText(HLQ(extra), Qt::ElideRight, rest.width()));
    }
    painter->restore();
}

void HLTimestampsInstallDelegate(TqdHLCustomTree& tree) {
    tree.View()->setItemDelegate(new TqdHLTimestampsDelegate(tree.View()));
}

} // namespace hl
