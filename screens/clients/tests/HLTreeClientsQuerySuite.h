#pragma once
// The client list query on a database at the program's level: which clients each filter, search field, state and
// visibility mode returns and in which order, the rows as a tree under each grouping, one client read again in place
// and renamed in place, with the values bound and the macros and escapes rewritten for the kind. One test file per
// kind instantiates the suite.
#include "screens/clients/HLClientsCommands.h"
#include "screens/clients/HLClientsMenus.h"

#include "core/qdHLDialogsExt.h"
#include "model/HLItemChanged.h"
#include "screens/clients/tests/HLClientsFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestWorkgroupMode.h"

#include <algorithm>

namespace hl::test::clients {

class ClientsQueryDB : public ClientsDB {
protected:
    // The program started on the database, the workgroups module on and the price-table module off (the clients'
    // own currencies decide) as the settings dialog writes them; Anna logs in after the change.
    void SetUp() override {
        ClientsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fStart->WriteSystemSettings([](TSysConfiguration& s) {
            s.ModuleActiveWorkgroups = true;
            s.ModuleActivePricetables = false;
        });
        LogInAgain();
    }
};

TEST_P(ClientsQueryDB, FiltersSearchFieldsAndVisibility) {
    if (IsSkipped()) GTEST_SKIP();
    using L = TqdHLTreeClientsBase;
    const auto search = [](TqdHLTreeClientsSearchfield field, const char* text) {
        return [field, text](ClientsQueryDB&, L& l) {
            l.FilterSearchField = field;
            l.FilterText = text;
        };
    };
    // What a case changes before the list is made: the system settings as the dialog writes them, the database's
    // workgroup mode, and the list's clock.
    struct TCaseSettings {
        TSysConfiguration& Sys;
        THLWorkgroupMode& Mode;
        THLClientsEnvironment& Env;
    };
    const struct {
        const char* Name;
        std::function<void(ClientsQueryDB&, TCaseSettings&)> Env; // before construction
        std::function<void(ClientsQueryDB&, L&)> Set;
        std::vector<int> Expected;
    } cases[] = {
        // Not deleted, not the placeholder, not above the user's level; by name.
        {"no filter", {}, {}, {51, 52, 56}},
        {"higher level", {}, [](auto& t, L&) { t.SetSecuritylevel(4); }, {51, 52, 56, 53}},
        {"name", {}, search(hlsfClientname, "alp"), {51}},
        {"name with a star", {}, search(hlsfClientname, "a*h"), {51}},
        {"name, bracket dropped", {}, search(hlsfClientname, "[bet"), {52}},
        {"either name", {}, search(hlsfClientname, "alpha ODER beta"), {51, 52}},
        {"both words refused", {}, search(hlsfClientname, "alpha UND beta ODER x"), {51, 52, 56}},
        {"reference", {}, search(hlsfClientname, "K-2"), {52}},
        {"contact's client address", {}, search(hlsfClientname, "logistik"), {52}},
        {"contact name", {}, search(hlsfContactname, "MEI"), {51}},
        {"city", {}, search(hlsfCity, "hamb"), {52}},
        {"stripped phone", {}, search(hlsfPhone, "12345"), {51}},
        {"phone search text", {}, search(hlsfPhone, "+494099"), {52}},
        {"e-mail", {}, search(hlsfEmail, "A@X"), {51}},
        {"keyword", {}, search(hlsfKeyword, "stamm"), {56}},
        {"category", {}, search(hlsfCategory, "Kat2"), {52}},
        {"without category", {}, search(hlsfCategory, ""), {56}},
        {"user field",
         {},
         [](auto&, L& l) {
             l.FilterSearchField = hlsfUserdef;
             l.FilterUserField = 1;
             l.FilterText = "R*";
         },
         {51}},
        {"number search field", {}, search(hlsfClientId, "12"), {52}},
        {"number", {}, [](auto&, L& l) { l.FilterClientId = "4711"; }, {51}},
        {"number as reference", {}, [](auto&, L& l) { l.FilterClientId = "K-2"; }, {52}},
        {"number beats search and state",
         {},
         [](auto&, L& l) {
             l.FilterClientId = "4711";
             l.FilterText = "beta";
             l.FilterState = hlfsclInactive;
             l.FilterAlphabet = 2;
         },
         {51}},
        {"number above the level", {}, [](auto&, L& l) { l.FilterClientId = "13"; }, {}},
        {"number, category still applies",
         {},
         [](auto& t, L& l) {
             l.FilterClientId = "20";
             l.FilterCategory_Nr = t.kCat1;
         },
         {}},
        {"active", {}, [](auto&, L& l) { l.FilterState = hlfsclActive; }, {51, 56}},
        {"inactive", {}, [](auto&, L& l) { l.FilterState = hlfsclInactive; }, {52}},
        {"projects assigned", {}, [](auto&, L& l) { l.FilterState = hlfsclProjectsAssigned; }, {52}},
        {"assignment filter", {}, [](auto&, L& l) { l.FilterProjectAssignments = hlfsasProjectsAssigned; }, {52}},
        {"open projects", {}, [](auto&, L& l) { l.FilterState = hlfsclOpenProjects; }, {52}},
        {"christmas cards", {}, [](auto&, L& l) { l.FilterState = hlfsclChristmascardlist; }, {51}},
        {"birthday next month", {}, [](auto&, L& l) { l.FilterState = hlfsclBirthdaycardlist; }, {52}},
        {"birthday this month",
         [](auto&, TCaseSettings& e) { e.Env.CurrentMonth = [] { return 4; }; },
         [](auto&, L& l) { l.FilterState = hlfsclBirthdaycardlist; },
         {}},
        {"letter B", {}, [](auto&, L& l) { l.FilterAlphabet = 2; }, {52}},
        {"category filter", {}, [](auto& t, L& l) { l.FilterCategory_Nr = t.kCat1 + ";kein"; }, {51, 52}},
        {"created on a day",
         {},
         [](auto&, L& l) {
             l.SetFilterDate(hlfdDateUserdefined);
             l.FilterDateFrom = EncodeDate(2024, 3, 5);
             l.FilterDateTill = EncodeDate(2024, 3, 5);
         },
         {51}},
        {"system currency includes none",
         [](auto&, TCaseSettings& e) { e.Sys.currency_lcid = 1031; },
         [](auto&, L& l) { l.FilterCurrency = 1031; },
         {51, 52, 56}},
        {"other currency", {}, [](auto&, L& l) { l.FilterCurrency = 1031; }, {52}},
        {"selection",
         {},
         [](auto&, L& l) {
             l.ClientSelection_Nr = Id(70);
             l.FilterGUIDS = {Id(51), Id(56)};
         },
         {51, 56}},
        {"sorted by number", {}, [](auto&, L& l) { l.SortColumn = hlclClientId; }, {52, 56, 51}},
        {"sorted by number, descending",
         {},
         [](auto&, L& l) {
             l.SortColumn = hlclClientId;
             l.SortDirection = 1;
         },
         {51, 56, 52}},
        {"by category: once per category", {}, [](auto&, L& l) { l.SetGroupBy(hlgbclCategory); }, {51, 52, 52}},
        {"contact column: main contact needed",
         {},
         [](auto&, L& l) {
             l.ColumnsAvailable.Include(hlclContactname);
             l.ColumnVisible[hlclContactname] = true;
         },
         {51, 52}},
        // Visibility.
        {"own: created or assigned",
         {},
         [](auto& t, L& l) {
             t.LogIn({});
             l.Visibilitymode = hlvmOwn;
         },
         {51, 52}},
        {"own, no assignments",
         [](auto&, TCaseSettings& e) { e.Sys.UseProjectAssignments = false; },
         [](auto& t, L& l) {
             t.LogIn({});
             l.Visibilitymode = hlvmOwn;
         },
         {51, 52, 56}},
        {"in charge of project",
         {},
         [](auto& t, L& l) {
             t.LogIn({L::VisibilityRights().InChargeOfProject});
             l.Visibilitymode = hlvmInChargeOfProject;
         },
         {52}},
        {"workgroup filter, workgroups off", {}, [](auto& t, L& l) { l.FilterWorkgroup_Nr = t.kGroup; }, {56}},
        // Every client has a main workgroup (the placeholder one at least).
        {"workgroups: joined with the main workgroup",
         [](auto&, TCaseSettings& e) { e.Mode = hlwmMultiWorkgroup; },
         {},
         {51, 52, 56}},
        {"workgroups: the user's workgroups",
         [](auto&, TCaseSettings& e) { e.Mode = hlwmMultiWorkgroup; },
         [](auto& t, L& l) {
             t.LogIn({L::VisibilityRights().Workgroup});
             l.Visibilitymode = hlvmWorkgroup;
         },
         {56}},
        {"single workgroup",
         [](auto&, TCaseSettings& e) { e.Mode = hlwmSingleworkgroup; },
         [](auto& t, L& l) {
             t.LogIn({L::VisibilityRights().Workgroup});
             l.Visibilitymode = hlvmWorkgroup;
         },
         {56}},
    };
    for (const auto& c : cases) {
        ResetUser();
        THLClientsEnvironment env = Environment();
        THLWorkgroupMode mode = hlwmOff;
        // Assignments on and a system currency no client names, unless the case says otherwise; the settings are
        // written while the workgroups are off, which would force the assignments on.
        WriteWorkgroupMode(*C(), hlwmOff);
        fStart->WriteSystemSettings([&](TSysConfiguration& s) {
            s.UseProjectAssignments = true;
            s.currency_lcid = 1033;
            TCaseSettings settings{s, mode, env};
            if (c.Env) c.Env(*this, settings);
        });
        // The workgroup conditions follow the system settings: the database's mode is the list's (the workgroup
        // modes run on the kinds that have them).
        if (!WriteWorkgroupMode(*C(), mode)) continue;
        TqdHLTreeClientsBase list(env);
        if (c.Set) c.Set(*this, list);
        EXPECT_EQ(Read(list), c.Expected) << c.Name;
    }
    ResetUser();
}

// The list opened on the database follows the system settings the dialog writes: the project assignments decide
// which clients are Anna's own, the price-table module adds the price tables' currencies to the currency filter
// menu, the workgroup mode (on the kinds that have one) limits the list to her workgroups' clients.
TEST_P(ClientsQueryDB, TheListFollowsTheSystemSwitches) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, creator_nr, currency_lcid) "
         "values (:v, :v, 'Pfund', 1, :u, 2057)",
         P({{"v", Id(90)}, {"u", kMe}}));
    Commit();
    const std::string euro = HLGetCurrency(1031), pound = HLGetCurrency(2057);
    const struct {
        const char* Name;
        std::function<void(TSysConfiguration&)> Sys;
        THLWorkgroupMode Mode;
        TqdHLVisibilityMode Visibility;
        std::vector<int> Shown;
        std::vector<std::string> Currencies; // the currency filter menu after "Alle Anzeigen", by symbol
    } cases[] = {
        {"assignments on: own clients are created or assigned",
         [](TSysConfiguration& s) { s.UseProjectAssignments = true; },
         hlwmOff,
         hlvmOwn,
         {51, 52},
         {pound, euro}},
        {"assignments off: every project counts",
         [](TSysConfiguration& s) { s.UseProjectAssignments = false; },
         hlwmOff,
         hlvmOwn,
         {51, 52, 56},
         {pound, euro}},
        {"price-table module off: the clients' currencies only",
         [](TSysConfiguration& s) { s.ModuleActivePricetables = false; },
         hlwmOff,
         hlvmAll,
         {51, 52, 56},
         {euro}},
        {"workgroups off: the workgroup visibility limits nothing",
         {},
         hlwmOff,
         hlvmWorkgroup,
         {51, 52, 56},
         {pound, euro}},
        {"several workgroups: her workgroups' clients", {}, hlwmMultiWorkgroup, hlvmWorkgroup, {56}, {pound, euro}},
    };
    for (const auto& c : cases) {
        WriteWorkgroupMode(*C(), hlwmOff);
        fStart->WriteSystemSettings([&](TSysConfiguration& s) {
            s.ModuleActiveWorkgroups = true;
            s.ModuleActivePricetables = true;
            s.UseProjectAssignments = true;
            if (c.Sys) c.Sys(s);
        });
        if (!WriteWorkgroupMode(*C(), c.Mode)) continue;
        const THLVisibilityRights rights = TqdHLTreeClientsBase::VisibilityRights();
        LogIn({c.Visibility == hlvmAll ? rights.All : rights.Workgroup});
        TCoreList list(*this);
        list.List.OptionsExt.Include(hloeclShowFilterCurrency);
        THLListCommands commands;
        HLClientsAddMenuCommands(commands, list.List, list.Binding, THLClientsCommandServices{});
        // As the list's window gives its core the context and the visibility rights.
        list.Core.Context = fContext;
        list.Core.VisibilityRights = rights;
        list.Core.SetVisibilitymode(c.Visibility);
        ASSERT_TRUE(list.Core.Read()) << c.Name;
        std::vector<int> shown;
        for (const int nr : {51, 52, 56})
            if (HLClientsFindByNr(list.Core.Nodes(), Id(nr))) shown.push_back(nr);
        EXPECT_EQ(shown, c.Shown) << c.Name;
        const auto menu = std::find_if(commands.begin(), commands.end(), [](const THLListCommand& command) {
            return command.Id == pmcclFilterCurrencyOpenPopupMenu;
        });
        ASSERT_NE(menu, commands.end());
        std::vector<std::string> currencies;
        for (const THLMenuItem& item : menu->Menu(list.Core))
            if (item.Caption != "Alle Anzeigen") currencies.push_back(item.Caption);
        EXPECT_EQ(currencies, c.Currencies) << c.Name;
    }
    WriteWorkgroupMode(*C(), hlwmOff);
}

// The rows of the list query as a tree under each grouping.
TEST_P(ClientsQueryDB, TreeOfRows) {
    if (IsSkipped()) GTEST_SKIP();
    using L = TqdHLTreeClientsBase;
    const std::string euro = HLGetCurrency(1031);
    const std::string meier = HLBuildContactnameShort("Anna", "Meier", 0, "");
    const std::string brandt = HLBuildContactnameShort("Bodo", "Brandt", 0, "");
    const struct {
        const char* Name;
        std::function<void(L&)> Set;
        std::string Expected;
    } cases[] = {
        {"flat", {}, "C Alpha GmbH [4711]\nC Beta AG [12]\nC Epsilon [20]\n"},
        {"all-clients row", [](L& l) { l.OptionsExt.Include(hloeclAddItemAllClients); },
         "A\nC Alpha GmbH [4711]\nC Beta AG [12]\nC Epsilon [20]\n"},
        {"no all-clients row while searching",
         [](L& l) {
             l.OptionsExt.Include(hloeclAddItemAllClients);
             l.FilterText = "a";
         },
         "C Alpha GmbH [4711]\nC Beta AG [12]\n"},
        {"alphabet", [](L& l) { l.SetGroupBy(hlgbclAlphabet); },
         "G A\n  C Alpha GmbH [4711]\nG B\n  C Beta AG [12]\nG E\n  C Epsilon [20]\n"},
        {"category", [](L& l) { l.SetGroupBy(hlgbclCategory); },
         "G Kat1\n  C Alpha GmbH [4711]\n  C Beta AG [12]\nG Kat2\n  C Beta AG [12]\n"},
        {"category searched: other categories left out",
         [](L& l) {
             l.SetGroupBy(hlgbclCategory);
             l.FilterSearchField = hlsfCategory;
             l.FilterText = "Kat2";
         },
         "G Kat2\n  C Beta AG [12]\n"},
        {"currency", [](L& l) { l.SetGroupBy(hlgbclCurrency); },
         "G < Ohne Währung >\n  C Alpha GmbH [4711]\n  C Epsilon [20]\nG " + euro + "\n  C Beta AG [12]\n"},
        {"workgroups off: no workgroup grouping", [](L& l) { l.SetGroupBy(hlgbclWorkgroup); },
         "C Alpha GmbH [4711]\nC Beta AG [12]\nC Epsilon [20]\n"},
        {"checked by the selection, contacts",
         [](L& l) {
             l.FilterGUIDS = {Id(52)};
             l.ColumnsAvailable.Include(hlclContactname);
             l.ColumnVisible[hlclContactname] = true;
         },
         "C Alpha GmbH [4711] / " + meier + "\nC Beta AG [12] x / " + brandt + "\n"},
    };
    for (const auto& c : cases) {
        TqdHLTreeClientsBase list(Environment());
        if (c.Set) c.Set(list);
        const THLListSQL sql = list.BuildSQL();
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        ASSERT_NO_THROW(q.Open()) << sql.SQL;
        THLTreeNodes nodes;
        THLClientsTreeBuilder builder(list, nodes);
        if (list.OptionsExt.Contains(hloeclAddItemAllClients) && list.FilterText.empty()) builder.AddAllClientsRow();
        for (; !q.Eof(); q.Next()) builder.AddClientRow(q);
        // As the list sorts its rows after a read (where nulls come in the statement's order differs by kind).
        THLClientsListBinding binding(list);
        HLSortNodes(nodes, hlclClientname, 0, [&](const THLTreeNode& a, const THLTreeNode& b, int column) {
            return binding.CompareNodes(a, b, column);
        });
        EXPECT_EQ(HLClientsTreeDump(nodes), c.Expected) << c.Name;
    }
}

// One client read again after a change (AddClientEntry): updated in place, moved to its new group with the emptied
// group gone, removed when deleted; the broadcast of a rename in place reaches the others, never the list itself.
TEST_P(ClientsQueryDB, ClientReadAgainAndRenamed) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeClientsOfCompany, hlrights::ViewClients, hlrights::EditClient}); // renames in place
    TCoreList l(*this);
    l.List.SetGroupBy(hlgbclAlphabet);
    ASSERT_TRUE(l.Core.Read());
    EXPECT_EQ(HLClientsTreeDump(l.Core.Nodes()),
              "G A\n  C Alpha GmbH [4711]\nG B\n  C Beta AG [12]\nG E\n  C Epsilon [20]\n");
    Exec("update clients set clientname = 'Zeta AG' where client_nr = :nr", P({{"nr", Id(52)}}));
    Commit();
    const THLTreeNode* beta = HLClientsFindByNr(l.Core.Nodes(), Id(52));
    EXPECT_EQ(l.Binding.RefreshClient(l.Core, Id(52), true, true, true), beta);
    EXPECT_EQ(HLClientsTreeDump(l.Core.Nodes()),
              "G A\n  C Alpha GmbH [4711]\nG E\n  C Epsilon [20]\nG Z\n  C Zeta AG [12]\n");
    EXPECT_EQ(l.Binding.SelectedClient_Nr(l.Core), Id(52));
    Exec("update clients set storniert = :now where client_nr = :nr", P({{"nr", Id(56)}}));
    Commit();
    EXPECT_EQ(l.Binding.RefreshClient(l.Core, Id(56)), nullptr);
    EXPECT_EQ(HLClientsTreeDump(l.Core.Nodes()), "G A\n  C Alpha GmbH [4711]\nG Z\n  C Zeta AG [12]\n");

    // Renamed in place: stored, shown, broadcast to the others only.
    THLClientsItemChangedReceiver receiver(l.Core, l.Binding);
    std::vector<std::string> stored, heard;
    l.Binding.StoreClientName = [&](const std::string& nr, const std::string& name) {
        stored.push_back(nr + "=" + name);
        return name != "Fehler";
    };
    HLSetItemChangedHandler([&](THLItemType, THLItemChangedState state, const std::string& nr, const std::string&) {
        heard.push_back(std::to_string(state) + " " + nr);
    });
    const THLTreeNode* alpha = HLClientsFindByNr(l.Core.Nodes(), Id(51));
    ASSERT_NE(alpha, nullptr);
    // the focused client, with the edit command enabled
    l.Binding.OpenClient = [](std::string&) { return false; };
    l.Core.SetFocusedKey(Id(51));
    EXPECT_EQ(l.Core.EditColumn(*alpha), hlclClientname);
    EXPECT_EQ(l.Core.EditColumn(*l.Core.Nodes().Root().Children.front()), -1); // a group row
    EXPECT_FALSE(l.Core.SetCellText(*alpha, hlclClientname, "Fehler"));
    EXPECT_TRUE(l.Core.SetCellText(*alpha, hlclClientname, "Alpha Neu\r\nzweite Zeile"));
    EXPECT_EQ(stored, (std::vector<std::string>{Id(51) + "=Fehler", Id(51) + "=Alpha Neu"}));
    EXPECT_EQ(heard, std::vector<std::string>{std::to_string(hlicsUpdateAndKeepSelection) + " " + Id(51)});
    EXPECT_EQ(alpha->Value(hlclClientname), "Alpha Neu");
    HLSetItemChangedHandler(nullptr);

    // Without the right to edit clients the name is not edited in place.
    LogIn({hlrights::SeeClientsOfCompany});
    EXPECT_EQ(l.Core.EditColumn(*alpha), -1);
}

// The commands through the list core: the grouping drop-down and its items, the address-book import, checking all
// clients and none, the export of the last read and the distribution list.
TEST_P(ClientsQueryDB, CommandsOnTheList) {
    if (IsSkipped()) GTEST_SKIP();
    TCoreList l(*this);
    std::string copied, opened;
    THLClientsCommandServices services;
    services.CopyToClipboard = [&](const std::string& t) { copied = t; };
    services.OpenFile = [&](const std::string& f) { opened = f; };
    services.Export.Silent = true;
    services.Export.Folder = fDir->Path();
    int imports = 0;
    services.ImportOutlook = [&] { return ++imports == 2; };
    l.Core.Commands = HLClientsCommands(l.List, l.Binding, services);
    const THLListCommand* csv = l.Core.FindCommand(pmcclExportToCSV);
    ASSERT_NE(csv, nullptr);
    EXPECT_FALSE(l.Core.CommandEnabled(*csv)); // nothing read yet
    l.Core.ExecuteCommand(pmcclGroupByAlphabet);
    EXPECT_EQ(HLClientsTreeDump(l.Core.Nodes()),
              "G A\n  C Alpha GmbH [4711]\nG B\n  C Beta AG [12]\nG E\n  C Epsilon [20]\n");
    const THLListCommand* group = l.Core.FindCommand(pmcclGroupByOpenPopupmenu);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Caption(l.Core, *group), "G:Alphabet");
    const THLMenuItems menu = group->Menu(l.Core);
    std::string captions;
    for (const THLMenuItem& item : menu)
        captions += (captions.empty() ? "" : "|") + item.Caption + (item.Checked ? "*" : "") + item.String1;
    EXPECT_EQ(captions, "&Keine|-|Alphabet*|Kategorie|Kundenbeziehung|Sicherheitsstufe|Währung|-|Farbe1");
    l.Core.ExecuteCommand(pmcclGroupByUserdef, "1");
    EXPECT_EQ(HLClientsTreeDump(l.Core.Nodes()),
              "G Farbe: < ohne Inhalt >\n  C Beta AG [12]\n  C Epsilon [20]\nG Farbe: rot\n  C Alpha GmbH [4711]\n");
    // The address-book import: the list is read again when it imported.
    l.Core.ChangeRows([&] { l.Core.ChangingNodes().Clear(); });
    l.Core.ExecuteCommand(pmcclImportOutlook);
    EXPECT_TRUE(l.Core.Nodes().Empty()) << "nothing imported, nothing read";
    l.Core.ExecuteCommand(pmcclImportOutlook);
    EXPECT_EQ(imports, 2);
    EXPECT_FALSE(l.Core.Nodes().Empty()) << "read again";
    l.Core.ExecuteCommand(pmcclCheckAll);
    EXPECT_EQ(l.List.FilterGUIDS.size(), 3u);
    l.List.OptionsExt.Include(hloeclShowItemEmaillist);
    l.Core.ExecuteCommand(pmcclEmailVerteiler);
    EXPECT_EQ(copied, "a@x.de");
    l.Core.ExecuteCommand(pmcclUnCheckAll);
    EXPECT_TRUE(l.List.FilterGUIDS.empty());
    // The export of the last read, opened when written.
    EXPECT_TRUE(l.Core.CommandEnabled(*csv));
    l.Binding.LastRead.SQL.clear();
    l.Core.ExecuteCommand(pmcclExportToCSV);
    EXPECT_EQ(opened, "");
    ASSERT_TRUE(l.Core.Read());
    l.Core.ExecuteCommand(pmcclExportToCSV);
    EXPECT_EQ(opened, *fDir / "Kunden.csv");
}

// Deleting the selected clients: No to the question deletes nothing; Yes deletes each client with its projects and
// broadcasts each as deleted, then the status once.
TEST_P(ClientsQueryDB, DeleteSelectedClients) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeClientsOfCompany, hlrights::DeleteClient});
    TCoreList l(*this);
    ASSERT_TRUE(l.Core.Read());
    std::vector<std::string> heard;
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            std::string who = nr;
            for (int n = 50; n < 60; ++n)
                if (nr == Id(n)) who = std::to_string(n);
            heard.push_back(std::to_string(type) + "/" + std::to_string(state) + " " + who);
        });
    for (int n : {52, 56}) l.Core.SetNodeState(*HLClientsFindByNr(l.Core.Nodes(), Id(n)), true, n == 52);
    l.Core.SetFocusedKey(Id(52));
    fDialogs->Answer = mrNo;
    EXPECT_FALSE(HLClientsDeleteSelected(l.List, l.Core, true));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(fDialogs->Shown.back().Text, "Wollen Sie die 2 Kunden wirklich löschen?");
    fDialogs->Answer = mrYes;
    fDialogs->Shown.clear();
    EXPECT_TRUE(HLClientsDeleteSelected(l.List, l.Core, true));
    EXPECT_EQ(heard,
              (std::vector<std::string>{std::to_string(hlitClient) + "/" + std::to_string(hlicsDelete) + " 52",
                                        std::to_string(hlitClient) + "/" + std::to_string(hlicsDelete) + " 56",
                                        std::to_string(hlitStatus) + "/" + std::to_string(hlicsRereadItem) + " "}));
    // The question naming the projects came for Beta only.
    EXPECT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_EQ(Count("select count(*) from clients where storniert is null and client_nr in (:a, :b)",
                    P({{"a", Id(52)}, {"b", Id(56)}})),
              0);
    EXPECT_EQ(Count("select count(*) from projects where storniert is null and client_nr = :a", P({{"a", Id(52)}})), 0);
    fDialogs->Answer = 0;
    HLSetItemChangedHandler(nullptr);
}

} // namespace hl::test::clients
