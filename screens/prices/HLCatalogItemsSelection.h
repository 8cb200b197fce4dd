#pragma once
// The choice of the catalogue selection dialog without widgets: in single mode the focused template, in multiple
// mode the ticked ones in the order they were ticked (kept over new searches); the count line and when "&Ok" is
// enabled. Plain C++.
#include <string>
#include <vector>

namespace hl {

class THLCatalogItemsSelection {
public:
    explicit THLCatalogItemsSelection(bool multiple) : fMultiple(multiple) {}
    bool Multiple() const { return fMultiple; }
    // The focus moved (empty: a group node or nothing); in single mode the choice.
    void Focused(const std::string& templateNr);
    // A template ticked or cleared (multiple mode).
    void Checked(const std::string& templateNr, bool checked);
    bool IsChosen(const std::string& templateNr) const;
    const std::vector<std::string>& Chosen() const { return fChosen; }
    // "Gewählte Leistungen: %d" with choices in multiple mode, else "Gefundene Leistungen: %d" with the rows.
    std::string CountText(int listedNodes) const;
    bool OkEnabled() const { return !fChosen.empty() || !fFocused.empty(); }
    // "&Ok": in multiple mode without ticks the focused template becomes the choice. The numbers joined by ";".
    std::string Accept();

private:
    bool fMultiple;
    std::string fFocused;
    std::vector<std::string> fChosen;
};

} // namespace hl
