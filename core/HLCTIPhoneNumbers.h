#pragma once
// Telephone numbers of the telephony module in comparable forms: as users type them and as the telephone network
// delivers them. A number is compared in four spellings: as dialled locally (a leading zero, the area code and the
// subscriber number), with the own area code added, in international form ("+", country code, area code without
// its leading zero, subscriber number) and with the own country or area code removed.
//
// Every function that takes a number normalises it first (NormalizePhoneNumber without its "00" option), so that
// only "+" and digits remain; a number without any digit counts as empty. The variant functions take the own
// location; by default the workstation's (CTIGetOwnLocation). A variant whose condition does not hold is the
// normalised number itself.
//
// Pure text: no database. The functions may be called from any thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hl {

// The own telephony location: country code ("49") and area code as the location names it ("30").
struct THLCTILocation {
    std::string CountryCode;
    std::string AreaCode;
};

// --- the own location --------------------------------------------------------------------------------------------
// The location of the open telephone line, installed by the telephony core; none while no line is open.
using THLCTILineLocationSource = std::function<std::optional<THLCTILocation>()>;
void CTISetLineLocationSource(THLCTILineLocationSource source);

// With an open line its location; else the machine's first telephony location of the registry store
// ("SOFTWARE\Microsoft\Windows\CurrentVersion\Telephony\Locations\Location1": the integer "Country" written in
// decimal, the text "AreaCode" as it stands). Missing values give empty codes.
THLCTILocation CTIGetOwnLocation();
std::string CTIGetOwnCountryCode();
std::string CTIGetOwnAreaCode();

// --- the number variants -----------------------------------------------------------------------------------------
// The normalised number; empty for a number without digits.
std::string CTINormalizeNumber(std::string_view number);
// Area code known and the number starts neither with "0" nor with "+": area code + number.
std::string CTINumberAddAreaCode(std::string_view number, const THLCTILocation& own = CTIGetOwnLocation());
// Country code known and the number does not start with "+": "+", country code and CTINumberAddAreaCode(number)
// without its leading zeros.
std::string CTINumberToInternational(std::string_view number, const THLCTILocation& own = CTIGetOwnLocation());
// Country code known and the number starts with "+" or "00" followed by it.
bool CTINumberHasOwnCountryCode(std::string_view number, const THLCTILocation& own = CTIGetOwnLocation());
// With the own country code: that prefix removed and "0" put in front unless the rest starts with "0".
std::string CTINumberStripCountryCode(std::string_view number, const THLCTILocation& own = CTIGetOwnLocation());
// Area code known and the number starts with it: the area code removed.
std::string CTINumberStripAreaCode(std::string_view number, const THLCTILocation& own = CTIGetOwnLocation());
// CTINumberStripAreaCode(CTINumberStripCountryCode(number)).
std::string CTINumberToLocal(std::string_view number, const THLCTILocation& own = CTIGetOwnLocation());

// Appends the variants of one number to a list of the form "|a|b|": "|" first when the list is empty, then the
// number, CTINumberAddAreaCode, CTINumberToInternational, CTINumberStripAreaCode and CTINumberStripCountryCode
// (where that is the number itself: CTINumberToLocal), each followed by "|" and each only when it is not yet
// listed for this number. An empty number appends nothing.
void CTIGetNumberVariants(std::string_view number, std::string& list, const THLCTILocation& own = CTIGetOwnLocation());

// The longest search text the contacts' column `cti_phone` holds.
inline constexpr std::size_t HLCTIPhoneSearchTextMax = 160;
// The search text `cti_phone` of a contact: the variant lists of the non-empty numbers phone1, phone2 and mobile
// in this order, joined, with no "||" left ("" when no number has digits). A text that would outgrow the column
// keeps only the whole variants that fit.
std::string BuildCTIPhoneSearchText(std::string_view phone1, std::string_view phone2, std::string_view mobile,
                                    const THLCTILocation& own = CTIGetOwnLocation());

// --- SQL -----------------------------------------------------------------------------------------------------------
// The column read through {fn IFNULL(column,'')} without slashes, opening and closing parentheses, blanks and
// hyphens (five nested REPLACE calls in this order). The column name is the caller's own, never outside input.
std::string CTIStrippedPhoneSQL(std::string_view column);

} // namespace hl
