/*
 * Keeps focus and choice apart: in single mode the choice follows each move of the focus, in
 * multiple mode ticks alone change it until Accept lets the focus stand in for missing ticks.
 */
#include "screens/prices/HLCatalogItemsSelection.h"

#include <algorithm>

namespace hl {

void THLCatalogItemsSelection::Focused(const std::string& templateNr) {
    fFocused = templateNr;
    if (fMultiple) return;
    fChosen.clear();
    if (!templateNr.empty()) fChosen.push_back(templateNr);
}

void THLCatalogItemsSelection::Checked(const std::string& templateNr, bool checked) {
    if (!fMultiple || templateNr.empty()) return;
    // Ticking a chosen number again keeps its place and adds no duplicate; clearing an absent one
    // does nothing.
    const auto it = std::find(fChosen.begin(), fChosen.end(), templateNr);
    if (checked && it == fChosen.end()) fChosen.push_back(templateNr);
    if (!checked && it != fChosen.end()) fChosen.erase(it);
}

bool THLCatalogItemsSelection::IsChosen(const std::string& templateNr) const {
    return std::find(fChosen.begin(), fChosen.end(), templateNr) != fChosen.end();
}

std::string THLCatalogItemsSelection::CountText(int listedNodes) const {
    if (fMultiple && !fChosen.empty()) return "Gewählte Leistungen: " + std::to_string(fChosen.size());
    return "Gefundene Leistungen: " + std::to_string(listedNodes);
}

std::string THLCatalogItemsSelection::Accept() {
    if (fMultiple && fChosen.empty() && !fFocused.empty()) fChosen.push_back(fFocused);
    std::string out;
    // The separator precedes each number but the first: "3" and "7" give "3;7".
    for (const std::string& nr : fChosen) out += (out.empty() ? "" : ";") + nr;
    return out;
}

} // namespace hl
