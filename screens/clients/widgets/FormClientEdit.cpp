/*
 * Runs the dialog for one client: the presenter holds the record, the controls show it, and a
 * state worked out from the record decides what is enabled, visible or marked red. DisplayData
 * carries the record into the controls and GetData carries it back. User changes go through
 * Displaystatus, which calls GetData first, while the flags fDisplaying and IsDisplayingData cut
 * that path as long as code fills the controls. After opening or saving, TakeShownAsUnmodified
 * must follow DisplayData, since it sets the state that changes are measured against. Lists are
 * read by ReadActivePage, for the tab in front.
 */
#include "screens/clients/widgets/FormClientEdit.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/prices/widgets/qdHLCurrencyCombo.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/prices/HLPrices.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/clients/widgets/qdHLTreeContactDetails.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "screens/prices/widgets/FormPricetableEdit.h"
#include "screens/telephony/HLCTICreate.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/telephony/widgets/qdHLCTILogTree.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdButton.h"
#include "ui/components/qdColorPickerButton.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsControlsQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace hl {

namespace {

// The record behind the dialog base: the presenter reads and writes it.
class TClientRecord : public THLRecordEditor {
public:
    // Keeps a reference and no data of its own, so the dialog base and the dialog's methods work
    // on the same client.
    explicit TClientRecord(THLClientDialogPresenter& p) : fP(p) {}
    bool Load(const std::string& guid) override { return fP.Open(guid); }
    bool Save() override { return fP.Save(); }
    std::string JSON() const override { return fP.Client.ToJSONString(); }
    std::string Number() const override { return fP.Client.fields.client_nr; }

private:
    THLClientDialogPresenter& fP;
};

// A maxLength of 0 or less leaves the limit that Qt sets itself.
QLineEdit* Edit(QWidget* parent, int maxLength, const char* hint = "") {
    auto* e = new QLineEdit(parent);
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setToolTip(QString::fromUtf8(hint));
    return e;
}

QToolButton* ToolButton(QWidget* parent, const char* text, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

std::string Text(const QLineEdit* e) {
    return e->text().toStdString();
}
// The memo's lines as the records keep them, with CR LF.
std::string Text(const QPlainTextEdit* m) {
    return m->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")).toStdString();
}
// The inverse of the memo's Text above. Without this pair a memo that was shown and read back
// would differ from the stored text and look like a change. A lone line feed in the record does
// come back as CR LF; TakeShownAsUnmodified absorbs that difference.
QString Memo(const std::string& text) {
    return HLQ(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The empty style sheet takes the red background away again, so the same call serves for marking
// and for clearing.
void SetError(QWidget* w, bool error) {
    w->setStyleSheet(error ? QStringLiteral("background: #FFE0E0;") : QString());
}

// "Nothing chosen" comes in two forms, the empty string and HLEmptyGuid. The number checks of this
// dialog go through here so that both count the same.
bool Placeholder(const std::string& nr) {
    return nr.empty() || nr == HLEmptyGuid;
}

// The currencies offered: none (the user's), then the usual ones of the program's clients.
// The client's user fields in their order.
const std::array<std::string THLClientData::*, 10> kUserFields = {
    &THLClientData::userdefined1, &THLClientData::userdefined2, &THLClientData::userdefined3,
    &THLClientData::userdefined4, &THLClientData::userdefined5, &THLClientData::userdefined6,
    &THLClientData::userdefined7, &THLClientData::userdefined8, &THLClientData::userdefined9,
    &THLClientData::userdefined10};

} // namespace

// fPresenter is built from fEnv.Dialog, so fEnv has to be declared ahead of it in the class:
// members are initialised in the order of their declaration, whatever the order written here.
TfrmClientEdit::TfrmClientEdit(THLClientEditEnvironment env, QWidget* owner)
    : TfrmHLBaseDBObject(owner), fEnv(std::move(env)), fPresenter(fEnv.Dialog) {
    setObjectName("frmClientEdit");
    setWindowTitle("Kunde");
    HelpTopic = "client_edit.htm"; // the page's own topic follows when a page is shown
    SetRecord(std::make_unique<TClientRecord>(fPresenter));
    setMinimumSize(760, 560);
    resize(900, 640);
    dialogheader->SetShowObjectInfoCreated(true);
    dialogheader->SetText({QString::fromUtf8("Stammdaten, Ansprechpartner und Konditionen des Kunden.")});
    btnSave->setVisible(true);
    btnSave->setText(QString::fromUtf8("Übernehmen"));
    btnSave->setToolTip(QString::fromUtf8("Kunden speichern ohne den Dialog zu schließen (Strg+S)"));
    // Without a context there are no rights to ask for, and both checks answer yes.
    const bool edit = fEnv.Dialog.Context ? fEnv.Dialog.Context->HasRight(hlrights::EditClient) : true;
    const auto right = [this](const std::string& r) {
        return fEnv.Dialog.Context ? fEnv.Dialog.Context->HasRight(r) : true;
    };
    btnSaveAndNew->setVisible(right(hlrights::NewClient));

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    // The master data.
    auto* master = new QGroupBox(paMain);
    auto* mg = new QGridLayout(master);
    edName = Edit(master, 200);
    edClientId = Edit(master, 9, "Automatisch erzeugte Kundennummer");
    edClientId->setMaximumWidth(110);
    cbColor = new TqdColorPickerButton(master);
    cbColor->SetDefaultText("Ohne Farbe");
    cbColor->SetCustomText("Weitere Farben");
    cbColor->SetShowSystemColors(false);
    cbColor->setToolTip(QString::fromUtf8("Farbe für Anzeige im Projektmanager"));
    chActive = new QCheckBox("&Aktiv", master);
    mg->addWidget(new QLabel("Name", master), 0, 0);
    mg->addWidget(edName, 0, 1);
    mg->addWidget(new QLabel("Kundennr.", master), 0, 2);
    mg->addWidget(edClientId, 0, 3);
    mg->addWidget(new QLabel("Farbe", master), 0, 4);
    mg->addWidget(cbColor, 0, 5);
    mg->addWidget(chActive, 0, 6);
    mg->setColumnStretch(1, 1);
    main->addWidget(master);
    lbSaveHint = new QLabel(QString::fromUtf8("Bitte speichern Sie den Kunden, um zusätzliche Daten über die "
                                              "Tab-Reiter zu erfassen. (Strg+S)"),
                            paMain);
    lbSaveHint->setStyleSheet("color: #800000;");
    main->addWidget(lbSaveHint);
    pcMain = new QTabWidget(paMain);
    HLKeepTabsInView(pcMain); // every tab in view, none behind the scroll arrows
    main->addWidget(pcMain, 1);

    // "Kontakte": the cards with their search and the main contact.
    tsContacts = new QWidget(pcMain);
    auto* contacts = new QVBoxLayout(tsContacts);
    auto* search = new QHBoxLayout;
    edSearchContacts = new THLSearchEdit(tsContacts);
    search->addWidget(new QLabel("Nachname", tsContacts));
    search->addWidget(edSearchContacts, 1);
    contacts->addLayout(search);
    THLContactCardsServices cardServices;
    cardServices.OnActionNew = [this] { EditMainContact(true); };
    THLClientsEnvironment cardsEnv = fEnv.Clients;
    // The card list gets a copy of the clients' environment. If that brings no context the
    // dialog's own is filled in, and fEnv.Clients itself stays as the caller gave it.
    if (!cardsEnv.Context) cardsEnv.Context = fEnv.Dialog.Context;
    vtvContacts = new TqdHLTreeContactDetails(cardsEnv, tsContacts, cardServices);
    vtvContacts->Core().Connection = fEnv.Dialog.Connection;
    vtvContacts->Core().Context = fEnv.Dialog.Context;
    vtvContacts->Core().SetTreeGUID("{B315869A-F928-4006-829B-3AF3D1524BB9}");
    vtvContacts->Core().Objectname = "Kontakte/Adressen";
    // The right to edit clients also decides whether the cards can be changed.
    vtvContacts->Core().ReadOnly = !edit;
    contacts->addWidget(vtvContacts, 1);
    auto* mainContact = new QHBoxLayout;
    cbMaincontact = new THLContactPickerCombobox(tsContacts);
    cbMaincontact->Core().Context = fEnv.Dialog.Context;
    cbMaincontact->Core().Connection = fEnv.Dialog.Connection;
    cbMaincontact->setPlaceholderText(QString::fromUtf8("< Ansprechpartner wählen >"));
    btnAddContact = ToolButton(tsContacts, "+", "Ansprechpartner hinzufügen");
    btnEditContact = ToolButton(tsContacts, "...", "Ansprechpartner bearbeiten");
    mainContact->addWidget(new QLabel("Hauptansprechpartner", tsContacts));
    mainContact->addWidget(cbMaincontact, 1);
    mainContact->addWidget(btnAddContact);
    mainContact->addWidget(btnEditContact);
    contacts->addLayout(mainContact);
    pcMain->addTab(tsContacts, "Kontakte");
    HLConnect(edSearchContacts, &THLSearchEdit::ButtonClicked, this, [this] { ReadActivePage(); });
    HLConnect(edSearchContacts, &QLineEdit::returnPressed, this, [this] { ReadActivePage(); });
    // The search text is taken over at the start of a read and not when it is typed. A read that
    // the list starts itself therefore uses the current text too, and typing alone filters nothing
    // until Enter, the button or another read.
    fSearchRead = vtvContacts->Core().ReadStarted.Connect(
        [this] { vtvContacts->Cards().FilterText = edSearchContacts->text().toStdString(); });
    HLConnect(btnAddContact, &QToolButton::clicked, this, [this] { EditMainContact(true); });
    HLConnect(btnEditContact, &QToolButton::clicked, this, [this] { EditMainContact(false); });

    // "Allgemein".
    tsGeneral = new QWidget(pcMain);
    auto* general = new QGridLayout(tsGeneral);
    meInfo = new QPlainTextEdit(tsGeneral);
    meInfo->setTabChangesFocus(true); // Tab moves on to the next field
    edKeywords = Edit(tsGeneral, 250);
    lbCategories = new QListWidget(tsGeneral);
    btnCategoryNew = ToolButton(tsGeneral, "+", "Neue Kundenkategorie anlegen");
    btnCategoryEdit = ToolButton(tsGeneral, "...", "Kundenkategorie ändern");
    btnCategoryDelete = ToolButton(tsGeneral, "-", "Kundenkategorie löschen");
    cbWorkgroup = new THLWorkgroupPickerCombobox(tsGeneral);
    cbWorkgroup->Core().Context = fEnv.Dialog.Context;
    cbWorkgroup->Core().Connection = fEnv.Dialog.Connection;
    cbWorkgroup->setToolTip(QString::fromUtf8("Arbeitsgruppe welcher der Kunde primär zugeordnet wird."));
    lbWorkgroup = new QLabel("Hauptarbeitsgruppe", tsGeneral);
    btnSecuritylevel = new TqdHLButtonSecuritylevel(tsGeneral);
    btnSecuritylevel->Context = fEnv.Dialog.Context;
    btnSecuritylevel->RefreshButton();
    general->addWidget(new QLabel("Kommentar", tsGeneral), 0, 0);
    general->addWidget(meInfo, 1, 0, 1, 2);
    general->addWidget(new QLabel("Stichworte / Suchbegriffe", tsGeneral), 2, 0);
    general->addWidget(edKeywords, 2, 1);
    general->addWidget(lbWorkgroup, 3, 0);
    general->addWidget(cbWorkgroup, 3, 1);
    general->addWidget(new QLabel("Sicherheitsstufe", tsGeneral), 4, 0);
    general->addWidget(btnSecuritylevel, 4, 1, Qt::AlignLeft);
    auto* categories = new QVBoxLayout;
    categories->addWidget(new QLabel("Kundenkategorien", tsGeneral));
    categories->addWidget(lbCategories, 1);
    auto* categoryBar = new QHBoxLayout;
    for (QToolButton* b : {btnCategoryNew, btnCategoryEdit, btnCategoryDelete}) categoryBar->addWidget(b);
    categoryBar->addStretch(1);
    categories->addLayout(categoryBar);
    general->addLayout(categories, 0, 2, 5, 1);
    // "Benutzerdefinierte Felder": the client's ten user fields, their captions defined for all users
    auto* userfields = new QGroupBox("Benutzerdefinierte Felder", tsGeneral);
    auto* uf = new QVBoxLayout(userfields);
    // The lambda is passed on as a copy because it may be asked after the constructor has ended,
    // when a reference to the local would dangle. The copy still holds this and so depends on the
    // dialog being alive.
    Userdefs = HLClientsUserFields(userfields, "clients", fEnv.Dialog.Connection,
                                   [right] { return right(hlrights::CreateUserFields); });
    uf->addWidget(Userdefs);
    general->addWidget(userfields, 5, 0, 1, 3);
    general->setRowStretch(5, 1);
    HLConnect(Userdefs, &TqdHLUserdefinedFields::FieldValueChanged, this, [this] { Displaystatus(); });
    general->setColumnStretch(1, 2);
    general->setColumnStretch(2, 1);
    pcMain->addTab(tsGeneral, "Allgemein");
    // The numbers are the commands of CategoryCommand: 0 creates, 1 renames, 2 deletes.
    HLConnect(btnCategoryNew, &QToolButton::clicked, this, [this] { CategoryCommand(0); });
    HLConnect(btnCategoryEdit, &QToolButton::clicked, this, [this] { CategoryCommand(1); });
    HLConnect(btnCategoryDelete, &QToolButton::clicked, this, [this] { CategoryCommand(2); });
    HLConnect(lbCategories, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // ShowCategories sets flags and check marks, which raises this signal as well; without the
        // guard filling the list would write back into the presenter. The row serves as the index
        // into Categories, which holds because ShowCategories adds one item per entry in the same
        // order.
        if (fDisplaying) return;
        fPresenter.SetCategoryChecked(static_cast<std::size_t>(lbCategories->row(item)),
                                      item->checkState() == Qt::Checked);
        Displaystatus();
    });

    // "Zusatz".
    tsAdditional = new QWidget(pcMain);
    auto* additional = new QGridLayout(tsAdditional);
    auto* billing = new QGroupBox("Abrechnung", tsAdditional);
    auto* bf = new QFormLayout(billing);
    edVatid = Edit(billing, 18);
    edReference = Edit(billing, 50);
    chHasVat = new QCheckBox("USt.Pflichtig", billing);
    // The payment terms offer the ones used last (kept per user), the built-in ones until there are any.
    cbPaymentterms = new TqdHLMRUComboBox(billing);
    cbPaymentterms->setObjectName("cbPaymentterms");
    cbPaymentterms->Section = "MRUPaymentTerms";
    cbPaymentterms->MaxItemCount = 16;
    cbPaymentterms->DefaultItemStrings = {"Sofort fällig ohne Abzug",
                                          "Zahlbar innerhalb 10 Tagen ohne Abzug",
                                          "Zahlbar innerhalb 30 Tagen ohne Abzug",
                                          "Zahlbar innerhalb 10 Tagen",
                                          "Zahlbar innerhalb 30 Tagen",
                                          "siehe Bemerkung"};
    // With no store for user parameters this flag is off and the built-in terms are added by hand
    // below. SaveData asks for the same store before it keeps a term, so both places have to
    // agree.
    cbPaymentterms->HandleHLUserparams = HLUserParamStore() != nullptr;
    cbPaymentterms->Open(HLUserParamStore() == nullptr);
    if (HLUserParamStore() == nullptr)
        for (const std::string& term : cbPaymentterms->DefaultItemStrings) cbPaymentterms->addItem(HLQ(term));
    cbPaymentterms->lineEdit()->setMaxLength(120);
    edDiscount = new TqdHLDoubleSpinBox(billing);
    edDiscount->setRange(0, 100);
    edDiscount->setDecimals(2);
    paPricetable = new QWidget(billing);
    auto* pt = new QVBoxLayout(paPricetable);
    pt->setContentsMargins(0, 0, 0, 0);
    cbPricetable = new THLPricetablePickerCombobox(paPricetable);
    cbPricetable->Core().Context = fEnv.Dialog.Context;
    cbPricetable->Core().Connection = fEnv.Dialog.Connection;
    cbPricetable->setPlaceholderText(QString::fromUtf8("< Ohne >"));
    lbPricetableUsed = new QLabel(paPricetable);
    btnPricetableEdit = ToolButton(paPricetable, "...", "Preisliste bearbeiten");
    btnPricetableEdit->setObjectName("btnPricetableEdit");
    auto* pickerRow = new QHBoxLayout;
    pickerRow->addWidget(cbPricetable, 1);
    pickerRow->addWidget(btnPricetableEdit);
    pt->addLayout(pickerRow);
    HLConnect(btnPricetableEdit, &QToolButton::clicked, this, [this] { EditPricetable(); });
    pt->addWidget(lbPricetableUsed);
    paPrices = new QWidget(billing);
    auto* prices = new QFormLayout(paPrices);
    prices->setContentsMargins(0, 0, 0, 0);
    // SysOf can return null, in which case the combo is built with 0 as its system currency.
    cbCurrency = new TqdHLCurrencyCombo(paPrices, SysOf(fEnv) ? SysOf(fEnv)->currency_lcid : 0);

    edBillingunit = new TqdHLSpinBox(paPrices);
    edBillingunit->setRange(1, 999);
    edBillingunit->setSuffix(" Min.");
    paPricePerUnit = new QWidget(paPrices);
    auto* ppu = new QHBoxLayout(paPricePerUnit);
    ppu->setContentsMargins(0, 0, 0, 0);
    edPrice = new TqdHLDoubleSpinBox(paPricePerUnit);
    edPrice->setRange(0, 99999999);
    edPrice->setDecimals(2);
    edPrice->setGroupSeparatorShown(true);
    for (QDoubleSpinBox* e : {edDiscount, edPrice})
        e->setLocale(QLocale(QLocale::German, QLocale::Germany)); // "3,00", as the program's numbers are written
    ppu->addWidget(edPrice, 1);
    prices->addRow(QString::fromUtf8("Währung"), cbCurrency);
    prices->addRow("Abrechnungseinh.", edBillingunit);
    prices->addRow("Preis pro Einheit", paPricePerUnit);
    edCreditorid = Edit(billing, 50);
    bf->addRow("&UStID-Nr. (EU)", edVatid);
    bf->addRow("&Referenznr.", edReference);
    bf->addRow("", chHasVat);
    bf->addRow("&Zahlungsbedingung", cbPaymentterms);
    bf->addRow("Rabatt(%)", edDiscount);
    bf->addRow("Preisliste", paPricetable);
    bf->addRow(paPrices);
    bf->addRow("Kreditorennr.", edCreditorid);
    additional->addWidget(billing, 0, 0, 2, 1);
    auto* relation = new QGroupBox("Zustand der Kundenbeziehung", tsAdditional);
    auto* rf = new QFormLayout(relation);
    cbRelationstate = new QComboBox(relation);
    for (const char* state :
         {"< unbekannt >", "Sehr gut", "Gut", "Problemlos", "Angespannt", "Kritisch", "Wiederhergestellt"})
        cbRelationstate->addItem(QString::fromUtf8(state));
    edRelationDate = new THLPickDate(relation);
    meRelationcomment = new QPlainTextEdit(relation);
    meRelationcomment->setTabChangesFocus(true); // Tab moves on to the next field
    rf->addRow("Zustand", cbRelationstate);
    rf->addRow("Datum der Zustandsbeurteilung", edRelationDate);
    rf->addRow(meRelationcomment);
    additional->addWidget(relation, 0, 1);
    auto* account = new QGroupBox("Konto / Zahler", tsAdditional);
    auto* af = new QFormLayout(account);
    edIban = Edit(account, 40);
    edBic = Edit(account, 20);
    edLeitweg = Edit(account, 50);
    af->addRow("IBAN", edIban);
    af->addRow("BIC", edBic);
    af->addRow("Leitweg-ID", edLeitweg);
    additional->addWidget(account, 1, 1);
    pcMain->addTab(tsAdditional, "Zusatz");

    // "Telefonie": the client's calls and the projects of its calls.
    tsCti = new QWidget(pcMain);
    auto* cti = new QVBoxLayout(tsCti);
    auto* calls = new QGroupBox("Anrufliste", tsCti);
    auto* cl = new QVBoxLayout(calls);
    vtvCalls = new TqdHLCTILogTree(calls);
    vtvCalls->Core().SetTreeGUID("{448C2732-4BFD-45AE-B9EB-FB8C379EEA5C}");
    vtvCalls->Core().Connection = fEnv.Dialog.Connection;
    cl->addWidget(vtvCalls);
    cti->addWidget(calls, 1);
    auto* settings = new QHBoxLayout;
    // The members come in as references to pointers, so one builder creates the controls of both
    // directions and stores them in the right members. Capturing the locals by reference is
    // possible because the lambda runs only inside this constructor.
    const auto group = [&](const char* caption, const char* title, QCheckBox*& check, THLPickProject*& picker,
                           QToolButton*& create, QToolButton*& start) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), tsCti);
        auto* g = new QVBoxLayout(box);
        check = new QCheckBox("Aktiv", box);
        picker = new THLPickProject(box);
        picker->Context = fEnv.Dialog.Context;
        picker->setToolTip(QString::fromUtf8(title));
        create = ToolButton(box, "+", "Neues Telefonprojekt anlegen");
        start = ToolButton(box, "\u25B6", "Projekt jetzt starten");
        auto* row = new QHBoxLayout;
        row->addWidget(picker, 1);
        row->addWidget(create);
        row->addWidget(start);
        g->addWidget(check);
        g->addLayout(row);
        settings->addWidget(box);
    };
    group("Eingehende Anrufe erkennen", "Projekt bei eingehenden Anrufen", chCtiIncoming, cbCtiIncomingProject,
          btnCtiIncomingNew, btnCtiIncomingStart);
    group("Ausgehende Anrufe erkennen", "Projekt bei ausgehenden Anrufen", chCtiOutgoing, cbCtiOutgoingProject,
          btnCtiOutgoingNew, btnCtiOutgoingStart);
    // the pickers read through the dialog's connection
    for (THLCustomPicker* picker :
         {static_cast<THLCustomPicker*>(cbCtiIncomingProject), static_cast<THLCustomPicker*>(cbCtiOutgoingProject)})
        picker->Connection = fEnv.Dialog.Connection;
    // "Projekt jetzt starten": the chosen project for the logged-in user, through the program's time measurement
    for (auto [button, picker] :
         {std::pair{btnCtiIncomingStart, cbCtiIncomingProject}, std::pair{btnCtiOutgoingStart, cbCtiOutgoingProject}})
        HLConnect(button, &QToolButton::clicked, this, [this, picker] {
            // The picker was captured by value, since the loop variables are gone when the click
            // comes. The project is looked up at the click, so the one chosen at that moment is
            // started.
            if (!Placeholder(picker->project_nr())) StartPhoneProject(picker->project_nr());
        });
    // The first picker receives the new project; the second one takes it over if it has none yet.
    HLConnect(btnCtiIncomingNew, &QToolButton::clicked, this,
              [this] { NewPhoneProject(cbCtiIncomingProject, cbCtiOutgoingProject); });
    HLConnect(btnCtiOutgoingNew, &QToolButton::clicked, this,
              [this] { NewPhoneProject(cbCtiOutgoingProject, cbCtiIncomingProject); });
    cti->addLayout(settings);
    pcMain->addTab(tsCti, "Telefonie");

    // "Zeiten" and "Historie": their lists made when the page is first entered, under the search panels.
    tsTimes = new QWidget(pcMain);
    pcMain->addTab(tsTimes, "Zeiten");
    tsHistory = new QWidget(pcMain);
    pcMain->addTab(tsHistory, "Historie");
    BuildDetailPages();

    // Which pages show: by rights and modules.
    const auto showPage = [this](QWidget* page, bool shown) { pcMain->setTabVisible(pcMain->indexOf(page), shown); };
    // A hidden tab stays in the tab widget and keeps its index. The page index stored on closing
    // therefore means the same page no matter which tabs the rights and modules hide.
    showPage(tsContacts, right(hlrights::ViewContacts));
    // the telephony module as the opener gives it, else as the system settings switch it
    const TSysConfiguration* sys = SysOf(fEnv);
    // The result is written back into fEnv because EditMainContact hands it on to the contact
    // dialog.
    fEnv.TelephonyModule = fEnv.TelephonyModule || (sys && sys->ModuleActiveCTI);
    showPage(tsCti, fEnv.TelephonyModule && right(hlrights::ViewCalls));
    showPage(tsTimes, right(hlrights::ViewTimestamps));
    // One of the three history rights is enough, but the module has to be active as well.
    showPage(tsHistory,
             Module(&TSysConfiguration::ModuleActiveHistory) &&
                 (right(hlrights::NewHistory) || right(hlrights::EditHistory) || right(hlrights::ViewHistory)));
    ShowDetailPages();
    lbWorkgroup->setVisible(fEnv.Dialog.WorkgroupMode);
    cbWorkgroup->setVisible(fEnv.Dialog.WorkgroupMode);
    paPricetable->setVisible(fEnv.Dialog.PricetablesAllowed);
    // Hides the whole form row. Hiding the panel alone would leave its label "Preisliste"
    // standing.
    if (auto* form = qobject_cast<QFormLayout*>(paPricetable->parentWidget()->layout()))
        form->setRowVisible(paPricetable, fEnv.Dialog.PricetablesAllowed);

    // Connected after the tabs have been added: QTabWidget raises currentChanged for the first tab
    // it gets, and PageChanging would then read a page of a half-built dialog.
    HLConnect(pcMain, &QTabWidget::currentChanged, this, [this](int index) { PageChanging(index); });
    // These handlers are attached at the end because Displaystatus runs GetData, which reads
    // controls from several pages. A change signal raised while the pages are being built would
    // reach pointers that are not set yet.
    const auto refresh = [this] { Displaystatus(); };
    for (QLineEdit* e : {edName, edClientId, edKeywords, edVatid, edReference, edCreditorid, edIban, edBic, edLeitweg})
        HLConnect(e, &QLineEdit::textChanged, this, refresh);
    for (QCheckBox* c : {chActive, chHasVat, chCtiIncoming, chCtiOutgoing})
        HLConnect(c, &QCheckBox::toggled, this, refresh);
    for (QPlainTextEdit* m : {meInfo, meRelationcomment}) HLConnect(m, &QPlainTextEdit::textChanged, this, refresh);
    HLConnect(cbPaymentterms, &QComboBox::editTextChanged, this, refresh);
    HLConnect(cbCurrency, &QComboBox::currentIndexChanged, this, refresh);
    HLConnect(edDiscount, &QDoubleSpinBox::valueChanged, this, refresh);
    HLConnect(edPrice, &QDoubleSpinBox::valueChanged, this, refresh);
    HLConnect(edBillingunit, &QSpinBox::valueChanged, this, refresh);
    HLConnect(cbColor, &TqdColorPickerButton::Change, this, refresh);
    // The button's "Ohne Farbe" entry is stored as clNone, which has to be set here before the
    // state is worked out.
    HLConnect(cbColor, &TqdColorPickerButton::DefaultSelected, this, [this] {
        cbColor->SetSelectionColor(clNone);
        Displaystatus();
    });
    HLConnect(btnSecuritylevel, &TqdHLButtonSecuritylevel::Changed, this, refresh);
    HLConnect(cbMaincontact, &TqdHLSQLComboBoxCustom::GuidChanged, this, refresh);
    HLConnect(cbWorkgroup, &TqdHLSQLComboBoxCustom::GuidChanged, this, refresh);
    HLConnect(cbPricetable, &TqdHLSQLComboBoxCustom::GuidChanged, this, refresh);
    for (THLPickProject* p : {cbCtiIncomingProject, cbCtiOutgoingProject})
        HLConnect(p, &THLCustomPicker::SelectionChanged, this, refresh);
    HLConnect(edRelationDate, &QDateEdit::dateChanged, this, refresh);
    HLConnect(cbRelationstate, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (fDisplaying) return;
        // The other controls are read first, then the presenter takes the new state and may change
        // the date. That date must be shown before the next GetData, which would otherwise put the
        // old date from the control back into the record. The flag keeps the date's own signal
        // from doing just that.
        GetData();
        fPresenter.SetRelationstate(index);
        fDisplaying = true;
        edRelationDate->SetDate(fPresenter.Client.fields.relationstatedate);
        fDisplaying = false;
        Displaystatus();
    });
}

// The record as the controls show it is the state "changed" compares with (a control may round or complete a value).
void TfrmClientEdit::TakeShownAsUnmodified() {
    // Example: a price stored as 12.347 shows as 12,35, because the control has two decimals, and
    // is read back as 12.35. Compared with the stored text, a client just opened would already
    // count as changed. The snapshot goes both to the presenter and to fState, which must hold the
    // same text. From here on the record contains the value as shown.
    GetData();
    fPresenter.Client.UnmodifiedData = fPresenter.Client.ToJSONString();
    fState.SetUnmodified(fPresenter.Client.UnmodifiedData);
}

// Returns false before anything is displayed if the presenter cannot open the client. An empty
// number stands for a new client, as ShowClientEdit uses it.
bool TfrmClientEdit::OpenClient(const std::string& client_nr) {
    if (!fPresenter.Open(client_nr)) return false;
    Userdefs->ReadUserdefFields(); // the captions, for all users
    DisplayData();
    TakeShownAsUnmodified();
    Displaystatus();
    {
        // A new client starts on "Kontakte", an existing one on the page the user left.
        const QSignalBlocker block(pcMain);
        // The stored index is used if it lies within the tabs and its tab is visible; in other
        // cases the dialog starts on page 0. An index of 3 with the telephony tab hidden thus
        // leads to page 0.
        const int stored = fPresenter.IsNew ? 0 : fPresenter.StoredPageIndex();
        pcMain->setCurrentIndex(stored >= 0 && stored < pcMain->count() && pcMain->isTabVisible(stored) ? stored : 0);
        if (!pcMain->isTabVisible(pcMain->currentIndex())) pcMain->setCurrentWidget(tsContacts);
        // Set by hand because the blocker keeps PageChanging from running. With an outdated value
        // the next click on a tab could be taken for no change, or a refused change could lead
        // back to the wrong page.
        fPage = pcMain->currentIndex();
    }
    ReadActivePage();
    return true;
}

// An empty guid reloads the client already in the dialog. Unlike OpenClient this keeps the tab in
// front. ReadActivePage ends with Displaystatus, so no call of its own is needed here.
bool TfrmClientEdit::LoadData(const std::string& guid) {
    BeginWaitCursor();
    const bool ok = fPresenter.Open(guid.empty() ? fPresenter.Client.fields.client_nr : guid);
    EndWaitCursor();
    if (!ok) return false;
    DisplayData();
    TakeShownAsUnmodified();
    ReadActivePage();
    return true;
}

// Reuses the open dialog for another new client. The defaults are taken as unmodified, so an
// untouched form does not count as changed.
void TfrmClientEdit::NewData() {
    fPresenter.NewClientDefaults();
    DisplayData();
    TakeShownAsUnmodified();
    {
        const QSignalBlocker block(pcMain);
        // The blocker keeps PageChanging out, which would ask to save the client that has only
        // just been started. fPage is therefore set by hand.
        pcMain->setCurrentIndex(0);
        fPage = 0;
    }
    ReadActivePage();
    edName->setFocus();
}

void TfrmClientEdit::ShowCategories() {
    // The flag is cleared at the end and not put back to its former value. DisplayData calls this
    // while its own display is still running; from then on IsDisplayingData alone holds
    // Displaystatus back.
    fDisplaying = true;
    lbCategories->clear();
    for (const THLCategoryCheck& c : fPresenter.Categories) {
        auto* item = new QListWidgetItem(HLQ(c.Caption), lbCategories);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.Checked ? Qt::Checked : Qt::Unchecked);
    }
    fDisplaying = false;
}

// Both flags must be up before the first control is touched. Setting a control raises its change
// signal, and Displaystatus would answer with GetData, which would overwrite the fields not shown
// yet with the controls' old contents. d refers to the live record, so such a loss would go
// straight into the values read further down.
void TfrmClientEdit::DisplayData() {
    IsDisplayingData = true;
    fDisplaying = true;
    const THLClientData& d = fPresenter.Client.fields;
    THLADConnection* connection = fEnv.Dialog.Connection;
    edName->setText(HLQ(d.clientname));
    edClientId->setText(HLQ(fPresenter.NumberText));
    chActive->setChecked(d.active);
    cbColor->SetSelectionColor(d.color);
    meInfo->setPlainText(Memo(d.info));
    edKeywords->setText(HLQ(d.keywords));
    // The user fields are numbered from 1 and the array from 0: entry 0, userdefined1, goes to
    // field 1, and entry 9 to field 10. GetData uses the same shift.
    for (std::size_t n = 0; n < kUserFields.size(); ++n)
        Userdefs->SetUserFieldValue(static_cast<int>(n) + 1, d.*kUserFields[n]);
    btnSecuritylevel->SetSecuritylevel(d.securitylevel);
    edVatid->setText(HLQ(d.vatid));
    edReference->setText(HLQ(d.clientreference));
    chHasVat->setChecked(d.hasvat);
    cbPaymentterms->setCurrentText(HLQ(d.paymentterms));
    edDiscount->setValue(d.discountpercentage);
    // A value below 1 means that the client has no currency of its own, and the user's is shown
    // instead. The stored value and the one the combo really shows are both kept, so that GetData
    // can tell a substitute from a choice.
    fStoredCurrency = d.currency_lcid;
    cbCurrency->Setcurrency_lcid(d.currency_lcid < 1 ? fEnv.Dialog.UserCurrency : d.currency_lcid);
    fShownCurrency = cbCurrency->currency_lcid();
    edBillingunit->setValue(d.billingunit);
    edPrice->setValue(d.priceperbillingunit.ToDouble());
    edCreditorid->setText(HLQ(d.creditorid));
    // The seven entries of the box have the indexes 0 to 6; a value outside shows as "< unbekannt
    // >". GetData does not read this box, so the record keeps its value until the user picks
    // another state.
    cbRelationstate->setCurrentIndex(d.relationstate >= 0 && d.relationstate <= 6 ? d.relationstate : 0);
    edRelationDate->SetDate(d.relationstatedate);
    meRelationcomment->setPlainText(Memo(d.relationcomment));
    edIban->setText(HLQ(d.iban));
    edBic->setText(HLQ(d.bic));
    edLeitweg->setText(HLQ(d.leitwegid));
    chCtiIncoming->setChecked(d.cti_incoming_active);
    chCtiOutgoing->setChecked(d.cti_outgoing_active);
    for (THLPickProject* p : {cbCtiIncomingProject, cbCtiOutgoingProject}) p->Setclient_nr(d.client_nr);
    cbCtiIncomingProject->Setproject_nr(d.cti_incoming_project_nr);
    cbCtiOutgoingProject->Setproject_nr(d.cti_outgoing_project_nr);
    // Without a connection these pickers are left alone, and GetData skips the same fields. The
    // numbers in the record survive that way instead of being replaced by empty ones.
    if (connection) {
        cbMaincontact->SetClient_Nr(d.client_nr);
        cbMaincontact->SetActive(true);
        std::string main = d.maincontact_nr;
        // A new client without a main contact is offered the earliest contact that is not
        // cancelled; with none the result is HLEmptyGuid. TakeShownAsUnmodified follows the
        // display, so the offer alone does not count as a change.
        if (Placeholder(main) && fPresenter.IsNew) {
            THLDBParams p;
            p.Add("nr", Variant(d.client_nr));
            main = HLDBOpenSQLFieldValue<std::string>(connection,
                                                      "select contact_nr from contacts where storniert is null and "
                                                      "client_nr = :nr order by date_created",
                                                      p, "contact_nr", std::string(HLEmptyGuid), true);
        }
        cbMaincontact->SetContact_Nr(main);
        if (fEnv.Dialog.WorkgroupMode) cbWorkgroup->SetActive(true);
        cbWorkgroup->SetWorkgroup_nr(d.created_workgroup_nr);
        if (fEnv.Dialog.PricetablesAllowed) cbPricetable->SetActive(true);
        cbPricetable->SetPricetable_id_Nr(d.pricetable_id_nr);
    }
    ShowCategories();
    dialogheader->ObjectInfo()->Viewer = &HLContextUser(fEnv.Dialog.Context);
    dialogheader->AssignValues(d.datecreated, d.creator_nr, d.lastchange, d.lastchangeby_nr);
    // This just tells the card list whose contacts to show. They are read in ReadActivePage once
    // their tab is in front.
    vtvContacts->Cards().MasterClient_Nr = d.client_nr;
    fDisplaying = false;
    IsDisplayingData = false;
}

// Counterpart of DisplayData, and it runs on every change that reaches Displaystatus. The state of
// the client relationship is left out on purpose of the flow: it enters the record through the
// handler of cbRelationstate, which also settles the date.
void TfrmClientEdit::GetData() {
    THLClientData& d = fPresenter.Client.fields;
    d.clientname = Text(edName);
    fPresenter.SetNumberText(Text(edClientId));
    d.active = chActive->isChecked();
    d.color = cbColor->SelectionColor();
    d.info = Text(meInfo);
    for (std::size_t n = 0; n < kUserFields.size(); ++n)
        d.*kUserFields[n] = Userdefs->UserFieldValue(static_cast<int>(n) + 1);
    d.keywords = Text(edKeywords);
    d.securitylevel = btnSecuritylevel->Securitylevel();
    d.vatid = Text(edVatid);
    d.clientreference = Text(edReference);
    d.hasvat = chHasVat->isChecked();
    d.paymentterms = cbPaymentterms->currentText().toStdString();
    d.discountpercentage = edDiscount->value();
    const int currency = cbCurrency->currency_lcid();
    // Keeps "no currency of its own" as long as the user has not picked another one. Example: 0 is
    // stored and the combo shows 1031 as the substitute; if it still shows 1031 the record stays
    // at 0, and if the user picks 2057 the record gets 2057. Without this test, opening and saving
    // would pin the user's currency to the client.
    d.currency_lcid = fStoredCurrency < 1 && currency == fShownCurrency ? fStoredCurrency : currency;
    d.billingunit = edBillingunit->value();
    // Rounded, not cut off, because a product of doubles can end just below the whole number: 0.29
    // * 100 gives 28.999..., and a plain cast would lose one unit.
    d.priceperbillingunit = Currency::FromRaw(std::llround(edPrice->value() * Currency::Scale));
    d.creditorid = Text(edCreditorid);
    d.relationstatedate = edRelationDate->Date();
    d.relationcomment = Text(meRelationcomment);
    d.iban = Text(edIban);
    d.bic = Text(edBic);
    d.leitwegid = Text(edLeitweg);
    d.cti_incoming_active = chCtiIncoming->isChecked();
    d.cti_outgoing_active = chCtiOutgoing->isChecked();
    d.cti_incoming_project_nr = cbCtiIncomingProject->project_nr();
    d.cti_outgoing_project_nr = cbCtiOutgoingProject->project_nr();
    if (fEnv.Dialog.Connection) {
        // An empty picker is written as HLEmptyGuid, so the record has one form for "no main
        // contact".
        d.maincontact_nr = cbMaincontact->Contact_Nr().empty() ? std::string(HLEmptyGuid) : cbMaincontact->Contact_Nr();
        // Workgroup and price table are read back when their pickers are in use. Otherwise the
        // record keeps the numbers it was loaded with.
        if (fEnv.Dialog.WorkgroupMode) d.created_workgroup_nr = cbWorkgroup->Workgroup_nr();
        if (fEnv.Dialog.PricetablesAllowed) d.pricetable_id_nr = cbPricetable->Pricetable_id_Nr();
    }
}

// The single place where a change turns into the look of the dialog. The record is brought up to
// date first because the presenter derives its state from it. While controls are being filled the
// call returns at once, so code that fills them has to call it again afterwards.
void TfrmClientEdit::Displaystatus() {
    if (IsDisplayingData || fDisplaying) return;
    GetData();
    const THLClientDialogState s = fPresenter.State();
    Title = s.Caption;
    setWindowTitle(HLQ(s.Caption));
    dialogheader->SetTitel(HLQ(s.Caption));
    SetError(edName, s.NameError);
    SetError(edClientId, s.NumberError);
    SetError(cbWorkgroup, s.WorkgroupError);
    for (int i = 0; i < pcMain->count(); ++i) pcMain->setTabEnabled(i, s.PagesEnabled);
    btnAddContact->setEnabled(s.AddContactEnabled && !s.ReadOnly);
    btnEditContact->setEnabled(s.EditContactEnabled);
    paPrices->setVisible(s.PricesShown);
    paPricePerUnit->setVisible(s.PricePerUnitShown);
    cbWorkgroup->setEnabled(!s.WorkgroupReadOnly && !s.ReadOnly);
    lbWorkgroup->setEnabled(!s.WorkgroupReadOnly);
    // tsGeneral is switched off here when the dialog is read-only, but not switched on again;
    // while the client can be edited the loop leaves it alone. The other controls follow the state
    // in both directions.
    for (QWidget* w : {static_cast<QWidget*>(edName), static_cast<QWidget*>(edClientId), static_cast<QWidget*>(cbColor),
                       static_cast<QWidget*>(chActive), tsGeneral, tsAdditional})
        if (w != tsGeneral || s.ReadOnly) w->setEnabled(!s.ReadOnly);
    cbCtiIncomingProject->setEnabled(chCtiIncoming->isChecked());
    cbCtiOutgoingProject->setEnabled(chCtiOutgoing->isChecked());
    // The button for a new project needs a ticked box and no project; the start button below needs
    // a ticked box and a project. For one direction the two are thus not enabled together.
    btnCtiIncomingNew->setEnabled(chCtiIncoming->isChecked() && Placeholder(cbCtiIncomingProject->project_nr()));
    btnCtiOutgoingNew->setEnabled(chCtiOutgoing->isChecked() && Placeholder(cbCtiOutgoingProject->project_nr()));
    const bool mayStart = CanStartProject();
    // CanStartProject is asked here as well as in StartPhoneProject, so that the buttons are not
    // offered when the settings for the time measurement are missing.
    btnCtiIncomingStart->setEnabled(mayStart && chCtiIncoming->isChecked() &&
                                    !Placeholder(cbCtiIncomingProject->project_nr()));
    btnCtiOutgoingStart->setEnabled(mayStart && chCtiOutgoing->isChecked() &&
                                    !Placeholder(cbCtiOutgoingProject->project_nr()));
    Userdefs->SetReadOnly(s.ReadOnly);
    btnPricetableEdit->setEnabled(!s.ReadOnly && !Placeholder(cbPricetable->Pricetable_id_Nr()));
    btnOk->setEnabled(s.OkEnabled);
    btnSave->setEnabled(s.OkEnabled);
    btnSaveAndNew->setEnabled(s.OkEnabled);
    btnSaveAndNew->setVisible(s.SaveAndNewShown);
    btnCancel->setText(HLQ(s.CancelCaption));
    lbSaveHint->setVisible(s.SaveHint);
    lbPricetableUsed->setText(HLQ(s.PricetableText));
    lbPricetableUsed->setVisible(!s.PricetableText.empty());
}

// Returns false if the presenter refuses the client; the controls then keep what the user typed.
// On success the dialog stays open and shows the record again.
bool TfrmClientEdit::SaveData() {
    GetData();
    THLClientSaveField focus = hlcsfNone;
    BeginWaitCursor();
    const bool ok = fPresenter.Save(&focus);
    EndWaitCursor();
    if (!ok) {
        // The presenter names the field that stopped the save, and the cursor goes there. With
        // hlcsfNone the focus stays where it is.
        if (focus == hlcsfName) edName->setFocus();
        if (focus == hlcsfNumber) edClientId->setFocus();
        return false;
    }
    // Blank terms are not kept in the list. The text is remembered before the list is updated and
    // put back afterwards, because DisplayData below is not the place to depend on for a box whose
    // entries have just changed.
    if (HLUserParamStore() && !cbPaymentterms->currentText().trimmed().isEmpty()) {
        const QString terms = cbPaymentterms->currentText();
        cbPaymentterms->SaveTextToMRU(true);
        cbPaymentterms->setEditText(terms);
    }
    // The presenter's record after the save is what counts now: it is shown, read back and taken
    // as the unmodified state. Without the second step the dialog would still report changes right
    // after saving.
    DisplayData();
    TakeShownAsUnmodified();
    Displaystatus();
    return true;
}

// Carries the list's date filter into the search panel and into the viewer's arguments. The
// arguments get the dates in all three cases below, so that later reads of the viewer use the same
// range as the list.
void TfrmClientEdit::ShowTimesDateFilter(bool focusUserdefined) {
    const TqdHLTreeTimestampsBase& list = fTimes->List();
    THLTimestampsViewerArgs& args = fTimes->Presenter().Args;
    args.DateFrom = list.FilterDateFrom;
    args.DateTill = list.FilterDateTill;
    // Setting the dates would raise the fields' change signals although the user has not touched
    // them.
    const QSignalBlocker blockFrom(pgTimes.From), blockTill(pgTimes.Till);
    // A date of 0 leaves the field empty. A range named by the list is written out as its two
    // dates. For a range of the user's own the fields are left as they are, and the cursor goes to
    // the first one if the caller wants that.
    if (list.FilterDate() == hlfdDateAll) {
        pgTimes.From->SetDate(0);
        pgTimes.Till->SetDate(0);
    } else if (list.FilterDate() == hlfdDateUserdefined) {
        if (focusUserdefined) pgTimes.From->setFocus();
    } else {
        pgTimes.From->SetDate(list.FilterDateFrom);
        pgTimes.Till->SetDate(list.FilterDateTill);
    }
}

// Reads the tab in front and nothing else, which keeps opening a client quick. The lists for times
// and history are created on the first visit; later visits just set their filters and read again.
// F5, the search edit and a change of tab all end up here.
void TfrmClientEdit::ReadActivePage() {
    QWidget* page = pcMain->currentWidget();
    const std::pair<QWidget*, const char*> topics[] = {{tsContacts, "_contacts"},      {tsGeneral, "_general"},
                                                       {tsAdditional, "_additional"},  {tsTimes, "_times"},
                                                       {tsHistory, "_history"},        {tsCti, "_cti"},
                                                       {pgNotes.Page, "_notes"},       {pgProjects.Page, "_projects"},
                                                       {pgTodos.Page, "_todos"},       {pgDocuments.Page, "_documents"},
                                                       {pgServices.Page, "_services"}, {pgInvoices.Page, "_invoices"},
                                                       {pgQuotes.Page, "_quotes"},     {tsOverview, "_overview"}};
    // The topic is put together from the page: the times page gives "client_edit_times.htm". A
    // page that is not in the table keeps "client_edit.htm".
    HelpTopic = "client_edit";
    for (const auto& [p, suffix] : topics)
        if (p == page) HelpTopic += suffix;
    HelpTopic += ".htm";
    const std::string& client = fPresenter.Client.fields.client_nr;
    THLADConnection* connection = fEnv.Dialog.Connection;
    // Stays up over the whole read, so signals from controls filled here do not reach
    // Displaystatus one by one. A single call follows after the flag is down.
    fDisplaying = true;
    if (page == tsContacts) {
        vtvContacts->Cards().MasterClient_Nr = client;
        if (connection) {
            // The tree has to be initialised once before its first read. The read is given the
            // contact selected so far; EditMainContact passes the edited one instead.
            if (!vtvContacts->Core().IsInitialized()) vtvContacts->Tree().Initialize(0);
            vtvContacts->Core().Read(vtvContacts->Binding().SelectedContact_Nr(vtvContacts->Core()));
        }
    } else if (page == tsCti && connection) {
        const THLUserContext& user = HLContextUser(fEnv.Dialog.Context);
        // A list without commands has not been connected yet, so this happens on the first visit
        // to the page.
        if (!vtvCalls->Commands()) vtvCalls->Connect(fEnv.Dialog.Context, user, *connection);
        THLCTILogFilter filter;
        filter.MasterClientNr = client;
        filter.UserNr = user.UserNr;
        filter.MainWorkgroupNr = user.MainWorkgroupNr;
        filter.Rights = user.Rights;
        filter.Admin = user.Admin;
        filter.Securitylevel = user.Securitylevel;
        filter.Visibility = hlvmAll;
        vtvCalls->Read(*connection, filter);
    } else if (page == tsHistory && connection) {
        const THLUserContext& user = HLContextUser(fEnv.Dialog.Context);
        // Created once and then reused, so its view survives a change of tab. The GUID is set
        // before Initialize, which loads the settings that belong to it.
        if (!vtvHistory) {
            vtvHistory = new TqdHLHistoryList(user, *connection, tsHistory);
            vtvHistory->Context = fEnv.Dialog.Context;
            vtvHistory->Core().SetTreeGUID("{24661E95-802A-4DAC-97E1-25A10A910888}"); // the page's own view settings
            tsHistory->layout()->addWidget(vtvHistory);
            static_cast<QVBoxLayout*>(tsHistory->layout())->setStretchFactor(vtvHistory, 1);
            vtvHistory->Tree().Initialize(0); // its columns, toolbars and settings, as in the project dialog
            // A date filter the list chooses itself shows in the panel.
            vtvHistory->Commands().Services.FilterDateChanged = [this] {
                const THLHistoryFilter& f = vtvHistory->Definition().Filter;
                // The blockers keep the dates set below from looking like input by the user. The
                // three cases are those of ShowTimesDateFilter, except that a range of the user's
                // own puts the cursor into the field every time.
                const QSignalBlocker blockFrom(pgHistory.From), blockTill(pgHistory.Till);
                const TqdHLTreeFilterDate range = vtvHistory->Commands().FilterDate;
                if (range == hlfdDateAll) {
                    pgHistory.From->SetDate(0);
                    pgHistory.Till->SetDate(0);
                } else if (range == hlfdDateUserdefined) {
                    pgHistory.From->setFocus();
                } else {
                    pgHistory.From->SetDate(f.FilterDateFrom);
                    pgHistory.Till->SetDate(f.FilterDateTill);
                }
            };
        }
        // The panel's text, dates and user; the entries of other users only with the right to see them.
        THLHistoryFilter& filter = vtvHistory->Definition().Filter;
        filter.MasterClient_Nr = client;
        filter.FilterText = pgHistory.Search->text().toStdString();
        filter.FilterDateFrom = pgHistory.From->Date();
        filter.FilterDateTill = pgHistory.Till->Date();
        THLHistoryCommands& commands = vtvHistory->Commands();
        // The list's named date filter is worked out again from the two dates, so that it agrees
        // with what the panel shows.
        commands.FilterDate =
            HLGetFilterDateFromRange(commands.FilterDate, false, filter.FilterDateFrom, filter.FilterDateTill);
        // Either of the two permissions opens the entries of other users. Without them state,
        // visibility and user number below are all narrowed to the user's own entries.
        const bool others = HLUserHasRight(user, hlrights::SeeHistoryOfOthers) || HLUserCanViewHistory(user);
        filter.FilterState = others ? hlfshAll : hlfshOwn;
        filter.Visibilitymode = others ? hlvmAll : hlvmOwn;
        const std::string picked = pgHistory.User->user_nr();
        // Without the permission the user's own number is set whatever the picker says. With it an
        // empty picker gives an empty number, which means no restriction to one user, and a picked
        // user gives that user's number.
        filter.FilterUser_Nr = !others ? user.UserNr : Placeholder(picked) ? std::string() : picked;
        vtvHistory->Read();
    } else if (page == tsTimes && connection) {
        // Also created once. It is the complete window for times, which the next lines turn into a
        // part of the page; its own buttons and header go because the dialog has them already.
        if (!fTimes) {
            THLTimestampDialogEnv times;
            times.Connection = connection;
            times.Context = fEnv.Dialog.Context;
            times.Sys = fEnv.Sys;
            times.Settings = fEnv.Settings;
            fTimes = new TfrmTimestamps(tsTimes, times);
            fTimes->ListCore().SetTreeGUID("{0C9080DB-01A9-4D73-BFEC-BDD6B6DE1E9E}"); // its settings apart
            // Without this flag the form would open as a window of its own even though it has a
            // parent.
            fTimes->setWindowFlags(Qt::Widget);
            fTimes->setMinimumSize(0, 0); // the least size of the list's own window does not hold for the page
            fTimes->paButtons->hide();
            fTimes->dialogheader->hide();
            tsTimes->layout()->addWidget(fTimes);
            static_cast<QVBoxLayout*>(tsTimes->layout())->setStretchFactor(fTimes, 1);
            fTimes->show();
            // The panel's text, project and user go to the list after the viewer's own filters, for every read.
            fTimesRead = fTimes->ListCore().ReadStarted.Connect([this] {
                TqdHLTreeTimestampsBase& list = fTimes->List();
                const THLUserContext& u = HLContextUser(fEnv.Dialog.Context);
                list.FilterText = pgTimes.Search->text().toStdString();
                // Both fields are emptied first, so that at most one is set. A project that names
                // another project as its parent is a sub-project and goes into MasterProject_Nr.
                // One that has no parent, or names itself, is a main project and goes into
                // MasterParent_Project_Nr.
                list.MasterProject_Nr.clear();
                list.MasterParent_Project_Nr.clear();
                const std::string project = pgTimes.Project->project_nr();
                if (!Placeholder(project)) {
                    // a sub-project alone, a main project with its sub-projects
                    if (project != pgTimes.Project->parent_project_nr() &&
                        !Placeholder(pgTimes.Project->parent_project_nr()))
                        list.MasterProject_Nr = project;
                    else
                        list.MasterParent_Project_Nr = project;
                }
                const std::string picked = pgTimes.User->user_nr();
                // The same rule as for the history: without the right to see others' times the
                // user's own number is used, no matter what is picked.
                list.FilterUser_Nr = !HLUserCanViewTimestamps(u) ? u.UserNr
                                     : Placeholder(picked)       ? std::string()
                                                                 : picked;
            });
            // A date filter the list chooses itself shows in the panel and holds for the viewer's reads.
            fTimes->DialogList().Commands.Events.OnFilterDateChanged = [this] { ShowTimesDateFilter(true); };
        }
        // The picker is reset just when the client has changed, so a project chosen for the search
        // survives a new read of the page.
        if (pgTimes.Project->client_nr() != client) { // this client's projects
            const QSignalBlocker block(pgTimes.Project);
            pgTimes.Project->Setclient_nr(client);
        }
        // Fresh arguments for each read, filled from the panel. Text, project and user are not
        // among them; they come in through the handler of ReadStarted above.
        THLTimestampsViewerArgs args;
        args.ClientNr = client;
        args.DateFrom = pgTimes.From->Date();
        args.DateTill = pgTimes.Till->Date();
        fTimes->Open(args);
        ShowTimesDateFilter(false); // the list's first filter ("Heute" on empty fields) shows in the fields too
    } else if (TDetailPage* detail = DetailPage(page)) {
        // The pages for notes, projects, documents and the like share one routine, which finds
        // what to read in the page's own entry.
        ReadDetailPage(*detail);
    } else if (page == tsOverview) {
        RefreshOverview();
    }
    // The flag has to fall before the call, since Displaystatus returns at once while it is up.
    fDisplaying = false;
    Displaystatus();
}

// A client that has not been saved yet may not leave its tab: the other pages hold data that
// belongs to a stored client. The user has to save first or is taken back to the tab in fPage.
void TfrmClientEdit::PageChanging(int index) {
    if (index == fPage) return;
    // A lastchange of 0 or less marks a client without a first save. The test for visibility keeps
    // the question from appearing while the dialog is still being prepared.
    if (fPresenter.Client.fields.lastchange <= 0 && isVisible()) {
        const bool save = HLShowQuestion("Sie haben Änderungen an den Basisdaten des Kunden vorgenommen. Sie müssen "
                                         "diese erst speichern um fortfahren zu können.\r\n\r\nWollen Sie die "
                                         "Änderungen nun speichern?",
                                         "Änderungen speichern", "{907AAB51-A515-4F43-A764-8E4DC88DCD70}");
        bool saved = false;
        try {
            // SaveData runs after a yes only. A no, a refused save and an exception are treated
            // alike: saved stays false and the tab goes back.
            saved = save && SaveData();
        } catch (const std::exception& e) {
            HLShowErrorMessage(e.what(), "Fehler");
        }
        if (!saved) {
            // The blocker prevents a second run of this handler for the way back. fPage has not
            // been changed yet and still names the old tab.
            const QSignalBlocker block(pcMain);
            pcMain->setCurrentIndex(fPage);
            return;
        }
    }
    // Noted before the page is read, so that fPage matches the tab in front from here on.
    fPage = index;
    // the search edit of a list page takes the focus
    for (TDetailPage* p : {&pgNotes, &pgProjects, &pgTodos, &pgTimes})
        if (p->Page == pcMain->currentWidget()) p->Search->setFocus();
    ReadActivePage();
}

void TfrmClientEdit::EditMainContact(bool create) {
    // The card list's new contact saves the client first, as the save button does.
    if (create && btnSave->isEnabled() && !SaveData()) return;
    THLContactDialogEnvironment env;
    env.Context = fEnv.Dialog.Context;
    env.Connection = fEnv.Dialog.Connection;
    env.TelephonyModule = fEnv.TelephonyModule;
    TfrmContactEdit form(env, this);
    const std::string client = fPresenter.Client.fields.client_nr;
    const std::string contact = create ? std::string() : cbMaincontact->Contact_Nr();
    // The permission is asked before the contact is loaded. An empty contact number opens the form
    // for a new contact of this client.
    if (!form.Presenter().MayOpen() || !form.OpenContact(contact, client)) return;
    if (form.exec() != QDialog::Accepted) return;
    const std::string nr = form.Presenter().Contact.fields.contact_nr;
    // The picker is read again before a number is set, so that it knows a contact created just
    // now.
    cbMaincontact->Reread();
    // A new contact becomes the main contact when it was created with the button beside the
    // picker. One created from the card list comes here through OnActionNew and leaves the choice
    // as it was.
    if (create && sender() == btnAddContact) cbMaincontact->SetContact_Nr(nr);
    if (pcMain->currentWidget() == tsContacts) vtvContacts->Core().Read(nr);
    Displaystatus();
}

// "Preisliste bearbeiten": the version of the client's price table valid today; the picker is read again on OK.
void TfrmClientEdit::EditPricetable() {
    // The picker holds the id of the price table as a whole, while the dialog below needs the
    // number of one version. If no version is found for today nr is empty and nothing opens.
    const std::string id = cbPricetable->Pricetable_id_Nr();
    if (Placeholder(id)) return;
    const TDateTime today = fEnv.Dialog.Today();
    if (!fEnv.Dialog.Connection) return;
    std::string nr = HLGetPricetableNrForDate(id, today, *fEnv.Dialog.Connection);
    if (nr.empty()) return;
    const THLUserContext& user = HLContextUser(fEnv.Dialog.Context);
    if (!ShowPricetableEdit(this, nr, fEnv.Dialog.Connection, &user, SysOf(fEnv), fEnv.Dialog.Context)) return;
    cbPricetable->Reread();
    // Sets the same table again after the list has been read anew. The client's record keeps its
    // id; what can change is the text shown.
    cbPricetable->SetPricetable_id_Nr(id);
    Displaystatus();
}

// Tests the pointers that StartPhoneProject dereferences: connection, context and both settings.
// If that function needs something further, the test belongs here.
bool TfrmClientEdit::CanStartProject() const {
    const THLDesktopContext* context = fEnv.Dialog.Context.get();
    return fEnv.Dialog.Connection && context && context->Settings.User && context->Settings.System;
}

bool TfrmClientEdit::StartPhoneProject(const std::string& project_nr) {
    if (!CanStartProject()) return false;
    const THLDesktopContext& context = *fEnv.Dialog.Context;
    // The database holds what runs: a session of its own starts the project (no task, comment or further options).
    THLTimeSession session;
    THLStartRequest request;
    request.ProjectNr = project_nr;
    return StartMeasurement(THLTimeContext{*fEnv.Dialog.Connection, context.User.Context(), *context.Settings.User,
                                           *context.Settings.System, session, this},
                            request);
}

void TfrmClientEdit::NewPhoneProject(THLPickProject* picker, THLPickProject* other) {
    // With a context its system settings count; fEnv.Sys is used when there is no context at all.
    // If the settings or the connection are missing the call ends without a message.
    const TSysConfiguration* sys = fEnv.Dialog.Context ? fEnv.Dialog.Context->Settings.System : fEnv.Sys;
    if (!fEnv.Dialog.Connection || !sys) return;
    const THLUserContext& user = HLContextUser(fEnv.Dialog.Context);
    const std::string project = HLCTICreatePhoneProject(THLOpsContext{*fEnv.Dialog.Connection, user, *sys, this},
                                                        fPresenter.Client.fields.client_nr, std::string(), true);
    if (project.empty()) return; // cancelled
    picker->Setproject_nr(project);
    // One project can serve both directions, so the other picker takes it over while it is empty;
    // a project already chosen there is kept. Displaystatus then carries both numbers into the
    // record, and they are stored with the next save of the client.
    if (Placeholder(other->project_nr())) other->Setproject_nr(project);
    Displaystatus();
}

void TfrmClientEdit::CategoryCommand(int command) {
    THLADConnection* connection = fEnv.Dialog.Connection;
    if (!connection) return;
    const int row = lbCategories->currentRow();
    // currentRow is -1 when nothing is selected. Creating a category works without a selection,
    // renaming and deleting do not.
    const bool selected = row >= 0 && static_cast<std::size_t>(row) < fPresenter.Categories.size();
    if (command == 0 || command == 1) {
        if (command == 1 && !selected) return;
        // The input dialog gets name as its starting text and leaves the user's text in it. For
        // the write below an empty id stands for a new category.
        std::string name = command == 0 ? "Neue Kategorie" : fPresenter.Categories[row].Caption;
        if (!HLShowInputDialogOnForm(this, command == 0 ? "Neue Kategorie anlegen" : "Kategorie ändern", "Bezeichnung",
                                     name, false, 0))
            return;
        if (!HLClientCategoryWrite(*connection, command == 0 ? std::string() : fPresenter.Categories[row].Id, name))
            return;
    } else {
        if (!selected || !HLDeleteClientCategory(this, *connection, fPresenter.Categories[row].Id, true)) return;
    }
    // Presenter and list are both refreshed, because the handler of the check marks relies on row
    // and entry having the same index.
    fPresenter.ReadCategories();
    ShowCategories();
    Displaystatus();
}

void TfrmClientEdit::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        // This is the index that OpenClient asks for as the stored page when an existing client is
        // opened.
        if (fEnv.Dialog.Connection) fPresenter.StorePageIndex(pcMain->currentIndex());
        WritePageParams();
        // Matches ShowClientEdit, which restores the position for modeless windows alone; a modal
        // one does not overwrite it.
        if (!isModal()) HLWriteFormPosition(this); // a modeless window opens where it was left
        TfrmHLBaseDBObject::hideEvent(event);
    });
}

void TfrmClientEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const Qt::KeyboardModifiers m = event->modifiers();
        if (event->key() == Qt::Key_F5) {
            ReadActivePage();
            event->accept();
            return;
        }
        if ((m & Qt::ControlModifier) && event->key() == Qt::Key_S) {
            // Clicks the button instead of calling SaveData, so that the shortcut does what the
            // button does. With the button disabled the key is still accepted and has no effect.
            if (btnSave->isEnabled()) btnSave->click();
            event->accept();
            return;
        }
        TfrmHLBaseDBObject::keyPressEvent(event);
    });
}

// Returns true if the dialog ran modally and was closed with OK. False covers a refused or failed
// opening, a cancel and also a modeless window that has just opened, so a caller cannot take it
// for a failure. client_nr receives the number of the client in the dialog, which for a new one
// replaces the empty string.
bool ShowClientEdit(QWidget* owner, std::string& client_nr, bool modal, THLClientEditEnvironment env) {
    if (!owner) owner = QApplication::activeWindow();
    env.Dialog.Connection = HLContextConnection(env.Dialog.Context, env.Dialog.Connection);
    {
        // A presenter for the question alone: whether the client may be opened is settled before
        // the large form is built.
        THLClientDialogPresenter check(env.Dialog);
        if (!check.MayOpen(client_nr)) return false;
    }
    // With modal dialogs chosen a client dialog opened earlier is still waiting behind: no second one opens.
    const TConfiguration* settings = HLContextUserSettings(env.Dialog.Context);
    // Worked out before env is moved into the form, and kept as a bool because it is needed again
    // afterwards.
    const bool useModalDialogs = settings && settings->UseModalDialogs;
    if (useModalDialogs && HLIsFormOpen("TfrmClientEdit", true, "Kunde", owner)) return false;
    auto* form = new TfrmClientEdit(std::move(env), owner);
    BeginWaitCursor();
    const bool opened = form->OpenClient(client_nr);
    EndWaitCursor();
    if (!opened) {
        // The form has not been shown and does not delete itself on closing, so it is removed
        // here.
        delete form;
        return false;
    }
    // Must stay ahead of the next line, which fills client_nr and would make a new client look
    // like an existing one.
    const bool isNew = client_nr.empty();
    client_nr = form->Presenter().Client.fields.client_nr;
    // A new client runs modally even if the caller asked for modal = false. After exec the form is
    // deleted here, so its result is taken first.
    if (modal || isNew || useModalDialogs) {
        const bool ok = form->exec() == QDialog::Accepted;
        delete form;
        return ok;
    }
    // From here on the window owns itself and is deleted when it closes; the function keeps no
    // pointer to it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    HLReadFormPosition(form);
    form->show();
    return false;
}

// Works on a copy because ShowClientEdit writes the number back. The caller does not learn the
// number of a new client this way.
bool EditClient(QWidget* owner, const std::string& client_nr, THLClientEditEnvironment env) {
    std::string nr = client_nr;
    return ShowClientEdit(owner, nr, false, std::move(env));
}

THLClientsHooks& HLClientsHooks() {
    // One shared instance, created on the first call, so it is ready no matter which code asks for
    // it first.
    static THLClientsHooks hooks;
    return hooks;
}

void HLClientsUseTelephony(THLDesktopServices& services, THLCTI* cti) {
    // Cleared first, so that a null cti switches dialling off. The function set below keeps the
    // bare pointer: whoever ends the telephony has to call this again with null before cti is
    // destroyed. Note that Dial takes the flag before the number.
    services.DialContact.reset();
    if (!cti) return;
    services.DialContact = [cti](const std::string& client_nr, const std::string& contact_nr, const std::string& number,
                                 bool automatic) { cti->Dial(client_nr, contact_nr, automatic, number); };
}

THLContactDial HLClientsDial(const std::shared_ptr<const THLDesktopContext>& context, bool automatic) {
    const THLDesktopServices* services = HLContextServices(context);
    // nullopt tells the caller that there is no telephony, which is different from a function that
    // does nothing.
    if (!services || !services->DialContact) return std::nullopt;
    // The dial function is copied into the result together with the flag. The result thus stays
    // usable without the services, but it also does not notice if DialContact is replaced or
    // cleared later.
    return [dial = *services->DialContact, automatic](const std::string& client_nr, const std::string& contact_nr,
                                                      const std::string& number) {
        dial(client_nr, contact_nr, number, automatic);
    };
}

} // namespace hl
