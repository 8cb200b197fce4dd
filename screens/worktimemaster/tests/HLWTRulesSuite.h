/*
 * Exercises the overtime and break rule lists, which share one list class and one command class
 * and differ by a kind object that supplies the tree, the key column and the rights. The set-up
 * stores rules and the week models that refer to them, logs in with the rights of both kinds and
 * installs a queue that answers and records dialogs. A list test gets its list from the fixture,
 * reads it and compares cells, marks and questions. The edit dialogs work on the connection
 * directly, without a list.
 */
#pragma once
// The overtime and break-time rules on a database at the program's level: the lists' texts and usage marks
// (images, notes, hints), the name filter with its value bound, the soft delete with its question, and the
// dialogs' name check and a stored quarterly cut-off period kept. One test file per kind instantiates the suite.
#include "screens/worktimemaster/HLWTRuleEdits.h"
#include "screens/worktimemaster/HLWTRuleLists.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsMemIni.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

class WTRulesDB : public patchlevel::PatchlevelDatabase {
protected:
    // The four overtime rules cover each combination of active and used: kUsed is both, kIdle is
    // active but unused, kOldUsed is inactive but used, kOld is neither.
    const std::string kMe = Id(1), kUsed = Id(201), kIdle = Id(202), kOldUsed = Id(203), kOld = Id(204);
    const std::string kBreak = Id(211), kBreakIdle = Id(212);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto T = [](int h) { return EncodeTime(h, 0, 0, 0); };
        InsertRow(C(), "overtimerules",
                  {V("overtimerule_nr", kUsed), V("rulename", "Standard"), V("ruleshortcut", "STD"), I("active", 1),
                   N("compensatedhoursday", 0.5), N("cuthours", 10), I("cuthoursmode", 1), N("notifyhours", 20),
                   I("notifyhoursmode", 1), I("factor_saturday", 100), I("factor_sunday", 0),
                   I("factor_extracharge50", 25), I("factor_extracharge100", 0), D("extracharge50_from", T(20)),
                   D("extracharge50_till", T(23)), D("extracharge100_from", T(22)), D("extracharge100_till", T(6))});
        // Mode 2 is the quarterly period, here with 0 hours: the list shows a blank for it, and
        // the dialog test checks that saving keeps the mode.
        InsertRow(C(), "overtimerules",
                  {V("overtimerule_nr", kIdle), V("rulename", "Gleitzeit"), I("active", 1), I("cuthoursmode", 2),
                   N("cuthours", 0)});
        InsertRow(C(), "overtimerules", {V("overtimerule_nr", kOldUsed), V("rulename", "Alt"), I("active", 0)});
        InsertRow(C(), "overtimerules", {V("overtimerule_nr", kOld), V("rulename", "Uralt"), I("active", 0)});
        InsertRow(C(), "breaktimerules",
                  {V("breaktimerule_nr", kBreak), V("breakrulename", "Deutschland"), V("breakruleshortcut", "DE"),
                   I("active", 1), N("maximumworkhoursday", 10), I("minimumbreakminutes", 15), N("rule1_workhours", 6),
                   I("rule1_breakminutes", 30), I("breakrulemode", 2)});
        InsertRow(C(), "breaktimerules",
                  {V("breaktimerule_nr", kBreakIdle), V("breakrulename", "Österreich"), I("active", 1)});
        // A week model refers to one overtime rule and one break rule, and through this makes both
        // count as used, provided it is active itself.
        const auto week = [&](int n, const std::string& rule, const std::string& breakrule, int active) {
            InsertRow(C(), "workmodelweeks",
                      {V("workmodelweek_nr", Id(300 + n)), V("weekmodelname", "W" + std::to_string(n)),
                       V("overtimerule_nr", rule), V("breaktimerule_nr", breakrule), I("active", active)});
        };
        week(1, kUsed, kBreak, 1);
        week(2, kOldUsed, kBreak, 1);
        week(3, kIdle, kBreakIdle, 0); // an inactive week model does not count
        Commit();
        C()->HLUserNr = kMe;
        std::vector<std::string> rights;
        // The rights are read from the kind objects, so the login matches what the commands of
        // either list ask for.
        for (const TWTRuleListKind* k : {&WTOvertimeRuleListKind(), &WTBreaktimeRuleListKind()})
            for (const std::string& r : {k->RightView, k->RightCreate, k->RightEdit, k->RightDelete})
                rights.push_back(r);
        fUser = LoginWithOwnRights(*C(), kMe, rights);
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // The dialog queue is installed through a free function and not through the fixture, so it
        // would stay in place for later tests if it were not taken out here.
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    using TList = TWTTestList<THLWTRuleList, THLWTRuleCommands>;
    // The factory lambda captures kind by reference, so the object passed in has to outlive the
    // list. The commands get the fixture's user, which is set at the end of the set-up.
    std::unique_ptr<TList> List(const TWTRuleListKind& kind) {
        auto l = std::make_unique<TList>(kind, *C());
        l->Attach(*C(), kind.TreeGUID, kind.KeyColumn, [this, &kind](TqdHLListCore& core, THLWTRuleList&) {
            return std::make_unique<THLWTRuleCommands>(core, kind, fUser, *C());
        });
        return l;
    }
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
};

TEST_P(WTRulesDB, TheOvertimeRulesRowsAndMarks) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(WTOvertimeRuleListKind());
    ASSERT_TRUE(l->Core.Read());
    // Only the two mismatches, active but unused and inactive but used, get a note and a hint. A
    // null hint means that there is none at all, not an empty one.
    const struct {
        std::string Key;
        int Image;
        const char* Note;
        const char* Hint;
    } cases[] = {
        {kUsed, 262, "", nullptr},
        {kIdle, 264, "(NICHT VERWENDET)",
         "HINWEIS: Die Regelung ist aktiv wird aber in keinem Arbeitszeitmodel verwendet."},
        {kOldUsed, 263, "(WIRD VERWENDET)",
         "HINWEIS: Die Regelung ist inaktiv wird aber in einem Arbeitszeitmodel verwendet."},
        {kOld, -1, "", nullptr},
    };
    for (const auto& c : cases) {
        const THLTreeNode* n = l->Core.Nodes().Find(c.Key);
        ASSERT_NE(n, nullptr) << c.Key;
        EXPECT_EQ(n->ImageIndex, c.Image) << c.Key;
        EXPECT_EQ(n->StaticText(0), c.Note) << c.Key;
        const auto hint = l->Definition.Hint(l->Core, *n, 0);
        EXPECT_EQ(hint.has_value(), c.Hint != nullptr) << c.Key;
        // The comparison above does not stop the test on a mismatch, so both sides are checked
        // before they are dereferenced.
        if (hint && c.Hint) {
            EXPECT_EQ(*hint, c.Hint);
        }
    }
    const THLTreeNode& standard = *l->Core.Nodes().Find(kUsed);
    // A factor of 0 prints as a blank, but its times still follow: the last cell has no percentage
    // and yet shows 22:00-06:00, a range across midnight. The factor 25 gives "25% 20:00-23:00".
    const std::vector<std::string> texts = {
        "Standard", "STD", "Ja",   "0,50 h",          " ",           "Monat 10,00 h", "Rot markieren bei 20,00 h",
        "100%",     " ",   "100%", "25% 20:00-23:00", " 22:00-06:00"};
    EXPECT_EQ(standard.Values, texts);
    const THLTreeNode& idle = *l->Core.Nodes().Find(kIdle);
    EXPECT_EQ(idle.Value(5), " ") << "0 hours";
    EXPECT_EQ(idle.Value(10), "kein");
    EXPECT_TRUE(l->Definition.CellStyle(l->Core, *l->Core.Nodes().Find(kOld), 0).has_value()) << "inactive silver";
    EXPECT_FALSE(l->Definition.CellStyle(l->Core, standard, 0).has_value());
}

TEST_P(WTRulesDB, TheBreakRulesFilterAndDelete) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(WTBreaktimeRuleListKind());
    ASSERT_TRUE(l->Core.Read());
    const THLTreeNode& de = *l->Core.Nodes().Find(kBreak);
    // Break mode 2 reads "Abziehen". Only the first break step is filled, 6 hours with 30 minutes,
    // and the cells after it are blank.
    EXPECT_EQ(de.Values, (std::vector<std::string>{"Deutschland", "DE", "Ja", "Abziehen", "10,00 h", "15 min", "6,00 h",
                                                   "30 min", " ", " ", " ", " "}));
    EXPECT_EQ(l->Core.Nodes().Find(kBreakIdle)->ImageIndex, 264);
    // The match ignores case and finds parts of a name: "REICH" finds the Austrian rule. The text
    // with quotes finds nothing, because it is compared as a value and not read as SQL. A percent
    // sign acts as a wildcard and finds both rules, although neither name contains one.
    const struct {
        const char* Filter;
        size_t Rows;
    } filters[] = {{"de", 1}, {"REICH", 1}, {"", 2}, {"' or ''='", 0}, {"%", 2}};
    for (const auto& f : filters) {
        // The filter takes effect with the next Read, so each round sets it and reads again.
        l->Definition.FilterRulename = f.Filter;
        ASSERT_TRUE(l->Core.Read());
        EXPECT_EQ(l->Core.Nodes().Root().Children.size(), f.Rows) << f.Filter;
    }
    l->Definition.FilterRulename.clear();
    // Reading with a key focuses that row, and the delete command works on it.
    ASSERT_TRUE(l->Core.Read(kBreakIdle));
    fDialogs->Answers = {HLDialogIdYes};
    l->Commands->ExecutePopupmenuCommand(pmcrDelete);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Regelung löschen|Wollen Sie die Regelung\r\n\r\n\"Österreich\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(Count("select count(*) from breaktimerules where storniert is null"), 1);
    // The command has refreshed the list itself; the row is gone without another Read.
    EXPECT_EQ(l->Core.Nodes().Find(kBreakIdle), nullptr);
}

TEST_P(WTRulesDB, TheDialogs) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTOvertimeruleEdit over(*C(), fUser);
    ASSERT_TRUE(over.Load(kIdle));
    EXPECT_EQ(over.Data().cuthoursmode, wtcmQuarterly);
    // This name belongs to kUsed, so saving is refused. The same dialog then saves under a free
    // name.
    over.Data().rulename = "Standard";
    EXPECT_FALSE(over.Save());
    over.Data().rulename = "Gleitzeit neu";
    ASSERT_TRUE(over.Save());
    EXPECT_EQ(Count("select cuthoursmode from overtimerules where rulename = 'Gleitzeit neu'"), 2)
        << "the quarterly period is kept";

    THLWTBreaktimeruleEdit fresh(*C(), fUser);
    fresh.New(std::string());
    EXPECT_TRUE(fresh.Data().active);
    EXPECT_EQ(fresh.Data().breakrulemode, wtbrmAuto);
    EXPECT_FALSE(fresh.Required());
    fresh.Data().breakrulename = "Deutschland";
    EXPECT_FALSE(fresh.Save());
    // Just the two refused saves have shown a message; the successful one and the check of
    // required fields stayed silent.
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Name bereits vorhanden|Eine Überstundenregelung mit dem Namen \"Standard\" existiert bereits.");
    EXPECT_EQ(fDialogs->Shown[1],
              "Name bereits vorhanden|Eine Pausenregelung mit dem Namen \"Deutschland\" existiert bereits.");
    fresh.Data().breakrulename = "Schweiz";
    EXPECT_TRUE(fresh.Save());
}

} // namespace hl::test::wtmaster
