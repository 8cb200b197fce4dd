#pragma once
// The general progress window of the file download and the transfer classes (FTP, SMTP, mail): the same window
// as the product's, with a fixed frame, 18 pixel bars, a details list of its own height, a window colour taken
// from the owner and the default width scaled to the owner's monitor.
#include "core/qdGraphicFuncs.h"
#include "ui/dialogs/FormQDHLProgress.h"

namespace hl {

class TFrmQDProgress : public TFrmQDHLProgress {
    Q_OBJECT
public:
    explicit TFrmQDProgress(QWidget* owner);
};

class TQDProgress : public TQDHLProgressQt {
public:
    explicit TQDProgress(QWidget* owner = nullptr);

    TFrmQDProgress* ProgressForm() const;

    // Clears Text and SubText, disables the other windows and shows the window in FormColor.
    void Show() override;
    // The window colour; only a plain colour above 0 is applied (system colours and black are not).
    void SetFormColor(TColor color);
    TColor FormColor() const { return fFormColor; }
    void SetTextColor(TColor color);
    void SetText2Color(TColor color);
    void SetSubTextColor(TColor color);
    void SetSubText2Color(TColor color);
    void SetTextBold(bool bold);
    // Primary: Text2 and its colour; otherwise SubText2 and its colour.
    void SetProgressText(const std::string& text, bool primary, TColor color);

protected:
    // Centred on the work area of the owner's monitor.
    void PositionWindow() override;
    // The general window leaves the scroll width of its details list alone.
    void FitDetailsScrollWidth() override {}

private:
    TColor fFormColor = clBtnFace;
};

// A shown general progress window: caption, icon, maximum and texts. A width above 0 has no lasting effect
// (the default width is put back); with centerScreen the window is centred on the screen, else on the owner.
std::unique_ptr<TQDProgress> CreateQDProgressWindowEx(const std::string& caption, TProgressIcon icon,
                                                      const std::string& text, const std::string& text2, int max,
                                                      int width, bool centerScreen, QWidget* owner);
std::unique_ptr<TQDProgress> CreateQDProgressWindow(const std::string& caption, TProgressIcon icon, int max, int width,
                                                    bool centerScreen, QWidget* owner);

} // namespace hl
