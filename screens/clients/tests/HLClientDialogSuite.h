#pragma once
// The client dialog's presenter on a database at the program's level: opening rules, the defaults and the number
// of a new client, the validation, the duplicate questions (the name ignoring case, a cancelled client not counting,
// then the number), the categories, the relation state's date, the state the window shows and the save with its
// broadcast and the user's remembered choices.
#include "screens/clients/HLClientDialog.h"
#include "screens/clients/HLContactDialog.h"
#include "screens/clients/tests/HLClientsFixture.h"

#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "model/HLItemChanged.h"

namespace hl::test::clients {

class ClientDialogDB : public ClientsDB {
public:
    TDateTime fToday = EncodeDate(2025, 6, 2);
    TqdMemIniFile fParams;

    THLClientDialogEnvironment DialogEnvironment() {
        THLClientDialogEnvironment env;
        env.Context = fContext;
        env.Connection = C();
        env.Today = [this] { return fToday; };
        env.UserCurrency = 1031;
        env.UserParams = &fParams;
        return env;
    }
};

TEST_P(ClientDialogDB, NewClientDefaultsAndOpening) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::ViewClients});
    THLClientDialogPresenter dialog(DialogEnvironment());
    EXPECT_TRUE(dialog.MayOpen(""));
    EXPECT_FALSE(dialog.MayOpen(kEmpty));
    EXPECT_TRUE(dialog.MayOpen(Id(51)));
    EXPECT_FALSE(dialog.MayOpen(Id(53))); // above the user's security level
    ASSERT_TRUE(dialog.Open(""));
    const THLClientData& d = dialog.Client.fields;
    // The highest number of the clients not cancelled, plus one.
    EXPECT_EQ(d.clientid, 4712);
    EXPECT_EQ(dialog.NumberText, "4712");
    EXPECT_TRUE(d.active);
    EXPECT_TRUE(d.hasvat);
    EXPECT_EQ(d.billingunit, 60);
    EXPECT_EQ(d.created_workgroup_nr, kGroup);
    EXPECT_EQ(d.currency_lcid, 1031);
    EXPECT_EQ(d.datecreated, fToday);
    EXPECT_EQ(d.creator_nr, kMe);
    EXPECT_EQ(dialog.Categories.size(), 2u);
    THLClientDialogState s = dialog.State();
    EXPECT_EQ(s.Caption, "Neuen Kunden anlegen");
    EXPECT_TRUE(s.NameError);
    EXPECT_FALSE(s.PagesEnabled);
    EXPECT_FALSE(s.OkEnabled);
    EXPECT_TRUE(s.ReadOnly);          // no right to edit clients
    EXPECT_TRUE(s.WorkgroupReadOnly); // nor to assign workgroups
    EXPECT_EQ(s.CancelCaption, "Schließen");
    // The user's last choices.
    fParams.WriteUserParam("frmClientEdit", "Fields.BillingUnit", Variant(15));
    fParams.WriteUserParam("frmClientEdit", "Fields.hasvat", Variant(false));
    dialog.NewClientDefaults();
    EXPECT_EQ(dialog.Client.fields.billingunit, 15);
    EXPECT_FALSE(dialog.Client.fields.hasvat);
    // Without the right to see clients: the message, no dialog.
    LogIn({});
    EXPECT_FALSE(dialog.MayOpen(""));
    EXPECT_EQ(fDialogs->Captions().back(), "Rechtesystem");
}

TEST_P(ClientDialogDB, ValidationAndDuplicates) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::ViewClients, hlrights::EditClient});
    std::vector<std::string> heard;
    HLSetItemChangedHandler(
        [&](THLItemType, THLItemChangedState, const std::string& nr, const std::string&) { heard.push_back(nr); });
    const struct {
        const char *Name, *Number;
        int Answer;
        bool Saved;
        THLClientSaveField Focus;
        const char* Caption; // of the last dialog; empty: none
    } cases[] = {
        {"", "5", 0, false, hlcsfName, "Pflichteingabe"},
        {"  ", "5", 0, false, hlcsfName, "Pflichteingabe"},
        {"Neu", " ", 0, false, hlcsfNumber, "Pflichteingabe"},
        {"Neu", "0", 0, false, hlcsfNumber, "Eingabeprüfung"},
        {"Neu", "-5", 0, false, hlcsfNumber, "Eingabeprüfung"},
        {"Neu", "12a", 0, false, hlcsfNumber, "Eingabeprüfung"},
        // Another client's name in other letters: asked; No stops at the name.
        {"ALPHA gmbh", "500", mrNo, false, hlcsfName, "Kunde bereits vorhanden"},
        // Yes saves without asking for the number (Beta's).
        {"ALPHA gmbh", "12", mrYes, true, hlcsfNone, "Kunde bereits vorhanden"},
        // Only a cancelled client has the name: the number is asked.
        {"Delta", "12", mrNo, false, hlcsfNumber, "Kunde bereits vorhanden"},
        {"Delta", "501", 0, true, hlcsfNone, ""},
    };
    for (const auto& c : cases) {
        THLClientDialogPresenter dialog(DialogEnvironment());
        ASSERT_TRUE(dialog.Open(""));
        dialog.Client.fields.clientname = c.Name;
        dialog.SetNumberText(c.Number);
        fDialogs->Shown.clear();
        fDialogs->Answer = c.Answer;
        heard.clear();
        THLClientSaveField focus = hlcsfNone;
        EXPECT_EQ(dialog.Save(&focus), c.Saved) << c.Name << " " << c.Number;
        EXPECT_EQ(focus, c.Focus) << c.Name << " " << c.Number;
        EXPECT_EQ(fDialogs->Shown.empty() ? std::string() : fDialogs->Captions().back(), c.Caption)
            << c.Name << " " << c.Number;
        const std::string nr = dialog.Client.fields.client_nr;
        EXPECT_EQ(Count("select count(*) from clients where client_nr = :nr", P({{"nr", nr}})), c.Saved ? 1 : 0)
            << c.Name;
        EXPECT_EQ(heard, c.Saved ? std::vector<std::string>{nr} : std::vector<std::string>{}) << c.Name;
    }
    fDialogs->Answer = 0;
    HLSetItemChangedHandler(nullptr);
}

TEST_P(ClientDialogDB, CategoriesStateAndRelation) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::ViewClients, hlrights::EditClient, hlrights::AssignProjectsToWorkgroups});
    Exec("update clients set lastchange = :now, relationstatedate = :d where client_nr = :nr", [&] {
        THLDBParams p = P({{"nr", Id(51)}});
        p.SetDateTime("d", EncodeDate(2020, 1, 1));
        return p;
    }());
    Commit();
    THLClientDialogPresenter dialog(DialogEnvironment());
    ASSERT_TRUE(dialog.Open(Id(51)));
    THLClientDialogState s = dialog.State();
    EXPECT_EQ(s.Caption, "Kunde");
    EXPECT_FALSE(s.OkEnabled); // nothing changed
    EXPECT_TRUE(s.AddContactEnabled);
    EXPECT_FALSE(s.WorkgroupReadOnly);
    ASSERT_EQ(dialog.Categories.size(), 2u);
    EXPECT_TRUE(dialog.Categories[0].Checked); // Kat1
    EXPECT_FALSE(dialog.Categories[1].Checked);
    // One check mark alone enables OK; the save stores the link rows only.
    dialog.SetCategoryChecked(1, true);
    EXPECT_TRUE(dialog.State().OkEnabled);
    EXPECT_EQ(dialog.State().CancelCaption, "Schließen");
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(Count("select count(*) from clientclientcategory where client_nr = :nr and storniert is null",
                    P({{"nr", Id(51)}})),
              2);
    EXPECT_FALSE(dialog.State().OkEnabled);
    // A new relation state takes today's date; back to the stored state, the stored date returns.
    dialog.SetRelationstate(4);
    EXPECT_EQ(dialog.Client.fields.relationstatedate, fToday);
    EXPECT_EQ(dialog.State().Caption, "Kunde (*)");
    EXPECT_EQ(dialog.State().CancelCaption, "Abbruch");
    dialog.SetRelationstate(0);
    EXPECT_EQ(dialog.Client.fields.relationstatedate, EncodeDate(2020, 1, 1));
    // A price table hides currency and prices.
    THLClientDialogEnvironment env = DialogEnvironment();
    env.PricetablesAllowed = true;
    THLClientDialogPresenter priced(env);
    ASSERT_TRUE(priced.Open(Id(51)));
    priced.Client.fields.pricetable_id_nr = Id(90);
    EXPECT_FALSE(priced.State().PricesShown);
    priced.Client.fields.pricetable_id_nr = kEmpty;
    EXPECT_TRUE(priced.State().PricesShown);
    EXPECT_FALSE(priced.State().PricePerUnitShown); // without the right to see prices
    // The saved choices are remembered for the next new client.
    priced.Client.fields.billingunit = 30;
    ASSERT_TRUE(priced.Save());
    EXPECT_EQ(fParams.ReadUserParam("frmClientEdit", "Fields.BillingUnit", Variant(0)).AsInteger(), 30);
}

// A contact opened without a client: the typed name finds a client ignoring case (a cancelled one too) with a
// notice, else a new client is created with the name as typed.
TEST_P(ClientDialogDB, ContactAttachesToClient) {
    if (IsSkipped()) GTEST_SKIP();
    std::vector<std::string> heard;
    HLSetItemChangedHandler([&](THLItemType, THLItemChangedState state, const std::string& nr, const std::string&) {
        heard.push_back(std::to_string(state) + " " + nr);
    });
    const struct {
        const char* Name;
        THLContactClientAttachKind Kind;
        int Client; // 0: a new one
        const char* Caption;
    } cases[] = {
        {"  ", hlccaStopped, -1, "Pflichteingabe"},  {"ALPHA GMBH", hlccaExisting, 51, "HINWEIS"},
        {" beta ag ", hlccaExisting, 52, "HINWEIS"}, {"delta", hlccaExisting, 54, "HINWEIS"}, // cancelled
        {"Neukunde", hlccaCreated, 0, ""},
    };
    for (const auto& c : cases) {
        fDialogs->Shown.clear();
        heard.clear();
        const THLContactClientAttach a = HLContactAttachClient(*C(), fUser, c.Name);
        EXPECT_EQ(a.Kind, c.Kind) << c.Name;
        EXPECT_EQ(fDialogs->Shown.empty() ? std::string() : fDialogs->Captions().back(), c.Caption) << c.Name;
        if (c.Client > 0) {
            EXPECT_EQ(a.ClientNr, Id(c.Client)) << c.Name;
        }
        if (c.Client == 0) {
            EXPECT_EQ(heard, std::vector<std::string>{std::to_string(hlicsRereadItem) + " " + a.ClientNr});
            EXPECT_EQ(Count("select count(*) from clients where client_nr = :nr and clientname = 'Neukunde' and "
                            "clientid = 4712 and active = 1",
                            P({{"nr", a.ClientNr}})),
                      1);
        }
    }
    HLSetItemChangedHandler(nullptr);
}

// The contact dialog: opening by right and module, a new contact's defaults from a call, the state rules, the save
// of a contact without client (the name required, then attached to the client of the name) with its broadcasts,
// and an existing contact read with its client's name.
TEST_P(ClientDialogDB, ContactDialogOpenStateAndSave) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeClientsOfCompany, hlrights::EditContact});
    THLContactDialogEnvironment env;
    env.Context = fContext;
    env.Connection = C();
    env.Now = [] { return EncodeDateTime(2025, 5, 6, 9, 30, 0); };
    THLContactDialogPresenter dialog(env);
    EXPECT_TRUE(dialog.MayOpen());
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveClients = false; });
    LogInAgain();
    EXPECT_FALSE(dialog.MayOpen());
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveClients = true; });
    LogIn({hlrights::SeeClientsOfCompany});
    EXPECT_FALSE(dialog.MayOpen());
    LogIn({hlrights::SeeClientsOfCompany, hlrights::EditContact});

    ASSERT_TRUE(dialog.Open("", "", "0301234"));
    const THLContactData& d = dialog.Contact.fields;
    EXPECT_TRUE(dialog.IsNew);
    EXPECT_EQ(d.phone1, "0301234");
    EXPECT_TRUE(d.CTI_Active);
    EXPECT_EQ(d.salutation, 2);
    EXPECT_EQ(d.creator_nr, kMe);
    THLContactDialogState s = dialog.State();
    EXPECT_EQ(s.Title, "Neuen Kunden und Kontakt anlegen");
    EXPECT_EQ(s.Caption, "Kontakt");
    EXPECT_TRUE(s.DialPhone1);
    EXPECT_FALSE(s.DialMobile);
    EXPECT_TRUE(s.ClientNameEnabled);
    EXPECT_TRUE(s.ClientNameError);
    EXPECT_FALSE(s.SaveEnabled);
    EXPECT_EQ(s.CancelCaption, "Schließen");
    dialog.Contact.fields.name = "Neumann";
    dialog.Contact.fields.birthday = EncodeDate(1980, 1, 2);
    s = dialog.State();
    EXPECT_TRUE(s.SaveEnabled);
    EXPECT_EQ(s.Caption, "Kontakt (*)");
    EXPECT_FALSE(s.BirthdayCardEnabled); // no address yet
    dialog.Contact.fields.address1 = "Weg 1";
    EXPECT_TRUE(dialog.State().BirthdayCardEnabled);

    // Without a client name nothing is written; with one in another letter case the contact goes to that client.
    fDialogs->Shown.clear();
    EXPECT_FALSE(dialog.Save());
    EXPECT_EQ(fDialogs->Captions().back(), "Pflichteingabe");
    std::vector<std::string> heard;
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            heard.push_back(std::to_string(type) + "/" + std::to_string(state) + (nr == Id(51) ? " 51" : ""));
        });
    dialog.ClientName = "alpha gmbh";
    ASSERT_TRUE(dialog.Save());
    const std::string nr = dialog.Contact.fields.contact_nr;
    EXPECT_EQ(Count("select count(*) from contacts where contact_nr = :nr and client_nr = :c and name = 'Neumann'",
                    P({{"nr", nr}, {"c", Id(51)}})),
              1);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         std::to_string(hlitContact) + "/" + std::to_string(hlicsUpdateAndKeepSelection),
                         std::to_string(hlitClient) + "/" + std::to_string(hlicsUpdateAndKeepSelection) + " 51"}));
    HLSetItemChangedHandler(nullptr);
    EXPECT_EQ(dialog.State().CancelCaption, "Schließen");

    // Read again: the title, the client's name, the client fixed.
    THLContactDialogPresenter again(env);
    ASSERT_TRUE(again.Open(nr, ""));
    EXPECT_EQ(again.ClientName, "Alpha GmbH");
    s = again.State();
    EXPECT_EQ(s.Title, "Kontakt / Adresse bearbeiten");
    EXPECT_FALSE(s.ClientNameEnabled);
    EXPECT_TRUE(s.OpenClientShown);
    EXPECT_FALSE(again.Open(Id(99), ""));
    // "Speichern && Neu" of a contact opened for a client starts one for that client.
    ASSERT_TRUE(again.Open("", Id(52)));
    again.Contact.fields.name = "Zweiter";
    ASSERT_TRUE(again.SaveAndNew());
    EXPECT_TRUE(again.IsNew);
    EXPECT_EQ(again.Contact.fields.client_nr, Id(52));
    EXPECT_EQ(again.State().Title, "Neuen Kontakt / Adresse anlegen");
}

TEST_P(ClientDialogDB, CategoryWrittenAndRenamed) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(HLClientCategoryWrite(*C(), "", "Neue Kategorie"));
    EXPECT_EQ(Count("select count(*) from clientcategory where categoryname = 'Neue Kategorie' and active = 1"), 1);
    ASSERT_TRUE(HLClientCategoryWrite(*C(), kCat1, "O'Brien \"VIP\"")); // a quote is a value
    EXPECT_EQ(Count("select count(*) from clientcategory where clientcategory_nr = :nr and categoryname = :name",
                    P({{"nr", kCat1}, {"name", "O'Brien \"VIP\""}})),
              1);
    ASSERT_TRUE(HLClientCategoryWrite(*C(), kCat2, std::string(80, 'x'))); // the column's size
    EXPECT_EQ(Count("select count(*) from clientcategory where clientcategory_nr = :nr and categoryname = :name",
                    P({{"nr", kCat2}, {"name", std::string(80, 'x')}})),
              1);
}

TEST_P(ClientDialogDB, PricetableText) {
    if (IsSkipped()) GTEST_SKIP();
    THLClientDialogEnvironment env = DialogEnvironment();
    env.PricetablesAllowed = true;
    env.PricetableName = [this](const std::string& id, TDateTime, THLADConnection*) {
        return id == Id(71) ? "Standard 2025" : "Sonder";
    };
    const struct {
        const char* Name;
        std::string System, Client, Expected;
    } cases[] = {
        {"the system's default", Id(71), "", "Verwendete Preisliste: Standard 2025 (Von System)"},
        {"the client's own", Id(71), Id(72), "Verwendete Preisliste: Sonder"},
        {"no price table anywhere", "", kEmpty, ""},
        {"the placeholder falls back to the system", Id(71), kEmpty,
         "Verwendete Preisliste: Standard 2025 (Von System)"},
    };
    for (const auto& c : cases) {
        env.SystemPricetable = c.System;
        THLClientDialogPresenter dialog(env);
        dialog.Client.fields.pricetable_id_nr = c.Client;
        EXPECT_EQ(dialog.State().PricetableText, c.Expected) << c.Name;
    }
    // The page the user left is remembered in the user's parameters.
    THLClientDialogPresenter pages(env);
    EXPECT_EQ(pages.StoredPageIndex(), 0);
    pages.StorePageIndex(3);
    EXPECT_EQ(THLClientDialogPresenter(env).StoredPageIndex(), 3);
    env.PricetablesAllowed = false;
    THLClientDialogPresenter off(env);
    off.Client.fields.pricetable_id_nr = Id(72);
    EXPECT_EQ(off.State().PricetableText, "");
}

// The client and the contact dialog save as the window's user: he is the one who changed the record, and who
// created a new one (the client a contact's typed name creates too), whichever user the program's main thread has.
TEST_P(ClientDialogDB, TheDialogsStampTheUserWhoSaves) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::ViewClients, hlrights::EditClient, hlrights::SeeClientsOfCompany, hlrights::EditContact,
           hlrights::NewClient});
    THLContactDialogEnvironment contactEnv;
    contactEnv.Context = fContext;
    contactEnv.Connection = C();
    contactEnv.Now = [] { return EncodeDateTime(2025, 5, 6, 9, 30, 0); };
    const auto client = [&] {
        THLClientDialogPresenter dialog(DialogEnvironment());
        if (!dialog.Open(Id(51))) return std::string();
        dialog.Client.fields.keywords = "Stammkunde";
        return dialog.Save() ? Id(51) : std::string();
    };
    std::string contact;
    const auto newContact = [&] {
        THLContactDialogPresenter dialog(contactEnv);
        if (!dialog.Open("", "", "0301234")) return std::string();
        dialog.Contact.fields.name = "Neumann";
        dialog.ClientName = "Neukunde KG";
        if (!dialog.Save()) return std::string();
        contact = dialog.Contact.fields.contact_nr;
        return dialog.Contact.fields.client_nr;
    };
    const struct {
        const char* Name;
        const char* Table;
        const char* Key;
        std::function<std::string()> Save;
        bool New;
    } cases[] = {
        {"an edited client", "clients", "client_nr", client, false},
        {"the client a new contact creates", "clients", "client_nr", newContact, true},
        {"the new contact", "contacts", "contact_nr", [&] { return contact; }, true},
    };
    for (const auto& c : cases) {
        const std::string nr = c.Save();
        ASSERT_TRUE(IsValidGUID(nr)) << c.Name;
        const std::string where = std::string(" from ") + c.Table + " where " + c.Key + " = :nr";
        EXPECT_EQ(Text("select lastchangeby_nr" + where, P({{"nr", nr}})), kMe) << c.Name;
        if (c.New) {
            EXPECT_EQ(Text("select creator_nr" + where, P({{"nr", nr}})), kMe) << c.Name;
        }
    }
}

} // namespace hl::test::clients
