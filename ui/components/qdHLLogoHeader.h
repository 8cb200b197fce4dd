#pragma once
// The logo strip at the top of the main windows (TqdHLLogoHeader): background, the product symbol at the left and
// the product name at the right, hover highlighting, an optional click to the product's web site, and a fade in
// and out. The pictures are taken from the resources ":/logo/<name>.png" when the program carries them, else
// drawn from our own icon and the application's name. The rules without widgets are in ui/qdLogoHeaderRules.h.
#include "ui/qdLogoHeaderRules.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace hl {

class TqdHLLogoHeader : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLLogoHeader(QWidget* parent = nullptr);
    void SetLogotype(THLLogoType type);
    THLLogoType Logotype() const { return fLogotype; }
    void SetBackgroundId(int id);
    int BackgroundId() const { return fBackgroundId; }
    void SetBlend(int blend);
    int Blend() const { return fBlend; }
    void SetHighlight(bool on);
    bool Highlight() const { return fHighlight; }
    bool UseHover = false;
    // The web address opened by a click (without scheme); empty: no click.
    void SetClickToWebsite(bool on, const std::string& address);
    // The fades: 30 ms per step, the opacity following the sine from 0 to 255 (in) or back (out).
    void BlendIn();
    void BlendOut();
    // One step of a running fade (the timer's tick).
    void BlendStep();
    // The pictures in use (drawn when no resource exists).
    QImage SymbolPicture() const;
    QImage TextPicture() const;
    std::string BackgroundResource() const { return fBackground; }
    // Wide enough for the symbol and the name, as high as the strip (38) or the name needs.
    QSize sizeHint() const override;

signals:
    void MouseEnter();
    void MouseLeave();
    void BlendInFinish();
    void BlendOutFinish();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void StartBlend(double step);
    int Dpi() const;
    THLLogoType fLogotype = hlltStandard;
    int fBackgroundId = 16;
    std::string fBackground;
    int fBlend = 255;
    bool fHighlight = false;
    bool fMouseInside = false;
    std::string fWebAddress;
    QTimer fBlendTimer;
    std::vector<int> fBlendSteps;
    std::size_t fBlendIndex = 0;
    bool fBlendingIn = true;
};

} // namespace hl
