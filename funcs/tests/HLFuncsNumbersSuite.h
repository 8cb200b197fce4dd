#pragma once
// Business numbers on a database raised to the program's level: SQLite in a temporary folder, or the test servers
// named by HL_TEST_<KIND>_*. One test file per kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsNumbers.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>

namespace hl::test::numbers {

using hl::test::patchlevel::Id;

class Numbers : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int client : {1, 2}) Data().Client().Key(Id(client)).Name("c").Insert();
    }

    THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }
    void Invoice(const std::string& number, bool deleted) {
        Data().Invoice().Key(Id(++fNext)).Number(number).CancelledIf(deleted).Insert();
    }
    void Quote(const std::string& number, bool deleted) {
        Data().Quote().Key(Id(++fNext)).Set("quotenumber", number).CancelledIf(deleted).Insert();
    }
    void Project(const std::string& nr, const std::string& parent, const std::string& name, const std::string& number,
                 const std::string& client, bool deleted = false, bool archived = false) {
        auto row = Data().Project(client).Key(nr).Parent(parent).Name(name).Number(number).CancelledIf(deleted);
        if (archived) row.Now("archived");
        row.Insert();
    }
    TDataBuilder Data() { return TDataBuilder(C()); }
    void SetCounters(int invoice, int quote) {
        Exec("update {id system} set invoice_next_number = :i, quote_next_number = :q",
             P({{"i", Variant(std::int64_t(invoice))}, {"q", Variant(std::int64_t(quote))}}));
    }
    std::unique_ptr<THLADConnection> SecondConnection() {
        auto c = Open(fParams);
        if (fKind == hldbPostgreSQL) c->ExecuteDirect("set search_path to " + fOwnName);
        return c;
    }

    int fNext = 100;
    TSysConfiguration fSettings;
};

// The first free number from the stored counter on: numbers of deleted records are free, the counter is filled to
// the width and never cut.
TEST_P(Numbers, NextInvoiceAndQuoteNumbers) {
    struct Row {
        int Counter, Width;
        std::string Prefix;
        std::vector<std::string> Live, Deleted;
        std::string Number;
        int Next;
    };
    const Row rows[] = {
        {7, 4, "P", {"P0007", "P0008"}, {"P0009"}, "P0009", 9},
        {12345, 3, "P", {}, {}, "P12345", 12345},
        {5, 0, "", {"5", "6"}, {}, "7", 7},
        {5, 2, "2026-", {"2026-05", "5"}, {"2026-06"}, "2026-06", 6},
    };
    for (bool invoices : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.Number + (invoices ? " invoice" : " quote"));
            Exec("delete from invoices");
            Exec("delete from quotes");
            SetCounters(row.Counter, row.Counter);
            fSettings.invoice_prefix = fSettings.quote_prefix = row.Prefix;
            fSettings.invoice_leading_zeros = fSettings.quote_leading_zeros = row.Width;
            for (const auto& n : row.Live) invoices ? Invoice(n, false) : Quote(n, false);
            for (const auto& n : row.Deleted) invoices ? Invoice(n, true) : Quote(n, true);
            if (invoices) {
                EXPECT_EQ(HLReadInvoiceNextNumber(*C()), row.Counter);
                EXPECT_EQ(HLGetNextInvoicenumber(*C(), &fSettings), row.Number);
                EXPECT_EQ(HLGetNextInvoiceCounter(*C(), &fSettings), row.Next);
                EXPECT_TRUE(HLUpdateInvoiceNextNumber(*C(), &fSettings));
                EXPECT_EQ(HLReadInvoiceNextNumber(*C()), row.Next);
                EXPECT_EQ(HLReadQuoteNextNumber(*C()), row.Counter);
            } else {
                EXPECT_EQ(HLReadQuoteNextNumber(*C()), row.Counter);
                EXPECT_EQ(HLGetNextQuotenumber(*C(), &fSettings), row.Number);
                EXPECT_EQ(HLGetNextQuoteCounter(*C(), &fSettings), row.Next);
                EXPECT_TRUE(HLUpdateQuoteNextNumber(*C(), &fSettings));
                EXPECT_EQ(HLReadQuoteNextNumber(*C()), row.Next);
                EXPECT_EQ(HLReadInvoiceNextNumber(*C()), row.Counter);
            }
        }
    }
}

// The prefix and width are those of the settings the caller gives (its window's), never the program's: with the
// program started and its settings holding other ones, the numbers follow the given settings, and without settings
// they have no prefix and no leading zeros.
TEST_P(Numbers, NumbersFollowTheGivenSettingsNotTheProgramsOwn) {
    SetCounters(7, 3);
    TProgramStart start(*C());
    start.WriteSystemSettings([](TSysConfiguration& s) {
        s.invoice_prefix = "P";
        s.invoice_leading_zeros = 4;
        s.quote_prefix = "Q";
        s.quote_leading_zeros = 4;
    });
    ASSERT_NE(SysConfiguration, nullptr);
    ASSERT_EQ(SysConfiguration->invoice_prefix, "P");
    TSysConfiguration window;
    ASSERT_TRUE(window.ReadConfig(true, C()));
    window.invoice_prefix = "R";
    window.invoice_leading_zeros = 2;
    window.quote_prefix = "A";
    window.quote_leading_zeros = 3;
    struct Row {
        const char* Name;
        const TSysConfiguration* Settings;
        std::string Invoice, Quote;
    };
    const Row rows[] = {
        {"the window's settings", &window, "R07", "A003"},
        {"no settings", nullptr, "7", "3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(HLGetNextInvoicenumber(*C(), row.Settings), row.Invoice);
        EXPECT_EQ(HLGetNextQuotenumber(*C(), row.Settings), row.Quote);
    }
    int counter = 0;
    EXPECT_EQ(HLIssueNextInvoicenumber(*C(), &window, &counter), "R07");
    EXPECT_EQ(HLIssueNextQuotenumber(*C(), nullptr), "3");
}

// Issuing hands out the first free number and stores the counter past it, so the next issue gives another number;
// storing the counter afterwards (once the invoice is saved) keeps it moving forward.
TEST_P(Numbers, IssueReservesTheNumber) {
    SetCounters(7, 3);
    fSettings.invoice_prefix = "R";
    fSettings.invoice_leading_zeros = 3;
    fSettings.quote_prefix = "A";
    fSettings.quote_leading_zeros = 2;
    Invoice("R008", false);
    int counter = 0;
    EXPECT_EQ(HLIssueNextInvoicenumber(*C(), &fSettings, &counter), "R007");
    EXPECT_EQ(counter, 7);
    EXPECT_EQ(HLIssueNextInvoicenumber(*C(), &fSettings, &counter), "R009");
    EXPECT_EQ(counter, 9);
    EXPECT_EQ(HLReadInvoiceNextNumber(*C()), 10);
    Invoice("R009", false);
    EXPECT_TRUE(HLUpdateInvoiceNextNumber(*C(), &fSettings));
    EXPECT_EQ(HLReadInvoiceNextNumber(*C()), 10);
    EXPECT_EQ(HLIssueNextQuotenumber(*C(), &fSettings), "A03");
    EXPECT_EQ(HLReadQuoteNextNumber(*C()), 4);
    EXPECT_FALSE(C()->InTransaction());
}

// Two callers on two connections issue numbers at the same time: every number is handed out once, and the counter
// ends after the last one. The second variant issues inside the caller's transaction and stores the invoice there.
TEST_P(Numbers, ConcurrentCallersNeverShareANumber) {
    constexpr int kPerThread = 15;
    for (bool withInsert : {false, true}) {
        SCOPED_TRACE(withInsert ? "issue and insert in the caller's transaction" : "issue alone");
        Exec("delete from invoices");
        SetCounters(1, 1);
        fSettings.invoice_prefix = "C";
        fSettings.invoice_leading_zeros = 4;
        Commit();
        auto second = SecondConnection();
        std::vector<std::string> issued[2];
        std::vector<std::string> errors[2];
        auto run = [&](int index, THLADConnection* c) {
            for (int i = 0; i < kPerThread; ++i) {
                try {
                    std::string number;
                    // inside the caller's transaction a lost lock race fails the issue: the caller starts again
                    for (int attempt = 0; attempt < 40 && number.empty(); ++attempt) {
                        if (withInsert) c->StartTransaction();
                        number = HLIssueNextInvoicenumber(*c, &fSettings);
                        if (number.empty() && c->InTransaction()) c->Rollback();
                    }
                    if (withInsert) {
                        THLDBParams p;
                        p.Add("nr", Variant(Id(1000 + index * 100 + i)));
                        p.Add("number", Variant(number));
                        std::int64_t rows = 0;
                        HLDBExecuteParams("insert into invoices (invoice_nr, invoicenumber) values (:nr, :number)",
                                          rows, c, p);
                        c->Commit();
                    }
                    issued[index].push_back(number);
                } catch (const std::exception& e) {
                    errors[index].push_back(e.what());
                    if (c->InTransaction()) c->Rollback();
                }
            }
        };
        std::thread a(run, 0, C());
        std::thread b(run, 1, second.get());
        a.join();
        b.join();
        EXPECT_TRUE(errors[0].empty() && errors[1].empty()) << (errors[0].empty() ? errors[1][0] : errors[0][0]);
        std::set<std::string> all;
        for (const auto& list : issued)
            for (const auto& n : list) {
                EXPECT_FALSE(n.empty());
                EXPECT_TRUE(all.insert(n).second) << n << " handed out twice";
            }
        EXPECT_EQ(static_cast<int>(all.size()), 2 * kPerThread);
        EXPECT_EQ(*all.begin(), "C0001");
        EXPECT_EQ(*all.rbegin(), Format("C%.4d", 2 * kPerThread));
        EXPECT_EQ(HLReadInvoiceNextNumber(*C()), 2 * kPerThread + 1);
        if (withInsert) {
            EXPECT_EQ(Count("select count(*) from invoices"), 2 * kPerThread);
        }
        second->Close();
    }
}

// Another live record with the number: the own record and deleted ones do not count; quotes answer false for an
// empty number or own identifier, invoices count every record then.
TEST_P(Numbers, InvoiceAndQuoteNumberTaken) {
    Invoice("R-1", false); // Id(101)
    Invoice("R-2", true);
    Quote("A-1", false); // Id(103)
    struct Row {
        bool Invoices;
        std::string Number, Own;
        bool Taken;
    };
    const Row rows[] = {
        {true, "R-1", Id(1), true},  {true, " R-1 ", Id(1), true}, {true, "R-1", Id(101), false},
        {true, "R-1", "", true},     {true, "R-2", Id(1), false},  {true, "R-3", "", false},
        {false, "A-1", Id(1), true}, {false, "A-1", "", false},    {false, "A-1", Id(103), false},
        {false, "", Id(1), false},   {false, "A-2", Id(1), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Number + "/" + row.Own);
        EXPECT_EQ(row.Invoices ? HLInvoicenumberExists(row.Number, row.Own, *C())
                               : HLQuotenumberExists(row.Number, row.Own, *C()),
                  row.Taken);
    }
}

// Project names are unique per client and level, numbers over all live projects; the message only when asked.
TEST_P(Numbers, ProjectNameAndNumberTaken) {
    const std::string clientA = Id(1), clientB = Id(2), top = Id(10), top2 = Id(11), sub = Id(12);
    Project(top, top, "Alpha", "100", clientA);
    Project(top2, top2, "Beta", "101", clientA);
    Project(sub, top, "Gamma", "102", clientA);
    Project(Id(13), Id(13), "Old", "103", clientA, true);
    Project(Id(14), Id(14), "Shelved", "104", clientA, false, true);
    Project(Id(15), Id(15), "Nobody", "105", std::string(HLEmptyGuid));
    struct Row {
        std::string Name, Client, Parent, Own;
        bool Taken;
    };
    const Row rows[] = {
        {"Alpha", clientA, "", "", true},    {"Alpha", clientB, "", "", false},   {"Beta", clientA, top, "", false},
        {"Gamma", clientA, top, "", true},   {"Gamma", clientA, "", "", false},   {"Gamma", clientA, top, sub, false},
        {"Alpha", clientA, "", top, false},  {"Alpha", clientA, top, top, false}, {"Old", clientA, "", "", false},
        {"Shelved", clientA, "", "", false}, {"Nobody", "", "", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name + " " + row.Client + " " + row.Parent + " " + row.Own);
        EXPECT_EQ(HLProjectnameExists(nullptr, row.Name, row.Client, row.Parent, row.Own, false, *C()), row.Taken);
    }
    struct NumberRow {
        std::string Number, Own;
        bool Taken;
    };
    const NumberRow numberRows[] = {
        {"100", "", true},  {"102", "", true},  {"100", top, false},
        {"103", "", false}, {"104", "", false}, {"999", "", false},
    };
    for (const NumberRow& row : numberRows) {
        SCOPED_TRACE(row.Number + " " + row.Own);
        EXPECT_EQ(HLProjectnumberExists(nullptr, row.Number, row.Own, false, *C()), row.Taken);
    }
    fDialogs->Shown.clear();
    EXPECT_TRUE(HLProjectnameExists(nullptr, "Alpha", clientA, "", "", true, *C()));
    EXPECT_TRUE(HLProjectnumberExists(nullptr, "101", "", true, *C()));
    EXPECT_FALSE(HLProjectnumberExists(nullptr, "555", "", true, *C()));
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_EQ(fDialogs->Shown[0].Caption, "Eingabeprüfung");
    EXPECT_EQ(fDialogs->Shown[0].Text, "Ein Projekt mit dem Namen \"Alpha\" ist bereits vorhanden.");
    EXPECT_EQ(fDialogs->Shown[1].Text, "Ein Projekt mit der Projektnummer \"101\" ist bereits vorhanden.");
}

// The next project number compares the numbers as numbers on every kind; deleted projects do not count. SQLite
// counts a text by the number it begins with (no number: 0), the other kinds whole numbers only.
TEST_P(Numbers, NextProjectNumber) {
    struct Row {
        std::vector<std::string> Live, Deleted;
        std::string NextSqlite, NextOther;
    };
    const Row rows[] = {
        {{}, {}, "1", "1"},
        {{"abc", "12x", ""}, {}, "13", "1"},
        {{"9", "10", "2"}, {}, "11", "11"},
        {{"9", "10"}, {"99"}, "11", "11"},
        {{" 41 ", "P-7", "-3"}, {}, "42", "42"},
        {{"-5"}, {}, "-4", "-4"},
        {{"-5", "abc"}, {}, "1", "-4"},
        {{"100", "2024-001"}, {}, "2025", "101"},
        {{"99999999999999999999"}, {}, "1", "1"},
    };
    for (const Row& row : rows) {
        const std::string& next = C()->GetDatabaseType() == hldbSQLite ? row.NextSqlite : row.NextOther;
        SCOPED_TRACE(next);
        Exec("delete from projects where project_nr <> :empty", P({{"empty", Variant(std::string(HLEmptyGuid))}}));
        int n = 500;
        for (const auto& number : row.Live) {
            ++n;
            Project(Id(n), Id(n), "p", number, Id(1));
        }
        for (const auto& number : row.Deleted) {
            ++n;
            Project(Id(n), Id(n), "p", number, Id(1), true);
        }
        EXPECT_EQ(HLGetNextProjectnumber(*C()), next);
    }
}

// The next document number counts deleted documents and is at least 1.
TEST_P(Numbers, NextDocumentNumber) {
    struct Row {
        std::vector<int> Numbers;
        int Next;
    };
    const Row rows[] = {{{}, 1}, {{3, 7}, 8}, {{-4}, 1}, {{0}, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Next);
        Exec("delete from documents");
        int n = 700;
        for (int number : row.Numbers)
            Data().Document().Key(Id(++n)).Set("documentnumber", number).Cancelled().Insert();
        EXPECT_EQ(HLGetNextDocumentnumber(*C()), row.Next);
    }
}

// The upload stamp: none for the empty identifiers, the all-zero GUID is an ordinary number.
TEST_P(Numbers, DatevUploadStamp) {
    const std::string zero = "{00000000-0000-0000-0000-000000000000}";
    Data().Invoice().Key(zero).Number("Z").Insert();
    Data().Invoice().Key(std::string(HLEmptyGuid)).Number("E").Insert();
    const TDateTime stamp = EncodeDateTime(2026, 3, 4, 5, 6, 7, 0);
    struct Row {
        std::string Nr;
        bool Result;
    };
    const Row rows[] = {{"", false}, {std::string(HLEmptyGuid), false}, {zero, true}};
    for (const Row& row : rows) EXPECT_EQ(HLSetInvoiceDatevUploadDate(row.Nr, stamp, *C()), row.Result) << row.Nr;
    EXPECT_EQ(Count("select count(*) from invoices where date_datev_upload is not null"), 1);
    THLDBParams p;
    p.Add("nr", Variant(zero));
    const TDateTime stored = HLDBOpenSQLFieldValue(C(), "select date_datev_upload from invoices where invoice_nr = :nr",
                                                   p, std::string(), TDateTime(0), true);
    EXPECT_NEAR(stored, stamp, 1.0 / 86400 / 2);
}

} // namespace hl::test::numbers
