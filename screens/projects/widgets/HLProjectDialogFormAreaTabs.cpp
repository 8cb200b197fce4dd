// The project dialog's tabs over the lists of other areas: "Notizen", "Dokumente", "Leistungen", "Rechnungen" and
// "Angebote". Each list is made when its tab is first shown, tied to the project through its master filters and read
// again when a search control of its tab changes. The notes and documents lists are read in
// HLProjectDialogFormDocuments.cpp (their area's names clash with the invoices').
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsTimeFormats.h"
#include "funcs/HLFuncsRights.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/qdHLQuoteTree.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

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

// "Datum" from - to in the row.
std::array<THLPickDate*, 2> DateRow(QWidget* page, QHBoxLayout* row, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), page);
    std::array<THLPickDate*, 2> dates{new THLPickDate(page), new THLPickDate(page)};
    label->setBuddy(dates[0]);
    row->addWidget(label);
    row->addWidget(dates[0]);
    row->addWidget(new QLabel("-", page));
    row->addWidget(dates[1]);
    return dates;
}

// A labelled picker of the row on the dialog's connection, acting as the dialog's user.
template <typename TPicker>
TPicker* PickerIn(QWidget* page, QHBoxLayout* row, const char* caption, const char* name, THLADConnection* connection,
                  const std::shared_ptr<const THLDesktopContext>& context) {
    auto* label = new QLabel(QString::fromUtf8(caption), page);
    auto* picker = new TPicker(page);
    picker->setObjectName(name);
    picker->Connection = connection;
    picker->Context = context;
    label->setBuddy(picker);
    row->addWidget(label);
    row->addWidget(picker, 1);
    return picker;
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

void TfrmProjectEdit::BuildAreaTabs() {
    // the task list's search controls above the list, which the tab makes when first shown
    QHBoxLayout* todos = SearchRow(tsTodos, "Text", edSearchTodos);
    cbTodosUser = PickerIn<THLPickUser>(tsTodos, todos, "Mitarbeiter", "cbTodosUser", fPresenter.Env.Connection,
                                        fPresenter.Env.Context);
    edTodosDue = DateRow(tsTodos, todos, "Fällig");
    HLConnect(edSearchTodos, &THLSearchEdit::ButtonClicked, this, [this] { ReadTodos(); });
    HLConnect(edSearchTodos, &QLineEdit::returnPressed, this, [this] { ReadTodos(); });
    for (THLPickDate* date : edTodosDue) HLConnect(date, &THLPickDate::AcceptDate, this, [this] { ReadTodos(); });
    HLConnect(cbTodosUser, &THLCustomPicker::SelectionChanged, this, [this] {
        if (!fShowing) ReadTodos();
    });

    // "Zeiten": "Kommentar", "Mitarbeiter" (only a user who may see other users' entries chooses), "Datum" from - to
    QHBoxLayout* times = SearchRow(tsTimes, "Kommentar", edSearchTimes);
    cbTimesUser = PickerIn<THLPickUser>(tsTimes, times, "Mitarbeiter", "cbTimesUser", fPresenter.Env.Connection,
                                        fPresenter.Env.Context);
    edTimesDate = DateRow(tsTimes, times, "Datum");
    if (!HLUserCanViewTimestamps(fPresenter.Env.User())) {
        cbTimesUser->Setuser_nr(fPresenter.Env.UserNr());
        cbTimesUser->setEnabled(false);
    }
    // "Historie": "Text", "Mitarbeiter", "Datum" from - to
    QHBoxLayout* history = SearchRow(tsHistory, "Text", edSearchHistory);
    cbHistoryUser = PickerIn<THLPickUser>(tsHistory, history, "Mitarbeiter", "cbHistoryUser", fPresenter.Env.Connection,
                                          fPresenter.Env.Context);
    edHistoryDate = DateRow(tsHistory, history, "Datum");
    const auto readTab = [this] {
        if (!fShowing) RefreshTab();
    };
    for (THLSearchEdit* search : {edSearchTimes, edSearchHistory}) {
        HLConnect(search, &THLSearchEdit::ButtonClicked, this, readTab);
        HLConnect(search, &QLineEdit::returnPressed, this, readTab);
    }
    for (const auto& dates : {edTimesDate, edHistoryDate})
        for (THLPickDate* date : dates) HLConnect(date, &THLPickDate::AcceptDate, this, readTab);
    for (THLPickUser* users : {cbTimesUser, cbHistoryUser})
        HLConnect(users, &THLCustomPicker::SelectionChanged, this, readTab);

    // a quick entry below a tab's list adds its record to the project, its client and the logged-in user
    const auto quickEntry = [this](auto* entry, QWidget* page, const char* name) {
        entry->setObjectName(name);
        page->layout()->addWidget(entry);
        entry->OnBeforeAdd = [this, entry] {
            THLQuickEntryTarget& t = entry->Target;
            t.Connection = fPresenter.Env.Connection;
            t.Owner = this;
            t.Client_Nr = fPresenter.Record().client_nr;
            t.Project_Nr = fPresenter.Record().project_nr;
            t.User_Nr = fPresenter.Env.UserNr();
        };
        return entry;
    };
    edQuickHistory =
        quickEntry(new THLQuickHistoryEntry(fPresenter.Env.Context, tsHistory), tsHistory, "edQuickHistory");
    HLConnect(edQuickHistory, &THLQuickHistoryEntry::OnAfterAdd, this, [this](const QString& nr) {
        if (fHistory) fHistory->Read(nr.toStdString());
    });
    edQuickTask = quickEntry(new THLQuickTaskEntry(fPresenter.Env.Context, tsTodos), tsTodos, "edQuickTask");
    // a sub-project of this project: under it, at its client, a team project when it is one
    edQuickProject =
        quickEntry(new THLQuickProjectEntry(fPresenter.Env.Context, tsSubprojects), tsSubprojects, "edQuickProject");
    const std::function<void()> projectTarget = edQuickProject->OnBeforeAdd;
    edQuickProject->OnBeforeAdd = [this, projectTarget] {
        projectTarget();
        THLQuickEntryTarget& t = edQuickProject->Target;
        t.Parent_Project_Nr = fPresenter.Record().project_nr;
        t.Project_Nr.clear();
        t.Teamproject = fPresenter.Record().teamproject;
    };
    HLConnect(edQuickProject, &THLQuickProjectEntry::OnAfterAdd, this, [this](const QString& nr, bool) {
        // the main project's own time account goes: its times are booked on the sub-projects now
        chkbxZeitkonto->setChecked(false);
        if (fSubprojects) fSubprojects->Read(nr.toStdString());
        Displaystatus();
    });

    tsNotes = NewTab(pcMain, "Notizen");
    edNotesDate = DateRow(tsNotes, SearchRow(tsNotes, "Text", edSearchNotes), "Datum");
    edQuickNote = quickEntry(new THLQuickNoteEntry(fPresenter.Env.Context, tsNotes), tsNotes, "edQuickNote");
    HLConnect(edQuickNote, &THLQuickNoteEntry::OnAfterAdd, this, [this](const QString& nr) {
        if (vtvNotes) ReadNotes(nr.toStdString());
    });

    tsDocuments = NewTab(pcMain, "Dokumente");
    edDocumentsDate = DateRow(tsDocuments, SearchRow(tsDocuments, "Text", edSearchDocuments), "Datum");

    tsProjectItems = NewTab(pcMain, "Leistungen");
    QHBoxLayout* items = SearchRow(tsProjectItems, "Text", edSearchProjectItems);
    cbProjectItemsUser = PickerIn<THLPickUser>(tsProjectItems, items, "Mitarbeiter", "cbProjectItemsUser",
                                               fPresenter.Env.Connection, fPresenter.Env.Context);
    cbProjectItemsStatus =
        StatusBox(tsProjectItems, items, "Status", {"< Alle >", "Offene", "Abgerechnete", "Nicht verrechenbare"});
    edProjectItemsDate = DateRow(tsProjectItems, items, "Datum");
    edQuickProjectItem = quickEntry(new THLQuickProjectItemEntry(fPresenter.Env.Context, tsProjectItems),
                                    tsProjectItems, "edQuickProjectItem");
    HLConnect(edQuickProjectItem, &THLQuickProjectItemEntry::OnAfterAdd, this, [this](const QString& nr) {
        if (vtvProjectItems) vtvProjectItems->Read(nr.toStdString());
    });

    tsInvoices = NewTab(pcMain, "Rechnungen");
    QHBoxLayout* invoices = SearchRow(tsInvoices, "&Text/Nr.", edSearchInvoices);
    cbInvoicesProject = PickerIn<THLPickProject>(tsInvoices, invoices, "&Projekt", "cbInvoicesProject",
                                                 fPresenter.Env.Connection, fPresenter.Env.Context);
    cbInvoicesStatus = StatusBox(tsInvoices, invoices, "Stat&us",
                                 {"< Alle >", "Offene", "Fällige", "Bezahlte", "Nicht gedruckt", "Gedruckt"});
    edInvoicesDate = DateRow(tsInvoices, invoices, "&Datum");

    tsQuotes = NewTab(pcMain, "Angebote");

    // every change of a search control reads the tab's list again
    for (THLSearchEdit* search : {edSearchNotes, edSearchDocuments, edSearchProjectItems, edSearchInvoices}) {
        HLConnect(search, &THLSearchEdit::ButtonClicked, this, [this] { ReadAreaTab(pcMain->currentWidget()); });
        HLConnect(search, &QLineEdit::returnPressed, this, [this] { ReadAreaTab(pcMain->currentWidget()); });
    }
    for (const auto& dates : {edNotesDate, edDocumentsDate, edProjectItemsDate, edInvoicesDate})
        for (THLPickDate* date : dates)
            HLConnect(date, &THLPickDate::AcceptDate, this, [this] { ReadAreaTab(pcMain->currentWidget()); });
    for (THLCustomPicker* picker : std::initializer_list<THLCustomPicker*>{cbProjectItemsUser, cbInvoicesProject})
        HLConnect(picker, &THLCustomPicker::SelectionChanged, this, [this] {
            if (!fShowing) ReadAreaTab(pcMain->currentWidget());
        });
    for (QComboBox* status : {cbProjectItemsStatus, cbInvoicesStatus})
        HLConnect(status, qOverload<int>(&QComboBox::activated), this,
                  [this] { ReadAreaTab(pcMain->currentWidget()); });
}

void TfrmProjectEdit::DisplayAreaTabs(const THLProjectDialogStatus& s) {
    if (!tsNotes) return; // not built yet
    const auto show = [this](QWidget* page, bool visible, bool enabled) {
        pcMain->setTabVisible(pcMain->indexOf(page), visible);
        pcMain->setTabEnabled(pcMain->indexOf(page), enabled);
    };
    show(tsNotes, s.TabNotes, s.TabNotesEnabled);
    show(tsQuotes, s.TabQuotes, s.TabQuotesEnabled);
    show(tsDocuments, s.TabDocuments, s.TabDocumentsEnabled);
    show(tsProjectItems, s.TabProjectItems, s.TabProjectItemsEnabled);
    show(tsInvoices, s.TabInvoices, s.TabInvoicesEnabled);
    pcMain->setTabEnabled(pcMain->indexOf(tsCharts), !fPresenter.State().IsReadOnly);
    const bool itemsReadOnly = fPresenter.State().IsReadOnly || s.ProjectItemsReadOnly || !s.TabProjectItemsEnabled;
    edQuickProjectItem->setEnabled(!itemsReadOnly && fPresenter.Record().lastchange > 0);
    if (vtvProjectItems) vtvProjectItems->Core().ReadOnly = itemsReadOnly;
    if (vtvInvoices) vtvInvoices->Core().ReadOnly = !s.TabInvoicesEnabled;
    if (vtvQuotes) vtvQuotes->Core().ReadOnly = !s.TabQuotesEnabled;
    const bool notesReadOnly = fPresenter.State().IsReadOnly || !s.TabNotesEnabled;
    edQuickNote->setEnabled(!notesReadOnly && fPresenter.Record().lastchange > 0);
    const bool stored = fPresenter.Record().lastchange > 0;
    edQuickHistory->setEnabled(stored && s.TabHistoryEnabled && !fPresenter.State().IsReadOnly);
    edQuickTask->setEnabled(stored && !s.TodosReadOnly);
    edQuickProject->setEnabled(stored && !fPresenter.State().IsReadOnly);
}

// Reads the list of the page when it is one of these tabs; false for other pages.
bool TfrmProjectEdit::ReadAreaTab(QWidget* page) {
    if (fPresenter.Record().lastchange <= 0) return false; // a project never saved has nothing of its own yet
    const THLProjectDialogStatus s = fPresenter.UpdateControls();
    if (page == tsNotes)
        ReadNotes();
    else if (page == tsQuotes)
        ReadQuotes();
    else if (page == tsProjectItems)
        ReadProjectItems();
    else if (page == tsInvoices)
        ReadInvoices();
    else if (page == tsDocuments)
        ReadDocuments();
    else if (page == tsCharts)
        ReadCharts();
    else
        return false;
    DisplayAreaTabs(s);
    return true;
}

void TfrmProjectEdit::ReadProjectItems() {
    // the filters of the binding as the tab's controls show them (a named period with its range of today)
    const auto filterOf = [](const THLProjectItemsBinding& b) {
        TListFilterSeen f{b.FilterStatus, b.FilterDate, b.FilterDateFrom, b.FilterDateTill};
        HLGetFilterDateRange(b.FilterDate, f.From, f.Till);
        return f;
    };
    if (!vtvProjectItems) {
        vtvProjectItems = new TqdHLTreeProjectItems("{F712C67E-9A92-4A46-B065-4AF55AB407DE}", tsProjectItems);
        static_cast<QVBoxLayout*>(tsProjectItems->layout())->insertWidget(1, vtvProjectItems, 1);
        vtvProjectItems->Context = fPresenter.Env.Context;
        vtvProjectItems->Core().Context = fPresenter.Env.Context; // before its columns are made
        vtvProjectItems->Connect(fPresenter.Env.User(), fPresenter.Env.C());
        fAreaListEvents += vtvProjectItems->Core().ReadFinished.Connect([this, filterOf] {
            FollowListFilter(fProjectItemsSeen, cbProjectItemsStatus, edProjectItemsDate,
                             filterOf(vtvProjectItems->Binding()));
        });
    }
    THLProjectItemsBinding& b = vtvProjectItems->Binding();
    b.FilterText = edSearchProjectItems->Searchtext();
    if (cbProjectItemsStatus->currentIndex() >= 0)
        b.FilterStatus = static_cast<TqdHLTreeProjectItemsFilterStatus>(cbProjectItemsStatus->currentIndex());
    b.FilterUser_Nr = cbProjectItemsUser->user_nr();
    b.FilterDateFrom = edProjectItemsDate[0]->Date();
    b.FilterDateTill = edProjectItemsDate[1]->Date();
    b.FilterDate = HLGetFilterDateFromRange(b.FilterDate, true, b.FilterDateFrom, b.FilterDateTill);
    fProjectItemsSeen = filterOf(b);
    vtvProjectItems->SetMasters(fPresenter.Record().client_nr, fPresenter.Record().project_nr);
    vtvProjectItems->Read();
}

// The tab's date pickers follow a date filter chosen in the list itself: "all" empties them, "user-defined" puts the
// focus on the first; each shows the list's range.
void TfrmProjectEdit::FollowListDates(const std::array<THLPickDate*, 2>& dates, int filter, TDateTime from,
                                      TDateTime till) {
    dates[0]->SetDate(filter == hlfdDateAll ? 0 : from);
    dates[1]->SetDate(filter == hlfdDateAll ? 0 : till);
    if (filter == hlfdDateUserdefined) dates[0]->setFocus();
}

// After a read of the list: a status or date filter other than the dialog gave it came from the list's own
// commands; the status box (none selected for a state it does not offer) and the date pickers show it.
void TfrmProjectEdit::FollowListFilter(TListFilterSeen& seen, QComboBox* status,
                                       const std::array<THLPickDate*, 2>& dates, TListFilterSeen now) {
    if (now.Status != seen.Status) status->setCurrentIndex(now.Status < status->count() ? now.Status : -1);
    if (now.Date != seen.Date || now.From != seen.From || now.Till != seen.Till)
        FollowListDates(dates, now.Date, now.From, now.Till);
    seen = now;
}

// The project and its sub-projects; the project picked on the invoices tab alone (the lists let the main project win
// over the project, so it is cleared then).
void TfrmProjectEdit::InvoicesProjectFilter(std::string& mainNr, std::string& projectNr) const {
    projectNr = cbInvoicesProject->project_nr();
    mainNr = projectNr.empty() ? fPresenter.Record().project_nr : std::string();
}

// The invoices of the project and its sub-projects at its client.
void TfrmProjectEdit::ReadInvoices() {
    const auto filterOf = [this](const THLInvoiceListFilter& f) {
        return TListFilterSeen{f.FilterInvoiceState, vtvInvoices->Commands()->FilterDate, f.FilterDateFrom,
                               f.FilterDateTill};
    };
    if (!vtvInvoices) {
        vtvInvoices = new TqdHLInvoiceTree(tsInvoices);
        vtvInvoices->setObjectName("vtvInvoices");
        vtvInvoices->Core().Context = fPresenter.Env.Context;
        vtvInvoices->Core().SetTreeGUID("{942951C4-1891-46E3-8B53-D1507C7B865D}");
        tsInvoices->layout()->addWidget(vtvInvoices);
        vtvInvoices->Connect(fPresenter.Env.User(), fPresenter.Env.C(), fPresenter.Env.SysConfig());
        fAreaListEvents += vtvInvoices->Core().ReadFinished.Connect([this, filterOf] {
            FollowListFilter(fInvoicesSeen, cbInvoicesStatus, edInvoicesDate, filterOf(vtvInvoices->Binding().Filter));
        });
    }
    THLInvoiceListFilter filter = vtvInvoices->Binding().Filter;
    filter.MasterClient_Nr = fPresenter.Record().client_nr;
    InvoicesProjectFilter(filter.MasterParentProject_Nr, filter.MasterProject_Nr);
    filter.FilterText = edSearchInvoices->Searchtext();
    filter.FilterDateFrom = edInvoicesDate[0]->Date();
    filter.FilterDateTill = edInvoicesDate[1]->Date();
    TqdHLTreeFilterDate& date = vtvInvoices->Commands()->FilterDate;
    date = HLGetFilterDateFromRange(date, true, filter.FilterDateFrom, filter.FilterDateTill);
    if (cbInvoicesStatus->currentIndex() >= 0)
        filter.FilterInvoiceState = static_cast<TqdHLTreeInvoiceFilterState>(cbInvoicesStatus->currentIndex());
    fInvoicesSeen = filterOf(filter);
    vtvInvoices->Read(fPresenter.Env.C(), filter);
}

// The quotes of the project and its sub-projects at its client.
void TfrmProjectEdit::ReadQuotes() {
    if (!vtvQuotes) {
        vtvQuotes = new TqdHLQuoteTree(tsQuotes);
        vtvQuotes->setObjectName("vtvQuotes");
        vtvQuotes->Core().Context = fPresenter.Env.Context;
        vtvQuotes->Core().SetTreeGUID("{85DA1CC6-0826-4EF8-89E6-999265B750F8}");
        tsQuotes->layout()->addWidget(vtvQuotes);
        vtvQuotes->Connect(fPresenter.Env.User(), fPresenter.Env.C(), fPresenter.Env.SysConfig());
    }
    vtvQuotes->Core().ReadOnly = !pcMain->isTabEnabled(pcMain->indexOf(tsQuotes));
    THLQuoteListFilter filter = vtvQuotes->Binding().Filter;
    filter.MasterClient_Nr = fPresenter.Record().client_nr;
    InvoicesProjectFilter(filter.MasterParentProject_Nr, filter.MasterProject_Nr);
    vtvQuotes->Read(fPresenter.Env.C(), filter);
}

// The time entries of the project (of a main project with its sub-projects'), as the time-entry viewer shows them,
// narrowed by the tab's search controls; its "Abrechnen" bills the project's open times.
void TfrmProjectEdit::ReadTimes() {
    if (fPresenter.Record().lastchange <= 0) return; // a project never saved has no entries yet
    if (fTimes) {
        fTimes->vtvTimes->Read();
        return;
    }
    THLTimestampDialogEnv times;
    times.Connection = fPresenter.Env.Connection;
    times.Context = fPresenter.Env.Context;
    times.Sys = fPresenter.Env.Sys;
    times.Settings = fPresenter.Env.Settings;
    fTimes = new TfrmTimestamps(tsTimes, times);
    fTimes->ListCore().SetTreeGUID("{6455ADAF-BA8E-4F3E-9F14-95BA222C8B54}"); // its settings apart from the viewer's
    fTimes->setWindowFlags(Qt::Widget);
    fTimes->paButtons->hide();
    fTimes->dialogheader->hide();
    static_cast<QVBoxLayout*>(tsTimes->layout())->insertWidget(1, fTimes, 1);
    fTimes->List().OptionsExt.Include(hltsShowInvoiceButton);
    // after the viewer's own filters; a date filter chosen in the list itself shows in the tab's dates
    fTimesEvents += fTimes->ListCore().ReadStarted.Connect([this] { ApplyTimesSearch(); });
    fTimes->DialogList().Commands.Events.OnFilterDateChanged = [this] {
        const TqdHLTreeTimestampsBase& list = fTimes->List();
        FollowListDates(edTimesDate, list.FilterDate(), list.FilterDateFrom, list.FilterDateTill);
    };
    THLTimestampsViewerArgs args;
    args.ProjectNr = fPresenter.Record().project_nr;
    fTimes->Open(args);
    fTimes->gbFilter->hide(); // the tab's own search controls stand for the window's filter
    fTimes->show();
}

void TfrmProjectEdit::ApplyTimesSearch() {
    TqdHLTreeTimestampsBase& list = fTimes->List();
    list.FilterText = edSearchTimes->Searchtext();
    const TDateTime from = edTimesDate[0]->Date(), till = edTimesDate[1]->Date();
    list.SetFilterDate(HLGetFilterDateFromRange(hlfdDateUserdefined, true, from, till));
    list.FilterDateFrom = from;
    list.FilterDateTill = till;
    list.FilterUser_Nr =
        HLUserCanViewTimestamps(fPresenter.Env.User()) ? cbTimesUser->user_nr() : fPresenter.Env.UserNr();
}

} // namespace hl
