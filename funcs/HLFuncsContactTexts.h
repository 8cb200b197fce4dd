#pragma once
// The display texts of a contact record (table contacts): the information block, the address block, the letter
// salutation, the e-mail and telephone lines and the VAT number. Operations on a contact number answer the empty
// text (the type: 255) for the empty identifier without reading the database; every number is a bound value.
// None means the global connection.
#include "core/HLFuncsAddressTexts.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;
class THLADQuery;

// The person's name of first name and name joined by a blank (salutation and title left out).
std::string HLPlainContactname(const std::string& firstname, const std::string& name, int salutation,
                               const std::string& title);

// The display names the address and salutation take from the display-name helpers: the person's name of first
// name, name, salutation index and title, and the display name of a client. Installed by the program at start;
// by default the person's name is HLPlainContactname and a client has no display name.
struct THLContactNameServices {
    std::function<std::string(const std::string& firstname, const std::string& name, int salutation,
                              const std::string& title)>
        BuildContactname = HLPlainContactname;
    std::function<std::string(const std::string& clientNr, THLADConnection* connection)> Clientname =
        [](const std::string&, THLADConnection*) { return std::string(); };
};
void HLInstallContactNameServices(THLContactNameServices services);

// The label of the description block of the information text.
inline constexpr const char* HLContactDescriptionLabel = "Beschreibung";

// --- on an open contact row (none or no current row: empty texts) -----------------------------------------------
// The address block: the text address when not empty; else (with the name) the company line (clientnameaddress
// where the column exists and is not empty, else the client's display name) and the person line, then
// address1, address2, postcode, city, state (where the column exists) and country. With replaceQuotes every
// double quote is marked by a slash in front.
std::string HLGetAddressText(THLADQuery* contact, const std::string& separator, bool replaceQuotes, bool withName,
                             THLADConnection* connection = nullptr);
// email1 and email2 joined by " ; ".
std::string HLGetEmailListText(THLADQuery* contact);
// phone1, phone2 and the mobile number as HLBuildPhoneText joins them.
std::string HLGetPhoneListText(THLADQuery* contact);

// --- by contact number ------------------------------------------------------------------------------------------
std::string HLGetContactInfoText(const std::string& contactNr, THLADConnection* connection = nullptr);
std::string HLGetContactEmailText(const std::string& contactNr, THLADConnection* connection = nullptr);
std::string HLGetContactPhoneText(const std::string& contactNr, THLADConnection* connection = nullptr);
std::string HLGetContactAddress(const std::string& contactNr, const std::string& separator, bool replaceQuotes,
                                bool withName, THLADConnection* connection = nullptr);
std::string HLGetContactAddressWithoutName(const std::string& contactNr, const std::string& separator,
                                           bool replaceQuotes, THLADConnection* connection = nullptr);
// salutation_individual where the column exists and is not empty, else the system setting "salutation" of the
// settings given (the acting context's; its default for none); in it
// "%%firstname%%", "%%lastname%%" and "%%name%%" (any letter case) are replaced by the first name, the name
// without first name and the full name; inserted values are not searched again.
std::string HLGetContactSalutation(const std::string& contactNr, const TSysConfiguration* settings,
                                   THLADConnection* connection = nullptr);
// The contacttype; 255 for the empty number and a contact that does not exist.
std::uint8_t HLGetContacttype(const std::string& contactNr, THLADConnection* connection = nullptr);
// The contact's vatid; when that is empty, its client's.
std::string HLGetContactVatId(const std::string& contactNr, THLADConnection* connection = nullptr);
std::string HLGetClientVatId(const std::string& clientNr, THLADConnection* connection = nullptr);

} // namespace hl
