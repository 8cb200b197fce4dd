#pragma once
// The configured business terms in a report template's visible texts (core/HLFuncsTranslate.h decides whether
// the translation is active; in these programs it is not, and the template stays as it is).
#include "reporting/engine/HLRPTemplate.h"

namespace hl {

// Every page through TranslateReportPageBusinessTerms; nothing when the translation is not active or when the
// report's tag is 1.
void TranslateReportBusinessTerms(THLRPTemplate& report, int reportTag = 0);
// The texts of the visible memos (tag not 1) on every band but the master-data bands; a page with tag 1 is left.
void TranslateReportPageBusinessTerms(THLRPPage& page);

} // namespace hl
