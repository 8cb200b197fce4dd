#pragma once
// The client dialog's detail pages on a database at the program's level: the tasks page reads the client's tasks with
// the search panel's text only when its button is pressed; the projects page (the project area's list through the
// hook) lists the client's projects and its quick entry makes a sub-project of the focused project or, with
// "Als Hauptprojekt anlegen", a main project of the client; a page of another area gets the client and the panel's
// values, re-read when a date field is left; the user fields, "Projekt jetzt starten" and the values kept per user;
// the overview shows the client's latest projects and hands project links to
// the hook; Ctrl+S saves and keeps the focus in its field.
#include "funcs/HLFuncsUserFields.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/clients/tests/HLClientsFixture.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/clients/widgets/qdHLTreeContactList.h"
#include "screens/documents/HLNotesCommands.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/HLProjectsClientPage.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"

#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::clients {

class ClientPagesWidget : public ClientsDB {
protected:
    void SetUp() override {
        HLTestApplication();
        ClientsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // the program started on the database; its settings dialog switched notes and tasks on
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveNotes = s.ModuleActiveTodo = true; });
        LogIn({hlrights::SeeClientsOfCompany, hlrights::ViewClients, hlrights::EditClient, hlrights::ViewContacts,
               hlrights::ViewTodos, hlrights::ViewProject, hlrights::ViewNotes, hlrights::SeeProjectsOfCompany,
               hlrights::CreateProject, hlrights::SeeTodosOfCompany});
    }
    void TearDown() override {
        HLClientsHooks() = fHooks;
        ClientsDB::TearDown();
    }

    // The dialog on client 52 ("Beta AG"), shown; in the context of the program Anna logged in to, or another.
    std::unique_ptr<TfrmClientEdit> Open(std::shared_ptr<const THLDesktopContext> context = {}) {
        THLClientEditEnvironment env;
        env.Dialog.Context = context ? std::move(context) : fContext;
        env.Dialog.Connection = C();
        env.Sys = &Sys();
        auto form = std::make_unique<TfrmClientEdit>(env);
        EXPECT_TRUE(form->OpenClient(Id(52)));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // The program's main connection while it lives, as the program's start-up sets it.
    struct TProgramConnection {
        THLADConnection* Saved = adcMain;
        explicit TProgramConnection(THLADConnection* c) { adcMain = c; }
        ~TProgramConnection() { adcMain = Saved; }
    };
    // The client list read and shown in the active window, as the program opens it.
    static bool ShowList(TqdHLTreeClients& list, TqdMemIniFile& store) {
        list.Core().Store = &store;
        list.Tree().Initialize(0);
        if (!list.Core().Read()) return false;
        list.show();
        list.activateWindow();
        return QTest::qWaitForWindowActive(&list);
    }
    // The open in-place editor of the list's view, or null.
    static QLineEdit* OpenEditor(TqdHLTreeView* view) {
        QWidget* focus = QApplication::focusWidget();
        return focus && view->viewport()->isAncestorOf(focus) ? qobject_cast<QLineEdit*>(focus) : nullptr;
    }
    // The system settings as the settings dialog writes them; the program reads them again.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    THLClientsHooks fHooks = HLClientsHooks();
};

TEST_P(ClientPagesWidget, TasksPageReadsTheClientsTasksWithTheSearch) {
    TDataBuilder data(C());
    const std::string offer = data.Task(Id(61)).Key(Id(71)).Text("Angebot").User(kMe).Insert();
    const std::string check = data.Task(Id(61)).Key(Id(72)).Text("Prüfung").User(kMe).Insert();
    const std::string alpha = data.Project(Id(51)).Key(Id(63)).Name("Alpha-Projekt").Main().Insert();
    const std::string foreign = data.Task(alpha).Key(Id(73)).Text("Alpha").User(kMe).Insert();
    // "none" as the program writes it: the empty identifier, whose placeholder rows the task query joins
    Exec("update projects set projecttype_nr = :none", P({{"none", kEmpty}}));
    Exec("update todo set todocategory_nr = :none, creator_nr = user_nr, taskstate = 0", P({{"none", kEmpty}}));
    Commit();
    auto form = Open();
    form->pcMain->setCurrentWidget(form->pgTodos.Page);
    TqdHLCustomTree* tree = form->pgTodos.Page->findChild<TqdHLCustomTree*>("vtvTodos");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(form->focusWidget(), form->pgTodos.Search);
    const auto listed = [&tree](const std::string& key) { return tree->List().Nodes().Find(key) != nullptr; };
    EXPECT_TRUE(listed(offer));
    EXPECT_TRUE(listed(check));
    EXPECT_FALSE(listed(foreign));
    // Typing does not read; the search button does.
    QTest::keyClicks(form->pgTodos.Search, "Angebot");
    EXPECT_TRUE(listed(check));
    emit form->pgTodos.Search->ButtonClicked();
    EXPECT_TRUE(listed(offer));
    EXPECT_FALSE(listed(check));
}

TEST_P(ClientPagesWidget, ProjectsPageAndItsQuickEntry) {
    HLClientsHooks().ProjectsPage = HLProjectsClientPage;
    auto form = Open();
    ASSERT_TRUE(form->pcMain->isTabVisible(form->pcMain->indexOf(form->pgProjects.Page)));
    form->pcMain->setCurrentWidget(form->pgProjects.Page);
    auto* list = form->pgProjects.Page->findChild<TqdHLProjectsList*>("vtvProjects");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Core().Nodes().Find(Id(61)), nullptr); // "Bau" of the client
    EXPECT_FALSE(list->List().CanEditMasterClient);
    EXPECT_EQ(list->List().MasterClient_Nr, Id(52));
    // Under the list the hours per month of the client's projects.
    ASSERT_NE(form->chartProjects, nullptr);
    EXPECT_EQ(form->chartProjects->Data().Kind, hlckBar);
    EXPECT_TRUE(form->spProjects->isAncestorOf(list));
    // its close button hides it and turns the list's chart off
    EXPECT_EQ(list->List().ChartMode, hlcmShowTimes);
    QToolButton* close = form->chartProjects->Button(hlctbClose);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(form->chartProjects->isHidden());
    EXPECT_EQ(list->List().ChartMode, hlcmNone);

    const struct {
        const char* Name;
        bool Main;
        const char* Parent; // "own": its own parent
    } cases[] = {{"Keller", false, "bau"}, {"Dach", true, "own"}};
    for (const auto& c : cases) {
        // the user clicks "Bau"
        const QModelIndex bau = list->Tree()->Model().IndexOf(list->Core().Nodes().Find(Id(61)));
        list->Tree()->View()->setCurrentIndex(bau);
        form->chkbxQuickEntryMainproject->setChecked(c.Main);
        form->edQuickProject->setFocus();
        form->edQuickProject->SetSearchtext(c.Name);
        QTest::keyClick(form->edQuickProject, Qt::Key_Return);
        THLADQuery q(C());
        q.SQL = "select project_nr, parent_project_nr, client_nr from projects where projectname = :name";
        q.Params.Add("name", Variant(std::string(c.Name)));
        q.Open();
        ASSERT_FALSE(q.Eof()) << c.Name;
        const std::string nr = q.FieldByName("project_nr").AsString();
        EXPECT_EQ(q.FieldByName("client_nr").AsString(), Id(52)) << c.Name;
        EXPECT_EQ(q.FieldByName("parent_project_nr").AsString(), std::string(c.Parent) == "own" ? nr : Id(61))
            << c.Name;
        EXPECT_NE(list->Core().Nodes().Find(nr), nullptr) << c.Name; // read again with the new project
    }
    // A user who hides the project chart gets none.
    fStart->WriteUserSettings(kMe, [](TConfiguration& s) { s.ShowProjectChart = false; });
    LogInAgain();
    auto other = Open();
    other->pcMain->setCurrentWidget(other->pgProjects.Page);
    EXPECT_NE(other->pgProjects.Page->findChild<TqdHLProjectsList*>("vtvProjects"), nullptr);
    EXPECT_EQ(other->chartProjects, nullptr);
}

TEST_P(ClientPagesWidget, OtherAreasPageGetsTheClientAndThePanel) {
    std::vector<THLClientPageFilter> reads;
    int made = 0;
    HLClientsHooks().DocumentsPage.reset();
    HLClientsHooks().NotesPage = [&](QWidget*, const THLClientPageContext& context) {
        ++made;
        EXPECT_EQ(context.Connection, C());
        THLClientPageList list;
        list.Read = [&reads](const THLClientPageFilter& f) { reads.push_back(f); };
        return list;
    };
    auto form = Open();
    EXPECT_FALSE(form->pcMain->isTabVisible(form->pcMain->indexOf(form->pgDocuments.Page))); // no list given
    form->pcMain->setCurrentWidget(form->pgNotes.Page);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].ClientNr, Id(52));
    EXPECT_EQ(reads[0].Text, "");
    QTest::keyClicks(form->pgNotes.Search, "Termin");
    EXPECT_EQ(reads.size(), 1u);
    form->pgNotes.From->SetDate(EncodeDate(2024, 2, 1));
    form->pgNotes.From->setFocus();
    emit form->pgNotes.From->editingFinished(); // the date field left
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[1].Text, "Termin");
    EXPECT_EQ(reads[1].DateFrom, EncodeDate(2024, 2, 1));
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(reads.size(), 3u);
    EXPECT_EQ(made, 1); // made once, read every time
}

// The quote list's page given by default lists the client's quotes and not another's; the invoice list reads
// with the client; the notes page gets its list.
TEST_P(ClientPagesWidget, DefaultPagesListTheClientsRows) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveInvoice = true; });
    Grant({hlrights::ViewInvoices, hlrights::ViewQuotes});
    TDataBuilder data(C());
    const std::string quote = data.Quote(Id(52)).Key(Id(85)).Name("Dach").Insert();
    const std::string otherQuote = data.Quote(Id(51)).Key(Id(86)).Name("Fremd").Insert();
    Commit();
    auto form = Open();
    const struct {
        TfrmClientEdit::TDetailPage* Page;
        const char* Tree;
        std::string Own, Other;
    } cases[] = {{&form->pgQuotes, "vtvQuotes", quote, otherQuote}};
    for (const auto& c : cases) {
        ASSERT_TRUE(form->pcMain->isTabVisible(form->pcMain->indexOf(c.Page->Page))) << c.Tree;
        form->pcMain->setCurrentWidget(c.Page->Page);
        auto* tree = c.Page->Page->findChild<TqdHLCustomTree*>();
        ASSERT_NE(tree, nullptr) << c.Tree;
        EXPECT_NE(tree->List().Nodes().Find(c.Own), nullptr) << c.Tree;
        EXPECT_EQ(tree->List().Nodes().Find(c.Other), nullptr) << c.Tree;
    }
    // the invoice list reads the client's invoices (its own default filters decide which show)
    form->pcMain->setCurrentWidget(form->pgInvoices.Page);
    auto* invoices = form->pgInvoices.Page->findChild<TqdHLInvoiceTree*>("vtvInvoices");
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(invoices->Binding().Filter.MasterClient_Nr, Id(52));
    // the notes page gets the notes list; a date filter the list chooses itself shows in the page's date fields
    form->pcMain->setCurrentWidget(form->pgNotes.Page);
    auto* notes = form->pgNotes.Page->findChild<TqdHLNotesList*>("vtvNotes");
    ASSERT_NE(notes, nullptr);
    notes->Commands().ExecutePopupmenuCommand(pmcnFilterDateThisMonth, std::string(), std::string());
    TDateTime from = 0, till = 0;
    HLGetFilterDateRange(hlfdDateThisMonth, from, till);
    EXPECT_DOUBLE_EQ(form->pgNotes.From->Date(), std::floor(from));
    EXPECT_DOUBLE_EQ(form->pgNotes.Till->Date(), std::floor(till));
    notes->Commands().ExecutePopupmenuCommand(pmcnFilterDateAll, std::string(), std::string());
    EXPECT_EQ(form->pgNotes.From->Date(), 0);
    EXPECT_EQ(form->pgNotes.Till->Date(), 0);
}

// "Leistungen": a date range or state the services list chose in its own menus shows in the page's date fields and
// state box, so the page's next read keeps it.
TEST_P(ClientPagesWidget, TheServicesListsOwnFiltersShowInThePanel) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveProjectItems = true; });
    Grant({hlrights::ViewProjectItems});
    auto form = Open();
    ASSERT_TRUE(form->pcMain->isTabVisible(form->pcMain->indexOf(form->pgServices.Page)));
    form->pcMain->setCurrentWidget(form->pgServices.Page);
    auto* items = form->pgServices.Page->findChild<TqdHLTreeProjectItems*>("vtvProjectItems");
    ASSERT_NE(items, nullptr);
    items->Core().ExecuteCommand(pmcpiFilterDateAll + 5); // "Dieser Monat"
    TDateTime from = 0, till = 0;
    HLGetFilterDateRange(hlfdDateThisMonth, from, till);
    EXPECT_DOUBLE_EQ(form->pgServices.From->Date(), std::floor(from));
    EXPECT_DOUBLE_EQ(form->pgServices.Till->Date(), std::floor(till));
    items->Core().ExecuteCommand(pmcpiFilterStatusShowAll + 2); // "Abgerechnete"
    EXPECT_EQ(form->pgServices.State->currentIndex(), 2);
    QTest::keyClick(form.get(), Qt::Key_F5); // the page reads again with what it shows
    EXPECT_EQ(items->Binding().FilterStatus, hlfspiInvoiced);
    EXPECT_DOUBLE_EQ(items->Binding().FilterDateFrom, std::floor(from));
    EXPECT_DOUBLE_EQ(items->Binding().FilterDateTill, std::floor(till));
    items->Core().ExecuteCommand(pmcpiFilterDateAll);
    items->Core().ExecuteCommand(pmcpiFilterStatusShowAll);
    EXPECT_EQ(form->pgServices.From->Date(), 0);
    EXPECT_EQ(form->pgServices.Till->Date(), 0);
    EXPECT_EQ(form->pgServices.State->currentIndex(), 0);
}

// "Zeiten": the panel's comment text, project, user and dates reach the time-entry list; a main project brings its
// sub-projects, a sub-project only itself. "Historie": text, user and dates reach the history list. A user who may
// not see others' entries gets his own, whatever the picker holds.
TEST_P(ClientPagesWidget, TimesAndHistoryPanelsFeedTheirLists) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveHistory = true; });
    Grant({hlrights::ViewTimestamps, hlrights::ViewHistory});
    TDataBuilder data(C());
    const std::string sub = data.Project(Id(52)).Key(Id(63)).Name("Keller").Parent(Id(61)).Insert();
    data.User().Key(kOther).Shortcut("otto").Insert();
    Commit();
    for (const bool others : {true, false}) {
        SCOPED_TRACE(others ? "sees others" : "own entries only");
        if (others)
            Grant({hlrights::SeeTimesOfCompany, hlrights::SeeHistoryOfCompany});
        else
            Withdraw({hlrights::SeeTimesOfCompany, hlrights::SeeHistoryOfCompany});
        auto form = Open();
        ASSERT_TRUE(form->pcMain->isTabVisible(form->pcMain->indexOf(form->tsTimes)));
        form->pcMain->setCurrentWidget(form->tsTimes);
        ASSERT_NE(form->fTimes, nullptr);
        EXPECT_EQ(form->focusWidget(), form->pgTimes.Search);
        EXPECT_EQ(form->pgTimes.User->isEnabled(), others);
        const TqdHLTreeTimestampsBase& times = form->fTimes->List();
        EXPECT_EQ(times.MasterClient_Nr, Id(52));
        // the list's first date filter shows in the empty panel ("Heute" with the fields empty was a lie)
        if (times.FilterDate() == hlfdDateAll)
            EXPECT_EQ(form->pgTimes.From->Date(), 0);
        else
            EXPECT_DOUBLE_EQ(form->pgTimes.From->Date(), std::floor(times.FilterDateFrom));
        QTest::keyClicks(form->pgTimes.Search, "Estrich");
        EXPECT_EQ(times.FilterText, ""); // typing does not read
        emit form->pgTimes.Search->ButtonClicked();
        EXPECT_EQ(times.FilterText, "Estrich");
        const struct {
            std::string Project, Master, Parent;
        } cases[] = {{Id(61), "", Id(61)}, {sub, sub, ""}, {"", "", ""}};
        for (const auto& c : cases) {
            form->pgTimes.Project->Setproject_nr(c.Project); // a picked project reads
            EXPECT_EQ(times.MasterProject_Nr, c.Master) << c.Project;
            EXPECT_EQ(times.MasterParent_Project_Nr, c.Parent) << c.Project;
        }
        form->pgTimes.User->Setuser_nr(kOther);
        EXPECT_EQ(times.FilterUser_Nr, others ? kOther : kMe);
        form->pgTimes.From->SetDate(EncodeDate(2024, 2, 1));
        emit form->pgTimes.From->editingFinished();
        EXPECT_EQ(times.FilterDateFrom, EncodeDate(2024, 2, 1));
        if (others) {
            // the list's own date filter shows in the panel and holds for its read
            TqdHLListCore& core = form->fTimes->ListCore();
            ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsReading() && !core.IsFetching(); }));
            form->fTimes->DialogList().Commands.ExecutePopupmenuCommand(pmctsFilterDateThisMonth);
            TDateTime from = 0, till = 0;
            HLGetFilterDateRange(hlfdDateThisMonth, from, till);
            EXPECT_DOUBLE_EQ(form->pgTimes.From->Date(), std::floor(from));
            EXPECT_DOUBLE_EQ(form->pgTimes.Till->Date(), std::floor(till));
            EXPECT_EQ(times.FilterDate(), hlfdDateThisMonth);
            EXPECT_DOUBLE_EQ(times.FilterDateFrom, from);
            ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsReading() && !core.IsFetching(); }));
            form->fTimes->DialogList().Commands.ExecutePopupmenuCommand(pmctsFilterDateAll);
            EXPECT_EQ(form->pgTimes.From->Date(), 0);
            EXPECT_EQ(times.FilterDateFrom, 0);
        }

        ASSERT_TRUE(form->pcMain->isTabVisible(form->pcMain->indexOf(form->tsHistory)));
        form->pcMain->setCurrentWidget(form->tsHistory);
        ASSERT_NE(form->vtvHistory, nullptr);
        const THLHistoryFilter& history = form->vtvHistory->Definition().Filter;
        EXPECT_EQ(history.MasterClient_Nr, Id(52));
        QTest::keyClicks(form->pgHistory.Search, "Termin");
        emit form->pgHistory.Search->ButtonClicked();
        EXPECT_EQ(history.FilterText, "Termin");
        form->pgHistory.User->Setuser_nr(kOther);
        EXPECT_EQ(history.FilterUser_Nr, others ? kOther : kMe);
        form->pgHistory.Till->SetDate(EncodeDate(2024, 3, 31));
        emit form->pgHistory.Till->editingFinished();
        EXPECT_EQ(history.FilterDateTill, EncodeDate(2024, 3, 31));
        // the list's own date filter shows in the panel
        form->vtvHistory->Commands().ExecutePopupmenuCommand(pmchFilterDateLastYear);
        TDateTime from = 0, till = 0;
        HLGetFilterDateRange(hlfdDateLastYear, from, till);
        EXPECT_DOUBLE_EQ(form->pgHistory.From->Date(), std::floor(from));
        EXPECT_DOUBLE_EQ(form->pgHistory.Till->Date(), std::floor(till));
        form->vtvHistory->Commands().ExecutePopupmenuCommand(pmchFilterDateAll);
        EXPECT_EQ(form->pgHistory.Till->Date(), 0);
    }
}

// The embedded notes list prints through the program's print outputs (Ctrl+P on the list).
TEST_P(ClientPagesWidget, EmbeddedNotesListPrintsThroughTheProgramsOutputs) {
    HLRPEnsureGuiApplication();
    TDataBuilder(C())
        .Note(Id(52))
        .Key(Id(87))
        .Subject("Anruf Dach")
        .Set({{"creator_nr", kMe}, {"project_nr", kEmpty}, {"todo_nr", kEmpty}, {"notecategory_nr", kEmpty}})
        .Insert();
    Commit();
    struct TOutputs : THLDocumentPrintOutputs {
        bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
        bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
            Text = pages.PlainText();
            ClientNr = info.ClientNr;
            return true;
        }
        std::string Text, ClientNr;
    } outputs;
    fContext->Outputs = &outputs;
    auto form = Open();
    form->pcMain->setCurrentWidget(form->pgNotes.Page);
    auto* notes = form->pgNotes.Page->findChild<TqdHLNotesList*>("vtvNotes");
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(notes->Tree().List().Nodes().Find(Id(87)), nullptr);
    QTreeView* view = notes->Tree().View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    fContext->Outputs = nullptr;
    EXPECT_NE(outputs.Text.find("Anruf Dach"), std::string::npos) << outputs.Text;
    EXPECT_EQ(outputs.ClientNr, Id(52));
}

TEST_P(ClientPagesWidget, OverviewShowsTheClientAndHandsLinksOn) {
    std::vector<std::string> opened;
    HLClientsHooks().OpenOverviewLink = [&opened](QWidget*, const THLClientPageContext&, const std::string& kind,
                                                  const std::string& nr) {
        opened.push_back(kind + "|" + nr);
        return true;
    };
    auto form = Open();
    form->pcMain->setCurrentWidget(form->tsOverview);
    EXPECT_TRUE(form->hvOverview->toPlainText().contains("Letzte Projekte (1)"));
    EXPECT_TRUE(form->hvOverview->toPlainText().contains("Bau"));
    emit form->hvOverview->anchorClicked(QUrl(QString::fromStdString("projects;" + Id(61))));
    emit form->hvOverview->anchorClicked(QUrl(QString::fromStdString("unknown;" + Id(61))));
    EXPECT_EQ(opened, std::vector<std::string>{"projects|" + Id(61)});
    // The menu "Anzeige": the client's items; unchecking "Letzte"/"Projekte" builds the page without them.
    emit form->pmOverviewElements->aboutToShow();
    QStringList captions;
    for (QAction* a : form->pmOverviewElements->actions())
        if (a->isVisible()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Adresse", "Kundenbeziehung", "Zusatzfelder", "Notizen", "Letzte", "Offene"}));
    QMenu* latest = form->pmOverviewElements->actions()[5]->menu();
    ASSERT_NE(latest, nullptr);
    latest->actions()[0]->setChecked(false); // "Projekte"
    EXPECT_FALSE(form->hvOverview->toPlainText().contains("Bau"));
}

TEST_P(ClientPagesWidget, UserFieldsStartButtonAndTheValuesKeptPerUser) {
    TInstalledUserParams params(kMe);
    Exec("update clients set userdefined2 = 'Nord', cti_incoming_active = 1, cti_incoming_project_nr = :p where "
         "client_nr = :c",
         P({{"p", Id(61)}, {"c", Id(52)}}));
    HLWriteUserdefFields({"Klasse", "Region"}, "userfields_clients", *C());
    Commit();
    std::vector<std::string> started;
    {
        auto form = Open();
        form->StartMeasurement = [&started](const THLTimeContext&, const THLStartRequest& request) {
            started.push_back(request.ProjectNr);
            return true;
        };
        // "Projekt jetzt starten": the chosen project for the logged-in user
        ASSERT_TRUE(form->btnCtiIncomingStart->isEnabledTo(form->tsCti));
        EXPECT_FALSE(form->btnCtiOutgoingStart->isEnabledTo(form->tsCti)); // not active, no project
        form->btnCtiIncomingStart->click();
        EXPECT_EQ(started, std::vector<std::string>{Id(61)});
        // The user fields show the record's values; a typed one is saved with the client.
        form->pcMain->setCurrentWidget(form->tsGeneral);
        ASSERT_NE(form->Userdefs->GetUserFieldControl(2), nullptr);
        EXPECT_EQ(form->Userdefs->GetUserFieldControl(2)->text(), "Nord");
        EXPECT_EQ(form->Userdefs->GetUserFieldLabel(2)->text(), "Region");
        EXPECT_TRUE(form->Userdefs->GetUserFieldControl(2)->isVisible());
        EXPECT_FALSE(form->Userdefs->GetUserFieldControl(3)->isVisible()); // not defined
        QLineEdit* first = form->Userdefs->GetUserFieldControl(1);
        ASSERT_NE(first, nullptr);
        QTest::keyClicks(first, "Gold");
        EXPECT_TRUE(form->btnOk->isEnabled());
        EXPECT_EQ(form->windowTitle(), "Kunde (*)");
        // The state combos and the quick entry's mark are kept when the dialog closes.
        form->pgInvoices.State->setCurrentIndex(2);
        form->chkbxQuickEntryMainproject->setChecked(true);
        form->btnOk->click();
    }
    EXPECT_EQ(Text("select userdefined1 from clients where client_nr = :c", P({{"c", Id(52)}})), "Gold");
    auto again = Open();
    EXPECT_EQ(again->pgInvoices.State->currentIndex(), 2);
    EXPECT_TRUE(again->chkbxQuickEntryMainproject->isChecked());
    EXPECT_EQ(again->pgServices.State->currentIndex(), 0);
}

// As the program opens it: "Projekt jetzt starten" starts the project through the time measurement on the
// dialog's connection (a running entry of the user), and a project link of the overview asks the program's openers
// to open the project's dialog.
TEST_P(ClientPagesWidget, StartAndProjectLinkWithoutHooks) {
    TInstalledUserParams params(kMe);
    Grant({hlrights::StartProjects});
    Exec("update clients set cti_incoming_active = 1, cti_incoming_project_nr = :p where client_nr = :c",
         P({{"p", Id(61)}, {"c", Id(52)}}));
    Exec("update projects set timeaccount = 1 where project_nr = :p", P({{"p", Id(61)}}));
    Commit();
    HLClientsHooks().OpenOverviewLink = THLClientsHooks().OpenOverviewLink;
    std::vector<std::string> requests;
    HLSetItemChangedHandler(
        [&requests](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            if (state == hlicsOpenDialogEdit) requests.push_back(std::to_string(type) + "|" + nr);
        });
    {
        // a window whose opener has no user settings cannot start
        auto unset = std::make_shared<THLDesktopContext>(*fContext);
        unset->Settings.User = nullptr;
        auto form = Open(unset);
        EXPECT_FALSE(form->btnCtiIncomingStart->isEnabledTo(form->tsCti));
    }
    auto form = Open();
    ASSERT_TRUE(form->btnCtiIncomingStart->isEnabledTo(form->tsCti));
    form->btnCtiIncomingStart->click();
    EXPECT_EQ(GetRunningProjectNr(*C(), kMe), Id(61));
    form->pcMain->setCurrentWidget(form->tsOverview);
    emit form->hvOverview->anchorClicked(QUrl(QString::fromStdString("projects;" + Id(61))));
    EXPECT_EQ(requests, std::vector<std::string>{std::to_string(hlitProject) + "|" + Id(61)});
    HLSetItemChangedHandler({});
}

// The client list reads the user-field captions again when their definitions changed, on its own connection or,
// opened as the program opens it, on its context's.
TEST_P(ClientPagesWidget, ClientListTakesChangedUserFieldCaptions) {
    const TProgramConnection program(C());
    fContext->Connections.Main = C();
    TqdMemIniFile store;
    THLItemChangedState state = hlicsUpdateColumnHeaderUserdefs;
    const struct {
        bool OwnConnection;
        std::vector<std::string> Written; // the second one hidden
    } cases[] = {
        {true, {"Klasse", "_Intern", "Region"}},
        {false, {"Stufe", "_Intern", "Ort"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.OwnConnection ? "its own connection" : "its context's connection");
        TqdHLTreeClients widget(Environment());
        if (c.OwnConnection) widget.Core().Connection = C();
        widget.Core().Store = &store;
        widget.Tree().Initialize(0);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        EXPECT_EQ(widget.Core().Columns()[hlclUserDefined1].Caption, "Farbe") << "the opener's captions";
        HLWriteUserdefFields(c.Written, "userfields", *C());
        Commit();
        widget.Receiver().ItemChanged(hlitClient, state, std::string(), std::string(), nullptr);
        EXPECT_EQ(widget.Core().Columns()[hlclUserDefined1].Caption, c.Written[0]);
        EXPECT_EQ(widget.Core().Columns()[hlclUserDefined1 + 2].Caption, c.Written[2]);
        EXPECT_FALSE(widget.Core().Columns()[hlclUserDefined1 + 1].Visible); // hidden field
    }

    // The contact list the same with the contacts' definitions.
    TqdHLTreeContactList contacts(Environment());
    contacts.Core().Connection = C();
    contacts.Core().Store = &store;
    contacts.Tree().Initialize(0);
    contacts.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&contacts));
    HLWriteUserdefFields({"Hobby"}, "userfields_contacts", *C());
    Commit();
    contacts.Receiver().ItemChanged(hlitContact, state, std::string(), std::string(), nullptr);
    EXPECT_EQ(contacts.Core().Columns()[hlctUserDefined1].Caption, "Hobby");
}

// The contact dialog: "Kunde öffnen" for a contact of a client, the user fields on their page, the city list
// remembering the saved text, the page kept per user; opened modeless for an existing contact, modally when the user
// chose modal dialogs.
TEST_P(ClientPagesWidget, ContactDialogUserFieldsListsAndModeless) {
    TInstalledUserParams params(kMe);
    Grant({hlrights::EditContact});
    HLWriteUserdefFields({"Hobby"}, "userfields_contacts", *C());
    Commit();
    THLContactDialogEnvironment env;
    env.Context = fContext;
    env.Connection = C();
    {
        TfrmContactEdit form(env);
        ASSERT_TRUE(form.OpenContact(Id(82), Id(52)));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(form.btnOpenClient->isVisible());
        form.pcContact->setCurrentWidget(form.tsUserfields);
        ASSERT_TRUE(form.Userdefs->GetUserFieldControl(1)->isVisible());
        EXPECT_EQ(form.Userdefs->GetUserFieldLabel(1)->text(), "Hobby");
        QTest::keyClicks(form.Userdefs->GetUserFieldControl(1), "Segeln");
        form.cbCity->setCurrentText("Bremen");
        form.cbSalutationIndividual->setCurrentText("Moin Bodo,");
        ASSERT_TRUE(form.btnOk->isEnabled());
        form.btnOk->click();
    }
    EXPECT_EQ(Text("select userdefined1 from contacts where contact_nr = :c", P({{"c", Id(82)}})), "Segeln");
    EXPECT_EQ(Text("select city from contacts where contact_nr = :c", P({{"c", Id(82)}})), "Bremen");
    EXPECT_EQ(Text("select salutation_individual from contacts where contact_nr = :c", P({{"c", Id(82)}})),
              "Moin Bodo,");
    {
        TfrmContactEdit form(env);
        ASSERT_TRUE(form.OpenContact(std::string(), Id(52)));
        form.show();
        EXPECT_EQ(form.pcContact->currentWidget(), form.tsUserfields); // the page the user left
        EXPECT_GE(form.cbCity->findText("Bremen"), 0);
        EXPECT_GE(form.cbSalutationIndividual->findText("Moin Bodo,"), 0);
        EXPECT_FALSE(form.btnOpenClient->isVisible() && form.Presenter().Contact.fields.client_nr.empty());
    }
    std::string nr = Id(81);
    ASSERT_TRUE(ShowContactEdit(nullptr, nr, Id(51), false, std::string(), env));
    QPointer<QWidget> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmContactEdit" && w->isVisible()) shown = w;
    ASSERT_NE(shown.data(), nullptr);
    EXPECT_FALSE(static_cast<QDialog*>(shown.data())->isModal());
    shown->close(); // frees itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());

    // With modal dialogs chosen the same contact opens modally; cancelled, the answer is false.
    // no settings dialog stores the choice: it changes in the program's own settings
    Configuration->UseModalDialogs = true;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmContactEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        modal = dialog->isModal();
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(ShowContactEdit(nullptr, nr, Id(51), false, std::string(), env)) << "cancelled";
    EXPECT_TRUE(modal);
}

// The payment terms offer the built-in ones until the user saved his own; then the 16 saved last, newest first, in
// every client dialog. With modal dialogs chosen a client dialog runs modally although its caller did not ask, and no
// second client dialog opens while it waits.
TEST_P(ClientPagesWidget, PaymentTermsRememberedAndOneModalClientDialog) {
    TInstalledUserParams params(kMe);
    Exec("update clients set lastchange = :now where client_nr = :c", P({{"c", Id(52)}}));
    Commit();
    // The header names the last editor through the program's connection.
    const TProgramConnection program(C());
    TInstalledDialogs<TQueuedDialogs> dialogs;
    {
        auto form = Open();
        ASSERT_EQ(form->cbPaymentterms->count(), 6);
        EXPECT_EQ(form->cbPaymentterms->itemText(0), "Sofort fällig ohne Abzug");
        form->pcMain->setCurrentWidget(form->tsAdditional);
        for (int days = 1; days <= 17; ++days) {
            form->cbPaymentterms->lineEdit()->clear();
            QTest::keyClicks(form->cbPaymentterms->lineEdit(), QString("Zahlbar in %1 Tagen").arg(days));
            ASSERT_TRUE(form->btnSave->isEnabled()) << days;
            form->btnSave->click();
            ASSERT_EQ(dialogs->Shown, std::vector<std::string>{}) << days;
        }
    }
    EXPECT_EQ(Text("select paymentterms from clients where client_nr = :c", P({{"c", Id(52)}})), "Zahlbar in 17 Tagen");
    {
        auto form = Open();
        ASSERT_EQ(form->cbPaymentterms->count(), 16);
        EXPECT_EQ(form->cbPaymentterms->itemText(0), "Zahlbar in 17 Tagen");
        EXPECT_EQ(form->cbPaymentterms->itemText(15), "Zahlbar in 2 Tagen");
        EXPECT_EQ(form->cbPaymentterms->currentText(), "Zahlbar in 17 Tagen");
    }

    // no settings dialog stores the choice: it changes in the program's own settings
    Configuration->UseModalDialogs = true;
    THLClientEditEnvironment env;
    env.Dialog.Context = fContext;
    env.Dialog.Connection = C();
    env.Sys = &Sys();
    bool firstModal = false, secondOpened = true;
    QTimer::singleShot(0, [&] {
        auto* first = qobject_cast<TfrmClientEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(first, nullptr);
        firstModal = first->isModal();
        std::string other = Id(51);
        secondOpened = ShowClientEdit(first, other, false, env);
        first->reject();
    });
    std::string nr = Id(52);
    EXPECT_FALSE(ShowClientEdit(nullptr, nr, false, env)) << "cancelled";
    EXPECT_TRUE(firstModal);
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(dialogs->Shown, std::vector<std::string>{"Dialog bereits geöffnet|Der Dialog \"Kunde\" ist bereits im "
                                                       "Hintergrund geöffnet."});
}

// Ctrl+S saves and the typing goes on in the field it was in.
TEST_P(ClientPagesWidget, CtrlSSavesAndKeepsTheFocusInTheField) {
    const TProgramConnection program(C());
    TInstalledDialogs<TQueuedDialogs> dialogs;
    auto form = Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edName->setFocus(Qt::TabFocusReason);
    form->edName->end(false);
    QTest::keyClicks(form->edName, " Nord");
    ASSERT_TRUE(form->btnSave->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs->Shown, std::vector<std::string>{});
    EXPECT_FALSE(form->btnSave->isEnabled()) << "saved";
    EXPECT_EQ(Text("select clientname from clients where client_nr = :c", P({{"c", Id(52)}})), "Beta AG Nord");
    EXPECT_EQ(QApplication::focusWidget(), form->edName);
    QTest::keyClicks(QApplication::focusWidget(), "-Ost");
    EXPECT_EQ(form->edName->text(), "Beta AG Nord-Ost");
}

// The client name renamed in place in the list the program opens (its connection the context's): F2, the name typed
// and Enter store it and end the edit, the row showing the new name; an empty name, or one of a client no longer
// there, is answered and the editor stays open with what was typed, nothing stored.
TEST_P(ClientPagesWidget, ClientListRenamesInPlaceOrKeepsTheEditorWithTheText) {
    const TProgramConnection program(C());
    fContext->Connections.Main = C();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdHLTreeClients widget(Environment());
    TqdMemIniFile store;
    ASSERT_TRUE(ShowList(widget, store));
    TqdHLTreeView* view = widget.Tree().View();
    const auto storedName = [&] {
        return Text("select clientname from clients where client_nr = :c", P({{"c", Id(51)}}));
    };
    const auto cell = [&] {
        return widget.Tree().Model().IndexOf(HLClientsFindByNr(widget.Core().Nodes(), Id(51)), hlclClientname);
    };
    const auto openEditor = [&] { return OpenEditor(view); };
    const struct {
        const char* Typed;
        const char* Stored; // null: refused
    } cases[] = {
        {"Alpha Nord GmbH", "Alpha Nord GmbH"},   {"abc", "abc"}, {"", nullptr}, {"   ", nullptr},
        {"O'Neil & Partner", "O'Neil & Partner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.Typed + "\"");
        const std::string before = storedName();
        dialogs->Shown.clear();
        view->setFocus();
        view->setCurrentIndex(cell());
        QTest::keyClick(view, Qt::Key_F2);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr) << "F2 edits the client name";
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, c.Typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(10); // a refused text's editor opens again after the events of the commit
        if (c.Stored) {
            EXPECT_EQ(dialogs->Shown, std::vector<std::string>{});
            EXPECT_EQ(openEditor(), nullptr) << "Enter ends the edit";
            EXPECT_EQ(storedName(), c.Stored);
            EXPECT_EQ(cell().data().toString().toStdString(), c.Stored);
        } else {
            EXPECT_EQ(dialogs->Shown,
                      std::vector<std::string>{"Pflichteingabe|Bitte geben Sie erst einen Kundennamen ein."});
            QLineEdit* again = openEditor();
            ASSERT_NE(again, nullptr) << "the editor stays open";
            EXPECT_EQ(again->text().toStdString(), c.Typed);
            EXPECT_EQ(storedName(), before);
            QTest::keyClick(again, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
    // A client removed by someone else while the list shows it: its new name is stored nowhere, so the list says
    // so, the row keeps its old name and the editor stays open with what was typed.
    const std::string oldName = cell().data().toString().toStdString();
    dialogs->Shown.clear();
    for (const char* table : {"contacts", "clients"})
        Exec(std::string("delete from ") + table + " where client_nr = :c", P({{"c", Id(51)}}));
    view->setFocus();
    view->setCurrentIndex(cell());
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit* renaming = openEditor();
    ASSERT_NE(renaming, nullptr) << "F2 edits the client name";
    renaming->selectAll();
    QTest::keyClicks(renaming, "Neu GmbH");
    QTest::keyClick(renaming, Qt::Key_Return);
    QTest::qWait(10); // a refused text's editor opens again after the events of the commit
    EXPECT_EQ(dialogs->Shown, std::vector<std::string>{"Kunde umbenennen|Der Kundenname konnte nicht gespeichert "
                                                       "werden. Der Kunde ist nicht mehr vorhanden oder die Datenbank "
                                                       "hat die Änderung abgelehnt."});
    QLineEdit* kept = openEditor();
    ASSERT_NE(kept, nullptr) << "the editor stays open";
    EXPECT_EQ(kept->text().toStdString(), "Neu GmbH");
    QTest::keyClick(kept, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(cell().data().toString().toStdString(), oldName) << "the row keeps its old name";
    EXPECT_EQ(Count("select count(*) from clients where clientname = :n", P({{"n", std::string("Neu GmbH")}})), 0);
}

} // namespace hl::test::clients
