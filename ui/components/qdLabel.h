#pragma once
// The label of the dialogs and panels: a background (solid, gradient or a three-slice theme strip), a glyph
// before the text, a bevel frame, a small second caption line, shadowed or lowered text, hover highlight, a
// glow of its gradient and automatic font fitting; three presets make it a header bar. The message label shows
// a coloured message with its picture. Rules without widgets: ui/qdLabelRules.h.
#include "ui/qdLabelRules.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

class QTimer;

namespace hl {

class TqdImageList;

// The background strip of a label theme (1 to 24): a 26-pixel caption bar in the theme's colours; null for
// any other number.
QImage HLThemeStrip(int theme);

class TqdLabel : public QWidget {
    Q_OBJECT
public:
    explicit TqdLabel(QWidget* parent = nullptr);
    explicit TqdLabel(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return fCaption; }
    void SetCaptionSmall(const QString& caption);
    QString CaptionSmall() const { return fCaptionSmall; }
    void SetPreset(TLabelPreset preset);
    TLabelPreset Preset() const { return fPreset; }
    void SetColor(TColor color);
    TColor Color() const { return fColor; }
    void SetFontColor(TColor color);
    TColor FontColor() const { return fFontColor; }
    void SetGradient(TGradientType gradient);
    TGradientType Gradient() const { return fGradient; }
    void SetGradientFactor(double factor);
    double GradientFactor() const { return fGradientFactor; }
    void SetTransparent(bool transparent);
    bool Transparent() const { return fTransparent; }
    void SetCaptionBevel(TCaptionBevel bevel);
    TCaptionBevel CaptionBevel() const { return fBevel; }
    void SetTexteffekt(TTexteffekt effect);
    void SetAlignment(Qt::Alignment alignment);
    void SetWordWrap(bool wrap);
    void SetAutoFontFitting(bool fit);
    void SetUseHover(bool hover) { fUseHover = hover; }
    void SetHighlight(bool highlight);
    bool Highlight() const { return fHighlight; }
    void SetShowText(bool show);
    void SetShowGlyph(bool show);
    void SetGlyphPNG(const QImage& glyph);
    void SetImages(const TqdImageList* images);
    void SetGlyphImageindex(int index);
    int GlyphImageindex() const { return fGlyphImageindex; }
    // The theme strip "pngtheme<n>" (HLThemeStrip; theme colours set for 1 to 16); a file name for a strip from a
    // PNG file.
    void SetBackgroundResourcename(const std::string& name);
    void SetBackgroundResourcefilename(const QString& fileName);
    TColor AlternateColor() const { return fAlternateColor; }
    // Runs the glow (20 ms per step); ignored while one runs or without a gradient.
    void Glow(int intensity);
    bool Glowing() const { return fGlowTimer != nullptr; }
    // The width the label needs for the text (the caption when empty).
    int CalcWidth(const QString& text = QString()) const;
    // The point size the caption is drawn in now.
    int DrawnFontSize() const;
    // The picture drawn before the text (null when none).
    QPixmap DrawnGlyph() const;

    QSize sizeHint() const override;

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString fCaption, fCaptionSmall;
    TLabelPreset fPreset = lpNone;
    TColor fColor = clBtnFace, fFontColor = clWindowText, fAlternateColor = clWindowText;
    TGradientType fGradient = gtNone;
    double fGradientFactor = 0.8;
    bool fTransparent = true, fWordWrap = false, fAutoFit = false, fUseHover = false, fHighlight = false,
         fShowText = true, fShowGlyph = true, fMouseIn = false;
    TCaptionBevel fBevel = cbNone;
    TTexteffekt fEffect = teNone;
    Qt::Alignment fAlignment = Qt::AlignLeft;
    QImage fGlyphPNG, fTheme;
    const TqdImageList* fImages = nullptr;
    int fGlyphImageindex = -1, fGlyphSpacing = 4, fGlyphOffset = 4, fOffset = 0;
    std::string fBackgroundName;
    QString fBackgroundFile;
    QTimer* fGlowTimer = nullptr;
    std::vector<double> fGlowSteps;
    std::size_t fGlowStep = 0;
};

class TqdHLLabelMessage : public TqdLabel {
    Q_OBJECT
public:
    explicit TqdHLLabelMessage(QWidget* parent = nullptr);
    void SetMessageType(THLLabelMessageType type);
    THLLabelMessageType MessageType() const { return fType; }

private:
    THLLabelMessageType fType = hllbmtNone;
};

// A plain label beside amount fields: the currency symbol of a locale (the program's own symbol below 1).
class TqdLabelCurrency : public QLabel {
    Q_OBJECT
public:
    explicit TqdLabelCurrency(QWidget* parent = nullptr);
    void SetCurrencyLcid(int lcid);
    int CurrencyLcid() const { return fLcid; }
    void DisplayCurrency();

private:
    int fLcid = -1;
};

} // namespace hl
