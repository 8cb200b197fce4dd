#pragma once
// Moving the system user's entries to a picked user, on a database at the program's level. One test file per kind
// instantiates the suite.
#include "screens/timestamps/tests/HLTimestampsCommandsTestSupport.h"

#include "core/HLFuncsPassword.h"
#include "screens/timestamps/HLTimestampsDB.h"
#include "screens/timestamps/HLTimestampsExt.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::timestamps {

class TimestampsExtDB : public patchlevel::PatchlevelDatabase, public TCommandsList {
protected:
    const std::string kSystem{HLEmptyGuid};

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        Commands.SetConnection(C());
        HLSetDialogInteraction(Dialogs);
        for (int u : {1, 2, 3})
            Exec("insert into users (user_nr, shortcut, active) values (:u, :s, 1)",
                 HLTimestampsParams({{"u", Nr(u)}, {"s", "user" + std::to_string(u)}}));
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, minutesneeded) values "
             "(:p, :p, 'Projekt', 0, 0)",
             HLTimestampsParams({{"p", Nr(21)}}));
        GrantRights(C(), Nr(1),
                    {hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::DeleteTimestamps,
                     hlrights::AddTimestamps, hlrights::EditTimestampsOfOthers});
        Commit();
        // the program starts on the database and the first user logs in to it: the list's context is his login
        fStart = std::make_unique<TProgramStart>(*C());
        // the commands' notices and questions still reach the process's dialogs, which the start replaced
        HLSetDialogInteraction(Dialogs);
        *Context = fStart->Context(Nr(1));
        Ext = std::make_unique<TqdHLTreeTimestampsExt>(Commands, List, Core, C());
        Ext->Dialogs.PickUser = [this](const std::string&, const std::string&, std::string& user) {
            ++Picks;
            user = Picked;
            return !Picked.empty();
        };
        Select({Add({.N = 1})});
    }

    void Entry(int n, const std::string& user, bool deleted) {
        THLDBParams p = HLTimestampsParams({{"nr", Nr(n)}, {"u", user}, {"p", Nr(21)}});
        p.SetDateTime("f", EncodeDateTime(2024, 3, 4, 9, 0, 0));
        p.SetDateTime("d", EncodeDate(2024, 3, 4));
        if (deleted)
            p.SetDateTime("s", EncodeDate(2024, 3, 5));
        else
            p.Add("s", Variant());
        Exec("insert into times (times_nr, user_nr, project_nr, fromtime, itemdate, minutesneeded, minutespause, "
             "storniert) values (:nr, :u, :p, :f, :d, 60, 0, :s)",
             p);
        Commit();
    }
    std::string UserOf(int n) {
        return Text("select user_nr from times where times_nr = :t", HLTimestampsParams({{"t", Nr(n)}}));
    }

    void TearDown() override {
        Ext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    std::unique_ptr<TProgramStart> fStart;
    std::unique_ptr<TqdHLTreeTimestampsExt> Ext;
    std::string Picked;
    int Picks = 0;
};

TEST_P(TimestampsExtDB, MovesTheLiveEntriesOfTheSystemUser) {
    // None: no note, no picker.
    Entry(10, Nr(2), false);
    EXPECT_FALSE(Ext->MoveSystemUserEntries());
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(Picks, 0);

    Entry(11, kSystem, false);
    Entry(12, kSystem, false);
    Entry(13, kSystem, true);
    // The picker cancelled: the note of the count, nothing moved.
    EXPECT_FALSE(Ext->MoveSystemUserEntries());
    ASSERT_EQ(Dialogs->Shown.size(), 1U);
    EXPECT_NE(Dialogs->Shown[0].find("ALLE 2 Zeitstempel"), std::string::npos) << Dialogs->Shown[0];
    EXPECT_EQ(UserOf(11), kSystem);

    Picked = Nr(3);
    Commands.ExecutePopupmenuCommand(pmctsMoveToOtherUser);
    EXPECT_EQ(UserOf(11), Nr(3));
    EXPECT_EQ(UserOf(12), Nr(3));
    EXPECT_EQ(UserOf(13), kSystem); // deleted entries stay
    EXPECT_EQ(UserOf(10), Nr(2));
    ASSERT_FALSE(Reads.empty()); // the list is read again
}

} // namespace hl::test::timestamps
