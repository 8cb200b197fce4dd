/*
 * Turns the look in force into fonts and style sheets for tab widgets, and moves a shown alert
 * step by step into its place. HLStylePageControl replaces the widget's whole sheet while
 * HLStyleAdvPageControl appends to the one it finds, so when both are applied to one widget the
 * bold rule survives only if the second runs last. The slide is driven by its own timer and works
 * out each position from the step number, not from where the alert stands.
 */
#include "ui/components/HLFuncsGUIModePages.h"

#include "data/HLConfigTypes.h"
#include "data/HLConfigUser.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/HLFormLook.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace hl {

namespace {

QString Css(TColor color) {
    return HLQColor(color).name();
}

// A style sheet reads four paddings clockwise from the top, hence this order: Top 2, Right 8,
// Bottom 3, Left 6 gives "2px 8px 3px 6px".
QString Padding(const THLPadding& p) {
    return QString("%1px %2px %3px %4px").arg(p.Top).arg(p.Right).arg(p.Bottom).arg(p.Left);
}

} // namespace

void HLStylePageControl(QTabWidget* tabs) {
    if (!tabs) return;
    const bool modern = HLCurrentGUIMode() == gmModern;
    bool images = false;
    // One tab with a picture is enough, so the loop ends at the first one found.
    for (int i = 0; i < tabs->count() && !images; ++i) images = !tabs->tabIcon(i).isNull();
    const TConfiguration* look = HLFormLookSettings();
    const TColor modernColor = look ? look->GeneralWindowBackgroundColor : clBtnFace;

    const THLPageControlStyle style = HLPageControlStyle(modern, images, modernColor, HLGetDefaultFontName());
    if (!style.Images)
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabIcon(i, QIcon());
    tabs->setMovable(false);
    QFont font = tabs->font();
    font.setFamily(HLQ(style.FontName));
    tabs->setFont(font);
    tabs->tabBar()->setFont(font);
    QString sheet = QString("QTabWidget::pane { border: %1px solid %2; }\n"
                            "QTabWidget::tab-bar { left: %3px; }\n")
                        .arg(style.PageBorderWidth)
                        .arg(Css(style.PageBorderColor))
                        .arg(style.TabsPadding.Left);
    if (style.ModernTabs) {
        // Flat tabs drawn by the sheet; the classic look keeps the platform's own tabs.
        sheet += QString("QTabWidget::pane { background: %1; }\n"
                         "QTabBar::tab { background: %1; border: 1px solid %2; border-bottom: none; padding: %3;"
                         " margin-top: %4px; margin-right: %5px; }\n"
                         "QTabBar::tab:selected { background: %6; margin-top: 0px; }\n"
                         // the tabs overlap by their spacing; the last one keeps its right border inside the bar
                         "QTabBar::tab:last, QTabBar::tab:only-one { margin-right: 0px; }\n")
                     .arg(Css(style.Color))
                     .arg(Css(style.PageBorderColor))
                     .arg(Padding(style.TabPadding))
                     .arg(style.TabsPadding.Top)
                     .arg(style.TabSpacing)
                     .arg(Css(style.ActiveTabColor));
    }
    tabs->setStyleSheet(sheet);
}

void HLStyleAdvPageControl(QTabWidget* tabs) {
    if (!tabs) return;
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(i, HLQ(HLPaddedTabCaption(tabs->tabText(i).toStdString())));
    tabs->setStyleSheet(tabs->styleSheet() + "\nQTabBar::tab:selected { font-weight: bold; }\n");
}

// The alert's top at this moment is taken as the final one, so it must already stand in its place.
// The initializers use the alert unchecked; HLSlideInDesktopAlert rules out null. As a child of
// the alert, the slide is deleted with it.
THLDesktopAlertSlide::THLDesktopAlertSlide(QWidget* alert)
    : QObject(alert), fAlert(alert), fTimer(new QTimer(this)), fFinalTop(alert->y()),
      fAreaBottom(HLWorkAreaOf(alert).bottom()), fLastTop(alert->y()) {
    fTimer->setInterval(kDesktopAlertSlideInterval);
    HLConnect(fTimer, &QTimer::timeout, this, &THLDesktopAlertSlide::Advance);
    fLastTop = HLDesktopAlertSlideTop(fFinalTop, fAreaBottom, 0, kDesktopAlertSlideSteps);
    alert->move(alert->x(), fLastTop);
    fTimer->start();
}

void THLDesktopAlertSlide::Advance() {
    if (Done()) return;
    // Closed, gone or moved by the user: the slide ends where the alert is.
    if (!fAlert || !fAlert->isVisible() || fAlert->y() != fLastTop) {
        // Taking the last step makes Done() true, so a further call returns at once and the alert
        // is not moved again.
        fStep = kDesktopAlertSlideSteps;
        fTimer->stop();
        return;
    }
    ++fStep;
    fLastTop = HLDesktopAlertSlideTop(fFinalTop, fAreaBottom, fStep, kDesktopAlertSlideSteps);
    fAlert->move(fAlert->x(), fLastTop);
    if (Done()) fTimer->stop();
}

THLDesktopAlertSlide* HLSlideInDesktopAlert(QWidget* alert) {
    // A hidden alert is refused because the constructor would move it to the start position, and
    // the first Advance would then end the slide and leave it there.
    if (!alert || !alert->isVisible()) return nullptr;
    return new THLDesktopAlertSlide(alert);
}

} // namespace hl
