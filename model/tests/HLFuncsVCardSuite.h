#pragma once
// The vCard import on a database raised to the program's level: clients and contacts made, refreshed and kept
// apart. One test file per kind instantiates the suite.
#include "model/HLFuncsVCard.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdHLProgress.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace hl::test::vcardimport {

using patchlevel::Id;

const std::string kMe = Id(2);
const std::string kMyWorkgroup = Id(3);

inline std::string Card(const std::string& uid, const std::string& body) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + (uid.empty() ? std::string() : "UID:" + uid + "\r\n") + body +
           "END:VCARD\r\n";
}

const std::string kFirm = "ORG:Müller & Söhne GmbH\r\n"
                          "N:Schäfer;Jürgen;;;\r\n"
                          "FN:Jürgen Schäfer\r\n"
                          "BDAY:1970-01-31\r\n"
                          "TEL;TYPE=WORK:030 1234567\r\n"
                          "TEL;TYPE=CELL:0171 7654321\r\n"
                          "EMAIL:j.schaefer@exa\r\n"
                          " mple.org\r\n"
                          "ADR;TYPE=WORK;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe 1;K=C3=B6ln;;50667;Deutsch=\r\n"
                          "land\r\n"
                          "ADR;TYPE=HOME:;;Nebenweg 2;Bonn;;53111;Deutschland\r\n";

class VCardImport : public pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fMe.UserNr = kMe;
        fMe.MainWorkgroupNr = kMyWorkgroup;
        TDataBuilder(C()).User().Key(kMe).Insert();
        TDataBuilder(C()).Workgroup().Key(kMyWorkgroup).Insert();
        Exec("update clients set clientid = null"); // the rows of a new database count as having no number
    }

    std::string File(const std::string& name, const std::string& text) {
        const std::string path = *fDir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    bool Import(const std::string& path) { return HLImportVCardFile(path, C(), fMe); }

    // The clients not deleted whose name is given.
    std::vector<std::string> Clients(const std::string& name) {
        THLDBParams p;
        p.Add("n", Variant(name));
        std::vector<std::string> out;
        THLDBQueryPtr q =
            HLDBOpenSql(C(), "select client_nr from clients where clientname = :n and storniert is null", p, false);
        for (q->First(); !q->Eof(); q->Next()) out.push_back(q->FieldByName("client_nr").AsString());
        return out;
    }

    // The contacts of the client not deleted.
    int Contacts(const std::string& clientNr, const std::string& condition = std::string()) {
        THLDBParams p;
        p.Add("c", Variant(clientNr));
        return Count("select count(*) from contacts where client_nr = :c and storniert is null" + condition, p);
    }

    std::string ContactColumn(const std::string& clientNr, const std::string& column) {
        THLDBParams p;
        p.Add("c", Variant(clientNr));
        return HLDBOpenSQLFieldValue(C(),
                                     "select " + column + " from contacts where client_nr = :c and storniert is null",
                                     p, std::string(), std::string(), true);
    }

    THLUserContext fMe;
};

// A card of an organisation with a person: the client after the organisation, one contact after the person with the
// first address, e-mail address and number and the birthday.
TEST_P(VCardImport, FirmWithPerson) {
    ASSERT_TRUE(Import(File("firm.vcf", Card("uid-1", kFirm))));
    const auto clients = Clients("Müller & Söhne GmbH");
    ASSERT_EQ(clients.size(), 1u) << FailedLevels();
    const std::string& c = clients[0];
    EXPECT_EQ(Column("clients", "client_nr", "clientreference", c), "uid-1");
    EXPECT_EQ(Column("clients", "client_nr", "clientid", c), "1");
    EXPECT_EQ(Rows("clients", "client_nr", c, " and active = 1 and relationstate = 1"), 1);
    EXPECT_EQ(Column("clients", "client_nr", "creator_nr", c), kMe);
    EXPECT_EQ(Column("clients", "client_nr", "created_workgroup_nr", c), kMyWorkgroup);
    ASSERT_EQ(Contacts(c), 1);
    EXPECT_EQ(Contacts(c, " and imported = 1 and active = 1 and contacttype = 0 and salutation = 0"), 1);
    const std::pair<const char*, const char*> expected[] = {
        {"name", "Jürgen Schäfer"},
        {"description", "Anschrift"},
        {"phone1", "030 1234567"},
        {"email1", "j.schaefer@example.org"},
        {"address1", "Hauptstraße 1"},
        {"city", "Köln"},
        {"zip", "50667"},
        {"country", "Deutschland"},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(ContactColumn(c, column), value) << column;
    THLDBParams p;
    p.Add("c", Variant(c));
    THLDBQueryPtr q = HLDBOpenSql(C(), "select birthday from contacts where client_nr = :c", p, false);
    q->First();
    EXPECT_NEAR(q->FieldByName("birthday").AsFloat(), EncodeDate(1970, 1, 31), 1e-6);
}

// The same card imported again refreshes its client and replaces the imported contact; a contact entered by hand
// stays.
TEST_P(VCardImport, SameCardTwice) {
    ASSERT_TRUE(Import(File("a.vcf", Card("uid-2", kFirm))));
    const std::string c = Clients("Müller & Söhne GmbH").at(0);
    TDataBuilder(C()).Contact(c).Key(Id(50)).Name("von Hand").Set("imported", 0).Insert();
    ASSERT_TRUE(Import(File("b.vcf", Card("uid-2", "ORG:Neuer Name AG\r\nTEL:0221 1\r\n"))));
    EXPECT_TRUE(Clients("Müller & Söhne GmbH").empty());
    ASSERT_EQ(Clients("Neuer Name AG"), std::vector<std::string>{c}) << "no second client";
    EXPECT_EQ(Contacts(c), 2);
    EXPECT_EQ(Contacts(c, " and imported = 1 and phone1 = '0221 1'"), 1) << "the old imported contact is replaced";
    EXPECT_EQ(Contacts(c, " and imported = 0"), 1);
}

// A client whose reference merely equals a card's UID is not the card's client: it keeps its name and its imported
// contacts, and the card makes a client of its own. A deleted client of the card is not revived: the next import
// makes a new one, and that one is refreshed afterwards.
TEST_P(VCardImport, OnlyTheClientTheImportMadeIsRefreshed) {
    const std::string victim = Id(60);
    TDataBuilder(C()).Client().Key(victim).Name("+SUM(1;2)").Set("clientreference", Variant("K-1001")).Insert();
    TDataBuilder(C()).Contact(victim).Key(Id(61)).Name("Echter Kontakt").Set("imported", 1).Insert();
    const std::string card = Card("K-1001", "ORG:Umbenannt durch vCard\r\nFN:Fremder\r\nEMAIL:evil@example.com\r\n");
    ASSERT_TRUE(Import(File("k.vcf", card)));
    EXPECT_EQ(Column("clients", "client_nr", "clientname", victim), "+SUM(1;2)");
    EXPECT_EQ(Contacts(victim, " and name = 'Echter Kontakt'"), 1);
    EXPECT_EQ(Contacts(victim), 1);
    const auto made = Clients("Umbenannt durch vCard");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(made[0], victim);
    EXPECT_EQ(Column("clients", "client_nr", "clientreference", made[0]), "K-1001");

    Insert("update clients set storniert = date_created where client_nr = :c", {{"c", made[0]}});
    ASSERT_TRUE(Import(File("k2.vcf", card)));
    const auto again = Clients("Umbenannt durch vCard");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0], made[0]);
    ASSERT_TRUE(Import(File("k3.vcf", Card("K-1001", "ORG:Dritter Name\r\n"))));
    EXPECT_EQ(Clients("Dritter Name"), again);
    EXPECT_EQ(Column("clients", "client_nr", "clientname", victim), "+SUM(1;2)");
}

// Cards without UID make a client each; a card with a name only makes a client without contact; a card without any
// name imports nothing but counts as read.
TEST_P(VCardImport, CardsWithoutUidNameOnlyAndNoName) {
    const std::string person = Card("", "N:Meier;Eva;;;\r\nEMAIL:eva@example.org\r\n");
    ASSERT_TRUE(Import(File("p1.vcf", person)));
    ASSERT_TRUE(Import(File("p2.vcf", person)));
    const auto twins = Clients("Meier, Eva");
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(ContactColumn(twins[0], "name"), "Eva Meier");
    EXPECT_EQ(Rows("clients", "client_nr", twins[0], " and clientreference is null"), 1);

    ASSERT_TRUE(Import(File("n.vcf", Card("uid-3", "N:Nur;Name;;;\r\n"))));
    const auto only = Clients("Nur, Name");
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(Contacts(only[0]), 0);

    const int before = Count("select count(*) from clients");
    EXPECT_TRUE(Import(File("empty.vcf", Card("uid-4", "TEL:1\r\n"))));
    EXPECT_EQ(Count("select count(*) from clients"), before);
}

// A batch: a file that is no card shows the error and does not count, a missing file does not count, the others are
// imported; a stop after a file counts it and keeps the folder of the file before.
TEST_P(VCardImport, Batch) {
    std::filesystem::create_directories(*fDir / "eins");
    std::filesystem::create_directories(*fDir / "zwei");
    const std::vector<std::string> paths = {File("eins/a.vcf", Card("", "ORG:A\r\n")),
                                            File("zwei/kaputt.vcf", "kein vCard-Text\r\n"), (*fDir / "fehlt.vcf"),
                                            File("zwei/b.vcf", Card("", "ORG:B\r\n"))};
    std::string folder;
    EXPECT_EQ(HLImportVCardFiles(paths, C(), fMe, nullptr, folder), 2);
    EXPECT_EQ(folder, *fDir / "zwei");
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].Caption, "vCard-Import");
    EXPECT_EQ(fDialogs->Shown[0].Text.rfind("Fehler beim Einlesen der Datei: " + paths[1] + "\r\n\r\n", 0), 0u)
        << fDialogs->Shown[0].Text;

    folder.clear();
    const std::vector<std::string> five(5, paths[0]);
    int asked = 0;
    EXPECT_EQ(HLImportVCardFiles(
                  five, C(), fMe,
                  [&](std::size_t index, const std::string&) {
                      ++asked;
                      return index < 1;
                  },
                  folder),
              2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(folder, *fDir / "eins");
    EXPECT_EQ(Clients("A").size(), 3u);
}

} // namespace hl::test::vcardimport

namespace hl::test::vcardimport {

// A progress window that is cancelled while the second file is imported, and keeps what it showed.
class TCancellingProgress : public THLHeadlessProgress {
public:
    explicit TCancellingProgress(std::vector<std::string>& shown) : fShown(shown) {}
    void SetPosition(int position) override {
        THLHeadlessProgress::SetPosition(position);
        if (position == 1) Cancel();
    }
    void SetText2(const std::string& text) override {
        THLHeadlessProgress::SetText2(text);
        fShown.push_back(Caption() + "|" + Text1() + "|" + text + "|" + std::to_string(Max()));
    }

private:
    std::vector<std::string>& fShown;
};

// The client list's import: the chooser's title, filter and folder, one progress line per file, and a cancel during
// the second of five files stops after it with both counted.
TEST_P(VCardImport, ImportFromTheChosenFilesUnderTheProgressWindow) {
    std::vector<std::string> shown;
    HLSetProgressWindowFactory([&](THLDialogOwner, const std::string& caption, int max) {
        auto window = std::make_unique<TCancellingProgress>(shown);
        window->SetCaption(caption);
        window->SetMax(max);
        return std::unique_ptr<TQDHLProgress>(std::move(window));
    });
    const std::string card = File("k.vcf", Card("", "ORG:K\r\n"));
    std::string title, filter, folder;
    const int count =
        HLImportVCards(nullptr, C(), fMe, [&](const std::string& t, const std::string& f, const std::string& d) {
            title = t;
            filter = f;
            folder = d;
            return std::vector<std::string>(5, card);
        });
    HLSetProgressWindowFactory(nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(title, "vCard(s) importieren");
    EXPECT_EQ(filter, "vCard-Datei (*.vcf)|*.vcf|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(folder, GetDesktopDir());
    EXPECT_EQ(shown, (std::vector<std::string>{"Kundenimport aus vCard|Importiere vCard ...|Datei: k.vcf|4",
                                               "Kundenimport aus vCard|Importiere vCard ...|Datei: k.vcf|4"}));
    EXPECT_EQ(Clients("K").size(), 2u);
    EXPECT_EQ(HLImportVCards(nullptr, C(), fMe, [](auto&&...) { return std::vector<std::string>(); }), 0)
        << "cancelled file dialog";
}

} // namespace hl::test::vcardimport
