#pragma once
// The dialogs opened by table name on a database, offscreen: each table's record opens its dialog through the
// broadcast and the receiver (the dialog is closed as soon as it shows); a record that cannot be read opens
// nothing. One test file per kind instantiates the suite.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChangedTables.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::openers {

using patchlevel::Id;

class OpenDialogsDB : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("site", Variant(Id(1)));
        p.Add("dep", Variant(Id(2)));
        p.Add("wp", Variant(Id(3)));
        Exec("insert into companysites (companysite_nr, sitename, active) values (:site, 'Nord', 1)", p);
        Exec("insert into departments (department_nr, departmentname, companysite_nr, active) values (:dep, "
             "'Lager', :site, 1)",
             p);
        Exec("insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, active) values "
             "(:wp, 'Rampe', :site, :dep, 1)",
             p);
        p.Add("item", Variant(Id(4)));
        p.Add("user", Variant(Id(9)));
        p.SetDateTime("day", EncodeDate(2026, 3, 2));
        Exec("insert into projectitems (projectitem_nr, user_nr, itemdate, projectitemname, quantity) values (:item, "
             ":user, "
             ":day, 'Beratung', 1)",
             p);
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
    }
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        HLDialogOpeners().clear();
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The openers and the receiver on the context of the program in which the user logged in, as the desktop
    // library installs them.
    void Install(std::shared_ptr<const THLDesktopContext> context) {
        fContext = std::move(context);
        HLDialogOpeners() = HLDefaultDialogOpeners(fContext);
        HLInstallOpenDialogReceiver(nullptr);
    }
    // Opens by table name and closes the dialog that shows; its title (empty: none showed).
    std::string OpenAndClose(const std::string& table, const std::string& nr) {
        std::string shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->windowTitle().toStdString();
                dialog->reject();
            }
        });
        closer.start(0);
        HLOpenDialogByTablename(table, nr);
        return shown;
    }
    QApplication& fApp = HLTestApplication();
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<const THLDesktopContext> fContext;
};

TEST_P(OpenDialogsDB, EachTableOpensItsDialog) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    namespace r = hlrights;
    // the item's user logs in with the rights of her own group
    (void)LoginWithOwnRights(*C(), Id(9),
                             {r::ViewCompanysite, r::ViewDepartment, r::ViewWorkplace, r::ViewQuotes, r::PricesVisible,
                              r::ViewProjectItems, r::EditDocument, r::ViewVacationRequests});
    Install(fStart->ContextPtr(Id(9)));
    const struct {
        const char* Table;
        std::string Nr;
        const char* Title;
    } cases[] = {
        {"companysites", Id(1), "Standort"},
        {"departments", Id(2), "Abteilung"},
        {"workplaces", Id(3), "Arbeitsplatz"},
        {"projectitems", Id(4), "Leistung"},
        // no such record: nothing opens
        {"departments", Id(77), ""},
        {"quotes", Id(77), ""},
        {"invoicereminders", Id(77), ""},
        {"projectitems", Id(77), ""},
        {"documents", Id(77), ""},
        {"vacationrequests", Id(77), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        EXPECT_EQ(OpenAndClose(c.Table, c.Nr), c.Title);
    }
}

// The client dialog opened by its table, on its page "Leistungen": the project items list there offers "Abrechnen"
// while the context's services write invoices, without a project dialog opened before; on an item's row its context
// menu offers none of "Kunde öffnen", "Projekt öffnen" and "Mitarbeiter öffnen", which belong to the rows of open times
// only.
TEST_P(OpenDialogsDB, TheClientsProjectItemsOpenTheirRecordsAndBill) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TDataBuilder data(C());
    const std::string empty{HLEmptyGuid};
    data.User().Key(Id(23)).FirstName("Nina").LastName("Nord").Insert();
    data.ProjectType().Key(Id(24)).Name("Standard").Insert();
    data.Client().Key(Id(20)).Name("Kunde Nord").Number(20).Insert();
    data.Project(Id(20)).Key(Id(21)).Name("Messe").Main().Type(Id(24)).Insert();
    THLDBParams p;
    p.Add("empty", Variant(empty));
    p.Add("item", Variant(Id(22)));
    p.Add("project", Variant(Id(21)));
    p.Add("user", Variant(Id(23)));
    p.SetDateTime("day", Date());
    // the empty rows the list joins
    const struct {
        const char *Table, *Key, *Insert;
    } emptyRows[] = {
        {"itemunits", "itemunit_nr",
         "insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:empty, 'Keine', '', 1)"},
        {"itemcategory", "itemcategory_nr",
         "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:empty, '')"},
        {"catalogitems", "catalogitem_nr",
         "insert into catalogitems (catalogitem_nr, itemname, itemnumber, active) values (:empty, 'Frei', 0, 1)"},
    };
    for (const auto& e : emptyRows)
        if (Count(std::string("select count(*) from ") + e.Table + " where " + e.Key + " = :empty", p) == 0)
            Exec(e.Insert, p);
    Exec("insert into projectitems (projectitem_nr, projectitemname, project_nr, user_nr, itemcategory_nr, "
         "itemunit_nr, catalogitem_nr, quantity, price_payable, price_accountable, currency_lcid, accountable, "
         "itemdate, creator_nr, vatpercentage) values (:item, 'Aufbau', :project, :user, :empty, :empty, :empty, 1, "
         "0, 0, 1031, 1, :day, :user, 19)",
         p);
    Commit();
    C()->HLUserNr = Id(23); // the item's user, whose own items the list shows
    // she logs in with the rights of her group and the modules the settings dialog switched on
    const std::string group = Id(25);
    TAnyRow(C(), "usergroups", "usergroup_nr").Key(group).Set("groupname", Variant("Vertrieb")).Insert();
    TAnyRow(C(), "userusergroups", "userusergroup_nr")
        .Set({{"usergroup_nr", Variant(group)}, {"user_nr", Variant(Id(23))}})
        .Insert();
    namespace r = hlrights;
    for (const char* right :
         {r::ViewClients, r::EditClient, r::ViewProjectItems, r::PricesVisible, r::NewInvoice, r::ViewProject,
          r::ViewUsers, r::SeeClientsOfCompany, r::SeeProjectsOfCompany, r::SeeTimesOfCompany})
        TAnyRow(C(), "usergrouprights", "usergroupright_nr")
            .Set({{"usergroup_nr", Variant(group)}, {"right_nr", Variant(std::string(right))}})
            .Insert();
    fStart->WriteSystemSettings([](TSysConfiguration& s) {
        s.ModuleActiveClients = s.ModuleActiveProjectItems = s.ModuleActiveInvoice = true;
    });
    Install(fStart->ContextPtr(Id(23)));
    // the new invoice as the desktop library installs it
    fContext->Services->NewInvoiceModal = [](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on,
                                             std::string& invoice_nr, const std::string& client_nr,
                                             const std::string& project_nr) {
        return HLProjectsOpenNewInvoiceNr(on, owner, invoice_nr, client_nr, project_nr);
    };

    std::vector<std::string> offered, opened;
    bool billOffered = false;
    // Closes the dialog that shows next and keeps its title.
    const auto closeNext = [&opened] {
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened.push_back(dialog->windowTitle().toStdString());
                dialog->reject();
            }
        });
    };
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfrmClientEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        struct TCloser {
            QDialog* Form;
            ~TCloser() { Form->reject(); }
        } closer{form};
        form->pcMain->setCurrentWidget(form->pgServices.Page);
        auto* list = form->pgServices.Page->findChild<TqdHLTreeProjectItems*>();
        ASSERT_NE(list, nullptr);
        QCoreApplication::processEvents();
        for (QAction* a : list->Tree().Toolbar()->actions())
            if (a->text() == "Abrechnen") billOffered = a->isVisible() && a->isEnabled();
        TqdHLTreeView* view = list->Tree().View();
        const QModelIndex row = list->Tree().Model().IndexOf(list->Core().Nodes().Find(Id(22)), 0);
        ASSERT_TRUE(row.isValid());
        view->setCurrentIndex(row);
        for (const char* command : {"Kunde öffnen", "Projekt öffnen", "Mitarbeiter öffnen"}) {
            emit view->customContextMenuRequested(view->visualRect(row).center());
            QMenu* menu = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
            ASSERT_NE(menu, nullptr);
            QAction* action = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().toStdString() == command && a->isEnabled()) action = a;
            if (action) {
                offered.push_back(command);
                closeNext();
                action->trigger();
            }
            menu->close();
        }
    });
    HLOpenDialogByTablename("clients", Id(20));
    EXPECT_TRUE(billOffered) << "\"Abrechnen\" on the page";
    EXPECT_EQ(offered, std::vector<std::string>{}) << "an item's row opens no record";
    EXPECT_EQ(opened, std::vector<std::string>{});
}

} // namespace hl::test::openers
