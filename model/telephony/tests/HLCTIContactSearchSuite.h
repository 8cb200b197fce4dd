#pragma once
// The telephony look-ups and the contacts' search column on a database of the full schema; one test file per
// database kind instantiates the suite.
#include "model/telephony/HLCTIContactSearch.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"
#include "data/schema/HLDBPatchlevel87_88.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace hl::test::cti {

using patchlevel::Id;
using patchlevel::KindName;

const std::string kClient = Id(1); // incoming calls go to kClientProject, outgoing ones are switched off
const std::string kDeletedClient = Id(2);
const std::string kIntl = Id(11);     // phone1 in international form with blanks
const std::string kLocal = Id(12);    // phone2 in local form with a slash and a hyphen
const std::string kShort = Id(13);    // a four-digit mobile number
const std::string kInactive = Id(14); // telephony switched off
const std::string kDeleted = Id(15);  // deleted contact
const std::string kOfDeletedClient = Id(16);
const std::string kNoPhone = Id(17);
const std::string kUpToDate = Id(18);     // its search text is stored already
const std::string kPhoneProject = Id(21); // a project with its own number
const std::string kDeletedProject = Id(22);
const std::string kClientProject = Id(23);
const std::string kOutgoingProject = Id(24);

constexpr TDateTime kOld = 40000; // lastchange before the fill
constexpr TDateTime kGone = 45000;

struct TContactRow {
    std::string Nr, Client;
    const char *Phone1, *Phone2, *Mobile; // null: no value
    int Active;
    bool Deleted;
    const char* Stored; // cti_phone before the fill (null: none)
};

const std::vector<TContactRow> kContacts = {
    {kIntl, kClient, "+49 30 1234567", nullptr, nullptr, 1, false, nullptr},
    {kLocal, kClient, nullptr, "089/987-6543", nullptr, 1, false, nullptr},
    {kShort, kClient, nullptr, nullptr, "12-34", 1, false, "|alt|"},
    {kInactive, kClient, "0711 555555", nullptr, nullptr, 0, false, nullptr},
    {kDeleted, kClient, "0221 444444", nullptr, nullptr, 1, true, nullptr},
    {kOfDeletedClient, kDeletedClient, "0341 333333", nullptr, nullptr, 1, false, nullptr},
    {kNoPhone, kClient, nullptr, nullptr, nullptr, 1, false, nullptr},
    {kUpToDate, kClient, "040 2", "", nullptr, 1, false, "|0402|+49402|"},
};

// The search text after the fill: the contact, its text and whether the fill wrote it.
struct TFilled {
    std::string Nr;
    const char* Text;
    bool Written;
};

class ContactSearch : public patchlevel::PatchlevelDatabase {
protected:
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams params;
        for (const auto& [name, value] : values) params.Add(name, value);
        return params;
    }
    static Variant Opt(const char* text) { return text ? Variant(std::string(text)) : Variant(); }
    static Variant Stamp(bool set) { return set ? Variant::FromDateTime(kGone) : Variant(); }

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        CTISetLineLocationSource([] { return THLCTILocation{"49", "30"}; });
        InsertData(true);
        Commit();
    }
    void TearDown() override {
        CTISetLineLocationSource({});
        HLDBSetFillContactSearchNumbers({});
        PatchlevelDatabase::TearDown();
    }

    // The clients, contacts and projects above; withSearchColumn: the stored search texts too.
    void InsertData(bool withSearchColumn) {
        TDataBuilder data(C());
        for (const auto& [nr, name, id, deleted] :
             {std::tuple{kClient, "Kunde", 1, false}, std::tuple{kDeletedClient, "Alt", 2, true}})
            data.Client()
                .Key(nr)
                .Name(name)
                .Number(id)
                .Set({{"cti_incoming_active", 1},
                      {"cti_outgoing_active", 0},
                      {"cti_incoming_project_nr", kClientProject},
                      {"cti_outgoing_project_nr", kOutgoingProject},
                      {"storniert", Stamp(deleted)}})
                .Insert();
        for (const TContactRow& r : kContacts) {
            auto contact = data.Contact(r.Client)
                               .Key(r.Nr)
                               .Name("Muster")
                               .Set({{"phone1", Opt(r.Phone1)},
                                     {"phone2", Opt(r.Phone2)},
                                     {"mobile", Opt(r.Mobile)},
                                     {"cti_active", r.Active},
                                     {"storniert", Stamp(r.Deleted)}})
                               .LastChange(kOld);
            if (withSearchColumn) contact.Set("cti_phone", Opt(r.Stored));
            contact.Insert();
        }
        data.Project(kClient)
            .Key(kPhoneProject)
            .Main()
            .Name("Projekt")
            .Set({{"cti_phonenumber", "0800 / 11 22-33"}, {"storniert", Stamp(false)}})
            .Insert();
        data.Project(kClient)
            .Key(kDeletedProject)
            .Main()
            .Name("Projekt")
            .Set({{"cti_phonenumber", "0800 999 888"}, {"storniert", Stamp(true)}})
            .Insert();
    }

    std::string SearchText(const std::string& nr) {
        return Text("select cti_phone from contacts where contact_nr = :n", P({{"n", nr}}));
    }
    bool Changed(const std::string& nr) {
        THLDBParams params = P({{"n", nr}});
        params.SetDateTime("old", kOld);
        return Count("select count(*) from contacts where contact_nr = :n and lastchange > :old", params) == 1;
    }

    void ExpectFilled(const std::vector<TFilled>& rows) {
        for (const TFilled& r : rows) {
            EXPECT_EQ(SearchText(r.Nr), r.Text) << r.Nr;
            EXPECT_EQ(Changed(r.Nr), r.Written) << r.Nr;
        }
    }
};

// After the fill of the contacts above (own location 49/30).
const std::vector<TFilled> kFilled = {
    // international form first, then the local form
    {kIntl, "|+49301234567|0301234567|", true},
    {kLocal, "|0899876543|+49899876543|", true},
    {kShort, "|1234|301234|+49301234|", true},
    {kInactive, "|0711555555|+49711555555|", true},
    {kDeleted, "", false},
    {kOfDeletedClient, "|0341333333|+49341333333|", true},
    {kNoPhone, "", false},
    {kUpToDate, "|0402|+49402|", false},
};

TEST_P(ContactSearch, FillWritesTheChangedSearchTexts) {
    ASSERT_TRUE(HLCTIFillContactSearchNumbers(*C()));
    ExpectFilled(kFilled);
    // A second run finds nothing to write.
    Exec("update contacts set lastchange = :old", [] {
        THLDBParams p;
        p.SetDateTime("old", kOld);
        return p;
    }());
    ASSERT_TRUE(HLCTIFillContactSearchNumbers(*C()));
    for (const TFilled& r : kFilled) EXPECT_FALSE(Changed(r.Nr)) << r.Nr;
}

TEST_P(ContactSearch, FindsTheActiveContactOfANumber) {
    ASSERT_TRUE(HLCTIFillContactSearchNumbers(*C()));
    struct Row {
        const char* number;
        std::string contact;
    };
    const std::vector<Row> rows = {
        // a local number of the own area: found through the stored search text of the international phone1
        {"030 1234567", kIntl},
        {"0049 30 1234567", kIntl},
        {"+49 (30) 1234567", kIntl},
        // a bare subscriber number is part of the stripped phone1
        {"1234567", kIntl},
        {"+49 89 9876543", kLocal},
        {"089 9876543", kLocal},
        // four characters or fewer: only the whole stripped number
        {"1234", kShort},
        {"123", ""},
        {"4567", ""},
        // inactive, deleted, of a deleted client, unknown, foreign, empty
        {"0711 555555", ""},
        {"0221 444444", ""},
        {"0341 333333", ""},
        {"0999 1", ""},
        {"+33 1 23 45 67 89", ""},
        {"", ""},
        {" - / ", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(CTIFindContactByNumber(r.number, *C()), r.contact) << r.number;
}

TEST_P(ContactSearch, FindsByOneColumn) {
    ASSERT_TRUE(HLCTIFillContactSearchNumbers(*C()));
    struct Row {
        const char* text;
        const char* column;
        std::string contact;
    };
    const std::vector<Row> rows = {
        {"0899876543", "phone2", kLocal},
        {"9876543", "phone2", kLocal},
        {"0899876543", "phone1", ""},
        {"|+49899876543|", "cti_phone", kLocal},
        {"1234", "mobile", kShort},
        {"123", "mobile", ""},
        {"1234", "phone1", ""},
        {"0899876543", "name", ""},
        {"", "phone2", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(CTIFindContactByColumn(r.text, r.column, *C()), r.contact) << r.text;
}

TEST_P(ContactSearch, ClientsAndProjectsOfANumber) {
    ASSERT_TRUE(HLCTIFillContactSearchNumbers(*C()));
    EXPECT_EQ(CTIGetClientOfContact(kIntl, *C()), kClient);
    EXPECT_EQ(CTIGetClientOfContact(kDeleted, *C()), "");
    EXPECT_EQ(CTIGetClientOfContact(GetSpecialGUID(1), *C()), "");
    EXPECT_EQ(CTIGetClientOfContact("", *C()), "");
    EXPECT_EQ(CTIFindClientByNumber("030 1234567", *C()), kClient);
    EXPECT_EQ(CTIFindClientByNumber("0999 1", *C()), "");

    struct Row {
        const char* number;
        bool incoming;
        std::string project;
    };
    const std::vector<Row> rows = {
        {"0800 112233", true, kPhoneProject},
        {"0800 112233", false, kPhoneProject},
        // the deleted project's number and no contact with it
        {"0800 999 888", true, ""},
        // the client's project of the direction, when switched on
        {"030 1234567", true, kClientProject},
        {"030 1234567", false, ""},
        {"", true, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CTIFindProjectByNumber(r.number, r.incoming, nullptr, *C()), r.project)
            << r.number << " " << r.incoming;

    // A user's telephony setting of the direction, written by his settings dialog: a call taken in a context with
    // his settings (read as the server reads them for his token) follows them, while the program's settings are
    // those of the user logged in there (both directions on).
    TDataBuilder data(C());
    const std::string user = data.UserWithRights(Id(901), "anna", {});
    const std::string other = data.UserWithRights(Id(902), "ben", {});
    TProgramStart start(*C());
    start.WriteUserSettings(user, [](TConfiguration& c) {
        c.CTI_Incoming_Active = false;
        c.CTI_Outgoing_Active = true;
    });
    const THLDesktopContext program = start.Context(other);
    TConfiguration his;
    ASSERT_TRUE(his.ReadConfig(user, C()));
    const struct {
        const char* Name;
        const TConfiguration* Settings;
        bool Incoming;
        std::string Project;
    } cases[] = {
        {"his, incoming off", &his, true, ""},
        {"his, outgoing on", &his, false, kPhoneProject},
        {"the program's", program.Settings.User, true, kPhoneProject},
        {"the program's", program.Settings.User, false, kPhoneProject},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTIFindProjectByNumber("0800 112233", c.Incoming, c.Settings, *C()), c.Project) << c.Name;
}

// A database raised to level 87, its contacts written, then upgraded with the telephony services installed: level
// 88 adds the column and fills it.
class ContactSearchUpgrade : public ContactSearch {
protected:
    void SetUp() override {
        PatchlevelDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CTISetLineLocationSource([] { return THLCTILocation{"49", "30"}; });
    }
};

TEST_P(ContactSearchUpgrade, Level88FillsTheSearchColumn) {
    ApplyUpTo(87);
    if (HasFatalFailure()) return;
    InsertData(false);
    Commit();
    // Without the column the fill leaves the database alone.
    ASSERT_FALSE(C()->FieldExists("contacts", "cti_phone"));
    EXPECT_TRUE(HLCTIFillContactSearchNumbers(*C()));
    EXPECT_FALSE(Changed(kIntl));

    HLInstallTelephonyServices();
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    Commit();
    for (const TFilled& r : kFilled) {
        // kShort and kUpToDate had no stored text before the upgrade: written like the others.
        const bool written = r.Nr == kShort || r.Nr == kUpToDate || r.Written;
        EXPECT_EQ(SearchText(r.Nr), r.Text) << r.Nr;
        EXPECT_EQ(Changed(r.Nr), written) << r.Nr;
    }
}

// The test names by database kind.
inline std::string KindParamName(const ::testing::TestParamInfo<THLDBKind>& info) {
    return KindName(info.param);
}

} // namespace hl::test::cti

// Both suites on one database kind.
#define HL_CTI_CONTACT_SEARCH_ON(kind)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Kinds, ContactSearch, ::testing::Values(kind), KindParamName);                            \
    INSTANTIATE_TEST_SUITE_P(Kinds, ContactSearchUpgrade, ::testing::Values(kind), KindParamName)
