#pragma once
// The rules of the hint window without a window: its small markup, the duplicate test, the stacking of hints
// at one row and the scaling of its measures.
#include <string>
#include <vector>

namespace hl {

enum THintStyle { hsNone, hsInformation, hsAbout, hsWarning, hsQuestion, hsLightBulb, hsHourglass, hsClock };

// The picture resource of a style ("HINT_ICON_INFO" ...); empty for hsNone.
std::string HLHintStyleResource(THintStyle style);

struct THintMarkup {
    std::string Header; // drawn bold above the body
    std::string Body;
    bool operator==(const THintMarkup&) const = default;
};
// "\n" (backslash, n) becomes CR LF and "\t" a tab; the header is the text between "\hs" and the first "\he"
// (without "\he" all the rest; text before "\hs" is dropped), the body what follows "\he".
THintMarkup HLHintApplyMarkup(const std::string& text);
// A text with a carriage return gets one more at its end.
std::string HLHintPrepareText(const std::string& text);

// A hint that is shown now, as far as the placing rules need it.
struct THintPlacement {
    int Top = 0;
    int Height = 0;
    THintMarkup Markup;
};
// True when one of the shown hints has the same header and body as the text (markup applied).
bool HLHintAlreadyShown(const std::vector<THintPlacement>& shown, const std::string& text);
// A given row moved below every listed hint whose top equals it (height + 2 each, in list order).
int HLHintStackedTop(const std::vector<THintPlacement>& shown, int y);

// x at the dpi of the window's monitor: scaled by dpi / 96 above 120 dpi, else unchanged.
int HLHintScale(int x, int dpi);
// The time-out of a hint in milliseconds: -1 the application's hint hide pause, 0 none (the hint stays).
int HLHintTimeOut(int timeOut);
inline constexpr int HLHintHidePause = 2500;

} // namespace hl
