// labels: unit
// The contact list model without a database: the address, phone and e-mail texts, the user parameters, the group
// and criteria texts and the sort order.
#include "core/HLDateTime.h"
#include "screens/clients/HLTreeContactList.h"
#include "screens/clients/HLTreeContacts.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// One contact is changed step by step down to the end of this test, so an expectation depends on
// the fields set above it. The table cases work on copies and leave it untouched.
TEST(TreeContactList, AddressPhoneAndEmailTexts) {
    THLContactTexts c;
    c.clientname = "Alpha";
    c.address1 = "Weg 1";
    c.zip = "10115";
    c.city = "Berlin";
    c.country = "DE";
    const struct {
        const char* Name;
        void (*Set)(THLContactTexts&);
        const char* Expected;
    } cases[] = {
        {"zip and city on one part", nullptr, "Weg 1; 10115 Berlin; DE"},
        {"city without zip", [](THLContactTexts& t) { t.zip.clear(); }, "Weg 1; Berlin; DE"},
        {"textual address", [](THLContactTexts& t) { t.textualaddress = "Postfach 9\r\nBerlin"; },
         "Postfach 9; Berlin"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        THLContactTexts t = c;
        // The first case has no setter and checks the base contact as it stands.
        if (k.Set) k.Set(t);
        EXPECT_EQ(HLContactAddressText(t, "; "), k.Expected);
    }
    c.lastname = "Muster";
    c.firstname = "Max";
    c.address1 = "\"Haus\"";
    // With the three flags set, client name and person go ahead of the street, and a slash goes
    // before each quote: "Haus" comes out as /"Haus/".
    EXPECT_EQ(HLContactAddressText(c, "; ", true, true, true), "Alpha; Max Muster; /\"Haus/\"; 10115 Berlin; DE");
    c.clientnameaddress = "Alpha Bau";
    // A filled clientnameaddress takes the place of clientname. With just the first flag set the
    // person stays out and the quotes stay plain.
    EXPECT_EQ(HLContactAddressText(c, ",", true), "Alpha Bau,\"Haus\",10115 Berlin,DE");
    c.phone1 = "030 1";
    // A blank mobile number counts as empty, so no "(M)" part is expected.
    c.mobile = " ";
    EXPECT_EQ(HLContactPhoneText(c), "030 1");
    c.mobile = "0171";
    c.phone2 = "030 2";
    EXPECT_EQ(HLContactPhoneText(c), "030 1 / 030 2 / (M) 0171");
    c.phone1.clear();
    c.phone2.clear();
    EXPECT_EQ(HLContactPhoneText(c), "(M) 0171");
    c.email2 = "b@x";
    EXPECT_EQ(HLContactEmailText(c), "b@x");
    c.email1 = "a@x";
    EXPECT_EQ(HLContactEmailText(c), "a@x / b@x");
}

TEST(TreeContactList, UserParamsTextsAndOrder) {
    TqdMemIniFile store;
    store.WriteString("S", "GroupBy", "20");
    store.WriteString("S", "DuplicatesCriterias", "0");
    TqdHLTreeContactListBase list;
    list.ReadUserparams(store, "S");
    EXPECT_EQ(list.GroupBy, hlgbctDuplicates); // beyond the last grouping: the duplicate check
    // The stored 0 comes out as two criteria, client and name, and not as an empty set.
    EXPECT_EQ(list.DuplicatesCriteriasText(), "Kunde, Name");
    EXPECT_EQ(list.GroupByText(), "Dublettenprüfung");
    // The group order leads; the name sort is part of it already.
    const std::string order = list.GetSQLSortOrder();
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(order.rfind("c.clientname,ct.name, ct.firstname, ct.salutation", 0), 0u) << order;
    // The second search starts one character after the first hit; npos means that the name column
    // does not come twice.
    EXPECT_EQ(order.find("ct.name", order.find("ct.name") + 1), std::string::npos) << order;
    // Assigned with the e-mail first, yet the text read back starts with the phone: the order of
    // the assignment does not matter.
    list.DuplicatesCriterias = {hldpctEmail, hldpctPhone};
    list.WriteUserparams(store, "S");
    TqdHLTreeContactListBase read;
    read.ReadUserparams(store, "S");
    EXPECT_EQ(read.DuplicatesCriteriasText(), "Telefon, E-Mail");
    // Stored criteria count only under the duplicate check.
    store.WriteString("S", "GroupBy", "2");
    // The same object is read again while the store still holds the criteria written above, so
    // this also shows that the earlier ones are dropped.
    read.ReadUserparams(store, "S");
    EXPECT_TRUE(read.DuplicatesCriterias.Empty());
    EXPECT_EQ(read.GroupByText(), "Ort");
    THLTreeColumns columns;
    read.DeclareColumns(columns);
    // An assertion and not an expectation: with too few columns the indexing below would run out
    // of range.
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(kHLContactListColumnCount));
    EXPECT_EQ(columns[hlctName].Caption, "Name");
    EXPECT_TRUE(columns[hlctDateCreated].Visible);
    EXPECT_FALSE(columns[hlctCreatedBy].Visible);
}

// The texts of a contact's record: the number to dial, the address to send to and the contact's summary.
TEST(ContactListTexts, DialSendAndSummary) {
    TContactListRec r;
    EXPECT_EQ(HLContactPhoneToDial(r), "");
    EXPECT_EQ(HLContactEmailToSend(r), "");
    r.phone2 = " 030 1 ";
    r.mobile = "0170";
    r.email2 = " b@x.de";
    // phone1 is empty, so phone2 is taken before mobile, and its outer blanks are cut off.
    EXPECT_EQ(HLContactPhoneToDial(r), "030 1");
    EXPECT_EQ(HLContactEmailToSend(r), "b@x.de");
    r.email1 = "a@x.de";
    EXPECT_EQ(HLContactEmailToSend(r), "a@x.de");
    r.itemdate = EncodeDate(2024, 3, 5);
    r.contacttype = 1;
    r.clientnameaddress = "Alpha Logistik";
    r.description = "Einkauf";
    r.contactname = "Herr Max Muster";
    r.address1 = "Weg 1";
    r.zip = "10115";
    r.city = "Berlin";
    r.fax = "030 9";
    // The summary keeps the blanks of the fields as stored, unlike the two texts above: " 030 1 "
    // leads to two spaces after "Telefon:" and two before the slash.
    EXPECT_EQ(HLContactSummaryText(r),
              "Erfasst: 05.03.2024\r\n\r\nRechnungsadresse\r\n\r\nKunde: Alpha Logistik\r\n\r\nEinkauf\r\nHerr Max "
              "Muster\r\n\r\nWeg 1\r\n10115 Berlin\r\n\r\nTelefon:  030 1  / (M) 0170\r\n\r\nFax: 030 9\r\nE-Mail: "
              "a@x.de /  b@x.de\r\n\r\n");
}

} // namespace
// How the broadcast is answered.
TEST(ContactListItemChange, Actions) {
    using A = THLRecordListChangeAction;
    const struct {
        bool Visible;
        THLItemType Type;
        THLItemChangedState State;
        // Empty braces stand for no action; flags left out of a row keep their defaults.
        A Expected;
    } cases[] = {
        {false, hlitContact, hlicsDelete, {}},
        {true, hlitContact, hlicsHandled, {}},
        {true, hlitProject, hlicsDelete, {}},
        {true, hlitClient, hlicsNew, {}},
        {true, hlitClient, hlicsDelete, {hlrlRemoveClient}},
        {true, hlitContact, hlicsDelete, {hlrlRemoveNode}},
        {true, hlitContact, hlicsRereadList, {hlrlReread}},
        {true, hlitContact, hlicsGoto, {hlrlGoto}},
        {true, hlitContact, hlicsDisplayStatus, {hlrlDisplayStatus}},
        {true, hlitContact, hlicsUpdateColumnHeaderUserdefs, {hlrlUpdateUserdefs}},
        {true, hlitContact, hlicsUpdateAndSelect, {hlrlRefreshRecord, true, true, true}},
        {true, hlitContact, hlicsUpdateAndKeepSelection, {hlrlRefreshRecord, true, false, false}},
        {true, hlitContact, hlicsNew, {hlrlRefreshRecord, true, true, false}},
    };
    // The rows have no names, so a failure prints the type and the state to identify the row.
    for (const auto& c : cases)
        EXPECT_EQ(HLRecordListChangeAction(kHLContactsListKind, c.Visible, true, c.Type, c.State), c.Expected)
            << c.Type << " " << static_cast<int>(c.State);
}

} // namespace hl
