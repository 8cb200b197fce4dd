// labels: sqlite ui
// The user dialog's further pages: a new user is saved before another page opens (No keeps the first page), the
// workgroup page shows the stored user's memberships as ticked boxes, and a module switch writes at once; the photo
// and its menu.
#include "screens/users/widgets/FormUserEdit.h"

#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "screens/users/widgets/FormUserEditReports.h"
#include "screens/users/widgets/qdHLTreeUsergroups.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "screens/users/widgets/tests/FormUserEditTestDialog.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLostConnection.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace hl::test::users {
namespace {

using patchlevel::Id;

class UserEditPages : public UsersDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        InstallSystem();
        Exec("update workgroups set storniert = :now", {});
        Row("insert into users (user_nr, shortcut, lastname, active, loginmode, hoursday) values (:u, 'BERT', "
            "'Brandt', 1, 0, 8)",
            {{"u", Id(2)}});
        Row("insert into workgroups (workgroup_nr, groupname, isdefault) values (:g, 'Nord', 0)", {{"g", Id(8)}});
        Row("insert into workgroups (workgroup_nr, groupname, isdefault) values (:g, 'Sued', 0)", {{"g", Id(9)}});
        Row("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:m, :g, :u)",
            {{"m", Id(41)}, {"g", Id(8)}, {"u", Id(2)}});
        for (const std::string& user : {Id(1), Id(2)})
            (void)LoginWithOwnRights(*C(), user, {hlrights::ViewWorkgroups, hlrights::workgroups::SeeAllWorkgroups});
        LogIn(Id(1));
        fEnv.Context = fContext;
        fModules.Reporting = true;
    }
    void LogIn(const std::string& user) { LogInTo(*fContext, user); }
    void Grant(const std::vector<std::string>& rights) { GrantTo(*fContext, rights); }
    void Withdraw(const std::vector<std::string>& rights) { WithdrawFrom(*fContext, rights); }
    using TDialog = TUserEditTestDialog;
    // Bert's stored record in the dialog with its pages (the given rules, else the fixture's), shown.
    TDialog OpenBert(std::shared_ptr<THLUserEditPages> pages = nullptr) {
        return OpenUserEditTestDialog(*C(), fEnv, Id(2),
                                      pages ? pages : std::make_shared<THLUserEditPages>(*C(), fEnv, fModules));
    }
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserEditEnvironment fEnv;
    THLUserEditModules fModules;
};

TEST_P(UserEditPages, ANewUserIsSavedFirstAndTheStoredOneShowsItsPages) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    {
        THLUserEditPresenter presenter(*C(), fEnv);
        presenter.InitNewUser("NEU");
        TFrmUserEdit form(presenter, {});
        form.ShowForm(presenter.DisplayData());
        form.AddPages(std::make_shared<THLUserEditPages>(*C(), fEnv, fModules), *C());
        form.show();
        ASSERT_EQ(form.Pages()->count(), 3); // no times and reports for a new user
        dialogs->Answers = {HLDialogIdNo};
        form.Pages()->setCurrentIndex(1);
        EXPECT_EQ(form.Pages()->currentIndex(), 0);
        ASSERT_FALSE(dialogs->Shown.empty());
        EXPECT_EQ(dialogs->Shown.back().substr(0, dialogs->Shown.back().find('|')), "Änderungen speichern");
    }

    TDialog d = OpenBert();
    TFrmUserEdit& form = *d.Form;
    ASSERT_EQ(form.Pages()->count(), 3);
    EXPECT_EQ(form.Pages()->tabText(1), "Arbeitsgruppen");
    EXPECT_EQ(form.Pages()->tabText(2), "Zusatzmodule");
    form.Pages()->setCurrentIndex(1);
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    auto* list = form.findChild<TqdHLTreeWorkgroups*>("vtvWorkgroups");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(HLWorkgroupsTreeDump(list->Core().Nodes()), "W Nord [x]\nW Sued\n");

    form.Pages()->setCurrentIndex(2);
    QCheckBox* reporting = nullptr;
    for (QCheckBox* box : form.Pages()->widget(2)->findChildren<QCheckBox*>())
        if (box->text() == "Externes Reporting aktivieren") reporting = box;
    ASSERT_NE(reporting, nullptr);
    EXPECT_EQ(form.Pages()->widget(2)->findChildren<QCheckBox*>().size(), 1); // telephony and Outlook are off
    reporting->click();
    THLDBParams p;
    p.Add("u", Variant(Id(2)));
    EXPECT_EQ(Count("select count(*) from users where hasreporting = 1 and user_nr = :u", p), 1);
}

// The personnel number typed key by key and saved by Ctrl+Enter in the field or after leaving it by Tab: stored as
// the number typed (grouped as numbers are shown, too), or answered with the text kept and nothing stored.
TEST_P(UserEditPages, ThePersonnelNumberIsStoredAsTypedOrRefusedWithTheTextKept) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    Grant({hlrights::EditUsers});
    const struct {
        const char* Typed;
        bool Tab;   // left by Tab before the save, else saved from the field
        int Stored; // -1: refused
    } cases[] = {
        {"1234", false, 1234}, {"1.235", false, 1235}, {"1.236", true, 1236}, {"12a", false, -1}, {"12,5", true, -1},
    };
    THLDBParams bert;
    bert.Add("u", Variant(Id(2)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        const int before = Count("select coalesce(persnr, 0) from users where user_nr = :u", bert);
        dialogs->Shown.clear();
        TDialog d = OpenBert();
        QApplication::setActiveWindow(d.Form.get());
        auto* persnr = d.Form->findChild<QLineEdit*>("edPersnr");
        ASSERT_NE(persnr, nullptr);
        persnr->setFocus();
        persnr->selectAll();
        QTest::keyClick(persnr, Qt::Key_Delete);
        QTest::keyClicks(persnr, c.Typed);
        if (c.Tab) QTest::keyClick(persnr, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        if (c.Stored >= 0) {
            EXPECT_FALSE(d.Form->isVisible()) << "saved and closed";
            EXPECT_EQ(Count("select persnr from users where user_nr = :u", bert), c.Stored);
            continue;
        }
        const std::string answer = "\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.";
        EXPECT_TRUE(std::any_of(dialogs->Shown.begin(), dialogs->Shown.end(), [&](const std::string& shown) {
            return shown.ends_with(answer);
        })) << answer;
        EXPECT_TRUE(d.Form->isVisible());
        EXPECT_EQ(persnr->text().toStdString(), c.Typed) << "the text is kept";
        EXPECT_EQ(Count("select coalesce(persnr, 0) from users where user_nr = :u", bert), before) << "nothing stored";
    }
}

// The "Reports" page of the own record: entering it builds the report and shows its pages; the attendance overview
// offers the month; another user's record without a right to see his times shows the message and no report.
TEST_P(UserEditPages, TheReportsPageBuildsTheChosenReport) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    LogIn(Id(2));
    TDialog d = OpenBert();
    TFrmUserEdit& form = *d.Form;
    auto* reports = static_cast<TFrmUserEditReports*>(form.ReportsPage());
    ASSERT_NE(reports, nullptr);
    const int page = form.Pages()->indexOf(reports);
    EXPECT_EQ(form.Pages()->tabText(page), "Reports");
    form.Pages()->setCurrentIndex(page);
    ASSERT_NE(reports->Report(), nullptr);
    EXPECT_GT(reports->PageCount(), 0);
    EXPECT_TRUE(reports->paReportFilterMonth->isHidden());
    reports->edReportFilterYear->setValue(2025);
    reports->cbReports->setCurrentIndex(1); // "Übersicht Kommt/Geht"
    EXPECT_FALSE(reports->paReportFilterMonth->isHidden());
    ASSERT_NE(reports->Report(), nullptr);
    EXPECT_NE(reports->Report()->VariableValue("reporttitle").AsString().find("2025"), std::string::npos);
    // The visibility bar of time entries shows only with a choice; the preview's menu prints.
    ASSERT_NE(reports->tbVisibilityReports, nullptr);
    EXPECT_FALSE(reports->tbVisibilityReports->isVisibleTo(reports)) << "no right to see others' times";
    ASSERT_EQ(reports->pmReports->actions().size(), 1);
    EXPECT_EQ(reports->pmReports->actions().front()->text().toStdString(), "&Drucken");

    // "Excel": the report's data line by line without the page header and footer, written into a workbook.
    const std::vector<std::vector<std::string>> rows = HLUserReportsDataRows(*reports->Report());
    ASSERT_FALSE(rows.empty());
    std::string all;
    for (const auto& row : rows)
        for (const std::string& cell : row) all += cell + "|";
    EXPECT_EQ(all.find("Seite"), std::string::npos) << "no page footer: " << all;
    EXPECT_TRUE(reports->btnExportToExcel->isVisibleTo(reports));
    const QTemporaryDir dir;
    std::string written;
    ASSERT_TRUE(reports->ExportExcel(QDir(dir.path()).filePath("bericht.xlsx").toStdString(), written));
    QFile workbook(QString::fromStdString(written));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    EXPECT_EQ(workbook.read(2), QByteArray("PK")) << "a workbook file";

    // Bert looked at by another user without the right to see times.
    LogIn(Id(1));
    reports->RecalcReports();
    EXPECT_TRUE(
        dialogs->WasShown("Rechtesystem", "Sie haben keine Berechtigung die Zeiten dieses Mitarbeiters zu sehen."));
}

// The "Rechtegruppen" page: the groups' boxes show the user's memberships, a tick makes him a member and the
// assigned rights follow; without the edit right the box goes back.
TEST_P(UserEditPages, TheRightsGroupPageChangesMemberships) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    Row("insert into usergroups (usergroup_nr, groupname) values (:g, 'Vertrieb')", {{"g", Id(10)}});
    Row("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (:n, :g, :r)",
        {{"n", Id(11)}, {"g", Id(10)}, {"r", hlrights::ViewUsers}});
    SetOwnRights(C(), Id(1), {hlrights::ViewUsergroups});
    LogIn(Id(1));
    TDialog d = OpenBert();
    TFrmUserEdit& form = *d.Form;
    auto* list = static_cast<TqdHLTreeUsergroups*>(form.UsergroupsList());
    ASSERT_NE(list, nullptr);
    const int page = form.Pages()->indexOf(list->parentWidget());
    EXPECT_EQ(form.Pages()->tabText(page), "Rechtegruppen");
    form.Pages()->setCurrentIndex(page);
    TqdHLTreeModel& model = list->Tree().Model();
    const QModelIndex vertrieb = model.IndexOf(list->Core().Nodes().Find(Id(10)));
    ASSERT_TRUE(model.flags(vertrieb) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model.data(vertrieb, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    const auto members = [this] {
        THLDBParams p;
        p.Add("u", Variant(Id(2)));
        p.Add("g", Variant(Id(10)));
        return Count("select count(*) from userusergroups where user_nr = :u and usergroup_nr = :g and storniert is "
                     "null",
                     p);
    };
    model.setData(vertrieb, Qt::Checked, Qt::CheckStateRole); // without the edit right
    EXPECT_EQ(model.data(vertrieb, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(members(), 0);
    Grant({hlrights::EditUsergroup});
    const std::string before = form.AssignedRights()->toPlainText().toStdString();
    model.setData(vertrieb, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(members(), 1);
    EXPECT_NE(form.AssignedRights()->toPlainText().toStdString(), before);
    model.setData(vertrieb, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(members(), 0);
    // The page's notice shows while the administrator box is ticked.
    auto* notice = form.findChild<QLabel*>("lbMessageUserIsAdmin");
    auto* admin = form.findChild<QCheckBox*>("chkbxAdmin");
    ASSERT_TRUE(notice && admin);
    EXPECT_EQ(notice->parentWidget(), list->parentWidget());
    EXPECT_TRUE(notice->isHidden());
    admin->setChecked(true);
    EXPECT_FALSE(notice->isHidden());
    admin->setChecked(false);
    EXPECT_TRUE(notice->isHidden());
}

// The sync switch: checked for a user with an active sync client, whose configuration shows beneath; a refused
// activation unchecks it; without the sync-account rights it is disabled.
TEST_P(UserEditPages, TheSyncSwitchShowsTheConfiguration) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    Row("insert into syncclients (syncclient_nr, user_nr, serverdatabase_nr, clientdatabase_nr, isactive) values "
        "(:c, :u, :s, :d, 1)",
        {{"c", Id(50)}, {"u", Id(2)}, {"s", Id(51)}, {"d", Id(52)}});
    THLDBParams run;
    run.Add("r", Variant(Id(53)));
    run.Add("c", Variant(Id(50)));
    run.SetDateTime("start", EncodeDate(2026, 3, 2) + EncodeTime(9, 30, 0, 0));
    run.SetDateTime("end", EncodeDate(2026, 3, 2) + EncodeTime(9, 31, 0, 0));
    ASSERT_TRUE(HLDBExecSql(C(),
                            "insert into syncruns (syncrun_nr, syncclient_nr, timestart, timeend) values (:r, :c, "
                            ":start, :end)",
                            run, true));
    fModules.Sync = true;
    Grant({hlrights::NewSyncClient});
    auto pages = std::make_shared<THLUserEditPages>(*C(), fEnv, fModules);
    std::vector<bool> asked;
    pages->SyncActivation = [&asked](const std::string&, bool on) {
        asked.push_back(on);
        return false;
    };
    TDialog d = OpenBert(pages);
    TFrmUserEdit& form = *d.Form;
    auto* sync = form.findChild<QCheckBox*>("chkbxSyncAktiv");
    auto* info = form.findChild<QPlainTextEdit*>("memSyncInfo");
    ASSERT_NE(sync, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(sync->isEnabled());
    EXPECT_TRUE(sync->isChecked());
    EXPECT_EQ(info->toPlainText().toStdString(),
              "Letzte Synchronisation: 02.03.2026 09:30:00 UTC\n \nSync-ID: " + Id(50).substr(1, 36) +
                  "\n \nSyncClient_Nr: " + Id(50).substr(1, 36) + "\nServerDatabase_Nr: " + Id(51).substr(1, 36) +
                  "\nClientDatabase_Nr: " + Id(52).substr(1, 36) + "\nUser_Nr: " + Id(2).substr(1, 36));
    sync->click(); // off, refused: unchecked all the same
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_FALSE(sync->isChecked());

    Withdraw({hlrights::NewSyncClient});
    TFrmUserEdit other(*d.Presenter, {});
    other.AddPages(std::make_shared<THLUserEditPages>(*C(), fEnv, fModules), *C());
    EXPECT_FALSE(other.findChild<QCheckBox*>("chkbxSyncAktiv")->isEnabled());
}

// The workgroup page's boxes: shown with project assignments; notifying needs the assigning box; both go to the list.
TEST_P(UserEditPages, TheWorkgroupPagesAssignAndNotifyBoxes) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    fModules.UseProjectAssignments = true;
    TDialog d = OpenBert();
    auto* assign = d.Form->findChild<QCheckBox*>("chkbxAssignWorkgroupProjectsToUser");
    auto* notify = d.Form->findChild<QCheckBox*>("chkbxNotifyUsersWorkgroup");
    auto* list = d.Form->findChild<TqdHLTreeWorkgroups*>("vtvWorkgroups");
    ASSERT_TRUE(assign && notify && list);
    EXPECT_FALSE(assign->isHidden());
    EXPECT_FALSE(notify->isEnabled());
    EXPECT_FALSE(list->List().AssignWorkgroupProjectsToNewUsers);
    assign->click();
    EXPECT_TRUE(notify->isEnabled());
    notify->click();
    EXPECT_TRUE(list->List().AssignWorkgroupProjectsToNewUsers);
    EXPECT_TRUE(list->List().NotifyUsers);

    fModules.UseProjectAssignments = false;
    TDialog plain = OpenBert();
    EXPECT_TRUE(plain.Form->findChild<QCheckBox*>("chkbxAssignWorkgroupProjectsToUser")->isHidden());
    EXPECT_TRUE(plain.Form->findChild<QCheckBox*>("chkbxNotifyUsersWorkgroup")->isHidden());
}

// The stamp card of the first page (with the work-time module): the combo offers the cards no other user holds;
// a number another user holds shows them in the hint and its save is refused with their names, the user's number
// emptied; a free card is stored.
TEST_P(UserEditPages, TheStampcardComboChecksTheNumber) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    Row("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, hoursday, cardnumber) values "
        "(:u, 'ANNA', 'Anna', 'Albers', 1, 0, 8, '4711')",
        {{"u", Id(3)}});
    int key = 60;
    for (const char* number : {"4711", "4712", "4713"})
        Row("insert into stampcards (stampcard_nr, cardnumber, active) values (:s, :n, 1)",
            {{"s", Id(key++)}, {"n", number}});
    Row("update stampcards set active = 0 where cardnumber = '4713'", {});
    // Two active card readers, the second with its upload still waiting, and an inactive one.
    for (const auto& [reader, id, active] : {std::tuple{Id(70), "1", "1"}, {Id(71), "2", "1"}, {Id(72), "3", "0"}})
        Row("insert into cardreaders (cardreader_nr, id, active) values (:r, :i, :a)",
            {{"r", reader}, {"i", id}, {"a", active}});
    Row("insert into cardreadercommands (cardreadercommand_nr, cardreader_nr, commandtype, commandnumber) values "
        "(:c, :r, 0, 9)",
        {{"c", Id(73)}, {"r", Id(71)}});
    const auto uploads = [this](const std::string& reader) {
        THLDBParams p;
        p.Add("r", Variant(reader));
        return Count("select count(*) from cardreadercommands where cardreader_nr = :r and commandnumber = 9 and "
                     "date_executed is null",
                     p);
    };
    fEnv.WorktimeModule = true;
    TDialog d = OpenBert();
    QComboBox* combo = d.Form->Stampcard();
    ASSERT_NE(combo, nullptr);
    std::vector<std::string> offered;
    for (int i = 0; i < combo->count(); ++i) offered.push_back(combo->itemText(i).toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"< Keine >", "4712"})) << "Anna's and the inactive card left out";
    EXPECT_TRUE(combo->toolTip().isEmpty());

    combo->setCurrentText("4711");
    emit combo->lineEdit()->editingFinished();
    EXPECT_EQ(combo->toolTip().toStdString(),
              "Die Kartennummer '4711' wurde bereits an folgende Mitarbeiter vergeben:\r\n\r\nAnna Albers");
    const auto card = [this] {
        THLDBParams p;
        p.Add("u", Variant(Id(2)));
        return HLDBOpenSQLFieldValue<std::string>(C(), "select cardnumber from users where user_nr = :u", p, "",
                                                  std::string(), true);
    };
    EXPECT_TRUE(d.Form->Save());
    EXPECT_TRUE(dialogs->WasShown("Doppelte Nummernvergabe",
                                  "Die Kartennummer '4711' wurde bereits an folgende Mitarbeiter vergeben:\r\n\r\n"
                                  "Anna Albers"));
    EXPECT_EQ(card(), "");

    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_TRUE(combo->toolTip().isEmpty());
    EXPECT_TRUE(d.Form->Save());
    EXPECT_EQ(card(), "4712");
    // The new number goes to the active readers once.
    EXPECT_EQ(uploads(Id(70)), 1);
    EXPECT_EQ(uploads(Id(71)), 1) << "its upload was waiting already";
    EXPECT_EQ(uploads(Id(72)), 0) << "inactive";
    Row("update cardreadercommands set date_executed = :now", {});
    EXPECT_TRUE(d.Form->Save());
    EXPECT_EQ(uploads(Id(70)), 0) << "the number did not change";
}

// The photo: a click loads a picture (scaled to 400 pixels wide) that the save stores; the menu offers removing it
// only while one is shown, and removing it asks first; without the right to edit users there is no menu.
TEST_P(UserEditPages, ThePhotoIsLoadedStoredAndRemoved) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    Grant({hlrights::EditUsers});
    QTemporaryDir folder;
    const QString file = folder.filePath("bert.jpg");
    QImage picture(800, 500, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(file, "JPG"));
    const auto photos = [this] {
        THLDBParams p;
        p.Add("u", Variant(Id(2)));
        return Count("select count(*) from userphotos where user_nr = :u and storniert is null", p);
    };
    const auto enabled = [](const TDialog& d) {
        std::vector<std::string> out;
        emit d.Form->PhotoImage()->customContextMenuRequested(QPoint(5, 5));
        for (QAction* a : d.Form->PhotoMenu()->actions())
            if (!a->isSeparator() && a->isEnabled()) out.push_back(a->text().toStdString());
        d.Form->PhotoMenu()->hide();
        return out;
    };
    {
        TDialog d = OpenBert();
        EXPECT_EQ(enabled(d), (std::vector<std::string>{"Laden ..."}));
        std::string asked;
        d.Form->ChoosePhotoFile = [&asked, file](std::string& name) {
            asked = "chosen";
            name = file.toStdString();
            return true;
        };
        // The crop dialog follows the load: it sees the scaled picture and keeps its left half.
        QSize offered;
        d.Form->CropPhotoImage = [&offered](QImage& image) {
            offered = image.size();
            image = image.copy(0, 0, image.width() / 2, image.height());
            return true;
        };
        QTest::mouseClick(d.Form->PhotoImage(), Qt::LeftButton);
        EXPECT_EQ(asked, "chosen");
        ASSERT_TRUE(d.Presenter->HasPhoto());
        EXPECT_EQ(offered, QSize(400, 250)) << "scaled to 400 pixels wide";
        EXPECT_EQ(d.Presenter->Photo().Width, 200);
        EXPECT_EQ(d.Presenter->Photo().Height, 250);
        EXPECT_TRUE(d.Form->OkButton()->isEnabled()) << "only the photo changed";
        EXPECT_EQ(photos(), 0) << "stored by the save only";
        EXPECT_TRUE(d.Form->Save());
        EXPECT_EQ(photos(), 1);
    }
    {
        TDialog d = OpenBert();
        ASSERT_TRUE(d.Presenter->HasPhoto());
        EXPECT_EQ(enabled(d), (std::vector<std::string>{"Laden ...", "Zuschneiden ...", "Entfernen",
                                                        "Speichern unter ...", "In die Zwischenablage"}));
        QAction* remove = nullptr;
        for (QAction* a : d.Form->PhotoMenu()->actions())
            if (a->text() == "Entfernen") remove = a;
        ASSERT_NE(remove, nullptr);
        dialogs->Answers = {HLDialogIdNo};
        remove->trigger();
        EXPECT_TRUE(d.Presenter->HasPhoto()) << "No keeps it";
        dialogs->Answers = {HLDialogIdYes};
        remove->trigger();
        EXPECT_NE(dialogs->Shown.back().find("Wollen Sie wirklich das Foto löschen?"), std::string::npos);
        EXPECT_FALSE(d.Presenter->HasPhoto());
        EXPECT_TRUE(d.Form->Save());
        EXPECT_EQ(photos(), 0);
    }
    Withdraw({hlrights::EditUsers});
    TDialog d = OpenBert();
    emit d.Form->PhotoImage()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(d.Form->PhotoMenu()->isVisible());
}

// The buttons of the dialog's foot: "Übernehmen" saves and keeps the dialog open, the running time entry is deleted
// after the question, the report recipients are picked from the users, and the reset menu follows the rights.
TEST_P(UserEditPages, TheFootButtonsSaveDeleteTheRunningEntryAndPickRecipients) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    Grant({hlrights::EditUsers});
    Row("insert into users (user_nr, shortcut, lastname, active, email) values (:u, 'ANNA', 'Albers', 1, "
        "'anna@example.org')",
        {{"u", Id(3)}});
    Row("insert into users (user_nr, shortcut, lastname, active) values (:u, 'CARLA', 'Christ', 1)", {{"u", Id(4)}});
    Row("update users set activeproject_nr = :p where user_nr = :u", {{"p", Id(21)}, {"u", Id(2)}});
    THLDBParams t;
    t.Add("nr", Variant(Id(30)));
    t.Add("u", Variant(Id(2)));
    t.Add("p", Variant(Id(21)));
    t.SetDateTime("from", EncodeDateTime(2026, 3, 2, 8, 0, 0));
    ASSERT_TRUE(HLDBExecSql(
        C(), "insert into times (times_nr, user_nr, project_nr, fromtime) values (:nr, :u, :p, :from)", t, true));
    TDialog d = OpenBert();
    const bool okAtFirst = d.Form->OkButton()->isEnabled();
    const auto count = [this](const std::string& sql) {
        THLDBParams p;
        p.Add("u", Variant(Id(2)));
        return Count(sql, p);
    };

    // The running entry.
    QPushButton* running = d.Form->DeleteCurrentTimestampButton();
    EXPECT_FALSE(running->isHidden());
    dialogs->Answers = {HLDialogIdYes};
    running->click();
    EXPECT_EQ(count("select count(*) from times where user_nr = :u"), 0);
    EXPECT_EQ(count("select count(*) from users where user_nr = :u and activeproject_nr is null"), 1);
    EXPECT_TRUE(running->isHidden());

    // The recipients: Anna's address once, Carla has none.
    d.Form->ChooseRecipients = [this](std::string& users) {
        users = Id(3) + ";" + Id(4);
        return true;
    };
    d.Form->findChild<QPushButton*>("btnAddUser2")->click();
    EXPECT_EQ(d.Form->EmailReports()->currentText().toStdString(), "anna@example.org");
    EXPECT_NE(dialogs->Shown.back().find("Mitarbeiter \"CARLA\" hat keine E-Mailadresse"), std::string::npos);
    d.Form->findChild<QPushButton*>("btnAddUser2")->click();
    EXPECT_EQ(d.Form->EmailReports()->currentText().toStdString(), "anna@example.org");

    // "Übernehmen" stores and keeps the dialog open.
    d.Form->Lastname()->setText("Brandt-Berg");
    ASSERT_TRUE(d.Form->SaveButton()->isEnabled());
    d.Form->SaveButton()->click();
    EXPECT_TRUE(d.Form->isVisible());
    EXPECT_EQ(
        count("select count(*) from users where user_nr = :u and lastname = 'Brandt-Berg' and sendemailreportsto = "
              "'anna@example.org'"),
        1);
    EXPECT_EQ(d.Form->OkButton()->isEnabled(), okAtFirst) << "the stored state shown";

    // The help names the page shown.
    std::vector<std::string> topics;
    fEnv.Help = [&topics](const std::string& topic) { topics.push_back(topic); };
    TDialog helped = OpenBert();
    auto* help = helped.Form->findChild<QPushButton*>("btnHelp");
    ASSERT_NE(help, nullptr);
    help->click();
    for (int i = 0; i < helped.Form->Pages()->count(); ++i)
        if (helped.Form->Pages()->tabText(i) == "Arbeitsgruppen") helped.Form->Pages()->setCurrentIndex(i);
    help->click();
    EXPECT_EQ(topics, (std::vector<std::string>{"user_edit.htm", "user_edit_workgroups.htm"}));
    EXPECT_NE(d.Form->findChild<QPushButton*>("btnHelp"), nullptr) << "the program's manual is offered";

    // The reset menu: another user's record for someone who is no administrator offers no reset.
    EXPECT_TRUE(d.Form->ResetButton()->isEnabled());
    for (QAction* a : d.Form->ResetMenu()->actions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

// "Übernehmen" and OK while the database is gone: the database error is shown once, the save ends with false and the
// dialog keeps what was typed; the same save goes through once the database is back.
TEST_P(UserEditPages, ASaveOnALostDatabaseShowsTheErrorAndKeepsWhatWasTyped) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    Grant({hlrights::EditUsers});
    TDialog d = OpenBert();
    d.Form->Lastname()->setText("Brandt-Berg");
    ASSERT_TRUE(d.Form->SaveButton()->isEnabled());
    {
        TLostConnection lost(*C());
        for (QPushButton* button : {d.Form->SaveButton(), d.Form->OkButton()}) {
            SCOPED_TRACE(button->text().toStdString());
            dialogs->Shown.clear();
            EXPECT_NO_THROW(button->click());
            ASSERT_EQ(dialogs->Shown.size(), 1u) << "the error once";
            EXPECT_NE(dialogs->Shown[0].Text.find("Error Locating Server"), std::string::npos)
                << dialogs->Shown[0].Text;
            EXPECT_TRUE(d.Form->isVisible());
            EXPECT_EQ(d.Form->Lastname()->text(), "Brandt-Berg");
        }
    }
    d.Form->SaveButton()->click();
    THLDBParams p;
    p.Add("u", Variant(Id(2)));
    EXPECT_EQ(Count("select count(*) from users where user_nr = :u and lastname = 'Brandt-Berg'", p), 1);
}

// The default activity: the stored one is shown (also when it is no longer active) and the picked one is saved.
TEST_P(UserEditPages, TheDefaultActivityIsShownAndSaved) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    Row("insert into activities (activity_nr, activityname, shortcut, active) values (:a, 'Beratung', 'BE', 0)",
        {{"a", Id(70)}});
    Row("insert into activities (activity_nr, activityname, shortcut, active) values (:a, 'Montage', 'MO', 1)",
        {{"a", Id(71)}});
    Row("update users set activity_nr = :a where user_nr = :u", {{"a", Id(70)}, {"u", Id(2)}});
    TDialog d = OpenBert();
    auto* combo = d.Form->findChild<THLActivityPickerCombobox*>("cbActivity");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Activity_Nr(), Id(70));
    EXPECT_GE(combo->findText("Beratung", Qt::MatchContains), 0) << "the stored activity, though inactive";
    const int montage = combo->findText("Montage", Qt::MatchContains);
    ASSERT_GE(montage, 0);
    combo->setCurrentIndex(montage);
    emit combo->activated(montage);
    EXPECT_EQ(combo->Activity_Nr(), Id(71));
    EXPECT_TRUE(d.Form->Save());
    THLDBParams p;
    p.Add("u", Variant(Id(2)));
    EXPECT_EQ(Text("select activity_nr from users where user_nr = :u", p), Id(71));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserEditPages, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
