#pragma once
// The telephony look-ups on the database: the contact, client and project that belong to a telephone number, and
// the search column `cti_phone` of the contacts (built by BuildCTIPhoneSearchText, core/HLCTIPhoneNumbers.h).
//
// Every function works on the caller's connection; numbers are normalised first and
// every value is a bound parameter. Identifiers come back as GUID texts, empty when nothing is found.
#include <string>
#include <string_view>

namespace hl {

class THLADConnection;
class TConfiguration;

// Installs what the lower layers call of this module: the fill of the contacts' search column that upgrade level
// 88 runs once the column exists. Called once at start-up (before any database is upgraded).
void HLInstallTelephonyServices();

// Recomputes `cti_phone` of every non-deleted contact that has phone1, phone2 or mobile, and writes the rows whose
// stored text differs, with lastchange = UTC now, in one transaction. A database without the column is left
// alone (true); a failed write leaves every row as it was (false).
bool HLCTIFillContactSearchNumbers(THLADConnection& connection);

// The active contact (`cti_active` = 1, contact and client not deleted) with the number: numbers of more than 4
// characters are found in the stripped phone1, phone2 or mobile or, as one of their variants, in `cti_phone`;
// shorter ones only as the whole stripped phone1, phone2 or mobile. The first row the database returns wins. On MS
// Access the tests run one query at a time (CTIFindContactByColumn): phone1, phone2, mobile, then `cti_phone`
// against each bar-enclosed variant.
std::string CTIFindContactByNumber(std::string_view number, THLADConnection& connection);
// One such test: the active contact whose column ("phone1", "phone2" and "mobile" stripped of separators, or
// "cti_phone") contains the text (more than 4 characters) or equals it. Any other column name finds nothing.
std::string CTIFindContactByColumn(std::string_view text, std::string_view column, THLADConnection& connection);
// The client of the contact found for the number.
std::string CTIFindClientByNumber(std::string_view number, THLADConnection& connection);
// The client of the non-deleted contact.
std::string CTIGetClientOfContact(const std::string& contactNr, THLADConnection& connection);
// The project of a call: none when the direction's telephony setting (CTI_Incoming_Active, CTI_Outgoing_Active of
// the given user's settings, those of the context the call is taken in; on when there are none) is off. Else the first
// non-deleted project whose stripped `cti_phonenumber` contains the number (more than 4 characters) or equals it; else
// the client's project of the direction when the client found for the number has it switched on.
std::string CTIFindProjectByNumber(std::string_view number, bool incoming, const TConfiguration* settings,
                                   THLADConnection& connection);

} // namespace hl
