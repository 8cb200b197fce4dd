#pragma once
// Payment references, amounts and account numbers of the Swiss QR bill and the GiroCode: QR references with the
// modulo 10 recursive check digit, creditor references after ISO 11649 (MOD 97-10), the amount and IBAN texts.
#include "core/HLCurrency.h"

#include <string>
#include <string_view>

namespace hl {

// Blocks of n characters from the start, joined by one blank each.
std::string SplitIntoGroups(std::string_view text, int n);
// All blanks removed, then blocks of four from the left ("CH44 3199 9123 0008 8901 2").
std::string HLFormatIBAN(std::string_view iban);
std::string HLFormatQRIBAN(std::string_view qriban);

// Blanks, tabs and "-" are ignored; any other character that is no digit gives '@'.
char CalcMod10RecursiveCheckDigit(std::string_view digits);
// The reference part of a creditor reference (ISO 11649): the letters and digits of the text, its separators
// (blanks, hyphens, slashes, dots) dropped; a text that is a whole creditor reference already ("RF" and valid
// check digits) stays whole, in capitals. Empty, with the reason in error, when nothing is left, more than 21
// characters are left, "RF" and two digits begin it with check digits that do not fit, or the text holds a
// character beyond A-Z, a-z and 0-9 that is no separator.
std::string HLISO11649ReferencePart(std::string_view text, std::string* error = nullptr);
// The two check digits (MOD 97-10) of a creditor reference ("18" for "539007547034"); separators do not count.
std::string CalcISO11649CheckDigits(std::string_view reference);
// "RF", the check digits and the reference part, in blocks of four / without blanks; empty when the text cannot
// become a valid creditor reference (see HLISO11649ReferencePart).
std::string HLFormatQRReferenceISO11649(std::string_view reference);
std::string HLFormatQRReferenceISO11649NoSpaces(std::string_view reference);
// The 27-digit QR reference: the digits of the participant prefix, the reference digits padded with zeros to
// 26 digits in all, the check digit; with addSpaces in blocks of five from the right. A reference of 26 digits (or
// 27 with its check digit) is whole already and taken as it is.
std::string HLFormatQRReferenceESR(std::string_view reference, bool addCheckDigit, bool addSpaces,
                                   std::string_view participantPrefix);
// Two decimals, "." as decimal and a blank as thousands separator ("1 234.57"); the caller rounds a franc amount.
std::string HLFormatQRBetrag(Currency amount);

} // namespace hl
