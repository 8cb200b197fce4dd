// labels: sqlite ui
// The stored reports of the time entries in the list's print menus: the print button's drop-down and the context
// menu offer them in a sub-menu "Reports"; choosing one prints the list's selection with that report.
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace hl::test::timestamps {
namespace {

using patchlevel::Id;

// The desktop outputs with the print dialog replaced by a recorder of the titles.
class TTitleOutputs : public THLQtDocumentPrintOutputs {
public:
    std::vector<std::string> Printed;
    // Returning true answers the dialog as confirmed, so the caller goes on without a window
    // opening. Only the title is kept; the prepared pages are ignored.
    bool PrintDialog(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title);
        return true;
    }
};

class TimestampsReportsMenu : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A fatal failure or a skip inside the called setup returns only from that function, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        fStart = std::make_unique<TProgramStart>(*C());
        // a user of the administrators' group, who holds every right but one
        TDataBuilder(C()).User().Key(fUser).Shortcut("anna").LastName("Berger").Set("active", Variant(1)).Insert();
        TAnyRow(C(), "userusergroups", "userusergroup_nr")
            .Set({{"usergroup_nr", Variant(std::string(HLAdministratorsUsergroupNr))}, {"user_nr", Variant(fUser)}})
            .Insert();
    }
    void TearDown() override {
        // The started program was built on the connection from C(), so it is released before the
        // base class tears down.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The reports' folder and the reporting module as the settings dialog writes them.
    void Reporting(bool on) {
        // Both settings are written on every call, so Reporting(false) switches the module off
        // while the folder stays set.
        fStart->WriteSystemSettings([&](TSysConfiguration& s) {
            s.ReportPath = fTemplates.Path();
            s.ModuleActiveReporting = on;
        });
    }
    void Row(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        // ASSERT_TRUE needs a function returning void, and it leaves only this helper. The failed
        // statement's SQL is added to the message.
        ASSERT_TRUE(HLDBExecSql(C(), sql, p, true)) << sql;
    }
    const std::string fUser = Id(7);
    std::unique_ptr<TProgramStart> fStart;
    TempDir fTemplates{"hlreportsmenu"};
    // The context in the test receives this by address. As a fixture member it outlives the list
    // and the menus, which are locals of the test body.
    TTitleOutputs fOutputs;
};

// The captions of a menu's items, a sub-menu's items after its caption in brackets.
QStringList Captions(const QMenu& menu) {
    // An item "Print" followed by a sub-menu "Reports" with one entry "A" gives "Print",
    // "Reports", "[A]", which joined by '|' reads "Print|Reports|[A]". Separators and hidden items
    // are left out at every depth.
    QStringList texts;
    for (const QAction* a : menu.actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        texts << a->text();
        if (a->menu()) texts << "[" + Captions(*a->menu()).join('|') + "]";
    }
    return texts;
}

// Searches depth first and returns the first match, testing an item's own text before its
// sub-menu. Unlike Captions it also finds hidden items; nullptr means no match.
QAction* Find(const QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions()) {
        if (a->text() == text) return a;
        if (a->menu())
            if (QAction* found = Find(*a->menu(), text)) return found;
    }
    return nullptr;
}

TEST_P(TimestampsReportsMenu, ThePrintMenusOfferTheStoredReports) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Qt needs its application object before the first widget, here the tree and the menus, is
    // created.
    HLTestApplication();
    Reporting(true);
    // The template's own name differs from the report name stored in the database, so the checks
    // can tell the menu caption from the printed title.
    WriteFile((std::filesystem::path(fTemplates.Path()) / "stunden.json").string(), R"({"name": "Stundenbericht",
  "pages": [{"name": "Page1", "bands": [{"kind": "reportTitle", "name": "Title", "height": 1,
    "objects": [{"kind": "memo", "name": "m", "width": 18, "height": 0.6, "text": "Stunden"}]}]}]})");
    Row("insert into reportgroups (reportgroup_nr, groupname) values (:g, :n)",
        {{"g", Variant(Id(1))}, {"n", Variant(kHLTimestampsReportGroup)}});
    Row("insert into reports (report_nr, reportname, filename) values (:r, :n, :f)",
        {{"r", Variant(Id(11))}, {"n", Variant("Stunden je Monat")}, {"f", Variant("stunden.json")}});
    // The link row ties report 11 to group 1 and marks it visible; the group carries the name held
    // in kHLTimestampsReportGroup.
    Row("insert into reportreportgroups (reportreportgroup_nr, report_nr, reportgroup_nr, visible) values (:k, :r, "
        ":g, 1)",
        {{"k", Variant(Id(111))}, {"r", Variant(Id(11))}, {"g", Variant(Id(1))}});

    TqdHLListCore core;
    core.Connection = C();
    TqdHLTreeTimestampsBase list;
    list.Env.Context = fStart->ContextPtr(fUser, {.Outputs = &fOutputs});
    THLTimestampsListBinding binding(core, list);
    core.Initialize();
    TqdHLTreeTimestampsCommands commands(core, list, C());
    commands.RegisterCommands();
    TqdHLCustomTree tree(core);

    // This iterator is used again at the end of the test, so the command list must not change in
    // between.
    const auto print = std::find_if(core.Commands.begin(), core.Commands.end(),
                                    [](const THLListCommand& c) { return c.Id == pmctsPrint; });
    ASSERT_NE(print, core.Commands.end());
    std::unique_ptr<QMenu> dropDown(tree.BuildMenu(print->Menu(core), nullptr));
    // The drop-down must end with the sub-menu and its single report; the context menu below may
    // hold it at any position.
    EXPECT_TRUE(Captions(*dropDown).join('|').endsWith("Reports|[Stunden je Monat]"))
        << Captions(*dropDown).join('|').toStdString();
    std::unique_ptr<QMenu> context(tree.BuildMenu(core.BuildContextMenu(tscDate), nullptr));
    EXPECT_TRUE(Captions(*context).join('|').contains("Reports|[Stunden je Monat]"))
        << Captions(*context).join('|').toStdString();

    // Chosen from either menu, the report goes to the print dialog.
    for (QMenu* menu : {dropDown.get(), context.get()}) {
        // Emptied for each menu, so the comparison below proves exactly one print per choice.
        fOutputs.Printed.clear();
        QAction* report = Find(*menu, "Stunden je Monat");
        ASSERT_NE(report, nullptr);
        report->trigger();
        EXPECT_EQ(fOutputs.Printed, std::vector<std::string>{"Stundenbericht"});
    }

    // Without the reporting module no sub-menu.
    Reporting(false);
    // The menu is built anew because the earlier drop-down keeps its items. Here contains works on
    // the list and looks for a whole caption equal to "Reports", not for a part of a joined
    // string.
    std::unique_ptr<QMenu> without(tree.BuildMenu(print->Menu(core), nullptr));
    EXPECT_FALSE(Captions(*without).contains("Reports"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimestampsReportsMenu, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::timestamps
