#pragma once
// The texts of payment QR codes: the EPC QR code for SEPA credit transfers (version 002, "GiroCode") and the data
// of the Swiss QR bill (version 0200). Pure functions; the report engine draws the symbol from the text.
#include "core/HLCurrency.h"

#include <string>
#include <string_view>

namespace hl {

// The amount with exactly two decimals, "." as separator, no thousands separator and no blanks ("12.50").
std::string HLFormatQRAmount(Currency amount);
// The currency text ("EUR" when empty) followed by the amount text: "EUR12.50".
std::string HLFormatCurrencyQRCode(std::string_view currencyText, Currency amount);

// Twelve lines separated by CR LF, the last (the hint) without a line break.
std::string HLBuildGiroCode(Currency amount, std::string_view currencyText, std::string_view bic,
                            std::string_view recipient, std::string_view iban, std::string_view reference,
                            std::string_view purpose, std::string_view hintForUser);

// 31 lines, each ended by CR LF, combined addresses (kind "K") and no reference ("NON").
std::string HLBuildQRRechnungSchweiz(Currency amount, std::string_view currencyText, std::string_view iban,
                                     std::string_view creditorName, std::string_view creditorAddress1,
                                     std::string_view creditorAddress2, std::string_view creditorCountry,
                                     std::string_view debtorName, std::string_view debtorAddress1,
                                     std::string_view debtorAddress2, std::string_view debtorCountry,
                                     std::string_view purpose);

// A text of the Swiss QR code within the character set its banks accept (Basic Latin, Latin-1 Supplement, Latin
// Extended-A, "Ș ș Ț ț" and "€", the line breaks between its fields): typographic quotes and dashes as their plain
// forms, Greek and Cyrillic letters as Latin ones, every other character (and broken UTF-8) as ".". The printed bill
// keeps the text as it is.
std::string HLSwissQRText(std::string_view text);

} // namespace hl
