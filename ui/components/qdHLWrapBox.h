#pragma once
// A row of buttons that goes on in further rows when its width does not hold them all: at its stretch first (the
// group before it and the group after it on rows of their own), then wherever the next button would not fit. While
// the row fits it is laid out as a QHBoxLayout does; it adds and inserts as one, so that its users need not know.
#include <QHBoxLayout>

namespace hl {

class TqdHLWrapBox : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;
    // As narrow as its widest button, as high as one row.
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    bool FitsInOneRow(int width) const;
    // The height the rows take in the width; the items are placed there when `place`.
    int Arrange(const QRect& rect, bool place) const;
};

} // namespace hl
