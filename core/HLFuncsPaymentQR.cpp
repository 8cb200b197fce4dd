#include "core/HLFuncsPaymentQR.h"

#include "core/HLRunTime.h"

#include <cstdlib>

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

} // namespace hl
