#pragma once
// The look of the tab widgets (the program's page controls) in the classic and the modern look, and the
// slide-in of the desktop alerts at the bottom right of the work area.
#include "ui/HLFuncsPageStyleRules.h"

#include <QObject>
#include <QPointer>

class QTabWidget;
class QTimer;
class QWidget;

namespace hl {

// Page controls: the active tab in light blue, the modern look flat tabs in the modern window colour without
// pictures, the default font, no tab moving, the paddings of the look and a silver frame around the pages.
void HLStylePageControl(QTabWidget* tabs);
// The other page controls: the active tab's caption bold, every caption ending in a blank.
void HLStyleAdvPageControl(QTabWidget* tabs);

// Moves an alert from just below the work area up to where it stands, one step per interval; the alert keeps
// its place when it is closed, moved by the user or already gone.
class THLDesktopAlertSlide : public QObject {
    Q_OBJECT
public:
    explicit THLDesktopAlertSlide(QWidget* alert);
    int Step() const { return fStep; }
    bool Done() const { return fStep >= kDesktopAlertSlideSteps; }
    // The next step (the timer calls it; tests may too).
    void Advance();

private:
    QPointer<QWidget> fAlert;
    QTimer* fTimer;
    int fFinalTop, fAreaBottom, fStep = 0, fLastTop;
};

// Starts the slide of a shown alert (owned by the alert).
THLDesktopAlertSlide* HLSlideInDesktopAlert(QWidget* alert);

} // namespace hl
