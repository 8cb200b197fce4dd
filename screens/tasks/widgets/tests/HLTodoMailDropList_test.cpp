// labels: sqlite ui
// The drop and the imports on the task list widget on SQLite: a mail file dropped on a task row becomes a task in
// that row's project, on empty space one in the list's master project, and the list is read again with the new
// task; the dialog of a single dropped mail opens after the drop and a cancelled one deletes the task again; the
// import commands open the import dialogs of the mail store (here: its not-available message without a folder).
#include "screens/tasks/widgets/HLTodoMailDrop.h"

#include "data/HLDBRightNames.h"
#include "exchange/HLImportMailDialogs.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/documents/tests/HLFuncsDMSFilesFixture.h"
#include "screens/tasks/tests/HLTodoTestRows.h"
#include "screens/tasks/widgets/qdHLTodoListWidget.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace hl::test::tododropwidget {

using dmsfiles::kClient;
using dmsfiles::kProject;
namespace fs = std::filesystem;

const std::string kRoof = patchlevel::Id(22);

class TodoMailDropWidget : public dmsfiles::DocumentFiles {
protected:
    void SetUp() override {
        HLTestApplication();
        DocumentFiles::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::copy(HL_MAIL_FIXTURES, *fDir / "store", fs::copy_options::recursive);
        TDataBuilder(C()).Project(kClient).Key(kRoof).Main().Name("Dach").Insert();
        // I log in with the task rights the drop and the cancelled dialog's delete need, from my own rights group.
        fMe = LoginWithOwnRights(*C(), dmsfiles::kMe, {hlrights::ViewTodos, hlrights::NewTodo, hlrights::DeleteTodos});
        Commit();
        fCore.Store = &fStore;
        fCore.Connection = C();
        fCore.SetTreeGUID("{5D0C1E7A-2B3F-4C68-9A41-7E2F8B6D3C90}");
        fList.Env.Context = fStart->ContextPtr(dmsfiles::kMe);
        fList.MasterClient_Nr = kClient;
        fList.MasterProject_Nr = kProject;
        fBinding = std::make_unique<THLTodoListBinding>(fCore, fList);
        fCommands = std::make_unique<THLTodoListCommands>(fCore, fList);
        fCommands->RegisterCommands();
        fCommands->RunOther = [this](THLTodoCommandCall& call) {
            Other.push_back(call.Command);
            return true;
        };
        fTree = std::make_unique<TqdHLCustomTree>(fCore);
        fTree->Initialize(0);
        fTree->Model().Change([this] {
            fCore.ChangeRows([this] {
                TTodoRec roof = TodoTask("{A}", "Dach decken", 1);
                roof.client_nr = kClient;
                roof.project_nr = kRoof;
                AddTodoRow(fCore.ChangingNodes().Root(), roof);
            });
        });
        HLTodoConnectWidget(*fCommands, *fTree);
        THLTodoMailServices services(THLOpsContext{*C(), fMe, Sys(), nullptr});
        services.AskProject = [this](const std::string&, const std::string&, std::string&, std::string&) {
            ++Asked;
            return false;
        };
        services.EditTask = [this](const std::string& nr) {
            Edited.push_back(nr);
            return false; // cancelled
        };
        HLTodoConnectMail(*fCommands, *fTree, fList, services);
        fTree->resize(800, 300);
        fTree->show();
    }
    // Drops the file at the point of the list's viewport.
    void DropAt(const std::string& file, QPoint point) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fTree->View()->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fTree->View()->viewport(), &drop);
    }
    std::string Tasks(const std::string& project) {
        THLDBParams p;
        p.Add("p", Variant(project));
        return HLDBOpenSQLFieldValue(C(), "select count(*) from todo where project_nr = :p and storniert is null", p,
                                     std::string(), std::string("0"), true);
    }
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TqdHLTreeTodoBase fList;
    std::unique_ptr<THLTodoListBinding> fBinding;
    std::unique_ptr<THLTodoListCommands> fCommands;
    std::unique_ptr<TqdHLCustomTree> fTree;
    std::vector<int> Other;
    std::vector<std::string> Edited;
    int Asked = 0;
};

TEST_P(TodoMailDropWidget, AMailDroppedOnARowOrOnEmptySpace) {
    const std::string mail = *fDir / "store/mail/Dateien/bestellung.eml";
    const QRect row = fTree->View()->visualRect(fTree->Model().index(0, 0));
    ASSERT_TRUE(row.isValid());
    DropAt(mail, row.center());
    EXPECT_EQ(Tasks(kRoof), "1") << "the row's project, not the master";
    EXPECT_EQ(Tasks(kProject), "0");
    EXPECT_EQ(Asked, 0);
    EXPECT_TRUE(Edited.empty()) << "the dialog opens after the drop";
    for (int wait = 0; wait < 100 && Edited.empty(); ++wait) QTest::qWait(10);
    ASSERT_EQ(Edited.size(), 1u);
    EXPECT_EQ(Tasks(kRoof), "0") << "the cancelled dialog deleted the task again";

    DropAt(mail, QPoint(5, row.bottom() + 200));
    EXPECT_EQ(Tasks(kProject), "1") << "empty space: the list's master project";
    const std::string created = fCore.FocusedKey();
    EXPECT_FALSE(created.empty());
    EXPECT_NE(fCore.Nodes().Find(created), nullptr) << "the list read again with the new task";

    fList.MasterProject_Nr.clear();
    DropAt(mail, QPoint(5, row.bottom() + 200));
    EXPECT_EQ(Asked, 1) << "no project: the question, cancelled";
    EXPECT_EQ(Tasks(kProject), "1");
}

TEST_P(TodoMailDropWidget, TheImportCommandsOpenTheImportsOfTheStore) {
    for (const int command : {pmctImportEmailsFromOutlook, pmctImportTasksFromOutlook}) {
        fDialogs->Texts.clear();
        EXPECT_TRUE(fCommands->ExecutePopupmenuCommand(command)) << command;
        ASSERT_EQ(fDialogs->Texts.size(), 1u) << command;
        EXPECT_EQ(fDialogs->Texts.front(), HLMailStoreNotAvailableMessage()) << command;
    }
    EXPECT_TRUE(Other.empty());
    EXPECT_TRUE(fCommands->ExecutePopupmenuCommand(pmctPrint));
    EXPECT_EQ(Other, std::vector<int>{pmctPrint}) << "the other commands go on to the window";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TodoMailDropWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::tododropwidget
