/*
 * Binds the client list's model to the generic list core. A full read runs DeclareColumns,
 * BuildSQL and BeginRows, then ParentOfRow and FillNode per query row, then EndRows; the tree
 * builder made in BeginRows does the actual placing of rows. BeginRows and RefreshClient remember
 * the core in fCore, and renaming, project drops and the new and edit commands depend on that
 * pointer, so they do nothing or store nothing before the first read. Drawing, hints, sorting and
 * menus work from the client record attached to a node. Dialogs, keyboard and project moves are
 * reached through replaceable callbacks, which lets the logic run without a widget.
 */
#include "screens/clients/HLTreeClients.h"
#include "screens/clients/HLClientsCommands.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLFuncsFieldSetters.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace hl {

namespace {

// Reduces a difference to the -1, 0 or 1 a comparison returns. Working in double keeps fractions:
// 0.4 gives 1, where a conversion to int would give 0 and call the two values equal.
int Sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// The test on Kind leaves out group rows and the all-clients row. Rows group, "A", "B" give "A;B",
// with no separator at either end; without a match the result is empty.
std::string JoinClients(const std::vector<const THLTreeNode*>& nodes, bool selectedOnly) {
    std::string joined;
    for (const THLTreeNode* node : nodes)
        if (node->Kind == ntclClient && !node->Key.empty() && (!selectedOnly || node->Selected))
            joined += (joined.empty() ? "" : ";") + node->Key;
    return joined;
}

} // namespace

void THLClientsListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    fList.DeclareColumns(columns, core.Dpi);
}

// The core's state has to be taken over first, because the model builds the statement from its own
// fields. The copy in LastRead is what the exports run again, so it must stay the statement of the
// whole list.
THLListSQL THLClientsListBinding::BuildSQL(const TqdHLListCore& core) {
    fList.TakeCoreState(core);
    LastRead = fList.BuildSQL();
    return LastRead;
}

void THLClientsListBinding::BeginRows(TqdHLListCore& core) {
    fCore = &core;
    // Must be cleared before the handler is connected: the handler merges this flag into abort, so
    // a leftover true would stop the new read at its first report.
    ReadingAborted = false;
    fEscape = core.ReadProgress.Connect([this](int position, int, bool& abort, TqdHLReadProgress phase) {
        // Asks at positions 0, 100, 200 and so on, which keeps the keyboard test cheap on long
        // lists. Once set, the flag stays set for the rest of the read even if the key is
        // released.
        if (phase == rpProgress && position % 100 == 0 && EscapePressed()) ReadingAborted = true;
        // Merged rather than assigned, so that an abort requested by another handler is kept.
        abort = abort || ReadingAborted;
    });
    // The builder writes into the core's nodes under construction, so it belongs to this one read;
    // EndRows drops it. FillNode relies on it being there.
    fBuilder = std::make_unique<THLClientsTreeBuilder>(fList, core.ChangingNodes());
    // Added before the first query row arrives. With a filter text the row is left out even when
    // the option is set.
    if (fList.OptionsExt.Contains(hloeclAddItemAllClients) && fList.FilterText.empty()) fBuilder->AddAllClientsRow();
}

// The builder places the rows itself (group rows, skipped rows), so the core's node of each query row goes to a
// scratch parent that each row empties again.
THLTreeNode* THLClientsListBinding::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    fScratch.Children.clear();
    return &fScratch;
}

// The node passed in is the scratch one and is ignored; the builder creates the visible row from
// the query row itself.
void THLClientsListBinding::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    fBuilder->AddClientRow(row);
}

void THLClientsListBinding::EndRows(TqdHLListCore&) {
    // ParentOfRow empties the scratch parent only when a further row comes, so the node of the
    // last row is still there and is cleared here.
    fScratch.Children.clear();
    fBuilder.reset();
}

// By column: names, comment, workgroup and user fields as texts; security level and currency by value; the
// creation date by whole days; any other column (the number and the contact included) by the client number.
int THLClientsListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    if (a.Kind == ntclAllClients || b.Kind == ntclAllClients) {
        // first in either direction: the core sorts descending by reversing the order
        const int first = a.Kind == ntclAllClients ? -1 : 1;
        // The direction is the one in the core's header, or the model's own while no core is
        // known. Example: a is the all-clients row, so first is -1; for direction 1 the result is
        // 1, and the core's reversal puts the row on top again.
        const int direction = fCore ? fCore->Header().SortDirection : fList.SortDirection;
        return a.Kind == b.Kind ? 0 : (direction == 1 ? -first : first);
    }
    const TClientRec* ra = HLClientRecOf(&a);
    const TClientRec* rb = HLClientRecOf(&b);
    // Nodes without a client record fall back to the general comparison of their cell values.
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    switch (column) {
    case hlclClientname:
        // A group row has its caption in groupbytext, not in clientname, so each side picks the
        // field that fits its own kind.
        return HLCompareTextUserLocale(ra->Nodetype == ntclClient ? ra->clientname : ra->groupbytext,
                                       rb->Nodetype == ntclClient ? rb->clientname : rb->groupbytext);
    case hlclComment:
        return HLCompareTextUserLocale(ra->nodecomment, rb->nodecomment);
    case hlclMainworkgroup:
        return HLCompareTextUserLocale(ra->workgroupname, rb->workgroupname);
    case hlclSecuritylevel:
        return Sign(ra->Securitylevel - rb->Securitylevel);
    case hlclCurrency:
        return Sign(ra->currency_lcid - rb->currency_lcid);
    case hlclDateCreated:
        return Sign(std::trunc(ra->date_created - rb->date_created));
    default:
        // The user fields are compared through the node's cell texts, not through fields of the
        // record.
        if (column >= hlclUserDefined1 && column <= hlclUserDefined10)
            return HLCompareTextUserLocale(a.Value(static_cast<std::size_t>(column)),
                                           b.Value(static_cast<std::size_t>(column)));
        return Sign(ra->clientid - rb->clientid);
    }
}

// CellClickMenu uses the same test, so a menu can open only in a cell that also shows the arrow. A
// new condition belongs here, to keep the two in step.
bool THLClientsListBinding::ShowsDropDown(const TqdHLListCore& core, const THLTreeNode& node, int column) const {
    return (column == hlclMainworkgroup || column == hlclContactname) && node.Kind == ntclClient && node.Focused &&
           !core.ReadOnly && core.HasOption(hlopCreatePopupmenu);
}

std::optional<THLMenuItems> THLClientsListBinding::CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                                                 int column) const {
    // The arrow alone is not enough: the edit action must not be disabled and the user needs the
    // right to edit clients. No value means this click opens no menu.
    if (!ShowsDropDown(core, node, column) || core.HasOption(hlopActionDisabledEdit) || !CanEditClient())
        return std::nullopt;
    return ContextMenuOf(core, column);
}

std::optional<THLCellStyle> THLClientsListBinding::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                             int column) const {
    const TClientRec* rec = HLClientRecOf(&node);
    if (!rec) return std::nullopt;
    THLCellStyle style;
    // Group rows and the all-clients row return early, so none of the client colours, marks or
    // arrows below can reach them.
    if (rec->Nodetype == ntclMastergroup) {
        style.FontStyle = THLFontStyles{fsBold};
        // The max turns a negative result of the column search into column 0, so that the shield
        // still has a cell to match.
        style.FontColor = 0x800000;
        // the row spans from its first shown cell: the shield of its level stands there
        if (fList.GroupBy() == hlgbclSecuritylevel && column == std::max(0, HLFirstVisibleColumn(core.Columns()))) {
            style.ImageList = hlciSecuritylevels;
            style.ImageIndex = HLGetSecuritylevelImageIndex(rec->Securitylevel, true);
        }
        return style;
    }
    if (rec->Nodetype == ntclAllClients) {
        style.FontStyle = THLFontStyles{fsBold};
        return style;
    }
    if (column == hlclSecuritylevel) {
        style.ImageList = hlciSecuritylevels;
        style.ImageIndex = HLGetSecuritylevelImageIndex(rec->Securitylevel, true);
    }
    // Colours are in blue-green-red byte order: 0x800000 above is navy and 0x0000FF below is red.
    // The order of these two tests matters: in the workgroup column a missing workgroup overrides
    // the grey, so an inactive client without one shows red there while workgroups are active.
    if (!rec->Active) style.FontColor = 0x808080;
    if (column == hlclMainworkgroup && rec->workgroupname.empty() && fList.WorkgroupsActive())
        style.FontColor = 0x0000FF;
    // Zero, negative values and clNone count as no colour of the client's own.
    if (column == hlclClientname && rec->Color != clNone && rec->Color > 0) {
        style.Background = rec->Color;
        style.BackgroundOpacity = 145;
    }
    // There is no column test here, so the gradient is set for each cell of the row. The tint for
    // a check mark comes second: it needs a client without either relation state and a cell whose
    // background the client's own colour has not taken.
    if (rec->relationstate == 4 || rec->relationstate == 5) {
        style.GradientTop = rec->relationstate == 4 ? 0x00E1FFFF : 0x00A1A1FF;
        style.GradientBottom = ScaleColorLightness(style.GradientTop, 0.9);
    } else if (node.CheckState == csCheckedNormal && style.Background == kHLCellNoColor) {
        style.Background = 0x00F1E1E1;
        style.BackgroundOpacity = 145;
    }
    const bool commentColumn = fList.ColumnsAvailable.Contains(hlclComment);
    style.DropDown = ShowsDropDown(core, node, column);
    // The mark for a comment sits in the comment column if the list offers one, else at the name.
    // Relation details mark the name in both cases, so a client with both can carry two marks.
    style.CornerMark = (!rec->nodecomment.empty() &&
                        ((column == hlclClientname && !commentColumn) || (column == hlclComment && commentColumn))) ||
                       (column == hlclClientname && (rec->relationstate > 3 || !rec->relationcomment.empty()));
    return style;
}

// In the comment column the hint is the client's comment. Elsewhere relation details take
// precedence, and the comment serves when there are none: state 2 without a relation comment shows
// the client's comment, state 4 shows the text on the relation. For a client without either, the
// result is an empty string, not a missing value.
std::optional<std::string> THLClientsListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                       int column) const {
    const TClientRec* rec = HLClientRecOf(&node);
    if (!rec || rec->Nodetype != ntclClient) return std::nullopt;
    std::string hint;
    if (column == hlclComment) {
        hint = rec->nodecomment;
    } else if (rec->relationstate > 3 || !rec->relationcomment.empty()) {
        hint = "Kundenbeziehung\r\n";
        if (rec->relationstatedate > 0) hint += DateToStr(rec->relationstatedate) + " - ";
        if (rec->relationstate != 0) hint += HLGetRelationstateText(rec->relationstate);
        if (!rec->relationcomment.empty()) hint += "\r\n\r\n" + rec->relationcomment;
    } else {
        hint = rec->nodecomment;
    }
    if (hint.size() > 1000) hint = hint.substr(0, 1000);
    return hint;
}

// Renamed in place only where the list may edit the client at all: not read only, its edit command enabled, and
// with the right to edit clients.
int THLClientsListBinding::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    if (node.Kind != ntclClient || core.ReadOnly || !HLClientsCanEdit(fList, *this, core) || !CanEditClient())
        return -1;
    return hlclClientname;
}

bool THLClientsListBinding::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    if (node.Kind != ntclClient || column != hlclClientname) return false;
    // Keeps the first line only: "Meier\r\nBerlin" becomes "Meier". Without a line break
    // find_first_of returns npos and the whole text is taken.
    const std::string name = text.substr(0, text.find_first_of("\r\n"));
    if (Trim(name).empty()) {
        // a client has a name, as its dialog requires: the editor keeps the text to be corrected
        HLShowInfoMessage("Bitte geben Sie erst einen Kundennamen ein.", "Pflichteingabe", "", "icoInfo");
        return false;
    }
    // A copy, so that the number used for the broadcast does not depend on the node, which is
    // changed in between.
    const std::string nr = node.Key;
    if (!StoreClientName(nr, name)) {
        // not stored (the client gone meanwhile, or a database error already shown): the row keeps its old name and
        // the editor its text
        HLShowErrorMessage("Der Kundenname konnte nicht gespeichert werden. Der Kunde ist nicht mehr vorhanden oder "
                           "die Datenbank hat die Änderung abgelehnt.",
                           "Kunde umbenennen");
        return false;
    }
    // The name is held twice: sorting reads the record, the cell text is in Values. Both have to
    // change together, or the row would sort by a name it does not show.
    const auto rename = [&name](THLTreeNode& n) {
        if (TClientRec* rec = HLClientRecOf(&n)) rec->clientname = name;
        n.Values[hlclClientname] = name;
    };
    // The node arrives as const, so the change goes through the core. It is needed because the
    // broadcast below names this list's receiver as sender, and the list does not hear its own
    // broadcasts.
    if (fCore) fCore->ChangeNode(node, rename);
    HLItemChanged(hlitClient, hlicsUpdateAndKeepSelection, nr, std::string(), Sender);
    return true;
}

bool THLClientsListBinding::CanDrop(const TqdHLListCore&, const std::string& source, const THLTreeNode& target) const {
    return fList.DropAllowedInternal && source == ProjectListClass && target.Kind == ntclClient &&
           !target.Key.empty() && !DraggedProject().empty();
}

// Without a core or a connection the result is false, which SetCellText reports to the user as a
// name that was not saved.
bool THLClientsListBinding::StoreName(const std::string& client_nr, const std::string& name) const {
    THLADConnection* connection = fCore ? HLContextConnection(fCore->UsedContext(), fCore->Connection) : nullptr;
    return connection && SetClientName(THLSetterContext{*connection, fList.User()}, client_nr, name);
}

bool THLClientsListBinding::AcceptsFiles(const TqdHLListCore& core) const {
    return fList.DropAllowedExternal && !core.ReadOnly && AddDocument.has_value();
}

bool THLClientsListBinding::DropFiles(TqdHLListCore& core, const std::vector<std::string>& files,
                                      const THLTreeNode* target) {
    if (!AcceptsFiles(core) || files.empty()) return false;
    // With a row under the drop, that row becomes the sole selection and the focus. Without one
    // the focus stays, and the files go to the client that was already focused.
    if (target) {
        core.ClearSelection(true);
        core.SetNodeState(*target, true, true);
        core.SetFocusedKey(target->Key);
    }
    const THLTreeNode* focused = core.Nodes().Find(core.FocusedKey());
    const TClientRec* rec = focused && focused->Kind == ntclClient ? HLClientRecOf(focused) : nullptr;
    // The all-clients row and group rows cannot own a document, so they lead to the same message
    // as no focus at all.
    if (!rec || rec->client_nr.empty() || rec->client_nr == TqdHLTreeClientsBase::kAllClientsNr) {
        HLShowInfoMessageEx("Sie müssen erst einen Kunden auswählen", "Kunde wählen", "", "icoInfo");
        return false;
    }
    // Copied because rec points into a node of the list, and AddDocument runs outside code while
    // the loop still needs the number.
    const std::string client = rec->client_nr;
    for (const std::string& file : files) {
        // a link stands for the file it points to
        std::error_code error;
        const std::filesystem::path path(file);
        std::filesystem::path resolved = path;
        if (std::filesystem::is_symlink(path, error)) resolved = std::filesystem::canonical(path, error);
        // If resolving the link fails, the path is offered as it was dropped. The loop ends at the
        // first success: of files a, b and c, with a refused and b added, c is not offered.
        if ((*AddDocument)(error ? file : resolved.string(), client)) return true;
    }
    return false;
}

bool THLClientsListBinding::Drop(const std::string& source, const THLTreeNode& target) {
    if (!fCore || !CanDrop(*fCore, source, target)) return false;
    // Read once and kept, so that the question below and the action that follows concern the same
    // project.
    const std::string project = DraggedProject();
    if (project.empty()) return false;
    const THLDropKeys keys = DropKeys();
    // Shift is tested first, so holding both keys moves. The values equal the button positions in
    // the dialog: 0 moves, 1 copies, and -1 stands for not yet decided.
    int answer = keys.Shift ? 0 : keys.Ctrl ? 1 : -1;
    if (answer < 0)
        answer =
            HLShowButtonsDialog("Wollen Sie das gewählte Projekt verschieben oder kopieren?",
                                "Projekt verschieben/kopieren", "icoCopy", {"Verschieben", "Kopieren", "Abbrechen"});
    // The reference has to bind to something even when the user cancels; the test on the next line
    // returns before MoveProject could be called for such an answer.
    const auto& run = answer == 0 ? MoveProject : answer == 1 ? CopyProject : MoveProject;
    if ((answer != 0 && answer != 1) || !run(project, target.Key)) return false;
    if (AfterProjectDrop) AfterProjectDrop();
    return true;
}

// The initial letter and the currency count as unset at zero or below, the state and the date at
// their "all" values.
bool THLClientsListBinding::HasFilter() const {
    return !fList.FilterText.empty() || !fList.FilterClientId.empty() || fList.FilterState != hlfsclAll ||
           fList.FilterAlphabet > 0 || !fList.FilterCategory_Nr.empty() || fList.FilterCurrency > 0 ||
           fList.FilterDate() != hlfdDateAll;
}

// Runs the list's statement narrowed to one client and leaves LastRead alone, so an export
// afterwards still covers the whole list. Setting fCore here makes the commands usable even if no
// full read came before. The shared refresh routine gets three callbacks: one places the returned
// row through a short-lived builder, one removes the old row, one selects the client if asked.
const THLTreeNode* THLClientsListBinding::RefreshClient(TqdHLListCore& core, const std::string& client_nr, bool ReSort,
                                                        bool ClearSel, bool SelectItem) {
    if (client_nr.empty()) return nullptr;
    fCore = &core;
    fList.TakeCoreState(core);
    return HLRecordListRefresh(
        core, fList.BuildSQL(client_nr),
        [this](THLTreeNodes& nodes, THLDataSet& row) {
            return THLClientsTreeBuilder(fList, nodes).AddClientRow(row, true);
        },
        [&client_nr](THLTreeNodes& nodes) {
            if (THLTreeNode* old = HLClientsFindByNr(nodes, client_nr)) HLDeleteNodeAndFocusNext(nodes, old);
        },
        ReSort, ClearSel,
        [&] {
            if (SelectItem) SelectNr(core, client_nr);
        });
}

bool THLClientsListBinding::SelectNr(TqdHLListCore& core, const std::string& client_nr) {
    return HLRecordListSelect(core, HLClientsFindByNr(core.Nodes(), client_nr));
}

// The row that takes over after the removal is handed on, so that the focus does not stay on a
// deleted node.
bool THLClientsListBinding::RemoveNr(TqdHLListCore& core, const std::string& client_nr) {
    const THLTreeNode* node = HLClientsFindByNr(core.Nodes(), client_nr);
    if (!node) return false;
    HLRecordListFocusAfterRemove(core, core.RemoveNodeAndFocusNext(*node));
    return true;
}

std::string THLClientsListBinding::SelectedClient_Nr(const TqdHLListCore& core) const {
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Focused) {
            // The search ends at the focused row, whatever its kind; a group row yields an empty
            // number rather than that of a client below it.
            const TClientRec* rec = HLClientRecOf(node);
            return rec && rec->Nodetype != ntclMastergroup ? rec->client_nr : std::string();
        }
    return std::string();
}

std::string THLClientsListBinding::SelectedListClient_Nr(const TqdHLListCore& core) const {
    return JoinClients(core.Nodes().All(), true);
}

// Replaces the former list instead of adding to it. A key met again is skipped, so checked rows A,
// B, A give A, B.
void THLClientsListBinding::TakeCheckMarks(const TqdHLListCore& core) {
    fList.FilterGUIDS.clear();
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind == ntclClient && node->CheckState == csCheckedNormal && !node->Key.empty() &&
            std::find(fList.FilterGUIDS.begin(), fList.FilterGUIDS.end(), node->Key) == fList.FilterGUIDS.end())
            fList.FilterGUIDS.push_back(node->Key);
}

std::string THLClientsListBinding::AllListClient_Nr(const TqdHLListCore& core) const {
    return JoinClients(core.Nodes().All(), false);
}

bool THLClientsListBinding::HasAction(THLListAction action) const {
    if (!fCore) return false;
    switch (action) {
    case THLListAction::New:
        return HLClientsCanCreate(fList, *this, *fCore);
    case THLListAction::Edit:
        return HLClientsCanEdit(fList, *this, *fCore);
    case THLListAction::Delete:
        // Deleting is not offered through this route: HasAction and ExecuteAction both answer
        // false for it.
        break;
    }
    return false;
}

bool THLClientsListBinding::ExecuteAction(THLListAction action, const std::string& guid) {
    if (!fCore) return false;
    switch (action) {
    case THLListAction::New:
        return HLClientsNew(fList, *this, *fCore);
    case THLListAction::Edit:
        return HLClientsEdit(fList, *this, *fCore, guid);
    case THLListAction::Delete:
        break;
    }
    return false;
}

bool THLClientsListBinding::DoubleClick(const THLTreeNode& node) {
    if (!fCore || node.Kind != ntclClient || node.Key.empty()) return false;
    // The result of the dialog is ignored: true tells the core that the double click was handled,
    // even if the user cancelled.
    HLClientsEdit(fList, *this, *fCore, node.Key);
    return true;
}

} // namespace hl
