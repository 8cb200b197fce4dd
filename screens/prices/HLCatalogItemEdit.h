#pragma once
// The catalogue template dialog without widgets: who may open and who may change it, a loaded template or a new
// one with its proposals (the next item number, "Neue Leistungsvorlage", quantity 1, the default VAT rate), the
// values of its controls, the totals (a percentage unit takes a hundredth of the quantity), the marks of missing
// values, when saving is allowed, the captions and the save. Plain C++.
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsItems.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

class THLCatalogItemEditPresenter {
public:
    THLCatalogItemEditPresenter(THLADConnection& connection, const THLUserContext& user, double defaultVat);

    // "Leistungsvorlage erstellen" or "... bearbeiten", and "Preise sichtbar".
    static bool MayOpen(const THLUserContext& user);
    // "Leistungsvorlage bearbeiten": without it every control is disabled.
    bool MayEdit() const;
    // "Leistungsvorlage erstellen": "Speichern && &Neu" is shown.
    bool MayCreate() const;
    // Loads the template (false when it cannot be read) or, for an empty number, a new one whose number is given
    // back.
    bool Open(std::string& catalogitemNr);
    void NewData();

    // --- the controls' values -------------------------------------------------------------------------------
    std::string Name, Comment, UnitNr, CategoryNr;
    int Number = 0;
    double Quantity = 0, Vat = 0;
    Currency Payable, Accountable;
    bool Billable = true, Active = true;
    int CurrencyLcid = 0;

    bool IsNew() const { return fNew; }
    // "Leistungsvorlage erfassen" / "Leistungsvorlage bearbeiten" and the header's text.
    std::string Title() const;
    std::string HeaderText() const;
    Currency TotalPayable() const;
    Currency TotalAccountable() const;
    bool NameMissing() const;
    bool QuantityMissing() const { return Quantity == 0; }
    bool PayableMissing() const { return TotalPayable() == Currency(); }
    bool AccountableMissing() const { return Billable && Accountable == Currency(); }
    bool Changed() const;
    bool SaveEnabled() const { return !NameMissing() && Quantity > 0 && Changed(); }
    std::string CancelCaption() const { return Changed() ? "Abbruch" : "Schließen"; }

    // Writes the template (the name trimmed, the comment without trailing line breaks and blanks); false, with the
    // inputs kept, when saving is not allowed or the write fails.
    bool Save();
    const THLCatalogitemData& Record() const { return fItem.fields; }

private:
    void Display();
    THLCatalogitemData Values() const;
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    double fDefaultVat;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectCatalogitemDB fItem;
    THLCatalogitemData fRead;
    bool fNew = false;
};

} // namespace hl
