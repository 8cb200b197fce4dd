/*
 * Checks that definition lists come back from the userfields table as they were written, and that
 * the lists held in memory are filled from it only when needed. The fixture brings a database to
 * the program's level, remembers adcMain and empties the lists held by the process. WriteThenRead
 * passes its connection to the write and read functions directly, while
 * ListsLoadOnceWhileConnected points adcMain at it, because the caption lookups take no
 * connection. Tear-down puts adcMain back and empties the lists again, so the next test starts
 * without them.
 */
#pragma once
// The user-field definitions on a database of the full schema; one test file per database kind instantiates it.
#include "funcs/HLFuncsUserFields.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include "core/qdFuncsGUID.h"

namespace hl::test::userfields {

using hl::test::patchlevel::KindName;

class UserFields : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fSavedMain = adcMain;
        // Set only once adcMain has been saved; after a skipped or failed set-up TearDown would
        // otherwise write the initial nullptr over it.
        fInstalled = true;
        // Loaded lists stay in the process, so those of an earlier test would answer here in place
        // of this database.
        HLFreeUserDefFields();
    }
    void TearDown() override {
        if (fInstalled) adcMain = fSavedMain;
        HLFreeUserDefFields();
        PatchlevelDatabase::TearDown();
    }

    THLADConnection* fSavedMain = nullptr;
    bool fInstalled = false;
};

TEST_P(UserFields, WriteThenRead) {
    ASSERT_EQ(Count("select count(*) from userfields"), 0);
    struct Step {
        const char* writeKey;
        THLUserDefFieldList lines;
        const char* readKey;
        const char* expected;
    };
    const Step steps[] = {
        {"userfields", {"Farbe", "_Intern"}, "userfields", "Farbe\r\n_Intern\r\n"},
        {"userfields_contacts", {"Telefon privat"}, "userfields_contacts", "Telefon privat\r\n"},
        {"userfields_contacts", {"Geburtstag", "", "Hobby"}, "userfields_contacts", "Geburtstag\r\n\r\nHobby\r\n"},
        {"userfields_", {"Branche"}, "userfields", "Branche\r\n"}, // empty second part: the clients' row
        {"userfields_todos", {}, "userfields_todos", ""},
        {"userfields_todos", {"Kategorie \xC3\xA4"}, "userfields_todos", "Kategorie \xC3\xA4\r\n"},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(HLWriteUserdefFields(s.lines, s.writeKey, *C())) << s.writeKey;
        EXPECT_EQ(HLReadUserdefFields(s.readKey, *C()), s.expected) << s.writeKey;
    }
    // one row per kind, each with its own key and change stamp
    EXPECT_EQ(Count("select count(*) from userfields"), 3);
    EXPECT_EQ(Count("select count(*) from userfields where lastchange is null"), 0);
    THLDBQueryPtr q = HLDBOpenSql(C(), "select userfield_nr from userfields", true);
    for (q->First(); !q->Eof(); q->Next()) EXPECT_TRUE(HLIsStrictGUID(q->Fields(0).AsString()));
    // A kind without a row reads as the same empty text as a list written without lines.
    EXPECT_EQ(HLReadUserdefFields("userfields_projects", *C()), "");
    EXPECT_TRUE(fDialogs->Shown.empty());
}

TEST_P(UserFields, ListsLoadOnceWhileConnected) {
    ASSERT_TRUE(HLWriteUserdefFields({"Farbe", "_Intern"}, "userfields", *C()));
    ASSERT_TRUE(HLWriteUserdefFields({"Telefon"}, "userfields_contacts", *C()));
    ASSERT_TRUE(HLWriteUserdefFields({"Budgetstelle"}, "userfields_projects", *C()));

    // without a connected global connection nothing is loaded and the kind lookups leave the caption alone
    adcMain = nullptr;
    std::string text = "unchanged";
    HLLoadUserDefFieldsClients(text);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(HLUserDefFieldsList("userfields"), nullptr);
    std::string caption = "unchanged";
    HLGetUserDefFieldnameClients(1, caption);
    EXPECT_EQ(caption, "unchanged");
    HLGetUserDefFieldnameContacts(1, caption); // the contacts lookup answers without a list
    EXPECT_EQ(caption, "");

    adcMain = C();
    struct Row {
        void (*lookup)(int, std::string&);
        int i;
        const char* caption;
    };
    // Positions count from 1, and the leading underscore of "_Intern" is not part of the caption.
    // Position 3 lies beyond the two lines and gives an empty caption, as do invoices and quotes,
    // for which nothing was written.
    const Row rows[] = {
        {HLGetUserDefFieldnameClients, 1, "Farbe"},
        {HLGetUserDefFieldnameClients, 2, "Intern"},
        {HLGetUserDefFieldnameClients, 3, ""},
        {HLGetUserDefFieldnameContacts, 1, "Telefon"},
        {HLGetUserDefFieldnameProjects, 1, "Budgetstelle"},
        {HLGetUserDefFieldnameInvoices, 1, ""},
        {HLGetUserDefFieldnameQuotes, 2, ""},
    };
    for (const Row& r : rows) {
        // Set again for each row, so a lookup that leaves the caption alone fails even where an
        // empty text is expected.
        caption = "before";
        r.lookup(r.i, caption);
        EXPECT_EQ(caption, r.caption) << r.i;
    }
    ASSERT_NE(HLUserDefFieldsList("userfields"), nullptr);
    EXPECT_EQ(*HLUserDefFieldsList("userfields"), (THLUserDefFieldList{"Farbe", "_Intern"}));

    // a change by another program instance is not seen by the lists; an explicit load is
    ASSERT_TRUE(HLWriteUserdefFields({"Branche"}, "userfields", *C()));
    HLGetUserDefFieldnameClients(1, caption);
    EXPECT_EQ(caption, "Farbe");
    HLLoadUserDefFieldsClients(text);
    EXPECT_EQ(text, "Branche\r\n");
    HLGetUserDefFieldnameClients(1, caption);
    EXPECT_EQ(caption, "Branche");

    // the loaders of the other kinds
    HLLoadUserDefFieldsProjectitems(text);
    EXPECT_EQ(text, "");
    // Loading a kind without definitions leaves an empty list, which differs from the nullptr
    // given while nothing could be loaded.
    ASSERT_NE(HLUserDefFieldsList("userfields_projectitems"), nullptr);
    EXPECT_TRUE(HLUserDefFieldsList("userfields_projectitems")->empty());
}

} // namespace hl::test::userfields
