// The invoice dialog's line commands beyond the row operations: the new-items drop-down (free line, catalogue,
// project items, billing period, clipboard, layout lines), the time entries of the invoice and the print options.
#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/FormProjectItemsSelect.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace hl {

namespace {

// Fills the item page's bar with the new-items drop-down, the time entries button and the print
// options, and carries out what they start. BuildLineCommands creates the widgets once;
// UpdateLineCommands afterwards sets their state from the rights, the read-only flag, the
// clipboard and the rows, and does nothing before the build. Commands that add lines end in
// fEdit.Items, either through the page's Binding or directly with a refresh after it. The
// clipboard leads to the same paste from two sides, the menu entry and the change signal, with
// fLastClipboard keeping one text from being offered twice in a row.
const char* const kSection = "TqdHLTreeInvoiceItems";

// Splits a list at its semicolons, trims the parts and drops the empty ones. "A1;;B2" gives A1 (0
// to 2), an empty part at 3 that is dropped, and B2 (4 to 6); start is then 7, past the size of 6,
// and the loop ends. An empty list passes the loop once and gives no keys.
std::vector<std::string> Keys(const std::string& list) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string key = Trim(list.substr(start, end - start));
        if (!key.empty()) keys.push_back(key);
        start = end + 1;
    }
    return keys;
}

// Counts with the parser that PasteFromClipboard uses, so the menu entry is enabled for the same
// texts that the paste accepts. Without a clipboard the count is 0.
int ClipboardLines() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? static_cast<int>(HLParseClipboardInvoiceItems(clipboard->text().toStdString()).size()) : 0;
}

} // namespace

// Creates the bar's widgets and connects them. The members set here are what UpdateLineCommands
// works on, so it has to run before that method can have an effect.
void TfrmInvoiceEdit::BuildLineCommands() {
    TqdDocItemsPage& page = *fItemsPage;
    PrintTimestampList = HLReadUserParam(kSection, "PrintTimestamplist", Variant(false)).AsBoolean();

    btnNewItems = new QToolButton(&page);
    btnNewItems->setObjectName("btnNewItems");
    btnNewItems->setText("&Neu");
    btnNewItems->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnNewItems);
    // A heading and a subtotal ask for their text in one line, a free text in the memo, each preset with its kind's
    // name; cancelled, nothing is added.
    const auto line = [this, &page](THLInvoiceItemType kind, const char* text) {
        // The inner lambda outlives this method: kind and the pointer text are copied, and text
        // points to a literal, which stays valid; page refers to *fItemsPage, not to a local. Free
        // items, separators and page breaks pass both questions by and go straight to AddLine.
        return [this, &page, kind, text] {
            std::string t = text;
            if ((kind == hliiElementTitle || kind == hliiElementSubTotal) &&
                !HLShowInputDialogOnForm(this, "Text eingeben", text, t, false, 0))
                return;
            if (kind == hliiElementText) {
                THLInputMemoOptions options;
                options.PositionKey = std::string("Memo_") + page.Core.ClassName + "_ItemText";
                if (!InputMemo(this, "Text eingeben", "Freitext", t, options)) return;
            }
            page.Binding.AddLine(page.Core, kind, t);
        };
    };
    // The key name after the tabs is part of the caption; this call registers no shortcut for it.
    menu->addAction("Freien Rechnungsposten hinzufügen\t\t\tEinfg", this, line(hliiElementInvoiceitem, ""));
    menu->addSeparator();
    menu->addAction("Posten aus Leistungskatalog hinzufügen\t\t\tStrg+Einfg", this,
                    HLGuarded([this] { AddFromCatalog(); }))
        ->setObjectName("actCatalog");
    // Kept as a member, like actPaste, because UpdateLineCommands enables it by its own condition
    // and not just with the whole button.
    actProjectItems = menu->addAction("Abzurechnende Projektleistungen hinzufügen", this,
                                      HLGuarded([this] { AddFromProjectItems(); }));
    actProjectItems->setObjectName("actProjectItems");
    menu->addAction("Abzurechnende Zeitstempel hinzufügen", this, HLGuarded([this] { NewBillingPeriod(); }))
        ->setObjectName("actDateRange");
    actPaste = menu->addAction("Einfügen aus Zwischenablage", this, HLGuarded([this] { PasteFromClipboard(); }));
    actPaste->setObjectName("actPaste");
    menu->addSeparator();
    menu->addAction("Überschrift", this, line(hliiElementTitle, "Überschrift"));
    menu->addAction("Zwischensumme", this, line(hliiElementSubTotal, "Zwischensumme"));
    menu->addAction("Freitext", this, line(hliiElementText, "Freitext"));
    menu->addAction("Trennlinie", this, line(hliiElementSeperator, ""));
    menu->addAction("Seitenumbruch", this, line(hliiElementPageBreak, ""));
    btnNewItems->setMenu(menu);
    page.SetNewItemsMenu(menu); // also the context menu's "Einfügen"
    // The new and layout lines are in the drop-down here; the page's own buttons for them stay for the quote.
    for (QToolButton* b : page.Buttons)
        if (b->text() == "Neuer Posten" || b->text() == "Überschrift" || b->text() == "Freitext" ||
            b->text() == "Zwischensumme" || b->text() == "Trennlinie")
            b->setVisible(false);
    // The paste entry follows the clipboard, and copied invoice lines are offered for pasting.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // The text already on the clipboard counts as seen, so that opening the dialog does not
        // offer old lines; a different text copied later does.
        fLastClipboard = clipboard->text();
        HLConnect(clipboard, &QClipboard::dataChanged, this, [this] {
            UpdateLineCommands();
            ClipboardChanged();
        });
    }

    btnShowTimes = new QToolButton(&page);
    btnShowTimes->setObjectName("btnShowTimes");
    btnShowTimes->setText("Zeitstempel ansehen");
    btnShowTimes->setToolTip("In der Rechnung enthaltene Zeiten ansehen");
    HLConnect(btnShowTimes, &QToolButton::clicked, this, [this] { ShowIncludedTimes(); });
    page.Bar->addWidget(btnShowTimes);
    btnOptions = new QToolButton(&page);
    btnOptions->setObjectName("btnOptions");
    btnOptions->setText("Optionen");
    btnOptions->setToolTip("Druckoptionen");
    btnOptions->setPopupMode(QToolButton::InstantPopup);
    auto* options = new QMenu(btnOptions);
    actPrintTimestampList = options->addAction("Zeitstempelliste drucken");
    actPrintTimestampList->setObjectName("actPrintTimestampList");
    actPrintTimestampList->setCheckable(true);
    actPrintTimestampList->setChecked(PrintTimestampList);
    // Connected after setChecked, so restoring the stored choice does not write the user parameter
    // again.
    HLConnect(actPrintTimestampList, &QAction::toggled, this, [this](bool on) {
        PrintTimestampList = on;
        HLWriteUserParam(kSection, "PrintTimestamplist", Variant(on));
    });
    btnOptions->setMenu(options);
    page.Bar->addWidget(btnOptions);
}

// The drop-down as a whole needs a writable list and the right to edit invoices; paste and project
// items each add a condition of their own. The check of btnNewItems covers the other widgets too,
// as they come from the same build.
void TfrmInvoiceEdit::UpdateLineCommands() {
    if (!btnNewItems) return;
    const bool writable = !fItemsPage->Binding.Facts.ReadOnly && HLUserHasRightByRules(fUser, hlrights::EditInvoice);
    btnNewItems->setEnabled(writable);
    actPaste->setEnabled(writable && ClipboardLines() > 0);
    actProjectItems->setEnabled(writable && MayAddProjectItems());
    // One live row with times is enough to show the button, but each such row must be saved to
    // enable it. With one saved and one unsaved period it is visible and disabled; with no such
    // row it is hidden, whatever allBound says.
    bool periods = false, allBound = true;
    for (const TInvoiceItemRec& r : fEdit.Items.Rows)
        if (r.IsLiveItem() && (r.IsBillingPeriod() || r.daterange_minutesneeded > 0)) {
            periods = true;
            allBound = allBound && r.daterange_saved;
        }
    btnShowTimes->setVisible(periods);
    btnShowTimes->setEnabled(periods && allBound);
}

// Offers a newly copied text for pasting. While the dialog loads or is hidden it returns before
// the text is remembered.
void TfrmInvoiceEdit::ClipboardChanged() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (fLoading || !clipboard || !isVisible()) return;
    const QString text = clipboard->text();
    if (text == fLastClipboard) return;
    // Remembered before the text is parsed and the question asked, so a repeated signal for the
    // same text does not ask again after a refusal. The menu entry does not look at this and can
    // still paste it.
    fLastClipboard = text;
    if (fItemsPage->Binding.Facts.ReadOnly || HLParseClipboardInvoiceItems(text.toStdString()).empty()) return;
    raise();
    activateWindow();
    PasteFromClipboard();
}

bool TfrmInvoiceEdit::AddFromCatalog() {
    // Handed over on each call, so the page works with the selection function the form holds at
    // that moment.
    fItemsPage->SelectCatalogItems = SelectCatalogItems;
    return fItemsPage->AddFromCatalog();
}

// The menu offers the project items to bill with their module and the right to add project items (a caller's start
// action adds them all the same).
bool TfrmInvoiceEdit::MayAddProjectItems() const {
    return fSettings.ModuleActiveProjectItems && HLUserHasRightByRules(fUser, hlrights::NewProjectItem);
}

// Adds one new row per chosen project item and tells whether at least one was added. A cancelled
// selection and an empty one both give false.
bool TfrmInvoiceEdit::AddFromProjectItems() {
    if (fItemsPage->Binding.Facts.ReadOnly) return false;
    // Brings the record up to date first, since client and project are read from it for the
    // selection and for the new rows.
    InvoiceFormToRecord();
    const std::string client = fEdit.Record().client_nr;
    const std::string project = HLIsSetNr(fEdit.Record().project_nr) ? fEdit.Record().project_nr : std::string();
    const std::optional<std::string> chosen = SelectProjectItems(client, project);
    if (!chosen) return false;
    bool added = false;
    for (const std::string& nr : Keys(*chosen)) {
        TInvoiceItemRec row;
        row.invoiceitem_nr = CreateGUIDString();
        row.invoice_nr = fEdit.Record().invoice_nr;
        row.client_nr = client;
        row.project_nr = project;
        // An item that cannot be turned into a row is skipped; the remaining keys are still
        // handled.
        if (!HLItemFromProjectItem(fConnection, nr, fEdit.TotalsSettings, row)) continue;
        // AddRow stands to the left of the || on purpose: with added in front, the short circuit
        // would leave out each row after the first successful one.
        added = !fItemsPage->Binding.AddRow(fItemsPage->Core, row).empty() || added;
    }
    return added;
}

// Parses the clipboard, asks and then adds the lines. A missing clipboard is handled as empty text
// and ends in the same message as a text without items; until the question is answered with yes
// the rows stay as they are.
bool TfrmInvoiceEdit::PasteFromClipboard() {
    if (fItemsPage->Binding.Facts.ReadOnly) return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const std::vector<THLClipboardItem> items =
        HLParseClipboardInvoiceItems(clipboard ? clipboard->text().toStdString() : std::string());
    if (items.empty()) {
        HLShowErrorMessageOnForm(this, kHLClipboardNoItemsText);
        return false;
    }
    if (!HLShowQuestionOnForm(this, HLClipboardQuestion(static_cast<int>(items.size())), "Einfügen aus Zwischenablage",
                              "{208CCB48-3AFA-40A2-8D81-25A53B5799CF}"))
        return false;
    // The rows go into fEdit.Items without the Binding's AddRow, so the modified flag and the
    // refresh have to follow here.
    HLAddClipboardItems(fEdit.Items, items, fEdit.TotalsSettings);
    fEdit.Items.IsModified = true;
    fItemsPage->Binding.Refresh(fItemsPage->Core, true);
    return true;
}

void TfrmInvoiceEdit::ShowIncludedTimes() {
    ShowTimes(InvoiceNr());
}

void TfrmInvoiceEdit::ShowTimestampsOfInvoice(const std::string& invoiceNr) {
    HLShowTimestamps(this, TimestampsEnv(), invoiceNr, fEdit.Record().client_nr, std::string(), std::string(), true);
}

// Carries the addresses of the connection and the settings, not copies, so the result must not be
// used longer than these exist.
THLTimestampDialogEnv TfrmInvoiceEdit::TimestampsEnv() const {
    THLTimestampDialogEnv env;
    env.Connection = &fConnection;
    env.Context = Output();
    env.Sys = &fSettings;
    return env;
}

} // namespace hl
