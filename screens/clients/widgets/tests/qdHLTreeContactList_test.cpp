// labels: ui
// The contact list widget: rows grouped by client through the item model with the groups' counts, a double click on
// a contact row opening the contact, and the address copied with Ctrl+C through the key of the commands table.
#include "screens/clients/widgets/qdHLTreeContactList.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "screens/clients/HLContactsCommands.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace hl {
namespace {

// Builds contact lists in memory and drives them by mouse, keyboard, context menu and print
// dialog. Results are observed through recording command services, the items of the menu and the
// modal dialog itself, while each test's context supplies the rights and modules that decide what
// the list offers. Nr makes the keys of contacts and clients alike; contacts use 1 to 3 and
// clients 7 and 8, so a mix-up of the two shows in the expected values.
std::string Nr(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

TEST(TreeContactListWidget, GroupsDoubleClickAndKeys) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    auto context = std::make_shared<THLDesktopContext>();
    context->User.Context().Rights = {hlrights::ViewContacts, hlrights::EditContact};
    env.Context = context;
    std::vector<std::string> edited, copied;
    // The services write into the vectors by reference and are handed to the widget as a pointer,
    // so both are declared before it and outlive it.
    THLContactsCommandServices services;
    services.EditContact = [&](const std::string& contact, const std::string& client) {
        edited.push_back(contact + "/" + client);
        return std::string();
    };
    services.CopyToClipboard = [&](const std::string& text) { copied.push_back(text); };
    TqdHLTreeContactList widget(env, nullptr, &services);
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{8C1F4A62-2D7B-4E95-A3C0-5B9E17D6F284}");
    widget.Core().Store = &store;
    widget.Contacts().GroupBy = hlgbctClient;
    THLMemTable rows;
    using namespace readtypes;
    for (const char* f : {"contact_nr", "client_nr", "clientname", "firstname", "name", "city"}) rows.AddFieldDef(f, S);
    rows.CreateDataSet();
    const struct {
        int N, Client;
        const char *Clientname, *First, *Last;
    } data[] = {{1, 7, "Alpha", "Anna", "Zorn"}, {2, 7, "Alpha", "Bert", "Adler"}, {3, 8, "Beta", "Cora", "Ulm"}};
    for (const auto& d : data) {
        rows.Insert();
        rows.FieldByName("contact_nr").SetValue(Variant(Nr(d.N)));
        rows.FieldByName("client_nr").SetValue(Variant(Nr(d.Client)));
        rows.FieldByName("clientname").SetValue(Variant(std::string(d.Clientname)));
        rows.FieldByName("firstname").SetValue(Variant(std::string(d.First)));
        rows.FieldByName("name").SetValue(Variant(std::string(d.Last)));
        rows.FieldByName("city").SetValue(Variant(std::string("Ulm")));
        rows.Post();
    }
    widget.Tree().Initialize(0);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    // The number after the group's name is its count of contacts. Anna Zorn stands before Bert
    // Adler, so the rows are not in order of the last name, and Bert is row 1 of his group.
    EXPECT_EQ(HLContactsTreeDump(widget.Core().Nodes()),
              "G Alpha / 2\n  K Anna Zorn (Alpha)\n  K Bert Adler (Alpha)\nG Beta / 1\n  K Cora Ulm (Beta)\n");
    TqdHLTreeModel& model = widget.Tree().Model();
    ASSERT_EQ(model.rowCount(QModelIndex()), 2);
    const QModelIndex alpha = model.index(0, 0, QModelIndex());
    EXPECT_EQ(model.rowCount(alpha), 2);

    widget.resize(900, 400);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    TqdHLTreeView* view = widget.Tree().View();
    // A row under a collapsed group has no rectangle in the view, so the groups are opened before
    // the click position is taken.
    view->expandAll();
    const QModelIndex bert = model.index(1, hlctName, alpha);
    const QPoint at = view->visualRect(bert).center();
    // A plain click comes first, as with a real mouse, and must not open the contact: one entry is
    // expected after both. It also leaves Bert focused for the copy below.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(edited, std::vector<std::string>{Nr(2) + "/" + Nr(7)});
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The client's name, the contact's full name and the city make one line each, joined by CR LF.
    EXPECT_EQ(copied, std::vector<std::string>{"Alpha\r\nBert Adler\r\nUlm"});
}

// The reminder on a contact follows the system's reminders module.
TEST(TreeContactListWidget, ReminderWithTheRemindersModule) {
    test::HLTestApplication();
    for (const bool module : {true, false}) {
        // The context's settings hold the address of this object, so it is declared before the
        // context.
        TSysConfiguration sys;
        sys.ModuleActiveReminders = module;
        auto context = std::make_shared<THLDesktopContext>();
        // The right to new reminders is granted in both runs, so only the module can make the
        // difference.
        context->User.Context().Rights = {hlrights::ViewContacts, hlrights::NewReminder};
        context->Settings.System = &sys;
        THLClientsEnvironment env;
        env.Context = context;
        TqdHLTreeContactList widget(env);
        THLMemTable rows;
        using namespace readtypes;
        for (const char* f : {"contact_nr", "client_nr", "name"}) rows.AddFieldDef(f, S);
        rows.CreateDataSet();
        rows.Insert();
        rows.FieldByName("contact_nr").SetValue(Variant(Nr(1)));
        rows.FieldByName("client_nr").SetValue(Variant(Nr(7)));
        rows.FieldByName("name").SetValue(Variant(std::string("Zorn")));
        rows.Post();
        widget.Tree().Initialize(0);
        widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
        // The menu is built for the focused row, so the contact gets the focus first.
        widget.Core().SetFocusedKey(Nr(1));
        bool shown = false;
        // No menu at all counts as an empty one and leaves shown false. The caption is matched by
        // its beginning, so text after it does not matter.
        for (const THLMenuItem& m : widget.Commands().ContextMenu(widget.Core(), 0).value_or(THLMenuItems()))
            if (m.Caption.rfind("Erinnerung hinzufügen", 0) == 0) shown = m.Visible;
        EXPECT_EQ(shown, module);
    }
}

// Printing the list asks for its options first: "Kundennummern anzeigen" (checked) with the clients module only;
// cancelling prints nothing.
TEST(TreeContactListWidget, PrintAsksForItsOptions) {
    test::HLTestApplication();
    for (const bool clients : {true, false}) {
        auto context = std::make_shared<THLDesktopContext>();
        context->Modules.Clients = clients;
        THLClientsEnvironment env;
        env.Context = context;
        THLADConnection connection;
        TqdHLTreeContactList widget(env);
        widget.Core().Connection = &connection;
        std::string title;
        bool shown = false, checked = false;
        // PrintList blocks while its dialog is open, so the timer is set up beforehand and fires
        // inside the dialog's event loop. There it reads the dialog and rejects it, which lets
        // PrintList return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // If no dialog came up the title stays empty, and the check after PrintList reports
            // it.
            if (!dialog) return;
            title = dialog->windowTitle().toStdString();
            if (auto* box = dialog->findChild<QCheckBox*>("chkbxOptionalParameter1")) {
                // isHidden tells whether the box itself was hidden, independent of the state of
                // its parents.
                shown = !box->isHidden();
                // The caption is part of the condition, so a ticked box with another text does not
                // count as checked.
                checked = box->isChecked() && box->text() == "Kundennummern anzeigen";
            }
            dialog->reject();
        });
        EXPECT_FALSE(widget.PrintList(true));
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(shown, clients);
        EXPECT_EQ(checked, clients);
    }
}

} // namespace
} // namespace hl
