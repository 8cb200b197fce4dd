/*
 * Draws a progress bar whose limits, position and texts live in one TqdProgressbarValues object.
 * The setters for limits and position, and StepIt, pass the value on and repaint when that object
 * reports a change. The paint handler then asks the same object for the fill edge and the caption,
 * so the widget keeps no second copy that could go stale.
 */
#include "ui/components/QDProgressbar.h"

#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QPainter>

namespace hl {

namespace {
constexpr TColor kBarGreen = 0x2BA228; // red 40, green 162, blue 43
}

TqdProgressbar::TqdProgressbar(QWidget* parent) : QWidget(parent) {
    QFont f = font();
    f.setPointSize(9);
    f.setBold(true);
    setFont(f);
    setMinimumHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TqdProgressbar::Changed() {
    repaint();
}

void TqdProgressbar::SetMin(std::int64_t min) {
    if (fValues.SetMin(min)) Changed();
}
void TqdProgressbar::SetMax(std::int64_t max) {
    if (fValues.SetMax(max)) Changed();
}
void TqdProgressbar::SetPosition(std::int64_t position) {
    if (fValues.SetPosition(position)) Changed();
}
void TqdProgressbar::StepIt() {
    if (fValues.StepIt()) Changed();
}
void TqdProgressbar::SetShowPercentage(bool show) {
    fValues.ShowPercentage = show;
    Changed();
}
void TqdProgressbar::SetText(const std::string& text) {
    if (text == fValues.Text) return;
    fValues.Text = text;
    Changed();
}
void TqdProgressbar::SetBevelWidth(int width) {
    fBevelWidth = width;
    Changed();
}

void TqdProgressbar::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        QRect r = rect();
        p.fillRect(r, HLQColor(clBtnFace));
        DrawFrame3D(p, r, clGray, clWhite, fBevelWidth);
        r.adjust(1, 1, -1, -1);
        const int right = fValues.FillRight(r.left(), r.right());
        // A fill edge on or before the left side means there is nothing to fill, so the gradient
        // is left out.
        if (right > r.left())
            DrawGradient(p, QRect(QPoint(r.left(), r.top()), QPoint(right, r.bottom())), gtVertical,
                         {kBarGreen, ScaleColorLightness(kBarGreen, 0.8)});
        const std::string caption = fValues.CaptionText();
        // The caption may use the widget's width less 6 pixels: at width 150 a text longer than
        // 144 pixels ends in an ellipsis.
        if (!caption.empty()) {
            p.setPen(Qt::black);
            const QString text =
                QFontMetrics(font()).elidedText(QString::fromStdString(caption), Qt::ElideRight, rect().width() - 6);
            p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
        }
    });
}

} // namespace hl
