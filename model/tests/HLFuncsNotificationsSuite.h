/*
 * Runs the invoice payment, project notification and task template functions against a real
 * database and reads the stored columns back with SQL. The outside world is replaced by lambdas:
 * payment prompts are answered from a case table and composed mails are collected in the fixture
 * instead of being sent. One invoice, inserted during set-up, carries the whole payment test, so
 * its steps build on each other and their order matters.
 */
#pragma once
// Project notifications, tasks from templates and invoice payment states on a database at the program's level.
#include "data/HLConfigUser.h"
#include "model/HLFuncsNotifications.h"
#include "model/tests/HLFuncsProjectOpsFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <optional>
#include <string>
#include <vector>

namespace hl::test::timemeasure {

class Notifications : public ProjectOps {
protected:
    void SetUp() override {
        ProjectOps::SetUp();
        // A fatal failure or skip in the base set-up just returns from that function, so without
        // this check the insert below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).Invoice(kClient).Key(kInvoice).Name("März").Insert();
    }
    // The -1 passed here matches no amount the tests expect, which keeps it distinct from an
    // unpaid 0.
    Currency Paid() {
        return HLDBOpenSQLFieldValue(C(), "select payment_received from invoices where invoice_nr = :i",
                                     P({{"i", Variant(kInvoice)}}), std::string(), Currency::FromInt(-1), true);
    }
    // The column name becomes part of the SQL text because a name can't be bound as a parameter;
    // pass literals. The tests take 0 to mean that no date is set.
    TDateTime InvoiceDate(const char* column) {
        return HLDBOpenSQLFieldValue(C(), std::string("select ") + column + " from invoices where invoice_nr = :i",
                                     P({{"i", Variant(kInvoice)}}), std::string(), TDateTime(0), true);
    }
    // The returned function captures the fixture and must not outlive it. Its true reports the
    // mail as handed over.
    THLNotificationHandOff Recorder() {
        return [this](const THLNotificationMail& m) {
            Sent.push_back(m);
            return true;
        };
    }
    // Grows with each recorded mail within a test; googletest builds a new fixture per test, so it
    // starts empty.
    std::vector<THLNotificationMail> Sent;
};

TEST_P(Notifications, PaymentStatesOfAnInvoice) {
    const Currency amount = Currency::FromDouble(120.5);
    const struct {
        const char* Name;
        std::optional<double> Entered; // none: the amount cancelled
        TDateTime EnteredDay;          // 0: the date cancelled
        bool Result;
        double Paid;
        TDateTime PaidOn;
        // Expected prompts in order, as caption, prompt, offered value and, for amounts, the
        // locale number. Amounts appear raw, scaled by 10000: 120.5 gives 1205000. The offered day
        // is the one passed to the call, 1 March 2026.
        std::vector<std::string> Asked;
    } cases[] = {
        {"paid in full on a day",
         120.5,
         EncodeDate(2026, 3, 5),
         true,
         120.5,
         EncodeDate(2026, 3, 5),
         {"Rechnung bezahlt|Betrag bezahlt|1205000|1031", "Rechnung bezahlt|Bezahlt am|01.03.2026"}},
        {"paid in part",
         100,
         EncodeDate(2026, 3, 6),
         true,
         100,
         EncodeDate(2026, 3, 6),
         {"Rechnung bezahlt|Betrag bezahlt|1205000|1031", "Rechnung bezahlt|Bezahlt am|01.03.2026"}},
        {"paid more: no date asked",
         130,
         EncodeDate(2026, 3, 6),
         true,
         130,
         0,
         {"Rechnung bezahlt|Betrag bezahlt|1205000|1031"}},
        {"the date cancelled keeps the amount",
         50,
         0,
         true,
         50,
         0,
         {"Rechnung bezahlt|Betrag bezahlt|1205000|1031", "Rechnung bezahlt|Bezahlt am|01.03.2026"}},
        {"the amount cancelled", std::nullopt, 0, false, 0, 0, {"Rechnung bezahlt|Betrag bezahlt|1205000|1031"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one row. Without this reset the cancelled amount would find the 50
        // stored by the case before it and not the expected 0.
        Exec("update invoices set payment_received = 0, date_payed = null where invoice_nr = :i",
             P({{"i", Variant(kInvoice)}}));
        std::vector<std::string> asked;
        THLPaymentInputs inputs;
        // The value comes in as the suggestion and goes out as the answer, so it has to be
        // recorded before it is overwritten.
        inputs.Amount = [&](const std::string& caption, const std::string& prompt, Currency& value, int lcid) {
            asked.push_back(caption + "|" + prompt + "|" + std::to_string(value.Raw()) + "|" + std::to_string(lcid));
            if (!c.Entered) return false;
            value = Currency::FromDouble(*c.Entered);
            return true;
        };
        inputs.Date = [&](const std::string& caption, const std::string& prompt, TDateTime& day) {
            asked.push_back(caption + "|" + prompt + "|" + DateToStr(day));
            day = c.EnteredDay;
            return c.EnteredDay != 0;
        };
        // A cancelled amount makes the call return false and stores nothing, while a cancelled
        // date still returns true and keeps the amount. With 130 against 120.5 the date prompt is
        // skipped and the date stays 0; the exact 120.5 still asks for it.
        EXPECT_EQ(SetInvoicePaymentReceived(Ops(), kInvoice, EncodeDate(2026, 3, 1), amount, 1031, inputs), c.Result);
        EXPECT_EQ(Paid(), Currency::FromDouble(c.Paid));
        EXPECT_EQ(InvoiceDate("date_payed"), c.PaidOn);
        EXPECT_EQ(asked, c.Asked);
    }
    ASSERT_TRUE(ClearInvoicePayment(Ops(), kInvoice));
    EXPECT_EQ(Paid(), Currency());
    // The answer stays No for the rest of the test. With true as last argument the refusal leaves
    // the invoice uncancelled; the later calls pass false and succeed despite the No, so they
    // don't depend on the answer.
    fDialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(CancelInvoice(Ops(), kInvoice, true));
    EXPECT_EQ(InvoiceDate("date_canceled"), 0);
    ASSERT_TRUE(CancelInvoice(Ops(), kInvoice, false));
    EXPECT_EQ(InvoiceDate("date_canceled"), Date());
    ASSERT_TRUE(UncancelInvoice(Ops(), kInvoice, false));
    EXPECT_EQ(InvoiceDate("date_canceled"), 0);
    ASSERT_TRUE(SetInvoicePrinted(Ops(), kInvoice, EncodeDate(2026, 3, 2)));
    EXPECT_EQ(InvoiceDate("date_printed"), EncodeDate(2026, 3, 2));
    // The apostrophe must come back unchanged from the database.
    ASSERT_TRUE(SetInvoiceComment(Ops(), kInvoice, "Kunde's Zahlung"));
    EXPECT_EQ(Text("select comment from invoices where invoice_nr = :i", P({{"i", Variant(kInvoice)}})),
              "Kunde's Zahlung");
    EXPECT_FALSE(SetInvoiceComment(Ops(), "' or 1=1 --", "x"));
}

TEST_P(Notifications, AStateChangeNotificationCarriesTheProjectsFigures) {
    Exec("update projects set notifyonstatechange = 1, notifyonstatechangerecepients = 'chef@example.org', "
         "notifyonstatechangetext = 'Hallo,\r\n%text%\r\nGruß', state = 3, progress = 80, minutesneeded = 90 where "
         "project_nr = :p",
         P({{"p", Variant(kMain)}}));
    ASSERT_TRUE(NotifyProjectStateChange(Ops(), Config(), kMain, "", "Fertig", Recorder()));
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].Recipients, "chef@example.org");
    EXPECT_EQ(Sent[0].Subject, "Horalog Benachrichtigung");
    const std::string& body = Sent[0].Body;
    // Searching backwards from position 0 can match just at the start, so this is a prefix check:
    // the template's text before %text% stays in front of the composed lines.
    EXPECT_EQ(body.rfind("Hallo,\r\n", 0), 0u);
    for (const char* part : {"Kunde: Kunde\r\n", "Status: Abgeschlossen\r\n", "Fortschritt: 80%\r\n",
                             "Benutzer: Ich Selbst\r\n", "Grund: Fertig\r\n"})
        EXPECT_NE(body.find(part), std::string::npos) << part << " in " << body;
    EXPECT_EQ(body.find("Geschätzt"), std::string::npos) << "no estimate, no line";
    EXPECT_FALSE(NotifyProjectProgress(Ops(), Config(), kMain, "", "", Recorder())) << "progress is not asked for";
    // A template without the marker comes back as it is; the composed text is not appended.
    EXPECT_EQ(HLProjectNotificationBody("TEXT", "ohne Marke", Config()), "ohne Marke");
}

TEST_P(Notifications, WithoutRecipientsOrClientTheComposedTextStillGoesOut) {
    Exec("update projects set notifyonprogress = 1, client_nr = :e where project_nr = :p",
         P({{"p", Variant(kOther)}, {"e", Variant(std::string(HLEmptyGuid))}}));
    ASSERT_TRUE(NotifyProjectProgress(Ops(), Config(), kOther, "", "", Recorder()));
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_TRUE(Sent[0].Recipients.empty());
    EXPECT_FALSE(Sent[0].ClientReport);
    EXPECT_NE(Sent[0].Body.find("Projekt: "), std::string::npos);
    Exec("update projects set client_nr = :c where project_nr = :p",
         P({{"p", Variant(kOther)}, {"c", Variant(kClient)}}));
    ASSERT_TRUE(NotifyProjectProgress(Ops(), Config(), kOther, "bericht.pdf", "", Recorder()));
    // The first mail is still in the list, so the newest one is examined. Client and report file
    // name both changed since the first call.
    EXPECT_TRUE(Sent.back().ClientReport) << "a client without recipients gets the report";
}

TEST_P(Notifications, TasksComeFromATemplateGroup) {
    const std::string group = Id(650);
    TDataBuilder(C()).Row("todogroups", "todogroup_nr").Key(group).Now("lastchange").Insert();
    Exec("update todo set istemplate = 1, todogroup_nr = :g where todo_nr in (:a, :b)",
         P({{"g", Variant(group)}, {"a", Variant(kTask)}, {"b", Variant(kTask2)}}));
    // The project may already own tasks, so the test compares the growth: two templates in the
    // group, two new tasks.
    const int before = Live("todo", "project_nr", kOther);
    ASSERT_TRUE(CreateTasksFromTemplate(Ops(), group, kOther, kBen));
    EXPECT_EQ(Live("todo", "project_nr", kOther), before + 2);
    EXPECT_EQ(Count("select count(*) from todo where project_nr = :p and istemplate = 0 and user_nr = :u",
                    P({{"p", Variant(kOther)}, {"u", Variant(kBen)}})),
              2);
    // A key other than the group's is accepted as the source too, here with an empty user; an
    // empty source key is refused.
    ASSERT_TRUE(CreateTasksFromTemplate(Ops(), kTask3, kMain, ""));
    EXPECT_EQ(Live("todo", "project_nr", kMain), 1);
    EXPECT_FALSE(CreateTasksFromTemplate(Ops(), "", kMain, ""));
}

} // namespace hl::test::timemeasure
