// The gallery pages of the client list: fixture clients as the list query returns them, flat with the creation date
// and the main contact, and grouped by their first letter under an all-clients row with two clients checked; the
// contact list grouped by client with its group counts; the contact dialog with a new contact of a client.
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "gallery/HLGallery.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormClientsImportCSV.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/clients/widgets/qdHLTreeContactDetails.h"
#include "screens/clients/widgets/qdHLTreeContactList.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"

#include <QLineEdit>

#include <memory>
#include <vector>

namespace hl {

namespace {

// What one drawn widget needs to stay alive: the settings store its list core points to, and the
// rows it was filled from.
struct TClientsDemo {
    TqdMemIniFile Store;
    THLMemTable Rows;
};

// Two digits complete the last group, so n must lie between 0 and 89: Guid(2) ends in
// 000000000012. Clients use 1 to 6, their main contacts 21 to 26, the rows of the contact list 31
// to 36 and the categories 40 to 42.
std::string Guid(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

// Declares the columns, creates the table from them and then adds one record per fixture row. A
// column set below must be declared here under the same name, since the values are assigned by
// field name.
void FillRows(THLMemTable& t) {
    using namespace readtypes;
    for (const THLReadColumn& c : std::vector<THLReadColumn>{{"client_nr", S},
                                                             {"clientname", S},
                                                             {"clientid", I},
                                                             {"info", S},
                                                             {"active", I},
                                                             {"securitylevel", I},
                                                             {"relationstate", I},
                                                             {"currency_lcid", I},
                                                             {"date_created", D},
                                                             {"maincontact_nr", S},
                                                             {"firstname_contact", S},
                                                             {"lastname_contact", S},
                                                             {"title_contact", S},
                                                             {"salutation_contact", I}})
        t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    // Id yields three values: 1002 is the client's number, Guid(2) its key and Guid(22) the key of
    // its main contact. Ids must therefore stay just above 1000 and differ from each other. The
    // rows vary activity, security level, relation and currency, and the last has currency 0, so
    // it has none of its own.
    const struct {
        int Id;
        const char *Name, *Info;
        int Active, Level, Relation, Lcid, Day;
        const char *First, *Last, *Title;
        int Salutation;
    } rows[] = {
        {1001, "Bäckerei Sonnenschein", "Lieferung jeden Dienstag", 1, 0, 1, 1031, 3, "Clara", "Sonnenschein", "", 3},
        {1002, "Architekturbüro Lindner & Partner", "", 1, 1, 2, 1031, 12, "Jonas", "Lindner", "Dr.", 2},
        {1003, "Autohaus Berger", "Rahmenvertrag bis Ende 2025", 0, 0, 4, 1031, 20, "Anna", "Berger", "", 3},
        {1004, "Stadtwerke Bern", "", 1, 2, 3, 2055, 5, "Urs", "Keller", "", 2},
        {1005, "Lindner Immobilien GmbH", "Zweigstelle Hamburg", 1, 0, 5, 1031, 28, "", "Empfang", "", 1},
        {1006, "Café am Markt", "", 1, 0, 0, 0, 14, "Mia", "Wolf", "", 3},
    };
    for (const auto& r : rows) {
        t.Insert();
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("client_nr", Variant(Guid(r.Id - 1000)));
        set("clientname", Variant(std::string(r.Name)));
        set("clientid", Variant(r.Id));
        set("info", Variant(std::string(r.Info)));
        set("active", Variant(r.Active));
        set("securitylevel", Variant(r.Level));
        set("relationstate", Variant(r.Relation));
        set("currency_lcid", Variant(r.Lcid));
        // Day is a day of February 2024, so it must lie between 1 and 29.
        t.FieldByName("date_created").SetAsDateTime(EncodeDate(2024, 2, r.Day));
        set("maincontact_nr", Variant(Guid(r.Id - 980)));
        set("firstname_contact", Variant(std::string(r.First)));
        set("lastname_contact", Variant(std::string(r.Last)));
        set("title_contact", Variant(std::string(r.Title)));
        set("salutation_contact", Variant(r.Salutation));
        t.Post();
    }
}

// Held through unique_ptr because list cores keep the address of a demo's Store: when the vector
// grows, only the pointers move and the demos stay where they are.
std::vector<std::unique_ptr<TClientsDemo>>& Demos() {
    static std::vector<std::unique_ptr<TClientsDemo>> demos; // the rows live as long as the gallery
    return demos;
}

// The list widget with the demo's rows read, every group expanded.
template <class TWidget> QWidget* Shown(TWidget* widget, TClientsDemo& d, const char* treeGuid) {
    // Works for any widget with Core() and Tree(). The caller fills d.Rows and sets columns and
    // grouping first, because the rows are read here. The demo must outlive the widget, whose core
    // keeps a pointer to d.Store.
    TqdHLListCore& core = widget->Core();
    core.SetTreeGUID(treeGuid);
    core.Store = &d.Store;
    widget->Tree().Initialize(0);
    // Reading and expanding run inside one Change call, so the model handles both as a single
    // change.
    widget->Tree().Model().Change([&] {
        core.ReadRows(d.Rows);
        // A node with children is expanded and a leaf is set to collapsed; in a list without
        // groups this opens nothing.
        for (const THLTreeNode* node : core.Nodes().All()) core.SetNodeExpanded(*node, !node->Children.empty());
    });
    widget->Tree().ShowState();
    return widget;
}

// The system currency of the gallery's database is the euro, as the settings dialog writes it: the clients without a
// currency of their own show it. The price-table module stays off, as every other entry of the gallery expects it
// (the pages that need it switch it on while they are drawn).
void WriteSystemCurrency(THLADConnection& database) {
    TSysConfiguration dialog;
    // Without the current settings nothing is written, as the write below would otherwise store an
    // object that was never filled from the database.
    if (!dialog.ReadConfig(true, &database)) return;
    dialog.currency_lcid = 1031;
    dialog.ModuleActivePricetables = false;
    // The running program takes over the settings only after they were stored.
    if (dialog.WriteConfig(true, &database)) HLProgramSettingsCurrent(database);
}
// Registers the function during static initialization; it gets the database as a parameter when
// the gallery calls it.
const THLGalleryProgramRows kSystemCurrency(&WriteSystemCurrency);

QWidget* ClientList(bool grouped) {
    auto& demos = Demos();
    // Each call adds a demo of its own, so the flat and the grouped list share neither rows nor
    // stored settings.
    demos.push_back(std::make_unique<TClientsDemo>());
    TClientsDemo& d = *demos.back();
    THLClientsEnvironment env;
    env.Context = HLGalleryDesktopContext();
    auto* widget = new TqdHLTreeClients(env);
    TqdHLTreeClientsBase& clients = widget->Clients();
    clients.ColumnsAvailable = {hlclClientId, hlclClientname,  hlclComment,    hlclSecuritylevel,
                                hlclCurrency, hlclDateCreated, hlclContactname};
    if (grouped) {
        // Grouping, the all-clients row and the checked clients are set before Shown reads the
        // rows.
        clients.SetGroupBy(hlgbclAlphabet);
        clients.OptionsExt.Include(hloeclAddItemAllClients);
        // The keys of the clients 1002 and 1005, matching Guid(r.Id - 1000) in FillRows.
        clients.FilterGUIDS = {Guid(2), Guid(5)};
    }
    FillRows(d.Rows);
    return Shown(widget, d, "{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
}

// Fills the rows for both the contact list and the contact cards of the client dialog. The columns
// title, website and comment are declared but get no value, so they stay empty in the records.
void FillContactRows(THLMemTable& t) {
    using namespace readtypes;
    for (const THLReadColumn& c : std::vector<THLReadColumn>{
             {"contact_nr", S},  {"client_nr", S},    {"clientname", S}, {"clientid", I},    {"clientcolor", I},
             {"contacttype", I}, {"date_created", D}, {"active", I},     {"description", S}, {"firstname", S},
             {"name", S},        {"salutation", I},   {"title", S},      {"address1", S},    {"zip", S},
             {"city", S},        {"country", S},      {"phone1", S},     {"mobile", S},      {"email1", S},
             {"website", S},     {"comment", S},      {"creatorname", S}})
        t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    // Each row repeats its client's name and color, as a join of contacts and clients would.
    // Client is the short number that gives both the key and the visible number: 2 becomes Guid(2)
    // and 1002, the same client as in FillRows. Rows of one client must agree in these values.
    const struct {
        int Client;
        const char *Clientname, *Description, *First, *Last, *Street, *Zip, *City, *Phone, *Mobile, *Mail;
        int Salutation, Type, Color;
    } rows[] = {
        {1, "Bäckerei Sonnenschein", "Inhaberin", "Clara", "Sonnenschein", "Marktstraße 4", "79098", "Freiburg",
         "0761 22334", "0171 5566778", "clara@sonnenschein.de", 3, 0, 0x00D0F0FF},
        {1, "Bäckerei Sonnenschein", "Buchhaltung", "Peter", "Hahn", "Marktstraße 4", "79098", "Freiburg", "0761 22335",
         "", "buchhaltung@sonnenschein.de", 2, 1, 0x00D0F0FF},
        {2, "Architekturbüro Lindner & Partner", "Geschäftsführung", "Jonas", "Lindner", "Hafenweg 12", "20457",
         "Hamburg", "040 998877", "", "j.lindner@lindner-partner.de", 2, 0, 0},
        {2, "Architekturbüro Lindner & Partner", "Projektleitung", "Sophie", "Brandt", "Hafenweg 12", "20457",
         "Hamburg", "040 998870", "0160 1234567", "s.brandt@lindner-partner.de", 3, 0, 0},
        {2, "Architekturbüro Lindner & Partner", "", "Empfang", "", "Hafenweg 12", "20457", "Hamburg", "040 998800", "",
         "", 0, 2, 0},
        {4, "Stadtwerke Bern", "Einkauf", "Urs", "Keller", "Monbijoustrasse 11", "3011", "Bern", "031 3212121", "",
         "urs.keller@stadtwerke-bern.ch", 2, 0, 0x00E8E8C0},
    };
    // Raised while the first field is set, so it is 1 for the first row: that contact gets
    // Guid(31) and the date 3 March 2024, the sixth gets Guid(36) and 8 March. Later fields of a
    // row rely on this step having run.
    int n = 0;
    for (const auto& r : rows) {
        t.Insert();
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("contact_nr", Variant(Guid(30 + ++n)));
        set("client_nr", Variant(Guid(r.Client)));
        set("clientname", Variant(std::string(r.Clientname)));
        set("clientid", Variant(1000 + r.Client));
        set("clientcolor", Variant(r.Color));
        set("contacttype", Variant(r.Type));
        t.FieldByName("date_created").SetAsDateTime(EncodeDate(2024, 3, n + 2));
        set("active", Variant(1));
        set("description", Variant(std::string(r.Description)));
        set("firstname", Variant(std::string(r.First)));
        set("name", Variant(std::string(r.Last)));
        set("salutation", Variant(r.Salutation));
        set("address1", Variant(std::string(r.Street)));
        set("zip", Variant(std::string(r.Zip)));
        set("city", Variant(std::string(r.City)));
        set("country", Variant(std::string(r.Client == 4 ? "Schweiz" : "Deutschland")));
        set("phone1", Variant(std::string(r.Phone)));
        set("mobile", Variant(std::string(r.Mobile)));
        set("email1", Variant(std::string(r.Mail)));
        set("creatorname", Variant(std::string("Anna Admin")));
        t.Post();
    }
}

QWidget* ContactList() {
    auto& demos = Demos();
    demos.push_back(std::make_unique<TClientsDemo>());
    TClientsDemo& d = *demos.back();
    THLClientsEnvironment env;
    env.Context = HLGalleryDesktopContext();
    auto* widget = new TqdHLTreeContactList(env);
    TqdHLTreeContactListBase& contacts = widget->Contacts();
    contacts.ColumnsAvailable = {hlctClientname, hlctName,  hlctContacttype, hlctDescription,
                                 hlctAddress,    hlctEmail, hlctPhone};
    // Grouping by client turns the six rows into three groups, with two, three and one contact.
    contacts.GroupBy = hlgbctClient;
    FillContactRows(d.Rows);
    return Shown(widget, d, "{8C1F4A62-2D7B-4E95-A3C0-5B9E17D6F284}");
}

QWidget* ContactEdit() {
    THLContactDialogEnvironment env;
    env.Context = HLGalleryDesktopContext();
    // A fixed time set before the dialog is opened, so that anything it takes from the clock is
    // the same in each run.
    HLGallerySetClock(EncodeDateTime(2024, 3, 4, 10, 15, 0));
    env.TelephonyModule = true;
    auto* form = new TfrmContactEdit(env);
    form->OpenContact("", Guid(2), "040 998870");
    // A reference to the presenter's own data, so the assignments below change the contact in the
    // open dialog. They come after OpenContact, which prepares the contact for the given client
    // and phone number.
    THLContactData& d = form->Presenter().Contact.fields;
    form->Presenter().ClientName = "Architekturbüro Lindner & Partner";
    d.salutation = 3;
    d.firstname = "Sophie";
    d.name = "Brandt";
    d.description = "Projektleitung";
    d.address1 = "Hafenweg 12";
    d.zip = "20457";
    d.city = "Hamburg";
    d.country = "Deutschland";
    d.email1 = "s.brandt@lindner-partner.de";
    d.website = "https://www.lindner-partner.de";
    // The values were written past the controls, so they have to be displayed here; the letter
    // address and the status follow once the data is complete.
    form->DisplayData();
    form->BuildLetterAddress();
    form->Displaystatus();
    return form;
}

// The client dialog of an existing client: its contact cards read from fixture rows, or the page "Zusatz".
QWidget* ClientEdit(const char* page) {
    auto& demos = Demos();
    demos.push_back(std::make_unique<TClientsDemo>());
    TClientsDemo& d = *demos.back();
    THLClientEditEnvironment env;
    env.Dialog.Context = HLGalleryDesktopContext();
    // The same currency number as the client's currency_lcid below, so the client is kept in the
    // user's own currency.
    env.Dialog.UserCurrency = 1031;
    env.TelephonyModule = true;
    auto* form = new TfrmClientEdit(env);
    THLClientDialogPresenter& p = form->Presenter();
    THLClientData& c = p.Client.fields;
    // The key that ties this client to its contacts in FillContactRows, where the rows with Client
    // 2 carry it.
    c.client_nr = Guid(2);
    c.clientname = "Architekturbüro Lindner & Partner";
    c.clientid = 1002;
    c.active = true;
    c.color = 0x00D0F0FF;
    c.hasvat = true;
    c.billingunit = 15;
    c.priceperbillingunit = Currency::FromInt(95);
    c.paymentterms = "Zahlbar innerhalb 30 Tagen ohne Abzug";
    c.discountpercentage = 3;
    c.currency_lcid = 1031;
    c.vatid = "DE123456789";
    c.clientreference = "R-2024-17";
    c.relationstate = 2;
    c.relationstatedate = EncodeDate(2024, 3, 4);
    c.relationcomment = "Zuverlässig, zahlt pünktlich.";
    c.iban = "DE02 1203 0000 0000 2020 51";
    c.bic = "BYLADEM1001";
    c.info = "Rahmenvertrag für Planungsleistungen";
    c.keywords = "Architektur, Hamburg";
    c.datecreated = EncodeDate(2024, 2, 12);
    c.lastchange = EncodeDateTime(2024, 3, 4, 10, 15, 0);
    p.NumberText = "1002";
    // ToJSONString is taken as the unmodified state after the fields are filled, so the fixture
    // values do not count as the user's changes. The snapshot is taken once more further down,
    // after the controls were read back.
    p.Client.UnmodifiedData = p.Client.ToJSONString();
    p.Categories = {{"Stammkunde", Guid(40), true}, {"Planung", Guid(41), false}, {"Öffentlich", Guid(42), false}};
    // two user fields defined, the first filled in
    form->Userdefs->ReadDefinitions = [](const std::string&) { return std::string("Branche\r\nUmsatzklasse"); };
    // Must follow the replaced ReadDefinitions, which returns the two field names separated by a
    // line break in place of stored ones. The value in userdefined1 then belongs to the first
    // name, "Branche".
    form->Userdefs->ReadUserdefFields();
    c.userdefined1 = "Architektur";
    form->DisplayData();
    // Reads the controls back into the client, because a control may return a value in another
    // form than it was given. The snapshot on the next line then equals what the controls hold,
    // and the dialog starts unchanged.
    form->GetData();
    form->Presenter().Client.UnmodifiedData = form->Presenter().Client.ToJSONString();
    TqdHLTreeContactDetails& cards = *form->vtvContacts;
    // The cards are bound to the client shown in the dialog before any rows are read.
    cards.Cards().MasterClient_Nr = Guid(2);
    FillContactRows(d.Rows);
    TqdHLListCore& core = cards.Core();
    core.Store = &d.Store;
    // The cards go through the same steps as in Shown, except that no GUID is set and no node is
    // expanded: the tree is initialized first, then filled inside one Change, then its state is
    // shown.
    cards.Tree().Initialize(0);
    cards.Tree().Model().Change([&] { core.ReadRows(d.Rows); });
    cards.Tree().ShowState();
    form->Displaystatus();
    // Selects the tab whose caption equals the argument; if none does, the current page stays. The
    // callers' captions must therefore match the tab texts exactly.
    for (int i = 0; i < form->pcMain->count(); ++i)
        if (form->pcMain->tabText(i) == QString::fromUtf8(page)) form->pcMain->setCurrentIndex(i);
    return form;
}

// The CSV import with a file's lines, three fields mapped and a filter on the city.
QWidget* ImportCSV() {
    THLClientsImportCSVEnvironment env;
    // Keeps mappings saved by an earlier import out of the picture, so that just the ones set
    // below apply.
    env.UseStoredSettings = false;
    auto* form = new TfrmImportCSV(env);
    THLClientsImportCSV& csv = form->Engine();
    csv.Filename = "/home/anna/Kunden.csv";
    // The lines are handed over as bytes, so no file has to exist under the name above. The
    // byte-order mark is a literal of its own for a reason: in one literal the F of "Firma" would
    // be read as a further hex digit of \xBF.
    csv.SetBytes("\xEF\xBB\xBF" // UTF-8 with its byte-order mark
                 "Firma;Vorname;Nachname;Ort;Telefon\r\nBäckerei Sonnenschein;Clara;Sonnenschein;Freiburg;0761 "
                 "22334\r\nLindner & Partner;Jonas;Lindner;Hamburg;040 998877\r\nStadtwerke Bern;Urs;Keller;Bern;031 "
                 "3212121\r\n");
    // Columns count from 0 in the order of the heading line: Firma is 0, Ort is 3 and Telefon is
    // 4. All five columns of the sample are mapped.
    csv.Fields[hlciClientname].Column = 0;
    csv.Fields[hlciFirstname].Column = 1;
    csv.Fields[hlciLastname].Column = 2;
    csv.Fields[hlciCity].Column = 3;
    csv.Fields[hlciPhone].Column = 4;
    form->edFilename->setText(QString::fromUtf8(csv.Filename.c_str()));
    // Comes last, when both the bytes and the column mapping are in place.
    form->ShowLines();
    return form;
}

// Each entry pairs a name and a size with a lambda that builds its widget on demand. The three
// client_edit entries differ only in the tab caption, and each builds a dialog and a demo of its
// own.
std::vector<THLGalleryEntry> ClientEntries() {
    return {{"clients_list", QSize(1180, 360), [] { return ClientList(false); }},
            {"clients_list_alphabet", QSize(1180, 480), [] { return ClientList(true); }},
            {"contacts_list", QSize(1280, 360), [] { return ContactList(); }},
            {"contact_edit", QSize(900, 620), [] { return ContactEdit(); }},
            {"client_edit", QSize(900, 680), [] { return ClientEdit("Kontakte"); }},
            {"client_edit_general", QSize(900, 680), [] { return ClientEdit("Allgemein"); }},
            {"client_edit_additional", QSize(900, 680), [] { return ClientEdit("Zusatz"); }},
            {"clients_import_csv", QSize(880, 640), [] { return ImportCSV(); }}};
}

// Hands the gallery a pointer to ClientEntries during static initialization; no widget is created
// until an entry's lambda is called.
const THLGalleryPages pages(&ClientEntries);

} // namespace

} // namespace hl
