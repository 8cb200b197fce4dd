// labels: sqlite
// Contact texts read from a database of the full schema.
#include "funcs/HLFuncsContactTexts.h"

#include "data/HLConfigSys.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

const std::string kClient = "{00000000-0000-0000-0000-000000000001}";
const std::string kClientNoVat = "{00000000-0000-0000-0000-000000000002}";
const std::string kFull = "{00000000-0000-0000-0000-000000000011}";
const std::string kBare = "{00000000-0000-0000-0000-000000000012}";
const std::string kTextual = "{00000000-0000-0000-0000-000000000013}";
const std::string kNoZip = "{00000000-0000-0000-0000-000000000014}";
const std::string kMissing = "{00000000-0000-0000-0000-000000000099}";

struct ContactRow {
    std::string nr, client;
    int type, salutation;
    std::string title, firstname, name, description, textual, nameaddress, address1, zip, city, state, country, phone1,
        phone2, mobile, fax, email1, email2, website, vatid;
};

class ContactTexts : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        PatchlevelDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Apply(false)) << FailedLevels();
        Commit();
        test::TDataBuilder data(C());
        data.Client().Key(kClient).Name("Alpha GmbH").Set("vatid", "DE111").Insert();
        data.Client().Key(kClientNoVat).Name("Beta AG").Set("vatid", "").Insert();
        const std::vector<ContactRow> rows = {
            {kFull,
             kClient,
             3,
             2,
             "Dr.",
             "Max",
             "Muster",
             "Einkauf",
             "",
             "Alpha Einkauf",
             "Hauptstr. 1",
             "70173",
             "Stuttgart",
             "BW",
             "Deutschland",
             "0711 1",
             "0711 2",
             "0170 3",
             "0711 9",
             "max@example.org",
             "m2@example.org",
             "www.example.org",
             ""},
            {kBare, kClientNoVat, 0, 0, "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
            {kTextual,
             kClient,
             1,
             0,
             "",
             "",
             "",
             "",
             "Firma \"Alpha\"\r\nPostfach 3",
             "",
             "Hauptstr. 1",
             "",
             "",
             "",
             "",
             "",
             "",
             "",
             "",
             "",
             "",
             "",
             "ATU22"},
            {kNoZip, kClientNoVat, 2,  3,  "", "Erika", "Beispiel",          "", "", "", "Am Hang 2", "", "Ulm",
             "",     "",           "", "", "", "",      "erika@example.org", "", "", ""},
        };
        for (const ContactRow& r : rows)
            data.Contact(r.client)
                .Key(r.nr)
                .Set({{"contacttype", r.type},
                      {"salutation", r.salutation},
                      {"title", r.title},
                      {"firstname", r.firstname},
                      {"name", r.name},
                      {"description", r.description},
                      {"textualaddress", r.textual},
                      {"clientnameaddress", r.nameaddress},
                      {"address1", r.address1},
                      {"zip", r.zip},
                      {"city", r.city},
                      {"state", r.state},
                      {"country", r.country},
                      {"phone1", r.phone1},
                      {"phone2", r.phone2},
                      {"mobile", r.mobile},
                      {"Fax", r.fax},
                      {"email1", r.email1},
                      {"email2", r.email2},
                      {"website", r.website},
                      {"vatid", r.vatid}})
                .Insert();
        HLInstallContactNameServices(
            {[](const std::string& first, const std::string& name, int salutation, const std::string& title) {
                 return "<" + std::to_string(salutation) + "|" + title + "|" + first + "|" + name + ">";
             },
             [](const std::string& clientNr, THLADConnection*) {
                 return clientNr == kClient ? std::string("Alpha GmbH") : std::string("Beta AG");
             }});
        fStart = std::make_unique<test::TProgramStart>(*C());
    }
    void TearDown() override {
        fStart.reset();
        HLInstallContactNameServices({});
        PatchlevelDatabase::TearDown();
    }
    struct Value {
        const char* name;
        Variant value;
        Value(const char* n, const std::string& v) : name(n), value(v) {}
        Value(const char* n, const char* v) : name(n), value(std::string(v)) {}
        Value(const char* n, int v) : name(n), value(static_cast<std::int64_t>(v)) {}
    };
    static THLDBParams P(const std::vector<Value>& values) {
        THLDBParams p;
        for (const Value& v : values) p.Add(v.name, v.value);
        return p;
    }
    // The salutation pattern as the settings dialog stores it.
    void Salutation(const std::string& pattern) {
        fStart->WriteSystemSettings([&](TSysConfiguration& s) { s.salutation = pattern; });
    }
    std::unique_ptr<test::TProgramStart> fStart;
};

TEST_P(ContactTexts, AddressBlocks) {
    struct Case {
        const char* name;
        std::string contact;
        const char* separator;
        bool quotes, withName;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"with name: company line of the contact", kFull, "\r\n", false, true,
         "Alpha Einkauf\r\n<2|Dr.|Max|Muster>\r\nHauptstr. 1\r\n70173 Stuttgart\r\nBW\r\nDeutschland"},
        {"without name", kFull, "; ", false, false, "Hauptstr. 1; 70173 Stuttgart; BW; Deutschland"},
        {"client's display name without company line", kNoZip, "\r\n", false, true,
         "Beta AG\r\n<3||Erika|Beispiel>\r\nAm Hang 2\r\n Ulm"},
        {"city without postcode starts a line with a blank", kNoZip, "\r\n", false, false, "Am Hang 2\r\n Ulm"},
        {"text address as it is", kTextual, ", ", false, true, "Firma \"Alpha\"\r\nPostfach 3"},
        {"text address with quote marks", kTextual, ", ", true, false, "Firma /\"Alpha/\"\r\nPostfach 3"},
        {"empty number", "", "\r\n", false, true, ""},
        {"empty identifier", std::string(HLEmptyGuid), "\r\n", false, true, ""},
        {"missing contact", kMissing, "\r\n", false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLGetContactAddress(c.contact, c.separator, c.quotes, c.withName, C()), c.expected) << c.name;
    EXPECT_EQ(HLGetContactAddressWithoutName(kFull, "; ", false, C()), "Hauptstr. 1; 70173 Stuttgart; BW; Deutschland");
}

TEST_P(ContactTexts, LinesTypesAndVatIds) {
    EXPECT_EQ(HLGetContactEmailText(kFull, C()), "max@example.org ; m2@example.org");
    EXPECT_EQ(HLGetContactEmailText(kNoZip, C()), "erika@example.org");
    EXPECT_EQ(HLGetContactPhoneText(kFull, C()), "0711 1 / 0711 2 / (M) 0170 3");
    EXPECT_EQ(HLGetContactPhoneText(kBare, C()), "");
    struct TypeCase {
        std::string contact;
        int expected;
    };
    for (const TypeCase& c : std::vector<TypeCase>{{kFull, 3}, {kBare, 0}, {kNoZip, 2}, {"", 255}, {kMissing, 255}})
        EXPECT_EQ(HLGetContacttype(c.contact, C()), c.expected) << c.contact;
    struct VatCase {
        std::string contact;
        const char* expected;
    };
    for (const VatCase& c :
         std::vector<VatCase>{{kTextual, "ATU22"}, {kFull, "DE111"}, {kBare, ""}, {kMissing, ""}, {"", ""}})
        EXPECT_EQ(HLGetContactVatId(c.contact, C()), c.expected) << c.contact;
    EXPECT_EQ(HLGetClientVatId(kClient, C()), "DE111");
    EXPECT_EQ(HLGetClientVatId("", C()), "");
}

TEST_P(ContactTexts, InformationText) {
    EXPECT_EQ(HLGetContactInfoText(kFull, C()),
              "Beschreibung: Einkauf\r\n\r\nHauptstr. 1\r\n70173 Stuttgart\r\nBW\r\nDeutschland\r\n\r\n"
              "Telefon: 0711 1 / 0711 2 / (M) 0170 3\r\n\r\nFax: 0711 9\r\nE-Mail: max@example.org ; m2@example.org"
              "\r\n\r\nWeb: www.example.org");
    EXPECT_EQ(HLGetContactInfoText(kBare, C()), "Firmenanschrift");
    EXPECT_EQ(HLGetContactInfoText(kNoZip, C()), "Am Hang 2\r\n Ulm\r\n\r\nE-Mail: erika@example.org");
    EXPECT_EQ(HLGetContactInfoText(kMissing, C()), "");
    EXPECT_EQ(HLGetContactInfoText("", C()), "");
}

TEST_P(ContactTexts, SalutationFromTheSystemSetting) {
    struct Case {
        const char* pattern;
        std::string contact;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Sehr geehrte Damen und Herren,", kFull, "Sehr geehrte Damen und Herren,"},
        {"Hallo %%firstname%%,", kFull, "Hallo Max,"},
        {"Sehr geehrter %%LastName%%, lieber %%NAME%%!", kFull,
         "Sehr geehrter <2|Dr.||Muster>, lieber <2|Dr.|Max|Muster>!"},
        {"%%name%% / %%name%%", kNoZip, "<3||Erika|Beispiel> / <3||Erika|Beispiel>"},
        {"Hallo %%firstname%%", "", ""},
    };
    for (const Case& c : cases) {
        Salutation(c.pattern);
        EXPECT_EQ(HLGetContactSalutation(c.contact, SysConfiguration, C()), c.expected) << c.pattern;
    }
}

TEST_P(ContactTexts, SalutationOfTheContactAndInsertedValuesNotSearched) {
    Exec("update contacts set salutation_individual = :s, firstname = :f where contact_nr = :n",
         P({{"s", "Liebe %%FirstName%%,"}, {"f", "%%name%%"}, {"n", kFull}}));
    Salutation("Sehr geehrte Damen und Herren,");
    EXPECT_EQ(HLGetContactSalutation(kFull, SysConfiguration, C()), "Liebe %%name%%,");
    EXPECT_EQ(HLGetContactSalutation(kNoZip, SysConfiguration, C()), "Sehr geehrte Damen und Herren,"); // column empty
    TSysConfiguration other; // the settings of a window on another database
    other.salutation = "Moin,";
    EXPECT_EQ(HLGetContactSalutation(kNoZip, &other, C()), "Moin,") << "the acting settings, not the program's";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactTexts, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
