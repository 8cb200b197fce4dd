/*
 * Edits one quote, prints it and turns it into an invoice or a project. The head, the pages and
 * the lines come from the shared TfrmDocEdit, to which this code adds the quote's own fields, and
 * kQuoteDialog supplies the names and texts. The record lives in fEdit: QuoteRecordToForm shows
 * it, QuoteFormToRecord reads it back and UpdateQuoteDialogState sets what is enabled. Outputs and
 * conversions pass the save question first, as they work from the stored quote's key.
 * HLShowQuoteEdit is the way in; it settles client and recipient and opens the quote modally or as
 * a window of its own.
 */
#include "screens/invoices/widgets/FormQuoteEdit.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRQuotePrint.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/invoices/HLQuoteItemsFromProject.h"
#include "screens/invoices/HLQuoteListCommands.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsControlsQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// What the shared document dialog needs to appear as a quote. Designated initialisers have to keep
// the order in which the struct declares its members, so a new entry cannot simply go at the end.
const THLDocDialogKind kQuoteDialog{
    .Name = "frmQuoteEdit",
    .Caption = "Angebot",
    .PrintOnClose = "Angebot drucken beim Schließen",
    .CloseQuestion = "Wollen Sie die Änderungen am Angebot speichern?",
    .SaveCaption = "Angebot speichern",
    .HelpPrefix = "quote",
    .ReminderTable = "quotes",
    .ReminderText = "Angebot noch offen",
    .LockText = "Angebot ist Schreibgeschützt",
    .NumberName = "edQuoteNumber",
    .DateName = "edQuoteDate",
    .SubjectName = "edQuotename",
    .SubjectHint = "Betreff zum schnellen Wiederauffinden Ihrer Angebote in der Angebotsliste",
    .VatCaption = "&USt. Pflichtig",
    .TemplateMasks = "*QUOTE*.json;*ANGEBOT*.json",
    .ItemsCaption = "Angebotsposten",
    .Items = {"TqdHLTreeQuoteItems", "Angebotsposten", "{CB1BDFA8-5485-471F-8554-4280E11E4A84}",
              "Neuen Angebotsposten einfügen", "Angebotsposten löschen", "Angebotsposten löschen",
              "{6EF841FB-569C-48E9-9798-CB9C47B3B663}"},
    .TextBefore = "Text vor dem Angebotsblock",
    .TextAfter = "Text nach dem Angebotsblock",
    .Notes = nullptr,
    .PhraseGroup = hltpQuote,
    .UserFieldKey = "userfields_quotes",
};
const char* const kOutputQuestion = "Um die Angebotsvorschau ansehen zu können, müssen Sie erst die vorgenommenen "
                                    "Änderungen übernehmen.\r\n\r\nWollen Sie das Angebot nun speichern?";
const char* const kInvoiceQuestion =
    "Um die Rechnung aus dem Angebot erzeugen zu können, müssen Sie erst die "
    "vorgenommenen Änderungen übernehmen.\r\n\r\nWollen Sie das Angebot nun speichern?";
const char* const kProjectQuestion =
    "Um ein Projekt aus dem Angebot erzeugen zu können, müssen Sie erst die "
    "vorgenommenen Änderungen übernehmen.\r\n\r\nWollen Sie das Angebot nun speichern?";
// The state combo's order.
const int kStates[] = {hlqsInProgress, hlqsOffered, hlqsAccepted, hlqsDeclined, hlqsFinished};

// "Angebot aus bestehendem Projekt erstellen": a project picker preset with the client.
std::optional<std::string> PickProject(QWidget* owner, THLADConnection& connection, const std::string& clientNr,
                                       std::shared_ptr<const THLDesktopContext> context) {
    QDialog dialog(owner);
    dialog.setObjectName("frmPickProject");
    dialog.setWindowTitle("Angebot aus bestehendem Projekt erstellen");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel("Bitte wählen Sie ein Projekt auf dessen Basis Sie ein Angebot erstellen möchten.", &dialog));
    auto* picker = new THLPickProject(&dialog);
    picker->Connection = &connection;
    picker->Context = std::move(context);
    // Without a client the picker starts without this preset.
    if (HLIsSetNr(clientNr)) picker->Setclient_nr(clientNr);
    layout->addWidget(picker);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    HLConnect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    HLConnect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // OK without a chosen project counts as a cancel, so a returned value is a set key.
    if (dialog.exec() != QDialog::Accepted || !HLIsSetNr(picker->project_nr())) return std::nullopt;
    return picker->project_nr();
}

} // namespace

TfrmQuoteEdit::TfrmQuoteEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings,
                             QWidget* parent)
    : TfrmDocEdit(kQuoteDialog, connection, user, settings, parent), fEdit(connection, user, settings) {
    // Set before BuildWidgets, which hands these settings to the lines page through EndHead.
    fEdit.TotalsSettings.PricesVisible = HLUserHasRightByRules(user, hlrights::PricesVisible);
    // Called here and not from the base constructor, because it uses fEdit, which exists only once
    // the base has been built.
    BuildWidgets();
}

std::optional<std::string> TfrmQuoteEdit::ChooseProject(const std::string& clientNr) {
    return PickProject(this, fConnection, clientNr, Output());
}

bool TfrmQuoteEdit::WriteInvoiceFromQuote(const std::string& quoteNr) {
    std::string invoice;
    // The invoice can open as a window of its own and outlive this dialog. The guarded pointer
    // turns null when the dialog is deleted, and the callback then does nothing.
    const QPointer<TfrmQuoteEdit> quote(this);
    // The negated window context is the modal choice: a quote in a window of its own gets its
    // invoice in one too, a modal quote a modal invoice.
    return HLShowInvoiceFromQuote(this, fConnection, fUser, fSettings, quoteNr, invoice, !WindowContext(),
                                  OutputContext, [quote] {
                                      if (quote) quote->QuoteInvoiced();
                                  });
}

TfrmQuoteEdit::~TfrmQuoteEdit() {
    // Done in this class's destructor, while the quote's own members and the widgets still exist.
    StoreLayout();
}

// Builds the dialog from top to bottom: head, lines page with its tool bar, the further pages,
// closing row. The order matters, since later steps use widgets the earlier ones made, such as
// fItemsPage for the tool bar.
void TfrmQuoteEdit::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    QGridLayout* head = BeginHead(layout);
    lbProject = new QLabel(this);
    lbProject->setObjectName("cbProject");
    cbRecepient->setPlaceholderText("< Adresse wählen >");
    BuildHeadFields();
    // Names of this class for the widgets that BuildHeadFields has just made; taken any earlier
    // they would miss them. Both names lead to the same widget.
    edQuoteNumber = fNumber;
    edQuoteDate = fDate;
    edQuotename = fSubject;
    edDateAccepted = HeadValue("edDateAccepted", true);
    // The delivery terms offer the ones used last (kept per user).
    fDeliveryTerms =
        HLAddDocTermsCombo(this, "cbDeliveryTerms", "MRUDeliveryTerms", {}, "Lieferbedingungen", &btnEditDeliveryTerms);
    // One widget under two pointers: the general combo for the layout and the text, the special
    // type for its list of last used terms, which SaveQuote extends.
    cbDeliveryTerms = fDeliveryTerms;
    HLConnect(cbDeliveryTerms->lineEdit(), &QLineEdit::textEdited, this, [this] { UpdateQuoteDialogState(); });
    cbState = new QComboBox(this);
    cbState->setObjectName("cbState");
    cbState->setToolTip("Aktueller Status des Angebots");
    // The state's value goes along as item data, so the order shown is free of the values. Read it
    // with currentData(); the index is just the position in kStates.
    for (int state : kStates) cbState->addItem(HLDocQ(HLGetQuoteStateText(state)), state);
    // The form is read first, to keep what was typed. ChooseState works on the record and may
    // touch the acceptance date, so that date is put back into its field, from which
    // QuoteFormToRecord will read it.
    HLConnect(cbState, &QComboBox::activated, this, [this] {
        if (fLoading) return;
        QuoteFormToRecord();
        fEdit.ChooseState(cbState->currentData().toInt());
        edDateAccepted->SetDate(fEdit.Record().date_accepted);
        UpdateQuoteDialogState();
    });
    edProbability = new TqdHLSpinBox(this);
    edProbability->setObjectName("edProbability");
    // The same limits as the clamp in QuoteRecordToForm.
    edProbability->setRange(0, 100);
    edProbability->setToolTip("Realisierungswahrscheinlichkeit in Prozent");
    HLConnect(edProbability, &QSpinBox::valueChanged, this, [this] { UpdateQuoteDialogState(); });
    // An entry gives row, column, caption, field and the buttons beside it: {0, 1, ...} is the top
    // of the second column. The VAT box has no caption entry because it carries its own text.
    LayHead(head, {{0, 0, "&Kunde", lbClient, {btnOpenClient}},
                   {1, 0, "&Projekt (optional)", lbProject, {btnOpenProject}},
                   {2, 0, "Angebots&empfänger", cbRecepient, {btnEditContact}},
                   {3, 0, "&interner Angebotsbetreff", edQuotename},
                   {4, 0, "&Lieferfrist/Lieferbedingungen", cbDeliveryTerms, {btnEditDeliveryTerms}},
                   {0, 1, "&Angebotsnr.", edQuoteNumber},
                   {1, 1, "Angebotsda&tum", edQuoteDate},
                   {2, 1, "Erinnern ab", edDueDate, {btnReminder}},
                   {3, 1, "Druckdatum", edPrintdate},
                   {4, 1, "Angenom. am", edDateAccepted},
                   {0, 2, "Status", cbState},
                   {1, 2, "Wahrsch.(%)", edProbability},
                   {2, 2, "&Rabatt (%)", edDiscountpercentage},
                   {3, 2, "&Vorlage", cbTemplates, {btnEditTemplate}},
                   {4, 2, nullptr, chkbxHasVAT},
                   {5, 0, "Währung", cbCurrency}});
    // Tab reads the head column by column, each from its top.
    HLSetTabChain({btnOpenClient,   btnOpenProject,       cbRecepient, btnEditContact,  edQuotename,
                   cbDeliveryTerms, btnEditDeliveryTerms, cbCurrency,  edQuoteNumber,   edQuoteDate,
                   edDueDate,       btnReminder,          edPrintdate, edDateAccepted,  cbState,
                   edProbability,   edDiscountpercentage, cbTemplates, btnEditTemplate, chkbxHasVAT});
    EndHead(layout, head, fEdit.Items, fEdit.TotalsSettings);
    // "Neu": the new-line entries; the layout lines are in it, so the page's own buttons for them go.
    btnNewItems = new QToolButton(fItemsPage);
    btnNewItems->setObjectName("btnNewItems");
    btnNewItems->setText("Neu");
    btnNewItems->setPopupMode(QToolButton::InstantPopup);
    auto* newMenu = new QMenu(btnNewItems);
    TqdDocItemsPage* page = fItemsPage;
    // Makes the action for one kind of layout line. The outer call fixes the kind and the text,
    // the returned function runs at the click; page is captured by value, since the local variable
    // is gone by then.
    const auto element = [this, page](THLInvoiceItemType kind, const char* text) {
        return [this, page, kind, text] {
            // Copied anew at each click, so a text entered for one line is not offered for the
            // next.
            std::string t = text;
            // Title and subtotal ask for their text first, and a cancelled question adds no line.
            if ((kind == hliiElementTitle || kind == hliiElementSubTotal) &&
                !HLShowInputDialogOnForm(this, "Text eingeben", text, t, false, 250))
                return;
            if (kind == hliiElementText && !page->InputFreeText(this, t)) return;
            // Separator and page break carry no text, so they get an empty one whatever was passed
            // in.
            page->Binding.AddLine(page->Core, kind,
                                  kind == hliiElementSeperator || kind == hliiElementPageBreak ? std::string() : t);
        };
    };
    TqdDocItemsPage::SetEntryPicture(
        newMenu->addAction("Freien Angebotsposten hinzufügen\t\t\tEinfg", this, HLGuarded([page] {
                               page->Binding.AddLine(page->Core, hliiElementInvoiceitem, std::string());
                           })),
        0);
    newMenu->addSeparator();
    QAction* catalog = newMenu->addAction("Posten aus Leistungskatalog hinzufügen\t\tStrg+Einfg", this,
                                          HLGuarded([page] { page->AddFromCatalog(); }));
    catalog->setObjectName("actCatalog");
    TqdDocItemsPage::SetEntryPicture(catalog, 37);
    QAction* fromProject = newMenu->addAction("Neu aus Projekt", this, HLGuarded([this] { AddFromProject(); }));
    fromProject->setObjectName("actFromProject");
    TqdDocItemsPage::SetEntryPicture(fromProject, 38);
    // Both rights are needed: to see the project whose lines are taken and to create quotes.
    fromProject->setEnabled(HLUserHasRightByRules(fUser, hlrights::ViewProject) &&
                            HLUserHasRightByRules(fUser, hlrights::NewQuote));
    newMenu->addSeparator();
    newMenu->addAction("Überschrift", this, element(hliiElementTitle, "Überschrift"));
    newMenu->addAction("Zwischensumme", this, element(hliiElementSubTotal, "Zwischensumme"));
    newMenu->addAction("Freitext", this, element(hliiElementText, "Freitext"));
    newMenu->addAction("Trennlinie", this, element(hliiElementSeperator, ""));
    newMenu->addAction("Seitenumbruch", this, element(hliiElementPageBreak, ""));
    btnNewItems->setMenu(newMenu);
    fItemsPage->SetNewItemsMenu(newMenu); // also the context menu's "Einfügen"
    // The page's buttons are found by their caption. Whoever changes a caption there has to change
    // it here too, or the button shows up again beside "Neu".
    for (QToolButton* b : fItemsPage->Buttons)
        if (b->text() == "Neuer Posten" || b->text() == "Überschrift" || b->text() == "Freitext" ||
            b->text() == "Zwischensumme" || b->text() == "Trennlinie")
            b->setVisible(false);
    const auto tool = [this](const char* name, const char* caption, const char* hint, std::function<void()> run) {
        return ItemsTool(name, caption, hint, run, false);
    };
    btnPrint = tool("btnPrint", "Drucken", "Angebot drucken", [this] { PrintQuote(false, false, false); });
    btnEmail =
        tool("btnEmail", "Per E-Mail", "Angebot per E-Mail versenden", [this] { PrintQuote(false, true, false); });
    btnPDFExport = tool("btnPDFExport", "PDF-Export", "PDF-Export", [this] { PrintQuote(false, false, true); });
    // The one output that leaves a print date already set as it is; see PrintQuote.
    btnPreview = tool("btnPreview", "Vorschau", "Angebotsvorschau", [this] { PrintQuote(true, false, false); });
    // Printing on paper needs its own right; preview, mail and PDF come with seeing or editing quotes.
    btnPrint->setVisible(HLUserHasRightByRules(fUser, hlrights::PrintQuotes));
    // The outputs first, then the view and row operations, the new lines last.
    fItemsPage->ArrangeBar({btnPrint, btnEmail, btnPDFExport, btnPreview, fItemsPage->btnCollapseAll,
                            fItemsPage->btnExpandAll, fItemsPage->btnMoveDown, fItemsPage->btnMoveUp,
                            fItemsPage->btnGroupBy, fItemsPage->btnDelete, btnNewItems});
    BuildPages(layout);

    // The two buttons are made inside this function, when the closing row asks for them.
    // UpdateQuoteDialogState uses both without a null check, so it must not run before this point.
    BuildClosingRow(layout, [this]() -> std::vector<QWidget*> {
        btnToInvoice = KindButton("btnToInvoice", "Rechnung erzeugen", [this] { ConvertToInvoice(); });
        btnToInvoice->setToolTip("Rechnung erzeugen");
        btnToProject = KindButton("btnToProject", "Projektstruktur erzeugen", [this] { ConvertToProject(); });
        return {btnToInvoice, btnToProject};
    });
}

// An unknown key gives false before the form is filled. QuoteInvoiced also uses this to read the
// open quote again.
bool TfrmQuoteEdit::OpenQuote(const std::string& quoteNr) {
    if (!OpenInGrouping(fEdit, quoteNr)) return false;
    ShowRecord("Angebot bearbeiten", "Hier können Sie die Erfassungsdaten eines Angebots ändern.",
               [this] { QuoteRecordToForm(); });
    return true;
}

// Starts an unsaved quote. With fromProject the lines are not added here: the flag is kept until
// the dialog is shown, because taking them over may need a question to the user.
void TfrmQuoteEdit::NewQuote(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr,
                             bool fromProject) {
    fEdit.InitNew(clientNr, projectNr, contactNr);
    fStartFromProject = fromProject;
    ShowRecord("Neues Angebot erstellen",
               "Bitte ergänzen Sie die Angaben im Angebotskopf und fügen die anzubietenden Angebotsposten hinzu.",
               [this] { QuoteRecordToForm(); });
}

void TfrmQuoteEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        // A quote made from a project takes the project's lines once the dialog is on screen.
        if (fStartFromProject)
            HLSingleShot(10, this, [this] {
                // A show event can come more than once and start several timers. The first to run
                // clears the flag, and the later ones find nothing to do.
                if (!fStartFromProject) return;
                fStartFromProject = false;
                // With no project in the record an empty key is passed on, and AddFromProject then
                // lets the user choose.
                AddFromProject(HLIsSetNr(fEdit.Record().project_nr) ? fEdit.Record().project_nr : std::string());
            });
    });
}

// Adds the lines of a project to the quote and takes over its client, its key and, where none is
// given, the subject. True when at least one line was added; false also for a locked quote or a
// cancelled choice, which leave the lines alone.
bool TfrmQuoteEdit::AddFromProject(const std::string& projectNr) {
    // A call from the menu settles a start that is still waiting, so the lines are not added
    // twice.
    fStartFromProject = false;
    if (fItemsPage->Binding.Facts.ReadOnly) return false;
    // What the user has typed goes into the record first; the client read just below is then the
    // current one.
    QuoteFormToRecord();
    std::string project = projectNr;
    if (!HLIsSetNr(project)) {
        const std::optional<std::string> chosen = SelectProject(fEdit.Record().client_nr);
        if (!chosen || !HLIsSetNr(*chosen)) return false;
        project = *chosen;
    }
    THLQuoteFromProjectSettings settings;
    // The settings carry the user's right to see prices and the default VAT into the takeover,
    // which has no access to the dialog.
    settings.PricesVisible = HLUserHasRightByRules(fUser, hlrights::PricesVisible);
    settings.DefaultVat = fSettings.invoice_default_vat;
    HLReadUserBillingUnit(fConnection, fUser.UserNr, settings);
    BeginWaitCursor();
    THLQuoteFromProjectResult result;
    // The wait cursor has to be ended on both ways out. Without the catch, a failed takeover would
    // leave it on; the exception itself goes on to the caller.
    try {
        result = HLAddQuoteItemsFromProject(fConnection, project, settings, fEdit.Items);
    } catch (...) {
        EndWaitCursor();
        throw;
    }
    EndWaitCursor();
    // Marks the lines as changed even when none were added, since the project may still change the
    // head below.
    fEdit.Items.IsModified = true;
    // The project's subject fills an empty field only. A subject the user typed stays, and so does
    // an empty one when no line came over.
    if (!result.Subject.empty() && result.Added > 0 && Trim(HLDocS(edQuotename->text())).empty())
        edQuotename->setText(HLDocQ(result.Subject));
    // The head takes the client and project of the lines.
    const std::string client = result.ClientNr.empty() ? fEdit.Record().client_nr : result.ClientNr;
    // Keys are compared without regard to case, so "{ab}" and "{AB}" are the same client. The call
    // is skipped for an unchanged client because ClientChanged fills the recipients anew and
    // resets the VAT box.
    if (UpperCase(client) != UpperCase(fEdit.Record().client_nr)) ClientChanged(client);
    fEdit.Record().project_nr = project;
    lbProject->setText(
        HLDocQ(HLDocText(fConnection, "select projectname from projects where project_nr = :nr", project)));
    // The lines were added behind the page's back, straight to fEdit.Items, so the page has to be
    // told to show them.
    fItemsPage->Binding.Refresh(fItemsPage->Core, true);
    UpdateQuoteDialogState();
    return result.Added > 0;
}

// Changes the label alone; the key in the record is not set here.
void TfrmQuoteEdit::ProjectShown(const std::string& projectNr) {
    lbProject->setText(
        HLDocQ(HLDocText(fConnection, "select projectname from projects where project_nr = :nr", projectNr)));
}

// Moves the quote to another client: the record's key, the name shown, the list of recipients with
// the client's preset one, and the VAT box. What was chosen in the last two is replaced.
void TfrmQuoteEdit::ClientChanged(const std::string& clientNr) {
    THLQuoteData& r = fEdit.Record();
    r.client_nr = clientNr;
    lbClient->setText(HLDocQ(HLDocText(fConnection, "select clientname from clients where client_nr = :nr", clientNr)));
    HLFillRecipientCombo(fConnection, cbRecepient, clientNr, HLInvoiceRecipientFor(fConnection, clientNr, "", false));
    const std::string hasVat = HLDocText(fConnection, "select hasvat from clients where client_nr = :nr", clientNr);
    // Only a stored "0" clears the box. "1" sets it, and so does an empty result, so a client
    // without an entry counts as liable to VAT.
    chkbxHasVAT->setChecked(hasVat.empty() || hasVat != "0");
}

// Lines up the quote's fields for the shared head code, so that HeadToForm, FormToHead and
// AfterSave can work without knowing how a quote names its number, date or comments.
THLDocHeadRecord TfrmQuoteEdit::Head() {
    THLQuoteData& r = fEdit.Record();
    return HLDocHeadOf(r, r.quote_nr, r.quotenumber, r.quotedate, r.quotename, r.date_reminder, r.quotecommentbefore,
                       r.quotecomment);
}

// Shows the whole record. fLoading keeps the handlers of the fields quiet meanwhile; a state
// update in between would work with a form that is half old and half new.
void TfrmQuoteEdit::QuoteRecordToForm() {
    fLoading = true;
    const THLQuoteData& r = fEdit.Record();
    HeadToForm(Head());
    lbProject->setText(
        HLDocQ(HLIsSetNr(r.project_nr)
                   ? HLDocText(fConnection, "select projectname from projects where project_nr = :nr", r.project_nr)
                   : std::string()));
    edDateAccepted->SetDate(r.date_accepted);
    cbDeliveryTerms->setEditText(HLDocQ(r.deliveryterms));
    // findData gives -1 for a value that is not in kStates; the combo then shows its first entry.
    cbState->setCurrentIndex(std::max(0, cbState->findData(r.state)));
    edProbability->setValue(std::clamp(static_cast<int>(r.probability), 0, 100));
    // Cleared before the lines are shown, because UpdateQuoteDialogState returns early while it is
    // set and an update from there would be lost.
    fLoading = false;
    ShowLines();
}

// The counterpart of QuoteRecordToForm for the fields a quote has on its own; the shared ones
// follow through FormToHead. A record field changed in code must be shown in its widget before
// this runs, or the old value comes back.
void TfrmQuoteEdit::QuoteFormToRecord() {
    THLQuoteData& r = fEdit.Record();
    r.date_accepted = edDateAccepted->Date();
    r.deliveryterms = HLDocS(cbDeliveryTerms->currentText()).substr(0, 120);
    r.state = cbState->currentData().toInt();
    r.probability = edProbability->value();
    FormToHead(Head(), fEdit.Items, fEdit.TotalsSettings);
}

void TfrmQuoteEdit::ShowLines(const std::string& focus) {
    ShowLinesOf(fEdit, HLUserHasRightByRules(fUser, hlrights::EditQuote), focus);
}

// Sets what can be used from the state of the quote and the user's right to edit. The rules are in
// HLQuoteDialogState; only the buttons of the tool bar are decided here in addition.
void TfrmQuoteEdit::UpdateQuoteDialogState() {
    if (fLoading) return;
    const THLQuoteDialogState s =
        HLQuoteDialogState(StateInput(fEdit, HLUserHasRightByRules(fUser, hlrights::EditQuote)));
    const THLQuoteData& r = fEdit.Record();
    // The last two values tell a lock just ticked in the dialog from one that is already stored:
    // the first is true in both cases, the second only when the stored quote is locked as well.
    ShowHeadState(HLDocHeadStateOf(s), {edDateAccepted, cbDeliveryTerms, btnEditDeliveryTerms, cbState, edProbability},
                  r.isreadonly, r.isreadonly && fEdit.Stored().isreadonly);
    btnReminder->setEnabled(s.ReminderBellEnabled);
    btnNewItems->setEnabled(s.HeadEnabled && !r.isreadonly);
    HLDocColour(edDueDate, s.ReminderDateRed);
    HLDocColour(edDateAccepted, s.ReminderDateRed);
    // Seeing quotes is enough for the outputs, and a lock does not stop them. A quote without
    // lines cannot be put out.
    const bool mayPrint =
        (HLUserHasRightByRules(fUser, hlrights::EditQuote) || HLUserHasRightByRules(fUser, hlrights::ViewQuotes)) &&
        fEdit.Items.Count() > 0;
    for (QToolButton* b : {btnPrint, btnEmail, btnPDFExport, btnPreview}) b->setEnabled(mayPrint);
    btnToInvoice->setEnabled(s.ToInvoiceEnabled);
    btnToProject->setEnabled(s.ToProjectEnabled);
}

// Checks the typed input, reads the form and stores the quote. On failure the form stays as the
// user left it, so nothing typed is lost and the save can be repeated.
bool TfrmQuoteEdit::SaveQuote() {
    if (!HLCheckTypedInput(this)) return false;
    QuoteFormToRecord();
    const bool saved = HLRunReportingFailure([this] { return fEdit.Save(); }, this);
    if (saved) {
        // The delivery terms join the list of last used ones after a successful save only, and
        // blank terms are left out. Without a store for user parameters there is nowhere to keep
        // the list.
        if (HLUserParamStore() && !Trim(fEdit.Record().deliveryterms).empty()) fDeliveryTerms->SaveTextToMRU(true);
        AfterSave(Head());
        // Shows the record again, because the save may have changed values in it.
        QuoteRecordToForm();
    }
    return saved;
}

bool TfrmQuoteEdit::SaveQuoteIfModified(const std::string& text) {
    return SaveIfModified(text);
}

// Puts the quote out as the flags say; all false means printing. The print date is set only after
// a successful output.
bool TfrmQuoteEdit::PrintQuote(bool preview, bool email, bool pdfExport) {
    if (!SaveQuoteIfModified(kOutputQuestion)) return false;
    const std::shared_ptr<const THLDesktopContext> context = Output();
    // The options hold a mere pointer to this list, so it has to live until the output and
    // Finalize are done.
    std::vector<std::string> columns = HLQuotePrintColumns(fEdit.Record().printcolumns);
    THLInvoicePrintOptions o;
    HLDocPrintOptions(o, preview, email, pdfExport);
    o.templatename = fEdit.Record().templatename;
    o.slParameters = &columns;
    const bool printed = PrintQuoteReport(QuoteNr(), o, *context);
    // Comes before the check of the result, so that the options are finished after a failed run
    // too.
    o.Finalize();
    if (!printed) return false;
    THLQuoteData& r = fEdit.Record();
    // Example: printed on the 5th and previewed on the 9th, the quote keeps the 5th. Without a
    // date the preview sets today's, but leaves the saving to the user.
    if (preview && r.date_printed != 0) return true;
    r.date_printed = Date();
    edPrintdate->setText(HLDocDay(r.date_printed));
    if (!preview) SaveQuote();
    UpdateQuoteDialogState();
    return true;
}

void TfrmQuoteEdit::EditTemplate() {
    // The editor's test print uses the options it is given and goes around PrintQuote, so no save
    // question comes up and the print date stays.
    EditTemplateWith([this](THLInvoicePrintOptions& o, const THLDesktopContext& context) {
        PrintQuoteReport(QuoteNr(), o, context);
    });
}

bool TfrmQuoteEdit::ConvertToInvoice() {
    if (!SaveQuoteIfModified(kInvoiceQuestion)) return false;
    // a window of its own for the invoice answers false at once and tells of its save later (QuoteInvoiced)
    if (!NewInvoiceFromQuote(QuoteNr())) return false;
    // Reached when the invoice was saved in a modal dialog. The window case gets here through the
    // callback in WriteInvoiceFromQuote, so the two ways do not both run for one invoice.
    QuoteInvoiced();
    return true;
}

void TfrmQuoteEdit::QuoteInvoiced() {
    // The invoice's save finished and locked the quote, which no later save of the dialog may take back. An unchanged
    // dialog reads the quote again; one with changes (a window of its own, changed while the invoice was open) keeps
    // them and takes the finished state and the lock, which its next save stores with them.
    QuoteFormToRecord();
    // Asked after the form has been read, so that the last typed input counts, and kept in a
    // variable because the steps below alter the record.
    const bool changed = IsDocModified();
    if (changed) {
        fEdit.Record().state = hlqsFinished;
        fEdit.Record().isreadonly = true;
        // Puts the finished state and the lock into the widgets. Without it the next
        // QuoteFormToRecord would read the old state from the combo and undo both.
        QuoteRecordToForm();
    } else {
        // A copy, because OpenQuote loads the record that holds the key.
        const std::string nr = QuoteNr();
        if (!OpenQuote(nr)) return;
    }
    // A "no" leaves the quote as it stands at this point, already reread or marked as finished.
    if (!HLShowQuestionOnForm(this, "Wollen Sie das Angebot abschließen?", "Angebot abschließen",
                              "{CA9147D0-752B-4A57-9B57-C0CC5908A2DB}"))
        return;
    // Works on the record, so both branches show it again afterwards. A dialog with open changes
    // is not saved here, as that would store edits the user has not confirmed; an unchanged one is
    // saved at once.
    fEdit.FinishAfterConversion();
    if (changed)
        QuoteRecordToForm(); // stored with the changes
    else if (fEdit.Save())
        QuoteRecordToForm();
}

// Makes a project from the stored quote and opens it. An empty key means that nothing was made,
// either because the save question was not passed or because no project came back.
std::string TfrmQuoteEdit::ConvertToProject() {
    if (!SaveQuoteIfModified(kProjectQuestion)) return std::string();
    const THLOpsContext ops{fConnection, fUser, fSettings, this};
    const std::string project = CreateProjectFromQuote(ops, QuoteNr(), std::string());
    if (project.empty()) return project;
    EditProject(project);
    // Sent after the project dialog has been closed. The list is reread first, so that the new
    // project is in it when the second message asks to select it.
    HLItemChanged(hlitProject, hlicsRereadList, project);
    HLItemChanged(hlitProject, hlicsUpdateAndSelect, project);
    return project;
}

std::unique_ptr<TfrmQuoteEdit> HLMakeQuoteEdit(const std::shared_ptr<const THLDesktopContext>& opener,
                                               THLADConnection& connection, const THLUserContext& user,
                                               const TSysConfiguration& settings, QWidget* parent) {
    auto form = std::make_unique<TfrmQuoteEdit>(connection, user, settings, parent);
    // Set once the constructor is through, so BuildWidgets must not count on it. A null opener
    // leaves it null.
    form->OutputContext = HLDocDialogContext(opener, user, connection, settings);
    return form;
}

// Opens a stored quote or starts a new one. When quoteNr is empty, it first finds a client and a
// recipient, and a cancel at either point opens nothing. A new quote's key goes back through
// quoteNr.
bool HLShowQuoteEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                     const TSysConfiguration& settings, std::string& quoteNr, const std::string& clientNr,
                     const std::string& projectNr, bool newFromProject, bool modal,
                     std::shared_ptr<const THLDesktopContext> context) {
    if (!HLUserHasRightByRules(user, hlrights::ViewQuotes)) return false;
    // A stored or new quote may open as a window of its own, on its context's connection, user and settings.
    std::shared_ptr<const THLDesktopContext> window = HLDocWindowContext(modal, context);
    // From here on the code uses these three pointers and not the parameters, since a window of
    // its own works on what its context holds, not on what the caller passed in.
    THLADConnection* c = window ? window->Connections.Main : &connection;
    const THLUserContext* u = window ? &window->User.Context() : &user;
    const TSysConfiguration* sys = window ? window->Settings.System : &settings;
    // The dialog is made once it is sure to open (its template list may show a message). Its invoice follows the
    // same rule: a window of its own beside a quote window, modal over a modal quote dialog.
    const auto makeForm = [&] {
        // A window of its own gets no parent, so it does not depend on the life of the widget that
        // opened it.
        return HLMakeQuoteEdit(window ? window : context, *c, *u, *sys, window ? nullptr : owner);
    };
    if (!quoteNr.empty()) {
        std::unique_ptr<TfrmQuoteEdit> form = makeForm();
        if (!form->OpenQuote(quoteNr)) return false;
        return HLDocShowOrExec(std::move(form), std::move(window));
    }
    const std::string project = HLIsSetNr(projectNr) ? projectNr : std::string();
    std::string client = HLIsSetNr(clientNr) ? clientNr : std::string();
    // A quote from a project skips this question, as the client comes from the project's lines
    // later on.
    if (!newFromProject) {
        const std::optional<std::string> chosen =
            HLDocClientOf(owner, *c, client, project, "Angebotsempfänger wählen",
                          "Bitte wählen Sie den Kunden dem Sie das Angebot senden möchten.",
                          HLDocDialogContext(window ? window : context, *u, *c, *sys));
        if (!chosen) return false;
        client = *chosen;
    }
    if (client.empty()) {
        HLShowInfoMessageOnForm(owner, "Sie benötigen einen Kunden um ein Angebot erstellen zu können.",
                                "Keine Kundenanschrift", std::string(), "icoInfo");
        // From a project the dialog still opens: client and lines come from the chosen project.
        if (!newFromProject) return false;
    }
    std::string recipient;
    if (!client.empty()) {
        const std::optional<std::string> found =
            HLDocRecipientOf(owner, client, [&] { return HLInvoiceRecipientFor(*c, client, project, false); });
        // No value means the choice was cancelled, which differs from an empty recipient.
        if (!found) return false;
        recipient = *found;
    }
    std::unique_ptr<TfrmQuoteEdit> form = makeForm();
    form->NewQuote(client, project, recipient, newFromProject);
    // a window of its own holds the new key from the opening on (stored by its save); a modal dialog when saved
    const std::string made = form->QuoteNr();
    // Noted before the next line, which moves the window context away and would leave the pointer
    // null. The key was copied above for the same reason, as the form is moved too.
    const bool own = window != nullptr;
    const bool ok = HLDocShowOrExec(std::move(form), std::move(window));
    // After a cancelled modal dialog quoteNr stays empty, so the caller does not hold the key of a
    // quote that may not exist.
    if (ok || own) quoteNr = made;
    return ok;
}

} // namespace hl
