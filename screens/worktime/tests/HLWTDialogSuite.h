/*
 * Drives the work-time record dialog from code: the fixture seeds one day model, logs in a user
 * with chosen rights and puts recorders behind the item-changed handler and the dialog
 * interaction. A test then takes a dialog through New or Load, edits Data() and calls Save. The
 * outcome is read from the dialog's own state, from the rows in workmodeldays and from the
 * recorded broadcasts and messages. The tests are parameterised, so a source file including this
 * header has to instantiate the suite for its database kinds.
 */
#pragma once
// The record dialog base of the work-time areas on a database at the program's level, with the day model as its
// record: a new record and a read one with their state (caption, Save, Cancel), the rights, the name check that
// blocks the save, the question for a record in use, the write with its broadcast and the hooks after it.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDialog.h"

#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/records/WTObjectsMaster.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtdialog {

using patchlevel::Id;
using namespace hl::test::wtrows;

inline const TWTDialogRights kRights{hlrights::ViewWorkmodels, hlrights::NewWorkmodel, hlrights::EditWorkmodel};

class WTDialogDB : public patchlevel::PatchlevelDatabase {
protected:
    using TDayDialog = THLWTRecordDialog<TWTObjectWorkmodelDayDB>;
    // kMe is the user who logs in and is expected as creator and last changer; kNormal is the one
    // seeded row, used both as the record to load and as the owner of a name already taken.
    const std::string kMe = Id(1), kNormal = Id(301);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the base only returns from that call, so it is checked
        // here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertRow(C(), "workmodeldays",
                  {V("workmodelday_nr", kNormal), V("daymodelname", "Normaltag"), V("daymodelshortcut", "N"),
                   I("active", 1), N("hoursday", 8)});
        Commit();
        C()->HLUserNr = kMe;
        fUser = LoginWithOwnRights(*C(), kMe, {kRights.View, kRights.Create, kRights.Edit});
        HLSetItemChangedHandler(
            [this](THLItemType t, THLItemChangedState s, const std::string& nr, const std::string&) {
                Broadcasts.push_back({t, s, nr});
            });
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    // The handler holds this fixture's address, so it is removed before the fixture goes; a later
    // broadcast would otherwise write into a destroyed vector.
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // Builds a new dialog with the present fUser, so a test that wants other rights replaces fUser
    // first. The Name step captures the raw pointer: the object stays where it is when the
    // unique_ptr is returned, while a reference to the local d would dangle.
    std::unique_ptr<TDayDialog> Dialog() {
        auto d = std::make_unique<TDayDialog>(*C(), fUser, kRights, hlitWorkmodelDay, "Tagesmodell");
        TDayDialog* p = d.get();
        d->Steps.Name = [p] { return p->Data().daymodelname; };
        // The record's own key goes along with the name so that a record can keep its name when it
        // is saved again.
        d->Steps.NameExists = [this](const std::string& name, const std::string& key) {
            return WTDaymodelNameExists(*C(), name, key);
        };
        d->Steps.NameExistsText = "Ein Tagesmodell mit dem Namen \"%s\" existiert bereits.";
        return d;
    }
    int Rows(const std::string& name) {
        return Count("select count(*) from workmodeldays where daymodelname = :n and storniert is null",
                     THLDBParams::Texts({{"n", name}}));
    }
    struct TBroadcast {
        THLItemType Type;
        THLItemChangedState State;
        std::string Nr;
    };
    std::vector<TBroadcast> Broadcasts;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
};

TEST_P(WTDialogDB, ANewRecordFollowsItsEditsAndSaves) {
    if (IsSkipped()) GTEST_SKIP();
    auto d = Dialog();
    std::string key;
    // An empty key makes the dialog choose one itself, before a row exists. The same key later
    // finds the row and appears in the broadcast.
    d->New(key);
    key = d->Key();
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(d->IsNew());
    EXPECT_EQ(d->Status(true), (TWTDialogStatus{"Tagesmodell", true, false, "Schließen"})) << "unchanged";
    d->Data().daymodelname = "Normaltag";
    EXPECT_EQ(d->Status(true), (TWTDialogStatus{"Tagesmodell (*)", true, true, "Abbruch"}));
    EXPECT_FALSE(d->Status(false).SaveEnabled) << "a required field missing";

    // The refused save must leave no trace: the one row counted below is the seeded one. The same
    // dialog stays usable and saves once the name is changed.
    EXPECT_FALSE(d->Save()) << "the name of another day model";
    EXPECT_TRUE(d->NameRefused);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Name bereits vorhanden|Ein Tagesmodell mit dem Namen \"Normaltag\" existiert bereits.");
    EXPECT_EQ(Rows("Normaltag"), 1);
    EXPECT_TRUE(Broadcasts.empty());

    d->Data().daymodelname = "Spätdienst";
    d->Data().hoursday = 6.5f;
    ASSERT_TRUE(d->Save());
    EXPECT_FALSE(d->NameRefused);
    EXPECT_FALSE(d->IsNew());
    EXPECT_TRUE(d->AnySaved);
    EXPECT_EQ(d->Status(true), (TWTDialogStatus{"Tagesmodell", true, false, "Schließen"})) << "the saved state";
    EXPECT_EQ(Rows("Spätdienst"), 1);
    // the new record is mine and so is the change, whichever user the program's main thread has
    const THLDBParams row = THLDBParams::Texts({{"nr", key}});
    EXPECT_EQ(Text("select creator_nr from workmodeldays where workmodelday_nr = :nr", row), kMe);
    EXPECT_EQ(Text("select lastchangeby_nr from workmodeldays where workmodelday_nr = :nr", row), kMe);
    ASSERT_EQ(Broadcasts.size(), 1u);
    EXPECT_EQ(Broadcasts[0].Type, hlitWorkmodelDay);
    EXPECT_EQ(Broadcasts[0].State, hlicsUpdateAndKeepSelection);
    EXPECT_EQ(Broadcasts[0].Nr, key);

    // A second dialog reads the values back from the database, not from the memory of the first.
    auto again = Dialog();
    ASSERT_TRUE(again->Load(key));
    EXPECT_EQ(again->Data().daymodelname, "Spätdienst");
    EXPECT_FLOAT_EQ(again->Data().hoursday, 6.5f);
    EXPECT_FALSE(again->Changed());
    ASSERT_TRUE(again->Save()) << "keeping its own name is accepted";
    EXPECT_FALSE(Dialog()->Load(Id(399))) << "a key without a row";
    EXPECT_FALSE(Dialog()->Load(std::string()));
}

TEST_P(WTDialogDB, TheUsageQuestion) {
    if (IsSkipped()) GTEST_SKIP();
    // With 0 uses the queued answer is No and the save still succeeds, which shows that nothing
    // was asked. UsedChanged runs only after a Yes, AfterSave after both successful saves.
    const struct {
        int Uses, Answer;
        bool Saved, Recalculated;
        size_t Questions;
    } cases[] = {
        {0, HLDialogIdNo, true, false, 0}, {3, HLDialogIdNo, false, false, 1}, {3, HLDialogIdYes, true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Uses * 10 + c.Answer);
        fDialogs->Shown.clear();
        fDialogs->Answers = {c.Answer};
        auto d = Dialog();
        ASSERT_TRUE(d->Load(kNormal));
        bool recalculated = false, after = false;
        // A key other than the loaded one would get -1, and the cases that expect a 3 in the
        // question would fail.
        d->Steps.UsageCount = [&](const std::string& key) { return key == kNormal ? c.Uses : -1; };
        d->Steps.UsageQuestion = "Dieses Tagesmodell wurde bereits %d mal zum Stempeln verwendet.";
        d->Steps.UsageCaption = "Tagesmodell wird bereits verwendet";
        d->Steps.UsedChanged = [&] { recalculated = true; };
        d->Steps.AfterSave = [&] { after = true; };
        // The step is relative because the cases share one row: the first stores 8.5, the second
        // is refused, the third goes from 8.5 to 9. A fixed 8.5 would be no change in the third.
        d->Data().hoursday += 0.5f;
        EXPECT_EQ(d->Save(), c.Saved);
        EXPECT_EQ(after, c.Saved);
        EXPECT_EQ(recalculated, c.Recalculated);
        ASSERT_EQ(fDialogs->Shown.size(), c.Questions);
        if (c.Questions) {
            EXPECT_EQ(
                fDialogs->Shown[0],
                "Tagesmodell wird bereits verwendet|Dieses Tagesmodell wurde bereits 3 mal zum Stempeln verwendet.");
        }
        // After a No the edits stay in the dialog as unsaved changes.
        EXPECT_EQ(d->Changed(), !c.Saved);
    }
}

TEST_P(WTDialogDB, TheRights) {
    if (IsSkipped()) GTEST_SKIP();
    // Edit alone also allows filling in a new record, though not opening one; Create alone never
    // reaches a stored record.
    const struct {
        std::vector<std::string> Rights;
        bool OpenEdit, OpenNew, EditStored, EditNew;
    } cases[] = {
        {{kRights.View}, true, false, false, false},
        {{kRights.Edit}, true, false, true, true},
        {{kRights.Create}, false, true, false, true},
        {{}, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rights.empty() ? "none" : c.Rights[0]);
        fUser = LoginWithOwnRights(*C(), kMe, c.Rights);
        EXPECT_EQ(WTMayOpenEdit(fUser, kRights, kNormal), c.OpenEdit);
        EXPECT_FALSE(WTMayOpenEdit(fUser, kRights, std::string())) << "no key";
        EXPECT_EQ(WTMayOpenNew(fUser, kRights), c.OpenNew);
        auto stored = Dialog();
        // Load succeeds in all four cases, even without rights. The rights are applied by
        // WTMayOpenEdit before opening and by MayEdit and Save afterwards.
        ASSERT_TRUE(stored->Load(kNormal));
        EXPECT_EQ(stored->MayEdit(), c.EditStored);
        // The Edit case really stores this X, so a further case with that right placed after it
        // would set the value already there and show no change mark.
        stored->Data().daymodelshortcut = "X";
        EXPECT_EQ(stored->Status(true).Caption, c.EditStored ? "Tagesmodell (*)" : "Tagesmodell");
        EXPECT_EQ(stored->Save(), c.EditStored) << "refused without the right to change";
        auto fresh = Dialog();
        fresh->New(std::string());
        EXPECT_EQ(fresh->MayEdit(), c.EditNew);
    }
}

} // namespace hl::test::wtdialog
