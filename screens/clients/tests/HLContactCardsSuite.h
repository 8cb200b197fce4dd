/*
 * Parameterised GoogleTest cases run the contact cards against a real database connection,
 * starting from the client and contact rows of the base fixture plus three contacts added here for
 * client 51. The query test takes the SQL straight from a list model and reads it row by row. The
 * other tests work through a bundle of model, binding and core: the filters and the master client
 * are set on the model first, a read of the core turns the rows into a tree of cards, and the
 * commands then act on that tree. Dialogs, printing and the Escape key are replaced by callbacks
 * that record or answer.
 */
#pragma once
// The contact cards of a client on a database at the program's level: the query with its search fields, card
// filters and the one-contact form (bound values), the cards built from it (detail rows, grouping, a contact
// without any text left out), deleting a card with its broadcast, and the duplicate (kept when saved, removed for
// good when cancelled), the printed cards with the client's comment, and Escape stopping a long read.
#include "data/HLConfigSys.h"
#include "screens/clients/HLContactCards.h"
#include "screens/clients/HLContactCardsPrint.h"
#include "screens/clients/tests/HLClientsFixture.h"

#include "model/HLItemChanged.h"

namespace hl::test::clients {

// Contact 81 of client 51 and contact 82 of client 52 come from the base fixture, and 83 to 85 are
// added to client 51. The expected lists in the tests rely on exactly these rows, so another
// contact here changes most of them.
class ContactCardsDB : public ClientsDB {
protected:
    // The base class may skip the test or fail while preparing the database, and neither ends this
    // method by itself. Without the check the inserts would run against a database that is not
    // ready.
    void SetUp() override {
        ClientsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Zip is the one text that can be null, and the difference shows in the cards. Contact 84
        // has a null postcode and gets no address row, while 85 has an empty one and gets an
        // address row holding a single blank.
        const struct {
            int N;
            const char *First, *Last, *Description, *Street, *Zip, *Mobile, *Mail2, *Userdef3;
            int Type, Gift;
        } rows[] = {
            {83, "Clara", "Zander", "Einkauf", "Hafenweg 1", "20457", "0171 555", "", "", 1, 1},
            {84, "", "", "", "", nullptr, "", "", "", 7, 0}, // nothing but an address type
            {85, "Dora", "Abel", "", "", "", "", "abel@y.de", "VIP", 0, 0},
        };
        for (const auto& r : rows) {
            THLDBParams v = P({{"nr", Id(r.N)},
                               {"client", Id(51)},
                               {"first", r.First},
                               {"last", r.Last},
                               {"descr", r.Description},
                               {"street", r.Street},
                               {"mobile", r.Mobile},
                               {"mail2", r.Mail2},
                               {"u3", r.Userdef3}});
            v.Add("type", Variant(r.Type));
            v.Add("gift", Variant(r.Gift));
            // The parameter is added under the same condition that puts :zip into the statement
            // below. For a null pointer the SQL holds the word null instead, so parameters and
            // placeholders keep matching.
            if (r.Zip) v.Add("zip", Variant(std::string(r.Zip)));
            Exec(std::string("insert into contacts (contact_nr, client_nr, firstname, name, description, address1, "
                             "zip, mobile, email2, userdefined3, contacttype, send_gift_christmas, active, "
                             "salutation) values (:nr, :client, :first, :last, :descr, :street, ") +
                     (r.Zip ? ":zip" : "null") + ", :mobile, :mail2, :u3, :type, :gift, 1, 0)",
                 v);
        }
        Commit();
    }

    // The contact numbers (Id(n) -> n) the cards' query returns, in its order.
    std::vector<int> Read(const TqdHLTreeContactDetailsBase& list, const std::string& contact_nr = std::string()) {
        // An empty contact number leaves the choice to the filters set on the list. A given number
        // asks for that one contact, and the list then needs no master client.
        const THLListSQL sql = list.BuildSQL(contact_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<int> found;
        // A statement the database rejects becomes a test failure that shows the SQL, and the
        // result stays empty. The caller's loop can so go on with its remaining cases instead of
        // ending at the first exception.
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next())
            for (int n = 80; n < 90; ++n)
                if (Id(n) == q.FieldByName("contact_nr").AsString()) found.push_back(n);
        return found;
    }

    // The cards on the list core.
    struct TCards {
        // The order of the three members matters. The binding is built from the list and the core
        // is given the address of the binding, so each is constructed after the one it uses and
        // destroyed before it.
        TqdHLTreeContactDetailsBase List;
        THLContactCardsBinding Binding;
        TqdHLListCore Core;
        explicit TCards(ContactCardsDB& t) : List(t.Environment()), Binding(List) {
            // Connection and definition are both in place before Initialize is called. The tests
            // set filters and the master client afterwards and only then read.
            Core.Connection = t.C();
            Core.SetDefinition(&Binding);
            Core.SortColumnDefault = -1;
            Core.Initialize();
        }
    };

    // Writes the tree as text, one line per node, so that a whole set of cards can be compared at
    // once. The second value follows after a colon only if it is not empty.
    static std::string Dump(const TqdHLListCore& core) {
        std::string out;
        for (const THLTreeNode* node : core.Nodes().All()) {
            int depth = 0;
            // Counts the ancestors below the root, which is recognised by having no parent itself.
            // A card directly under the root gets depth 0, and its detail row gets depth 1 and so
            // two blanks.
            for (const THLTreeNode* p = node->Parent.get(); p && p->Parent; p = p->Parent.get()) ++depth;
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + node->Value(0) +
                   (node->Value(1).empty() ? "" : ": " + node->Value(1)) + "\n";
        }
        return out;
    }
};

// Each case checks the order as well as the hits. Contact 84 has no name and comes first, and 82
// comes last although its surname would sort before that of 81, so the rows are ordered by client
// before the contact's name.
TEST_P(ContactCardsDB, QueryBySearchFieldStateAndContact) {
    if (IsSkipped()) GTEST_SKIP();
    // An empty Master searches all clients and an empty Text does not restrict. A ClientId wins
    // over the text: "zzz" together with "4711" still returns the four contacts of that client.
    // Phone numbers match without their separators, so "03012345" finds the stored "030/123 45".
    const struct {
        const char* Name;
        std::string Master;
        int Field;
        const char *Text, *ClientId;
        TqdHLTreeContactDetailsFilterState State;
        std::vector<int> Expected;
    } cases[] = {
        {"all of the client, by name", Id(51), 1, "", "", hlfscdAll, {84, 85, 81, 83}},
        {"every client", "", 1, "", "", hlfscdAll, {84, 85, 81, 83, 82}},
        {"last name ignoring case", Id(51), 1, "ZAND", "", hlfscdAll, {83}},
        {"a quote is a value", Id(51), 1, "O'Neil", "", hlfscdAll, {}},
        {"client name", "", 0, "beta", "", hlfscdAll, {82}},
        {"client name on the address", "", 0, "logistik", "", hlfscdAll, {82}},
        {"street", "", 2, "hafen", "", hlfscdAll, {83}},
        {"city", "", 3, "berl", "", hlfscdAll, {81}},
        {"zip", "", 4, "204", "", hlfscdAll, {83}},
        {"phone without separators", "", 7, "03012345", "", hlfscdAll, {81}},
        {"mobile", "", 7, "0171555", "", hlfscdAll, {83}},
        {"normalised phone", "", 7, "+494099", "", hlfscdAll, {82}},
        {"second e-mail", "", 8, "abel@", "", hlfscdAll, {85}},
        {"any user field", "", 9, "vip", "", hlfscdAll, {85}},
        {"first or last name", "", 12, "dora", "", hlfscdAll, {85}},
        {"client number", "", 1, "zzz", "4711", hlfscdAll, {84, 85, 81, 83}},
        {"client reference", "", 1, "", "K-2", hlfscdAll, {82}},
        {"christmas gift", "", 1, "", "", hlfscdChristmasGift, {83}},
        {"christmas card", "", 1, "", "", hlfscdChristmasCard, {81}},
        {"birthday card", "", 1, "", "", hlfscdBirthdayCard, {82}},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps the filters of one case from reaching the next.
        TqdHLTreeContactDetailsBase list(Environment());
        list.MasterClient_Nr = c.Master;
        list.FilterSearchField = c.Field;
        list.FilterText = c.Text;
        list.FilterClientId = c.ClientId;
        list.FilterState = c.State;
        EXPECT_EQ(Read(list), c.Expected) << c.Name;
    }
    TqdHLTreeContactDetailsBase one(Environment());
    EXPECT_EQ(Read(one, Id(83)), std::vector<int>{83});
}

TEST_P(ContactCardsDB, CardsGroupsAndEmptyContact) {
    if (IsSkipped()) GTEST_SKIP();
    TCards cards(*this);
    // The read through the core fails without a master client, whereas the bare query with an
    // empty one returns the contacts of all clients.
    EXPECT_FALSE(cards.Core.Read()); // no client: no cards
    EXPECT_TRUE(cards.Core.Nodes().Empty());
    cards.List.MasterClient_Nr = Id(51);
    // The head puts the description after the name and the name row puts it in front, as contact
    // 83 shows. The doubled colons arise because those captions bring a colon of their own and
    // Dump adds another.
    ASSERT_TRUE(cards.Core.Read());
    // The contact with nothing but an address type text has its name row; Abel's card shows the e-mail.
    EXPECT_EQ(Dump(cards.Core), "(Leistungsempfänger)\n"
                                "  Name: (Leistungsempfänger)\n"
                                "Dora Abel (Firmenanschrift)\n"
                                "  Name: Dora Abel (Firmenanschrift)\n"
                                "  Anschrift:  \n"
                                "  E-Mail: abel@y.de\n"
                                "Anna Meier (Firmenanschrift)\n"
                                "  Name: Anna Meier (Firmenanschrift)\n"
                                "  Telefon: 030/123 45\n"
                                "  E-Mail: a@x.de\n"
                                "  Geburtstag: 10.04.2000\n"
                                "  Weihnachtskarte:: Ja\n"
                                "Clara Zander / Einkauf (Rechnungsadresse)\n"
                                "  Name: Einkauf / Clara Zander (Rechnungsadresse)\n"
                                "  Anschrift: Hafenweg 1\n20457 \n"
                                "  Telefon: (M) 0171 555\n"
                                "  Weihnachtsgeschenk:: Ja\n");
    // The count covers cards and detail rows alike: 4 cards plus 1, 3, 5 and 4 rows make 17.
    EXPECT_EQ(cards.Binding.Count(cards.Core), 17);
    // Grouped by description, the title no longer repeats it because the group row above already
    // shows it. Contacts without a description share one group, which comes first. The number
    // passed to the read is the contact selected afterwards.
    cards.List.GroupBy = hlgbcdDescription;
    ASSERT_TRUE(cards.Core.Read(Id(83)));
    const THLTreeNodes& nodes = cards.Core.Nodes();
    ASSERT_EQ(nodes.Root().Children.size(), 2u);
    EXPECT_EQ(nodes.Root().Children[0]->Value(0), "< ohne Pos./Abteilung >");
    EXPECT_EQ(nodes.Root().Children[1]->Value(0), "Einkauf");
    EXPECT_EQ(nodes.Root().Children[1]->Children[0]->Value(0), "Clara Zander (Rechnungsadresse)");
    EXPECT_EQ(cards.Binding.SelectedContact_Nr(cards.Core), Id(83));
}

TEST_P(ContactCardsDB, DeleteAndDuplicate) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::NewContact, hlrights::EditContact, hlrights::DeleteContact, hlrights::ViewContacts});
    TCards cards(*this);
    cards.List.MasterClient_Nr = Id(51);
    std::vector<std::string> heard;
    // The handler holds a reference to the local vector, so it is taken out again at the end of
    // the test. It would otherwise write into a destroyed object on the next broadcast.
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            heard.push_back(std::to_string(type) + "/" + std::to_string(state) + " " + nr);
        });
    std::string answer; // the contact dialog's answer to the duplicate
    std::vector<std::string> opened;
    THLContactCardsServices services;
    // Says yes only if the question contains the name of contact 81. Deleting 85 is therefore
    // declined, and deleting 81 succeeds only as long as the question names the contact.
    services.Ask = [](const std::string& question) { return question.find("Anna Meier") != std::string::npos; };
    // Stands in for the contact dialog: an empty result means cancelled, the contact's number
    // means saved. It also notes the client it was opened with.
    services.EditContact = [&](const std::string& contact, const std::string& client) {
        opened.push_back(client == Id(51) ? "51" : client);
        return answer.empty() ? std::string() : contact;
    };
    THLContactCardsCommands commands(cards.List, cards.Binding, cards.Core, services);
    commands.Install();
    ASSERT_TRUE(cards.Core.Read());

    EXPECT_FALSE(commands.DeleteByNr(Id(85), true)); // the question declined
    // Deleting keeps the row and fills its storniert column, which the count confirms. The node
    // leaves the tree, and the single entry in heard shows that the declined attempt before it
    // sent nothing.
    EXPECT_TRUE(commands.DeleteByNr(Id(81), true));
    EXPECT_EQ(
        Count("select count(*) from contacts where contact_nr = :nr and storniert is not null", P({{"nr", Id(81)}})),
        1);
    EXPECT_EQ(cards.Core.Nodes().Find(Id(81)), nullptr);
    EXPECT_EQ(heard,
              std::vector<std::string>{std::to_string(hlitContact) + "/" + std::to_string(hlicsDelete) + " " + Id(81)});
    EXPECT_FALSE(commands.DeleteByNr(Id(81), false)); // no longer listed

    // Defines what a copy looks like: the last name gets " - Kopie" appended, the first name
    // becomes null, and description, postcode and gift flag are carried over.
    const auto copies = [&] {
        return Count("select count(*) from contacts where name = 'Zander - Kopie' and firstname is null and "
                     "description = 'Einkauf' and zip = '20457' and send_gift_christmas = 1");
    };
    EXPECT_EQ(commands.Duplicate(Id(83)), ""); // cancelled: gone for good
    EXPECT_EQ(copies(), 0);
    // This count has no condition on storniert, so a copy that was merely marked as deleted would
    // still be found. Zero means the row itself is gone.
    EXPECT_EQ(Count("select count(*) from contacts where name like '%Kopie%'"), 0);
    answer = "saved";
    const std::string copy = commands.Duplicate(Id(83));
    EXPECT_FALSE(copy.empty());
    EXPECT_EQ(copies(), 1);
    // The dialog was opened for the cancelled and for the saved copy, both times with the
    // original's client. Afterwards the saved copy is the selected card.
    EXPECT_EQ(opened, (std::vector<std::string>{"51", "51"}));
    EXPECT_EQ(cards.Binding.SelectedContact_Nr(cards.Core), copy);
    HLSetItemChangedHandler(nullptr);
}

// The printed cards of the client: the columns, each contact's texts with its address type, the mobile number and
// the free letter address, the client's comment under the group; the print command runs the window's print.
TEST_P(ContactCardsDB, PrintedCards) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::ViewContacts});
    Exec("update clients set info = :i where client_nr = :nr", P({{"i", "Zahlt immer pünktlich"}, {"nr", Id(51)}}));
    Exec("update contacts set textualaddress = :t where contact_nr = :nr",
         P({{"t", "Postfach 12\nD-10115 Berlin"}, {"nr", Id(85)}}));
    Commit();
    TCards cards(*this);
    std::vector<bool> printed;
    THLContactCardsServices services;
    services.Print = [&printed](bool preview) {
        printed.push_back(preview);
        return true;
    };
    THLContactCardsCommands commands(cards.List, cards.Binding, cards.Core, services);
    commands.Install();
    EXPECT_FALSE(commands.CheckEnabled(pmccPrint)); // not read yet
    cards.List.MasterClient_Nr = Id(51);
    ASSERT_TRUE(cards.Core.Read());
    // The report's rows come from the statement of the last read, so the cards must have been read
    // before this call. The four rows are the four contacts of client 51.
    const auto dataset = HLContactCardsPrintDataset(*C(), cards.Binding.LastRead);
    ASSERT_EQ(dataset->RowCount(), 4);
    THLContactCardsPrintArgs args;
    // The trailing underscore is there to be removed: the file name ends after the closing
    // bracket.
    args.ClientName = "Alpha GmbH [4711]_";
    EXPECT_EQ(HLContactCardsPrintFileName(args), "Alpha GmbH [4711]");
    auto report = HLContactCardsBuildReport(args, dataset, HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    const std::string text = report->Prepare().PlainText();
    for (const char* expected : {"Kontakte / Adressen",
                                 "Adressart",
                                 "Kontakt",
                                 "Adresse",
                                 "Telefonnummer",
                                 "Faxnummer",
                                 "E-Mail",
                                 "Rechnungsadresse:",
                                 "Clara Zander",
                                 "Einkauf",
                                 "Hafenweg 1",
                                 "Mobilnummer:",
                                 "0171 555",
                                 "Anna Meier",
                                 "10.04.2000",
                                 "030/123 45",
                                 "Postfach 12",
                                 "D-10115 Berlin",
                                 "abel@y.de",
                                 "Bemerkung:",
                                 "Zahlt immer pünktlich"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // An empty statement leads to no report at all, so a caller has to test the result before
    // preparing it.
    EXPECT_FALSE(HLContactCardsBuildReport(args, HLContactCardsPrintDataset(*C(), THLListSQL{}),
                                           HLFRSettingsOf(SysConfiguration)));

    // The command: enabled with rows and the right, through its key as well.
    ASSERT_TRUE(commands.CheckEnabled(pmccPrint));
    // Running the command through the core reaches the Print service once, with the preview flag
    // set.
    cards.Core.ExecuteCommand(pmccPrint);
    EXPECT_EQ(printed, std::vector<bool>{true});
    const std::optional<THLListCommand> key = cards.Core.CommandOfShortcut("Ctrl+P");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Id, pmccPrint);
    // The rows are still loaded here, so the missing right alone disables the command.
    LogIn({});
    EXPECT_FALSE(commands.CheckEnabled(pmccPrint));
}

// Escape during a long read: tested every 100 rows, the cards read so far stay.
TEST_P(ContactCardsDB, EscapeStopsALongRead) {
    if (IsSkipped()) GTEST_SKIP();
    // With 250 new contacts and the one client 52 already has, a full read gives 251 cards. The
    // numbers from 1000 upwards stay clear of the fixture's contacts.
    for (int n = 0; n < 250; ++n)
        Exec("insert into contacts (contact_nr, client_nr, name, contacttype, active, salutation) values (:nr, "
             ":client, :name, 0, 1, 0)",
             P({{"nr", Id(1000 + n)}, {"client", Id(52)}, {"name", "Serie " + std::to_string(1000 + n)}}));
    Commit();
    TCards cards(*this);
    cards.List.MasterClient_Nr = Id(52);
    int tests = 0;
    // The first question, after 100 rows, is answered with no and the second, after 200, with yes.
    // That leaves 200 cards in the tree and the counter at 2.
    cards.Binding.EscapePressed = [&tests] { return ++tests == 2; };
    cards.Core.Read();
    EXPECT_TRUE(cards.Binding.ReadingAborted);
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(cards.Core.Nodes().Root().Children.size(), 200u);
    cards.Binding.EscapePressed = [] { return false; };
    // A new read clears the aborted flag and builds the whole tree again, so nothing of the
    // stopped read remains.
    ASSERT_TRUE(cards.Core.Read());
    EXPECT_FALSE(cards.Binding.ReadingAborted);
    EXPECT_EQ(cards.Core.Nodes().Root().Children.size(), 251u); // with Bodo Brandt
}

} // namespace hl::test::clients
