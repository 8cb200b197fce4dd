// labels: sqlite ui
// The selection dialogs: the search text filters the list and the held record is selected, the count label and
// OK follow the rows, the "new" buttons only in the desktop client and by the user's rights, cancel empties the
// client, and a picker without a dialog of its own opens its kind's dialog on F3. The program starts on a new
// database and the user logs in with the rights of his own group.
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

namespace {

class PickerDialogs : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        for (const auto& [nr, name, shortcut] :
             {std::tuple{"{W1}", "Montage", "MO"}, std::tuple{"{W2}", "Vertrieb", "VT"},
              std::tuple{"{W3}", "Monteure Nord", ""}}) {
            auto row = data.Workgroup().Key(nr).Set("groupname", name);
            if (*shortcut) row.Set("shortcut", shortcut);
            row.Insert();
        }
        data.Client().Key("{C1}").Name("Anker GmbH").Number(7).Set({{"securitylevel", 0}, {"active", 1}}).Insert();
        data.Client().Key("{C2}").Name("Zander AG").Number(12).Set({{"securitylevel", 0}, {"active", 1}}).Insert();
        data.Contact("{C1}").Key("{K1}").Set({{"firstname", "Anna"}, {"name", "Berger"}, {"active", 1}}).Insert();
        data.Contact("{C2}").Key("{K2}").Set({{"firstname", "Otto"}, {"name", "Lang"}, {"active", 1}}).Insert();
        data.Invoice("{C1}").Key("{I1}").Set({{"invoicenumber", "1024"}, {"invoicename", "Montage"}}).Insert();
        data.Invoice("{C2}").Key("{I2}").Set({{"invoicenumber", "1100"}, {"invoicename", "Wartung 1024"}}).Insert();
        data.User().Key(kUser).LastName("Auswahl").Set({{"active", 1}}).Insert();
        Commit();
        // the program starts on the database; its settings dialog switched clients and invoices on
        fStart = std::make_unique<test::TProgramStart>(*C());
        WriteClientsModule(true);
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveInvoice = true; });
        // the user's own group holds every right
        std::vector<std::string> all;
        for (const THLNamedRight& right : HLNamedRights) all.emplace_back(right.RightNr);
        test::SetOwnRights(C(), kUser, all);
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    void WriteClientsModule(bool active) {
        fStart->WriteSystemSettings([active](TSysConfiguration& s) { s.ModuleActiveClients = active; });
    }

    THLPickerDialogEnvironment Environment(const std::string& program = "horasync") {
        THLPickerDialogEnvironment environment;
        environment.Connection = C();
        environment.ProgramFileName = program;
        environment.Context = fStart->ContextPtr(kUser); // he logs in and opens the dialog
        return environment;
    }

    // Runs the step on the selection dialog once it is shown modally.
    static void OnDialog(const std::function<void(TFrmQDHLPickerBase&)>& step) {
        QTimer::singleShot(0, [step] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TFrmQDHLPickerBase*>(w); d && d->isVisible()) return step(*d);
        });
    }

    // The workgroups not cancelled (the database's own and the test's).
    int Workgroups() { return Count("select count(*) from workgroups where storniert is null"); }

    static constexpr const char* kUser = "{A0000000-0000-0000-0000-000000000001}";
    std::unique_ptr<test::TProgramStart> fStart;
};

TEST_P(PickerDialogs, SearchCountAndOk) {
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
    EXPECT_EQ(form.RowCount(), Workgroups());
}

TEST_P(PickerDialogs, InvoiceNumberOrText) {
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

TEST_P(PickerDialogs, NewButtonsOnlyInTheDesktopClient) {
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
    test::WithdrawRightsByRules(C(), kUser, {hlrights::NewClient}); // he logs in again without it
    TFrmQDHLPickerClient client(nullptr, Environment("horalog"));
    client.show();
    EXPECT_TRUE(client.btnNew->isHidden());
}

TEST_P(PickerDialogs, ClientCancelEmptiesTheClient) {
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

    // without client management no dialog: the switch is the one the window opened with, whatever the program's
    // settings say since
    const struct { bool Program, Context; } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "program " << c.Program << ", context " << c.Context);
        WriteClientsModule(c.Context);
        const THLPickerDialogEnvironment environment = Environment();
        WriteClientsModule(c.Program);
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
}

// Enter in the search field of the client picker: a changed text is searched, then Enter on the text the list shows
// chooses the one found, as Enter in the list does; the workgroup picker, which searches while typing, chooses at once.
TEST_P(PickerDialogs, EnterInTheSearchFieldChooses) {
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
TEST_P(PickerDialogs, ContactWithItsClient) {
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
TEST_P(PickerDialogs, PickerOpensItsKindsDialog) {
    THLPickClient picker;
    picker.Connection = C();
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
TEST_P(PickerDialogs, TaskPickerDialogKeepsToItsProject) {
    test::TDataBuilder data(C());
    data.Project().Key("{P1}").Set("projectname", "Neubau").Insert();
    data.Project().Key("{P2}").Set("projectname", "Altbau").Insert();
    for (const auto& [nr, project, number, text] :
         {std::tuple{"{T1}", "{P1}", 1, "Dach"}, std::tuple{"{T2}", "{P2}", 2, "Dach"},
          std::tuple{"{T3}", "{P1}", 3, "Keller"}})
        data.Task(project).Key(nr).Set({{"todonumber", number}, {"text", text}}).Insert();
    Commit();
    THLPickTodo picker;
    picker.Connection = C();
    picker.Context = Environment().Context;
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

INSTANTIATE_TEST_SUITE_P(Kinds, PickerDialogs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace

} // namespace hl
