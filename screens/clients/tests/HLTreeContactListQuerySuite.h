/*
 * Runs the contact list against a real database at two depths: the bare query, with its rows
 * reduced to short contact numbers, and the whole list core with binding, commands, export and
 * print on top. Filters and grouping are set on the list object and take effect with the next
 * read, which turns them into SQL and then into a tree of group and contact rows. The binding
 * keeps the SQL of that read in LastRead, and export and print fetch their data through it, so a
 * read has to come before them. Most tree states are compared as a text dump, one line per row.
 * Tests that change rows commit before they read again.
 */
#pragma once
// The contact list query on a database at the program's level: which contacts each filter, search field, state and
// visibility mode returns, one contact read alone, and the group keys of the duplicate check on the rows read. One
// test file per kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "screens/clients/HLContactsCommands.h"
#include "screens/clients/HLContactsPrint.h"
#include "screens/clients/HLTreeContactList.h"
#include "screens/clients/HLTreeContacts.h"

#include "core/qdHLDialogsExt.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/clients/tests/HLClientsFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace hl::test::clients {

// Contacts are named by short numbers that Id() turns into database keys. 81 and 82 come from the
// base fixture: Anna Meier of Alpha GmbH (client 51) and Bodo Brandt of Beta AG (client 52). SetUp
// adds 83 to 85, and the plain list shows 81, 82 and 83. A new contact needs a number from 80 to
// 89, or Rows will not report it.
class ContactListQueryDB : public ClientsDB {
protected:
    void SetUp() override {
        ClientsDB::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before any statement is sent.
        if (IsSkipped() || HasFatalFailure()) return;
        // The list leaves out contacts whose creator is not a user, so the contacts of the base
        // fixture get the test user as creator; otherwise 81 and 82 could be missing from every
        // expectation.
        Exec("update contacts set creator_nr = :u", P({{"u", kMe}}));
        const struct {
            int N, Client;
            const char *First, *Last, *Phone, *Mail2;
            std::string Creator;
        } more[] = {
            {83, 51, "Anna", "Meier", "03012345", "b@x.de", kMe},
            {84, 53, "Cara", "Zorn", "", "", kMe},     // the client is above the user's security level
            {85, 51, "Dora", "Adler", "", "", Id(77)}, // no such creator
        };
        // 83 repeats the name and client of 81, which makes the pair for the duplicate check. Its
        // phone has the same digits as that of 81 but no separators, its only address is the
        // second e-mail field, and its city is empty, so it also serves as the contact without a
        // town.
        for (const auto& c : more)
            Exec("insert into contacts (contact_nr, client_nr, firstname, name, phone1, email2, creator_nr, "
                 "salutation, active, city) values (:nr, :client, :first, :last, :phone, :mail, :creator, 0, 1, '')",
                 P({{"nr", Id(c.N)},
                    {"client", Id(c.Client)},
                    {"first", c.First},
                    {"last", c.Last},
                    {"phone", c.Phone},
                    {"mail", c.Mail2},
                    {"creator", c.Creator}}));
        Commit();
    }

    // The contact numbers (Id(n) -> n) the query returns, each with its group key, in the query's order.
    std::vector<std::pair<int, std::string>> Rows(const TqdHLTreeContactListBase& list,
                                                  const std::string& contact_nr = std::string()) {
        // Without a contact number the whole list is queried; with one the same filters still
        // apply and the result is that contact or nothing.
        const THLListSQL sql = list.BuildSQL(contact_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<std::pair<int, std::string>> found;
        try {
            q.Open();
        } catch (const std::exception& e) {
            // A statement the database rejects fails the test with its SQL text but does not throw
            // further. The caller then gets an empty list, so a second failure about missing rows
            // usually follows this one.
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("contact_nr").AsString();
            // Turns the database key back into its short number by trying 80 to 89. A row with any
            // other key is dropped without a message, so it does not show up in an expectation.
            for (int n = 80; n < 90; ++n)
                if (Id(n) == nr) found.emplace_back(n, list.GroupKey(q));
        }
        return found;
    }
    // The contact list on the list core.
    struct TContactCoreList {
        TqdHLTreeContactListBase List;
        THLContactListBinding Binding;
        TqdHLListCore Core;
        explicit TContactCoreList(ContactListQueryDB& t) : List(t.Environment()), Binding(List) {
            Core.Connection = t.C();
            Core.SetDefinition(&Binding);
            Core.SortColumnDefault = hlctName;
            Core.Initialize();
            // Starts from all contacts, so that the filters and grouping of a test alone decide
            // which rows appear.
            Core.SetVisibilitymode(hlvmAll);
        }
    };
    // Sorts the numbers, so the expectations state which contacts are found and not in which order
    // the database returns them. Tests that care about the order use Rows.
    std::vector<int> Read(const TqdHLTreeContactListBase& list, const std::string& contact_nr = std::string()) {
        std::vector<int> numbers;
        for (const auto& row : Rows(list, contact_nr)) numbers.push_back(row.first);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

TEST_P(ContactListQueryDB, FiltersSearchFieldsAndVisibility) {
    if (IsSkipped()) GTEST_SKIP();
    using L = TqdHLTreeContactListBase;
    // Makes a setter for one search field and its text. The text is held as a bare pointer, which
    // is enough for the string literals used here; a temporary string would be gone before the
    // case runs.
    const auto search = [](TqdHLTreeContactsSearchfield field, const char* text) {
        return [field, text](ContactListQueryDB&, L& l) {
            l.FilterSearchField = field;
            l.FilterText = text;
        };
    };
    const auto status = [](TqdHLTreeContactListFilterStatus s) {
        return [s](ContactListQueryDB&, L& l) { l.FilterStatus = s; };
    };
    // Each case changes one thing on a fresh list and names the contacts that remain. Set gets the
    // fixture as well, because some cases change the logged-in user and not the list. Since 82 is
    // found by its normalised number but not by the status filter for phones, the phone search
    // looks at more than that filter does. For the search by phone the stored separators are
    // ignored and the typed ones are not: "03012345" finds 81, stored as "030/123 45", while
    // typing "030/123 45" finds neither 81 nor 83.
    const struct {
        const char* Name;
        std::function<void(ContactListQueryDB&, L&)> Set;
        std::vector<int> Expected;
    } cases[] = {
        // Not deleted, the creator a user, the client not above the user's level.
        {"no filter", {}, {81, 82, 83}},
        {"higher level", [](auto& t, L&) { t.SetSecuritylevel(4); }, {81, 82, 83, 84}},
        {"master client", [](auto&, L& l) { l.MasterClient_Nr = Id(51); }, {81, 83}},
        {"with e-mail", status(hlfsctlWithEmail), {81, 83}},
        {"with phone", status(hlfsctlWithPhone), {81, 83}},
        {"birthday card", status(hlfsctlBirthdayCard), {82}},
        {"christmas card", status(hlfsctlChristmasCard), {81}},
        {"client number", [](auto&, L& l) { l.FilterClientId = "12"; }, {82}},
        {"client reference", [](auto&, L& l) { l.FilterClientId = "R-1"; }, {81, 83}},
        {"number as search", search(hlsfctClientId, "4711"), {81, 83}},
        {"last name", search(hlsfctContactname, "mei"), {81, 83}},
        {"client address name", search(hlsfctClientname, "logistik"), {82}},
        {"client name", search(hlsfctClientname, "BETA"), {82}},
        {"city", search(hlsfctCity, "berl"), {81}},
        {"second e-mail", search(hlsfctEmail, "B@X"), {83}},
        {"phone, separators stripped", search(hlsfctPhone, "03012345"), {81, 83}},
        {"phone with separators", search(hlsfctPhone, "030/123 45"), {}},
        {"normalised phone", search(hlsfctPhone, "+494099"), {82}},
        {"a quote is a value", search(hlsfctContactname, "x' or 'a'='a"), {}},
        {"letter", [](auto&, L& l) { l.FilterAlphabet = 2; }, {82}},
        {"clients with projects", [](auto&, L& l) { l.FilterProjectAssignments = hlfsasProjectsAssigned; }, {82}},
        {"own: assigned projects",
         [](auto& t, L& l) {
             t.LogIn({});
             l.Visibilitymode = hlvmOwn;
         },
         {82}},
        {"in charge of project", [](auto&, L& l) { l.Visibilitymode = hlvmInChargeOfProject; }, {82}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The user is shared by the cases, so a raised security level or a changed login must be
        // undone before the next one; without this 84 would stay visible after the "higher level"
        // case.
        ResetUser();
        L list(Environment());
        // The list already exists when the case changes the user, so the user's level and rights
        // have to be looked up when the query is built and not when the list is created. "no
        // filter" has an empty function, and calling that would throw.
        if (c.Set) c.Set(*this, list);
        EXPECT_EQ(Read(list), c.Expected);
    }
    L list(Environment());
    // Reading one contact does not bypass the filters: 83 belongs to the client with number 4711,
    // so with the client filter "12" even its own key returns nothing. RefreshContact depends on
    // this to notice that a row no longer belongs in the list.
    EXPECT_EQ(Read(list, Id(83)), std::vector<int>{83});
    list.FilterClientId = "12";
    EXPECT_EQ(Read(list, Id(83)), std::vector<int>{});
}

TEST_P(ContactListQueryDB, GroupKeysAndOrder) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLTreeContactListBase list(Environment());
    list.GroupBy = hlgbctDuplicates;
    // Client and name: the two Meier contacts of Alpha share a key, the group order leads.
    const auto rows = Rows(list);
    // Fatal, because the rows are accessed by index below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].second, rows[1].second);
    // rfind with position 0 looks only at the start of the text, so this checks that the key
    // begins with the client and not merely contains it.
    EXPECT_EQ(rows[0].second.rfind("Alpha GmbH, ", 0), 0u) << rows[0].second;
    EXPECT_NE(rows[0].second.find("Meier Anna"), std::string::npos) << rows[0].second;
    EXPECT_EQ(rows[2].first, 82);
    // By phone the two differ.
    list.DuplicatesCriterias = {hldpctPhone};
    std::vector<std::string> keys;
    for (const auto& row : Rows(list)) keys.push_back(row.second);
    EXPECT_EQ(keys, (std::vector<std::string>{"", "030/123 45", "03012345"}));
    // By city, with the group row of the contacts without one.
    list.GroupBy = hlgbctCity;
    keys.clear();
    for (const auto& row : Rows(list)) keys.push_back(row.second);
    // 83 has an empty city and falls under the placeholder text, which stands before the real
    // towns.
    EXPECT_EQ(keys, (std::vector<std::string>{"< ohne Ort >", "Berlin", "Hamburg"}));
}

// The rows under each grouping: group rows with their "/ n" counts, the duplicate check without its single groups.
TEST_P(ContactListQueryDB, TreeOfRows) {
    if (IsSkipped()) GTEST_SKIP();
    // Puts 83 into the same city as 81, so grouping by city gives one group of two and one of one.
    // The duplicate check on the address can then show that it keeps Berlin and drops the single
    // Hamburg.
    Exec("update contacts set city = 'Berlin', userdefined1 = 'rot' where contact_nr = :nr", P({{"nr", Id(83)}}));
    // an empty user field and a null one (82) form one group, wherever the database orders the null
    Exec("update contacts set userdefined1 = '' where contact_nr = :nr", P({{"nr", Id(81)}}));
    Commit();
    // In the dump "G" starts a group row and "K" a contact row, indented by two spaces per level.
    // The duplicate check shows only groups with at least two contacts, so the criterion phone,
    // where all three differ, leaves an empty tree. An empty set of criteria behaves like client
    // and name.
    const struct {
        const char* Name;
        TqdHLTreeContactListGroupBy GroupBy;
        TqdHLTreeContactListDuplicates Criteria;
        const char* Expected;
    } cases[] = {
        {"none", hlgbctNone, {}, "K Anna Meier (Alpha GmbH)\nK Anna Meier (Alpha GmbH)\nK Bodo Brandt (Beta AG)\n"},
        {"client",
         hlgbctClient,
         {},
         "G Alpha GmbH / 2\n  K Anna Meier (Alpha GmbH)\n  K Anna Meier (Alpha GmbH)\nG Beta AG / 1\n"
         "  K Bodo Brandt (Beta AG)\n"},
        {"city",
         hlgbctCity,
         {},
         "G Berlin / 2\n  K Anna Meier (Alpha GmbH)\n  K Anna Meier (Alpha GmbH)\nG Hamburg / 1\n"
         "  K Bodo Brandt (Beta AG)\n"},
        {"user field",
         hlgbctUserdef1,
         {},
         "G Farbe: < ohne Inhalt > / 2\n  K Anna Meier (Alpha GmbH)\n  K Bodo Brandt (Beta AG)\nG Farbe: rot / 1\n"
         "  K Anna Meier (Alpha GmbH)\n"},
        {"duplicates by client and name",
         hlgbctDuplicates,
         {hldpctClient, hldpctName},
         "G Alpha GmbH, Meier Anna / 2\n  K Anna Meier (Alpha GmbH)\n  K Anna Meier (Alpha GmbH)\n"},
        {"no criteria: client and name",
         hlgbctDuplicates,
         {},
         "G Alpha GmbH, Meier Anna / 2\n  K Anna Meier (Alpha GmbH)\n  K Anna Meier (Alpha GmbH)\n"},
        {"duplicates by phone: none", hlgbctDuplicates, {hldpctPhone}, ""},
        {"duplicates by city address",
         hlgbctDuplicates,
         {hldpctAddress},
         "G Berlin / 2\n  K Anna Meier (Alpha GmbH)\n  K Anna Meier (Alpha GmbH)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new list for each case, so no grouping, criterion or expansion is carried over from
        // the one before.
        TContactCoreList l(*this);
        l.List.GroupBy = c.GroupBy;
        l.List.DuplicatesCriterias = c.Criteria;
        ASSERT_TRUE(l.Core.Read());
        EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()), c.Expected);
    }
}

// One contact read again (AddContactEntry), moved between groups with the counts following; the cells, looks and
// texts of a contact row; the broadcasts; the expansion of the groups kept over a read.
TEST_P(ContactListQueryDB, ContactReadAgainAndBroadcasts) {
    if (IsSkipped()) GTEST_SKIP();
    TContactCoreList l(*this);
    l.List.GroupBy = hlgbctCity;
    ASSERT_TRUE(l.Core.Read());
    ASSERT_EQ(HLContactsTreeDump(l.Core.Nodes()),
              "G < ohne Ort > / 1\n  K Anna Meier (Alpha GmbH)\nG Berlin / 1\n  K Anna Meier (Alpha GmbH)\n"
              "G Hamburg / 1\n  K Bodo Brandt (Beta AG)\n");
    Exec("update contacts set city = 'Hamburg', phone2 = '040 1', mobile = '0170' where contact_nr = :nr",
         P({{"nr", Id(81)}}));
    Commit();
    // Reads 81 again after its city has changed from Berlin to Hamburg. The row is taken out of
    // its old group and put into the new one without reading the rest: Berlin had only this
    // contact and disappears, and Hamburg goes from 1 to 2. The contact is selected afterwards,
    // which the next checks rely on.
    const THLTreeNode* anna = l.Binding.RefreshContact(l.Core, Id(81), true, true, true);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()),
              "G < ohne Ort > / 1\n  K Anna Meier (Alpha GmbH)\nG Hamburg / 2\n  K Anna Meier (Alpha GmbH)\n"
              "  K Bodo Brandt (Beta AG)\n");
    EXPECT_EQ(l.Binding.SelectedContact_Nr(l.Core), Id(81));
    EXPECT_EQ(l.Binding.SelectedClient_Nr(l.Core), Id(51));
    // The phone cell joins the numbers with " / " and marks the mobile number with "(M)", while
    // dialling takes only the first of them, "030/123 45". The joined text must therefore not be
    // used as a number to call.
    EXPECT_EQ(anna->Value(hlctPhone), "030/123 45 / 040 1 / (M) 0170");
    EXPECT_EQ(anna->Value(hlctClientname), "Alpha GmbH [4711]");
    EXPECT_EQ(anna->Value(hlctEmail), "a@x.de");
    const TContactListRec* rec = l.Binding.SelectedData(l.Core);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(HLContactPhoneToDial(*rec), "030/123 45");
    EXPECT_EQ(HLContactEmailToSend(*rec), "a@x.de");
    const THLTreeNode* bodo = HLContactsFindByNr(l.Core.Nodes(), Id(82));
    ASSERT_NE(bodo, nullptr);
    // The client cell adds the client number in brackets and, where there is one, the client's
    // address name; Alpha has none and ends after "[4711]".
    EXPECT_EQ(bodo->Value(hlctClientname), "Beta AG [12] [Brandt Logistik]");
    const THLTreeNode& group = *l.Core.Nodes().Root().Children.front();
    const auto groupStyle = l.Core.CellStyle(group, hlctClientname);
    ASSERT_TRUE(groupStyle.has_value());
    EXPECT_EQ(groupStyle->FontColor, 0x800000);
    EXPECT_TRUE(l.Core.SpansRow(group));
    EXPECT_FALSE(l.Core.CanDrag(group));
    EXPECT_TRUE(l.Core.CanDrag(*bodo));

    // Broadcasts: a contact deleted elsewhere goes, its group's count follows; a deleted client takes its contacts.
    THLContactsItemChangedReceiver receiver(l.Core, l.Binding);
    THLItemChangedState state = hlicsDelete;
    // These broadcasts only take rows out of the tree; nothing is deleted in the database. That is
    // why the reread further down brings back all three contacts, 82 included.
    receiver.ItemChanged(hlitContact, state, Id(82), "", nullptr);
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()),
              "G < ohne Ort > / 1\n  K Anna Meier (Alpha GmbH)\nG Hamburg / 1\n  K Anna Meier (Alpha GmbH)\n");
    receiver.ItemChanged(hlitClient, state, Id(51), "", nullptr);
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()), "");
    state = hlicsRereadList;
    receiver.ItemChanged(hlitContact, state, "", "", nullptr);
    EXPECT_EQ(HLContactsCount(l.Core.Nodes()), 3);

    // The expansion of a group survives a read; with fewer than three top-level rows all are expanded.
    const THLTreeNode* hamburg = l.Core.Nodes().Find("Hamburg");
    ASSERT_NE(hamburg, nullptr);
    EXPECT_TRUE(hamburg->Expanded);
    // Group rows are found by their key, which depends on the grouping: the city text here, the
    // client's database key after the change to grouping by client.
    l.Core.SetNodeExpanded(*hamburg, false);
    l.List.GroupBy = hlgbctClient;
    ASSERT_TRUE(l.Core.Read());
    EXPECT_TRUE(l.Core.Nodes().Find(Id(51))->Expanded); // two top-level rows

    // A contact deleted elsewhere and read again goes with the group it leaves empty.
    Exec("update contacts set storniert = :now where contact_nr = :nr", P({{"nr", Id(82)}}));
    Commit();
    EXPECT_EQ(l.Binding.RefreshContact(l.Core, Id(82)), nullptr);
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()),
              "G Alpha GmbH / 2\n  K Anna Meier (Alpha GmbH)\n  K Anna Meier (Alpha GmbH)\n");
}

// The commands table and the context menu by rights and state; the grouping, criteria and status commands read
// again; the export holds exactly the listed contacts.
TEST_P(ContactListQueryDB, CommandsAndMenus) {
    if (IsSkipped()) GTEST_SKIP();
    // The menu below depends on these rights, so removing one of them changes the expected
    // captions.
    LogIn({hlrights::SeeClientsOfCompany, hlrights::NewContact, hlrights::ViewContacts, hlrights::DeleteContact,
           hlrights::EditContact, hlrights::ExportData, hlrights::NewReminder});
    TContactCoreList l(*this);
    std::vector<std::string> opened, dialed, copied;
    // The services stand in for the outside world: opening a link, dialling and the clipboard only
    // write down what they were given. Dial puts "?" where the client or contact is not the
    // expected one, so a mix-up is visible in the failure text.
    THLContactsCommandServices services;
    services.Open = [&](const std::string& t) {
        opened.push_back(t);
        return true;
    };
    services.Dial = [&](const std::string& client, const std::string& contact, const std::string& number) {
        dialed.push_back((client == Id(51) ? "51/" : "?/") + std::string(contact == Id(81) ? "81 " : "? ") + number);
    };
    services.CopyToClipboard = [&](const std::string& t) { copied.push_back(t); };
    services.Export.Silent = true;
    services.Export.Folder = fDir->Path();
    THLContactListCommands commands(l.List, l.Binding, l.Core, services);
    commands.Install();
    EXPECT_FALSE(l.Core.IsToolbarButtonVisible(pmcctEdit)); // until the user shows it
    EXPECT_FALSE(commands.CheckEnabled(pmcctPrint));        // nothing read yet
    ASSERT_TRUE(l.Core.Read());
    // The contact items take their texts and targets from the selected row, here the phone, e-mail
    // and city of 81.
    ASSERT_TRUE(l.Binding.SelectNr(l.Core, Id(81)));
    // Writes a menu as one line: visible items joined by "|", with "(-)" after a disabled one and
    // "*" after a checked one. Hidden items are left out, so the expected text also proves their
    // absence.
    const auto captions = [](const THLMenuItems& items) {
        std::string text;
        for (const THLMenuItem& item : items)
            if (item.Visible)
                text +=
                    (text.empty() ? "" : "|") + item.Caption + (item.Enabled ? "" : "(-)") + (item.Checked ? "*" : "");
        return text;
    };
    EXPECT_EQ(captions(l.Core.BuildContextMenu()),
              "&Bearbeiten|-|Neu|&Löschen|-|Kontakt öffnen|-|Kontakt duplizieren|-|Anrufen \"030/123 45\"|"
              "E-Mail schreiben \"a@x.de\"|Auf Karte anzeigen \"Berlin\"|-|Adresse in die Zwischenablage kopieren|-|"
              "Erinnerung hinzufügen|-|Export nach Excel|-|Liste &drucken");
    l.Core.ExecuteCommand(pmcctCallPhone);
    l.Core.ExecuteCommand(pmcctSendEmail);
    l.Core.ExecuteCommand(pmcctShowInMap);
    l.Core.ExecuteCommand(pmcctAddressToClipboard);
    EXPECT_EQ(dialed, std::vector<std::string>{"51/81 030/123 45"});
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:a@x.de", "https://www.openstreetmap.org/search?q=Berlin"}));
    EXPECT_EQ(copied, std::vector<std::string>{"Alpha GmbH\r\nAnna Meier\r\nBerlin"});
    EXPECT_FALSE(commands.CheckEnabled(pmcctOpenWebsite));

    // Grouping, criteria and the status filter read again; the criteria button only for the duplicate check.
    const THLListCommand* criteria = l.Core.FindCommand(pmcctDuplicateCriteriasOpenPopupmenu);
    ASSERT_NE(criteria, nullptr);
    EXPECT_FALSE(l.Core.CommandVisible(*criteria));
    l.Core.ExecuteCommand(pmcctGroupByDuplicates);
    EXPECT_TRUE(l.Core.CommandVisible(*criteria));
    EXPECT_EQ(criteria->Caption(l.Core, *criteria), "Kunde, Name");
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()), "G Alpha GmbH, Meier Anna / 2\n  K Anna Meier (Alpha GmbH)\n"
                                                  "  K Anna Meier (Alpha GmbH)\n");
    EXPECT_FALSE(commands.CheckEnabled(pmcctPrint)); // not for the duplicate check
    // The criterion commands switch a criterion on or off. Client and name are in force at first,
    // so choosing client removes it and the caption goes from "Kunde, Name" to "Name".
    l.Core.ExecuteCommand(pmcctDuplicateCriteriaClient);
    EXPECT_EQ(criteria->Caption(l.Core, *criteria), "Name");
    EXPECT_EQ(captions(commands.DropDownMenu(pmcctDuplicateCriteriasOpenPopupmenu)),
              "Kunde|Name*|Telefon|E-Mail|Adresse");
    // One command serves the user fields, and its parameter says which: "1" leads to
    // hlgbctUserdef1. Menu and button show the caption of that field, "Farbe".
    l.Core.ExecuteCommand(pmcctGroupByUserdef, "1");
    EXPECT_EQ(l.List.GroupBy, hlgbctUserdef1);
    EXPECT_EQ(captions(commands.DropDownMenu(pmcctGroupByOpenPopupmenu)),
              "&Keine|-|Kunde|Ort|Land|-|Farbe*|-|Dublettenprüfung");
    const THLListCommand* button = l.Core.FindCommand(pmcctGroupByOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(l.Core, *button), "G:Farbe");
    // Set on the list alone this changes nothing visible yet. The grouping command reads again and
    // so applies it, leaving 81 and 83; showing all resets the filter and reads once more.
    l.List.FilterStatus = hlfsctlWithPhone;
    l.Core.ExecuteCommand(pmcctGroupByNone);
    EXPECT_EQ(HLContactsCount(l.Core.Nodes()), 2);
    l.Core.ExecuteCommand(pmcctFilterStatusShowAll);
    EXPECT_EQ(HLContactsCount(l.Core.Nodes()), 3);

    // The export of the filtered list: exactly its contacts, with their client's number.
    l.List.FilterSearchField = hlsfctClientname;
    l.List.FilterText = "beta";
    // The export runs the SQL kept from this read. Without it the file would follow the earlier
    // filter and hold Meier as well.
    ASSERT_TRUE(l.Core.Read());
    std::string file = fDir->Path() + "/Kontakte.csv"; // the file the save dialog names
    ASSERT_TRUE(HLContactsExportToFile(*C(), l.Binding.LastRead, exCSV, file, false, services.Export));
    std::ifstream in(file);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(csv.find("Brandt"), std::string::npos) << csv;
    // The semicolons on both sides show that 12 is a field of its own and not part of another
    // number.
    EXPECT_NE(csv.find(";12;"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("Meier"), std::string::npos) << csv;

    // A read-only list has no new, edit or delete commands; the menu shows none of them.
    TContactCoreList ro(*this);
    // Set before Install, because the commands are then not registered at all: FindCommand returns
    // null where a missing right or state would be a matter of visible or enabled.
    ro.Core.ReadOnly = true;
    THLContactListCommands roCommands(ro.List, ro.Binding, ro.Core, services);
    roCommands.Install();
    for (int id : {pmcctNewForNewClient, pmcctEdit, pmcctDelete}) EXPECT_EQ(ro.Core.FindCommand(id), nullptr) << id;
    ASSERT_TRUE(ro.Core.Read());
    EXPECT_EQ(captions(ro.Core.BuildContextMenu()).find("Neu"), std::string::npos);
}

// Deleting the selected contacts: No deletes nothing; Yes deletes them in one transaction, removes their rows,
// broadcasts each deletion and focuses the row after the last one. Moving contacts to another client.
TEST_P(ContactListQueryDB, DeleteAndMoveSelectedContacts) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeClientsOfCompany, hlrights::DeleteContact, hlrights::ViewContacts});
    TContactCoreList l(*this);
    // Sorted by client, the two rows of Alpha come before the row of Beta. The check on the focus
    // after deleting needs this order, as 82 must be the row that follows the last deleted one.
    l.List.SortColumn = hlctClientname;
    l.Core.SetSort(hlctClientname, 0);
    THLContactListCommands commands(l.List, l.Binding, l.Core, {});
    commands.Install();
    ASSERT_TRUE(l.Core.Read());
    std::vector<std::string> heard;
    // The handler is global and writes into a local variable, so it is taken off again further
    // down. Between the two places only EXPECT is used; an ASSERT that returned early would leave
    // the handler referring to a vector that no longer exists.
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            for (int n = 80; n < 90; ++n)
                if (nr == Id(n))
                    heard.push_back(std::to_string(type) + "/" + std::to_string(state) + " " + std::to_string(n));
        });
    // the two of Alpha selected; Beta's row follows them
    for (int n : {81, 83}) l.Core.SetNodeState(*HLContactsFindByNr(l.Core.Nodes(), Id(n)), true, n == 81);
    l.Core.SetFocusedKey(Id(81));
    fDialogs->Answer = mrNo;
    EXPECT_FALSE(commands.DeleteSelected(true));
    EXPECT_EQ(fDialogs->Shown.back().Text, "Wollen Sie die 2 Kontakte wirklich löschen?");
    EXPECT_TRUE(heard.empty());
    fDialogs->Answer = mrYes;
    EXPECT_TRUE(l.Core.ExecuteAction(THLListAction::Delete));
    const std::string del = std::to_string(hlitContact) + "/" + std::to_string(hlicsDelete);
    EXPECT_EQ(heard, (std::vector<std::string>{del + " 81", del + " 83"}));
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()), "K Bodo Brandt (Beta AG)\n");
    EXPECT_EQ(l.Binding.SelectedContact_Nr(l.Core), Id(82));
    // Looks into the database itself, since an empty place in the tree would also result from
    // removing the rows alone.
    EXPECT_EQ(Count("select count(*) from contacts where storniert is null and contact_nr in (:a, :b)",
                    P({{"a", Id(81)}, {"b", Id(83)}})),
              0);
    fDialogs->Answer = 0;
    HLSetItemChangedHandler(nullptr);

    // Bodo moves to Alpha: its row is read again.
    EXPECT_FALSE(l.Binding.MoveSelectedToClient(l.Core, ""));
    EXPECT_TRUE(l.Binding.MoveSelectedToClient(l.Core, Id(51)));
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()), "K Bodo Brandt (Alpha GmbH)\n");

    // Dropped from a contact list onto a client row while grouped by client; elsewhere only with Ctrl.
    bool ctrl = false;
    // Replaces the query of the real keyboard, so the test can press and release Ctrl through the
    // variable.
    l.Binding.CtrlHeld = [&ctrl] { return ctrl; };
    // Brings 83 back and returns 82 to Beta, which gives each client one contact: 81 stays
    // deleted, and 85 never shows because of its creator.
    Exec("update contacts set storniert = null where contact_nr = :nr", P({{"nr", Id(83)}}));
    Exec("update contacts set client_nr = :c where contact_nr = :nr", P({{"nr", Id(82)}, {"c", Id(52)}}));
    Commit();
    l.List.GroupBy = hlgbctClient;
    ASSERT_TRUE(l.Core.Read());
    ASSERT_TRUE(l.Binding.SelectNr(l.Core, Id(82)));
    const THLTreeNode* bodo = HLContactsFindByNr(l.Core.Nodes(), Id(82));
    const THLTreeNode* alpha = l.Core.Nodes().Find(Id(51));
    ASSERT_NE(bodo, nullptr);
    ASSERT_NE(l.Core.Nodes().Find(Id(52)), nullptr);
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(l.Core.CanDrag(*bodo));
    EXPECT_FALSE(l.Core.CanDrag(*alpha));
    // The name of the source decides as well as the target: the same client row that takes
    // contacts refuses a drop from the client tree.
    EXPECT_FALSE(l.Core.CanDrop("TqdHLTreeClients", *alpha));
    EXPECT_FALSE(l.Core.CanDrop("TqdHLTreeContactList", *bodo)); // a contact row without Ctrl
    ctrl = true;
    EXPECT_TRUE(l.Core.CanDrop("TqdHLTreeContactList", *bodo));
    ctrl = false;
    const THLTreeNode* anna = HLContactsFindByNr(l.Core.Nodes(), Id(83));
    ASSERT_NE(anna, nullptr);
    ASSERT_TRUE(l.Binding.SelectNr(l.Core, Id(83)));
    // Drop names only its source and target; the contact that moves is the selected one, 83. On a
    // contact row without Ctrl it is refused. On the client row of Beta it changes the client in
    // the database and reads the row again, and Alpha's group goes because it is empty.
    ASSERT_TRUE(l.Core.Drop("TqdHLTreeContactList", *HLContactsFindByNr(l.Core.Nodes(), Id(82))) == false);
    ASSERT_TRUE(l.Core.Drop("TqdHLTreeContactList", *l.Core.Nodes().Find(Id(52))));
    EXPECT_EQ(l.Binding.SelectedContact_Nr(l.Core), Id(83));
    EXPECT_EQ(Count("select count(*) from contacts where contact_nr = :nr and client_nr = :c",
                    P({{"nr", Id(83)}, {"c", Id(52)}})),
              1);
    EXPECT_EQ(HLContactsTreeDump(l.Core.Nodes()),
              "G Beta AG / 2\n  K Bodo Brandt (Beta AG)\n  K Anna Meier (Beta AG)\n");
}

// The widest values on paper: names as long as their database columns allow, an e-mail address and a website longer
// than their column, a long comment. With the usual columns and with all of them, on either page, every word lies in
// its cell and no column leaves the paper without the print's warning.
TEST_P(ContactListQueryDB, ThePrintedListHoldsItsWidestValues) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update contacts set name = :n, email2 = :e, comment = :c, city = :t where contact_nr = :nr",
         P({{"nr", Id(82)},
            {"n", "Ähnlich-Großmann von Hohenstein zu Bewässerungsbau"},
            {"e", "gartengestaltung.bewaesserung.beleuchtung@landschaftsbau-hohenstein.example"},
            {"c", "Ruft nur vormittags an, Bewässerungssystemsteuerungseinheitsverbindungskabel"},
            {"t", "Garmisch-Partenkirchen-Bewässerungsland"}}));
    Commit();
    TContactCoreList l(*this);
    ASSERT_TRUE(l.Core.Read());
    THLContactsPrintArgs args;
    args.GroupBy = l.List.GroupBy;
    // Captions are handed over for every column of the core, in its order, whichever are printed;
    // VisibleColumns then makes the choice.
    for (const THLTreeColumn& c : l.Core.Columns()) args.Captions.push_back(c.Caption);
    // The data is fetched once and serves all four reports, two sets of columns on two
    // orientations.
    const auto dataset = HLContactsPrintDataset(*C(), l.Binding.LastRead, l.List, true);
    const std::vector<int> all = {hlctClientname, hlctName,     hlctContacttype, hlctDescription,
                                  hlctAddress,    hlctCity,     hlctState,       hlctCountry,
                                  hlctEmail,      hlctPhone,    hlctFax,         hlctWebsite,
                                  hlctInfo,       hlctBirthday, hlctDateCreated, hlctCreatedBy};
    for (const auto& columns : {std::vector<int>{hlctClientname, hlctName, hlctCity, hlctEmail, hlctPhone}, all})
        for (const int orientation : {0, 1}) {
            SCOPED_TRACE(std::to_string(columns.size()) + " columns, orientation " + std::to_string(orientation));
            args.VisibleColumns = columns;
            args.Orientation = orientation;
            const auto report = HLContactsBuildReport(args, dataset, HLFRSettingsOf(SysConfiguration));
            ASSERT_TRUE(report);
            const THLRPPrepared pages = report->Prepare();
            // Compared with an empty list and not just counted, so that a failure prints each
            // fault.
            EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
            // With HL_PRINT_OUT set to a folder the pages are also written as PDF for looking at,
            // named by number of columns and orientation, such as contacts-5-0.pdf or
            // contacts-16-1.pdf. The result of the test does not depend on it.
            if (const char* out = std::getenv("HL_PRINT_OUT"))
                HLRPExportPDF(pages, std::string(out) + "/contacts-" + std::to_string(columns.size()) + "-" +
                                         std::to_string(orientation) + ".pdf");
        }
}

// The printed list: grouped by city with a group per city and the contacts' texts; without the client column no
// comment band; nothing for the duplicate check or an empty list.
TEST_P(ContactListQueryDB, PrintedList) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update contacts set comment = 'Ruft nur vormittags an' where contact_nr = :nr", P({{"nr", Id(82)}}));
    Commit();
    TContactCoreList l(*this);
    l.List.GroupBy = hlgbctCity;
    ASSERT_TRUE(l.Core.Read());
    THLContactsPrintArgs args;
    args.GroupBy = l.List.GroupBy;
    args.VisibleColumns = {hlctClientname, hlctName, hlctPhone};
    for (const THLTreeColumn& c : l.Core.Columns()) args.Captions.push_back(c.Caption);
    const auto dataset = HLContactsPrintDataset(*C(), l.Binding.LastRead, l.List, true);
    // The data set holds the contacts only; the rows for the cities are made by the report.
    ASSERT_EQ(dataset->RowCount(), 3);
    auto report = HLContactsBuildReport(args, dataset, HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    std::string text = report->Prepare().PlainText();
    for (const char* expected : {"Kontakte", "Kunde", "Name", "Telefon", "< ohne Ort >", "Berlin", "Hamburg",
                                 "Alpha GmbH [4711]", "Bodo Brandt", "030/123 45", "Ruft nur vormittags an"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(report->Template().Pages.at(0).Orientation, 1) << "landscape at first";
    // The options' portrait page, small font and no header reach the report.
    {
        // Works on a copy, so the checks after this block still use the landscape page and have no
        // client name.
        THLContactsPrintArgs chosen = args;
        chosen.Orientation = 0;
        chosen.FontSize = rpfsSmall;
        chosen.ShowHeader = false;
        chosen.ClientName = "Alpha GmbH [4711]";
        const auto small = HLContactsBuildReport(chosen, dataset, HLFRSettingsOf(SysConfiguration));
        ASSERT_TRUE(small);
        EXPECT_EQ(small->Template().Pages.at(0).Orientation, 0);
        const THLRPPrepared pages = small->Prepare();
        // The limit is read from the report's own template, so the check holds when the sizes
        // behind rpfsSmall change.
        const double size = GetReportFontSizes(small->Template(), rpfsSmall).DataFontSize;
        for (const THLRPDrawItem& item : pages.Pages.at(0).Items)
            if (item.Text == "Bodo Brandt") {
                EXPECT_LE(item.Font.Size, size);
            }
        chosen.ShowHeader = true;
        const std::string headed =
            HLContactsBuildReport(chosen, dataset, HLFRSettingsOf(SysConfiguration))->Prepare().PlainText();
        // The client's name also stands in the rows of its contacts, so merely finding it would
        // prove nothing. The header must add exactly one occurrence: two in the rows become three
        // with it.
        EXPECT_EQ(test::Count(pages.PlainText(), "Alpha GmbH [4711]") + 1, test::Count(headed, "Alpha GmbH [4711]"))
            << "the client only in its rows without the header\n"
            << pages.PlainText();
    }
    args.VisibleColumns = {hlctName};
    // Both the columns and the last argument of the data set change here, so the missing comment
    // text is checked for the two together.
    report = HLContactsBuildReport(args, HLContactsPrintDataset(*C(), l.Binding.LastRead, l.List, false),
                                   HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    text = report->Prepare().PlainText();
    EXPECT_EQ(text.find("Ruft nur"), std::string::npos) << text;
    args.GroupBy = hlgbctDuplicates;
    EXPECT_FALSE(HLContactsBuildReport(args, dataset, HLFRSettingsOf(SysConfiguration)));
    args.GroupBy = hlgbctNone;
    // A default THLListSQL stands for a list that was never read: it gives no rows, and no report
    // is built. Callers have to expect an empty result.
    EXPECT_FALSE(HLContactsBuildReport(args, HLContactsPrintDataset(*C(), THLListSQL{}, l.List, true),
                                       HLFRSettingsOf(SysConfiguration)));
    // The file name comes from the client's name, and a trailing underscore is cut off: "Alpha
    // GmbH_" becomes "Alpha GmbH".
    args.ClientName = "Alpha GmbH_";
    EXPECT_EQ(HLContactsPrintFileName(args), "Alpha GmbH");
}

} // namespace hl::test::clients
