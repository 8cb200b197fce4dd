#pragma once
// The currency of clients, projects, invoices and quotes on a database of the full schema; one test file per
// database kind instantiates it.
#include "funcs/HLFuncsCurrency.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"

#include <functional>
#include <map>
#include <memory>

namespace hl::test::currency {

using hl::test::patchlevel::KindName;

// Price tables as the price layer would answer: a project's table through the hierarchy and a table's currency
// of today; it notes the connections it was given.
class TFakePriceServices : public THLCurrencyPriceServices {
public:
    std::string GetProjectPricetableNr(const std::string& projectNr, bool hierarchy, const TSysConfiguration*,
                                       THLADConnection* connection) override {
        Connections.push_back(connection);
        EXPECT_TRUE(hierarchy);
        const auto it = ProjectTables.find(projectNr);
        return it == ProjectTables.end() ? std::string() : it->second;
    }
    int GetPricetableCurrencyLCID(const std::string& pricetableNr, THLADConnection* connection) override {
        Connections.push_back(connection);
        const auto it = TableCurrencies.find(pricetableNr);
        return it == TableCurrencies.end() ? -1 : it->second;
    }
    std::map<std::string, std::string> ProjectTables;
    std::map<std::string, int> TableCurrencies;
    std::vector<THLADConnection*> Connections;
};

class CurrencyLookups : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.currency_lcid = 1036; });
        // the lookups must use the connection they are given: there is no global one
        fSavedMain = adcMain;
        adcMain = nullptr;
        fInstalled = true;
        fPrices = std::make_shared<TFakePriceServices>();
        HLSetCurrencyPriceServices(fPrices);
    }
    void TearDown() override {
        HLSetCurrencyPriceServices(nullptr);
        if (fInstalled) adcMain = fSavedMain;
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    void Client(const std::string& nr, int currency, const std::string& pricetableNr) {
        TDataBuilder(C())
            .Client()
            .Key(nr)
            .Set({{"currency_lcid", currency},
                  {"pricetable_id_nr", pricetableNr.empty() ? Variant::Null() : Variant(pricetableNr)}})
            .Insert();
    }
    void Project(const std::string& nr, const std::string& clientNr, int getPriceFrom) {
        TDataBuilder(C()).Project(clientNr).Key(nr).Set("getpricefrom", getPriceFrom).Insert();
    }
    void Document(const char* table, const char* key, const std::string& nr, const std::string& clientNr,
                  const std::string& projectNr, int currency) {
        TDataBuilder(C())
            .Row(table, key)
            .Key(nr)
            .Set({{"client_nr", clientNr},
                  {"project_nr", projectNr.empty() ? Variant::Null() : Variant(projectNr)},
                  {"currency_lcid", currency}})
            .Insert();
    }

    // The modules as the settings dialog switches them.
    void Modules(bool clients, bool pricetables) {
        fStart->WriteSystemSettings([&](TSysConfiguration& s) {
            s.ModuleActiveClients = clients;
            s.ModuleActivePricetables = pricetables;
        });
    }

    // The system settings the program read (those its windows act in).
    static const TSysConfiguration* Sys() { return SysConfiguration; }

    std::unique_ptr<TProgramStart> fStart;
    THLADConnection* fSavedMain = nullptr;
    bool fInstalled = false;
    std::shared_ptr<TFakePriceServices> fPrices;
};

TEST_P(CurrencyLookups, ByDocumentProjectClientAndPriceTable) {
    const std::string c1 = CreateGUIDString(), c2 = CreateGUIDString(), c3 = CreateGUIDString();
    const std::string ptOutside = CreateGUIDString(), ptPound = CreateGUIDString();
    const std::string p1 = CreateGUIDString(), p2 = CreateGUIDString(), p3 = CreateGUIDString();
    const std::string i1 = CreateGUIDString(), i2 = CreateGUIDString(), i3 = CreateGUIDString(),
                      i4 = CreateGUIDString();
    const std::string q1 = CreateGUIDString(), q2 = CreateGUIDString();
    const std::string unknown = CreateGUIDString();
    fPrices->TableCurrencies = {{ptOutside, -1}, {ptPound, 2057}};
    fPrices->ProjectTables = {{p2, ptPound}};

    Client(c1, 2055, "");        // Swiss franc, no price table
    Client(c2, 1031, ptOutside); // a price table with no version valid today
    Client(c3, 1033, ptPound);
    Project(p1, c1, 0);
    Project(p2, c1, 4); // prices from the price table
    Project(p3, c2, 4); // prices from a price table, but the hierarchy has none
    Document("invoices", "invoice_nr", i1, c1, "", 1040);
    Document("invoices", "invoice_nr", i2, c1, "", 0);
    Document("invoices", "invoice_nr", i3, c1, p2, 0);
    Document("invoices", "invoice_nr", i4, unknown, p1, 0); // its client is missing
    Document("quotes", "quote_nr", q1, c3, "", 0);
    Document("quotes", "quote_nr", q2, c1, p2, 3079);

    enum TLookup { Client_, Project_, Invoice_, Quote_ };
    struct Row {
        TLookup lookup;
        std::string nr;
        bool clients, pricetables;
        int expected;
        const char* what;
    };
    const Row rows[] = {
        {Client_, c1, true, true, 2055, "client's own currency"},
        {Client_, c2, true, true, -1, "price table without a version today"},
        {Client_, c2, true, false, 1031, "price-table module off"},
        {Client_, c3, true, true, 2057, "client's price table"},
        {Client_, c1, false, true, 1036, "clients module off: system currency"},
        {Client_, "", true, true, 1036, "empty number"},
        {Client_, std::string(HLEmptyGuid), true, true, 1036, "empty identifier"},
        {Client_, "no guid", true, true, 1036, "no GUID"},
        {Client_, unknown, true, true, 0, "no such client"},
        {Project_, p1, true, true, 2055, "client's currency"},
        {Project_, p2, true, true, 2057, "project's price table"},
        {Project_, p2, true, false, 2055, "price-table module off"},
        {Project_, p3, true, true, 1031, "no price table in the hierarchy"},
        {Project_, p2, false, true, 2057, "clients module not asked"},
        {Project_, unknown, true, true, 0, "no such project"},
        {Project_, "", true, true, 1036, "empty number"},
        {Invoice_, i1, true, true, 1040, "invoice's own currency"},
        {Invoice_, i2, true, true, 2055, "no currency, no project: the client's"},
        {Invoice_, i3, true, true, 2057, "no currency: the project's price table"},
        {Invoice_, i4, true, true, 0, "client missing"},
        {Invoice_, i1, false, true, 0, "clients module off"},
        {Invoice_, unknown, true, true, 0, "no such invoice"},
        {Invoice_, "", true, true, 0, "empty number"},
        {Quote_, q1, true, true, 2057, "no currency, no project: the client's price table"},
        {Quote_, q2, true, true, 3079, "quote's own currency"},
        {Quote_, q1, false, true, 0, "clients module off"},
        {Quote_, i1, true, true, 0, "an invoice number is no quote"},
    };
    for (const Row& r : rows) {
        Modules(r.clients, r.pricetables);
        int result = 0;
        switch (r.lookup) {
        case Client_:
            result = HLGetClientCurrency(r.nr, Sys(), C());
            break;
        case Project_:
            result = HLGetProjectCurrency(r.nr, Sys(), C());
            break;
        case Invoice_:
            result = HLGetInvoiceCurrency(r.nr, Sys(), C());
            break;
        case Quote_:
            result = HLGetQuoteCurrency(r.nr, Sys(), C());
            break;
        }
        EXPECT_EQ(result, r.expected) << r.what;
    }
    ASSERT_FALSE(fPrices->Connections.empty());
    for (THLADConnection* c : fPrices->Connections) EXPECT_EQ(c, C());
    EXPECT_TRUE(fDialogs->Shown.empty()) << FailedLevels();
}

TEST_P(CurrencyLookups, DefaultServicesKnowNoPriceTable) {
    HLSetCurrencyPriceServices(nullptr);
    const std::string client = CreateGUIDString(), project = CreateGUIDString();
    Client(client, 1033, CreateGUIDString());
    Project(project, client, 4);
    Modules(true, true);
    EXPECT_EQ(HLGetClientCurrency(client, Sys(), C()), -1);
    EXPECT_EQ(HLGetProjectCurrency(project, Sys(), C()), 1033);
}

// Two windows or requests acting in different system settings (one of them on another database's, say): each
// lookup decides by the company currency and the module switches of the settings it is given, not by the
// program's.
TEST_P(CurrencyLookups, EachLookupFollowsTheSettingsItActsIn) {
    const std::string client = CreateGUIDString(), pricedClient = CreateGUIDString();
    const std::string project = CreateGUIDString(), invoice = CreateGUIDString(), quote = CreateGUIDString();
    const std::string table = CreateGUIDString();
    fPrices->TableCurrencies = {{table, 2057}};
    fPrices->ProjectTables = {{project, table}};
    Client(client, 2055, "");
    Client(pricedClient, 1031, table);
    Project(project, client, 4);
    Document("invoices", "invoice_nr", invoice, client, "", 0);
    Document("quotes", "quote_nr", quote, client, "", 0);
    Modules(true, true); // the program's: company currency 1036, both modules on
    TSysConfiguration theirs;
    ASSERT_TRUE(theirs.ReadConfig(true, C()));
    theirs.currency_lcid = 1040;
    theirs.ModuleActiveClients = false;
    theirs.ModuleActivePricetables = false;
    const TSysConfiguration* const program = Sys();

    struct TCase {
        const char* What;
        std::function<int(const TSysConfiguration*)> Lookup;
        int Program, Theirs;
    };
    const TCase cases[] = {
        {"client", [&](auto* s) { return HLGetClientCurrency(client, s, C()); }, 2055, 1040},
        {"client's price table", [&](auto* s) { return HLGetClientCurrency(pricedClient, s, C()); }, 2057, 1040},
        {"no client", [&](auto* s) { return HLGetClientCurrency("", s, C()); }, 1036, 1040},
        {"project's price table", [&](auto* s) { return HLGetProjectCurrency(project, s, C()); }, 2057, 2055},
        {"no project", [&](auto* s) { return HLGetProjectCurrency("", s, C()); }, 1036, 1040},
        {"invoice", [&](auto* s) { return HLGetInvoiceCurrency(invoice, s, C()); }, 2055, 0},
        {"quote", [&](auto* s) { return HLGetQuoteCurrency(quote, s, C()); }, 2055, 0},
        {"invoice output", [&](auto* s) { return HLGetInvoiceOutputCurrency(invoice, s, C()); }, 2055, 1040},
        {"quote output", [&](auto* s) { return HLGetQuoteOutputCurrency(quote, s, C()); }, 2055, 1040},
        {"missing invoice's output", [&](auto* s) { return HLGetInvoiceOutputCurrency(CreateGUIDString(), s, C()); },
         1036, 1040},
        {"new document", [&](auto* s) { return HLResolveDocumentCurrency(0, "", "", s, C()); }, 1036, 1040},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Lookup(program), c.Program) << c.What << " in the program's settings";
        EXPECT_EQ(c.Lookup(&theirs), c.Theirs) << c.What << " in the other settings";
    }
    EXPECT_TRUE(fDialogs->Shown.empty()) << FailedLevels();
}

} // namespace hl::test::currency
