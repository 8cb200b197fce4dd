/*
 * Lays items out as a plain horizontal box while they fit and breaks them into rows when they do
 * not. heightForWidth and setGeometry make the same decision through FitsInOneRow and share one
 * walk in Arrange, so the height promised and the rows placed agree.
 */
#include "ui/components/qdHLWrapBox.h"

#include <QWidget>

#include <algorithm>

namespace hl {

QSize TqdHLWrapBox::minimumSize() const {
    int width = 0;
    for (int i = 0; i < count(); ++i)
        if (QLayoutItem* item = itemAt(i); !item->isEmpty() && !item->spacerItem())
            width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), QHBoxLayout::minimumSize().height());
}

bool TqdHLWrapBox::FitsInOneRow(int width) const {
    return QHBoxLayout::sizeHint().width() <= width;
}

int TqdHLWrapBox::heightForWidth(int width) const {
    if (FitsInOneRow(width)) return QHBoxLayout::sizeHint().height();
    return Arrange(QRect(0, 0, width, 0), false);
}

void TqdHLWrapBox::setGeometry(const QRect& rect) {
    if (FitsInOneRow(rect.width())) return QHBoxLayout::setGeometry(rect);
    // The base version only records the rectangle; the one of QHBoxLayout would place the items in
    // a single row.
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TqdHLWrapBox::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing() >= 0 ? spacing() : 6;
    int x = area.x(), y = area.y(), rowHeight = 0;
    const auto newRow = [&] {
        x = area.x();
        y += rowHeight + gap;
        rowHeight = 0;
    };
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (item->spacerItem()) {
            if (x > area.x()) newRow(); // the groups on both sides of the stretch on rows of their own
            continue;
        }
        if (item->isEmpty()) continue;
        // An item wider than the area is narrowed to it.
        const QSize size(std::min(item->sizeHint().width(), area.width()), item->sizeHint().height());
        // In an area 200 wide with a gap of 6, buttons of 80 start at 0 and 86; the third would
        // end at 252 and opens a new row. The first test keeps a row from being left empty.
        if (x > area.x() && x + size.width() > area.x() + area.width()) newRow();
        if (place) item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    // y already holds the top margin: margins of 9, two rows of 24 and a gap of 6 give 72.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

} // namespace hl
