// The picker combo boxes: the contact list stays empty without a client and lists the client's contacts once it
// has one, an unknown contact selects nothing, the hint holds the chosen contact's address, phone and e-mail; the
// SQL combo fills and empties through Active, lets its owner rewrite the hint and takes its first entry on Enter
// while nothing is chosen; the price-table list answers the empty GUID while nothing is chosen and offers
// "< Ohne >" without a system price table.
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

#include <QTest>

#include <gtest/gtest.h>

namespace hl {

namespace {

constexpr const char* kZeller = "{C0000000-0000-0000-0000-000000000001}";
constexpr const char* kAdler = "{C0000000-0000-0000-0000-000000000002}";

class PickerCombos : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        fConnection.ExecuteDirect(
            "create table contacts (contact_nr varchar(38), client_nr varchar(38), firstname varchar(40), name "
            "varchar(40), title varchar(20), salutation integer, contacttype integer, description varchar(40), "
            "address1 varchar(40), address2 varchar(40), postcode varchar(10), city varchar(40), country "
            "varchar(40), textaddress varchar(200), email1 varchar(40), email2 varchar(40), phone1 varchar(20), "
            "phone2 varchar(20), mobile varchar(20), active integer, storniert timestamp)");
        fConnection.ExecuteDirect(std::string("insert into contacts (contact_nr, client_nr, firstname, name, "
                                              "contacttype, address1, postcode, city, email1, phone1, active) values "
                                              "('") +
                                  kZeller +
                                  "', '{K1}', 'Zora', 'Zeller', 0, 'Hauptstr. 1', '12345', 'Berlin', "
                                  "'z@example.org', '030 1234', 1), ('" +
                                  kAdler + "', '{K1}', 'Bert', 'Adler', 0, null, null, null, null, null, 1)");
    }

    test::TSQLiteTestDB fDB;
    THLADConnection& fConnection = fDB.Connection;
};

TEST_F(PickerCombos, ContactListOfOneClient) {
    THLContactPickerCombobox combo;
    combo.Core().Connection = &fConnection;
    combo.Open();
    EXPECT_EQ(combo.count(), 0); // no client, no list
    combo.SetClient_Nr("{K1}");
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0).toStdString(), "< Ansprechpartner wählen >");
    EXPECT_NE(combo.itemText(1).toStdString().find("Bert Adler"), std::string::npos);

    combo.SetContact_Nr(kZeller);
    EXPECT_EQ(combo.currentIndex(), 2);
    const std::string hint = combo.toolTip().toStdString();
    EXPECT_NE(hint.find("Hauptstr. 1\n"), std::string::npos) << hint;
    EXPECT_NE(hint.find("\n\nTelefon: 030 1234\n\nE-Mail: z@example.org"), std::string::npos) << hint;
    EXPECT_EQ(hint.back(), 'g'); // nothing trails
    EXPECT_EQ(combo.SelectedEmailAddress(), "z@example.org");

    combo.SetContact_Nr("{C0000000-0000-0000-0000-000000000099}");
    EXPECT_EQ(combo.currentIndex(), -1); // an unknown contact selects nothing
}

TEST_F(PickerCombos, ActiveAndHintEvent) {
    TqdHLSQLComboBoxCustom combo;
    combo.Core().Connection = &fConnection;
    combo.Core().DisplayFieldname = "name";
    combo.Core().Keyfieldname = "contact_nr";
    combo.Core().SQL = "select contact_nr, name from contacts order by name";
    combo.OnGetHinttext = [](const TGUIDRec* selected, std::string& hint) {
        hint = selected ? "Gewählt: " + selected->Text : "nichts";
    };
    EXPECT_FALSE(combo.Active());
    combo.SetActive(true);
    EXPECT_TRUE(combo.Active());
    EXPECT_EQ(combo.count(), 2);
    combo.SetGUID_Nr(kZeller);
    EXPECT_EQ(combo.toolTip().toStdString(), "Gewählt: Zeller");
    combo.SetActive(false);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.GUID_Nr(), "");

    combo.SetActive(true); // nothing chosen: Enter takes the first entry
    ASSERT_EQ(combo.currentIndex(), -1);
    QTest::keyClick(&combo, Qt::Key_Return);
    EXPECT_EQ(combo.GUID_Nr(), kAdler);
    EXPECT_EQ(combo.toolTip().toStdString(), "Gewählt: Adler");
}

TEST_F(PickerCombos, PriceTableListWithoutChoice) {
    THLPricetablePickerCombobox combo;
    combo.Core().Connection = &fConnection;
    EXPECT_EQ(combo.Pricetable_id_Nr(), "{11111111-1111-1111-1111-111111111111}");
    combo.SetShowSystemPricelistWhenEmpty(true); // no system price table here
    EXPECT_EQ(combo.Core().EmptyText, "< Ohne >");
}

} // namespace

} // namespace hl
