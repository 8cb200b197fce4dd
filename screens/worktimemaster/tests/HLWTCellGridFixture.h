#pragma once
// The master lists edited in their cells over a test database at the program's level: the database with the acting
// user and the first value a statement returns, and the list on its core with its kit as its window builds it (the
// layout in a memory store, the context the program makes for the logged-in user, the kit registered, the core
// initialised and read).
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

class WTCellGridDB : public patchlevel::PatchlevelDatabase {
public:
    THLUserContext fUser;
    // the context the program makes for him at login, on its start-up step on the test database
    std::shared_ptr<const THLDesktopContext> fContext;
    THLADConnection* Connection() { return C(); }
    // The acting user logs in, his row made with the first login and his own rights group holding the rights given.
    void LogIn(const std::vector<std::string>& rights) {
        LoginWithOwnRights(*C(), kActing, rights);
        Commit();
        if (!fStart) fStart = std::make_unique<TProgramStart>(*C());
        fContext = fStart->ContextPtr(kActing);
        fUser = fContext->User.Context();
    }
    void TearDown() override {
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    const std::string kActing = patchlevel::Id(1);
    // The first field of the statement's first row ("<none>" without a row), with the key bound as ":nr" if given.
    std::string Text(const std::string& sql, const std::string& nr = std::string()) {
        THLADQuery q(C());
        q.SQL = sql;
        if (!nr.empty()) q.Params.Add("nr", Variant(nr));
        q.Open();
        return q.Eof() ? std::string("<none>") : q.Fields(0).AsString();
    }

private:
    std::unique_ptr<TProgramStart> fStart;
};

// One text typed into a cell: the column, the text, whether it is stored, the input message it leaves, and a
// statement (the record bound as ":nr") with the value it returns afterwards.
struct TWTCellEdit {
    int Column;
    const char* Typed;
    bool Stored;
    const char* Message;
    const char* Query;
    const char* Expected;
};

// prepare: what the test sets on the list before the kit is registered.
template <class TList, class TKit> struct TWTCellGridList {
    TqdHLListCore Core;
    TqdMemIniFile Store;
    TList List;
    TKit Kit;
    explicit TWTCellGridList(WTCellGridDB& t, const std::function<void(TList&)>& prepare = {})
        : List(Core), Kit(Core, List, t.fUser) {
        Store.WriteString("General", "Started", "1");
        Core.Store = &Store;
        Core.Connection = t.Connection();
        Core.Context = t.fContext;
        if (prepare) prepare(List);
        Kit.Register();
        Core.Initialize();
        Core.Read();
    }
    // The edits typed in turn into the cells of the record: the answer, the message, the modified mark, the value.
    void ExpectEdits(WTCellGridDB& t, const std::string& key, std::span<const TWTCellEdit> edits) {
        for (const TWTCellEdit& c : edits) {
            SCOPED_TRACE(std::to_string(c.Column) + " " + c.Typed);
            Kit.IsModified = false;
            EXPECT_EQ(Core.SetCellText(*Core.Nodes().Find(key), c.Column, c.Typed), c.Stored);
            EXPECT_EQ(Kit.InputMessage, c.Message);
            EXPECT_EQ(Kit.IsModified, c.Stored);
            EXPECT_EQ(t.Text(c.Query, key), c.Expected);
        }
    }
};

} // namespace hl::test::wtmaster
