// The selection dialogs: the search text filters the list and the held record is selected, the count label and
// OK follow the rows, the "new" buttons only in the desktop client, cancel empties the client, and a picker
// without a dialog of its own opens its kind's dialog on F3.
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSystemRow.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hl {

namespace {

class PickerDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        for (const char* sql : {
                 "create table workgroups (workgroup_nr varchar(38), groupname varchar(40), shortcut varchar(10), "
                 "description varchar(80), storniert timestamp)",
                 "insert into workgroups values ('{W1}', 'Montage', 'MO', null, null), ('{W2}', 'Vertrieb', 'VT', "
                 "null, null), ('{W3}', 'Monteure Nord', null, null, null)",
                 "create table clients (client_nr varchar(38), clientname varchar(80), clientid integer, "
                 "clientreference varchar(20), securitylevel integer, active integer, storniert timestamp)",
                 "insert into clients values ('{C1}', 'Anker GmbH', 7, null, 0, 1, null), ('{C2}', 'Zander AG', 12, "
                 "null, 0, 1, null)",
                 "create table contacts (contact_nr varchar(38), client_nr varchar(38), firstname varchar(40), name "
                 "varchar(40), email1 varchar(80), active integer, storniert timestamp)",
                 "insert into contacts values ('{K1}', '{C1}', 'Anna', 'Berger', null, 1, null), ('{K2}', '{C2}', "
                 "'Otto', 'Lang', null, 1, null)",
                 "create table clientcategory (clientcategory_nr varchar(38), categoryname varchar(80), active "
                 "integer, storniert timestamp)",
                 "create table invoices (invoice_nr varchar(38), invoicedate timestamp, invoicenumber varchar(20), "
                 "invoicename varchar(80), client_nr varchar(38), date_printed timestamp, date_due timestamp, "
                 "date_payed timestamp, total float, istemplate integer, storniert timestamp)",
                 "insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr) values ('{I1}', '1024', "
                 "'Montage', '{C1}'), ('{I2}', '1100', 'Wartung 1024', '{C2}')",
             })
            fDB.Connection.ExecuteDirect(sql);
        // the program starts on the database; its settings dialog switched clients and invoices on
        test::CreateSystemRow(fDB.Connection);
        fStart = std::make_unique<test::TProgramStart>(fDB.Connection);
        WriteClientsModule(true);
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveInvoice = true; });
    }
    void TearDown() override { fStart.reset(); }
    void WriteClientsModule(bool active) {
        fStart->WriteSystemSettings([active](TSysConfiguration& s) { s.ModuleActiveClients = active; });
    }

    THLPickerDialogEnvironment Environment(const std::string& program = "horasync") {
        THLPickerDialogEnvironment environment;
        environment.Connection = &fDB.Connection;
        environment.ProgramFileName = program;
        environment.Context =
            test::DesktopContextPtr({.User = HLCurrentUser(), .Settings = {SysConfiguration, nullptr}});
        return environment;
    }

    // Runs the step on the selection dialog once it is shown modally.
    static void OnDialog(const std::function<void(TFrmQDHLPickerBase&)>& step) {
        QTimer::singleShot(0, [step] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TFrmQDHLPickerBase*>(w); d && d->isVisible()) return step(*d);
        });
    }

    test::TSQLiteTestDB fDB;
    std::unique_ptr<test::TProgramStart> fStart;
};

TEST_F(PickerDialogs, SearchCountAndOk) {
    TFrmQDHLPickerWorkgroup form(nullptr, Environment());
    form.SetHeld("{W3}");
    form.SetSearchtext("mon");
    form.show();
    EXPECT_EQ(form.RowCount(), 2);
    EXPECT_EQ(form.SelectedGuid(), "{W3}"); // the held workgroup is in the result
    EXPECT_EQ(form.lbCount->text().toStdString(), "Gefundene Arbeitsgruppen: 2");
    EXPECT_FALSE(form.lbCount->isHidden());
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.windowTitle().toStdString(), "Auswahl");

    QTest::keyClicks(form.edSearch, "xyz"); // typing reads again
    EXPECT_EQ(form.RowCount(), 0);
    EXPECT_TRUE(form.lbCount->isHidden());
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.btnOk->click(); // disabled: nothing
    EXPECT_TRUE(form.isVisible());

    form.edSearch->clear();
    EXPECT_EQ(form.RowCount(), 3);
}

TEST_F(PickerDialogs, InvoiceNumberOrText) {
    TFrmQDHLPickerInvoice form(nullptr, Environment());
    form.SetSearchtext("1024");
    form.show();
    EXPECT_TRUE(form.chkbxNurOffene->isChecked()); // the first use filters on open invoices
    ASSERT_EQ(form.RowCount(), 1);
    EXPECT_EQ(form.SelectedGuid(), "{I1}"); // the number, not the text "Wartung 1024"
    form.edSearch->setText("wartung");
    QTest::keyClick(form.edSearch, Qt::Key_Return); // the search button reads again
    ASSERT_EQ(form.RowCount(), 1);
    EXPECT_EQ(form.SelectedGuid(), "{I2}");
}

TEST_F(PickerDialogs, NewButtonsOnlyInTheDesktopClient) {
    for (const char* program : {"horasync", "horasyncsvc", "horalog"}) {
        const bool desktop = std::string(program) == "horalog";
        TFrmQDHLPickerUser user(nullptr, Environment(program));
        TFrmQDHLPickerClient client(nullptr, Environment(program));
        TFrmQDHLPickerContact contact(nullptr, Environment(program));
        for (TFrmQDHLPickerBase* form : std::initializer_list<TFrmQDHLPickerBase*>{&user, &client, &contact}) {
            form->show();
            EXPECT_EQ(!form->btnNew->isHidden(), desktop) << program << " " << form->objectName().toStdString();
            form->hide();
        }
        TFrmQDHLPickerTodo todo(nullptr, Environment(program));
        EXPECT_EQ(!todo.btnNew->isHidden(), desktop) << program;
    }
    THLPickerDialogEnvironment withoutRight = Environment("horalog");
    withoutRight.Context =
        test::DesktopContextPtr({.User = HLCurrentUser(), .Rights = [](const std::string&) { return false; }});
    TFrmQDHLPickerClient client(nullptr, withoutRight);
    client.show();
    EXPECT_TRUE(client.btnNew->isHidden());
}

TEST_F(PickerDialogs, ClientCancelEmptiesTheClient) {
    std::string client = "{C1}";
    OnDialog([](TFrmQDHLPickerBase& d) {
        EXPECT_EQ(d.SelectedGuid(), "{C1}");
        d.btnCancel->click();
    });
    EXPECT_FALSE(ShowClientPicker(nullptr, Environment(), client, {}, "", "", ""));
    EXPECT_EQ(client, "");

    OnDialog([](TFrmQDHLPickerBase& d) {
        EXPECT_EQ(d.RowCount(), 1);
        d.btnOk->click();
    });
    EXPECT_TRUE(ShowClientPicker(nullptr, Environment(), client, {}, "", "", "zander"));
    EXPECT_EQ(client, "{C2}");

    // without client management no dialog: the switch is the context's, whatever the program's settings say
    const struct { bool Program, Context; } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "program " << c.Program << ", context " << c.Context);
        WriteClientsModule(c.Program);
        THLPickerDialogEnvironment environment = Environment();
        environment.Context =
            test::DesktopContextPtr({.User = HLCurrentUser(), .Modules = THLModuleSwitches{.Clients = c.Context}});
        int shown = 0;
        if (c.Context)
            OnDialog([&shown](TFrmQDHLPickerBase& d) {
                ++shown;
                d.btnOk->click();
            });
        client = "{C1}";
        EXPECT_EQ(ShowClientPicker(nullptr, environment, client, {}, "", "", ""), c.Context);
        EXPECT_EQ(shown, c.Context ? 1 : 0);
    }
    // the program's switch is off now, the switches of the list's context are on: the context alone decides
    OnDialog([](TFrmQDHLPickerBase& d) { d.btnOk->click(); });
    EXPECT_TRUE(ShowClientPicker(nullptr, Environment(), client, {}, "", "", ""));
}

// Enter in the search field of the client picker: a changed text is searched, then Enter on the text the list shows
// chooses the one found, as Enter in the list does; the workgroup picker, which searches while typing, chooses at once.
TEST_F(PickerDialogs, EnterInTheSearchFieldChooses) {
    std::string client;
    OnDialog([](TFrmQDHLPickerBase& d) {
        d.edSearch->setFocus();
        QTest::keyClicks(d.edSearch, "zand");
        QTest::keyClick(d.edSearch, Qt::Key_Return);
        EXPECT_EQ(d.RowCount(), 1);
        EXPECT_TRUE(d.isVisible()) << "the first Enter searches";
        QTest::keyClick(d.edSearch, Qt::Key_Return);
        if (d.isVisible()) d.btnCancel->click();
    });
    EXPECT_TRUE(ShowClientPicker(nullptr, Environment(), client, {}, "", "", ""));
    EXPECT_EQ(client, "{C2}");

    TFrmQDHLPickerWorkgroup form(nullptr, Environment());
    form.show();
    form.edSearch->setFocus();
    QTest::keyClicks(form.edSearch, "vert");
    QTest::keyClick(form.edSearch, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.SelectedGuid(), "{W2}");
}

// The contact dialog filters by the passed client and hands back the chosen contact with its client.
TEST_F(PickerDialogs, ContactWithItsClient) {
    std::string contact, client = "{C2}";
    OnDialog([](TFrmQDHLPickerBase& d) {
        auto& form = static_cast<TFrmQDHLPickerContact&>(d);
        EXPECT_FALSE(form.cbFilterClient->isHidden());
        EXPECT_EQ(d.RowCount(), 1);
        d.btnOk->click();
    });
    EXPECT_TRUE(ShowContactPicker(nullptr, Environment(), contact, client, "", "", "", true, ""));
    EXPECT_EQ(contact, "{K2}");
    EXPECT_EQ(client, "{C2}");

    client.clear(); // no client and no client filter: the contacts of every client
    OnDialog([](TFrmQDHLPickerBase& d) {
        auto& form = static_cast<TFrmQDHLPickerContact&>(d);
        EXPECT_TRUE(form.cbFilterClient->isHidden());
        EXPECT_EQ(d.RowCount(), 2);
        d.btnOk->click();
    });
    EXPECT_TRUE(ShowContactPicker(nullptr, Environment(), contact, client, "", "", "", false, ""));
    EXPECT_EQ(contact, "{K2}"); // the held contact stays chosen
    EXPECT_EQ(client, "{C2}");
}

// A client picker that is given no dialog opens the client selection dialog with the typed text (client management
// on in the settings of its context).
TEST_F(PickerDialogs, PickerOpensItsKindsDialog) {
    THLPickClient picker;
    picker.Connection = &fDB.Connection;
    picker.Context = Environment().Context; // the client management of its settings
    std::string seenSearch;
    OnDialog([&](TFrmQDHLPickerBase& d) {
        seenSearch = d.edSearch->text().toStdString();
        EXPECT_EQ(d.RowCount(), 2);
        d.btnOk->click();
    });
    QTest::keyClicks(&picker, "g");
    QTest::keyClick(&picker, Qt::Key_Return); // "g": both clients, so the dialog opens
    EXPECT_EQ(seenSearch, "g");
    EXPECT_EQ(picker.client_nr(), "{C1}");
}

// The task picker's dialog offers the tasks of the picker's project, for its user.
TEST_F(PickerDialogs, TaskPickerDialogKeepsToItsProject) {
    for (const char* sql : {
             "create table projects (project_nr varchar(38), projectname varchar(40))",
             "insert into projects values ('{P1}', 'Neubau'), ('{P2}', 'Altbau')",
             "create table todo (todo_nr varchar(38), project_nr varchar(38), todocategory_nr varchar(38), "
             "todonumber integer, priority integer, text varchar(80), istemplate integer, donedate timestamp, "
             "storniert timestamp)",
             "insert into todo (todo_nr, project_nr, todonumber, text) values ('{T1}', '{P1}', 1, 'Dach'), ('{T2}', "
             "'{P2}', 2, 'Dach'), ('{T3}', '{P1}', 3, 'Keller')",
             "create table todocategory (todocategory_nr varchar(38), categoryname varchar(40), active integer, "
             "storniert timestamp)",
         })
        fDB.Connection.ExecuteDirect(sql);
    THLPickTodo picker;
    picker.Connection = &fDB.Connection;
    picker.project_nr = "{P1}";
    picker.user_nr = "{U1}";
    std::string seenProject, seenUser;
    int rows = -1;
    OnDialog([&](TFrmQDHLPickerBase& d) {
        auto& form = static_cast<TFrmQDHLPickerTodo&>(d);
        seenProject = form.myproject_nr;
        seenUser = form.MyUser_nr;
        rows = d.RowCount();
        d.btnCancel->click();
    });
    QTest::keyClick(&picker, Qt::Key_F3);
    EXPECT_EQ(seenProject, "{P1}");
    EXPECT_EQ(seenUser, "{U1}");
    EXPECT_EQ(rows, 2) << "the two tasks of the project";
    EXPECT_EQ(picker.todo_nr(), "");
}

} // namespace

} // namespace hl
