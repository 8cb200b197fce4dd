// labels: ui sqlite
// The sweep through the dialogs with the library installed on the fixture database (HLDesktopLibrarySweep.h):
// every enabled button of the client, note, task, contact, time-entry, invoice, quote and payment-reminder dialogs,
// each clicked in a dialog made afresh, shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"

#include <QDialog>
#include <QPushButton>

namespace hl::test::library {
namespace {

// the windows this file sweeps
const TSwept kSwept({"Kunde", "Kontakt", "Zeiteintrag", "Notiz", "Aufgabe", "Rechnung", "Angebot",
                     "Zahlungserinnerung"});

// Adds no members of its own: the derived class gives these tests their own suite name, so the
// instantiation at the end runs them alone, while they still reach the fixture's fields and
// helpers.
class SweepDialogs : public Sweep {};

// Every enabled button of a dialog made afresh for each, clicked as a user clicks it.
TEST_P(SweepDialogs, EveryEnabledButtonShowsAnEffect) {
    // Make is a factory rather than a finished dialog, because the sweep needs a new one for each
    // button: a click may close the dialog or change its state.
    struct TDialog {
        std::string Name;
        std::function<std::unique_ptr<QDialog>()> Make;
    };
    // The names are the same eight strings as in kSwept, so a dialog added or renamed here needs
    // the same change there. The lambdas capture this for the fixture's connection and context and
    // must not outlive the test.
    const std::vector<TDialog> dialogs = {
        {"Kunde", [this]() -> std::unique_ptr<QDialog> { return OpenClientDialog(); }},
        {"Kontakt",
         [this]() -> std::unique_ptr<QDialog> {
             THLContactDialogEnvironment env;
             env.Context = fContext;
             env.Connection = C();
             auto form = std::make_unique<TfrmContactEdit>(env);
             // When the contact can't be opened, the form is destroyed on return and the caller
             // gets a null pointer instead of a half-filled dialog.
             if (!form->OpenContact(Id(6), Id(5))) return nullptr;
             return form;
         }},
        {"Zeiteintrag",
         [this]() -> std::unique_ptr<QDialog> {
             THLTimestampDialogEnv env;
             env.Connection = C();
             env.Context = fContext;
             env.Sys = &Sys();
             env.Settings = &Settings();
             // Handed over as constructed, with no record opened first, so there is no failure
             // path here.
             return std::make_unique<TfrmTimeEdit>(nullptr, env);
         }},
        {"Notiz",
         [this]() -> std::unique_ptr<QDialog> {
             auto form = std::make_unique<TfrmNoteEdit>(nullptr, *C(), fMe, fContext, nullptr);
             THLNoteEditArgs args;
             args.Note_Nr = Id(80);
             if (!form->Open(args)) return nullptr;
             return form;
         }},
        {"Aufgabe",
         [this]() -> std::unique_ptr<QDialog> {
             THLTodoDialogEnv env;
             env.Context = fContext;
             env.Connection = C();
             auto form = std::make_unique<TfrmTodoEdit>(nullptr, env);
             if (!form->OpenTask(Id(70), false)) return nullptr;
             return form;
         }},
        {"Rechnung",
         [this]() -> std::unique_ptr<QDialog> {
             auto form = std::make_unique<TfrmInvoiceEdit>(*C(), fMe, Sys());
             form->NewInvoice(Id(5), std::string(), Id(6));
             return form;
         }},
        {"Angebot",
         [this]() -> std::unique_ptr<QDialog> {
             auto form = std::make_unique<TfrmQuoteEdit>(*C(), fMe, Sys());
             form->NewQuote(Id(5), std::string(), Id(6));
             return form;
         }},
        {"Zahlungserinnerung",
         [this]() -> std::unique_ptr<QDialog> {
             // a reminder of a stored invoice of the client
             THLDBParams p = THLDBParams::Texts({{"nr", Id(40)}, {"client", Id(5)}, {"contact", Id(6)}});
             // This factory runs once per dialog made, but the invoice may be stored only once.
             // The first run counts 0 and inserts and commits the row; later runs count 1 and go
             // straight to the dialog.
             if (Count("select count(*) from invoices where invoice_nr = :nr", p) == 0) {
                 p.SetDateTime("due", EncodeDate(2026, 3, 16));
                 Exec("insert into invoices (invoice_nr, client_nr, contact_nr, invoicenumber, date_due, total, vat, "
                      "lastchange) values (:nr, :client, :contact, 'RE-40', :due, 100, 19, :now)",
                      p);
                 Commit();
             }
             auto form = std::make_unique<TfrmInvoiceReminderEdit>(*C(), fMe, Sys(), fContext);
             form->NewReminder(Id(40));
             return form;
         }},
    };
    // Shared by all the dialogs, so one failure message at the end can show the entries from the
    // whole sweep.
    std::vector<std::string> silent;
    // A fatal assertion inside SweepDialog leaves only that function; the macro makes it end this
    // test too, and the dialogs after it are then not swept.
    for (const TDialog& d : dialogs) ASSERT_NO_FATAL_FAILURE(SweepDialog(d.Name, d.Make, silent));
    // Guards against an empty pass: a sweep that clicked nothing would also leave silent empty.
    // Five triggered buttons still fail, six are enough.
    EXPECT_GT(fTriggered, 5);
    EXPECT_EQ(silent, std::vector<std::string>());
}

// "Starten" in the task dialog saves the task and starts its project with the task for the user.
TEST_P(SweepDialogs, TheTaskDialogsStartStartsTheTask) {
    THLTodoDialogEnv env;
    env.Context = fContext;
    env.Connection = C();
    TfrmTodoEdit form(nullptr, env);
    ASSERT_TRUE(form.OpenTask(Id(70), false));
    // isVisible is true only once the window itself is shown, and click does nothing on a disabled
    // button, hence the checks before the click.
    form.show();
    ASSERT_TRUE(form.btnStartTodo->isVisible());
    ASSERT_TRUE(form.btnStartTodo->isEnabled());
    // Must be set before the click, since click runs the connected slots before it returns and a
    // question raised there needs its answer ready.
    fDialogs->Answer = HLDialogIdYes;
    form.btnStartTodo->click();
    // Expects exactly one row: 0 means nothing was started, 2 a double start. Rows with storniert
    // set don't count. On failure the captions of the dialogs are printed.
    EXPECT_EQ(Rows("select count(*) from times where todo_nr = :nr and storniert is null", Id(70)), 1)
        << ::testing::PrintToString(fDialogs->Captions());
}

// The name generator ignores its parameter, which works for a single value only: a second kind
// would get the same test name, and GoogleTest rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Kinds, SweepDialogs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
