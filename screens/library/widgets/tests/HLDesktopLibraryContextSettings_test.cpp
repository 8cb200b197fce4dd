// labels: ui sqlite
// The settings of the program reach the lists and dialogs the library's windows open, with nothing set by hand: the
// user dialog's daily totals and clock stamps, and those of a day opened from them, offer the workbook export with the
// Excel setting and the month-closing commands with the workflow; the employment opened from it makes vacation
// accounts of the system's unit; the work-time settings opened from the user dialog and from the employment have the
// program's settings in every list; a new service template from the catalogue selection of a client's "Leistungen"
// starts at the system's VAT, one from the catalogue manager at its VAT and currency; a billing-period line of the
// invoice dialog is typed as the user's time settings show it.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeSettings.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/prices/HLProjectItemsCommands.h"
#include "screens/prices/widgets/FormCatalogItemEdit.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/prices/widgets/qdHLCurrencyCombo.h"
#include "screens/prices/widgets/qdHLTreeCatalogItems.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormUserEditWorktime.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTDayTotalsKit.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktime/widgets/qdWTList.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "screens/worktimemaster/widgets/FormWTEmploymentEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestModals.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/WTFuncsCaches.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::library {
namespace {

const std::string kInvoice = Id(40);

// Process-wide time settings of decimal hours.
class TDecimalTimes : public THLDefaultTimeSettings {
public:
    bool TimesDecimal() const override { return true; }
};

class LibraryContextSettings : public DesktopLibrary {
protected:
    void BeforeInstall() override {
        RecordWorktime();
        WriteSystem([&](TSysConfiguration& s) {
            s.ModuleActiveProjectItems = s.ModuleActiveInvoice = s.ModuleActiveClients = true;
        });
    }
    void SetUp() override {
        DesktopLibrary::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Anna records her work times; today she came and went, and she has an employment.
        THLDBParams p = THLDBParams::Texts(
            {{"anna", Id(1)}, {"day", Id(60)}, {"employment", Id(61)}, {"none", std::string(HLEmptyGuid)}});
        p.SetDateTime("from", Date() + 8.0 / 24);
        p.SetDateTime("till", Date() + 16.0 / 24);
        Exec("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
             "monthtotalrequest_nr) values (:day, :anna, :from, :till, 8, 8, :none)",
             p);
        Exec("insert into employments (employment_nr, user_nr, date_start, companysite_nr, department_nr) values "
             "(:employment, :anna, '2025-01-01', :none, :none)",
             p);
        Commit();
        WTCreateCaches();
    }
    void TearDown() override {
        HLSetTimeSettings(nullptr);
        DesktopLibrary::TearDown();
    }
    // Invoice 40 of client 5 with a billing-period line of 95 minutes at 60,00 an hour.
    void InsertBillingPeriodInvoice() {
        TDataBuilder(C())
            .Invoice(Id(5))
            .Key(kInvoice)
            .Number("RE-40")
            .Set({{"contact_nr", Id(6)}, {"invoicedate", Variant::FromDateTime(EncodeDate(2026, 3, 2))}})
            .Insert();
        THLDBParams p = THLDBParams::Texts({{"line", Id(41)},
                                            {"invoice", kInvoice},
                                            {"period", kHLBillingPeriodCatalogitemNr},
                                            {"hours", kHLItemUnitHoursNr},
                                            {"category", kHLItemCategoryTimesNr}});
        p.SetDateTime("day", EncodeDate(2026, 3, 2));
        Exec("insert into invoiceitems (invoiceitem_nr, invoice_nr, catalogitem_nr, itemtext, orderpos, quantity, "
             "price, "
             "total, itemunit_nr, itemcategory_nr, daterange_from, daterange_till, daterange_minutesneeded, "
             "daterange_priceperhour) values (:line, :invoice, :period, 'Arbeitszeit', 1, 1.58, 60, 95, :hours, "
             ":category, :day, :day, 95, 60)",
             p);
        Commit();
    }
    // Anna's user dialog as the user list opens it, on its page "Arbeitszeiterfassung".
    std::unique_ptr<TFrmUserEdit> OpenWorktimePage() {
        std::unique_ptr<TFrmUserEdit> form =
            HLMakeUserEdit(nullptr, Id(1), "", "", *C(), HLUsersListDialogsFor(fContext));
        if (!form) return nullptr;
        form->show();
        if (!ShowPage(*form, "Arbeitszeiterfassung")) return nullptr;
        return form;
    }
    static std::optional<THLMenuItem> Item(const THLMenuItems& items, const std::string& caption) {
        for (const THLMenuItem& item : items)
            if (item.Caption == caption) return item;
        return std::nullopt;
    }
    static bool Shown(const THLMenuItems& items, const std::string& caption) {
        const std::optional<THLMenuItem> item = Item(items, caption);
        return item && item->Visible;
    }
    // The employment of the user dialog's "Beschäftigungen", opened by the list's edit command; the modal script
    // meets it first.
    void OpenEmployment(TFrmUserEdit& form) {
        ASSERT_NE(ShowPage(form, "Beschäftigungen"), nullptr);
        auto* employments = form.findChild<TqdWTTreeEmployments*>("vtvEmployments");
        ASSERT_NE(employments, nullptr);
        ASSERT_TRUE(HLTestWaitFor([employments] { return employments->Commands().RecordCount() == 1; }));
        employments->Core().SetFocusedKey(Id(61));
        employments->Commands().ExecutePopupmenuCommand(employments->Commands().Descriptor.Ids.Edit);
    }
    // The classes of the window's lists that lack the program's system or user settings.
    std::vector<std::string> ListsWithoutTheSettings(const QWidget& window) const {
        std::vector<std::string> lacking;
        for (TqdHLCustomTree* tree : window.findChildren<TqdHLCustomTree*>()) {
            const THLDesktopContext* context = tree->List().UsedContext();
            if (HLContextSystemSettings(context) != &Sys() || HLContextUserSettings(context) != &Settings())
                lacking.push_back(tree->List().ClassName);
        }
        return lacking;
    }
};

// The work-time pages of a user dialog show to a viewer who records work time herself: Anna's access mode, read when
// she logs in, decides whether Bert's dialog (Bert records his work time) holds its page "Arbeitszeiterfassung".
TEST_P(LibraryContextSettings, TheUserDialogShowsItsWorkTimePageOnlyToAViewerWhoRecordsWorkTime) {
    THLDBParams p = THLDBParams::Texts({{"anna", Id(1)}, {"bert", Id(2)}});
    Exec("update users set accessmode = 0 where user_nr = :bert", p);
    const struct {
        int Mode;
        bool Worktime;
    } cases[] = {{0, true}, {1, false}, {2, true}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Anna's access mode " << c.Mode);
        p.Add("mode", Variant(c.Mode));
        Exec("update users set accessmode = :mode where user_nr = :anna", p);
        Commit();
        const std::shared_ptr<const THLDesktopContext> anna = AnnaLoggedIn();
        EXPECT_EQ(anna->User.Context().WorktimeModuleActive, c.Worktime);
        std::unique_ptr<TFrmUserEdit> form = HLMakeUserEdit(nullptr, Id(2), "", "", *C(), HLUsersListDialogsFor(anna));
        ASSERT_NE(form, nullptr);
        form->show();
        EXPECT_EQ(ShowPage(*form, "Arbeitszeiterfassung") != nullptr, c.Worktime);
        EXPECT_EQ(form->WorktimePage() != nullptr, c.Worktime);
    }
}

// With the Excel setting the daily totals and the clock stamps of the user dialog, and the clock stamps of the day's
// dialog opened from the list, offer the export, without it none does; with the workflow and the manual closing the
// day's menu confirms the month (asking first) and the list holds the workflow's columns.
TEST_P(LibraryContextSettings, TheUserDialogsWorkTimeListsFollowTheProgramsSettings) {
    // Early in April Anna's March is to be confirmed; she worked on 10 March.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 4, 2, 12, 0, 0)));
    const TDateTime worked = EncodeDate(2026, 3, 10);
    THLDBParams p = THLDBParams::Texts({{"anna", Id(1)}, {"day", Id(62)}, {"none", std::string(HLEmptyGuid)}});
    p.SetDateTime("from", worked + 8.0 / 24);
    p.SetDateTime("till", worked + 16.0 / 24);
    Exec("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
         "monthtotalrequest_nr) values (:day, :anna, :from, :till, 8, 8, :none)",
         p);
    Commit();
    const struct { bool Excel, Workflow; } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Excel " << c.Excel << " workflow " << c.Workflow);
        SetUnstoredSetting([&](TConfiguration& s) { s.UseExcel = c.Excel; });
        WriteSystem([&](TSysConfiguration& s) {
            s.WTUseApprovementWorkflow = c.Workflow;
            s.WTUserHasToConfirmTimes = c.Workflow;
            s.WTMonthEndClosingMode = c.Workflow ? wtmecmManual : wtmecmOff;
        });
        std::unique_ptr<TFrmUserEdit> form = OpenWorktimePage();
        ASSERT_NE(form, nullptr);
        TqdWTList* days = nullptr;
        for (TqdWTList* list : form->findChildren<TqdWTList*>())
            if (list->objectName() == "vtvWorktimeTotals") days = list;
        ASSERT_NE(days, nullptr);
        auto* page = static_cast<TFrmUserEditWorktime*>(form->WorktimePage());
        page->btnMonthPrevWorktimeTotals->click(); // March
        const THLTreeNode* day = nullptr;
        for (const THLTreeNode* node : days->Core().Nodes().All())
            if (const TWorktimetotalRec* r = THLWTDayTotalsListBinding::RecordOf(*node); r && r->IsDay())
                if (DateOf(r->itemdate) == worked) day = node;
        ASSERT_NE(day, nullptr) << "the day worked";
        days->Core().SetFocusedKey(day->Key);

        // the day's dialog opened from the list: its clock stamps offer the export alike
        std::optional<bool> dayExport;
        TModalScript modals;
        modals.Steps.push_back([&](QWidget& modal) {
            if (auto* dialog = qobject_cast<TfrmWorktimetotalEditWT*>(&modal)) {
                dialog->pc->setCurrentIndex(1); // "Zeitstempel"
                if (TqdWTPairsTree* pairs = dialog->vtvWorktimestamps)
                    dayExport = Shown(pairs->Core().BuildContextMenu(), "Export nach Excel");
            }
            TModalScript::Reject(modal);
        });
        days->Core().ExecuteCommand(pmcwttEdit);
        EXPECT_EQ(modals.Classes(), (std::vector<std::string>{"hl::TfrmWorktimetotalEditWT"}));
        EXPECT_EQ(dayExport, std::optional<bool>(c.Excel));

        const THLMenuItems menu = days->Core().BuildContextMenu();
        EXPECT_EQ(Shown(menu, "Export nach Excel"), c.Excel);
        EXPECT_EQ(Shown(menu, "Zeiten bestätigen"), c.Workflow);
        const auto* binding = dynamic_cast<const THLWTDayTotalsListBinding*>(days->Core().Definition());
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->Workflow, c.Workflow) << "the workflow's columns";
        // the workflow's buttons on the toolbar
        for (int command : {pmcwttConfirmTimes, pmcwttApproveTimes}) {
            const THLListCommand* button = days->Core().FindCommand(command);
            EXPECT_EQ(button && (button->Places & hlcpMainToolbar) != 0, c.Workflow) << command;
        }
        // "Export" on the toolbar with the Excel setting, between the print and the view's buttons; it asks for the
        // workbook's options
        QAction* exportButton = HLFindToolbutton(days->Tree().Toolbar(), pmcwttExportToExcel);
        EXPECT_EQ(exportButton && exportButton->isVisible(), c.Excel);
        if (c.Excel) {
            ASSERT_NE(exportButton, nullptr);
            EXPECT_EQ(exportButton->text().toStdString(), "Export");
            EXPECT_EQ(exportButton->toolTip().toStdString(), "Export nach Excel");
            const QList<QAction*> buttons = days->Tree().Toolbar()->actions();
            const qsizetype exportAt = buttons.indexOf(exportButton);
            const qsizetype todayAt = buttons.indexOf(HLFindToolbutton(days->Tree().Toolbar(), pmcwttGotoToday));
            const qsizetype printAt = buttons.indexOf(HLFindToolbutton(days->Tree().Toolbar(), pmcwttPrint));
            EXPECT_LT(printAt, exportAt);
            EXPECT_LT(exportAt, todayAt);
            ASSERT_TRUE(exportButton->isEnabled());
            modals.Opened.clear();
            exportButton->trigger();
            QApplication::processEvents();
            EXPECT_EQ(modals.Classes(), (std::vector<std::string>{"hl::TfrmExportOptions"}));
        }

        if (c.Workflow) {
            // the month's confirmation runs from the menu and asks its question
            fDialogs->Shown.clear();
            days->Tree().ExecuteCommand(Item(menu, "Zeiten bestätigen")->Command);
            ASSERT_FALSE(fDialogs->Shown.empty());
            EXPECT_EQ(fDialogs->Shown[0].Caption, "Zeiten bestätigen - März 2026") << fDialogs->Shown[0].Text;
        }

        auto* stamps = form->findChild<TqdWTPairsTree*>("vtvWorktimestamps");
        ASSERT_NE(stamps, nullptr);
        EXPECT_EQ(Shown(stamps->Core().BuildContextMenu(), "Export nach Excel"), c.Excel);
    }
}

// The employment opened from the user dialog has the program's settings: its new vacation accounts are kept in the
// system's unit, and the account dialogs it opens get the same settings.
TEST_P(LibraryContextSettings, TheEmploymentOfTheUserDialogMakesAccountsOfTheSystemsUnit) {
    WriteSystem([&](TSysConfiguration& s) { s.WTVacationAccounttype = wtvaHours; });
    std::unique_ptr<TFrmUserEdit> form = OpenWorktimePage();
    ASSERT_NE(form, nullptr);
    const TSysConfiguration* given = nullptr;
    int accountType = -1;
    TModalScript modals;
    modals.Steps.push_back([&](QWidget& modal) {
        if (auto* dialog = qobject_cast<TfrmWTEmploymentEdit*>(&modal)) {
            given = dialog->Sys;
            accountType = dialog->Presenter().VacationAccounttype;
        }
        TModalScript::Reject(modal);
    });
    OpenEmployment(*form);
    ASSERT_EQ(modals.Classes(), (std::vector<std::string>{"hl::TfrmWTEmploymentEdit"}));
    EXPECT_EQ(given, &Sys());
    EXPECT_EQ(accountType, static_cast<int>(wtvaHours));
}

// The work-time settings opened by the user dialog's stamp-card button and by the site button of the employment
// opened from it show lists that all have the program's settings.
TEST_P(LibraryContextSettings, TheWorkTimeSettingsOpenedFromTheUserDialogHaveTheProgramsSettings) {
    const struct {
        const char* Opener;
        bool FromEmployment;
    } cases[] = {{"Stempelkarten bearbeiten", false}, {"Standorte bearbeiten", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Opener);
        std::unique_ptr<TFrmUserEdit> form = OpenWorktimePage();
        ASSERT_NE(form, nullptr);
        std::optional<std::vector<std::string>> lacking;
        TModalScript modals;
        if (c.FromEmployment)
            modals.Steps.push_back([](QWidget& modal) {
                auto* employment = qobject_cast<TfrmWTEmploymentEdit*>(&modal);
                if (!employment) return TModalScript::Reject(modal);
                // clicked after this step, so that the settings it opens meet the next one
                QTimer::singleShot(0, employment->btnSettingsCompanysite, &QToolButton::click);
            });
        modals.Steps.push_back([&](QWidget& modal) {
            if (auto* settings = qobject_cast<TfrmWTConfig*>(&modal)) {
                ASSERT_FALSE(settings->findChildren<TqdHLCustomTree*>().isEmpty());
                lacking = ListsWithoutTheSettings(*settings);
            }
            TModalScript::Reject(modal);
        });
        if (c.FromEmployment) {
            OpenEmployment(*form);
        } else {
            auto* button = form->findChild<QPushButton*>("btnEditStampcards");
            ASSERT_NE(button, nullptr);
            button->click();
        }
        const std::vector<std::string> opened = modals.Classes();
        EXPECT_NE(std::find(opened.begin(), opened.end(), "hl::TfrmWTConfig"), opened.end())
            << testing::PrintToString(opened);
        EXPECT_EQ(lacking, std::optional<std::vector<std::string>>(std::vector<std::string>()));
    }
}

// "Leistungen" of the client dialog has the dialog's settings (the export with the Excel setting).
TEST_P(LibraryContextSettings, TheServicesListHasItsDialogsSettings) {
    for (bool excel : {true, false}) {
        SCOPED_TRACE(excel);
        SetUnstoredSetting([&](TConfiguration& s) { s.UseExcel = excel; });
        std::unique_ptr<TfrmClientEdit> client = OpenClientDialog();
        ASSERT_NE(client, nullptr);
        client->show();
        ASSERT_NE(ShowPage(*client, "Leistungen"), nullptr);
        auto* items = client->findChild<TqdHLTreeProjectItems*>("vtvProjectItems");
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(HLContextSystemSettings(items->Core().Context), &Sys());
        const THLListCommand* exportCommand = items->Core().FindCommand(pmcpiExportToExcel);
        ASSERT_NE(exportCommand, nullptr);
        EXPECT_EQ(!exportCommand->Visible || exportCommand->Visible(items->Core()), excel);
    }
}

// A new service template starts at the system's VAT and currency, made from the project dialog's "Leistungen" by
// "&Neu" of the catalogue selection that "Aus Katalog" opens, or in the catalogue manager that "Leistungsvorlagen" of
// the item dialog of "Neu" shows.
TEST_P(LibraryContextSettings, NewTemplatesStartAtTheSystemsVatAndCurrency) {
    WriteSystem([&](TSysConfiguration& s) {
        s.invoice_default_vat = 7;
        s.currency_lcid = 2057;
    });
    // The first window's step leads to the template dialog (the next step's) once it has returned.
    const TModalScript::TStep bySelection = [](QWidget& modal) {
        auto* selection = qobject_cast<TfrmCatalogItems*>(&modal);
        // the selection is cancelled when it shows again
        if (selection && selection->btnNew->isVisible())
            QTimer::singleShot(0, selection->btnNew, &QPushButton::click);
        else
            TModalScript::Reject(modal);
    };
    const TModalScript::TStep byManager = [](QWidget& modal) {
        auto* item = qobject_cast<TFrmProjectItemEdit*>(&modal);
        if (!item) return TModalScript::Reject(modal);
        QTimer::singleShot(0, item, [item] {
            item->btnCatalogManager->click();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* manager = qobject_cast<TfrmCatalogItemManager*>(window)) {
                    manager->vtvCatalogitems->Tree().ExecuteCommand(pmcciNew);
                    manager->close();
                }
            TModalScript::Reject(*item);
        });
    };
    const struct {
        int Command;
        const TModalScript::TStep& First;
        const char* Window;
    } cases[] = {{pmcpiNewFromCatalog, bySelection, "hl::TfrmCatalogItems"},
                 {pmcpiNew, byManager, "hl::TFrmProjectItemEdit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Window);
        std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(false);
        ASSERT_NE(project, nullptr);
        project->show();
        ASSERT_NE(ShowPage(*project, "Leistungen"), nullptr);
        auto* items = project->findChild<TqdHLTreeProjectItems*>();
        ASSERT_NE(items, nullptr);
        double vat = -1;
        int currency = -1;
        TModalScript modals;
        modals.Steps.push_back(c.First);
        modals.Steps.push_back([&](QWidget& modal) {
            if (auto* edit = qobject_cast<TFrmCatalogItemEdit*>(&modal)) {
                vat = edit->edVat->value();
                currency = edit->cbCurrency->currency_lcid();
            }
            TModalScript::Reject(modal);
        });
        items->Tree().ExecuteCommand(c.Command);
        const std::vector<std::string> opened = modals.Classes();
        ASSERT_GE(opened.size(), 2u);
        EXPECT_EQ(opened[0], c.Window);
        EXPECT_EQ(opened[1], "hl::TFrmCatalogItemEdit");
        EXPECT_DOUBLE_EQ(vat, 7);
        EXPECT_EQ(currency, 2057);
    }
}

// A billing-period line of 95 minutes at 60,00 an hour in the invoice dialog its opener gives the program's context,
// typed into as the user's time settings (the program's, not the process-wide ones) show it: without decimal times
// "1:30" is read as a duration and a typed price keeps the billing period; with decimal times the hours are a number
// and a typed price makes an ordinary line of the hours rounded to the user's digits, as they were shown.
TEST_P(LibraryContextSettings, TheInvoicesBillingPeriodIsTypedAsTheUserShowsTimes) {
    InsertBillingPeriodInvoice();
    const struct {
        int Digits; // 0: decimal times off
        const char* Shown;
        const char* Typed;
        int Column;
        bool Refused, Period;
        int Minutes;
        double Quantity;
    } cases[] = {
        {0, "1:35", "1:30", hliicQuantity, false, true, 90, 0}, {0, "1:35", "70", hliicPrice, false, true, 95, 0},
        {2, "1,58", "1:30", hliicQuantity, true, true, 95, 0},  {2, "1,58", "70", hliicPrice, false, false, 0, 1.58},
        {1, "1,6", "70", hliicPrice, false, false, 0, 1.6}, // shown as billed: one rounding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Digits << " " << c.Typed);
        WriteSettings([&](TConfiguration& s) {
            s.TimesDecimal = c.Digits != 0;
            s.TimesDecimalDigits = c.Digits ? c.Digits : 2;
        });
        HLSetTimeSettings(c.Digits ? nullptr : std::make_shared<TDecimalTimes>()); // the process's say otherwise
        TfrmInvoiceEdit form(*C(), fMe, Sys());
        form.OutputContext = fContext; // as its opener gives it
        ASSERT_TRUE(form.OpenInvoice(kInvoice));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        TqdDocItemsPage& page = form.ItemsPage();
        const THLTreeNode* line = page.Core.Nodes().Find(Id(41));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Value(hliicQuantity), c.Shown);
        TqdHLTreeView* view = page.Tree->View();
        view->setFocus();
        view->setCurrentIndex(page.Tree->Model().IndexOf(line, c.Column));
        QTest::keyClick(view, Qt::Key_F2);
        ASSERT_TRUE(view->Editing());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, c.Typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(!page.lbInputMessage->isHidden(), c.Refused) << page.lbInputMessage->text().toStdString();
        if (c.Refused) {
            EXPECT_EQ(page.lbInputMessage->text().toStdString(),
                      std::string("\"") + c.Typed + "\" ist keine gültige Zahl.");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        const TInvoiceItemRec* row = nullptr;
        for (const TInvoiceItemRec& r : form.ItemsPage().Binding.Items->Rows)
            if (r.invoiceitem_nr == Id(41)) row = &r;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->IsBillingPeriod(), c.Period);
        EXPECT_EQ(row->daterange_minutesneeded, c.Minutes);
        if (!c.Period) {
            EXPECT_DOUBLE_EQ(row->quantity, c.Quantity);
        }
        form.QDialog::done(QDialog::Rejected); // nothing stored between the cases
    }
}

// The invoice dialog acts in its opener's context on every way it opens: the program's opener of records (as the
// lists open it), the time-entry dialog's invoice button, the client dialog's overview link and the payment
// reminder's "Rechnung öffnen". The billing
// period of 95 minutes shows as the user's time settings say: "1,58" hours with decimal times, else "1:35".
TEST_P(LibraryContextSettings, TheInvoiceDialogShowsTheUsersTimesOnEveryWayItOpens) {
    InsertBillingPeriodInvoice();
    enum TRoute { Opener, TimeEntry, ClientOverview, Reminder };
    const struct {
        TRoute Route;
        bool Decimal;
        const char* Shown;
    } cases[] = {{Opener, false, "1:35"},   {Opener, true, "1,58"},          {TimeEntry, false, "1:35"},
                 {TimeEntry, true, "1,58"}, {ClientOverview, false, "1:35"}, {ClientOverview, true, "1,58"},
                 {Reminder, false, "1:35"}, {Reminder, true, "1,58"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Route << " " << c.Decimal);
        WriteSettings([&](TConfiguration& s) {
            s.TimesDecimal = c.Decimal;
            s.TimesDecimalDigits = 2;
        });
        HLSetTimeSettings(c.Decimal ? nullptr : std::make_shared<TDecimalTimes>()); // the process's say otherwise
        std::string shown = "no invoice dialog";
        TModalScript modals;
        modals.Steps = {[&shown](QWidget& modal) {
            if (auto* form = qobject_cast<TfrmInvoiceEdit*>(&modal))
                if (const THLTreeNode* line = form->ItemsPage().Core.Nodes().Find(Id(41)))
                    shown = line->Value(hliicQuantity);
            TModalScript::Reject(modal);
        }};
        if (c.Route == Opener) {
            HLOpenInvoiceDialog(fContext, nullptr, kInvoice);
        } else if (c.Route == TimeEntry) {
            // as the time-entry dialog's invoice button opens it
            ASSERT_TRUE(fContext->Services->EditRecord);
            (*fContext->Services->EditRecord)(nullptr, fContext, hlitInvoice, kInvoice);
        } else if (c.Route == ClientOverview) {
            std::unique_ptr<TfrmClientEdit> client = OpenClientDialog();
            ASSERT_TRUE(client);
            EXPECT_TRUE(client->OpenOverviewLink("invoices;" + kInvoice));
        } else {
            TfrmInvoiceReminderEdit reminder(*C(), fMe, Sys(), fContext);
            reminder.NewReminder(kInvoice);
            reminder.btnOpenInvoice->click();
        }
        EXPECT_EQ(shown, c.Shown) << ::testing::PrintToString(modals.Opened);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LibraryContextSettings, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::library
