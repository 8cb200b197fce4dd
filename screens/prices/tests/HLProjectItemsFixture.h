#pragma once
// The project items of a database at the program's level for the list's tests: a client with a main project and
// its subproject (items in pieces, percent and none, one not billed, one of nobody, one of another user) and a
// second client's project; the list's definition and core on it, for the logged-in user Anna who sees all items.
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::prices {

using patchlevel::Id;

class ProjectItemsFixture : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kOther = Id(2), kClient = Id(5), kClient2 = Id(6), kProject = Id(7), kSub = Id(8),
                      kForeign = Id(9), kType = Id(10);
    const std::string kHardware = Id(20), kService = Id(21), kPieces = Id(22);
    const std::string kEmpty{HLEmptyGuid};
    const TDateTime kDay = EncodeDate(2026, 3, 10);

    void EnsureRow(const char* table, const char* key, const std::string& nr, const std::string& insert) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        if (Count(std::string("select count(*) from ") + table + " where " + key + " = :nr", p) == 0) Exec(insert, p);
    }
    struct TItem {
        int N;
        std::string Name, Project, User, Category, Unit;
        double Quantity;
        int Payable, Accountable; // whole money units
        int Currency, Accountable01;
        int Day;
        std::string Creator;
    };
    void Item(const TItem& i) {
        THLDBParams p = THLDBParams::Texts({{"nr", Id(i.N)},
                                            {"n", i.Name},
                                            {"p", i.Project},
                                            {"u", i.User},
                                            {"c", i.Category},
                                            {"un", i.Unit},
                                            {"ci", kEmpty},
                                            {"cr", i.Creator}});
        p.Add("q", Variant(i.Quantity));
        p.Add("ek", Variant(Currency::FromInt(i.Payable)));
        p.Add("vk", Variant(Currency::FromInt(i.Accountable)));
        p.Add("cur", Variant(i.Currency));
        p.Add("a", Variant(i.Accountable01));
        p.SetDateTime("d", EncodeDate(2026, 3, i.Day));
        Exec("insert into projectitems (projectitem_nr, projectitemname, project_nr, user_nr, itemcategory_nr, "
             "itemunit_nr, catalogitem_nr, quantity, price_payable, price_accountable, currency_lcid, accountable, "
             "itemdate, creator_nr, vatpercentage) values (:nr, :n, :p, :u, :c, :un, :ci, :q, :ek, :vk, :cur, :a, :d, "
             ":cr, 19)",
             p);
    }
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        data.User().Key(kMe).FirstName("Anna").LastName("Alt").Insert();
        data.User().Key(kOther).FirstName("Bert").LastName("Berg").Insert();
        EnsureRow("users", "user_nr", kEmpty, "insert into users (user_nr, firstname, lastname) values (:nr, '', '')");
        data.ProjectType().Key(kType).Name("Standard").Insert();
        data.Client().Key(kClient).Name("Kunde").Number(7).Insert();
        data.Client().Key(kClient2).Name("Zweiter").Number(8).Insert();
        data.Project(kClient).Key(kProject).Name("Wartung").Main().Type(kType).Insert();
        data.Project(kClient).Key(kSub).Name("Teil").Parent(kProject).Type(kType).Insert();
        data.Project(kClient2).Key(kForeign).Name("Fremd").Main().Type(kType).Insert();
        EnsureRow("itemunits", "itemunit_nr", kEmpty,
                  "insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Keine', '', 1)");
        EnsureRow(
            "itemunits", "itemunit_nr", kHLItemUnitPercent,
            "insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Prozent', '%', 1)");
        EnsureRow("itemunits", "itemunit_nr", kPieces,
                  "insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Stück', 'Stk.', "
                  "1)");
        EnsureRow("itemcategory", "itemcategory_nr", kEmpty,
                  "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, '')");
        EnsureRow("itemcategory", "itemcategory_nr", kHardware,
                  "insert into itemcategory (itemcategory_nr, itemcategoryname, color) values (:nr, 'Hardware', 255)");
        EnsureRow("itemcategory", "itemcategory_nr", kService,
                  "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, 'Service')");
        EnsureRow("catalogitems", "catalogitem_nr", kEmpty,
                  "insert into catalogitems (catalogitem_nr, itemname, itemnumber, active) values (:nr, 'Frei', 0, "
                  "1)");
        // number, name, project, user, category, unit, quantity, EK, VK, currency, billable, day, creator
        const TItem items[] = {
            {41, "Server", kProject, kMe, kHardware, kPieces, 2, 100, 150, 1031, 1, 9, kMe},
            {42, "Wartungsanteil", kProject, kOther, kService, kHLItemUnitPercent, 50, 0, 200, 1031, 1, 10, kOther},
            {43, "Kabel", kSub, kMe, kHardware, kPieces, 3, 5, 10, 1031, 0, 11, kMe},
            {44, "Anfahrt", kSub, kEmpty, kEmpty, kEmpty, 1, 0, 30, 1031, 1, 12, kOther},
            {45, "Fremdleistung", kForeign, kMe, kService, kPieces, 1, 10, 20, 1031, 1, 12, kMe},
        };
        for (const TItem& i : items) Item(i);
        THLDBParams order = THLDBParams::Texts({{"m", kProject}, {"s", kSub}});
        Exec("update projects set subprojectorder = 0 where project_nr = :m", order);
        Exec("update projects set subprojectorder = 1 where project_nr = :s", order);
        // Anna logs in with security level 5 and the project item rights of her own rights group
        Exec("update users set securitylevel = 5 where user_nr = :u", THLDBParams::Texts({{"u", kMe}}));
        GrantRights(C(), kMe,
                    {hlrights::ViewProjectItems, hlrights::EditProjectItem, hlrights::NewProjectItem,
                     hlrights::DeleteProjectItem, hlrights::PricesVisible, hlrights::SeeProjectItemsOfCompany,
                     hlrights::EditOtherUsersProjectItems});
        Commit();
        C()->HLUserNr = kMe;
        fStart = std::make_unique<TProgramStart>(*C());
        fBinding.Kind = GetParam();
        fBinding.User = &fUser;
        fBinding.Core = &fCore;
        fBinding.MasterProject_Nr = kProject;
        fCore.Connection = C();
        LogIn();
        fCore.SetDefinition(&fBinding);
        fCore.Initialize();
        fCore.SetVisibilitymode(hlvmAll);
    }
    // Anna logs in again as the program logs her in; the list acts in the program's context of her login.
    void LogIn() {
        fUser = fStart->Context(kMe).User.Context();
        fCore.Context = fStart->ContextPtr(kMe);
    }
    // A right given to Anna's rights group or taken from it, as the group rights dialog writes it; she logs in again.
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), kMe, rights);
        LogIn();
    }
    void Withdraw(const std::vector<std::string>& rights) {
        WithdrawRights(C(), kMe, rights);
        LogIn();
    }
    // Time entries of Anna on the projects, both billed by the hour at 100: 90 minutes on the main project on 2
    // March, 60 on the subproject on 5 March, and 30 on the main project on 6 March already accounted.
    void AddOpenTimes() {
        // Both projects are billed by the hour at 100.
        THLDBParams project = THLDBParams::Texts({{"m", kProject}, {"s", kSub}});
        project.Add("rate", Variant(Currency::FromInt(100)));
        project.Add("src", Variant(static_cast<int>(gpmProject)));
        Exec("update projects set accountmode = 2, getpricefrom = :src, billingunit = 60, priceperbillingunit = :rate "
             "where project_nr = :m or project_nr = :s",
             project);
        // number, project, day in March, minutes, state (2: accounted)
        const struct {
            int N;
            std::string Project;
            int Day, Minutes, State;
        } times[] = {{61, kProject, 2, 90, 0}, {62, kSub, 5, 60, 0}, {63, kProject, 6, 30, 2}};
        for (const auto& t : times) {
            THLDBParams p = THLDBParams::Texts({{"nr", Id(t.N)}, {"u", kMe}, {"p", t.Project}});
            p.Add("m", Variant(t.Minutes));
            p.Add("s", Variant(t.State));
            p.SetDateTime("day", EncodeDate(2026, 3, t.Day));
            p.SetDateTime("from", EncodeDateTime(2026, 3, t.Day, 8, 0, 0));
            Exec("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, minutesneeded, "
                 "state) values (:nr, :u, :p, :day, :from, :from, :m, :s)",
                 p);
        }
        Commit();
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The rows in tree order, indented by level: an item by its name, other rows by their first column and count.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const THLTreeNode* node : fCore.Nodes().All()) {
            int level = 0;
            for (const THLTreeNode* up = node->Parent.get(); up && up != &fCore.Nodes().Root(); up = up->Parent.get())
                ++level;
            std::string row = std::string(2 * level, ' ') + node->Values[hlpicName];
            if (!THLProjectItemsBinding::ItemOf(*node) && !node->StaticText(hlpicName).empty())
                row += " " + node->StaticText(hlpicName);
            out.push_back(row);
        }
        return out;
    }
    std::vector<std::string> ItemNames() const {
        std::vector<std::string> out;
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (THLProjectItemsBinding::ItemOf(*node)) out.push_back(node->Values[hlpicName]);
        std::sort(out.begin(), out.end());
        return out;
    }
    const THLTreeNode* Footer() const {
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (node->Kind == ntpiFooter) return node;
        return nullptr;
    }
    void Select(const std::vector<int>& numbers) {
        fCore.ClearSelection(true);
        for (int n : numbers)
            if (const THLTreeNode* node = fCore.Nodes().Find(Id(n))) fCore.SetNodeState(*node, true, false);
        if (!numbers.empty()) fCore.SetFocusedKey(Id(numbers.front()));
    }
    int Stored(const std::string& where, int n) {
        THLDBParams p = THLDBParams::Texts({{"nr", Id(n)}});
        return Count("select count(*) from projectitems where projectitem_nr = :nr and " + where, p);
    }
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    THLProjectItemsBinding fBinding;
    TqdHLListCore fCore;
};

} // namespace hl::test::prices
