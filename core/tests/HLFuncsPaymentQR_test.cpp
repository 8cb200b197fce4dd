/*
 * Checks the texts that go into payment QR codes: the character cleaning for the Swiss code, the
 * amount text, and the builders of the Giro code and the Swiss bill. The builder tests split the
 * finished text with Lines and compare fields by index, because a field is known only by its
 * position. One missing or extra line would shift the fields after it.
 */
#include "core/HLFuncsPaymentQR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// Splits at CR LF and keeps empty pieces, so indices match field positions. A text that ends in a
// line break yields one extra empty line at the end, and an empty text yields one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    lines.push_back(text.substr(start)); // what follows the last line break
    return lines;
}

// The texts of the Swiss code within the character set its banks accept; accepted letters stay as they are.
TEST(HLFuncsPaymentQR, SwissTextKeepsTheAcceptedCharacterSet) {
    struct Case {
        const char *text, *expected;
    };
    // A character without an accepted form gives one dot however many bytes it has: the four-byte
    // emoji becomes a single dot, and so does the lone byte C3.
    const std::vector<Case> cases = {
        {"Müller & Söhne AG", "Müller & Söhne AG"},
        {"Gasthof „Zur Post“", "Gasthof \"Zur Post\""},
        {"Bäckerei ‚Ährenfeld‘ – Filiale", "Bäckerei 'Ährenfeld' - Filiale"},
        {"ΕΛΑΙΑ Α.Ε.", "ELAIA A.E."},
        {"Θεσσαλονίκη", "Thessalon.ki"}, // an accented Greek letter has no plain form here
        {"Москва", "Moskva"},
        {"Şişli Yazılım A.Ş. İstanbul", "Şişli Yazılım A.Ş. İstanbul"}, // Latin Extended-A
        {"Ștefan Țară", "Ștefan Țară"},
        {"Preis 5 €", "Preis 5 €"},
        {"Zeichen 中文 \xF0\x9F\x98\x80", "Zeichen .. ."},
        {"kaputt \xC3", "kaputt ."},
        {"SPC\r\n0200\r\nΑ\tB", "SPC\r\n0200\r\nA.B"}, // the fields' line breaks stay, a tab does not
    };
    for (const Case& c : cases) EXPECT_EQ(HLSwissQRText(c.text), c.expected) << c.text;
}

TEST(HLFuncsPaymentQR, AmountTexts) {
    struct Case {
        const char* currency;
        Currency amount;
        const char* expected;
    };
    // Raw amounts count ten-thousandths, so 12345 is 1.2345 and gives 1.23, while 12350 is 1.235
    // and goes up to 1.24. An empty currency falls back to EUR.
    const std::vector<Case> cases = {
        {"", Currency::FromInt(850), "EUR850.00"},      {"EUR", Currency::FromRaw(125000), "EUR12.50"},
        {"CHF", Currency::FromInt(1000), "CHF1000.00"}, {"EUR", Currency::FromRaw(12345), "EUR1.23"},
        {"EUR", Currency::FromRaw(12350), "EUR1.24"},
    };
    for (const Case& c : cases) EXPECT_EQ(HLFormatCurrencyQRCode(c.currency, c.amount), c.expected);
}

TEST(HLFuncsPaymentQR, GiroCodeLines) {
    const std::string name(80, 'N'), purpose(200, 'p');
    const std::string text = HLBuildGiroCode(Currency::FromInt(1000), "", "GENODEF1S04", name, "DE02300209000106531065",
                                             "RF18539007547034", purpose, "Danke");
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 12u);
    // The four fixed fields take 5 + 5 + 3 + 5 = 18 characters with their line breaks.
    EXPECT_EQ(text.substr(0, 18), "BCD\r\n002\r\n1\r\nSCT\r\n");
    EXPECT_EQ(lines[4], "GENODEF1S04");
    // The name of 80 characters is cut to 70, and further down the purpose of 200 to 140.
    EXPECT_EQ(lines[5], std::string(70, 'N'));
    EXPECT_EQ(lines[7], "EUR1000.00");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "RF18539007547034");
    EXPECT_EQ(lines[10], std::string(140, 'p'));
    EXPECT_EQ(lines[11], "Danke"); // no line break after the hint
}

TEST(HLFuncsPaymentQR, SwissBillLines) {
    std::string name; // cut by characters, not bytes
    for (int i = 0; i < 80; ++i) name += "Ä";
    const std::string text =
        HLBuildQRRechnungSchweiz(Currency::FromInt(1000), "CHF", "CH4431999123000889012", name, "Musterweg 1",
                                 "8000 Zürich", "CH", "Kunde AG", "Gasse 2", "3000 Bern", "CH", "Rechnung 42");
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 32u); // 31 lines, each ended, and nothing after the last
    EXPECT_EQ(lines[31], "");
    const std::vector<std::string> expected = {"SPC", "0200", "1", "CH4431999123000889012", "K"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    // Each Ä takes two bytes in UTF-8, so 70 characters are 140 bytes; a cut at 70 bytes would
    // leave only 35 of them.
    std::string cut;
    for (int i = 0; i < 70; ++i) cut += "Ä";
    EXPECT_EQ(lines[5], cut);
    EXPECT_EQ(lines[10], "CH");
    // These seven fields stay empty but still need their line breaks, or the amount would not sit
    // at index 18.
    for (int i = 11; i < 18; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(lines[18], "1000.00");
    EXPECT_EQ(lines[19], "CHF");
    EXPECT_EQ(lines[20], "K");
    EXPECT_EQ(lines[21], "Kunde AG");
    EXPECT_EQ(lines[26], "CH");
    EXPECT_EQ(lines[27], "NON");
    EXPECT_EQ(lines[28], "");
    EXPECT_EQ(lines[29], "Rechnung 42");
    EXPECT_EQ(lines[30], "EPD");
}

} // namespace
} // namespace hl
