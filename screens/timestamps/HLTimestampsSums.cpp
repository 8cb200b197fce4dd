/*
 * Sums are built by rebuilding, not by adjusting: a recalculation clears the group, user and
 * footer records and adds the entries again, so it can run after each change of the rows. The
 * footer must already be in the tree by then, because the list totals are collected in its record
 * and copied out at the end. Sums are written straight into the records held by the nodes. One
 * rule decides for groups and footer alike which entries add to an external price.
 */
#include "screens/timestamps/HLTimestampsSums.h"

#include "funcs/HLFuncsCurrencyTexts.h"

namespace hl {

namespace {

// Resets only what is summed and the currency state; node type, key, text and the per-unit prices
// keep their values.
void Clear(TTimestampRec& rec) {
    rec.PriceIntern = rec.PriceExtern = Currency();
    rec.MinutesNeeded = rec.MinutesPause = 0;
    rec.IsSameCurrency = true;
    rec.currency_lcid = -1;
}

// Zero minutes give a zero amount instead of a division by zero. An amount of 120 over 90 minutes
// is 120 / 1.5 = 80 per hour.
Currency PerHour(Currency amount, int minutes) {
    return minutes == 0 ? Currency() : Currency::FromDouble(amount.ToDouble() / (minutes / 60.0));
}

// Minutes and the internal price count for every entry, the external price only under the rule
// below.
void AddTo(TTimestampRec& sum, const TTimestampRec& entry) {
    HLCheckSameCurrency(entry.currency_lcid, sum.currency_lcid, sum.IsSameCurrency);
    sum.MinutesNeeded += entry.MinutesNeeded;
    sum.MinutesPause += entry.MinutesPause;
    sum.PriceIntern += entry.PriceIntern;
    if (HLTimestampCountsExternally(entry)) sum.PriceExtern += entry.PriceExtern;
}

// The pointer form of any_cast yields null for a node with an empty or different record, and
// otherwise points into the node, so writing through it changes the row.
TTimestampRec* RecOf(THLTreeNode* node) {
    return node ? std::any_cast<TTimestampRec>(&node->Record) : nullptr;
}

} // namespace

bool HLTimestampCountsExternally(const TTimestampRec& rec) {
    return rec.Accountmode == hlamInternalAndExternal && rec.timestampstate != hltssDontAccount &&
           rec.Flatrateprice == Currency();
}

void HLTimestampsAddFooter(const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes) {
    // Call this after the rows are in the tree: an empty list gets no footer.
    if (nodes.Empty() || !list.OptionsExt.Contains(hltsShowFooter)) return;
    HLTimestampsFillFooter(*nodes.Root().Add({}));
}

void HLTimestampsFillFooter(THLTreeNode& footer) {
    footer.Kind = nttsTimestampTotal;
    footer.ImageIndex = -1;
    TTimestampRec rec;
    rec.node = &footer;
    rec.nodetype = nttsTimestampTotal;
    footer.Record = rec;
}

void HLTimestampsRecalcGroupSum(THLTreeNodes& nodes, THLTimestampTotals& totals) {
    // Groups are cleared in the same pass that adds the entries, so a parent has to come before
    // its children in this list; clearing it later would wipe sums already added.
    const std::vector<THLTreeNode*> all = nodes.All();
    TTimestampRec* total = nullptr;
    for (THLTreeNode* node : all)
        if (TTimestampRec* rec = RecOf(node); rec && rec->nodetype == nttsTimestampTotal) {
            total = rec;
            break;
        }
    // The footer is cleared ahead of the pass, since entries met before it add to it.
    if (total) Clear(*total);
    // The list-wide currency check starts with the locale 0, which the first entry's locale replaces.
    int first = 0;
    bool same = true;
    for (THLTreeNode* node : all) {
        TTimestampRec* rec = RecOf(node);
        if (!rec || rec == total) continue;
        if (rec->nodetype != nttsTimestamp) {
            Clear(*rec);
            continue;
        }
        // Entries that the footer leaves out still take part in this check.
        HLCheckSameCurrency(rec->currency_lcid, first, same);
        // Every row above the entry sums it: a user row above a main-project group above a sub-project group
        // counts the sub-project's entries too.
        for (THLTreeNode* up = node->Parent; up && up != &nodes.Root(); up = up->Parent)
            if (TTimestampRec* sum = RecOf(up)) AddTo(*sum, *rec);
        // An entry with account mode hlamNone adds to its groups but not to the footer.
        if (total && rec->Accountmode != hlamNone) {
            HLCheckSameCurrency(rec->currency_lcid, total->currency_lcid, total->IsSameCurrency);
            // These prices are assigned, not summed: the last entry counted here leaves its
            // values.
            total->PricePerBillingUnitIntern = rec->PricePerBillingUnitIntern;
            total->PricePerBillingUnitExtern = rec->PricePerBillingUnitExtern;
            total->PricePerHourExtern = rec->PricePerHourExtern;
            total->MinutesNeeded += rec->MinutesNeeded;
            total->MinutesPause += rec->MinutesPause;
            total->PriceIntern += rec->PriceIntern;
            if (same && HLTimestampCountsExternally(*rec)) total->PriceExtern += rec->PriceExtern;
        }
    }
    // Without a footer the caller's totals stay as they were passed in.
    if (!total) return;
    total->IsSameCurrency = same;
    totals.MinutesPause = total->MinutesPause;
    totals.MinutesNeeded = total->MinutesNeeded;
    totals.PriceIntern = total->PriceIntern;
    totals.PricePerUnitIntern = total->PricePerBillingUnitIntern;
    totals.PricePerHourIntern = PerHour(totals.PriceIntern, totals.MinutesNeeded);
    if (same) {
        total->currency_lcid = first;
        total->PricePerHourExtern = PerHour(total->PriceExtern, total->MinutesNeeded);
        totals.PriceExtern = total->PriceExtern;
        totals.PricePerUnitExtern = total->PricePerBillingUnitExtern;
        totals.PricePerHourExtern = PerHour(totals.PriceExtern, totals.MinutesNeeded);
    } else {
        // External amounts in different currencies have no common sum, so the totals report zero
        // for them.
        totals.PriceExtern = totals.PricePerUnitExtern = totals.PricePerHourExtern = Currency();
    }
}

} // namespace hl
