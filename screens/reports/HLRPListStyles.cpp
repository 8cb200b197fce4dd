/*
 * Works out colours, fonts and pictures of report-list cells, one small stateless function for
 * each decision. HLRPRowColorFor picks the kind of row colour once; HLRPRowColorOf then gives its
 * value for the window and HLRPRowColorField the dataset field for print, so both agree. The style
 * functions change the THLCellStyle handed in.
 */
#include "screens/reports/HLRPListStyles.h"

#include "core/qdFuncsText.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "reporting/engine/HLRPTemplate.h"

namespace hl {

std::optional<std::string> HLRPRowHint(const std::vector<std::string>& parts) {
    std::string hint;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!hint.empty()) hint += "\n\n";
        hint += part;
    }
    if (hint.empty()) return std::nullopt;
    return TruncateText(hint, 1000);
}

void HLRPGreySmall(THLCellStyle& style) {
    // The empty font set removes bold or underline set earlier, so a call to HLRPRowFont
    // afterwards would undo part of this.
    style.FontColor = kHLRPGrey;
    style.SmallFont = true;
    style.FontStyle = THLFontStyles();
}

THLRPRowColor HLRPRowColorFor(bool client, bool project) {
    // The client wins when both flags are set.
    return client ? hlrcClient : project ? hlrcProject : hlrcNone;
}

TColor HLRPRowColorOf(THLRPRowColor kind, TColor client, TColor project) {
    return kind == hlrcClient ? client : kind == hlrcProject ? project : kHLCellNoColor;
}

std::string HLRPRowColorField(THLRPRowColor kind) {
    return kind == hlrcClient ? "client_color" : kind == hlrcProject ? "project_color" : "";
}

std::uint32_t HLRPPrintColor(TColor color) {
    // A colour that cannot be converted prints as 0, black.
    return HLRPColorOfValue(Variant(static_cast<std::int64_t>(color))).value_or(0);
}

void HLRPBlendRowColor(THLCellStyle& style, TColor color) {
    if (HLCellColorSet(color)) style.Blend(color, kHLRPRowColorOpacity);
}

void HLRPRowImage(THLCellStyle& style, int column, int firstVisible, bool projectGroup, bool buttonPicture, int image) {
    // The first match decides: picture 12 of a plain row comes from the project tree, picture 7
    // gives none.
    const THLCellImageList list = column != firstVisible ? hlciNone
                                  : projectGroup         ? hlciProjectTree
                                  : buttonPicture        ? hlciButtons
                                  : image > 10           ? hlciProjectTree
                                                         : hlciNone;
    style.ImageList = list == hlciNone || image < 0 ? hlciNone : list;
    style.ImageIndex = style.ImageList == hlciNone ? -1 : image;
}

void HLRPRowFont(THLCellStyle& style, bool footer, bool group, bool sumsColumn) {
    // Summed rows leave before anything is assigned.
    if (!footer && !group) return;
    THLFontStyles font;
    font.Include(fsBold);
    if (footer && sumsColumn) font.Include(fsUnderline);
    style.FontStyle = font;
    if (group) style.FontColor = sumsColumn ? kHLRPGrey : kHLRPNavy;
}

bool HLRPInSystemCurrency(int lcid, int systemCurrency) {
    return lcid <= 0 || systemCurrency <= 0 || HLSameCurrency(lcid, systemCurrency);
}

} // namespace hl
