#pragma once
// The project dialog's tests on a new SQLite database: a client, a team main project of the logged-in user with six
// tasks, the user's rights to see and change projects; and the texts of a list's rows.
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/projects/HLProjectDialog.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTreeView>

#include <functional>
#include <memory>
#include <string>

namespace hl::test::projectdialogform {

using patchlevel::Id;

// The texts of every row and column of the tree, joined by "|".
inline std::string TreeTexts(TqdHLCustomTree& tree) {
    QStringList texts;
    const QAbstractItemModel& m = *tree.View()->model();
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < m.rowCount(parent); ++r) {
            for (int c = 0; c < m.columnCount(parent); ++c) texts << m.index(r, c, parent).data().toString();
            walk(m.index(r, 0, parent));
        }
    };
    walk(QModelIndex());
    return texts.join("|").toStdString();
}

class ProjectDialogForm : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("u", Variant(Id(1)));
        p.Add("p", Variant(Id(21)));
        p.Add("c", Variant(Id(5)));
        Exec("insert into clients (client_nr, clientname) values (:c, 'Kunde')", p);
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'anna', 'Anna', 1)", p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
             "teamproject, user_nr, client_nr, lastchange) values (:p, :p, 'Neubau', 0, 2, 1, 1, :u, :c, :now)",
             p);
        for (int n = 0; n < 6; ++n) {
            THLDBParams t = p;
            t.Add("t", Variant(Id(70 + n)));
            t.Add("text", Variant("Aufgabe " + std::to_string(n)));
            Exec("insert into todo (todo_nr, project_nr, user_nr, text, taskstate, lastchange) values (:t, :p, :u, "
                 ":text, 0, :now)",
                 t);
        }
        GrantRights(C(), Id(1),
                    {hlrights::EditProject, hlrights::CreateProject, hlrights::ViewProject, hlrights::ViewTodos,
                     hlrights::SeeTodosOfCompany, hlrights::SeeProjectsOfCompany});
        Commit();
        // the program starts on the database, with the tasks module on as the settings dialog writes it
        fStart = std::make_unique<TProgramStart>(*C());
        System([](TSysConfiguration& s) { s.ModuleActiveTodo = true; });
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        LogIn();
        fEnv.Context = fContext;
        fEnv.Connection = C();
        fEnv.Sys = SysConfiguration;
        fEnv.Settings = Configuration;
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The settings the program read, and a change as the settings dialogs write it, read again by the program.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    void System(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    void UserSettings(const std::function<void(TConfiguration&)>& change) { fStart->WriteUserSettings(Id(1), change); }
    // Anna logs in to the started program: her row, the rights of her own rights group and the settings the
    // program read are the dialog's context.
    void LogIn() { *fContext = fStart->Context(Id(1)); }
    // Rights given to her rights group or taken from it, as the group rights dialog writes them; she logs in again.
    template <typename... TRights> void Grant(TRights... rights) {
        GrantRights(C(), Id(1), {std::string(rights)...});
        LogIn();
    }
    template <typename... TRights> void Withdraw(TRights... rights) {
        WithdrawRights(C(), Id(1), {std::string(rights)...});
        LogIn();
    }
    // The dialog's context: Anna's login to the started program.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLProjectDialogEnv fEnv;
};

} // namespace hl::test::projectdialogform
