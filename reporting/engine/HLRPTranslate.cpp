/*
 * Replaces business terms in a template's memo texts in place, going from the report through its
 * pages and bands to the objects.
 */
#include "reporting/engine/HLRPTranslate.h"

#include "core/HLFuncsTranslate.h"

namespace hl {

void TranslateReportPageBusinessTerms(THLRPPage& page) {
    // Checked here as well as in the report function, because a page can also be passed in
    // directly.
    if (!BusinessTranslationsActive() || page.Tag == 1) return;
    for (THLRPBand& band : page.Bands) {
        if (band.Kind == THLRPBandKind::MasterData) continue;
        for (THLRPObject& object : band.Objects)
            if (object.Kind == THLRPObjectKind::Memo && object.Visible && object.Tag != 1)
                object.Text = TranslateBusinessTerms(object.Text);
    }
}

void TranslateReportBusinessTerms(THLRPTemplate& report, int reportTag) {
    if (!BusinessTranslationsActive() || reportTag == 1) return;
    for (THLRPPage& page : report.Pages) TranslateReportPageBusinessTerms(page);
}

} // namespace hl
