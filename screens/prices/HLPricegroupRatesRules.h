#pragma once
// The rules of the rate list of a price-table version (one rate per price group: price per unit, billing unit,
// rounding mode and threshold, price per day and its threshold) without the list: the cell texts, which cells the
// user edits in place, the check of an edited text with its message and the value it gives, the row's look.
#include "core/HLIncludesRecords.h"
#include "ui/qdListViewNodeRecords.h"

#include <string>
#include <vector>

namespace hl {

// The columns in their order.
enum THLPricegroupRateColumn : int {
    hlpgrcPricegroupname, // "Bezeichnung"
    hlpgrcActive,         // "Aktiv"
    hlpgrcPricePerUnit,   // "Preis pro Einheit"
    hlpgrcBillingUnit,    // "Einheit"
    hlpgrcFulltimestampmode,
    hlpgrcFulltimestampthreshold,
    hlpgrcPricePerDay,
    hlpgrcPricePerDayThreshold,
    hlpgrcDateCreated,
    hlpgrcCreatorname,
    hlpgrcComment,
    hlpgrcCount
};

// The texts of the nine rounding modes in their order.
std::vector<std::string> HLPricegroupRateModeTexts();
// The cell text; an empty text is one blank.
std::string HLPricegroupRateCellText(const TPricegroupRateRec& row, int column);
// The columns "Preis pro Einheit" to "Tagessatz ab", while the list is not read-only.
bool HLPricegroupRateEditable(int column, bool readOnly);
// Takes an edited text into the row: the message of a refused text with the row unchanged, or an empty text with
// the row changed. Trailing line breaks are dropped; prices keep four decimals; a mode text that is none of the
// nine leaves the mode as it was.
std::string HLPricegroupRateAcceptText(TPricegroupRateRec& row, int column, std::string text);
// Grey for a rate of an inactive price group, else clDefault.
TColor HLPricegroupRateColor(const TPricegroupRateRec& row);

} // namespace hl
