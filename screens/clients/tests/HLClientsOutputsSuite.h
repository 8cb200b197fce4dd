#pragma once
// The client list's outputs on a database at the program's level: the export rows per client and contact, the
// CSV and XML files, the e-mail distribution list for the BCC field and the map script with every address escaped.
#include "screens/clients/HLClientsExport.h"
#include "screens/clients/tests/HLClientsFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace hl::test::clients {

class ClientsOutputsDB : public ClientsDB {
protected:
    void SetUp() override {
        ClientsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A second contact of Alpha with the same address, a contact of Beta without "@", a deleted one of Epsilon.
        for (const auto& [nr, client, mail, deleted] :
             {std::tuple{83, 51, "a@x.de", false}, std::tuple{85, 52, "ohne-at", false},
              std::tuple{84, 56, "e@x.de", true}})
            Exec(std::string("insert into contacts (contact_nr, client_nr, email1, storniert) values (:nr, :c, :m, ") +
                     (deleted ? ":now" : "null") + ")",
                 P({{"nr", Id(nr)}, {"c", Id(client)}, {"m", mail}}));
        Exec("update contacts set textualaddress = :t where contact_nr = :nr",
             P({{"t", "Haus \"A\"</script>\r\nBerlin"}, {"nr", Id(81)}}));
        Commit();
    }
};

TEST_P(ClientsOutputsDB, ExportRowsPerContact) {
    if (IsSkipped()) GTEST_SKIP();
    const THLListSQL sql = HLClientsExportSQL({Id(51), Id(52), Id(53), Id(56)});
    auto q = OpenQuery(sql.SQL, sql.Params);
    ASSERT_NE(q, nullptr);
    std::vector<std::string> rows;
    for (; !q->Eof(); q->Next()) {
        std::string contact = q->FieldByName("contact_nr").AsString();
        for (int n = 80; n < 90; ++n)
            if (contact == Id(n)) contact = std::to_string(n);
        std::string client = q->FieldByName("client_nr").AsString();
        for (int n = 50; n < 60; ++n)
            if (client == Id(n)) client = std::to_string(n);
        rows.push_back(client + "/" + contact);
    }
    std::sort(rows.begin(), rows.end());
    // Two contacts, one, none (one row without contact), only a deleted one (no row).
    EXPECT_EQ(rows, (std::vector<std::string>{"51/81", "51/83", "52/82", "52/85", "53/"}));

    // The CSV file of the list's last statement: a heading and a line per row.
    SetSecuritylevel(4);
    TqdHLTreeClientsBase list(Environment());
    std::string file = *fDir / "kunden.csv";
    THLClientsExportContext context;
    context.Silent = true;
    EXPECT_FALSE(HLClientsExportToFile(*C(), THLListSQL{}, exCSV, file, false, context)); // never read
    EXPECT_FALSE(HLClientsExportToFile(*C(), list.BuildSQL(), exClipboard, file, false, context));
    // The XML data file of the clients table: the listed clients with contacts, no deleted one.
    std::string xml = *fDir / "kunden.xml";
    ASSERT_TRUE(HLClientsExportToFile(*C(), list.BuildSQL(), exXML, xml, false, context));
    {
        std::ifstream x(xml, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(x)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("<clients>"), std::string::npos) << text.substr(0, 300);
        for (const char* name : {"Alpha GmbH", "Beta AG", "Gamma KG"})
            EXPECT_NE(text.find(name), std::string::npos) << name;
        for (const char* name : {"Delta", "Epsilon"}) EXPECT_EQ(text.find(name), std::string::npos) << name;
    }
    ASSERT_TRUE(HLClientsExportToFile(*C(), list.BuildSQL(), exCSV, file, false, context));
    std::ifstream in(file, std::ios::binary);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, 1 + 5);
    list.FilterText = "niemand";
    EXPECT_FALSE(HLClientsExportToFile(*C(), list.BuildSQL(), exCSV, file, false, context)); // an empty list
    // A cancelled options dialog writes no workbook.
    context.ShowOptions = [](THLExportOptions& options) {
        EXPECT_EQ(options.exporttitle, "Kunden");
        EXPECT_EQ(options.Columns.at("PHONE1")->DisplayName, "Telefon 1");
        EXPECT_FALSE(options.Columns.at("USERDEFINED3")->Visible);
        return false;
    };
    list.FilterText.clear();
    EXPECT_FALSE(HLClientsExportToFile(*C(), list.BuildSQL(), exExcel, file, false, context));
}

TEST_P(ClientsOutputsDB, DistributionListAndMapScript) {
    if (IsSkipped()) GTEST_SKIP();
    // Only the first address with "@" counts; the same address twice stays twice.
    EXPECT_EQ(HLBuildEmailDistributionList(*C(), {Id(51), Id(52)}), "a@x.de , a@x.de");
    EXPECT_EQ(HLBuildEmailDistributionList(*C(), {Id(56)}), "");
    std::string copied = "-";
    EXPECT_FALSE(HLClientsEmailDistributionCommand(*C(), {}, [&](const std::string& t) { copied = t; }));
    EXPECT_EQ(copied, "-");
    EXPECT_TRUE(HLClientsEmailDistributionCommand(*C(), {Id(51)}, [&](const std::string& t) { copied = t; }));
    EXPECT_EQ(copied, "a@x.de , a@x.de");
    EXPECT_EQ(fDialogs->Captions().back(), "E-Mail-Verteiler erzeugt");

    // Every value escaped as a script string (the address as the address helper joins it: postcode, blank, city);
    // no check marks: every client with contacts.
    const std::string head = " latlngbounds = new google.maps.LatLngBounds();\r\n";
    EXPECT_EQ(HLClientsMapMarkersScript(*C(), {}),
              head + "\r\nshowAddress(\"Haus \\\"A\\\"\\u003c/script\\u003e,Berlin\",false);" +
                  "\r\nshowAddress(\" Hamburg\",false);");
    EXPECT_EQ(HLClientsMapMarkersScript(*C(), {Id(52)}), head + "\r\nshowAddress(\" Hamburg\",false);");
}

} // namespace hl::test::clients
