#include "screens/timestamps/widgets/qdHLTimestampsDelegate.h"

#include "screens/timestamps/HLTimestampsRows.h"
#include "ui/qdFuncsQt.h"

#include <QApplication>
#include <QPainter>

namespace hl {

TqdHLTimestampsDelegate::TqdHLTimestampsDelegate(TqdHLTreeModel& model, const TqdHLTreeTimestampsBase& list,
                                                 THLTimestampCellContext ctx, QObject* parent)
    : TqdHLTreeDelegate(parent), fModel(model), fList(list), fCtx(std::move(ctx)) {}

void TqdHLTimestampsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const THLTreeNode* node = fModel.Node(index);
    const TTimestampRec* rec = HLTimestampRecOf(node);
    const std::string extra = rec ? HLTimestampStaticText(fList, fCtx, *rec, index.column()) : std::string();
    if (extra.empty()) {
        TqdHLTreeDelegate::paint(painter, option, index);
        return;
    }
    std::string cell = HLTimestampCellText(fList, fCtx, *rec, index.column());
    if (cell == " ") cell.clear();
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

bool HLTimestampsRowSpans(const THLTreeNode& node) {
    if (node.Value(0).empty() || node.Value(0) == " ") return false;
    for (std::size_t column = 1; column < node.Values.size(); ++column)
        if (!node.Values[column].empty() && node.Values[column] != " ") return false;
    return true;
}

namespace {

void SpanRows(TqdHLTreeView& view, TqdHLTreeModel& model, const QModelIndex& parent) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (const THLTreeNode* node = model.Node(index))
            view.setFirstColumnSpanned(row, parent, HLTimestampsRowSpans(*node));
        SpanRows(view, model, index);
    }
}

} // namespace

void HLTimestampsInstallDelegate(TqdHLCustomTree& tree, const TqdHLTreeTimestampsBase& list,
                                 THLTimestampCellContext ctx) {
    TqdHLTreeView* view = tree.View();
    TqdHLTreeModel* model = &tree.Model();
    view->setItemDelegate(new TqdHLTimestampsDelegate(*model, list, std::move(ctx), view));
    const auto span = [view, model] { SpanRows(*view, *model, QModelIndex()); };
    QObject::connect(model, &QAbstractItemModel::modelReset, view, span);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, span);
    span();
}

} // namespace hl
