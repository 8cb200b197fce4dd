#pragma once
// The client list query on a database at the program's level: which clients each filter, search field, state and
// visibility mode returns and in which order, the rows as a tree under each grouping, one client read again in place
// and renamed in place, with the values bound and the macros and escapes rewritten for the kind. One test file per
// kind instantiates the suite.
#include "screens/clients/HLClientsCommands.h"

#include "core/qdHLDialogsExt.h"
#include "model/HLItemChanged.h"
#include "screens/clients/tests/HLClientsFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestWorkgroupMode.h"

namespace hl::test::clients {

class ClientsQueryDB : public ClientsDB {
protected:
    // The program started on the database, the workgroups module on as the settings dialog writes it.
    void SetUp() override {
        ClientsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = true; });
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
    const struct {
        const char* Name;
        std::function<void(ClientsQueryDB&, THLClientsEnvironment&)> Env; // before construction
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
         [](auto&, THLClientsEnvironment& e) { e.CurrentMonth = [] { return 4; }; },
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
         [](auto&, THLClientsEnvironment& e) { e.SystemCurrency = 1031; },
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
         [](auto&, THLClientsEnvironment& e) { e.UseProjectAssignments = false; },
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
         [](auto&, THLClientsEnvironment& e) { e.WorkgroupMode = hlwmMultiWorkgroup; },
         {},
         {51, 52, 56}},
        {"workgroups: the user's workgroups",
         [](auto&, THLClientsEnvironment& e) { e.WorkgroupMode = hlwmMultiWorkgroup; },
         [](auto& t, L& l) {
             t.LogIn({L::VisibilityRights().Workgroup});
             l.Visibilitymode = hlvmWorkgroup;
         },
         {56}},
        {"single workgroup",
         [](auto&, THLClientsEnvironment& e) { e.WorkgroupMode = hlwmSingleworkgroup; },
         [](auto& t, L& l) {
             t.LogIn({L::VisibilityRights().Workgroup});
             l.Visibilitymode = hlvmWorkgroup;
         },
         {56}},
    };
    for (const auto& c : cases) {
        ResetUser();
        THLClientsEnvironment env = Environment();
        if (c.Env) c.Env(*this, env);
        // The workgroup conditions follow the system settings: the database's mode is the list's (the workgroup
        // modes run on the kinds that have them).
        if (!WriteWorkgroupMode(*C(), env.WorkgroupMode)) continue;
        TqdHLTreeClientsBase list(env);
        if (c.Set) c.Set(*this, list);
        EXPECT_EQ(Read(list), c.Expected) << c.Name;
    }
    ResetUser();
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
    LogIn({hlrights::SeeClientsOfCompany, hlrights::EditClient}); // renames in place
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
    EXPECT_EQ(group->Caption(l.Core), "G:Alphabet");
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
    THLUserContextScope scope(fUser);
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
