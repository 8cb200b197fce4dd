// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the selection dialogs with the library installed on the fixture
// database: each opened as the program opens it, by the search button of a window's picker (or the entry of a
// window that chooses through it), and every enabled entry of its list and every enabled button, each in the dialog
// opened afresh, shows an effect. The export options likewise, as a list's export opens them.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "core/HLFuncsUserParams.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QDir>

namespace hl::test::library {
namespace {

// Shows the window as the program shows it and clicks the search button of its picker, as a user clicks it: the
// selection dialog behind the picker shows modally while the sweep works in it.
void ClickPicker(QWidget& window, THLCustomPicker* picker) {
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(picker) << window.objectName().toStdString();
    ASSERT_TRUE(picker->isVisible() && picker->isEnabled())
        << picker->metaObject()->className() << " visible " << picker->isVisible() << " enabled "
        << picker->isEnabled();
    picker->Button()->trigger();
}

// The time-entry dialog of Anna's hour of today on the main project, as the time-entry list opens it.
std::unique_ptr<TfrmTimeEdit> TimeEdit(Sweep& s) {
    THLTimestampDialogEnv env;
    env.Connection = s.Connection();
    env.Context = s.Context();
    env.Sys = &s.Sys();
    env.Settings = &s.Settings();
    auto form = std::make_unique<TfrmTimeEdit>(nullptr, env);
    EXPECT_TRUE(form->LoadData(Id(93)));
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// The project, the task of the entry: the project selection the library installs, the task selection.
void ProjectPicker(Sweep& s) {
    std::unique_ptr<TfrmTimeEdit> form = TimeEdit(s);
    ClickPicker(*form, form->cbProject);
}

void TodoPicker(Sweep& s) {
    std::unique_ptr<TfrmTimeEdit> form = TimeEdit(s);
    ClickPicker(*form, form->cbTodo);
}

// The project dialog of the main project, as the library opens it.
void WorkgroupPicker(Sweep& s) {
    std::unique_ptr<TfrmProjectEdit> form = s.OpenProjectDialog(true);
    ASSERT_TRUE(form);
    ClickPicker(*form, form->cbCreatedWorkgroup);
}

void ContactPicker(Sweep& s) {
    std::unique_ptr<TfrmProjectEdit> form = s.OpenProjectDialog(true);
    ASSERT_TRUE(form);
    ClickPicker(*form, form->cbMaincontact);
}

void UserPicker(Sweep& s) {
    std::unique_ptr<TfrmProjectEdit> form = s.OpenProjectDialog(true);
    ASSERT_TRUE(form);
    // the one in charge, on the page of the project's users
    form->show();
    ASSERT_TRUE(ShowPage(*form, "Mitarbeiter"));
    ClickPicker(*form, form->cbInCharge1);
}

void ClientPicker(Sweep& s) {
    std::unique_ptr<TfrmProjectEdit> form = s.OpenProjectDialog(true);
    ASSERT_TRUE(form);
    ClickPicker(*form, form->cbClient);
}

// The payment reminder of the client's invoice.
void InvoicePicker(Sweep& s) {
    TfrmInvoiceReminderEdit form(*s.Connection(), s.Me(), s.Sys(), s.Context());
    form.NewReminder(Id(86));
    ClickPicker(form, form.cbInvoice);
}

// The subject of the task dialog chooses a template.
void TemplatePicker(Sweep& s) {
    THLTodoDialogEnv env;
    env.Context = s.Context();
    env.Connection = s.Connection();
    TfrmTodoEdit form(nullptr, env);
    ASSERT_TRUE(form.OpenTask(Id(70), false));
    // the template chosen before: the selection opens on it
    form.edSubject->SetGuid(Id(72));
    ClickPicker(form, form.edSubject);
}

// The new invoice of the client adds the project items to bill: the selection of the open items.
void ProjectItemsSelection(Sweep& s) {
    TfrmInvoiceEdit form(*s.Connection(), s.Me(), s.Sys());
    form.OutputContext = s.Context(); // as its opener gives it
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    QCoreApplication::processEvents();
    auto* entry = form.findChild<QAction*>("actProjectItems");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
}

// The entry of the menu or its sub-menus whose caption holds the text; null when none has it.
QAction* FindEntry(const QList<QAction*>& entries, const QString& text) {
    for (QAction* a : entries) {
        if (a->isSeparator()) continue;
        if (a->text().remove('&').contains(text) && !a->menu()) return a;
        if (a->menu())
            if (QAction* inner = FindEntry(a->menu()->actions(), text)) return inner;
    }
    return nullptr;
}

// The history list of the client exports to Excel: the export options show first.
void ExportOptions(Sweep& s) {
    TqdHLHistoryList list(s.Me(), *s.Connection());
    list.Context = s.Context();
    list.Tree().Initialize(0);
    list.Definition().Filter.MasterClient_Nr = Id(5);
    list.Definition().Filter.FilterState = hlfshAll;
    list.resize(900, 400);
    list.show();
    ASSERT_TRUE(list.Read(Id(84)));
    // the user's settings, with the folder of an earlier export, not the desktop
    TInstalledUserParams settings(s.Me().UserNr);
    HLWriteUserParam("Exportoptions_" + list.Core().TreeGUID(), "exportpath",
                     Variant((QDir::tempPath() + "/Exporte/").toStdString()));
    FocusRow(list.Tree(), Id(84));
    std::unique_ptr<QMenu> menu(list.Tree().BuildMenu(list.Tree().List().BuildContextMenu(-1), nullptr));
    QAction* entry = FindEntry(menu->actions(), "Excel");
    ASSERT_TRUE(entry) << "no export entry";
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
}

const std::vector<TSweepRow>& PickerRows() {
    // the open project items first: the project list's entries in the project selection bill them
    static const std::vector<TSweepRow> rows = {
        {"Auswahl Leistungsposten", "", {}, 3, ProjectItemsSelection},
        {"Projekt wählen", "", {}, 3, ProjectPicker},
        {"Mitarbeiter wählen", "", {}, 3, UserPicker},
        {"Aufgabe wählen", "", {}, 3, TodoPicker},
        {"Arbeitsgruppe wählen", "", {}, 3, WorkgroupPicker},
        {"Kontakt wählen", "", {}, 3, ContactPicker},
        {"Kunde wählen", "", {}, 3, ClientPicker},
        {"Rechnung wählen", "", {}, 3, InvoicePicker},
        {"Aufgabenvorlage wählen", "", {}, 3, TemplatePicker},
        {"Exportoptionen", "", {}, 3, ExportOptions},
    };
    return rows;
}
const TSwept kPickerRowsSwept(&PickerRows);

class SweepPickers : public SweepOnRecords {
protected:
    void SetUp() override {
        SweepOnRecords::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // a task template of the main project, which the template selection lists
        THLDBParams p =
            THLDBParams::Texts({{"nr", Id(72)}, {"main", Id(21)}, {"anna", Id(1)}, {"none", std::string(HLEmptyGuid)}});
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, todocategory_nr, text, taskstate, "
             "istemplate, lastchange) values (:nr, :main, :anna, :anna, :none, 'Dach decken', 0, 1, :now)",
             p);
        Commit();
        // the connection of the logged-in user, as the login leaves it (its statements read her own records)
        C()->HLUserNr = fMe.UserNr;
    }
};

TEST_P(SweepPickers, EveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : PickerRows()) SweepRow(row);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepPickers, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
