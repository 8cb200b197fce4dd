/*
 * Decides which record commands a list shows and deletes a selection as one unit. HLDeleteRecords
 * asks, runs the Delete callbacks in one transaction and commits; then it takes the rows out of
 * the list, runs the Deleted callbacks, regroups and refreshes the status line. Rows go only after
 * the commit, so a rollback leaves nothing to repair in the list.
 */
#include "ui/lists/HLFuncsTreeRecordCommands.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

bool HLRecordCommandVisible(const TqdHLListCore& core, THLRecordCommand command, bool right) {
    // Indexed by the command's value, so the order here must stay that of THLRecordCommand.
    static constexpr TqdHLTreeOption kOff[] = {hlopActionDisabledNew, hlopActionDisabledEdit, hlopActionDisabledDelete,
                                               hlopActionDisabledPrint};
    return right && !core.HasOption(kOff[command]) && (command == hlrcPrint || !core.ReadOnly);
}

bool HLDeleteRecords(TqdHLListCore& core, THLADConnection& connection, THLDialogOwner owner,
                     const std::vector<THLRecordToDelete>& records, bool ask, const THLRecordDelete& how) {
    if (records.empty()) return false;
    if (ask) {
        const std::string text =
            records.size() == 1 ? how.AskOne : Format(how.AskMany, static_cast<std::int64_t>(records.size()));
        if (!HLShowQuestionOnForm(owner, text, how.Caption, std::string(), 0, "icoDelete")) {
            if (how.StatusWhenCancelled) core.DisplayStatus();
            return false;
        }
    }
    connection.StartTransaction();
    bool ok = true;
    for (const THLRecordToDelete& r : records) {
        ok = r.Delete();
        if (!ok) break;
    }
    if (!ok) {
        connection.Rollback();
        core.DisplayStatus();
        return false;
    }
    connection.Commit();
    std::string next;
    for (const THLRecordToDelete& r : records)
        if (const THLTreeNode* node = core.Nodes().Find(r.Key)) {
            const THLTreeNode* focus = core.RemoveNodeAndFocusNext(*node);
            // The key is copied because the row focused now may itself be a record that a later
            // pass removes; the last row removed decides the final value.
            next = focus ? focus->Key : std::string();
            if (!how.SelectNext) core.SetFocusedKey(next);
        }
    for (const THLRecordToDelete& r : records) r.Deleted();
    if (how.SelectNext && !next.empty())
        if (const THLTreeNode* node = core.Nodes().Find(next)) {
            core.ClearSelection();
            core.SetNodeState(*node, true, true);
            core.SetFocusedKey(next);
        }
    core.ChangeValues(how.Regroup);
    core.DisplayStatus();
    return true;
}

} // namespace hl
