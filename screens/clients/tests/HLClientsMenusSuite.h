#pragma once
// The client list's menus from the database: the currency filter's currencies (clients without price table), the
// telephone and e-mail items of a client's contacts with their data, the main-contact items with the current one
// checked, and the main contact stored for the focused client and shown in its row.
#include "screens/clients/HLClientsMenus.h"
#include "screens/clients/tests/HLClientsFixture.h"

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
    THLUserContextScope scope(fUser);
    fUser.Rights = {hlrights::SeeClientsOfCompany, hlrights::EditClient};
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

} // namespace hl::test::clients
