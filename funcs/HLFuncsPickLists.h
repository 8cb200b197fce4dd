#pragma once
// The entries of the pick lists of states and types: the task states, the quote states, the document types of a
// mask and the project status filter, each with its caption, image index and number, in the lists' order. The combo
// boxes of the screens show them as they are.
#include <string>
#include <vector>

namespace hl {

struct THLPickItem {
    std::string Caption;
    int ImageIndex = -1; // -1: none
    int Object = 0;      // the state or type number
    bool operator==(const THLPickItem&) const = default;
};

// The active task states in the order 6, 0, 1, 11, 2, 3, 4, 5, 7, 8, 9, 10, then 100 to 104 when the task-state
// cache holds a state; 0 named "Nicht begonnen".
std::vector<THLPickItem> HLTaskstateItems();
// The quote states 4, 0, 1, 2, 3.
std::vector<THLPickItem> HLQuotestateItems();
// The document types of the bits 0 to 7 set in the mask, without images.
std::vector<THLPickItem> HLDocumenttypeItems(unsigned mask);
// 10 "< Alle >", the active states 0 to 6, the active user states 100 to 109 when the project-state cache holds
// one, and 11 "Archiviert".
std::vector<THLPickItem> HLProjectStatusFilterItems();

} // namespace hl
