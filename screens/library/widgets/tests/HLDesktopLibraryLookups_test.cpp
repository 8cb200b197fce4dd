// labels: postgres sqlite ui
// What the lists of the windows look up from their own context, read as the user sees it in windows made by the
// library: the project dialog's "Zeiten" prices an entry from its project's price table and names its price group and
// activity, and hides another user's times under anonymisation; the project list names the persons in charge and
// the assigned users and shows a colleague's minutes only with the right to see others' times; the user list names
// the main workgroup and the price group; the project dialog's profit list names its groups by activity, price group
// and workgroup.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdStringHelpers.h"
#include "funcs/HLFuncsRights.h"
#include "model/prices/HLPrices.h"
#include "screens/projects/HLProjectsRows.h"
#include "screens/reports/HLRPAnalytics.h"
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/users/HLTreeUsersBase.h"
#include "tests/support/HLTestModals.h"
#include "ui/exchange/FormExportOptions.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include <QListWidget>

#include <QGroupBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::library {
namespace {

// The text the row shows in the column, as the view gets it.
std::string CellText(TqdHLCustomTree& tree, const THLTreeNode* node, int column) {
    const QModelIndex row = tree.Model().IndexOf(node);
    if (!row.isValid()) return "<no row>";
    return tree.Model().data(row.siblingAtColumn(column), Qt::DisplayRole).toString().toStdString();
}

class ListLookups : public ProjectDialogLists {
protected:
    // The main project priced from the table "Stammkunden", whose group "Beratung" costs 95,00 per 60 minutes in
    // 2026; Anna's entry of 02.03.2026 in that group with the activity "Montage".
    void PriceTheEntryFromTheTable() {
        HLClearPricetables(); // the cache of an earlier database
        THLDBParams p;
        for (const auto& [name, nr] : std::initializer_list<std::pair<const char*, int>>{
                 {"anna", 1}, {"main", 21}, {"times", 91}, {"table", 140}, {"group", 141}, {"rate", 142}, {"act", 150}})
            p.Add(name, Variant(Id(nr)));
        p.SetDateTime("from", EncodeDate(2026, 1, 1));
        p.SetDateTime("till", EncodeDate(2026, 12, 31));
        Exec("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, dayfactorsactive, "
             "currency_lcid, discountpercentage, date_valid_from, date_valid_to, creator_nr, date_created, lastchange) "
             "values (:table, :table, 'Stammkunden', 1, 0, 1031, 0, :from, :till, :anna, :from, :now)",
             p);
        Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:group, 'Beratung', 1)", p);
        Exec("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, billingunit, "
             "priceperday, fulltimestampmode, fulltimestampthreshold, priceperdaythreshold, creator_nr, date_created) "
             "values (:rate, :table, :group, 95, 60, 0, 0, 0, 0, :anna, :from)",
             p);
        Exec("insert into activities (activity_nr, activityname, shortcut, color, active) values (:act, 'Montage', "
             "'MO', 255, 1)",
             p);
        Exec("update projects set getpricefrom = 4, pricetable_id_nr = :table where project_nr = :main", p);
        Exec("update times set pricegroup_nr = :group, activity_nr = :act where times_nr = :times", p);
        Commit();
    }
    // The project list as the program makes it, with the users' rows, on the main project.
    std::unique_ptr<TqdHLProjectsList> ProjectListWithUsers(std::shared_ptr<const THLDesktopContext> context = {}) {
        return ProjectList(context ? context : fContext, C(), Id(21), [](TqdHLProjectsList& l) {
            TqdHLTreeProjectsOptionsExt options = l.List().OptionsExt();
            options.Include(hlpoShowUsers);
            l.List().SetOptionsExt(options);
        });
    }
    // Bert on the main project with an hour of his own on 03.03.2026.
    void BertWorksOnTheMainProject() {
        THLDBParams p;
        for (const auto& [name, nr] : std::initializer_list<std::pair<const char*, int>>{
                 {"bert", 2}, {"main", 21}, {"assignment", 33}, {"times", 92}})
            p.Add(name, Variant(Id(nr)));
        p.SetDateTime("from", EncodeDateTime(2026, 3, 3, 10, 0, 0));
        p.SetDateTime("till", EncodeDateTime(2026, 3, 3, 11, 0, 0));
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr, minutesneeded, lastchange) values "
             "(:assignment, :bert, :main, 60, :now)",
             p);
        Exec("insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, itemdate, minutesneeded, "
             "lastchange) values (:times, :bert, :main, :from, :till, :from, 60, :now)",
             p);
        Commit();
    }
};

// The entry priced from the table shows the table's price in the project dialog's "Zeiten", with the table's and the
// group's names and the activity; the same list under anonymisation shows Bert's times as "xx:xx".
TEST_P(ListLookups, TheTimeEntryListPricesFromTheTableAndAnonymisesOthersTimes) {
    PriceTheEntryFromTheTable();
    BertWorksOnTheMainProject();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(tree, nullptr);
    const THLTreeNode* mine = tree->List().Nodes().Find(Id(91));
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(CellText(*tree, mine, tscPriceExtern).find("95,00"), std::string::npos)
        << CellText(*tree, mine, tscPriceExtern);
    EXPECT_NE(CellText(*tree, mine, tscPricePerUnit).find("95,00"), std::string::npos)
        << CellText(*tree, mine, tscPricePerUnit);
    EXPECT_EQ(CellText(*tree, mine, tscPricetable), "Stammkunden");
    EXPECT_EQ(CellText(*tree, mine, tscPricegroup), "Beratung");
    EXPECT_EQ(CellText(*tree, mine, tscActivity), "MO");
    // Anna holds the anonymisation right of the fixture: her own times show, Bert's do not.
    ASSERT_TRUE(fContext->HasRight(hlrights::AnonymizeUsers));
    EXPECT_EQ(CellText(*tree, mine, tscDate).find("xx:xx"), std::string::npos) << CellText(*tree, mine, tscDate);
    const THLTreeNode* berts = tree->List().Nodes().Find(Id(92));
    ASSERT_NE(berts, nullptr);
    EXPECT_NE(CellText(*tree, berts, tscDate).find("xx:xx - xx:xx"), std::string::npos)
        << CellText(*tree, berts, tscDate);
}

// "Export nach Excel" of the dialog's time entries offers the colleagues' names and personnel numbers only where the
// list shows colleagues by name: under "Mitarbeiter anonymisieren" the export's options hold neither column.
TEST_P(ListLookups, TheTimeEntryExportNamesColleaguesOnlyWhereTheListDoes) {
    BertWorksOnTheMainProject();
    SetUnstoredSetting([](TConfiguration& s) { s.UseExcel = true; }); // the workbook export switched on
    const std::shared_ptr<const THLDesktopContext> fixture = fContext;
    for (const bool anonymised : {true, false}) {
        SCOPED_TRACE(anonymised ? "anonymised" : "by name");
        const std::shared_ptr<const THLDesktopContext> context =
            anonymised ? fixture : AnnaWithout({hlrights::AnonymizeUsers});
        ASSERT_EQ(context->HasRight(hlrights::AnonymizeUsers), anonymised);
        fContext = context;
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        TqdHLCustomTree* tree = TabList(*form, form->tsTimes, Id(92));
        ASSERT_NE(tree, nullptr);
        std::vector<std::string> columns;
        TModalScript modals;
        modals.Steps.push_back([&columns](QWidget& modal) {
            if (auto* options = qobject_cast<TfrmExportOptions*>(&modal))
                for (int i = 0; i < options->lbxColumns->count(); ++i)
                    columns.push_back(options->lbxColumns->item(i)->text().toStdString());
            TModalScript::Reject(modal);
        });
        ASSERT_TRUE(Click(*tree, "Export nach Excel"));
        EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TfrmExportOptions"});
        const auto offered = [&columns](const char* caption) {
            return std::find(columns.begin(), columns.end(), caption) != columns.end();
        };
        EXPECT_TRUE(offered("Datum")) << testing::PrintToString(columns);
        EXPECT_EQ(offered("Bearbeiter"), !anonymised) << testing::PrintToString(columns);
        EXPECT_EQ(offered("Personalnummer"), !anonymised) << testing::PrintToString(columns);
    }
    fContext = fixture;
}

// The project list names the person in charge with the first name's initial and the assigned users by name.
TEST_P(ListLookups, TheProjectListNamesThePersonsInChargeAndTheAssignedUsers) {
    BertWorksOnTheMainProject();
    const auto list = ProjectListWithUsers();
    TqdHLCustomTree& tree = *list->Tree();
    const THLTreeNode* project = tree.List().Nodes().Find(Id(21));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(CellText(tree, project, vtcInCharge), "A. Berger");
    std::vector<std::string> users;
    for (const auto& child : project->Children)
        if (const TProjectRec* rec = HLProjectRecOf(child.get()); rec && rec->Nodetype == ntUser)
            users.push_back(CellText(tree, child.get(), vtcProjectname));
    EXPECT_NE(std::find(users.begin(), users.end(), "Bert Krämer"), users.end()) << testing::PrintToString(users);
}

// "Schnellzugriff" shows, with the setting UseHotkeys, the hot key of Anna's slot on the project where the list shows
// her own assignments: the digit key's hot key with the modifier, the numeric pad's, or "[nicht verfügbar]" for a
// slot whose hot key is not registered; every other visibility says the slots are for assigned projects only.
TEST_P(ListLookups, TheQuickAccessColumnShowsTheSlotsHotKey) {
    const struct {
        const char* What;
        TqdHLVisibilityMode Mode;
        bool UseHotkeys;
        int Slot;
        std::vector<std::uint32_t> Registered;
        const char* Text;
    } cases[] = {
        {"own, digit key", hlvmOwn, true, 3, {50}, "Strg+Alt+2"},
        {"own, numeric pad", hlvmOwn, true, 3, {50, 98}, "Strg+NumPad 2"},
        {"own, not registered", hlvmOwn, true, 3, {51}, "[nicht verfügbar]"},
        {"own, no slot", hlvmOwn, true, 0, {}, ""},
        {"all", hlvmAll, true, 3, {50}, "< Nur verfügbar für zugeordnete Projekte >"},
        {"hot keys off", hlvmOwn, false, 3, {50}, ""},
        {"hot keys off, all", hlvmAll, false, 3, {50}, ""},
    };
    WriteSettings([](TConfiguration& s) { s.HotKeyModifier = 3; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteSettings([&c](TConfiguration& s) { s.UseHotkeys = c.UseHotkeys; });
        HLHotkeys().clear();
        for (const std::uint32_t key : c.Registered) {
            THLHotkey hotkey;
            hotkey.key = key;
            hotkey.registrationok = true;
            HLHotkeys()["slot " + std::to_string(key)] = hotkey;
        }
        THLDBParams p = THLDBParams::Texts({{"nr", Id(31)}});
        p.Add("slot", Variant(c.Slot));
        Exec("update userprojects set shortcut = :slot where userproject_nr = :nr", p);
        Commit();
        const auto list =
            ProjectList(fContext, C(), Id(21), [&c](TqdHLProjectsList& l) { l.Core().SetVisibilitymode(c.Mode); });
        TqdHLCustomTree& tree = *list->Tree();
        const THLTreeNode* project = tree.List().Nodes().Find(Id(21));
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(Trim(CellText(tree, project, vtcQuickAccess)), c.Text);
    }
    HLHotkeys().clear();
}

// Without a right to see others' times the user rows of colleagues show no minutes; the user's own row does.
TEST_P(ListLookups, TheProjectListHidesColleaguesMinutesWithoutTheRight) {
    BertWorksOnTheMainProject();
    Exec("update userprojects set minutesneeded = 60 where userproject_nr = :nr", THLDBParams::Texts({{"nr", Id(31)}}));
    Commit();
    // Anna with every right but those to see others' times
    const std::vector<std::string>& times = HLViewTimestampsRights();
    const std::shared_ptr<const THLDesktopContext> context = AnnaWithout({times.begin(), times.end()});
    ASSERT_FALSE(context->HasRight(hlrights::SeeTimesOfCompany));
    const auto list = ProjectListWithUsers(context);
    TqdHLCustomTree& tree = *list->Tree();
    const THLTreeNode* project = tree.List().Nodes().Find(Id(21));
    ASSERT_NE(project, nullptr);
    int seen = 0;
    for (const auto& child : project->Children) {
        const TProjectRec* rec = HLProjectRecOf(child.get());
        if (!rec || rec->Nodetype != ntUser) continue;
        ++seen;
        const std::string total = CellText(tree, child.get(), vtcMinutesNeededTotal);
        if (rec->user_nr == Id(2))
            EXPECT_EQ(Trim(total), "") << "Bert's minutes";
        else
            EXPECT_NE(Trim(total), "") << "Anna's own minutes";
    }
    EXPECT_EQ(seen, 2);
}

// The user list names Bert's main workgroup and price group.
// On every kind: the main workgroup is a column of the databases that work in a workgroup mode.
class UserListLookups : public ListLookups {};

TEST_P(UserListLookups, TheUserListNamesTheMainWorkgroupAndThePricegroup) {
    HLClearPricetables();
    THLDBParams p;
    for (const auto& [name, nr] :
         std::initializer_list<std::pair<const char*, int>>{{"bert", 2}, {"wg", 160}, {"group", 161}})
        p.Add(name, Variant(Id(nr)));
    Exec("insert into workgroups (workgroup_nr, groupname) values (:wg, 'Dachdecker')", p);
    Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:group, 'Meister', 1)", p);
    Exec("update users set mainworkgroup_nr = :wg, pricegroup_nr = :group where user_nr = :bert", p);
    Commit();
    const bool workgroups = WriteWorkgroups(hlwmSingleworkgroup);
    const auto list = UserList(fContext, C(), Id(2));
    TqdHLCustomTree& tree = list->Tree();
    // both columns shown, as the user shows them
    tree.List().SetColumnVisible(vtcuMainWorkgroup, true);
    tree.List().SetColumnVisible(vtcuPricegroup, true);
    tree.Read(Id(2));
    const THLTreeNode* bert = tree.List().Nodes().Find(Id(2));
    ASSERT_NE(bert, nullptr);
    EXPECT_EQ(CellText(tree, bert, vtcuMainWorkgroup), workgroups ? "Dachdecker" : "")
        << "SQLite has no workgroup modes";
    EXPECT_EQ(CellText(tree, bert, vtcuPricegroup), "Meister");
}

// The project dialog's profit list grouped by activity, price group and main workgroup names its groups from the
// dialog's context, as the activity text, the group's and the workgroup's names.
TEST_P(ListLookups, TheProfitListNamesTheGroupsByActivityPricegroupAndWorkgroup) {
    PriceTheEntryFromTheTable();
    Exec("insert into workgroups (workgroup_nr, groupname) values (:wg, 'Zimmerei')",
         THLDBParams::Texts({{"wg", Id(170)}}));
    Exec("update projects set created_workgroup_nr = :wg", THLDBParams::Texts({{"wg", Id(170)}}));
    Commit();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    form->pcMain->setCurrentWidget(form->tsCharges); // the profit list is made and reads
    auto* found = form->gbProfit->findChild<TqdHLCustomTree*>();
    ASSERT_NE(found, nullptr);
    TqdHLCustomTree& tree = *found;
    const struct {
        int Command;
        TReportItemAnalyticsNodeType Kind;
        const char* Name; // with the count of the group's rows
    } cases[] = {
        {pmcrpaGroupByNone + 5, ntrpaActivity, "MO (Montage)  / 1"},
        {pmcrpaGroupByNone + 6, ntrpaPricegroup, "Beratung  / 1"},
        {pmcrpaGroupByNone + 4, ntrpaWorkgroup, "Zimmerei  / 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        tree.ExecuteCommand(c.Command);
        for (int i = 0; i < 500 && tree.List().IsReading(); ++i) QTest::qWait(10);
        std::vector<std::string> groups;
        for (const THLTreeNode* n : tree.List().Nodes().All())
            if (n->Kind == c.Kind) groups.push_back(CellText(tree, n, acName));
        EXPECT_EQ(groups, std::vector<std::string>{c.Name});
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListLookups, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, UserListLookups, ::testing::Values(hldbSQLite, hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(patchlevel::KindName(kind.param));
                         });

} // namespace
} // namespace hl::test::library
