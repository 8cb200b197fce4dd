#pragma once
// The colour picker button (TqdColorPickerButton): shows the chosen colour in an indicator and drops down the
// palette (TColorPopup) with an optional default button, the 32 named colours, optionally the 25 system
// colours, and an optional custom button that opens the colour and grey combs with an intensity slider. The
// rules without widgets are in ui/qdColorPickerRules.h.
#include "ui/qdColorPickerRules.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace hl {

class TqdColorPickerButton;

enum TIndicatorBorder { ibNone, ibFlat, ibSunken, ibRaised };

class TColorPopup : public QWidget {
    Q_OBJECT
public:
    explicit TColorPopup(TqdColorPickerButton* button);
    void SetSelectedColor(int color);
    int SelectedIndex() const { return fSelected; }
    int HoverIndex() const { return fHover; }
    void ResetHover() { fHover = kCellNone; }
    int CustomColor() const { return fCustomColor; }
    bool CustomAreaShown() const { return fCustomShown; }
    void Relayout();
    QRect CellRect(int cell) const;
    QRect DefaultRect() const { return fDefaultRect; }
    QRect CustomRect() const { return fCustomRect; }
    int CellAt(const QPoint& p) const;
    // Closes the palette; with a choice the button takes the chosen colour.
    void CloseWithChoice(bool choice);
    double Intensity() const { return fIntensity; }
    // The custom area: the comb under a point of the widget becomes the custom colour.
    bool PickComb(const QPoint& p);

signals:
    void SelectionChanged(int color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TqdPaletteLayout Layout() const;
    void ShowCustomArea();
    void PaintCell(QPainter& p, const QRect& r, int cell, int color);
    TqdColorPickerButton* fButton;
    int fSelected = kCellNone;
    int fHover = kCellNone;
    int fCustomColor = kColorNone;
    bool fCustomShown = false;
    bool fClosing = false;
    double fIntensity = 1.0;
    QRect fDefaultRect, fCustomRect, fColorCombRect, fGreyCombRect, fSliderRect;
    QSize fBaseSize;
    int fCombSize;
    std::vector<TqdComb> fColorCombs, fGreyCombs;
};

class TqdColorPickerButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TqdColorPickerButton(QWidget* parent = nullptr);
    void SetSelectionColor(int color);
    int SelectionColor() const { return fSelectionColor; }
    void SetDefaultText(const std::string& text);
    const std::string& DefaultText() const { return fDefaultText; }
    void SetCustomText(const std::string& text);
    const std::string& CustomText() const { return fCustomText; }
    void SetShowSystemColors(bool on);
    bool ShowSystemColors() const { return fShowSystemColors; }
    TIndicatorBorder IndicatorBorder = ibFlat;
    int DropDownWidth = 15;
    void SetDroppedDown(bool down);
    bool DroppedDown() const { return fDroppedDown; }
    TColorPopup* Popup() const { return fPopup; }
    QSize sizeHint() const override { return {45, 22}; }
    // The default button of the palette was chosen: the handler may set the colour.
    virtual void DefaultSelect() { emit DefaultSelected(); }

signals:
    void Change();
    void DefaultSelected();
    void DropChanged();
    // The handler may set allowed to false to keep the palette as it is.
    void DropChanging(bool& allowed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int fSelectionColor = 0;
    std::string fDefaultText, fCustomText;
    bool fShowSystemColors = false;
    bool fDroppedDown = false;
    TColorPopup* fPopup;
};

} // namespace hl
