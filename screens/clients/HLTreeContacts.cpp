/*
 * Connects the contact list to the generic list core: it supplies the statement, turns query rows
 * into tree nodes, and answers sorting, styling, drag and drop and changes to single contacts. In
 * a full read BeginRows creates the tree builder, FillNode hands it the query rows, and EndRows
 * drops it and finishes the tree, so FillNode works only between the two. The grouping, sorting
 * and filter these steps share live in fList, while fCore remembers the core for Drop, which
 * receives none. RefreshContact bypasses that path with a short-lived builder of its own.
 */
#include "screens/clients/HLTreeContacts.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLFuncsRowCopy.h"

#include <cmath>

namespace hl {

namespace {

int Sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// The focused row may be a group row, so callers get that row's record and must not take it for a
// contact.
const TContactListRec* FocusedRec(const TqdHLListCore& core) {
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Focused) return HLContactRecOf(node);
    return nullptr;
}

} // namespace

void THLContactListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    fList.DeclareColumns(columns, core.Dpi);
}

THLListSQL THLContactListBinding::BuildSQL(const TqdHLListCore& core) {
    // -1 stands for "no sort column".
    fList.SortColumn = core.HasSortColumn() ? core.Header().SortColumn : -1;
    fList.SortDirection = core.Header().SortDirection;
    // An uninitialized mode in the core leaves the mode already set in the list untouched.
    if (core.Visibilitymode() != hlvmNotInitialized) fList.Visibilitymode = core.Visibilitymode();
    // Only this full statement is remembered; RefreshContact builds its one-contact statement
    // directly on fList, so LastRead still describes the whole list afterwards.
    LastRead = fList.BuildSQL();
    return LastRead;
}

void THLContactListBinding::BeginRows(TqdHLListCore& core) {
    fCore = &core;
    fBuilder = std::make_unique<THLContactListTreeBuilder>(fList, core.ChangingNodes());
}

// The builder places the rows itself (group rows), so the core's node of each query row goes to a scratch parent
// that each row empties again.
THLTreeNode* THLContactListBinding::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    fScratch.Children.clear();
    return &fScratch;
}

void THLContactListBinding::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    // The node passed in lies under the scratch parent and stays unused.
    fBuilder->AddContactRow(row);
}

void THLContactListBinding::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    fBuilder.reset();
    THLTreeNodes& nodes = core.ChangingNodes();
    // Must come before the checks below: the removal of single groups changes the number of
    // top-level rows and may take away the row that had the focus.
    HLContactsFinishRows(fList, nodes);
    if (nodes.Root().Children.size() < 3 || !fList.FilterText.empty())
        for (THLTreeNode* node : nodes.All())
            if (!node->Children.empty()) node->Expanded = true;
    // A focus key whose row is gone is cleared first, so that the next step can give the focus to
    // a sole remaining contact. That step takes the first top-level row, which is the group row
    // when the list is grouped.
    if (!core.FocusedKey().empty() && !nodes.Find(core.FocusedKey())) core.SetFocusedKey(std::string());
    if (core.FocusedKey().empty() && HLContactsCount(nodes) == 1)
        core.SetFocusedKey(nodes.Root().Children.front()->Key);
}

int THLContactListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TContactListRec* ra = HLContactRecOf(&a);
    const TContactListRec* rb = HLContactRecOf(&b);
    // Without a record on both sides only the nodes' cell values can be compared.
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    const auto text = [&](const std::string TContactListRec::*field) {
        return HLCompareTextUserLocale(ra->*field, rb->*field);
    };
    switch (column) {
    case hlctClientname:
        return text(&TContactListRec::clientname);
    case hlctName:
        return text(&TContactListRec::contactname);
    case hlctContacttype:
        return Sign(ra->contacttype - rb->contacttype);
    case hlctDescription:
        return text(&TContactListRec::description);
    case hlctAddress:
        return text(&TContactListRec::address);
    case hlctCity:
        return text(&TContactListRec::city);
    case hlctState:
        return text(&TContactListRec::state);
    case hlctCountry:
        return text(&TContactListRec::country);
    case hlctEmail:
        return text(&TContactListRec::email);
    case hlctPhone:
        return text(&TContactListRec::phone);
    case hlctFax:
        return text(&TContactListRec::fax);
    case hlctWebsite:
        return text(&TContactListRec::website);
    case hlctInfo:
        return text(&TContactListRec::comment);
    case hlctBirthday:
        return Sign(std::trunc(ra->birthday - rb->birthday));
    case hlctDateCreated:
        return Sign(std::trunc(ra->itemdate - rb->itemdate));
    default:
        // The user-defined columns are compared by cell text, not through a record field as the
        // cases above.
        if (column >= hlctUserDefined1 && column <= hlctUserDefined10)
            return HLCompareTextUserLocale(a.Value(static_cast<std::size_t>(column)),
                                           b.Value(static_cast<std::size_t>(column)));
        return 0;
    }
}

std::optional<THLCellStyle> THLContactListBinding::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                             int column) const {
    const TContactListRec* rec = HLContactRecOf(&node);
    if (!rec) return std::nullopt;
    THLCellStyle style;
    style.ImageList = hlciNone;
    if (rec->Nodetype != ntctContact) {
        style.FontStyle = THLFontStyles{fsBold};
        style.FontColor = 0x800000; // navy
        style.StaticTextStyle = THLFontStyles{};
        // The first visible column is looked up on each call, so the tint moves along when another
        // column becomes the first.
        if (column == HLFirstVisibleColumn(core.Columns()) && HLCellColorSet(rec->nodecolor))
            style.Blend(rec->nodecolor, 145);
        return style;
    }
    if (column == hlctClientname && HLCellColorSet(rec->Color) && rec->client_Nr != HLEmptyGuid)
        style.Blend(rec->Color, 145);
    return style;
}

std::optional<std::string> THLContactListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                       int column) const {
    const std::string& text = node.Value(static_cast<std::size_t>(column));
    // A text of exactly 1000 is returned whole; an empty cell yields an empty text, not nullopt.
    return text.size() > 1000 ? TruncateText(text, 1000) : text;
}

bool THLContactListBinding::CanDrop(const TqdHLListCore&, const std::string& source, const THLTreeNode& target) const {
    const TContactListRec* rec = HLContactRecOf(&target);
    if (source != ContactListClass || !rec || rec->client_Nr.empty()) return false;
    // Grouped by client, a client row accepts the drop without Ctrl; a contact row below it still
    // needs Ctrl.
    if (fList.GroupBy == hlgbctClient && target.Kind == ntctClient) return true;
    return CtrlHeld();
}

bool THLContactListBinding::Drop(const std::string& source, const THLTreeNode& target) {
    // Checked again because Ctrl may have been released since the last CanDrop.
    if (!fCore || !CanDrop(*fCore, source, target)) return false;
    // Copied before the move, which can read the list again and replace the target row.
    const std::string client = HLContactRecOf(&target)->client_Nr;
    const std::string keep = SelectedContact_Nr(*fCore);
    if (!MoveToClient(client)) return false;
    SelectNr(*fCore, keep);
    return true;
}

std::vector<std::string> THLContactListBinding::SelectedContacts(const TqdHLListCore& core) const {
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind == ntctContact && node->Selected && !node->Key.empty()) nrs.push_back(node->Key);
    if (nrs.empty())
        if (const THLTreeNode* focused = HLContactsFindByNr(core.Nodes(), core.FocusedKey()))
            nrs.push_back(focused->Key);
    return nrs;
}

bool THLContactListBinding::MoveSelectedToClient(TqdHLListCore& core, const std::string& client_nr) {
    if (client_nr.empty() || !core.Connection) return false;
    // The numbers are copied up front, since the refreshes below change the selection.
    const std::vector<std::string> nrs = SelectedContacts(core);
    if (nrs.empty()) return false;
    const std::string keep = SelectedContact_Nr(core);
    const bool ok = rowcopy::InTransaction(*core.Connection, [&] {
        for (const std::string& nr : nrs) {
            THLADQuery q(core.Connection);
            q.SQL = "update contacts set client_nr = :client, LastChange = :utcnow where Contact_Nr = :nr ";
            q.Params.Add("client", Variant(client_nr));
            q.Params.Add("nr", Variant(nr));
            q.ExecSQL();
            // One contact without an updated row fails the whole move: with three selected and the
            // second one missing, the third is not tried and no row is refreshed.
            if (q.RowsAffected() <= 0) return false;
        }
        return true;
    });
    if (!ok) return false;
    // Ten contacts are still refreshed one by one, eleven cause a full read. Each single refresh
    // selects its contact, so the last one moved ends up selected; Drop then restores the earlier
    // selection.
    if (nrs.size() > 10) {
        core.Read(keep);
    } else {
        for (const std::string& nr : nrs) RefreshContact(core, nr, true, false, true);
    }
    return true;
}

const THLTreeNode* THLContactListBinding::RefreshContact(TqdHLListCore& core, const std::string& contact_nr,
                                                         bool ReSort, bool ClearSel, bool SelectItem) {
    if (contact_nr.empty()) return nullptr;
    fCore = &core;
    return HLRecordListRefresh(
        core, fList.BuildSQL(contact_nr),
        [this](THLTreeNodes& nodes, THLDataSet& row) {
            return THLContactListTreeBuilder(fList, nodes).AddContactRow(row, true);
        },
        [&contact_nr](THLTreeNodes& nodes) {
            if (THLTreeNode* old = HLContactsFindByNr(nodes, contact_nr)) {
                // a group left empty goes with its last contact
                THLTreeNode* parent = old->Parent.get();
                // Decided before the deletion, because a group losing its only child must not be
                // touched afterwards. With two children the group stays and is counted again.
                if (parent && parent->Children.size() == 1) parent = nullptr;
                HLDeleteNodeAndFocusNext(nodes, old);
                if (parent) HLContactsCountGroup(*parent);
            }
        },
        ReSort, ClearSel,
        [&] {
            if (SelectItem) SelectNr(core, contact_nr);
        });
}

bool THLContactListBinding::SelectNr(TqdHLListCore& core, const std::string& contact_nr) {
    return HLRecordListSelect(core, HLContactsFindByNr(core.Nodes(), contact_nr));
}

bool THLContactListBinding::RemoveNr(TqdHLListCore& core, const std::string& contact_nr) {
    const THLTreeNode* node = HLContactsFindByNr(core.Nodes(), contact_nr);
    if (!node) return false;
    const THLTreeNode* parent = node->Parent.get();
    // Also settled before the removal: parent is used later only if another child keeps it in the
    // list.
    const bool counted = parent && HLContactRecOf(parent) && parent->Children.size() > 1;
    const THLTreeNode* next = core.RemoveNodeAndFocusNext(*node);
    if (counted) core.ChangeNode(*parent, [](THLTreeNode& group) { HLContactsCountGroup(group); });
    HLRecordListFocusAfterRemove(core, next);
    return true;
}

bool THLContactListBinding::RemoveClientNr(TqdHLListCore& core, const std::string& client_nr) {
    if (client_nr.empty()) return false;
    bool removed = false;
    // Each removal changes the nodes, so the search starts afresh every time and keeps only a
    // copied key. Three contacts take four passes, the last finding none; a failed RemoveNr also
    // ends the loop.
    for (;;) {
        std::string last;
        for (const THLTreeNode* node : core.Nodes().All())
            if (const TContactListRec* rec = HLContactRecOf(node);
                rec && rec->Nodetype == ntctContact && rec->client_Nr == client_nr)
                last = node->Key;
        if (last.empty() || !RemoveNr(core, last)) return removed;
        removed = true;
    }
}

const TContactListRec* THLContactListBinding::SelectedData(const TqdHLListCore& core) const {
    return FocusedRec(core);
}

std::string THLContactListBinding::SelectedContact_Nr(const TqdHLListCore& core) const {
    const TContactListRec* rec = FocusedRec(core);
    return rec ? rec->contact_nr : std::string();
}

// On a group row this is the client number in the group's own record.
std::string THLContactListBinding::SelectedClient_Nr(const TqdHLListCore& core) const {
    const TContactListRec* rec = FocusedRec(core);
    return rec ? rec->client_Nr : std::string();
}

// Unlike SelectedContacts, this does not fall back to the focused row: without selected contacts
// the text is empty.
std::string THLContactListBinding::SelectedListContact_Nr(const TqdHLListCore& core) const {
    std::string joined;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind == ntctContact && node->Selected && !node->Key.empty())
            joined += (joined.empty() ? "" : ";") + node->Key;
    return joined;
}

// Uses the same conditions as SelectedListContact_Nr, so the count matches the numbers joined
// there.
int THLContactListBinding::SelectedContactCount(const TqdHLListCore& core) const {
    int count = 0;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind == ntctContact && node->Selected && !node->Key.empty()) ++count;
    return count;
}

} // namespace hl
