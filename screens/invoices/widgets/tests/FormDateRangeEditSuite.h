#pragma once
// The billing-period dialog on a database at the program's level: a new period of a project over March lists the
// entries still to be billed (the end date's whole day included), sums their minutes and names itself after the
// range and the project; the hours, price and VAT of a typed total; the open-only box; the employee in front of the
// text; "Speichern && Neu" handing each period's row over; the date-range menu's ranges. One test file per kind
// instantiates the suite.
#include "screens/invoices/widgets/FormDateRangeEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "platform/HLShellOpen.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/tests/HLInvoiceTestContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

namespace hl::test::daterangeedit {

using patchlevel::Id;

const std::string kUser = Id(1), kOther = Id(2), kClient = Id(5), kProject = Id(6), kInvoice = Id(9);

class DateRangeEditWidget : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C())
            .User()
            .Key(kUser)
            .FirstName("Anna")
            .Set({{"lastname", "Berg"}, {"securitylevel", 3}})
            .Insert();
        TDataBuilder(C()).User().Key(kOther).FirstName("Bernd").Set("lastname", "Kurz").Insert();
        TDataBuilder(C()).Client().Key(kClient).Name("Kunde").Number(7).Insert();
        // The list joins the entry's project type and task: the empty ones stand in.
        const std::string empty(HLEmptyGuid);
        if (Count("select count(*) from projecttypes where projecttype_nr = :nr", Texts({{"nr", empty}})) == 0)
            Exec("insert into projecttypes (projecttype_nr) values (:nr)", Texts({{"nr", empty}}));
        if (Count("select count(*) from todo where todo_nr = :nr", Texts({{"nr", empty}})) == 0)
            Exec("insert into todo (todo_nr, storniert) values (:nr, :now)", Texts({{"nr", empty}}));
        Exec("insert into projects (project_nr, parent_project_nr, projectname, client_nr, projecttype_nr, "
             "accountmode) values (:nr, :nr, 'Umbau', :client, :type, 2)",
             Texts({{"nr", kProject}, {"client", kClient}, {"type", empty}}));
        // Entries of March: two to be billed (the second on the last day), one billed, one not to be billed, and
        // one of April.
        const struct {
            int Nr;
            const std::string* User;
            TDateTime From;
            int Minutes, State;
        } entries[] = {{101, &kUser, EncodeDateTime(2026, 3, 2, 9, 0, 0), 60, 0},
                       {102, &kOther, EncodeDateTime(2026, 3, 31, 15, 0, 0), 30, 0},
                       {103, &kUser, EncodeDateTime(2026, 3, 10, 9, 0, 0), 45, 2},
                       {104, &kUser, EncodeDateTime(2026, 3, 11, 9, 0, 0), 15, 1},
                       {105, &kUser, EncodeDateTime(2026, 4, 1, 9, 0, 0), 120, 0}};
        for (const auto& e : entries)
            TDataBuilder(C())
                .TimeEntry(*e.User, kProject)
                .Key(Id(e.Nr))
                .Day(DateOf(e.From))
                .From(e.From)
                .Till(e.From + e.Minutes / 1440.0)
                .Minutes(e.Minutes)
                .Task(std::string(HLEmptyGuid))
                .Set("state", e.State)
                .Insert();
        Commit();
        C()->HLUserNr = kUser;
        // the program started on the database with 19 % VAT as its settings dialog writes it; Anna logs in with the
        // rights of her own group
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.invoice_default_vat = 19; });
        fUser = ProgramUserWithRights(
            *fStart, kUser,
            {hlrights::ViewInvoices, hlrights::EditInvoice, hlrights::PricesVisible, hlrights::SeeTimesOfCompany});
        fRow.invoice_nr = kInvoice;
        fRow.client_nr = kClient;
        fRow.project_nr = kProject;
    }
    static THLDBParams Texts(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The dialog as its opener makes it: in the context of the program Anna logged in to, with her settings, and
    // with the sums' settings of her invoice (the VAT and rounding of the system settings, her hours' decimals).
    std::unique_ptr<TFrmDateRangeEdit> Form() {
        const std::shared_ptr<const THLDesktopContext> context = fStart->ContextPtr(kUser);
        fUser = context->User.Context();
        fTotals = THLInvoiceEdit(*C(), fUser, Sys()).TotalsSettings;
        auto form = std::make_unique<TFrmDateRangeEdit>(*C(), fUser, Sys(), fTotals, fRow, nullptr, context);
        form->Today = [] { return EncodeDate(2026, 4, 15); };
        return form;
    }
    static void Retype(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void TypeRange(TFrmDateRangeEdit& form, TDateTime from, TDateTime till) {
        Retype(form.edDaterange_start, HLDocDay(from));
        Retype(form.edDaterange_end, HLDocDay(till));
        QTest::keyClick(form.edDaterange_end, Qt::Key_Return);
    }
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    THLItemTotalsSettings fTotals;
    TInvoiceItemRec fRow;
};

TEST_P(DateRangeEditWidget, MarchOfTheProjectSummedNamedAndPriced) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    auto form = Form();
    EXPECT_EQ(form->windowTitle(), "Abrechnungszeitraum");
    EXPECT_EQ(form->lbTitle->text(), "Abrechnungszeitraum erfassen");
    {
        // F1 and "Hilfe" open the dialog's page of the online manual.
        THLFakeShellOpen shell;
        const THLScopedShell scoped(shell);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QTest::keyClick(form->edItemname, Qt::Key_F1);
        form->btnHelp->click();
        ASSERT_EQ(shell.FOpened.size(), 2u);
        for (const std::string& page : shell.FOpened)
            EXPECT_TRUE(page.ends_with("/invoiceitems_daterange.htm")) << page;
    }
    EXPECT_FALSE(fRow.invoiceitem_nr.empty()) << "the row got its key";
    EXPECT_EQ(form->cbProject->project_nr(), kProject);

    TypeRange(*form, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    EXPECT_EQ(form->MinutesNeeded(), 90) << "still to be billed, the last day included";
    const std::string range = HLDaterangeText(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    EXPECT_EQ(HLDocS(form->edItemname->text()), range + " | Umbau");

    // All but those not to be billed.
    form->chkbxNurOffeneZeitstempel->click();
    EXPECT_EQ(form->MinutesNeeded(), 150) << "the billed one too, the one not to be billed listed as well";
    form->chkbxNurOffeneZeitstempel->click();
    EXPECT_EQ(form->MinutesNeeded(), 90);

    // 90 minutes for 150,00: 1,50 hours at 100,00, VAT 28,50.
    Retype(form->edTotal, "150,00");
    form->UpdateDateRangeState();
    EXPECT_TRUE(form->btnOK->isEnabled());
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fRow.quantity, 1.5);
    EXPECT_EQ(fRow.price, Currency::FromInt(100));
    EXPECT_EQ(fRow.total, Currency::FromInt(150));
    EXPECT_EQ(fRow.vat, Currency::FromDouble(28.5));
    EXPECT_EQ(fRow.daterange_minutesneeded, 90);
    EXPECT_EQ(fRow.daterange_from, EncodeDate(2026, 3, 1));
    EXPECT_EQ(fRow.daterange_till, EncodeDate(2026, 3, 31));
    EXPECT_EQ(fRow.daterange_project_nr, kProject);
    EXPECT_TRUE(fRow.daterange_onlyopen);
    EXPECT_TRUE(fRow.IsBillingPeriod());
    EXPECT_EQ(fRow.itemunitname, "Stunden");
    EXPECT_EQ(fRow.invoiceitemname, range + " | Umbau");
    EXPECT_FALSE(fRow.daterange_saved) << "the entries are bound when the invoice's lines are saved";
}

// A user who shows decimal hours saves a line of hours (no billing period) with its minutes, which still binds its
// time entries; without decimal times the line is the billing period.
TEST_P(DateRangeEditWidget, DecimalHoursSaveALineOfHours) {
    for (bool decimal : {true, false}) {
        SCOPED_TRACE(decimal);
        TInstalledDialogs<TQueuedDialogs> dialogs;
        fStart->WriteUserSettings(kUser, [&](TConfiguration& s) { s.TimesDecimal = decimal; });
        auto form = Form();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TypeRange(*form, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
        Retype(form->edTotal, "150,00");
        form->UpdateDateRangeState();
        form->btnOK->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(fRow.IsBillingPeriod(), !decimal);
        EXPECT_EQ(fRow.catalogitem_nr, decimal ? std::string(HLEmptyGuid) : std::string(kHLBillingPeriodCatalogitemNr));
        EXPECT_EQ(fRow.daterange_minutesneeded, 90);
        EXPECT_DOUBLE_EQ(fRow.quantity, 1.5);
    }
}

// "Summe (Netto)" typed key by key and left by Tab: an amount is shown and taken to the ten-thousandth as typed, never
// through a double; a text that does not read is answered, stays in the field, and the period is not taken.
TEST_P(DateRangeEditWidget, TheTypedTotalIsTakenExactlyOrRefused) {
    const struct {
        const char* Typed;
        std::int64_t Raw;  // ten-thousandths taken
        const char* Shown; // null: refused
    } cases[] = {
        {"1.234,56", 12345600, "1.234,56"},
        {"1,005", 10050, "1,005"},
        {"123.456.789.012,3456", 1234567890123456, "123.456.789.012,3456"},
        {"abc", 0, nullptr},
        {"1,00005", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TInstalledDialogs<TQueuedDialogs> dialogs;
        auto form = Form();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TypeRange(*form, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
        form->edTotal->setFocus();
        Retype(form->edTotal, c.Typed);
        QTest::keyClick(form->edTotal, Qt::Key_Tab);
        form->btnOK->click();
        if (c.Shown) {
            EXPECT_EQ(dialogs->Shown, std::vector<std::string>{});
            EXPECT_EQ(form->edTotal->text().toStdString(), c.Shown);
            EXPECT_EQ(form->result(), QDialog::Accepted);
            EXPECT_EQ(fRow.total.Raw(), c.Raw);
        } else {
            const std::string answer = std::string("\"") + c.Typed + "\" ist keine gültige Zahl.";
            EXPECT_TRUE(std::any_of(dialogs->Shown.begin(), dialogs->Shown.end(), [&](const std::string& shown) {
                return shown.find(answer) != std::string::npos;
            })) << testing::PrintToString(dialogs->Shown);
            EXPECT_EQ(form->edTotal->text().toStdString(), c.Typed) << "the field keeps what was typed";
            EXPECT_NE(form->result(), QDialog::Accepted);
            EXPECT_TRUE(form->isVisible());
        }
    }
}

TEST_P(DateRangeEditWidget, EmployeeTextWithoutDatesAndSaveAndNew) {
    fRow.project_nr.clear();
    auto form = Form();
    EXPECT_EQ(form->MinutesNeeded(), 210) << "all open entries of the client";
    form->cbUser->Setuser_nr(kOther);
    EXPECT_EQ(form->MinutesNeeded(), 30);
    EXPECT_EQ(HLDocS(form->edItemname->text()).rfind("Bernd Kurz | ", 0), 0u) << HLDocS(form->edItemname->text());

    std::vector<TInvoiceItemRec> periods;
    form->AddPeriod = [&](const TInvoiceItemRec& row) { periods.push_back(row); };
    form->UpdateDateRangeState();
    Retype(form->edTotal, "40");
    const std::string first = fRow.invoiceitem_nr;
    form->btnSaveAndNew->click();
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periods[0].invoiceitem_nr, first);
    EXPECT_EQ(periods[0].daterange_user_nr, kOther);
    EXPECT_EQ(form->lbTitle->text(), "Abrechnungszeitraum erfassen");
    EXPECT_EQ(form->edDaterange_start->text(), "");
    form->btnOK->click();
    EXPECT_NE(fRow.invoiceitem_nr, first) << "the row holds the next period";
}

TEST_P(DateRangeEditWidget, PeriodAddedToTheInvoiceBindsItsEntriesWhenSaved) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TDataBuilder(C()).Contact(kClient).Key(Id(8)).Name("Kontakt").Set("contacttype", 1).Insert();
    TfrmInvoiceEdit invoice(*C(), fUser, Sys());
    invoice.NewInvoice(kClient, kProject, Id(8));
    fRow.invoice_nr = invoice.InvoiceNr();
    {
        auto form = Form();
        TypeRange(*form, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
        Retype(form->edTotal, "150,00");
        form->btnOK->click();
    }
    TqdDocItemsPage& page = invoice.ItemsPage();
    page.ShowLines(false, 1031);
    ASSERT_EQ(page.Binding.AddRow(page.Core, fRow), fRow.invoiceitem_nr);
    const TInvoiceItemRec* focused = page.Binding.FocusedRow(page.Core);
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->IsBillingPeriod());
    EXPECT_TRUE(invoice.btnEditDateRange->isEnabled());
    dialogs->Answers = {HLDialogIdYes}; // mark them billed
    ASSERT_TRUE(invoice.SaveInvoice()) << testing::PrintToString(dialogs->Shown);
    const auto bound = [&](int nr) {
        THLDBParams p = Texts({{"nr", Id(nr)}});
        THLDBQueryPtr q = HLDBOpenSql(C(), "select invoiceitem_nr, state from times where times_nr = :nr", p, false);
        return std::pair{q->Fields(0).AsString(), static_cast<int>(q->Fields(1).AsInteger())};
    };
    EXPECT_EQ(bound(101), std::pair(fRow.invoiceitem_nr, 2));
    EXPECT_EQ(bound(102), std::pair(fRow.invoiceitem_nr, 2)) << "the last day included";
    EXPECT_EQ(bound(103).first, "") << "billed before";
    EXPECT_EQ(bound(104).first, "") << "not to be billed";
    EXPECT_EQ(bound(105).first, "") << "April";
}

TEST_P(DateRangeEditWidget, EditingKeepsTheRowsPeriod) {
    fRow.invoiceitem_nr = Id(77);
    fRow.invoiceitemname = "März";
    fRow.daterange_from = EncodeDate(2026, 3, 1);
    fRow.daterange_till = EncodeDate(2026, 3, 15);
    fRow.daterange_project_nr = kProject;
    auto form = Form();
    EXPECT_EQ(form->lbTitle->text(), "Abrechnungszeitraum bearbeiten");
    EXPECT_EQ(fRow.invoiceitem_nr, Id(77));
    EXPECT_EQ(form->edDaterange_start->text(), HLDocDay(EncodeDate(2026, 3, 1)));
    EXPECT_EQ(form->MinutesNeeded(), 60);
}

TEST(DateRangeMenu, Ranges) {
    const TDateTime today = EncodeDate(2026, 1, 14); // a Wednesday
    const struct {
        THLPeriodChoice Choice;
        TDateTime From, Till;
    } cases[] = {
        {THLPeriodChoice::All, 0, 0},
        {THLPeriodChoice::Today, today, today},
        {THLPeriodChoice::Yesterday, today - 1, today - 1},
        {THLPeriodChoice::ThisWeek, EncodeDate(2026, 1, 12), EncodeDate(2026, 1, 18)},
        {THLPeriodChoice::LastWeek, EncodeDate(2026, 1, 5), EncodeDate(2026, 1, 11)},
        {THLPeriodChoice::ThisMonth, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31)},
        {THLPeriodChoice::LastMonth, EncodeDate(2025, 12, 1), EncodeDate(2025, 12, 31)},
    };
    for (const auto& c : cases) {
        TDateTime from = -1, till = -1;
        HLPeriodChoiceRange(c.Choice, today, from, till);
        EXPECT_EQ(from, c.From) << static_cast<int>(c.Choice);
        EXPECT_EQ(till, c.Till) << static_cast<int>(c.Choice);
    }
}

} // namespace hl::test::daterangeedit
