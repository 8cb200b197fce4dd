/*
 * Runs report expressions as source text and compares their results as strings, so parser,
 * evaluator and function library are tested together. Eval registers the library, parses the text
 * and evaluates it with a NoData context, which leaves literals and function calls as the only
 * inputs. The first test holds the published function list against the expression engine's
 * registry; the others check fixed values and whole payment texts, where line order and line
 * breaks count.
 */
#include "reporting/HLFRFunctions.h"

#include "reporting/engine/HLRPExpression.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

class NoData : public THLRPContext {
public:
    // False means the name is unknown, and the Variant stays untouched.
    bool FieldValue(std::string_view, std::string_view, Variant&) const override { return false; }
    bool VariableValue(std::string_view, Variant&) const override { return false; }
};

std::string Eval(const std::string& expression) {
    // Registering on each call lets a test run alone or in any order, so the library has to accept
    // repeated registration.
    HLFRRegisterFunctions();
    return THLRPExpression::Parse(expression).Evaluate(NoData()).AsString();
}

TEST(HLFRFunctions, TheLibraryHasItsSeventySixFunctionsOnce) {
    const std::vector<THLFRFunctionInfo>& list = HLFRFunctionList();
    EXPECT_EQ(list.size(), 76u);
    std::set<std::string> names;
    for (const THLFRFunctionInfo& f : list) {
        // A set insert returns false in second for a name already there, so a doubled entry fails
        // even when the total is right.
        EXPECT_TRUE(names.insert(f.Name).second) << f.Name;
        EXPECT_FALSE(f.Description.empty()) << f.Name;
        EXPECT_NE(f.Declaration.find(f.Name + "("), std::string::npos) << f.Name;
        EXPECT_TRUE(HLRPHasFunction(f.Name));
    }
}

TEST(HLFRFunctions, CallsOnFixedValues) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Shortening to 8 counts the three dots: five letters plus "...". 1 January 2021 is a Friday
    // and still belongs to ISO week 53 of 2020. 7 March 2024 is a Thursday, so its week starts on
    // Monday the 4th, and the added half day must not show. Lightening stops at 255 per colour
    // byte: $F0 plus 30 would be 270.
    const std::vector<Case> cases = {
        {"hlstripspaces(' a b  c ')", "abc"},
        {"HLSTRIPSPACES('x y')", "xy"},
        {"HLShortenString('Zeiterfassung', 8)", "Zeite..."},
        {"HLParseLinefeeds('a<br>b/nc')", "a\r\nb\r\nc"},
        {"HLMinutesToTimeString(0)", ""},
        {"HLMinutesToTimeStringNotDecimal(0)", ""},
        {"HLMinutesToTimeStringNotDecimal(1)", "0:01"}, // one minute prints, not only from two on
        {"HLMinutesToTimeStringNotDecimal(95)", "1:35"},
        {"HLTimeToMinutes(0)", "0"},
        {"HLTimeToMinutes(EncodeTime(1, 30, 0, 0))", "90"},
        {"HLBuildAddressText('', '', '', '8000', 'Zürich', '', '')", "8000 Zürich"},
        {"HLBuildAddressText('', '', '', '', 'Zürich', '', '')", " Zürich"},
        {"HLBuildAddressText('', 'Weg 1', '', '8000', 'Zürich', 'Schweiz', '')", "Weg 1\r\n8000 Zürich\r\nSchweiz"},
        {"HLBuildPhoneText('0711 1', '', '  ')", "0711 1"},
        {"HLBuildPhoneText('0711 1', '', '0170 2')", "0711 1 / (M) 0170 2"},
        {"HLBuildEmailText('a@example.org', 'b@example.org')", "a@example.org / b@example.org"},
        {"HLWeekOf(EncodeDate(2021, 1, 1))", "53"},
        {"HLWeekNo(EncodeDate(2021, 1, 1))", "53"},
        {"formatdatetime('dd.mm.yyyy', HLWeekStart(EncodeDate(2024, 3, 7) + 0.5))", "04.03.2024"},
        {"HLFormatCurrencyQRCode(850, '')", "EUR850.00"},
        {"HLFormatCurrencyQRCode(12.5, 'CHF')", "CHF12.50"},
        {"HLFormatQRBetrag(1234.57)", "1 234.57"},
        {"HLFormatIBAN('DE02 3002090 00106531065')", "DE02 3002 0900 0106 5310 65"},
        {"HLFormatQRReferenceISO11649('539007547034')", "RF18 5390 0754 7034"},
        {"HLFormatQRReferenceISO11649NoSpaces('539007547034')", "RF18539007547034"},
        {"HLRoundCurrencySwiss(1.02)", "1"},
        {"HLDarkenColor(16382457, 30)", "14408667"}, // $F9F9F9 darkened by 30: $DBDBDB
        {"HLLightenColor(16777200, 30)", "16777215"},
        {"HLCheckGuidEmpty('')", "True"},
        {"HLCheckGuidNotEmpty('{6A1E3C1D-8C5B-4E0B-9F4E-2B8C2A9E7D11}')", "True"},
        {"WTVacationrequestGetApprovementstatename(3)", "Rücksprache erforderlich"},
        {"WTVacationrequestGetApprovementstatename(9)", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST(HLFRFunctions, PaymentTextsThroughTheLibrary) {
    // Ten characters over the 70 that the payment code allows for a name, so the result must show
    // it cut.
    const std::string name(80, 'R');
    const std::string giro =
        Eval("HLBuildGiroCode(99.5, 'EUR', 'BIC', '" + name + "', 'DE02', 'Rechnungsnummer: 7', 'Dank', '')");
    // Readers of the code tell the fields by line position, so an empty field keeps its line: one
    // after the amount, and the closing break before the empty last argument.
    EXPECT_EQ(giro, "BCD\r\n002\r\n1\r\nSCT\r\nBIC\r\n" + std::string(70, 'R') +
                        "\r\nDE02\r\nEUR99.50\r\n\r\nRechnungsnummer: 7\r\nDank\r\n");
    const std::string swiss =
        Eval("HLBuildQRRechnungSchweiz(10, 'CHF', 'CH44', 'A', 'B', 'C', 'CH', 'D', 'E', 'F', 'CH', 'P')");
    // Fifteen characters are the three header lines with their breaks, 5 + 6 + 3, and the first
    // letter of the account number.
    EXPECT_EQ(swiss.substr(0, 15), "SPC\r\n0200\r\n1\r\nC");
    EXPECT_EQ(swiss.substr(swiss.size() - 5), "EPD\r\n");
}

} // namespace
} // namespace hl
