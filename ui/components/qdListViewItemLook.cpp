/*
 * Gives a row the look stored on its first column: the delegate lets the base class fill the
 * option, then overrides text colour and font from the item's roles.
 */
#include "ui/components/qdListViewItemLook.h"

#include "ui/qdGraphicFuncsQt.h"

namespace hl {

QFont HLFontWithStyle(QFont font, int styleBits) {
    font.setBold((styleBits & 1) != 0);
    font.setItalic((styleBits & 2) != 0);
    font.setUnderline((styleBits & 4) != 0);
    font.setStrikeOut((styleBits & 8) != 0);
    return font;
}

void THLItemLookDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QModelIndex first = index.siblingAtColumn(0);
    const QVariant color = first.data(kItemLookColorRole);
    // Without a colour value the row counts as plain, and its active and style roles are not read.
    if (!color.isValid()) return;
    const bool selected = (option->state & QStyle::State_Selected) != 0;
    if (!selected && color.toInt() != -1) option->palette.setColor(QPalette::Text, HLQColor(color.toInt()));
    // Comes after the own colour so that silver replaces it; a missing active role reads as false
    // and also gives silver.
    if (!first.data(kItemLookActiveRole).toBool()) option->palette.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
    const int style = first.data(kItemLookStyleRole).toInt();
    if (style != 0) option->font = HLFontWithStyle(option->font, style);
}

} // namespace hl
