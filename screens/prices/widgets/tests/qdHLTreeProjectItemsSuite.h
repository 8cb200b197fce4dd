#pragma once
// The project items list through its widget on a database at the program's level: its toolbars (the new drop-down,
// the grouping caption), a double click on an item opening the item dialog through the program's opener, the
// Delete key deleting the focused item after the question, the grouping menu regrouping the rows, the context
// menu's marks, and an edit of a cell in place. One test file per kind instantiates the suite.
#include "screens/prices/tests/HLProjectItemsFixture.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/prices/widgets/FormProjectItemsSelect.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include "reporting/charts/widgets/qdHLChart.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"

#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "ui/components/qdHLDateRange.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <optional>
#include <string>
#include <vector>

namespace hl::test::prices {

class ProjectItemsWidget : public ProjectItemsFixture {
protected:
    static constexpr const char* kListGuid = "{7E2D9C41-0B6A-4F3E-8C25-91A0D4E6B7F3}";
    void SetUp() override {
        HLTestApplication();
        ProjectItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The pickers read through the program's connection.
        fProgram = adcMain;
        fSwapped = true;
        adcMain = C();
        // Anna's choice for the list: grouped by project and by category, its open times summed up per project, as
        // the list keeps them in her settings once she picked them in its menus (a new user's list is not grouped).
        fStart->WriteUserSettings(kMe, [](TConfiguration& s) {
            const std::string section = HLTreeBaseSection(kListGuid);
            s.userparamsini.WriteUserParam(section, "GroupBy", Variant(static_cast<int>(hlgbpiProject)));
            s.userparamsini.WriteUserParam(section, "GroupByCategory", Variant(true));
            s.userparamsini.WriteUserParam(section, "OpenTimesSumUpMode", Variant(static_cast<int>(hlsurpProject)));
        });
        fList = std::make_unique<TqdHLTreeProjectItems>(kListGuid);
        fList->SetMasters(std::string(), kProject);
        fList->Binding().ColumnsAvailable.insert(hlpicLocation);
        fList->resize(1000, 400);
        fList->show();
    }
    void TearDown() override {
        fList.reset();
        if (fSwapped) adcMain = fProgram;
        ProjectItemsFixture::TearDown();
    }
    void Connect() {
        fList->Connect(fUser, *C());
        fList->Core().SetVisibilitymode(hlvmAll);
        ASSERT_TRUE(fList->Read());
        QCoreApplication::processEvents();
    }
    QModelIndex IndexOf(int n, int column = 0) {
        return fList->Tree().Model().IndexOf(fList->Core().Nodes().Find(Id(n)), column);
    }
    void Focus(int n) {
        TqdHLTreeView* view = fList->Tree().View();
        view->setCurrentIndex(IndexOf(n));
        QCoreApplication::processEvents();
    }
    std::vector<std::string> Texts(QToolBar* bar) {
        std::vector<std::string> out;
        if (bar)
            for (QAction* a : bar->actions())
                if (a->isVisible() && !a->isSeparator()) out.push_back(a->text().toStdString());
        return out;
    }
    // A new billing-period item of my times of the project in March 2026, shown.
    bool OpenMarchPeriod(TFrmProjectItemEdit& form, THLProjectItemEditArgs& args) {
        args.Project_Nr = kProject;
        args.User_Nr = kMe;
        args.RangeFrom = EncodeDate(2026, 3, 1);
        args.RangeTill = EncodeDate(2026, 3, 31);
        args.FromDateRange = true;
        if (!form.Open(args)) return false;
        form.show();
        return true;
    }
    std::unique_ptr<TqdHLTreeProjectItems> fList;
    THLADConnection* fProgram = nullptr;
    bool fSwapped = false;
};

TEST_P(ProjectItemsWidget, ToolbarsAndADoubleClickOpenTheItemDialog) {
    if (IsSkipped()) GTEST_SKIP();
    // "Abrechnen": the new invoice of the invoices area, a service of the list's context
    const std::shared_ptr<const THLDesktopContext> context = fStart->ContextPtr(kMe);
    context->Services->NewInvoiceModal = [](QWidget*, const std::shared_ptr<const THLDesktopContext>&, std::string&,
                                            const std::string&, const std::string&) { return false; };
    fList->Context = context;
    fList->Core().HelpPage = "projectitems.htm";
    fList->Core().Options.Include(hlopShowButtonHelp);
    // "Löschen" stays on a group row in focus only for who may delete others' items
    Grant({hlrights::SeeTimesOfCompany, hlrights::NewInvoice, hlrights::DeleteOtherUsersProjectItems});
    // an item of another project in another currency than the system's: the list offers the currency filter
    Exec("update projectitems set currency_lcid = 2057 where projectitem_nr = :nr",
         THLDBParams::Texts({{"nr", Id(45)}}));
    Commit();
    Connect();
    // The buttons in their order on screen ("Bearbeiten" starts hidden, the user may show it).
    EXPECT_EQ(Texts(fList->Tree().Toolbar()),
              (std::vector<std::string>{"Neu", "Löschen", "Drucken", "Ungebuchte Zeiten", "Abrechnen", "Chart", "Auf",
                                        "Zu", "Optionen", "Ansicht", "Hilfe"}));
    EXPECT_EQ(Texts(fList->Tree().FilterToolbar()), (std::vector<std::string>{"G:Kategorie/Projekt", "Statusfilter",
                                                                              "Datumsfilter", "Kategorie", "Währung"}));
    for (QAction* a : fList->Tree().Toolbar()->actions())
        if (a->text() == "Hilfe") {
            EXPECT_EQ(a->toolTip().toStdString(), "Hilfe aufrufen");
        }
    fList->Tree().ExecuteCommand(hlcmdToggleButton, std::to_string(pmcpiEdit));
    QCoreApplication::processEvents();
    const std::vector<std::string> shown = Texts(fList->Tree().Toolbar());
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 4)),
              (std::vector<std::string>{"Neu", "Löschen", "Bearbeiten", "Drucken"}));

    ASSERT_TRUE(QTest::qWaitForWindowExposed(fList.get()));
    TqdHLTreeView* view = fList->Tree().View();
    view->expandAll();
    const QRect cell = view->visualRect(IndexOf(41, hlpicNumber));
    std::vector<std::string> opened;
    TModalScript modals;
    modals.Steps = {[&opened](QWidget& modal) {
        if (auto* form = qobject_cast<TFrmProjectItemEdit*>(&modal)) {
            const THLProjectItemData& item = form->Presenter().Record();
            opened = {item.projectitem_nr, item.project_nr, item.user_nr};
        }
        TModalScript::Reject(modal);
    }};
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmProjectItemEdit"});
    EXPECT_EQ(opened, (std::vector<std::string>{Id(41), kProject, kMe})) << "the item dialog of the row";
}

TEST_P(ProjectItemsWidget, TheDeleteKeyAsksAndDeletesTheFocusedItem) {
    if (IsSkipped()) GTEST_SKIP();
    Connect();
    auto no = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
    HLSetDialogInteraction(no);
    Focus(41);
    QTest::keyClick(fList->Tree().View(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    ASSERT_EQ(no->Texts.size(), 1u);
    EXPECT_NE(no->Texts.front().find("\"Server\""), std::string::npos) << no->Texts.front();
    EXPECT_EQ(Stored("storniert is null", 41), 1) << "answered No";
    auto yes = std::make_shared<TScriptedDialogs>(HLDialogIdYes);
    HLSetDialogInteraction(yes);
    QTest::keyClick(fList->Tree().View(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored("storniert is not null", 41), 1);
    EXPECT_EQ(fList->Core().Nodes().Find(Id(41)), nullptr);
}

// A group row taken into focus beside a selected item (Ctrl+click) is no item to delete: the Delete key asks
// nothing and deletes nothing, and "Löschen" is off; who may delete others' items still sees it there, Anna with
// her own right only on her own items.
TEST_P(ProjectItemsWidget, AFocusedGroupRowDeletesNothing) {
    if (IsSkipped()) GTEST_SKIP();
    const auto deleteButton = [this]() -> QAction* {
        for (QAction* a : fList->Tree().Toolbar()->actions())
            if (a->text() == "Löschen") return a;
        return nullptr;
    };
    for (const bool others : {false, true}) {
        SCOPED_TRACE(others ? "may delete others' items" : "her own items only");
        if (others) Grant({hlrights::DeleteOtherUsersProjectItems});
        Connect();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fList.get()));
        TqdHLTreeView* view = fList->Tree().View();
        view->expandAll();
        Focus(41);
        ASSERT_NE(deleteButton(), nullptr);
        EXPECT_TRUE(deleteButton()->isVisible());
        EXPECT_TRUE(deleteButton()->isEnabled()) << "on her item";
        const THLTreeNode* group = fList->Core().Nodes().Find(Id(41))->Parent;
        ASSERT_NE(group, nullptr);
        const QRect row = view->visualRect(fList->Tree().Model().IndexOf(group, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
        QCoreApplication::processEvents();
        ASSERT_EQ(HLProjectItemsFocusedNode(fList->Core()), group);
        ASSERT_TRUE(fList->Core().Nodes().Find(Id(41))->Selected) << "the item stays selected";
        EXPECT_EQ(deleteButton()->isVisible(), others);
        EXPECT_FALSE(deleteButton()->isEnabled());
        auto yes = std::make_shared<TScriptedDialogs>(HLDialogIdYes);
        HLSetDialogInteraction(yes);
        QTest::keyClick(view, Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(yes->Texts.empty()) << yes->Texts.front();
        EXPECT_EQ(Stored("storniert is null", 41), 1);
        EXPECT_NE(fList->Core().Nodes().Find(Id(41)), nullptr);
    }
}

TEST_P(ProjectItemsWidget, TheGroupingMenuAndTheMarksOfTheContextMenu) {
    if (IsSkipped()) GTEST_SKIP();
    Connect();
    fList->Tree().ExecuteCommand(pmcpiGroupByUser);
    QCoreApplication::processEvents();
    EXPECT_EQ(fList->Binding().GroupBy, hlgbpiUser);
    const TProjectItemRec* top = THLProjectItemsBinding::RecOf(*fList->Core().Nodes().Root().Children.front());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Nodetype, ntpiUser);

    Focus(41);
    const auto has = [](const THLMenuItems& items, const std::string& caption) {
        for (const THLMenuItem& i : items)
            if (i.Caption.find(caption) == 0 && i.Visible) return true;
        return false;
    };
    THLMenuItems menu = fList->Core().BuildContextMenu();
    EXPECT_TRUE(has(menu, "Als abgerechnet markieren"));
    EXPECT_FALSE(has(menu, "Als nicht abgerechnet markieren"));
    auto yes = std::make_shared<TScriptedDialogs>(HLDialogIdYes);
    HLSetDialogInteraction(yes);
    fList->Tree().ExecuteCommand(pmcpiMarkAsAccounted);
    EXPECT_EQ(Stored("date_accounted is not null", 41), 1);
    menu = fList->Core().BuildContextMenu();
    EXPECT_TRUE(has(menu, "Als nicht abgerechnet markieren"));
    // Without a main toolbar the filter menus come into the context menu.
    const auto submenu = [this](const std::string& caption) -> std::optional<THLMenuItem> {
        for (const THLMenuItem& i : fList->Core().BuildContextMenu())
            if (i.Caption == caption) return i;
        return std::nullopt;
    };
    EXPECT_FALSE(submenu("Gruppierung")) << "the toolbar has it";
    fList->Core().Toolbars.HasMain = false;
    const std::optional<THLMenuItem> grouping = submenu("Gruppierung");
    ASSERT_TRUE(grouping);
    EXPECT_FALSE(grouping->Items.empty());
    EXPECT_TRUE(submenu("Statusfilter"));
    EXPECT_TRUE(submenu("Filter auf Kategorie"));
    fList->Core().Toolbars.HasMain = true;
    for (const auto& [keys, command] : {std::pair{"Ctrl+D", pmcpiDuplicate}, std::pair{"Ctrl+P", pmcpiPrint}}) {
        const std::optional<THLListCommand> c = fList->Core().CommandOfShortcut(keys);
        ASSERT_TRUE(c) << keys;
        EXPECT_EQ(c->Id, command) << keys;
    }
}

TEST_P(ProjectItemsWidget, ACellEditedInPlace) {
    if (IsSkipped()) GTEST_SKIP();
    Connect();
    Focus(41);
    TqdHLTreeView* view = fList->Tree().View();
    view->setCurrentIndex(IndexOf(41, hlpicLocation));
    QTest::keyClick(view, Qt::Key_F2);
    QCoreApplication::processEvents();
    QWidget* editor = view->indexWidget(view->currentIndex());
    if (!editor) editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Halle 3");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored("location = 'Halle 3'", 41), 1);
}

TEST_P(ProjectItemsWidget, TheItemDialogSavesANewItemAndItsTemplate) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({hlrights::NewCatalogItems});
    TFrmProjectItemEdit form(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs args;
    args.Project_Nr = kProject;
    ASSERT_TRUE(form.Open(args));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no name yet";
    QTest::keyClicks(form.edName, "Montage");
    form.edQuantity->setValue(3);
    form.edPricePayable->setText("10");
    form.edPriceAccountable->setText("25");
    QCoreApplication::processEvents();
    EXPECT_EQ(form.edTotalAccountable->text().toStdString(), "75,00");
    ASSERT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.chkbxAddToCatalog->isVisible());
    form.chkbxAddToCatalog->setChecked(true);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    THLDBParams p = THLDBParams::Texts({{"nr", args.ProjectItem_Nr}, {"p", kProject}});
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and project_nr = :p and "
                    "projectitemname = 'Montage' and quantity = 3",
                    p),
              1);
    EXPECT_EQ(Count("select count(*) from catalogitems where itemname = 'Montage' and storniert is null"), 1)
        << "the template";

    // Ctrl+Enter in the comment saves without a line break.
    TFrmProjectItemEdit next(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs more;
    more.Project_Nr = kProject;
    ASSERT_TRUE(next.Open(more));
    next.show();
    QCoreApplication::processEvents();
    QTest::keyClicks(next.edName, "Anfahrt");
    next.edPricePayable->setText("10");
    next.edPriceAccountable->setText("25");
    QTest::keyClicks(next.memComment, "Hin und zurueck");
    QTest::keyClick(next.memComment, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(next.result(), QDialog::Accepted);
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and comment = :c",
                    THLDBParams::Texts({{"nr", more.ProjectItem_Nr}, {"c", "Hin und zurueck"}})),
              1);
}

TEST_P(ProjectItemsWidget, AnotherUsersItemIsReadOnlyInTheDialog) {
    if (IsSkipped()) GTEST_SKIP();
    Withdraw({hlrights::EditOtherUsersProjectItems});
    TFrmProjectItemEdit form(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs args;
    args.ProjectItem_Nr = Id(42);
    ASSERT_TRUE(form.Open(args));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.edName->text().toStdString(), "Wartungsanteil");
    EXPECT_FALSE(form.edName->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled());
}

TEST_P(ProjectItemsWidget, TheSelectionTicksEveryOpenItemAndGivesTheTicked) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmProjectItemsSelect form(nullptr, *C(), fUser);
    form.Core().SetVisibilitymode(hlvmAll);
    form.edProject->Setproject_nr(kProject);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.edClient->isVisible()) << "no client passed";
    EXPECT_EQ(form.lbCount->text().toStdString(), "Gewählte Leistungsposten: 1") << "the own items first";
    // The visibility toolbar's "all" button reads again and ticks every item.
    QAction* all = form.tbVisibility->Button(hltbAll);
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(all->isVisible());
    all->trigger();
    QCoreApplication::processEvents();
    // Open: 41 Server, 42 Wartungsanteil, 44 Anfahrt (43 is not billed).
    EXPECT_EQ(form.lbCount->text().toStdString(), "Gewählte Leistungsposten: 3");
    EXPECT_TRUE(form.btnOk->isEnabled());
    const auto enabled = [&form](const std::string& caption) {
        for (const THLMenuItem& i : form.Core().BuildContextMenu())
            if (i.Caption.find(caption) == 0) return i.Enabled;
        return false;
    };
    const THLMenuItems menu = form.Core().BuildContextMenu();
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().Caption, "Bearbeiten");
    EXPECT_TRUE(menu.front().Default) << "in bold";
    EXPECT_FALSE(enabled("Alle auswählen")) << "all are ticked";
    EXPECT_TRUE(enabled("Alles abwählen"));
    form.vtvProjectItems->ExecuteCommand(3);
    EXPECT_EQ(form.lbCount->text().toStdString(), "Gefundene Leistungsposten: 3");
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(enabled("Alle auswählen"));
    EXPECT_FALSE(enabled("Alles abwählen"));
    // Ticked through the list, in that order.
    for (int n : {44, 41}) {
        const THLTreeNode* node = form.Core().Nodes().Find(Id(n));
        ASSERT_NE(node, nullptr);
        form.Core().ChangeValues([&](THLTreeNodes& nodes) { nodes.Find(Id(n))->CheckState = csCheckedNormal; });
        form.Core().Checked();
    }
    EXPECT_EQ(form.Chosen(), Id(44) + ";" + Id(41));
    form.edSearch->SetSearchtext("Serv");
    form.ReadList();
    EXPECT_EQ(form.Chosen(), Id(44) + ";" + Id(41)) << "the ticks survive a search";
}

// "Ungebuchte Zeiten" shows the open times above the items; the sum-up menu rebuilds them without a read; on an
// open-time row the context menu offers their booking.
// A date typed into the selection's empty "Bis" is the date the list is read up to; a date that names no day is
// answered with the text typed, the focus stays in the field and the list keeps its period.
TEST_P(ProjectItemsWidget, TheSelectionsTillDateIsTheTypedOne) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Typed;
        TDateTime Till; // 0: refused
    } cases[] = {{"12.05.2026", EncodeDate(2026, 5, 12)}, {"12052026", EncodeDate(2026, 5, 12)}, {"31.04.2026", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdOK);
        HLSetDialogInteraction(dialogs);
        TfrmProjectItemsSelect form(nullptr, *C(), fUser);
        form.Core().SetVisibilitymode(hlvmAll);
        form.edProject->Setproject_nr(kProject);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_EQ(form.edTill->Date(), 0);
        form.edTill->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.edTill, c.Typed);
        QTest::keyClick(form.edTill, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (c.Till != 0) {
            EXPECT_TRUE(dialogs->Texts.empty());
            EXPECT_EQ(form.edTill->Date(), c.Till);
            EXPECT_EQ(form.edTill->text().toStdString(), "12.05.2026");
            EXPECT_EQ(form.Binding().Till, c.Till) << "the list read up to it";
        } else {
            ASSERT_EQ(dialogs->Texts.size(), 1u);
            EXPECT_NE(dialogs->Texts[0].find("\"31.04.2026\" ist kein gültiges Datum."), std::string::npos)
                << dialogs->Texts[0];
            EXPECT_EQ(form.edTill->InputError(), "\"31.04.2026\" ist kein gültiges Datum.");
            EXPECT_EQ(QApplication::focusWidget(), form.edTill);
            EXPECT_EQ(form.Binding().Till, 0);
        }
        form.reject();
        HLSetDialogInteraction(nullptr);
    }
}

TEST_P(ProjectItemsWidget, TheOpenTimesButtonAndTheirSumUpMenu) {
    if (IsSkipped()) GTEST_SKIP();
    AddOpenTimes();
    Grant({hlrights::SeeTimesOfCompany});
    Connect();
    // The toolbar is built again after every command: the button is looked up each time.
    const auto button = [this]() -> QAction* {
        for (QAction* a : fList->Tree().Toolbar()->actions())
            if (a->text() == "Ungebuchte Zeiten") return a;
        return nullptr;
    };
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->isVisible());
    EXPECT_FALSE(button()->isChecked());
    button()->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fList->Binding().ShowTimestamps);
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->isChecked());
    const auto top = [this] { return fList->Core().Nodes().Root().Children.front().get(); };
    ASSERT_EQ(top()->Kind, ntpiTimestampGrandTotal);
    EXPECT_EQ(top()->Children.size(), 2u) << "per project";
    const std::vector<std::string> main = Texts(fList->Tree().Toolbar());
    EXPECT_NE(std::find(main.begin(), main.end(), "Projekt"), main.end())
        << "the sum-up mode's button: " << ::testing::PrintToString(main);

    fList->Tree().ExecuteCommand(pmcpiSetOpenTimesSumUpMode, std::to_string(static_cast<int>(hlsurpUser)));
    QCoreApplication::processEvents();
    EXPECT_EQ(fList->Binding().OpenTimesSumUpMode, hlsurpUser);
    ASSERT_EQ(top()->Kind, ntpiTimestampGrandTotal);
    EXPECT_EQ(top()->Children.size(), 1u) << "one user";

    TqdHLTreeView* view = fList->Tree().View();
    view->setCurrentIndex(fList->Tree().Model().IndexOf(top()->Children.front().get(), 0));
    QCoreApplication::processEvents();
    bool offered = false;
    for (const THLMenuItem& i : fList->Core().BuildContextMenu())
        offered = offered || (i.Caption == "Offene Zeiten als Leistungsposten verbuchen" && i.Visible);
    EXPECT_TRUE(offered);

    button()->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(top()->Kind, ntpiTimestampGrandTotal) << "switched off";
}

// The list in a window of its own works for its caller's context: its user, its connection, and the context it
// hands to the windows it opens (the time entries), whoever logged in to the program after the caller's window opened.
TEST_P(ProjectItemsWidget, TheListInAWindowOfItsOwnWorksForItsCallersContext) {
    if (IsSkipped()) GTEST_SKIP();
    const auto context = fStart->ContextPtr(kMe);
    (void)fStart->Context(kOther); // Bert, whose group gives him no right, logs in to the program
    ASSERT_TRUE(ShowProjectItems(context, nullptr, std::string(), kProject));
    TqdHLTreeProjectItems* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmProjectItems" && w->isVisible())
            if (auto* found = w->findChild<TqdHLTreeProjectItems*>()) list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Context, context);
    EXPECT_EQ(list->Core().Context, context);
    EXPECT_EQ(list->Core().Connection, C());
    ASSERT_NE(list->Binding().User, nullptr);
    EXPECT_EQ(list->Binding().User->UserNr, fUser.UserNr);
    EXPECT_FALSE(list->Core().Nodes().All().empty()) << "the project's items are read";
    list->window()->close();
    QCoreApplication::processEvents();
}

// Connected for a user, the list acts as him although another one without a right logged in to the program after
// him: its visibility menu offers what its user may see.
TEST_P(ProjectItemsWidget, TheListConnectedForAUserActsAsHimNotAsTheProgramsUser) {
    if (IsSkipped()) GTEST_SKIP();
    (void)fStart->Context(kOther); // Bert, whose group gives him no right
    fList->Connect(fUser, *C());
    EXPECT_EQ(HLContextUser(fList->Core().UsedContext()).UserNr, fUser.UserNr);
    std::vector<std::string> offered;
    for (const THLMenuItem& item : fList->Core().BuildVisibilityMenu())
        if (item.Visible && item.Enabled && !item.IsSeparator()) offered.push_back(item.Caption);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Alle anzeigen"), offered.end()) << "his right to see all";
}

// The chart beside the list shows the projects' accountable amounts; "Kein Diagramm" hides it.
TEST_P(ProjectItemsWidget, TheChartOfTheGroupsAndItsMenu) {
    if (IsSkipped()) GTEST_SKIP();
    fList->Binding().GroupByCategory = false;
    Connect();
    EXPECT_TRUE(fList->Chart().isVisible());
    std::vector<std::string> slices;
    for (const THLChartSlice& slice : fList->Chart().Data().Slices) slices.push_back(slice.Caption);
    EXPECT_EQ(slices.size(), 2u) << "the main project and its subproject";
    const std::vector<std::string> main = Texts(fList->Tree().Toolbar());
    EXPECT_NE(std::find(main.begin(), main.end(), "Chart"), main.end());
    fList->Tree().ExecuteCommand(pmcpiShowChartOff);
    QCoreApplication::processEvents();
    EXPECT_EQ(fList->Binding().ChartMode, hlcmNone);
    EXPECT_FALSE(fList->Chart().isVisible());
    fList->Tree().ExecuteCommand(pmcpiShowChartMoney);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fList->Chart().isVisible());
}

// New items from the catalogue in a list without a project ask for one with the project picker (the list's client
// preset); cancelled, no template is asked for.
TEST_P(ProjectItemsWidget, NewItemsFromTheCatalogueWithoutAProjectAskForOne) {
    if (IsSkipped()) GTEST_SKIP();
    // the project picker is the projects area's, a service of the list's context
    std::vector<std::string> asked;
    const std::shared_ptr<const THLDesktopContext> context = fStart->ContextPtr(kMe);
    context->Services->PickItemProject = [&](QWidget*, const std::shared_ptr<const THLDesktopContext>&, std::string&,
                                             std::string&, std::string& client) {
        asked.push_back(client);
        return false;
    };
    fList->Context = context;
    // A client without items: no row gives a project.
    const std::string client = Id(99);
    fList->SetMasters(client, std::string());
    Connect();
    ASSERT_TRUE(fList->Core().Nodes().Empty());
    fList->Tree().ExecuteCommand(pmcpiNewFromCatalog);
    EXPECT_EQ(asked, std::vector<std::string>{client});
}

// A new item without a project: the project picker has the focus and saving waits for a project; the name takes at
// most 80 characters, the quantity never falls below 0; with a project and a template the name has the focus.
TEST_P(ProjectItemsWidget, ANewItemStartsAtTheProjectAndKeepsItsInputsInBounds) {
    if (IsSkipped()) GTEST_SKIP();
    TFrmProjectItemEdit form(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs args;
    ASSERT_TRUE(form.Open(args));
    form.show();
    QCoreApplication::processEvents();
    const auto focused = [](QWidget* w, QWidget* f) { return f && (f == w || w->isAncestorOf(f)); };
    EXPECT_TRUE(focused(form.edProject, form.focusWidget()));
    form.edName->setText(QString(90, QLatin1Char('x')));
    EXPECT_EQ(form.edName->text().size(), 80);
    form.edQuantity->setValue(-3);
    EXPECT_EQ(form.edQuantity->value(), 0);
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no project";
    EXPECT_FALSE(form.btnCategories->isVisible()) << "no opener of the categories";

    TFrmProjectItemEdit period(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs range;
    range.Project_Nr = kProject;
    range.FromDateRange = true;
    ASSERT_TRUE(period.Open(range));
    period.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(focused(period.edName, period.focusWidget())) << "the billing-period template is set";
}

// "Speichern && Neu" saves the item with its user fields and starts the next one in the same dialog.
// Ctrl+Enter in a date of the billing period saves the period as typed there; a date that does not read is
// answered, stays as typed with the focus in it, and nothing is saved.
TEST_P(ProjectItemsWidget, CtrlEnterInABillingPeriodsDateSavesItAsTyped) {
    if (IsSkipped()) GTEST_SKIP();
    AddOpenTimes();
    const struct {
        const char* Typed;
        bool Saved;
    } cases[] = {{"05.03.2026", true}, {"31.02.2026", false}, {"31.04.2026", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
        HLSetDialogInteraction(dialogs);
        TFrmProjectItemEdit form(nullptr, *C(), fUser, 19, 1031);
        THLProjectItemEditArgs args;
        ASSERT_TRUE(OpenMarchPeriod(form, args));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        TqdHLDateTimeEdit* till = form.edDaterange->edDateTill;
        till->setFocus(Qt::TabFocusReason);
        till->selectAll();
        QTest::keyClicks(till, c.Typed);
        QTest::keyClick(till, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const THLDBParams p = THLDBParams::Texts({{"nr", args.ProjectItem_Nr}});
        if (c.Saved) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            for (const std::string& text : dialogs->Texts) // the save's own question only
                EXPECT_EQ(text.find("gültig"), std::string::npos) << text;
            const std::string name = DateToStr(EncodeDate(2026, 3, 1)) + " - " + DateToStr(EncodeDate(2026, 3, 5));
            EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and projectitemname = :n",
                            THLDBParams::Texts({{"nr", args.ProjectItem_Nr}, {"n", name + " | Wartung"}})),
                      1);
            TFrmProjectItemEdit stored(nullptr, *C(), fUser, 19, 1031);
            THLProjectItemEditArgs again;
            again.ProjectItem_Nr = args.ProjectItem_Nr;
            ASSERT_TRUE(stored.Open(again));
            EXPECT_EQ(stored.Presenter().RangeTill, EncodeDate(2026, 3, 5));
        } else {
            EXPECT_NE(form.result(), QDialog::Accepted);
            EXPECT_TRUE(form.isVisible());
            ASSERT_EQ(dialogs->Texts.size(), 1u);
            EXPECT_NE(dialogs->Texts[0].find("ist kein gültiges Datum."), std::string::npos) << dialogs->Texts[0];
            EXPECT_EQ(till->text().toStdString(), c.Typed);
            EXPECT_EQ(QApplication::focusWidget(), till);
            EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr", p), 0);
        }
        form.reject(); // the period's dates answer their focus-out only while the dialog lives
        HLSetDialogInteraction(nullptr);
    }
}

// The dialog destroyed while it is shown, the focus in a period date (typed, read or not): the date's focus-out
// finds the dialog gone and neither crashes nor answers nor stores anything.
TEST_P(ProjectItemsWidget, DestroyedWhileVisibleWithTheFocusInAPeriodDate) {
    if (IsSkipped()) GTEST_SKIP();
    AddOpenTimes();
    for (const char* typed : {"", "05.03.2026", "31.04.2026"}) {
        SCOPED_TRACE(typed);
        auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
        HLSetDialogInteraction(dialogs);
        THLProjectItemEditArgs args;
        {
            auto form = std::make_unique<TFrmProjectItemEdit>(nullptr, *C(), fUser, 19, 1031);
            ASSERT_TRUE(OpenMarchPeriod(*form, args));
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            TqdHLDateTimeEdit* till = form->edDaterange->edDateTill;
            till->setFocus(Qt::TabFocusReason);
            till->selectAll();
            QTest::keyClicks(till, typed);
            ASSERT_EQ(QApplication::focusWidget(), till);
            ASSERT_TRUE(form->isVisible());
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs->Texts.empty()) << dialogs->Texts.front();
        EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr",
                        THLDBParams::Texts({{"nr", args.ProjectItem_Nr}})),
                  0);
        HLSetDialogInteraction(nullptr);
    }
}

TEST_P(ProjectItemsWidget, SaveAndNewKeepsTheDialogOpenForTheNextItem) {
    if (IsSkipped()) GTEST_SKIP();
    TFrmProjectItemEdit form(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs args;
    args.Project_Nr = kProject;
    ASSERT_TRUE(form.Open(args));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.btnSaveAndNew->isVisible());
    EXPECT_EQ(form.pc->tabText(1).toStdString(), "Benutzerdefinierte Felder");
    QTest::keyClicks(form.edName, "Montage");
    form.edPricePayable->setText("10");
    form.edPriceAccountable->setText("25");
    form.edUserdefined->SetUserFieldValue(1, "Halle 3");
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.btnSaveAndNew->isEnabled());
    QTest::mouseClick(form.btnSaveAndNew, Qt::LeftButton);
    QCoreApplication::processEvents();
    THLDBParams p = THLDBParams::Texts({{"nr", args.ProjectItem_Nr}});
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and userdefined1 = 'Halle 3'", p), 1);
    EXPECT_TRUE(form.isVisible()) << "the dialog stays";
    EXPECT_TRUE(form.Presenter().IsNew());
    EXPECT_NE(form.Presenter().Record().projectitem_nr, args.ProjectItem_Nr);
    EXPECT_TRUE(form.edName->text().isEmpty());
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no name yet";
}

// A new billing-period item lists the open time entries of its period in the embedded list and takes their sums;
// the open-entries switch, a new period and a date filter chosen in the list read it again; saved, the item lists
// exactly the entries assigned to it.
TEST_P(ProjectItemsWidget, TheBillingPeriodItemListsAndSumsTheTimeEntriesOfItsPeriod) {
    if (IsSkipped()) GTEST_SKIP();
    AddOpenTimes();
    auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
    HLSetDialogInteraction(dialogs);
    TFrmProjectItemEdit form(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs args;
    ASSERT_TRUE(OpenMarchPeriod(form, args));
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.Presenter().IsBillingPeriod());
    EXPECT_TRUE(form.gbTimes->isVisible());
    EXPECT_TRUE(form.paDaterange->isVisible()) << "in place of the quantity";
    EXPECT_FALSE(form.paQuantity->isVisible());
    EXPECT_FALSE(form.memComment->isVisible());
    EXPECT_TRUE(form.chkbxOpenOnly->isChecked());
    EXPECT_EQ(form.edDaterange->DateFrom(), EncodeDate(2026, 3, 1));
    // The open entries of the main project and its subproject: 90 and 60 minutes at 100 per hour.
    EXPECT_EQ(form.Presenter().Minutes, 150);
    EXPECT_EQ(form.Presenter().TotalAccountable(), Currency::FromInt(250));
    const std::string range = DateToStr(EncodeDate(2026, 3, 1)) + " - " + DateToStr(EncodeDate(2026, 3, 31));
    EXPECT_EQ(form.edName->text().toStdString(), range + " | Wartung");
    EXPECT_EQ(form.gbTimes->title().toStdString(),
              HLProjectItemPeriodCaption(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), 0, 0, 150,
                                         Currency::FromInt(100), Currency::FromInt(250), 1031));

    QTest::mouseClick(form.chkbxOpenOnly, Qt::LeftButton, Qt::NoModifier, QPoint(4, form.chkbxOpenOnly->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_FALSE(form.chkbxOpenOnly->isChecked());
    EXPECT_EQ(form.Presenter().Minutes, 180) << "the billed entry too";
    form.chkbxOpenOnly->setChecked(true);

    form.edDaterange->SetDateFrom(EncodeDate(2026, 3, 5));
    form.edDaterange->DoOnChange();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Presenter().RangeFrom, EncodeDate(2026, 3, 5));
    EXPECT_EQ(form.Presenter().Minutes, 60) << "the subproject's entry of 5 March";
    EXPECT_EQ(form.Times().FilterDateFrom, EncodeDate(2026, 3, 5));

    // A period without entries sums none.
    form.edDaterange->SetDateFrom(EncodeDate(2026, 3, 20));
    form.edDaterange->SetDateTill(EncodeDate(2026, 3, 21));
    form.edDaterange->DoOnChange();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Presenter().Minutes, 0);
    EXPECT_EQ(form.Presenter().TotalAccountable(), Currency());

    // A date filter chosen in the list becomes the period: all dates empty it.
    form.Times().SetFilterDate(hlfdDateAll);
    form.vtvTimes->Read();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Presenter().RangeFrom, 0);
    EXPECT_EQ(form.edDaterange->DateFrom(), 0);
    EXPECT_EQ(form.Presenter().Minutes, 150);

    form.edDaterange->SetDateFrom(EncodeDate(2026, 3, 1));
    form.edDaterange->SetDateTill(EncodeDate(2026, 3, 31));
    form.edDaterange->DoOnChange();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.btnOk->isEnabled());
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    THLDBParams p = THLDBParams::Texts({{"nr", args.ProjectItem_Nr}});
    EXPECT_EQ(Count("select count(*) from times where projectitem_nr = :nr", p), 2) << "the open entries";
    EXPECT_EQ(
        Count("select count(*) from projectitems where projectitem_nr = :nr and daterange_minutesneeded = 150", p), 1);

    // The stored item lists the entries assigned to it, whatever their state or the switch.
    Exec("update times set state = 2 where times_nr = :nr", THLDBParams::Texts({{"nr", Id(61)}}));
    Commit();
    TFrmProjectItemEdit stored(nullptr, *C(), fUser, 19, 1031);
    THLProjectItemEditArgs again;
    again.ProjectItem_Nr = args.ProjectItem_Nr;
    ASSERT_TRUE(stored.Open(again));
    stored.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(stored.gbTimes->isVisible());
    EXPECT_FALSE(stored.paDaterange->isVisible()) << "a stored item keeps its period";
    EXPECT_EQ(stored.Times().FilterProjectitem_Nr, args.ProjectItem_Nr);
    EXPECT_NE(stored.gbTimes->title().toStdString().find("2:30 Std."), std::string::npos)
        << stored.gbTimes->title().toStdString();
    EXPECT_EQ(stored.Presenter().Minutes, 150);
    EXPECT_FALSE(stored.btnOk->isEnabled()) << "nothing changed";
    HLSetDialogInteraction(nullptr);
}

} // namespace hl::test::prices
