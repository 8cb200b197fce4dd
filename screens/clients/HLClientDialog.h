#pragma once
// The client dialog without widgets: whether it may open, the defaults and the number of a new client, the state the
// window shows (errors, enabled pages and buttons, captions), the relation state's date, the categories, and the save
// with its validation and its two duplicate questions (the name compared ignoring case, then the number exactly).
// The clock is injected; every value is a bound parameter.
#include "core/HLDateTime.h"
#include "core/qdFuncsSettingValue.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsClients.h"
#include "model/prices/HLPrices.h"
#include "screens/clients/HLTreeClientsBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class TqdMemIniFile;

struct THLClientDialogEnvironment {
    std::shared_ptr<const THLDesktopContext> Context; // user, rights, modules
    THLADConnection* Connection = nullptr;
    std::function<TDateTime()> Today = [] { return Date(); }; // the desktop clock's today
    bool WorkgroupMode = false;                               // workgroups are used
    bool PricetablesAllowed = false;                          // the price-table module and right
    int UserCurrency = 0;                                     // the currency of the user settings
    // The user parameters ("Fields.hasvat" ...); null: the logged-in user's store.
    TqdMemIniFile* UserParams = nullptr;
    std::string SystemPricetable; // the system settings' default price table (empty: none)
    // The name of a price table's version valid on the day (the dialog's today), by default the price cache's of
    // the dialog's database.
    std::function<std::string(const std::string& pricetable_id_nr, TDateTime day, THLADConnection* connection)>
        PricetableName = [](const std::string& pricetable_id_nr, TDateTime day, THLADConnection* connection) {
            return connection ? HLGetPricetablename(pricetable_id_nr, false, day, *connection) : std::string();
        };
};

// What the window shows after every change.
struct THLClientDialogState {
    std::string Caption;             // "Kunde" / "Neuen Kunden anlegen", " (*)" when changed
    bool NameError = false;          // the name edit in the error colour
    bool NumberError = false;        // the number edit: empty, or no whole number of at least 1
    bool WorkgroupError = false;     // workgroup mode without a workgroup
    bool PagesEnabled = false;       // name and number filled in
    bool OkEnabled = false;          // and "Speichern && Neu", the save button
    bool AddContactEnabled = false;  // the client was saved once
    bool EditContactEnabled = false; // a main contact is chosen
    bool PricesShown = false;        // currency, billing unit and price: no price table
    bool PricePerUnitShown = false;  // and the right to see prices
    bool SaveAndNewShown = false;    // the right to create clients
    bool ReadOnly = false;           // without the right to edit clients
    bool WorkgroupReadOnly = false;  // the workgroup picker: without the right to assign workgroups
    bool SaveHint = false;           // "Bitte speichern Sie den Kunden ..."
    std::string CancelCaption;       // "Abbruch" when changed, else "Schließen"
    // "Verwendete Preisliste: <name>", with " (Von System)" for the system's default; empty without one.
    std::string PricetableText;
};

enum THLClientSaveField : std::uint8_t { hlcsfNone, hlcsfName, hlcsfNumber };

// Writes a client category: a new one (active, a new number) for an empty number, else the name of that one; the
// name cut to 250 characters. False (and the database's error shown) when the statement failed.
bool HLClientCategoryWrite(THLADConnection& connection, const std::string& category_nr, const std::string& name);

class THLClientDialogPresenter {
public:
    explicit THLClientDialogPresenter(THLClientDialogEnvironment env);

    // The checks of opening a client (empty: a new one), with their messages: the clients module, the right to see
    // clients, the placeholder client, the security level.
    bool MayOpen(const std::string& client_nr) const;
    // Reads the client, or sets the defaults of a new one for an empty number; false when it cannot be read.
    bool Open(const std::string& client_nr);
    // The defaults of a new client: a new number, today, the user's main workgroup and currency, the next client
    // number, and the user's last choices of VAT, billing unit and price.
    void NewClientDefaults();

    THLObjectClientDB Client;
    bool IsNew = false;
    // The number edit's text (the record keeps its previous number while the text is no whole number).
    std::string NumberText;
    void SetNumberText(const std::string& text);

    // --- categories -------------------------------------------------------------------------------------------
    std::vector<THLCategoryCheck> Categories;
    bool CategoriesChanged = false;
    void SetCategoryChecked(std::size_t index, bool checked);
    void ReadCategories();

    // A new relation state: today as its date unless it is the stored state, whose stored date comes back.
    void SetRelationstate(int state);

    THLClientDialogState State() const;

    // The page the user left the dialog on ("ActivePageIndex", default 0), read when an existing client is shown
    // and written at close.
    int StoredPageIndex() const;
    void StorePageIndex(int index) const;

    // The save: validation, the duplicate questions, the categories, the record (when changed), the user's choices
    // and the broadcast. True when saved; else the field to focus (none after a failed write).
    bool Save(THLClientSaveField* focus = nullptr);
    // "Speichern && Neu": saved, then a new client with its defaults.
    bool SaveAndNew();

private:
    bool HasRight(const std::string& right) const;
    TDateTime Today() const;
    const THLUserContext& User() const;
    TypedSettingValue ReadParam(const char* key, const TypedSettingValue& fallback) const;
    void WriteParam(const char* key, const TypedSettingValue& value) const;

    THLClientDialogEnvironment fEnv;
    std::optional<THLUserRequest> fRequest; // the record acts for the window's user on its connection
    int fStoredRelationstate = 0;
    TDateTime fStoredRelationstatedate = 0;
};

} // namespace hl
