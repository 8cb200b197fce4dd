/*
 * Joins loose contact fields into one text, putting a separator only between parts that hold
 * something. The e-mail, telephone and address builders share AppendPart for this, and the city
 * alone is placed by hand because it shares a line with the postcode. Results are new strings and
 * no state is kept.
 */
#include "core/HLFuncsAddressTexts.h"

#include "core/HLRunTime.h"

namespace hl {

namespace {

constexpr std::string_view kEmailSeparator = " / ";
constexpr std::string_view kPhoneSeparator = " / ";

void AppendPart(std::string& text, std::string_view part, std::string_view separator) {
    // Skipping empty parts prevents doubled separators. A part of blanks only is not empty and is
    // added.
    if (part.empty()) return;
    if (!text.empty()) text += separator;
    text += part;
}

} // namespace

std::string HLJoinEmailText(std::string_view email1, std::string_view email2, std::string_view separator) {
    std::string text(email1);
    AppendPart(text, email2, separator);
    return text;
}

std::string HLBuildEmailText(std::string_view email1, std::string_view email2) {
    return HLJoinEmailText(email1, email2, kEmailSeparator);
}

std::string HLBuildPhoneText(std::string_view phone1, std::string_view phone2, std::string_view mobile) {
    std::string text(phone1);
    AppendPart(text, phone2, kPhoneSeparator);
    // Trim serves the test alone; the number keeps its own blanks. With no other number the line
    // is just "(M) 0123".
    if (!Trim(mobile).empty()) {
        std::string line(HLMobileLabel);
        line += ' ';
        line += mobile;
        AppendPart(text, line, kPhoneSeparator);
    }
    return text;
}

std::string HLBuildAddressLines(const THLAddressParts& parts, std::string_view separator) {
    std::string text;
    AppendPart(text, parts.nameLine, separator);
    AppendPart(text, parts.personLine, separator);
    AppendPart(text, parts.address1, separator);
    AppendPart(text, parts.address2, separator);
    AppendPart(text, parts.zip, separator);
    if (!parts.city.empty()) {
        // With a postcode, AppendPart has already begun the line and only the blank is due: "12345
        // Berlin". Without one, the city needs its own separator, or it would run on from the
        // street.
        if (!text.empty() && parts.zip.empty()) text += separator;
        text += ' ';
        text += parts.city;
    }
    AppendPart(text, parts.state, separator);
    AppendPart(text, parts.country, separator);
    return text;
}

std::string HLReplaceAddressQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The slash goes in front and the quote stays, so a second pass over the same text would
        // add another slash.
        if (c == '"') out += '/';
        out += c;
    }
    return out;
}

// The country comes before the state in the parameters but after it in the built block; callers
// must keep to the parameter order.
std::string HLBuildAddressText(std::string_view textualaddress, std::string_view address1, std::string_view address2,
                               std::string_view zip, std::string_view city, std::string_view country,
                               std::string_view state, std::string_view separator, bool replaceQuotes) {
    std::string text;
    if (!textualaddress.empty()) {
        text = StringReplaceAll(textualaddress, "\r\n", separator);
    } else {
        THLAddressParts parts;
        parts.address1 = address1;
        parts.address2 = address2;
        parts.zip = zip;
        parts.city = city;
        parts.state = state;
        parts.country = country;
        text = HLBuildAddressLines(parts, separator);
    }
    // Runs on the finished text, so quotes inside the separator are marked as well.
    return replaceQuotes ? HLReplaceAddressQuotes(text) : text;
}

} // namespace hl
