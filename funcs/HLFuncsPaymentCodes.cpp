#include "funcs/HLFuncsPaymentCodes.h"

#include "core/HLFuncsPaymentQR.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdHLVLI.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <cctype>

namespace hl {

namespace {

std::string DigitsOf(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// Blocks of n from the right end (the first block may be shorter).
std::string GroupsFromRight(std::string_view text, int n) {
    std::string out;
    const int len = static_cast<int>(text.size());
    for (int i = 0; i < len; ++i) {
        if (i > 0 && (len - i) % n == 0) out += ' ';
        out += text[static_cast<std::size_t>(i)];
    }
    return out;
}

// A reference typed whole ("RF", its valid check digits and at most 21 characters): taken as it is.
bool IsWholeCreditorReference(const std::string& part) {
    return part.size() > 4 && part.size() <= 25 && UpperCase(part.substr(0, 2)) == "RF" &&
           std::isdigit(static_cast<unsigned char>(part[2])) && std::isdigit(static_cast<unsigned char>(part[3])) &&
           CalcISO11649CheckDigits(part.substr(4)) == part.substr(2, 2);
}

} // namespace

std::string SplitIntoGroups(std::string_view text, int n) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && n > 0 && i % static_cast<std::size_t>(n) == 0) out += ' ';
        out += text[i];
    }
    return out;
}

std::string HLFormatIBAN(std::string_view iban) {
    return SplitIntoGroups(RemoveBlanks(iban), 4);
}
std::string HLFormatQRIBAN(std::string_view qriban) {
    return HLFormatIBAN(qriban);
}

char CalcMod10RecursiveCheckDigit(std::string_view digits) {
    static constexpr int kTable[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (char c : digits) {
        if (c == ' ' || c == '\t' || c == '-') continue;
        if (c < '0' || c > '9') return '@';
        carry = kTable[(carry + (c - '0')) % 10];
    }
    return static_cast<char>('0' + (10 - carry) % 10);
}

std::string HLISO11649ReferencePart(std::string_view text, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    std::string part;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 0x80)
            part += c;
        else if (u >= 0x80)
            return fail("Die Referenz \"" + std::string(text) +
                        "\" enthält Zeichen, die eine Creditor Reference nicht kennt (erlaubt sind die Buchstaben "
                        "A bis Z und die Ziffern 0 bis 9).");
        // blanks, hyphens, slashes, dots and other separators are no part of the reference
    }
    if (part.empty()) return fail("Die Referenz \"" + std::string(text) + "\" enthält weder Buchstaben noch Ziffern.");
    if (IsWholeCreditorReference(part)) return UpperCase(part); // "RF" in capitals, as the standard writes it
    // "RF" and two digits begin a whole reference: with check digits that do not fit it is mistyped.
    if (part.size() > 4 && UpperCase(part.substr(0, 2)) == "RF" && std::isdigit(static_cast<unsigned char>(part[2])) &&
        std::isdigit(static_cast<unsigned char>(part[3])))
        return fail("Die Creditor Reference \"" + std::string(text) +
                    "\" hat falsche Prüfziffern; bitte prüfen Sie die Eingabe.");
    if (part.size() > 21)
        return fail("Die Referenz \"" + std::string(text) + "\" hat " + IntToStr(static_cast<int>(part.size())) +
                    " Buchstaben und Ziffern; eine Creditor Reference fasst höchstens 21.");
    return part;
}

std::string CalcISO11649CheckDigits(std::string_view reference) {
    std::string number;
    for (char c : UpperCase(reference) + "RF00") {
        if (c >= 'A' && c <= 'Z')
            number += IntToStr(c - 'A' + 10);
        else if (c >= '0' && c <= '9')
            number += c; // separators take no part in the check
    }
    TVLI value(number), remainder;
    value.Divide(TVLI(std::int64_t{97}), remainder);
    const std::int64_t check = 98 - remainder.AsInt64();
    return (check < 10 ? "0" : "") + IntToStr(check);
}

std::string HLFormatQRReferenceISO11649NoSpaces(std::string_view reference) {
    const std::string part = HLISO11649ReferencePart(reference);
    if (part.empty()) return {};
    if (IsWholeCreditorReference(part)) return part;
    return "RF" + CalcISO11649CheckDigits(part) + part;
}

std::string HLFormatQRReferenceISO11649(std::string_view reference) {
    return SplitIntoGroups(HLFormatQRReferenceISO11649NoSpaces(reference), 4);
}

std::string HLFormatQRReferenceESR(std::string_view reference, bool addCheckDigit, bool addSpaces,
                                   std::string_view participantPrefix) {
    const std::string prefix = DigitsOf(participantPrefix);
    std::string digits = DigitsOf(reference);
    // A whole reference (26 digits, or 27 with their check digit) is taken as it is: it holds its prefix.
    if (digits.size() == 27 && CalcMod10RecursiveCheckDigit(digits.substr(0, 26)) == digits[26]) digits.pop_back();
    std::string result;
    if (digits.size() == 26)
        result = digits;
    else if (prefix.size() >= 26)
        result = prefix.substr(0, 26);
    else if (prefix.size() + digits.size() <= 26)
        result = prefix + std::string(26 - prefix.size() - digits.size(), '0') + digits;
    else // too long for 26 digits: the prefix stays, the reference is cut to the room that is left
        result = prefix + digits.substr(0, 26 - prefix.size());
    if (addCheckDigit && result.size() < 27) result += CalcMod10RecursiveCheckDigit(result);
    return addSpaces ? GroupsFromRight(result, 5) : result;
}

std::string HLFormatQRBetrag(Currency amount) {
    const std::string plain = HLFormatQRAmount(amount); // rounded to 0.05 by the caller where francs ask it
    const std::size_t dot = plain.find('.');
    const bool minus = !plain.empty() && plain[0] == '-';
    const std::string whole = plain.substr(minus ? 1 : 0, dot - (minus ? 1 : 0));
    return (minus ? "-" : "") + GroupsFromRight(whole, 3) + plain.substr(dot);
}

} // namespace hl
