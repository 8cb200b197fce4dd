// labels: unit
#include "funcs/HLFuncsTables.h"

#include "core/HLFuncsStartup.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

TEST(HLFuncsTables, ObjectNamesOfTables) {
    struct Case {
        const char* table;
        bool singular;
        const char* expected;
    };
    // The table name is matched without regard to case, and the flag picks singular or plural. A
    // name that is not known comes back in lower case, so an empty one stays empty.
    const std::vector<Case> cases = {
        {"projects", true, "Projekt"},
        {"Projects", false, "Projekte"},
        {"PROJECTS", true, "Projekt"},
        {"todo", false, "Aufgaben"},
        {"times", false, "Zeitstempel"},
        {"users", true, "Mitarbeiter"},
        {"clients", false, "Kunden"},
        {"contacts", true, "Kontakt"},
        {"history", false, "Historien"},
        {"workgroups", true, "Arbeitsgruppe"},
        {"usergroups", false, "Rechtegruppen"},
        {"catalogitems", true, "Leistungsvorlage"},
        {"projectitems", false, "Leistungen"},
        {"invoices", true, "Rechnung"},
        {"invoicereminders", false, "Zahlungserinnerungen"},
        {"quotes", false, "Angebote"},
        {"documents", true, "Dokument"},
        {"notes", false, "Notizen"},
        {"VacationRequests", false, "Urlaubsanträge"},
        {"VacationRequests", true, "Urlaubsantrag"},
        {"SyncClients", true, "syncclients"}, // unknown: the name in lower case
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLReminderGetObjectnameFromTablename(c.table, c.singular), c.expected) << c.table << c.singular;
}

// Replaces the message dialogs by a recorder, so a test can read in fDialogs->Texts what the user
// would have seen.
class SearchConditionTest : public ::testing::Test {
protected:
    void SetUp() override { HLSetDialogInteraction(fDialogs); }
    void TearDown() override { HLSetDialogInteraction(nullptr); }
    // Created anew with the fixture object of each test, so no messages carry over from the test
    // before.
    std::shared_ptr<test::TScriptedDialogs> fDialogs = std::make_shared<test::TScriptedDialogs>(1);
};

const char* const kClientTemplate = "{ucase(c.clientname)} like {ucase({s %%%s%%})} ";

// Checks how a search text becomes a condition: it is split into terms, the template is filled
// once for each term, and the results are joined inside one pair of brackets. The terms themselves
// never appear in the SQL, only parameter names do.
TEST_F(SearchConditionTest, TermsBecomeBoundParameters) {
    struct Case {
        const char* name;
        const char* search;
        const char* tmpl;
        const char* condition;
        std::vector<std::string> values;
    };
    // A separator is the upper-case word with one space on each side. "Alpha  UND Beta" therefore
    // keeps a space in "Alpha ", and "Alpha UND  UND Beta" has an empty middle term that is
    // dropped. A string escape around a placeholder is replaced as a whole and its fixed
    // characters move into the value: {s %s%%} with O'Brien} becomes :hlsearch2 bound to
    // "O'Brien}%". Outside an escape, %% simply becomes a percent sign.
    const std::vector<Case> cases = {
        {"one term", "Alpha", kClientTemplate, "({ucase(c.clientname)} like {ucase(:hlsearch1)} )", {"%Alpha%"}},
        {"UND joins with AND",
         "Alpha UND Beta",
         kClientTemplate,
         "({ucase(c.clientname)} like {ucase(:hlsearch1)}  AND {ucase(c.clientname)} like {ucase(:hlsearch2)} )",
         {"%Alpha%", "%Beta%"}},
        {"ODER joins with OR",
         "Alpha ODER Beta",
         "c.zip = %s",
         "(c.zip = :hlsearch1 OR c.zip = :hlsearch2)",
         {"Alpha", "Beta"}},
        {"empty terms skipped",
         "Alpha UND  UND Beta",
         "x = %s",
         "(x = :hlsearch1 AND x = :hlsearch2)",
         {"Alpha", "Beta"}},
        {"terms are not trimmed",
         "Alpha  UND Beta",
         "x = %s",
         "(x = :hlsearch1 AND x = :hlsearch2)",
         {"Alpha ", "Beta"}},
        {"UND inside a word is no separator", "KUNDE", "x = %s", "(x = :hlsearch1)", {"KUNDE"}},
        {"lower-case und is a word of the term", "Alpha und Beta", "x = %s", "(x = :hlsearch1)", {"Alpha und Beta"}},
        {"several placeholders, one parameter each",
         "O'Brien}",
         "(a like {s %%%s%%} or b like {s %s%%} or c = %s or d like '%%')",
         "((a like :hlsearch1 or b like :hlsearch2 or c = :hlsearch3 or d like '%'))",
         {"%O'Brien}%", "O'Brien}%", "O'Brien}"}},
        {"a string escape without placeholder stays",
         "A",
         "x = {s fixed} and y = %s",
         "(x = {s fixed} and y = :hlsearch1)",
         {"A"}},
        {"only separators: nothing to search", " UND ", "x = %s", "", {}},
    };
    for (const Case& c : cases) {
        const THLSQLSearchCondition r = HLBuildSQLSearchCondition(nullptr, c.search, c.tmpl);
        EXPECT_EQ(r.Condition, c.condition) << c.name;
        std::vector<std::string> values;
        // Collected in the order they were added, which must follow the numbers in the parameter
        // names.
        for (const THLDBParam& p : r.Params.Items()) values.push_back(p.Value.AsString());
        EXPECT_EQ(values, c.values) << c.name;
    }
    // None of these searches mixes the two words, so no message may have been shown.
    EXPECT_TRUE(fDialogs->Texts.empty());
}

// Mixing the words drops the whole filter instead of applying part of it: the statement comes back
// unchanged and no parameter is left behind. The text has two separators, yet the user sees a
// single message.
TEST_F(SearchConditionTest, MixedWordsShowTheMessageOnceAndFilterNothing) {
    THLDBParams params;
    const std::string sql = "select * from clients c";
    EXPECT_EQ(HLBuildSQLSearchFilter(nullptr, "Alpha UND Beta ODER Gamma", sql, kClientTemplate, params), sql);
    EXPECT_TRUE(params.Empty());
    ASSERT_EQ(fDialogs->Texts.size(), 1u);
    EXPECT_EQ(fDialogs->Texts[0], "Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte "
                                  "Suche ist nicht möglich.");
}

TEST_F(SearchConditionTest, FilterAddsTheConditionAndKeepsTheCallersParameters) {
    THLDBParams params;
    // Takes the first name the filter would use itself, so the numbering has to go on at
    // hlsearch2.
    params.Add("hlsearch1", Variant(std::string("kept")));
    EXPECT_EQ(HLBuildSQLSearchFilter(nullptr, "", "select * from clients c", kClientTemplate, params),
              "select * from clients c");
    // A is bound to hlsearch2 and B to hlsearch3, which makes three parameters with the caller's
    // own. The doubled brackets come from the condition's own pair and the one added around it in
    // the WHERE clause.
    const std::string sql = HLBuildSQLSearchFilter(nullptr, "A UND B", "select * from clients c", "c.zip = %s", params);
    EXPECT_EQ(sql, "select * from clients c WHERE ((c.zip = :hlsearch2 AND c.zip = :hlsearch3))");
    ASSERT_EQ(params.Count(), 3);
    EXPECT_EQ(params.FindParam("hlsearch1")->Value.AsString(), "kept");
    EXPECT_EQ(params.FindParam("hlsearch3")->Value.AsString(), "B");
}

TEST(HLFuncsTables, HotkeyModifierTexts) {
    // The bits are 1 for Alt, 2 for Strg, 4 for Shift and 8 for Windows. A text exists for two or
    // three of the first three together, such as 6 = 2 + 4 for "Strg+Shift", and for Windows
    // alone. A single Alt, Strg or Shift gives an empty text, and so does Windows with another
    // key, as in 9 and 15.
    const std::vector<std::pair<std::uint32_t, const char*>> cases = {
        {0, ""},        {1, ""},          {2, ""},           {3, "Strg+Alt"},
        {4, ""},        {5, "Shift+Alt"}, {6, "Strg+Shift"}, {7, "Strg+Shift+Alt"},
        {8, "Windows"}, {9, ""},          {15, ""},
    };
    for (const auto& [bits, text] : cases) EXPECT_EQ(HLGetHotkeyModifierText(bits), text) << bits;
}

TEST(HLFuncsTables, HotkeyInUse) {
    // The hotkey table is shared by the whole program, so it is emptied before and after the test.
    HLHotkeys().clear();
    EXPECT_FALSE(HLIsHotkeyInUse(0x41));
    THLHotkey a;
    a.key = 0x41;
    a.registrationok = true;
    THLHotkey zero;
    // Key 0 is looked up like any other key, so an entry that has it is found.
    zero.key = 0;
    zero.Active = true;
    HLHotkeys()["a"] = a;
    HLHotkeys()["zero"] = zero;
    EXPECT_TRUE(HLIsHotkeyInUse(0x41));
    EXPECT_TRUE(HLIsHotkeyInUse(0));
    EXPECT_FALSE(HLIsHotkeyInUse(0x42));
    // Changes the entry in the table, not the local copy. Without a successful registration the
    // key is no longer in use, although its entry is still there.
    HLHotkeys()["a"].registrationok = false;
    EXPECT_FALSE(HLIsHotkeyInUse(0x41));
    HLHotkeys().clear();
}

// Any registered hotkey of the key makes it available, not only the first one named.
TEST(HLFuncsTables, HotkeyAvailableWhenAnyRegisteredHotkeyUsesTheKey) {
    HLHotkeys().clear();
    EXPECT_FALSE(HLIsHotkeyAvailable(0x31));
    THLHotkey failed;
    failed.key = 0x31;
    // Copied so that both entries have the key 0x31 and differ only in the registration.
    THLHotkey registered = failed;
    registered.registrationok = true;
    // The names put the failed entry first in alphabetical order, so a search that stops at the
    // first entry with the key would give the wrong answer below.
    HLHotkeys()["a failed one"] = failed;
    EXPECT_FALSE(HLIsHotkeyAvailable(0x31));
    HLHotkeys()["b registered"] = registered;
    EXPECT_TRUE(HLIsHotkeyAvailable(0x31));
    EXPECT_FALSE(HLIsHotkeyAvailable(0x60));
    HLHotkeys().clear();
}

TEST(HLFuncsTables, UnicodeSettingsAlwaysOn) {
    EXPECT_TRUE(HLUnicodeSettings());
}

TEST(HLFuncsTables, SendEmailChoosesTheShowDialogFlag) {
    std::vector<THLMailMessage> sent;
    // The mail sender and the parameter store both refer to local variables of this test, so they
    // are removed on every way out, including a failed ASSERT.
    const test::ScopeExit uninstall([] {
        SetHLUserParamStore(nullptr);
        HLInstallMailSender(nullptr);
    });
    // Records the message instead of sending it. The true it returns is what lets HLSendEmail
    // report success.
    HLInstallMailSender([&](const THLMailMessage& m) {
        sent.push_back(m);
        return true;
    });
    TqdMemIniFile store;
    SetHLUserParamStore(&store);
    struct Case {
        const char* name;
        const char* client;     // "Email" / "MAPIClient"; nullptr: not stored
        const char* openDialog; // "Email" / "OutlookOpenDialog"; nullptr: not stored
        bool callerFlag;
        bool expected;
    };
    // With client 2 the stored OutlookOpenDialog decides and the caller's flag is ignored: "0"
    // gives false although the caller passes true. With client 1 it is the other way round. With
    // nothing stored the caller's true is ignored too, and no dialog is asked for.
    const std::vector<Case> cases = {
        {"default client, default parameter", nullptr, nullptr, true, false},
        {"client 2 takes the parameter", "2", "1", false, true},
        {"client 2 ignores the caller", "2", "0", true, false},
        {"other client takes the caller's flag", "1", "0", true, true},
        {"other client, caller without dialog", "1", "1", false, false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a nullptr in the table really means that the value is not
        // stored.
        store.Clear();
        if (c.client) store.WriteString("Email", "MAPIClient", c.client);
        if (c.openDialog) store.WriteString("Email", "OutlookOpenDialog", c.openDialog);
        sent.clear();
        // The attachment list is split at the semicolons. The space after the first one is
        // removed, and the one at the end adds no empty entry, so two paths remain.
        EXPECT_TRUE(HLSendEmail(nullptr, "/tmp/a.pdf; /tmp/b.pdf;", "a@example.org", c.callerFlag, "S", "B", "x"))
            << c.name;
        // Fatal on a mismatch, because the checks after it read sent[0].
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].ShowDialog, c.expected) << c.name;
        EXPECT_EQ(sent[0].Attachments, (std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.pdf"})) << c.name;
        EXPECT_EQ(sent[0].Recipient, "a@example.org");
        EXPECT_EQ(sent[0].Subject, "S");
        EXPECT_EQ(sent[0].Body, "B");
    }
}

} // namespace
} // namespace hl
