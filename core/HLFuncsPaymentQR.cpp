#include "core/HLFuncsPaymentQR.h"

#include "core/HLRunTime.h"

#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace hl {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The first n characters (code points) of the text.
std::string Cut(std::string_view text, int n) {
    return Utf8Copy(text, 1, n);
}

} // namespace

std::string HLFormatQRAmount(Currency amount) {
    // Ten-thousandths to hundredths, halves away from zero.
    const std::int64_t raw = amount.Raw();
    const std::int64_t cents = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    const std::int64_t whole = std::llabs(cents) / 100, fraction = std::llabs(cents) % 100;
    return std::string(cents < 0 ? "-" : "") + IntToStr(whole) + "." + (fraction < 10 ? "0" : "") + IntToStr(fraction);
}

std::string HLFormatCurrencyQRCode(std::string_view currencyText, Currency amount) {
    return std::string(currencyText.empty() ? std::string_view("EUR") : currencyText) + HLFormatQRAmount(amount);
}

std::string HLBuildGiroCode(Currency amount, std::string_view currencyText, std::string_view bic,
                            std::string_view recipient, std::string_view iban, std::string_view reference,
                            std::string_view purpose, std::string_view hintForUser) {
    std::string text = "BCD\r\n002\r\n1\r\nSCT\r\n";
    for (const std::string& line :
         {std::string(bic), Cut(recipient, 70), std::string(iban), HLFormatCurrencyQRCode(currencyText, amount),
          std::string(), std::string(reference), Cut(purpose, 140)})
        text += line + std::string(kCrLf);
    text += hintForUser;
    return text;
}

std::string HLBuildQRRechnungSchweiz(Currency amount, std::string_view currencyText, std::string_view iban,
                                     std::string_view creditorName, std::string_view creditorAddress1,
                                     std::string_view creditorAddress2, std::string_view creditorCountry,
                                     std::string_view debtorName, std::string_view debtorAddress1,
                                     std::string_view debtorAddress2, std::string_view debtorCountry,
                                     std::string_view purpose) {
    std::string text = "SPC\r\n0200\r\n1\r\n";
    auto line = [&text](std::string_view value) {
        text += value;
        text += kCrLf;
    };
    // A combined address ("K"): the name and two address lines, no postcode and town of their own, the country.
    auto address = [&line](std::string_view name, std::string_view address1, std::string_view address2,
                           std::string_view country) {
        line("K");
        for (std::string_view part : {name, address1, address2}) line(Cut(part, 70));
        line("");
        line("");
        line(Cut(country, 70));
    };
    line(iban);
    address(creditorName, creditorAddress1, creditorAddress2, creditorCountry);
    for (int i = 0; i < 7; ++i) line("");
    line(HLFormatQRAmount(amount));
    line(currencyText);
    address(debtorName, debtorAddress1, debtorAddress2, debtorCountry);
    line("NON");
    line("");
    line(Cut(purpose, 140));
    line("EPD");
    return text;
}

namespace {

// The Latin letters of the Greek and Cyrillic ones (capitals from U+0391 and U+0410, small ones 0x20 later).
const char* const kGreek[] = {"A", "V", "G", "D", "E", "Z", "I", "TH", "I", "K",  "L",  "M", "N",
                              "X", "O", "P", "R", "",  "S", "T", "Y",  "F", "CH", "PS", "O"};
const char* const kCyrillic[] = {"A", "B",  "V",  "G",    "D", "E", "ZH", "Z", "I",  "J", "K",
                                 "L", "M",  "N",  "O",    "P", "R", "S",  "T", "U",  "F", "KH",
                                 "C", "CH", "SH", "SHCH", "",  "Y", "",   "E", "YU", "YA"};

std::string Lower(std::string latin) {
    for (char& c : latin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return latin;
}

// The plain form of one code point outside the accepted set; "." when there is none.
std::string SwissReplacement(char32_t c) {
    switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
        return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
        return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
        return "-";
    case 0x2026:
        return "...";
    case 0x2009:
    case 0x200A:
    case 0x202F:
    case 0x2002:
    case 0x2003:
        return " ";
    default:
        break;
    }
    if (c >= 0x0391 && c <= 0x03A9 && *kGreek[c - 0x0391]) return kGreek[c - 0x0391];
    if (c >= 0x03B1 && c <= 0x03C9) return c == 0x03C2 ? "s" : Lower(kGreek[c - 0x03B1]);
    if (c >= 0x0410 && c <= 0x042F) return kCyrillic[c - 0x0410]; // the hard and soft signs vanish
    if (c >= 0x0430 && c <= 0x044F) return Lower(kCyrillic[c - 0x0430]);
    return ".";
}

bool SwissAccepted(char32_t c) {
    return c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x17F) ||
           (c >= 0x218 && c <= 0x21B) || c == 0x20AC;
}

} // namespace

std::string HLSwissQRText(std::string_view text) {
    // The code points with their bytes; broken UTF-8 as a code point of its own (0xFFFD).
    std::vector<std::pair<char32_t, std::string_view>> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        const std::size_t taken = valid ? static_cast<std::size_t>(length) : 1;
        points.emplace_back(valid ? c : 0xFFFD, text.substr(i, taken));
        i += taken;
    }
    const auto small = [](char32_t c) { return (c >= 0x03AC && c <= 0x03CE) || (c >= 0x0430 && c <= 0x045F); };
    std::string out;
    for (std::size_t n = 0; n < points.size(); ++n) {
        const auto& [c, bytes] = points[n];
        if (SwissAccepted(c)) {
            out.append(bytes);
            continue;
        }
        std::string latin = SwissReplacement(c);
        // a capital of two Latin letters before a small letter: "Th", "Ch"
        if (latin.size() > 1 && n + 1 < points.size() && small(points[n + 1].first))
            latin = latin.substr(0, 1) + Lower(latin.substr(1));
        out += latin;
    }
    return out;
}

} // namespace hl
