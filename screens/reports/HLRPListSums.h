#pragma once
// What the sums list and the project analytics list sum alike: each summed row goes into its group, into the group
// above that one, and into the footer; the groups and the footer start from nothing.
#include "ui/lists/HLFuncsTreeNodes.h"

#include <any>

namespace hl {

// The record of that type a node holds; null for a null node or one without such a record.
template <class Rec> Rec* HLReportRecOf(THLTreeNode* node) {
    return node ? std::any_cast<Rec>(&node->Record) : nullptr;
}
template <class Rec> const Rec* HLReportRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<Rec>(&node->Record) : nullptr;
}

// The sums of the list's rows. recOf gives a node's record (null for none); reset empties a group's or the footer's
// sums (a group's count of rows is set to 0 here); prepare readies a summed row before it counts (its own profit and
// percentages); add adds a summed row to a group (count: the group counts the row) or to the footer. The footer is
// the first row of the footer kind; the footer's record is returned, null without one.
template <class Rec, class RecOf, class Reset, class Prepare, class Add>
Rec* HLSumUpReportRows(THLTreeNodes& nodes, int footerKind, int itemKind, RecOf recOf, Reset reset, Prepare prepare,
                       Add add) {
    Rec* footer = nullptr;
    for (THLTreeNode* node : nodes.All())
        if (Rec* rec = recOf(node); rec && rec->Nodetype == footerKind) {
            footer = rec;
            break;
        }
    if (footer) reset(*footer);
    for (THLTreeNode* node : nodes.All()) {
        Rec* rec = recOf(node);
        if (!rec || rec->Nodetype == footerKind) continue;
        if (rec->Nodetype != itemKind) {
            reset(*rec);
            rec->totalcount = 0;
            continue;
        }
        prepare(*rec);
        // Groups lie above the row (and above its group); the sums go to both.
        THLTreeNode* up = node->Parent;
        for (int level = 0; level < 2 && up && up != &nodes.Root(); ++level, up = up->Parent)
            if (Rec* group = recOf(up)) add(*group, *rec, true);
        if (footer) add(*footer, *rec, false);
    }
    return footer;
}

} // namespace hl
