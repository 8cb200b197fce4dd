// labels: unit
#include "core/HLCTIPhoneNumbers.h"

#include "platform/HLRegistryStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hl {
namespace {

const THLCTILocation kBerlin{"49", "30"};
const THLCTILocation kBerlinWithZero{"49", "030"};
const THLCTILocation kUnknown{};

TEST(HLCTIPhoneNumbers, Variants) {
    struct Row {
        const char* number;
        const THLCTILocation& own;
        const char* addArea;
        const char* international;
        bool ownCountry;
        const char* stripCountry;
        const char* stripArea;
        const char* local;
    };
    const Row rows[] = {
        // "00" and "+" with the area code in parentheses give the same international form.
        {"0049 30 1234567", kBerlin, "+49301234567", "+49301234567", true, "0301234567", "+49301234567", "0301234567"},
        {"+49 (30) 1234567", kBerlin, "+49301234567", "+49301234567", true, "0301234567", "+49301234567", "0301234567"},
        // "(0)" after the country code stays in the number; stripping the country code keeps that zero.
        {"+49 (0)30 1234567", kBerlin, "+490301234567", "+490301234567", true, "0301234567", "+490301234567",
         "0301234567"},
        // A local number with the area code.
        {"030/123-4567", kBerlin, "0301234567", "+49301234567", false, "0301234567", "0301234567", "0301234567"},
        {"030/123-4567", kBerlinWithZero, "0301234567", "+49301234567", false, "0301234567", "1234567", "1234567"},
        // A bare subscriber number gains the area code, and in international form also the country code.
        {"123 45 67", kBerlin, "301234567", "+49301234567", false, "1234567", "1234567", "1234567"},
        {"123 45 67", kBerlinWithZero, "0301234567", "+49301234567", false, "1234567", "1234567", "1234567"},
        // A foreign country code: nothing but the number itself.
        {"+33 1 23 45 67 89", kBerlin, "+33123456789", "+33123456789", false, "+33123456789", "+33123456789",
         "+33123456789"},
        // A number that starts with the area code.
        {"30 1234567", kBerlin, "30301234567", "+4930301234567", false, "301234567", "1234567", "1234567"},
        // Without an own location every variant is the number.
        {"030 1234567", kUnknown, "0301234567", "0301234567", false, "0301234567", "0301234567", "0301234567"},
        {"+49 30 1234567", kUnknown, "+49301234567", "+49301234567", false, "+49301234567", "+49301234567",
         "+49301234567"},
        // Nothing but separators (or a lone plus sign) is no number.
        {"", kBerlin, "", "", false, "", "", ""},
        {" -/()", kBerlin, "", "", false, "", "", ""},
        {"+", kBerlin, "", "", false, "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.number) + " in " + r.own.CountryCode + "/" + r.own.AreaCode);
        EXPECT_EQ(CTINumberAddAreaCode(r.number, r.own), r.addArea);
        EXPECT_EQ(CTINumberToInternational(r.number, r.own), r.international);
        EXPECT_EQ(CTINumberHasOwnCountryCode(r.number, r.own), r.ownCountry);
        EXPECT_EQ(CTINumberStripCountryCode(r.number, r.own), r.stripCountry);
        EXPECT_EQ(CTINumberStripAreaCode(r.number, r.own), r.stripArea);
        EXPECT_EQ(CTINumberToLocal(r.number, r.own), r.local);
    }
}

TEST(HLCTIPhoneNumbers, SearchTexts) {
    struct Row {
        const char* phone1;
        const char* phone2;
        const char* mobile;
        const THLCTILocation& own;
        const char* expected;
    };
    const Row rows[] = {
        // Local form with a slash and a hyphen: the local and the international form.
        {"030/123-4567", "", "", kBerlin, "|0301234567|+49301234567|"},
        // International form with blanks: first the international, then the local form.
        {"+49 30 1234567", "", "", kBerlin, "|+49301234567|0301234567|"},
        {"0049 30 1234567", "", "", kBerlin, "|+49301234567|0301234567|"},
        {"123 45 67", "", "", kBerlin, "|1234567|301234567|+49301234567|"},
        {"+33 1 23 45 67 89", "", "", kBerlin, "|+33123456789|"},
        // With the area code in its dialled form the subscriber number is a variant too.
        {"030/123-4567", "", "", kBerlinWithZero, "|0301234567|+49301234567|1234567|"},
        // A number starting with the area code: its local form only once.
        {"30 1234567", "", "", kBerlin, "|301234567|30301234567|+4930301234567|1234567|"},
        // The three numbers in order, single bars between them; empty ones are left out.
        {"+49 30 1234567", "", "0171 2345678", kBerlin, "|+49301234567|0301234567|01712345678|+491712345678|"},
        {"", "030 99", "0171 2345678", kBerlin, "|03099|+493099|01712345678|+491712345678|"},
        {"", "", "0171-2345678", kBerlin, "|01712345678|+491712345678|"},
        {"", " - ", "", kBerlin, ""},
        {"", "", "", kBerlin, ""},
        {"030 1234567", "", "", kUnknown, "|0301234567|"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.phone1) + "," + r.phone2 + "," + r.mobile);
        EXPECT_EQ(BuildCTIPhoneSearchText(r.phone1, r.phone2, r.mobile, r.own), r.expected);
    }
}

TEST(HLCTIPhoneNumbers, VariantListsAppend) {
    std::string list;
    CTIGetNumberVariants("", list, kBerlin);
    EXPECT_EQ(list, "");
    CTIGetNumberVariants("030 1234567", list, kBerlin);
    EXPECT_EQ(list, "|0301234567|+49301234567|");
    // The same number again is listed again: duplicates are only avoided within one number's variants.
    CTIGetNumberVariants("+49 30 1234567", list, kBerlin);
    EXPECT_EQ(list, "|0301234567|+49301234567|+49301234567|0301234567|");
}

TEST(HLCTIPhoneNumbers, SearchTextKeepsToTheColumnLength) {
    // Three long subscriber numbers with four variants each outgrow the column: only whole variants stay.
    const char* a = "1234567890123456";
    const char* b = "2234567890123456";
    const char* c = "3234567890123456";
    const std::string text = BuildCTIPhoneSearchText(a, b, c, kBerlin);
    std::string full;
    for (const char* n : {a, b, c}) CTIGetNumberVariants(n, full, kBerlin);
    ASSERT_GT(full.size(), HLCTIPhoneSearchTextMax);
    EXPECT_LE(text.size(), HLCTIPhoneSearchTextMax);
    EXPECT_TRUE(full.starts_with(text));
    EXPECT_EQ(text.back(), '|');
    // The next variant would not have fitted.
    EXPECT_GT(full.find('|', text.size()) + 1, HLCTIPhoneSearchTextMax);
}

TEST(HLCTIPhoneNumbers, StrippedPhoneSQL) {
    EXPECT_EQ(CTIStrippedPhoneSQL("c.phone1"),
              "REPLACE(REPLACE(REPLACE(REPLACE(REPLACE({fn IFNULL(c.phone1,'')},'/',''),'(',''),')',''),' ',''),"
              "'-','')");
}

TEST(HLCTIPhoneNumbers, OwnLocationFromTheLineElseTheRegistry) {
    THLFakeRegistryStore store;
    THLScopedRegistryStore scope(store);
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Telephony\\Locations\\Location1";

    // Nothing stored: no codes, and the variants are the number itself.
    EXPECT_EQ(CTIGetOwnCountryCode(), "");
    EXPECT_EQ(CTIGetOwnAreaCode(), "");
    EXPECT_EQ(CTINumberToInternational("030 1234567"), "0301234567");

    ASSERT_TRUE(store.WriteValue(THLRegistryRoot::LocalMachine, key, "Country", THLRegistryValue::Integer(49)));
    ASSERT_TRUE(store.WriteValue(THLRegistryRoot::LocalMachine, key, "AreaCode", THLRegistryValue::String("30")));
    EXPECT_EQ(CTIGetOwnCountryCode(), "49");
    EXPECT_EQ(CTIGetOwnAreaCode(), "30");
    EXPECT_EQ(CTINumberToInternational("030 1234567"), "+49301234567");
    EXPECT_EQ(BuildCTIPhoneSearchText("123 45 67", "", ""), "|1234567|301234567|+49301234567|");

    // An open line's location wins; a source without an open line leaves the registry's.
    std::optional<THLCTILocation> line = THLCTILocation{"41", "44"};
    CTISetLineLocationSource([&] { return line; });
    EXPECT_EQ(CTIGetOwnCountryCode(), "41");
    EXPECT_EQ(CTIGetOwnAreaCode(), "44");
    line.reset();
    EXPECT_EQ(CTIGetOwnCountryCode(), "49");
    CTISetLineLocationSource({});

    // A country stored as text is no country code.
    ASSERT_TRUE(store.WriteValue(THLRegistryRoot::LocalMachine, key, "Country", THLRegistryValue::String("49")));
    EXPECT_EQ(CTIGetOwnCountryCode(), "");
}

} // namespace
} // namespace hl
