/*
 * Keeps one client record and its categories in memory while they are edited, and works out what a
 * window has to show. Open reads a stored client or sets the defaults of a new one, and both paths
 * lay down a baseline; State derives its flags afresh from record, baseline and rights. Save
 * checks, asks, writes and then makes the saved values the new baseline. Open does not repeat the
 * checks of MayOpen, so those have to come first. HLClientCategoryWrite stands apart and writes
 * straight to its table.
 */
#include "screens/clients/HLClientDialog.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "model/HLItemChanged.h"
#include "model/prices/HLPrices.h"

#include <cmath>

namespace hl {

namespace {

constexpr const char* kSection = "frmClientEdit";

// An empty number and the empty GUID both mean that nothing is chosen, so both have to be tested.
bool IsPlaceholder(const std::string& nr) {
    return nr.empty() || nr == HLEmptyGuid;
}

// The text as a whole number of at least 1.
std::optional<int> ClientNumber(const std::string& text) {
    const std::string t = Trim(text);
    // Nine digits at most keep std::stoi inside an int: 999999999 fits, ten digits may not, and
    // stoi would throw. "0042" gives 42, while "0", "-5" and "4a" give no number.
    if (t.empty() || t.size() > 9 ||
        !std::all_of(t.begin(), t.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const int n = std::stoi(t);
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

bool HLClientCategoryWrite(THLADConnection& connection, const std::string& category_nr, const std::string& name) {
    THLADQuery q(&connection);
    q.Params.Add("name", Variant(name.substr(0, 250)));
    if (category_nr.empty()) {
        // The new number is made here and not handed back, so a caller has to read the table again
        // to learn it.
        q.SQL = "insert into clientcategory (clientcategory_nr, categoryname, lastchange, active) values (:nr, :name, "
                ":utcnow, 1)";
        q.Params.Add("nr", Variant(CreateGUIDString()));
    } else {
        q.SQL = "update clientcategory set categoryname = :name, lastchange = :utcnow where clientcategory_nr = :nr";
        q.Params.Add("nr", Variant(category_nr));
    }
    try {
        q.ExecSQL();
        return true;
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
}

// The request is built in the body because User() reads fEnv, which has to be filled by then. It
// is a member so that it outlives the constructor after being handed to Client; without a
// connection neither step happens.
THLClientDialogPresenter::THLClientDialogPresenter(THLClientDialogEnvironment env)
    : Client(env.Connection), fEnv(std::move(env)) {
    if (fEnv.Connection) {
        fRequest.emplace(User(), *fEnv.Connection);
        Client.SetContext(*fRequest);
    }
}

bool THLClientDialogPresenter::HasRight(const std::string& right) const {
    return HLContextHasRight(fEnv.Context, right);
}

const THLUserContext& THLClientDialogPresenter::User() const {
    return HLContextUser(fEnv.Context);
}

TDateTime THLClientDialogPresenter::Today() const {
    return fEnv.Today();
}

TypedSettingValue THLClientDialogPresenter::ReadParam(const char* key, const TypedSettingValue& fallback) const {
    return fEnv.UserParams ? fEnv.UserParams->ReadUserParam(kSection, key, fallback)
                           : HLReadUserParam(kSection, key, fallback);
}

// Has to choose the same store as ReadParam, or the values that Save keeps would not be found for
// the next new client.
void THLClientDialogPresenter::WriteParam(const char* key, const TypedSettingValue& value) const {
    if (fEnv.UserParams)
        fEnv.UserParams->WriteUserParam(kSection, key, value);
    else
        HLWriteUserParam(kSection, key, value);
}

// The checks stop at the first refusal. A missing module and the placeholder number refuse without
// a message from here, a missing right shows one. An empty number is a new client, which has no
// security level to check yet.
bool THLClientDialogPresenter::MayOpen(const std::string& client_nr) const {
    if (fEnv.Context && !fEnv.Context->Modules.Clients) return false;
    if (!HasRight(hlrights::ViewClients)) {
        HLShowInfoMessage("Sie haben keine Rechte um die Kundenebene zu sehen.\r\rKontaktieren Sie Ihren "
                          "Administrator falls Sie das Recht für Ihre Arbeit benötigen.",
                          "Rechtesystem", "", "icoShield");
        return false;
    }
    if (client_nr == HLEmptyGuid) return false;
    return client_nr.empty() || HLCheckSecuritylevel(User(), nullptr, hlsoClient, client_nr, true, fEnv.Connection);
}

void THLClientDialogPresenter::NewClientDefaults() {
    // Matters after SaveAndNew, where the record still holds the client just saved.
    Client.Clear();
    THLClientData& d = Client.fields;
    // The key exists before anything is stored: ReadCategories below and the duplicate search in
    // Save both use it.
    d.client_nr = CreateGUIDString();
    d.datecreated = Today();
    d.creator_nr = User().UserNr;
    d.active = true;
    d.relationstate = 0;
    d.billingunit = 60;
    d.created_workgroup_nr = User().MainWorkgroupNr;
    d.currency_lcid = fEnv.UserCurrency;
    d.clientid = HLGetNextClientID(fEnv.Connection);
    // The values set so far are the fallbacks, so the billing unit of 60 gives way to the user's
    // last choice. The keys must match those that Save writes.
    d.hasvat = ReadParam("Fields.hasvat", Variant(d.hasvat)).AsBoolean();
    d.billingunit = static_cast<std::int32_t>(ReadParam("Fields.BillingUnit", Variant(d.billingunit)).AsInteger());
    d.priceperbillingunit = ReadParam("Fields.priceperbillingunit", Variant(d.priceperbillingunit)).AsCurrency();
    // Taken after the last default, so that prefilled values do not count as edits.
    Client.UnmodifiedData = Client.ToJSONString();
    Client.fields_unmodified = d;
    IsNew = true;
    NumberText = std::to_string(d.clientid);
    fStoredRelationstate = d.relationstate;
    fStoredRelationstatedate = d.relationstatedate;
    ReadCategories();
}

bool THLClientDialogPresenter::Open(const std::string& client_nr) {
    if (client_nr.empty()) {
        NewClientDefaults();
        return true;
    }
    // A result other than 0 is a failure. NumberText, Categories and the stored relation state are
    // not renewed then and still belong to the client shown before.
    if (Client.ReadFromDB(client_nr) != 0) return false;
    Client.UnmodifiedData = Client.ToJSONString();
    IsNew = false;
    NumberText = std::to_string(Client.fields.clientid);
    fStoredRelationstate = Client.fields.relationstate;
    fStoredRelationstatedate = Client.fields.relationstatedate;
    ReadCategories();
    return true;
}

void THLClientDialogPresenter::SetNumberText(const std::string& text) {
    // Kept even when it is no number, because State and Save judge this text and not the record:
    // after "12" and then "12a", clientid stays 12 while State reports a number error.
    NumberText = text;
    const std::string t = Trim(text);
    if (!t.empty() && t.size() <= 10 && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-') &&
        std::all_of(t.begin() + 1, t.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; }) && t != "-")
        Client.fields.clientid = std::stoi(t);
}

void THLClientDialogPresenter::ReadCategories() {
    Categories = fEnv.Connection ? HLClientCategoriesRead(*fEnv.Connection, Client.fields.client_nr, false)
                                 : std::vector<THLCategoryCheck>();
    CategoriesChanged = false;
}

void THLClientDialogPresenter::SetCategoryChecked(std::size_t index, bool checked) {
    // Setting a box to the value it has is no change. Undoing a real change leaves the flag set
    // until the next save or read.
    if (index >= Categories.size() || Categories[index].Checked == checked) return;
    Categories[index].Checked = checked;
    CategoriesChanged = true;
}

void THLClientDialogPresenter::SetRelationstate(int state) {
    THLClientData& d = Client.fields;
    // With stored state 1 dated 46000 and today 46097, choosing 2 sets the date to 46097. Going
    // back to 1 finds the date already at today, skips this branch and takes 46000 back. The
    // comparison needs the previous state, so the new one is assigned last.
    if (state != d.relationstate && std::floor(d.relationstatedate) != Today())
        d.relationstatedate = Today();
    else if (state == fStoredRelationstate)
        d.relationstatedate = fStoredRelationstatedate;
    d.relationstate = state;
}

THLClientDialogState THLClientDialogPresenter::State() const {
    const THLClientData& d = Client.fields;
    THLClientDialogState s;
    const bool changed = Client.HasChanged();
    const bool edit = HasRight(hlrights::EditClient);
    s.Caption = std::string(IsNew ? "Neuen Kunden anlegen" : "Kunde") + (changed && edit ? " (*)" : "");
    s.NameError = Trim(d.clientname).empty();
    s.NumberError = !ClientNumber(NumberText).has_value();
    // A filled number is enough here: "0" shows the number error but leaves the pages enabled, and
    // Save then stops at the number.
    s.PagesEnabled = !s.NameError && !Trim(NumberText).empty();
    s.WorkgroupError = fEnv.WorkgroupMode && IsPlaceholder(d.created_workgroup_nr);
    s.AddContactEnabled = d.lastchange > 0;
    s.EditContactEnabled = !IsPlaceholder(d.maincontact_nr);
    s.PricesShown = !fEnv.PricetablesAllowed || IsPlaceholder(d.pricetable_id_nr);
    s.PricePerUnitShown = s.PricesShown && HasRight(hlrights::PricesVisible);
    s.SaveAndNewShown = HasRight(hlrights::NewClient);
    s.ReadOnly = !edit;
    s.WorkgroupReadOnly = !HasRight(hlrights::AssignProjectsToWorkgroups);
    // A record without a lastchange was not stored yet and may be saved as it stands; a stored one
    // needs a change in the record or its categories.
    s.OkEnabled = s.PagesEnabled && edit && (changed || d.lastchange <= 0 || CategoriesChanged);
    s.SaveHint = d.lastchange <= 0 && s.OkEnabled;
    s.CancelCaption = changed ? "Abbruch" : "Schließen";
    const auto name = [this](const std::string& pricetable_id_nr) {
        return fEnv.PricetableName(pricetable_id_nr, fEnv.Today(), fEnv.Connection);
    };
    if (fEnv.PricetablesAllowed) {
        if (IsPlaceholder(d.pricetable_id_nr) && !IsPlaceholder(fEnv.SystemPricetable))
            s.PricetableText = "Verwendete Preisliste: " + name(fEnv.SystemPricetable) + " (Von System)";
        else if (!IsPlaceholder(d.pricetable_id_nr))
            s.PricetableText = "Verwendete Preisliste: " + name(d.pricetable_id_nr);
    }
    return s;
}

int THLClientDialogPresenter::StoredPageIndex() const {
    return static_cast<int>(ReadParam("ActivePageIndex", Variant(0)).AsInteger());
}

void THLClientDialogPresenter::StorePageIndex(int index) const {
    WriteParam("ActivePageIndex", Variant(index));
}

bool THLClientDialogPresenter::Save(THLClientSaveField* focus) {
    const auto stop = [&](THLClientSaveField field) {
        if (focus) *focus = field;
        return false;
    };
    if (focus) *focus = hlcsfNone;
    THLClientData& d = Client.fields;
    const std::string name = Trim(d.clientname);
    if (name.empty()) {
        HLShowInfoMessage("Bitte geben Sie erst einen Kundennamen ein.", "Pflichteingabe", "", "icoInfo");
        return stop(hlcsfName);
    }
    if (Trim(NumberText).empty()) {
        HLShowInfoMessage("Bitte geben Sie erst eine Kundennummer ein.", "Pflichteingabe", "", "icoInfo");
        return stop(hlcsfNumber);
    }
    const std::optional<int> number = ClientNumber(NumberText);
    if (!number) {
        HLShowInfoMessage("Kundennummern <= 0 sind nicht zulässig.", "Eingabeprüfung", "", "icoInfo");
        return stop(hlcsfNumber);
    }
    d.clientid = *number;
    THLDBParams p;
    p.Add("name", Variant(d.clientname));
    p.Add("nr", Variant(d.client_nr));
    p.Add("id", Variant(*number));
    // Both counts leave out clients with a value in storniert and the client being saved, which
    // would otherwise be reported as its own duplicate.
    const auto count = [&](const std::string& sql) {
        return HLDBOpenSQLFieldValue<std::int32_t>(fEnv.Connection, sql, p, "anzahl", 0, true);
    };
    // The name first, ignoring case; only without another client of that name the number.
    if (count("select count(*) as anzahl from clients where storniert is null and {fn UCASE(clientname)} = "
              "{fn UCASE(:name)} and client_nr <> :nr") > 0) {
        if (!HLShowWarningQuestion("Es ist bereits ein anderer Kunde mit dem Namen \"" + d.clientname +
                                       "\" in der Datenbank vorhanden.\r\rWollen Sie den in Bearbeitung befindlichen "
                                       "Kunden trotzdem unter diesem Namen speichern?",
                                   "Kunde bereits vorhanden", "{D5C8B161-ACEA-4823-8544-F49BD3C9414C}"))
            return stop(hlcsfName);
    } else if (count("select count(*) as anzahl from clients where storniert is null and clientid = :id and "
                     "client_nr <> :nr") > 0) {
        if (!HLShowWarningQuestion("Es ist bereits ein anderer Kunde mit der Kundennummer \"" +
                                       std::to_string(*number) +
                                       "\" in der Datenbank vorhanden.\r\rWollen Sie den in Bearbeitung befindlichen "
                                       "Kunden trotzdem unter dieser Kundennummer speichern?",
                                   "Kunde bereits vorhanden", "{5A7786B6-27CA-4E4F-A820-66170D3EE49F}"))
            return stop(hlcsfNumber);
    }
    // A new client is written even without edits; a stored one with nothing but category changes
    // skips this write.
    if (Client.HasChanged() || d.lastchange <= 0) {
        if (Client.WriteToDB(true) != 0) return false; // the database layer showed why
    }
    // Follows the record: a failed write returns above, leaving the categories unsaved and
    // CategoriesChanged as it was.
    if (fEnv.Connection) HLSaveClientCategories(*fEnv.Connection, Categories, d.client_nr);
    CategoriesChanged = false;
    // With the baseline renewed, later edits are measured against what was just saved, and
    // SetRelationstate falls back to the state and date stored below.
    Client.UnmodifiedData = Client.ToJSONString();
    Client.fields_unmodified = d;
    IsNew = false;
    fStoredRelationstate = d.relationstate;
    fStoredRelationstatedate = d.relationstatedate;
    // NewClientDefaults reads these three again, so the next new client starts with the values of
    // the last one saved, be it new or old.
    WriteParam("Fields.hasvat", Variant(d.hasvat));
    WriteParam("Fields.BillingUnit", Variant(d.billingunit));
    WriteParam("Fields.priceperbillingunit", Variant(d.priceperbillingunit));
    HLItemChanged(hlitClient, hlicsUpdateAndKeepSelection, d.client_nr);
    return true;
}

bool THLClientDialogPresenter::SaveAndNew() {
    // A failed save keeps the client in the dialog; going on would clear the unsaved input.
    if (!Save()) return false;
    NewClientDefaults();
    return true;
}

} // namespace hl
