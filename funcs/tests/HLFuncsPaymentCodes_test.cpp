#include "funcs/HLFuncsPaymentCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

TEST(PaymentCodes, Mod10Recursive) {
    struct Case {
        const char* digits;
        char expected;
    };
    const std::vector<Case> cases = {
        {"21000000000313947143000901", '7'}, // the sample QR reference of the Swiss implementation guidelines
        {"12000000000023447894321689", '9'},
        {"21 0000-0000\t0313947143000901", '7'}, // blanks, tabs and dashes are skipped
        {"", '0'},
        {"12a4", '@'},
    };
    for (const Case& c : cases) EXPECT_EQ(CalcMod10RecursiveCheckDigit(c.digits), c.expected) << c.digits;
}

TEST(PaymentCodes, CreditorReference) {
    struct Case {
        const char* reference;
        const char* checkDigits;
        const char* spaced;
    };
    const std::vector<Case> cases = {
        {"539007547034", "18", "RF18 5390 0754 7034"},
        {"A", "25", "RF25 A"},
        {"2024001", "31", "RF31 2024 001"},
        {"abc123", "47", "RF47 abc1 23"}, // lower case counts as upper case; the reference itself stays
        {"2348231", "71", "RF71 2348 231"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcISO11649CheckDigits(c.reference), c.checkDigits) << c.reference;
        EXPECT_EQ(HLFormatQRReferenceISO11649(c.reference), c.spaced) << c.reference;
        EXPECT_EQ(HLFormatQRReferenceISO11649NoSpaces(c.reference), "RF" + std::string(c.checkDigits) + c.reference);
    }
}

// References made of invoice numbers or typed with separators: the separators go, the check digits are those of
// what is left, and every result passes the MOD 97-10 check; what cannot become a reference gives none.
TEST(PaymentCodes, CreditorReferenceFromInvoiceNumbersAndTypedText) {
    struct Case {
        const char* text;
        const char* expected; // without blanks; empty: refused
        const char* reason;   // a part of the refusal's text
    };
    const std::vector<Case> cases = {
        {"RE-CH-0043", "RF38RECH0043", ""},
        {"4711 0815", "RF3947110815", ""},
        {"5390 0754 7034", "RF18539007547034", ""},      // the standard's example, as printed
        {"RF18 5390 0754 7034", "RF18539007547034", ""}, // typed whole: kept
        {"RE/2026.0043", "RF70RE20260043", ""},
        {"rf18 5390 0754 7034", "RF18539007547034", ""},            // in small letters: the same reference
        {"RF99 5390 0754 7034", "", "falsche Prüfziffern"},         // mistyped: refused, not made into another one
        {"123456789012345678901", "RF40123456789012345678901", ""}, // 21 characters: the most there is room for
        {"1234567890123456789012", "", "höchstens 21"},
        {"", "", "weder Buchstaben noch Ziffern"},
        {" - / ", "", "weder Buchstaben noch Ziffern"},
        {"Über-1", "", "Zeichen, die eine Creditor Reference nicht kennt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string made = HLFormatQRReferenceISO11649NoSpaces(c.text);
        EXPECT_EQ(made, c.expected);
        std::string error;
        const std::string part = HLISO11649ReferencePart(c.text, &error);
        EXPECT_EQ(part.empty(), std::string(c.expected).empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (made.empty()) continue;
        EXPECT_EQ(made.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
        // Valid: the reference moved behind its first four characters, as a number, leaves 1 modulo 97.
        EXPECT_EQ(CalcISO11649CheckDigits(made.substr(4)), made.substr(2, 2));
        EXPECT_EQ(HLFormatQRReferenceISO11649(c.text), SplitIntoGroups(made, 4));
    }
}

TEST(PaymentCodes, QRReference) {
    struct Case {
        const char* reference;
        const char* prefix;
        bool check, spaces;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"4711", "123456", true, true, "12 34560 00000 00000 00000 47117"},
        {"4711", "123456", true, false, "123456000000000000000047117"},
        {"4711", "123456", false, false, "12345600000000000000004711"},
        {"R-47/11", "", false, false, "00000000000000000000004711"}, // only the digits of the reference
        {"000000000313947143000901", "21", true, false, "210000000003139471430009017"},
        {"98765432109876543210987", "1234", true, false, "123498765432109876543210984"}, // cut to 26 digits,
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLFormatQRReferenceESR(c.reference, c.check, c.spaces, c.prefix), c.expected) << c.reference;
}

TEST(PaymentCodes, AmountAndIbanTexts) {
    EXPECT_EQ(HLFormatQRBetrag(Currency::FromRaw(12345670)), "1 234.57"); // no rounding to 0.05 of its own
    EXPECT_EQ(HLFormatQRBetrag(Currency::FromRaw(12347600)), "1 234.76");
    EXPECT_EQ(HLFormatQRBetrag(Currency::FromInt(1000000)), "1 000 000.00");
    EXPECT_EQ(HLFormatQRBetrag(Currency::FromRaw(2500)), "0.25");
    EXPECT_EQ(HLFormatIBAN("CH44 31999 1230008 89012"), "CH44 3199 9123 0008 8901 2");
    EXPECT_EQ(HLFormatQRIBAN("CH4431999123000889012"), "CH44 3199 9123 0008 8901 2");
    EXPECT_EQ(SplitIntoGroups("ABCDEFG", 3), "ABC DEF G");
}

} // namespace
} // namespace hl
