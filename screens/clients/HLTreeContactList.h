#pragma once
// The contact list model (TqdHLTreeContactList) without widgets (node kinds and search fields: core/HLIncludesEnums.h):
// its groupings with the duplicate check, filters and columns, the header's 26 columns, the list query with its sort
// order (every outside value a bound parameter), the group key of a row and the address, phone and e-mail texts the
// display, the commands and the hints share.
#include "screens/clients/HLTreeClientsBase.h"

#include <cstdint>
#include <string>

namespace hl {

class THLDataSet;

// Ordinals are stored in user parameters ("GroupBy"): never reorder. User field n is the value n + 3.
enum TqdHLTreeContactListGroupBy : std::uint8_t {
    hlgbctNone,
    hlgbctClient,
    hlgbctCity,
    hlgbctCountry,
    hlgbctUserdef1,
    hlgbctUserdef10 = hlgbctUserdef1 + 9,
    hlgbctDuplicates,
};

// The keys of the duplicate check; stored as the bits 1, 2, 4, 8, 16.
enum TqdHLTreeContactListDuplicate : std::uint8_t { hldpctClient, hldpctName, hldpctPhone, hldpctEmail, hldpctAddress };
using TqdHLTreeContactListDuplicates = THLEnumSet<TqdHLTreeContactListDuplicate, hldpctAddress + 1>;

enum TqdHLTreeContactListFilterStatus : std::uint8_t {
    hlfsctlAll,
    hlfsctlActive,
    hlfsctlInactive,
    hlfsctlWithEmail,
    hlfsctlWithAddress,
    hlfsctlWithPhone,
    hlfsctlBirthdayCard,
    hlfsctlChristmasCard,
    hlfsctlChristmasGift,
};

// The header's column index equals the value.
enum TqdHLTreeContactListColumn : std::uint8_t {
    hlctClientname,
    hlctName,
    hlctContacttype,
    hlctDescription,
    hlctAddress,
    hlctCity,
    hlctState,
    hlctCountry,
    hlctEmail,
    hlctPhone,
    hlctFax,
    hlctWebsite,
    hlctInfo,
    hlctBirthday,
    hlctDateCreated,
    hlctCreatedBy,
    hlctUserDefined1,
    hlctUserDefined10 = hlctUserDefined1 + 9,
};
inline constexpr int kHLContactListColumnCount = hlctUserDefined10 + 1;
using TqdHLTreeContactListColumns = THLEnumSet<TqdHLTreeContactListColumn, kHLContactListColumnCount>;

// The fields of a contact the texts are built from.
struct THLContactTexts {
    std::string clientname, clientnameaddress, salutation, firstname, lastname;
    std::string address1, address2, zip, city, state, country, textualaddress;
    std::string phone1, phone2, mobile, email1, email2;
};

// The address parts joined by the separator: the client name (with addClient), the contact's name (with
// addContact), the street lines, zip and city on one part, state and country; a textual address replaces them with
// its lines. With replaceQuotes a double quote becomes a slash and a double quote.
std::string HLContactAddressText(const THLContactTexts& c, const std::string& separator, bool addClient = false,
                                 bool addContact = false, bool replaceQuotes = false);
// "email1 / email2"; "phone1 / phone2 / (M) mobile".
std::string HLContactEmailText(const THLContactTexts& c);
std::string HLContactPhoneText(const THLContactTexts& c);

class TqdHLTreeContactListBase {
public:
    // The environment's user fields are the contacts' ones (HLLoadUserDefFieldsContacts).
    explicit TqdHLTreeContactListBase(THLClientsEnvironment env = {});

    THLClientsEnvironment Env;

    // All contacts through the all-clients right, those of the assigned workgroups through the workgroup right.
    static THLVisibilityRights VisibilityRights();

    // --- grouping, columns -----------------------------------------------------------------------------------
    TqdHLTreeContactListColumns ColumnsAvailable{hlctClientname, hlctName,     hlctContacttype, hlctDescription,
                                                 hlctAddress,    hlctCity,     hlctState,       hlctCountry,
                                                 hlctEmail,      hlctPhone,    hlctFax,         hlctWebsite,
                                                 hlctInfo,       hlctBirthday, hlctDateCreated};
    TqdHLTreeContactListGroupBy GroupBy = hlgbctNone;
    TqdHLTreeContactListDuplicates DuplicatesCriterias{hldpctClient, hldpctName};
    // "Kunde", "Ort", "Land", the user field's caption, "Dublettenprüfung"; empty without grouping.
    std::string GroupByText() const;
    // "Kunde, Name, Telefon, E-Mail, Adresse" for the set criteria; client and name for none.
    std::string DuplicatesCriteriasText() const;

    // --- the base's state the query reads --------------------------------------------------------------------
    TqdHLVisibilityMode Visibilitymode = hlvmAll;
    int SortColumn = hlctName; // -1: none
    int SortDirection = 0;     // 0 ascending, 1 descending

    // --- filters -----------------------------------------------------------------------------------------------
    std::string MasterClient_Nr, FilterText, FilterClientId, FilterWorkgroup_Nr;
    TqdHLTreeContactsSearchfield FilterSearchField = hlsfctContactname;
    int FilterUserField = 0;
    int FilterAlphabet = 0; // 0 off, 1 "A" ...
    TqdHLTreeContactListFilterStatus FilterStatus = hlfsctlAll;
    TqdHLTreeClientsFilterProjectAssignments FilterProjectAssignments = hlfsasAll;
    bool HasFilter() const { return !FilterText.empty() || FilterStatus != hlfsctlAll; }

    // --- header ------------------------------------------------------------------------------------------------
    void DeclareColumns(THLTreeColumns& columns, int dpi = 96) const;
    std::string UserFieldCaption(int i, bool* visible = nullptr) const;

    // --- user parameters -------------------------------------------------------------------------------------
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;

    // --- query -------------------------------------------------------------------------------------------------
    // The list query; with a contact number the query of that one contact.
    THLListSQL BuildSQL(const std::string& contact_nr = std::string()) const;
    std::string GetSQLSortOrder() const;
    // The key of the group a query row belongs to under the grouping (empty without grouping).
    std::string GroupKey(const THLDataSet& row) const;

    // --- environment -----------------------------------------------------------------------------------------
    bool HasRight(const std::string& right) const;
    bool WorkgroupsActive() const;
    const THLUserContext& User() const;

private:
    TqdHLTreeContactListDuplicates Criteria() const;
};

} // namespace hl
