#pragma once
// The rules of the labels and panels without widgets: header presets, the colours of the background themes,
// the glow, the font fitting, the label's width, the message-label types, the texts of the record-info panel
// and the wizard header's layout.
#include "core/HLDateTime.h"
#include "core/HLIncludesRecords.h"
#include "core/qdGraphicFuncs.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

enum TLabelPreset { lpNone, lpHeader1, lpHeader2, lpHeader3 };
enum TTexteffekt { teNone, teShadow, teLowered };
enum TCaptionBevel { cbNone, cbLowered, cbRaised, cbFrame, cbRaisedDouble, cbLoweredDouble };

struct TLabelPresetInfo {
    TColor FontColor;
    TGradientType Gradient;
    TColor Color;
};
// The header presets (lpNone changes nothing: null).
const TLabelPresetInfo* HLLabelPreset(TLabelPreset preset);

// The theme number of a background resource name: characters 9 and 10 ("pngtheme16" is 16), 0 when none.
int HLThemeNumber(const std::string& resourceName);
// The font and alternate colours of a theme (1 to 16); false for any other number.
bool HLThemeColors(int theme, TColor& fontColor, TColor& alternateColor);

// The gradient factors a glow of the intensity walks through from the factor: up by intensity / 100 to 1, then
// back down to the first step at or below where it started. Empty when the gradient kind does not glow.
std::vector<double> HLGlowSteps(double factor, int intensity, TGradientType gradient);

// The font size a caption is drawn in with automatic fitting: from the size down one point at a time while the
// caption does not fit, never below 7 points. fits(size) tells whether the caption fits at that size.
int HLFitFontSize(int size, const std::function<bool(int size)>& fits);

// The width a label needs for a text of textWidth.
struct TLabelWidthParts {
    int TextWidth = 0;
    int Margins = 0; // left and right together
    int Padding = 0; // left and right together
    bool Bevel = false;
    int GlyphWidth = 0; // 0: no PNG glyph shown
    int GlyphOffset = 4, GlyphSpacing = 4, Offset = 0;
};
int HLLabelCalcWidth(const TLabelWidthParts& parts);

enum THLLabelMessageType {
    hllbmtNone,
    hllbmtWarningSmall,
    hllbmtInfoSmall,
    hllbmtHintSmall,
    hllbmtErrorSmall,
    hllbmtStopSmall,
    hllbmtForbiddenSmall,
    hllbmtWarning,
    hllbmtInfo,
    hllbmtHint,
    hllbmtError,
    hllbmtStop,
    hllbmtForbidden
};
struct TLabelMessageInfo {
    int ImageIndex; // in the label-message list; -1 none
    bool Small;     // the 16-pixel list
    bool Red;       // red text (RGB 237, 38, 13), else the button text colour
};
TLabelMessageInfo HLLabelMessageInfo(THLLabelMessageType type);
inline constexpr TColor kLabelMessageRed = 0x0D26ED;

// The texts of the record-info panel: a date in the short date format, its hint "dddd, " and date and time;
// a single hyphen for a date of 0; the name, or a hyphen when the date is 0 or the name empty.
struct TObjectInfoTexts {
    std::string CreatedDate, CreatedDateHint, CreatedName;
    std::string ChangedDate, ChangedDateHint, ChangedName;
};
TObjectInfoTexts HLObjectInfoTexts(TDateTime created, const std::string& createdBy, TDateTime changed,
                                   const std::string& changedBy);

// Wizard header: the text shows only when it is not blank and shown; the title likewise.
bool HLWizardTextVisible(const std::string& text, bool showText);
// The header's height without a visible text: 36 pixels at the dpi.
int HLWizardCollapsedHeight(int dpi);

} // namespace hl
