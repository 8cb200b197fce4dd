#pragma once
// The sums of a time-entry list: the group and user rows from their entries, the footer row with the list totals
// and their rates, in one currency or marked as of different currencies.
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

struct THLTimestampTotals {
    int MinutesNeeded = 0, MinutesPause = 0;
    Currency PriceIntern, PriceExtern, PricePerUnitIntern, PricePerUnitExtern, PricePerHourIntern, PricePerHourExtern;
};

// Whether an entry adds to external sums: billed internally and externally, charged, no flat-rate price.
bool HLTimestampCountsExternally(const TTimestampRec& rec);
// Appends the footer row (top level, image -1) when the list has rows and shows a footer.
void HLTimestampsAddFooter(const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes);
// Makes an empty node the footer row.
void HLTimestampsFillFooter(THLTreeNode& footer);
// Recomputes every group and user row and the footer row from the entries; the totals when there is a footer.
void HLTimestampsRecalcGroupSum(THLTreeNodes& nodes, THLTimestampTotals& totals);

} // namespace hl
