#pragma once
// The price table dialog without widgets: who may open and who may change it, a loaded version or a new price
// table (two new identifiers: the version and the price table), the values of its controls, the captions, the
// name check and the save (a new price table receives one rate of the default price group), the question before a
// page of the rates or day entries of a new price table, and the price cache read again when the dialog closes.
// Plain C++; the messages go through the interaction interface.
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsPrices.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The default price group, whose rate a new price table receives.
inline constexpr const char* kHLDefaultPricegroupNr = "{09A384F6-B273-4D18-A575-C65984B09EB3}";

class THLPricetableEditPresenter {
public:
    THLPricetableEditPresenter(THLADConnection& connection, const THLUserContext& user);

    // "Preisliste/Preisgruppe ansehen".
    static bool MayOpen(const THLUserContext& user);
    // "Preisliste/Preisgruppe bearbeiten": without it the dialog is read-only.
    bool MayEdit() const;
    // Loads the version (false when it cannot be read) or, for an empty number, prepares a new price table and
    // gives its version number back.
    bool Open(std::string& pricetableNr);
    // A new price table: new version and price-table identifiers, the user as creator, active, no day factors.
    void NewData();

    // --- the controls' values -------------------------------------------------------------------------------
    std::string Name, Comment;
    bool Active = true, DayFactorsActive = false;
    TDateTime ValidFrom = 0, ValidTo = 0; // 0: open
    float Discount = 0;
    int CurrencyLcid = 0;

    // Not stored yet (no last-change time).
    bool IsNew() const;
    bool Changed() const;
    // "Preisliste bearbeiten" for a stored version, else "Preisliste anlegen".
    std::string Caption() const;
    std::string CancelCaption() const { return Changed() ? "Abbruch" : "Schließen"; }
    // The name is empty after trimming (shown as invalid).
    bool NameMissing() const;
    // The page of the day entries is enabled only with the day factors on.
    bool DayFactorsPageEnabled() const { return DayFactorsActive; }

    // Saves after the name checks ("Pflichteingabe", "Eingabeprüfung"; NameRefused tells the dialog to focus the
    // name); a new price table then receives the rate of the default price group (price 0, unit 60 min, price per
    // day 0) and the change is announced. False when refused or the write failed.
    bool Save();
    bool NameRefused = false;
    // Before another page becomes active: the name must be given, and a new price table must be saved first (the
    // question; Yes saves, No stays). False refuses the change.
    bool MayChangePage();
    // The dialog closes (also with Cancel): the price cache is read again.
    void Closed();

    const THLPricetableData& Record() const { return fTable.fields; }

private:
    void Display();
    THLPricetableData Values() const;
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectPricetableDB fTable;
    THLPricetableData fRead; // as read or last saved
};

} // namespace hl
