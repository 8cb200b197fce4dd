#pragma once
// A time-entry list read from a database at the program's level: one user, three projects of a client, three
// entries (71 and 72 in Alpha, 73 in Beta), grouped by project, with its refresh of single entries; the suites of
// the list's refresh and of its widget build on it.
#include "screens/timestamps/HLTimestampsItemChanged.h"
#include "screens/timestamps/HLTreeTimestampsRead.h"
#include "screens/timestamps/HLTreeTimestampsRefresh.h"
#include "screens/timestamps/tests/HLTimestampsCommandsTestSupport.h"

#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestMainQueue.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::timestamps {

class TimestampsRefreshDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kEmpty{HLEmptyGuid};
    const std::string kU1 = patchlevel::Id(1), kClient = patchlevel::Id(5);
    const std::string kAlpha = patchlevel::Id(21), kBeta = patchlevel::Id(22), kGamma = patchlevel::Id(23);

    static std::string E(int n) { return patchlevel::Id(n); }

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto ensure = [this](const std::string& table, const std::string& key, const std::string& insert) {
            if (Count("select count(*) from " + table + " where " + key + " = :nr", P({{"nr", kEmpty}})) == 0)
                Exec(insert, P({{"nr", kEmpty}}));
        };
        ensure("projecttypes", "projecttype_nr", "insert into projecttypes (projecttype_nr) values (:nr)");
        ensure("todo", "todo_nr", "insert into todo (todo_nr, storniert) values (:nr, :now)");
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:nr, 'anna', 'anna', 1)",
             P({{"nr", kU1}}));
        Exec("insert into clients (client_nr, clientname) values (:nr, 'Kunde')", P({{"nr", kClient}}));
        for (const auto& [nr, name] : {std::pair{kAlpha, "Alpha"}, std::pair{kBeta, "Beta"}, {kGamma, "Gamma"}})
            Exec("insert into projects (project_nr, parent_project_nr, projectname, client_nr, projecttype_nr, "
                 "accountmode) values (:nr, :nr, :name, :client, :type, 2)",
                 P({{"nr", nr}, {"name", name}, {"client", kClient}, {"type", kEmpty}}));
        Insert(71, kAlpha, 4, 60);
        Insert(72, kAlpha, 5, 30);
        Insert(73, kBeta, 6, 45);

        // Anna at security level 3 logs in, with the rights of her group to see every user's entries and to start
        // projects from the list's start/stop column
        Exec("update users set securitylevel = 3 where user_nr = :nr", P({{"nr", kU1}}));
        GrantRights(C(), kU1, {hlrights::ViewTimestamps, hlrights::SeeTimesOfCompany, hlrights::StartProjects});
        Commit();
        fStart = std::make_unique<TProgramStart>(*C()); // the program starts on the database
        LogIn();
        fList.Env.Context = fContext;
        fList.Env.Kind = GetParam();
        fList.Visibilitymode = hlvmAll;
        fList.OptionsExt.Include(hltsCanStartStopProject); // as the programs' time-entry lists, which start and stop
        fList.GroupByUser = false;
        fList.GroupBy = hlgbtsProject;
        fList.SetFilterDate(hlfdDateAll);
        fCore.Store = &fStore;
        fCore.Connection = C();
        fCore.SetTreeGUID("{3C1D9E72-5B4A-4F08-A6E3-2D7B9C0E1F54}");
        fBinding = std::make_unique<THLTimestampsListBinding>(fCore, fList);
        fCore.Initialize(0);
        ASSERT_TRUE(fCore.Read());
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    void Insert(int n, const std::string& project, int day, int minutes) {
        THLDBParams p = P({{"nr", E(n)}, {"u", kU1}, {"p", project}, {"td", kEmpty}});
        p.SetDateTime("from", EncodeDateTime(2024, 3, day, 8, 0, 0));
        p.SetDateTime("till", EncodeDateTime(2024, 3, day, 8, 0, 0) + minutes / 1440.0);
        p.Add("m", Variant(minutes));
        Exec("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, minutesneeded, state) "
             "values (:nr, :u, :p, :td, :from, :till, :m, 0)",
             p);
    }

    // The rows as an indented outline: group rows by their first text, entries by their key.
    std::vector<std::string> Outline() {
        std::vector<std::string> outline;
        const std::function<void(const THLTreeNode&, std::string)> walk = [&](const THLTreeNode& node,
                                                                              std::string indent) {
            for (const auto& child : node.Children) {
                outline.push_back(indent + (child->Key.empty() ? child->Value(tscDate) : child->Key));
                walk(*child, indent + "  ");
            }
        };
        walk(fCore.Nodes().Root(), "");
        return outline;
    }

    void TearDown() override {
        fBinding.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // Anna logs in to the started program: her row, the rights of her groups asked by the rules, her settings and
    // the program's are the list's context.
    void LogIn() { *fContext = fStart->Context(kU1); }

    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    TqdHLTreeTimestampsBase fList;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    std::unique_ptr<THLTimestampsListBinding> fBinding;

    // The list reads its rows on a worker thread, whose results the queue hands back; the worker's connection is
    // a second one to the test's database. The rows written so far are committed for it.
    void ReadOnWorker(TMainQueue& queue) {
        Commit();
        fCore.IsThread = true;
        fCore.Services.PostToMainThread = queue.Poster();
        fCore.Services.ThreadConnection = [this](const THLWorkerConnectionSpec&) { return OpenOwn(); };
    }
    // Every row's expansion, in tree order.
    std::vector<bool> Expansion() {
        std::vector<bool> expanded;
        for (const THLTreeNode* n : fCore.Nodes().All()) expanded.push_back(n->Expanded);
        return expanded;
    }
};

} // namespace hl::test::timestamps
