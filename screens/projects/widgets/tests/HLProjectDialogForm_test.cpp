// labels: postgres sqlite ui
// The project dialog on a new SQLite database: a typed name enables saving and the save-without-closing button
// writes it, a click on a link of the overview page reaches the host with its table word and record number, and a
// rebuilt overview keeps the place scrolled to, the users tab edits estimate and progress, a new project is saved
// before a tab with a list opens; the project button of the time-entry dialog opens this dialog; the client button
// runs the linked client dialog, a person in charge chosen is assigned, "Neue Aufgabe" opens the task dialog for the
// selected user, and F1 opens the active tab's help topic. The workgroup cases run on PostgreSQL, whose database
// has a workgroup mode.
#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/qdHLQuoteTree.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/reports/HLRPAnalytics.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsRtf.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLObjectsNotes.h"
#include "screens/projects/HLProjectUsers.h"
#include "screens/projects/widgets/tests/HLProjectDialogFormFixture.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdColorPickerButton.h"
#include "ui/components/qdEdits.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <fstream>
#include <tuple>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace hl::test::projectdialogform {

// The description is formatted text: a plain stored text is shown as it is and stays unchanged until edited; typed
// text is stored as RTF and shown again on the next opening.
// The dialog's workgroup cases, on a kind that has a workgroup mode (SQLite never has one).
class ProjectDialogFormWorkgroups : public ProjectDialogForm {
protected:
    // The workgroups module on and the database's mode, as the program reads them at connect; whether in force.
    bool WriteWorkgroups(THLWorkgroupMode mode) {
        fStart->WriteWorkgroups(true, mode);
        // Compares the settings the program holds after the write with the mode asked for. A
        // database that does not take the mode therefore fails the caller's ASSERT_TRUE at once,
        // and not later with a puzzling hidden tab.
        return Sys().WorkgroupMode == mode;
    }
};

// The round trip of the description through two dialogs: the first shows plain text, gets some
// words typed and saves, the second reads the result back. The save button serves as the sign of a
// change: off after opening, on after typing, off again in the second dialog although the stored
// text is now RTF and no longer plain.
TEST_P(ProjectDialogForm, DescriptionIsStoredAsRichText) {
    const THLDBParams p = THLDBParams::Texts({{"p", Id(21)}});
    Exec("update projects set comment = 'Erster Stock' where project_nr = :p", p);
    Commit();
    {
        // The first dialog lives in a block of its own, so it is destroyed before the row is
        // checked and the second dialog opens. What the second one shows has thus been read from
        // the database.
        TfrmProjectEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.Open(Id(21)));
        form.show();
        EXPECT_EQ(form.edRichViewText->toPlainText().toStdString(), "Erster Stock");
        EXPECT_FALSE(form.btnSave->isEnabled()) << "nothing changed yet";
        form.edRichViewText->setFocus();
        // The keys go in where the cursor stands. The expected "Erster Stock und Keller" needs it
        // at the end of the text once the editor has the focus, and the leading space is part of
        // what is typed.
        QTest::keyClicks(form.edRichViewText, " und Keller");
        ASSERT_TRUE(form.btnSave->isEnabled());
        QTest::mouseClick(form.btnSave, Qt::LeftButton);
    }
    const std::string stored = Text("select comment from projects where project_nr = :p", p);
    // rfind with start position 0 can match at the very beginning only, so this is a "starts with"
    // check: it gives 0 for a text that begins with the RTF header and npos for every other one.
    EXPECT_EQ(stored.rfind("{\\rtf", 0), 0u) << stored;
    // The text is compared after the conversion to plain text, so the test does not depend on the
    // fonts and formatting codes the editor writes into the RTF.
    EXPECT_EQ(RtfToPlainText(stored), "Erster Stock und Keller");
    TfrmProjectEdit again(nullptr, fEnv);
    ASSERT_TRUE(again.Open(Id(21)));
    again.show();
    EXPECT_EQ(again.edRichViewText->toPlainText().toStdString(), "Erster Stock und Keller");
    EXPECT_FALSE(again.btnSave->isEnabled()) << "read back unchanged";
}

// Follows one change through the dialog: typing switches the save button on and marks the title,
// the save writes the row, and the button goes off again while the window stays open.
TEST_P(ProjectDialogForm, TypedNameIsSaved) {
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    EXPECT_FALSE(form.btnSave->isEnabled()) << "nothing changed yet";
    // The stored name is selected first, so the typed keys replace "Neubau". Without it they would
    // be inserted into the old name and the comparisons below would fail.
    form.edProjectname->selectAll();
    QTest::keyClicks(form.edProjectname, "Neubau Sued");
    EXPECT_TRUE(form.btnSave->isEnabled());
    // Only the end of the title is compared: the name as typed and the " (*)" that stands for
    // changes not yet saved. What the title says before the name is left open.
    EXPECT_TRUE(form.windowTitle().endsWith("Neubau Sued (*)")) << form.windowTitle().toStdString();
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(Text("select projectname from projects where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}})),
              "Neubau Sued");
    EXPECT_FALSE(form.btnSave->isEnabled()) << "saved and shown again";
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
}

// The bell buttons beside the planned dates: each enabled while its date is set; the lead time chosen in its list is
// written with the project (text, due date, purpose), and "< keine >" takes the reminder back.
TEST_P(ProjectDialogForm, RemindersOfThePlannedDatesAreSaved) {
    const TDateTime start = EncodeDate(2027, 3, 1), end = EncodeDate(2027, 6, 30);
    THLDBParams p = THLDBParams::Texts({{"p", Id(21)}});
    // Only the start date is put into the database; the end date is set later in the open dialog.
    // The case so covers both ways a button becomes enabled: by a date read with the project and
    // by one entered by hand.
    p.SetDateTime("d", start);
    Exec("update projects set startdate = :d where project_nr = :p", p);
    Commit();
    System([](TSysConfiguration& s) { s.ModuleActiveReminders = true; });
    Grant(hlrights::NewReminder);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.btnReminderStart->isVisible());
    EXPECT_TRUE(form.btnReminderStart->isEnabled());
    EXPECT_FALSE(form.btnReminderEnd->isEnabled()) << "no end date";
    // Picks an entry of a button's list by its caption. The comma expression triggers the action
    // and then yields true. When no entry has the caption the result is false, so the ASSERT_TRUE
    // around the call reports a renamed or missing entry.
    const auto choose = [](TqdHLButtonReminder* button, const std::string& caption) {
        // A menu sends this signal just before it opens. The list is not opened here, so the
        // signal is emitted by hand before the actions are read, and whatever is connected to it
        // has run by then.
        emit button->List().aboutToShow();
        for (QAction* a : button->List().actions())
            if (a->text().toStdString() == caption) return a->trigger(), true;
        return false;
    };
    ASSERT_TRUE(choose(form.btnReminderStart, HLReminderLeadTimeText(15)));
    form.edDateEnd->SetDate(end);
    ASSERT_TRUE(form.btnReminderEnd->isEnabled()) << "the end date is set";
    ASSERT_TRUE(choose(form.btnReminderEnd, HLReminderLeadTimeText(1440)));
    ASSERT_TRUE(form.btnSave->isEnabled());
    QTest::mouseClick(form.btnSave, Qt::LeftButton);

    // id, purpose, due date and lead time of each stored reminder
    const auto stored = [&](int id) {
        // Sums up a stored reminder in one line, so that a single comparison covers all its parts.
        // It gives "none" when the query finds no row or the record cannot be read. The condition
        // "storniert is null" leaves cancelled rows out, so a reminder that was only marked as
        // cancelled counts as none too.
        THLObjectReminderDB reminder(C());
        const std::string nr =
            Text("select reminder_nr from reminders where object_nr = :p and id = :i and storniert is null",
                 THLDBParams::Texts({{"p", Id(21)}, {"i", std::to_string(id)}}));
        if (nr.empty() || reminder.ReadFromDB(nr) != 0) return std::string("none");
        const THLReminderData& r = reminder.fields;
        // The lead time is a TDateTime, which counts in days, so it is turned back into minutes:
        // the 1440 chosen above is one whole day. When the object text lacks the project's name, "
        // ?" is appended and the comparison fails visibly.
        return r.tablename + " " + r.comment + " " + FormatDateTime("yyyy-mm-dd", r.date_due) + " " +
               std::to_string(DateTimeToMinutes(r.leadtime)) +
               (r.objecttext.find("Neubau") != std::string::npos ? "" : " ?");
    };
    // The id tells the two reminders of one project apart: 1 belongs to the start date and 2 to
    // the end date. The line reads as table, purpose, due date and minutes, so "15" at the end is
    // the lead time chosen for the start.
    EXPECT_EQ(stored(1), "projects Projekt beginnt 2027-03-01 15");
    EXPECT_EQ(stored(2), "projects Projekt endet 2027-06-30 1440");

    // Done in the same dialog after the first save, so the reminder taken back is one that is
    // already stored. The reminder of the end date is compared again to show that the second save
    // leaves it alone.
    ASSERT_TRUE(choose(form.btnReminderStart, "< keine >"));
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(stored(1), "none") << "switched off";
    EXPECT_EQ(stored(2), "projects Projekt endet 2027-06-30 1440");
}

// An end date before the start date stops the save without a message: the dialog goes to the first page and puts
// the focus on the end date, so the user sees what to correct; nothing is written.
TEST_P(ProjectDialogForm, AnEndBeforeTheStartIsFocused) {
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    // QApplication::focusWidget() reports the focus of the active window only. Without this call
    // the focus check at the end could find no widget at all, however the dialog behaves.
    QApplication::setActiveWindow(&form);
    // The time stamp of the row serves as the mark of an untouched project: it is read before the
    // attempt and must be the same after it.
    const std::string before =
        Text("select lastchange from projects where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}}));
    form.edDateStart->SetDate(EncodeDate(2027, 3, 1));
    form.edDateEnd->SetDate(EncodeDate(2027, 2, 1));
    // Another page and another field get the page and the focus first. Finding tsGeneral and the
    // end date afterwards therefore shows what the refused save did and not just where the dialog
    // stood before.
    form.pcMain->setCurrentWidget(form.tsCharges);
    form.edProjectname->setFocus();
    ASSERT_TRUE(form.btnSave->isEnabled());
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(form.pcMain->currentWidget(), form.tsGeneral);
    const QWidget* focus = QApplication::focusWidget();
    // The date picker may pass the focus on to a widget inside it, so a descendant of edDateEnd is
    // accepted as well. The null check comes first because focusWidget() may return no widget.
    EXPECT_TRUE(focus && (focus == form.edDateEnd || form.edDateEnd->isAncestorOf(focus)));
    EXPECT_TRUE(fDialogs->Shown.empty()) << "no message";
    EXPECT_EQ(Text("select lastchange from projects where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}})),
              before);
}

// Two buttons that fill in values for the user: one adds up the estimates of the project's tasks,
// the other puts the addresses of picked users into a notification's recipients.
TEST_P(ProjectDialogForm, ButtonsOfEstimateAndRecipients) {
    // Two of the six tasks get 60 minutes each and the others keep no estimate. The sum is 120
    // minutes, which the dialog shows in hours as 2.0.
    Exec("update todo set minutesestimated = 60 where todo_nr in (:a, :b)",
         THLDBParams::Texts({{"a", Id(70)}, {"b", Id(71)}}));
    Exec("update users set email = 'anna@example.org' where user_nr = :u", THLDBParams::Texts({{"u", Id(1)}}));
    Commit();
    // Stands in for the user picker and returns Anna without opening a window. It is set before
    // the form is constructed, because the form receives its environment there.
    fEnv.PickUsers = [this](const std::string&, const std::string&, bool) { return std::vector<std::string>{Id(1)}; };
    Grant(hlrights::ViewEstimates, hlrights::ChangeProjectProgress);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.btnCalcEstimateFromTodos->isVisible()) << "tasks module and the right to see tasks";
    // The click runs through to its end before the next statement, including a question asked on
    // the way, so the Yes has to be in the queue beforehand.
    fDialogs->Answers = {HLDialogIdYes};
    QTest::mouseClick(form.btnCalcEstimateFromTodos, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(form.edMinutesEstimated->value(), 2.0) << "the two tasks' hours";
    EXPECT_TRUE(form.btnSave->isEnabled());
    form.chkbxNotify[0]->setChecked(true);
    ASSERT_TRUE(form.btnAddRecipients[0]->isEnabled());
    // click() needs the button to be enabled but not visible. The test has not turned to the page
    // of the notifications, so a mouse event sent to a position on the screen would not do here.
    form.btnAddRecipients[0]->click();
    // The address must arrive twice: in the text of the box, which the user sees, and in the
    // presenter's inputs. Checking just the box would miss a value that is shown but not passed
    // on.
    EXPECT_EQ(form.cbNotifyEmail[0]->currentText().toStdString(), "anna@example.org");
    EXPECT_EQ(form.Presenter().Inputs.Recipients[0], "anna@example.org");
}

// Covers the overview page in two parts: clicked links are split and handed to the host, and
// RefreshOverview builds the page again without losing the scroll position.
TEST_P(ProjectDialogForm, OverviewLinksAndScrollPosition) {
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    std::string table, nr;
    form.OnOverviewLink = [&](const std::string& t, const std::string& n) {
        table = t;
        nr = n;
    };
    form.resize(900, 500);
    form.show();
    form.pcMain->setCurrentWidget(form.tsOverview);
    // The fixture writes six tasks while the page lists the latest five, hence the 5 in the
    // heading.
    ASSERT_TRUE(form.hvOverview->toPlainText().contains("Letzte Aufgaben (5)"));
    EXPECT_TRUE(form.hvOverview->toHtml().contains("<a href=\"todo;{"))
        << "the cells' links are anchors the browser follows";
    emit form.hvOverview->anchorClicked(QUrl(QString::fromStdString("todo;" + Id(72))));
    EXPECT_EQ(table, "todo");
    EXPECT_EQ(nr, Id(72));
    // The part after the semicolon is not a record number here. The handler would overwrite nr if
    // it were called, so nr still holding the key of the previous link shows that it was not.
    emit form.hvOverview->anchorClicked(QUrl("todo;' or 1=1"));
    EXPECT_EQ(nr, Id(72)) << "a link without a record number is ignored";
    form.hvOverview->setFixedHeight(120); // a page taller than the browser
    // The new height takes effect on the scroll bar's range only when the pending layout events
    // have run. Without this the maximum read next could still be that of the taller browser.
    QApplication::processEvents();
    QScrollBar* bar = form.hvOverview->verticalScrollBar();
    // A guard for the check below: with a range near zero, half of it would be the top of the
    // page, and a page that jumps back to the top would pass unnoticed.
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(bar->maximum() / 2);
    const int position = bar->value();
    form.RefreshOverview();
    EXPECT_EQ(bar->value(), position);
}

// An empty key opens the dialog for a new project. Turning to a tab with a list asks first whether
// to save; the case answers No and then Yes and compares where the dialog ends up.
TEST_P(ProjectDialogForm, NewProjectIsSavedBeforeAListTab) {
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(std::string()));
    form.show();
    QTest::keyClicks(form.edProjectname, "Anbau");
    fDialogs->Answers = {HLDialogIdNo};
    form.pcMain->setCurrentWidget(form.tsOverview);
    EXPECT_EQ(form.pcMain->currentWidget(), form.tsGeneral) << "declined: the tab stays";
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    fDialogs->Answers = {HLDialogIdYes};
    form.pcMain->setCurrentWidget(form.tsOverview);
    EXPECT_EQ(form.pcMain->currentWidget(), form.tsOverview);
    // The test has no key of its own for the new project, so it takes the one in the presenter's
    // record. The name found under that key proves that the row was written before the tab opened.
    EXPECT_EQ(Text("select projectname from projects where project_nr = :p",
                   THLDBParams::Texts({{"p", form.Presenter().Record().project_nr}})),
              "Anbau");
}

// Edits cells of the users list through its model, the way an editor in the cell hands its text
// over, and compares three things after each step: the return value, the stored column and the
// text shown.
TEST_P(ProjectDialogForm, UsersTabEditsTheAssignment) {
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         THLDBParams::Texts({{"nr", Id(60)}, {"p", Id(21)}, {"u", Id(1)}}));
    Commit();
    Grant(hlprojectusersrights::SeeUsersOfCompany, hlrights::AssignProjectToUser);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    form.pcMain->setCurrentWidget(form.tsUsers);
    TqdHLTreeModel& model = form.vtvUsers->Model();
    ASSERT_EQ(model.rowCount(), 1);
    const auto text = [&](int column) { return model.data(model.index(0, column)).toString().toStdString(); };
    const auto edit = [&](int column, const char* value) {
        // The cell is made the current one before the value is set, as it would be when a user
        // edits it. The result of setData tells whether the model accepted the text.
        form.vtvUsers->View()->setCurrentIndex(model.index(0, column));
        return model.setData(model.index(0, column), QString(value), Qt::EditRole);
    };
    const auto stored = [this](const char* column) {
        // The column's name is joined into the statement because a bound parameter can stand for a
        // value but not for a column. The names come from the literals in this test.
        return Count(std::string("select ") + column + " from userprojects where userproject_nr = :p",
                     THLDBParams::Texts({{"p", Id(60)}}));
    };
    // The same value in its three forms: "55" is typed, the number 55 is stored and "55%" is
    // shown.
    EXPECT_TRUE(edit(hlcolupProgress, "55"));
    EXPECT_EQ(stored("progress"), 55);
    EXPECT_EQ(text(hlcolupProgress), "55%");
    // One above the upper limit. A refusal has to leave no trace: setData returns false, the
    // column stays at 55, the cell shows "55%" again, and a message names the allowed range.
    EXPECT_FALSE(edit(hlcolupProgress, "101"));
    EXPECT_EQ(stored("progress"), 55) << "refused";
    EXPECT_EQ(text(hlcolupProgress), "55%") << "the refused text is undone";
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("zwischen 0 und 100%"), std::string::npos);
    // The cell takes hours while the column holds minutes: 2 becomes 120.
    EXPECT_TRUE(edit(hlcolupMinutesEstimated, "2"));
    EXPECT_EQ(stored("minutesestimated"), 120);
    EXPECT_FALSE(edit(hlcolupLastname, "Anders"));
    EXPECT_EQ(text(hlcolupLastname), " ") << "other columns are not edited";
    // F2 on the progress cell opens its editor
    form.vtvUsers->View()->setCurrentIndex(model.index(0, hlcolupProgress));
    form.vtvUsers->View()->setFocus();
    QTest::keyClick(form.vtvUsers->View(), Qt::Key_F2);
    EXPECT_TRUE(form.vtvUsers->View()->Editing());
    // the toolbar of the list offers the assigning with its right
    QStringList buttons;
    // The toolbar may also hold actions that are hidden for lack of a right, so only the visible
    // ones are collected before the caption is looked for.
    for (const QAction* a : form.vtvUsers->Toolbar()->actions())
        if (a->isVisible()) buttons << a->text();
    EXPECT_TRUE(buttons.contains("Mitarbeiter zuordnen")) << buttons.join(",").toStdString();
}

// Uses three dialogs in turn: the first tries the keys and is closed on the users tab with a new
// size, the second must come back with that tab and size, and the third, for a new project, must
// ignore the remembered tab.
TEST_P(ProjectDialogForm, KeysAndTheRememberedTab) {
    TqdMemIniFile params;
    params.WriteString("Config", "Started", "1");
    // The store is registered by its address and stays registered for the whole program, while
    // params is a local of this test. It must be taken out again before the test returns, which
    // the last two lines do; otherwise a later case would use a destroyed object.
    SetHLUserParamStore(&params);
    SetHLUserParamUserNumberSource([this] { return Id(1); });
    Grant(hlprojectusersrights::SeeUsersOfCompany);
    {
        TfrmProjectEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.Open(Id(21)));
        form.show();
        form.edProjectname->setFocus();
        form.edProjectname->selectAll();
        QTest::keyClicks(form.edProjectname, "Anbau");
        // The key is sent to the field that has the focus and not to the dialog, so the shortcut
        // must work while the user is typing in the name.
        QTest::keyClick(form.edProjectname, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Text("select projectname from projects where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}})),
                  "Anbau")
            << "Ctrl+S saves without closing";
        EXPECT_TRUE(form.isVisible());
        form.pcMain->setCurrentWidget(form.tsUsers);
        EXPECT_EQ(form.vtvUsers->Model().rowCount(), 0);
        // The assignment is written past the open dialog, whose list therefore still shows no row.
        // It can appear only when the tab is read again, which makes the count of 1 after F5
        // meaningful.
        Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
             THLDBParams::Texts({{"nr", Id(60)}, {"p", Id(21)}, {"u", Id(1)}}));
        Commit();
        QTest::keyClick(&form, Qt::Key_F5);
        EXPECT_EQ(form.vtvUsers->Model().rowCount(), 1) << "F5 reads the active tab again";
        form.resize(900, 600);
        // Closing without saving is enough: the tab and the size are the user's settings and not
        // part of the project. The end of the block then destroys the dialog before the next one
        // reads them.
        form.reject();
    }
    TfrmProjectEdit again(nullptr, fEnv);
    ASSERT_TRUE(again.Open(Id(21)));
    EXPECT_EQ(again.pcMain->currentWidget(), again.tsUsers) << "the tab last used";
    EXPECT_EQ(again.size(), QSize(900, 600));
    // The store still holds the users tab at this point, so starting on the first tab is a
    // decision made for new projects and not the effect of an empty store.
    TfrmProjectEdit fresh(nullptr, fEnv);
    ASSERT_TRUE(fresh.Open(std::string()));
    EXPECT_EQ(fresh.pcMain->currentWidget(), fresh.tsGeneral) << "a new project on the first tab";
    SetHLUserParamUserNumberSource(nullptr);
    SetHLUserParamStore(nullptr);
}

// Switches one section of the overview off in its menu, sees it leave the page, and opens a second
// dialog on the same parameter store to find the entry still unchecked.
TEST_P(ProjectDialogForm, OverviewMenuChoosesAndKeepsTheSections) {
    TqdMemIniFile params;
    params.WriteString("Config", "Started", "1");
    SetHLUserParamStore(&params);
    SetHLUserParamUserNumberSource([this] { return Id(1); });
    // Finds the entry "Aufgaben" in the submenu "Letzte" and gives null when either is missing. It
    // is called anew for the second dialog, because each dialog has a menu with actions of its
    // own.
    const auto tasksItem = [](TfrmProjectEdit& form) -> QAction* {
        // The menu is not opened on the screen, so the signal that precedes its opening is emitted
        // here before the actions are searched.
        emit form.pmOverviewElements->aboutToShow();
        for (QAction* a : form.pmOverviewElements->actions())
            if (a->menu() && a->text() == "Letzte")
                for (QAction* item : a->menu()->actions())
                    if (item->text() == "Aufgaben") return item;
        return nullptr;
    };
    {
        TfrmProjectEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.Open(Id(21)));
        form.show();
        form.pcMain->setCurrentWidget(form.tsOverview);
        ASSERT_TRUE(form.hvOverview->toPlainText().contains("Letzte Aufgaben"));
        QAction* tasks = tasksItem(form);
        ASSERT_TRUE(tasks && tasks->isChecked());
        // The entry can be checked, so triggering it turns the checked state off, just as a click
        // on it would.
        tasks->trigger();
        EXPECT_FALSE(form.hvOverview->toPlainText().contains("Letzte Aufgaben")) << "the page built again";
        form.reject();
    }
    TfrmProjectEdit again(nullptr, fEnv);
    ASSERT_TRUE(again.Open(Id(21)));
    QAction* tasks = tasksItem(again);
    ASSERT_TRUE(tasks);
    EXPECT_FALSE(tasks->isChecked()) << "kept for the user on this computer";
    SetHLUserParamUserNumberSource(nullptr);
    SetHLUserParamStore(nullptr);
}

// The overview's visibility toolbar narrows the page's lists to the user's own records and keeps the choice.
TEST_P(ProjectDialogForm, OverviewVisibilityToolbarNarrowsTheLists) {
    TqdMemIniFile params;
    params.WriteString("Config", "Started", "1");
    SetHLUserParamStore(&params);
    SetHLUserParamUserNumberSource([this] { return Id(1); });
    THLDBParams p;
    p.Add("u", Variant(Id(2)));
    p.Add("t", Variant(Id(75)));
    Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'bert', 'Bert', 1)", p);
    // The task with key 75, "Aufgabe 5", goes to Bert while the others stay with Anna. This one
    // row is what "all" shows and "own" leaves out; "Aufgabe 4" is the counterpart that both must
    // show.
    Exec("update todo set user_nr = :u where todo_nr = :t", p);
    p.Add("t0", Variant(Id(70)));
    Exec("delete from todo where todo_nr = :t0", p); // five tasks: the page shows them all
    Commit();
    const auto click = [](TfrmProjectEdit& form, TqdHLShowVisibilityButton button) {
        QWidget* widget = form.tbVisibilityOverview->widgetForAction(form.tbVisibilityOverview->Button(button));
        // In a lambda without a result an ASSERT leaves just the lambda, not the test. It still
        // records the failure and prevents the mouse click on a null widget.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    };
    {
        TfrmProjectEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.Open(Id(21)));
        form.show();
        form.pcMain->setCurrentWidget(form.tsOverview);
        ASSERT_TRUE(form.tbVisibilityOverview->isVisible()) << "own and all offered";
        // "All" is pressed first, so the page shows the other user's task before "own" takes it
        // away. The starting state of the toolbar then does not matter.
        click(form, hltbAll);
        EXPECT_TRUE(form.hvOverview->toPlainText().contains("Aufgabe 5")) << "another user's task";
        click(form, hltbOwn);
        EXPECT_FALSE(form.hvOverview->toPlainText().contains("Aufgabe 5")) << "only the user's own";
        EXPECT_TRUE(form.hvOverview->toPlainText().contains("Aufgabe 4"));
        form.reject();
    }
    {
        TfrmProjectEdit again(nullptr, fEnv);
        ASSERT_TRUE(again.Open(Id(21)));
        EXPECT_TRUE(again.tbVisibilityOverview->Button(hltbOwn)->isChecked()) << "the choice kept";
    }
    // Without project assignments there is no own button and the bar, one button short, is hidden.
    System([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    // The parameter store still holds the choice "own" from the first dialog. With the assignments
    // switched off it must not be applied, since the hidden bar would give the user no way to
    // leave it: the page shows "Aufgabe 5" again.
    TfrmProjectEdit without(nullptr, fEnv);
    ASSERT_TRUE(without.Open(Id(21)));
    without.show();
    without.pcMain->setCurrentWidget(without.tsOverview);
    EXPECT_FALSE(without.tbVisibilityOverview->isVisible());
    EXPECT_TRUE(without.hvOverview->toPlainText().contains("Aufgabe 5")) << "all";
    without.reject();
    SetHLUserParamUserNumberSource(nullptr);
    SetHLUserParamStore(nullptr);
}

// The other areas' dialogs are linked without a program's own openers: the client button opens the clients
// area's dialog in the project dialog's context (its connection, not the program's), and the project list's commands
// reach the task, history, note, document, invoice, client and user dialogs.
TEST_P(ProjectDialogForm, OtherAreasDialogsAreLinked) {
    Grant(hlrights::ViewClients);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_FALSE(form.btnClientEdit->isHidden());
    ASSERT_TRUE(form.btnClientEdit->isEnabled());
    std::string seen;
    // The client dialog is modal, so the click below does not return until it is closed. The
    // timer's function is queued before the click and runs inside the dialog's own event loop,
    // where it notes the class and closes the dialog.
    QTimer::singleShot(0, [&seen] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = dialog->metaObject()->className();
            dialog->reject();
        }
    });
    form.btnClientEdit->click();
    // The name from the meta object includes the namespace. An empty string here would mean that
    // no modal dialog was found.
    EXPECT_EQ(seen, "hl::TfrmClientEdit");
    form.reject();

    // A file dropped on the project is stored as its document only for a user who may create documents.
    test::TempDir dir("hlprojectdocs");
    const std::string file = dir / "Angebot.txt";
    { std::ofstream(file) << "Angebot"; }
    const auto documents = [&] { return Count("select count(*) from documents"); };
    const int before = documents();
    // The first attempt lacks the right and must change nothing; the second one, after Grant, is
    // the same call with the same file. The right is thus the only difference between them, and
    // the count goes up by exactly one.
    EXPECT_FALSE(HLProjectsAddDocument(fEnv.Context, file, Id(21), std::string()));
    EXPECT_EQ(documents(), before);
    Grant(hlrights::NewDocument);
    EXPECT_TRUE(HLProjectsAddDocument(fEnv.Context, file, Id(21), std::string()));
    EXPECT_EQ(documents(), before + 1);
}

// Walks through the commands that lead out of the dialog or touch the users list: the client
// button, F1, a second person in charge, a new task for the selected user and the removal of an
// assignment. Two users are needed: Anna is assigned from the start, Bert becomes so by being
// chosen.
TEST_P(ProjectDialogForm, ClientButtonsInChargeNewTaskAndHelp) {
    Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'bert', 'Bert', 1)",
         THLDBParams::Texts({{"u", Id(2)}}));
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         THLDBParams::Texts({{"nr", Id(60)}, {"p", Id(21)}, {"u", Id(1)}}));
    Commit();
    Grant(hlprojectusersrights::SeeUsersOfCompany, hlrights::AssignProjectToUser, hlrights::ViewClients,
          hlrights::NewTodo, hlrights::AssignProjectLeader);
    std::vector<std::string> opened;
    // The opener belongs to the class and not to one dialog, so it holds for every project dialog
    // opened from now on. The test replaces the linked one by a recorder and puts it back in its
    // last line.
    TfrmProjectEdit::SetClientOpener([&opened](const auto&, QWidget*, std::string& clientNr) {
        opened.push_back(clientNr);
        return true;
    });
    {
        TfrmProjectEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.Open(Id(21)));
        form.show();
        EXPECT_EQ(form.cbClient->text(), "Kunde");
        EXPECT_FALSE(form.btnClientAdd->isVisible()) << "the project has a client";
        ASSERT_TRUE(form.btnClientEdit->isEnabled());
        QTest::mouseClick(form.btnClientEdit, Qt::LeftButton);
        EXPECT_EQ(opened, std::vector<std::string>{Id(5)});

        std::vector<std::string> topics;
        form.OnHelp = [&topics](const std::string& topic) { topics.push_back(topic); };
        form.pcMain->setCurrentWidget(form.tsUsers);
        // The help key is sent to the dialog itself, and the topic must be that of the tab turned
        // to just before. Comparing the whole vector also shows that the handler ran exactly once.
        QTest::keyClick(&form, Qt::Key_F1);
        EXPECT_EQ(topics, std::vector<std::string>{"project_edit_users.htm"});

        // Choosing the person writes the assignment at once, without the save button. Three
        // effects are checked after it: the row in userprojects, the list read again with two
        // rows, and the new user selected in it.
        form.cbInCharge2->Setuser_nr(Id(2));
        EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p and user_nr = :u",
                        THLDBParams::Texts({{"p", Id(21)}, {"u", Id(2)}})),
                  1)
            << "the chosen person in charge is assigned";
        EXPECT_EQ(form.vtvUsers->Model().rowCount(), 2) << "and the users list read again";
        EXPECT_NE(form.UsersList().SelectedUser_Nr().find(Id(2)), std::string::npos) << "with the user selected";

        ASSERT_TRUE(form.UsersList().SetSelectedUser_Nr(Id(2)));
        std::string presetUser, presetProject;
        QTimer::singleShot(0, [&] {
            // the task dialog (its header clashes with the project list's here): its pickers hold the presets
            auto* todo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!todo || std::string(todo->metaObject()->className()) != "hl::TfrmTodoEdit") return;
            // The task dialog can hold more than one user picker, so the search is for one that
            // has Bert's key. presetUser stays empty when none has it, and the comparison after
            // the command fails.
            for (const THLPickUser* user : todo->findChildren<THLPickUser*>())
                if (user->user_nr() == Id(2)) presetUser = user->user_nr();
            for (const THLPickProject* project : todo->findChildren<THLPickProject*>())
                presetProject = project->project_nr();
            todo->reject();
        });
        // The command opens the task dialog and returns only after the timer's function has closed
        // it, so both presets are filled in when they are compared.
        form.UsersList().ExecutePopupmenuCommand(pmcupNewTodo);
        EXPECT_EQ(presetUser, Id(2)) << "the task dialog opened for the selected user";
        EXPECT_EQ(presetProject, Id(21));

        ASSERT_TRUE(form.UsersList().SetSelectedUser_Nr(Id(2)));
        // The answers are queued before the command, enough for up to three questions. Afterwards
        // Anna's row is the one left, and the picker for the second person in charge must be
        // empty, because Bert no longer belongs to the project.
        fDialogs->Answers = {HLDialogIdYes, HLDialogIdYes, HLDialogIdYes};
        form.UsersList().ExecutePopupmenuCommand(pmcupDelete);
        EXPECT_EQ(form.vtvUsers->Model().rowCount(), 1);
        EXPECT_TRUE(form.cbInCharge2->user_nr().empty()) << "the removed person in charge leaves the picker";
        form.reject();
    }
    // With an empty opener there is nothing the client button could open, so a dialog built now
    // hides it, although Anna still has the right to see clients.
    TfrmProjectEdit::SetClientOpener({});
    {
        TfrmProjectEdit without(nullptr, fEnv);
        ASSERT_TRUE(without.Open(Id(21)));
        EXPECT_TRUE(without.btnClientEdit->isHidden()) << "no client dialog linked";
    }
    // Restores the opener the program links, since the setting outlives this test.
    TfrmProjectEdit::SetClientOpener(HLProjectsOpenClient);
}

// Puts one history entry on the project and one on another project of the same user and day. The
// two differ in their project, so the absence of "Fremd" can be put down to the tab's project
// filter.
TEST_P(ProjectDialogForm, HistoryTabShowsTheProjectsEntries) {
    THLDBParams v = THLDBParams::Texts({{"u", Id(1)}, {"p", Id(21)}, {"a", Id(80)}, {"b", Id(81)}, {"o", Id(22)}});
    v.SetDateTime("d", EncodeDateTime(2024, 3, 4, 10, 0, 0));
    // The second project, with itself as parent, which is how a main project is stored. Its
    // parameters come from a lambda called on the spot: it copies v and adds the client, and v
    // itself stays as it is for the two entries below.
    Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, user_nr, client_nr, "
         "lastchange) values (:o, :o, 'Anderes', 0, 2, :u, :c, :d)",
         [&] {
             THLDBParams w = v;
             w.Add("c", Variant(Id(5)));
             return w;
         }());
    Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text) values (:a, :u, :p, :d, 'Baustelle "
         "besichtigt')",
         v);
    Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text) values (:b, :u, :o, :d, 'Fremd')", v);
    Commit();
    System([](TSysConfiguration& s) { s.ModuleActiveHistory = true; });
    Grant(hlrights::ViewHistory, hlrights::SeeHistoryOfCompany);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsHistory)));
    form.pcMain->setCurrentWidget(form.tsHistory);
    auto* tree = form.tsHistory->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    QStringList texts;
    // Visits the rows depth first. The function calls itself, which is why it is a std::function
    // and not a plain auto lambda. Reading column 0 is enough here, and the children are asked for
    // under the index of that column.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        const QAbstractItemModel& m = *tree->View()->model();
        for (int r = 0; r < m.rowCount(parent); ++r) {
            texts << m.index(r, 0, parent).data().toString();
            walk(m.index(r, 0, parent));
        }
    };
    walk(QModelIndex());
    EXPECT_TRUE(texts.join("|").contains("Baustelle besichtigt")) << texts.join("|").toStdString();
    EXPECT_FALSE(texts.join("|").contains("Fremd")) << "only the project's entries";
    EXPECT_EQ(form.HelpTopic, "project_edit_history.htm");
}

// Two user fields are defined, one with a plain name and one whose name starts with an underscore.
// The first shows its stored value and is edited and saved, the second must not appear.
TEST_P(ProjectDialogForm, UserFieldsAreSaved) {
    ASSERT_TRUE(HLWriteUserdefFields({"Bauantrag", "_Intern"}, "userfields_projects", *C()));
    Exec("update projects set userdefined1 = 'BA-1' where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}}));
    Commit();
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    // The user fields sit on a tab inside a tab, so both have to be turned to. Only then does an
    // invisible control mean that the field itself is hidden, and only then do the typed keys
    // reach a visible field.
    form.pcMain->setCurrentWidget(form.tsMore);
    form.pcDetails->setCurrentWidget(form.tsUserfields);
    ASSERT_NE(form.Userdefs->GetUserFieldLabel(1), nullptr);
    // The fields are counted from 1: field 1 has the label "Bauantrag" and belongs to the column
    // userdefined1.
    EXPECT_EQ(form.Userdefs->GetUserFieldLabel(1)->text(), "Bauantrag");
    EXPECT_FALSE(form.Userdefs->GetUserFieldControl(2)->isVisible()) << "a hidden field";
    QLineEdit* first = form.Userdefs->GetUserFieldControl(1);
    EXPECT_EQ(first->text(), "BA-1");
    first->selectAll();
    QTest::keyClicks(first, "BA-2");
    ASSERT_TRUE(form.btnSave->isEnabled());
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(Text("select userdefined1 from projects where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}})),
              "BA-2");
}

// Checks the calls tab together with the order of all tabs. Of two calls that differ in project,
// number and comment, just the project's own may be listed, and the list is created only when its
// tab is shown.
TEST_P(ProjectDialogForm, TelephonyTabShowsTheProjectsCalls) {
    THLDBParams v = THLDBParams::Texts(
        {{"u", Id(1)}, {"p", Id(21)}, {"a", Id(85)}, {"b", Id(86)}, {"o", Id(23)}, {"c", Id(5)}, {"none", Id(9)}});
    v.SetDateTime("f", EncodeDateTime(2024, 3, 4, 10, 0, 0));
    Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, user_nr, client_nr, "
         "lastchange) values (:o, :o, 'Anderes', 0, 2, :u, :c, :f)",
         v);
    Exec("insert into contacts (contact_nr, client_nr, name) values (:none, :c, 'Meier')", v);
    // Both statements run with the same parameter set and differ in the key, the number, the
    // project and the comment: "Termin" belongs to the project under test, "Fremd" to the project
    // with key 23.
    for (const char* sql :
         {"insert into ctilog (ctilog_nr, creator_nr, phonenumber, project_nr, client_nr, contact_nr, "
          "calltype, fromtime, comment) values (:a, :u, '0711 1', :p, :c, :none, 1, :f, 'Termin')",
          "insert into ctilog (ctilog_nr, creator_nr, phonenumber, project_nr, client_nr, contact_nr, "
          "calltype, fromtime, comment) values (:b, :u, '0711 2', :o, :c, :none, 1, :f, 'Fremd')"})
        Exec(sql, v);
    Commit();
    System([](TSysConfiguration& s) { s.ModuleActiveCTI = true; });
    Grant(hlrights::SeeCallsOfCompany); // the company's calls: no own-calls condition on the user macro
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.pcDetails->isTabVisible(form.pcDetails->indexOf(form.tsTelephony)));
    QStringList captions;
    // tabText gives the caption of a hidden tab too, so the comparison covers the complete order
    // of the tabs and does not depend on which modules and rights are active in this case.
    for (int i = 0; i < form.pcMain->count(); ++i) captions << form.pcMain->tabText(i);
    EXPECT_EQ(captions.join(','), QString::fromUtf8("Allgemein,Arbeitsgruppen,Mitarbeiter,Abrechnung,Notizen,Dokumente,"
                                                    "Unterprojekte,Aufgaben,Zeiten,Historie,Leistungen,Rechnungen,"
                                                    "Angebote,Weiteres,Charts,Übersicht"));
    for (int i = 0; i < form.pcDetails->count(); ++i) captions << form.pcDetails->tabText(i);
    // The captions of the inner tabs were appended to the same list. mid() skips as many entries
    // as the outer tab widget has pages, which leaves the inner ones.
    EXPECT_EQ(captions.mid(form.pcMain->count()).join(','), "Benachrichtigungen,Benutzerdefinierte Felder,Telefonie");
    form.pcMain->setCurrentWidget(form.tsMore);
    EXPECT_EQ(form.HelpTopic, "project_edit_additional.htm");
    EXPECT_EQ(form.tsTelephony->findChild<TqdHLCustomTree*>(), nullptr) << "read when its tab is shown";
    // The tree did not exist one line earlier; turning to the page creates and fills it. A change
    // that reads the list when the dialog opens would fail the check before this.
    form.pcDetails->setCurrentWidget(form.tsTelephony);
    auto* tree = form.tsTelephony->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    QStringList texts;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        const QAbstractItemModel& m = *tree->View()->model();
        for (int r = 0; r < m.rowCount(parent); ++r)
            for (int col = 0; col < m.columnCount(parent); ++col) {
                texts << m.index(r, col, parent).data().toString();
                // The descent happens once per row, at column 0. Without the condition the rows
                // below would be visited again for each column and their texts collected several
                // times.
                if (col == 0) walk(m.index(r, 0, parent));
            }
    };
    walk(QModelIndex());
    EXPECT_TRUE(texts.join("|").contains("Termin")) << texts.join("|").toStdString();
    EXPECT_FALSE(texts.join("|").contains("Fremd")) << "only the project's calls";
    QTest::keyClicks(form.memCTI_Phonenumbers, "0711 99");
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(Text("select cti_phonenumber from projects where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}})),
              "0711 99");
}

// Adds a second project with one task of its own and checks that the tasks tab lists the six of
// the fixture and not that one.
TEST_P(ProjectDialogForm, TodosTabShowsTheProjectsTasks) {
    THLDBParams v = THLDBParams::Texts({{"u", Id(1)}, {"o", Id(24)}, {"t", Id(88)}, {"c", Id(5)}});
    Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, user_nr, client_nr, "
         "lastchange) values (:o, :o, 'Anderes', 0, 2, :u, :c, :now)",
         v);
    Exec("insert into todo (todo_nr, project_nr, user_nr, text, taskstate, lastchange) values (:t, :o, :u, 'Fremd', 0, "
         ":now)",
         v);
    // "none" as the program writes it: the empty identifier, whose placeholder rows the task query joins
    Exec("update projects set projecttype_nr = :none", THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}}));
    // Both updates go without a where clause, so the task "Fremd" and its project satisfy the same
    // joins as the others. It can then be missing from the list for its project alone and not
    // because a join dropped it.
    Exec("update todo set todocategory_nr = :none, creator_nr = user_nr",
         THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}}));
    Commit();
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsTodos))) << "tasks module and the right";
    form.pcMain->setCurrentWidget(form.tsTodos);
    auto* tree = form.tsTodos->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    QStringList texts;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        const QAbstractItemModel& m = *tree->View()->model();
        for (int r = 0; r < m.rowCount(parent); ++r)
            for (int col = 0; col < m.columnCount(parent); ++col) {
                texts << m.index(r, col, parent).data().toString();
                if (col == 0) walk(m.index(r, 0, parent));
            }
    };
    walk(QModelIndex());
    const std::string all = texts.join("|").toStdString();
    // The first and the last of the six tasks are looked for, since this tab has no limit of five
    // as the overview page does.
    EXPECT_NE(all.find("Aufgabe 0"), std::string::npos) << all;
    EXPECT_NE(all.find("Aufgabe 5"), std::string::npos) << all;
    EXPECT_EQ(all.find("Fremd"), std::string::npos) << "only the project's tasks";
    EXPECT_EQ(form.HelpTopic, "project_edit_todo.htm");
}

// Sets options on two tabs, switches the time account off and on again, and saves. The stored
// columns show both that the controls reach the record and that the detour loses none of the
// choices.
TEST_P(ProjectDialogForm, OptionsAccountModeAndProgressQueryAreSaved) {
    UserSettings([](TConfiguration& s) { s.ProgressReminder = true; });
    Grant(hlrights::PricesVisible); // the charges tab
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.chkbxBlinking->isVisible()) << "a time account";
    ASSERT_TRUE(form.rbAbrechnung[1]->isEnabled());
    form.chkbxBlinking->setChecked(true);
    // The fixture stores account mode 2, so choosing the button with index 1 is a real change. The
    // indexes of the buttons and boxes here are the numbers found in the columns at the end: 1 for
    // the account mode, 2 for the progress mode and 4 for the rounding.
    form.rbAbrechnung[1]->setChecked(true);
    form.cbProgressmode->setCurrentIndex(2);
    form.pcMain->setCurrentWidget(form.tsCharges);
    form.cbFulltimestampMode->setCurrentIndex(4);
    EXPECT_TRUE(form.edFulltimestampThreshold->isVisible()) << "a rounding mode shows its threshold";
    form.edFulltimestampThreshold->setValue(7);
    form.pcMain->setCurrentWidget(form.tsGeneral);
    // Without a time account the options that depend on it are hidden or disabled. They must keep
    // their values meanwhile: after the box is checked again the save still writes blinking 1,
    // account mode 1 and progress mode 2.
    form.chkbxZeitkonto->setChecked(false);
    EXPECT_FALSE(form.chkbxBlinking->isVisible());
    EXPECT_FALSE(form.rbAbrechnung[0]->isEnabled()) << "the account mode needs the time account";
    EXPECT_FALSE(form.cbProgressmode->isEnabled());
    form.chkbxZeitkonto->setChecked(true);
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    const auto stored = [this](const char* column) {
        return Count(std::string("select ") + column + " from projects where project_nr = :p",
                     THLDBParams::Texts({{"p", Id(21)}}));
    };
    EXPECT_EQ(stored("blinking"), 1);
    EXPECT_EQ(stored("accountmode"), 1);
    EXPECT_EQ(stored("progressmode"), 2);
    EXPECT_EQ(stored("fulltimestampmode"), 4);
    EXPECT_EQ(stored("fulltimestampthreshold"), 7);
}

// Picks a value in each box of the first tab that offers a choice from a list, saves, and reads
// the columns back. It needs a database with a workgroup mode, since the group box appears only
// with workgroups in force.
TEST_P(ProjectDialogFormWorkgroups, TypeColourSecurityLevelAndWorkgroupAreSaved) {
    Exec("insert into projecttypes (projecttype_nr, typename, active) values (:t, 'Bau', 1)",
         THLDBParams::Texts({{"t", Id(90)}}));
    Exec("insert into projecttypes (projecttype_nr, typename, active) values (:t, 'Alt', 0)",
         THLDBParams::Texts({{"t", Id(91)}}));
    Exec("insert into workgroups (workgroup_nr, groupname) values (:w, 'Team Nord')",
         THLDBParams::Texts({{"w", Id(95)}}));
    Commit();
    ASSERT_TRUE(WriteWorkgroups(hlwmSingleworkgroup));
    Grant(hlrights::AssignProjectsToWorkgroups);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    // Index 0 is the empty entry for "no type", so a real type is found at 1 or later. findText
    // gives -1 for a text that is not in the box, which is what the inactive type must yield.
    EXPECT_GE(form.cbProjecttype->findText("Bau"), 1) << "after the empty entry";
    EXPECT_EQ(form.cbProjecttype->findText("Alt"), -1) << "an inactive type is not offered";
    ASSERT_TRUE(form.gbWorkgroup->isVisible()) << "a team project with workgroups";
    // The style sheet carries the mark of a field that still has to be filled in. It contains
    // "241" while no main workgroup is chosen and is empty again after the choice.
    EXPECT_TRUE(form.cbCreatedWorkgroup->styleSheet().contains("241")) << "no main workgroup yet";
    form.cbProjecttype->setCurrentIndex(form.cbProjecttype->findText("Bau"));
    form.cbSecuritylevel->setCurrentIndex(2);
    form.cbColor->SetSelectionColor(0x3366CC);
    form.cbCreatedWorkgroup->SetWorkgroup_nr(Id(95));
    form.edProjectname->setText("Neubau Nord");
    EXPECT_TRUE(form.cbCreatedWorkgroup->styleSheet().isEmpty());
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    const THLDBParams p = THLDBParams::Texts({{"p", Id(21)}});
    EXPECT_EQ(Text("select projecttype_nr from projects where project_nr = :p", p), Id(90));
    EXPECT_EQ(Text("select created_workgroup_nr from projects where project_nr = :p", p), Id(95));
    EXPECT_EQ(Count("select securitylevel from projects where project_nr = :p", p), 2);
    // The colour is stored as a plain number: 0x3366CC comes back as 3368652 and is compared as
    // such. Choosing no colour afterwards stores 0.
    EXPECT_EQ(Count("select color from projects where project_nr = :p", p), 0x3366CC);
    form.cbColor->DefaultSelect(); // "Ohne Farbe"
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(Count("select color from projects where project_nr = :p", p), 0);
}

// Takes away the right to create main projects and leaves the one for sub-projects. A new project
// then needs a parent, and the picker for it must be shown and marked until one is chosen.
TEST_P(ProjectDialogForm, MainProjectPickerIsRequiredWithoutTheRightToCreateMainProjects) {
    Withdraw(hlrights::CreateProject);
    Grant(hlrights::CreateSubProject);
    TfrmProjectEdit form(nullptr, fEnv);
    // An empty key makes it a new project; the second argument presets the fixture's client, so
    // that client's main project can be picked below.
    ASSERT_TRUE(form.Open(std::string(), Id(5)));
    form.show();
    ASSERT_TRUE(form.cbMainproject->isVisible());
    EXPECT_TRUE(form.cbMainproject->styleSheet().contains("241")) << "a main project must be picked";
    form.cbMainproject->Setproject_nr(Id(21));
    form.edProjectname->setText("Keller");
    EXPECT_TRUE(form.cbMainproject->styleSheet().isEmpty());
    EXPECT_TRUE(form.btnMainProjectEdit->isEnabled()) << "the picked main project may be opened";
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    // The key of the new project is not known here, so the row is found by its name. Its parent
    // must be the picked project; a main project would have its own key in this column instead.
    EXPECT_EQ(Text("select parent_project_nr from projects where projectname = 'Keller'", THLDBParams()), Id(21));
}

// Combines the automatic project number with the notification's text and recipients: all three are
// entered in the dialog and must arrive in their columns with one save.
TEST_P(ProjectDialogForm, NewNumberAndNotificationText) {
    Exec("update projects set projectnumber = '41' where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}}));
    Commit();
    std::string edited;
    // Stands in for the text editor. It replaces the text through the reference and returns true
    // for "accepted", so the new text is what the save has to write.
    fEnv.EditEmailtext = [&edited](std::string& text) {
        edited = text;
        text = "Fortschritt gemeldet";
        return true;
    };
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    // The field is emptied in the dialog while the database still has "41". The button's "42"
    // therefore comes from the stored numbers and not from the field.
    form.edProjectnumber->clear();
    QTest::mouseClick(form.btnAutoIncNumber, Qt::LeftButton);
    EXPECT_EQ(form.edProjectnumber->text().toStdString(), "42") << "the next whole number";
    form.pcMain->setCurrentWidget(form.tsMore);
    form.pcDetails->setCurrentWidget(form.tsNotifications);
    EXPECT_FALSE(form.btnEmailtexts[0]->isEnabled()) << "only for a notification switched on";
    form.chkbxNotify[0]->setChecked(true);
    QTest::mouseClick(form.btnEmailtexts[0], Qt::LeftButton);
    form.cbNotifyEmail[0]->setEditText("bob@example.org");
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    // The typed address was not in the box's list before. The save adds it there, while the box of
    // the second notification, in which nothing was typed, stays without entries.
    EXPECT_GE(form.cbNotifyEmail[0]->findText("bob@example.org"), 0) << "a saved address is offered next time";
    EXPECT_EQ(form.cbNotifyEmail[1]->count(), 0) << "an empty list keeps nothing";
    const THLDBParams p = THLDBParams::Texts({{"p", Id(21)}});
    EXPECT_EQ(Text("select projectnumber from projects where project_nr = :p", p), "42");
    EXPECT_EQ(Text("select NotifyOnProgressText from projects where project_nr = :p", p), "Fortschritt gemeldet");
    EXPECT_EQ(Text("select NotifyOnProgressRecepients from projects where project_nr = :p", p), "bob@example.org");
}

// Three rates are prepared so that each page has values of its own: the main project with 80 per
// 15 minutes, the user with 65 per 30, and a sub-project that takes its rate from the main
// project. The sub-project is opened, and each rate source must bring up its page.
TEST_P(ProjectDialogForm, RatePagesFollowTheRateSource) {
    Exec("update projects set getpricefrom = 0, priceperbillingunit = 80, billingunit = 15, fulltimestampmode = 4, "
         "fulltimestampthreshold = 3 where project_nr = :p",
         THLDBParams::Texts({{"p", Id(21)}}));
    Exec("update users set priceperbillingunit = 65, billingunit = 30 where user_nr = :u",
         THLDBParams::Texts({{"u", Id(1)}}));
    Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
         "teamproject, client_nr, getpricefrom, lastchange) values (:s, :p, 'Dach', 0, 2, 1, 1, :c, 1, :now)",
         THLDBParams::Texts({{"s", Id(22)}, {"p", Id(21)}, {"c", Id(5)}}));
    Commit();
    Grant(hlrights::PricesVisible, hlrights::ViewPricetables);
    std::vector<std::string> opened;
    fEnv.EditPricetable = [&opened](const std::string& nr) {
        opened.push_back(nr);
        return true;
    };
    TfrmProjectEdit form(nullptr, fEnv);
    // Opens the sub-project, whose getpricefrom is 1. The first page shown must be that of the
    // main project, with the figures read from the parent's row and not from its own.
    ASSERT_TRUE(form.Open(Id(22)));
    form.show();
    form.pcMain->setCurrentWidget(form.tsCharges);
    EXPECT_EQ(form.pcBillingRate->currentWidget(), form.tsRateMainProject);
    EXPECT_EQ(form.lbPriceMP->text().toStdString(), "80,00");
    EXPECT_EQ(form.lbBillingUnitMP->text().toStdString(), "15 min");
    EXPECT_TRUE(form.lbRoundingMP->text().contains("3 Minuten")) << form.lbRoundingMP->text().toStdString();
    // Pairs each radio button with the page it has to show. The main project's button is selected
    // when the loop starts and stands last in the table, so every step, this one included, is a
    // real change; checking a button that is already checked sends no signal.
    const struct {
        QRadioButton* Source;
        QWidget* Page;
    } cases[] = {{form.rbKostenBenutzer, form.tsRateUser},
                 {form.rbKostenProjekt, form.tsRateProject},
                 {form.rbKostenPreistabelle, form.tsRatePricetable},
                 {form.rbKostenHauptprojekt, form.tsRateMainProject}};
    for (const auto& c : cases) {
        c.Source->setChecked(true);
        EXPECT_EQ(form.pcBillingRate->currentWidget(), c.Page) << c.Source->text().toStdString();
    }
    form.rbKostenBenutzer->setChecked(true);
    EXPECT_EQ(form.lbPriceUser->text().toStdString(), "65,00");
    EXPECT_EQ(form.lbBillingUnitUser->text().toStdString(), "30 min");
    // The button for the price table is visible because fEnv has a function for it, but stays
    // disabled as long as no table is picked. The list of opened tables being empty shows that
    // changing the source does not call that function either.
    form.rbKostenPreistabelle->setChecked(true);
    EXPECT_TRUE(form.btnPricetableEdit->isVisible()) << "a price-table dialog is linked";
    EXPECT_FALSE(form.btnPricetableEdit->isEnabled()) << "no price table picked";
    EXPECT_TRUE(opened.empty());
}

// "Preisliste bearbeiten" shows only to a user who may see the price lists and the prices.
TEST_P(ProjectDialogForm, PricetableButtonNeedsTheRightsToSeePrices) {
    Exec("update projects set getpricefrom = 4 where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}}));
    Commit();
    System([](TSysConfiguration& s) { s.ModuleActivePricetables = true; });
    // Both rights together, then each one missing in turn. The expected visibility is simply the
    // "and" of the two values, so the table holds no separate column for it.
    const struct { bool ViewPricetables, PricesVisible; } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ViewPricetables << c.PricesVisible);
        // Rights are kept in the database and add up from round to round. Both are therefore taken
        // away first, and each round starts from the same state whatever the one before it
        // granted.
        Withdraw(hlrights::ViewPricetables, hlrights::PricesVisible);
        if (c.ViewPricetables) Grant(hlrights::ViewPricetables);
        if (c.PricesVisible) Grant(hlrights::PricesVisible);
        TfrmProjectEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.Open(Id(21)));
        form.show();
        form.pcMain->setCurrentWidget(form.tsCharges);
        // Makes sure the page with the button is the one shown. Otherwise the button would be
        // invisible for another reason, and the rounds that expect it hidden would pass without
        // testing the rights.
        ASSERT_EQ(form.pcBillingRate->currentWidget(), form.tsRatePricetable);
        EXPECT_EQ(form.btnPricetableEdit->isVisible(), c.ViewPricetables && c.PricesVisible);
    }
}

// Opens a main project with one workgroup and one sub-project and looks at both tabs, then opens
// the sub-project, which must not have the tab for sub-projects. In between, the chart below the
// list is switched on, off and on again.
TEST_P(ProjectDialogFormWorkgroups, WorkgroupAndSubprojectTabs) {
    Exec("insert into workgroups (workgroup_nr, groupname) values (:w, 'Team Nord')",
         THLDBParams::Texts({{"w", Id(95)}}));
    Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:n, :w, :p)",
         THLDBParams::Texts({{"n", Id(96)}, {"w", Id(95)}, {"p", Id(21)}}));
    Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
         "teamproject, client_nr, lastchange) values (:s, :p, 'Dachstuhl', 0, 2, 1, 1, :c, :now)",
         THLDBParams::Texts({{"s", Id(22)}, {"p", Id(21)}, {"c", Id(5)}}));
    Commit();
    ASSERT_TRUE(WriteWorkgroups(hlwmMultiWorkgroup));
    // This right is for seeing the groups. The one for assigning them is not given, which is why
    // the list further down is expected to be read-only.
    Grant(hlrights::SeeAllWorkgroups); // the workgroups list shows her the company's groups
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsWorkgroups))) << "several workgroups, a team";
    form.pcMain->setCurrentWidget(form.tsWorkgroups);
    auto* workgroups = form.tsWorkgroups->findChild<TqdHLCustomTree*>();
    ASSERT_NE(workgroups, nullptr);
    EXPECT_NE(TreeTexts(*workgroups).find("Team Nord"), std::string::npos) << TreeTexts(*workgroups);
    EXPECT_TRUE(form.tsWorkgroups->findChild<TqdHLTreeWorkgroups*>()->Core().ReadOnly)
        << "without the right to assign projects to workgroups";
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsSubprojects))) << "a main project";
    form.pcMain->setCurrentWidget(form.tsSubprojects);
    auto* subprojects = form.tsSubprojects->findChild<TqdHLCustomTree*>();
    ASSERT_NE(subprojects, nullptr);
    const std::string rows = TreeTexts(*subprojects);
    EXPECT_NE(rows.find("Dachstuhl"), std::string::npos) << rows;
    EXPECT_EQ(form.HelpTopic, "project_edit_projects.htm");
    // the chart below the list follows its chart mode; the visibility bar above it
    ASSERT_NE(form.tbVisibilitySubprojects, nullptr);
    // isVisibleTo asks whether the widget would be shown if the page were, so the result depends
    // on its own state and that of the widgets between it and the page, not on the window.
    EXPECT_TRUE(form.tbVisibilitySubprojects->isVisibleTo(form.tsSubprojects));
    TqdHLProjectsList& list = *form.tsSubprojects->findChild<TqdHLProjectsList*>();
    list.Commands().ExecutePopupmenuCommand(pmcprShowChartTime);
    // The chart stands in a container of its own, and it is the container that is shown and
    // hidden. Testing the chart itself could miss an empty frame left on the page.
    EXPECT_TRUE(form.chartSubprojects->parentWidget()->isVisibleTo(form.tsSubprojects));
    list.Commands().ExecutePopupmenuCommand(pmcprShowChartOff);
    EXPECT_FALSE(form.chartSubprojects->parentWidget()->isVisibleTo(form.tsSubprojects))
        << "hidden with the list's chart";
    EXPECT_EQ(list.List().ChartMode, hlcmNone);
    // Switched on a second time, because hiding the chart also resets the list's chart mode; the
    // command must be able to bring it back from there.
    list.Commands().ExecutePopupmenuCommand(pmcprShowChartTime);
    EXPECT_TRUE(form.chartSubprojects->parentWidget()->isVisibleTo(form.tsSubprojects));

    TfrmProjectEdit sub(nullptr, fEnv);
    ASSERT_TRUE(sub.Open(Id(22)));
    sub.show();
    EXPECT_FALSE(sub.pcMain->isTabVisible(sub.pcMain->indexOf(sub.tsSubprojects))) << "a sub-project has none";
}

// The hint of a missing workgroup assignment follows the boxes of the workgroup list; only a named team project with
// the workgroups tab shows it.
TEST_P(ProjectDialogFormWorkgroups, NoWorkgroupAssignedHintFollowsTheList) {
    // The workgroup is created but not linked to the project, so the hint has a reason to appear
    // as soon as the dialog opens.
    Exec("insert into workgroups (workgroup_nr, groupname) values (:w, 'Team Nord')",
         THLDBParams::Texts({{"w", Id(95)}}));
    Commit();
    ASSERT_TRUE(WriteWorkgroups(hlwmMultiWorkgroup));
    Grant(hlrights::AssignProjectsToWorkgroups, hlrights::SeeAllWorkgroups);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    EXPECT_TRUE(form.lbNoWorkgroupAssigned->isVisible()) << "no workgroup yet";
    EXPECT_EQ(form.lbNoWorkgroupAssigned->text().toStdString(),
              "Dem Projekt wurde noch keine Arbeitsgruppe zugeordnet!");
    form.edProjectname->clear();
    EXPECT_FALSE(form.lbNoWorkgroupAssigned->isVisible()) << "without a name";
    QTest::keyClicks(form.edProjectname, "Neubau");
    EXPECT_TRUE(form.lbNoWorkgroupAssigned->isVisible());

    form.pcMain->setCurrentWidget(form.tsWorkgroups);
    auto* list = form.tsWorkgroups->findChild<TqdHLTreeWorkgroups*>();
    ASSERT_NE(list, nullptr);
    TqdHLTreeModel& model = list->Tree().Model();
    // The row is found by the workgroup's key through the core's nodes and then turned into a
    // model index, so its place in the list does not matter.
    const QModelIndex nord = model.IndexOf(list->Core().Nodes().Find(Id(95)));
    ASSERT_TRUE(model.flags(nord) & Qt::ItemIsUserCheckable);
    // Setting the check state through the model does what a click on the box does. The link is
    // written at once, without the save button, which the count of 1 confirms.
    model.setData(nord, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Count("select count(*) from workgroupprojects where project_nr = :p and storniert is null",
                    THLDBParams::Texts({{"p", Id(21)}})),
              1);
    // the hint is on the first tab, hidden behind the list's: its own visibility counts
    EXPECT_TRUE(form.lbNoWorkgroupAssigned->isHidden()) << "assigned";
    model.setData(nord, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(form.lbNoWorkgroupAssigned->isHidden()) << "taken back";

    // No workgroup is assigned at this moment, so the hint would still apply. It goes away for one
    // reason only: the project is no longer a team project.
    form.chkbxTeam->click();
    EXPECT_TRUE(form.lbNoWorkgroupAssigned->isHidden()) << "not a team project";
}

// A team project saved without any workgroup assignment (here the database refuses the main workgroup's) stays
// saved, and the dialog turns to "Arbeitsgruppen" with the request to assign one.
TEST_P(ProjectDialogFormWorkgroups, SavedWithoutAWorkgroupTheDialogTurnsToTheWorkgroups) {
    Exec("insert into workgroups (workgroup_nr, groupname) values (:w, 'Team Nord')",
         THLDBParams::Texts({{"w", Id(95)}}));
    // The function raises an error and the trigger runs it before each insert into
    // workgroupprojects, so the database turns down any assignment while the project's own row can
    // still be written.
    Exec("create function refuse_workgroupprojects() returns trigger as $$ begin raise exception 'refused'; end $$ "
         "language plpgsql");
    Exec("create trigger refuse_workgroupprojects before insert on workgroupprojects for each row execute function "
         "refuse_workgroupprojects()");
    Commit();
    ASSERT_TRUE(WriteWorkgroups(hlwmMultiWorkgroup));
    Grant(hlrights::AssignProjectsToWorkgroups);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(std::string()));
    form.show();
    // click() switches the box over, so it is used only when the box is not checked yet. A new
    // project may already start as a team project.
    if (!form.chkbxTeam->isChecked()) form.chkbxTeam->click();
    QTest::keyClicks(form.edProjectname, "Anbau");
    form.cbCreatedWorkgroup->SetWorkgroup_nr(Id(95));
    // Messages from opening and filling in the dialog are dropped, so whatever is in the list
    // after the click was shown by the save.
    fDialogs->Shown.clear();
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    const std::string nr = form.Presenter().Record().project_nr;
    // In PostgreSQL a failed statement aborts the transaction it runs in. Finding the project here
    // shows that the refused assignment did not take the project's row down with it.
    EXPECT_EQ(Text("select projectname from projects where project_nr = :p", THLDBParams::Texts({{"p", nr}})), "Anbau")
        << "the save stands";
    EXPECT_EQ(form.pcMain->currentWidget(), form.tsWorkgroups);
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu."),
              std::string::npos)
        << fDialogs->Shown.back();
}

// The charts tab shows the chart of its selection: the hours per month, then the progress history.
TEST_P(ProjectDialogForm, ChartsTabShowsTheChosenChart) {
    test::TDataBuilder data(C());
    // One entry of 120 minutes in February and one of 90 in March. Start and end are the same
    // moment, so a chart that computed the hours from the times instead of the stored minutes
    // would come out at zero.
    for (const auto& [n, month, minutes] : {std::tuple{90, 2, 120}, std::tuple{91, 3, 90}})
        data.TimeEntry(Id(1), Id(21))
            .Key(Id(n))
            .Day(EncodeDate(2025, month, 10))
            .From(EncodeDateTime(2025, month, 10, 8, 0, 0))
            .Till(EncodeDateTime(2025, month, 10, 8, 0, 0))
            .Minutes(minutes)
            .Set("state", 0)
            .Insert();
    for (const auto& [n, day, progress] : {std::tuple{92, 3, 10}, std::tuple{93, 10, 40}, std::tuple{94, 20, 75}})
        data.Row("projectprogress", "projectprogress_nr")
            .Key(Id(n))
            .Set("project_nr", Id(21))
            .Date("itemdate", EncodeDate(2025, 3, day))
            .Set("progress", progress)
            .Insert();
    Commit();
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsCharts)));
    EXPECT_EQ(form.pcMain->indexOf(form.tsCharts) + 1, form.pcMain->indexOf(form.tsOverview)) << "before the overview";
    form.pcMain->setCurrentWidget(form.tsCharts);
    EXPECT_EQ(form.HelpTopic, "project_edit_charts.htm");
    // Writes a chart's data as "caption=value " with a blank after each slice. One comparison then
    // covers the number of slices, their order, their captions and their values.
    const auto points = [](const TqdHLChart& chart) {
        std::string out;
        for (const THLChartSlice& s : chart.Data().Slices) out += s.Caption + "=" + FloatToStr(s.Value) + " ";
        return out;
    };
    ASSERT_FALSE(form.chartTimePerMonth->isHidden());
    EXPECT_TRUE(form.chartProgress->isHidden());
    // The minutes are shown as hours: 120 make 2 and 90 make 1,5, with the decimal comma that
    // FloatToStr uses here.
    EXPECT_EQ(points(*form.chartTimePerMonth), "2/2025=2 3/2025=1,5 ");
    form.cbCharts->setCurrentIndex(1); // "Fortschrittsverlauf in %"
    // A combo box sends activated only for a choice made by the user and not for setCurrentIndex,
    // so the test sends the signal itself after setting the index.
    emit form.cbCharts->activated(1);
    EXPECT_TRUE(form.chartTimePerMonth->isHidden());
    ASSERT_FALSE(form.chartProgress->isHidden());
    EXPECT_EQ(points(*form.chartProgress), "03.03.2025=10 10.03.2025=40 20.03.2025=75 ");

    // the users tab's chart of the hours per user, only for a user who may see other users' time entries
    form.pcMain->setCurrentWidget(form.tsUsers);
    EXPECT_TRUE(form.chartUsers->parentWidget()->isHidden()) << "without a right to see the time entries";
    Grant(hlrights::SeeTimesOfCompany);
    // The users tab is already open when the right is granted. Turning away and back makes it the
    // newly shown tab once more, and the chart's visibility is decided again with the new login.
    form.pcMain->setCurrentWidget(form.tsCharts);
    form.pcMain->setCurrentWidget(form.tsUsers);
    ASSERT_FALSE(form.chartUsers->parentWidget()->isHidden());
    ASSERT_EQ(form.chartUsers->Data().Slices.size(), 1u);
    // 120 and 90 minutes are 210, which is 3.5 hours. The value has an exact binary form, so a
    // plain comparison is enough.
    EXPECT_EQ(form.chartUsers->Data().Slices[0].Value, 3.5) << "Anna's two entries";
}

// Changes the flat rate in the open dialog and compares two parts of the tab: the profit line must
// follow the typed price at once, while the list, which works with the stored one, gets a note
// that the project has to be saved first.
TEST_P(ProjectDialogForm, FlatrateProfitLineFollowsThePrice) {
    Exec("update projects set flatrateprice = 1000 where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}}));
    Commit();
    Grant(hlrights::PricesVisible);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    form.pcMain->setCurrentWidget(form.tsCharges);
    ASSERT_NE(form.gbProfit->findChild<TqdHLCustomTree*>(), nullptr) << "the profit list is read with the tab";
    // Builds the expected line with the function that words it and zero for the two other amounts.
    // The test thus checks which price goes in, 1000 and then 1200, and stays valid when the
    // wording changes.
    const auto line = [this](int flat) {
        return HLProjectFlatrateProfitText(Currency::FromInt(flat), Currency(), Currency(), Sys().currency_lcid);
    };
    ASSERT_TRUE(form.lbFlatrateProfit->isVisible());
    EXPECT_EQ(form.lbFlatrateProfit->text().toStdString(), line(1000)) << "no entries cost nothing yet";
    EXPECT_FALSE(form.lbMessageSaveForFlatrate->isVisible());
    form.edFlatratePrice->setValue(1200);
    EXPECT_EQ(form.lbFlatrateProfit->text().toStdString(), line(1200));
    EXPECT_TRUE(form.lbMessageSaveForFlatrate->isVisible()) << "the profit list shows the stored flat rate";
    // There are two such notes, one for the flat rate and one for the billing rate. Only the flat
    // rate was changed, so the second must stay hidden.
    EXPECT_FALSE(form.lbMessageSaveForAbrechnungssatz->isVisible());
}

// Reads the label over the profit list before and after two of the list's filter commands. It is
// made up of parts in brackets, of which "S:" stands for the sorting and "G:" for the grouping
// shown.
TEST_P(ProjectDialogForm, ProfitListFilterLabelFollowsItsFilters) {
    Grant(hlrights::PricesVisible);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    form.pcMain->setCurrentWidget(form.tsCharges);
    auto* tree = form.gbProfit->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    const auto label = [&form] { return form.lbProfitFilter->text().toStdString(); };
    EXPECT_EQ(label().rfind("[Alle Mitarbeiter]", 0), 0u) << label();
    EXPECT_NE(label().find("> [S: Projekt]</FONT>"), std::string::npos) << label();
    EXPECT_NE(label().find("> [G: Hauptprojekt]</FONT>"), std::string::npos) << label();
    // the list's own filter commands: the label follows after the list was read again
    tree->List().ExecuteCommand(pmcrpaFilterTimestampState, std::to_string(hlrpfsAccounted));
    EXPECT_NE(label().find("<FONT style=\"font-size:8pt\" color=\"#5050A0\"> [Bereits verrechnet]</FONT>"),
              std::string::npos)
        << label();
    tree->List().ExecuteCommand(pmcrpaGroupByNone);
    // Without grouping the whole "[G: " part has to go, not just the name in it.
    EXPECT_EQ(label().find("[G: "), std::string::npos) << label();
}

// The start button does three things with one click: it saves the changed name, calls the start
// function with the project's key and closes the dialog as accepted. Without a start function the
// button is hidden.
TEST_P(ProjectDialogForm, StartButtonSavesStartsAndCloses) {
    Grant(hlrights::StartProjects);
    {
        TfrmProjectEdit without(nullptr, fEnv);
        ASSERT_TRUE(without.Open(Id(21)));
        EXPECT_TRUE(without.btnStartProject->isHidden()) << "no start linked";
    }
    std::vector<std::string> started;
    // Assigned to fEnv after the first dialog and before the second, since each dialog gets its
    // environment when it is constructed. The function only records the key and reports success.
    fEnv.StartProject = [&started](const std::string& nr) {
        started.push_back(nr);
        return true;
    };
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_FALSE(form.btnStartProject->isHidden());
    ASSERT_TRUE(form.btnStartProject->isEnabled()) << "a saved time account of the user in charge";
    // The name is changed but not saved by hand. Finding it in the database at the end shows that
    // the start button saves what is pending.
    form.edProjectname->setText("Neubau Ost");
    form.btnStartProject->click();
    EXPECT_EQ(started, std::vector<std::string>{Id(21)});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Text("select projectname from projects where project_nr = :p", THLDBParams::Texts({{"p", Id(21)}})),
              "Neubau Ost");
}

// Runs the list's commands for editing and creating a project with the window's own answer to
// them, and checks through the modal dialog that the right one opened with the right record.
TEST_P(ProjectDialogForm, ProjectListNewAndEditOpenTheDialog) {
    // the project list of the window, on the program's context in which Anna logged in
    THLProjectsEnvironment env;
    env.Context = fStart->ContextPtr(Id(1));
    TqdHLProjectsList list(env);
    list.Core().Connection = C();
    // The dialog each command opens: its window name and the project name it shows; closed with Cancel.
    const auto opened = [&](int command, const std::string& key) {
        std::string seen;
        // Queued before the command, because the command returns only when the dialog it opened is
        // closed. If the active modal window is not a project dialog, nothing is noted and seen
        // stays empty.
        QTimer::singleShot(0, [&] {
            if (auto* form = qobject_cast<TfrmProjectEdit*>(QApplication::activeModalWidget())) {
                seen = form->objectName().toStdString() + " " + form->Presenter().Record().projectname;
                form->reject();
            }
        });
        std::string result;
        list.Commands().ExecutePopupmenuCommand(command, key, result, std::string());
        return seen;
    };
    EXPECT_EQ(opened(pmcprEdit, Id(21)), "frmProjectEdit Neubau");
    // The blank at the end matters: it parts the window's name from an empty project name. If no
    // dialog had opened, the string would be empty altogether.
    EXPECT_EQ(opened(pmcprNewMainProject, std::string()), "frmProjectEdit ") << "a new project, nothing typed";
}

// The tabs over the project items, the invoices, the quotes and the notes: their rows of the project, the text and
// status searches read again, the quick entries add an item and a note of the project.
TEST_P(ProjectDialogForm, ProjectItemsInvoicesAndNotesTabs) {
    // the empty rows the project item list joins
    const THLDBParams empty = THLDBParams::Texts({{"nr", std::string(HLEmptyGuid)}});
    // Each table gets its placeholder row only when it has none yet, so the insert cannot run into
    // an existing key in a database that already comes with some of them. The items below refer to
    // these rows for unit, category and catalogue item.
    for (const auto& [table, key, insert] :
         {std::tuple{"itemunits", "itemunit_nr", "insert into itemunits (itemunit_nr, itemunitname) values (:nr, '')"},
          std::tuple{"itemcategory", "itemcategory_nr",
                     "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, '')"},
          std::tuple{"catalogitems", "catalogitem_nr",
                     "insert into catalogitems (catalogitem_nr, itemname, itemnumber) values (:nr, '', 0)"},
          std::tuple{"projecttypes", "projecttype_nr",
                     "insert into projecttypes (projecttype_nr, typename) values (:nr, '')"}})
        if (Count(std::string("select count(*) from ") + table + " where " + key + " = :nr", empty) == 0)
            Exec(insert, empty);
    // The project itself must point to the placeholder too, or the join over its type could drop
    // all of its items from the list.
    Exec("update projects set projecttype_nr = :nr", empty);
    for (const auto& [nr, name] : {std::pair{Id(81), "Montage"}, std::pair{Id(82), "Anfahrt"}})
        Exec("insert into projectitems (projectitem_nr, projectitemname, project_nr, user_nr, quantity, "
             "price_payable, price_accountable, currency_lcid, accountable, itemdate, creator_nr, vatpercentage, "
             "itemunit_nr, itemcategory_nr, catalogitem_nr) values (:nr, :n, :p, :u, 1, 10, 20, 1031, 1, :now, :u, "
             "19, :e, :e, :e)",
             THLDBParams::Texts(
                 {{"nr", nr}, {"n", name}, {"p", Id(21)}, {"u", Id(1)}, {"e", std::string(HLEmptyGuid)}}));
    // The contact is written before the invoice and the quote, which both refer to it.
    Exec("insert into contacts (contact_nr, client_nr) values (:ct, :c)",
         THLDBParams::Texts({{"ct", Id(6)}, {"c", Id(5)}}));
    Exec("insert into invoices (invoice_nr, client_nr, contact_nr, project_nr, invoicenumber, invoicename, "
         "invoicedate, total, totalbeforediscount, hasvat, vat, currency_lcid) values (:i, :c, :ct, :p, 1001, "
         "'Abschlag Neubau', :now, 100, 100, 1, 19, 1031)",
         THLDBParams::Texts({{"i", Id(85)}, {"c", Id(5)}, {"ct", Id(6)}, {"p", Id(21)}}));
    Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
         "teamproject, client_nr, lastchange) values (:s, :p, 'Dachstuhl', 0, 2, 1, 1, :c, :now)",
         THLDBParams::Texts({{"s", Id(22)}, {"p", Id(21)}, {"c", Id(5)}}));
    Exec("insert into quotes (quote_nr, client_nr, contact_nr, project_nr, quotenumber, quotename, quotedate, total, "
         "totalbeforediscount, hasvat, vat, state, currency_lcid) values (:q, :c, :ct, :p, 7, 'Angebot Dach', :now, "
         "50, 50, 1, 19, 1, 1031)",
         THLDBParams::Texts({{"q", Id(86)}, {"c", Id(5)}, {"ct", Id(6)}, {"p", Id(21)}}));
    // Only the key is needed to set this note apart, so no project row is written for it.
    const std::string elsewhere = Id(23); // a note of another project stays out
    for (const auto& [nr, project, subject] :
         {std::tuple{Id(87), Id(21), "Baubesprechung"}, std::tuple{Id(88), elsewhere, "Fremdnotiz"},
          std::tuple{Id(89), Id(21), "Abnahme"}})
        Exec("insert into notes (note_nr, client_nr, project_nr, todo_nr, creator_nr, notecategory_nr, subject, "
             "date_created, lastchange) values (:nr, :c, :p, :e, :u, :e, :s, :now, :now)",
             THLDBParams::Texts({{"nr", nr},
                                 {"c", Id(5)},
                                 {"p", project},
                                 {"u", Id(1)},
                                 {"s", subject},
                                 {"e", std::string(HLEmptyGuid)}}));
    Commit();
    System(
        [](TSysConfiguration& s) { s.ModuleActiveProjectItems = s.ModuleActiveInvoice = s.ModuleActiveNotes = true; });
    C()->HLUserNr = Id(1); // the connection's logged-in user, whose items the list shows
    // One login with the rights of all four tabs, plus those the quick entries need for a new item
    // and a new note. All of it happens before the form is built, so every tab is offered from the
    // start.
    Grant(hlrights::ViewProjectItems, hlrights::ViewInvoices, hlrights::ViewNotes, hlrights::ViewQuotes,
          hlrights::NewProjectItem, hlrights::NewNote, hlrights::PricesVisible);
    TfrmProjectEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.Open(Id(21)));
    form.show();
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsProjectItems)));
    form.pcMain->setCurrentWidget(form.tsProjectItems);
    ASSERT_NE(form.vtvProjectItems, nullptr);
    std::string rows = TreeTexts(form.vtvProjectItems->Tree());
    EXPECT_NE(rows.find("Montage"), std::string::npos) << rows;
    EXPECT_NE(rows.find("Anfahrt"), std::string::npos) << rows;
    EXPECT_EQ(form.HelpTopic, "project_edit_projectitems.htm");

    form.edSearchProjectItems->SetSearchtext("Mont");
    // The typed text takes effect with the Return key. "Mont" matches "Montage" and not "Anfahrt",
    // so one row stays and the other goes.
    QTest::keyClick(form.edSearchProjectItems, Qt::Key_Return);
    rows = TreeTexts(form.vtvProjectItems->Tree());
    EXPECT_NE(rows.find("Montage"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Anfahrt"), std::string::npos) << rows;
    form.edSearchProjectItems->SetSearchtext("");
    form.cbProjectItemsStatus->setCurrentIndex(2); // "Abgerechnete"
    // Setting the index alone does not count as a user's choice, so the signal for it is sent by
    // hand. The same pair of calls appears at each status box below.
    emit form.cbProjectItemsStatus->activated(2);
    rows = TreeTexts(form.vtvProjectItems->Tree());
    EXPECT_EQ(rows.find("Montage"), std::string::npos) << "none is invoiced: " << rows;
    form.cbProjectItemsStatus->setCurrentIndex(0);
    emit form.cbProjectItemsStatus->activated(0);

    ASSERT_TRUE(form.edQuickProjectItem->isEnabled());
    form.edQuickProjectItem->setFocus();
    form.edQuickProjectItem->SetSearchtext("Fracht");
    // Return in the quick entry stores the item without opening a dialog. The count shows that it
    // belongs to the project, and the list must contain it without a further read by the test.
    QTest::keyClick(form.edQuickProjectItem, Qt::Key_Return);
    EXPECT_EQ(Count("select count(*) from projectitems where projectitemname = 'Fracht' and project_nr = :p",
                    THLDBParams::Texts({{"p", Id(21)}})),
              1);
    rows = TreeTexts(form.vtvProjectItems->Tree());
    EXPECT_NE(rows.find("Fracht"), std::string::npos) << rows;
    // a date accepted in the from picker, a user picked: each reads again
    const TDateTime tomorrow = Date() + 1;
    form.edProjectItemsDate[0]->SetDate(tomorrow);
    emit form.edProjectItemsDate[0]->AcceptDate();
    EXPECT_EQ(TreeTexts(form.vtvProjectItems->Tree()).find("Fracht"), std::string::npos) << "all are of today";
    form.edProjectItemsDate[0]->SetDate(0);
    emit form.edProjectItemsDate[0]->AcceptDate();
    EXPECT_NE(TreeTexts(form.vtvProjectItems->Tree()).find("Fracht"), std::string::npos);
    EXPECT_EQ(form.cbProjectItemsUser->project_nr, Id(21)) << "the project's users are offered";
    // Picking a user reads the list again by itself, with no extra signal. Every item belongs to
    // the user with key 1, so key 2 gives an empty list and an empty key brings them all back.
    form.cbProjectItemsUser->Setuser_nr(Id(2));
    EXPECT_EQ(TreeTexts(form.vtvProjectItems->Tree()).find("Fracht"), std::string::npos) << "another user's";
    form.cbProjectItemsUser->Setuser_nr(std::string());
    EXPECT_NE(TreeTexts(form.vtvProjectItems->Tree()).find("Fracht"), std::string::npos);
    // the list's own status and date filters: the tab's status box and pickers follow, the next read keeps them
    form.vtvProjectItems->Core().ExecuteCommand(pmcpiFilterStatusShowAll + 2); // "Abgerechnete"
    EXPECT_EQ(form.cbProjectItemsStatus->currentIndex(), 2);
    form.vtvProjectItems->Core().ExecuteCommand(pmcpiFilterDateAll + 1); // "Heute"
    EXPECT_EQ(form.edProjectItemsDate[0]->Date(), Date());
    EXPECT_EQ(form.edProjectItemsDate[1]->Date(), Date());
    // Return makes the tab read again with the values of its own controls. If they had not
    // followed the list's commands, this read would put the old filter back, which the two checks
    // on the binding would show.
    QTest::keyClick(form.edSearchProjectItems, Qt::Key_Return);
    EXPECT_EQ(form.vtvProjectItems->Binding().FilterStatus, hlfspiInvoiced);
    EXPECT_EQ(form.vtvProjectItems->Binding().FilterDate, hlfdDateToday);
    // Both filters go back to "all" before the next part, and the tab's controls must follow in
    // this direction as well.
    form.vtvProjectItems->Core().ExecuteCommand(pmcpiFilterStatusShowAll);
    form.vtvProjectItems->Core().ExecuteCommand(pmcpiFilterDateAll);
    EXPECT_EQ(form.cbProjectItemsStatus->currentIndex(), 0);
    EXPECT_EQ(form.edProjectItemsDate[0]->Date(), 0);
    EXPECT_NE(TreeTexts(form.vtvProjectItems->Tree()).find("Fracht"), std::string::npos);

    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsInvoices)));
    form.pcMain->setCurrentWidget(form.tsInvoices);
    ASSERT_NE(form.vtvInvoices, nullptr);
    rows = TreeTexts(form.vtvInvoices->Tree());
    EXPECT_NE(rows.find("Abschlag Neubau"), std::string::npos) << rows;
    form.cbInvoicesStatus->setCurrentIndex(3); // "Bezahlte"
    emit form.cbInvoicesStatus->activated(3);
    rows = TreeTexts(form.vtvInvoices->Tree());
    EXPECT_EQ(rows.find("Abschlag Neubau"), std::string::npos) << "not paid: " << rows;
    form.cbInvoicesStatus->setCurrentIndex(0);
    emit form.cbInvoicesStatus->activated(0);
    // Choosing another project in the tab's picker narrows the list to that project. The
    // sub-project was created above just for this check and for the one on the quotes.
    form.cbInvoicesProject->Setproject_nr(Id(22)); // the sub-project has no invoice
    EXPECT_EQ(TreeTexts(form.vtvInvoices->Tree()).find("Abschlag Neubau"), std::string::npos);
    form.cbInvoicesProject->Setproject_nr(Id(21));
    EXPECT_NE(TreeTexts(form.vtvInvoices->Tree()).find("Abschlag Neubau"), std::string::npos);
    form.edInvoicesDate[0]->SetDate(tomorrow);
    emit form.edInvoicesDate[0]->AcceptDate();
    EXPECT_EQ(TreeTexts(form.vtvInvoices->Tree()).find("Abschlag Neubau"), std::string::npos) << "of today";
    form.edInvoicesDate[0]->SetDate(0);
    emit form.edInvoicesDate[0]->AcceptDate();
    THLInvoiceListCommands& invoiceCommands = *form.vtvInvoices->Commands();
    invoiceCommands.ExecutePopupmenuCommand(pmciFilterStatusPayed);
    EXPECT_EQ(form.cbInvoicesStatus->currentIndex(), 3);
    // The box has no entry for cancelled invoices, so it shows none, index -1. The filter itself
    // must survive: the read started by Return further down still finds hlisCanceled in the
    // binding and does not take the empty box for "all".
    invoiceCommands.ExecutePopupmenuCommand(pmciFilterStatusCanceled);
    EXPECT_EQ(form.cbInvoicesStatus->currentIndex(), -1) << "a state the box does not offer";
    invoiceCommands.ExecutePopupmenuCommand(pmciFilterDateAll + 1); // "Heute"
    EXPECT_EQ(form.edInvoicesDate[0]->Date(), Date());
    QTest::keyClick(form.edSearchInvoices, Qt::Key_Return);
    EXPECT_EQ(form.vtvInvoices->Binding().Filter.FilterInvoiceState, hlisCanceled) << "kept by the next read";
    EXPECT_EQ(invoiceCommands.FilterDate, hlfdDateToday);
    invoiceCommands.ExecutePopupmenuCommand(pmciFilterStatusShowAll);
    invoiceCommands.ExecutePopupmenuCommand(pmciFilterDateAll);
    EXPECT_EQ(form.cbInvoicesStatus->currentIndex(), 0);
    EXPECT_EQ(form.edInvoicesDate[1]->Date(), 0);
    EXPECT_NE(TreeTexts(form.vtvInvoices->Tree()).find("Abschlag Neubau"), std::string::npos);

    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsQuotes)));
    form.pcMain->setCurrentWidget(form.tsQuotes);
    ASSERT_NE(form.vtvQuotes, nullptr);
    rows = TreeTexts(form.vtvQuotes->Tree());
    EXPECT_NE(rows.find("Angebot Dach"), std::string::npos) << rows;
    // The quotes tab uses the project picker of the invoices tab, so setting it there must empty
    // this list as well. Afterwards the picker is cleared so that it no longer restricts either
    // list.
    form.cbInvoicesProject->Setproject_nr(Id(22));
    EXPECT_EQ(TreeTexts(form.vtvQuotes->Tree()).find("Angebot Dach"), std::string::npos) << "the invoices' project";
    form.cbInvoicesProject->Setproject_nr(std::string());

    EXPECT_FALSE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsDocuments))) << "no document module";
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsNotes)));
    form.pcMain->setCurrentWidget(form.tsNotes);
    ASSERT_NE(form.vtvNotes, nullptr);
    rows = TreeTexts(form.vtvNotes->Tree());
    EXPECT_NE(rows.find("Baubesprechung"), std::string::npos) << rows;
    EXPECT_NE(rows.find("Abnahme"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Fremdnotiz"), std::string::npos) << "another project's note: " << rows;
    form.edSearchNotes->SetSearchtext("Abn");
    QTest::keyClick(form.edSearchNotes, Qt::Key_Return);
    rows = TreeTexts(form.vtvNotes->Tree());
    EXPECT_NE(rows.find("Abnahme"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Baubesprechung"), std::string::npos) << rows;
    // Esc in the search field clears the search and reads again; Esc in the empty field keeps the dialog open
    form.edSearchNotes->setFocus();
    // The first Esc has something to clear and must bring back the note the search had hidden. The
    // second one finds an empty field, where a dialog would normally take the key as "cancel" and
    // close.
    QTest::keyClick(form.edSearchNotes, Qt::Key_Escape);
    EXPECT_EQ(form.edSearchNotes->text(), "");
    EXPECT_NE(TreeTexts(form.vtvNotes->Tree()).find("Baubesprechung"), std::string::npos);
    QTest::keyClick(form.edSearchNotes, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "Esc in a field does not close the dialog";
    {
        // Enter on a note opens it for a user who edits notes; without the right it does nothing ("Notiz erstellen"
        // grants the edit right, so the user without it may not create notes either)
        Withdraw(hlrights::NewNote);
        TqdHLTreeView* notes = form.vtvNotes->Tree().View();
        notes->setFocus();
        // The focused row decides which note Enter opens, so the note is found by its key and made
        // current in column 0 before the key is sent.
        notes->setCurrentIndex(form.vtvNotes->Tree().Model().IndexOf(form.vtvNotes->Core().Nodes().Find(Id(89)), 0));
        // The round without the right comes first, because granting is not undone within the loop.
        // Each round has a TModalScript of its own, so the list of opened dialogs starts empty
        // both times.
        for (bool right : {false, true}) {
            SCOPED_TRACE(right);
            if (right) Grant(hlrights::EditNote);
            TModalScript modals;
            QTest::keyClick(notes, Qt::Key_Return);
            EXPECT_EQ(modals.Classes(),
                      right ? std::vector<std::string>{"hl::TfrmNoteEdit"} : std::vector<std::string>{});
        }
        // The right taken away above is given back, since the quick entry for notes is expected to
        // be enabled from here on.
        Grant(hlrights::NewNote);
    }
    form.edNotesDate[0]->SetDate(tomorrow);
    emit form.edNotesDate[0]->AcceptDate();
    EXPECT_EQ(TreeTexts(form.vtvNotes->Tree()).find("Abnahme"), std::string::npos) << "written today";
    form.edNotesDate[0]->SetDate(0);
    emit form.edNotesDate[0]->AcceptDate();

    ASSERT_TRUE(form.edQuickNote->isEnabled());
    form.edQuickNote->setFocus();
    form.edQuickNote->SetSearchtext("Material bestellt");
    QTest::keyClick(form.edQuickNote, Qt::Key_Return);
    // Two notes were written for the project above and the quick entry adds the third. The query
    // also asks for the client, so the new note must have taken the project's client along.
    EXPECT_EQ(Count("select count(*) from notes where project_nr = :p and client_nr = :c",
                    THLDBParams::Texts({{"p", Id(21)}, {"c", Id(5)}})),
              3);
    rows = TreeTexts(form.vtvNotes->Tree());
    EXPECT_NE(rows.find("Material bestellt"), std::string::npos) << rows;
    // The key of the new note is not known to the test. It is found by exclusion: of the project's
    // three notes it is the one that is neither 87 nor 89.
    EXPECT_EQ(form.vtvNotes->SelectedNote_Nr(),
              Text("select note_nr from notes where project_nr = :p and note_nr <> :a and note_nr <> :b",
                   THLDBParams::Texts({{"p", Id(21)}, {"a", Id(87)}, {"b", Id(89)}})))
        << "the new note is focused";
}

// The general cases run once, on SQLite. The lambda supplies the last part of each test's name, so
// a run can be limited to one kind of database by name.
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectDialogForm, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectDialogFormWorkgroups, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             // Takes the name from the kind itself, so another kind added to the
                             // values above would get a name of its own; two tests of one suite
                             // may not share one.
                             return std::string(patchlevel::KindName(kind.param));
                         });

} // namespace hl::test::projectdialogform
