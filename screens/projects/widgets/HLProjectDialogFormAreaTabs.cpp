// The project dialog's tabs over the lists of other areas: "Notizen", "Dokumente", "Leistungen", "Rechnungen" and
// "Angebote". Each list is made when its tab is first shown, tied to the project through its master filters and read
// again when a search control of its tab changes. The notes and quotes lists are linked in by the program; the
// documents list is read in HLProjectDialogFormDocuments.cpp (its area's names clash with the invoices').
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

TfrmProjectEdit::THLTabList& NotesTabList() {
    static TfrmProjectEdit::THLTabList list;
    return list;
}

TfrmProjectEdit::THLTabList& QuotesTabList() {
    static TfrmProjectEdit::THLTabList list;
    return list;
}

QWidget* NewTab(QTabWidget* pages, const char* caption) {
    auto* page = new QWidget(pages);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    pages->addTab(page, QString::fromUtf8(caption));
    return page;
}

// The row of search controls above a tab's list: a labelled text search and, when given, a status box.
QHBoxLayout* SearchRow(QWidget* page, const char* textCaption, THLSearchEdit*& text) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8(textCaption), page);
    text = new THLSearchEdit(page);
    text->SetEmptyText("Suchen");
    label->setBuddy(text);
    row->addWidget(label);
    row->addWidget(text, 1);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    return row;
}

QComboBox* StatusBox(QWidget* page, QHBoxLayout* row, const char* caption, std::initializer_list<const char*> items) {
    auto* label = new QLabel(QString::fromUtf8(caption), page);
    auto* box = new QComboBox(page);
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    return box;
}

} // namespace

void TfrmProjectEdit::SetNotesList(THLTabList list) {
    NotesTabList() = std::move(list);
}

void TfrmProjectEdit::SetQuotesList(THLTabList list) {
    QuotesTabList() = std::move(list);
}

void TfrmProjectEdit::BuildAreaTabs() {
    tsNotes = NewTab(pcMain, "Notizen");

    tsDocuments = NewTab(pcMain, "Dokumente");
    SearchRow(tsDocuments, "Text", edSearchDocuments);

    tsProjectItems = NewTab(pcMain, "Leistungen");
    QHBoxLayout* items = SearchRow(tsProjectItems, "Text", edSearchProjectItems);
    cbProjectItemsStatus =
        StatusBox(tsProjectItems, items, "Status", {"< Alle >", "Offene", "Abgerechnete", "Nicht verrechenbare"});
    edQuickProjectItem = new THLQuickProjectItemEntry(tsProjectItems);
    edQuickProjectItem->setObjectName("edQuickProjectItem");
    tsProjectItems->layout()->addWidget(edQuickProjectItem);
    edQuickProjectItem->OnBeforeAdd = [this] {
        THLQuickEntryTarget& t = edQuickProjectItem->Target;
        t.Connection = fPresenter.Env.Connection;
        t.Project_Nr = fPresenter.Record().project_nr;
        t.Client_Nr = fPresenter.Record().client_nr;
        t.User_Nr = fPresenter.Env.UserNr();
    };
    connect(edQuickProjectItem, &THLQuickProjectItemEntry::OnAfterAdd, this, [this](const QString& nr) {
        if (vtvProjectItems) vtvProjectItems->Read(nr.toStdString());
    });

    tsInvoices = NewTab(pcMain, "Rechnungen");
    QHBoxLayout* invoices = SearchRow(tsInvoices, "&Text/Nr.", edSearchInvoices);
    cbInvoicesStatus = StatusBox(tsInvoices, invoices, "&Status",
                                 {"< Alle >", "Offene", "Fällige", "Bezahlte", "Nicht gedruckt", "Gedruckt"});

    tsQuotes = NewTab(pcMain, "Angebote");

    // every change of a search control reads the tab's list again
    for (THLSearchEdit* search : {edSearchDocuments, edSearchProjectItems, edSearchInvoices}) {
        connect(search, &THLSearchEdit::ButtonClicked, this, [this] { ReadAreaTab(pcMain->currentWidget()); });
        connect(search, &QLineEdit::returnPressed, this, [this] { ReadAreaTab(pcMain->currentWidget()); });
    }
    for (QComboBox* status : {cbProjectItemsStatus, cbInvoicesStatus})
        connect(status, qOverload<int>(&QComboBox::activated), this, [this] { ReadAreaTab(pcMain->currentWidget()); });
}

void TfrmProjectEdit::DisplayAreaTabs(const THLProjectDialogStatus& s) {
    if (!tsNotes) return; // not built yet
    const auto show = [this](QWidget* page, bool visible, bool enabled) {
        pcMain->setTabVisible(pcMain->indexOf(page), visible);
        pcMain->setTabEnabled(pcMain->indexOf(page), enabled);
    };
    show(tsNotes, s.TabNotes && NotesTabList().Make, s.TabNotesEnabled);
    show(tsQuotes, s.TabQuotes && QuotesTabList().Make, s.TabQuotesEnabled);
    show(tsDocuments, s.TabDocuments, s.TabDocumentsEnabled);
    show(tsProjectItems, s.TabProjectItems, s.TabProjectItemsEnabled);
    show(tsInvoices, s.TabInvoices, s.TabInvoicesEnabled);
    const bool itemsReadOnly = fPresenter.State().IsReadOnly || s.ProjectItemsReadOnly || !s.TabProjectItemsEnabled;
    edQuickProjectItem->setEnabled(!itemsReadOnly && fPresenter.Record().lastchange > 0);
    if (vtvProjectItems) vtvProjectItems->Core().ReadOnly = itemsReadOnly;
    if (vtvInvoices) vtvInvoices->Core().ReadOnly = !s.TabInvoicesEnabled;
}

// Reads the list of the page when it is one of these tabs; false for other pages.
bool TfrmProjectEdit::ReadAreaTab(QWidget* page) {
    if (fPresenter.Record().lastchange <= 0) return false; // a project never saved has nothing of its own yet
    const THLProjectData& d = fPresenter.Record();
    const auto readEmbedded = [&](THLTabList& hook, QWidget*& list, QWidget* tab, bool enabled) {
        if (!hook.Make) return false;
        if (!list) {
            list = hook.Make(tab, fPresenter.Env);
            if (!list) return false;
            tab->layout()->addWidget(list);
        }
        if (hook.Read) hook.Read(list, d.client_nr, d.project_nr, fPresenter.State().IsReadOnly || !enabled);
        return true;
    };
    const THLProjectDialogStatus s = fPresenter.UpdateControls();
    if (page == tsNotes) return readEmbedded(NotesTabList(), fNotes, tsNotes, s.TabNotesEnabled);
    if (page == tsQuotes) return readEmbedded(QuotesTabList(), fQuotes, tsQuotes, s.TabQuotesEnabled);
    if (page == tsProjectItems)
        ReadProjectItems();
    else if (page == tsInvoices)
        ReadInvoices();
    else if (page == tsDocuments)
        ReadDocuments();
    else
        return false;
    DisplayAreaTabs(s);
    return true;
}

void TfrmProjectEdit::ReadProjectItems() {
    if (!vtvProjectItems) {
        vtvProjectItems = new TqdHLTreeProjectItems("{F712C67E-9A92-4A46-B065-4AF55AB407DE}", tsProjectItems);
        static_cast<QVBoxLayout*>(tsProjectItems->layout())->insertWidget(1, vtvProjectItems, 1);
        vtvProjectItems->Connect(fPresenter.Env.User(), fPresenter.Env.C());
    }
    THLProjectItemsBinding& b = vtvProjectItems->Binding();
    b.FilterText = edSearchProjectItems->Searchtext();
    b.FilterStatus = static_cast<TqdHLTreeProjectItemsFilterStatus>(std::max(0, cbProjectItemsStatus->currentIndex()));
    vtvProjectItems->SetMasters(fPresenter.Record().client_nr, fPresenter.Record().project_nr);
    vtvProjectItems->Read();
}

// The invoices of the project and its sub-projects at its client.
void TfrmProjectEdit::ReadInvoices() {
    if (!vtvInvoices) {
        vtvInvoices = new TqdHLInvoiceTree(tsInvoices);
        vtvInvoices->Core().SetTreeGUID("{942951C4-1891-46E3-8B53-D1507C7B865D}");
        tsInvoices->layout()->addWidget(vtvInvoices);
        vtvInvoices->Connect(fPresenter.Env.User(), fPresenter.Env.C(), fPresenter.Env.SysConfig());
    }
    THLInvoiceListFilter filter = vtvInvoices->Binding().Filter;
    filter.MasterClient_Nr = fPresenter.Record().client_nr;
    filter.MasterParentProject_Nr = fPresenter.Record().project_nr;
    filter.MasterProject_Nr.clear();
    filter.FilterText = edSearchInvoices->Searchtext();
    filter.FilterInvoiceState = static_cast<TqdHLTreeInvoiceFilterState>(std::max(0, cbInvoicesStatus->currentIndex()));
    vtvInvoices->Read(fPresenter.Env.C(), filter);
}

} // namespace hl
