#pragma once
// The address block, e-mail line and telephone line of a contact built from loose field values, as screens,
// mails, printed documents and report scripts show them. Pure; any thread.
#include <string>
#include <string_view>

namespace hl {

// The label in front of the mobile number of a telephone line.
inline constexpr std::string_view HLMobileLabel = "(M)";

// email1, then email2 after the separator when the line already holds an address.
std::string HLJoinEmailText(std::string_view email1, std::string_view email2, std::string_view separator);
// email1 and email2 joined by " / ".
std::string HLBuildEmailText(std::string_view email1, std::string_view email2);
// phone1; phone2 after " / " when needed; a mobile number that is not only blanks after " / " when needed,
// as "(M)", a blank and the number as given.
std::string HLBuildPhoneText(std::string_view phone1, std::string_view phone2, std::string_view mobile);

// The parts of an address block in their order; each part that is not empty follows the separator when the text
// already holds something. The city follows the postcode on the same line after one blank; without a postcode
// the city line starts with one blank.
struct THLAddressParts {
    std::string nameLine;   // the company line (only with a name)
    std::string personLine; // the person line (only with a name)
    std::string address1, address2, zip, city, state, country;
};
std::string HLBuildAddressLines(const THLAddressParts& parts, std::string_view separator);

// Every double quote becomes a slash and the double quote (each quote of the text once).
std::string HLReplaceAddressQuotes(std::string_view text);

// The address block of loose values: a text address that is not empty replaces the built block, with each
// "\r\n" in it replaced by the separator; with replaceQuotes the quotes are then marked as above.
std::string HLBuildAddressText(std::string_view textualaddress, std::string_view address1, std::string_view address2,
                               std::string_view zip, std::string_view city, std::string_view country,
                               std::string_view state, std::string_view separator = "\r\n", bool replaceQuotes = false);

} // namespace hl
