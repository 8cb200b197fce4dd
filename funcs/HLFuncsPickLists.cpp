/*
 * Each list is built in two steps: the numbers are put in a fixed order, then turned into items
 * through the text and image functions, so the order of the numbers is the order of the entries.
 */
#include "funcs/HLFuncsPickLists.h"

#include "core/HLFuncsEnumTexts.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsStateTexts.h"

namespace hl {

std::vector<THLPickItem> HLTaskstateItems() {
    std::vector<int> states = {6, 0, 1, 11, 2, 3, 4, 5, 7, 8, 9, 10};
    // The numbers from 100 up are added only while the cache holds something, and they still have
    // to pass the active test below.
    if (HLTaskstateCache().Count() > 0)
        for (int s = 100; s <= 104; ++s) states.push_back(s);
    std::vector<THLPickItem> items;
    for (int s : states)
        if (HLIsTaskstateActive(s)) items.push_back({HLGetTaskstateText(s, true), HLGetTaskstateImageIndex(s), s});
    return items;
}

std::vector<THLPickItem> HLQuotestateItems() {
    std::vector<THLPickItem> items;
    for (int s : {4, 0, 1, 2, 3}) items.push_back({HLGetQuoteStateText(s), HLGetQuoteStateImageIndex(s), s});
    return items;
}

std::vector<THLPickItem> HLDocumenttypeItems(unsigned mask) {
    std::vector<THLPickItem> items;
    // A mask of 5 has bits 0 and 2 set and gives the types 0 and 2; bits from 8 up are ignored.
    for (int bit = 0; bit < 8; ++bit)
        if (mask & (1u << bit)) items.push_back({HLGetDocumenttypetext(bit), -1, bit});
    return items;
}

std::vector<THLPickItem> HLProjectStatusFilterItems() {
    std::vector<int> states = {10};
    for (int s = 0; s <= 6; ++s)
        if (HLIsProjectstateActive(s)) states.push_back(s);
    if (HLProjectstateCache().Count() > 0)
        for (int s = 100; s <= 109; ++s)
            if (HLIsProjectstateActive(s)) states.push_back(s);
    states.push_back(11);
    std::vector<THLPickItem> items;
    for (int s : states) items.push_back({HLGetProjectStatusFilterText(s), HLGetProjectStatusFilterImageIndex(s), s});
    return items;
}

} // namespace hl
