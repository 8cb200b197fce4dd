#pragma once
// The task fixture at the program's level: two users, a client, three projects, two categories, two task packages,
// nine tasks on a fixed clock (a Wednesday) and a workgroup; a list read into the list core for the changes of its
// selected tasks; the dump of a read tree.
#include "screens/tasks/HLTodoExport.h"
#include "screens/tasks/HLTreeTodo.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"
#include "tests/support/HLTestWorkgroupMode.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLConfigSys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::tasks {

using patchlevel::Id;

class TodoQueryDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kEmpty{HLEmptyGuid};
    const std::string kU1 = Id(1), kU2 = Id(2), kClient = Id(5), kType = Id(7), kCatA = Id(8), kCatB = Id(9);
    const std::string kMain = Id(21), kSub = Id(22), kArchived = Id(23), kGroup = Id(31), kOtherGroup = Id(32);
    const std::string kWorkgroup = Id(41);
    // Wednesday, 13 March 2024, 10:00; the week began on Monday the 11th.
    const TDateTime kToday = EncodeDate(2024, 3, 13), kMonday = EncodeDate(2024, 3, 11);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [nr, shortcut] : {std::pair{kU1, "anna"}, std::pair{kU2, "bert"}})
            Exec("insert into users (user_nr, shortcut, firstname) values (:nr, :s, :s)",
                 P({{"nr", nr}, {"s", shortcut}}));
        if (Count("select count(*) from users where user_nr = :nr", P({{"nr", kEmpty}})) == 0)
            Exec("insert into users (user_nr, storniert) values (:nr, :now)", P({{"nr", kEmpty}}));
        Exec("insert into clients (client_nr, clientname) values (:nr, 'Kunde')", P({{"nr", kClient}}));
        Exec("insert into projecttypes (projecttype_nr, typename) values (:nr, 'Typ')", P({{"nr", kType}}));
        for (const auto& [nr, name] : {std::pair{kCatA, "A"}, std::pair{kCatB, "B"}})
            Exec("insert into todocategory (todocategory_nr, categoryname, active) values (:nr, :name, 1)",
                 P({{"nr", nr}, {"name", name}}));
        for (const auto& [nr, name] : {std::pair{kGroup, "Paket Rohbau"}, std::pair{kOtherGroup, "Paket Dach"}})
            Exec("insert into todogroups (todogroup_nr, groupname) values (:nr, :name)",
                 P({{"nr", nr}, {"name", name}}));
        const struct {
            std::string Nr, Parent, Name;
            bool Archived;
        } projects[] = {
            {kMain, kMain, "Hauptbau", false}, {kSub, kMain, "Keller", false}, {kArchived, kArchived, "Alt", true}};
        for (const auto& p : projects) {
            THLDBParams params =
                P({{"nr", p.Nr}, {"parent", p.Parent}, {"name", p.Name}, {"client", kClient}, {"type", kType}});
            params.Add("level", Variant(p.Nr == kSub ? 3 : 0));
            Exec(std::string("insert into projects (project_nr, parent_project_nr, projectname, client_nr, "
                             "projecttype_nr, securitylevel, subprojectorder, archived) values (:nr, :parent, :name, "
                             ":client, :type, :level, 1, ") +
                     (p.Archived ? ":now" : "null") + ")",
                 params);
        }
        // number, user, project, category, priority, state, created, due, start, done, read, template, deleted
        const TDateTime T = kToday, W = kMonday;
        const struct {
            int N;
            std::string User, Project, Category;
            int Priority, State;
            TDateTime Created, Due, Start, Done;
            bool Read, Template, Deleted;
            const char *Text, *Comment, *StateComment;
        } todos[] = {
            {1, kU1, kMain, kCatA, hlpriHigh, 0, T - 3, T - 1, 0, 0, false, false, false, "Dach decken", "mit Ziegeln",
             ""},
            {2, kU1, kMain, kCatB, hlpriNormal, 6, W - 7, 0, 0, T + 8.0 / 24, true, false, false, "Fenster", "", ""},
            {3, kU2, kMain, kCatA, hlpriASAP, 2, T, T + 1.5, T, 0, true, false, false, "Keller's Tür", "", "wartet"},
            {4, kEmpty, kMain, kCatB, hlpriLowest, 7, T - 10, T + 5, T + 3, 0, true, false, false, "Pool", "", ""},
            {5, kU1, kMain, kCatA, hlpriNormal, 6, T - 20, 0, 0, W - 1, true, false, false, "Alt erledigt", "", ""},
            {6, kU1, kArchived, kCatB, hlpriNormal, 101, T - 2, 0, 0, 0, true, false, false, "Archiv", "", ""},
            {7, kU1, kMain, kCatB, hlpriNormal, 0, T - 2, 0, 0, 0, true, true, false, "Vorlage", "", ""},
            {8, kU1, kMain, kCatB, hlpriNormal, 0, T - 2, 0, 0, 0, true, false, true, "Gelöscht", "", ""},
            {9, kU1, kSub, kCatB, hlpriHighest, 11, T - 1, 0, T + 10, 0, true, false, false, "Kellertreppe", "", ""},
        };
        for (const auto& t : todos) {
            THLDBParams p = P({{"nr", Id(100 + t.N)},
                               {"u", t.User},
                               {"p", t.Project},
                               {"c", t.Category},
                               {"text", t.Text},
                               {"comment", t.Comment},
                               {"sc", t.StateComment},
                               {"g", t.Template ? kGroup : kEmpty}});
            p.Add("n", Variant(t.N));
            p.Add("prio", Variant(t.Priority));
            p.Add("state", Variant(t.State));
            p.Add("tmpl", Variant(t.Template ? 1 : 0));
            const auto date = [&p](const char* name, TDateTime value) {
                if (value > 0)
                    p.SetDateTime(name, value);
                else
                    p.Add(name, Variant(), TFieldType::ftDateTime);
            };
            date("created", t.Created);
            date("due", t.Due);
            date("start", t.Start);
            date("done", t.Done);
            date("read", t.Read ? t.Created : 0);
            Exec(std::string("insert into todo (todo_nr, todonumber, user_nr, creator_nr, project_nr, todocategory_nr, "
                             "priority, taskstate, date_created, tobedonetill, tobedonefrom, donedate, readdate, "
                             "istemplate, text, comment, taskstatecomment, todogroup_nr, storniert) values (:nr, :n, "
                             ":u, :u, :p, :c, :prio, :state, :created, :due, :start, :done, :read, :tmpl, :text, "
                             ":comment, :sc, :g, ") +
                     (t.Deleted ? ":now" : "null") + ")",
                 p);
        }
        // A workgroup of both users that the first one leads, with the sub-project, which it created; the second user
        // is assigned to the sub-project.
        Exec("insert into workgroups (workgroup_nr, groupname, incharge_nr) values (:nr, 'Team', :u)",
             P({{"nr", kWorkgroup}, {"u", kU1}}));
        for (const auto& [nr, u] : {std::pair{Id(42), kU2}, std::pair{Id(46), kU1}})
            Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
                 P({{"nr", nr}, {"wg", kWorkgroup}, {"u", u}}));
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
             P({{"nr", Id(45)}, {"u", kU2}, {"p", kSub}}));
        Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:nr, :wg, :p)",
             P({{"nr", Id(44)}, {"wg", kWorkgroup}, {"p", kSub}}));
        Exec("update projects set created_workgroup_nr = null");
        Exec("update projects set created_workgroup_nr = :wg where project_nr = :p",
             P({{"wg", kWorkgroup}, {"p", kSub}}));
        Commit();
        // the program starts on the database: its settings and its task states read from it
        fStart.emplace(*C());
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // Open tasks of the second user numbered from first on, keys Id(100 + number), subject "Serie".
    void AddSeries(int first, int count) {
        for (int n = first; n < first + count; ++n) {
            THLDBParams p = P({{"nr", Id(100 + n)}, {"u", kU2}, {"p", kMain}, {"c", kCatA}, {"g", kEmpty}});
            p.Add("n", Variant(n));
            p.SetDateTime("created", kToday - 1);
            Exec("insert into todo (todo_nr, todonumber, user_nr, creator_nr, project_nr, todocategory_nr, priority, "
                 "taskstate, date_created, istemplate, text, todogroup_nr) values (:nr, :n, :u, :u, :p, :c, 2, 0, "
                 ":created, 0, 'Serie', :g)",
                 p);
        }
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // A new list of the user kU1 at security level 3, his own rights group holding exactly the rights given; he logs
    // in to the started program, at ten on the fixture's day.
    void Reset(const std::vector<std::string>& rights) {
        Exec("update users set active = 1, securitylevel = 3 where user_nr = :u", P({{"u", kU1}}));
        LogIn(rights);
        fList = TqdHLTreeTodoBase();
        fList.Env.Context = fContext;
        fList.Env.Kind = GetParam();
        fList.SortColumn = vtcTodoNumber;
    }

    // The user kU1 logs in to the started program in the list's context, his own rights group holding exactly the
    // rights given.
    void LogIn(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kU1, rights);
        *fContext = fStart->Context(kU1, {.Now = LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 13, 10, 0, 0))});
    }

    // The task numbers the list query returns, in its order.
    std::vector<int> Read(const std::string& todo_nr = std::string()) {
        const THLListSQL sql = fList.BuildSQL(todo_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<int> found;
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next()) found.push_back(q.FieldByName("todonumber").AsInteger());
        return found;
    }

    std::optional<TProgramStart> fStart;
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserContext& fUser = fContext->User.Context();
    TqdHLTreeTodoBase fList;
};

// The tree of a list core: one line a row, indented by its depth; groups by their caption with their task count,
// tasks by their subject cell, the footer by its totals.
inline std::string TodoTreeDump(const TqdHLListCore& core) {
    std::string dump;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TTodoRec* rec = HLTodoRecOf(child.get());
            dump += std::string(static_cast<std::size_t>(depth) * 2, ' ');
            if (!rec)
                dump += "?";
            else if (rec->Nodetype == nttdTodo)
                dump += child->Values.at(vtcSubject) + " " + child->Key.substr(child->Key.size() - 4, 3);
            else if (rec->Nodetype == nttdFooter)
                dump += "= " + std::to_string(rec->minutesestimated);
            else
                dump += rec->groupbytext + " (" + std::to_string(rec->totalcount) + ")";
            dump += "\n";
            walk(*child, depth + 1);
        }
    };
    walk(core.Nodes().Root(), 0);
    return dump;
}

// A list read into the core for the changes of its selected tasks, with the broadcasts and the full reads counted.
class TodoBulkList {
public:
    TodoBulkList(THLADConnection* connection, TqdHLTreeTodoBase& list) : fList(list) {
        fCore.Store = &fStore;
        fCore.Connection = connection;
        fCore.SetTreeGUID("{6F2B8C1A-4D3E-4A7B-9C0D-1E2F3A4B5C70}");
        fServices.UserName = [](const THLUserContext&, const std::string& nr) { return nr == Id(1) ? "anna" : "bert"; };
        Binding = std::make_unique<THLTodoListBinding>(fCore, fList, fServices);
        Binding->ReadContext.DisplayDataWithoutMaster = true;
        fCore.Initialize(0);
        fCore.SetSort(vtcTodoNumber, 0);
        fReads = fCore.RowsReplaced.Connect([this] { ++Reads; });
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                if (type == hlitTodo) Broadcasts.push_back(std::to_string(state) + nr.substr(nr.size() - 4, 3));
            });
    }
    ~TodoBulkList() { HLSetItemChangedHandler(nullptr); }
    TodoBulkList(const TodoBulkList&) = delete;
    TodoBulkList& operator=(const TodoBulkList&) = delete;

    TqdHLListCore& Core() { return fCore; }
    // Reads the list and selects the tasks of these numbers, the first one focused.
    void Select(const std::vector<int>& numbers) {
        ASSERT_TRUE(fCore.Read());
        fCore.ClearSelection();
        for (int n : numbers) {
            const THLTreeNode* node = fCore.Nodes().Find(patchlevel::Id(100 + n));
            ASSERT_NE(node, nullptr) << n;
            fCore.SetNodeState(*node, true, n == numbers.front());
        }
        fCore.SetFocusedKey(patchlevel::Id(100 + numbers.front()));
        Reads = 0;
        Broadcasts.clear();
    }
    std::unique_ptr<THLTodoListBinding> Binding;
    int Reads = 0;
    std::vector<std::string> Broadcasts; // the state and the task's number
private:
    TqdHLTreeTodoBase& fList;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLTodoRowServices fServices;
    THLConnection fReads;
};

} // namespace hl::test::tasks
