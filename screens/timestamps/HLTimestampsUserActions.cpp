// The user on the rows of a time-entry list: the keys of the commands table, the double click by the row's kind,
// the comment edited in place and entries dragged onto group rows.
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsCommands.h"

#include "core/qdHLDialogsExt.h"

namespace hl {

namespace {

// What remains after entries, the footer and user rows are excluded; such rows are the possible
// targets of a drop.
bool IsGroupRow(const TTimestampRec& rec) {
    return rec.nodetype != nttsTimestamp && rec.nodetype != nttsTimestampTotal && rec.nodetype != nttsUser;
}

bool IsEntry(const THLTreeNode& node) {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    return rec && rec->nodetype == nttsTimestamp;
}

} // namespace

// Assigns keys to commands already in the core's list and appends two that exist only as keys. It
// must run after those commands were added, and once: a second run would append the start/stop and
// paste commands again.
void TqdHLTreeTimestampsCommands::RegisterKeys() {
    static constexpr struct {
        int Id;
        const char* Keys;
    } kKeys[] = {{pmctsNew, "Ctrl+T"},
                 {pmctsDelete, "Del"},
                 {pmctsPrint, "Ctrl+P"},
                 {pmctsReminderAdd, "Ctrl+R"},
                 {pmctsDuplicate, "Ctrl+D"},
                 {pmctsTimestampSplit, "Ctrl+S"},
                 {pmctsCopyToClipboard, "Ctrl+C"}};
    for (THLListCommand& c : fContext.Core.Commands)
        for (const auto& k : kKeys)
            if (c.Id == k.Id) c.Shortcut = k.Keys;
    for (THLListCommand& c : fContext.Core.Commands) {
        if (c.Id != pmctsCopyToClipboard) continue;
        // With one entry selected the key copies its comment; with several the entries as text (the menu offers
        // the command only then).
        c.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            const TTimestampRec* rec = fShared.SelectedData();
            // The plain key press has no data. With one entry selected its comment goes to the
            // clipboard; with three selected, or with data given, the call falls through to the
            // menu command below.
            if (data.empty() && fShared.SelectedTimestampsCount() <= 1) {
                if (rec && rec->nodetype == nttsTimestamp && Services.Clipboard.SetClipboardText)
                    Services.Clipboard.SetClipboardText(rec->nodecomment);
                return;
            }
            ExecutePopupmenuCommand(pmctsCopyToClipboard, data);
        };
    }
    THLListCommand startStop;
    startStop.Id = kHLTimestampsStartStopKey;
    startStop.Places = hlcpNone;
    startStop.Configurable = false;
    startStop.Shortcut = "Space";
    // A focused row is required first, then the rules of the start command apply.
    startStop.Enabled = [this](const TqdHLListCore&) {
        return fShared.FocusedNode() && CheckEnabled(pmctsStartProject);
    };
    startStop.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string&) {
        // Whether the key starts or stops is decided at the moment it is pressed, from the focused
        // row and the running project.
        const bool running = THLTimestampsTimingCommands(fContext).IsRunningProject(fShared.SelectedData());
        ExecutePopupmenuCommand(running ? pmctsStopProject : pmctsStartProject);
    };
    fContext.Core.Commands.push_back(startStop);
    THLListCommand paste;
    paste.Id = kHLTimestampsPasteCommentKey;
    paste.Places = hlcpNone;
    paste.Configurable = false;
    paste.Shortcut = "Ctrl+V";
    paste.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string&) {
        // Trailing line breaks are cut off, so a copied line "abc\r\n" becomes "abc"; breaks
        // inside the text stay. If nothing is left, the key does nothing, so an empty clipboard
        // cannot clear comments.
        std::string text = Services.Clipboard.ClipboardText ? Services.Clipboard.ClipboardText() : std::string();
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        if (text.empty()) return;
        // A failure while saving is shown to the user here and does not leave the key handler as
        // an exception.
        try {
            THLTimestampsEditCommands(fContext).SetSelectedComment(text, true);
        } catch (const std::exception& e) {
            HLShowErrorMessage(e.what(), "Datenbankfehler");
        }
    };
    fContext.Core.Commands.push_back(paste);
}

// Looks up the row's kind in a table and runs the matching edit command. Kinds without a line,
// such as nttsLocation or the footer, do nothing, yet the double click still counts as handled.
bool TqdHLTreeTimestampsCommands::DoubleClick(const THLTreeNode& node) {
    static constexpr struct {
        THLTimestampNodeType Kind;
        int Command;
    } kCommands[] = {{nttsTimestamp, pmctsEdit},
                     {nttsClient, pmctsEditClient},
                     {nttsProjekt, pmctsEditProject},
                     {nttsTeilprojekt, pmctsEditProject},
                     {nttsTodo, pmctsEditTodo},
                     {nttsUser, pmctsEditUser},
                     {nttsProjectItem, pmctsEditProjectitem},
                     {nttsInvoiceItem, pmctsEditInvoiceitem}};
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    if (rec)
        for (const auto& k : kCommands)
            if (k.Kind == rec->nodetype) {
                // Leaving the loop right after the command keeps the record from being read again,
                // as the command may have changed the rows.
                ExecutePopupmenuCommand(k.Command);
                break;
            }
    return true; // other rows: nothing
}

// A click on the start/stop column opens the start or the stop menu; the hand cursor shows where it does.
std::optional<THLMenuItems> TqdHLTreeTimestampsCommands::CellClickMenu(const TqdHLListCore&, const THLTreeNode& node,
                                                                       int column) const {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    if (!rec || column != tscActions) return std::nullopt;
    // The running project is read anew before the menu is built, so the choice between start and
    // stop does not rest on old facts. CellHandCursor skips this step and uses the facts as they
    // are.
    fShared.ReadRunning();
    return fMenus->StartStopCellMenu(*rec);
}

bool TqdHLTreeTimestampsCommands::CellHandCursor(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    return rec && column == tscActions && fMenus->StartStopCellHand(*rec);
}

// Returns -1 when the row cannot be edited in place: it is no entry, it belongs to a booking
// archive, the comment column is absent or hidden, or the edit command is not enabled for this
// entry. The column count is compared before the column is indexed.
int TqdHLTreeTimestampsCommands::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    const THLTreeColumns& columns = core.Columns();
    if (!rec || rec->nodetype != nttsTimestamp || !rec->bookingarchive_nr.empty() ||
        columns.size() <= static_cast<std::size_t>(tscComment) || !columns[tscComment].Visible ||
        !CheckEnabled(pmctsEdit, rec->times_nr))
        return -1;
    return tscComment;
}

bool TqdHLTreeTimestampsCommands::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    // Text for a column other than the comment is refused without touching the entry.
    return column == tscComment && THLTimestampsEditCommands(fContext).SetComment(node, text);
}

bool TqdHLTreeTimestampsCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    return IsEntry(node);
}

bool TqdHLTreeTimestampsCommands::CanDrop(const TqdHLListCore&, const std::string& source,
                                          const THLTreeNode& target) const {
    const TqdHLTreeTimestampsGroupBy by = fContext.List.GroupBy;
    const TTimestampRec* rec = HLTimestampRecOf(&target);
    // The search from position 0 is a test for a prefix: a source named TqdHLTreeTimestamps plus a
    // suffix is accepted, one with that text further inside is not. The grouping has to be one of
    // the five listed, and entries, user rows and the footer are no targets.
    return source.rfind("TqdHLTreeTimestamps", 0) == 0 && rec && IsGroupRow(*rec) &&
           (by == hlgbtsProject || by == hlgbtsParentProject || by == hlgbtsTodo || by == hlgbtsLocation ||
            by == hlgbtsClient);
}

// Moves the selected entries, whatever the source text says, and puts the focus back on the row
// that had it before.
bool TqdHLTreeTimestampsCommands::Drop(const std::string&, const THLTreeNode& target) {
    const TTimestampRec* rec = HLTimestampRecOf(&target);
    if (!rec) return false;
    // The target's values first: the move changes the rows.
    const bool location = rec->nodetype == nttsLocation;
    // These are copies on purpose, since the target's record may be gone once the rows change.
    const std::string value = location ? rec->location : rec->project_nr, todo_nr = rec->todo_nr;
    const TTimestampRec* kept = fShared.SelectedData();
    // The focused row is remembered by its key, because a node pointer may not survive the move.
    const std::string keptKey = kept ? fShared.FocusedNode()->Key : std::string();
    THLTimestampsMoveCommands move(fContext);
    bool moved = false;
    try {
        moved = location ? move.MoveSelectedNodesToAnotherLocation(value)
                         : move.MoveSelectedNodesToAnotherProject(value, todo_nr, prmAllUsers);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    // This also runs after a failed move. If the key is no longer in the tree, selection and focus
    // stay as the move left them; otherwise the old row becomes the only selected one and gets the
    // focus.
    if (const THLTreeNode* again = keptKey.empty() ? nullptr : fContext.Core.Nodes().Find(keptKey)) {
        fContext.Core.ClearSelection();
        fContext.Core.SetNodeState(*again, true, true);
        fContext.Core.SetFocusedKey(again->Key);
    }
    return moved;
}

} // namespace hl
