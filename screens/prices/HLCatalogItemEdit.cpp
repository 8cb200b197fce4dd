/*
 * Carries one catalogue item between its database record and the fields a form edits. Open reads a
 * record or prepares a new one, Display copies it into the edit fields, Values turns these back
 * into a record, and Save writes that. fItem.fields holds the working record and fRead the state
 * last read, prepared or saved, which Changed compares with; fNew marks a record not yet written.
 * Open comes first, since the other steps build on the record it loads.
 */
#include "screens/prices/HLCatalogItemEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/prices/HLTreeCatalogItems.h"

namespace hl {

namespace {

// Text made up of blanks alone gives an empty string. For "  Beratung " the first kept position is
// 2 and the last 9, so 9 - 2 + 1 = 8 characters remain.
std::string Trimmed(const std::string& s, const char* blanks) {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Cuts at the end only, so indentation at the start of a comment survives: "  Zeile\r\n" becomes "
// Zeile".
std::string WithoutTrailing(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

} // namespace

// fItem is built on fRequest. Members are initialised in the order the class declares them, not in
// the order of this list, so fRequest has to be declared before fItem.
THLCatalogItemEditPresenter::THLCatalogItemEditPresenter(THLADConnection& connection, const THLUserContext& user,
                                                         double defaultVat)
    : fConnection(connection), fUser(user), fDefaultVat(defaultVat), fRequest(user, connection), fItem(fRequest) {}

// Either the right to create or the right to edit will do, but the prices must be visible in both
// cases.
bool THLCatalogItemEditPresenter::MayOpen(const THLUserContext& user) {
    return (HLUserHasRightByRules(user, hlrights::NewCatalogItems) ||
            HLUserHasRightByRules(user, hlrights::EditCatalogItems)) &&
           HLUserHasRightByRules(user, hlrights::PricesVisible);
}

bool THLCatalogItemEditPresenter::MayEdit() const {
    return HLUserHasRightByRules(fUser, hlrights::EditCatalogItems);
}

bool THLCatalogItemEditPresenter::MayCreate() const {
    return HLUserHasRightByRules(fUser, hlrights::NewCatalogItems);
}

// The key goes both ways: an empty one asks for a new record and comes back filled with the key
// made for it. False means that the record could not be read.
bool THLCatalogItemEditPresenter::Open(std::string& catalogitemNr) {
    if (catalogitemNr.empty()) {
        NewData();
        catalogitemNr = fItem.fields.catalogitem_nr;
        return true;
    }
    if (fItem.ReadFromDB(catalogitemNr) != 0) return false;
    fRead = fItem.fields;
    fNew = false;
    Display();
    return true;
}

// Prepares the record in memory only; nothing is inserted until Save.
void THLCatalogItemEditPresenter::NewData() {
    THLCatalogitemData& d = fItem.fields;
    d = THLCatalogitemData();
    d.active = d.accountable = true;
    d.itemunit_nr = d.itemcategory_nr = HLEmptyGuid;
    d.creator_nr = fUser.UserNr;
    d.catalogitem_nr = CreateGUIDString();
    d.itemname = "Neue Leistungsvorlage";
    // With 41 as the highest number the new item gets 42. On an empty table the maximum is null,
    // and the default of 1 applies.
    d.itemnumber = HLDBOpenSQLFieldValue<int>(
        &fConnection, "select (max(itemnumber)+1) as itemnumber from catalogitems", "itemnumber", 1, false);
    if (d.itemnumber <= 0) d.itemnumber = 1;
    d.quantity = 1;
    d.vatpercentage = fDefaultVat;
    fRead = d;
    fNew = true;
    Display();
}

void THLCatalogItemEditPresenter::Display() {
    const THLCatalogitemData& d = fItem.fields;
    Name = d.itemname;
    Comment = d.comment;
    UnitNr = d.itemunit_nr;
    CategoryNr = d.itemcategory_nr;
    Number = d.itemnumber;
    Quantity = d.quantity;
    // A stored rate of -1 or less stands for the default: with a default of 19, -1 shows as 19,
    // while a stored 0 stays 0. Values takes over the rate shown, so saving replaces the -1.
    Vat = d.vatpercentage <= -1 ? fDefaultVat : d.vatpercentage;
    Payable = d.price_payable;
    Accountable = d.price_accountable;
    Billable = d.accountable;
    Active = d.active;
    CurrencyLcid = d.currency_lcid;
}

THLCatalogitemData THLCatalogItemEditPresenter::Values() const {
    // Starting from the working record keeps what has no edit field, such as the key and the
    // creator.
    THLCatalogitemData d = fItem.fields;
    d.itemname = Trimmed(Name, " \t\r\n");
    d.comment = WithoutTrailing(Comment);
    d.itemunit_nr = UnitNr.empty() ? std::string(HLEmptyGuid) : UnitNr;
    d.itemcategory_nr = CategoryNr.empty() ? std::string(HLEmptyGuid) : CategoryNr;
    d.itemnumber = Number;
    d.quantity = Quantity;
    d.vatpercentage = Vat;
    d.price_payable = Payable;
    d.price_accountable = Accountable;
    d.accountable = Billable;
    d.active = Active;
    d.currency_lcid = CurrencyLcid;
    return d;
}

std::string THLCatalogItemEditPresenter::Title() const {
    return fNew ? "Leistungsvorlage erfassen" : "Leistungsvorlage bearbeiten";
}

std::string THLCatalogItemEditPresenter::HeaderText() const {
    return fNew ? "Bitte erfassen Sie eine Leistungsvorlage die Sie hinzufügen möchten."
                : "Hier können Sie die Erfassungsdaten einer Leistungsvorlage ändern.";
}

Currency THLCatalogItemEditPresenter::TotalPayable() const {
    return HLCatalogItemTotal(Payable, Quantity, UnitNr);
}

Currency THLCatalogItemEditPresenter::TotalAccountable() const {
    return HLCatalogItemTotal(Accountable, Quantity, UnitNr);
}

// Trims as Values does, so a name of spaces counts as missing just as it would be stored empty.
bool THLCatalogItemEditPresenter::NameMissing() const {
    return Trimmed(Name, " \t\r\n").empty();
}

// Compares the cleaned values, so a blank typed after the name is no change. A new record always
// counts as changed. A further edit field has to be added here as well as in Display and Values.
bool THLCatalogItemEditPresenter::Changed() const {
    if (fNew) return true;
    const THLCatalogitemData d = Values();
    return d.itemname != fRead.itemname || d.comment != fRead.comment || d.itemunit_nr != fRead.itemunit_nr ||
           d.itemcategory_nr != fRead.itemcategory_nr || d.itemnumber != fRead.itemnumber ||
           d.quantity != fRead.quantity || d.vatpercentage != fRead.vatpercentage ||
           d.price_payable != fRead.price_payable || d.price_accountable != fRead.price_accountable ||
           d.accountable != fRead.accountable || d.active != fRead.active || d.currency_lcid != fRead.currency_lcid;
}

bool THLCatalogItemEditPresenter::Save() {
    if (!SaveEnabled()) return false;
    const THLCatalogitemData before = fItem.fields;
    fItem.fields = Values();
    // The write takes its data from fItem, so the edited values go in first. If it fails, the
    // earlier record is put back while the edit fields keep the input for another try.
    if (fItem.WriteToDB(true) != 0) {
        fItem.fields = before;
        return false;
    }
    // From here on the saved state is the one to compare with, and the title changes from creating
    // to editing.
    fRead = fItem.fields;
    fNew = false;
    return true;
}

} // namespace hl
