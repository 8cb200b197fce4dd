// labels: postgres sqlite ui
// The user, workgroup, client and call lists with the library installed, driven as a user drives them: the user
// list's commands open their windows; the workgroup list of the project dialog opens the workgroup dialog from
// "Neu" and by a double click, and the dialog's member list opens the user dialog; the call log of the client
// dialog dials its call through the "tel:" link and opens its contact, the call log of all calls takes a number into
// the client file and books a time entry for a call; the client list dials through a simulated line, and the call
// log then holds the call; the client and contact lists' workbooks are written after their options and their place,
// and replace a file only on the user's word. Only the edges are faked: the questions, the modal windows (answered
// by the script), the desktop's shell and the phone line.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "core/HLCTIPhoneNumbers.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "platform/HLPhoneLine.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/clients/widgets/qdHLTreeContactList.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/telephony/widgets/FormCTIDialogs.h"
#include "screens/telephony/widgets/qdHLCTILogTree.h"
#include "screens/users/widgets/FormWorkgroupEdit.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "tests/support/HLTestListWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace hl::test::library {
namespace {

// The entry of the list's toolbars or context menu (submenus walked) with the caption.
QAction* Entry(TqdHLCustomTree& tree, const QString& caption, std::unique_ptr<QMenu>& menu) {
    std::function<QAction*(QMenu&)> walk = [&](QMenu& m) -> QAction* {
        for (QAction* a : m.actions()) {
            if (a->menu()) {
                if (QAction* found = walk(*a->menu())) return found;
            } else if (a->text().split('\t').front().remove('&') == caption) {
                return a;
            }
        }
        return nullptr;
    };
    for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
        if (bar && bar->isVisible())
            for (QAction* a : bar->actions())
                if (a->isVisible() && a->text().remove('&') == caption) return a; // a hidden button is no entry
    menu.reset(tree.BuildMenu(tree.List().BuildContextMenu(-1), nullptr));
    if (QAction* found = walk(*menu)) return found;
    // the menus of the drop-down buttons, filled as each drops down
    for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
        if (bar && bar->isVisible())
            for (QAction* a : bar->actions())
                if (QMenu* dropDown = a->menu(); dropDown && a->isEnabled() && a->text().remove('&') != "Ansicht") {
                    emit dropDown->aboutToShow();
                    if (QAction* found = walk(*dropDown)) return found;
                }
    return nullptr;
}

// The captions of the toolbars' and the context menu's entries, "-" before a disabled one (for the messages).
std::string Entries(TqdHLCustomTree& tree) {
    std::string out;
    for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
        if (bar && bar->isVisible())
            for (QAction* a : bar->actions())
                if (!a->isSeparator()) out += (a->isEnabled() ? "" : "-") + a->text().toStdString() + "|";
    std::unique_ptr<QMenu> menu(tree.BuildMenu(tree.List().BuildContextMenu(-1), nullptr));
    std::function<void(QMenu&)> walk = [&](QMenu& m) {
        for (QAction* a : m.actions()) {
            if (a->isSeparator()) continue;
            out += (a->isEnabled() ? "" : "-") + a->text().toStdString() + (a->menu() ? "{" : "|");
            if (a->menu()) {
                walk(*a->menu());
                out += "}";
            }
        }
    };
    walk(*menu);
    return out;
}

// Triggers the entry as a user clicks it; false when it is missing or disabled.
bool Click(TqdHLCustomTree& tree, const QString& caption) {
    std::unique_ptr<QMenu> menu;
    QAction* a = Entry(tree, caption, menu);
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    QCoreApplication::processEvents();
    return true;
}

// Double-clicks the row of the key (on its second column, beside the check box).
void DoubleClick(TqdHLCustomTree& tree, const std::string& key) {
    const QModelIndex index = tree.Model().IndexOf(tree.List().Nodes().Find(key));
    ASSERT_TRUE(index.isValid()) << key;
    // the view's own signal of a double click on the row
    emit tree.View()->doubleClicked(index.siblingAtColumn(std::min(1, tree.Model().columnCount() - 1)));
    QCoreApplication::processEvents();
}

TModalScript::TStep Accept() {
    return [](QWidget& modal) { static_cast<QDialog&>(modal).accept(); };
}

class DesktopLibraryWindows : public DesktopLibrary {
protected:
    void SetUp() override {
        DesktopLibrary::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("wg", Variant(Id(40)));
        p.Add("member", Variant(Id(41)));
        p.Add("anna", Variant(Id(1)));
        Exec("insert into workgroups (workgroup_nr, groupname, isdefault) values (:wg, 'Montage', 0)", p);
        Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:member, :wg, :anna)", p);
        AddCall(p);
        // and her call to a number of no contact and no project yet
        p.Add("open", Variant(Id(96)));
        p.Add("none", Variant(std::string(HLEmptyGuid)));
        Exec("insert into ctilog (ctilog_nr, creator_nr, phonenumber, client_nr, contact_nr, project_nr, calltype, "
             "fromtime, tilltime) values (:open, :anna, '+49 30 9876', :client, :none, :none, 1, :from, :till)",
             p);
        // the contact as the contact dialog stores it: with its creator
        Exec("update contacts set creator_nr = :anna where contact_nr = :contact", p);
        Commit();
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveCTI = true; });
    }
    std::string Field(const std::string& sql, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValue<std::string>(C(), sql, p, "", std::string(), true);
    }
    // The client dialog of Lindner on its page "Telefonie", with the call log's call focused.
    std::unique_ptr<TfrmClientEdit> ClientDialogCalls(TqdHLCTILogTree*& calls) {
        THLClientEditEnvironment env;
        env.Dialog.Context = fContext;
        env.Dialog.Connection = C();
        auto form = std::make_unique<TfrmClientEdit>(env);
        EXPECT_TRUE(form->OpenClient(Id(5)));
        form->show();
        form->pcMain->setCurrentWidget(form->tsCti);
        QCoreApplication::processEvents();
        calls = form->tsCti->findChild<TqdHLCTILogTree*>();
        if (calls && calls->Core().Nodes().Find(Id(95))) FocusRow(calls->Tree(), Id(95));
        return form;
    }
    // The call log of all of Anna's calls, shown; false when it could not be read.
    bool ShowAllCalls(TqdHLCTILogTree& all) {
        all.Connect(fContext, fMe, *C());
        THLCTILogFilter filter;
        filter.UserNr = fMe.UserNr;
        filter.Admin = true;
        filter.Visibility = hlvmAll;
        all.resize(900, 400);
        all.show();
        return all.Read(*C(), filter);
    }
};

TEST_P(DesktopLibraryWindows, TheUserListsCommandsOpenTheirWindows) {
    const std::unique_ptr<TqdHLTreeUsers> users = UserList(fContext, C(), Id(2));
    TqdHLCustomTree& tree = users->Tree();
    // "Bearbeiten" is in the context menu; its button starts hidden (the toolbar's configuration shows it)
    for (QAction* a : tree.Toolbar()->actions()) {
        if (a->text().remove('&') == "Bearbeiten") {
            EXPECT_FALSE(a->isVisible());
        }
    }
    const struct {
        const char* Entry;
        int Steps; // the windows accepted before the next is cancelled
        std::vector<std::string> Opened;
    } cases[] = {
        {"Neuer Mitarbeiter", 0, {"hl::TFrmUserEdit"}},
        {"Bearbeiten", 0, {"hl::TFrmUserEdit"}},
        {"Erinnerung hinzufügen", 0, {"hl::TFrmReminderEdit"}},
        // the workbook's options, then its place; the file dialog cancelled: nothing written
        {"Export nach Excel", 1, {"hl::TfrmExportOptions", "QFileDialog"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        FocusRow(tree, Id(2));
        TModalScript modals;
        for (int i = 0; i < c.Steps; ++i) modals.Steps.push_back(Accept());
        ASSERT_TRUE(Click(tree, c.Entry));
        EXPECT_EQ(modals.Classes(), c.Opened)
            << ::testing::PrintToString(modals.Opened) << ::testing::PrintToString(fDialogs->Captions());
    }
}

// The cases of the workgroup mode, which SQLite never has: on PostgreSQL.
class DesktopLibraryWindowsWorkgroups : public DesktopLibraryWindows {};

TEST_P(DesktopLibraryWindowsWorkgroups,
       TheProjectDialogsWorkgroupListOpensTheWorkgroupDialogAndItsMembersTheUserDialog) {
    if (!WriteWorkgroups(hlwmMultiWorkgroup))
        GTEST_SKIP() << "SQLite has no workgroup modes: the case runs on PostgreSQL";
    const std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(true);
    ASSERT_TRUE(project);
    TfrmProjectEdit& form = *project;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsWorkgroups)));
    form.pcMain->setCurrentWidget(form.tsWorkgroups);
    QCoreApplication::processEvents();
    auto* workgroups = static_cast<TqdHLTreeWorkgroups*>(form.tsWorkgroups->findChild<QWidget*>("vtvWorkgroups"));
    ASSERT_NE(workgroups, nullptr);
    ASSERT_NE(workgroups->Core().Nodes().Find(Id(40)), nullptr);
    FocusRow(workgroups->Tree(), Id(40));

    TModalScript modals;
    ASSERT_TRUE(Click(workgroups->Tree(), "Neu"));
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmWorkgroupEdit"});

    // The double click opens the workgroup; in it, "Bearbeiten" of a member opens the user dialog.
    bool memberEdited = false;
    std::function<void()> edit; // looks again until the member list has read
    modals.Steps = {[&](QWidget& modal) {
        auto* workgroup = qobject_cast<TFrmWorkgroupEdit*>(&modal);
        ASSERT_NE(workgroup, nullptr) << modal.metaObject()->className();
        auto* members = static_cast<TqdHLTreeUsers*>(workgroup->Members());
        ASSERT_NE(members, nullptr) << "the member list";
        workgroup->Pages()->setCurrentWidget(members->parentWidget());
        // once the list has read its members
        QPointer<QWidget> dialog(&modal);
        edit = [&memberEdited, &edit, dialog, members] {
            if (!dialog) return;
            if (members->Core().IsReading()) {
                QTimer::singleShot(20, dialog, edit);
                return;
            }
            EXPECT_TRUE(FocusRow(members->Tree(), Id(1))) << "Anna is a member";
            memberEdited = Click(members->Tree(), "Bearbeiten");
            EXPECT_TRUE(memberEdited) << Entries(members->Tree());
            TModalScript::Reject(*dialog);
        };
        QTimer::singleShot(20, dialog, edit);
    }};
    DoubleClick(workgroups->Tree(), Id(40));
    EXPECT_TRUE(memberEdited);
    EXPECT_EQ(modals.Classes(), (std::vector<std::string>{"hl::TFrmWorkgroupEdit", "hl::TFrmWorkgroupEdit",
                                                          "hl::TFrmUserEdit", "hl::TFrmWorkgroupEdit"}))
        << "the workgroup dialog met again as the user dialog closes: " << ::testing::PrintToString(modals.Opened);
}

TEST_P(DesktopLibraryWindows, TheCallLogDialsItsCallThroughTheTelLinkAndBooksItsTime) {
    TqdHLCTILogTree* calls = nullptr;
    const std::unique_ptr<TfrmClientEdit> form = ClientDialogCalls(calls);
    ASSERT_NE(calls, nullptr);
    ASSERT_NE(calls->Core().Nodes().Find(Id(95)), nullptr) << "the client's call: " << Entries(calls->Tree());

    // no line: the number of the call's row goes to the desktop's "tel:" handler
    ASSERT_TRUE(Click(calls->Tree(), "Anrufen"));
    EXPECT_EQ(fShellOpen.FOpened, std::vector<std::string>{"tel:+49301234"});

    TModalScript modals;
    FocusRow(calls->Tree(), Id(95));
    ASSERT_TRUE(Click(calls->Tree(), "Kontakt öffnen"));
    EXPECT_EQ(modals.Classes(), (std::vector<std::string>{"hl::TfrmContactEdit"}));

    // The call log of all calls: the number of no contact taken into the client file (the contact dialog), and the
    // time entry of the call of no project: the project picked, then the entry's dialog preset with the call.
    TqdHLCTILogTree all;
    ASSERT_TRUE(ShowAllCalls(all));
    ASSERT_TRUE(FocusRow(all.Tree(), Id(96)));
    ASSERT_TRUE(Click(all.Tree(), "In die Kundendatei aufnehmen")) << Entries(all.Tree());
    const std::vector<std::string> asked = fDialogs->Captions();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Neuen Ansprechpartner anlegen"), asked.end())
        << "where the contact is made: " << ::testing::PrintToString(asked);
    ASSERT_TRUE(FocusRow(all.Tree(), Id(96)));
    modals.Steps = {[](QWidget& modal) {
        auto* picker = qobject_cast<TfrmHLPickerProject*>(&modal);
        ASSERT_NE(picker, nullptr) << modal.metaObject()->className();
        picker->Open(Id(21), "", "", "");
        picker->accept();
        if (picker->isVisible()) TModalScript::Reject(*picker); // nothing chosen: the test fails below
    }};
    ASSERT_TRUE(Click(all.Tree(), "Zeitstempel erstellen")) << Entries(all.Tree());
    EXPECT_EQ(modals.Classes(),
              (std::vector<std::string>{"hl::TfrmContactEdit", "hl::TfrmHLPickerProject", "hl::TfrmTimeAdd"}))
        << ::testing::PrintToString(modals.Opened);
    EXPECT_EQ(Field("select project_nr from ctilog where ctilog_nr = :nr", Id(96)), Id(21)) << "the call's project";
}

TEST_P(DesktopLibraryWindows, WithoutTheLibraryTheCallLogsWindowCommandsAreDisabled) {
    fLibrary.reset();
    TqdHLCTILogTree* calls = nullptr;
    const std::unique_ptr<TfrmClientEdit> form = ClientDialogCalls(calls);
    ASSERT_NE(calls, nullptr);
    for (const char* entry : {"Anrufen", "Kontakt öffnen"}) {
        SCOPED_TRACE(entry);
        FocusRow(calls->Tree(), Id(95));
        EXPECT_FALSE(Click(calls->Tree(), entry));
    }
    EXPECT_TRUE(fShellOpen.FOpened.empty());
}

// Each command of a call log is offered exactly while the service behind it is installed on the context: withdrawn,
// the open call log disables it; given back, the same call log offers it again. The client dialog's call log holds
// the client's call of a contact and a project, the call log of all calls the call of neither.
TEST_P(DesktopLibraryWindows, TheCallLogOffersEachCommandWhileItsServiceIsInstalled) {
    TqdHLCTILogTree* client = nullptr;
    const std::unique_ptr<TfrmClientEdit> form = ClientDialogCalls(client);
    ASSERT_NE(client, nullptr);
    TqdHLCTILogTree all;
    ASSERT_TRUE(ShowAllCalls(all));
    // the service withdrawn from the context; the function gives it back
    const auto withdraw = [](auto& service) -> std::function<void()> {
        auto kept = service;
        service.reset();
        return [&service, kept] { service = kept; };
    };
    using TWithdraw = std::function<std::function<void()>(THLDesktopServices&)>;
    const struct {
        const char* Entry;
        TqdHLCTILogTree* Calls;
        int Call;
        TWithdraw Withdraw;
    } cases[] = {
        {"Anrufen", client, 95, [&](THLDesktopServices& s) { return withdraw(s.DialContact); }},
        {"Kontakt öffnen", client, 95, [&](THLDesktopServices& s) { return withdraw(s.EditRecord); }},
        {"In die Kundendatei aufnehmen", &all, 96,
         [&](THLDesktopServices& s) { return withdraw(s.NewContactOfNumber); }},
        {"Zeitstempel erstellen", &all, 96, [&](THLDesktopServices& s) { return withdraw(s.PickProjectOfUser); }},
        {"Zeitstempel erstellen", &all, 96, [&](THLDesktopServices& s) { return withdraw(s.NewTimeEntryOfCall); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        TqdHLCustomTree& tree = c.Calls->Tree();
        const auto offered = [&] {
            EXPECT_TRUE(FocusRow(tree, Id(c.Call)));
            std::unique_ptr<QMenu> menu;
            const QAction* a = Entry(tree, QString::fromUtf8(c.Entry), menu);
            return a && a->isEnabled();
        };
        EXPECT_TRUE(offered()) << Entries(tree);
        const std::function<void()> giveBack = c.Withdraw(*fContext->Services);
        EXPECT_FALSE(offered()) << Entries(tree);
        giveBack();
        EXPECT_TRUE(offered()) << Entries(tree);
    }
}

TEST_P(DesktopLibraryWindows, TheClientListDialsThroughTheLineAndTheCallLogHoldsTheCall) {
    Exec("update users set hascti = 1 where user_nr = :nr", THLDBParams::Texts({{"nr", Id(1)}}));
    // Lea's numbers as the contact's record stores them: with the search text the line's numbers are found by
    Exec("update contacts set {id cti_phone} = :text where contact_nr = :nr",
         THLDBParams::Texts({{"nr", Id(6)}, {"text", BuildCTIPhoneSearchText("+49 30 1234", "", "")}}));
    Commit();
    // the telephony module on, as the program keeps Anna's line only then
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveCTI = true; });
    WriteSettings([](TConfiguration& s) {
        s.CTI_Line = "Leitung 1";
        s.CTI_Outgoing_Active = true;
    });
    THLSimulatedTelephonyProvider line;
    fLibrary.reset();
    THLDesktopLibraryEdges edges;
    edges.Telephony = &line;
    edges.Dictionary = Dictionary();
    edges.UserDictionaryFolder = fFolder / "Dokumente";
    fLibrary = HLInstallDesktopLibrary(fContext, edges);
    ASSERT_NE(line.Line(), nullptr) << "the line of the user's settings opens at the start";

    THLClientsEnvironment env;
    env.Context = fContext;
    TqdHLTreeClients clients(env);
    clients.Clients().OptionsExt.Include(hloeclShowItemPhoneCall); // as the client window shows it
    clients.Core().Connection = C();
    clients.resize(900, 400);
    clients.show();
    clients.Tree().Initialize(0);
    clients.Tree().Read(Id(5));
    ASSERT_TRUE(FocusRow(clients.Tree(), Id(5)));

    TModalScript modals;
    int dialled = 0;
    // the number dialled in the call's dialog; the other side answers (the call box that opens then is closed) and
    // hangs up (the step returns first, so that the windows opening meanwhile are met too)
    modals.Steps = {[&](QWidget& modal) {
        auto* call = qobject_cast<TfrmCTIMakeCall*>(&modal);
        ASSERT_NE(call, nullptr) << modal.metaObject()->className();
        QTimer::singleShot(0, call, [&, call] {
            QTest::keyClick(call->cbPhonenumber->lineEdit(), Qt::Key_Return);
            dialled = line.Line()->LastCallID();
            if (dialled > 0) line.Line()->Answer(dialled);
            if (dialled > 0) line.Line()->HangUp(dialled);
            TModalScript::Reject(*call);
        });
    }};
    ASSERT_TRUE(Click(clients.Tree(), "Lea Lindner (Firmenanschrift)")) << Entries(clients.Tree());
    ASSERT_GT(dialled, 0);
    ASSERT_EQ(line.Line()->FDialled.size(), 1u);
    EXPECT_NE(line.Line()->FDialled[0].find("301234"), std::string::npos) << line.Line()->FDialled[0];

    // the call log's row of the call the line made: the client's contact, outgoing, ended
    THLDBParams p;
    p.Add("nr", Variant(Id(5)));
    p.Add("kept1", Variant(Id(95)));
    p.Add("kept2", Variant(Id(96)));
    const std::string logged = HLDBOpenSQLFieldValue<std::string>(
        C(), "select ctilog_nr from ctilog where client_nr = :nr and ctilog_nr <> :kept1 and ctilog_nr <> :kept2", p,
        "", std::string(), true);
    ASSERT_FALSE(logged.empty()) << "the call is logged for the client";
    EXPECT_EQ(Field("select contact_nr from ctilog where ctilog_nr = :nr", logged), Id(6));
    EXPECT_EQ(Field("select calltype from ctilog where ctilog_nr = :nr", logged), "1");
    EXPECT_NE(Field("select phonenumber from ctilog where ctilog_nr = :nr", logged).find("301234"), std::string::npos);
}

TEST_P(DesktopLibraryWindows, TheWorkbooksOfTheClientAndContactListsAreWrittenAfterTheirOptionsAndPlace) {
    THLClientsEnvironment env;
    env.Context = fContext;
    TqdHLTreeClients clients(env);
    TqdHLTreeContactList contacts(env);
    for (QWidget* w : std::initializer_list<QWidget*>{&clients, &contacts}) {
        w->resize(900, 400);
        w->show();
    }
    const struct {
        const char* Name;
        TqdHLCustomTree& Tree;
        TqdHLListCore& Core;
        std::string Key;
        const char* Entry;
        const char* Workbook; // the name the options propose
    } cases[] = {
        {"client list", clients.Tree(), clients.Core(), Id(5), "Excel (.xlsx)", "Kunden"},
        {"contact list", contacts.Tree(), contacts.Core(), Id(6), "Export", "Kontakte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string kept = fFolder / (std::string(c.Workbook) + ".xlsx");
        const std::string chosen = fFolder / (std::string(c.Workbook) + "-Liste.xlsx");
        std::ofstream(kept) << "kept";
        std::ofstream(fFolder / c.Workbook) << "a file of its own";
        c.Core.Connection = C();
        c.Tree.Initialize(0);
        c.Tree.Read(c.Key);
        FocusRow(c.Tree, c.Key);
        ASSERT_FALSE(c.Core.Nodes().Empty()) << "the list is read";
        fShellOpen.FOpened.clear();
        // the options confirmed; the workbook is there already: No to replacing it, and another name
        TModalScript modals;
        fDialogs->Answer = HLDialogIdNo;
        modals.Steps = {Accept(), test::ChooseFile(kept), test::ChooseFile(chosen)};
        ASSERT_TRUE(Click(c.Tree, c.Entry)) << Entries(c.Tree);
        EXPECT_EQ(modals.Classes(), (std::vector<std::string>{"hl::TfrmExportOptions", "QFileDialog", "QFileDialog"}));
        std::ifstream in(kept);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "kept");
        EXPECT_TRUE(std::filesystem::exists(fFolder / c.Workbook));
        EXPECT_TRUE(std::filesystem::exists(chosen) && std::filesystem::file_size(chosen) > 0);
        EXPECT_EQ(fShellOpen.FOpened, std::vector<std::string>{chosen}) << "the workbook opened";
        // the options cancelled: no place asked, nothing written
        modals.Steps.clear();
        std::filesystem::remove(chosen);
        ASSERT_TRUE(Click(c.Tree, c.Entry));
        EXPECT_EQ(modals.Classes().size(), 4u);
        EXPECT_FALSE(std::filesystem::exists(chosen));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesktopLibraryWindows, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, DesktopLibraryWindowsWorkgroups, ::testing::Values(hldbSQLite, hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(patchlevel::KindName(kind.param));
                         });

} // namespace
} // namespace hl::test::library
