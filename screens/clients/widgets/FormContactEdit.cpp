/*
 * Shows one contact in a tabbed dialog and carries its edits back into the presenter's record,
 * which is also what gets loaded and saved. DisplayData copies that record into the controls and
 * GetData copies them back, so the two must stay mirror images. Edits of the controls lead to
 * Displaystatus, which asks the presenter for its state and sets what is enabled, visible or
 * marked; the flag IsDisplayingData holds it off while the controls are being filled. A record is
 * opened with OpenContact before the form is shown, and the first show loads the captions and
 * remembered texts and picks the focus. The free functions at the end create, open and run the
 * dialog and decide who deletes it.
 */
#include "screens/clients/widgets/FormContactEdit.h"

#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/clients/HLTreeContactList.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "ui/components/qdFuncsControlsQt.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLURLCodec.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserFields.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QToolButton>
#include <array>
#include <functional>

namespace hl {

namespace {

// The record behind the dialog base: the presenter reads and writes it.
class TContactRecord : public THLRecordEditor {
public:
    // Only a reference to the presenter is kept; the presenter is a member of the dialog, so this
    // object must not be used beyond the dialog's life.
    TContactRecord(THLContactDialogPresenter& p, std::function<void()> saved) : fP(p), fSaved(std::move(saved)) {}
    // Reloading passes the caller's client again, so the presenter keeps the client the dialog was
    // opened for.
    bool Load(const std::string& guid) override { return fP.Open(guid, fP.CallerClient); }
    // The callback runs only after a successful save, so texts of a failed save do not enter the
    // remembered lists.
    bool Save() override {
        if (!fP.Save()) return false;
        fSaved();
        return true;
    }
    // The same JSON text that OpenContact and NewData hand to SetUnmodified, so both sides of a
    // comparison are built alike.
    std::string JSON() const override { return fP.Contact.ToJSONString(); }
    std::string Number() const override { return fP.Contact.fields.contact_nr; }

private:
    THLContactDialogPresenter& fP;
    std::function<void()> fSaved;
};

QLineEdit* Edit(QWidget* parent, int maxLength, const char* placeholder = "") {
    auto* e = new QLineEdit(parent);
    // Qt applies the limit to typed, pasted and programmatically set text alike and cuts what goes
    // beyond it, so a limit must not be smaller than the values the record may hold.
    e->setMaxLength(maxLength);
    e->setPlaceholderText(QString::fromUtf8(placeholder));
    return e;
}

// For a list that is not editable the position of an item is its meaning: DisplayData selects by
// index and GetData stores the index.
QComboBox* Combo(QWidget* parent, std::initializer_list<const char*> items, bool editable) {
    auto* c = new QComboBox(parent);
    c->setEditable(editable);
    for (const char* item : items) c->addItem(QString::fromUtf8(item));
    return c;
}

// The contact's user fields in their order.
const std::array<std::string THLContactData::*, 10> kUserFields = {
    &THLContactData::userdefined1, &THLContactData::userdefined2, &THLContactData::userdefined3,
    &THLContactData::userdefined4, &THLContactData::userdefined5, &THLContactData::userdefined6,
    &THLContactData::userdefined7, &THLContactData::userdefined8, &THLContactData::userdefined9,
    &THLContactData::userdefined10};

// An editable list that remembers the last texts under its section; the built-in entries after them.
TqdHLMRUComboBox* MRU(QWidget* parent, const char* section, int count, std::initializer_list<const char*> builtIn) {
    auto* c = new TqdHLMRUComboBox(parent);
    // Must come before callers use lineEdit(), which is null for a combo box that is not editable.
    c->setEditable(true);
    c->Section = section;
    c->MaxItemCount = count;
    // The built-in entries are given twice: here as the widget's own defaults, and below as items,
    // so that the list is filled before its remembered texts are opened in showEvent.
    for (const char* item : builtIn) c->DefaultItemStrings.emplace_back(item);
    for (const char* item : builtIn) c->addItem(QString::fromUtf8(item));
    return c;
}

QToolButton* Button(QWidget* parent, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setText("...");
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

// Puts several widgets into one grid cell. The first one gets stretch 1 and takes the spare width,
// the others keep their natural size: with an edit and a button, the edit grows.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (QWidget* w : widgets) {
        // Adding a widget to the layout also makes it a child of the row, whatever parent it was
        // created with.
        h->addWidget(w, first ? 1 : 0);
        first = false;
    }
    return row;
}

std::string Text(const QLineEdit* e) {
    return e->text().toStdString();
}
std::string Text(const QComboBox* c) {
    return c->currentText().toStdString();
}
// The memo's lines as the records keep them, with CR LF.
std::string Text(const QPlainTextEdit* m) {
    // Qt returns line ends as a single LF, so the replacement cannot double an existing CR: "a",
    // LF, "b" with 3 characters becomes 4.
    return m->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")).toStdString();
}

} // namespace

// The environment is copied into fEnv first and only then moved into the presenter. This relies on
// fEnv being declared before fPresenter, since members are initialized in declaration order.
TfrmContactEdit::TfrmContactEdit(THLContactDialogEnvironment env, QWidget* owner)
    : TfrmHLBaseDBObject(owner), fEnv(env), fPresenter(std::move(env)) {
    setObjectName("frmContactEdit");
    setWindowTitle("Kontakt");
    HelpTopic = "client_contact_edit.htm";
    // The record object handed to the base works on fPresenter, so a save through the base and a
    // direct call on the presenter touch the same contact.
    SetRecord(std::make_unique<TContactRecord>(fPresenter, [this] { SaveMRULists(); }));
    dialogheader->SetShowObjectInfoCreated(true);
    dialogheader->SetText({QString::fromUtf8("Name, Anschrift und Erreichbarkeit des Kontakts bzw. der Adresse.")});
    auto* outer = new QVBoxLayout(paMain);
    outer->setContentsMargins(4, 4, 4, 4);
    pcContact = new QTabWidget(paMain);
    pcContact->setObjectName("pcContact");
    outer->addWidget(pcContact);
    tsContact = new QWidget(pcContact);
    pcContact->addTab(tsContact, "Kontakt");
    // "Benutzerdefinierte Felder": the contact's ten user fields, their captions defined for all users
    tsUserfields = new QWidget(pcContact);
    auto* userfields = new QVBoxLayout(tsUserfields);
    // The right is asked through a callback at the time it is needed, not fixed when the dialog is
    // built.
    Userdefs = HLClientsUserFields(tsUserfields, "contacts", fEnv.Connection,
                                   [this] { return Right(hlrights::CreateUserFields); });
    userfields->addWidget(Userdefs);
    pcContact->addTab(tsUserfields, "Benutzerdefinierte Felder");
    // Has to be set before the stored page is restored below, because that step skips a disabled
    // page.
    pcContact->setTabEnabled(pcContact->indexOf(tsUserfields), Right(hlrights::EditContact));
    HLConnect(Userdefs, &TqdHLUserdefinedFields::FieldValueChanged, this, [this] { Displaystatus(); });
    {
        const int stored =
            static_cast<int>(HLReadUserParam(objectName().toStdString(), "pcContact", Variant(0)).AsInteger());
        // With two pages, a stored 1 opens the user fields if their tab is enabled; -1, 2 or a
        // disabled page leaves the first page selected.
        if (stored >= 0 && stored < pcContact->count() && pcContact->isTabEnabled(stored))
            pcContact->setCurrentIndex(stored);
    }
    QWidget* p = tsContact;
    // the client's long name beside "Kunde öffnen" is cut with "..." and shown whole as the hint
    edClient = new TqdElidedLineEdit(p);
    edClient->setMaxLength(200);
    edClient->setPlaceholderText("< Kundenname >");
    edClientnameaddress = Edit(p, 200);
    edClientnameaddress->setToolTip("Kundenname, falls abweichend");
    // The index is what the record stores: 0 is "Firmenanschrift", 7 "Leistungsempfänger". New
    // kinds belong at the end; inserting or sorting would change the meaning of saved contacts.
    cbContacttype = Combo(p,
                          {"Firmenanschrift", "Rechnungsadresse", "Lieferadresse", "Geschäftsleitung",
                           "Ansprechpartner", "Sekretariat", "Sonstiges", "Leistungsempfänger"},
                          false);
    // Stored by index too, with 0 as the blank entry. DisplayData's range check counts on exactly
    // four entries, and BuildLetterAddress on the blank one being first.
    cbSalutation = Combo(p, {"", "Firma", "Herr", "Frau"}, false);
    cbTitle = MRU(p, "MRUTitles", 20, {"Dr.", "Prof.", "Prof. Dr."});
    cbTitle->lineEdit()->setMaxLength(20);
    edName = Edit(p, 50, "< Name >");
    edFirstname = Edit(p, 40, "< Vorname >");
    cbDescription = MRU(p, "MRUDepartment", 8, {});
    // The %%name%% and %%firstname%% marks are kept as plain text: GetData stores them unchanged,
    // and nothing in this dialog replaces them.
    cbSalutationIndividual =
        MRU(p, "MRUSalutations", 20,
            {"Sehr geehrter %%name%%,", "Sehr geehrte %%name%%,", "Liebe %%firstname%%,", "Lieber %%firstname%%,",
             "Sehr geehrte Damen und Herren,", "Sehr geehrter Kunde,", ""});
    cbSalutationIndividual->lineEdit()->setMaxLength(80);
    edAddress1 = Edit(p, 40);
    edAddress2 = Edit(p, 40);
    edZip = Edit(p, 10);
    edZip->setMaximumWidth(80);
    cbCity = MRU(p, "MRUCities", 100, {});
    cbCity->lineEdit()->setMaxLength(40);
    cbState = MRU(p, "MRUStates", 50, {});
    cbState->lineEdit()->setMaxLength(40);
    cbCountry = MRU(p, "MRUCountries", 100,
                    {"Deutschland", "Österreich", "Schweiz", "Luxemburg", "Frankreich", "Italien", "Spanien",
                     "Dänemark", "Niederlande", "Schweden", "Belgien", "Norwegen", "Griechenland"});
    cbCountry->lineEdit()->setMaxLength(20);
    edPhone1 = Edit(p, 40);
    edPhone2 = Edit(p, 40);
    edMobile = Edit(p, 40);
    edFax = Edit(p, 40);
    edEmail1 = Edit(p, 160);
    edEmail2 = Edit(p, 160);
    edWebsite = Edit(p, 255);
    edVatid = Edit(p, 18);
    btnDial1 = Button(p, "Anrufen");
    btnDial2 = Button(p, "Anrufen");
    btnDialMobile = Button(p, "Anrufen");
    btnMail1 = Button(p, "E-Mail schreiben");
    btnMail2 = Button(p, "E-Mail schreiben");
    btnWebsite = Button(p, "Webseite öffnen");
    btnMap = Button(p, "Auf Karte anzeigen");
    btnOpenClient = new QToolButton(p);
    btnOpenClient->setObjectName("btnOpenClient");
    btnOpenClient->setText("Kunde öffnen");
    btnOpenClient->setToolTip("Kunde öffnen");
    // "Kunde öffnen": the client dialog of the contact's client, not forced modal
    HLConnect(btnOpenClient, &QToolButton::clicked, this, [this] {
        const std::string client = fPresenter.Contact.fields.client_nr;
        // The same test hides the button in Displaystatus; a contact without a client has no
        // client dialog to open.
        if (client.empty() || client == HLEmptyGuid) return;
        // The client dialog gets this dialog's context, connection and telephony module, so both
        // work in the same surroundings.
        THLClientEditEnvironment clientEnv;
        clientEnv.Dialog.Context = fEnv.Context;
        clientEnv.Dialog.Connection = fEnv.Connection;
        clientEnv.Clients.Context = fEnv.Context;
        clientEnv.TelephonyModule = fEnv.TelephonyModule;
        EditClient(this, client, std::move(clientEnv));
    });
    chCTIActive = new QCheckBox("Telefonie aktiv", p);
    chCTIActive->setToolTip("Soll der Kontakt in der automatischen Nummernerkennung berücksichtigt werden?");
    chCardBirthday = new QCheckBox("Geburtstagskarte", p);
    chCardChristmas = new QCheckBox("Weihnachtskarte", p);
    chGiftChristmas = new QCheckBox("Weihnachtsgeschenk", p);
    chActive = new QCheckBox("&Aktiv", p);
    chActive->setToolTip("Soll der Kontakt in den Auswahlfeldern z.B. Filter angezeigt werden");
    meComment = new QPlainTextEdit(p);
    meComment->setTabChangesFocus(true); // Tab moves on to the next field
    meTextualaddress = new QPlainTextEdit(p);
    meTextualaddress->setTabChangesFocus(true); // Tab moves on to the next field
    // Without this policy Qt shows the standard menu and does not emit customContextMenuRequested.
    meTextualaddress->setContextMenuPolicy(Qt::CustomContextMenu);
    HLConnect(meTextualaddress, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu can live on the stack because exec returns only after it has closed.
        QMenu menu(this);
        menu.addAction("Kopieren", meTextualaddress, HLGuarded(meTextualaddress, &QPlainTextEdit::copy));
        menu.addAction("Einfügen", meTextualaddress, HLGuarded(meTextualaddress, &QPlainTextEdit::paste));
        menu.addSeparator();
        menu.addAction("Anschrift aus Eingabefeldern übernehmen", this, HLGuarded([this] { BuildLetterAddress(); }));
        // The signal gives the position relative to the widget, while exec expects screen
        // coordinates.
        menu.exec(meTextualaddress->mapToGlobal(at));
    });

    auto* grid = new QGridLayout(p);
    int row = 0;
    // Places a caption and its control as a pair: column 0 fills grid columns 0 and 1, column 1
    // fills 2 and 3. The row is captured by reference, so each ++row below moves the following
    // calls down, and both halves of a line must be added before it.
    const auto add = [&](const char* caption, QWidget* control, int column = 0) {
        auto* label = new QLabel(QString::fromUtf8(caption), p);
        label->setBuddy(control);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
        return label;
    };
    add("Kunde", Row(p, {edClient, btnOpenClient}));
    add("&Telefon", Row(p, {edPhone1, btnDial1}), 1);
    ++row;
    add("&Kundenname", edClientnameaddress);
    add("", Row(p, {edPhone2, btnDial2}), 1);
    ++row;
    add("Ad&ressart", cbContacttype);
    add("&Handy", Row(p, {edMobile, btnDialMobile}), 1);
    ++row;
    add("Anrede", Row(p, {cbSalutation, cbTitle}));
    add("Fa&x", edFax, 1);
    ++row;
    add("Nam&e", Row(p, {edName, edFirstname}));
    add("E-Ma&il", Row(p, {edEmail1, btnMail1}), 1);
    ++row;
    add("P&os./Abteilung", cbDescription);
    add("", Row(p, {edEmail2, btnMail2}), 1);
    ++row;
    add("Pers. Anrede", cbSalutationIndividual);
    ++row;
    add("A&dresse", Row(p, {edAddress1, btnMap}));
    add("&Webseite", Row(p, {edWebsite, btnWebsite}), 1);
    ++row;
    add("", edAddress2);
    add("&UStID-Nr. ", edVatid, 1);
    ++row;
    add("&PLZ-Ort", Row(p, {edZip, cbCity}));
    // Grid column 3 is the control column of the right half; the check boxes carry their own text
    // and need no caption in column 2.
    grid->addWidget(Row(p, {chCTIActive, chActive}), row, 3);
    ++row;
    add("&Bundesland", cbState);
    grid->addWidget(Row(p, {chCardBirthday, chCardChristmas, chGiftChristmas}), row, 3);
    ++row;
    add("&Land", cbCountry);
    ++row;
    add("Ko&mmentar", meComment);
    add("&Freie Briefanschrift", meTextualaddress, 1);
    ++row;
    // Columns 1 and 3 hold the controls and share the extra width, while the caption columns stay
    // as narrow as their texts.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Tab reads the two rows of check boxes line by line.
    HLSetTabChain({chCTIActive, chActive, chCardBirthday, chCardChristmas, chGiftChristmas});

    // An empty link opens nothing, so the handlers below can pass on what the link functions
    // return without checking it.
    const auto open = [](const std::string& target) {
        if (!target.empty()) ShellOpen(target);
    };
    // The numbers are dialled through the telephony area (the program's hook), automatically: the phone numbers for
    // the caller's client, the mobile for the contact's own client.
    for (const auto& [button, edit] :
         {std::pair{btnDial1, edPhone1}, std::pair{btnDial2, edPhone2}, std::pair{btnDialMobile, edMobile}})
        HLConnect(button, &QToolButton::clicked, this, [this, edit = edit] {
            const THLContactData& d = fPresenter.Contact.fields;
            // The dial is looked up on each click, so the handler goes by the context's service at
            // that moment, not by the one present when the dialog was built.
            const THLContactDial dial = HLClientsDial(fEnv.Context, true);
            const std::string& client = edit == edMobile ? d.client_nr : fPresenter.CallerClient;
            // Nothing happens without a dial service or with a blank number; otherwise the number
            // goes out without outer spaces, " 0123 " as "0123".
            if (dial && !Trim(Text(edit)).empty()) (*dial)(client, d.contact_nr, Trim(Text(edit)));
        });
    HLConnect(btnMail1, &QToolButton::clicked, this, [this, open] { open(HLContactMailLink(Text(edEmail1))); });
    HLConnect(btnMail2, &QToolButton::clicked, this, [this, open] { open(HLContactMailLink(Text(edEmail2))); });
    HLConnect(btnWebsite, &QToolButton::clicked, this, [this, open] { open(HLContactWebsiteLink(Text(edWebsite))); });
    HLConnect(btnMap, &QToolButton::clicked, this, [this, open] {
        THLContactTexts texts;
        // The address comes from the presenter's record, whereas the mail, web and dial buttons
        // read their targets from the edits.
        const THLContactData& d = fPresenter.Contact.fields;
        texts.address1 = d.address1;
        texts.address2 = d.address2;
        texts.zip = d.zip;
        texts.city = d.city;
        texts.state = d.state;
        texts.country = d.country;
        // The address is one comma-separated text; encoding it keeps spaces, umlauts and "&"
        // inside the single query value.
        open(MapSearchUrl + "?q=" + URLEncode(HLContactAddressText(texts, ",")));
    });

    // Connected only after the controls exist and their lists are filled, so adding the built-in
    // entries triggers no refresh, and Displaystatus finds each control it touches.
    const auto refresh = [this] { Displaystatus(); };
    for (QLineEdit* e : {edClient, edClientnameaddress, edName, edFirstname, edAddress1, edAddress2, edZip, edPhone1,
                         edPhone2, edMobile, edFax, edEmail1, edEmail2, edWebsite, edVatid})
        HLConnect(e, &QLineEdit::textChanged, this, refresh);
    for (QComboBox* c : std::initializer_list<QComboBox*>{cbContacttype, cbSalutation, cbTitle, cbDescription,
                                                          cbSalutationIndividual, cbCity, cbState, cbCountry}) {
        // Both signals are needed: a fixed list reports only a changed index, and typing into an
        // editable one reports only changed text. A pick from an editable list may refresh twice.
        HLConnect(c, &QComboBox::currentIndexChanged, this, refresh);
        HLConnect(c, &QComboBox::editTextChanged, this, refresh);
    }
    for (QCheckBox* c : {chCTIActive, chCardBirthday, chCardChristmas, chGiftChristmas, chActive})
        HLConnect(c, &QCheckBox::toggled, this, refresh);
    for (QPlainTextEdit* m : {meComment, meTextualaddress}) HLConnect(m, &QPlainTextEdit::textChanged, this, refresh);
}

bool TfrmContactEdit::OpenContact(const std::string& contact_nr, const std::string& client_nr,
                                  const std::string& phone) {
    // On failure the controls, the title and the unmodified state stay as they were.
    if (!fPresenter.Open(contact_nr, client_nr, phone)) return false;
    // The baseline is taken before the controls are filled, so it is the contact as the presenter
    // opened it, not as the controls render it.
    fState.SetUnmodified(fPresenter.Contact.ToJSONString());
    Title = fPresenter.State().Title;
    DisplayData();
    // Needed explicitly, since the refreshes set off by filling the controls were suppressed.
    Displaystatus();
    return true;
}

// Lets the presenter start a new contact in the same window, makes it the new unmodified baseline
// and puts the cursor into the name for the next entry.
void TfrmContactEdit::NewData() {
    fPresenter.NewData();
    fState.SetUnmodified(fPresenter.Contact.ToJSONString());
    Title = fPresenter.State().Title;
    DisplayData();
    edName->setFocus();
}

void TfrmContactEdit::DisplayData() {
    // Each setter below can emit a change signal that leads to Displaystatus. The flag makes those
    // calls return at once, so no state is worked out from half-filled controls; it must be
    // cleared again at the end.
    IsDisplayingData = true;
    const THLContactData& d = fPresenter.Contact.fields;
    edClient->setText(HLQ(fPresenter.ClientName));
    edClient->setCursorPosition(0); // the start of a long name
    edClientnameaddress->setText(HLQ(d.clientnameaddress));
    // While the name is left empty, the edit shows the client's name in grey as the one that
    // applies.
    edClientnameaddress->setPlaceholderText(HLQ(fPresenter.ClientName));
    cbContacttype->setCurrentIndex(d.contacttype);
    // Only 0 to 3 have an entry; any other stored value, such as 7, shows the blank one.
    cbSalutation->setCurrentIndex(d.salutation >= 0 && d.salutation < 4 ? d.salutation : 0);
    cbTitle->setCurrentText(HLQ(d.title));
    edName->setText(HLQ(d.name));
    edFirstname->setText(HLQ(d.firstname));
    cbDescription->setCurrentText(HLQ(d.description));
    cbSalutationIndividual->setCurrentText(HLQ(d.salutation_individual));
    edAddress1->setText(HLQ(d.address1));
    edAddress2->setText(HLQ(d.address2));
    edZip->setText(HLQ(d.zip));
    cbCity->setCurrentText(HLQ(d.city));
    cbState->setCurrentText(HLQ(d.state));
    cbCountry->setCurrentText(HLQ(d.country));
    // The array counts from 0 and the widget from 1, so userdefined1 at index 0 is field 1 and
    // userdefined10 at index 9 is field 10.
    for (std::size_t n = 0; n < kUserFields.size(); ++n)
        Userdefs->SetUserFieldValue(static_cast<int>(n) + 1, d.*kUserFields[n]);
    edPhone1->setText(HLQ(d.phone1));
    edPhone2->setText(HLQ(d.phone2));
    edMobile->setText(HLQ(d.mobile));
    edFax->setText(HLQ(d.fax));
    edEmail1->setText(HLQ(d.email1));
    edEmail2->setText(HLQ(d.email2));
    edWebsite->setText(HLQ(d.website));
    edVatid->setText(HLQ(d.vatid));
    chCTIActive->setChecked(d.CTI_Active);
    chCardBirthday->setChecked(d.send_card_birthday);
    chCardChristmas->setChecked(d.send_card_christmas);
    chGiftChristmas->setChecked(d.send_gift_christmas);
    chActive->setChecked(d.active);
    meComment->setPlainText(HLQ(d.comment));
    meTextualaddress->setPlainText(HLQ(d.textualaddress));
    dialogheader->AssignValues(d.datecreated, d.creator_nr, d.lastchange, d.lastchangeby_nr);
    IsDisplayingData = false;
}

// The counterpart of DisplayData: a field added to one must be added to the other, or its edits
// are lost or never shown.
void TfrmContactEdit::GetData() {
    THLContactData& d = fPresenter.Contact.fields;
    // The client's name belongs to the presenter, not to the contact's fields, so it is written
    // separately.
    fPresenter.ClientName = Text(edClient);
    d.clientnameaddress = Text(edClientnameaddress);
    d.contacttype = cbContacttype->currentIndex();
    d.salutation = cbSalutation->currentIndex();
    d.title = Text(cbTitle);
    d.name = Text(edName);
    d.firstname = Text(edFirstname);
    d.description = Text(cbDescription);
    d.salutation_individual = Text(cbSalutationIndividual);
    d.address1 = Text(edAddress1);
    d.address2 = Text(edAddress2);
    d.zip = Text(edZip);
    d.city = Text(cbCity);
    d.state = Text(cbState);
    d.country = Text(cbCountry);
    for (std::size_t n = 0; n < kUserFields.size(); ++n)
        d.*kUserFields[n] = Userdefs->UserFieldValue(static_cast<int>(n) + 1);
    d.phone1 = Text(edPhone1);
    d.phone2 = Text(edPhone2);
    d.mobile = Text(edMobile);
    d.fax = Text(edFax);
    d.email1 = Text(edEmail1);
    d.email2 = Text(edEmail2);
    d.website = Text(edWebsite);
    d.vatid = Text(edVatid);
    d.CTI_Active = chCTIActive->isChecked();
    d.send_card_birthday = chCardBirthday->isChecked();
    d.send_card_christmas = chCardChristmas->isChecked();
    d.send_gift_christmas = chGiftChristmas->isChecked();
    d.active = chActive->isChecked();
    d.comment = Text(meComment);
    d.textualaddress = Text(meTextualaddress);
}

void TfrmContactEdit::Displaystatus() {
    // Also protects GetData's source: while DisplayData runs, some controls still hold the
    // previous contact's texts.
    if (IsDisplayingData) return;
    TfrmHLBaseDBObject::Displaystatus();
    const THLContactDialogState s = fPresenter.State();
    chCTIActive->setVisible(s.TelephonyShown);
    chCardChristmas->setEnabled(s.CardsEnabled);
    chGiftChristmas->setEnabled(s.CardsEnabled);
    btnMap->setEnabled(s.CardsEnabled);
    chCardBirthday->setEnabled(s.BirthdayCardEnabled);
    // without the program's telephony no number is dialled
    const bool telephony = HLClientsDial(fEnv.Context, true).has_value();
    // Two conditions must hold: the presenter allows the number, and the context offers a dial
    // service.
    btnDial1->setEnabled(s.DialPhone1 && telephony);
    btnDial2->setEnabled(s.DialPhone2 && telephony);
    btnDialMobile->setEnabled(s.DialMobile && telephony);
    btnMail1->setEnabled(s.Mail1);
    btnMail2->setEnabled(s.Mail2);
    btnWebsite->setEnabled(s.Website);
    edClient->setEnabled(s.ClientNameEnabled);
    const std::string& client = fPresenter.Contact.fields.client_nr;
    btnOpenClient->setVisible(!client.empty() && client != HLEmptyGuid);
    Userdefs->SetReadOnly(!Right(hlrights::EditContact));
    // The empty style sheet takes the red background away again once the name is accepted.
    edClient->setStyleSheet(s.ClientNameError ? "QLineEdit { background: #FFE0E0; }" : "");
    // The three saving buttons follow one flag and must change together, so that no path to saving
    // stays open while another is closed.
    btnOk->setEnabled(s.SaveEnabled);
    btnSaveAndNew->setEnabled(s.SaveEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    btnCancel->setText(HLQ(s.CancelCaption));
}

// Without a context there is nobody to ask, and every right counts as granted.
bool TfrmContactEdit::Right(const std::string& right) const {
    return fEnv.Context ? fEnv.Context->HasRight(right) : true;
}

// The remembered texts of the lists, after a save.
void TfrmContactEdit::SaveMRULists() {
    // The six editable lists only; showEvent opens the same six, so a new remembered list must be
    // added in both places. Blank texts are not remembered.
    for (TqdHLMRUComboBox* c : {cbTitle, cbDescription, cbSalutationIndividual, cbCity, cbState, cbCountry})
        if (!c->currentText().trimmed().isEmpty()) c->SaveTextToMRU(HLUserParamStore() != nullptr);
}

// The first show does the one-time work; later shows of the same window only pass the event to the
// base and leave the focus alone.
void TfrmContactEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        // Remembered before fShown is set, because the focus step after the base's handler needs
        // to know it too.
        const bool first = !fShown;
        if (!fShown) {
            fShown = true;
            Userdefs->ReadUserdefFields(); // the captions, for all users
            if (HLUserParamStore())
                for (TqdHLMRUComboBox* c :
                     {cbTitle, cbDescription, cbSalutationIndividual, cbCity, cbState, cbCountry}) {
                    // DisplayData may already have filled the list when the remembered texts are
                    // opened, so its text is held and set again, and the contact's value stays in
                    // view.
                    const QString text = c->currentText();
                    c->Open(false);
                    c->setCurrentText(text);
                }
        }
        TfrmHLBaseDBObject::showEvent(event);
        if (!first) return;
        // the last name of a shown client's contact without one, else the client's name; where the user cannot type
        // (the name of a given client), the first field he can
        QWidget* focus = !Text(edClient).empty() && Text(edName).empty() ? edName : edClient;
        // A disabled widget cannot take the focus, which happens here when the client's name is
        // fixed; the check after it covers a form with no usable input.
        if (!focus->isEnabled()) focus = HLFirstInput(this);
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    });
}

void TfrmContactEdit::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        // Written under the object name and the key the constructor reads, so the next dialog
        // opens on the same page.
        HLWriteUserParam(objectName().toStdString(), "pcContact", Variant(pcContact->currentIndex()));
        if (!isModal()) HLWriteFormPosition(this); // a modeless window opens where it was left
        TfrmHLBaseDBObject::hideEvent(event);
    });
}

// Reads the controls rather than the record, so unsaved input is used. The result replaces the
// whole text of the letter address, including anything typed there by hand.
void TfrmContactEdit::BuildLetterAddress() {
    THLContactLetterAddressInput in;
    in.Clientname = Text(edClientnameaddress);
    in.ClientnameHint = fPresenter.ClientName;
    in.Description = Text(cbDescription);
    // Index 0 is the blank entry and -1 means no selection; both give an empty salutation.
    in.SalutationText = cbSalutation->currentIndex() > 0 ? Text(cbSalutation) : std::string();
    in.Firstname = Text(edFirstname);
    in.Lastname = Text(edName);
    in.Address1 = Text(edAddress1);
    in.Address2 = Text(edAddress2);
    in.Zip = Text(edZip);
    in.City = Text(cbCity);
    in.State = Text(cbState);
    in.Country = Text(cbCountry);
    meTextualaddress->setPlainText(HLQ(HLBuildContactLetterAddress(in)));
}

bool ShowContactEdit(QWidget* owner, std::string& contact_nr, const std::string& client_nr, bool modal,
                     const std::string& phone, THLContactDialogEnvironment env) {
    env.Connection = HLContextConnection(env.Context, env.Connection);
    // modal also when the user chose modal dialogs in his settings
    const TConfiguration* settings = HLContextUserSettings(env.Context);
    const bool useModalDialogs = settings && settings->UseModalDialogs;
    auto* form = new TfrmContactEdit(std::move(env), owner);
    // The permission is checked first, so a contact that may not be opened is not read at all; in
    // both failing cases the form is deleted here and contact_nr stays unchanged.
    if (!form->Presenter().MayOpen() || !form->OpenContact(contact_nr, client_nr, phone)) {
        delete form;
        return false;
    }
    // Must be taken before the next line fills contact_nr; afterwards a new contact could not be
    // told from an existing one.
    const bool isNew = contact_nr.empty();
    // Written back before the dialog is shown, so the caller has the number however the dialog is
    // closed; only the return value tells whether it was accepted.
    contact_nr = form->Presenter().Contact.fields.contact_nr;
    if (modal || isNew || useModalDialogs) {
        // exec returns after closing, so the form can be deleted right after its result is taken.
        const bool ok = form->exec() == QDialog::Accepted;
        delete form;
        return ok;
    }
    // From here the window owns itself: Qt deletes it on closing. The function returns while it is
    // still open, so true means shown, not saved.
    form->setAttribute(Qt::WA_DeleteOnClose);
    HLReadFormPosition(form);
    form->show();
    return true;
}

TqdHLUserdefinedFields* HLClientsUserFields(QWidget* parent, const char* table, THLADConnection* connection,
                                            std::function<bool()> hasRight) {
    auto* fields = new TqdHLUserdefinedFields(parent);
    fields->setObjectName("Userdefs");
    fields->Tablename = table;
    // Must match the ten entries of kUserFields, which DisplayData and GetData walk through by
    // number.
    fields->FieldCount = 10;
    fields->MaxLength = 80;
    // The callbacks keep the bare pointer, so the connection must outlive the widget. Without a
    // connection only reading is replaced, by a function that returns an empty text.
    if (connection) {
        fields->ReadDefinitions = [connection](const std::string& key) {
            return HLReadUserdefFields(key, *connection);
        };
        fields->WriteDefinitions = [connection](const std::vector<std::string>& lines, const std::string& key) {
            return HLWriteUserdefFields(lines, key, *connection);
        };
    } else {
        fields->ReadDefinitions = [](const std::string&) { return std::string(); }; // nothing to read from
    }
    fields->HasRight = std::move(hasRight);
    return fields;
}

// The form lives on the stack for the length of the call, so the number is returned as a copy. An
// empty result covers a refused opening, an unreadable contact and a cancelled dialog alike.
std::string HLEditContactModal(QWidget* owner, THLContactDialogEnvironment env, const std::string& contact_nr,
                               const std::string& client_nr) {
    TfrmContactEdit form(std::move(env), owner);
    if (!form.Presenter().MayOpen() || !form.OpenContact(contact_nr, client_nr)) return std::string();
    return form.exec() == QDialog::Accepted ? form.Presenter().Contact.fields.contact_nr : std::string();
}

} // namespace hl
