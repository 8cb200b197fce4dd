/*
 * Sets fonts, colours and images of report list cells on a style passed by reference, and decides
 * whether a currency counts as the system's; helpers that write the same font or colour overwrite
 * each other, so the last call wins.
 */
#include "reporting/HLRPListStyles.h"

#include "funcs/HLFuncsCurrencyTexts.h"

namespace hl {

void HLRPGreySmall(THLCellStyle& style) {
    style.FontColor = kHLRPGrey;
    style.SmallFont = true;
    style.FontStyle = THLFontStyles();
}

void HLRPBlendRowColor(THLCellStyle& style, TColor color) {
    if (HLCellColorSet(color)) style.Blend(color, kHLRPRowColorOpacity);
}

void HLRPRowImage(THLCellStyle& style, int column, int firstVisible, bool projectGroup, bool buttonPicture, int image) {
    // The first matching case wins. With both flags off, image 11 comes from the project tree and
    // image 10 shows nothing.
    const THLCellImageList list = column != firstVisible ? hlciNone
                                  : projectGroup         ? hlciProjectTree
                                  : buttonPicture        ? hlciButtons
                                  : image > 10           ? hlciProjectTree
                                                         : hlciNone;
    style.ImageList = list == hlciNone || image < 0 ? hlciNone : list;
    style.ImageIndex = style.ImageList == hlciNone ? -1 : image;
}

void HLRPRowFont(THLCellStyle& style, bool footer, bool group, bool sumsColumn) {
    if (!footer && !group) return;
    THLFontStyles font;
    font.Include(fsBold);
    if (footer && sumsColumn) font.Include(fsUnderline);
    style.FontStyle = font;
    // A group's colour also applies when footer is set.
    if (group) style.FontColor = sumsColumn ? kHLRPGrey : kHLRPNavy;
}

bool HLRPInSystemCurrency(int lcid, int systemCurrency) {
    // An id of 0 or less on either side counts as the system currency.
    return lcid <= 0 || systemCurrency <= 0 || HLSameCurrency(lcid, systemCurrency);
}

} // namespace hl
