#pragma once
// The progress bar of the progress windows: 64-bit limits, its own green gradient in a sunken frame, and the
// percentage or a fixed text in the middle. The values and texts follow TqdProgressbarValues.
#include "ui/qdProgressRules.h"

#include <QWidget>

namespace hl {

class TqdProgressbar : public QWidget {
    Q_OBJECT
public:
    explicit TqdProgressbar(QWidget* parent = nullptr);

    std::int64_t Min() const { return fValues.Min(); }
    std::int64_t Max() const { return fValues.Max(); }
    std::int64_t Position() const { return fValues.Position(); }
    void SetMin(std::int64_t min);
    void SetMax(std::int64_t max);
    void SetPosition(std::int64_t position);
    void StepIt();
    void SetStep(int step) { fValues.Step = step; }
    void SetShowPercentage(bool show);
    bool ShowPercentage() const { return fValues.ShowPercentage; }
    void SetText(const std::string& text);
    void SetBevelWidth(int width);
    // The text drawn in the middle now ("" for none).
    std::string CaptionText() const { return fValues.CaptionText(); }
    const TqdProgressbarValues& Values() const { return fValues; }

    QSize sizeHint() const override { return QSize(150, 20); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Repaints at once: the caller's loop may keep the event loop busy.
    void Changed();
    TqdProgressbarValues fValues;
    int fBevelWidth = 1;
};

} // namespace hl
