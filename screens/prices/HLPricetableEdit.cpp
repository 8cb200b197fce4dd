/*
 * Holds the price table dialog's state in three places: the record fTable, the public control
 * values and the snapshot fRead. Open and NewData fill the record and Display copies it to the
 * controls; Values builds a record back from them, which Changed compares with the snapshot and
 * Save writes. The snapshot moves forward only after a successful write, and IsNew is answered
 * from it. The rate of a new table is inserted after that write, because it refers to the
 * version's number.
 */
#include "screens/prices/HLPricetableEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/prices/HLPrices.h"

namespace hl {

namespace {

const char* const kNameMissing = "Bitte geben Sie erst eine Bezeichnung ein.";

// Text of blanks only gives an empty string. Once the first search has found a character the
// second one finds one too, so the length cannot underflow: "  A b " gives "A b".
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

THLPricetableEditPresenter::THLPricetableEditPresenter(THLADConnection& connection, const THLUserContext& user)
    : fConnection(connection), fUser(user), fRequest(user, connection), fTable(fRequest) {}

bool THLPricetableEditPresenter::MayOpen(const THLUserContext& user) {
    return HLUserHasRightByRules(user, hlrights::ViewPricetables);
}

bool THLPricetableEditPresenter::MayEdit() const {
    return HLUserHasRightByRules(fUser, hlrights::EditPricetables);
}

bool THLPricetableEditPresenter::Open(std::string& pricetableNr) {
    if (pricetableNr.empty()) {
        NewData();
        pricetableNr = fTable.fields.pricetable_nr;
        return true;
    }
    // ReadFromDB reports success as 0. On a failure neither the snapshot nor the controls are
    // touched.
    if (fTable.ReadFromDB(pricetableNr) != 0) return false;
    fRead = fTable.fields;
    Display();
    return true;
}

void THLPricetableEditPresenter::NewData() {
    THLPricetableData& t = fTable.fields;
    // A fresh record first, so that nothing of a version opened before carries over. The snapshot
    // is taken after the presets and therefore holds the same new identifiers as the record.
    t = THLPricetableData();
    t.active = true;
    t.pricetable_nr = CreateGUIDString();
    t.pricetable_id_nr = CreateGUIDString();
    t.creator_nr = fUser.UserNr;
    t.dayfactorsactive = false;
    fRead = t;
    Display();
}

void THLPricetableEditPresenter::Display() {
    const THLPricetableData& t = fTable.fields;
    Name = t.pricetablename;
    Comment = t.comment;
    Active = t.active;
    DayFactorsActive = t.dayfactorsactive;
    ValidFrom = t.date_valid_from;
    ValidTo = t.date_valid_to;
    Discount = t.discountpercentage;
    CurrencyLcid = t.currency_lcid;
}

THLPricetableData THLPricetableEditPresenter::Values() const {
    // Starts from the whole record, so that fields without a control, such as the identifiers and
    // the creator, reach the write unchanged.
    THLPricetableData t = fTable.fields;
    t.pricetablename = Name;
    t.comment = Comment;
    t.active = Active;
    t.dayfactorsactive = DayFactorsActive;
    t.date_valid_from = ValidFrom;
    t.date_valid_to = ValidTo;
    t.discountpercentage = Discount;
    t.currency_lcid = CurrencyLcid;
    return t;
}

bool THLPricetableEditPresenter::IsNew() const {
    return fRead.lastchange == 0;
}

bool THLPricetableEditPresenter::Changed() const {
    const THLPricetableData t = Values();
    // A new table counts as changed before anything is typed, so its CancelCaption is "Abbruch".
    // The fields compared are those copied by Display and Values; a further control has to be
    // added in all three.
    return IsNew() || t.pricetablename != fRead.pricetablename || t.comment != fRead.comment ||
           t.active != fRead.active || t.dayfactorsactive != fRead.dayfactorsactive ||
           t.date_valid_from != fRead.date_valid_from || t.date_valid_to != fRead.date_valid_to ||
           t.discountpercentage != fRead.discountpercentage || t.currency_lcid != fRead.currency_lcid;
}

std::string THLPricetableEditPresenter::Caption() const {
    return IsNew() ? "Preisliste anlegen" : "Preisliste bearbeiten";
}

bool THLPricetableEditPresenter::NameMissing() const {
    return Trimmed(Name).empty();
}

bool THLPricetableEditPresenter::Save() {
    // Cleared at the start, so that a refusal of an earlier attempt does not send the focus to the
    // name again.
    NameRefused = false;
    if (NameMissing()) {
        HLShowInfoMessage(kNameMissing, "Pflichteingabe", std::string(), "icoInfo");
        NameRefused = true;
        return false;
    }
    if (HLPricetableNameExists(Name, fTable.fields.pricetable_id_nr, fConnection)) {
        HLShowInfoMessage("Eine Preisliste mit dem Namen \"" + Name + "\" existiert bereits.", "Eingabeprüfung",
                          std::string(), "icoInfo");
        NameRefused = true;
        return false;
    }
    // Has to be read before the write: fRead is replaced further down, and IsNew would then answer
    // for the saved record.
    const bool wasNew = IsNew();
    const THLPricetableData before = fTable.fields;
    fTable.fields = Values();
    if (fTable.WriteToDB(true) != 0) {
        fTable.fields = before; // the dialog keeps the entered values
        return false;
    }
    fRead = fTable.fields;
    if (wasNew) {
        THLDBParams p;
        p.Add("nr", Variant(CreateGUIDString()));
        p.Add("version", Variant(fTable.fields.pricetable_nr));
        p.Add("group", Variant(std::string(kHLDefaultPricegroupNr)));
        HLDBExecSql(&fConnection,
                    "INSERT INTO pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, PricePerUnit, "
                    "BillingUnit, PricePerDay, lastchange, date_created, creator_nr) values (:nr, :version, :group, 0, "
                    "60, 0, :utcnow, :now, :emptyguid)",
                    p, true);
        // Only the creation of a table is announced here; saving a stored version goes straight to
        // the return.
        HLItemChanged(hlitPricetable, hlicsNew, fTable.fields.pricetable_nr);
    }
    return true;
}

bool THLPricetableEditPresenter::MayChangePage() {
    if (NameMissing()) {
        HLShowInfoMessage(kNameMissing, "Pflichteingabe", std::string(), "icoInfo");
        NameRefused = true;
        return false;
    }
    // A stored version may change the page with unsaved edits, since rates and day entries already
    // have a version to belong to.
    if (!IsNew()) return true;
    if (!HLShowQuestionEx("Sie müssen die Preisliste erst speichern bevor Sie Zuweisungen vornehmen können.\r\n\r\n"
                          "Wollen Sie die Änderungen nun speichern?",
                          "Änderungen speichern", "{50BCE943-951B-4AA2-93B8-BA246F9A2BB6}", 0, "icoSave"))
        return false;
    // An exception of the save is shown and becomes a refusal, so the caller just gets an answer
    // about the page.
    try {
        return Save();
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what());
        return false;
    }
}

void THLPricetableEditPresenter::Closed() {
    HLReadPricetables(fConnection);
}

} // namespace hl
