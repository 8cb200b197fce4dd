/*
 * Checks how loose phone, e-mail and address values are joined into one display text. The rule
 * common to the tests is that an empty part drops out together with its separator, so no doubled
 * or trailing separators appear. Addresses add further rules for the city line, for a ready-made
 * text that replaces the parts, and for the marking of quotes.
 */
#include "core/HLFuncsAddressTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

TEST(HLFuncsAddressTexts, PhoneLine) {
    struct Case {
        const char* phone1;
        const char* phone2;
        const char* mobile;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"", "", "", ""},
        {"0711 1", "", "", "0711 1"},
        {"0711 1", "0711 2", "", "0711 1 / 0711 2"},
        {"", "0711 2", "", "0711 2"},
        {"", "", "0170 3", "(M) 0170 3"},
        {"", "", "   ", ""},                                 // blanks only add nothing
        {"0711 1", "", " 0170 3 ", "0711 1 / (M)  0170 3 "}, // the mobile number as given
        {"0711 1", "0711 2", "0170 3", "0711 1 / 0711 2 / (M) 0170 3"},
    };
    // Blanks are ignored only when deciding whether there is a mobile number. The number itself
    // goes in untrimmed, hence the two blanks after (M) in one of the rows.
    for (const Case& c : cases)
        EXPECT_EQ(HLBuildPhoneText(c.phone1, c.phone2, c.mobile), c.expected) << c.phone1 << "|" << c.mobile;
}

TEST(HLFuncsAddressTexts, EmailLine) {
    EXPECT_EQ(HLBuildEmailText("a@example.org", "b@example.org"), "a@example.org / b@example.org");
    EXPECT_EQ(HLBuildEmailText("", "b@example.org"), "b@example.org");
    EXPECT_EQ(HLBuildEmailText("a@example.org", ""), "a@example.org");
    // The separator is a parameter here, while the Build form above it uses a slash between
    // blanks.
    EXPECT_EQ(HLJoinEmailText("a@example.org", "b@example.org", " ; "), "a@example.org ; b@example.org");
}

// Postcode and city share one line, and the blank between them stays when the postcode is empty,
// so the city then starts with a blank. A textual address replaces all the parts, and its own line
// breaks turn into the separator: with a comma and a blank, the two lines become Postfach 3, 70000
// Stuttgart.
TEST(HLFuncsAddressTexts, AddressOfLooseValues) {
    struct Case {
        const char* name;
        const char* textual;
        const char* address1;
        const char* address2;
        const char* zip;
        const char* city;
        const char* country;
        const char* state;
        const char* separator;
        // When set, each quote gets one slash in front, in the textual address as well as in the
        // built one. Marking must happen once per text, or the slashes would double.
        bool quotes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"postcode and city on one line", "", "Hauptstr. 1", "", "70173", "Stuttgart", "Deutschland", "", "\r\n", false,
         "Hauptstr. 1\r\n70173 Stuttgart\r\nDeutschland"},
        {"city without postcode starts with a blank", "", "Hauptstr. 1", "", "", "Stuttgart", "", "", "\r\n", false,
         "Hauptstr. 1\r\n Stuttgart"},
        {"city alone", "", "", "", "", "Stuttgart", "", "", "\r\n", false, " Stuttgart"},
        {"state before country", "", "Main St 5", "Suite 2", "12345", "Springfield", "USA", "IL", "; ", false,
         "Main St 5; Suite 2; 12345 Springfield; IL; USA"},
        {"nothing", "", "", "", "", "", "", "", "\r\n", false, ""},
        {"text address replaces the parts", "Postfach 3\r\n70000 Stuttgart", "Hauptstr. 1", "", "70173", "Stuttgart",
         "", "", ", ", false, "Postfach 3, 70000 Stuttgart"},
        {"quote marked once", "Firma \"Alpha\"", "", "", "", "", "", "", "\r\n", true, "Firma /\"Alpha/\""},
        {"quotes of the built text", "", "Haus \"Sonne\"", "", "", "", "", "", "\r\n", true, "Haus /\"Sonne/\""},
        {"quotes kept without the flag", "", "Haus \"Sonne\"", "", "", "", "", "", "\r\n", false, "Haus \"Sonne\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLBuildAddressText(c.textual, c.address1, c.address2, c.zip, c.city, c.country, c.state, c.separator,
                                     c.quotes),
                  c.expected)
            << c.name;
}

TEST(HLFuncsAddressTexts, DefaultsAreLineBreaksWithoutQuoteMarks) {
    EXPECT_EQ(HLBuildAddressText("", "A \"1\"", "", "1", "B", "", ""), "A \"1\"\r\n1 B");
}

TEST(HLFuncsAddressTexts, NameAndPersonLinesComeFirst) {
    // Fields that are not set here stay empty and add no line.
    THLAddressParts parts;
    parts.nameLine = "Alpha GmbH";
    parts.personLine = "Herr Max Muster";
    parts.zip = "70173";
    parts.city = "Stuttgart";
    EXPECT_EQ(HLBuildAddressLines(parts, "\r\n"), "Alpha GmbH\r\nHerr Max Muster\r\n70173 Stuttgart");
    // Without the postcode the city keeps its leading blank, just as it does for loose values.
    parts.zip.clear();
    EXPECT_EQ(HLBuildAddressLines(parts, "\r\n"), "Alpha GmbH\r\nHerr Max Muster\r\n Stuttgart");
}

} // namespace
} // namespace hl
