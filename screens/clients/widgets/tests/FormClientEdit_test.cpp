// labels: sqlite ui
// The client dialog's wiring: a client without a currency keeps none unless one is chosen, typing enables saving and
// the cancel button reads "Abbruch", a number that is no whole number of at least 1 is marked, read-only without the
// right to edit clients; the contact cards: the cards of the rows, a double click opening the contact, Ctrl+C copying
// the address, the grouping menu; the client list: Insert and a double click open the client dialog; the detail pages
// shown by rights, modules and the lists given. The program starts on a new SQLite database and the user logs in
// with the rights of each case from his own rights group.
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/clients/widgets/qdHLTreeContactDetails.h"
#include "screens/prices/widgets/qdHLCurrencyCombo.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace hl {
namespace {

// Runs the client dialog, the contact cards and the client list as real widgets on a started
// program and compares what they show and call with expected texts. Each case logs its user in
// with a chosen set of rights, hands the resulting context to the widget through its environment,
// and then drives it with simulated keys and clicks. The dialog writes into its presenter's
// record, which the tests read directly. Cards and client list get their rows from in-memory
// tables, while callbacks that record their arguments stand in for dialogs, clipboard and
// telephony.
std::string Nr(int n) {
    // The number fills the last two digits of the id, so n has to stay within 0 to 89: Nr(1) ends
    // in 11, Nr(9) in 19. Ids in that range cannot meet kUser, which ends in 01.
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

class ClientWindows : public test::ProgramStartDatabase {
protected:
    void Rows(test::TDataBuilder&) override {}
    // The windows' context: the user logged in to the program, his own rights group holding exactly these rights.
    std::shared_ptr<THLDesktopContext> Context(const std::vector<std::string>& rights) {
        (void)test::LoginWithOwnRights(*C(), kUser, rights);
        // The login has to come first, since the context is then built for the same user and is
        // meant to carry the rights just given.
        return std::make_shared<THLDesktopContext>(fStart->Context(kUser));
    }
    static constexpr const char* kUser = "{00000000-0000-4000-8000-000000000001}";
};
class FormClientEdit : public ClientWindows {};
class ContactCardsWidget : public ClientWindows {};
class TreeClientsWidget : public ClientWindows {};

TEST_P(FormClientEdit, TypingNumberAndPrices) {
    test::HLTestApplication();
    THLClientEditEnvironment env;
    env.Dialog.Context = Context({hlrights::ViewClients, hlrights::EditClient, hlrights::NewClient,
                                  hlrights::PricesVisible, hlrights::ViewContacts});
    env.Dialog.PricetablesAllowed = true;
    env.Dialog.UserCurrency = 1031;
    TfrmClientEdit form(env);
    // A reference into the presenter's own record: what GetData or typing writes there is seen
    // through d without fetching it again.
    THLClientData& d = form.Presenter().Client.fields;
    d.client_nr = Nr(1);
    d.clientname = "Alpha";
    d.clientid = 7;
    d.lastchange = EncodeDate(2024, 3, 4);
    d.pricetable_id_nr = HLEmptyGuid;
    form.Presenter().NumberText = "7";
    d.currency_lcid = 0;
    form.DisplayData();
    form.GetData();
    // A client without a currency shows the user's and keeps none until another is chosen.
    EXPECT_EQ(form.cbCurrency->currency_lcid(), 1031);
    // The round trip through DisplayData and GetData must not turn the merely displayed 1031 into
    // a stored value, or opening a client would already change it.
    EXPECT_EQ(d.currency_lcid, 0);
    // Takes entry 1 if entry 0 is current, otherwise entry 0, so the choice always differs from
    // the current one. With a single currency in the list itemData is invalid, toInt gives 0 and
    // the next check stops the test.
    const int other = form.cbCurrency->itemData(form.cbCurrency->currentIndex() == 0 ? 1 : 0).toInt();
    ASSERT_GT(other, 0);
    form.cbCurrency->Setcurrency_lcid(other);
    form.GetData();
    EXPECT_EQ(d.currency_lcid, other);
    // Back to no currency, with one more round trip, so that the record is in the state the
    // controls give before it is taken as the unmodified one.
    d.currency_lcid = 0;
    form.DisplayData();
    form.GetData();
    // The comparison state is taken after the last GetData. Taken earlier, the currency change
    // above would still count as an edit and saving would be enabled before anything is typed.
    form.Presenter().Client.UnmodifiedData = form.Presenter().Client.ToJSONString();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Displaystatus();
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QString::fromUtf8("Schließen"));
    // isVisibleTo asks only up to the page, because isVisible is false for everything on a page
    // that is not the current one.
    EXPECT_TRUE(form.paPrices->isVisibleTo(form.tsAdditional));
    EXPECT_TRUE(form.btnSaveAndNew->isVisible());
    // Neither GetData nor Displaystatus is called after the typing: buttons, title and record have
    // to follow the keys by themselves, from "Alpha" to "Alpha GmbH".
    QTest::keyClicks(form.edName, " GmbH");
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.btnSave->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), "Abbruch");
    EXPECT_EQ(form.windowTitle(), "Kunde (*)");
    EXPECT_EQ(d.clientname, "Alpha GmbH");
    // "12" is the one valid entry; "0" and "-5" lie below 1, "12a" has a character that is no
    // digit, and the empty text is no number at all.
    const struct {
        const char* Text;
        bool Error;
    } numbers[] = {{"12", false}, {"0", true}, {"-5", true}, {"12a", true}, {"", true}};
    for (const auto& n : numbers) {
        form.edClientId->setText(n.Text);
        EXPECT_EQ(form.edClientId->styleSheet().isEmpty(), !n.Error) << n.Text;
        // Being marked and locking the first page are separate things: "0", "-5" and "12a" are
        // marked but leave the tab enabled, only the empty number disables it.
        EXPECT_EQ(form.pcMain->isTabEnabled(0), std::string(n.Text) != "") << n.Text;
    }
    // A new telephone project only for an active recognition without a project.
    form.chCtiIncoming->setChecked(false);
    EXPECT_FALSE(form.btnCtiIncomingNew->isEnabledTo(form.tsCti));
    form.chCtiIncoming->setChecked(true);
    EXPECT_TRUE(form.btnCtiIncomingNew->isEnabledTo(form.tsCti)); // the page itself is hidden here
    // The check box, like the name, reaches the record without a call of GetData.
    EXPECT_TRUE(form.Presenter().Client.fields.cti_incoming_active);
    // The record differs from its unmodified state here, and Escape still has to end the dialog as
    // rejected.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_P(FormClientEdit, ReadOnlyWithoutTheEditRight) {
    test::HLTestApplication();
    THLClientEditEnvironment env;
    // Viewing rights only: with neither EditClient nor EditContact the input page, the saving
    // buttons and the contact list inside the dialog all have to refuse changes.
    env.Dialog.Context = Context({hlrights::ViewClients, hlrights::ViewContacts});
    TfrmClientEdit form(env);
    form.Presenter().Client.fields.clientname = "Alpha";
    form.Presenter().NumberText = "3";
    form.DisplayData();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Displaystatus();
    EXPECT_FALSE(form.edName->isEnabled());
    EXPECT_FALSE(form.tsGeneral->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.btnSaveAndNew->isVisible());
    EXPECT_TRUE(form.vtvContacts->Core().ReadOnly);
}

// The pages shown by rights, modules and the lists the program gave, in their tab order.
TEST_P(FormClientEdit, DetailPagesByRightsModulesAndLists) {
    test::HLTestApplication();
    THLClientsHooks& hooks = HLClientsHooks();
    // A copy, not a reference: the loop overwrites the shared hooks, and the copy puts them back
    // at the end so that later tests find them as they were.
    const THLClientsHooks saved = hooks;
    // A factory that delivers an empty page list is enough here, since only the presence of the
    // factory decides about the tab.
    const THLClientPageFactory some = [](QWidget*, const THLClientPageContext&) { return THLClientPageList(); };
    // Each case takes away one condition. Without rights only the last three tabs remain, although
    // modules and lists are there. Without lists the rights to notes and invoices show nothing,
    // while "Aufgaben" needs no factory. With the modules off "Projekte" is the one detail page
    // left, as it depends on right and list but on none of the switched modules.
    const struct {
        const char* Name;
        std::vector<const char*> Rights;
        bool Modules, Lists;
        const char* Shown;
    } cases[] = {
        {"no rights", {}, true, true, "Allgemein|Zusatz|Übersicht"},
        {"all, with the lists",
         {hlrights::ViewContacts, hlrights::ViewNotes, hlrights::ViewProject, hlrights::ViewTodos,
          hlrights::ViewTimestamps, hlrights::ViewHistory, hlrights::ViewDocuments, hlrights::ViewProjectItems,
          hlrights::ViewInvoices, hlrights::ViewQuotes},
         true,
         true,
         "Kontakte|Notizen|Projekte|Aufgaben|Zeiten|Historie|Dokumente|Leistungen|Rechnungen|Angebote|Allgemein|Zusatz|"
         "Übersicht"},
        {"all, no lists given",
         {hlrights::ViewNotes, hlrights::PrintProjectList, hlrights::ViewTodos, hlrights::ViewInvoices},
         true,
         false,
         "Aufgaben|Allgemein|Zusatz|Übersicht"},
        {"modules off",
         {hlrights::ViewNotes, hlrights::ViewProject, hlrights::ViewTodos, hlrights::ViewDocuments,
          hlrights::ViewInvoices, hlrights::ViewQuotes, hlrights::ViewHistory},
         false,
         true,
         "Projekte|Allgemein|Zusatz|Übersicht"},
    };
    for (const auto& c : cases) {
        // All six factories are set in every round, to a value or to an empty one, so no case
        // inherits a list from the case before it.
        for (THLClientPageFactory* f : {&hooks.NotesPage, &hooks.ProjectsPage, &hooks.DocumentsPage,
                                        &hooks.ServicesPage, &hooks.InvoicesPage, &hooks.QuotesPage})
            *f = c.Lists ? some : THLClientPageFactory();
        // The settings are written before the login and before SysConfiguration is handed to the
        // environment; in another order the form would be built with the modules of the previous
        // case.
        fStart->WriteSystemSettings([&c](TSysConfiguration& sys) {
            sys.ModuleActiveNotes = sys.ModuleActiveTodo = sys.ModuleActiveDMS = sys.ModuleActiveProjectItems =
                sys.ModuleActiveInvoice = sys.ModuleActiveHistory = c.Modules;
        });
        THLClientEditEnvironment env;
        env.Dialog.Context = Context(std::vector<std::string>(c.Rights.begin(), c.Rights.end()));
        env.Sys = SysConfiguration;
        TfrmClientEdit form(env);
        QStringList shown;
        // Hidden tabs stay in the widget and are skipped here. The texts are joined in tab order,
        // so the comparison fails for a wrong order as well as for a wrong page.
        for (int i = 0; i < form.pcMain->count(); ++i)
            if (form.pcMain->isTabVisible(i)) shown << form.pcMain->tabText(i);
        EXPECT_EQ(shown.join("|").toStdString(), c.Shown) << c.Name;
    }
    hooks = saved;
}

// Builds two contacts of client Nr(9) in memory: Anna with every field filled and Bert with
// nothing but his name and another contact type. The tests count on Anna being the first card.
THLMemTable CardRows() {
    THLMemTable rows;
    using namespace readtypes;
    // The fields have to be defined before CreateDataSet builds the table from them, texts as S
    // and whole numbers as I.
    for (const char* f :
         {"contact_nr", "client_nr", "firstname", "name", "description", "address1", "zip", "city", "phone1", "email1"})
        rows.AddFieldDef(f, S);
    for (const char* f : {"contacttype", "active", "salutation"}) rows.AddFieldDef(f, I);
    rows.CreateDataSet();
    const struct {
        int N;
        const char *First, *Last, *Description, *Street, *Zip, *City, *Phone, *Mail;
        int Type;
    } data[] = {{1, "Anna", "Zorn", "Einkauf", "Weg 1", "10115", "Berlin", "030 1", "a@x.de", 0},
                {2, "Bert", "Adler", "", "", "", "", "", "", 1}};
    for (const auto& d : data) {
        rows.Insert();
        // Writes one field of the row opened by Insert; the values belong to the table's rows once
        // Post has run, so each call has to stand between the two.
        const auto set = [&rows](const char* f, const Variant& v) { rows.FieldByName(f).SetValue(v); };
        set("contact_nr", Variant(Nr(d.N)));
        set("client_nr", Variant(Nr(9)));
        set("firstname", Variant(std::string(d.First)));
        set("name", Variant(std::string(d.Last)));
        set("description", Variant(std::string(d.Description)));
        set("address1", Variant(std::string(d.Street)));
        set("zip", Variant(std::string(d.Zip)));
        set("city", Variant(std::string(d.City)));
        set("phone1", Variant(std::string(d.Phone)));
        set("email1", Variant(std::string(d.Mail)));
        set("contacttype", Variant(d.Type));
        set("active", Variant(1));
        set("salutation", Variant(0));
        rows.Post();
    }
    return rows;
}

// The cards of client 9 (CardRows) read into the widget, its user parameters in the store.
void ReadCards(TqdHLTreeContactDetails& widget, TqdMemIniFile& store) {
    widget.Core().SetTreeGUID("{B315869A-F928-4006-829B-3AF3D1524BB9}");
    widget.Core().Store = &store;
    // The same client the rows of CardRows carry in client_nr.
    widget.Cards().MasterClient_Nr = Nr(9);
    // The table ends with this function, so the cards must have taken over all they need by the
    // time ReadRows returns.
    THLMemTable rows = CardRows();
    widget.Tree().Initialize(0);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
}

TEST_P(ContactCardsWidget, CardsDoubleClickKeysAndDial) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    env.Context = Context({hlrights::ViewContacts, hlrights::EditContact});
    // The services below append their arguments to these lists, so each check compares the number
    // of calls as well as their content.
    std::vector<std::string> edited, copied, dialled;
    THLContactCardsServices services;
    services.EditContact = [&](const std::string& contact, const std::string& client) {
        edited.push_back(contact + "/" + client);
        return std::string();
    };
    services.CopyToClipboard = [&](const std::string& text) { copied.push_back(text); };
    // Dialling passes the client first and the contact second, the reverse of EditContact above;
    // the recorded texts keep the order of the arguments.
    services.Dial = [&](const std::string& client, const std::string& contact, const std::string& number) {
        dialled.push_back(client + "/" + contact + "/" + number);
    };
    TqdHLTreeContactDetails widget(env, nullptr, services);
    TqdMemIniFile store;
    ReadCards(widget, store);
    TqdHLTreeModel& model = widget.Tree().Model();
    ASSERT_EQ(model.rowCount(QModelIndex()), 2);
    const QModelIndex anna = model.index(0, 0, QModelIndex());
    EXPECT_EQ(model.data(anna).toString().toStdString(), "Anna Zorn / Einkauf (Firmenanschrift)");
    EXPECT_EQ(model.rowCount(anna), 4); // name, address, phone, e-mail
    // Below a card column 1 holds the value. The address joins street, postcode and town into two
    // lines in one cell.
    EXPECT_EQ(model.data(model.index(1, 1, anna)).toString().toStdString(), "Weg 1\n10115 Berlin");

    widget.resize(700, 400);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    TqdHLTreeView* view = widget.Tree().View();
    // Rows below a collapsed card have no rectangle in the view, so without expanding them the
    // click position would be empty.
    view->expandAll();
    // A click on a detail row works on its card.
    const QPoint at = view->visualRect(model.index(2, 1, anna)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    // Exactly one entry: the single click before it only selects and opens nothing, and the phone
    // row leads to the contact of its card, Nr(1).
    EXPECT_EQ(edited, std::vector<std::string>{Nr(1) + "/" + Nr(9)});
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The copied address starts with the name, uses CR LF between lines and leaves out the
    // description "Einkauf".
    EXPECT_EQ(copied, std::vector<std::string>{"Anna Zorn\r\nWeg 1\r\n10115 Berlin"});
    widget.Core().ExecuteCommand(pmccCallPhone);
    EXPECT_EQ(dialled, std::vector<std::string>{Nr(9) + "/" + Nr(1) + "/030 1"});
    // Without the right to create contacts there is no new card, nor a duplicate.
    EXPECT_FALSE(widget.Commands().CheckEnabled(pmccNew));
    EXPECT_FALSE(widget.Commands().CheckEnabled(pmccCopyContact));
    EXPECT_TRUE(widget.Commands().CheckEnabled(pmccEdit));
}

// A card list whose host gives no dialling dials through the telephony of its context, without automatic
// dialling, and offers the call only while that is installed.
TEST_P(ContactCardsWidget, TheCallIsTheContextsTelephony) {
    test::HLTestApplication();
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed" : "not installed");
        // the services of a program whose library installed the telephony, or not
        const std::shared_ptr<THLDesktopContext> context = Context({hlrights::ViewContacts});
        // Fresh services in every round, set before the widget is created, so the second round
        // cannot dial through the function of the first.
        context->Services = std::make_shared<THLDesktopServices>();
        std::vector<std::string> dialled;
        if (installed)
            context->Services->DialContact = [&dialled](const std::string& client, const std::string& contact,
                                                        const std::string& number, bool automatic) {
                // The suffix makes the automatic flag visible in the recorded text; "/manual" is
                // expected.
                dialled.push_back(client + "/" + contact + "/" + number + (automatic ? "/auto" : "/manual"));
            };
        THLClientsEnvironment env;
        env.Context = context;
        TqdHLTreeContactDetails widget(env, nullptr, THLContactCardsServices{});
        TqdMemIniFile store;
        ReadCards(widget, store);
        widget.resize(700, 400);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        TqdHLTreeView* view = widget.Tree().View();
        const QModelIndex anna = widget.Tree().Model().index(0, 0, QModelIndex());
        // The click makes Anna's card the one the call command works on. It hits the card itself,
        // so the number has to come from her phone1 field.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(anna).center());
        EXPECT_EQ(widget.Commands().CheckEnabled(pmccCallPhone), installed);
        // Executed in both rounds, even where the command is disabled: without telephony it must
        // simply do nothing, and the list stays empty.
        widget.Core().ExecuteCommand(pmccCallPhone);
        EXPECT_EQ(dialled, installed ? std::vector<std::string>{Nr(9) + "/" + Nr(1) + "/030 1/manual"}
                                     : std::vector<std::string>());
    }
}

TEST_P(TreeClientsWidget, NewAndEditOpenTheClientDialog) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    env.Context = Context({hlrights::ViewClients, hlrights::EditClient, hlrights::NewClient});
    TqdHLTreeClients widget(env);
    std::vector<std::string> opened;
    // Stands in for the client dialog, so no window opens. An empty number asks for a new client
    // and is recorded as "new"; returning false reports that nothing was saved.
    widget.Binding().OpenClient = [&](std::string& nr) {
        opened.push_back(nr.empty() ? "new" : nr);
        return false;
    };
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    widget.Core().Store = &store;
    THLMemTable rows;
    using namespace readtypes;
    rows.AddFieldDef("client_nr", S);
    rows.AddFieldDef("clientname", S);
    rows.AddFieldDef("active", I);
    rows.CreateDataSet();
    rows.Insert();
    rows.FieldByName("client_nr").SetValue(Variant(Nr(4)));
    rows.FieldByName("clientname").SetValue(Variant(std::string("Beta")));
    rows.FieldByName("active").SetValue(Variant(1));
    rows.Post();
    widget.Tree().Initialize(0);
    // As with the cards, the tree is initialized with its GUID and store set before the rows are
    // read in.
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    widget.resize(700, 300);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    TqdHLTreeView* view = widget.Tree().View();
    const QPoint at = view->visualRect(widget.Tree().Model().index(0, hlclClientname, QModelIndex())).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // The row of "Beta" is selected at this point, yet Insert has to ask for a new client and not
    // pass on Nr(4).
    QTest::keyClick(view, Qt::Key_Insert);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, (std::vector<std::string>{"new", Nr(4)}));
    // Without the rights to create and edit clients the new command stays disabled.
    auto context = Context({hlrights::ViewClients});
    // The context is exchanged in the living widget, so the actions have to be judged by the
    // current rights and not by those at its creation.
    widget.Clients().Env.Context = context;
    EXPECT_FALSE(widget.Binding().HasAction(THLListAction::New));
    // Editing stays on offer with nothing but the right to view clients.
    EXPECT_TRUE(widget.Binding().HasAction(THLListAction::Edit));
}

// Gives each test instance the name of its database kind as suffix.
const auto kKind = [](const ::testing::TestParamInfo<THLDBKind>& param) {
    return std::string(test::patchlevel::KindName(param.param));
};
// The TEST_P bodies run only through these instantiations, once for each listed kind, which is
// SQLite alone here. A new fixture needs its own line.
INSTANTIATE_TEST_SUITE_P(Kinds, FormClientEdit, ::testing::Values(hldbSQLite), kKind);
INSTANTIATE_TEST_SUITE_P(Kinds, ContactCardsWidget, ::testing::Values(hldbSQLite), kKind);
INSTANTIATE_TEST_SUITE_P(Kinds, TreeClientsWidget, ::testing::Values(hldbSQLite), kKind);

} // namespace
} // namespace hl
