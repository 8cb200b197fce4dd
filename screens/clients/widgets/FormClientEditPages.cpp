// The client dialog's detail pages besides contacts, times, history and calls: the tasks of the client, the overview
// page, and the pages whose lists other areas make (notes, projects, documents, services, invoices, quotes), each
// with its search panel. Every list is made when its page is first entered and read with the panel's values.
#include "screens/clients/widgets/FormClientEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "reporting/charts/HLChartSetups.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/tasks/HLTreeTodo.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/HLTodoListPart.h"
#include "screens/tasks/widgets/qdHLTodoListWidget.h"
#include "ui/components/qdHLDateRange.h"
#include "ui/lists/HLFuncsTreeVisibility.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace hl {

// The tasks page's list with every command of the task list.
struct TfrmClientEdit::TTodoPage : THLTodoListPart {
    using THLTodoListPart::THLTodoListPart;
    // Holds the link to the core's ReadStarted signal. ReadDetailPage sets it when it makes the
    // list; as a member of the derived struct it goes before the base part with the core it is
    // connected to.
    THLConnection Reading;
};

namespace {

// Hands back a reference, not a copy, so RefreshOverview and OpenOverviewLink can pass the user's
// address on for the length of a call.
const THLUserContext& UserOf(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextUser(context);
}

// The search panel "Suche" of a page above the place of its list.
QHBoxLayout* SearchPanel(QWidget* page) {
    // Giving the page as parent installs the layout on it. Later code depends on that: the quick
    // entries, the visibility bar and the lists are added through the page's layout() and so end
    // up below this box in the order they are added.
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox("Suche", page);
    auto* row = new QHBoxLayout(box);
    layout->addWidget(box);
    return row;
}

// The buddy makes an "&" in the caption a shortcut to the control, as in "&Projekt". Controls are
// made as children of the page; adding them to the row moves them into the group box that carries
// the row's layout.
void AddLabelled(QHBoxLayout* row, const char* caption, QWidget* control, int stretch = 0) {
    auto* label = new QLabel(QString::fromUtf8(caption), row->parentWidget());
    label->setBuddy(control);
    row->addWidget(label);
    row->addWidget(control, stretch);
}

// The order of the items matters: ReadDetailPage hands the current index to the list as its state,
// and StateParams stores the index of two of these combos per user. Put a new item at the end, or
// stored choices will point to another entry.
QComboBox* Combo(QWidget* parent, std::initializer_list<const char*> items) {
    auto* c = new QComboBox(parent);
    for (const char* item : items) c->addItem(QString::fromUtf8(item));
    return c;
}

} // namespace

// The system settings of the context, else those the dialog was given.
const TSysConfiguration* SysOf(const THLClientEditEnvironment& env) {
    // The result can still be null when neither place has settings, so callers test it before they
    // read from it.
    return env.Dialog.Context && env.Dialog.Context->Settings.System ? env.Dialog.Context->Settings.System : env.Sys;
}

// The filter controls are children that Qt destroys only in the base class, after this class's own
// members are gone. A focus change on the way would call ReadActivePage on a half-destroyed
// dialog, so the controls are cut off from the dialog first and the list and the bars go
// afterwards.
TfrmClientEdit::~TfrmClientEdit() {
    // a date field left while the window goes away reads nothing
    for (TDetailPage* p :
         {&pgTimes, &pgHistory, &pgNotes, &pgProjects, &pgTodos, &pgDocuments, &pgServices, &pgInvoices, &pgQuotes})
        for (QWidget* w : std::initializer_list<QWidget*>{p->From, p->Till, p->Search, p->Project, p->User, p->State})
            if (w) w->disconnect(this);
    // Null when the tasks page was never entered, which delete accepts. The list's read handler
    // uses pgTodos and fTodoList, so the list has to go while both still exist.
    delete fTodoList;
    // The bars are also children of their pages. A child deleted early leaves its parent's list,
    // so Qt does not delete it a second time.
    delete tbVisibilityProjects; // write their choice while the dialog is whole
    delete tbVisibilityOverview;
}

// The caller names the switch as a pointer to member, for example
// &TSysConfiguration::ModuleActiveNotes, and sys->*module reads that field from the settings SysOf
// finds.
bool TfrmClientEdit::Module(bool TSysConfiguration::*module) const {
    const TSysConfiguration* sys = SysOf(fEnv);
    return !sys || sys->*module;
}

// The pages in the tab order of the dialog, their search panels; their lists are made when first entered.
void TfrmClientEdit::BuildDetailPages() {
    // Appends the tab at the end; the order the user sees is set by the moves at the end of
    // BuildDetailPages, not by the order of these calls.
    const auto page = [this](TDetailPage& p, const char* caption, const char* name) {
        p.Page = new QWidget(pcMain);
        p.Page->setObjectName(name);
        pcMain->addTab(p.Page, QString::fromUtf8(caption));
    };
    // The stretch of 1 lets the search text share the spare width of the row, while date fields
    // and combos keep their own width.
    const auto search = [](TDetailPage& p, QHBoxLayout* row, const char* caption) {
        p.Search = new THLSearchEdit(p.Page);
        AddLabelled(row, caption, p.Search, 1);
    };
    // The caption belongs to the first field alone, so its shortcut leads to "Von". A page without
    // this call keeps From and Till null, and the code that reads the panel tests for that.
    const auto dates = [](TDetailPage& p, QHBoxLayout* row, const char* caption) {
        p.From = new THLPickDate(p.Page);
        p.From->setToolTip("Von");
        p.Till = new THLPickDate(p.Page);
        p.Till->setToolTip("Bis");
        AddLabelled(row, caption, p.From);
        row->addWidget(new QLabel("-", p.Page));
        row->addWidget(p.Till);
    };
    // The picker gets the dialog's connection and context but no client yet; ReadDetailPage sets
    // the client before it takes the project number.
    const auto project = [this](TDetailPage& p, QHBoxLayout* row, const char* caption) {
        p.Project = new THLPickProject(p.Page);
        p.Project->Connection = fEnv.Dialog.Connection;
        p.Project->Context = fEnv.Dialog.Context;
        AddLabelled(row, caption, p.Project, 1);
    };
    const auto user = [this](TDetailPage& p, QHBoxLayout* row, const char* caption) {
        p.User = new THLPickUser(p.Page);
        p.User->Connection = fEnv.Dialog.Connection;
        p.User->Context = fEnv.Dialog.Context;
        AddLabelled(row, caption, p.User, 1);
    };
    const THLClientsHooks& hooks = HLClientsHooks();
    // a page's list where its area gives one
    const auto take = [](TDetailPage& p, const THLClientPageFactory& factory) {
        // The page keeps its own copy of the hook, taken while the pages are built; a hook set
        // later does not reach this dialog. Without one, Factory stays empty, ShowDetailPages
        // hides the tab and ReadDetailPage stops before it reads.
        if (factory) p.Factory = *factory;
    };

    // "Zeiten" and "Historie": the panels over the time-entry viewer and the history list made on entering
    pgTimes.Page = tsTimes;
    // These two pages exist already and only borrow TDetailPage for their search panels.
    // DetailPage() does not know them, so their lists are not made through ReadDetailPage.
    QHBoxLayout* times = SearchPanel(tsTimes);
    search(pgTimes, times, "Kommentar");
    project(pgTimes, times, "&Projekt");
    user(pgTimes, times, "&Mitarbeiter");
    dates(pgTimes, times, "Datum");
    {
        // a user who may not see others' entries sees his own
        const THLUserContext& u = UserOf(fEnv.Dialog.Context);
        // The picker is filled and then locked, so the filter keeps the user's own number. This
        // happens before SelectionChanged is connected further down, so setting the number starts
        // no read.
        if (!HLUserCanViewTimestamps(u)) {
            pgTimes.User->Setuser_nr(u.UserNr);
            pgTimes.User->setEnabled(false);
        }
    }
    pgHistory.Page = tsHistory;
    QHBoxLayout* history = SearchPanel(tsHistory);
    search(pgHistory, history, "Text");
    user(pgHistory, history, "Mitarbeiter");
    dates(pgHistory, history, "Datum");

    page(pgNotes, "Notizen", "tsNotes");
    QHBoxLayout* notes = SearchPanel(pgNotes.Page);
    search(pgNotes, notes, "Text");
    dates(pgNotes, notes, "Datum");
    {
        // The quick entry goes into the page's layout now and the list when the page is first
        // entered, so the list ends up below it.
        auto* quick = new QGroupBox("Schnellerfassung", pgNotes.Page);
        auto* row = new QHBoxLayout(quick);
        edQuickNote = new THLQuickNoteEntry(fEnv.Dialog.Context, quick);
        row->addWidget(edQuickNote);
        pgNotes.Page->layout()->addWidget(quick);
        // The target is filled at the moment of adding, not here, so the note goes to the client
        // the presenter holds then, even when another was loaded after the pages were built.
        edQuickNote->OnBeforeAdd = [this] {
            edQuickNote->Target.Client_Nr = fPresenter.Client.fields.client_nr;
            edQuickNote->Target.User_Nr = UserOf(fEnv.Dialog.Context).UserNr;
            edQuickNote->Target.Connection = fEnv.Dialog.Connection;
        };
        // The number of the new note is left in Select before the read, which takes it and selects
        // that record once.
        HLConnect(edQuickNote, &THLQuickNoteEntry::OnAfterAdd, this, [this](const QString& nr) {
            pgNotes.Select = nr.toStdString();
            ReadDetailPage(pgNotes);
        });
    }
    take(pgNotes, hooks.NotesPage);

    page(pgProjects, "Projekte", "tsProjects");
    QHBoxLayout* projects = SearchPanel(pgProjects.Page);
    search(pgProjects, projects, "Projektname");
    {
        auto* quick = new QGroupBox("Schnellerfassung", pgProjects.Page);
        auto* row = new QHBoxLayout(quick);
        edQuickProject = new THLQuickProjectEntry(fEnv.Dialog.Context, quick);
        chkbxQuickEntryMainproject = new QCheckBox("Als Hauptprojekt anlegen", quick);
        row->addWidget(edQuickProject, 1);
        row->addWidget(chkbxQuickEntryMainproject);
        pgProjects.Page->layout()->addWidget(quick);
        // The targets depend on the row focused in the project list, so they are worked out just
        // before each add.
        edQuickProject->OnBeforeAdd = [this] { QuickProjectTargets(); };
        HLConnect(edQuickProject, &THLQuickProjectEntry::OnAfterAdd, this, [this](const QString& nr, bool) {
            pgProjects.Select = nr.toStdString();
            ReadDetailPage(pgProjects);
        });
    }
    tbVisibilityProjects = new TqdHLToolbarVisibility(pgProjects.Page, fEnv.Dialog.Context);
    tbVisibilityProjects->setObjectName("tbVisibilityProjects");
    tbVisibilityProjects->Presenter.SetObjectType(hlotProject);
    // The visibility mode is kept under this key. It has to differ from the overview bar's key, or
    // the two pages would share one choice.
    tbVisibilityProjects->SetSettingsGUID("{22B60E25-3AA4-4F46-BCEA-70F4EFE31B0D}");
    tbVisibilityProjects->OnButtonClick = [this] { ReadActivePage(); };
    pgProjects.Page->layout()->addWidget(tbVisibilityProjects);
    take(pgProjects, hooks.ProjectsPage);

    // This page takes no factory, because the dialog makes its list itself in ReadDetailPage. That
    // is why ShowDetailPages treats pgTodos as an exception.
    page(pgTodos, "Aufgaben", "tsTodos");
    QHBoxLayout* todos = SearchPanel(pgTodos.Page);
    search(pgTodos, todos, "Betreff/Text");
    dates(pgTodos, todos, "Erstellt");

    page(pgDocuments, "Dokumente", "tsDocuments");
    QHBoxLayout* documents = SearchPanel(pgDocuments.Page);
    // Made before the text and date fields so that it stands first in the row. StateParams does
    // not list it, so this filter starts at "< Alle >" in each new dialog.
    pgDocuments.State =
        Combo(pgDocuments.Page, {"< Alle >", "Datensafe", "Datensafe (nicht editierbar)", "Verknüpfung", "Vorlage"});
    AddLabelled(documents, "Dateityp", pgDocuments.State);
    search(pgDocuments, documents, "Text");
    dates(pgDocuments, documents, "Datum");
    take(pgDocuments, hooks.DocumentsPage);

    page(pgServices, "Leistungen", "tsServices");
    QHBoxLayout* services = SearchPanel(pgServices.Page);
    search(pgServices, services, "&Text");
    project(pgServices, services, "&Projekt");
    user(pgServices, services, "&Mitarbeiter");
    pgServices.State = Combo(pgServices.Page, {"< Alle >", "Offene", "Abgerechnete", "Nicht verrechenbare"});
    AddLabelled(services, "&Status", pgServices.State);
    dates(pgServices, services, "&Datum");
    take(pgServices, hooks.ServicesPage);

    page(pgInvoices, "Rechnungen", "tsInvoices");
    QHBoxLayout* invoices = SearchPanel(pgInvoices.Page);
    search(pgInvoices, invoices, "&Text/Nr.");
    project(pgInvoices, invoices, "&Projekt");
    pgInvoices.State =
        Combo(pgInvoices.Page, {"< Alle >", "Offene", "Fällige", "Bezahlte", "Nicht gedruckt", "Gedruckt"});
    AddLabelled(invoices, "&Status", pgInvoices.State);
    dates(pgInvoices, invoices, "&Datum");
    take(pgInvoices, hooks.InvoicesPage);

    page(pgQuotes, "Angebote", "tsQuotes");
    // The quotes page has no search panel, but it still needs a layout: ReadDetailPage looks there
    // for what the factory added and stretches it. Its search fields stay null, so the filter
    // carries little more than the client.
    new QVBoxLayout(pgQuotes.Page);
    take(pgQuotes, hooks.QuotesPage);

    BuildOverviewPage();

    // The state combos and the quick entry's check box start where the user left them.
    const std::string section = objectName().toStdString();
    // Runs before the signals are connected below, so restoring the choices reads nothing. The
    // section is the dialog's object name, which must be the same here and in WritePageParams for
    // the values to be found again.
    for (auto [combo, key] : StateParams()) {
        const int stored = static_cast<int>(HLReadUserParam(section, key, Variant(0)).AsInteger());
        // Keeps a stored index within the items there are now. With the four service states, a
        // stored 7 becomes 3 and a stored -1 becomes 0.
        combo->setCurrentIndex(std::clamp(stored, 0, combo->count() - 1));
    }
    chkbxQuickEntryMainproject->setChecked(
        HLReadUserParam(section, "chkbxQuickEntryMainproject", Variant(false)).AsBoolean());

    // Every filter event reads the page that is active.
    const auto read = [this] { ReadActivePage(); };
    // A panel has only some of the controls, so each is tested before it is connected. The
    // destructor goes through the same pages and controls to cut these connections; a control
    // added here belongs there too.
    for (TDetailPage* p :
         {&pgTimes, &pgHistory, &pgNotes, &pgProjects, &pgTodos, &pgDocuments, &pgServices, &pgInvoices, &pgQuotes}) {
        if (p->Search) HLConnect(p->Search, &THLSearchEdit::ButtonClicked, this, read);
        for (THLPickDate* d : {p->From, p->Till}) {
            if (!d) continue;
            HLConnect(d, &QAbstractSpinBox::editingFinished, this, read);
            HLConnect(d, &THLPickDate::AcceptDate, this, read);
        }
        if (p->Project) HLConnect(p->Project, &THLCustomPicker::SelectionChanged, this, read);
        if (p->User) HLConnect(p->User, &THLCustomPicker::SelectionChanged, this, read);
        // The signal activated comes from the user's choice and not from setCurrentIndex, so a
        // state set by code does not start a read.
        if (p->State) HLConnect(p->State, &QComboBox::activated, this, read);
    }

    // The tab order: the lists of what belongs to the client first, the data pages and the overview last.
    const QWidget* order[] = {tsContacts, pgNotes.Page,     pgProjects.Page, pgTodos.Page,    tsTimes,
                              tsHistory,  pgDocuments.Page, pgServices.Page, pgInvoices.Page, pgQuotes.Page,
                              tsCti,      tsGeneral,        tsAdditional,    tsOverview};
    // Filling the places from the left keeps those already filled: a move takes a tab from further
    // right and pushes the rest along. After tsContacts is at 0, the notes page goes to 1 and
    // leaves 0 alone. The tab widget follows its bar, so pages and tabs stay matched.
    int to = 0;
    for (const QWidget* w : order) pcMain->tabBar()->moveTab(pcMain->indexOf(const_cast<QWidget*>(w)), to++);
}

// Reading and writing both go through this one table, so a combo cannot be stored under one key
// and read under another. The keys name stored values; renaming one loses what users have saved
// under it.
std::vector<std::pair<QComboBox*, const char*>> TfrmClientEdit::StateParams() const {
    return {{pgServices.State, "cbFilterProjectItemsState"}, {pgInvoices.State, "cbFilterInvoiceState"}};
}

// The per-user values of the pages, written when the dialog closes.
void TfrmClientEdit::WritePageParams() {
    // The dialog's object name is the section, as when the values were read.
    const std::string section = objectName().toStdString();
    for (auto [combo, key] : StateParams()) HLWriteUserParam(section, key, Variant(combo->currentIndex()));
    HLWriteUserParam(section, "chkbxQuickEntryMainproject", Variant(chkbxQuickEntryMainproject->isChecked()));
    tbVisibilityProjects->WriteSettings();
    tbVisibilityOverview->WriteSettings();
    // The splitter exists only when the projects page was entered and its chart made; otherwise
    // the height stored before is left as it is. The second size is the chart panel, since the
    // list was put in first. The computer's name is part of the section because a fitting height
    // depends on the screen.
    if (spProjects && spProjects->sizes().size() == 2)
        HLWriteUserParam(section + GetComputer(), "ProjectChartHeight", Variant(spProjects->sizes()[1]));
}

// Makes only the frame of the page; its content comes from RefreshOverview.
void TfrmClientEdit::BuildOverviewPage() {
    tsOverview = new QWidget(pcMain);
    tsOverview->setObjectName("tsOverview");
    auto* overview = new QVBoxLayout(tsOverview);
    auto* toolbar = new QToolBar(tsOverview);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* elements = new QToolButton(toolbar);
    elements->setText("Anzeige");
    elements->setPopupMode(QToolButton::InstantPopup);
    pmOverviewElements = new QMenu(elements);
    elements->setMenu(pmOverviewElements);
    toolbar->addWidget(elements);
    // The menu is filled anew each time it opens, so its marks and visible items match the state
    // at that moment.
    HLConnect(pmOverviewElements, &QMenu::aboutToShow, this, [this] { FillOverviewMenu(); });
    toolbar->addAction("Drucken", this, HLGuarded([this] {
                           QPrinter printer;
                           QPrintDialog dialog(&printer, this);
                           // Prints what the browser shows at the moment, without building the
                           // page again; a cancelled print dialog leaves everything as it is.
                           if (dialog.exec() == QDialog::Accepted) hvOverview->print(&printer);
                       }));
    overview->addWidget(toolbar);
    // The overview's visibility mode is kept under its own key; its bar is not shown.
    tbVisibilityOverview = new TqdHLToolbarVisibility(tsOverview, fEnv.Dialog.Context);
    const TSysConfiguration* sys = SysOf(fEnv);
    // Without system settings the bar keeps the setup it was made with.
    if (sys) HLSetUpOverviewVisibilityBar(tbVisibilityOverview->Presenter, *sys);
    tbVisibilityOverview->SetSettingsGUID("{4F488391-4121-48ED-9723-88FFEC823F34}");
    // The bar is not in the layout and serves only as the keeper of the mode: RefreshOverview asks
    // it for the mode and WritePageParams has it stored.
    tbVisibilityOverview->hide();
    hvOverview = new QTextBrowser(tsOverview);
    hvOverview->setObjectName("hvOverview");
    // The links name records, not documents. Left to itself the browser would try to load one as a
    // page and replace the overview; anchorClicked is still sent with this off.
    hvOverview->setOpenLinks(false);
    overview->addWidget(hvOverview, 1);
    pcMain->addTab(tsOverview, QString::fromUtf8("Übersicht"));
    HLConnect(hvOverview, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (OpenOverviewLink(QUrl::fromPercentEncoding(url.toString().toUtf8()).toStdString())) RefreshOverview();
    });
    // Every item checked at first; the client's overview has no project part.
    OverviewMenu.Checked.fill(true);
    OverviewMenu.Visible.fill(true);
    OverviewMenu.Checked[hlomProject] = OverviewMenu.Visible[hlomProject] = false;
}

// Which pages show: by rights and modules, and for the other areas' lists only when the program gave them.
void TfrmClientEdit::ShowDetailPages() {
    // Without a context there is no user to ask, so nothing is held back on account of rights.
    const auto right = [this](const std::string& r) {
        return fEnv.Dialog.Context ? fEnv.Dialog.Context->HasRight(r) : true;
    };
    const auto show = [this](TDetailPage& p, bool shown) {
        // Hiding a tab keeps its index, so positions in the page control stay valid whichever
        // pages are shown. The tasks page is recognised by its address, as it has no factory.
        pcMain->setTabVisible(pcMain->indexOf(p.Page), shown && (p.Factory || &p == &pgTodos));
    };
    show(pgNotes, Module(&TSysConfiguration::ModuleActiveNotes) && right(hlrights::ViewNotes));
    // Either of the two rights is enough here, and no module switch is asked, unlike for the other
    // pages.
    show(pgProjects, right(hlrights::PrintProjectList) || right(hlrights::ViewProject));
    show(pgTodos, Module(&TSysConfiguration::ModuleActiveTodo) && right(hlrights::ViewTodos));
    show(pgDocuments, Module(&TSysConfiguration::ModuleActiveDMS) && right(hlrights::ViewDocuments));
    show(pgServices, Module(&TSysConfiguration::ModuleActiveProjectItems) && right(hlrights::ViewProjectItems));
    show(pgInvoices, Module(&TSysConfiguration::ModuleActiveInvoice) && right(hlrights::ViewInvoices));
    // Quotes share the module switch of the invoices but have a right of their own.
    show(pgQuotes, Module(&TSysConfiguration::ModuleActiveInvoice) && right(hlrights::ViewQuotes));
}

// Finds the record by the page's widget. Null means a page that ReadDetailPage does not serve,
// such as contacts, times, history or the overview, and the caller has to handle it in another
// way.
TfrmClientEdit::TDetailPage* TfrmClientEdit::DetailPage(QWidget* page) {
    for (TDetailPage* p : {&pgNotes, &pgProjects, &pgTodos, &pgDocuments, &pgServices, &pgInvoices, &pgQuotes})
        if (p->Page == page) return p;
    return nullptr;
}

// Makes the page's list the first time and reads it with the client and the search panel's values.
void TfrmClientEdit::ReadDetailPage(TDetailPage& p) {
    THLADConnection* connection = fEnv.Dialog.Connection;
    // Leaves before anything is marked as made or taken from Select, so a later read with a
    // connection still does the whole work.
    if (!connection) return;
    const std::string& client = fPresenter.Client.fields.client_nr;
    const THLUserContext& user = UserOf(fEnv.Dialog.Context);
    // The tasks page goes its own way and returns at the end of this block; the factory, the
    // filter struct and Select play no part in it.
    if (&p == &pgTodos) {
        if (!fTodoList) {
            THLTodoDialogEnv todos;
            todos.Context = fEnv.Dialog.Context;
            todos.Connection = connection;
            // Made once and then kept for the life of the dialog. Tree and preview are added to
            // the page's layout, which puts them below the search panel.
            fTodoList = new TTodoPage(this, p.Page, todos, "{4697A027-E275-41C5-881D-605F892E07F5}");
            TTodoPage& t = *fTodoList;
            t.Tree->setObjectName("vtvTodos");
            p.Page->layout()->addWidget(t.Tree);
            p.Page->layout()->addWidget(t.Preview);
            // The search panel's values go to the list before every read, whoever starts it.
            t.Reading = t.Core.ReadStarted.Connect([this] {
                // The values are fetched at each read, so the list follows the client the
                // presenter holds then. The two dates filter by the day of creation, as the
                // panel's caption "Erstellt" says.
                TqdHLTreeTodoBase& list = fTodoList->List;
                list.MasterClient_Nr = fPresenter.Client.fields.client_nr;
                list.FilterText = pgTodos.Search->text().toStdString();
                list.FilterDateCreatedFrom = pgTodos.From->Date();
                list.FilterDateCreatedTill = pgTodos.Till->Date();
            });
        }
        TTodoPage& t = *fTodoList;
        // Set again before each read, from the right to edit clients. The lists of the other pages
        // are told once, when they are made, and from the presenter's state.
        t.Core.ReadOnly = !(fEnv.Dialog.Context ? fEnv.Dialog.Context->HasRight(hlrights::EditClient) : true);
        // The tree has to be initialised once before its first read. The handler above is
        // connected by then, so even that read gets the panel's values.
        if (!t.Core.IsInitialized()) t.Tree->Initialize(0);
        t.Tree->Read();
        HLTodoShowState(*t.Tree);
        return;
    }
    if (!p.Made) {
        // Set before the factory runs, so a call that leads back here while the list is being made
        // does not make a second one.
        p.Made = true;
        if (p.Factory) {
            THLClientPageContext context;
            context.Context = fEnv.Dialog.Context;
            context.Connection = connection;
            context.ReadOnly = fPresenter.State().ReadOnly;
            // the list takes the room of the page below its panels
            auto* layout = qobject_cast<QVBoxLayout*>(p.Page->layout());
            // Remembers how many entries the layout had, so that only what the factory adds is
            // stretched. On the notes page there are two, the search box and the quick entry; a
            // list added by the factory is entry 2 and gets the stretch, while the panels keep
            // their height.
            const int before = layout ? layout->count() : 0;
            p.List = (*p.Factory)(p.Page, context);
            for (int i = before; layout && i < layout->count(); ++i) layout->setStretch(i, 1);
            // A date filter the list chose itself shows in the page's date fields.
            if (p.From && p.Till)
                p.List.WatchFilterDate([this, &p](TqdHLTreeFilterDate range, TDateTime from, TDateTime till) {
                    // The list has already chosen its filter, and the fields only show it. Without
                    // the blockers, setting them could send their signals and start another read.
                    const QSignalBlocker blockFrom(p.From), blockTill(p.Till);
                    // All dates empties both fields. A user-defined range brings no dates of its
                    // own: the fields keep their values and "Von" gets the focus for the user to
                    // type. Any other range shows its two ends.
                    if (range == hlfdDateAll) {
                        p.From->SetDate(0);
                        p.Till->SetDate(0);
                    } else if (range == hlfdDateUserdefined) {
                        p.From->setFocus();
                    } else {
                        p.From->SetDate(from);
                        p.Till->SetDate(till);
                    }
                });
            if (p.State)
                p.List.WatchFilterState([&p](int state) {
                    const QSignalBlocker block(p.State);
                    // A state without an entry in the combo leaves the combo as it was. With the
                    // five document types, 0 to 4 are taken and 5 or -1 is ignored.
                    if (state >= 0 && state < p.State->count()) p.State->setCurrentIndex(state);
                });
            // The chart needs exactly one new layout entry, because MakeProjectsChart takes the
            // last entry to be the list and moves it into a splitter. It comes after List is set,
            // since the chart works with that list.
            if (&p == &pgProjects && layout && layout->count() == before + 1 && ProjectChartShown())
                MakeProjectsChart();
        }
    }
    if (!p.Factory) return; // a page without its list
    // Controls a page does not have leave their field of the filter at its default.
    THLClientPageFilter f;
    f.ClientNr = client;
    if (p.Search) f.Text = p.Search->text().toStdString();
    if (p.From) f.DateFrom = p.From->Date();
    if (p.Till) f.DateTill = p.Till->Date();
    if (p.Project) {
        // The client is set before the project number is read, so the number belongs to the
        // picker's current client. The comparison leaves the picker alone while the client stays
        // the same.
        if (p.Project->client_nr() != client) p.Project->Setclient_nr(client); // only this client's projects
        f.ProjectNr = p.Project->project_nr();
    }
    if (p.User) f.UserNr = p.User->user_nr();
    if (p.State) f.State = p.State->currentIndex();
    // Hands the number over once and leaves Select empty: after adding record 17 this read selects
    // 17, and the next one, such as F5, selects nothing by itself.
    f.SelectNr = std::exchange(p.Select, std::string());
    if (&p == &pgProjects) {
        f.Visibility = tbVisibilityProjects->VisibilityMode();
        // Users are shown only when the list goes beyond the user's own projects and one of these
        // rights lets him see projects of others.
        f.ShowUsers = f.Visibility != hlvmOwn &&
                      HLUserHasAnyRight(
                          user, {hlrights::SeeProjectsOfCompany, hlrights::SeeProjectsOfAssignedWorkgroups,
                                 hlrights::ProjectLeaderSeesOwnProjects, hlrights::WorkgroupLeaderSeesProjectsOfStaff,
                                 hlrights::WorkgroupLeaderSeesStaffOfProjects});
    }
    p.List.Read(f);
    // The chart depends on the focused row, so it is filled after the list has been read. Without
    // a chart the call does nothing.
    if (&p == &pgProjects) ShowProjectsChart();
}

bool TfrmClientEdit::ProjectChartShown() const {
    // The context's user settings come first, then those given to the dialog; with neither, the
    // chart is shown. The database is asked only when the settings allow the chart. In MySQL's
    // ONLY_FULL_GROUP_BY mode, queries that select columns outside their grouping are refused.
    const TConfiguration* settings = fEnv.Dialog.Context ? fEnv.Dialog.Context->Settings.User : nullptr;
    if (!settings) settings = fEnv.Settings;
    return (!settings || settings->ShowProjectChart) && !HLDBMySQLOnlyFullGroupBy(fEnv.Dialog.Connection);
}

// The list the projects area put on the page goes into a splitter above the chart and its period; the chart's
// height is kept per user and computer.
void TfrmClientEdit::MakeProjectsChart() {
    // Called once, right after the factory has put the list on the page, so the list is the last
    // entry of the layout.
    auto* layout = qobject_cast<QVBoxLayout*>(pgProjects.Page->layout());
    QLayoutItem* item = layout->itemAt(layout->count() - 1);
    QWidget* list = item ? item->widget() : nullptr;
    // When the last entry is not a widget there is nothing to move; spProjects and chartProjects
    // stay null, and the methods that use them test for that.
    if (!list) return;
    // Takes the list out of the layout but leaves the widget alive as a child of the page until
    // the splitter takes it over. The layout entry itself is deleted here, so item must not be
    // used from now on.
    layout->removeWidget(list);
    spProjects = new QSplitter(Qt::Vertical, pgProjects.Page);
    spProjects->setObjectName("spProjects");
    spProjects->addWidget(list);
    auto* panel = new QWidget(spProjects);
    auto* chart = new QVBoxLayout(panel);
    chart->setContentsMargins(0, 0, 0, 0);
    chartProjects = new TqdHLChart(panel);
    chartProjects->setObjectName("chartProjects");
    chartProjects->setMinimumHeight(90);
    chart->addWidget(chartProjects, 1);
    edProjectsChartRange = new TqdHLDateRangeEdit(panel, fEnv.Dialog.Context);
    edProjectsChartRange->setObjectName("edProjectsChartRange");
    edProjectsChartRange->SetDateLabel("Datum");
    edProjectsChartRange->SetGUID("{DCB471CF-8FC2-4734-90A2-E9558D0FE8D2}");
    chart->addWidget(edProjectsChartRange);
    // The panel has to be the second part: the stored height is read from and written to the
    // splitter's size at index 1.
    spProjects->addWidget(panel);
    layout->addWidget(spProjects, 1);
    spProjects->setStretchFactor(0, 3);
    spProjects->setStretchFactor(1, 1);
    // a height the user left, once the splitter has its size
    const int height = static_cast<int>(
        HLReadUserParam(objectName().toStdString() + GetComputer(), "ProjectChartHeight", Variant(0)).AsInteger());
    // Zero means nothing is stored, and the stretch factors decide. The sizes are set from the
    // event loop because the splitter gets its real height only when the page is laid out.
    if (height > 0)
        HLSingleShot(0, spProjects, [splitter = spProjects, height] {
            const QList<int> sizes = splitter->sizes();
            if (sizes.size() != 2) return;
            // Leaves at least 20 pixels to the list and, before that, 20 to the chart. With 300
            // and 100 pixels, 400 in all, a stored 150 gives 250 and 150, a stored 500 is cut to
            // 380, and a stored 5 is raised to 20.
            const int wanted = std::max(20, std::min(height, sizes[0] + sizes[1] - 20));
            splitter->setSizes({sizes[0] + sizes[1] - wanted, wanted});
        });
    // the chart's own command that hides it turns the list's chart off
    chartProjects->OnAfterCommandExecute = [this] {
        // isHidden tells that the chart itself was hidden. A test for visibility would also be
        // true for a chart whose page is merely in the background.
        if (chartProjects->isHidden()) pgProjects.List.SetChartMode(hlcmNone);
    };
    HLConnect(edProjectsChartRange, &TqdHLDateRangeEdit::DateChanged, this, [this] { ShowProjectsChart(); });
    // The tree is looked for among the children of the factory's widget. When there is none, the
    // chart still follows the reads of the list and the period, but not the focused row.
    if (auto* tree = list->findChild<TqdHLCustomTree*>())
        HLConnect(tree->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                  [this] { ShowProjectsChart(); });
}

void TfrmClientEdit::ShowProjectsChart() {
    // Reached after each read of the projects page, also when no chart was made, hence the test.
    if (!chartProjects || !fEnv.Dialog.Connection) return;
    const THLClientPageRow row = pgProjects.List.FocusedRow();
    THLDBChart chart;
    try {
        FillChartTimePerMonth(chart, *fEnv.Dialog.Connection, UserOf(fEnv.Dialog.Context),
                              fPresenter.Client.fields.client_nr, row.ProjectNr, row.UserNr,
                              edProjectsChartRange->DateFrom(), edProjectsChartRange->DateTill(),
                              tbVisibilityProjects->VisibilityMode());
    } catch (const std::exception& e) {
        // The error is shown on the dialog and the chart keeps its former data, because SetData is
        // not reached. The project list stays usable.
        HLShowErrorMessageOnForm(this, e.what());
        return;
    }
    chartProjects->SetData(chart.Data);
}

// The quick project entry's targets: the logged-in user and this client; the selected row's user when the list
// groups by user; unless a main project is asked for, a sub-project of the selected row's project, or a project of
// the selected row's client and user.
void TfrmClientEdit::QuickProjectTargets() {
    // The target lives on in the entry field between two adds, so it is filled from the start each
    // time. The parent has to be cleared, or a project added after a sub-project would land under
    // the same parent.
    THLQuickEntryTarget& t = edQuickProject->Target;
    t.Connection = fEnv.Dialog.Connection;
    t.Parent_Project_Nr.clear();
    t.User_Nr = UserOf(fEnv.Dialog.Context).UserNr;
    t.Client_Nr = fPresenter.Client.fields.client_nr;
    const THLClientPageRow row = pgProjects.List.FocusedRow();
    if (row.GroupedByUser && !row.UserNr.empty()) t.User_Nr = row.UserNr;
    // For a main project the selection counts only through the user of a grouped list; parent and
    // client of the row are ignored.
    if (chkbxQuickEntryMainproject->isChecked()) return;
    // A row that names project 12 and user 3 but no client gives a sub-project of 12 for user 3
    // with this dialog's client. Empty fields of the row leave the defaults set above in place.
    if (!row.ParentProjectNr.empty()) {
        if (!row.UserNr.empty()) t.User_Nr = row.UserNr;
        t.Client_Nr = row.ClientNr.empty() ? t.Client_Nr : row.ClientNr;
        t.Parent_Project_Nr = row.ParentProjectNr;
        t.Teamproject = row.Teamproject;
    } else if (!row.ClientNr.empty()) {
        // Without a parent project but with a client in the row, the new project goes to that
        // client, which need not be the one in this dialog.
        if (!row.UserNr.empty()) t.User_Nr = row.UserNr;
        t.Client_Nr = row.ClientNr;
    }
}

void TfrmClientEdit::RefreshOverview() {
    if (!hvOverview) return;
    THLOverviewEnv env;
    env.Connection = fEnv.Dialog.Connection;
    env.Sys = SysOf(fEnv);
    const THLUserContext& user = UserOf(fEnv.Dialog.Context);
    env.User = &user;
    // A new client has no stored record to build from, so the page is emptied; that also removes
    // what was shown for a client before.
    if (!env.Connection || fPresenter.IsNew) {
        hvOverview->clear();
        return;
    }
    if (env.Sys) {
        // what the user may not see is left out whatever its mark says
        const THLOverviewMenu allowed = HLOverviewMenu(user, *env.Sys);
        // Only these five items depend on rights and settings here. The marks in Checked stay
        // untouched, so the user's choice is kept while an item is not visible. FillOverviewMenu
        // does the same, since the menu can open before the page is built again.
        for (THLOverviewMenuItem item : {hlomCalls, hlomQuotes, hlomInvoices, hlomQuotesPending, hlomInvoicesPending})
            OverviewMenu.Visible[item] = allowed.Visible[item];
    }
    THLConfigClientOverview config = HLOverviewConfig(OverviewMenu, tbVisibilityOverview->VisibilityMode(), "");
    // Set in addition to the cleared hlomProject mark, as a client's overview has no single
    // project to describe.
    config.ShowProjectInfo = false;
    const std::string page = HLBuildHtmlOverview(env, fPresenter.Client.fields.client_nr, config);
    // Setting new text takes the view back to the top. The position is put back so that the page
    // does not jump after a click on a mark or a link; on a shorter page the scroll bar limits the
    // value to its range.
    const int position = hvOverview->verticalScrollBar()->value();
    hvOverview->setHtml(HLQ(HLOverviewForTextBrowser(page)));
    hvOverview->verticalScrollBar()->setValue(position);
}

// The menu "Anzeige": the client's items with their marks; a click switches its mark and builds the page again.
void TfrmClientEdit::FillOverviewMenu() {
    // The menu is filled at each opening, so the former entries have to go first or they would
    // appear twice.
    pmOverviewElements->clear();
    // A null caption takes the item's common name from HLOverviewMenuCaption; the client's fields
    // get a caption of their own.
    const auto add = [this](QMenu* menu, THLOverviewMenuItem item, const char* caption) {
        QAction* a = menu->addAction(QString::fromUtf8(caption ? caption : HLOverviewMenuCaption(item)));
        a->setCheckable(true);
        a->setChecked(OverviewMenu.Checked[item]);
        a->setVisible(OverviewMenu.Visible[item]);
        // Connected after the mark is set, so that filling the menu does not switch marks or build
        // the page once for each checked item.
        HLConnect(a, &QAction::toggled, this, [this, item](bool on) {
            OverviewMenu.Checked[item] = on;
            RefreshOverview();
        });
    };
    const TSysConfiguration* sys = SysOf(fEnv);
    if (sys) {
        const THLOverviewMenu allowed = HLOverviewMenu(UserOf(fEnv.Dialog.Context), *sys);
        // Has to come before the entries are added, because add copies the visibility into the
        // action.
        for (THLOverviewMenuItem item : {hlomCalls, hlomQuotes, hlomInvoices, hlomQuotesPending, hlomInvoicesPending})
            OverviewMenu.Visible[item] = allowed.Visible[item];
    }
    add(pmOverviewElements, hlomAddress, nullptr);
    add(pmOverviewElements, hlomRelationstate, nullptr);
    add(pmOverviewElements, hlomFields, "Zusatzfelder");
    add(pmOverviewElements, hlomCalls, nullptr);
    add(pmOverviewElements, hlomNotes, nullptr);
    QMenu* latest = pmOverviewElements->addMenu("Letzte");
    for (THLOverviewMenuItem item : {hlomProjects, hlomTodos, hlomQuotes, hlomInvoices}) add(latest, item, nullptr);
    QMenu* pending = pmOverviewElements->addMenu("Offene");
    for (THLOverviewMenuItem item : {hlomProjectsPending, hlomTodosPending, hlomQuotesPending, hlomInvoicesPending})
        add(pending, item, nullptr);
}

// A link of the overview names a kind and a record: tasks, notes and contacts open here, projects, quotes and
// invoices through the program's hook; any other kind opens nothing.
bool TfrmClientEdit::OpenOverviewLink(const std::string& link) {
    std::string kind, nr;
    // A link that does not split into kind and number is reported as not opened, and the caller
    // leaves the page as it is.
    if (!HLSplitOverviewLink(link, kind, nr)) return false;
    if (kind == "todo") {
        THLTodoDialogEnv env;
        env.Context = fEnv.Dialog.Context;
        env.Connection = fEnv.Dialog.Connection;
        // The result of the dialog is not looked at: true means that the link was handled, so the
        // overview is built again even after a cancel.
        EditTodoModal(this, nr, false, env);
        return true;
    }
    if (kind == "notes") {
        THLNoteEditArgs args;
        args.Note_Nr = nr;
        ShowNoteEdit(this, args, fEnv.Dialog.Connection, &UserOf(fEnv.Dialog.Context), fEnv.Dialog.Context);
        return true;
    }
    if (kind == "contacts") {
        THLContactDialogEnvironment env;
        env.Context = fEnv.Dialog.Context;
        env.Connection = fEnv.Dialog.Connection;
        env.TelephonyModule = fEnv.TelephonyModule;
        TfrmContactEdit form(env, this);
        // The right to open is asked before the contact is loaded. When either fails, no dialog is
        // shown, yet the link counts as handled and true is returned.
        if (!form.Presenter().MayOpen() || !form.OpenContact(nr, fPresenter.Client.fields.client_nr)) return true;
        form.exec();
        return true;
    }
    // Filters the kinds here, so the hook is asked only for these three.
    if (kind != "projects" && kind != "quotes" && kind != "invoices") return false;
    THLClientPageContext dialog;
    dialog.Context = fEnv.Dialog.Context;
    dialog.Connection = fEnv.Dialog.Connection;
    dialog.ReadOnly = fPresenter.State().ReadOnly;
    // The hook's answer is passed on and decides whether the overview is built again. It gets the
    // read-only state as it is at the click, not as it was when the pages were made.
    return HLClientsHooks().OpenOverviewLink(this, dialog, kind, nr);
}

} // namespace hl
