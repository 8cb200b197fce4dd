#pragma once
// The client list's menus from the database: the currency filter's currencies (clients without price table), the
// telephone and e-mail items of a client's contacts with their data, the main-contact items with the current one
// checked, and the main contact stored for the focused client and shown in its row; the client selections saved
// from the checked clients, loaded, extended, deleted, and their menus; the new note and the quick start; the invoice,
// reminder, vCard import and XML export commands of the focused client.
#include "screens/clients/HLClientsMenus.h"
#include "screens/clients/HLClientsRecordCommands.h"
#include "screens/clients/HLClientsSelections.h"
#include "screens/clients/tests/HLClientsFixture.h"

#include "model/HLItemChanged.h"
#include "tests/support/HLTestDialogs.h"

namespace hl::test::clients {

class ClientsMenusDB : public ClientsDB {};

TEST_P(ClientsMenusDB, CurrencyPhoneMailAndMainContact) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update clients set pricetable_id_nr = :e where client_nr = :nr", P({{"e", kEmpty}, {"nr", Id(52)}}));
    Commit();
    const THLMenuItems currencies = HLClientsCurrencyMenu(*C(), 1031, false);
    ASSERT_EQ(currencies.size(), 2u);
    EXPECT_EQ(currencies[0].Caption, "Alle Anzeigen");
    EXPECT_FALSE(currencies[0].Checked);
    EXPECT_EQ(currencies[1].String1, "1031");
    EXPECT_TRUE(currencies[1].Checked);

    const THLMenuItems phones = HLClientsPhoneItems(*C(), Id(51));
    ASSERT_EQ(phones.size(), 1u);
    EXPECT_EQ(phones[0].String1, "030/123 45;" + Id(81));
    EXPECT_EQ(phones[0].Command, pmcclPhoneCall);
    EXPECT_TRUE(HLClientsPhoneItems(*C(), Id(52)).empty()); // a normalised number alone is nothing to dial
    EXPECT_TRUE(HLClientsPhoneItems(*C(), kEmpty).empty());
    const THLMenuItems mails = HLClientsEmailItems(*C(), Id(51));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].String1, "a@x.de");

    // The current main contact is checked and, on a single client, disabled.
    const THLMenuItems contacts = HLClientsMainContactItems(*C(), Id(51), Id(81), 1, true);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_TRUE(contacts[0].Checked);
    EXPECT_FALSE(contacts[0].Enabled);
    EXPECT_TRUE(HLClientsMainContactItems(*C(), Id(51), Id(81), 2, true)[0].Enabled);
    EXPECT_FALSE(HLClientsMainContactItems(*C(), Id(51), "", 1, false)[0].Enabled);

    // Stored for the focused client and shown in its row.
    LogIn({hlrights::SeeClientsOfCompany, hlrights::EditClient});
    TCoreList list(*this);
    list.List.ColumnsAvailable.Include(hlclContactname);
    ASSERT_TRUE(list.Core.Read());
    Exec("update clients set maincontact_nr = :e where client_nr = :nr", P({{"e", kEmpty}, {"nr", Id(51)}}));
    Commit();
    list.Core.SetFocusedKey(Id(51));
    EXPECT_EQ(HLClientsSetMainContact(list.List, list.Core, Id(81)), 1);
    EXPECT_EQ(Count("select count(*) from clients where client_nr = :nr and maincontact_nr = :c",
                    P({{"nr", Id(51)}, {"c", Id(81)}})),
              1);
    const THLTreeNode* row = HLClientsFindByNr(list.Core.Nodes(), Id(51));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(HLClientRecOf(row)->maincontact_nr, Id(81));
    EXPECT_EQ(row->Value(hlclContactname), HLClientRecOf(row)->contactname);
    EXPECT_FALSE(HLClientRecOf(row)->contactname.empty());
}

TEST_P(ClientsMenusDB, ClientSelectionsThroughTheCommands) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeClientsOfCompany, hlrights::NewClientSelection, hlrights::ViewClientSelections,
           hlrights::DeleteClientSelection, hlrights::NewNote});
    TInstalledDialogs<TQueuedDialogs> dialogs;
    dialogs->ScriptInput = true;
    std::vector<std::string> notes;
    THLClientsCommandServices services;
    services.NewNote = [&notes](const std::string& client) {
        notes.push_back(client);
        return true;
    };
    TCoreList list(*this);
    list.Core.Options.Include(hlopCheckboxSupport);
    list.List.OptionsExt.Include(hloeclShowItemClientselection);
    list.Core.Commands = HLClientsCommands(list.List, list.Binding, services);
    ASSERT_TRUE(list.Core.Read());
    const auto shown = [&list] {
        std::vector<int> found;
        for (int n = 50; n < 60; ++n)
            if (HLClientsFindByNr(list.Core.Nodes(), Id(n))) found.push_back(n);
        return found;
    };
    ASSERT_EQ(shown(), (std::vector<int>{51, 52, 56}));
    const auto enabled = [&list](int id) {
        const THLListCommand* c = list.Core.FindCommand(id);
        return c && list.Core.CommandEnabled(*c);
    };
    EXPECT_FALSE(enabled(pmcclClientSelectionSave)); // nothing checked
    for (int n : {51, 56}) list.Core.SetChecked(*list.Core.Nodes().Find(Id(n)), csCheckedNormal);
    ASSERT_TRUE(enabled(pmcclClientSelectionSave));
    // Saved twice under one name: the second overwrites the first.
    for (const char* name : {"Messe", "Messe"}) {
        dialogs->InputText = name;
        list.Core.ExecuteCommand(pmcclClientSelectionSave);
    }
    EXPECT_EQ(Count("select count(*) from clientselection where selectionname = 'Messe' and storniert is null"), 1);
    const std::string nr = Text("select clientselection_nr from clientselection where selectionname = 'Messe'");
    EXPECT_EQ(Count("select count(*) from clientselection where selectioncount = 2"), 1);

    // Loaded: only its clients; the menu lists it checked after "< Alle anzeigen >".
    list.Core.ExecuteCommand(pmcclClientSelectionLoad, nr);
    EXPECT_EQ(shown(), (std::vector<int>{51, 56}));
    const THLMenuItems load = HLClientSelectionItems(*C(), pmcclClientSelectionLoad, list.List.ClientSelection_Nr);
    ASSERT_EQ(load.size(), 2u);
    EXPECT_EQ(load[0].Caption, "< Alle anzeigen >");
    EXPECT_FALSE(load[0].Checked);
    EXPECT_EQ(load[1].Caption, "1. Messe");
    EXPECT_TRUE(load[1].Checked);
    EXPECT_EQ(load[1].String1, nr);
    // The context menu carries the save item and the three submenus.
    std::vector<std::string> captions;
    for (const THLMenuItem& m : HLClientsSelectionContextItems(list.List, list.Core, services))
        captions.push_back(m.Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Kundenauswahl speichern ...", "Kundenauswahl laden",
                                                  "Kundenauswahl löschen", "Kundenauswahl erweitern", "-"}));

    // Cleared: every client again; extended by the focused client (twice lists it twice); the note of the client.
    list.Core.ExecuteCommand(pmcclClientSelectionClear);
    EXPECT_EQ(shown(), (std::vector<int>{51, 52, 56}));
    list.Core.SetFocusedKey(Id(52));
    list.Core.ExecuteCommand(pmcclClientSelectionAdd, nr);
    list.Core.ExecuteCommand(pmcclClientSelectionAdd, nr);
    EXPECT_EQ(Count("select count(*) from clientselection where selectioncount = 4"), 1);
    std::string name;
    std::vector<std::string> clients;
    ASSERT_TRUE(HLClientSelectionLoad(*C(), nr, name, clients));
    EXPECT_EQ(clients, (std::vector<std::string>{Id(51), Id(56), Id(52), Id(52)}));
    list.Core.ExecuteCommand(pmcclWriteNote);
    EXPECT_EQ(notes, std::vector<std::string>{Id(52)});

    // Deleted only when the question is answered with yes; then no longer offered.
    dialogs->Answers = {HLDialogIdNo, HLDialogIdYes};
    list.Core.ExecuteCommand(pmcclClientSelectionDelete, nr);
    EXPECT_EQ(Count("select count(*) from clientselection where storniert is null"), 1);
    list.Core.ExecuteCommand(pmcclClientSelectionDelete, nr);
    EXPECT_EQ(Count("select count(*) from clientselection where storniert is null"), 0);
    EXPECT_EQ(HLClientSelectionItems(*C(), pmcclClientSelectionAdd, "").size(), 0u);
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("\"Messe\""), std::string::npos);
}

TEST_P(ClientsMenusDB, InvoiceReminderImportAndExportCommands) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeClientsOfCompany, hlrights::PricesVisible, hlrights::NewInvoice, hlrights::NewReminder,
           hlrights::ImportData, hlrights::ExportData});
    std::vector<std::string> invoices, reminders;
    THLClientsCommandServices services;
    services.NewInvoice = [&invoices](const std::string& client, int command) {
        invoices.push_back(client + "/" + std::to_string(command));
        return true;
    };
    services.NewReminder = [&reminders](const std::string& client, const std::string& text) {
        reminders.push_back(client + "/" + text);
        return true;
    };
    int imported = 0;
    services.ImportVCards = [this, &imported] {
        Exec("insert into clients (client_nr, clientname, active) values (:nr, 'Zeta', 1)", P({{"nr", Id(57)}}));
        Commit();
        return ++imported;
    };
    services.ImportCSV = [] { return false; };
    std::vector<std::string> opened;
    services.OpenFile = [&opened](const std::string& file) { opened.push_back(file); };
    services.Export.Silent = true;
    services.Export.Folder = fDir->Path();
    TCoreList list(*this);
    list.Core.Commands = HLClientsCommands(list.List, list.Binding, services);
    ASSERT_TRUE(list.Core.Read());
    const auto enabled = [&list](int id) {
        const THLListCommand* c = list.Core.FindCommand(id);
        return c && list.Core.CommandEnabled(*c);
    };
    const auto captions = [](const THLMenuItems& items) {
        std::vector<std::string> out;
        for (const THLMenuItem& m : items) out.push_back(m.Caption + (m.Enabled ? "" : " (aus)"));
        return out;
    };

    // The invoice button stands after the new note, in front of the quick start.
    std::vector<int> order;
    for (const THLListCommand& c : list.Core.Commands)
        if (c.Id == pmcclWriteNote || c.Id == pmcclWriteInvoiceOpenPopupMenu || c.Id == pmcclQuickstartProject)
            order.push_back(c.Id);
    EXPECT_EQ(order, (std::vector<int>{pmcclWriteNote, pmcclWriteInvoiceOpenPopupMenu, pmcclQuickstartProject}));
    // Without a focused client row: the invoice items and the reminder are disabled.
    list.Core.SetFocusedKey("");
    EXPECT_EQ(captions(HLClientsInvoiceMenu(list.Core)),
              (std::vector<std::string>{"Neue Rechnung schreiben (aus)", "Neu aus offenen Projektleistungsposten (aus)",
                                        "Neu aus Abrechnungszeitraum (aus)"}));
    EXPECT_FALSE(enabled(pmcclReminderAdd));
    // On a client row: each invoice command opens the invoice of its kind, the reminder carries the object text.
    list.Core.SetFocusedKey(Id(52));
    for (int id : {pmcclWriteInvoice, pmcclWriteInvoiceOpenProjectItems, pmcclWriteInvoiceDateRange}) {
        EXPECT_TRUE(enabled(id)) << id;
        list.Core.ExecuteCommand(id);
    }
    EXPECT_EQ(invoices, (std::vector<std::string>{Id(52) + "/53", Id(52) + "/54", Id(52) + "/55"}));
    list.Core.ExecuteCommand(pmcclReminderAdd);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].rfind(Id(52) + "/Beta AG", 0), 0u) << reminders[0];
    // The context menu offers the reminder with its key.
    bool reminderItem = false;
    for (const THLMenuItem& m : HLClientsRecordContextItems(list.List, list.Core, services))
        if (m.Command == pmcclReminderAdd) reminderItem = m.Visible && m.Enabled && m.Shortcut == "Ctrl+R";
    EXPECT_TRUE(reminderItem);

    // The import/export drop-down: vCard under the import, XML under the export.
    const THLListCommand* io = list.Core.FindCommand(pmcclImportExportOpenPopupmenu);
    ASSERT_NE(io, nullptr);
    const THLMenuItems menu = io->Menu(list.Core);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(captions(menu[0].Items), (std::vector<std::string>{"Textdatei (.csv)", "vCard (.vcf)"}));
    EXPECT_EQ(captions(menu[1].Items),
              (std::vector<std::string>{"Textdatei (.csv)", "XML-Datei (.xml)", "Excel (.xlsx)"}));
    // The vCard import reads the list again: the imported client is listed.
    EXPECT_EQ(HLClientsFindByNr(list.Core.Nodes(), Id(57)), nullptr);
    list.Core.ExecuteCommand(pmcclImportVCF);
    EXPECT_EQ(imported, 1);
    EXPECT_NE(HLClientsFindByNr(list.Core.Nodes(), Id(57)), nullptr);
    // The XML export writes the file and opens it.
    ASSERT_TRUE(enabled(pmcclExportToXML));
    list.Core.ExecuteCommand(pmcclExportToXML);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(opened[0]));

    // Without the rights the invoice button and the reminder are not offered.
    LogIn({hlrights::SeeClientsOfCompany});
    for (int id : {pmcclWriteInvoiceOpenPopupMenu, pmcclReminderAdd}) {
        const THLListCommand* c = list.Core.FindCommand(id);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->Visible(list.Core)) << id;
    }
}

// The drop-downs: the options with their two filters (offered only with the right to see clients without assigned
// projects), the filter bar in its order, and every drop-down's command opening its button's menu.
TEST_P(ClientsMenusDB, OptionsAndTheDropDownCommands) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeClientsOfCompany, hlrights::ClientsVisibleWithoutProject, hlrights::ExportData,
           hlrights::ViewClientSelections});
    TCoreList list(*this);
    list.List.OptionsExt.Include(hloeclShowFilterCurrency);
    list.List.OptionsExt.Include(hloeclShowFilterStatus);
    list.Core.Commands = HLClientsCommands(list.List, list.Binding, THLClientsCommandServices{});
    ASSERT_TRUE(list.Core.Read());
    const auto listed = [&list] {
        std::vector<std::string> nrs;
        for (const THLTreeNode* n : list.Core.Nodes().All())
            if (n->Kind == ntclClient) nrs.push_back(n->Key);
        std::sort(nrs.begin(), nrs.end());
        return nrs;
    };
    const std::vector<std::string> all = listed();
    ASSERT_GT(all.size(), 1u);

    std::vector<int> filterBar;
    for (const THLListCommand& c : list.Core.Commands)
        if (c.Places & hlcpFilterToolbar) filterBar.push_back(c.Id);
    EXPECT_EQ(filterBar, (std::vector<int>{pmcclOptionsOpenPopupMenu, pmcclFilterCurrencyOpenPopupMenu,
                                           pmcclFilterDateOpenPopupmenu, pmcclFilterStatusOpenPopupmenu,
                                           pmcclGroupByOpenPopupmenu}));

    const THLListCommand* options = list.Core.FindCommand(pmcclOptionsOpenPopupMenu);
    ASSERT_NE(options, nullptr);
    const auto checked = [&] {
        std::string text;
        for (const THLMenuItem& m : options->Menu(list.Core)) text += m.Caption + (m.Checked ? "*" : "") + "|";
        return text;
    };
    list.List.FilterProjectAssignments = hlfsasAll;
    EXPECT_EQ(checked(), "Alle Kunden anzeigen*|-|Nur Kunden mit Projekten|");
    EXPECT_EQ(options->Image(list.Core, *options), 172);
    list.Core.ExecuteCommand(pmcclOptionsSetShowOnlyClientsWithProjects);
    EXPECT_EQ(list.List.FilterProjectAssignments, hlfsasProjectsAssigned);
    EXPECT_EQ(checked(), "Alle Kunden anzeigen|-|Nur Kunden mit Projekten*|");
    EXPECT_EQ(options->Image(list.Core, *options), 269);
    EXPECT_EQ(listed(), std::vector<std::string>{Id(52)}); // read again with the filter
    list.Core.ExecuteCommand(pmcclOptionsSetShowOnlyClientsWithOwnProjects);
    EXPECT_EQ(list.List.FilterProjectAssignments, hlfsasProjectsAssignedOwn);
    list.Core.ExecuteCommand(pmcclOptionsSetShowAllClients);
    EXPECT_EQ(listed(), all);

    // Each drop-down's command asks for its button's menu.
    std::vector<int> opened;
    THLConnection requests = list.Core.DropDownRequested.Connect([&opened](int id) { opened.push_back(id); });
    const std::vector<int> dropDowns{pmcclClientSelectionLoadOpenPopupMenu,
                                     pmcclClientSelectionAddOpenPopupMenu,
                                     pmcclOptionsOpenPopupMenu,
                                     pmcclGroupByOpenPopupmenu,
                                     pmcclFilterCurrencyOpenPopupMenu,
                                     pmcclFilterStatusOpenPopupmenu,
                                     pmcclFilterDateOpenPopupmenu,
                                     pmcclImportExportOpenPopupmenu};
    for (int id : dropDowns) list.Core.ExecuteCommand(id);
    EXPECT_EQ(opened, dropDowns);
    // The selections' drop-down needs the right to see them.
    LogIn({hlrights::SeeClientsOfCompany});
    opened.clear();
    list.Core.ExecuteCommand(pmcclClientSelectionLoadOpenPopupMenu);
    EXPECT_TRUE(opened.empty());
    // Grouped: collapse and expand every row; check all rows, then none.
    list.List.SetGroupBy(hlgbclAlphabet);
    ASSERT_TRUE(list.Core.Read());
    const auto enabled = [&list](int id) {
        const THLListCommand* c = list.Core.FindCommand(id);
        return c && (!c->Visible || c->Visible(list.Core)) && list.Core.CommandEnabled(*c);
    };
    const auto anyExpanded = [&list] {
        for (const THLTreeNode* n : list.Core.Nodes().All())
            if (n->Expanded) return true;
        return false;
    };
    list.Core.ExecuteCommand(pmcclExpandAll);
    EXPECT_TRUE(anyExpanded());
    EXPECT_TRUE(enabled(pmcclCollapseAll));
    list.Core.ExecuteCommand(pmcclCollapseAll);
    EXPECT_FALSE(anyExpanded());
    EXPECT_FALSE(enabled(pmcclCollapseAll));
    EXPECT_TRUE(enabled(pmcclCheckAll));
    EXPECT_FALSE(enabled(pmcclUnCheckAll));
    list.Core.ExecuteCommand(pmcclCheckAll);
    EXPECT_EQ(list.List.FilterGUIDS.size(), all.size());
    EXPECT_FALSE(enabled(pmcclCheckAll));
    EXPECT_TRUE(enabled(pmcclUnCheckAll));
    list.Core.ExecuteCommand(pmcclUnCheckAll);
    EXPECT_TRUE(list.List.FilterGUIDS.empty());
    list.List.SetGroupBy(hlgbclNone);
    ASSERT_TRUE(list.Core.Read());
    EXPECT_FALSE(enabled(pmcclExpandAll)); // no groups: no button

    // Without the right to see clients without projects no options button is made.
    TCoreList other(*this);
    other.Core.Commands = HLClientsCommands(other.List, other.Binding, THLClientsCommandServices{});
    EXPECT_EQ(other.Core.FindCommand(pmcclOptionsOpenPopupMenu), nullptr);
    requests.Disconnect();
}

} // namespace hl::test::clients
