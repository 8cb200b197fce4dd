/*
 * Attaches a shared command handler to a list core and leaves the rules of the single commands to
 * derived classes. Commands and menu entries get their state from CheckEnabled and CheckVisible,
 * and the table's commands run through RunCommand; CommandDone then saves parameters, rereads the
 * list and refreshes the status line as asked. The traits supply what differs between lists, and
 * THLListParams reads and writes a list's settings under its own section.
 */
#include "screens/history/HLRecordListCommands.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeRecordCommands.h"
#include "ui/lists/HLFuncsTreeSettings.h"

namespace hl {

bool HLChooseDateFilter(TqdHLTreeFilterDate filter, TqdHLTreeFilterDate& current, TDateTime& from, TDateTime& till,
                        const std::function<bool(TDateTime& from, TDateTime& till)>& choose, bool again) {
    if (filter == hlfdDateUserdefined) {
        if (choose) {
            // The dialog works on copies, so a cancelled choice leaves the range and the current
            // filter as they were.
            TDateTime chosenFrom = from, chosenTill = till;
            if (!choose(chosenFrom, chosenTill)) return false;
            from = chosenFrom;
            till = chosenTill;
        }
    } else if (again || filter != current) {
        // Choosing the current filter once more keeps its range unless again is set, which
        // recalculates it.
        HLGetFilterDateRange(filter, from, till);
    }
    current = filter;
    return true;
}

// The store can be null when neither the core nor the user supplies one. The other methods use it
// without a test, so check the object as a bool before calling them.
THLListParams::THLListParams(const TqdHLListCore& core)
    : fStore(core.Store ? core.Store : HLUserParamStore()), fSection(HLTreeBaseSection(core.TreeGUID())) {}

int THLListParams::Choice(const char* key, int last) const {
    // The range is tested on the 64-bit value before it is narrowed. With last = 3, a stored 2
    // stays 2, while 4 and -1 both become 0.
    const std::int64_t v = fStore->ReadInteger(fSection, key, 0);
    return v >= 0 && v <= last ? static_cast<int>(v) : 0;
}

bool THLListParams::Flag(const char* key, bool fallback) const {
    return fStore->ReadUserParam(fSection, key, Variant(fallback)).AsBoolean();
}

Variant THLListParams::Value(const char* key, const Variant& fallback) const {
    return fStore->ReadUserParam(fSection, key, fallback);
}

std::string THLListParams::Text(const char* key) const {
    return fStore->ReadString(fSection, key, "");
}

void THLListParams::Write(const char* key, const Variant& value) const {
    fStore->WriteUserParam(fSection, key, value);
}

THLRecordListCommands::THLRecordListCommands(TqdHLListCore& core, const THLUserContext& user,
                                             THLADConnection& connection, const THLRecordListTraits& kind)
    : fCore(core), fUser(user), fConnection(connection), fTraits(kind) {
    // The core calls back into this object, which is why the class cannot be copied. The traits
    // are kept as a copy, so the caller's may go away after construction.
    fHandler = core.SetCommandHandler(this);
    core.Objectname = kind.Objectname;
    core.VisibilityRights.All = kind.All;
    core.VisibilityRights.Workgroup = kind.Workgroup;
    core.VisibilityRights.InChargeOfProject = kind.InChargeOfProject;
    core.VisibilityRights.InChargeOfWorkgroupUsers = kind.InChargeOfWorkgroupUsers;
    core.VisibilityRights.InChargeOfWorkgroupProjects = kind.InChargeOfWorkgroupProjects;
    core.Toolbars.HasFilter = true;
    // Both callbacks reach pure virtual methods, so the core must not raise these events before
    // the derived constructor has finished.
    fEvents += core.UserparamsRead.Connect([this] { ReadUserparams(); });
    fEvents += core.UserparamsWriting.Connect([this] { WriteUserparams(); });
}

bool THLRecordListCommands::Right(const std::string& right) const {
    return HLUserHasRightByRules(fUser, right);
}

std::optional<bool> THLRecordListCommands::RecordCommandVisible(int command) const {
    const THLRecordListTraits& t = fTraits;
    const struct {
        int Id;
        THLRecordCommand Command;
        const std::string& Right;
    } commands[] = {{t.NewCommand, hlrcNew, t.NewRight},
                    {t.EditCommand, hlrcEdit, t.EditRight},
                    {t.DeleteCommand, hlrcDelete, t.DeleteRight},
                    {t.PrintCommand, hlrcPrint, t.PrintRight}};
    // Only the matching entry has its right looked up. The empty result means "not one of these
    // four", which a caller must keep apart from false, meaning hidden.
    for (const auto& c : commands)
        if (c.Id == command) return HLRecordCommandVisible(fCore, c.Command, Right(c.Right));
    return std::nullopt;
}

std::vector<const THLTreeNode*> THLRecordListCommands::SelectedRecords() const {
    std::vector<const THLTreeNode*> rows;
    // Rows of another kind, such as group rows, are passed over even when selected. If that leaves
    // nothing, the focused row counts, provided it is a record; otherwise the result is empty. The
    // pointers are the core's own nodes, not copies.
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected && node->Kind == fTraits.RecordKind) rows.push_back(node);
    if (rows.empty())
        if (const THLTreeNode* focused = fCore.Nodes().Find(fCore.FocusedKey());
            focused && focused->Kind == fTraits.RecordKind)
            rows.push_back(focused);
    return rows;
}

bool THLRecordListCommands::DoubleClick(const THLTreeNode& node) {
    if (node.Kind == fTraits.RecordKind) ExecuteAction(THLListAction::Edit, node.Key);
    return true;
}

THLListCommand* THLRecordListCommands::AddCommand(int id, const std::string& text, const std::string& hint, int image,
                                                  std::uint8_t places) {
    // The rules capture this handler while the table belongs to the core, so the commands must not
    // be queried or run once the handler is gone. The empty number makes CheckEnabled judge the
    // focused record.
    const THLCommandRules rules{
        [this](int command) { return CheckEnabled(command, std::string()); },
        [this](int command) { return CheckVisible(command); },
        [this](TqdHLListCore&, const THLListCommand& c, const std::string& data) { RunCommand(c.Id, data); },
        {}};
    return HLAddListCommand(fCore.Commands, rules, id, text, hint, image, places);
}

THLListCommand* THLRecordListCommands::AddDropDown(int id, const std::string& text, const std::string& hint, int image,
                                                   std::uint8_t places) {
    THLListCommand* c = AddCommand(id, text, hint, image, places);
    c->Style = hlcsDropDown;
    // The menu is built when it is asked for, not at setup, so its ticks and enabled states follow
    // the current settings.
    c->Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
    return c;
}

void THLRecordListCommands::AddMenuCommand(THLMenuItems& items, const std::string& caption, int id, int image,
                                           bool shown) const {
    // A hidden command adds no entry at all, whereas one that is shown but not enabled stays in
    // the menu, disabled.
    if (!shown) return;
    THLMenuItem m = HLMenuItem(caption, id, std::string(), false, 0, image);
    m.Enabled = CheckEnabled(id, std::string());
    items.push_back(std::move(m));
}

void THLRecordListCommands::AddMenuChoice(THLMenuItems& items, const std::string& caption, int id, bool checked,
                                          int group, const std::string& data) const {
    THLMenuItem m = HLMenuItem(caption, id, data, checked, group);
    m.Enabled = CheckEnabled(id, std::string());
    items.push_back(std::move(m));
}

THLMenuItems THLRecordListCommands::DateFilterMenu(int first, TqdHLTreeFilterDate current, bool userdefined) const {
    THLMenuItems items;
    for (THLMenuItem& m : HLDateFilterMenu(first, current, fCore.Toolbars.FilterCaptions, userdefined)) {
        // Separators and entries outside group 3 keep the state HLDateFilterMenu gave them.
        if (!m.IsSeparator() && m.Group == 3) m.Enabled = CheckEnabled(m.Command, std::string());
        items.push_back(std::move(m));
    }
    return items;
}

void THLRecordListCommands::CommandDone(bool writeParams, bool reread, const std::string& nr) {
    // Before the core is initialized nothing is written, even if asked. The status line comes last
    // so that it reflects the list after the reread.
    if (writeParams && fCore.IsInitialized()) fCore.WriteUserparams("", 0);
    if (reread) fCore.Read(nr);
    fCore.DisplayStatus();
}

} // namespace hl
