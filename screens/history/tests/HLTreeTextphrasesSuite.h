/*
 * Fills a database with seven phrases that differ in creator, group, visibility and state, and
 * checks the phrase query, the list's edits and its actions against them. SetUp inserts the rows,
 * starts the program on the database and logs in without rights, so the tests first see the
 * refusals and then grant rights through LogIn. Query cases go through Texts; edit and action
 * cases go through ReadList, which joins a list core, its definition and a settings store in one
 * object. The shared user is replaced in place by LogIn, and a list built earlier is expected to
 * follow the new rights.
 */
#pragma once
// The text phrases list on a database at the program's level: which phrases each filter returns, the in-place edits
// and what they write, new and delete; and the picker's rules. One test file per kind instantiates the suite.
#include "screens/history/HLTreeTextphrases.h"

#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::history {

using patchlevel::Id;

// Phrases 71, 74 and 77 are the ones a plain list shows kMe. 72 lies in another group, 73 is
// private to kOther, 75 is inactive and 76 deleted. A change to one of these rows shifts the
// expected texts and row counts in the tests below.
class TextphrasesDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kOther = Id(2);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the helper ends just the helper, so SetUp has to stop by
        // itself before it inserts into a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int N;
            const char *Text, *Shortcut;
            int Group;
            bool Global, Active, Deleted;
            std::string Creator;
        } phrases[] = {
            {71, "Mit freundlichen Grüßen", "mfg", 0, false, true, false, kMe},
            {72, "Besprechung beim Kunden", "", 2, false, true, false, kMe},
            {73, "Fremd privat", "fp", 0, false, true, false, kOther},
            {74, "Fremd für alle", "", 0, true, true, false, kOther},
            {75, "Inaktiv", "", 0, false, false, false, kMe},
            {76, "Gelöscht", "", 0, false, true, true, kMe},
            {77, "Alt ohne Ersteller", "", 0, false, true, false, std::string()},
        };
        for (const auto& t : phrases) {
            THLDBParams v = P({{"nr", Id(t.N)}, {"text", t.Text}, {"shortcut", t.Shortcut}});
            v.Add("group", Variant(t.Group));
            v.Add("global", Variant(t.Global ? 1 : 0));
            v.Add("active", Variant(t.Active ? 1 : 0));
            // Phrase 77 gets an empty Variant instead of an empty string, so that its row stands
            // for a phrase without a creator.
            v.Add("creator", t.Creator.empty() ? Variant() : Variant(t.Creator));
            // A filled storniert marks a deleted phrase. Just 76 gets :now, the other rows a
            // literal null, which is why the statement is put together per row.
            Exec(std::string("insert into textphrases (textphrase_nr, textphrase, shortcut, groupid, isglobal, "
                             "active, creator_nr, storniert) values (:nr, :text, :shortcut, :group, :global, "
                             ":active, :creator, ") +
                     (t.Deleted ? ":now" : "null") + ")",
                 v);
        }
        // the program starts on the database; I log in
        fStart = std::make_unique<TProgramStart>(*C());
        // Starting with no rights lets the tests check that edits and actions are refused before
        // they log in again with the rights needed.
        LogIn({});
    }
    void TearDown() override {
        // The program start was built on the fixture's connection, so it has to go before the base
        // class takes the database down.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // I log in, my own rights group holding exactly the rights given.
    void LogIn(const std::vector<std::string>& rights) { fUser = LoginWithOwnRights(*C(), kMe, rights); }

    // Makes string parameters only. Numbers and nulls are added to the result by the caller, as
    // SetUp does.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // The phrases' texts in the query's order, joined by "|".
    std::string Texts(const THLTextphraseFilter& filter, const std::string& nr = std::string()) {
        // The user's rights and number come from fUser, so the result depends on the last LogIn. A
        // non-empty nr asks for that one phrase; no match gives an empty string.
        const THLListSQL sql = HLBuildTextphrasesSQL(filter, fUser, nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        q.Open();
        std::string texts;
        for (; !q.Eof(); q.Next()) texts += (texts.empty() ? "" : "|") + q.FieldByName("textphrase").AsString();
        return texts;
    }

    // Core and Definition point at each other, and Core also points at Store. The object must
    // therefore stay where it was built, which is why ReadList keeps it on the heap and hands out
    // a pointer.
    struct TList {
        TList(const THLUserContext& user, THLADConnection* connection) : Definition(user, *connection) {
            // The definition, connection, context and store are all set before Initialize, the
            // last call of the constructor, so that it finds a fully wired core.
            Core.SetDefinition(&Definition);
            Definition.SetCore(&Core);
            Core.Connection = connection;
            // the list acts as the fixture's user, in the program's context
            auto context = std::make_shared<THLDesktopContext>(HLDesktopContextOfProgram(user, nullptr));
            context->Connections.Main = connection;
            Core.Context = std::move(context);
            Core.Store = &Store;
            Core.SetTreeGUID(" ");
            Core.Initialize();
        }
        // The member order matters: Store is built before Core and Definition last, and
        // destruction runs the other way round, so the store outlives the core that points at it.
        TqdMemIniFile Store;
        TqdHLListCore Core;
        THLTextphrasesListDefinition Definition;
    };
    // A list over the fixture's phrases, read.
    std::unique_ptr<TList> ReadList() {
        auto list = std::make_unique<TList>(fUser, C());
        // A failed read is reported but does not stop the test, so callers check the row count
        // with ASSERT before they use nodes.
        EXPECT_TRUE(list->Core.Read());
        return list;
    }

    std::unique_ptr<TProgramStart> fStart;
    // Lists are built from this very object. LogIn assigns to it instead of making a new one, and
    // the tests rely on open lists seeing the changed rights.
    THLUserContext fUser;
};

TEST_P(TextphrasesDB, PhrasesPerFilter) {
    if (IsSkipped()) GTEST_SKIP();
    struct Case {
        const char* Name;
        std::function<void(THLTextphraseFilter&)> Set;
        // Nr has a default so that most cases can leave it out; an empty number means no
        // restriction to one phrase.
        std::string Expected, Nr = std::string();
    };
    // The untouched filter means the general group as seen by the logged-in user: 72 is missing
    // because its group is 2, 73 because it is another user's private phrase. For kOther the
    // picture turns: 73 appears and 71 goes. "MF" is found through the shortcut "mfg", as the text
    // itself does not contain it.
    const Case cases[] = {
        {"the general group: own, public and creatorless phrases, live and active, by text",
         [](THLTextphraseFilter&) {}, "Alt ohne Ersteller|Fremd für alle|Mit freundlichen Grüßen"},
        {"all groups", [](THLTextphraseFilter& f) { f.FilterGroupId = kHLTextphraseAllGroups; },
         "Alt ohne Ersteller|Besprechung beim Kunden|Fremd für alle|Mit freundlichen Grüßen"},
        {"no group filter", [](THLTextphraseFilter& f) { f.FilterByGroupId = false; },
         "Alt ohne Ersteller|Besprechung beim Kunden|Fremd für alle|Mit freundlichen Grüßen"},
        {"the history group", [](THLTextphraseFilter& f) { f.FilterGroupId = hltpHistory; }, "Besprechung beim Kunden"},
        {"public only, other users' too", [](THLTextphraseFilter& f) { f.FilterGlobalOnly = true; }, "Fremd für alle"},
        {"another user's view", [this](THLTextphraseFilter& f) { f.FilterUser_nr = kOther; },
         "Alt ohne Ersteller|Fremd für alle|Fremd privat"},
        {"the text in any case", [](THLTextphraseFilter& f) { f.FilterText = "FREUNDL"; }, "Mit freundlichen Grüßen"},
        {"the shortcut", [](THLTextphraseFilter& f) { f.FilterText = "MF"; }, "Mit freundlichen Grüßen"},
        {"a quote is only text", [](THLTextphraseFilter& f) { f.FilterText = "a'b"; }, ""},
        {"one phrase", [](THLTextphraseFilter&) {}, "Mit freundlichen Grüßen", Id(71)},
        {"a deleted phrase is never read", [](THLTextphraseFilter&) {}, "", Id(76)},
    };
    // The filter is made anew for each case, so a case states just its difference from the
    // defaults.
    for (const Case& c : cases) {
        THLTextphraseFilter filter;
        c.Set(filter);
        EXPECT_EQ(Texts(filter, c.Nr), c.Expected) << c.Name;
    }
}

TEST_P(TextphrasesDB, ListRowsAndInPlaceEdits) {
    if (IsSkipped()) GTEST_SKIP();
    const std::unique_ptr<TList> list = ReadList();
    TqdHLListCore& core = list->Core;
    THLTextphrasesListDefinition& definition = list->Definition;
    // The three rows are 71, 74 and 77. This is an ASSERT because the lines below dereference what
    // Find returns.
    ASSERT_EQ(core.Nodes().Root().Children.size(), 3U);
    const THLTreeNode& mfg = *core.Nodes().Find(Id(71));
    // The values stand in column order: group name, shortcut, text, public, active. This is why 1
    // below means the shortcut and 2 the text.
    EXPECT_EQ(mfg.Values, (std::vector<std::string>{"< Allgemein >", "mfg", "Mit freundlichen Grüßen", "N", "J"}));
    EXPECT_EQ(core.Nodes().Find(Id(77))->Value(1), " ") << "an empty shortcut shows a blank";
    EXPECT_TRUE(definition.CellStyle(core, *core.Nodes().Find(Id(74)), 2)->FontStyle.has_value()) << "public: bold";
    EXPECT_FALSE(definition.CellStyle(core, mfg, 2).has_value());

    EXPECT_FALSE(definition.SetCellText(mfg, hlctpShortcut, "abc")) << "without the edit right";
    EXPECT_EQ(definition.EditColumn(core, mfg), -1);
    // The list is not rebuilt here; the same definition has to allow the edit once the user holds
    // the right.
    LogIn({kHLRightEditTextphrase});
    EXPECT_EQ(definition.EditColumn(core, mfg), hlctpShortcut);
    // The five columns are numbered 0 to 4, so 5 is the first number past the end.
    EXPECT_FALSE(definition.CanEditCell(core, 5));

    // Reads the column straight from the table, so a case cannot pass on a value that changed just
    // in the list. A null comes back as the word "null", which the lastchange check needs.
    const auto stored = [this](const char* field) {
        THLADQuery q(C());
        q.SQL = std::string("select ") + field + " from textphrases where textphrase_nr = :nr";
        q.Params.Add("nr", Variant(Id(71)));
        q.Open();
        return q.Fields(0).IsNull() ? std::string("null") : q.Fields(0).AsString();
    };
    struct Case {
        int Column;
        const char* Value;
        bool Written;
        const char *Field, *Stored, *Message;
    };
    // The cases build on each other, so their order counts. "abcde" plus line break and blank is
    // trimmed to five characters and fits; "abcdef" is refused and leaves "abcde" stored. "äöüßx"
    // takes nine bytes in UTF-8 but five characters, and fits. The second "Historie" returns false
    // because group 2 is already set. "j" means yes, whereas "ja" is written as no.
    const Case cases[] = {
        {hlctpShortcut, "abcde\r\n ", true, "shortcut", "abcde", ""},
        {hlctpShortcut, "abcdef", false, "shortcut", "abcde", "Das Kürzel darf maximal 5 Zeichen lang sein."},
        {hlctpShortcut, "äöüßx", true, "shortcut", "äöüßx", ""},
        {hlctpText, " \r\n", false, "textphrase", "Mit freundlichen Grüßen", "Bitte geben Sie eine Bezeichnung ein."},
        {hlctpText, "Viele Grüße\r\n", true, "textphrase", "Viele Grüße", ""},
        {hlctpGroupname, "Keine Gruppe", false, "groupid", "0", ""},
        {hlctpGroupname, "Historie", true, "groupid", "2", ""},
        {hlctpGroupname, "Historie", false, "groupid", "2", ""},
        {hlctpIsGlobal, "j", true, "isglobal", "1", ""},
        {hlctpIsGlobal, "ja", true, "isglobal", "0", ""},
        {hlctpActive, "N", true, "active", "0", ""},
        {hlctpActive, "J", true, "active", "1", ""},
    };
    for (const Case& c : cases) {
        // The node is looked up again for each case, so the loop does not depend on an edit
        // leaving the node object in place.
        const THLTreeNode& node = *core.Nodes().Find(Id(71));
        EXPECT_EQ(definition.SetCellText(node, c.Column, c.Value), c.Written) << c.Value;
        EXPECT_EQ(stored(c.Field), c.Stored) << c.Value;
        // The message of a refused edit must not linger: the accepted shortcut after "abcdef"
        // expects an empty one.
        EXPECT_EQ(definition.Message, c.Message) << c.Value;
    }
    EXPECT_EQ(core.Nodes().Find(Id(71))->Value(hlctpText), "Viele Grüße");
    // SetUp leaves lastchange out of its insert, so a value here comes from the edits.
    EXPECT_NE(stored("lastchange"), "null");
    core.ReadOnly = true;
    EXPECT_FALSE(definition.SetCellText(*core.Nodes().Find(Id(71)), hlctpShortcut, "x") &&
                 definition.CanEditCell(core, hlctpShortcut));
}

TEST_P(TextphrasesDB, NewAndDelete) {
    if (IsSkipped()) GTEST_SKIP();
    const std::unique_ptr<TList> list = ReadList();
    TqdHLListCore& core = list->Core;
    THLTextphrasesListDefinition& definition = list->Definition;
    EXPECT_FALSE(definition.HasAction(THLListAction::New));
    EXPECT_FALSE(definition.ExecuteAction(THLListAction::Delete, Id(71)));
    LogIn({hlrights::NewTextphrase, kHLRightDeleteTextphrase});
    ASSERT_TRUE(definition.ExecuteAction(THLListAction::New, std::string()));
    // The list was not read again by the test, so the new phrase has to reach the tree through the
    // action itself.
    EXPECT_EQ(core.Nodes().Root().Children.size(), 4U);
    // The conditions spell out the defaults of a new phrase: empty text, active, private, in the
    // general group, owned by the user and not deleted.
    EXPECT_EQ(Count("select count(*) from textphrases where textphrase = '' and active = 1 and isglobal = 0 and "
                    "groupid = 0 and creator_nr = :nr and storniert is null",
                    P({{"nr", kMe}})),
              1);

    {
        // The scripted answer holds for this block. "No" must leave the phrase alone, otherwise
        // the deletion below would have nothing to delete.
        TInstalledDialogs<TScriptedDialogs> dialogs(mrNo);
        EXPECT_FALSE(definition.ExecuteAction(THLListAction::Delete, Id(71)));
        ASSERT_EQ(dialogs->Texts.size(), 1U);
        // The question quotes the first 20 characters of the phrase, with ü counted as one, so
        // "Grüßen" breaks off after "Grü".
        EXPECT_EQ(dialogs->Texts.back(),
                  "Wollen Sie den Textbaustein\r\n\r\n\"Mit freundlichen Grü\"\r\n\r\nwirklich löschen?");
    }
    {
        TInstalledDialogs<TScriptedDialogs> dialogs(mrYes);
        EXPECT_TRUE(definition.ExecuteAction(THLListAction::Delete, Id(71)));
    }
    // The row has to vanish from the tree at once; the read that follows shows that the database
    // agrees.
    EXPECT_EQ(core.Nodes().Find(Id(71)), nullptr);
    ASSERT_TRUE(core.Read());
    EXPECT_EQ(core.Nodes().Find(Id(71)), nullptr) << "a deleted phrase stays away";
    // A read-only list hides New even though the user still holds the right.
    core.ReadOnly = true;
    EXPECT_FALSE(definition.HasAction(THLListAction::New));
}

} // namespace hl::test::history
