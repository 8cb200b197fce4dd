#pragma once
// The look of the rows and nodes that carry a data item: text colour (-1 the view's), silver while inactive,
// and the font style bits (1 bold, 2 italic, 4 underline, 8 struck out).
#include <QFont>
#include <QStyledItemDelegate>

namespace hl {

// The item's look as the delegate paints it; the view stores it in the first column.
inline constexpr int kItemLookColorRole = Qt::UserRole + 40;  // int colour, -1 = default
inline constexpr int kItemLookActiveRole = Qt::UserRole + 41; // bool
inline constexpr int kItemLookStyleRole = Qt::UserRole + 42;  // int font-style bits

QFont HLFontWithStyle(QFont font, int styleBits);

class THLItemLookDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace hl
