#pragma once
// The CSV client import on a database at the program's level: clients found by name and updated, new clients
// numbered on from the highest number, contacts written only with a contact value, salutations and titles, the
// comment's line breaks, the target categories, and a line that fails: reported with its line number, its client not
// written at all, the other lines imported.
#include "exchange/HLClientsImportCSV.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::clientsimport {

using patchlevel::Id;

class ClientsImportCSV : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMuster = Id(51), kCat1 = Id(31), kCat2 = Id(32);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("insert into clients (client_nr, clientname, clientid, clientreference, active) values (:nr, 'Muster "
             "GmbH', 100, 'M-1', 1)",
             P({{"nr", kMuster}}));
        for (const auto& [nr, imported, name] : {std::tuple{81, 1, "Alt"}, std::tuple{82, 0, "Von Hand"}})
            Exec(std::string("insert into contacts (contact_nr, client_nr, name, imported) values (:nr, :c, :n, ") +
                     std::to_string(imported) + ")",
                 P({{"nr", Id(nr)}, {"c", kMuster}, {"n", name}}));
        for (const auto& [nr, name] : {std::pair{kCat1, "Kat1"}, std::pair{kCat2, "Kat2"}})
            Exec("insert into clientcategory (clientcategory_nr, categoryname, active) values (:nr, :n, 1)",
                 P({{"nr", nr}, {"n", name}}));
        Exec("insert into clientclientcategory (clientclientcategory_nr, client_nr, clientcategory_nr) values (:nr, "
             ":c, :cat)",
             P({{"nr", Id(41)}, {"c", kMuster}, {"cat", kCat2}}));
        // A contact whose city is "Fehler" cannot be written: the database refuses it in the middle of its line.
        if (GetParam() == hldbSQLite) {
            Exec("create trigger hl_test_fail before update on contacts when new.city = 'Fehler' begin select "
                 "raise(abort, 'Ort abgelehnt'); end");
        } else {
            Exec("create function hl_test_fail() returns trigger as $$ begin if new.city = 'Fehler' then raise "
                 "exception 'Ort abgelehnt'; end if; return new; end $$ language plpgsql");
            Exec("create trigger hl_test_fail before update on contacts for each row execute function "
                 "hl_test_fail()");
        }
        Commit();
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // The rows of a statement, each as its columns joined by "|".
    std::vector<std::string> Rows(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        std::vector<std::string> rows;
        auto q = OpenQuery(sql, params);
        if (!q) return rows;
        for (; !q->Eof(); q->Next()) {
            std::string row;
            for (int i = 0; i < q->FieldCount(); ++i)
                row += (i ? "|" : "") + (q->Fields(i).IsNull() ? std::string("-") : q->Fields(i).AsString());
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_P(ClientsImportCSV, LinesToClientsAndContacts) {
    if (IsSkipped()) GTEST_SKIP();
    THLClientsImportCSV csv;
    // Windows-1252 bytes: "Köln".
    csv.SetBytes("Nr;Firma;Anrede;Titel;Vorname;Nachname;Ort;Kommentar;Feld6\r\n"
                 ";muster gmbh;HERRN;dr.;Max;Muster;K\xF6ln;erste\\nZeile;\r\n"
                 ";Neu AG;Firma;;;;Berlin;;\r\n"
                 "\r\n"
                 ";Nur Name;Frau;Prof.;;;;;\r\n"
                 ";Kaputt KG;;;;;Fehler;;\r\n"
                 ";Letzte GmbH;;;;;;;x6\r\n");
    const int columns[][2] = {{hlciClientname, 1}, {hlciSalutation, 2}, {hlciTitle, 3},   {hlciFirstname, 4},
                              {hlciLastname, 5},   {hlciCity, 6},       {hlciComment, 7}, {hlciUserdef1 + 5, 8}};
    for (const auto& [target, column] : columns) csv.Fields[static_cast<std::size_t>(target)].Column = column;
    csv.CategoryNrs = {kCat1};
    std::vector<int> progress;
    const THLCSVImportResult result = csv.Import(*C(), [&](int line, int last, const std::string&) {
        progress.push_back(line);
        EXPECT_EQ(last, 6);
        return true;
    });
    EXPECT_EQ(result.New, 3);
    EXPECT_EQ(result.Changed, 1);
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_EQ(result.Errors[0].rfind("Zeile 6: ", 0), 0u) << result.Errors[0];
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 4, 5, 6}));

    // Found by name (the name as the file writes it); new ones numbered on from 101, a number for every line.
    EXPECT_EQ(Rows("select clientname, clientid, clientreference, info from clients where storniert is null and "
                   "clientid >= 100 order by clientid"),
              (std::vector<std::string>{"muster gmbh|100|M-1|erste\r\nZeile", "Neu AG|102|-|-", "Nur Name|103|-|-",
                                        "Letzte GmbH|105|-|-"}));
    // The failed line left no client, no contact and no category assignment behind.
    EXPECT_EQ(Count("select count(*) from clients where clientname = 'Kaputt KG'"), 0);
    EXPECT_EQ(Count("select count(*) from contacts where city = 'Fehler'"), 0);
    // The found client's imported contact went; the one written by hand stays; a name or a contact value makes a
    // contact, a salutation or title alone none.
    EXPECT_EQ(Rows("select ct.name, ct.firstname, ct.salutation, ct.title, ct.city, ct.userdefined6, ct.imported, "
                   "ct.description from contacts ct, clients c where ct.client_nr = c.client_nr and c.clientid >= 100 "
                   "order by c.clientid, ct.name"),
              (std::vector<std::string>{"Muster|Max|2|DR.|Köln|-|1|Anschrift", "Von Hand|-|-|-|-|-|0|-",
                                        "Neu AG|-|1|-|Berlin|-|1|Anschrift", "Letzte GmbH|-|0|-|-|x6|1|Anschrift"}));
    // Exactly the target categories.
    EXPECT_EQ(Rows("select cc.categoryname from clientclientcategory ccc, clientcategory cc where "
                   "ccc.clientcategory_nr = cc.clientcategory_nr and ccc.storniert is null and ccc.client_nr = :c",
                   P({{"c", kMuster}})),
              std::vector<std::string>{"Kat1"});
    EXPECT_EQ(Count("select count(*) from clientclientcategory ccc, clients c where ccc.client_nr = c.client_nr and "
                    "ccc.storniert is null and c.clientid >= 101"),
              3);
}

TEST_P(ClientsImportCSV, KeysFilterAndCancel) {
    if (IsSkipped()) GTEST_SKIP();
    THLClientsImportCSV csv;
    csv.FieldnamesIncluded = false;
    csv.Delimiter = 1;
    // Reference (ignoring case) before the number before the name; the filter takes the lines of one city.
    csv.SetBytes("m-1,,Anders,Bonn\n,100,Hundert,bonn\n,,Zweiter,Bonn\n,,Dritter,Köln\n");
    csv.Fields[hlciReference].Column = 0;
    csv.Fields[hlciClientid].Column = 1;
    csv.Fields[hlciClientname].Column = 2;
    csv.Filtername = 3;
    csv.FilterText = "BONN";
    EXPECT_EQ(csv.CountedLines(), 3);
    csv.DontDeleteExistingContacts = true;
    int lines = 0;
    const THLCSVImportResult result = csv.Import(*C(), [&](int, int, const std::string&) { return ++lines < 2; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(result.Changed, 2);
    EXPECT_EQ(result.New, 0);
    EXPECT_EQ(Rows("select clientname from clients where client_nr = :c", P({{"c", kMuster}})),
              std::vector<std::string>{"Hundert"});
    EXPECT_EQ(Count("select count(*) from clients where clientname = 'Zweiter'"), 0); // cancelled before
    EXPECT_EQ(Count("select count(*) from contacts where client_nr = :c", P({{"c", kMuster}})), 2);
}

// A line never finds a client that an earlier line of the same run created: the running number of a later line that
// reaches the number a line gave passes over it, and a name or number repeated in the file makes a client of its own.
TEST_P(ClientsImportCSV, ALaterLineNeverOverwritesAClientOfThisRun) {
    if (IsSkipped()) GTEST_SKIP();
    const int m = Count("select max(clientid) from clients where storniert is null");
    const std::string before = std::to_string(Count("select count(*) from clients"));
    THLClientsImportCSV csv;
    csv.SetBytes("Nr;Name\r\n" + std::to_string(m + 3) + ";Erste GmbH\r\n;Zweite GmbH\r\n;Dritte GmbH\r\n" +
                 ";Vierte GmbH\r\n;Zweite GmbH\r\n");
    csv.Fields[hlciClientid].Column = 0;
    csv.Fields[hlciClientname].Column = 1;
    const THLCSVImportResult result = csv.Import(*C());
    EXPECT_TRUE(result.Errors.empty()) << result.Errors[0];
    EXPECT_EQ(result.New, 5);
    EXPECT_EQ(result.Changed, 0);
    const auto id = [m](int plus) { return std::to_string(m + plus); };
    EXPECT_EQ(Rows("select clientid, clientname from clients where storniert is null and clientid > " +
                   std::to_string(m) + " order by clientid, clientname"),
              (std::vector<std::string>{id(2) + "|Zweite GmbH", id(3) + "|Erste GmbH", id(4) + "|Dritte GmbH",
                                        id(5) + "|Vierte GmbH", id(6) + "|Zweite GmbH"}));
    EXPECT_EQ(Count("select count(*) from clients"), std::stoi(before) + 5);
}

} // namespace hl::test::clientsimport
