#pragma once
// A time-entry list with its commands over hand-made rows, for the command tests: entry rows and group rows with
// their records, the selection and the focus, the dialogs scripted.
#include "screens/timestamps/HLTimestampsCommandTopics.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestScreenServices.h"
#include "tests/support/HLTestUserRights.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::timestamps {

// Records "caption|text" of every dialog and answers a dialog of several buttons with the button at the position
// named for its caption (0 Yes, 1 No, 2 Cancel; the first when not named, -1 closes it); others get Yes.
class TAnswerDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Shown.push_back(dialog.Instruction + "|" + dialog.Content);
        const auto it = Answers.find(dialog.Instruction);
        const auto& row = dialog.HasCustomButtons() ? dialog.CustomButtons : dialog.CommonButtons;
        if (row.size() >= 2) {
            const int at = it == Answers.end() ? 0 : it->second;
            if (at < 0 || at >= static_cast<int>(row.size())) return HLDialogIdCancel;
            return row[static_cast<std::size_t>(at)].Id;
        }
        return HLDialogIdYes;
    }
    // The number of dialogs shown with this caption.
    int Count(const std::string& caption) const {
        int n = 0;
        for (const std::string& s : Shown) n += s.rfind(caption + "|", 0) == 0 ? 1 : 0;
        return n;
    }
    std::map<std::string, int> Answers;
    std::vector<std::string> Shown;
};

// The entry key of number n.
inline std::string Nr(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "{00000000-0000-4000-8000-%012d}", n);
    return text;
}

struct TEntry {
    int N = 0; // key Nr(N)
    std::string User = Nr(1), Project = Nr(21);
    TDateTime From = EncodeDateTime(2024, 3, 4, 9, 0, 0), Till = EncodeDateTime(2024, 3, 4, 10, 0, 0);
    int Minutes = 60;
    std::string Comment{}, Archive{};
    THLTimeStampState State = hltssAccountNormal;
};

class TCommandsList {
public:
    explicit TCommandsList(THLADConnection* connection = nullptr) : Commands(Core, List, connection) {
        Dialogs = std::make_shared<TAnswerDialogs>();
        HLSetDialogInteraction(Dialogs);
        Context->User = THLDesktopUser(THLUserContext(), [this](const std::string& r) { return User.HoldsRight(r); });
        User.UserNr = Nr(1);
        User.Rights = {hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::DeleteTimestamps,
                       hlrights::AddTimestamps};
        Context->Settings.System = &Settings; // the system settings the commands read from the list's context
        List.Env.Context = Context;
        List.GroupByUser = false;
        Services.Install(Commands.Services);
        Commands.Area.ItemChanged = [this](THLItemType type, THLItemChangedState state, const std::string& key) {
            Broadcasts.push_back(std::to_string(type) + "/" + std::to_string(state) + "/" + key);
        };
    }
    ~TCommandsList() { HLSetDialogInteraction(nullptr); }

    // On a database: the user logs in, with his row and the rights his groups give him, which the commands ask by
    // the rules; a right given to his group as the group rights dialog writes it, and he logs in again.
    void LogIn(THLADConnection& connection, const std::string& userNr = Nr(1)) {
        Context->User = THLDesktopUser(LoginUser(connection, userNr));
    }
    void Grant(THLADConnection& connection, const std::vector<std::string>& rights, const std::string& userNr = Nr(1)) {
        GrantRights(&connection, userNr, rights);
        LogIn(connection, userNr);
    }

    // An entry row under the parent (the root when null).
    THLTreeNode* Add(const TEntry& e, THLTreeNode* parent = nullptr, THLTimestampNodeType type = nttsTimestamp) {
        THLTreeNode* node =
            Core.InsertNode(parent ? *parent : Core.Nodes().Root(), {}, type == nttsTimestamp ? Nr(e.N) : "");
        node->Kind = type;
        TTimestampRec rec;
        rec.node = node;
        rec.nodetype = type;
        rec.times_nr = type == nttsTimestamp ? Nr(e.N) : std::string();
        rec.user_nr = e.User;
        rec.project_nr = e.Project;
        rec.FromTime = e.From;
        rec.TillTime = e.Till;
        rec.itemdate = DateOf(e.From);
        rec.MinutesNeeded = e.Minutes;
        rec.nodecomment = e.Comment;
        rec.bookingarchive_nr = e.Archive;
        rec.timestampstate = e.State;
        rec.Accountmode = hlamInternalAndExternal;
        node->Record = rec;
        return node;
    }
    TTimestampRec& Rec(THLTreeNode* node) { return *HLTimestampRecOf(node); }
    void Select(std::initializer_list<const THLTreeNode*> nodes, const THLTreeNode* focused = nullptr) {
        Core.ClearSelection(true);
        for (const THLTreeNode* n : nodes) Core.SetNodeState(*n, true, n->Focused);
        if (!focused && nodes.size() > 0) focused = *nodes.begin();
        if (focused) {
            Core.SetNodeState(*focused, focused->Selected, true);
            Core.SetFocusedKey(focused->Key);
        }
    }

    TqdHLListCore Core;
    TqdHLTreeTimestampsBase List;
    // The shared services the commands reach, scripted; the list's reads are its Reads.
    test::TScreenServicesFake Services;
    TqdHLTreeTimestampsCommands Commands;
    // The topics of the commands, over their context.
    THLTimestampsCommandBase Rows{Commands.Context()};
    THLTimestampsEditCommands Edit{Commands.Context()};
    THLTimestampsMoveCommands Move{Commands.Context()};
    THLTimestampsJoinCommands Join{Commands.Context()};
    THLTimestampsMenus Menus{Commands.Context()};
    // The list's context; the tests change its user in place.
    std::shared_ptr<THLDesktopContext> Context = std::make_shared<THLDesktopContext>();
    TSysConfiguration Settings;
    THLUserContext& User = Context->User.Context();
    std::shared_ptr<TAnswerDialogs> Dialogs;
    std::vector<std::string>& Reads = Services.Reads;
    std::vector<std::string> Broadcasts;
};

// The list of a user of the program started on a new SQLite database: Anna (Nr(1)) and Bert (Nr(2)) have their rows,
// Anna logs in with the rights her own rights group gives her (to see, change, delete and add entries) and the
// settings the program read; the list's context is her login.
class TProgramCommandsList : public patchlevel::PatchlevelDatabase, public TCommandsList {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        for (const auto& [user, name] : {std::pair{Nr(1), "Anna"}, std::pair{Nr(2), "Bert"}})
            data.User().Key(user).LastName(name).Set("active", 1).Insert();
        Commit();
        Program = std::make_unique<TProgramStart>(*C());
        // the commands' notices and questions still reach the process's dialogs, which the start replaced
        HLSetDialogInteraction(Dialogs);
        HoldRights({});
    }
    void TearDown() override {
        Program.reset();
        PatchlevelDatabase::TearDown();
    }
    // Anna's own group holds the list's rights and those given, and her row the administrator flag; she logs in.
    void HoldRights(const std::vector<std::string>& extra, bool admin = false) {
        std::vector<std::string> rights{hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::DeleteTimestamps,
                                        hlrights::AddTimestamps};
        rights.insert(rights.end(), extra.begin(), extra.end());
        HoldExactly(rights, admin);
    }
    void HoldExactly(const std::vector<std::string>& rights, bool admin = false) {
        SetOwnRights(C(), Nr(1), rights);
        THLDBParams p;
        p.Add("u", Variant(Nr(1)));
        p.Add("a", Variant(admin ? 1 : 0));
        Exec("update users set {id admin} = :a where user_nr = :u", p);
        Commit();
        *Context = Program->Context(Nr(1));
    }
    // Rights given to her group as the group rights dialog writes them; she logs in again.
    void GrantAnna(const std::vector<std::string>& rights) {
        GrantRights(C(), Nr(1), rights);
        Commit();
        *Context = Program->Context(Nr(1));
    }

    std::unique_ptr<TProgramStart> Program;
};

inline std::string ProgramKindName(const ::testing::TestParamInfo<THLDBKind>& param) {
    return std::string(patchlevel::KindName(param.param));
}

} // namespace hl::test::timestamps
