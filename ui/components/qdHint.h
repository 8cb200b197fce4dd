#pragma once
// The free-standing hint window: short notes next to a control or a window, with a bold header line, a style
// picture, an automatic time-out, stacking of hints at one row and replacement in place. The rules without a
// window are in ui/qdHintRules.h. Main thread only.
#include "core/HLIncludesRecords.h"
#include "ui/qdHintRules.h"

#include <QString>
#include <QWidget>

class QTimer;

namespace hl {

class TqdHintwindow : public QWidget {
    Q_OBJECT
public:
    // A window that stays until it is clicked or released.
    explicit TqdHintwindow(QWidget* owner);
    // A window that hides itself after the time-out (milliseconds) and is listed among the timed hints.
    TqdHintwindow(QWidget* owner, int timeOut);
    ~TqdHintwindow() override;

    THintStyle HintStyle = hsInformation;
    int MaxY = -1;           // lowest screen row the window may reach; -1 none
    int FesteBreite = -1;    // fixed width; -1 none
    int MaxBreite = 350;     // maximum width
    int MaxHoehe = 600;      // maximum height
    TColor Color = 0xFEFEFE; // background

    // The header and body as given (markup applied), and as drawn.
    const THintMarkup& Markup() const { return fMarkup; }
    const QString& Header() const { return fHeader; }
    const QString& Body() const { return fBody; }
    bool MaxHeightReached() const { return fMaxHReached; }
    bool Timed() const { return fTimer != nullptr; }

    // The size the text needs at most maximumWidth pixels wide.
    QRect CalcHintRect(int maximumWidth, const QString& hint) const;
    // Applies the markup, sizes the window at the rectangle's top left and shows it without activating it.
    void ActivateHint(const QRect& rect, const QString& hint);
    // Sets the text without markup or activation (updating a shown window).
    void SetRawText(const QString& text);

    // The hints alive, the current one (created last), and the timed ones now listed.
    static int AliveCount();
    static TqdHintwindow* Current();
    static const std::vector<TqdHintwindow*>& TimedWindows();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Init(QWidget* owner);
    void TimerFired();
    int Scale(int x) const;
    THintMarkup fMarkup;
    QString fHeader, fBody;
    bool fMaxHReached = false;
    QTimer* fTimer = nullptr;
    friend void ReleaseHintWindow(TqdHintwindow* window, bool refresh);
};

// Shows a hint at x, y (screen; -1, -1 centres it on the owner form or the screen). timeOut: -1 the
// application's hint pause, 0 stays, else milliseconds. color -1 is white. Returns the window, or null when an
// identical hint is already shown.
TqdHintwindow* ShowHintWindowAt(int x, int y, const std::string& text, int timeOut = -1,
                                THintStyle style = hsInformation, int fixedWidth = -1, QWidget* ownerForm = nullptr,
                                TColor color = -1, TqdHintwindow* update = nullptr, int maxY = -1,
                                bool noOwner = false);
TqdHintwindow* ShowHintWindow(const std::string& text, int timeOut = -1, THintStyle style = hsInformation,
                              int fixedWidth = -1, QWidget* ownerForm = nullptr, TqdHintwindow* update = nullptr,
                              int maxY = -1, bool noOwner = false);
// A form: at its client origin; another control: at the left of its client area just below it. An empty text
// takes the control's tool tip followed by a carriage return.
TqdHintwindow* ShowControlHint(QWidget* control, const std::string& text, int timeOut = -1,
                               THintStyle style = hsInformation, int fixedWidth = -1);
// Frees the window and shows a new one at the same place with the same style and width, without time-out.
void ReplaceHintWindowText(TqdHintwindow*& window, const std::string& text);
void ReleaseHintWindow(TqdHintwindow* window, bool refresh);
void FreeHintWindow(TqdHintwindow*& window, bool refresh);
void ReleaseAllHintWindows();
void HideCurrentHintWindow();
// At program end: releases every hint window; with the developer switch on, tells how many were never freed.
void HLHintWindowsAtExit();

} // namespace hl
